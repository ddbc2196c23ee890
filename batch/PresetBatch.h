#pragma once

#include "translation/PresetTranslation.h"

namespace thorne
{

enum class BatchOutcome
{
    ran,                 // the walk ran to its end and "done." was logged
    destinationNotEmpty, // refused: the destination holds a visible entry; nothing was touched
    folderMissing        // the source or the destination does not exist; nothing was touched
};

/** What a batch did, for its caller to act on without reading the log. */
struct BatchReport
{
    BatchOutcome outcome = BatchOutcome::ran;
    int presetsConverted = 0;
    int presetsFailed = 0; // unreadable, not valid presets, or not written
    int samplesSubstituted = 0;
    int samplesMissing = 0;  // not found, unreadable or too large
    bool syncFailed = false; // the final sync reported lost data: nothing written can be trusted

    /** The number of "ERROR : " lines the batch logged: one for each failed preset, each sample that
        was not embedded, and a failed final sync. */
    int errorsLogged() const noexcept { return presetsFailed + samplesMissing + (syncFailed ? 1 : 0); }
};

/** The destination holds no visible entry (hidden ones do not count); a missing folder holds none. */
bool isEmptyDestination (const juce::File& destination);

/** Converts every Thorne 1 preset below the source into a Thorne 2 preset at the same relative path
    below the destination. Logs "> converting <relative path>" for each item, the conversion's own
    messages after it, and "done." at the end. A destination that is not empty is refused before
    anything is logged or touched. */
BatchReport convertPresetTree (const juce::File& source, const juce::File& destination,
                               const ConversionSettings& settings, const LogSink& log);

} // namespace thorne
