#include "translation/FixedSettings.h"

#include "translation/text/NumberForm.h"

namespace thorne
{

void setFixedSettings (juce::XmlElement& root)
{
    // Made once: a name made from its text is looked up in JUCE's pool of names, under its one lock.
    static const auto names = []
    {
        std::array<juce::Identifier, fixedSettingsInFileOrder.size()> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = fixedSettingsInFileOrder[i].name;
        return made;
    }();

    for (size_t i = 0; i < names.size(); ++i)
        setNumberAttribute (root, names[i], fixedSettingsInFileOrder[i].value);
}

} // namespace thorne
