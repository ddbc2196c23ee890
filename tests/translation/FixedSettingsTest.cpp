#include "translation/FixedSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NamedValues = std::vector<std::pair<juce::String, double>>;

NamedValues inFileOrder()
{
    NamedValues settings;
    for (const auto& setting : thorne::fixedSettingsInFileOrder)
        settings.emplace_back (setting.name, setting.value);
    return settings;
}
} // namespace

// Every written file has these six attributes in the order a JUCE hash map filled in this order
// iterates them. Should a JUCE release hash or iterate differently, this fails instead of the order
// written down drifting from the map's.
TEST (FixedSettings, JucesHashMapFilledInTheirFirstOrderIteratesInFileOrder)
{
    juce::HashMap<juce::String, double> table;
    table.set ("filter1Bypass", 1.0);
    table.set ("filter3Bypass", 1.0);
    table.set ("filter4Bypass", 1.0);
    table.set ("limiterActive", 1.0);
    table.set ("limiterLookahead", 2.0);
    table.set ("distAlgo", 2.0);

    NamedValues iterated;
    for (juce::HashMap<juce::String, double>::Iterator i (table); i.next();)
        iterated.emplace_back (i.getKey(), i.getValue());

    EXPECT_EQ (iterated, inFileOrder());
}

TEST (FixedSettings, AreSetOnTheRootInFileOrder)
{
    juce::XmlElement root ("thorne2");
    thorne::setFixedSettings (root);

    NamedValues attributes;
    for (int i = 0; i < root.getNumAttributes(); ++i)
        attributes.emplace_back (root.getAttributeName (i), root.getAttributeValue (i).getDoubleValue());

    EXPECT_EQ (attributes, inFileOrder());
}
