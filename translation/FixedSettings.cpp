#include "translation/FixedSettings.h"

#include "translation/text/NumberForm.h"

namespace thorne
{

void addFixedSettings (FixedSettings& settings)
{
    settings.set ("filter1Bypass", 1.0);
    settings.set ("filter3Bypass", 1.0);
    settings.set ("filter4Bypass", 1.0);
    settings.set ("limiterActive", 1.0);
    settings.set ("limiterLookahead", 2.0);
    settings.set ("distAlgo", 2.0);
}

void setFixedSettings (juce::XmlElement& root)
{
    for (const auto& setting : fixedSettingsInFileOrder)
        setNumberAttribute (root, setting.name, setting.value);
}

} // namespace thorne
