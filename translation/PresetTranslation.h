#pragma once

#include "translation/BackgroundWriteback.h"
#include "translation/ClickSample.h"
#include "translation/FixedSettings.h"
#include "translation/LogSink.h"
#include "translation/ThorneOnePreset.h"

#include <memory>
#include <optional>

namespace thorne
{

/** What every translation of a batch shares. */
struct ConversionSettings
{
    const FixedSettings& fixedSettings;
    ClickFolders clickFolders;
    BackgroundWriteback* writeback = nullptr; // set by a batch for the documents it writes
};

struct Translation
{
    std::unique_ptr<juce::XmlElement> document;
    std::optional<ClickSampleOutcome> clickSample; // empty when the preset names no click sample
};

/** Builds the Thorne 2 document for one Thorne 1 preset: the root "thorne2" with the fixed settings and
    the single settings, the click sample, then the envelopes "subAmpEnv", "subPitchEnv" and
    "clickAmpEnv0". Click-sample substitutions and failures are logged. */
Translation translatePreset (const ThorneOnePreset& preset, const ConversionSettings& settings,
                             const LogSink& log);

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
    the document is ready. A file that cannot be read or is not a Thorne 1 preset leaves nothing behind. Each
    failure is logged as an "ERROR : " line naming the file. */
PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log);

} // namespace thorne
