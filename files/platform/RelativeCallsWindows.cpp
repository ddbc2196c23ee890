// The file layer's calls on Windows that name a file or folder relative to an open folder, as openat and
// renameat do on POSIX systems: made, opened, compared, renamed and removed by the system's own calls
// below Win32 (NtCreateFile and FILE_RENAME_INFORMATION with the folder's handle as their root), never by
// the folder's path joined to a name, so that a folder above it swapped for a link leads nothing
// elsewhere. A name relative to a folder has no length limit and no device names. There are no unnamed
// files: every document goes through its named temporary file, made hidden and shown as it is named.

#include "files/platform/WindowsCalls.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace thorne::platform
{
namespace windows
{

bool isOneStep (const std::wstring& name) noexcept
{
    if (! name.empty() && name != L"." && name != L".." &&
        name.find_first_of (L"\\/") == std::wstring::npos && name.size() <= 32767)
        return true;

    SetLastError (ERROR_INVALID_NAME);
    return false;
}

Handle openInside (Handle folder, const std::string& name, ACCESS_MASK access, ULONG sharing,
                   ULONG disposition, ULONG options, ULONG attributes)
{
    auto step = wide (name);

    if (! isOneStep (step))
        return noHandle;

    const auto bytes = (USHORT) (step.size() * sizeof (wchar_t));
    UNICODE_STRING text { bytes, bytes, step.data() };
    OBJECT_ATTRIBUTES relative;
    // Without regard to case, as Win32 names files.
    InitializeObjectAttributes (&relative, &text, OBJ_CASE_INSENSITIVE, systemHandleOf (folder), nullptr);
    IO_STATUS_BLOCK io {};
    HANDLE opened = nullptr;

    if (! succeededAsTheSystemSays (NtCreateFile (&opened, access | SYNCHRONIZE, &relative, &io, nullptr,
                                                  attributes, sharing, disposition,
                                                  options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0)))
        return noHandle;

    return handleOf (opened);
}

} // namespace windows

using namespace windows;

namespace
{
// The system's answers that mean something here; the rest become the Win32 error the other calls give.
constexpr NTSTATUS nameCollision = (NTSTATUS) 0xC0000035L; // STATUS_OBJECT_NAME_COLLISION

// ERROR_STOPPED_ON_SYMLINK, which MinGW's headers lack: the reason a link at the name is refused with.
constexpr DWORD stoppedAtLink = 681;
} // namespace

Handle openToCompare (Handle folder, const std::string& name, bool thenFlushed)
{
    // The link itself is opened, never what it leads to, and then refused as no file. Windows keeps no
    // time of a file's last reading up to date unless told to, so none is asked to be left alone.
    ScopedHandle opened (
            openInside (folder, name, GENERIC_READ | FILE_READ_ATTRIBUTES | (thenFlushed ? GENERIC_WRITE : 0),
                        shareEverything, FILE_OPEN,
                        FILE_OPEN_REPARSE_POINT | FILE_SEQUENTIAL_ONLY | FILE_OPEN_FOR_BACKUP_INTENT));

    if (const auto attributes = attributesOf (opened.get());
        attributes && (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    {
        SetLastError (stoppedAtLink);
        return noHandle;
    }

    return opened.release();
}

bool meansNotAFile (SystemError error) noexcept
{
    // A file where a folder on the way was asked for is ERROR_DIRECTORY.
    return error.code == stoppedAtLink || error.code == ERROR_DIRECTORY;
}

// Each folder below the destination is checked as it is opened: the steps are opened one at a time.
Handle openFolderBeneath (Handle, const std::vector<std::string>&, size_t)
{
    return noHandle;
}

Handle createUnnamed (Handle)
{
    return noHandle;
}

Handle createNew (Handle folder, const std::string& name)
{
    // Renaming needs every handle to the file to share deleting.
    const auto file = openInside (folder, name, GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, FILE_CREATE, FILE_NON_DIRECTORY_FILE,
                                  FILE_ATTRIBUTE_HIDDEN);

    // The reason CreateFileW gives for a name already taken.
    if (file == noHandle && GetLastError() == ERROR_ALREADY_EXISTS)
        SetLastError (ERROR_FILE_EXISTS);

    return file;
}

NameResult nameUnnamed (Handle, Handle, const std::string&)
{
    return NameResult::failed;
}

namespace
{
/** Takes off the hidden mark that createNew gave the file, keeping its other attributes. */
void showFile (Handle file)
{
    FILE_BASIC_INFO basic;

    if (GetFileInformationByHandleEx (systemHandleOf (file), FileBasicInfo, &basic, sizeof (basic)) == 0 ||
        (basic.FileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0)
        return;

    const auto shown = basic.FileAttributes & ~(DWORD) FILE_ATTRIBUTE_HIDDEN;
    basic.FileAttributes = shown != 0 ? shown : FILE_ATTRIBUTE_NORMAL;
    // Times of 0 are left as they are.
    basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = 0;
    basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
    SetFileInformationByHandle (systemHandleOf (file), FileBasicInfo, &basic, sizeof (basic));
}

/** The renaming to the name in the folder, relative to the folder's handle, as the system takes it. */
class RenameRequest
{
public:
    /** Nothing already at the name is replaced, unless asked (only for the program's own files). */
    RenameRequest (Handle folder, const std::wstring& name, bool replacing = false)
        : size ((ULONG) (offsetof (FILE_RENAME_INFORMATION, FileName) + name.size() * sizeof (wchar_t)))
        , storage (size / sizeof (ULONGLONG) + 1)
    {
        auto& information = *reinterpret_cast<FILE_RENAME_INFORMATION*> (storage.data());
        information.ReplaceIfExists = replacing ? TRUE : FALSE;
        information.RootDirectory = systemHandleOf (folder);
        information.FileNameLength = (ULONG) (name.size() * sizeof (wchar_t));
        std::copy (name.begin(), name.end(), information.FileName);
    }

    /** Gives the open file the name; false with the system's reason, ERROR_ALREADY_EXISTS when
        something stands at the name. */
    bool applyTo (Handle file)
    {
        IO_STATUS_BLOCK io {};
        const auto status = NtSetInformationFile (systemHandleOf (file), &io, storage.data(), size,
                                                  FileRenameInformation);

        if (status == nameCollision)
        {
            SetLastError (ERROR_ALREADY_EXISTS);
            return false;
        }

        return succeededAsTheSystemSays (status);
    }

private:
    ULONG size;
    std::vector<ULONGLONG> storage; // aligned for the structure, which ends in the name
};

/** Opens the file of the folder to rename it, and nothing else of it. */
ScopedHandle openToRename (Handle folder, const std::string& name)
{
    return ScopedHandle (openInside (folder, name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                     shareEverything, FILE_OPEN,
                                     FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT));
}
} // namespace

NameResult rename (Handle folder, const std::string& from, const std::string& to)
{
    const auto target = wide (to);

    if (! isOneStep (target))
        return NameResult::failed;

    RenameRequest request (folder, target);

    // A virus scanner or an indexer may hold the file just written for a moment, refusing to share it,
    // so a refused rename is tried again a few times: five tries, 100 ms apart, 400 ms of waiting in
    // all, long enough for a scanner to read a document of a few megabytes once its writer has closed
    // it, and short enough that a file another program keeps held fails its preset in under half a
    // second rather than holding up its thread. Only a refusal waits; a rename that succeeds at once
    // costs nothing. Under Wine no rename was ever refused (four batches of 600 presets, three
    // threads each): Wine has no scanner, and its server lets go of a file's sharing as its holder
    // closes it (of 2,000 opens another thread made the moment a file held without sharing was
    // closed, none was refused; while it was held, each was). These figures are Windows', and could
    // not be measured here.
    constexpr int attempts = 5;
    constexpr DWORD waitMs = 100;

    for (int attempt = 1;; ++attempt)
    {
        if (const auto file = openToRename (folder, from); file.isOpen())
        {
            showFile (file.get());

            if (request.applyTo (file.get()))
                return NameResult::named;
        }

        const auto error = GetLastError();

        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return NameResult::exists;

        const auto heldByAnother = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                                   error == ERROR_LOCK_VIOLATION;

        if (! heldByAnother || attempt == attempts)
            return NameResult::failed;

        Sleep (waitMs);
    }
}

void remove (Handle folder, const std::string& name)
{
    // Removed as its handle closes, as DeleteFileW removes it.
    const ScopedHandle file (
            openInside (folder, name, DELETE, shareEverything, FILE_OPEN,
                        FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_DELETE_ON_CLOSE));
}

Outcome replace (Handle folder, const std::string& from, const std::string& to)
{
    const auto target = wide (to);

    if (! isOneStep (target))
        return Outcome::failed();

    RenameRequest request (folder, target, true);

    if (const auto file = openToRename (folder, from); file.isOpen())
    {
        showFile (file.get());

        if (request.applyTo (file.get()))
            return {};
    }

    return Outcome::failedAsTheSystemSays();
}

} // namespace thorne::platform
