#pragma once

#include "files/BackgroundWriteback.h"
#include "files/Outcome.h"
#include "files/TextSink.h"
#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace thorne
{

/** Writes a file's whole content into the sink it is given; a content that abandons the sink leaves no
    file. */
using ContentWriter = std::function<void (TextSink&)>;

/** Puts a file in place so that it never exists half-written, not even when the process is killed part-way,
    and never in place of anything: whatever already stands at the name is left as it is. The content goes
    into an unnamed file in the folder that is given its name once complete; where the file system cannot make
    unnamed files, into a hidden temporary file beside it (".<name>_temp<hex><extension>.tmp") that is then
    renamed. A step that fails leaves no temporary file, and the outcome says why (nothing for a content that
    abandoned its sink). The temporary name fits the longest name the folder takes (platform::longestNameIn).
    A batch passes its writeback, which sets the disk to writing the file at once, and the path the file is
    placed at. */
Outcome writeCompleteFile (platform::Handle folder, const std::string& name, const ContentWriter& content,
                           size_t longestName, BackgroundWriteback* writeback = nullptr,
                           const juce::File& placedAt = {});

/** Puts a file in place of the one at the name, or at a name that nothing holds: the content goes into
    a hidden temporary file beside it, flushed to the disk, that then replaces the old file in one step,
    so that the name holds the old file or the new one whole, whenever the process is killed. For a file
    the program owns (its settings), never for a batch's documents. */
Outcome replaceWithCompleteFile (platform::Handle folder, const std::string& name,
                                 const ContentWriter& content, size_t longestName);

} // namespace thorne
