#include "batch/PresetReadAhead.h"

#include "files/FileBytes.h"

namespace thorne
{
namespace
{
// Enough presets to cover a disk's delay for the few conversion threads; each costs the system only
// a small file's pages.
constexpr size_t readAheadDistance = 32;
} // namespace

PresetReadAhead::PresetReadAhead (const juce::File& source, platform::Handle excludedFolder)
{
    if (platform::canStartReadingIn())
        walk.emplace (source, excludedFolder);
}

void PresetReadAhead::keepAheadOf (size_t itemsWalked)
{
    while (walk && itemsAhead < itemsWalked + readAheadDistance)
    {
        if (! walk->next())
        {
            walk.reset();
            return;
        }

        ++itemsAhead;

        // Only what the batch itself will open: a preset file with a name it can open it by.
        if (walk->isFolder() || walk->isUnreadable() || ! walk->hasExactName())
            continue;

        if (const FileReader reader (walk->getFile()); reader.isOpen())
            reader.startReadingIn();
    }
}

} // namespace thorne
