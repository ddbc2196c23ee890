#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LogPane;

/** What a screen reader reads the log through: its text, read-only, with its selection and caret. */
std::unique_ptr<juce::AccessibilityHandler> createLogPaneAccessibility (LogPane& pane);
