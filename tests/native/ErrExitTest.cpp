// The error stream's way to the real standard error, seen from another process: the
// POSIX side of tests/system/ErrExitTest.cpp, with the same child program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
TEST(Err, ReachesStandardErrorIncludingTextPendingAtExit)
{
    // The child's standard error comes through the pipe; its standard output is dropped.
    // A fixed command line: the shell only sets up the child's two streams.
    std::FILE* child = popen("./zk-err-exit-child 2>&1 >/dev/null", "r"); // NOLINT(cert-env33-c)
    ASSERT_NE(child, nullptr);
    std::string text;
    char buffer[256];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof(buffer), child)) > 0;)
        text.append(buffer, count);
    EXPECT_EQ(pclose(child), 0);
    EXPECT_EQ(text, std::string(100, 'a') + "\n-42 4294967295\npending at exit");
}
} // namespace
