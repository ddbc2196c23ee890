#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace thorne
{

/** A file-name wildcard as the fallback click-sample search uses it: alternatives separated by "," or
    ";" outside quotation marks, each trimmed; "*" for any run of characters and "?" for any one; letter
    case ignored and names compared in precomposed form. */
class Wildcard
{
public:
    explicit Wildcard (const juce::String& pattern);

    bool matches (const juce::String& name) const;

    /** The same for a name already folded by foldForMatching, for a name matched again and again. */
    bool matchesFolded (const std::u32string& foldedName) const;

private:
    std::vector<std::u32string> alternatives;
};

} // namespace thorne
