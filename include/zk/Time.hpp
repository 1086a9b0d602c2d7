#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// A signed span of time, counted in microseconds. Negative spans are valid (a frame
/// budget already overspent, a difference taken the wrong way round).
class Time
{
public:
    /// Zero.
    constexpr Time() = default;

    /// The span as seconds, rounded to float only after the division in double.
    constexpr float asSeconds() const
    {
        return static_cast<float>(static_cast<double>(m_microseconds) / 1000000.0);
    }
    /// Whole milliseconds, truncated toward zero (-1500 us gives -1).
    constexpr Int32 asMilliseconds() const { return static_cast<Int32>(m_microseconds / 1000); }
    /// The span exactly, in microseconds.
    constexpr Int64 asMicroseconds() const { return m_microseconds; }

    /// The span of no time.
    static const Time Zero;

private:
    friend constexpr Time microseconds(Int64 amount);
    constexpr explicit Time(Int64 microseconds) : m_microseconds(microseconds) {}

    Int64 m_microseconds = 0;
};

// Constant-initialised, so it is valid while other statics are being constructed.
inline constexpr Time Time::Zero{};

/// A span of `amount` microseconds.
constexpr Time microseconds(Int64 amount)
{
    return Time(amount);
}
/// A span of `amount` milliseconds.
/// The 64-bit product cannot overflow for any 32-bit amount.
constexpr Time milliseconds(Int32 amount)
{
    return microseconds(static_cast<Int64>(amount) * 1000);
}
/// A span of `amount` seconds.
/// Fractions below one microsecond are truncated toward zero.
constexpr Time seconds(float amount)
{
    return microseconds(static_cast<Int64>(static_cast<double>(amount) * 1000000.0));
}

namespace detail
{
// Two's-complement wrap on overflow, without the undefined behaviour of signed overflow.
constexpr Int64 wrap(Uint64 value)
{
    return static_cast<Int64>(value);
}
} // namespace detail

/// The difference; wraps around (two's complement) instead of overflowing.
constexpr Time operator-(Time left, Time right)
{
    return microseconds(
        detail::wrap(static_cast<Uint64>(left.asMicroseconds()) - static_cast<Uint64>(right.asMicroseconds())));
}
/// The sum; wraps around (two's complement) instead of overflowing.
constexpr Time operator+(Time left, Time right)
{
    return microseconds(
        detail::wrap(static_cast<Uint64>(left.asMicroseconds()) + static_cast<Uint64>(right.asMicroseconds())));
}
/// The span negated.
constexpr Time operator-(Time right)
{
    return Time::Zero - right;
}
/// Subtracts `right` from `left`.
constexpr Time& operator-=(Time& left, Time right)
{
    return left = left - right;
}
/// Adds `right` to `left`.
constexpr Time& operator+=(Time& left, Time right)
{
    return left = left + right;
}

/// Spans compare by their microseconds.
constexpr bool operator==(Time l, Time r)
{
    return l.asMicroseconds() == r.asMicroseconds();
}
/// Unequal spans.
constexpr bool operator!=(Time l, Time r)
{
    return l.asMicroseconds() != r.asMicroseconds();
}
/// Shorter (or more negative).
constexpr bool operator<(Time l, Time r)
{
    return l.asMicroseconds() < r.asMicroseconds();
}
/// Longer.
constexpr bool operator>(Time l, Time r)
{
    return l.asMicroseconds() > r.asMicroseconds();
}
/// Not longer.
constexpr bool operator<=(Time l, Time r)
{
    return l.asMicroseconds() <= r.asMicroseconds();
}
/// Not shorter.
constexpr bool operator>=(Time l, Time r)
{
    return l.asMicroseconds() >= r.asMicroseconds();
}
} // namespace zk
