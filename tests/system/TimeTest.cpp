/*
 * Checks Time's unit conversions, arithmetic and comparisons, then the Clock that produces such
 * values. Microseconds are the exact reference, while milliseconds and seconds are read back with
 * truncation or rounding. The Clock test relies on the order of its readings, each taken after the
 * one it is compared with.
 */
#include <zk/Clock.hpp>
#include <zk/Time.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace
{
using zk::Int64;
using zk::Time;

// One duration with the value expected from each reader. The micro field is 64 bits wide because
// the extreme millisecond cases exceed 32 bits.
struct ConversionCase
{
    Time time;
    Int64 micro;
    zk::Int32 milli;
    float seconds;
};

class TimeConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(TimeConversion, ReadsBackInEveryUnit)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.time.asMicroseconds(), c.micro);
    EXPECT_EQ(c.time.asMilliseconds(), c.milli);
    // Compares floats exactly, so the result must be the float nearest to the true quotient, the
    // same one the literal gives.
    EXPECT_EQ(c.time.asSeconds(), c.seconds);
}

// For -1500 microseconds truncation gives -1 millisecond, where rounding down would give -2. The
// lowest 32-bit value is spelled -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Values, TimeConversion,
                         ::testing::Values(ConversionCase{zk::milliseconds(500), 500000, 500, 0.5f},
                                           ConversionCase{zk::milliseconds(-3), -3000, -3, -0.003f},
                                           // Truncation toward zero, not toward minus infinity.
                                           ConversionCase{zk::microseconds(-1500), -1500, -1, -0.0015f},
                                           ConversionCase{zk::microseconds(999), 999, 0, 0.000999f},
                                           ConversionCase{zk::microseconds(1999), 1999, 1, 0.001999f},
                                           ConversionCase{zk::microseconds(1500000), 1500000, 1500, 1.5f},
                                           // The largest 32-bit amount must not overflow in the product.
                                           ConversionCase{zk::milliseconds(2147483647), 2147483647000LL, 2147483647,
                                                          2147483.647f},
                                           ConversionCase{zk::milliseconds(-2147483647 - 1), -2147483648000LL,
                                                          -2147483647 - 1, -2147483.648f},
                                           ConversionCase{zk::seconds(2.5f), 2500000, 2500, 2.5f},
                                           ConversionCase{Time::Zero, 0, 0, 0.0f}));

TEST(TimeSeconds, DividesInDoubleBeforeRounding)
{
    // A float division would round the count first and lose the last digits.
    const Time time = zk::microseconds(16777217);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Rounded to 16777216 before
    // dividing, it would end on the neighbouring float below the expected one.
    EXPECT_EQ(time.asSeconds(), static_cast<float>(16777217.0 / 1000000.0));
}

TEST(TimeArithmetic, ComparesAndSubtractsExactly)
{
    // The values differ by a single microsecond, so any loss of precision would make them equal or
    // change the difference.
    const Time a = zk::microseconds(1000001);
    const Time b = zk::microseconds(1000000);
    EXPECT_EQ((a - b).asMicroseconds(), 1);
    EXPECT_EQ((b - a).asMicroseconds(), -1);
    EXPECT_EQ((a + b).asMicroseconds(), 2000001);
    EXPECT_EQ((-a).asMicroseconds(), -1000001);
    EXPECT_TRUE(a > b && a >= b && b < a && b <= a && a != b);
    // Equal operands must satisfy the non-strict comparisons and fail the strict one below.
    EXPECT_TRUE(a >= a && a <= a && a == a);
    EXPECT_FALSE(a > a);
    // Subtracting and then adding the same amount must lead back to the start, which checks both
    // compound operators.
    Time c = a;
    c -= b;
    c += b;
    EXPECT_EQ(c, a);
}

TEST(TimeArithmetic, DifferenceWrapsOnOverflow)
{
    const Time lowest = zk::microseconds(std::numeric_limits<Int64>::min());
    // One below the smallest 64-bit value has to come out as the largest. Plain signed subtraction
    // would be undefined behaviour here.
    EXPECT_EQ((lowest - zk::microseconds(1)).asMicroseconds(), std::numeric_limits<Int64>::max());
}

TEST(TimeZero, IsUsableInConstantExpressions)
{
    // These are checked at compile time: if either expression stopped being constant, the test
    // would no longer build.
    static_assert(Time::Zero.asMicroseconds() == 0, "Zero is a constant");
    static_assert(zk::milliseconds(2) > Time::Zero, "comparisons are constant");
    EXPECT_EQ(Time(), Time::Zero);
}

TEST(Clock, ElapsedTimeGrowsAndRestartStartsAgain)
{
    zk::Clock clock;
    const Time first = clock.getElapsedTime();
    EXPECT_GE(first, Time::Zero);
    Time later = clock.getElapsedTime();
    // Two quick readings can be equal when the clock's step is coarser than the calls, so this
    // spins until the value changes. A clock that ran backwards would leave the loop and fail the
    // next check.
    while (later == first)
        later = clock.getElapsedTime();
    EXPECT_GT(later, first);

    const Time beforeRestart = clock.getElapsedTime();
    // restart() returns the time elapsed up to the restart, so it cannot be less than the reading
    // just before it.
    const Time returned = clock.restart();
    const Time afterRestart = clock.getElapsedTime();
    EXPECT_GE(returned, beforeRestart);
    EXPECT_GE(afterRestart, Time::Zero);
    // The 100 milliseconds allow for this thread being paused between the restart and the reading.
    EXPECT_LT(afterRestart, returned + zk::milliseconds(100));
}
} // namespace
