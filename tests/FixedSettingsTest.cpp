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

// Every written file takes the order of these six attributes from the panel's table, a JUCE hash map.
// Should a JUCE release hash or iterate differently, this fails instead of the files changing.
TEST (FixedSettings, JucesHashMapFilledByThePanelIteratesInFileOrder)
{
    thorne::FixedSettings table;
    thorne::addFixedSettings (table);

    NamedValues iterated;
    for (thorne::FixedSettings::Iterator i (table); i.next();)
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
