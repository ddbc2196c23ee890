#pragma once

#include <juce_graphics/juce_graphics.h>

/** A path, or a text that ends in one ("Content folder: /home/..."), as wide as the width in the font at
    the most: whole folders dropped from its middle for an ellipsis, the last ones kept, as they are what
    tells two paths apart, and the first one while the last folder fits beside it. A text that fits, or
    that has no folders to drop, comes back as it is. */
juce::String shortenedPath (const juce::String& path, const juce::Font& font, float width);
