/*
 * Decides what a source is in one walk that ends at the first file whose content, not just its
 * name, reads as a preset.
 */
#include "batch/SourceQuestion.h"

#include "batch/PresetWalk.h"
#include "batch/PresetsLeft.h"
#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"

namespace thorne
{

SourceAnswer askAboutSource (const juce::File& sourceAsGiven)
{
    const auto source = platform::withDotsResolved (sourceAsGiven);

    if (sourceAsGiven == juce::File() || ! platform::isFolderAt (source))
        return { SourceState::notAFolder, {} };

    for (PresetWalk walk (source, platform::noHandle); walk.next();)
    {
        // An empty relative path is the source itself; an unreadable folder below it is passed
        // over, so a preset elsewhere still counts.
        if (walk.isUnreadable() && walk.getRelativePath().isEmpty())
            return { SourceState::unreadable, walk.whyUnreadable() };

        if (! walk.isUnreadable() && ! walk.isFolder() && walk.hasExactName() &&
            readingOf (walk.getFile()) == PresetReading::Outcome::read)
            return { SourceState::holdsPresets, {} };
    }

    return { SourceState::noPresets, {} };
}

} // namespace thorne
