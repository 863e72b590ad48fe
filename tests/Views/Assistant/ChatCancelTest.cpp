/*
 * Checks that a chat reply which is stopped or overtaken leaves nothing behind, at two depths. The
 * first fixture runs the full chain, from the screen's model through the task manager and
 * assistant service to a cloud client that talks to a local server, so that a stop can be followed
 * down to the open connection. The second drives the task manager alone with a scripted service,
 * whose answers the test releases in the order it wants. Requests and replies move only while the
 * event loop turns, so both wait or process events between steps.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkReply>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FinanceAIService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/LocalHttpServer.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/AssistantInputState.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::LocalHttpServer;

// The whole road of a chat request: screen, task manager, assistant service and the real
// cloud client against the local server.
class ChatOverNetwork : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        settings.setSelectedAIProvider(QStringLiteral("gemini"));
        credentials = std::make_unique<CredentialStore>(std::make_unique<MemoryKeyring>());
        // The client is pointed at the local server, so its requests stay on this machine and the
        // test decides how each is answered.
        cloud = std::make_unique<GeminiService>(settings, *credentials,
            GeminiService::Deployment { server.baseAddress(), {}, {} });
        cloud->setTiming({ 5000, 5000, 10 });
        // The service gets a plain pointer and the fixture keeps ownership, so TearDown has to
        // detach the client before destroying it.
        assistant.setCloudClient(cloud.get());
        assistant.setSettings(engine.settings());
        assistant.setExchangeRates(engine.exchangeRates());
        assistant.setNetwork(network);
        tasks = std::make_unique<AIChatTaskManager>(assistant, board);
        tasks->setAwayCheck([] { return false; });
        vm = std::make_unique<AIChatDetailViewModel>(&engine, context(), *tasks, board);
        // The input state must be handed over before the screen appears, as nothing else connects
        // this model to it.
        AreaServicesHandle<AssistantInputState>(vm.get()).set(*input);
        vm->appeared();
        observer = board.addObserver(QStringLiteral("AIChatResponseReceived"),
            [this](const Notification&) { ++responses; });
    }
    void TearDown() override
    {
        // Taken down from the top: observer, screen, manager and then the client. Each uses the
        // one after it, so the reverse order would leave pointers to destroyed objects.
        observer = {};
        vm.reset();
        tasks.reset();
        assistant.setCloudClient(nullptr);
        cloud.reset();
        settings.setSelectedAIProvider(QString());
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // Runs the event loop until `done` holds or the time is up.
    template<typename F> static bool waitFor(F done, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            testing_support::serveDueEvents();
        // Asked once more after the loop, so a condition met by the last round of events still
        // counts even if the time ran out with it.
        return done();
    }
    // Runs for the full time with no early exit, for checks that something does not happen.
    static void spin(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            testing_support::serveDueEvents();
    }
    // Requests of the cloud client still waiting for their reply.
    qsizetype openReplies() const
    {
        // Finished replies can remain as children of the client until they are deleted, so they
        // are filtered by whether they still run.
        const auto replies = cloud->findChildren<QNetworkReply*>();
        return std::count_if(replies.begin(), replies.end(), [](const QNetworkReply* r) { return r->isRunning(); });
    }
    QList<AIChatMessage*> stored(const QUuid& sessionId)
    {
        // A new context reads what was really saved, not objects the screen holds in memory. It is
        // kept because the returned pointers belong to it.
        keep.push_back(freshContext());
        QList<AIChatMessage*> out;
        for (AIChatMessage* m : keep.back()->fetch<AIChatMessage>())
            if (m->session && m->session->id == sessionId)
                out.append(m);
        return out;
    }

    LocalHttpServer server;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<GeminiService> cloud;
    const NetworkMonitor network;
    FinanceAIService assistant;
    std::unique_ptr<AIChatTaskManager> tasks;
    const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
    std::unique_ptr<AIChatDetailViewModel> vm;
    ObserverToken observer;
    int responses = 0;
    std::vector<std::unique_ptr<ModelContext>> keep;
};

TEST_F(ChatOverNetwork, StoppingASlowReplyAbortsTheRequestAndStoresNothingLater)
{
    // The first request hangs; anything asked after it would get an answer.
    server.queueReply(QStringLiteral("/"), { 200, {}, {}, LocalHttpServer::Behaviour::stall });
    // The standing answer covers every request after the queued one, so an unwanted retry would
    // show both as a second request and as this text.
    server.setReply(QStringLiteral("/"), 200, R"({"text":"respuesta tardía"})");
    const QString prompt = QStringLiteral("¿Cuánto gasté este mes?");

    vm->sendMessage(prompt);
    // Waits until the server has the request and the client is still open; stopping any earlier
    // would not test an abort in progress.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1 && openReplies() == 1; }));
    const QUuid sessionId = vm->session()->id;
    EXPECT_TRUE(vm->isTyping());
    EXPECT_TRUE(tasks->isGenerating(sessionId));

    vm->cancelSendMessage();
    // No events are processed between the stop and these checks, so the screen and the manager
    // must both let go within the call.
    EXPECT_FALSE(vm->isTyping());
    EXPECT_FALSE(tasks->isGenerating(sessionId));
    // The question returns to the input field and leaves the list, ready to be sent again.
    EXPECT_EQ(vm->currentMessage(), prompt);
    EXPECT_TRUE(vm->allVisibleMessages().isEmpty());

    // The connection is closed at once, and nothing arrives later.
    EXPECT_TRUE(waitFor([&] { return openReplies() == 0; }));
    // Gives a retry or a late answer 400 ms to turn up before the counts are checked.
    spin(400);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(responses, 0);
    const QList<AIChatMessage*> messages = stored(sessionId);
    // The one message left is the system one, so neither the question nor a partial reply was
    // stored. It is not shown either, which is why the welcome appears.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first()->isSystem);
    EXPECT_FALSE(vm->isTyping());
    EXPECT_TRUE(vm->showsWelcome());

    // The screen works on: the question sent again is answered and stored.
    vm->sendCurrentMessage();
    // Exactly one response in total: the stopped request added none, and the same conversation is
    // used again.
    ASSERT_TRUE(waitFor([&] { return !tasks->isGenerating(sessionId) && responses == 1; }));
    QStringList texts;
    for (const AIChatMessage* m : vm->allVisibleMessages())
        texts.append(m->text);
    EXPECT_EQ(texts, (QStringList { prompt, QStringLiteral("respuesta tardía") }));
}

class ChatTasks : public EditorFixture {};

TEST_F(ChatTasks, ANewRequestCancelsTheOlderOneAtTheServiceAndDropsItsLateAnswer)
{
    ModelContext& context = this->context();
    auto* session = add(new AIChatSession(QStringLiteral("Charla")));
    ASSERT_TRUE(context.save());
    ScriptedChatService service;
    AIChatTaskManager tasks(service, board);
    tasks.setAwayCheck([] { return false; });

    tasks.startGeneration(*session, QStringLiteral("uno"), std::nullopt, context);
    // A request reaches the service only once events are processed, so pending is filled after
    // this call and not by startGeneration itself.
    QCoreApplication::processEvents();
    ASSERT_EQ(service.pending.size(), 1);
    tasks.startGeneration(*session, QStringLiteral("dos"), std::nullopt, context);
    QCoreApplication::processEvents();
    ASSERT_EQ(service.pending.size(), 2);
    EXPECT_EQ(service.cancelledRequests, QList<QUuid> { service.pending[0].requestId });
    // Both requests belong to the same conversation, so only the request id can tell a late answer
    // from the current one.
    EXPECT_NE(service.pending[0].requestId, service.pending[1].requestId);

    // The overtaken request answers first, while the newer one is still running; matched by
    // conversation alone, "tarde" would be taken as its reply.
    service.answer(0, QStringLiteral("tarde"));
    service.answer(1, QStringLiteral("a tiempo"));
    // An answer may need more than one pass of the event loop to reach the conversation, so
    // several are run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QStringList replies;
    for (const AIChatMessage* m : session->safeMessages())
        replies.append(m->text);
    // The prompts are absent too: startGeneration adds the reply but does not store the question
    // it was given.
    EXPECT_EQ(replies, QStringList { QStringLiteral("a tiempo") });
    EXPECT_FALSE(tasks.isGenerating(session->id));

    // Cancelling reaches the service once; nothing is cancelled when nothing runs.
    tasks.startGeneration(*session, QStringLiteral("tres"), std::nullopt, context);
    QCoreApplication::processEvents();
    tasks.cancelGeneration(session->id);
    tasks.cancelGeneration(session->id);
    // Two in all, for "uno" and "tres". The request "dos" had finished, and the repeated cancel
    // found nothing running.
    EXPECT_EQ(service.cancelledRequests.size(), 2);
    EXPECT_EQ(service.cancelledRequests.last(), service.pending.last().requestId);
}

} // namespace
