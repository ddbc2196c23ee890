#pragma once

#include "files/platform/SystemError.h"

#include <juce_core/juce_core.h>

#include <type_traits>
#include <utility>
#include <variant>

namespace thorne
{

/** What a step that can fail came to: done, or failed with the reason the system gave, taken from the
    call that failed and carried unchanged to the line that tells the user. A failure that no call of
    the system's made (a name refused, a link found in a folder's place, a content abandoned) has no
    reason. The platform's own calls answer with one where they answer with nothing else; those that
    answer with a handle or a listing leave the reason in platform::lastError(), to be taken at once. */
class [[nodiscard]] Outcome
{
public:
    /** Done. */
    Outcome() noexcept = default;

    static Outcome failed (platform::SystemError reason = {}) noexcept { return Outcome (reason); }

    /** Failed for the reason the system gave for the call that has just failed (platform::lastError). */
    static Outcome failedAsTheSystemSays() noexcept { return failed (platform::lastError()); }

    explicit operator bool() const noexcept { return done; }

    platform::SystemError reason() const noexcept { return why; }

    /** The reason in the system's own words; empty when done, or when no reason was given. */
    juce::String describe() const { return done ? juce::String() : platform::describe (why); }

private:
    explicit Outcome (platform::SystemError reason) noexcept
        : done (false)
        , why (reason)
    {
    }

    bool done = true;
    platform::SystemError why;
};

/** A value, or the failure of the step that failed to make it: what a function that can fail returns
    in place of filling a parameter. Ask it before taking the value. The failure is an Outcome, which
    always says failed, so the system's reason goes up unchanged; where no call of the system's can fail
    (the command line's arguments read), it is what the caller needs to say why. */
template <typename T, typename Failure = Outcome>
class [[nodiscard]] Expected
{
public:
    template <typename Value = T, std::enable_if_t<std::is_convertible_v<Value&&, T> &&
                                                           ! std::is_same_v<std::decay_t<Value>, Expected> &&
                                                           ! std::is_same_v<std::decay_t<Value>, Failure>,
                                                   int> = 0>
    Expected (Value&& value)
        : held (std::in_place_index<0>, std::forward<Value> (value))
    {
    }

    Expected (Failure failure)
        : held (std::in_place_index<1>, std::move (failure))
    {
        // An Outcome that says done is a fault of the caller's, kept a failure all the same rather than
        // shown as a value that is not there.
        if constexpr (std::is_same_v<Failure, Outcome>)
        {
            jassert (! std::get<1> (held));

            if (std::get<1> (held))
                held.template emplace<1> (Outcome::failed());
        }
    }

    explicit operator bool() const noexcept { return hasValue(); }
    bool hasValue() const noexcept { return held.index() == 0; }

    T& value() &
    {
        jassert (hasValue());
        return std::get<0> (held);
    }

    const T& value() const&
    {
        jassert (hasValue());
        return std::get<0> (held);
    }

    T&& value() &&
    {
        jassert (hasValue());
        return std::get<0> (std::move (held));
    }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    /** The failure; when there is a value, a Failure made empty (for an Outcome, done). */
    Failure failure() const { return hasValue() ? Failure() : *std::get_if<1> (&held); }

private:
    std::variant<T, Failure> held;
};

} // namespace thorne
