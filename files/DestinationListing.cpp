#include "files/DestinationListing.h"

#include "files/FolderWalk.h"

namespace thorne
{

Outcome visitVisibleEntries (const DestinationTree& destination,
                             const std::function<bool (const DestinationEntry&)>& visit)
{
    // The folders still to list, by their steps; one listing is held at a time, not one a level.
    std::vector<std::vector<std::string>> folders { {} };

    while (! folders.empty())
    {
        const auto steps = std::move (folders.back());
        folders.pop_back();
        auto listing = destination.listFolder (steps);

        if (! listing.outcome)
            return listing.outcome;

        for (auto& entry : listing.entries)
        {
            if (isHidden (entry))
                continue;

            DestinationEntry met { steps, entry.isFolder && ! entry.isLink, entry.isLink, entry.isRegular };
            met.steps.push_back (std::move (entry.name));

            if (! visit (met))
                return {};

            if (met.folder)
                folders.push_back (std::move (met.steps));
        }
    }

    return {};
}

} // namespace thorne
