#pragma once

#include "files/BackgroundWriteback.h"
#include "translation/PresetTranslation.h"

#include <optional>

namespace thorne
{

enum class PresetOutcome
{
    converted,
    unreadable, // the file could not be opened or read (or is not a regular file)
    notAPreset,
    writeFailed
};

struct PresetResult
{
    PresetOutcome outcome;
    std::optional<ClickSampleOutcome> clickSample;
};

/** Converts one preset file into its Thorne 2 target, creating the target's missing folders only once
    the document is ready. A file that cannot be read or is not a Thorne 1 preset leaves nothing
    behind. Each failure is logged as an "ERROR : " line naming the file. A batch passes its writeback,
    which sets the disk to writing each document at once. */
PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log,
                                BackgroundWriteback* writeback = nullptr);

} // namespace thorne
