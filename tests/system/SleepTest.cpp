#include "SleepImpl.hpp"

#include <zk/Clock.hpp>
#include <zk/Sleep.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::Time;

// A timer table that records the calls a sleep makes instead of sleeping.
std::vector<std::string> calls;

const zk::priv::TimerApi recordingApi{
    [] {
        calls.push_back("caps");
        return 3u;
    },
    [](unsigned int period) { calls.push_back("begin " + std::to_string(period)); },
    [](unsigned long ms) { calls.push_back("sleep " + std::to_string(ms)); },
    [](unsigned int period) { calls.push_back("end " + std::to_string(period)); },
};

struct SleepCase
{
    Time duration;
    std::vector<std::string> expectedCalls;
};

class SleepCalls : public ::testing::TestWithParam<SleepCase>
{
};

TEST_P(SleepCalls, RaiseTheTimerOnlyAroundOneSleep)
{
    calls.clear();
    zk::priv::sleepWith(GetParam().duration, recordingApi);
    EXPECT_EQ(calls, GetParam().expectedCalls);
}

const std::vector<std::string> none;

INSTANTIATE_TEST_SUITE_P(
    Durations, SleepCalls,
    ::testing::Values(SleepCase{zk::microseconds(-1), none}, SleepCase{zk::milliseconds(-500), none},
                      // Zero is not skipped: it yields the processor.
                      SleepCase{Time::Zero, {"caps", "begin 3", "sleep 0", "end 3"}},
                      SleepCase{zk::microseconds(999), {"caps", "begin 3", "sleep 0", "end 3"}},
                      SleepCase{zk::microseconds(1999), {"caps", "begin 3", "sleep 1", "end 3"}},
                      SleepCase{zk::milliseconds(250), {"caps", "begin 3", "sleep 250", "end 3"}}));

TEST(Sleep, SuspendsTheThreadForAtLeastTheDuration)
{
    const zk::Clock clock;
    zk::sleep(zk::milliseconds(30));
    // The system may wake a little early by its own tick rounding, never by much.
    EXPECT_GE(clock.getElapsedTime(), zk::milliseconds(28));
}

TEST(Sleep, NegativeDurationReturnsAtOnce)
{
    const zk::Clock clock;
    zk::sleep(zk::milliseconds(-1000));
    EXPECT_LT(clock.getElapsedTime(), zk::milliseconds(500));
}
} // namespace
