/*
 * Tests the manager that runs assistant replies in the background, driving it with a scripted chat
 * service whose answers are released by hand. A test starts a generation, lets the event loop run,
 * then answers or fails the request by its index in the service's pending list and lets the loop
 * run again. Results are then read from several sides: the messages in the store, the listener's
 * texts, the announcements on the board and the pending notices. The fixture's away flag decides
 * whether a successful reply may also post a notice.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Notifications/NotificationManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"

namespace {

// The assistant's pending reply notices.
QList<NotificationRequest> chatNotices(const UserNotificationCenter& center)
{
    QList<NotificationRequest> out;
    // Other kinds of notice can sit in the same center, so only identifiers with the chat prefix
    // count, in the center's own order.
    for (const NotificationRequest& r : center.pendingRequests())
        if (r.identifier.startsWith(QLatin1String("aichat-")))
            out.append(r);
    return out;
}

} // namespace

namespace {

// Holds one manager per test, wired to the scripted service and to a board observer that records
// each announcement's payload.
class TaskManagerTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        manager = std::make_unique<AIChatTaskManager>(service, board);
        // The lambda reads the member at each call, so a test can set away after SetUp and still
        // be heard.
        manager->setAwayCheck([this] { return away; });
        observer = board.addObserver(QStringLiteral("AIChatResponseReceived"),
            [this](const Notification& n) { announcements.append(n.userInfo); });
    }
    void TearDown() override
    {
        // The observer's callback appends to this fixture, so it goes first; the manager follows
        // while the base fixture it was built on is still up.
        observer.reset();
        manager.reset();
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    AIChatSession* session(const QString& title = QStringLiteral("Nuevo Chat"))
    {
        auto* s = add(new AIChatSession(title));
        // Saved at once so that a separate context can find the session. EXPECT is used because
        // ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(context().save());
        return s;
    }
    // Adds a message without saving it; the caller must save before starting. A larger secondsAgo
    // means an older message.
    AIChatMessage* message(AIChatSession* s, const QString& text, bool isUser, double secondsAgo)
    {
        auto* m = add(new AIChatMessage(text, isUser));
        m->date = Date::now().addingTimeInterval(-secondsAgo);
        m->session = s;
        return m;
    }
    // Settles after starting so that the request has reached service.pending before the test
    // answers it by index.
    void start(AIChatSession* s, const QString& prompt, AIChatTaskManager::Listener listener = {})
    {
        manager->startGeneration(*s, prompt, std::nullopt, context(), std::move(listener));
        settle();
    }
    static void settle()
    {
        // Handlers may queue further work, so one pass might not carry a reply through to its end.
        // Checks that something did not happen also rely on this having run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QStringList storedTexts(const AIChatSession* s, bool errorsOnly = false)
    {
        // Reading through a fresh context shows what was saved, not what is merely pending in the
        // test's own context.
        auto fresh = freshContext();
        QStringList out;
        // Sessions are compared by id because the two contexts hold different objects for the same
        // session. User messages are skipped, and an unset isError counts as no error.
        for (const AIChatMessage* m : fresh->fetch<AIChatMessage>())
            if (m->session && m->session->id == s->id && !m->isUser && (!errorsOnly || m->isError.value_or(false)))
                out.append(m->text);
        return out;
    }

    ScriptedChatService service;
    std::unique_ptr<AIChatTaskManager> manager;
    bool away = false;
    QList<QVariantMap> announcements;
    ObserverToken observer;
};

// One visible word followed by a fenced block: the store and the listener get all of it, while
// announcements, title requests and notices get just "Listo.".
const QString replyWithBlock = QStringLiteral("Listo.\n```transaction_proposals\n[{\"title\":\"Café\"}]\n```");

TEST_F(TaskManagerTest, AReplyIsStoredWholeAnnouncedWithoutItsBlockAndTheHistoryIsThisSessionsInDateOrder)
{
    AIChatSession* s = session();
    AIChatSession* other = session(QStringLiteral("Otra"));
    // Inserted newest first, so insertion order would give "segundo", "primero" and fail the
    // history check. "ajeno" is newer than both but belongs to the other session.
    message(s, QStringLiteral("segundo"), true, 10);
    message(s, QStringLiteral("primero"), false, 100);
    message(other, QStringLiteral("ajeno"), true, 5);
    ASSERT_TRUE(context().save());
    QStringList heard;
    start(s, QStringLiteral("¿Cuánto gasté?"), [&](const QString& t) { heard.append(t); });
    EXPECT_TRUE(manager->isGenerating(s->id));
    ASSERT_EQ(service.pending.size(), 1);
    // The prompt is not part of the history; only the two earlier messages are.
    EXPECT_EQ(service.pending[0].historyTexts, (QStringList { QStringLiteral("primero"), QStringLiteral("segundo") }));

    // Counted after the start, so just the changes caused by the answer are measured.
    const int changesBefore = dataChanges;
    service.answer(0, replyWithBlock);
    settle();
    EXPECT_EQ(storedTexts(s), (QStringList { QStringLiteral("primero"), replyWithBlock }));
    EXPECT_EQ(heard, QStringList { replyWithBlock });
    ASSERT_EQ(announcements.size(), 1);
    EXPECT_EQ(announcements[0].value(QStringLiteral("responseText")).toString(), QStringLiteral("Listo."));
    EXPECT_EQ(announcements[0].value(QStringLiteral("sessionId")).toUuid(), s->id);
    ASSERT_EQ(service.titleRequests.size(), 1);
    EXPECT_EQ(service.titleRequests[0].second, QStringLiteral("Listo."));
    EXPECT_GE(dataChanges - changesBefore, 2); // reply and title
    EXPECT_FALSE(manager->isGenerating(s->id));
    EXPECT_TRUE(chatNotices(notificationCenter).isEmpty()); // app active
}

TEST_F(TaskManagerTest, TitlesFollowTheirRules)
{
    struct Case {
        QString initialTitle;
        QString prompt;
        std::optional<QString> generated;
        QString expected;
    };
    // The two prompts sit on either side of the cut: 28 characters are kept whole, while 29 become
    // the first 28, "ñ" and 27 of the "b", plus "...".
    const QString p28 = QString(28, QLatin1Char('a'));
    const QString p29 = QStringLiteral("ñ") + QString(28, QLatin1Char('b'));
    // A usable generated title wins; without one the trimmed prompt serves, so a blank prompt
    // leaves an empty title. "Mi chat" is the user's own kind of title and stays even though
    // "Otro" is offered.
    QList<Case> cases = {
        { QStringLiteral("Nuevo Chat"), QStringLiteral("x"), QStringLiteral("Gasto en café"), QStringLiteral("Gasto en café") },
        { QStringLiteral("Consulta en Inicio"), QStringLiteral("  ") + p28 + QStringLiteral("\n"), std::nullopt, p28 },
        { QString(), p29, QString(), p29.left(28) + QStringLiteral("...") },
        { QStringLiteral("Nuevo Chat"), QStringLiteral(" \n "), std::nullopt, QString() },
        { QStringLiteral("Mi chat"), QStringLiteral("hola"), QStringLiteral("Otro"), QStringLiteral("Mi chat") },
        // A title of nothing but a bidirectional control is none.
        { QStringLiteral("Nuevo Chat"), QStringLiteral("hola"), QString(QChar(0x202E)), QStringLiteral("hola") },
    };
    // A model's title keeps everything but its bidirectional controls.
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' })
        cases.append({ QStringLiteral("Nuevo Chat"), QStringLiteral("x"), QChar(mark) + QStringLiteral("Gasto ") + QChar(mark) + QStringLiteral("en café"),
            QStringLiteral("Gasto en café") });
    for (const Case& c : cases) {
        service.title = c.generated;
        AIChatSession* s = session(c.initialTitle);
        start(s, c.prompt);
        // Answered requests stay in the pending list, so the newest one is at the last index, not
        // at 0.
        service.answer(int(service.pending.size()) - 1, QStringLiteral("respuesta"));
        settle();
        auto fresh = freshContext();
        const auto stored = fresh->fetch<AIChatSession>();
        const auto it = std::find_if(stored.begin(), stored.end(), [&](const AIChatSession* x) { return x->id == s->id; });
        ASSERT_NE(it, stored.end());
        EXPECT_EQ((*it)->title, c.expected) << c.prompt.toStdString();
    }
}

TEST_F(TaskManagerTest, AnErrorIsStoredAsAnErrorMessageWithoutTitleOrNotice)
{
    // Away is set so that the missing notice is due to the error and not to an active app.
    away = true;
    AIChatSession* s = session();
    QStringList heard;
    start(s, QStringLiteral("hola"), [&](const QString& t) { heard.append(t); });
    service.fail(0, QStringLiteral("Sin conexión"));
    settle();
    EXPECT_EQ(storedTexts(s, true), QStringList { QStringLiteral("Sin conexión") });
    EXPECT_EQ(heard, QStringList { QStringLiteral("Sin conexión") });
    ASSERT_EQ(announcements.size(), 1);
    EXPECT_EQ(announcements[0].value(QStringLiteral("errorText")).toString(), QStringLiteral("Sin conexión"));
    EXPECT_TRUE(service.titleRequests.isEmpty());
    EXPECT_TRUE(chatNotices(notificationCenter).isEmpty());
    EXPECT_FALSE(manager->isGenerating(s->id));
}

TEST_F(TaskManagerTest, AwayAReplyPostsOneNoticeWithTheTitleAndTheTextWithoutBlocks)
{
    away = true;
    service.title = QStringLiteral("Registro de café");
    AIChatSession* s = session();
    start(s, QStringLiteral("Gasté 50 en café"));
    service.answer(0, replyWithBlock);
    settle();
    const auto notices = chatNotices(notificationCenter);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].identifier.startsWith(NotificationManager::aiChatIdentifierPrefix(s->id)));
    // The session began as "Nuevo Chat", so the generated title must be settled before the notice
    // is posted.
    EXPECT_EQ(notices[0].content.title, QStringLiteral("Registro de café"));
    EXPECT_EQ(notices[0].content.body, QStringLiteral("Listo."));
    EXPECT_EQ(notices[0].content.userInfo.value(QStringLiteral("chatSessionId")).toString(), Text::uuidString(s->id));
}

TEST_F(TaskManagerTest, ACancelledGenerationStoresNothingAndCallsNoListener)
{
    AIChatSession* s = session();
    QStringList heard;
    start(s, QStringLiteral("hola"), [&](const QString& t) { heard.append(t); });
    manager->cancelGeneration(s->id);
    // Checked without settling: cancelling clears the running state at once, and the late answer
    // below is then dropped.
    EXPECT_FALSE(manager->isGenerating(s->id));
    service.answer(0, QStringLiteral("tarde"));
    settle();
    EXPECT_TRUE(storedTexts(s).isEmpty());
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(announcements.isEmpty());
    // Cancelling with nothing running is harmless.
    manager->cancelGeneration(QUuid::createUuid());
}

TEST_F(TaskManagerTest, ANewerStartSurvivesTheOlderStartsCleanUp)
{
    AIChatSession* s = session(QStringLiteral("Mi chat"));
    start(s, QStringLiteral("primera"));
    QStringList heard;
    start(s, QStringLiteral("segunda"), [&](const QString& t) { heard.append(t); });
    // The second start cancels the first but leaves its request in the list, so index 0 is the old
    // one and 1 the new.
    ASSERT_EQ(service.pending.size(), 2);
    service.answer(0, QStringLiteral("vieja")); // the older, cancelled task ends
    settle();
    // Both starts share one session id. If the older task's clean-up erased the entry by id alone,
    // the newer generation would no longer count as running here.
    EXPECT_TRUE(manager->isGenerating(s->id));
    EXPECT_TRUE(storedTexts(s).isEmpty());
    service.answer(1, QStringLiteral("nueva"));
    settle();
    EXPECT_EQ(storedTexts(s), QStringList { QStringLiteral("nueva") });
    EXPECT_EQ(heard, QStringList { QStringLiteral("nueva") });
    EXPECT_FALSE(manager->isGenerating(s->id));
}

TEST_F(TaskManagerTest, ASessionDeletedMeanwhileGetsNothing)
{
    AIChatSession* s = session();
    // Copied while the session still exists, since the last check needs the id after its removal.
    const QUuid id = s->id;
    start(s, QStringLiteral("hola"));
    context().remove(s);
    ASSERT_TRUE(context().save());
    service.answer(0, QStringLiteral("respuesta"));
    settle();
    auto fresh = freshContext();
    EXPECT_TRUE(fresh->fetch<AIChatMessage>().isEmpty());
    EXPECT_TRUE(fresh->fetch<AIChatSession>().isEmpty());
    EXPECT_TRUE(announcements.isEmpty());
    EXPECT_FALSE(manager->isGenerating(id));
}

TEST_F(TaskManagerTest, AFailedSaveRollsBackAndTakesTheErrorPath)
{
    away = true;
    AIChatSession* s = session();
    // The session has to be saved before the store turns read-only. It is then fetched again,
    // because the old pointer belongs to the context from before the reopening.
    reopenReadOnly();
    s = context().fetch<AIChatSession>().first();
    QStringList heard;
    const int changesBefore = dataChanges;
    start(s, QStringLiteral("hola"), [&](const QString& t) { heard.append(t); });
    service.answer(0, QStringLiteral("respuesta"));
    settle();
    // No pending changes and no messages on the session show that the unsaved reply was rolled
    // back, not left for a later save to pick up.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(s->safeMessages().isEmpty());
    ASSERT_EQ(heard.size(), 1);
    // The wording of the save error is left open; what matters is that the listener does not hear
    // the reply as if it had been stored.
    EXPECT_NE(heard[0], QStringLiteral("respuesta"));
    ASSERT_EQ(announcements.size(), 1);
    EXPECT_TRUE(announcements[0].contains(QStringLiteral("errorText")));
    EXPECT_TRUE(chatNotices(notificationCenter).isEmpty());
    EXPECT_EQ(dataChanges, changesBefore);
    EXPECT_FALSE(manager->isGenerating(s->id));
}

} // namespace
