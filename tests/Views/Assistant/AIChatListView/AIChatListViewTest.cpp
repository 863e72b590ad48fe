/*
 * Shows the chat list screen in a real window and drives it through its view-model. Conversations
 * and messages go into the fixture's context, and `load` builds the view-model over that context,
 * hands it its services, loads the QML and takes a first screenshot. The tests then call the
 * view-model as the screen's controls would and look items up by object name to see what is
 * visible. Each test ends by requiring that the QML engine gave no warnings, so a broken binding
 * fails a test whose other checks pass.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/Text.h"
#include "Support/QmlTesting.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Assistant/AssistantFixture.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

using testing_support::findItem;

class ChatListScreen : public AssistantFixture {
protected:
    // The QML objects go first because they hold the view-model by raw pointer. The view-model
    // goes next, while the context, tasks, board and settings it was built from are still there
    // for the base class to take down. `item` points into `loaded` and must not be used after
    // this.
    void TearDown() override
    {
        loaded = {};
        vm.reset();
        AssistantFixture::TearDown();
    }
    // Both dates are the same moment, `daysAgo` times 86400 seconds before now: 3 gives 259200
    // seconds back. The tests save the context themselves afterwards.
    AIChatSession* conversation(const QString& title, double daysAgo)
    {
        const Date at = Date::now().addingTimeInterval(-daysAgo * 86400);
        return add(new AIChatSession(title, at, at));
    }
    void message(AIChatSession* s, const QString& text, bool isUser)
    {
        auto* m = add(new AIChatMessage(AIChatMessage::Params { text, isUser, false }));
        // The date follows the conversation rather than the clock, so a message stays one minute
        // after its conversation's start however old that is.
        m->date = s->createdAt.get().addingTimeInterval(60);
        m->session = s;
    }
    QQuickItem* load(const QString& screenshot)
    {
        vm = std::make_unique<AIChatListViewModel>(context(), *tasks, board, settings);
        ServicesLookup::hand(*vm, engine);
        handInput(*vm);
        handTabBar(*vm);
        loaded = testing_support::loadQml(QStringLiteral("Assistant/AIChatListView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } }, nullptr, [this](QQmlEngine& qml) {
                giveInput(qml);
                giveTabBar(qml);
            });
        // These are EXPECTs because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The caller asserts on the returned item instead, which is null when the
        // root object is not a QQuickItem.
        EXPECT_QML_LOADS_CLEANLY(loaded);
        item = qobject_cast<QQuickItem*>(loaded.object.get());
        if (item) {
            EXPECT_TRUE(testing_support::showAndCapture(window, item, screenshot));
        }
        return item;
    }
    void capture(const QString& name)
    {
        // Gives the event loop 50 ms to apply bindings and draw before the window is grabbed.
        // Saving fails if the screenshots folder does not exist, since QImage creates no folders.
        QTest::qWait(50);
        EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png")));
    }
    bool shown(const char* name) const
    {
        // `isVisible` is false too when a parent is hidden. An item that was never created also
        // counts as not shown, so the name must match the object name exactly.
        QQuickItem* found = findItem(item, QString::fromLatin1(name));
        return found && found->isVisible();
    }

    // Declared before `loaded`, so that member destruction, which runs in reverse, also releases
    // the QML objects before the view-model.
    std::unique_ptr<AIChatListViewModel> vm;
    testing_support::QmlLoadResult loaded;
    QQuickWindow window;
    QQuickItem* item = nullptr;
};

TEST_F(ChatListScreen, RowsEmptySearchAndRenameLoadCleanly)
{
    AIChatSession* plan = conversation(QStringLiteral("Plan de ahorro para el viaje de fin de año con la familia y amigos"), 1);
    message(plan, QStringLiteral("¿Cuánto debo ahorrar cada mes para juntar $30,000 antes de diciembre?"), true);
    AIChatSession* cards = conversation(QStringLiteral("Tarjetas"), 3);
    message(cards, QStringLiteral("Tu tarjeta Oro corta el día 5 y tu pago vence el 25; te conviene ahorrar antes."), false);
    ASSERT_TRUE(context().save());
    ASSERT_NE(load(QStringLiteral("chat-list-rows")), nullptr);
    EXPECT_TRUE(shown("chatList"));
    EXPECT_TRUE(shown("chatRow_" + Text::uuidString(plan->id).toLatin1()));
    EXPECT_FALSE(shown("chatListEmptyState"));

    // The word is in both messages and in neither title: "Tarjetas" can match by its message
    // alone, which is why its row must show an excerpt.
    vm->setSearchText(QStringLiteral("ahorrar"));
    capture(QStringLiteral("chat-list-search"));
    QQuickItem* row = findItem(item, QStringLiteral("chatRow_") + Text::uuidString(cards->id));
    ASSERT_NE(row, nullptr);
    QQuickItem* excerpt = findItem(row, QStringLiteral("chatRowExcerpt"));
    ASSERT_NE(excerpt, nullptr);
    EXPECT_TRUE(excerpt->isVisible());

    // The spaces are kept on purpose: the empty-search message quotes the text as typed.
    vm->setSearchText(QStringLiteral(" zzz "));
    EXPECT_TRUE(shown("chatListEmptySearch"));
    EXPECT_FALSE(shown("chatList"));
    EXPECT_EQ(findItem(item, QStringLiteral("emptySearchMessage"))->property("text").toString(),
        QStringLiteral("No se encontraron chats o mensajes que coincidan con \" zzz \"."));
    capture(QStringLiteral("chat-list-empty-search"));
    // The rename below needs the list back, and with " zzz " it has no rows.
    vm->setSearchText({});

    vm->startRename(Text::uuidString(cards->id));
    // Looked up as a plain QObject because a popup is not a QQuickItem, so a search over items
    // would not reach it.
    QObject* alert = loaded.object->findChild<QObject*>(QStringLiteral("renameChatAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([alert] { return alert->property("opened").toBool(); }, 1000));
    capture(QStringLiteral("chat-list-rename"));
    vm->cancelRename();
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// Many long conversations settle without a binding loop as the list narrows and widens in both
// themes, as its rows are rebuilt on screen and as a conversation is added.
TEST_F(ChatListScreen, RowsSettleWhenNarrowedWidenedAndRethemed)
{
    for (int i = 0; i < 24; ++i) {
        AIChatSession* s = conversation(QStringLiteral("Plan de ahorro para el viaje de fin de año con la familia %1").arg(i), i + 1);
        message(s, QStringLiteral("¿Cuánto debo ahorrar cada mes para juntar $30,000 antes de diciembre con mi tarjeta Oro?"), i % 2 == 0);
    }
    ASSERT_TRUE(context().save());
    ASSERT_NE(load(QStringLiteral("chat-list-long")), nullptr);
    // The rows rebuilt while shown: a search and its clearing.
    testing_support::resizeAcrossWidthsAndThemes(window, item, [&](bool dark) { loaded.styling->setDarkAppearance(dark); }, [&] {
        // Every title holds "ahorro", so the search rebuilds a long list rather than an empty one.
        vm->setSearchText(QStringLiteral("ahorro"));
        vm->setSearchText({});
    });
    AIChatSession* added = conversation(QStringLiteral("Otra conversación con un título que no cabe en una línea"), 0);
    message(added, QStringLiteral("Hola"), true);
    ASSERT_TRUE(context().save());
    // The conversation was saved after the screen was shown, so its row needs time to appear
    // before the warnings are read.
    QTest::qWait(100);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(ChatListScreen, TheEmptyStateOpensANewChatWhoseEditGoesToTheRaisedInput)
{
    ASSERT_NE(load(QStringLiteral("chat-list-empty")), nullptr);
    EXPECT_TRUE(shown("chatListEmptyState"));
    EXPECT_FALSE(shown("chatList"));

    // Nothing is stored yet, so the chat opens without a conversation and shows its welcome.
    vm->openNewChat();
    QQuickItem* chat = findItem(item, QStringLiteral("aiChatDetailView"));
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(shown("chatWelcome"));
    EXPECT_TRUE(assistantInput->isViewingChatDetail());
    capture(QStringLiteral("chat-list-new-chat"));

    // An edit hides the tab bar; its end brings the bar back.
    tabBar->setBarAttached(true);
    AIChatSession* s = conversation(QStringLiteral("Charla"), 0);
    message(s, QStringLiteral("hola"), true);
    ASSERT_TRUE(context().save());
    // The new conversation is given to the open chat directly, without going through a row of the
    // list.
    vm->chatViewModel()->setSession(s);
    vm->chatViewModel()->startEditing(Text::uuidString(s->safeMessages().value(0)->id));
    EXPECT_TRUE(tabBar->isHidden());
    // The message being edited goes to the raised input, which opens.
    EXPECT_EQ(assistantInput->promptText(), QStringLiteral("hola"));
    EXPECT_TRUE(assistantInput->isKeyboardActive());
    vm->chatViewModel()->cancelEditing();
    EXPECT_FALSE(tabBar->isHidden());
    tabBar->setBarAttached(false);

    vm->closeChat();
    // The list takes the place of the empty state seen at the start, because a conversation has
    // been stored meanwhile.
    EXPECT_TRUE(shown("chatList"));
    EXPECT_FALSE(assistantInput->isViewingChatDetail());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
