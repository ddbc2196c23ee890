// The file layer's calls on Windows, but for those relative to an open folder (RelativeCallsWindows.cpp)
// and the folders held open (HeldFoldersWindows.cpp): the system's reasons and their words, a look at
// what stands at a path, reading, listing a folder, writing, and the durability and room of a volume.
// Paths are used in their long form ("\\?\C:\..."), which takes paths of any length and names such as
// "nul" as ordinary names. No whole volume can be synced without administrator rights, so the writeback
// flushes each document and the final sync flushes each folder written into.

#include "files/platform/Utf16Text.h"
#include "files/platform/WindowsCalls.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace thorne::platform
{
namespace windows
{

std::wstring wide (const std::string& utf8)
{
    if (utf8.empty())
        return {};

    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), nullptr, 0);
    std::wstring result ((size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), result.data(), length);
    return result;
}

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

std::optional<DWORD> attributesOf (Handle handle)
{
    FILE_ATTRIBUTE_TAG_INFO information;

    if (handle == noHandle || GetFileInformationByHandleEx (systemHandleOf (handle), FileAttributeTagInfo,
                                                            &information, sizeof (information)) == 0)
        return std::nullopt;

    return information.FileAttributes;
}

ScopedHandle openToLookAt (const std::wstring& longPath)
{
    return ScopedHandle (
            handleOf (CreateFileW (longPath.c_str(), FILE_READ_ATTRIBUTES, shareEverything, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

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

} // namespace windows

using namespace windows;

namespace
{
// The largest piece one ReadFile or WriteFile call takes.
constexpr size_t largestPiece = 1u << 30;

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

/** The identity of an open folder; nothing when it is no folder. */
std::optional<FolderId> folderIdentityOf (Handle folder)
{
    const auto attributes = attributesOf (folder);
    return attributes && isFolder (*attributes) ? identityOf (folder) : std::nullopt;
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

bool meansNoSuchEntry (SystemError error) noexcept
{
    return error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND;
}

bool meansNoRoom (SystemError error) noexcept
{
    return error.code == ERROR_DISK_FULL || error.code == ERROR_HANDLE_DISK_FULL;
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

Standing whatStandsAt (const juce::File& path)
{
    // Opened to be looked at, in the long form: links followed, at any length.
    const auto attributes = attributesOf (openToLookAt (longFormOf (path)).get());

    if (! attributes)
        return Standing::nothing;

    return isFolder (*attributes) ? Standing::folder : Standing::somethingElse;
}

Outcome whyNothingAt (const juce::File& path)
{
    return openToLookAt (longFormOf (path)).isOpen() ? Outcome() : Outcome::failedAsTheSystemSays();
}

bool isLinkToNothingAt (const juce::File& path)
{
    // A link's own attributes, not followed, say that it is one.
    const auto attributes = GetFileAttributesW (longFormOf (path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           whatStandsAt (path) == Standing::nothing;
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
    const auto path = heldPathOf (folder);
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

bool findsNamesWithoutRegardToCase (Handle)
{
    // Every name is opened without regard to case (OBJ_CASE_INSENSITIVE), as Win32 opens it, whatever
    // the volume could do.
    return true;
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

bool isNameTakenAt (const juce::File& path)
{
    // The attributes of the entry itself: a link is not followed.
    return GetFileAttributesW (longFormOf (path).c_str()) != INVALID_FILE_ATTRIBUTES ||
           ! meansNothingThere (lastError());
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
