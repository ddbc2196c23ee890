#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace thorne
{

/** Sets the disk to writing each finished document, from a thread of its own, while the batch goes on
    converting. Left alone, the system writes a batch's documents out only once its memory fills with
    them or the final sync asks, so the disk would sit idle while presets are converted and the batch
    idle while the disk writes. Asking from the converting thread would make that thread do the file
    system's work of placing the blocks, and wait whenever the disk's queue is full. Nothing waits for
    the writing here: the batch's single sync at the end does. */
class BackgroundWriteback
{
public:
    BackgroundWriteback();
    ~BackgroundWriteback();

    /** Asks for the file's written data to go to the disk soon. Takes its own duplicate of the
        descriptor and returns at once; when many documents are waiting already, this one is left to
        the final sync. */
    void start (int fd);

private:
    void run();

    std::mutex lock;
    std::condition_variable wake;
    std::deque<int> waiting;
    bool stopping = false;
    std::thread thread;
};

} // namespace thorne
