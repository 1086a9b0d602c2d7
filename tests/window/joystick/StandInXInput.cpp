#include "window/joystick/StandInXInput.hpp"

#include "support/ChildProcess.hpp"

#include <string>

namespace zk::test
{
namespace
{
priv::XInputGetStateFunction installedGetState = nullptr;

priv::XInputEntry loadInstalled()
{
    priv::XInputEntry entry;
    entry.getState = installedGetState;
    return entry;
}

priv::XInputEntry loadNone()
{
    return priv::XInputEntry();
}

// Yields null for a missing module as well as a missing function, so callers need no check of
// their own.
template <typename Function>
Function lookUp(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
} // namespace

const char* StandInXInput::fileName()
{
    return "zk-xinput-standin.dll";
}

StandInXInput::StandInXInput()
{
    // By the full path: the test chooses this file, not the system's search.
    const std::string path = executableDirectory() + "\\" + fileName();
    m_module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    m_script = lookUp<Script>(m_module, "ZkStandInScriptPad");
    m_reads = lookUp<Reads>(m_module, "ZkStandInReads");
    // Looked up only once both script functions are found, so isLoaded() can judge the whole DLL
    // by this one pointer.
    if (m_script && m_reads)
        m_getState = lookUp<priv::XInputGetStateFunction>(m_module, "XInputGetState");
    for (DWORD user = 0; user < 4; ++user)
        unplug(user);
}

StandInXInput::~StandInXInput()
{
    // The pointer is dropped before the DLL is freed; otherwise a later initialize() could pick up
    // an address in unloaded code.
    if (installedGetState == m_getState)
        uninstall();
    if (m_module)
        FreeLibrary(m_module);
}

void StandInXInput::plug(DWORD user, const XINPUT_GAMEPAD& pad)
{
    if (m_script)
        m_script(user, TRUE, &pad);
}

void StandInXInput::unplug(DWORD user)
{
    if (m_script)
        m_script(user, FALSE, nullptr);
}

DWORD StandInXInput::reads(DWORD user) const
{
    return m_reads ? m_reads(user) : 0;
}

void StandInXInput::install()
{
    installedGetState = m_getState;
    priv::JoystickImpl::setXInputLoader(&loadInstalled);
}

void StandInXInput::installNone()
{
    installedGetState = nullptr;
    priv::JoystickImpl::setXInputLoader(&loadNone);
}

void StandInXInput::uninstall()
{
    installedGetState = nullptr;
    priv::JoystickImpl::setXInputLoader(nullptr);
}
} // namespace zk::test
