#pragma once

#include "files/DestinationTree.h"

#include <functional>
#include <string>
#include <vector>

namespace thorne
{

/** One visible entry below a destination, as a walk of it meets it. */
struct DestinationEntry
{
    std::vector<std::string> steps; // from the destination, in the system's bytes; the last is its name
    bool folder = false;            // a folder, not a link to one
    bool link = false;              // a symbolic link, wherever it leads
    bool regularFile = false;       // a plain file: not a link, a pipe, a socket or a device
};

/** Visits every visible entry below the destination, each folder before what it holds, reaching every
    folder from the destination as a write reaches it: one plain name at a time, through no link, so
    nothing outside it is listed however deep the tree or whatever is put in it meanwhile. Hidden
    entries are passed over and hidden folders not entered. The walk goes on, into a folder too, while
    the visitor answers true, and ends at its first false. Failed, with the system's reason, when a
    folder could not be opened or listed. */
Outcome visitVisibleEntries (const DestinationTree& destination,
                             const std::function<bool (const DestinationEntry&)>& visit);

} // namespace thorne
