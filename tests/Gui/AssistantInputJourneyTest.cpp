#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceTransaction.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

using testing_support::GuiDriver;

namespace {

// The prompts the input bars hand on, by notification name.
struct PromptLog {
    QStringList entries;
    std::vector<ObserverToken> tokens;
    explicit PromptLog(NotificationCenter& board)
    {
        for (const QString& name : { ShellNotifications::executeAIAssistantCommand, ShellNotifications::sendFloatingChatMessage })
            tokens.push_back(board.addObserver(name, [this](const Notification& n) {
                entries.append(n.name + QStringLiteral(": ") + n.object.toString());
            }));
    }
};

bool shown(const QQuickItem* item)
{
    return item && item->isVisible() && item->opacity() > 0.99;
}

} // namespace

// The assistant bar rides over the tab bar on every tab; a tap on its prompt opens the raised
// input, Enter sends what was typed, and Escape puts the input away.
TEST(AssistantInputJourney, TheBarIsOnEveryTabAndTypedPromptsGoOut)
{
    GuiDriver gui;
    gui.open();
    AssistantInputState& input = gui.assistantInput();
    for (int tab : { 1, 2, 3, 4, 0 }) {
        SCOPED_TRACE(tab);
        gui.click(gui.waitForItem(QStringLiteral("tabButton%1").arg(tab)));
        QQuickItem* prompt = gui.waitForItem(QStringLiteral("assistantAccessoryPrompt"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(testing_support::reachable(gui, prompt));
        EXPECT_TRUE(testing_support::apart(prompt, gui.item(QStringLiteral("tabButton0"))));
    }

    PromptLog log(gui.messageBoard());
    gui.click(gui.item(QStringLiteral("assistantAccessoryPrompt")));
    QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return shown(gui.item(QStringLiteral("assistantInputStack"))) && field->hasActiveFocus(); }));
    EXPECT_TRUE(input.isKeyboardActive());
    EXPECT_TRUE(testing_support::insideWindow(gui.item(QStringLiteral("elevatedInputBar"))));
    gui.type(QStringLiteral("cuanto gaste esta semana"));
    EXPECT_EQ(input.promptText(), QStringLiteral("cuanto gaste esta semana"));
    gui.screenshot(QStringLiteral("gui-assistant-raised-input"));
    gui.key(Qt::Key_Return);
    EXPECT_EQ(log.entries, QStringList { QStringLiteral("ExecuteAIAssistantCommand: cuanto gaste esta semana") });
    EXPECT_TRUE(input.promptText().isEmpty());
    // The home screen finished the command: the bar is no longer processing.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !input.isProcessing(); }));
    // The send button sends too; the tab button under the raised bar sees nothing.
    gui.type(QStringLiteral("y ayer"));
    QQuickItem* send = gui.item(QStringLiteral("elevatedInputButton"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->property("kind").toString(), QStringLiteral("send"));
    EXPECT_TRUE(testing_support::reachable(gui, send));
    gui.click(send);
    EXPECT_EQ(log.entries.size(), 2);
    EXPECT_EQ(input.currentTab(), 0);
    EXPECT_TRUE(input.isKeyboardActive());

    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !input.isKeyboardActive(); }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return shown(gui.item(QStringLiteral("assistantAccessoryPrompt"))); }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A conversation the home screen answers in the floating chat: the panel shows it over the
