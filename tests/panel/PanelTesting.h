#pragma once

#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"
#include "panel/MainContentComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>

/** What the panel's tests share: finding a child by its name, running the message loop until what was
    posted has come, the folders are answered or a batch has ended, and a content folder that asks nothing before a batch. */

template <typename ComponentType>
ComponentType& child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            if (auto* typed = dynamic_cast<ComponentType*> (c))
                return *typed;

    throw std::runtime_error ("no child named " + name.toStdString());
}

inline LogPane& logPane (juce::Component& panel)
{
    for (auto* c : panel.getChildren())
        if (auto* pane = dynamic_cast<LogPane*> (c))
            return *pane;

    throw std::runtime_error ("no log pane");
}

inline void deliverNotifications()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

/** Runs the message loop until the panel has its answer for the folders its boxes name. */
inline void waitForCheck (MainContentComponent& panel)
{
    for (int i = 0; i < 2000 && panel.isCheckingFolders(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ASSERT_FALSE (panel.isCheckingFolders()) << "the folders were not answered within ten seconds";
}

/** Runs the message loop until the panel's batch has ended, and on past the time in which a press would
    still count as part of the click before it. */
inline void waitForBatch (MainContentComponent& panel)
{
    for (int i = 0; i < 12000 && panel.isConverting(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ASSERT_FALSE (panel.isConverting()) << "the batch did not end within a minute";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::MouseEvent::getDoubleClickTimeout() +
                                                               100);
}

/** A content folder below the temporary folder with Thorne 1's clicks folder in it, so that a press
    does not first ask what to do without one. */
inline juce::File contentWithClicks (const TemporaryFolder& temp)
{
    const auto content = temp / "Halvorn";
    thorne::content::thorne1ClicksDir (content).createDirectory();
    return content;
}

inline void choose (MainContentComponent& panel, const juce::String& pickerName, const juce::File& folder)
{
    child<juce::FilenameComponent> (panel, pickerName)
            .setCurrentFile (folder, false, juce::sendNotificationAsync);
}
