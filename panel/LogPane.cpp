#include "panel/LogPane.h"

LogPane::LogPane()
    : juce::CodeEditorComponent (logText, nullptr)
{
    setReadOnly (true);
    setLineNumbersShown (false);
    setTitle ("Log");
}

juce::String LogPane::getText() const
{
    return logText.getAllContent();
}

void LogPane::setText (const juce::String& text)
{
    // Loading keeps no undo history: a log of thousands of lines is not held twice.
    loadContent (text);
    moveCaretToEnd (false);
}

int LogPane::getTotalNumChars() const
{
    return logText.getNumCharacters();
}

void LogPane::append (const juce::String& text)
{
    logText.insertText (logText.getNumCharacters(), text);
    logText.clearUndoHistory();
    moveCaretToEnd (false);
}

void LogPane::clear()
{
    setText ({});
}
