#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/** Everything the file layer asks of the operating system, and nothing else: a port implements these
    declarations in a file of its own (PlatformLinux.cpp here) and touches no other file. The folder
    walk hands over paths as the system's own bytes, since a listed name need not be valid UTF-8;
    everything else names files as juce::File. A file the system has opened is a Handle. */
namespace thorne::platform
{

/** An open file or folder, whatever the system's own type for it; noHandle when none. */
using Handle = intptr_t;
constexpr Handle noHandle = -1;

/** Closes the handle; false when the system reports that written data may have been lost. */
bool close (Handle handle);

/** A handle closed when it goes out of scope. */
class ScopedHandle
{
public:
    explicit ScopedHandle (Handle h = noHandle) noexcept
        : handle (h)
    {
    }
    ~ScopedHandle()
    {
        if (handle != noHandle)
            close (handle);
    }

    Handle get() const noexcept { return handle; }
    bool isOpen() const noexcept { return handle != noHandle; }

private:
    Handle handle;

    JUCE_DECLARE_NON_COPYABLE (ScopedHandle)
};

// Reading -------------------------------------------------------------------------------------------

/** Opens a file for reading without ever waiting: a pipe with no writer or a device opens at once
    (and is then refused by its facts below). */
Handle openToRead (const juce::File& file);

struct FileFacts
{
    bool regular = false; // a plain file, not a folder, pipe or device
    uint64_t size = 0;
};

std::optional<FileFacts> factsOf (Handle handle);

/** Reads up to size bytes; the count read (0 at the end of the file), or -1 on an error. */
int64_t readSome (Handle handle, void* buffer, size_t size);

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

/** One folder's entries, in the order the system lists them, the names "." and ".." included. */
class FolderListing
{
public:
    virtual ~FolderListing() = default;

    /** Moves to the next entry; false at the end of the listing or on an error. */
    virtual bool next() = 0;

    /** The current entry's name, valid until the next call of next(). */
    virtual const char* name() const noexcept = 0;

    /** Whether the current entry is a folder once links are followed; path is its full path. */
    virtual bool isFolder (const std::string& path) const = 0;
};

/** Nothing when the folder cannot be opened. */
std::unique_ptr<FolderListing> listFolder (const std::string& path);

// Writing ----------------------------------------------------------------------------------------------

/** A file in the folder that has no name until it is given one: if the process dies first, the file
    system drops it. noHandle where the file system cannot make such files. */
Handle createUnnamed (const juce::File& folder);

/** A new file for writing; noHandle when anything already stands at the path. */
Handle createNew (const juce::File& file);

/** Writes every byte; false on the first error (a full disk, a file-size limit). */
bool writeAll (Handle handle, const char* data, size_t size);

enum class NameResult
{
    named,
    exists, // something already stands at the path
    failed
};

/** Gives a file made by createUnnamed a name. Never replaces anything. */
NameResult nameUnnamed (Handle handle, const juce::File& file);

/** Moves the file over the target in one step, replacing it. */
bool moveOver (const juce::File& file, const juce::File& target);

void remove (const juce::File& file);

// Durability -------------------------------------------------------------------------------------------

/** A second handle to the same open file, for another thread; noHandle when it cannot be had. */
Handle duplicate (Handle handle);

/** Whether the system can be asked to start writing a file's data out without waiting for it. */
bool canStartWritingOut();

/** Asks for the file's written data to go to the disk soon, and returns at once. */
void startWritingOut (Handle handle);

/** Waits until the file's data is on the disk, emptying the disk's own cache too. */
void flushToDisk (Handle handle);

/** Makes everything written to the folder's file system lasting; false when the system reports that
    written data was lost. */
bool syncFileSystemOf (const juce::File& folder);

} // namespace thorne::platform
