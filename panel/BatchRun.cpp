#include "panel/BatchRun.h"

#include "batch/PresetCount.h"

BatchRun::BatchRun (const juce::File& source, const juce::File& destination,
                    thorne::ConversionSettings conversionSettings, Callbacks batchCallbacks)
    : settings (std::move (conversionSettings))
    , callbacks (std::move (batchCallbacks))
    , batch ([this, source, destination] { run (source, destination); })
{
}

BatchRun::~BatchRun()
{
    stop();
    batch.join();
    cancelPendingUpdate();
}

void BatchRun::run (const juce::File& source, const juce::File& destination)
{
    const auto log = [this] (const juce::String& text)
    {
        const std::scoped_lock hold (lock);
        pendingText += text;
        triggerAsyncUpdate();
    };

    // The count begins with the batch's first item: by then the batch has made the destination and
    // holds it, so the count leaves it out as the batch does.
    const auto progress = [this, source, destination] (const thorne::BatchReport& soFar)
    {
        if (! counter.joinable())
            counter = std::thread ([this, source, destination] { countPresets (source, destination); });

        const std::scoped_lock hold (lock);
        presetsDone = soFar.presetsDone();
        triggerAsyncUpdate();
    };

    const auto report = thorne::convertPresetTree (
            source, destination, settings, log, [this] { return stopRequested.load(); }, progress);
    batchEnded = true;

    if (counter.joinable())
        counter.join();

    const std::scoped_lock hold (lock);
    endReport = report;
    triggerAsyncUpdate();
}

void BatchRun::countPresets (const juce::File& source, const juce::File& destination)
{
    const auto total = thorne::countPresets (source, destination,
                                             [this] { return stopRequested.load() || batchEnded.load(); });

    if (total >= 0)
    {
        presetTotal = total;
        triggerAsyncUpdate();
    }
}

void BatchRun::handleAsyncUpdate()
{
    juce::String text;
    int done = 0;
    std::optional<thorne::BatchReport> report;
    {
        const std::scoped_lock hold (lock);
        std::swap (text, pendingText);
        done = presetsDone;
        std::swap (report, endReport);
    }

    if (text.isNotEmpty())
        callbacks.logged (text);

    callbacks.progressed (done, presetTotal);

    if (report)
        callbacks.ended (*report);
}
