#include "TemporaryFolder.h"
#include "files/FileBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

TEST (FileReader, OpensOneFileThatThreadsShareAtOnce)
{
    // A batch's threads share one listing of a clicks folder and may open one of its files at the same
    // moment. On Windows a path goes to the system in UTF-16, which JUCE makes inside the string itself,
    // growing its storage the first time: threads that did so at once from one File freed its storage
    // twice. Each round here is a File met for the first time, opened by every thread at once.
    TemporaryFolder temp;
    writeTestFile (temp / "Kick.wav", "kick");
    constexpr int threadCount = 8, rounds = 300;
    std::unique_ptr<juce::File> shared;
    std::atomic<int> round { -1 }, finished { 0 }, opened { 0 };
    std::vector<std::thread> threads;

    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back (
                [&]
                {
                    for (int r = 0; r < rounds; ++r)
                    {
                        while (round.load() < r)
                            std::this_thread::yield();
                        if (thorne::FileReader (*shared).isOpen())
                            ++opened;
                        ++finished;
                    }
                });

    for (int r = 0; r < rounds; ++r)
    {
        shared = std::make_unique<juce::File> (temp / "Kick.wav");
        round = r;
        while (finished.load() < (r + 1) * threadCount)
            std::this_thread::yield();
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (opened, threadCount * rounds);
}
