#pragma once

#include "translation/PresetTranslation.h"
#include "translation/text/ThorneTwoWriter.h"

#include <vector>

/** Translates a preset made of these values and click name, as the batch would. */
inline thorne::ThorneTwoDocument translateValues (const std::vector<float>& values,
                                                  const std::string& clickName = {})
{
    thorne::ThorneOnePreset preset { values, clickName };
    return thorne::translatePreset (preset, {}, [] (const juce::String&) {}).document;
}

inline std::string thorneTwoText (const juce::XmlElement& root)
{
    thorne::StringSink sink;
    thorne::writeThorneTwoText (root, sink);
    return sink.text;
}
