#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zk
{
class Image;
}

namespace zk::test
{
using Bytes = std::vector<unsigned char>;

/// The image's pixels as one array (empty for an empty image, without a line on err()).
Bytes pixelsOf(const Image& image);

/// The bytes of a file; none when it cannot be read.
Bytes readFile(const std::string& path);

/// Whether `text` ends with `end`: the corpus files' kinds are the ends of their names.
bool endsWith(const std::string& text, const std::string& end);

/// A corpus file's name as a GoogleTest name: every character but letters and digits
/// becomes an underscore.
std::string corpusTestName(std::string fileName);

/// Fills freed heap blocks of many sizes, and the stack below the caller's frame, with
/// `pattern`: a decoder that reads memory it never wrote then gives other pixels after
/// another pattern. (Heap blocks that the sanitizers hold back are not reached.)
void dirtyMemory(unsigned char pattern);

/// A folder of its own under the system's temporary folder, removed with its contents.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// The path of a file in the folder, written as the C run time takes it.
    std::string file(const std::string& name) const;

    /// Writes bytes to a file in the folder and returns its path.
    std::string write(const std::string& name, const Bytes& bytes) const;

private:
    std::filesystem::path m_path;
};

/// Encodes width x height pixels of the given channel count (1 grey, 2 grey and alpha,
/// 3 RGB, 4 RGBA), rows from the top.
Bytes encodePng(int width, int height, int channels, const Bytes& pixels);
/// Quality 100 keeps full colour resolution, so flat areas decode close to their colour.
Bytes encodeJpeg(int width, int height, int channels, const Bytes& pixels, int quality = 100);
} // namespace zk::test
