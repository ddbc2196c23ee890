#pragma once

#include "translation/PresetTranslation.h"

#include <juce_core/juce_core.h>

namespace thorne::content
{

/** The folder below which both plug-ins install their content: /Library/Application Support/Halvorn,
    and on Windows %ProgramData%\Halvorn. */
juce::File defaultRoot();

/** The same folder as its users name it ("%ProgramData%\Halvorn" on Windows), for texts that hold on
    any machine. */
juce::String defaultRootAsNamed();

/** The content root a program's arguments name, read alike by the window and the command line. */
struct [[nodiscard]] ContentRootArgument
{
    juce::File root;      // the folder named, or the installed root when none is named or it cannot be used
    bool named = false;   // a folder was named, whether or not it can be used
    juce::String problem; // why the folder named cannot be used, naming the option; empty when it can
};

/** How many arguments the content-root option at the index takes ("--content-root DIR" two,
    "--content-root=DIR" one); 0 when the argument is not the option. */
int contentRootOptionLength (const juce::StringArray& arguments, int index);

/** The root that the arguments before any "--" name with "--content-root DIR" or "--content-root=DIR"
    (the last, when they name more than one; a relative DIR from the working folder), as a desktop entry,
    a shortcut of the window or a script can carry it; the installed root when they name none. A folder
    named that cannot be used (none given, a path the system cannot take safely, nothing or a file at
    it) gives its problem, and the installed root in its place. */
ContentRootArgument contentRootFromArguments (const juce::StringArray& arguments,
                                              const juce::File& workingFolder);

/** Thorne 1's presets folder below the root, or the root itself when nothing exists there. */
juce::File thorne1PresetDir (const juce::File& root);

/** Thorne 2's presets folder below the root, whether it exists or not. */
juce::File thorne2PresetDir (const juce::File& root);

/** Where Thorne 1 keeps its click samples, which the conversion reads. */
juce::File thorne1ClicksDir (const juce::File& root);

/** Where Thorne 2 expects the click samples, which the converted presets name. */
juce::File thorne2ClicksDir (const juce::File& root);

} // namespace thorne::content

namespace thorne
{

/** The settings of a conversion against the plug-ins' content below this root: the window, the
    command line and the tests all make theirs here. */
ConversionSettings conversionSettingsFor (const juce::File& contentRoot);

} // namespace thorne
