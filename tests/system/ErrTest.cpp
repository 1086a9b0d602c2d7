/*
 * Checks how the buffer behind the error stream groups characters into writes, and that zk::err()
 * is one stream with default formatting. The writing tests build a buffer on RecordingSink::record
 * and compare the list of writes, so where the text is split counts as much as the text. A sink
 * must be declared before its buffer, as the buffer's destructor still hands pending text to it.
 */
#include "DefaultErrStreamBuf.hpp"

#include <zk/Err.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using zk::priv::DefaultErrStreamBuf;

// Records each write the buffer hands over, so a test sees where the writes split.
struct RecordingSink
{
    std::vector<std::string> writes;

    static void record(const char* bytes, std::size_t count, void* user)
    {
        // The user pointer is the sink address given to the buffer's constructor. Copying by count
        // needs no terminating zero and keeps the text after the buffer reuses its area.
        static_cast<RecordingSink*>(user)->writes.emplace_back(bytes, count);
    }
};

// Makes the protected overflow callable, so that a test can pass it end of file directly.
struct ExposedBuffer : DefaultErrStreamBuf
{
    using DefaultErrStreamBuf::DefaultErrStreamBuf;
    using DefaultErrStreamBuf::overflow;
};

struct SplitCase
{
    std::size_t lineLength;
    std::vector<std::string> expectedWrites;
};

class ErrBufferSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ErrBufferSplit, WritesOnlyWhenTheAreaFillsAndAtTheLineEnd)
{
    RecordingSink sink;
    {
        // The inner block destroys the buffer before the comparison, so a stray write from its
        // destructor would show as an extra entry.
        DefaultErrStreamBuf buffer(&RecordingSink::record, &sink);
        std::ostream stream(&buffer);
        stream << std::string(GetParam().lineLength, 'x') << std::endl;
        EXPECT_TRUE(stream.good());
    }
    EXPECT_EQ(sink.writes, GetParam().expectedWrites);
}

const std::string x64(64, 'x');

INSTANTIATE_TEST_SUITE_P(LineLengths, ErrBufferSplit,
                         ::testing::Values(SplitCase{0, {"\n"}}, SplitCase{10, {std::string(10, 'x') + "\n"}},
                                           SplitCase{63, {std::string(63, 'x') + "\n"}},
                                           // The 64 bytes fill the area: the newline forces them out, then the
                                           // flush writes the newline alone.
                                           SplitCase{64, {x64, "\n"}}, SplitCase{65, {x64, "x\n"}},
                                           SplitCase{130, {x64, x64, "xx\n"}}));

TEST(ErrBuffer, FlushWithNothingPendingWritesNothing)
{
    RecordingSink sink;
    DefaultErrStreamBuf buffer(&RecordingSink::record, &sink);
    std::ostream stream(&buffer);
    stream << "line" << std::endl;
    // std::endl has already flushed the line, so these two flushes must not add empty writes.
    stream.flush();
    stream.flush();
    EXPECT_EQ(sink.writes, std::vector<std::string>{"line\n"});
}

TEST(ErrBuffer, OverflowWithEndOfFileOnlyFlushes)
{
    RecordingSink sink;
    ExposedBuffer buffer(&RecordingSink::record, &sink);
    buffer.sputn("abc", 3);
    // End of file brings no character to store: the call only hands over "abc". The result 0 means
    // success, as end of file would report a failure.
    EXPECT_EQ(buffer.overflow(std::char_traits<char>::eof()), 0);
    EXPECT_EQ(sink.writes, std::vector<std::string>{"abc"});
    EXPECT_EQ(buffer.overflow(std::char_traits<char>::eof()), 0);
    EXPECT_EQ(sink.writes.size(), 1u);
}

TEST(ErrBuffer, DestructorWritesWhatIsPending)
{
    RecordingSink sink;
    {
        DefaultErrStreamBuf buffer(&RecordingSink::record, &sink);
        std::ostream stream(&buffer);
        stream << "no line end";
        EXPECT_TRUE(sink.writes.empty());
    }
    EXPECT_EQ(sink.writes, std::vector<std::string>{"no line end"});
}

TEST(ErrBuffer, ReadingGivesEndOfFile)
{
    DefaultErrStreamBuf buffer;
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
}

TEST(Err, IsOneStreamWithDefaultFormatting)
{
    std::ostream& first = zk::err();
    EXPECT_EQ(&first, &zk::err());
    // These are a new stream's flags by the standard; a stream with unitbuf set, as std::cerr has,
    // would fail here.
    EXPECT_EQ(first.flags(), std::ios_base::dec | std::ios_base::skipws);
    EXPECT_EQ(first.width(), 0);
    EXPECT_EQ(first.getloc(), std::locale::classic());
}
} // namespace
