/*
 * Runs a program with its two output streams redirected into temporary files, which are read back
 * by name while the child runs or after it has ended. start() creates both files, passes their
 * handles to the child and closes its own copies. The process handle in m_info then serves the
 * waiting and polling methods until the destructor, which ends the child first and deletes the
 * files last.
 */
#include "support/ChildProcess.hpp"

#include <fstream>
#include <sstream>
#include <vector>

namespace zk::test
{
namespace
{
// A new temporary file that a child process can write to; its name goes to path.
HANDLE createCaptureFile(std::string& path)
{
    char tempDirectory[MAX_PATH] = {};
    char tempFile[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tempDirectory);
    // The zero makes the system pick an unused name and create the file, so CREATE_ALWAYS below
    // reopens an empty file that already exists.
    GetTempFileNameA(tempDirectory, "zke", 0, tempFile);
    path = tempFile;
    // TRUE marks the handle as inheritable; without it the child would not receive the handle,
    // even though CreateProcessA is told to pass handles on.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(tempFile, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string fileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
} // namespace

std::string executableDirectory()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    // Cuts before the last separator, so C:\build\tests.exe gives C:\build and start() has to add
    // a backslash.
    return directory.substr(0, directory.find_last_of("\\/"));
}

ChildProcess::~ChildProcess()
{
    if (m_info.hProcess)
    {
        if (isRunning())
        {
            TerminateProcess(m_info.hProcess, 99);
            // TerminateProcess returns before the process is gone, and its open handles would make
            // DeleteFileA fail.
            WaitForSingleObject(m_info.hProcess, 5000);
        }
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
    }
    for (const std::string& file : {m_outputFile, m_errorFile})
        if (!file.empty())
            DeleteFileA(file.c_str());
}

bool ChildProcess::start(const std::string& program, const std::string& workingDirectory,
                         const std::string& arguments)
{
    const std::string directory = executableDirectory();
    const HANDLE outputHandle = createCaptureFile(m_outputFile);
    if (outputHandle == INVALID_HANDLE_VALUE)
        return false;
    const HANDLE errorHandle = createCaptureFile(m_errorFile);
    if (errorHandle == INVALID_HANDLE_VALUE)
    {
        CloseHandle(outputHandle);
        return false;
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outputHandle;
    startup.hStdError = errorHandle;

    // A colon as second character marks a drive, as in C:\tools\a.exe; any other name is looked up
    // in the executable's folder.
    const bool fullPath = program.size() > 1 && program[1] == ':';
    std::string commandLine = "\"" + (fullPath ? program : directory + "\\" + program) + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    // CreateProcessA takes a non-const command line, so it gets a writable, zero-terminated copy.
    std::vector<char> mutableCommandLine(commandLine.begin(), commandLine.end());
    mutableCommandLine.push_back('\0');
    const std::string cwd = workingDirectory.empty() ? directory : workingDirectory;
    const BOOL started = CreateProcessA(nullptr, mutableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        cwd.c_str(), &startup, &m_info);
    // The child holds inherited copies by now, so these are closed whether or not it started.
    CloseHandle(outputHandle);
    CloseHandle(errorHandle);
    return started != FALSE;
}

bool ChildProcess::waitForExit(DWORD timeoutMilliseconds, DWORD& exitCode)
{
    // On a timeout exitCode stays untouched and the child keeps running.
    if (WaitForSingleObject(m_info.hProcess, timeoutMilliseconds) != WAIT_OBJECT_0)
        return false;
    GetExitCodeProcess(m_info.hProcess, &exitCode);
    return true;
}

bool ChildProcess::isRunning() const
{
    // A zero timeout only polls; before a successful start the null handle gives false.
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

std::string ChildProcess::standardOutput() const
{
    return fileContents(m_outputFile);
}

std::string ChildProcess::standardError() const
{
    return fileContents(m_errorFile);
}
} // namespace zk::test
