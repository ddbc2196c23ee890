#pragma once

#include "files/TextSink.h"
#include "translation/ClickSample.h"
#include "translation/LogSink.h"
#include "translation/ThorneOnePreset.h"

#include <memory>
#include <optional>

namespace thorne
{

/** What every translation of a batch shares. Made from a content folder by conversionSettingsFor. */
struct ConversionSettings
{
    ClickFolders clickFolders;

    /** Where the samples are read; none for the file system itself: clickSamplesOnDisk() for one
        translation, and for a batch a store of its own that walks each clicks folder once. */
    const ClickSampleStore* clickSamples = nullptr;
};

/** Deletes a Thorne 2 document, keeping its envelopes' points for the next documents of the thread
    that deletes it (see keepEnvelopePoints). */
struct DocumentDeleter
{
    void operator() (juce::XmlElement* document) const noexcept;
};

using ThorneTwoDocument = std::unique_ptr<juce::XmlElement, DocumentDeleter>;

struct Translation
{
    ThorneTwoDocument document;
    std::optional<ClickSampleOutcome> clickSample; // empty when the preset names no click sample
    std::optional<StreamedSample> streamedSample;  // a sample written into the document as it is written
};

/** Builds the Thorne 2 document for one Thorne 1 preset: the root "thorne2" with the fixed settings and
    the single settings, the click sample, then the envelopes "subAmpEnv", "subPitchEnv" and
    "clickAmpEnv0". Click-sample substitutions and failures are logged. */
Translation translatePreset (const ThorneOnePreset& preset, const ConversionSettings& settings,
                             const LogSink& log);

/** Writes the translation's document into the sink, its click sample's text streamed in where it
    stands; false when the sample could not be read whole, and what was written is then not the
    document. */
[[nodiscard]] bool writeTranslation (const Translation& translation, TextSink& sink);

} // namespace thorne
