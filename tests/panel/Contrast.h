#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

/** WCAG's contrast of two colours: their relative luminances, each plus 0.05, divided; text needs
    4.5:1 against what is behind it, a focus frame 3:1. */
inline double relativeLuminance (juce::Colour colour)
{
    const auto linear = [] (juce::uint8 component)
    {
        const auto c = component / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
    };

    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) +
           0.0722 * linear (colour.getBlue());
}

inline double contrast (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}