// home tab, follow-ups typed go into it, the close button and a long drag down put it away,
// and the expand button opens it in the chats tab.
TEST(AssistantInputJourney, TheFloatingChatShowsTheConversationClosesAndExpands)
{
    GuiDriver gui;
    auto* session = new AIChatSession(QStringLiteral("Nuevo Chat"));
    gui.store().insert(session);
    auto* question = new AIChatMessage(QStringLiteral("¿Cuánto gasté en café?"), true);
    question->date = Date::now().addingTimeInterval(-60);
    question->session = session;
    gui.store().insert(question);
    auto* coffee = new FinanceTransaction(QStringLiteral("Café de la esquina"), 150, Date::now(), TransactionType::expense, nullptr, nullptr);
    gui.store().insert(coffee);
    auto* answer = new AIChatMessage(QStringLiteral("Gastaste **$150** en café este mes.\n[TX:%1]").arg(Text::uuidString(coffee->id)), false);
    answer->session = session;
    gui.store().insert(answer);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    AssistantInputState& input = gui.assistantInput();
    // As the home screen opens a floating chat for its answer.
    const auto openFloating = [&] {
        input.setFloatingChatSession(QVariant::fromValue(session), session->id);
        input.setKeyboardActive(true);
    };

    openFloating();
    QQuickItem* panel = gui.waitForItem(QStringLiteral("floatingChatPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return shown(gui.item(QStringLiteral("assistantInputStack"))); }));
    EXPECT_NE(gui.waitForItem(QStringLiteral("userBubble")), nullptr);
    EXPECT_NE(gui.waitForText(QStringLiteral("¿Cuánto gasté en café?")), nullptr);
    EXPECT_TRUE(testing_support::insideWindow(panel));
    EXPECT_TRUE(testing_support::apart(panel, gui.item(QStringLiteral("elevatedInputBar"))));
    gui.screenshot(QStringLiteral("gui-assistant-floating-chat"));

    // The reply's movement card opens the movement's detail over the panel; Escape closes
    // only the detail.
    ASSERT_NE(gui.waitForText(QStringLiteral("Café de la esquina")), nullptr);
    QQuickItem* card = gui.waitForItem(QStringLiteral("transactionPreviewCard"));
    ASSERT_NE(card, nullptr);
    gui.wheel(GuiDriver::rect(panel).center(), -240);
    // Looked up again each time: the chat's list may rebuild the card while it moves.
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        card = gui.item(QStringLiteral("transactionPreviewCard"));
        return card && testing_support::reachable(gui, card);
    }));
    gui.click(card);
    EXPECT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
    GuiDriver::settle(500);
    gui.screenshot(QStringLiteral("gui-assistant-floating-chat-detail"));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("transactionDetailView")) == nullptr; }));
    EXPECT_TRUE(input.hasFloatingChat());

    PromptLog log(gui.messageBoard());
    gui.click(gui.waitForItem(QStringLiteral("elevatedInputField")));
    gui.type(QStringLiteral("y en comida?"));
    gui.key(Qt::Key_Return);
    EXPECT_EQ(log.entries, QStringList { QStringLiteral("SendFloatingChatMessage: y en comida?") });
    EXPECT_FALSE(input.isProcessing());

    gui.click(gui.waitForItem(QStringLiteral("floatingChat_close")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !input.hasFloatingChat() && !input.isKeyboardActive(); }));
    EXPECT_TRUE(gui.store().fetchById<AIChatSession>(session->id)); // closing keeps the conversation

    // A long drag down from the top of the list closes it too.
    openFloating();
    panel = gui.waitForItem(QStringLiteral("floatingChatPanel"));
    ASSERT_NE(panel, nullptr);
    GuiDriver::settle(300);
    const QRectF area = GuiDriver::rect(panel);
    gui.drag(area.center() - QPointF(0, area.height() / 4), area.center() + QPointF(0, area.height() / 4 + 10));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !input.hasFloatingChat(); }));

    openFloating();
    gui.click(gui.waitForItem(QStringLiteral("floatingChat_expand")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return input.currentTab() == 3 && !input.hasFloatingChat(); }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("¿Cuánto gasté en café?")) != nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In Spanish there is no dictation: holding the bar's microphone says so at once and never
// shows the listening waveform; the release leaves nothing running.
TEST(AssistantInputJourney, HoldingTheMicrophoneInSpanishSaysDictationIsUnavailable)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    QQuickItem* mic = gui.waitForItem(QStringLiteral("holdToTalkButton"));
    ASSERT_NE(mic, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, mic));
    const QString reason = mic->property("controller").value<QObject*>()->property("unavailableMessage").toString();
    ASSERT_FALSE(reason.isEmpty());

    const QPoint centre = GuiDriver::rect(mic).center().toPoint();
    QTest::mousePress(gui.window(), Qt::LeftButton, {}, centre);
    GuiDriver::settle(400);
    EXPECT_FALSE(gui.assistantInput().isListening());
    EXPECT_NE(gui.waitForText(reason, 1000), nullptr) << "said at once, while the button is held";
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Escuchando tu petición...")), nullptr);
    gui.screenshot(QStringLiteral("assistant-dictation-unavailable"));
    QTest::qWait(800);
    QTest::mouseRelease(gui.window(), Qt::LeftButton, {}, centre);
    GuiDriver::settle(400);
    EXPECT_FALSE(gui.assistantInput().isListening());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
