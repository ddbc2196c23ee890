#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace thorne
{

/** Receives each log message whole, in the order the conversion produces them. */
using LogSink = std::function<void (const juce::String&)>;

} // namespace thorne
