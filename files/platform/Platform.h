#pragma once

#include "files/Outcome.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/** Everything the programs ask of the operating system about files and folders, and nothing else (the
    process's own calls are in Process.h): a port implements these declarations in files of its own
    and touches no other file. PlatformPosix.cpp holds what every
    POSIX system has, with PlatformLinux.cpp for Linux's additions or PlatformMacAndBsd.cpp for the
    systems without them (macOS, the BSDs); PlatformWindows.cpp, with RelativeCallsWindows.cpp and
    HeldFoldersWindows.cpp, is Windows. Folders read by a walk and
    names inside an open folder are strings of the system's own bytes on POSIX systems, since a listed
    name need not be valid UTF-8, and UTF-8 on Windows, whose names are UTF-16; everything else names
    files as juce::File. A file or folder the system has opened is a Handle. A call that answers with
    nothing else answers with an Outcome, with the system's reason when it fails; one that answers
    with a handle, a listing or a naming's result leaves the reason in lastError() (SystemError.h). */
namespace thorne::platform
{

/** An open file or folder, whatever the system's own type for it; noHandle when none. */
using Handle = intptr_t;
constexpr Handle noHandle = -1;

/** What separates the steps of the paths the system gives (juce::File's own separator). */
#if JUCE_WINDOWS
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

/** Closes the handle; failed when the system reports that written data may have been lost. */
Outcome close (Handle handle);

/** Closes a handle that nothing was written through (a file read, a folder): its closing can lose
    nothing, so what it answers is not asked. */
inline void closeUnwritten (Handle handle)
{
    static_cast<void> (close (handle));
}

/** A handle that nothing is written through, closed when it goes out of scope. */
class ScopedHandle
{
public:
    explicit ScopedHandle (Handle h = noHandle) noexcept
        : handle (h)
    {
    }
    ~ScopedHandle() { reset(); }

    /** Closes the handle held, if any, and holds the one given. */
    void reset (Handle h = noHandle) noexcept
    {
        if (handle != noHandle)
            closeUnwritten (handle);
        handle = h;
    }

    /** Gives the handle up without closing it. */
    Handle release() noexcept
    {
        const auto given = handle;
        handle = noHandle;
        return given;
    }

    Handle get() const noexcept { return handle; }
    bool isOpen() const noexcept { return handle != noHandle; }

private:
    Handle handle;

    JUCE_DECLARE_NON_COPYABLE (ScopedHandle)
};

/** The system-wide folder below which installed programs keep what every user of the machine shares:
    /Library/Application Support, whose counterpart on Windows is ProgramData ("C:\ProgramData"). */
juce::File sharedContentFolder();

/** The same folder as its users name it, the same on every machine: "/Library/Application Support",
    and on Windows "%ProgramData%", whose drive and spelling an installation chooses. */
juce::String sharedContentFolderAsNamed();

/** What stands at a path, links followed. */
enum class Standing
{
    nothing, // or nothing the system lets be seen
    folder,
    somethingElse // a file, a pipe, a device
};

/** What stands at the path, at any length (juce::File's own calls stop at 260 characters on Windows
    where the system has not been set to take longer paths): what decides whether a folder is converted
    asks this, never juce::File. */
Standing whatStandsAt (const juce::File& path);

inline bool isFolderAt (const juce::File& path)
{
    return whatStandsAt (path) == Standing::folder;
}

inline bool isAnythingAt (const juce::File& path)
{
    return whatStandsAt (path) != Standing::nothing;
}

/** Why the system shows nothing at the path, as its look says: no such entry, a file where a folder
    is on the way ("Not a directory"), a path past its limit ("File name too long"), a folder on the
    way that may not be searched; done when something stands there. */
Outcome whyNothingAt (const juce::File& path);

/** Whether a symbolic link stands at the path and leads to nothing the system shows. */
bool isLinkToNothingAt (const juce::File& path);

// Reading -------------------------------------------------------------------------------------------

/** Opens a file for reading without ever waiting: a pipe with no writer or a device opens at once
    (and is then refused by its facts below). A folder opens too, so that its facts tell it apart from
    a file that cannot be read. */
Handle openToRead (const juce::File& file);

struct FileFacts
{
    bool regular = false; // a plain file, not a folder, pipe or device
    bool folder = false;
    uint64_t size = 0;
};

/** What the system says of the open file. */
std::optional<FileFacts> factsOf (Handle handle);

/** Reads up to size bytes; the count read (0 at the end of the file), or -1 on an error. */
int64_t readSome (Handle handle, void* buffer, size_t size);

/** The same at the offset from the file's start, wherever the reading stood. */
int64_t readSomeAt (Handle handle, uint64_t offset, void* buffer, size_t size);

/** Opens the named entry of the open folder to read it and compare it with what would be written
    there: never through a link, without waiting on a pipe or a device, and touching none of the
    file's times where the system lets it (Linux's O_NOATIME, which only the file's owner may ask: the
    open is then made without it). With thenFlushed, flushToDisk may be asked of the handle too
    (Windows flushes only what may be written). noHandle when it cannot be opened, the reason in
    lastError(); whatever else opens (a pipe, a device, a folder) is told apart by its facts. */
Handle openToCompare (Handle folder, const std::string& name, bool thenFlushed);

/** Whether the reason openToCompare (or openSubfolder, for a folder on the way) failed with says that
    what stands at the name is not what was asked for: a link, an entry no file can be opened at (a
    socket), or on Windows a file where a folder was asked for (POSIX says ENOTDIR, which
    meansNothingThere takes). */
bool meansNotAFile (SystemError error) noexcept;

/** Whether asking the system to read the folder's files into its cache before they are read
    (startReadingIn) is worth its calls: not where the system has no such request (Windows), nor where
    the file system keeps its files in memory alone (tmpfs, ramfs), whose files are read at once
    whatever is asked. */
bool isWorthReadingAhead (const juce::File& folder);

/** Asks the system to start reading the whole file into its cache and returns at once, so that a read
    soon after finds it there instead of waiting for the disk. */
void startReadingIn (Handle handle);

// Folders ----------------------------------------------------------------------------------------------

/** What tells two folders apart, however they were reached (through links, say). */
struct FolderId
{
    uint64_t volume = 0, node = 0;

