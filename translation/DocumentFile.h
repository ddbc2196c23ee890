#pragma once

#include "translation/BackgroundWriteback.h"

#include <juce_core/juce_core.h>

namespace thorne
{

/** Writes the Thorne 2 document to the target so that the target never exists half-written, not even
    when the process is killed part-way. The text goes into an unnamed file in the target's folder that is
    linked into place once complete; where the file system cannot make unnamed files, into a temporary
    file beside the target ("<name>_temp<hex><extension>") that is moved over it with one rename.
    Returns false, leaving no temporary file and the target as it was, when any step fails. The target's
    folder must exist. A batch passes its writeback, which sets the disk to writing the document at once. */
bool writeDocumentFile (const juce::XmlElement& root, const juce::File& target,
                        BackgroundWriteback* writeback = nullptr);

/** Makes everything written to the folder's file system durable, with one sync for the whole batch
    rather than one per file. False when the file system reports that written data was lost. */
bool syncFileSystemOf (const juce::File& folder);

} // namespace thorne
