#include "translation/ClickSample.h"

#include "translation/Messages.h"

#include <optional>

namespace thorne
{
namespace
{
/** Whether a path below a folder, taken from a depth below the clicks folder, stays inside the clicks
    folder. Judged on the path's own steps, so no file system trick is needed to see that it climbs out. */
bool staysInside (const juce::String& path, int depth)
{
    for (const auto& step : juce::StringArray::fromTokens (path, "/", {}))
    {
        if (step == "..")
            --depth;
        else if (step.isNotEmpty() && step != ".")
            ++depth;

        if (depth < 0)
            return false;
    }

    return true;
}

/** Whether the name, looked up below the clicks folder's "Factory" folder, stays inside the clicks
    folder; a name that is itself a complete path does not. */
bool lookupStaysInside (const juce::String& name)
{
    return ! name.startsWithChar ('/') && ! name.startsWithChar ('~') && staysInside (name, 1);
}

/** Where the sample is recorded below the Thorne 2 clicks folder: samples the user made live in "User"
    at the top of it, the rest in "Factory". A name whose steps would climb out of the folder is
    recorded by its file name in "Factory": a plug-in that restores an embedded sample to its location
    must never be sent outside its own folder. */
juce::String relativeSamplePathFor (const juce::String& name, const LogSink& log)
{
    const auto relativePath = name.startsWith ("User") ? name : "Factory/" + name;

    if (staysInside (relativePath, 0))
        return relativePath;

    const auto inside = "Factory/" + name.fromLastOccurrenceOf ("/", false, false);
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

    if (! (inside && samples.holdsFile (lookedUp)))
    {
        if (const auto substitute = samples.findSubstitute (folders.thorne1, lookedUp.getFileName()))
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
