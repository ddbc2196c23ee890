#pragma once

// Entries that are not regular files, for the tests of what stands where a document goes.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

/** A pipe at the path, with no writer: reading it would wait for one. */
inline bool makePipe (const juce::File& file)
{
    return mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

/** A Unix socket bound at the path, closed again: the entry stays, and no file can be opened there. */
inline bool makeSocket (const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();

    if (path.size() >= sizeof (address.sun_path))
        return false;

    path.copy (address.sun_path, path.size());
    const auto fd = socket (AF_UNIX, SOCK_STREAM, 0);
    const auto bound = fd >= 0 && bind (fd, (const sockaddr*) &address, sizeof (address)) == 0;
    close (fd);
    return bound;
}
#endif
