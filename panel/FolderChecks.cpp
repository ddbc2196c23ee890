#include "panel/FolderChecks.h"

#include "batch/BatchThread.h"

#include <juce_events/juce_events.h>

#include <mutex>
#include <optional>

/** What the panel and the thread of its checks share: the folders to ask about next, and whether a
    thread is asking. */
struct FolderChecks::Shared
{
    std::mutex lock;
    Ask ask = destinationCheck::whyNotConvertible;
    std::optional<std::pair<juce::File, juce::File>> next;
    uint64_t asked = 0; // the number of the folders asked last
    bool threadRunning = false;
    FolderChecks* owner = nullptr; // read and written on the message thread only
};

FolderChecks::FolderChecks (Answered whenAnswered)
    : shared (std::make_shared<Shared>())
{
    shared->owner = this;
    answered = std::move (whenAnswered);
}

FolderChecks::~FolderChecks()
{
    shared->owner = nullptr;
}

void FolderChecks::askWith (Ask ask)
{
    const std::lock_guard<std::mutex> held (shared->lock);
    shared->ask = std::move (ask);
}

void FolderChecks::check (const juce::File& source, const juce::File& destination)
{
    checking = true;
    bool start = false;

    {
        const std::lock_guard<std::mutex> held (shared->lock);
        shared->next = std::pair (source, destination);
        ++shared->asked;
        start = ! std::exchange (shared->threadRunning, true);
    }

    if (! start)
        return;

    try
    {
        // Counted as a batch's thread is: one held up by a share must not meet the program's end.
        thorne::startBatchThread ([shared = shared] { runChecks (shared); }).detach();
    }
    catch (const thorne::ThreadNotStarted&)
    {
        // Without a thread the folders are asked here, as they were before threads.
        {
            const std::lock_guard<std::mutex> held (shared->lock);
            shared->threadRunning = false;
            shared->next.reset();
        }
        take (shared->ask (source, destination));
    }
}

void FolderChecks::runChecks (std::shared_ptr<Shared> shared)
{
    for (;;)
    {
        std::pair<juce::File, juce::File> folders;
        uint64_t number = 0;
        Ask ask;

        {
            const std::lock_guard<std::mutex> held (shared->lock);

            if (! shared->next)
            {
                shared->threadRunning = false;
                return;
            }

            folders = std::move (*shared->next);
            shared->next.reset();
            number = shared->asked;
            ask = shared->ask;
        }

        auto answer = ask (folders.first, folders.second);

        juce::MessageManager::callAsync (
                [shared, number, answer = std::move (answer)]
                {
                    // Folders asked since, or a panel gone, make this answer one nobody waits for.
                    const auto newest = [&]
                    {
                        const std::lock_guard<std::mutex> held (shared->lock);
                        return number == shared->asked;
                    }();

                    if (newest && shared->owner != nullptr)
                        shared->owner->take (answer);
                });
    }
}

void FolderChecks::take (const destinationCheck::Refusal& answer)
{
    checking = false;
    answered (answer);
}
