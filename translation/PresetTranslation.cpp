/*
 * Turns a parsed Thorne 1 preset into an in-memory XML tree, and later writes that tree out as
 * text. Translation fills the root's attributes first, then hands the three envelope elements over
 * to it. A click sample may stay outside the tree as an open reader carried in the result, so
 * writing needs the whole Translation and not just its document.
 */
#include "translation/PresetTranslation.h"

#include "files/Utf8Text.h"
#include "translation/EmbeddedSample.h"
#include "translation/Envelopes.h"
#include "translation/FixedSettings.h"
#include "translation/ParameterWalk.h"
#include "translation/text/ThorneTwoWriter.h"

namespace thorne
{

Translation translatePreset (const ThorneOnePreset& preset, const ConversionSettings& settings,
                             const LogSink& log)
{
    // Made once: a name made from its text is looked up in JUCE's pool of names, under its one lock.
    static const juce::Identifier rootTag ("thorne2"), clickAmpTag ("clickAmpEnv0"), subAmpTag ("subAmpEnv"),
            subPitchTag ("subPitchEnv");

    Translation translation;
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    auto clickAmpEnvelope = std::make_unique<juce::XmlElement> (clickAmpTag);
    auto subAmpEnvelope = std::make_unique<juce::XmlElement> (subAmpTag);
    auto subPitchEnvelope = std::make_unique<juce::XmlElement> (subPitchTag);

    setFixedSettings (*root);

    // Holds references in the order pitch, amplitude, click, which differs from the order the
    // elements are added to the root below; the unique pointers still own them during the walk.
    EnvelopeElements envelopes { *subPitchEnvelope, *subAmpEnvelope, *clickAmpEnvelope };
    walkParameters (preset.parameters, *root, envelopes);

    if (! preset.clickSampleName.empty())
    {
        auto added = addClickSample (
                decodeUtf8 (preset.clickSampleName.data(), preset.clickSampleName.size()),
                settings.clickFolders,
                settings.clickSamples != nullptr ? *settings.clickSamples : clickSamplesOnDisk(), *root, log);
        translation.clickSample = added.outcome;
        translation.streamedSample = std::move (added.streamed);
    }

    // Thorne 2 lists the sub envelopes before the click envelope, amplitude before pitch.
    root->addChildElement (subAmpEnvelope.release());
    root->addChildElement (subPitchEnvelope.release());
    root->addChildElement (clickAmpEnvelope.release());
    // From here the tree is freed through DocumentDeleter; an exception before this point frees
    // the parts with plain delete.
    translation.document.reset (root.release());
    return translation;
}

void DocumentDeleter::operator() (juce::XmlElement* document) const noexcept
{
    // Must run before the delete, which destroys the root's children along with it.
    for (auto* child : document->getChildIterator())
        keepEnvelopePoints (*child);

    delete document;
}

bool writeTranslation (const Translation& translation, TextSink& sink)
{
    const auto& streamed = translation.streamedSample;

    if (! streamed)
    {
        writeThorneTwoText (*translation.document, sink);
        return true;
    }

    // The lambda borrows the reader by reference, which holds because the translation outlives
    // this call.
    const StreamedValue data { streamed->clickFile, streamed->attribute,
                               [&streamed] (TextSink& to)
                               { return writeEmbeddedSample (*streamed->reader, to); },
                               embeddedSampleLength (*streamed->reader) };
    return writeThorneTwoText (*translation.document, sink, data);
}

} // namespace thorne
