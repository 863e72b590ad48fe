/*
 * Drives a chat screen's view model against a test store and a fake assistant service, and checks
 * what it shows, saves and asks. The fixture builds the view model over the shared context, task
 * manager and notification board, while its helpers add conversations and messages with chosen
 * dates. A send saves its messages first, and the request is looked for in service.pending only
 * after settle(), so a test has to settle before it reads or answers one. Saved results are read
 * through a fresh context, so they show what reached the store and not just what the screen holds.
 * Time is pinned and moves when tick() is called.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/FinancialContextText.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/AssistantFixture.h"
#include "Views/Assistant/AssistantPromptRoute.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using testing_support::findItem;

// The view model is handed objects that belong to the base fixture, so it must be built after the
// base SetUp and dropped before the base TearDown. A test that replaces it has to hand over the
// input state and the tab bar again.
class ChatScreen : public AssistantFixture {
protected:
    void SetUp() override
    {
        AssistantFixture::SetUp();
        vm = std::make_unique<AIChatDetailViewModel>(&engine, context(), *tasks, board);
        // Tests read assistantInput and tabBar to see what the screen did to them, so both are
        // handed over before a test calls appeared() or startEditing().
        handInput(*vm);
        handTabBar(*vm);
    }
    void TearDown() override
    {
        // Released first, because the view model was given the context, tasks, engine and board
        // that the base is about to take down.
        vm.reset();
        AssistantFixture::TearDown();
    }
    // Moves the pinned clock on, so that each stored message has its own date.
    void tick(double seconds = 60)
    {
        now = now.addingTimeInterval(seconds);
        Clock::pin(now);
    }
    // The text "stale" is no digest of a context text, so the first question asked in such a
    // conversation finds the finances changed and stores a system message. Tests that compare
    // stored texts skip system messages for that reason.
    AIChatSession* conversation()
    {
        auto* s = add(new AIChatSession(QStringLiteral("Charla")));
        s->lastContextHash = QStringLiteral("stale");
        return s;
    }
    // Minutes count from one hour ago: 3 gives now + 180 - 3600 seconds, which is 57 minutes in
    // the past. Values below 60 stay before the pinned time, so a message the screen dates now
    // sorts after them. The message is not saved here; save the context before handing the
    // conversation to the screen.
    AIChatMessage* message(AIChatSession* s, const QString& text, bool isUser, double minutes, bool isSystem = false)
    {
        auto* m = add(new AIChatMessage(AIChatMessage::Params { text, isUser, isSystem }));
        m->date = Date::now().addingTimeInterval(minutes * 60 - 3600);
        m->session = s;
        return m;
    }
    QStringList rowTexts() const
    {
        QStringList out;
        for (const auto& row : vm->messages()->rows())
            out.append(row.text);
        return out;
    }
    // Reads the conversation back through a new context and matches by id, since the objects there
    // are not the ones the test created. The result includes system messages, unlike rowTexts().
    QList<AIChatMessage*> stored(const AIChatSession& s)
    {
        auto fresh = freshContext();
        QList<AIChatMessage*> out;
        for (AIChatMessage* m : fresh->fetch<AIChatMessage>())
            if (m->session && m->session->id == s.id)
                out.append(m);
        // Fetch order is not relied on. The sort is stable, so messages with equal dates keep the
        // order in which they were fetched.
        std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->date < b->date; });
        // The returned pointers come from this context, so it is kept in the fixture and not
        // destroyed at the end of the call.
        keep.push_back(std::move(fresh));
        return out;
    }

    // The time last pinned by tick(); each call adds to it, so steps accumulate.
    Date now = Date::now();
    std::unique_ptr<AIChatDetailViewModel> vm;
    // Contexts behind the lists that stored() returned. They live as long as the fixture object,
    // so a test may compare two such lists.
    std::vector<std::unique_ptr<ModelContext>> keep;
};

// The cases sit on both sides of each change: 5 is still night and 6 is morning, 11 is morning and
// 12 afternoon, 19 is afternoon and 20 night. Hour 0 shows that night runs across midnight.
TEST(ChatGreeting, HourBounds)
{
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    const std::pair<int, const char*> cases[] = { { 5, "¡Buenas noches!" }, { 6, "¡Buenos días!" }, { 11, "¡Buenos días!" },
        { 12, "¡Buenas tardes!" }, { 19, "¡Buenas tardes!" }, { 20, "¡Buenas noches!" }, { 0, "¡Buenas noches!" } };
    for (const auto& [hour, text] : cases)
        EXPECT_EQ(AIChatDetailViewModel::greetingForHour(hour), QString::fromUtf8(text)) << hour;
    // The language is set back so that later tests do not inherit Spanish from this one.
    appLanguage.setLanguage(AppLanguage::System);
}

TEST_F(ChatScreen, ANewChatShowsTheWelcomeAndNoRows)
{
    // Without a session the title falls back to the text that a conversation also gets when the
    // first question creates it.
    EXPECT_EQ(vm->title(), QStringLiteral("Nuevo Chat"));
    EXPECT_TRUE(vm->allVisibleMessages().isEmpty());
    EXPECT_TRUE(vm->showsWelcome());
    EXPECT_FALSE(vm->hasOlderMessages());
    // The pinned clock is 12:00 in Mexico City.
    EXPECT_EQ(vm->dynamicGreeting(), AIChatDetailViewModel::greetingForHour(Calendar::current().component(CalendarComponent::Hour, Date::now())));
}

TEST_F(ChatScreen, VisibleMessagesLeaveOutSystemAndOtherConversationsAndFollowTheDate)
{
    AIChatSession* s = conversation();
    AIChatSession* other = conversation();
    // The message of minute 3 is added first and must come last, so the order comes from the dates
    // and not from insertion. The one added to the other conversation shares minute 1 with
    // "primero", which leaves its session as the only reason to drop it.
    message(s, QStringLiteral("tercero"), false, 3);
    message(s, QStringLiteral("primero"), true, 1);
    message(s, QStringLiteral("contexto"), false, 0, true);
    message(s, QStringLiteral("segundo"), true, 2);
    message(other, QStringLiteral("ajeno"), true, 1);
    ASSERT_TRUE(context().save());
    vm->setSession(s);
    EXPECT_EQ(rowTexts(), (QStringList { "primero", "segundo", "tercero" }));

    // Only system messages: nothing to show.
    AIChatSession* hidden = conversation();
    message(hidden, QStringLiteral("contexto"), false, 0, true);
    ASSERT_TRUE(context().save());
    vm->setSession(hidden);
    EXPECT_TRUE(rowTexts().isEmpty());
}

TEST_F(ChatScreen, TheListShowsTheNewestThirtyAndGrowsByThirty)
{
    AIChatSession* s = conversation();
    // Makes m0 to m30, one minute apart. With a limit of 30 the oldest, m0, falls out and m1 leads
    // the list. Raising the limit to 60 covers all 31, so no older messages remain.
    for (int i = 0; i < 31; ++i)
        message(s, QStringLiteral("m%1").arg(i), i % 2 == 0, i);
    ASSERT_TRUE(context().save());
    vm->setSession(s);
    EXPECT_EQ(vm->messages()->count(), 30);
    EXPECT_EQ(rowTexts().first(), QStringLiteral("m1"));
    EXPECT_TRUE(vm->hasOlderMessages());
    vm->loadOlderMessages();
    EXPECT_EQ(vm->messageDisplayLimit(), 60);
    EXPECT_EQ(vm->messages()->count(), 31);
    EXPECT_FALSE(vm->hasOlderMessages());
}

TEST_F(ChatScreen, TheFirstSendCreatesTheConversationWithAContextMessageAndStartsTheRequest)
{
    // The screen must be in view for the new conversation's id to be checked in the shared input
    // state further down.
    vm->appeared();
    vm->setCurrentMessage(QStringLiteral("borrador"));
    // Text that is blank after trimming creates no conversation and leaves the draft alone. A real
    // send empties the draft, as checked below.
    vm->sendMessage(QStringLiteral("   \n "));
    EXPECT_TRUE(freshContext()->fetch<AIChatSession>().isEmpty());
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("borrador"));

    vm->sendMessage(QStringLiteral("  ¿Cuánto gasté?  \n"));
    AIChatSession* s = vm->session();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title, QStringLiteral("Nuevo Chat"));
    EXPECT_EQ(assistantInput->activeChatSessionId(), s->id);
    EXPECT_TRUE(vm->currentMessage().isEmpty());
    EXPECT_TRUE(vm->isTyping());
    // Both messages are already in the store before settle() runs, the context one first, so
    // saving does not wait for the request.
    const auto messages = stored(*s);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0]->isSystem);
    EXPECT_EQ(Text::trimmed(messages[1]->text), messages[1]->text);
    EXPECT_EQ(messages[1]->text, QStringLiteral("¿Cuánto gasté?"));
    // The conversation keeps the digest of the context text it just stored. The next send compares
    // against it to decide whether a new context message is needed.
    EXPECT_EQ(s->lastContextHash, financialContextDigest(messages[0]->text));
    EXPECT_EQ(rowTexts(), QStringList { QStringLiteral("¿Cuánto gasté?") });

    settle();
    ASSERT_EQ(service.pending.size(), 1);
    EXPECT_EQ(service.pending[0].prompt, QStringLiteral("¿Cuánto gasté?"));
    service.answer(0, QStringLiteral("Gastaste **$500**."));
    settle();
    EXPECT_FALSE(vm->isTyping());
    ASSERT_EQ(vm->messages()->count(), 2);
    // The rows hold the question and the reply, so the system message that is in the store does
    // not count here and the reply is row 1.
    EXPECT_EQ(vm->messages()->rows()[1].kind, QStringLiteral("reply"));
}

TEST_F(ChatScreen, AContextMessageIsAddedOnlyWhenTheFinancesChanged)
{
    vm->sendMessage(QStringLiteral("uno"));
    AIChatSession* s = vm->session();
    // Without the step, the messages of both sends would share one date and their order in
    // stored() would rest on fetch order.
    tick();
    vm->sendMessage(QStringLiteral("dos"));
    // The context message, "uno" and "dos". The second send found the same digest and added no
    // context.
    EXPECT_EQ(stored(*s).size(), 3);

    tick();
    add(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, nullptr));
    ASSERT_TRUE(context().save());
    vm->sendMessage(QStringLiteral("tres"));
    const auto messages = stored(*s);
    ASSERT_EQ(messages.size(), 5);
    // The new movement changes the context text, so the third send stores two messages: the
    // context at index 3, then the question at index 4.
    EXPECT_TRUE(messages[3]->isSystem);
    EXPECT_TRUE(messages[3]->text.contains(QStringLiteral("Café")));
    EXPECT_EQ(messages[4]->text, QStringLiteral("tres"));
}

TEST_F(ChatScreen, TheReusedContextTextAlwaysEqualsAFreshOne)
{
    // Each check compares the screen's text with one built from nothing.
    const auto fresh = [this] { return AIChatDetailViewModel(&engine, context(), *tasks, board).financialContextText(); };
    const QString first = vm->financialContextText();
    EXPECT_EQ(first, fresh());

    // A pending movement later today, then the clock passing it.
    auto* later = add(new FinanceTransaction(QStringLiteral("Cine"), 120, Date::now().addingTimeInterval(600),
        TransactionType::expense, nullptr, nullptr));
    later->requiresManualConfirmation = false;
    ASSERT_TRUE(context().save());
    EXPECT_NE(vm->financialContextText(), first);
    // The movement is due 600 seconds ahead. The steps add up to 300, 599 and 601, so the text is
    // compared just before and just after that moment, then an hour later and a day after that. A
    // kept text that ignored the clock would differ from the fresh one at some step.
    for (double step : { 300.0, 299.0, 2.0, 3600.0, 86400.0 }) {
        tick(step);
        EXPECT_EQ(vm->financialContextText(), fresh()) << step;
    }

    // An edited amount, saved, is read again.
    later->totalAmount = 130;
    ASSERT_TRUE(context().save());
    EXPECT_EQ(vm->financialContextText(), fresh());
}

TEST_F(ChatScreen, CancellingTakesTheQuestionBackOnlyWhileAReplyIsPending)
{
    vm->appeared();
    vm->sendMessage(QStringLiteral("pregunta"));
    AIChatSession* s = vm->session();
    settle();
    // The id posted belongs to no conversation, yet the pending reply is cancelled. The screen
    // acts on the notification itself and does not match the id against its own session.
    board.post(ShellNotifications::cancelAIChatGeneration, QVariant::fromValue(QUuid::createUuid()));
    EXPECT_FALSE(vm->isTyping());
    EXPECT_FALSE(tasks->isGenerating(s->id));
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("pregunta"));
    const auto messages = stored(*s);
    ASSERT_EQ(messages.size(), 1); // the context message stays, the question is deleted
    EXPECT_TRUE(messages[0]->isSystem);

    // Nothing pending: nothing is taken back.
    tick();
    vm->sendMessage(QStringLiteral("otra"));
    settle();
    // The index is 1 because the cancelled request still occupies place 0 in the fake service's
    // list.
    service.answer(1, QStringLiteral("respuesta"));
    settle();
    vm->cancelSendMessage();
    // The context message from the first send, "otra" and its reply. The finances did not change,
    // so no second context was stored, and cancelling after the answer removed nothing.
    EXPECT_EQ(stored(*s).size(), 3);
    EXPECT_TRUE(vm->currentMessage().isEmpty());
}

TEST_F(ChatScreen, EditingHidesLaterMessagesAndResendReplacesThem)
{
    AIChatSession* s = conversation();
    message(s, QStringLiteral("uno"), true, 1);
    AIChatMessage* second = message(s, QStringLiteral("dos"), true, 2);
    // Shares the date of the message to be edited. Editing hides and replaces only what is
    // strictly later, so this one must stay visible and survive the resend.
    AIChatMessage* twin = message(s, QStringLiteral("gemelo"), false, 2);
    message(s, QStringLiteral("tres"), false, 3);
    message(s, QStringLiteral("cuatro"), true, 4);
    ASSERT_TRUE(context().save());
    vm->setSession(s);
    // Id and date are copied now, so that the checks after the resend need not read the edited
    // object, which may have been replaced by then.
    const QString secondId = Text::uuidString(second->id);
    const Date secondDate = second->date;

    vm->startEditing(secondId);
    EXPECT_TRUE(vm->isFocused());
    EXPECT_TRUE(tabBar->isCurrentlyHidden());
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("dos"));
    EXPECT_EQ(rowTexts().size(), 3); // uno, dos and the message of the same date
    vm->cancelEditing();
    EXPECT_EQ(rowTexts().size(), 5);

    vm->startEditing(secondId);
    // Moves the clock off the setup time, so a resend that took the current date instead of the
    // old one would be caught.
    tick();
    vm->sendMessage(QStringLiteral("dos bis"));
    EXPECT_FALSE(vm->isEditing());
    const auto messages = stored(*s);
    QStringList texts;
    for (auto* m : messages)
        if (!m->isSystem)
            texts.append(m->text);
    EXPECT_EQ(texts, (QStringList { "uno", "dos bis", "gemelo" }));
    // The replacement keeps the place of the edited question in the conversation. The twin has
    // this date too, so the check holds whichever of the two sorts first.
    EXPECT_EQ(messages[1]->date, secondDate);
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [twin](auto* m) { return m->id == twin->id; }));
    settle();
    ASSERT_EQ(service.pending.size(), 1);
    EXPECT_EQ(service.pending[0].prompt, QStringLiteral("dos bis"));
}

TEST_F(ChatScreen, LosingFocusEndsAnUnchangedEditAndQuestionsAChangedOne)
{
    AIChatSession* s = conversation();
    AIChatMessage* m = message(s, QStringLiteral("hola"), true, 1);
    ASSERT_TRUE(context().save());
    vm->setSession(s);
    vm->startEditing(Text::uuidString(m->id));
    // A tap on the list takes the focus away. The draft still equals the stored text, so nothing
    // would be lost and the edit ends without a question.
    vm->listTapped();
    EXPECT_FALSE(vm->isEditing());
    EXPECT_FALSE(vm->showDiscardEditAlert());

    vm->startEditing(Text::uuidString(m->id));
    vm->setCurrentMessage(QStringLiteral("hola!"));
    // One added character makes the draft differ, so losing focus raises the alert and leaves the
    // edit open until continueEditing() or cancelEditing() settles it.
    vm->setFocused(false);
    EXPECT_TRUE(vm->showDiscardEditAlert());
    EXPECT_TRUE(vm->isEditing());
    vm->continueEditing();
    EXPECT_TRUE(vm->isFocused());
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("hola!"));
    vm->setFocused(false);
    vm->cancelEditing();
    EXPECT_FALSE(vm->isEditing());
    // A fresh context confirms that the changed draft never reached the store.
    EXPECT_EQ(freshContext()->fetch<AIChatMessage>().first()->text, QStringLiteral("hola"));
}

TEST_F(ChatScreen, RetryAsksTheQuestionAgainAndDeletesOnlyTheFailedReply)
{
    AIChatSession* s = conversation();
    message(s, QStringLiteral("A"), true, 1);
    AIChatMessage* failed = message(s, QStringLiteral("Error de conexión con el asistente."), false, 2);
    failed->isError = true;
    message(s, QStringLiteral("B"), true, 3);
    message(s, QStringLiteral("respuesta B"), false, 4);
    // Minute 0 puts this reply ahead of every question. A retry looks for the question before the
    // failed reply, finds none here, and so asks nothing and deletes nothing.
    AIChatMessage* orphan = message(s, QStringLiteral("sin pregunta"), false, 0);
    orphan->isError = true;
    ASSERT_TRUE(context().save());
    vm->setSession(s);
    // The rows are "sin pregunta", "A" and then the failed reply, hence index 2.
    EXPECT_EQ(vm->messages()->rows()[2].kind, QStringLiteral("error"));

    vm->retryMessage(Text::uuidString(orphan->id));
    settle();
    EXPECT_TRUE(service.pending.isEmpty());

    vm->retryMessage(Text::uuidString(failed->id));
    EXPECT_TRUE(vm->isTyping());
    settle();
    ASSERT_EQ(service.pending.size(), 1);
    EXPECT_EQ(service.pending[0].prompt, QStringLiteral("A"));
    QStringList texts;
    for (auto* m : stored(*s))
        if (!m->isSystem)
            texts.append(m->text);
    // Only the failed reply is gone. The later question and its answer stay, which sets a retry
    // apart from an edit, where later messages are dropped.
    EXPECT_EQ(texts, (QStringList { "sin pregunta", "A", "B", "respuesta B" }));
}

TEST_F(ChatScreen, AFailedSaveKeepsTheTextShowsAnErrorAndAsksNothing)
{
    reopenReadOnly();
    // The context is passed in at construction, so the screen is built again to work on the
    // reopened, read-only store.
    vm = std::make_unique<AIChatDetailViewModel>(&engine, context(), *tasks, board);
    handInput(*vm);
    handTabBar(*vm);
    vm->sendMessage(QStringLiteral("hola"));
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("hola"));
    // The send creates the conversation before it can save. When the save fails, neither the
    // screen nor the context may keep it, or the next send would write into a conversation that
    // was never stored.
    EXPECT_EQ(vm->session(), nullptr);
    EXPECT_FALSE(vm->isTyping());
    settle();
    EXPECT_TRUE(service.pending.isEmpty());
    EXPECT_TRUE(context().fetch<AIChatSession>().isEmpty());
}

// While the store's context is behind the store (it lists nothing), a question is not sent
// with finances read from nothing: the screen says the data is not shown yet and keeps the text.
TEST_F(ChatScreen, AContextBehindTheStoreAsksNothingAndSaysTheDataIsNotShown)
{
    {
        // Saves through a second context, which leaves the screen's context with a change it still
        // has to merge.
        auto writer = freshContext();
        writer->insert(new FinanceTransaction(QStringLiteral("Otro"), 30, Clock::now(), TransactionType::expense, nullptr, nullptr));
        ASSERT_TRUE(writer->save());
    }
    // Must be set before settle(), where the merge runs; with 0 it fails before any row is taken
    // over, and the context then counts as behind the store.
    ModelContext::failNextMergeAfterRows(0);
    settle();
    ASSERT_TRUE(context().isBehindStore());
    vm->sendMessage(QStringLiteral("¿Cuánto gasté?"));
    EXPECT_TRUE(vm->errorMessage().contains(QStringLiteral("no se muestran todavía")));
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("¿Cuánto gasté?"));
    EXPECT_EQ(vm->session(), nullptr);
    settle();
    EXPECT_TRUE(service.pending.isEmpty());

    // A value of -1 turns the forced failure off, so the refresh can catch up. The same question
    // is then accepted without building a new view model.
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(context().refreshIfStoreChanged());
    vm->sendMessage(QStringLiteral("¿Cuánto gasté?"));
    EXPECT_TRUE(vm->errorMessage().isEmpty());
    ASSERT_NE(vm->session(), nullptr);
    settle();
    EXPECT_FALSE(service.pending.isEmpty());
}

TEST_F(ChatScreen, TheInputNotificationsReachOnlyTheScreenInView)
{
    using namespace AssistantPromptRoute;
    AssistantInputState& input = *assistantInput;
    // Blank text is refused by the route itself, before any notification is posted.
    EXPECT_EQ(send(input, haptics.services, QStringLiteral("  "), false, board), Route::none);
    board.post(ShellNotifications::sendChatMessageFromGlobalInput, QStringLiteral("antes"));
    EXPECT_EQ(vm->session(), nullptr); // not in view

    vm->appeared();
    EXPECT_TRUE(input.isInsideChat());
    // The payload must be a string; a number is ignored even while the screen is in view.
    board.post(ShellNotifications::sendChatMessageFromGlobalInput, 42);
    EXPECT_EQ(vm->session(), nullptr);
    EXPECT_EQ(send(input, haptics.services, QStringLiteral("  hola  "), false, board), Route::chat);
    ASSERT_NE(vm->session(), nullptr);
    EXPECT_EQ(rowTexts(), QStringList { QStringLiteral("hola") });
    settle();
    // The stop cancels the reply first; the screen still takes its question back.
    EXPECT_TRUE(stop(input, haptics.services, *tasks, board));
    EXPECT_FALSE(vm->isTyping());
    EXPECT_EQ(vm->currentMessage(), QStringLiteral("hola"));

    vm->disappeared();
    // Leaving clears both the viewing flag and the active id. If they stayed set, the shared input
    // could still send its text to a chat that is no longer shown.
    EXPECT_FALSE(assistantInput->isViewingChatDetail());
    EXPECT_TRUE(assistantInput->activeChatSessionId().isNull());
}

TEST_F(ChatScreen, SelectionNotificationsAreLeftToTheChatList)
{
    // The chat list opens the chosen conversation in a chat of its own; a chat already shown
    // keeps its conversation.
    AIChatSession* s = conversation();
    message(s, QStringLiteral("hola"), true, 1);
    ASSERT_TRUE(context().save());
    // The id is a stored one, so an unchanged screen means the notification was ignored and not
    // that the lookup failed.
    board.post(ShellNotifications::selectAIChatSessionId, QVariant::fromValue(s->id.get()));
    EXPECT_EQ(vm->session(), nullptr);
    EXPECT_TRUE(rowTexts().isEmpty());
}

TEST_F(ChatScreen, AHandedOverPromptIsSentOnceWhenTheChatAppears)
{
    vm->setPendingPrompt(QStringLiteral("¿Cuánto gasté?"));
    EXPECT_EQ(vm->session(), nullptr);
    vm->appeared();
    ASSERT_NE(vm->session(), nullptr);
    EXPECT_EQ(rowTexts(), QStringList { QStringLiteral("¿Cuánto gasté?") });
    EXPECT_TRUE(vm->pendingPrompt().isEmpty());
    // A screen can appear more than once in its life. The prompt is emptied when it is sent, so
    // the second appearance has nothing left to send.
    vm->disappeared();
    vm->appeared();
    EXPECT_EQ(rowTexts(), QStringList { QStringLiteral("¿Cuánto gasté?") });
}

TEST_F(ChatScreen, RepliesShowTheirRecordsOnceAndErrorCardsFollowTheFlag)
{
    auto* coffee = add(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, nullptr));
    auto* rent = add(new FinanceTransaction(QStringLiteral("Renta"), 9000, Date::now(), TransactionType::expense, nullptr, nullptr));
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    AIChatSession* s = conversation();
    message(s, QStringLiteral("q"), true, 1);
    // Markers in the text become cards in place. The line splits into "Mira:", the coffee card,
    // the divider, the quote, the closing text and the objective card, in that order.
    AIChatMessage* reply = message(s, QStringLiteral("Mira: [TX:%1]\n---\n> cita\nPuedes aportar a [OBJ:%2]").arg(Text::uuidString(coffee->id), Text::uuidString(trip->id)), false, 2);
    // Three ids but one card in the strip: the coffee is already shown inside the text, the last
    // id matches no stored movement, and only the rent remains.
    reply->setReferencedTransactionIds({ coffee->id, rent->id, QUuid::createUuid() });
    message(s, QStringLiteral("Hubo un error de conexión."), false, 3);
    message(s, QStringLiteral("ERROR DE CONEXIÓN"), false, 4);
    // The flag turns a reply into an error card, never a question: this row keeps the kind "user"
    // although isError is set.
    AIChatMessage* userError = message(s, QStringLiteral("Error de conexión"), true, 5);
    userError->isError = true;
    ASSERT_TRUE(context().save());
    vm->setSession(s);

    const auto rows = vm->messages()->rows();
    ASSERT_EQ(rows.size(), 5);
    QStringList kinds;
    for (const QVariant& seg : rows[1].segments)
        kinds.append(seg.toMap().value(QStringLiteral("kind")).toString());
    EXPECT_EQ(kinds, (QStringList { "text", "transaction", "divider", "quote", "text", "objective" }));
    EXPECT_EQ(rows[1].segments.last().toMap().value(QStringLiteral("context")).toString(), QStringLiteral("contribute"));
    // The strip is one section now: the movements the text does not show, under their title.
    ASSERT_EQ(rows[1].references.size(), 1);
    const QVariantMap section = rows[1].references[0].toMap();
    EXPECT_EQ(section.value(QStringLiteral("title")).toString(), QStringLiteral("Movimientos encontrados"));
    const QVariantList cards = section.value(QStringLiteral("cards")).toList();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Renta"));
    // Copied text drops the record markers and the divider but keeps the quote sign.
    EXPECT_EQ(rows[1].copyText, QStringLiteral("Mira:\n\n> cita\n\nPuedes aportar a"));
    // Only the stored flag makes an error card: a reply that mentions a connection error is a reply.
    EXPECT_EQ(rows[2].kind, QStringLiteral("reply"));
    EXPECT_EQ(rows[3].kind, QStringLiteral("reply"));
    EXPECT_EQ(rows[4].kind, QStringLiteral("user"));

    // A movement opens in its detail; an objective in its contributions sheet.
    vm->selectPreviewTransaction(Text::uuidString(rent->id));
    ASSERT_NE(vm->transactionDetail(), nullptr);
    EXPECT_EQ(vm->transactionDetail()->transaction(), rent);
    // Choosing an objective closes the movement's detail, so at most one of the two previews is
    // open.
    vm->selectPreviewObjective(Text::uuidString(trip->id));
    EXPECT_EQ(vm->transactionDetail(), nullptr);
    ASSERT_NE(vm->objectiveContributions(), nullptr);
    EXPECT_EQ(vm->objectiveContributions()->title(), QStringLiteral("Viaje"));
    vm->closePreviewSheets();
    EXPECT_TRUE(vm->previewTransactionId().isEmpty());
    EXPECT_EQ(vm->objectiveContributions(), nullptr);
}

TEST_F(ChatScreen, OneNoticeAtATimeLinksByScheme)
{
    const QString a = Text::newUuidString();
    const QString b = Text::newUuidString();
    vm->toggleDisclaimer(a);
    vm->toggleDisclaimer(b);
    EXPECT_EQ(vm->activeDisclaimerMessageId(), b);
    // A dismissal can arrive late, after another notice has taken over. It names its message, so
    // it must not close the notice of a different one.
    vm->disclaimerDismissed(a);
    EXPECT_EQ(vm->activeDisclaimerMessageId(), b);
    vm->toggleDisclaimer(b);
    EXPECT_TRUE(vm->activeDisclaimerMessageId().isEmpty());

    QStringList opened;
    // Replaces the real opener, so nothing opens outside the test. The lambda refers to a local
    // list, so no link may be opened once this test body has ended.
    vm->setUrlOpener([&opened](const QUrl& url) {
        opened.append(url.toString());
        return true;
    });
    EXPECT_TRUE(vm->openLink(QStringLiteral("https://example.org")));
    EXPECT_TRUE(vm->openLink(QStringLiteral("mailto:ayuda@example.org")));
    EXPECT_FALSE(vm->openLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(vm->openLink(QStringLiteral("javascript:alert(1)")));
    // Only the web and mail links arrived, so the refused schemes were stopped before the opener
    // was called.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(ChatScreen, CopyShowsTheToastAndShareWritesTheFile)
{
    vm->copyToClipboard(QStringLiteral("texto"));
    EXPECT_TRUE(vm->showCopiedToast());
    // The toast goes away by itself. Waiting this way keeps the event loop running, and gives up
    // after three seconds if the toast stays.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !vm->showCopiedToast(); }, 3000));

    const QString path = home.path() + QStringLiteral("/compartido.txt");
    EXPECT_TRUE(vm->saveSharedText(QUrl::fromLocalFile(path), QStringLiteral("¡hola!")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("¡hola!"));
    // The target must be a local file. Any other URL writes nothing, returns false and leaves an
    // error message for the screen.
    EXPECT_FALSE(vm->saveSharedText(QUrl(QStringLiteral("https://example.org/x.txt")), QStringLiteral("x")));
    EXPECT_FALSE(vm->errorMessage().isEmpty());
}

TEST_F(ChatScreen, TheScreenLoadsOffscreenWithASmallConversation)
{
    auto* coffee = add(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, nullptr));
    AIChatSession* s = conversation();
    message(s, QStringLiteral("¿Cuánto gasté en café?"), true, 1);
    message(s, QStringLiteral("## Resumen\nGastaste **$55** en [TX:%1]\n- Uno\n- `dos`\n> Consejo: *ahorra*").arg(Text::uuidString(coffee->id)), false, 2);
    AIChatMessage* failed = message(s, QStringLiteral("No se pudo conectar: error de conexión."), false, 3);
    failed->isError = true;
    ASSERT_TRUE(context().save());
    vm->setSession(s);

    auto loaded = testing_support::loadQml(QStringLiteral("Assistant/AIChatDetailView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    window.resize(390, 844);
    // This sets the visual parent only; the loaded object still owns the item.
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(390, 844));
    window.show();
    // Gives the event loop time to show the view. The test never calls appeared() itself, so the
    // viewing flag checked next must have been set by the QML.
    QTest::qWait(200);
    EXPECT_TRUE(assistantInput->isViewingChatDetail());
    EXPECT_NE(findItem(item, QStringLiteral("userBubble")), nullptr);
    EXPECT_NE(findItem(item, QStringLiteral("retryButton")), nullptr);
    // The movement card replaced the plain record card.
    EXPECT_NE(findItem(item, QStringLiteral("transactionPreviewCard")), nullptr);
    // Saving an image does not create missing folders, so the folder is made first. The macro has
    // to be a string literal, because it is joined to the path at compile time.
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/assistant-chat.png")));

    vm->copyToClipboard(QStringLiteral("x"));
    // Lets the toast come into view before the second picture, and stays short enough that it has
    // not gone again.
    QTest::qWait(350);
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/assistant-chat-toast.png")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
