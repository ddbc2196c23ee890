#pragma once

#include "files/Outcome.h"

#include <system_error>
#include <thread>
#include <utility>

namespace thorne
{

/** Thrown where the system would not start a thread that the work needs (a user at the limit of
    processes, ulimit -u), with the system's reason: the work cannot go on, but it is no lack of
    memory, and the line that ends it says what the system said. */
struct ThreadNotStarted
{
    Outcome why;
};

/** Starts a thread running the function; throws ThreadNotStarted when the system refuses one. */
template <typename Function>
std::thread startThread (Function&& function)
{
    try
    {
        return std::thread (std::forward<Function> (function));
    }
    catch (const std::system_error& refused)
    {
        throw ThreadNotStarted { Outcome::failed (platform::systemErrorOf (refused.code())) };
    }
}

} // namespace thorne
