#include "translation/Envelopes.h"
#include "PresetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
struct Group
{
    int start;
    float flag, x, y, curve;
};

std::vector<float> valuesWithGroups (std::initializer_list<Group> groups, size_t count = 784)
{
    std::vector<float> values (count, 0.0f);
    for (const auto& g : groups)
        for (auto [offset, value] : { std::pair { 0, g.flag }, { 1, g.x }, { 2, g.y }, { 3, g.curve } })
            if ((size_t) (g.start + offset) < count)
                values[(size_t) (g.start + offset)] = value;
    return values;
}

/** The points of one envelope as "x,y,c" texts. */
juce::StringArray pointsOf (const juce::XmlElement& root, const char* envelope)
{
    juce::StringArray points;
    for (auto* point : root.getChildByName (envelope)->getChildIterator())
    {
        EXPECT_EQ (point->getTagName(), "point");
        EXPECT_EQ (point->getNumAttributes(), 3);
        points.add (point->getStringAttribute ("x") + "," + point->getStringAttribute ("y") + "," +
                    point->getStringAttribute ("c"));
    }
    return points;
}
} // namespace

TEST (Envelopes, CarriesEachCurveToTheNextPoint)
{
    const auto root = translateValues (valuesWithGroups ({
            { 0, 1.0f, 0.0f, 1.0f, 50.0f },
            { 4, 0.0f, 0.3f, 0.3f, 80.0f }, // inactive: neither a point nor a curve
            { 8, 1.0f, 0.5f, 0.25f, 20.0f },
    }));

    EXPECT_EQ (pointsOf (*root, "subPitchEnv"), juce::StringArray ("0,1,0", "0.5,0.25,0.5"));
    EXPECT_TRUE (pointsOf (*root, "subAmpEnv").isEmpty());
    EXPECT_TRUE (pointsOf (*root, "clickAmpEnv0").isEmpty());
}

TEST (Envelopes, StartsEveryEnvelopeWithoutACarriedCurve)
{
    const auto root = translateValues (valuesWithGroups ({
            { 252, 1.0f, 1.0f, 1.0f, 70.0f },
            { 258, 1.0f, 0.0f, 1.0f, 30.0f },
            { 510, 1.0f, 1.0f, 0.0f, 10.0f },
            { 514, 1.0f, 0.0f, 0.5f, 0.0f },
    }));

    EXPECT_EQ (pointsOf (*root, "subPitchEnv"), juce::StringArray ("1,1,0"));
    EXPECT_EQ (pointsOf (*root, "subAmpEnv"), juce::StringArray ("0,1,0", "1,0,0.2999999999999999889"));
    EXPECT_EQ (pointsOf (*root, "clickAmpEnv0"), juce::StringArray ("0,0.5,0"));
}

TEST (Envelopes, TakesOnlyFlagsAboveZeroAsActive)
{
    const auto root = translateValues (valuesWithGroups ({
            { 0, 0.001f, 1.0f, 1.0f, 0.0f },
            { 4, 0.0f, 2.0f, 2.0f, 0.0f },
            { 8, -1.0f, 3.0f, 3.0f, 0.0f },
            { 12, std::nanf (""), 4.0f, 4.0f, 0.0f },
            { 16, -0.0f, 5.0f, 5.0f, 0.0f },
    }));

    EXPECT_EQ (pointsOf (*root, "subPitchEnv"), juce::StringArray ("1,1,0"));
}

TEST (Envelopes, WritesUnusualValuesAsTheyCome)
{
    const auto root = translateValues (valuesWithGroups ({
            { 0, 1.0f, -0.0f, INFINITY, std::nanf ("") },
            { 4, 1.0f, 0.1f, -INFINITY, 0.0f },
    }));

    EXPECT_EQ (pointsOf (*root, "subPitchEnv"),
               juce::StringArray ("-0,inf,0", "0.10000000149011611938,-inf,nan"));
}

TEST (Envelopes, GoesOnWithTheSettingsAfterTheLastGroup)
{
    auto values = valuesWithGroups ({ { 766, 1.0f, 0.25f, 0.75f, 40.0f } });
    values[770] = 6.0f;

    const auto root = translateValues (values);

    EXPECT_EQ (pointsOf (*root, "clickAmpEnv0"), juce::StringArray ("0.25,0.75,0"));
    EXPECT_EQ (root->getStringAttribute ("filter2Gain"), "6");
}

TEST (Envelopes, StopsAtTheParameterCount)
{
    // Every group of every block active.
    std::vector<float> values (784, 0.0f);
    for (int start : { 0, 258, 514 })
        for (int group = 0; group < 64; ++group)
            values[(size_t) (start + 4 * group)] = 1.0f;

    // A count of 298 reaches the sub-amp groups from 258 to 294; the one at 298 starts at the count.
    values.resize (298);
    const auto root = translateValues (values);
    EXPECT_EQ (pointsOf (*root, "subPitchEnv").size(), 64);
    EXPECT_EQ (pointsOf (*root, "subAmpEnv").size(), 10);
    EXPECT_EQ (pointsOf (*root, "clickAmpEnv0").size(), 0);

    // A group that the count cuts short is dropped rather than filled from beyond the values.
    for (size_t count : { 259u, 260u, 261u })
    {
        values.resize (count);
        EXPECT_EQ (pointsOf (*translateValues (values), "subAmpEnv").size(), 0) << count;
    }
}

TEST (Envelopes, PointsOfDeletedDocumentsGiveTheTextOfFreshOnes)
{
    std::vector<float> full (784, 0.0f), other (784, 0.0f);
    for (size_t i = 0; i < full.size(); ++i)
    {
        full[i] = i % 4 == 0 ? 1.0f : (float) i / 7.0f;
        other[i] = i % 8 == 0 ? 1.0f : (float) i / 3.0f;
    }

    // This thread keeps the points of what it deletes, as a converting thread does; a thread of its
    // own keeps none, and makes every point afresh.
    const thorne::PointsKeptOnThisThread keptPoints;
    const auto freshText = [] (const std::vector<float>& values)
    {
        std::string text;
        std::thread ([&] { text = thorneTwoText (*translateValues (values)); }).join();
        return text;
    };
    const auto fresh = freshText (full), freshOther = freshText (other);

    thorne::ThorneTwoDocument madeElsewhere;
    std::thread ([&] { madeElsewhere = translateValues (full); }).join();

    // Points changed after their making are not kept: neither one with another attribute, nor one
    // short of its first, nor one with a child. They are the last deleted, the first a kept one
    // would be taken from.
    madeElsewhere.reset();
    auto changed = translateValues (full);
    auto& points = *changed->getChildByName ("subAmpEnv");
    points.getChildElement (0)->setAttribute ("extra", "1");
    points.getChildElement (1)->removeAttribute ("x");
    points.getChildElement (2)->addChildElement (new juce::XmlElement ("point"));
    changed.reset();

    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ (thorneTwoText (*translateValues (other)), freshOther);
        EXPECT_EQ (thorneTwoText (*translateValues (full)), fresh);
    }
}
