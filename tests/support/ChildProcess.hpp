#pragma once

#include <windows.h>

#include <string>

namespace zk::test
{
/// The folder of the running test executable, where the build puts every program.
std::string executableDirectory();

/// A program started by a test, with its standard output and error kept in files so that
/// the child can never block on a full pipe. A child still running at destruction is killed.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts program (a file in executableDirectory(), or a full path with its drive)
    /// with that folder as its working directory, unless workingDirectory says otherwise,
    /// and `arguments` after its name on its command line.
    bool start(const std::string& program, const std::string& workingDirectory = "",
               const std::string& arguments = "");

    /// True when the process ended within the timeout; exitCode then holds its code.
    bool waitForExit(DWORD timeoutMilliseconds, DWORD& exitCode);

    bool isRunning() const;
    DWORD id() const { return m_info.dwProcessId; }

    /// Everything the child wrote to standard output so far.
    std::string standardOutput() const;
    /// Everything the child wrote to standard error so far.
    std::string standardError() const;

private:
    PROCESS_INFORMATION m_info{};
    std::string m_outputFile;
    std::string m_errorFile;
};
} // namespace zk::test
