#include "translation/ClickSample.h"

#include "files/platform/PathSyntax.h"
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

/** Whether the relative sample path keeps the recorded location inside the Thorne 2 clicks folder. A
    complete path is recorded below "Factory", as ever; the forms only Windows has (a drive's current
    folder, the current drive's top, a share, a device) never are. */
bool recordStaysInside (const juce::String& name, const juce::String& relativePath)
{
    using platform::PathForm;
    const auto form = platform::formOf (name);
    return (form == PathForm::relative || form == PathForm::absolute) &&
           platform::staysInside (relativePath, 0);
}

/** Where the sample is recorded below the Thorne 2 clicks folder: samples the user made live in "User"
    at the top of it, the rest in "Factory". A name that would lead out of the folder is recorded by its
    file name in "Factory": a plug-in that restores an embedded sample to its location must never be
    sent outside its own folder. */
juce::String relativeSamplePathFor (const juce::String& name, const LogSink& log)
{
    const auto relativePath = name.startsWith ("User") ? name : "Factory/" + name;

    if (recordStaysInside (name, relativePath))
        return relativePath;

    const auto inside = "Factory/" + platform::lastStepOf (name);
    log (messages::samplePathOutsideClicksFolder (name, inside));
    return inside;
}
} // namespace

ClickSampleOutcome addClickSample (const juce::String& name, const ClickFolders& folders,
                                   const ClickSampleStore& samples, juce::XmlElement& root,
                                   const LogSink& log)
{
    const auto lookedUp = folders.thorne1.getChildFile ("Factory").getChildFile (name);
    const auto inside = lookupStaysInside (name);

    auto source = lookedUp;
    auto outcome = ClickSampleOutcome::embedded;

    if (! namesAFile (name))
    {
        log (messages::clickSampleNotFound (lookedUp));
        outcome = ClickSampleOutcome::notFound;
    }
    else if (! (inside && samples.holdsFile (lookedUp)))
    {
        if (const auto substitute = samples.findSubstitute (
                    folders.thorne1, platform::lastStepOf (lookedUp.getFullPathName())))
        {
            log (messages::clickSampleSubstituted (lookedUp, *substitute));
            source = *substitute;
            outcome = ClickSampleOutcome::substituted;
        }
        else
        {
            log (messages::clickSampleNotFound (lookedUp));
            outcome = ClickSampleOutcome::notFound;
        }
    }

    const auto relativePath = relativeSamplePathFor (name, log);
    const auto thorne2Location = folders.thorne2.getChildFile (relativePath);

    root.setAttribute ("clicksFiles", relativePath + ";;");
    auto clickFile = std::make_unique<juce::XmlElement> ("clickFile0");

    if (outcome != ClickSampleOutcome::notFound)
    {
        juce::String encoded;
        const auto read = samples.readEmbedded (source, encoded);

        if (read == FileReadResult::read)
        {
            clickFile->setAttribute ("fullpath", thorne2Location.getFullPathName());
            clickFile->setAttribute ("data", encoded);
        }
        else if (read == FileReadResult::tooLarge)
        {
            log (messages::clickSampleTooLarge (source));
            outcome = ClickSampleOutcome::tooLarge;
        }
        else
        {
            log (messages::couldNotReadFile (source));
            outcome = ClickSampleOutcome::unreadable;
        }
    }

    root.addChildElement (clickFile.release());
    return outcome;
}

} // namespace thorne
