#include "Contrast.h"
#include "PanelTesting.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
void addFocusable (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* c : parent.getChildren())
    {
        if (c->isShowing() && c->isEnabled() && c->getWantsKeyboardFocus())
            found.push_back (c);

        addFocusable (*c, found);
    }
}
} // namespace

TEST (FocusFrame, StandsOutFromEverythingItLiesOn)
{
    // After a batch, every control the keyboard reaches is shown: the log's buttons on its dark
    // background, the boxes' and the panel's on the grey.
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    MainContentComponent panel (contentWithClicks (temp));
    panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    panel.setVisible (true);
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();
    panel.convertAllPresets();
    waitForBatch (panel);

    std::vector<juce::Component*> controls;
    addFocusable (panel, controls);
    ASSERT_GE (controls.size(), 8u);

    juce::Component::unfocusAllComponents();
    deliverNotifications();
    const auto unfocused = panel.createComponentSnapshot (panel.getLocalBounds());
    int frames = 0;

    // The frame is what the focus adds around the control: each of its pixels against the one that
    // lies there without it.
    for (auto* control : controls)
    {
        control->grabKeyboardFocus();
        deliverNotifications();
        if (! control->hasKeyboardFocus (true))
            continue;

        const auto focused = panel.createComponentSnapshot (panel.getLocalBounds());
        // A box's text is framed with its box.
        juce::Component* framed = control->findParentComponentOfClass<juce::ComboBox>();
        if (framed == nullptr)
            framed = control;
        const auto inner = panel.getLocalArea (framed, framed->getLocalBounds());
        const auto outer = inner.expanded (2).getIntersection (panel.getLocalBounds());
        double least = 21.0;
        for (int y = outer.getY(); y < outer.getBottom(); ++y)
            for (int x = outer.getX(); x < outer.getRight(); ++x)
                if (! inner.contains (x, y))
                    least = std::min (least,
                                      contrast (focused.getPixelAt (x, y), unfocused.getPixelAt (x, y)));

        EXPECT_GE (least, 3.0) << control->getName() << " " << control->getTitle() << " at "
                               << inner.toString();
        ++frames;
    }

    EXPECT_GE (frames, 8);
}
