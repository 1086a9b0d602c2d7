#pragma once
// The two kinds of library window the window and drawing tests run their cases on, and
// how GoogleTest shows them and the sizes they compare.

#include <zk/Vector2.hpp>

#include <ostream>

namespace zk
{
/// Sizes and positions as the test output shows them.
template <typename T>
void PrintTo(const Vector2<T>& vector, std::ostream* out)
{
    *out << "(" << vector.x << ", " << vector.y << ")";
}
} // namespace zk

namespace zk::test
{
/// The two kinds of library window: one the library created, one attached to a panel.
enum class Kind
{
    Created,
    Attached
};

/// "Created" or "Attached", for the names of parameterised tests.
inline const char* nameOf(Kind kind)
{
    return kind == Kind::Created ? "Created" : "Attached";
}

/// Lets GoogleTest show a kind by its name.
inline void PrintTo(Kind kind, std::ostream* out)
{
    *out << nameOf(kind);
}
} // namespace zk::test
