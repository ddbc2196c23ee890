// The folders the file layer holds open on Windows, and the record of them that the process keeps: each
// held folder's handle with the path it was opened at, its place in the system's namespace and the file
// that holds it as a batch's destination. A folder is opened by a path only at the top (the destination,
// by its own path with its links resolved), in its long form ("\\?\C:\..."), which takes paths of any
// length and names such as "nul" as ordinary names; below it each folder is opened by its name relative
// to its parent, and must stand at its parent's place and that name. Windows keeps a folder held without
// sharing deletion from being renamed, and every folder above it, but Wine does not, and shows a Unix link
// as a plain folder: the checks of a folder's place are what hold under Wine too.

#include "files/platform/WindowsCalls.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace thorne::platform
{
using namespace windows;

namespace
{
/** Holds the folder open() opens so that it cannot be renamed or removed, once it is known to be a
    folder and no link. */
template <typename Open>
Handle heldAsFolder (Open&& open)
{
    ScopedHandle folder;

    // A folder being made is held for a moment by its maker, sharing only reading (another of the
    // batch's threads, making the folder this one found already there), and an indexer or a virus
    // scanner may hold a new folder as briefly: a refused open is tried again a few times. The maker
    // holds it only from its own open to its check of the folder's place, a few system calls; the
    // first wait, 10 ms, outlasts that many times over, and the growing ones after it (20, 30, 40 ms:
    // 100 ms in all, five opens) give a scanner's look at a new, empty folder its time, while a folder
    // that another program keeps held costs its preset no more than a tenth of a second. Under Wine no
    // open was ever refused here (four batches of 600 presets in 60 folders, three threads each): its
    // server checks sharing against the handles open at that moment only, and nothing scans.
    constexpr int attempts = 5;
    constexpr DWORD firstWaitMs = 10;

    for (int attempt = 1; attempt <= attempts; ++attempt)
    {
        folder.reset (open());

        if (folder.isOpen() || GetLastError() != ERROR_SHARING_VIOLATION || attempt == attempts)
            break;

        Sleep (firstWaitMs * (DWORD) attempt);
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

/** The paths the open folders were opened at, by handle, and the place of each once it has been asked
    (a folder held open cannot be moved, so neither changes while it is held), with the file that holds
    a batch's destination, shared by the folder's handle and its duplicates. */
class FolderPaths
{
public:
    /** A file held open for as long as any of the handles that share it; closed by the last. */
    using Holding = std::shared_ptr<void>;

    void remember (Handle folder, std::wstring path, std::wstring place = {}, Holding holding = {})
    {
        const std::lock_guard<std::mutex> guard (lock);
        folders[folder] = { std::move (path), std::move (place), std::move (holding) };
    }

    void forget (Handle folder)
    {
        Holding lastHolding; // closed once the lock is let go of
        const std::lock_guard<std::mutex> guard (lock);

        if (const auto found = folders.find (folder); found != folders.end())
        {
            lastHolding = std::move (found->second.holding);
            folders.erase (found);
        }
    }

    std::wstring of (Handle folder)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = folders.find (folder);
        return found == folders.end() ? std::wstring() : found->second.path;
    }

    /** The file that holds the folder as a batch's destination; none when it is not held. */
    Holding holdingOf (Handle folder)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = folders.find (folder);
        return found == folders.end() ? Holding() : found->second.holding;
    }

    /** Keeps the file open for as long as the folder's handle, or a duplicate of it, is open. */
    bool hold (Handle folder, Holding holding)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = folders.find (folder);

        if (found == folders.end())
            return false;

        found->second.holding = std::move (holding);
        return true;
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
        Holding holding;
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

Handle rememberedAt (Handle folder, std::wstring path, std::wstring place = {},
                     FolderPaths::Holding holding = {})
{
    if (folder != noHandle)
        folderPaths().remember (folder, std::move (path), std::move (place), std::move (holding));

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

// The file a batch holds its destination by: dot-named and hidden, so that no look at what the
// destination holds counts it, and removed by the system once the batch lets go of it.
const std::string holdingFileName = ".thorne-batch.lock";

} // namespace

namespace windows
{

std::wstring heldPathOf (Handle folder)
{
    return folderPaths().of (folder);
}

} // namespace windows

Outcome close (Handle handle)
{
    folderPaths().forget (handle);
    return outcomeOf (CloseHandle (systemHandleOf (handle)));
}

Handle duplicate (Handle handle)
{
    HANDLE copy = nullptr;
    const auto process = GetCurrentProcess();

    if (DuplicateHandle (process, systemHandleOf (handle), process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ==
        0)
        return noHandle;

    // A duplicate of a folder holds it as a batch's destination as long as the folder's own handle does.
    const auto path = folderPaths().of (handle);
    return path.empty() ? handleOf (copy)
                        : rememberedAt (handleOf (copy), path, {}, folderPaths().holdingOf (handle));
}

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

Outcome holdAsDestination (Handle folder)
{
    // A folder's handle cannot be locked (LockFileEx takes files only), so a file in it is held instead,
    // shared with no one and removed as its handle closes, which the system does for a process however
    // it ends; a share's server keeps other machines' batches out of it as well. A file left by a power
    // cut is taken over. Opened relative to the folder, uninherited, as every handle of these files is.
    const auto opened = openInside (folder, holdingFileName, GENERIC_READ | DELETE, 0, FILE_OPEN_IF,
                                    FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_DELETE_ON_CLOSE,
                                    FILE_ATTRIBUTE_HIDDEN);

    if (opened == noHandle)
        return Outcome::failedAsTheSystemSays();

    const FolderPaths::Holding holding (systemHandleOf (opened), [] (void* file) { CloseHandle (file); });

    if (! folderPaths().hold (folder, holding))
        return Outcome::failed ({ ERROR_INVALID_HANDLE }); // not a folder these files opened

    return {};
}

bool meansHeldByAnotherBatch (SystemError error) noexcept
{
    return error.code == ERROR_SHARING_VIOLATION;
}

bool isHeldAsDestination (Handle folder)
{
    // Opened as a reader opens a file, which makes and changes nothing: a file held shared with no one
    // refuses it.
    const ScopedHandle asking (openInside (folder, holdingFileName, GENERIC_READ, shareEverything, FILE_OPEN,
                                           FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT));
    return ! asking.isOpen() && GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace thorne::platform
