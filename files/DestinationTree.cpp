#include "files/DestinationTree.h"

#include <vector>

namespace thorne
{
namespace
{
bool isPlainName (const std::string& step) noexcept
{
    return ! step.empty() && step != "." && step != "..";
}

/** The path's steps as the system's bytes; nothing when one is not a plain name. */
std::optional<std::vector<std::string>> stepsOf (const juce::String& relativePath)
{
    std::vector<std::string> steps;

    for (const auto& step : juce::StringArray::fromTokens (relativePath, "/", {}))
    {
        steps.push_back (step.toStdString());

        if (! isPlainName (steps.back()))
            return std::nullopt;
    }

    if (steps.empty())
        return std::nullopt;

    return steps;
}
} // namespace

DestinationTree::DestinationTree (const juce::File& destination)
    : folder (destination)
    , root (platform::openFolder (destination))
{
}

platform::Handle DestinationTree::openParentOf (const juce::String& relativePath, std::string& lastStep)
{
    const auto steps = stepsOf (relativePath);

    if (! isOpen() || ! steps)
        return platform::noHandle;

    // Opened afresh from the top for every file: a folder held open from an earlier file could have
    // been moved out of the destination since.
    auto parent = platform::duplicate (root.get());

    for (size_t i = 0; i + 1 < steps->size() && parent != platform::noHandle; ++i)
    {
        const auto child = platform::openSubfolder (parent, (*steps)[i], true);
        platform::close (parent);
        parent = child;
    }

    lastStep = steps->back();
    return parent;
}

bool DestinationTree::writeFile (const juce::String& relativePath, const ContentWriter& content,
                                 BackgroundWriteback* writeback)
{
    std::string name;
    const platform::ScopedHandle parent (openParentOf (relativePath, name));
    return parent.isOpen() && writeCompleteFile (parent.get(), name, content, writeback);
}

bool DestinationTree::makeFolder (const juce::String& relativePath)
{
    std::string name;
    const platform::ScopedHandle parent (openParentOf (relativePath, name));

    if (! parent.isOpen())
        return false;

    const platform::ScopedHandle made (platform::openSubfolder (parent.get(), name, true));
    return made.isOpen();
}

bool DestinationTree::sync()
{
    return isOpen() && platform::syncFileSystemOf (root.get());
}

} // namespace thorne
