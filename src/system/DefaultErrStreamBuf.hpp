#pragma once

#include <cstddef>
#include <streambuf>

namespace zk::priv
{
/// The buffer behind err(): a 64-byte put area that is handed to a sink whenever it
/// fills and at every flush. Messages longer than the area therefore reach the sink in
/// several writes, in order. The default sink is the C run time's standard error.
class DefaultErrStreamBuf : public std::streambuf
{
public:
    static constexpr std::size_t bufferSize = 64;

    /// Receives every pending run of bytes; its outcome is not examined.
    using Sink = void (*)(const char* bytes, std::size_t count, void* user);

    DefaultErrStreamBuf();
    DefaultErrStreamBuf(Sink sink, void* user);
    ~DefaultErrStreamBuf() override;

    DefaultErrStreamBuf(const DefaultErrStreamBuf&) = delete;
    DefaultErrStreamBuf& operator=(const DefaultErrStreamBuf&) = delete;

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    void flushPending();

    char* m_buffer;
    Sink m_sink;
    void* m_user;
};
} // namespace zk::priv
