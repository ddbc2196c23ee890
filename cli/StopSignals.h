#pragma once

namespace thorne::cli
{

/** SIGINT and SIGTERM ask the batch to stop instead of ending the process, so that the document in
    hand is finished, what was written is synced and the summary is written. A second such signal ends
    the process at once, as it would have without this. */
void catchStopSignals();

/** The signal that asked to stop, or 0 while none has. */
int stopSignal() noexcept;

} // namespace thorne::cli
