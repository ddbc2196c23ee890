#pragma once

#include "translation/ClickSampleStore.h"
#include "translation/LogSink.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace thorne
{

/** The installed clicks folders of the two plug-ins. */
struct ClickFolders
{
    juce::File thorne1;
    juce::File thorne2;
};

enum class [[nodiscard]] ClickSampleOutcome {
    embedded,    // found where its name says, and embedded
    substituted, // found elsewhere in the Thorne 1 clicks folder by the fallback search, and embedded
    notFound,    // found nowhere: nothing embedded
    unreadable,  // found, but it could not be opened or read: nothing embedded
    tooLarge     // found, but its size does not fit the embedded form's 32-bit count: nothing embedded
};

/** A click sample found and open, whose text is written into its document as the document is written
    (writeEmbeddedSample), the element holding its "data" empty meanwhile. */
struct StreamedSample
{
    std::unique_ptr<SampleReader> reader;
    juce::File source;                           // for the log, if it cannot be read whole
    const juce::XmlElement* clickFile = nullptr; // the element whose attribute it is
    juce::String attribute;                      // that attribute's name, "data"
};

/** How a preset's click sample was recorded, and the sample, open, when its text is to be embedded. */
struct [[nodiscard]] AddedClickSample
{
    ClickSampleOutcome outcome;
    std::optional<StreamedSample> streamed;
};

/** Records the preset's click sample in the Thorne 2 document: the root attribute "clicksFiles" and the
    first child "clickFile0" with the sample's Thorne 2 location ("fullpath") and its bytes ("data").
    Substitutions and failures are logged; none of them stops the preset from being written.
    A name that leads outside the Thorne 1 clicks folder opens nothing through it. The sample is
    opened once, at its place or as the substitute found, and handed back open. */
AddedClickSample addClickSample (const juce::String& name, const ClickFolders& folders,
                                 const ClickSampleStore& samples, juce::XmlElement& root, const LogSink& log);

/** Takes the embedded sample out of the document, as for a sample that could not be read. */
void dropClickSample (juce::XmlElement& document);

} // namespace thorne
