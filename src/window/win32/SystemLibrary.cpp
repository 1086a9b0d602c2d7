#include "win32/SystemLibrary.hpp"

#include <string>

namespace zk::priv
{
namespace
{
std::wstring systemDllPath(const wchar_t* fileName)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return std::wstring(folder, length) + L"\\" + fileName;
}
} // namespace

HMODULE loadSystemLibrary(const wchar_t* fileName)
{
    HMODULE module = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module || GetLastError() != ERROR_INVALID_PARAMETER)
        return module;
    // NOTE: systems without the restricted search flags refuse them as an invalid
    // parameter; there the full path does the same job, and the altered search order
    // looks up the DLL's own imports from its folder too.
    const std::wstring path = systemDllPath(fileName);
    return path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
} // namespace zk::priv
