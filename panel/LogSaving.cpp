#include "panel/LogSaving.h"

#include "files/CompleteFile.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

LogSaving::LogSaving()
{
    // The dialog does not ask about replacing a file: the log is never written in place of one.
    choose = [this] (const juce::File& proposed, std::function<void (const juce::File&)> then)
    {
        dialog.open (KeyboardFileDialog::Kind::save, thorne::messages::saveLogTitle(), proposed, judgeName,
                     then, nullptr);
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

namespace
{
/** The first of the names numbered from 1 that nothing has yet; the last tried when all are taken. */
juce::File firstFree (const std::function<juce::File (int number)>& named)
{
    constexpr int tries = 1000;
    juce::File file;

    // Any entry takes a name, a link to nothing too, which the writing would not replace either.
    for (int number = 1; number <= tries; ++number)
        if (file = named (number); ! thorne::platform::isNameTakenAt (file))
            break;

    return file;
}
} // namespace

juce::File LogSaving::proposedFile (const juce::File& folder, bool problemsOnly, juce::Time day)
{
    return firstFree (
            [&] (int number)
            { return folder.getChildFile (thorne::messages::logFileName (problemsOnly, day, number)); });
}

KeyboardFileDialog::Judged LogSaving::judgeName (const juce::File& chosen)
{
    const auto file = chosen.getFileExtension().isEmpty() ? chosen.withFileExtension ("txt") : chosen;
    const auto folder = file.getParentDirectory();

    if (! thorne::platform::isFolderAt (folder))
        return { file, thorne::messages::noFolderAt (folder), {} };

    if (! thorne::platform::isNameTakenAt (file))
        return { file, {}, {} };

    const auto free = firstFree (
            [&] (int number)
            {
                return number == 1 ? file
                                   : folder.getChildFile (file.getFileNameWithoutExtension() + " " +
                                                          juce::String (number) + file.getFileExtension());
            });
    return { file, thorne::messages::nameTakenProposing (file, free), free };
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
