#include "DefaultErrStreamBuf.hpp"

#include <zk/Err.hpp>

#include <cstdio>
#include <locale>
#include <ostream>

namespace zk::priv
{
namespace
{
void writeToStandardError(const char* bytes, std::size_t count, void*)
{
    // Nowhere is left to report a failure of the error output itself.
    (void)std::fwrite(bytes, 1, count, stderr);
}
} // namespace

DefaultErrStreamBuf::DefaultErrStreamBuf() : DefaultErrStreamBuf(&writeToStandardError, nullptr) {}

DefaultErrStreamBuf::DefaultErrStreamBuf(Sink sink, void* user)
    : m_buffer(new char[bufferSize]), m_sink(sink), m_user(user)
{
    setp(m_buffer, m_buffer + bufferSize);
}

DefaultErrStreamBuf::~DefaultErrStreamBuf()
{
    // Bytes written without a final line end still reach the sink at exit.
    flushPending();
    delete[] m_buffer;
}

DefaultErrStreamBuf::int_type DefaultErrStreamBuf::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return sync();
    if (pptr() == epptr())
        flushPending();
    return sputc(traits_type::to_char_type(character));
}

int DefaultErrStreamBuf::sync()
{
    flushPending();
    return 0;
}

void DefaultErrStreamBuf::flushPending()
{
    if (pptr() == pbase())
        return;
    m_sink(pbase(), static_cast<std::size_t>(pptr() - pbase()), m_user);
    setp(m_buffer, m_buffer + bufferSize);
}
} // namespace zk::priv

namespace zk
{
namespace
{
// Numbers in messages always look the same, whatever global locale the program set.
struct ErrStream : std::ostream
{
    explicit ErrStream(std::streambuf* buffer) : std::ostream(buffer) { imbue(std::locale::classic()); }
};
} // namespace

std::ostream& err()
{
    // Function-local statics: built once even under concurrent first calls (also during
    // other objects' static initialisation), destroyed in reverse order at exit so the
    // buffer's destructor can flush what is pending.
    static priv::DefaultErrStreamBuf buffer;
    static ErrStream stream(&buffer);
    return stream;
}
} // namespace zk
