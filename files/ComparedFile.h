#pragma once

#include "files/CompleteFile.h"

namespace thorne
{

/** How a file standing at a name compares with the content that would be written there. */
enum class FileMatch
{
    same,     // a regular file holding exactly the content's bytes, and no more
    differs,  // a regular file whose bytes are others, fewer or more
    missing,  // nothing stands at the name, or a folder on the way is missing or no folder
    notAFile, // something other than a regular file stands there: a link, a pipe, a socket, a device,
              // a folder
};

/** What comparing came to: how the file matched, once the content was compared whole. */
struct [[nodiscard]] ComparedFile
{
    FileMatch match = FileMatch::missing;
    Outcome outcome; // failed, with the system's reason, when the file could not be read; with none
                     // for a content that abandoned its sink
};

/** Compares the file at the name in the folder with the content, as the content is made: the file is
    read in pieces of a fixed size as the content reaches them, so memory stays the same however large
    it is, and nothing of the file is written or changed (nor its access time, where the system allows).
    Where handOn is given, a regular file that matches is handed to it still open, as a written file is
    to the writeback, before it is closed. */
ComparedFile compareWithFile (platform::Handle folder, const std::string& name, const ContentWriter& content,
                              const std::function<void (platform::Handle)>& handOn = {});

} // namespace thorne
