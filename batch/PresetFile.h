#pragma once

#include "files/DestinationTree.h"
#include "translation/PresetTranslation.h"

#include <optional>

namespace thorne
{

enum class PresetOutcome
{
    converted,
    unreadable, // could not be opened or read, is not a regular file, or its memory could not be had
    notAPreset,
    writeFailed,
    documentDiffers,  // compared: the document there differs, or could not be read
    documentMissing,  // compared: no document stands at its place
    documentNotAFile, // compared: what stands at its place is not a regular file
};

/** Where a preset's document goes once made: written at its place; compared with the document that
    stands there; compared, and kept as though written now when it matches (made lasting as a written
    one is); or only made and counted, nothing written. */
enum class DocumentPlace
{
    written,
    compared,
    kept,
    counted
};

struct [[nodiscard]] PresetResult
{
    PresetOutcome outcome;
    std::optional<ClickSampleOutcome> clickSample;
    uint64_t documentBytes = 0; // for a document counted, the bytes it would take
};

/** Converts one preset file into its Thorne 2 target at the relative path below the destination,
    creating the target's missing folders only once the document is ready. A file that cannot be read
    or is not a Thorne 1 preset leaves nothing behind, and nothing that already stands at the target is
    replaced. Each failure is logged as an "ERROR : " line naming the file; so is a document compared
    that does not match, naming it. When given, mayWrite is asked just before the document is written
    (or compared, or counted); false leaves it unwritten, and logs nothing. */
PresetResult convertPresetFile (const juce::File& source, DestinationTree& destination,
                                const juce::String& relativePath, const ConversionSettings& settings,
                                const LogSink& log, const std::function<bool()>& mayWrite = {},
                                DocumentPlace place = DocumentPlace::written);

/** The same for a target of its own, whose folder is made first. */
PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log);

} // namespace thorne
