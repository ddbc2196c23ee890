#pragma once

#include <juce_core/juce_core.h>

/** A part of a batch's log as the batch wrote it: the lines of one item of its walk (a preset's
    "> converting" line and what converting it said, or a folder that could not be read), or a line of
    the batch's own, which belongs to no item (a failed sync, "done."). */
struct LogPiece
{
    juce::String text;
    bool isItem = false;
};
