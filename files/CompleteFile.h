#pragma once

#include "files/BackgroundWriteback.h"
#include "files/TextSink.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace thorne
{

/** Writes a file's whole content into the sink it is given. */
using ContentWriter = std::function<void (TextSink&)>;

/** Puts a file in place so that the target never exists half-written, not even when the process is
    killed part-way. The content goes into an unnamed file in the target's folder that is linked into
    place once complete; where the file system cannot make unnamed files, into a temporary file beside
    the target ("<name>_temp<hex><extension>") that is moved over it with one rename. Returns false,
    leaving no temporary file and the target as it was, when any step fails. The target's folder must
    exist. A batch passes its writeback, which sets the disk to writing the file at once. */
bool writeCompleteFile (const juce::File& target, const ContentWriter& content,
                        BackgroundWriteback* writeback = nullptr);

/** Makes everything written to the folder's file system durable, with one sync for the whole batch
    rather than one per file. False when the file system reports that written data was lost. */
bool syncFileSystemOf (const juce::File& folder);

} // namespace thorne
