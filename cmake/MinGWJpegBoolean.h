#pragma once

// JUCE's JPEG loader includes libjpeg inside a namespace of its own and takes its "boolean" from
// there. With MinGW, windows.h has already defined "boolean" at the top, so libjpeg leaves it out and
// the loader does not compile; this gives the namespace the same type.
namespace juce::jpeglibNamespace
{
typedef unsigned char boolean;
}
