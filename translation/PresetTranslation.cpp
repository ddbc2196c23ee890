#include "translation/PresetTranslation.h"

#include "translation/DocumentFile.h"
#include "translation/FileBytes.h"
#include "translation/ParameterWalk.h"
#include "translation/Utf8Text.h"

#include <limits>

namespace thorne
{

Translation translatePreset (const ThorneOnePreset& preset, const ConversionSettings& settings,
                             const LogSink& log)
{
    Translation translation;
    auto root = std::make_unique<juce::XmlElement> ("thorne2");
    auto clickAmpEnvelope = std::make_unique<juce::XmlElement> ("clickAmpEnv0");
    auto subAmpEnvelope = std::make_unique<juce::XmlElement> ("subAmpEnv");
    auto subPitchEnvelope = std::make_unique<juce::XmlElement> ("subPitchEnv");

    setFixedSettings (*root, settings.fixedSettings);

    EnvelopeElements envelopes { *subPitchEnvelope, *subAmpEnvelope, *clickAmpEnvelope };
    walkParameters (preset.parameters, *root, envelopes);

    if (! preset.clickSampleName.empty())
        translation.clickSample =
                addClickSample (decodeUtf8 (preset.clickSampleName.data(), preset.clickSampleName.size()),
                                settings.clickFolders, *root, log);

    // Thorne 2 lists the sub envelopes before the click envelope, amplitude before pitch.
    root->addChildElement (subAmpEnvelope.release());
    root->addChildElement (subPitchEnvelope.release());
    root->addChildElement (clickAmpEnvelope.release());
    translation.document = std::move (root);
    return translation;
}

PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log)
{
    std::string data;

    if (readFileBytes (source, data, std::numeric_limits<uint64_t>::max()) != FileReadResult::read)
    {
        log ("ERROR : Could not read file : " + source.getFullPathName() + "\n");
        return { PresetOutcome::unreadable, std::nullopt };
    }

    const auto preset = readThorneOnePreset (data.data(), data.size());
    std::string().swap (data);

    if (! preset)
    {
        log ("ERROR : Not a valid Thorne 1 preset : " + source.getFullPathName() + "\n");
        return { PresetOutcome::notAPreset, std::nullopt };
    }

    const auto translation = translatePreset (*preset, settings, log);
    const auto folder = target.getParentDirectory();

    if (folder.createDirectory().failed() ||
        ! writeDocumentFile (*translation.document, target, settings.writeback))
    {
        log ("ERROR : Could not write file : " + target.getFullPathName() + "\n");
        return { PresetOutcome::writeFailed, translation.clickSample };
    }

    return { PresetOutcome::converted, translation.clickSample };
}

} // namespace thorne
