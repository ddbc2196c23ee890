// The file layer's calls on Windows. Everything written is made, opened and renamed relative to the open
// folder it goes into, by the system's own calls below Win32 (NtCreateFile and FILE_RENAME_INFORMATION
// with a root directory, as openat and renameat on POSIX systems), never by that folder's path joined to a
// name: Windows keeps a folder held without sharing deletion from being renamed, and every folder above
// it, but Wine does not, and a path then leads wherever another program has since put a link. A folder is
// opened by a path only at the top (the destination, by its own path with its links resolved), in its long
// form ("\\?\C:\..."), which takes paths of any length and names such as "nul" as ordinary names; a name
// relative to a folder has neither limit. There are no unnamed files: every document goes through its named
// temporary file, and no whole volume can be synced without administrator rights, so the writeback flushes
// each document and the final sync flushes each folder written into.

#include "files/platform/Platform.h"
#include "files/platform/Utf16Text.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace thorne::platform
{
namespace
{
constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Without FILE_SHARE_DELETE: nothing can rename or remove a folder while it is held.
constexpr DWORD shareAllButDeleting = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The largest piece one ReadFile or WriteFile call takes.
constexpr size_t largestPiece = 1u << 30;

HANDLE systemHandleOf (Handle handle) noexcept
{
    return reinterpret_cast<HANDLE> (handle);
}

/** Done when the call says it succeeded (nonzero), otherwise failed with GetLastError. */
Outcome outcomeOf (BOOL succeeded) noexcept
{
    return succeeded != 0 ? Outcome() : Outcome::failedAsTheSystemSays();
}

Handle handleOf (HANDLE handle) noexcept
{
    return handle == INVALID_HANDLE_VALUE || handle == nullptr ? noHandle : reinterpret_cast<Handle> (handle);
}

// The system's answers that mean something here; the rest become the Win32 error the other calls give.
constexpr NTSTATUS nameCollision = (NTSTATUS) 0xC0000035L; // STATUS_OBJECT_NAME_COLLISION

/** False with the system's reason, as Win32 gives it, when the status is a failure. */
bool succeededAsTheSystemSays (NTSTATUS status) noexcept
{
    if (NT_SUCCESS (status))
        return true;

    SetLastError (RtlNtStatusToDosError (status));
    return false;
}

std::wstring wide (const std::string& utf8)
{
    if (utf8.empty())
        return {};

    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), nullptr, 0);
    std::wstring result ((size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), result.data(), length);
    return result;
}

