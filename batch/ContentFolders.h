#pragma once

#include <juce_core/juce_core.h>

namespace thorne::content
{

/** The folder below which both plug-ins install their content: /Library/Application Support/Halvorn. */
juce::File defaultRoot();

/** Thorne 1's presets folder below the root, or the root itself when nothing exists there. */
juce::File thorne1PresetDir (const juce::File& root);

/** Thorne 2's presets folder below the root, whether it exists or not. */
juce::File thorne2PresetDir (const juce::File& root);

juce::File thorne1ClicksDir (const juce::File& root);
juce::File thorne2ClicksDir (const juce::File& root);

} // namespace thorne::content
