/*
 * Stamps one table of constant attributes on the root element, in table order.
 */
#include "translation/FixedSettings.h"

#include "translation/text/NumberForm.h"

namespace thorne
{

void setFixedSettings (juce::XmlElement& root)
{
    for (const auto& setting : fixedSettingsInFileOrder)
        setNumberAttribute (root, setting.name, setting.value);
}

} // namespace thorne
