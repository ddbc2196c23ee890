/*
 * Exercises a result that holds either a value or the failure that took its place, through its
 * bool test, dereference, value() and failure(). The tests cover a copyable value, a move-only
 * one, and a value type that could itself be built from the failure type. The codes put in, 13 and
 * 28, are read back to show that the reason is kept.
 */
#include "files/Outcome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

struct Shape
{
    virtual ~Shape() = default;
    virtual int sides() const = 0;
};

struct Triangle : Shape
{
    int sides() const override { return 3; }
};

// Both returns rely on implicit conversion: the failure from an Outcome, the value from a
// unique_ptr to the derived Triangle.
thorne::Expected<std::unique_ptr<Shape>> makeShape (bool fail)
{
    if (fail)
        return thorne::Outcome::failed ({ 28 });

    return std::make_unique<Triangle>(); // converted on the way out, as a return does
}

} // namespace

TEST (Expected, HoldsTheValueOrTheFailureWithItsReason)
{
    const thorne::Expected<juce::String> value { juce::String ("Kick") };
    ASSERT_TRUE (value);
    EXPECT_TRUE (value.hasValue());
    EXPECT_EQ (*value, "Kick");
    EXPECT_EQ (value->length(), 4);
    EXPECT_TRUE (value.failure()); // nothing failed

    const thorne::Expected<juce::String> failed { thorne::Outcome::failed ({ 13 }) };
    EXPECT_FALSE (failed);
    EXPECT_FALSE (failed.hasValue());
    EXPECT_FALSE (failed.failure());
    EXPECT_EQ (failed.failure().reason().code, 13u);

    const thorne::Expected<bool> no { false }; // a value that reads false is still a value
    ASSERT_TRUE (no);
    EXPECT_FALSE (*no);
}

TEST (Expected, MovesAValueThatCannotBeCopied)
{
    auto made = makeShape (false);
    ASSERT_TRUE (made);

    auto moved = std::move (made);
    ASSERT_TRUE (moved);
    // value() is called on an rvalue so that the unique_ptr can be moved out; copying it would not
    // compile.
    const std::unique_ptr<Shape> taken = std::move (moved).value();
    ASSERT_NE (taken, nullptr);
    EXPECT_EQ (taken->sides(), 3);

    auto failed = makeShape (true);
    auto failedMoved = std::move (failed);
    EXPECT_FALSE (failedMoved);
    EXPECT_EQ (failedMoved.failure().reason().code, 28u);
}

TEST (Expected, TakesAFailureOfItsOwnTypeAsTheFailureWhereTheValueCouldBeMadeFromIt)
{
    // A juce::File can be made from a juce::String: the text of a refusal must not become a path.
    const thorne::Expected<juce::File, juce::String> refused { juce::String ("SOURCE: no such folder") };
    EXPECT_FALSE (refused);
    EXPECT_EQ (refused.failure(), "SOURCE: no such folder");

    const auto tmp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const thorne::Expected<juce::File, juce::String> folder { tmp };
    ASSERT_TRUE (folder);
    EXPECT_EQ (*folder, tmp);
    // With a string as the failure type, holding a value reads as an empty failure text.
    EXPECT_TRUE (folder.failure().isEmpty());
}
