#pragma once

#include "batch/PresetBatch.h"

namespace thorne
{

/** The line that ends a batch, in the window and on standard error, in the words of its mode: what was
    converted, failed and substituted (for a dry run, what would be, with the bytes its documents
    would take and the room for them), or for a verify pass what matched and what did not. */
juce::String summaryOf (const BatchReport& report, BatchMode mode);

} // namespace thorne
