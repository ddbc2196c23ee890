#include "panel/LogSaving.h"

#include "files/CompleteFile.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

LogSaving::LogSaving()
{
    // The system's dialog does not ask about replacing a file: the log is never written in place of one.
    choose = [this] (const juce::File& proposed, std::function<void (const juce::File&)> then)
    {
        dialog = std::make_unique<juce::FileChooser> (thorne::messages::saveLogTitle(), proposed, "*.txt");
        dialog->launchAsync (juce::FileBrowserComponent::saveMode |
                                     juce::FileBrowserComponent::canSelectFiles,
                             [then] (const juce::FileChooser& chooser) { then (chooser.getResult()); });
    };
}

void LogSaving::save (const juce::String& shownLog, bool problemsOnly, const juce::File& folder,
                      std::function<void (const juce::String&)> tell)
{
    // A folder that has gone, or none chosen, gives way to the home folder.
    const auto start =
            folder.isDirectory() ? folder : juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    choose (proposedFile (start, problemsOnly, juce::Time::getCurrentTime()),
            [bytes = fileContentOf (shownLog), tell] (const juce::File& chosen)
            {
                if (chosen == juce::File())
                    return;

                const auto written = write (chosen, bytes);
                tell (written ? thorne::messages::logSaved (chosen)
                              : thorne::messages::logNotSaved (chosen, written));
            });
}

std::string LogSaving::fileContentOf (const juce::String& shownLog)
{
    return shownLog.toStdString() + "\n";
}

juce::File LogSaving::proposedFile (const juce::File& folder, bool problemsOnly, juce::Time day)
{
    constexpr int tries = 1000;
    juce::File file;

    // Any entry takes a name, a link to nothing too, which the writing would not replace either.
    for (int number = 1; number <= tries; ++number)
        if (file = folder.getChildFile (thorne::messages::logFileName (problemsOnly, day, number));
            ! thorne::platform::isNameTakenAt (file))
            break;

    return file;
}

thorne::Outcome LogSaving::write (const juce::File& file, const std::string& bytes)
{
    namespace platform = thorne::platform;
    const platform::ScopedHandle folder (platform::openFolder (file.getParentDirectory()));

    if (! folder.isOpen())
        return thorne::Outcome::failedAsTheSystemSays();

    return thorne::writeCompleteFile (
            folder.get(), file.getFileName().toStdString(),
            [&bytes] (thorne::TextSink& sink) { sink.write (bytes.data(), bytes.size()); },
            platform::longestNameIn (folder.get()));
}
