#include "batch/PresetFile.h"

#include "files/FileBytes.h"
#include "translation/Messages.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace thorne
{
namespace
{
// The layout is read in five small pieces, and a preset is a few kilobytes: its start is read at once
// and the pieces that lie in it are taken from there, one read instead of five.
constexpr size_t readAhead = 16 << 10;

/** Reads the preset from the file, no more of it than its layout needs beyond its first 16 KB: the
    reading (a preset, or not one), or why the file could not be read, as the system said. The file is
    closed again before the preset is converted. */
Expected<PresetReading> readPresetFile (const juce::File& source)
{
    FileReader reader (source);

    if (! reader.isOpen())
        return reader.outcome();

    char start[readAhead];
    const auto started = reader.readAt (0, start, (size_t) std::min<uint64_t> (reader.getSize(), readAhead));

    // What the read ahead did not get (past its end, or after an error) is read from the file itself.
    auto reading = readThorneOnePreset (reader.getSize(),
                                        [&] (uint64_t offset, char* buffer, size_t length) -> int64_t
                                        {
                                            if (started >= 0 && offset <= (uint64_t) started &&
                                                length <= (uint64_t) started - offset)
                                            {
                                                // An empty piece may come with no buffer at all.
                                                if (length > 0)
                                                    std::memcpy (buffer, start + offset, length);

                                                return (int64_t) length;
                                            }

                                            return reader.readAt (offset, buffer, length);
                                        });

    // A reading that ends unreadable ended on a read that failed, which the reader noted.
    if (reading.outcome == PresetReading::Outcome::unreadable)
        return reader.outcome();

    return reading;
}

/** The document put where it goes: done, or why not; and, for a document compared, how it matched. */
struct Placed
{
    Outcome outcome;
    FileMatch match = FileMatch::same;
    uint64_t bytes = 0; // for a document counted
};

Placed placeDocument (DocumentPlace place, DestinationTree& destination, const juce::String& relativePath,
                      const ContentWriter& content)
{
    switch (place)
    {
        case DocumentPlace::written:
            return { destination.writeFile (relativePath, content) };

        case DocumentPlace::compared:
        case DocumentPlace::kept:
        {
            const auto compared =
                    destination.compareFile (relativePath, content, place == DocumentPlace::kept);
            return { compared.outcome, compared.match };
        }

        case DocumentPlace::counted:
        {
            CountingSink sink;
            content (sink);
            return { sink.abandoned ? Outcome::failed() : Outcome(), FileMatch::same, sink.bytes };
        }
    }

    return { Outcome::failed() };
}

/** The outcome of a document placed whole, logging the line that names a document compared that does
    not match. */
PresetOutcome outcomeOf (const Placed& placed, const juce::File& document, const LogSink& log)
{
    switch (placed.match)
    {
        case FileMatch::same:
            return PresetOutcome::converted;
        case FileMatch::differs:
            log (messages::documentDiffers (document));
            return PresetOutcome::documentDiffers;
        case FileMatch::missing:
            log (messages::documentMissing (document));
            return PresetOutcome::documentMissing;
        case FileMatch::notAFile:
            log (messages::documentNotAFile (document));
            return PresetOutcome::documentNotAFile;
    }

    return PresetOutcome::documentDiffers;
}

PresetResult convert (const juce::File& source, DestinationTree& destination,
                      const juce::String& relativePath, const ConversionSettings& settings,
                      const LogSink& log, const std::function<bool()>& mayWrite, DocumentPlace place)
{
    const auto reading = readPresetFile (source);

    if (! reading)
    {
        log (messages::couldNotReadFile (source, reading.failure()));
        return { PresetOutcome::unreadable, std::nullopt };
    }

    if (reading->outcome == PresetReading::Outcome::notAPreset)
    {
        log (messages::notAThorneOnePreset (source));
        return { PresetOutcome::notAPreset, std::nullopt };
    }

    auto translation = translatePreset (reading->preset, settings, log);
    bool sampleFailed = false;
    const auto writeDocument = [&translation, &sampleFailed] (TextSink& sink)
    {
        if (! writeTranslation (translation, sink))
        {
            sampleFailed = true;
            sink.abandon();
        }
    };

    if (mayWrite && ! mayWrite())
        return { PresetOutcome::writeFailed, translation.clickSample };

    auto placed = placeDocument (place, destination, relativePath, writeDocument);

    // A sample whose reading failed part-way left no document: it is made again without the sample,
    // as for one that could not be opened.
    if (! placed.outcome && sampleFailed)
    {
        log (messages::couldNotReadFile (translation.streamedSample->source,
                                         translation.streamedSample->reader->outcome()));
        dropClickSample (*translation.document);
        translation.streamedSample.reset();
        translation.clickSample = ClickSampleOutcome::unreadable;
        placed = placeDocument (place, destination, relativePath, writeDocument);
    }

    const auto document = destination.fileAt (relativePath);

    if (! placed.outcome && place == DocumentPlace::written)
    {
        log (messages::couldNotWriteFile (document, placed.outcome));
        return { PresetOutcome::writeFailed, translation.clickSample, 0, placed.outcome };
    }

    // A document that cannot be read cannot be shown to match.
    if (! placed.outcome)
    {
        log (messages::couldNotReadFile (document, placed.outcome));
        return { PresetOutcome::documentDiffers, translation.clickSample };
    }

    return { outcomeOf (placed, document, log), translation.clickSample, placed.bytes };
}
} // namespace

PresetResult convertPresetFile (const juce::File& source, DestinationTree& destination,
                                const juce::String& relativePath, const ConversionSettings& settings,
                                const LogSink& log, const std::function<bool()>& mayWrite,
                                DocumentPlace place)
{
    // One preset whose memory cannot be had (a vast document) fails alone.
    try
    {
        return convert (source, destination, relativePath, settings, log, mayWrite, place);
    }
    catch (const std::bad_alloc&)
    {
        log (messages::couldNotReadFile (source));
        return { PresetOutcome::unreadable, std::nullopt };
    }
}

PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log)
{
    const auto folder = target.getParentDirectory();
    folder.createDirectory();
    DestinationTree destination (folder);
    return convertPresetFile (source, destination, target.getFileName(), settings, log);
}

} // namespace thorne
