/*
 * Drives the assistant's chat list and an open conversation through real clicks, keys and drags.
 * It checks the outcome on three levels: what is drawn, what the view model reports, and what the
 * store holds. Each test seeds conversations into the driver's store before opening the window,
 * then takes the view model off the QML item to read its state. User actions take effect over
 * several event loop turns, so most results are polled with `waitFor` rather than read once.
 * Within a test the steps build on each other: a rename, a prompt or a closed input leaves the
 * state the next step starts from.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/FinanceAIService.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Styling/AssistantInputState.h"

using testing_support::GuiDriver;

namespace {

// Creates a session holding one message from the user, both dated `daysAgo` days back, and returns
// the session so tests can build row names from its id. The ages decide the row order, so give
// each conversation a different one.
AIChatSession* seedConversation(ModelContext& store, const QString& title, double daysAgo, const QString& text)
{
    // Whole days in seconds: 3 gives now minus 259,200 s.
    const Date at = Date::now().addingTimeInterval(-daysAgo * 86400);
    auto* session = store.insert(new AIChatSession(title, at, at));
    auto* message = store.insert(new AIChatMessage(text, true));
    message->date = at;
    // Tests read the messages back through the session's `safeMessages()`, so an unlinked message
    // would be missing there.
    message->session = session;
    return session;
}

class ChatListJourney : public ::testing::Test {
protected:
    // Tests hand its address to a `GuiDriver` local to the test body. As a fixture member it is
    // destroyed after that local, so the pointer stays valid for the driver's whole life.
    ScriptedLanguageModel model;
};

} // namespace

// Tab 3 lists the conversations: a row opens its chat and the back button returns; the
// search filters as typed; the row's menu renames; a prompt typed on the list goes to the
// first conversation; a full swipe deletes.
TEST_F(ChatListJourney, ListSearchOpenRenameAndPrompt)
{
    GuiDriver gui;
    gui.assistant().setLanguageModel(&model);
    // One day old against three, so this conversation is the first row. That matters again further
    // down, where the typed prompt is expected to land in the first conversation.
    AIChatSession* budget = seedConversation(gui.store(), QStringLiteral("Presupuesto"), 1, QStringLiteral("¿Cómo va mi presupuesto?"));
    AIChatSession* trip = seedConversation(gui.store(), QStringLiteral("Viaje"), 3, QStringLiteral("Quiero ahorrar para un viaje"));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(screen, nullptr);
    // The cast yields null if the property holds another type, hence the assertion before any use
    // of `list`.
    auto* list = qobject_cast<AIChatListViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    QQuickItem* tripRow = gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(trip->id));
    QQuickItem* budgetRow = gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(budget->id));
    ASSERT_NE(tripRow, nullptr);
    ASSERT_NE(budgetRow, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(tripRow));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, tripRow));
    EXPECT_TRUE(testing_support::apart(tripRow, budgetRow));
    // Window y grows downwards, so the smaller top is the higher row.
    EXPECT_LT(GuiDriver::rect(budgetRow).top(), GuiDriver::rect(tripRow).top()) << "newest first";
    EXPECT_TRUE(testing_support::reachable(gui, tripRow));
    gui.screenshot(QStringLiteral("gui-chat-list"));

    // A row opens its conversation; the back button returns to the list.
    gui.click(tripRow);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->navigation() == AIChatListViewModel::Navigation::StoredChat; }));
    EXPECT_EQ(list->selectedSessionId(), trip->id.get());
    QQuickItem* chat = gui.waitForItem(QStringLiteral("aiChatDetailView"));
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([chat] { return chat->isVisible(); }));
    EXPECT_TRUE(gui.waitForText(QStringLiteral("Quiero ahorrar para un viaje")) != nullptr);
    gui.screenshot(QStringLiteral("gui-chat-list-open"));
    gui.click(gui.waitForItem(QStringLiteral("chatBackButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->navigation() == AIChatListViewModel::Navigation::List; }));

    // Typing in the search field filters the rows.
    gui.click(gui.waitForItem(QStringLiteral("chatSearchField")));
    gui.type(QStringLiteral("ahorrar"));
    // "ahorrar" is in neither title, only in the message of "Viaje", so a count of 1 shows that
    // message text is searched as well.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->sessions()->count() == 1; }));
    EXPECT_EQ(list->searchText(), QStringLiteral("ahorrar"));
    gui.screenshot(QStringLiteral("gui-chat-list-search"));
    // Clearing the filter is needed for the next step: it right-clicks the "Presupuesto" row,
    // which the search had removed.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(list->searchText().isEmpty());

    // The row's menu renames; Enter saves the typed name.
    gui.rightClick(gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(budget->id)));
    ASSERT_NE(gui.openPopup(QStringLiteral("chatRowMenu")), nullptr);
    EXPECT_EQ(list->navigation(), AIChatListViewModel::Navigation::List) << "the menu opens on the list";
    gui.click(gui.waitForItem(QStringLiteral("chatRenameItem")));
    ASSERT_NE(gui.openPopup(QStringLiteral("renameChatAlert")), nullptr);
    EXPECT_EQ(list->newSessionName(), QStringLiteral("Presupuesto"));
    // Selects the prefilled name so that typing replaces it; otherwise the new text would be added
    // to "Presupuesto".
    gui.key(Qt::Key_A, Qt::ControlModifier);
    gui.type(QStringLiteral("Gastos de mayo"));
    gui.screenshot(QStringLiteral("gui-chat-list-rename"));
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return budget->title.get() == QStringLiteral("Gastos de mayo"); }));
    EXPECT_FALSE(list->showingRenameAlert());
    EXPECT_EQ(list->navigation(), AIChatListViewModel::Navigation::List);

    // A prompt typed in the bar over the tab bar opens the first conversation, which sends it.
    gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("elevatedInputField")), nullptr);
    GuiDriver::settle(300);
    gui.type(QStringLiteral("Hola de nuevo"));
    gui.key(Qt::Key_Return);
    // The renamed conversation is still the newest, so it is the one expected to open.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->selectedSessionId() == budget->id.get(); }));
    // Selecting the conversation and storing the message are separate effects, so the messages are
    // scanned afresh on each poll.
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        for (const AIChatMessage* m : budget->safeMessages())
            if (m->text.get() == QStringLiteral("Hola de nuevo"))
                return true;
        return false;
    }));

    // Escape closes the raised input only; back on the list, a full swipe to the left deletes
    // a conversation with no question.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !gui.assistantInput().isKeyboardActive(); }));
    // Guards against one Escape doing two things: the input is closed, yet the conversation must
    // still be open.
    EXPECT_NE(list->navigation(), AIChatListViewModel::Navigation::List);
    GuiDriver::settle(300);
    gui.click(gui.waitForItem(QStringLiteral("chatBackButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->navigation() == AIChatListViewModel::Navigation::List; }));
    QQuickItem* row = gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(trip->id));
    ASSERT_NE(row, nullptr);
    const QRectF at = GuiDriver::rect(row);
    // Swipes at mid-height from 30 px inside the right edge to 30 px inside the left one. For a
    // row spanning x 0 to 400 the pointer goes from 370 to 30.
    gui.drag(QPointF(at.right() - 30, at.center().y()), QPointF(at.left() + 30, at.center().y()));
    gui.screenshot(QStringLiteral("gui-chat-list-swipe"));
    // Two conversations were seeded, so one is left. The fetch below confirms that the store lost
    // it too, not just the list.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->sessions()->storedCount() == 1; }));
    EXPECT_EQ(gui.store().fetch<AIChatSession>().size(), 1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// From the search field Tab reaches the conversations' rows, one after another, and Enter opens
// the focused one.
TEST_F(ChatListJourney, RowsAreReachedWithTabAndOpenedWithEnter)
{
    GuiDriver gui;
    gui.assistant().setLanguageModel(&model);
    AIChatSession* budget = seedConversation(gui.store(), QStringLiteral("Presupuesto"), 1, QStringLiteral("¿Cómo va mi presupuesto?"));
    AIChatSession* trip = seedConversation(gui.store(), QStringLiteral("Viaje"), 3, QStringLiteral("Quiero ahorrar para un viaje"));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(screen, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    const QString budgetRow = QStringLiteral("chatRow_") + Text::uuidString(budget->id);
    const QString tripRow = QStringLiteral("chatRow_") + Text::uuidString(trip->id);
    ASSERT_NE(gui.waitForItem(tripRow), nullptr);
    // Focus may sit on an item nested in the row, so this climbs the parents until a row's name is
    // found. With no focus item, or none inside a row, it returns an empty string.
    const auto focusedRow = [&]() -> QString {
        for (QQuickItem* item = gui.window()->activeFocusItem(); item; item = item->parentItem())
            if (item->objectName().startsWith(QStringLiteral("chatRow_")))
                return item->objectName();
        return {};
    };
    gui.click(gui.waitForItem(QStringLiteral("chatSearchField")));
    QStringList reached;
    // Four presses for two rows leave room for stops on other controls in between. The loop ends
    // as soon as the second row is reached, so focus stays there for the Enter below.
    for (int press = 0; press < 4 && reached.size() < 2; ++press) {
        gui.key(Qt::Key_Tab);
        const QString row = focusedRow();
        if (!row.isEmpty() && !reached.contains(row))
            reached.append(row);
    }
    EXPECT_EQ(reached, (QStringList { budgetRow, tripRow })) << "Tab does not walk the rows, newest first";
    // Enter acts on whatever has focus, so the test stops here if that is not the "Viaje" row.
    ASSERT_EQ(focusedRow(), tripRow);
    gui.screenshot(QStringLiteral("gui-chat-list-row-focus"));
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return list->selectedSessionId() == trip->id; })) << "Enter did not open the row";
    EXPECT_NE(gui.waitForItem(QStringLiteral("chatPage")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In a conversation the raised message field sits above the tab bar while it shows: a click
// on "Inicio" reaches the home tab, not the field. Editing a sent message slides the bar away,
// and the field then takes its place: what is drawn there is what a click reaches.
TEST_F(ChatListJourney, TheTabBarStaysReachableWhileTheMessageFieldHasFocus)
{
    GuiDriver gui;
    AIChatSession* trip = seedConversation(gui.store(), QStringLiteral("Viaje"), 3, QStringLiteral("Quiero ahorrar para un viaje"));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* row = gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(trip->id));
    ASSERT_NE(row, nullptr);
    gui.click(row);
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatDetailView"));
    ASSERT_NE(screen, nullptr);
    GuiDriver::settle(400);
    QQuickItem* home = gui.waitForItem(QStringLiteral("tabButton0"));
    ASSERT_NE(home, nullptr);
    // A copy of the tab's resting place. Later checks compare fresh measurements of `home` against
    // it.
    const QRectF homeRect = GuiDriver::rect(home);
    // Raises the message field if it is not already up and waits until it has focus. It returns
    // null when the field never appears, and a lambda returning a value cannot use `ASSERT_*`, so
    // callers must assert on the result.
    const auto openField = [&]() -> QQuickItem* {
        if (!gui.assistantInput().isKeyboardActive())
            gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
        QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
        EXPECT_TRUE(field && GuiDriver::waitFor([field] { return field->hasActiveFocus(); }));
        // Callers measure the field right away, so its movement has to be over.
        GuiDriver::settle(600);
        return field;
    };
    QQuickItem* field = openField();
    ASSERT_NE(field, nullptr);
    gui.screenshot(QStringLiteral("gui-chat-field-focused"));
    EXPECT_EQ(GuiDriver::rect(home), homeRect) << "the tab bar moved";
    EXPECT_LE(GuiDriver::rect(field).bottom(), homeRect.top()) << "the field covers the tab bar";
    EXPECT_TRUE(testing_support::reachable(gui, home));

    // Editing a sent message: the bar slides out of the window and the field is drawn where it was.
    auto* chat = qobject_cast<AIChatDetailViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(chat, nullptr);
    QString sent;
    // Keeps the id of the last message sent by the user; the seeded one is enough. An empty result
    // would leave nothing to edit.
    for (const AIChatMessage* m : trip->safeMessages())
        if (m->isUser)
            sent = Text::uuidString(m->id);
    ASSERT_FALSE(sent.isEmpty());
    chat->startEditing(sent);
    // Out of view means that the tab's top is at or below the window's bottom edge: in a window
    // 800 high, a top of 800 or more.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::rect(home).top() >= gui.window()->height(); })) << "the bar stayed in view";
    QQuickItem* bar = gui.item(QStringLiteral("elevatedInputBar"));
    ASSERT_NE(bar, nullptr);
    // The point takes its y from the bar itself, so `contains` tests only that the bar spans the
    // tab's horizontal centre. The second condition tests that it reaches down into the strip the
    // tab bar left.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::rect(bar).contains(QPointF(homeRect.center().x(), GuiDriver::rect(bar).center().y()))
                                             && GuiDriver::rect(bar).bottom() > homeRect.top(); }));
    chat->cancelEditing();
    // Must be the exact former rectangle, since the last click aims at its centre.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::rect(home) == homeRect; })) << "the bar did not come back";

    // Cancelling the edit may or may not leave the input raised; `openField` copes with both.
    field = openField();
    ASSERT_NE(field, nullptr);
    EXPECT_LE(GuiDriver::rect(field).bottom(), homeRect.top());
    // Clicks a point, not the item, so that anything lying over the tab would take the click and
    // fail the test.
    gui.click(homeRect.center());
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        // Looked up again on each poll, and a null result just means not yet.
        QQuickItem* homeRoot = gui.item(QStringLiteral("tabRoot0"));
        return homeRoot && homeRoot->isVisible();
    })) << "the click on Inicio did not reach the home tab";
}
