/*
 * Tests the list of stored conversations: its order, search, excerpts, renaming and deletion, and
 * the way notifications open a chat or pass a prompt to one. Conversations are placed in time by
 * how many days ago they were created, then saved with saveSetup(), and list() builds the view
 * model on first use. From there a test calls the list directly or posts on the shared board, and
 * settle() lets saved changes reach the list. A prompt chooses a chat at once but is sent when
 * that chat's own view model appears, so tests call appeared() by hand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Assistant/AIChatListView/ChatListSearch.h"
#include "Views/Assistant/AssistantFixture.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// Date intervals are given in seconds, so day counts are multiplied by this.
constexpr double day = 86400;

class ChatList : public AssistantFixture {
protected:
    void TearDown() override
    {
        // The view model uses the settings and the base fixture's objects, so it goes first. The
        // sort key is then cleared, because a stored choice would change the default order that
        // other tests expect.
        vm.reset();
        settings.reset(AppSettings::Key::chatListSortOption);
        AssistantFixture::TearDown();
    }
    // Built on first use and not in SetUp, so a test can fill the store or reopen it read-only
    // beforehand. A list that does not exist yet hears no notifications, so tests that begin by
    // posting call list() once before.
    AIChatListViewModel& list()
    {
        if (!vm) {
            vm = std::make_unique<AIChatListViewModel>(context(), *tasks, board, settings);
            handInput(*vm);
            ServicesLookup::hand(*vm, engine);
            handTabBar(*vm);
        }
        return *vm;
    }
    // A conversation created `createdDaysAgo` days ago and not touched since.
    AIChatSession* conversation(const QString& title, double createdDaysAgo)
    {
        // Creation and update get the same date; a test that wants a later change sets updatedAt
        // itself.
        const Date at = Date::now().addingTimeInterval(-createdDaysAgo * day);
        return add(new AIChatSession(title, at, at));
    }
    AIChatMessage* message(AIChatSession* s, const QString& text, double daysAgo, bool isUser = true, bool isSystem = false)
    {
        auto* m = add(new AIChatMessage(AIChatMessage::Params { text, isUser, isSystem }));
        m->date = Date::now().addingTimeInterval(-daysAgo * day);
        m->session = s;
        return m;
    }
    // Titles in the order shown, after sorting and search. Calling it also builds the list when
    // there is none.
    QStringList titles()
    {
        QStringList out;
        for (const AIChatSession* s : list().sortedAndFilteredSessions())
            out.append(s->title);
        return out;
    }
    static QString idOf(const AIChatSession* s) { return Text::uuidString(s->id); }
    // Reads the test's own object and not a fresh context, so messages sent by an opened chat are
    // seen at once. The context messages a send stores are left out, which makes the size the
    // number of questions.
    QList<AIChatMessage*> userMessages(const AIChatSession* s)
    {
        QList<AIChatMessage*> out;
        for (AIChatMessage* m : s->safeMessages())
            if (m->isUser && !m->isSystem)
                out.append(m);
        return out;
    }

    std::unique_ptr<AIChatListViewModel> vm;
};

TEST_F(ChatList, BothOrdersNewestFirstAndTheStoredSortText)
{
    // A: created 20 days ago, last message 10 days ago. B: created 15 days ago, untouched.
    // C: created 30 days ago, no messages, renamed 5 days ago.
    AIChatSession* a = conversation(QStringLiteral("A"), 20);
    message(a, QStringLiteral("hola"), 10);
    conversation(QStringLiteral("B"), 15);
    conversation(QStringLiteral("C"), 30)->updatedAt = Date::now().addingTimeInterval(-5 * day);
    saveSetup();

    EXPECT_EQ(list().sortOption(), QStringLiteral("lastModified"));
    // The last activity counts: C was renamed 5 days ago, A got a message 10 days ago and B has
    // nothing newer than its creation 15 days ago. By creation it is B at 15, A at 20 and C at 30.
    EXPECT_EQ(titles(), (QStringList { "C", "A", "B" }));
    list().setSortOption(QStringLiteral("createdAt"));
    EXPECT_EQ(settings.chatListSortOption(), QStringLiteral("createdAt"));
    EXPECT_EQ(titles(), (QStringList { "B", "A", "C" }));
    const QVariantList menu = list().sortOptions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].toMap().value("icon").toString(), QStringLiteral("clock.arrow.circlepath"));
    // The option in use shows a checkmark in place of its own icon; the other keeps its icon.
    EXPECT_EQ(menu[1].toMap().value("icon").toString(), QStringLiteral("checkmark"));

    // Only the two raw texts are chosen; another stored text reads as lastModified and stays.
    list().setSortOption(QStringLiteral("title"));
    EXPECT_EQ(settings.chatListSortOption(), QStringLiteral("createdAt"));
    // "CreatedAt" differs from the known text by one capital, which is enough to fall back.
    // Reading must not rewrite the setting, so the stored text is compared again after the list
    // has been sorted.
    for (const QString& stored : { QStringLiteral("CreatedAt"), QString() }) {
        settings.setChatListSortOption(stored);
        EXPECT_EQ(list().currentSort(), ChatSortOption::lastModified);
        EXPECT_EQ(titles(), (QStringList { "C", "A", "B" }));
        EXPECT_EQ(settings.chatListSortOption(), stored);
    }
    EXPECT_EQ(ChatSort::fromRawValue(QStringLiteral("createdAt")), ChatSortOption::createdAt);
    // Under the last-activity order the date line starts with this label, which is eight
    // characters long with its space.
    EXPECT_EQ(list().sessions()->dateLineAt(0).left(8), QStringLiteral("Último: "));
}

TEST_F(ChatList, SearchTrimsIgnoresCaseAndSkipsSystemMessages)
{
    AIChatSession* plan = conversation(QStringLiteral("Plan de Ahorro"), 1);
    AIChatSession* credit = conversation(QStringLiteral("Crédito"), 2);
    AIChatSession* reply = conversation(QStringLiteral("Dudas"), 3);
    message(reply, QStringLiteral("Tu meta de ahorro va al 40%"), 3, false);
    // The word occurs only in a system message, which the user never sees, so this conversation
    // must not be found.
    AIChatSession* hidden = conversation(QStringLiteral("Contexto"), 4);
    message(hidden, QStringLiteral("ahorro total: 100"), 4, false, true);
    saveSetup();

    EXPECT_EQ(list().content(), AIChatListViewModel::Content::List);
    list().setSearchText(QStringLiteral("  ahorro "));
    EXPECT_EQ(titles(), (QStringList { "Plan de Ahorro", "Dudas" }));
    list().setSearchText(QStringLiteral("AHORRO"));
    EXPECT_EQ(titles(), (QStringList { "Plan de Ahorro", "Dudas" }));
    // A title hit has no excerpt; a message hit shows its excerpt and who wrote it.
    ChatSessionListModel& rows = *list().sessions();
    // Row 0 matched by title and row 1 by message, in the default order of 1 and 3 days ago.
    EXPECT_TRUE(rows.excerptAt(0).isEmpty());
    EXPECT_EQ(rows.excerptAt(1), QStringLiteral("Tu meta de ahorro va al 40%"));
    EXPECT_EQ(rows.data(rows.index(1), ChatSessionListModel::ExcerptIconRole).toString(), QStringLiteral("sparkles"));

    // Accents count for nothing.
    list().setSearchText(QStringLiteral("credito"));
    EXPECT_EQ(titles(), (QStringList { "Crédito" }));
    // The whole query must occur in the text: "creditos" is longer than the title by one letter
    // and matches nothing.
    list().setSearchText(QStringLiteral("creditos"));
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_EQ(list().content(), AIChatListViewModel::Content::EmptySearch);
    list().setSearchText(QStringLiteral(" nada "));
    // The search is trimmed for matching, but the message quotes it as typed, spaces included.
    EXPECT_EQ(list().emptySearchMessage(), QStringLiteral("No se encontraron chats o mensajes que coincidan con \" nada \"."));
    appLanguage.setLanguage(AppLanguage::English);
    // The texts are made on each call, so a change of language shows without building the list
    // again.
    EXPECT_EQ(list().emptySearchMessage(), QStringLiteral("No chats or messages match \" nada \"."));
    EXPECT_EQ(list().sortOptions()[0].toMap().value("title").toString(), QStringLiteral("Last message"));
    appLanguage.setLanguage(AppLanguage::Spanish);
    // A search of blanks counts as no search: all four conversations return, and the content is
    // the list and not an empty result.
    list().setSearchText(QStringLiteral(" \n "));
    EXPECT_EQ(titles().size(), 4);
    EXPECT_EQ(list().content(), AIChatListViewModel::Content::List);

    // The list follows the store: a new message is searched at once.
    message(credit, QStringLiteral("Plan de pagos"), 0);
    saveSetup();
    settle();
    list().setSearchText(QStringLiteral("plan"));
    EXPECT_EQ(titles(), (QStringList { "Crédito", "Plan de Ahorro" }));
    EXPECT_EQ(rows.data(rows.index(0), ChatSessionListModel::ExcerptIconRole).toString(), QStringLiteral("person.fill"));
    (void)plan;
}

// A title or message written decomposed is found by the composed query and the reverse.
TEST_F(ChatList, DecomposedAndComposedSpellingsFindEachOther)
{
    // The composed form has one code point for the accented letter, the other has a plain e
    // followed by a combining accent. They look alike but are unequal as strings, so a plain
    // comparison would miss one of them.
    const QString composed = QStringLiteral("Cr\u00e9dito Oro");
    const QString decomposed = QStringLiteral("Cre\u0301dito Oro");
    conversation(decomposed, 1);
    AIChatSession* talk = conversation(QStringLiteral("Dudas"), 2);
    message(talk, QStringLiteral("Pagar la ") + composed + QStringLiteral(" antes del corte"), 2, false);
    saveSetup();
    // The first conversation matches by title and the second by message, so each query tests both.
    // The last one differs in a base letter and not in an accent, and must find nothing.
    const struct {
        QString query;
        QStringList titles;
    } cases[] = {
        { composed, { decomposed, QStringLiteral("Dudas") } },
        { decomposed, { decomposed, QStringLiteral("Dudas") } },
        { QStringLiteral("CR\u00c9DITO"), { decomposed, QStringLiteral("Dudas") } },
        { QStringLiteral("credito"), { decomposed, QStringLiteral("Dudas") } },
        { QStringLiteral("CREDITO oro"), { decomposed, QStringLiteral("Dudas") } },
        { QStringLiteral("  crédito  "), { decomposed, QStringLiteral("Dudas") } },
        { QStringLiteral("credita"), {} },
    };
    for (const auto& c : cases) {
        list().setSearchText(c.query);
        EXPECT_EQ(titles(), c.titles) << c.query.toStdString();
    }
    for (const QString& query : { decomposed, QStringLiteral("credito oro") }) {
        list().setSearchText(query);
        // Row 1 is the message hit. Its excerpt has to run on past the match, whichever spelling
        // the query used.
        EXPECT_TRUE(list().sessions()->excerptAt(1).contains(QStringLiteral("antes del corte"))) << list().sessions()->excerptAt(1).toStdString();
    }
}

// The excerpt takes up to 20 characters before the hit and 45 after it, with dots on a side where
// text was cut. Without a hit it is the first 60 characters, with no dots.
TEST_F(ChatList, TheSnippetWindowCountsCharactersAsSeen)
{
    const QString twenty = QStringLiteral("abcdefghijklmnopqrst");
    const QString hundred = QString(QStringLiteral("0123456789")).repeated(10);
    // The hit stands at 50 and ends at 53, so the window runs from 30 to 98: 20 + 3 + 45
    // characters. Text remains on both sides, hence dots at both ends.
    const QString twoHundred = QString(QLatin1Char('x')).repeated(50) + QStringLiteral("HIT") + QString(QLatin1Char('y')).repeated(147);
    struct Case {
        QString text;
        QString query;
        QString expected;
    };
    // The family emoji takes 8 UTF-16 units and the accented pair takes 2. Counted by units, the
    // window would hold fewer of them and could cut one in half: 60 accented letters are 120 units
    // here.
    const Case cases[] = {
        { QStringLiteral("Hola"), QStringLiteral("xyz"), QStringLiteral("Hola") },
        { hundred, QStringLiteral("zz"), hundred.left(60) },
        // Short text around a hit: whole, trimmed, no dots.
        { QStringLiteral("  Tengo un presupuesto corto "), QStringLiteral("presupuesto"), QStringLiteral("Tengo un presupuesto corto") },
        // 20 before, 45 after, dots on both sides.
        { twoHundred, QStringLiteral("hit"), QStringLiteral("...") + twoHundred.mid(30, 20 + 3 + 45) + QStringLiteral("...") },
        // A hit at the end: dots in front only; a window starting on a space loses it.
        { twenty + QStringLiteral("     ") + twenty + QStringLiteral("fin"), QStringLiteral("fin"), QStringLiteral("...") + twenty + QStringLiteral("fin") },
        // Other letter case; the text keeps its own letters.
        { QStringLiteral("Tu presupuesto de marzo"), QStringLiteral("PRESUPUESTO"), QStringLiteral("Tu presupuesto de marzo") },
        // An emoji or an accented letter of two code points counts once.
        { QString::fromUtf8("👨‍👩‍👧").repeated(30) + QStringLiteral("meta"), QStringLiteral("meta"),
            QStringLiteral("...") + QString::fromUtf8("👨‍👩‍👧").repeated(20) + QStringLiteral("meta") },
        { QString::fromUtf8("e\u0301").repeated(70), QStringLiteral("q"), QString::fromUtf8("e\u0301").repeated(60) },
        // A query without its accents finds the hit in the composed text.
        { twoHundred.left(50) + QStringLiteral("Café de la mañana") + twoHundred.mid(53), QStringLiteral("cafe DE la manana"),
            QStringLiteral("...") + twoHundred.mid(30, 20) + QStringLiteral("Café de la mañana") + twoHundred.mid(53, 45) + QStringLiteral("...") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatListSearch::matchingSnippet(c.text, c.query), c.expected) << c.text.toStdString();
}

TEST_F(ChatList, RenameKeepsTheNameAsTypedRefusesBlanksAndResorts)
{
    AIChatSession* old = conversation(QStringLiteral("Viejo"), 10);
    conversation(QStringLiteral("Nuevo"), 1);
    saveSetup();
    EXPECT_EQ(titles(), (QStringList { "Nuevo", "Viejo" }));

    // A refused name still closes the alert, so each round has to start the rename again. The
    // field is filled with the current title every time, not with the blank left from the round
    // before.
    for (const QString& blank : { QStringLiteral("   "), QStringLiteral("\n\n"), QString() }) {
        list().startRename(idOf(old));
        EXPECT_TRUE(list().showingRenameAlert());
        EXPECT_EQ(list().newSessionName(), QStringLiteral("Viejo"));
        list().setNewSessionName(blank);
        EXPECT_FALSE(list().saveRename());
        EXPECT_FALSE(list().showingRenameAlert());
        EXPECT_EQ(old->title.get(), QStringLiteral("Viejo"));
    }
    // Counts saves that reached the data after the setup. It is still 0, so a refused rename saves
    // nothing at all.
    EXPECT_EQ(dataChanges, 0);

    // Under the creation order the renamed chat stays where it was.
    list().setSortOption(QStringLiteral("createdAt"));
    // Moves the clock on, so the new updatedAt can be told apart from the old one and checked
    // exactly.
    Clock::pin(Date::now().addingTimeInterval(60));
    list().startRename(idOf(old));
    list().setNewSessionName(QStringLiteral("  Mi plan "));
    EXPECT_TRUE(list().saveRename());
    EXPECT_TRUE(list().newSessionName().isEmpty());
    settle();
    EXPECT_EQ(dataChanges, 1);
    // The spaces around the name are kept. Blanks are trimmed only to decide whether there is a
    // name.
    EXPECT_EQ(freshContext()->fetchById<AIChatSession>(old->id)->title.get(), QStringLiteral("  Mi plan "));
    EXPECT_EQ(old->updatedAt.get(), Date::now());
    // Renaming changes updatedAt and not the creation date, so this order stays. Under
    // lastModified the renamed conversation, 10 days old, moves to the top.
    EXPECT_EQ(titles(), (QStringList { "Nuevo", "  Mi plan " }));
    list().setSortOption(QStringLiteral("lastModified"));
    EXPECT_EQ(titles(), (QStringList { "  Mi plan ", "Nuevo" }));

    list().startRename(idOf(old));
    list().cancelRename();
    EXPECT_FALSE(list().showingRenameAlert());
    EXPECT_TRUE(list().newSessionName().isEmpty());
}

TEST_F(ChatList, DeleteTakesTheMessagesInTheSameSave)
{
    AIChatSession* gone = conversation(QStringLiteral("Borrar"), 1);
    message(gone, QStringLiteral("uno"), 1);
    message(gone, QStringLiteral("dos"), 1, false);
    AIChatSession* kept = conversation(QStringLiteral("Queda"), 2);
    message(kept, QStringLiteral("tres"), 2);
    saveSetup();

    EXPECT_TRUE(list().deleteSession(idOf(gone)));
    settle();
    EXPECT_EQ(titles(), QStringList { "Queda" });
    // One change for the conversation and its two messages. With separate saves, a failure in
    // between could leave messages without their conversation.
    EXPECT_EQ(dataChanges, 1);
    auto fresh = freshContext();
    EXPECT_EQ(fresh->fetch<AIChatSession>().size(), 1);
    const QList<AIChatMessage*> left = fresh->fetch<AIChatMessage>();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->text.get(), QStringLiteral("tres"));
    // An id that matches no conversation returns false.
    EXPECT_FALSE(list().deleteSession(Text::uuidString(QUuid::createUuid())));

    list().deleteSession(idOf(kept));
    settle();
    // Nothing is stored any more, which is a different state from a search without results.
    EXPECT_EQ(list().content(), AIChatListViewModel::Content::Empty);
}

TEST_F(ChatList, AFailedSaveKeepsTheTitleAndTheConversation)
{
    AIChatSession* s = conversation(QStringLiteral("Original"), 1);
    message(s, QStringLiteral("hola"), 1);
    reopenReadOnly();
    // Reopening gives a new context, so the conversation is fetched from it and the object made
    // above is not used again.
    AIChatSession* stored = context().fetch<AIChatSession>().value(0);
    ASSERT_NE(stored, nullptr);
    const Date updated = stored->updatedAt;

    list().startRename(idOf(stored));
    list().setNewSessionName(QStringLiteral("Otro"));
    EXPECT_FALSE(list().saveRename());
    // Title and date are changed before the save is tried, so both have to be put back when it
    // fails.
    EXPECT_EQ(stored->title.get(), QStringLiteral("Original"));
    EXPECT_EQ(stored->updatedAt.get(), updated);
    EXPECT_FALSE(list().errorMessage().isEmpty());
    // Cleared so that the next error check can only be met by the failed deletion.
    list().clearError();

    EXPECT_FALSE(list().deleteSession(idOf(stored)));
    settle();
    EXPECT_FALSE(list().errorMessage().isEmpty());
    EXPECT_EQ(titles(), QStringList { "Original" });
    EXPECT_EQ(context().fetch<AIChatMessage>().size(), 1);
    // The failed deletion must leave nothing waiting in the context, or a later save would carry
    // it out.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(ChatList, APromptGoesToTheFirstListedChatOnce)
{
    AIChatSession* older = conversation(QStringLiteral("Gastos"), 5);
    AIChatSession* newer = conversation(QStringLiteral("Ahorro"), 1);
    saveSetup();

    // With a search, the first match; blank prompts and other objects do nothing.
    list().setSearchText(QStringLiteral("gas"));
    NotificationCenter& center = board;
    center.post(ShellNotifications::sendChatFromChatListView, QStringLiteral(" \n "));
    center.post(ShellNotifications::sendChatFromChatListView, QVariant(42));
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::List);

    center.post(ShellNotifications::sendChatFromChatListView, QStringLiteral("  ¿Cuánto gasté? "));
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::StoredChat);
    EXPECT_EQ(list().selectedSessionId(), older->id.get());
    AIChatDetailViewModel* chat = list().chatViewModel();
    ASSERT_NE(chat, nullptr);
    // Sent when the chat comes on screen, not before and not twice.
    EXPECT_TRUE(userMessages(older).isEmpty());
    chat->appeared();
    ASSERT_EQ(userMessages(older).size(), 1);
    EXPECT_EQ(userMessages(older)[0]->text.get(), QStringLiteral("¿Cuánto gasté?"));
    // Leaving and coming back must not send the prompt again.
    chat->disappeared();
    chat->appeared();
    EXPECT_EQ(userMessages(older).size(), 1);

    // With that chat shown, the next prompt goes to it at once.
    center.post(ShellNotifications::sendChatFromChatListView, QStringLiteral("otra"));
    EXPECT_EQ(userMessages(older).size(), 2);
    // The open chat is used again and not rebuilt, so a reply in progress and its place on screen
    // are kept.
    EXPECT_EQ(list().chatViewModel(), chat);
    EXPECT_TRUE(userMessages(newer).isEmpty());
}

TEST_F(ChatList, APromptOnAnEmptyListStartsANewChat)
{
    // Builds the list before the post, since nobody would be listening otherwise.
    list();
    NotificationCenter& center = board;
    center.post(ShellNotifications::sendChatFromChatListView, QStringLiteral("Hola"));
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::NewChat);
    EXPECT_FALSE(list().newChatId().isNull());
    // Opening a new chat stores nothing by itself. The conversation is created when the chat
    // appears and sends its prompt.
    list().chatViewModel()->appeared();
    settle();
    const QList<AIChatSession*> stored = context().fetch<AIChatSession>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->title.get(), QStringLiteral("Nuevo Chat"));
    EXPECT_EQ(userMessages(stored[0]).size(), 1);
    EXPECT_EQ(list().sessions()->storedCount(), 1);
}

TEST_F(ChatList, AChatOpenedAtOnceReceivesNothingAndTheFirstKeepsItsPrompt)
{
    AIChatSession* first = conversation(QStringLiteral("Primero"), 1);
    AIChatSession* second = conversation(QStringLiteral("Segundo"), 2);
    saveSetup();
    list();
    board.post(ShellNotifications::sendChatFromChatListView, QStringLiteral("pregunta"));
    EXPECT_EQ(list().selectedSessionId(), first->id.get());
    // Another chat opens before the first came on screen.
    board.post(ShellNotifications::selectAIChatSession, QVariant::fromValue(second));
    EXPECT_EQ(list().selectedSessionId(), second->id.get());
    list().chatViewModel()->appeared();
    EXPECT_TRUE(userMessages(second).isEmpty());
    ASSERT_EQ(userMessages(first).size(), 1);
    EXPECT_EQ(userMessages(first)[0]->text.get(), QStringLiteral("pregunta"));

    // A new chat is fresh each time.
    list().openNewChat();
    const QUuid one = list().newChatId();
    // Kept for its address only. The next call replaces this chat, so the pointer must not be
    // followed afterwards.
    AIChatDetailViewModel* chat = list().chatViewModel();
    list().openNewChat();
    EXPECT_NE(list().newChatId(), one);
    EXPECT_NE(list().chatViewModel(), chat);
}

TEST_F(ChatList, ResetAndSelectBringTheListBackOrOpenAChat)
{
    AIChatSession* a = conversation(QStringLiteral("Alfa"), 1);
    AIChatSession* b = conversation(QStringLiteral("Beta"), 2);
    saveSetup();
    list();
    NotificationCenter& center = board;

    // Wrong objects, unknown ids: nothing.
    center.post(ShellNotifications::selectAIChatSession, QVariant(Text::uuidString(a->id)));
    center.post(ShellNotifications::selectAIChatSessionId, QVariant(Text::uuidString(a->id)));
    center.post(ShellNotifications::selectAIChatSessionId, QVariant::fromValue(QUuid::createUuid()));
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::List);

    // An id the search hides still opens; the same conversation again keeps its chat.
    list().setSearchText(QStringLiteral("alfa"));
    list().openNewChat();
    center.post(ShellNotifications::selectAIChatSessionId, QVariant::fromValue(b->id.get()));
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::StoredChat);
    EXPECT_EQ(list().selectedSessionId(), b->id.get());
    AIChatDetailViewModel* chat = list().chatViewModel();
    EXPECT_EQ(chat->session(), b);
    // The chat is already open, so the same view model stays. A new one would lose the draft and
    // the state of the screen.
    center.post(ShellNotifications::selectAIChatSession, QVariant::fromValue(b));
    EXPECT_EQ(list().chatViewModel(), chat);

    // The chat hid the tab bar and the keyboard was up; the reset brings both back.
    tabBar->setBarAttached(true);
    chat->appeared();
    chat->setFocused(true);
    assistantInput->setKeyboardActive(true);
    EXPECT_TRUE(tabBar->isHidden());
    center.post(ShellNotifications::resetAIChatToRoot, {});
    EXPECT_EQ(list().navigation(), AIChatListViewModel::Navigation::List);
    // The chat no longer exists after the reset, so the pointer taken above must not be used from
    // here on.
    EXPECT_EQ(list().chatViewModel(), nullptr);
    EXPECT_TRUE(list().searchText().isEmpty());
    EXPECT_FALSE(assistantInput->isKeyboardActive());
    EXPECT_FALSE(tabBar->isHidden());
    tabBar->setBarAttached(false);

    // On the list, the reset only clears the search.
    list().setSearchText(QStringLiteral("beta"));
    center.post(ShellNotifications::resetAIChatToRoot, {});
    EXPECT_TRUE(list().searchText().isEmpty());
    // Both conversations are listed again, so clearing the search text also removed its filter.
    EXPECT_EQ(titles().size(), 2);
}

} // namespace
