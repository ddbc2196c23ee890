#pragma once

#include "panel/MainContentComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

/** The panel in a window of its own on the display, and what the tests of its keys share. */
namespace panelWindow
{
inline void deliverNotifications()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

inline juce::Component* focused()
{
    return juce::Component::getCurrentlyFocusedComponent();
}

/** The first of the component's descendants of the type, and named so when a name is given. */
template <typename ComponentType>
ComponentType* find (juce::Component& parent, const juce::String& name = {})
{
    for (auto* c : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (c);
            typed != nullptr && (name.isEmpty() || c->getName() == name))
            return typed;

        if (auto* below = find<ComponentType> (*c, name))
            return below;
    }

    return nullptr;
}

/** The top-level window of the name (a dialog's title), if one is open. */
inline juce::TopLevelWindow* findWindow (const juce::String& name)
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window->getName() == name)
            return window;

    return nullptr;
}

/** Gives the component the keyboard; a busy display may take a moment to hand it to the window. */
inline bool giveKeyboardTo (juce::Component& component)
{
    for (int tries = 0; tries < 30 && ! component.hasKeyboardFocus (true); ++tries)
    {
        component.grabKeyboardFocus();
        deliverNotifications();
    }

    return component.hasKeyboardFocus (true);
}

/** Presses the key as the system hands it to the window that holds the keyboard. */
inline void press (juce::Component& inWindow, const juce::KeyPress& key)
{
    inWindow.getPeer()->handleKeyPress (key);
    deliverNotifications();
}

inline void type (juce::Component& inWindow, const juce::String& text)
{
    for (auto c : text)
        press (inWindow, juce::KeyPress (0, {}, c));
}

struct PanelInWindow
{
    explicit PanelInWindow (const juce::File& content)
        : panel (content)
    {
        panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        panel.setVisible (true);
        deliverNotifications();
    }

    juce::FilenameComponent& picker (const juce::String& name)
    {
        if (auto* found = find<juce::FilenameComponent> (panel, name))
            return *found;

        throw std::runtime_error ("no picker named " + name.toStdString());
    }

    /** Puts the keyboard in the source's box, as the window does once it is shown. */
    bool startTyping()
    {
        for (int tries = 0; tries < 30 && dynamic_cast<juce::TextEditor*> (focused()) == nullptr; ++tries)
        {
            panel.startTyping();
            deliverNotifications();
        }

        return focused() != nullptr && picker ("fileChooser1").isParentOf (focused());
    }

    void press (const juce::KeyPress& key) { panelWindow::press (panel, key); }
    void type (const juce::String& text) { panelWindow::type (panel, text); }

    MainContentComponent panel;
};
} // namespace panelWindow
