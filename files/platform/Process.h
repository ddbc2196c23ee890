#pragma once

#include <cstdio>
#include <string>
#include <vector>

/** What a program asks of the operating system about itself rather than its files: its arguments, its
    output streams and the signals that stop it. Only the command line needs these; ProcessPosix.cpp
    and ProcessWindows.cpp implement them. */
namespace thorne::process
{

/** The program's arguments after its own name, as UTF-8 where the system has the characters (Windows'
    wide ones), otherwise the bytes as given. */
std::vector<std::string> argumentsOf (int argc, char* argv[]);

/** Makes the stream write its bytes as they are: no line ends turned into two characters. */
void writeAsBinary (std::FILE* stream);

enum class [[nodiscard]] OutputResult {
    written,
    failed, // errno says why
    stopped // a stop signal came while the reader took nothing: the rest is not written
};

/** Writes the bytes straight to the stream's own handle (nothing waits in its buffer), waiting for a
    reader that is slow to take them, but never past a stop signal: a full pipe that no one reads must
    not keep a stopped batch from ending. (On Windows the stream's own write, which waits.) */
OutputResult writeOutput (std::FILE* stream, const char* data, size_t size);

/** Writing into a pipe whose reader has gone fails instead of ending the process. */
void ignoreBrokenPipes();

/** An interrupt (Ctrl+C) or a request to terminate is recorded instead of ending the process; a
    second one ends it at once, as it would have without this. One that the process was started
    ignoring stays ignored. */
void catchStopSignals();

/** The signal's number that asked to stop (SIGINT, SIGTERM), or 0 while none has. */
int stopSignal() noexcept;

} // namespace thorne::process