/** The path in the form that lifts the length limit and takes every name literally. */
std::wstring longFormOf (std::wstring path)
{
    std::replace (path.begin(), path.end(), L'/', L'\\');

    if (path.rfind (L"\\\\?\\", 0) == 0)
        return path;

    if (path.rfind (L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + path.substr (2);

    if (path.size() >= 2 && path[1] == L':')
        return L"\\\\?\\" + path;

    return path;
}

std::wstring longFormOf (const std::string& utf8Path)
{
    return longFormOf (wide (utf8Path));
}

std::wstring longFormOf (const juce::File& file)
{
    // Through a copy of the path: JUCE makes a string's UTF-16 form inside the string itself, growing its
    // storage in place, so two threads asking it of one File (a batch's threads share the listed samples)
    // would write over each other. A copy, sharing the text, is given storage of its own instead.
    const auto path = file.getFullPathName();
    return longFormOf (std::wstring (path.toWideCharPointer()));
}

/** The attributes of an open file or folder; nothing for noHandle. */
std::optional<DWORD> attributesOf (Handle handle)
{
    FILE_ATTRIBUTE_TAG_INFO information;

    if (handle == noHandle || GetFileInformationByHandleEx (systemHandleOf (handle), FileAttributeTagInfo,
                                                            &information, sizeof (information)) == 0)
        return std::nullopt;

    return information.FileAttributes;
}

bool isFolder (DWORD attributes) noexcept
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/** The identity of an open file or folder: its volume and its number there; nothing for noHandle.
    (Wine finds a volume's serial number only through its mount manager, a round trip through two other
    processes, so this is asked only where the volume matters.) */
std::optional<FolderId> identityOf (Handle handle)
{
    BY_HANDLE_FILE_INFORMATION information;

    if (handle == noHandle || GetFileInformationByHandle (systemHandleOf (handle), &information) == 0)
        return std::nullopt;

    return FolderId { information.dwVolumeSerialNumber,
                      ((uint64_t) information.nFileIndexHigh << 32) | information.nFileIndexLow };
}

/** Opens a file or folder only to learn about it, links followed. */
ScopedHandle openToLookAt (const std::wstring& longPath)
{
    return ScopedHandle (
            handleOf (CreateFileW (longPath.c_str(), FILE_READ_ATTRIBUTES, shareEverything, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

/** The identity of an open folder; nothing when it is no folder. */
std::optional<FolderId> folderIdentityOf (Handle folder)
{
    const auto attributes = attributesOf (folder);
    return attributes && isFolder (*attributes) ? identityOf (folder) : std::nullopt;
}

/** Whether the name is one step inside a folder, as a name relative to it must be: empty, "." or "..", or
    with a separator, it would name the folder itself or another; false with ERROR_INVALID_NAME. */
bool isOneStep (const std::wstring& name) noexcept
{
    if (! name.empty() && name != L"." && name != L".." &&
        name.find_first_of (L"\\/") == std::wstring::npos && name.size() <= 32767)
        return true;

    SetLastError (ERROR_INVALID_NAME);
    return false;
}

/** Opens or makes the named file or folder inside the open folder, relative to the folder's handle: the
    system looks the name up in that very folder, wherever it stands now, and never reads a path.
    Synchronous, as every handle of these files is. */
Handle openInside (Handle folder, const std::string& name, ACCESS_MASK access, ULONG sharing,
                   ULONG disposition, ULONG options, ULONG attributes = FILE_ATTRIBUTE_NORMAL)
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

/** Holds the folder open() opens so that it cannot be renamed or removed, once it is known to be a
    folder and no link. */
template <typename Open>
Handle heldAsFolder (Open&& open)
{
    ScopedHandle folder;

    // A folder being made is held for a moment by its maker, sharing only reading (another of the
    // batch's threads, making the folder this one found already there), and an indexer or a virus
    // scanner may hold a new folder as briefly: a refused open is tried again a few times.
    for (int attempt = 1; attempt <= 5; ++attempt)
    {
        folder.reset (open());

        if (folder.isOpen() || GetLastError() != ERROR_SHARING_VIOLATION)
            break;

        Sleep ((DWORD) (10 * attempt));
    }

    if (! folder.isOpen())
        return noHandle;

    const auto attributes = attributesOf (folder.get());

    if (! attributes)
        return noHandle;

    if (! isFolder (*attributes) || (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    {
        SetLastError (isFolder (*attributes) ? 0 : ERROR_DIRECTORY); // a link is refused here
        return noHandle;
    }

    return folder.release();
}

/** Opens a folder to write in by its path, links followed, held so that it cannot be renamed or removed. */
Handle openFolderToWrite (const std::wstring& longPath)
{
    return heldAsFolder (
            [&longPath]
            {
                return handleOf (CreateFileW (longPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                              shareAllButDeleting, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            });
}

/** Where an open file or folder is: its name in the system's own namespace, the volume's device
    included ("\\Device\\HarddiskVolume2\\Presets\\Kicks"; under Wine "\\??\\Z:\\Presets\\Kicks"), links
    resolved, at any length; empty when none is given. Asked of the system in one question: the volume's
    serial number (GetFileInformationByHandle) would cost Wine a round trip through its mount manager,
    ten times as long, and its GetFinalPathNameByHandleW gives no path past 260 characters. */
std::wstring placeOf (Handle handle)
{
    // Most names fit the first buffer; none is longer than the second. (Aligned for the UNICODE_STRING.)
    for (const size_t bytes : { (size_t) 4096, (size_t) 70000 })
    {
        std::vector<ULONGLONG> buffer (bytes / sizeof (ULONGLONG));
        ULONG needed = 0;

        if (NT_SUCCESS (NtQueryObject (systemHandleOf (handle), ObjectNameInformation, buffer.data(),
                                       (ULONG) (buffer.size() * sizeof (ULONGLONG)), &needed)))
        {
            const auto& name = reinterpret_cast<const OBJECT_NAME_INFORMATION*> (buffer.data())->Name;
            return std::wstring (name.Buffer, name.Length / sizeof (wchar_t));
        }
    }

    return {};
}

bool equalIgnoringCase (const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal (a.data(), (int) a.size(), b.data(), (int) b.size(), TRUE) == CSTR_EQUAL;
}

/** The path the system gives for an open file or folder, in its long form; empty when it gives none. */
std::wstring pathOf (HANDLE handle)
{
    std::wstring path (MAX_PATH, L'\0');

    for (;;)
    {
        const auto length =
                GetFinalPathNameByHandleW (handle, path.data(), (DWORD) path.size(), VOLUME_NAME_DOS);

        if (length == 0)
            return {};

        if (length < path.size())
        {
            path.resize (length);
            return longFormOf (path);
        }

        path.resize (length + 1);
    }
}

/** The paths the open folders were opened at, by handle, and the place of each once it has been asked
    (a folder held open cannot be moved, so neither changes while it is held). */
class FolderPaths
{
public:
    void remember (Handle folder, std::wstring path, std::wstring place = {})
    {
        const std::lock_guard<std::mutex> guard (lock);
        folders[folder] = { std::move (path), std::move (place) };
    }

    void forget (Handle folder)
    {
        const std::lock_guard<std::mutex> guard (lock);
        folders.erase (folder);
    }

    std::wstring of (Handle folder)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = folders.find (folder);
        return found == folders.end() ? std::wstring() : found->second.path;
    }

    /** The folder's place, asked of the system once for a folder held open. */
    std::wstring placeOf (Handle folder)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = folders.find (folder);

        if (found == folders.end())
            return platform::placeOf (folder);

        if (found->second.place.empty())
            found->second.place = platform::placeOf (folder);

        return found->second.place;
    }

private:
    struct OpenFolder
    {
        std::wstring path, place;
    };

    std::mutex lock;
    std::map<Handle, OpenFolder> folders;
};

FolderPaths& folderPaths()
{
    static FolderPaths paths;
    return paths;
}

/** The path of the named entry of the open folder, remembered for what must ask of the folder at that path
    (isStillWhereOpened), never used to reach the entry. */
std::wstring pathInside (Handle folder, const std::string& name)
{
    const auto folderPath = folderPaths().of (folder);

    if (folderPath.empty())
    {
        SetLastError (ERROR_INVALID_HANDLE); // not a folder these files opened
        return {};
    }

    return folderPath + L"\\" + wide (name);
}

Handle rememberedAt (Handle folder, std::wstring path, std::wstring place = {})
{
    if (folder != noHandle)
        folderPaths().remember (folder, std::move (path), std::move (place));

    return folder;
}

/** The place of the folder opened by the name inside the parent, if it is that folder: at the parent's
    place and the name, on the parent's volume; empty otherwise. A link put in place of a folder leads
    elsewhere, and Wine, unlike Windows, shows a Unix link as a plain folder, not as a reparse point. */
std::wstring placeInside (Handle parent, Handle folder, const std::string& name)
{
    const auto parentPlace = folderPaths().placeOf (parent);
    auto place = placeOf (folder);

    if (parentPlace.empty() || place.empty())
        return {};

    const auto expected = (parentPlace.back() == L'\\' ? parentPlace : parentPlace + L"\\") + wide (name);
    return equalIgnoringCase (place, expected) ? place : std::wstring();
}

/** A path, in the long form, that names the place (see placeOf): a drive's place ("\\??\\Z:\\...", as Wine
    gives every place) in the long form of its drive's path, any other ("\\Device\\HarddiskVolume2\\...")
    through the system's root of the namespace. */
std::wstring pathOfPlace (const std::wstring& place)
{
    if (place.rfind (L"\\??\\", 0) == 0)
        return L"\\\\?\\" + place.substr (4);

    return L"\\\\?\\GLOBALROOT" + place;
}

/** The path as people write it: without the long form's prefix. */
std::string shortFormOf (const std::wstring& longPath)
{
    if (longPath.rfind (L"\\\\?\\UNC\\", 0) == 0)
        return utf8Of (L"\\\\", 2) + utf8Of (longPath.data() + 8, longPath.size() - 8);

    if (longPath.rfind (L"\\\\?\\", 0) == 0)
        return utf8Of (longPath.data() + 4, longPath.size() - 4);

    return utf8Of (longPath.data(), longPath.size());
}

bool isOnlyDotOrDotDot (const wchar_t* name) noexcept
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

FolderEntry entryOf (const std::wstring& folderPath, const WIN32_FIND_DATAW& found)
{
    const auto attributes = found.dwFileAttributes;
    const auto isReparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // A name holding an unpaired surrogate comes out as no valid UTF-8, so that the walk never opens it
    // through the spelling U+FFFD would give it, which may name another entry.
    FolderEntry entry { utf8Of (found.cFileName, wcslen (found.cFileName)),
                        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                        isReparsePoint && (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
                                           found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT),
                        (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 };

    if (entry.isLink)
    {
        const auto target = attributesOf (openToLookAt (folderPath + L"\\" + found.cFileName).get());
        entry.isFolder = target && isFolder (*target);
    }

    return entry;
}

struct ScopedSearch
{
    HANDLE search;
    ~ScopedSearch()
    {
        if (search != INVALID_HANDLE_VALUE)
            FindClose (search);
    }
};

} // namespace

juce::File sharedContentFolder()
{
    // %ProgramData%, where an installer puts what every user's programs read.
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}

juce::String sharedContentFolderAsNamed()
{
    return "%ProgramData%";
}

SystemError lastError() noexcept
{
    return { (uint32_t) GetLastError() };
}

SystemError systemErrorOf (const std::error_code& code) noexcept
{
    // The C++ library numbers its reasons as errno does, which the system's words do not know; a
    // thread it could not start is one the system had no memory for.
    if (code == std::errc::resource_unavailable_try_again || code == std::errc::not_enough_memory)
        return { ERROR_NOT_ENOUGH_MEMORY };

    return {};
}

bool meansNothingThere (SystemError error) noexcept
{
    // A name Windows cannot hold ("Kick?.wav") names nothing either.
    return error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND ||
           error.code == ERROR_INVALID_NAME;
}

juce::String describe (SystemError error)
{
    if (error.code == 0)
        return {};

    // In the user's language, on one line; the system ends its sentences with a full stop, which the
    // log's parentheses do without.
    wchar_t buffer[512] = {};
    const auto length = FormatMessageW (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                                FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                        nullptr, error.code, 0, buffer, (DWORD) std::size (buffer), nullptr);

    if (length == 0)
        return "error " + juce::String (error.code);

    return juce::String (buffer, length).trim().trimCharactersAtEnd (".");
}

Outcome close (Handle handle)
{
    folderPaths().forget (handle);
    return outcomeOf (CloseHandle (systemHandleOf (handle)));
}

Standing whatStandsAt (const juce::File& path)
{
    // Opened to be looked at, in the long form: links followed, at any length.
    const auto attributes = attributesOf (openToLookAt (longFormOf (path)).get());

    if (! attributes)
        return Standing::nothing;

    return isFolder (*attributes) ? Standing::folder : Standing::somethingElse;
}

// Reading -------------------------------------------------------------------------------------------

Handle openToRead (const juce::File& file)
{
    // Shared every way, so that the converter never stands in the way of a program using the preset.
    // Backup semantics let a folder open as well, to be told apart by its facts from a file the user
    // may not read, which the system refuses with the same error.
    return handleOf (CreateFileW (longFormOf (file).c_str(), GENERIC_READ, shareEverything, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS,
                                  nullptr));
}

namespace
{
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

std::optional<FileFacts> factsOf (Handle handle)
{
    FILE_STANDARD_INFO information;

    if (handle == noHandle || GetFileInformationByHandleEx (systemHandleOf (handle), FileStandardInfo,
                                                            &information, sizeof (information)) == 0)
        return std::nullopt;

    const auto folder = information.Directory != 0;
    const auto regular = GetFileType (systemHandleOf (handle)) == FILE_TYPE_DISK && ! folder;
    return FileFacts { regular, folder, regular ? (uint64_t) information.EndOfFile.QuadPart : 0 };
}

int64_t readSome (Handle handle, void* buffer, size_t size)
{
    DWORD got = 0;

    if (ReadFile (systemHandleOf (handle), buffer, (DWORD) std::min (size, largestPiece), &got, nullptr) == 0)
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;

    return got;
}

int64_t readSomeAt (Handle handle, uint64_t offset, void* buffer, size_t size)
{
    // Moved to the offset, then read, rather than read with the offset in an OVERLAPPED: that also
    // posts the read's completion to the handle, which under Wine is a round trip through its server
    // for every read. A handle opened for plain reading moves to the read's end either way.
    LARGE_INTEGER at;
    at.QuadPart = (LONGLONG) offset;

    if (SetFilePointerEx (systemHandleOf (handle), at, nullptr, FILE_BEGIN) == 0)
        return -1;

    return readSome (handle, buffer, size);
}

// Folders ----------------------------------------------------------------------------------------------

std::optional<FolderId> folderIdOf (const std::string& path)
{
    return folderIdentityOf (openToLookAt (longFormOf (path)).get());
}

std::optional<std::string> resolvedPathOf (const std::string& path)
{
    const auto opened = openToLookAt (longFormOf (path));
    return opened.isOpen() ? resolvedPathOf (opened.get()) : std::nullopt;
}

namespace
{
/** Under Wine a Unix name that is not UTF-8 is listed with U+FFFD in place of its bytes, and so may be
    listed under the very name of another entry, which is all that name then opens. Where two entries
    of a listing share a name, each U+FFFD in it becomes the byte 0xFF, which UTF-8 never holds, so
    that neither is opened through a spelling that names only one of them. (A Windows folder never
    lists a name twice.) */
void markNamesListedTwice (std::vector<FolderEntry>& entries)
{
    static const std::string replacement = "\xef\xbf\xbd";
    std::vector<size_t> listedTwice;

    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.find (replacement) != std::string::npos)
            for (size_t j = 0; j < entries.size(); ++j)
                if (j != i && entries[j].name == entries[i].name)
                {
                    listedTwice.push_back (i);
                    break;
                }

    for (const auto i : listedTwice)
        for (size_t at; (at = entries[i].name.find (replacement)) != std::string::npos;)
            entries[i].name.replace (at, replacement.size(), "\xff");
}

/** The listing of the folder at the long path, whose identity is known. */
std::optional<FolderContent> listingAt (const std::wstring& folderPath, FolderId id)
{
    FolderContent content { id, {} };
    WIN32_FIND_DATAW found;
    const ScopedSearch search { FindFirstFileExW ((folderPath + L"\\*").c_str(), FindExInfoBasic, &found,
                                                  FindExSearchNameMatch, nullptr,
                                                  FIND_FIRST_EX_LARGE_FETCH) };

    // Only the top of a drive lists nothing at all, not even "." and "..".
    if (search.search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional (std::move (content)) : std::nullopt;

    do
    {
        if (! isOnlyDotOrDotDot (found.cFileName))
            content.entries.push_back (entryOf (folderPath, found));
    } while (FindNextFileW (search.search, &found) != 0);

    if (GetLastError() != ERROR_NO_MORE_FILES)
        return std::nullopt;

    markNamesListedTwice (content.entries);
    return content;
}
} // namespace

std::optional<FolderContent> readFolder (const std::string& path)
{
    const auto id = folderIdOf (path);
    return id ? listingAt (longFormOf (path), *id) : std::nullopt;
}

std::optional<FolderContent> readFolder (Handle folder)
{
    // A folder held open cannot be moved, so the path it was opened at still names it.
    const auto id = folderIdOf (folder);
    const auto path = folderPaths().of (folder);
    return id && ! path.empty() ? listingAt (path, *id) : std::nullopt;
}

std::optional<FolderId> folderIdOf (Handle folder)
{
    return folderIdentityOf (folder);
}

std::optional<std::string> resolvedPathOf (Handle folder)
{
    const auto resolved = pathOf (systemHandleOf (folder));
    return resolved.empty() ? std::nullopt : std::optional (shortFormOf (resolved));
}

// Writing ----------------------------------------------------------------------------------------------

bool isStillWhereOpened (Handle folder)
{
    // Wine lets another program move a held folder and still gives the place it was opened at, so the
    // folder now at that path, links followed, is asked where it is: at that same place.
    const auto opened = folderPaths().placeOf (folder);
    const auto now = openToLookAt (folderPaths().of (folder));
    return ! opened.empty() && now.isOpen() && placeOf (now.get()) == opened;
}

Handle openFolder (const juce::File& folder)
{
    ScopedHandle opened (openFolderToWrite (longFormOf (folder)));

    if (! opened.isOpen())
        return noHandle;

    // Reached from now on by its own path, its links resolved, so that a link changed later leads
    // nowhere else: the path the system gives, or where it gives none (Wine, past 260 characters) the
    // path of its place, which has no such limit. Never by the path it was opened at.
    const auto place = placeOf (opened.get());
    auto path = pathOf (systemHandleOf (opened.get()));

    if (path.empty() && ! place.empty())
        path = pathOfPlace (place);

    // Checked as each folder below it is: what stands at that path is the folder held.
    const auto atPath = openToLookAt (path);

    if (place.empty() || ! atPath.isOpen() || placeOf (atPath.get()) != place)
        return noHandle;

    return rememberedAt (opened.release(), path, place);
}

Handle openSubfolder (Handle parent, const std::string& name, bool create)
{
    const auto path = pathInside (parent, name);

    if (path.empty())
        return noHandle;

    // Made and opened in one call, so that no other folder can be put at the name between the two.
    ScopedHandle opened (heldAsFolder (
            [&]
            {
                return openInside (parent, name, GENERIC_READ | GENERIC_WRITE, shareAllButDeleting,
                                   create ? FILE_OPEN_IF : FILE_OPEN,
                                   FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT |
                                           FILE_OPEN_REPARSE_POINT);
            }));

    if (! opened.isOpen())
        return noHandle;

    auto place = placeInside (parent, opened.get(), name);

    if (place.empty())
    {
        SetLastError (0); // not the folder asked for (a link in its place): refused here, not by the system
        return noHandle;
    }

    return rememberedAt (opened.release(), path, std::move (place));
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

size_t longestNameIn (Handle folder)
{
    DWORD longest = 0;

    if (GetVolumeInformationByHandleW (systemHandleOf (folder), nullptr, 0, nullptr, &longest, nullptr,
                                       nullptr, 0) == 0 ||
        longest == 0)
        return 255;

    return longest;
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

Outcome writeAll (Handle handle, const char* data, size_t size)
{
    while (size > 0)
    {
        DWORD written = 0;

        if (WriteFile (systemHandleOf (handle), data, (DWORD) std::min (size, largestPiece), &written,
                       nullptr) == 0)
            return Outcome::failedAsTheSystemSays();

        if (written == 0)
            return Outcome::failed(); // nothing written, and nothing said why

        data += written;
        size -= written;
    }

    return {};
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
    RenameRequest (Handle folder, const std::wstring& name)
        : size ((ULONG) (offsetof (FILE_RENAME_INFORMATION, FileName) + name.size() * sizeof (wchar_t)))
        , storage (size / sizeof (ULONGLONG) + 1)
    {
        auto& information = *reinterpret_cast<FILE_RENAME_INFORMATION*> (storage.data());
        information.ReplaceIfExists = FALSE; // nothing already at the name is ever replaced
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
    // so a refused rename is tried again a few times.
    constexpr int attempts = 5;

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

        Sleep (100);
    }
}

void remove (Handle folder, const std::string& name)
{
    // Removed as its handle closes, as DeleteFileW removes it.
    const ScopedHandle file (
            openInside (folder, name, DELETE, shareEverything, FILE_OPEN,
                        FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_DELETE_ON_CLOSE));
}

// Durability -------------------------------------------------------------------------------------------

Handle duplicate (Handle handle)
{
    HANDLE copy = nullptr;
    const auto process = GetCurrentProcess();

    if (DuplicateHandle (process, systemHandleOf (handle), process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ==
        0)
        return noHandle;

    const auto path = folderPaths().of (handle);
    return path.empty() ? handleOf (copy) : rememberedAt (handleOf (copy), path);
}

// Windows has no request to read a file into the cache ahead of its reading.
bool isWorthReadingAhead (const juce::File&)
{
    return false;
}

void startReadingIn (Handle) {}

Durability durabilityOf (Handle)
{
    // FlushFileBuffers reaches one file or folder, and a whole volume only for an administrator: each
    // document is flushed on its own, and each folder given a name in it.
    return { Durability::EachDocument::flushed, false };
}

void startWritingOut (Handle) {}

Outcome forgetWrittenOut (Handle)
{
    return {};
}

Outcome flushToDisk (Handle handle)
{
    return outcomeOf (FlushFileBuffers (systemHandleOf (handle)));
}

Outcome syncFileSystemOf (Handle folder)
{
    if (FlushFileBuffers (systemHandleOf (folder)) != 0)
        return {};

    // File systems that cannot flush a folder (FAT, network shares) report that they cannot, which
    // loses nothing: their entries are written as the files are renamed.
    const auto error = GetLastError();
    const auto cannotFlushFolders =
            error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED || error == ERROR_NOT_SUPPORTED;
    return cannotFlushFolders ? Outcome() : Outcome::failed ({ error });
}

std::optional<Room> roomOn (Handle handle)
{
    auto path = pathOf (systemHandleOf (handle));

    if (path.empty())
        return std::nullopt;

    // Both calls take a folder's path ending in a separator.
    if (path.back() != L'\\')
        path += L'\\';

    ULARGE_INTEGER freeToCaller;

    if (GetDiskFreeSpaceExW (path.c_str(), &freeToCaller, nullptr, nullptr) == 0)
        return std::nullopt;

    // The cluster, which a file takes whole, is told only of the volume's root.
    Room room { (uint64_t) freeToCaller.QuadPart, 1 };
    std::wstring root (path.size() + 1, L'\0');
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;

    if (GetVolumePathNameW (path.c_str(), root.data(), (DWORD) root.size()) != 0 &&
        GetDiskFreeSpaceW (root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) != 0)
        room.blockSize = std::max<uint64_t> ((uint64_t) sectorsPerCluster * bytesPerSector, 1);

    return room;
}

} // namespace thorne::platform
