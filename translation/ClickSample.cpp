#include "translation/ClickSample.h"

#include "files/platform/PathSyntax.h"
#include "translation/EmbeddedSample.h"
#include "translation/Messages.h"

#include <optional>

namespace thorne
{
namespace
{
/** Whether the name, looked up below the clicks folder's "Factory" folder, stays inside the clicks
    folder. A name the system reads as a path of its own (a complete path; on Windows a drive, a share,
    a device) does not, nor one that juce::File would take from the home folder ("~"). Judged on the
    text alone: nothing is opened, and nothing on a network asked, before the name is found inside. */
bool lookupStaysInside (const juce::String& name)
{
    return ! name.startsWithChar ('~') && platform::staysInside (name, 1);
}

/** Whether the name can name a file at all: one that ends in a separator, or in "." or "..", names a
    folder, and would leave the search nothing to look for but every file ("*"). */
bool namesAFile (const juce::String& name)
{
    using platform::StepKind;
    const auto steps = platform::stepsOf (name);

    if (steps.isEmpty())
        return false; // a root alone: "/", or on Windows "C:"

    const auto last = platform::kindOf (steps[steps.size() - 1]); // an empty step is the folder itself
    return last != StepKind::here && last != StepKind::up;
}

/** Where the sample is recorded below the Thorne 2 clicks folder, as the name gives it: samples the
    user made live in "User" at the top of it, the rest in "Factory". */
juce::String recordedPathOf (const juce::String& name)
{
    return name.startsWith ("User") ? name : "Factory/" + name;
}

/** Whether a step of the recorded path names a device (on Windows "Factory/COM1.wav"): no sample can be
    opened there, nor recorded at it. */
bool recordNamesADevice (const juce::String& relativePath)
{
    for (const auto& step : platform::stepsOf (relativePath))
        if (platform::kindOf (step) == platform::StepKind::device)
            return true;

    return false;
}

/** The recorded path, or, for a name that would lead out of the Thorne 2 clicks folder as the system
    reads the recorded path, its file name in "Factory": a plug-in that restores an embedded sample to
    its location must never be sent outside its own folder. Every other name is recorded as it stands,
    so that a preset gives the same document on every system. */
juce::String relativeSamplePathFor (const juce::String& name, const LogSink& log)
{
    const auto relativePath = recordedPathOf (name);

    if (platform::staysInside (relativePath, 0))
        return relativePath;

    const auto inside = "Factory/" + platform::lastStepOf (name);
    log (messages::samplePathOutsideClicksFolder (name, inside));
    return inside;
}
// Made once: a name made from its text is looked up in JUCE's pool of names, under its one lock.
const juce::Identifier clicksFilesName ("clicksFiles"), clickFileTag ("clickFile0"),
        fullpathName ("fullpath"), dataName ("data");
} // namespace

namespace
{
/** A sample looked for: where it was found and opened, or that it was not (nothing opened). */
struct FoundSample
{
    ClickSampleOutcome outcome;
    OpenedSample opened;
};

/** The sample at the place the name gives, opened, or else the substitute the search finds, opened; the
    outcome says which, or that there is none (logged). */
FoundSample openSample (const juce::String& name, const ClickFolders& folders,
                        const ClickSampleStore& samples, const LogSink& log)
{
    const auto lookedUp = folders.thorne1.getChildFile ("Factory").getChildFile (name);

    // Judged as it is recorded: on Windows "//abs/Kick.wav" alone is a share, but below "Factory" it
    // ends in the file name, as it does on every other system.
    if (! namesAFile (recordedPathOf (name)))
    {
        log (messages::clickSampleNotFound (lookedUp));
        return { ClickSampleOutcome::notFound, {} };
    }

    if (lookupStaysInside (name))
    {
        OpenedSample opened { lookedUp, samples.open (lookedUp) };

        if (! opened.reader->foundNothing())
            return { ClickSampleOutcome::embedded, std::move (opened) };
    }

    auto searchedName = platform::lastStepOf (lookedUp.getFullPathName());

    if (searchedName.isEmpty())
        searchedName = platform::lastStepOf (recordedPathOf (name));

    if (auto substitute = samples.openSubstitute (folders.thorne1, searchedName))
    {
        log (messages::clickSampleSubstituted (lookedUp, substitute->file));
        return { ClickSampleOutcome::substituted, std::move (*substitute) };
    }

    log (messages::clickSampleNotFound (lookedUp));
    return { ClickSampleOutcome::notFound, {} };
}
} // namespace

AddedClickSample addClickSample (const juce::String& name, const ClickFolders& folders,
                                 const ClickSampleStore& samples, juce::XmlElement& root, const LogSink& log)
{
    if (recordNamesADevice (recordedPathOf (name)))
    {
        log (messages::clickSampleNamesADevice (name));
        root.setAttribute (clicksFilesName, recordedPathOf (name) + ";;");
        root.addChildElement (new juce::XmlElement (clickFileTag));
        return { ClickSampleOutcome::notFound, std::nullopt };
    }

    auto [outcome, opened] = openSample (name, folders, samples, log);
    std::optional<StreamedSample> streamed;

    const auto relativePath = relativeSamplePathFor (name, log);
    const auto thorne2Location = folders.thorne2.getChildFile (relativePath);

    root.setAttribute (clicksFilesName, relativePath + ";;");
    auto clickFile = std::make_unique<juce::XmlElement> (clickFileTag);

    if (outcome != ClickSampleOutcome::notFound)
    {
        if (! opened.reader->isOpen())
        {
            log (messages::couldNotReadFile (opened.file, opened.reader->outcome()));
            outcome = ClickSampleOutcome::unreadable;
        }
        else if (! fitsTheEmbeddedCount (opened.reader->getSize()))
        {
            log (messages::clickSampleTooLarge (opened.file));
            outcome = ClickSampleOutcome::tooLarge;
        }
        else
        {
            clickFile->setAttribute (fullpathName, thorne2Location.getFullPathName());
            clickFile->setAttribute (dataName, juce::String());
            streamed = StreamedSample { std::move (opened.reader), opened.file, clickFile.get(),
                                        dataName.toString() };
        }
    }

    root.addChildElement (clickFile.release());
    return { outcome, std::move (streamed) };
}

void dropClickSample (juce::XmlElement& document)
{
    if (auto* clickFile = document.getChildByName (clickFileTag))
    {
        clickFile->removeAttribute (fullpathName);
        clickFile->removeAttribute (dataName);
    }
}

} // namespace thorne
