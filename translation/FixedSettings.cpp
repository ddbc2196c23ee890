#include "translation/FixedSettings.h"

#include "translation/NumberForm.h"

namespace thorne
{

void addFixedSettings (FixedSettings& settings)
{
    // Thorne 2 settings with no Thorne 1 counterpart. The order of adding matters: "distAlgo" shares a
    // slot with "limiterLookahead" and, added later, heads the chain, so it comes first in the file.
    settings.set ("filter1Bypass", 1.0);
    settings.set ("filter3Bypass", 1.0);
    settings.set ("filter4Bypass", 1.0);
    settings.set ("limiterActive", 1.0);
    settings.set ("limiterLookahead", 2.0);
    settings.set ("distAlgo", 2.0);
}

void setFixedSettings (juce::XmlElement& root, const FixedSettings& settings)
{
    for (FixedSettings::Iterator i (settings); i.next();)
        setNumberAttribute (root, i.getKey(), i.getValue());
}

} // namespace thorne
