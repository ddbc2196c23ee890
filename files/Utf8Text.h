#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace thorne
{

/** Decodes UTF-8 bytes from a file or a folder listing. Each byte that does not begin a valid sequence
    becomes U+FFFD, so the result is always valid text whatever the bytes were. */
juce::String decodeUtf8 (const char* bytes, size_t size);

/** The text in precomposed form with letter case folded: two names that differ only in case or in
    composition give the same result. */
std::u32string foldForMatching (const juce::String& text);

} // namespace thorne
