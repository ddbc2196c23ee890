#pragma once

// What the Windows files of the file layer share: the system's handle of a Handle, the long form of a
// path, a look at an open file or folder, the open relative to a folder's handle (RelativeCallsWindows.cpp)
// and the record of the folders held open, by handle, with their paths and places (HeldFoldersWindows.cpp).

#include "files/platform/Platform.h"

#include <windows.h>
#include <winternl.h>

#include <optional>
#include <string>

namespace thorne::platform::windows
{

constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Without FILE_SHARE_DELETE: nothing can rename or remove a folder while it is held.
constexpr DWORD shareAllButDeleting = FILE_SHARE_READ | FILE_SHARE_WRITE;

inline HANDLE systemHandleOf (Handle handle) noexcept
{
    return reinterpret_cast<HANDLE> (handle);
}

inline Handle handleOf (HANDLE handle) noexcept
{
    return handle == INVALID_HANDLE_VALUE || handle == nullptr ? noHandle : reinterpret_cast<Handle> (handle);
}

/** Done when the call says it succeeded (nonzero), otherwise failed with GetLastError. */
inline Outcome outcomeOf (BOOL succeeded) noexcept
{
    return succeeded != 0 ? Outcome() : Outcome::failedAsTheSystemSays();
}

/** False with the system's reason, as Win32 gives it, when the status is a failure. */
inline bool succeededAsTheSystemSays (NTSTATUS status) noexcept
{
    if (NT_SUCCESS (status))
        return true;

    SetLastError (RtlNtStatusToDosError (status));
    return false;
}

std::wstring wide (const std::string& utf8);

/** The path in the form that lifts the length limit and takes every name literally. */
std::wstring longFormOf (std::wstring path);
std::wstring longFormOf (const std::string& utf8Path);
std::wstring longFormOf (const juce::File& file);

/** The attributes of an open file or folder; nothing for noHandle. */
std::optional<DWORD> attributesOf (Handle handle);

inline bool isFolder (DWORD attributes) noexcept
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/** Opens a file or folder only to learn about it, links followed. */
ScopedHandle openToLookAt (const std::wstring& longPath);

/** The path the system gives for an open file or folder, in its long form; empty when it gives none. */
std::wstring pathOf (HANDLE handle);

// Relative to a folder's handle (RelativeCallsWindows.cpp) -------------------------------------------------

/** Whether the name is one step inside a folder, as a name relative to it must be: empty, "." or "..", or
    with a separator, it would name the folder itself or another; false with ERROR_INVALID_NAME. */
bool isOneStep (const std::wstring& name) noexcept;

/** Opens or makes the named file or folder inside the open folder, relative to the folder's handle: the
    system looks the name up in that very folder, wherever it stands now, and never reads a path.
    Synchronous, as every handle of these files is. */
Handle openInside (Handle folder, const std::string& name, ACCESS_MASK access, ULONG sharing,
                   ULONG disposition, ULONG options, ULONG attributes = FILE_ATTRIBUTE_NORMAL);

// The folders held open (HeldFoldersWindows.cpp) -----------------------------------------------------------

/** The path the folder was opened at, if these files opened it; empty otherwise. A folder held open
    cannot be moved (but under Wine, see isStillWhereOpened), so the path still names it. */
std::wstring heldPathOf (Handle folder);

} // namespace thorne::platform::windows
