#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Support/GuiDriver.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/FinanceDashboardViewModel.h"

namespace testing_support {

// What a person types to the assistant: on the home bar and in a new chat.

// Opens the home bar's keyboard from the assistant button's menu (a right click) and sends
// `text` with Enter.
inline void sendFromKeyboardBar(GuiDriver& gui, FinanceDashboardViewModel& screen, const QString& text)
{
    QQuickItem* button = gui.waitForItem(QStringLiteral("voiceAssistantButton"));
    ASSERT_NE(button, nullptr);
    gui.click(GuiDriver::rect(button).center(), Qt::RightButton);
    gui.click(gui.waitForItem(QStringLiteral("voiceAssistantKeyboard")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return screen.assistant()->isAIInputFocused(); }));
    gui.type(text);
    gui.key(Qt::Key_Return);
}

// From the chats tab, starts a new chat and sends `text` from its field with Enter.
inline void sendInANewChat(GuiDriver& gui, const QString& text)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("aiChatListView")), nullptr);
    gui.click(gui.waitForItem(QStringLiteral("newChatButton")));
    if (!gui.assistantInput().isKeyboardActive())
        gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([field] { return field->hasActiveFocus(); }));
    gui.type(text);
    gui.key(Qt::Key_Return);
}

} // namespace testing_support