    bool operator== (const FolderId& other) const noexcept
    {
        return volume == other.volume && node == other.node;
    }
    bool operator<(const FolderId& other) const noexcept
    {
        return volume != other.volume ? volume < other.volume : node < other.node;
    }
};

/** The folder's identity, links followed; nothing when the path is not a folder. */
std::optional<FolderId> folderIdOf (const std::string& path);

/** The path with every link resolved; nothing when it cannot be resolved. */
std::optional<std::string> resolvedPathOf (const std::string& path);

struct FolderEntry
{
    std::string name;
    bool isFolder = false; // once links are followed
    bool isLink = false;
    bool isMarkedHidden = false; // by the system's own mark (Windows' hidden attribute), not by its name
    bool isRegular = false;      // a plain file, not a link to one, a pipe, a socket or a device
};

struct FolderContent
{
    FolderId id;
    std::vector<FolderEntry> entries; // in the order the system lists them, without "." and ".."
};

/** Reads a folder's entries whole and closes it again, so that a walk holds no folder open however
    deep it goes. Nothing when the folder cannot be opened or its listing fails part-way. */
std::optional<FolderContent> readFolder (const std::string& path);

/** The same for a folder held open (by openFolder), wherever it has been moved since. */
std::optional<FolderContent> readFolder (Handle folder);

/** The identity of a folder held open; nothing when the handle is not a folder's. */
std::optional<FolderId> folderIdOf (Handle folder);

/** The path a folder held open has now, its links resolved; nothing where the system cannot say. */
std::optional<std::string> resolvedPathOf (Handle folder);

// One batch per destination ------------------------------------------------------------------------------
//
// A batch holds its destination for as long as it runs, so that a second batch into it, from another
// window or the command line, is refused before it converts anything. Holding writes nothing a look at
// the destination counts, and the system lets go when the process ends, whatever way it ends.

/** Holds the open folder as a batch's destination until this handle and every duplicate of it are
    closed (no program the process starts inherits the hold). Failed with a reason that
    meansHeldByAnotherBatch tells when another handle holds it, of this process or another; with the
    system's reason where the folder cannot be held (a file system without locks, a folder that cannot
    be written into, on Windows). */
Outcome holdAsDestination (Handle folder);

/** Whether the reason is that of a folder another batch holds as its destination. */
bool meansHeldByAnotherBatch (SystemError error) noexcept;

/** Whether a batch holds the open folder as its destination now, asked without holding it for longer
    than the asking. */
bool isHeldAsDestination (Handle folder);

/** Whether the file system of the folder held open finds names without regard to letter case (FAT,
    exFAT, many shares, macOS's own by default, Windows' as its programs name files), so that "Kit"
    and "kit" are one name there: as the file system says where it can (macOS), otherwise as a name
    of the folder, its letters' case turned, is found. */
bool findsNamesWithoutRegardToCase (Handle folder);

// Writing ----------------------------------------------------------------------------------------------
//
// Everything is written relative to an open folder, so that a folder renamed or replaced by a link while
// a batch runs cannot turn a write into one somewhere else.

/** Whether a folder opened inside another by openSubfolder, and held since, is still at the place it
    was opened at, so that it can be written into again without opening the folders above it afresh.
    On Windows a folder held without sharing deletion cannot be moved, nor any folder above it; its
    place is asked again for Wine, where a Unix program can move it all the same. Elsewhere false: a
    descriptor follows its folder wherever it is moved, out of the destination too, so it is opened
    afresh. */
bool isStillWhereOpened (Handle folder);

/** Opens the folder that the first count steps (plain names) name below the open folder in one call,
    through no link and never outside it. noHandle when a folder on the way is missing or is a link,
    or where the system has no such call (all but Linux): the caller then opens the steps one at a
    time with openSubfolder, which makes what is missing and refuses what is not a folder. */
Handle openFolderBeneath (Handle folder, const std::vector<std::string>& steps, size_t count);

/** Opens a folder to write in, following links; noHandle when it is not a folder or cannot be opened. */
Handle openFolder (const juce::File& folder);

/** Opens the named folder inside the open folder, creating it first when asked; never through a link,
    so a link put where a folder should be is refused rather than followed. */
Handle openSubfolder (Handle parent, const std::string& name, bool create);

/** The longest name the open folder's file system takes, in bytes of UTF-8 (255 on most, 143 on
    eCryptfs), as the file system says it (fpathconf; on Windows the volume's limit, counted there in
    UTF-16 units, which a name never has more of than UTF-8 bytes); 255 where it says nothing. */
size_t longestNameIn (Handle folder);

/** A file in the folder that has no name until it is given one: if the process dies first, the file
    system drops it. noHandle where the file system cannot make such files. */
Handle createUnnamed (Handle folder);

/** A new file for writing in the folder; noHandle when anything already stands at the name. Where the
    system marks files hidden (Windows), it is so marked until rename gives it its final name. */
Handle createNew (Handle folder, const std::string& name);

/** Writes every byte; failed on the first error (a full disk, a file-size limit). */
Outcome writeAll (Handle handle, const char* data, size_t size);

enum class [[nodiscard]] NameResult { named,
                                      exists, // something already stands at the name: nothing was changed
                                      failed };

/** Gives a file made by createUnnamed a name in the folder. Never replaces anything. */
NameResult nameUnnamed (Handle file, Handle folder, const std::string& name);

/** Renames a file of the folder, taking off the hidden mark createNew gave it. Never replaces anything. */
NameResult rename (Handle folder, const std::string& from, const std::string& to);

void remove (Handle folder, const std::string& name);

// Room -------------------------------------------------------------------------------------------------

/** The room left on a file system for the user: the bytes that may still be written (the blocks free
    to a user who is not the system's own, and on Windows the bytes free to this user, quotas taken),
    and the block a file's bytes take room in, whole. */
struct Room
{
    uint64_t bytesFree = 0;
    uint64_t blockSize = 1;
};

/** The room on the file system of the open file or folder; nothing when the system cannot say. */
std::optional<Room> roomOn (Handle handle);

/** Renames a file of the folder in place of whatever file stands at the new name, in one step: a
    reader finds the old file or the new one, never neither. Only for a file the program owns (its
    settings), never for a batch's documents. */
Outcome replace (Handle folder, const std::string& from, const std::string& to);

/** Whether anything at all stands at the path, a link to nothing included (links are not followed),
    or what stands there cannot be told: a name that a new file would not be given. */
bool isNameTakenAt (const juce::File& path);

// Durability -------------------------------------------------------------------------------------------
//
// A batch says "done." only once everything it wrote is on the disk. How that is made so is each
// system's own policy, decided in its own file; the writing code follows it and asks nothing else of
// what the system can do.

/** How what is written into a folder is made lasting on its file system. */
struct Durability
{
    enum class EachDocument
    {
        leftAlone,  // nothing is done for it: the file system keeps its files in memory alone (tmpfs)
        writtenOut, // set to writing as soon as it is complete (startWritingOut), its cached pages
                    // dropped once it is on the disk (forgetWrittenOut) (Linux)
        flushed     // flushed on its own (flushToDisk) before the batch ends (macOS, the BSDs, Windows)
    };

