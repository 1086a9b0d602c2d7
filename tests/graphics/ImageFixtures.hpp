#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zk::test
{
using Bytes = std::vector<unsigned char>;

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
