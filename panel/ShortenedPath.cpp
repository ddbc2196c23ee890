#include "panel/ShortenedPath.h"

#include "files/platform/PathSyntax.h"

#include <vector>

juce::String shortenedPath (const juce::String& path, const juce::Font& font, float width)
{
    const auto fits = [&font, width] (const juce::String& text)
    { return font.getStringWidthFloat (text) <= width; };

    if (fits (path))
        return path;

    // The steps end the text, one separator between each two; what comes before the first is its root.
    const auto steps = thorne::platform::stepsOf (path);
    std::vector<int> starts ((size_t) steps.size());
    for (int i = steps.size() - 1, end = path.length(); i >= 0; --i)
    {
        starts[(size_t) i] = end - steps[i].length();
        end = starts[(size_t) i] - 1;
    }

    // The first and last steps that are names: a separator at either end is no folder.
    auto first = 0, last = steps.size() - 1;
    while (first < steps.size() && steps[first].isEmpty())
        ++first;
    while (last > first && steps[last].isEmpty())
        --last;

    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const auto headEnd = first < steps.size() ? starts[(size_t) first] + steps[first].length() : 0;
    const auto head = path.substring (0, headEnd + 1);
    juce::String shortest;

    // The most that fits: the first step and the last ones, then the last ones alone.
    for (const auto withHead : { true, false })
        for (auto from = first + (withHead ? 2 : 1); from <= last; ++from)
        {
            const auto shortened = (withHead ? head : juce::String()) + ellipsis +
                                   path.substring (starts[(size_t) from] - 1);
            if (fits (shortened))
                return shortened;

            shortest = shortened;
        }

    return shortest.isNotEmpty() ? shortest : path;
}