    EachDocument eachDocument = EachDocument::flushed;

    /** Whether syncFileSystemOf on the destination makes everything written below it lasting (Linux's
        syncfs); where it does not, it is called on each folder a file was written into. */
    bool syncReachesWholeFileSystem = false;
};

/** The policy for what is written into the open folder, and into the folders below it. */
Durability durabilityOf (Handle folder);

/** A second handle to the same open file, for another thread; noHandle when it cannot be had. */
Handle duplicate (Handle handle);

/** Asks for the file's written data to go to the disk soon, and returns at once; called only where
    the Durability says writtenOut. */
void startWritingOut (Handle handle);

/** Waits until the data startWritingOut sent on its way has reached the disk, then lets the system
    reuse the memory it cached that data in: a batch's documents are written once and not read again,
    and memory taken afresh for the cache costs far more than memory given back and taken again. Failed
    when the system reports that written data was lost. Called only where startWritingOut is. */
Outcome forgetWrittenOut (Handle handle);

/** Waits until the file's data is on the disk, emptying the disk's own cache too; failed when the
    system reports that written data was lost. */
Outcome flushToDisk (Handle handle);

/** Makes what was written to the open folder's file system lasting: everything on it, or only the
    folder's own entries (the names given to files in it), as its Durability says; failed when the
    system reports that written data was lost. */
Outcome syncFileSystemOf (Handle folder);

} // namespace thorne::platform
