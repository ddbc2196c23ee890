// thorne-windows-copy SOURCE DESTINATION
// The floor of the Windows build's batch: copies a tree of files as the converter writes its documents,
// and nothing more. Each file goes into a new hidden temporary file beside its name in 64 KB writes,
// is flushed to the disk and closed, then renamed into place without replacing anything; folders are
// made as they are met. DESTINATION must exist. Exits 1 on the first failure.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr DWORD pieceSize = 1 << 16;

bool fail (const std::wstring& what)
{
    std::fwprintf (stderr, L"thorne-windows-copy: could not copy %ls (error %lu)\n", what.c_str(),
                   GetLastError());
    return false;
}

bool copyFile (const std::wstring& from, const std::wstring& folder, const std::wstring& name,
               std::vector<char>& content)
{
    const auto source =
            CreateFileW (from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return fail (from);

    LARGE_INTEGER size {};
    GetFileSizeEx (source, &size);
    content.resize ((size_t) size.QuadPart);
    DWORD read = 0;
    const auto wasRead =
            content.empty() || ReadFile (source, content.data(), (DWORD) content.size(), &read, nullptr);
    CloseHandle (source);
    if (! wasRead || read != content.size())
        return fail (from);

    const auto temporary = folder + L"\\." + name + L"_temp.tmp";
    const auto target = CreateFileW (temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return fail (temporary);

    auto written = true;
    for (size_t done = 0; written && done < content.size();)
    {
        DWORD piece = 0;
        written =
                WriteFile (target, content.data() + done,
                           (DWORD) std::min<size_t> (pieceSize, content.size() - done), &piece, nullptr) != 0;
        done += piece;
    }

    written = written && FlushFileBuffers (target) != 0;
    CloseHandle (target);
    SetFileAttributesW (temporary.c_str(), FILE_ATTRIBUTE_NORMAL);

    if (! written ||
        MoveFileExW (temporary.c_str(), (folder + L"\\" + name).c_str(), MOVEFILE_WRITE_THROUGH) == 0)
        return fail (temporary);

    return true;
}

bool copyTree (const std::wstring& from, const std::wstring& to, std::vector<char>& content)
{
    WIN32_FIND_DATAW found;
    const auto search = FindFirstFileW ((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return fail (from);

    auto copied = true;
    do
    {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;

        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            copied = (CreateDirectoryW ((to + L"\\" + name).c_str(), nullptr) != 0 ||
                      fail (to + L"\\" + name)) &&
                     copyTree (from + L"\\" + name, to + L"\\" + name, content);
        else
            copied = copyFile (from + L"\\" + name, to, name, content);
    } while (copied && FindNextFileW (search, &found) != 0);

    FindClose (search);
    return copied;
}
} // namespace

int wmain (int argc, wchar_t* argv[])
{
    if (argc != 3)
    {
        std::fwprintf (stderr, L"usage: thorne-windows-copy SOURCE DESTINATION\n");
        return 2;
    }

    std::vector<char> content;
    return copyTree (argv[1], argv[2], content) ? 0 : 1;
}
