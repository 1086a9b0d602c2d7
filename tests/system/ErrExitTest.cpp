// The error stream's way to the real standard error, seen from another process: a
// Windows test, as it starts the child through the Win32 process API.
#include "support/ChildProcess.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(Err, ReachesStandardErrorIncludingTextPendingAtExit)
{
    zk::test::ChildProcess child;
    ASSERT_TRUE(child.start("zk-err-exit-child.exe"));
    DWORD exitCode = 1;
    ASSERT_TRUE(child.waitForExit(30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Standard error is a text stream on Windows: each line end arrives as CR LF.
    EXPECT_EQ(child.standardError(), std::string(100, 'a') + "\r\n-42 4294967295\r\npending at exit");
}
} // namespace
