#pragma once
// For suites that use the process-wide joystick manager, which lives until the process
// ends: they are right only in a run that holds nothing but them.

#include <gtest/gtest.h>

namespace zk::test
{
/// True when the running test's suite is all that this run of the program executes.
inline bool suiteRunsAlone()
{
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    return run.test_to_run_count() == run.current_test_suite()->test_to_run_count();
}
} // namespace zk::test
