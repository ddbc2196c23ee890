/*
 * Chooses the line that closes a batch by its mode and fills it from the report's counts, leaving
 * all wording to the messages.
 */
#include "batch/BatchSummary.h"

#include "translation/Messages.h"

namespace thorne
{

juce::String summaryOf (const BatchReport& report, BatchMode mode)
{
    switch (mode)
    {
        case BatchMode::verify:
            return messages::verifySummary (
                    report.presetsConverted, report.documentsDiffering, report.documentsMissing,
                    report.documentsNotAFile, report.strayEntries, report.presetsFailed,
                    report.samplesSubstituted, report.samplesMissing, report.foldersUnreadable);

        // No default label stands here, so a compiler that checks switches over enums can point
        // out a mode added without a case. These two share the summary built below, which a dry
        // run then wraps with its byte figures.
        case BatchMode::convert:
        case BatchMode::dryRun:
            break;
    }

    const auto summary = messages::summary (report.presetsConverted, report.presetsFailed,
                                            report.samplesSubstituted, report.samplesMissing,
                                            report.presetsAlreadyConverted, report.foldersUnreadable);

    return mode == BatchMode::dryRun
                   ? messages::dryRunSummary (summary, report.documentBytes, report.destinationRoom,
                                              report.destinationTooSmall)
                   : summary;
}

} // namespace thorne
