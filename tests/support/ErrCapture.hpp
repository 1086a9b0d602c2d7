#pragma once

#include <zk/Err.hpp>

#include <ostream>
#include <sstream>
#include <string>

namespace zk::test
{
/// Collects everything written to zk::err() while it lives, and puts the stream's own
/// buffer back afterwards.
class ErrCapture
{
public:
    ErrCapture() : m_previous(zk::err().rdbuf(m_text.rdbuf())) {}
    ~ErrCapture() { zk::err().rdbuf(m_previous); }
    ErrCapture(const ErrCapture&) = delete;
    ErrCapture& operator=(const ErrCapture&) = delete;

    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_previous;
};
} // namespace zk::test
