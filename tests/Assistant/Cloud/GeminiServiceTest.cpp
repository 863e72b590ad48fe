/*
 * Drives GeminiService against a local HTTP server, from settings and stored credentials to the
 * request sent and the answer handed back. A test queues or sets replies, starts an operation with
 * a handler from Awaited, runs the event loop until the handler is called, and then reads what the
 * server received. The fixture shares one server, one settings object and one in-memory keyring
 * among the services of a test, so a changed setting or key applies to the calls that follow.
 * Where counts or credentials must not mix, tests build a service or server of their own.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/Cloud/GeminiService.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppSettings.h"
#include "Platform/CredentialStore.h"
#include "Support/LocalHttpServer.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::LocalHttpServer;
using Json = GeminiService::Json;
using Behaviour = LocalHttpServer::Behaviour;

// A missing file is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the test then goes on with an empty body.
QByteArray fixture(const QString& name)
{
    QFile file(testing_support::fixturePath(QStringLiteral("cloud/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Waiting limits far above any answer of the local server, even on a loaded machine: the tests
// that do not time out on purpose check codes and requests, not speed.
constexpr GeminiService::Timing patient { 60000, 60000, 10 };

// Waits in the event loop for a handler's one call; the default limit outlasts two patient exchanges.
template<typename T> struct Awaited {
    // Stays empty until the handler runs, which is how wait() knows that the call has come.
    std::optional<T> value;
    // Counted apart from the value, because a second call would overwrite the value and go
    // unnoticed.
    int calls = 0;
    // The returned lambda holds a pointer to this object, so the Awaited must stay in place and
    // outlive the operation it was given to.
    auto handler()
    {
        return [this](T v) {
            ++calls;
            value = std::move(v);
        };
    }
    // Returns at once if the handler has already run, and false if the limit in milliseconds
    // passes first.
    bool wait(int ms = 150000)
    {
        QEventLoop loop;
        QTimer guard;
        // Single shot, so that isActive() turns false when the time is up and ends the loop below;
        // a repeating timer would stay active and the loop would go on without an answer.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(ms);
        // Sleeps until something happens instead of spinning. The guard's own timeout is such an
        // event, so the condition is checked again even when no network event arrives.
        while (!value && guard.isActive())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        return value.has_value();
    }
};

// Gives each test a fresh home, settings, server and keyring. Members are destroyed in reverse
// order, so the service goes before the credentials, server and settings it was built on; keep the
// service last when adding members.
class GeminiServiceTest : public ::testing::Test {
protected:
    GeminiServiceTest()
    {
        // Created as a raw pointer and handed to the store on the next line, which then owns it.
        // The pointer is kept so that tests can look into the keyring and change how it behaves,
        // and it must not be deleted here.
        keyring = new MemoryKeyring;
        credentials = std::make_unique<CredentialStore>(std::unique_ptr<CredentialBackend>(keyring));
        // The deployment gives the default address, the built-in secret and the host of a former
        // gateway; saved addresses on that host are passed over.
        service = std::make_unique<GeminiService>(settings, *credentials,
            GeminiService::Deployment { server.baseAddress(), QStringLiteral("built-in-secret"), QStringLiteral("old-gateway.test") });
        service->setTiming(patient);
    }

    // Sends one payload and waits for its answer, checking that the handler ran exactly once.
    // maxRetries counts repeats after the first attempt: with 1, a busy answer followed by a good
    // one makes two requests.
    GeminiService::Result<Json> post(const Json& payload, int maxRetries = 1)
    {
        Awaited<GeminiService::Result<Json>> result;
        service->executePostRequestWithRetry(payload, result.handler(), maxRetries);
        EXPECT_TRUE(result.wait());
        EXPECT_EQ(result.calls, 1);
        // If no answer came, this is a result with neither value nor failure, so a caller's ASSERT
        // on either one stops the test.
        return result.value.value_or(GeminiService::Result<Json> {});
    }

    // Needs at least one received request and a JSON body; last() must not be called on an empty
    // list.
    static Json lastBody(const LocalHttpServer& server) { return Json::parse(server.requests().last().body.toStdString()); }

    // Declared first so that the temporary home is in place before the settings are constructed
    // and is removed after them.
    testing_support::TempHome home;
    AppSettings settings;
    LocalHttpServer server;
    // Not owned: valid as long as credentials is alive.
    MemoryKeyring* keyring = nullptr;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<GeminiService> service;
};

TEST_F(GeminiServiceTest, SettingsFallBackAndAddressesFollowTheRoute)
{
    // A blank address counts as not set, and the deployment's address is used.
    settings.setGeminiWorkerEndpoint(QStringLiteral("   "));
    EXPECT_EQ(service->workerEndpoint(), server.baseAddress());
    // A subdomain of the former gateway is replaced as well. The saved setting itself is not
    // rewritten, as the last check of this group shows.
    settings.setGeminiWorkerEndpoint(QStringLiteral("https://x.old-gateway.test/path"));
    EXPECT_EQ(service->workerEndpoint(), server.baseAddress());
    EXPECT_EQ(settings.geminiWorkerEndpoint(), QStringLiteral("https://x.old-gateway.test/path"));

    settings.setGeminiWorkerEndpoint(QStringLiteral(" proxy.example.org// "));
    auto target = service->buildRequestURL(std::nullopt);
    ASSERT_TRUE(target.value);
    EXPECT_EQ(target.value->url.toString(), QStringLiteral("https://proxy.example.org"));
    EXPECT_FALSE(target.value->isDirect);
    // A model given by the caller goes into the query as it stands, although the same name saved
    // in the settings is replaced by the default model just below.
    target = service->buildRequestURL(QStringLiteral("gemini-2.0-flash"));
    EXPECT_EQ(target.value->url.toString(), QStringLiteral("https://proxy.example.org?model=gemini-2.0-flash"));

    settings.setGeminiSelectedModel(QStringLiteral("gemini-2.0-flash"));
    EXPECT_EQ(service->modelName(), QStringLiteral("gemini-3.5-flash-lite"));
    EXPECT_EQ(service->modelDisplayName(), QStringLiteral("Google Gemini (3.5 Flash-Lite)"));
    // The saved name is trimmed before use. Since it is not the default model, it also appears in
    // the address query even when the caller names no model.
    settings.setGeminiSelectedModel(QStringLiteral(" gemini-3.8-flash "));
    EXPECT_EQ(service->modelDisplayName(), QStringLiteral("Google Gemini (3.8 Flash)"));
    EXPECT_EQ(service->buildRequestURL(std::nullopt).value->url.query(), QStringLiteral("model=gemini-3.8-flash"));

    // Plain HTTP only to this machine.
    settings.setGeminiWorkerEndpoint(QStringLiteral("http://proxy.example.org"));
    // The address is refused while the URL is being built, before any request exists; the caller
    // gets code 400 with its own message.
    target = service->buildRequestURL(std::nullopt);
    ASSERT_TRUE(target.failure);
    EXPECT_EQ(target.failure->code, 400);
    EXPECT_EQ(target.failure->message, QStringLiteral("URL de Cloudflare Worker no válida."));

    // A direct key: the vendor path with the key percent-encoded; endpoint plays no part.
    service->setDirectApiKey(QStringLiteral(" k&y/1 2 "));
    // The key is trimmed before it is stored, but the blank inside it is kept.
    EXPECT_EQ(keyring->values.value(GeminiService::directApiKeyKey), QStringLiteral("k&y/1 2"));
    // The worker address is still the refused plain HTTP one, so a valid target here proves that
    // the direct route does not look at it. The trailing slash must not double in the path.
    settings.setGeminiVendorBaseAddress(QStringLiteral("https://vendor.example/"));
    target = service->buildRequestURL(std::nullopt);
    ASSERT_TRUE(target.value);
    EXPECT_TRUE(target.value->isDirect);
    // Compares the encoded form, because the readable form could hide a missing escape. Left
    // unescaped, the "&" in "k&y/1 2" would end the key after "k".
    EXPECT_EQ(QString::fromLatin1(target.value->url.toEncoded()),
        QStringLiteral("https://vendor.example/v1beta/models/gemini-3.8-flash:generateContent?key=k%26y%2F1%202"));
    EXPECT_EQ(QUrlQuery(target.value->url).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), QStringLiteral("k&y/1 2"));
    // The plain HTTP rule holds for the vendor address too, with a message that names Gemini and
    // not the worker.
    settings.setGeminiVendorBaseAddress(QStringLiteral("http://vendor.example"));
    target = service->buildRequestURL(std::nullopt);
    ASSERT_TRUE(target.failure);
    EXPECT_EQ(target.failure->message, QStringLiteral("URL de Gemini no válida."));

    // Saving a blank secret does not blank out the built-in one.
    service->setAppSecret(QStringLiteral("  "));
    EXPECT_EQ(service->appSecret(), QStringLiteral("built-in-secret"));
}

TEST_F(GeminiServiceTest, UnconfiguredEveryOperationFailsAtOnceAndSendsNothing)
{
    // An empty deployment and fresh settings leave this service with no address to send to.
    GeminiService bare(settings, *credentials, GeminiService::Deployment {});
    EXPECT_FALSE(bare.isConfigured());
    const QString message = QStringLiteral("El asistente en la nube no está configurado. Configúralo en Ajustes.");

    std::optional<CloudModelClient::Reply> chat;
    bare.sendChatMessage({}, QStringLiteral("hola"), {}, std::nullopt, std::nullopt, QUuid(), [&](CloudModelClient::Reply r) { chat = r; });
    // No event loop has run between the call and this check, so the handler must have been called
    // before sendChatMessage returned.
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->error, message);
    std::optional<CloudModelClient::Reply> analysis;
    bare.analyzeFinances(QStringLiteral("x"), [&](CloudModelClient::Reply r) { analysis = r; });
    EXPECT_EQ(analysis->error, message);
    // Starts as false and turns true only when the handler is called without a title, so a handler
    // that is never called also fails the test.
    bool titled = false;
    bare.generateChatTitle(QStringLiteral("a"), QStringLiteral("b"), [&](std::optional<QString> t) { titled = !t; });
    EXPECT_TRUE(titled);
    std::optional<CloudModelClient::Outcome<ParsedTicketResult>> ticket;
    bare.parseTicket(QStringLiteral("t"), {}, {}, [&](auto r) { ticket = r; });
    ASSERT_TRUE(ticket && ticket->failure);
    EXPECT_EQ(ticket->failure->message, message);
    // Trying again cannot help until the settings change, so this failure must not be offered as
    // one worth repeating.
    EXPECT_FALSE(GeminiService::isRetryable(*ticket->failure));
    std::optional<CloudModelClient::Outcome<ParsedStatementResult>> statement;
    bare.parseStatement(QStringLiteral("t"), {}, {}, [&](auto r) { statement = r; });
    EXPECT_EQ(statement->failure->code, GeminiService::notConfiguredCode);

    // A direct key needs the vendor's address too.
    bare.setDirectApiKey(QStringLiteral("key"));
    EXPECT_FALSE(bare.isConfigured());
    settings.setGeminiVendorBaseAddress(server.baseAddress());
    EXPECT_TRUE(bare.isConfigured());
    // The server is reachable by now, yet setting the key and asking isConfigured() must not have
    // contacted it.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(GeminiServiceTest, CredentialsMoveOutOfThePreferencesOnlyOnceTheKeyringKeepsThem)
{
    // Puts a secret into the preferences as plain text, the state from which the move to the
    // keyring starts.
    settings.setValue(AppSettings::Key::geminiAppSecretPlainCopy, QStringLiteral(" old-secret "));
    // While the keyring does not confirm the write, the secret is still usable, trimmed, but the
    // plain copy has to stay: removing it could lose the only lasting one.
    keyring->confirmsWrites = false;
    EXPECT_EQ(service->appSecret(), QStringLiteral("old-secret"));
    EXPECT_TRUE(settings.contains(AppSettings::Key::geminiAppSecretPlainCopy));

    keyring->confirmsWrites = true;
    CredentialStore fresh(std::make_unique<MemoryKeyring>());
    // No built-in secret here, so "old-secret" can only have come from the copy in the
    // preferences. Once the new keyring has confirmed it, that copy is gone.
    GeminiService next(settings, fresh, GeminiService::Deployment { server.baseAddress(), {}, {} });
    EXPECT_EQ(next.appSecret(), QStringLiteral("old-secret"));
    EXPECT_FALSE(settings.contains(AppSettings::Key::geminiAppSecretPlainCopy));

    // Read once, then cached.
    const int reads = keyring->reads;
    service->directApiKey();
    service->directApiKey();
    // At most one more read for the two calls, or none if the key was already cached.
    EXPECT_LE(keyring->reads, reads + 1);

    // No keyring: a value lives for the session only.
    auto* none = new MemoryKeyring;
    // Must be set before the store is used, so that the write below finds no keyring.
    none->available = false;
    CredentialStore sessionOnly { std::unique_ptr<CredentialBackend>(none) };
    GeminiService offline(settings, sessionOnly, GeminiService::Deployment {});
    offline.setDirectApiKey(QStringLiteral("typed-key"));
    EXPECT_EQ(offline.directApiKey(), QStringLiteral("typed-key"));
    // The store reports that the key will not outlive the session, and the checks below confirm
    // that it reached neither the keyring nor the preferences.
    EXPECT_TRUE(sessionOnly.isSessionOnly(GeminiService::directApiKeyKey));
    EXPECT_TRUE(none->values.isEmpty());
    EXPECT_FALSE(settings.contains(AppSettings::Key::geminiDirectApiKeyPlainCopy));
}

TEST_F(GeminiServiceTest, StatusesBodiesAndNetworkFailuresMapToCodesAndRetries)
{
    // Replies are served in the order listed, and requests is the number that must reach the
    // server, which tells repeated failures from those given up at once.
    struct Case {
        const char* name;
        QList<LocalHttpServer::Reply> replies;
        std::optional<int> code; // none: success
        QString messageStart;
        int requests;
    };
    const QString overload = QStringLiteral("El servicio de inteligencia artificial está experimentando una alta demanda");
    const QString rate = QStringLiteral("Se ha alcanzado temporalmente el ritmo máximo");
    const QString offline = QStringLiteral("No hay conexión a internet disponible.");
    const QString unexpected = QStringLiteral("Respuesta inesperada de la IA.");
    // 503 and 429 are tried once more; 400, 401, 404 and 502 are not. An error inside a 200 answer
    // is treated as 503 and repeated, even when its body also holds candidates. The 401 row sends
    // the same quota body as the 429 row but gets the connectivity message, since that body is not
    // read. Answers that are not a JSON object give -1, and broken transfers give -1005.
    const QList<Case> cases = {
        { "503 twice", { { 503, "Service Unavailable", "text/plain" }, { 503, "Service Unavailable", "text/plain" } }, 503, overload, 2 },
        { "503 then reply", { { 503, "{}" }, { 200, fixture("proxy-reply.json") } }, std::nullopt, {}, 2 },
        { "429 daily quota", { { 429, fixture("quota-limit-20.json") }, { 429, fixture("quota-limit-20.json") } }, 429,
            QStringLiteral("Se ha alcanzado la cuota diaria del modelo"), 2 },
        { "400 bad key", { { 400, fixture("api-key-not-valid.json") } }, 400, QStringLiteral("No se pudo autenticar"), 1 },
        { "502 html", { { 502, fixture("bad-gateway.html"), "text/html" } }, 502,
            QStringLiteral("El servidor de IA se encuentra en mantenimiento temporal."), 1 },
        { "404 empty", { { 404, "" } }, 404, QStringLiteral("El servicio de IA no pudo procesar tu solicitud"), 1 },
        { "401 unread", { { 401, fixture("quota-limit-20.json") } }, 401,
            QStringLiteral("Ocurrió un problema de conectividad con el servidor de IA."), 1 },
        { "200 error too many", { { 200, fixture("ok-too-many-requests.json") }, { 200, fixture("ok-too-many-requests.json") } },
            503, rate, 2 },
        { "200 error code text", { { 200, fixture("ok-code-as-text.json") }, { 200, fixture("ok-code-as-text.json") } }, 503,
            rate, 2 },
        { "200 candidates and error", { { 200, fixture("ok-candidates-and-error.json") }, { 200, fixture("ok-candidates-and-error.json") } }, 503,
            QStringLiteral("El servidor de IA se encuentra en mantenimiento temporal."), 2 },
        { "200 array", { { 200, "[1,2]" } }, -1, unexpected, 1 },
        { "200 not json", { { 200, "<html>ok</html>", "text/html" } }, -1, unexpected, 1 },
        { "truncated body", { { 200, fixture("proxy-reply.json"), "application/json", Behaviour::truncate } }, -1005, offline, 1 },
        // The network stack sends once more by itself when the first connection drops.
        { "dropped connection", { { 200, {}, {}, Behaviour::drop }, { 200, {}, {}, Behaviour::drop } }, -1005, offline, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, so a reply left unused or a late request cannot change the
        // count of the next case.
        LocalHttpServer local;
        for (const auto& reply : c.replies)
            local.queueReply(QStringLiteral("/"), reply);
        // Declared after the server and therefore destroyed before it. It has no secret, as these
        // cases are about the answers and not the headers.
        GeminiService client(settings, *credentials, GeminiService::Deployment { local.baseAddress(), {}, {} });
        client.setTiming(patient);
        Awaited<GeminiService::Result<Json>> result;
        client.executePostRequestWithRetry(Json { { "prompt", "hola" } }, result.handler());
        // Stops the test here if no answer came, since the lines below read through the value.
        ASSERT_TRUE(result.wait());
        EXPECT_EQ(local.requests().size(), c.requests);
        if (!c.code) {
            // A successful row has no code or message to compare, so the loop moves on.
            EXPECT_TRUE(result.value->value);
            continue;
        }
        ASSERT_TRUE(result.value->failure);
        EXPECT_EQ(result.value->failure->domain, QStringLiteral("GeminiService"));
        EXPECT_EQ(result.value->failure->code, *c.code);
        EXPECT_TRUE(result.value->failure->message.startsWith(c.messageStart)) << result.value->failure->message.toStdString();
    }
}

TEST_F(GeminiServiceTest, StallsTimeOutRefusedHostsAreOfflineAndCancelStopsRequestAndPause)
{
    server.queueReply(QStringLiteral("/"), { 200, {}, {}, Behaviour::stall });
    // The first two numbers are waiting limits and the third is the pause before a repeat, in
    // milliseconds. They are short here, so the stalled reply runs into a limit quickly.
    service->setTiming({ 3000, 150, 10 });
    auto result = post(Json { { "prompt", "x" } });
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->code, -1001);
    EXPECT_EQ(result.failure->message,
        QStringLiteral("La consulta tardó más de lo esperado en responder. Por favor, reintenta en unos instantes."));

    // Nothing is expected to listen on port 1 of this machine, so the connection is refused at
    // once. That gives -1004, distinct from the -1005 of a connection lost midway.
    GeminiService refused(settings, *credentials, GeminiService::Deployment { QStringLiteral("http://127.0.0.1:1"), {}, {} });
    Awaited<GeminiService::Result<Json>> r;
    refused.executePostRequestWithRetry(Json::object(), r.handler());
    ASSERT_TRUE(r.wait());
    EXPECT_EQ(r.value->failure->code, -1004);

    // Cancel while the reply is awaited, once the server holds the request.
    service->setTiming(patient);
    server.queueReply(QStringLiteral("/"), { 200, {}, {}, Behaviour::stall });
    // Shared with the service, so the test can still cancel after the request has been handed
    // over.
    auto cancellation = std::make_shared<GeminiService::Cancellation>();
    Awaited<GeminiService::Result<Json>> cancelled;
    // Taken before sending, as the earlier stalled request is already in the server's list.
    const qsizetype stalled = server.requests().size() + 1;
    service->executePostRequestWithRetry(Json::object(), cancelled.handler(), 1, cancellation);
    // Cancelling earlier could hit a request that had not left yet, which is a different path from
    // the one tested here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == stalled; }, 30000));
    cancellation->cancel();
    // Waits 30 seconds, less than the 60 second limits of the request, so a cancel without effect
    // shows up as a failed wait and is not mistaken for a timeout.
    ASSERT_TRUE(cancelled.wait(30000));
    EXPECT_EQ(cancelled.value->failure->code, GeminiService::cancelledCode);

    // Cancel once the server has answered busy, before the repeat: no second request.
    service->setTiming({ 60000, 60000, 60000 });
    const qsizetype before = server.requests().size();
    server.queueReply(QStringLiteral("/"), { 503, "busy", "text/plain" });
    auto second = std::make_shared<GeminiService::Cancellation>();
    Awaited<GeminiService::Result<Json>> paused;
    service->executePostRequestWithRetry(Json::object(), paused.handler(), 1, second);
    // The pause before a repeat is now 60 seconds, so once the first request is counted the cancel
    // is bound to come before a second one could be sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == before + 1; }, 30000));
    second->cancel();
    ASSERT_TRUE(paused.wait(30000));
    EXPECT_EQ(paused.value->failure->code, GeminiService::cancelledCode);
    EXPECT_EQ(server.requests().size(), before + 1);
    // Cancelling must report once, without a further call from the repeat that was waiting.
    EXPECT_EQ(paused.calls, 1);
}

TEST_F(GeminiServiceTest, RepeatWaitsAtLeastTheWholePause)
{
    // Only the pause matters here; the long waiting limits keep a slow machine from adding a
    // timeout.
    service->setTiming({ 60000, 60000, 1500 });
    server.queueReply(QStringLiteral("/"), { 503, "busy", "text/plain" });
    server.queueReply(QStringLiteral("/"), { 200, fixture("proxy-reply.json") });
    const auto result = post(Json { { "prompt", "x" } });
    EXPECT_TRUE(result.value);
    // Guards the access to the second request below.
    ASSERT_EQ(server.requests().size(), 2);
    // Measured by arrival at the server. Just a lower bound is checked, because a loaded machine
    // may take longer. The cast truncates, so a gap of 1499.9 ms counts as 1499 and fails.
    const auto gap = server.requests().at(1).received - server.requests().at(0).received;
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(gap).count(), 1500);
}

TEST_F(GeminiServiceTest, HeadersAndAddressPerRoute)
{
    // A set reply answers repeated requests to this path, unlike a queued one, which is used up.
    server.setReply(QStringLiteral("/"), 200, fixture("proxy-reply.json"));
    // Names the default model, which stays in the body but is left out of the address, so the
    // target below is just "/".
    auto result = post(Json { { "model", "gemini-3.5-flash-lite" }, { "prompt", "x" } });
    ASSERT_TRUE(result.value);
    const auto& proxy = server.requests().last();
    EXPECT_EQ(proxy.method, "POST");
    EXPECT_EQ(proxy.target, QStringLiteral("/"));
    EXPECT_EQ(proxy.headers.value("content-type"), "application/json");
    EXPECT_EQ(proxy.headers.value("user-agent"), "Cofrelo/1.0");
    // The same secret travels under both header names.
    EXPECT_EQ(proxy.headers.value("x-orvik-secret"), "built-in-secret");
    EXPECT_EQ(proxy.headers.value("x-app-secret"), "built-in-secret");
    EXPECT_EQ(lastBody(server).value("model", ""), "gemini-3.5-flash-lite");

    // Without any secret the headers are not sent at all.
    GeminiService noSecret(settings, *credentials, GeminiService::Deployment { server.baseAddress(), {}, {} });
    Awaited<GeminiService::Result<Json>> r;
    // The model in the body is not the default this time, and it is copied into the address query.
    noSecret.executePostRequestWithRetry(Json { { "model", "gemini-3.8-flash" } }, r.handler());
    ASSERT_TRUE(r.wait());
    EXPECT_EQ(server.requests().last().target, QStringLiteral("/?model=gemini-3.8-flash"));
    EXPECT_FALSE(server.requests().last().headers.contains("x-orvik-secret"));
    EXPECT_FALSE(server.requests().last().headers.contains("x-app-secret"));

    // The direct route: vendor path, key in the query, no secret headers.
    service->setDirectApiKey(QStringLiteral("my key"));
    // The server's plain HTTP address is accepted as vendor address because it is on this machine.
    settings.setGeminiVendorBaseAddress(server.baseAddress());
    const QString vendorPath = QStringLiteral("/v1beta/models/gemini-3.5-flash-lite:generateContent");
    server.setReply(vendorPath, 200, fixture("vendor-reply.json"));
    // The payload names no model, so the vendor path has to be filled with the default one.
    result = post(Json { { "prompt", "x" } });
    ASSERT_TRUE(result.value);
    const auto& direct = server.requests().last();
    EXPECT_EQ(direct.target, vendorPath + QStringLiteral("?key=my%20key"));
    // The built-in secret belongs to the proxy route and must not be sent to the vendor along with
    // the key.
    EXPECT_FALSE(direct.headers.contains("x-orvik-secret"));
    EXPECT_FALSE(direct.headers.contains("x-app-secret"));
}

TEST_F(GeminiServiceTest, ChatTurnCondensesTheHistoryAndReadsEitherReplyShape)
{
    server.setReply(QStringLiteral("/"), 200, fixture("vendor-reply.json"));
    // 600 characters, past the limit of 500 for plain user text, so the test can tell where the
    // cut applies and where it does not.
    const QString longUser = QString(600, QLatin1Char('u'));
    AIChatMessage blank(QStringLiteral("  \n "), true);
    AIChatMessage old1(QStringLiteral("viejo 1"), true);
    AIChatMessage old2(QStringLiteral("viejo 2"), false);
    // The text after the marker is what the user really wrote. It is sent whole, all 600
    // characters, and the context before it is dropped.
    AIChatMessage marked(QStringLiteral("contexto...\nMensaje Actual del Usuario: ") + longUser, true);
    // Two blocks of the same kind: the first is removed and the second stays, as the expected text
    // below shows.
    AIChatMessage proposals(QStringLiteral("Listo:\n```transaction_proposals\n[1]\n```\nY\n```transaction_proposals\n[2]\n```"), false);
    // Taking out the block leaves an empty text, yet the turn is still sent; a message that is
    // blank from the start is dropped.
    AIChatMessage onlyBlock(QStringLiteral("```goal_proposals\n{}\n```"), false);
    // Of these six, the two oldest and the blank one are left out, so three turns remain before
    // the new message. The list holds pointers to locals, which live until the test ends.
    const QList<AIChatMessage*> history { &old1, &old2, &marked, &blank, &proposals, &onlyBlock };

    Awaited<CloudModelClient::Reply> reply;
    service->sendChatMessage(history, QStringLiteral("¿Cuánto tengo?"), QString(), std::nullopt,
        QStringLiteral("gemini-3.8-flash"), QUuid(), reply.handler());
    ASSERT_TRUE(reply.wait());
    EXPECT_FALSE(reply.value->error);
    EXPECT_EQ(reply.value->text, QStringLiteral("Tu saldo es de $1,200."));
    EXPECT_EQ(reply.value->modelLabel, QStringLiteral("Google Gemini (3.8 Flash)"));

    const Json body = lastBody(server);
    EXPECT_EQ(body["model"], "gemini-3.8-flash");
    // An empty system prompt leaves out system_instruction, but the systemPrompt key is still sent
    // as an empty string.
    EXPECT_FALSE(body.contains("system_instruction"));
    EXPECT_EQ(body["systemPrompt"], "");
    const Json& contents = body["contents"];
    ASSERT_EQ(contents.size(), 4u); // marked, proposals, onlyBlock, new turn
    EXPECT_EQ(QString::fromStdString(contents[0]["parts"][0]["text"]), longUser);
    EXPECT_EQ(contents[1]["role"], "model");
    EXPECT_EQ(contents[1]["parts"][0]["text"], "Listo:\n\nY\n```transaction_proposals\n[2]\n```");
    EXPECT_EQ(contents[2]["parts"][0]["text"], "");
    EXPECT_EQ(contents[3]["parts"][0]["text"], "¿Cuánto tengo?");
    // The history is also sent as one text: a heading, labelled turns separated by blank lines,
    // and the new message last without a label. The emptied turn keeps its "Asistente: " label.
    const QString expectedUser = QStringLiteral("=== HISTORIAL DE CONVERSACIÓN RECIENTE ===\nUsuario: ") + longUser
        + QStringLiteral("\n\nAsistente: Listo:\n\nY\n```transaction_proposals\n[2]\n```\n\nAsistente: \n\n¿Cuánto tengo?");
    EXPECT_EQ(QString::fromStdString(body["userMessage"]), expectedUser);
    // The same text goes out under both keys.
    EXPECT_EQ(body["message"], body["userMessage"]);
    // Compares the serialised text, so the order of the keys counts as well as their values.
    EXPECT_EQ(body["generationConfig"].dump(), R"({"temperature":0.2,"topP":0.95,"maxOutputTokens":2048,"thinkingConfig":{"thinkingBudget":0}})");

    // Plain user text over 500 is cut; a long reply keeps 800 characters and "...".
    AIChatMessage plainLong(longUser, true);
    // 1000 characters come out as 803: the first 800 and three dots. The user text before it is
    // cut to 500 with no dots added.
    AIChatMessage longReply(QString(1000, QLatin1Char('a')), false);
    server.setReply(QStringLiteral("/"), 200, fixture("proxy-reply.json"));
    Awaited<CloudModelClient::Reply> second;
    service->sendChatMessage({ &plainLong, &longReply }, QStringLiteral("hola"), QStringLiteral("reglas"), std::nullopt,
        std::nullopt, QUuid(), second.handler());
    ASSERT_TRUE(second.wait());
    EXPECT_EQ(second.value->text, QStringLiteral("Hola desde el proxy"));
    EXPECT_EQ(second.value->modelLabel, QStringLiteral("Google Gemini (3.5 Flash-Lite)"));
    const Json next = lastBody(server);
    // No model was asked for, so the body names none, while the label shown to the user still
    // gives the default model.
    EXPECT_FALSE(next.contains("model"));
    EXPECT_EQ(next["system_instruction"]["parts"][0]["text"], "reglas");
    EXPECT_EQ(QString::fromStdString(next["contents"][0]["parts"][0]["text"]).size(), 500);
    EXPECT_EQ(QString::fromStdString(next["contents"][1]["parts"][0]["text"]), QString(800, QLatin1Char('a')) + QStringLiteral("..."));

    // No history: the message alone.
    Awaited<CloudModelClient::Reply> third;
    // Without history the heading is left out too, and the message goes out unchanged.
    service->sendChatMessage({}, QStringLiteral("solo"), QString(), std::nullopt, std::nullopt, QUuid(), third.handler());
    ASSERT_TRUE(third.wait());
    EXPECT_EQ(lastBody(server)["userMessage"], "solo");
    EXPECT_EQ(lastBody(server)["contents"].size(), 1u);
}

TEST_F(GeminiServiceTest, TitleAndAnalysisRequests)
{
    // The answer has a prefix, quotes and a second line, so the check below shows that the title
    // passes through cleanTitle's rules before it reaches the handler.
    server.queueReply(QStringLiteral("/"), { 200, R"({"text":"TÍTULO: \"Gastos de mayo\"\nEste título resume..."})" });
    Awaited<std::optional<QString>> title;
    service->generateChatTitle(QStringLiteral("¿Cuánto gasté?"), QStringLiteral("Gastaste $500"), title.handler());
    ASSERT_TRUE(title.wait());
    EXPECT_EQ(*title.value, QStringLiteral("Gastos de mayo"));
    const Json body = lastBody(server);
    // The whole prompt is compared, so a change of wording in the service has to be made here as
    // well.
    EXPECT_EQ(QString::fromStdString(body["prompt"]),
        QStringLiteral("Genera un título muy corto, conciso y descriptivo (entre 2 y 5 palabras) para una conversación sobre finanzas personales que empieza con:\n"
                       "Usuario: \"¿Cuánto gasté?\"\nAsistente: \"Gastaste $500\"\n\nReglas obligatorias:\n- Da ÚNICAMENTE las palabras del título.\n"
                       "- NO agregues comillas, signos de puntuación finales ni prefijos como \"Título:\".\n- Idioma: español."));
    EXPECT_EQ(body["systemPrompt"], "Eres un asistente que genera títulos descriptivos de chats financieros.");
    // For titles the system text is sent under systemPrompt alone; the analysis request below
    // carries it under both keys.
    EXPECT_FALSE(body.contains("system_instruction"));
    EXPECT_EQ(body["generationConfig"]["maxOutputTokens"], 60);

    // A failed title request gives no title.
    server.queueReply(QStringLiteral("/"), { 500, "{}" });
    // Two levels of optional: the outer one tells that the handler was called, the inner one
    // whether there is a title.
    Awaited<std::optional<QString>> none;
    service->generateChatTitle(QStringLiteral("a"), QStringLiteral("b"), none.handler());
    ASSERT_TRUE(none.wait());
    EXPECT_FALSE(*none.value);

    server.queueReply(QStringLiteral("/"), { 200, R"({"response":"## Diagnóstico\n- Bien"})" });
    Awaited<CloudModelClient::Reply> analysis;
    // With empty figures the prompt keeps its layout, which is why three line breaks follow
    // "usuario:" in the check below.
    service->analyzeFinances(QString(), analysis.handler());
    ASSERT_TRUE(analysis.wait());
    // The Markdown heading and line break must come through unchanged.
    EXPECT_EQ(analysis.value->text, QStringLiteral("## Diagnóstico\n- Bien"));
    const Json a = lastBody(server);
    EXPECT_TRUE(QString::fromStdString(a["prompt"]).startsWith(
        QStringLiteral("A continuación se presentan las cifras y transacciones del usuario:\n\n\nGenera un diagnóstico")));
    EXPECT_EQ(a["system_instruction"]["parts"][0]["text"], a["systemPrompt"]);
    EXPECT_EQ(a["generationConfig"]["maxOutputTokens"], 1500);
}

TEST_F(GeminiServiceTest, ReceiptsAndStatementsDecodeOrFailWithTheirOwnError)
{
    server.queueReply(QStringLiteral("/"), { 200, fixture("ticket-fenced.json") });
    Awaited<CloudModelClient::Outcome<ParsedTicketResult>> ticket;
    // The categories are empty and the accounts are two, to show both forms in the prompt: an
    // empty list leaves "sugeridas: ." and a filled one is joined with commas.
    service->parseTicket(QStringLiteral("OXXO\nAGUA 15.00"), {}, { QStringLiteral("Débito"), QStringLiteral("Efectivo") },
        ticket.handler());
    ASSERT_TRUE(ticket.wait());
    ASSERT_TRUE(ticket.value->value);
    EXPECT_EQ(ticket.value->value->storeName, QStringLiteral("Super Lupita"));
    ASSERT_EQ(ticket.value->value->items.size(), 2);
    EXPECT_DOUBLE_EQ(ticket.value->value->items[0].amount, 25.5);
    const Json body = lastBody(server);
    const QString prompt = QString::fromStdString(body["prompt"]);
    EXPECT_TRUE(prompt.contains(QStringLiteral("TEXTO DEL DOCUMENTO:\nOXXO\nAGUA 15.00\n\nPASO 1")));
    EXPECT_TRUE(prompt.contains(QStringLiteral("Categorías válidas sugeridas: .\nCuentas vinculadas sugeridas: Débito, Efectivo.")));
    // Documents are sent under "prompt" alone, with neither the chat's message key nor a system
    // instruction.
    EXPECT_FALSE(body.contains("message"));
    EXPECT_FALSE(body.contains("system_instruction"));
    // Unlike the chat request, this one asks for a JSON answer and uses a temperature of 0.1.
    EXPECT_EQ(body["generationConfig"].dump(),
        R"({"temperature":0.1,"response_mime_type":"application/json","maxOutputTokens":2048,"thinkingConfig":{"thinkingBudget":0}})");

    // The HTTP exchange succeeds here and the decoding fails, so the error must carry the ticket's
    // domain, code 1 and message and not those of the service.
    server.queueReply(QStringLiteral("/"), { 200, fixture("ticket-day-first.json") });
    Awaited<CloudModelClient::Outcome<ParsedTicketResult>> bad;
    service->parseTicket(QStringLiteral("x"), {}, {}, bad.handler());
    ASSERT_TRUE(bad.wait());
    ASSERT_TRUE(bad.value->failure);
    EXPECT_EQ(bad.value->failure->domain, QStringLiteral("GeminiTicket"));
    EXPECT_EQ(bad.value->failure->code, 1);
    EXPECT_EQ(bad.value->failure->message, QStringLiteral("No se pudo interpretar la respuesta del ticket."));

    server.queueReply(QStringLiteral("/"), { 200, fixture("statement-extra-keys.json") });
    Awaited<CloudModelClient::Outcome<ParsedStatementResult>> statement;
    const QString longText = QString(45001, QLatin1Char('s'));
    service->parseStatement(longText, { QStringLiteral("Ocio") }, {}, statement.handler());
    ASSERT_TRUE(statement.wait());
    ASSERT_TRUE(statement.value->value);
    EXPECT_EQ(statement.value->value->items.size(), 2);
    // One income and one expense, so a reader that gave the items a fixed type would fail one of
    // the two checks.
    EXPECT_EQ(statement.value->value->items[0].type, TransactionType::income);
    EXPECT_EQ(statement.value->value->items[1].type, TransactionType::expense);
    EXPECT_EQ(statement.value->value->statementTotalCargos, 1500.0);
    const QString sent = QString::fromStdString(lastBody(server)["prompt"]);
    EXPECT_TRUE(sent.contains(QString(45000, QLatin1Char('s')) + QStringLiteral("\n\nExtrae:")));
    EXPECT_TRUE(sent.contains(QStringLiteral("    - categoryName: la más afín de Ocio\n")));
    // Statements get more room for the answer than tickets: 3000 tokens against 2048.
    EXPECT_EQ(lastBody(server)["generationConfig"]["maxOutputTokens"], 3000);

    // A valid answer whose text holds no JSON object. It fails in the statement decoder, with a
    // domain and message different from the ticket's.
    server.queueReply(QStringLiteral("/"), { 200, R"({"text":"sin datos"})" });
    Awaited<CloudModelClient::Outcome<ParsedStatementResult>> none;
    service->parseStatement(QStringLiteral("x"), {}, {}, none.handler());
    ASSERT_TRUE(none.wait());
    EXPECT_EQ(none.value->failure->domain, QStringLiteral("GeminiStatement"));
    EXPECT_EQ(none.value->failure->message, QStringLiteral("No se pudo interpretar el estado de cuenta."));
}

TEST_F(GeminiServiceTest, SmartEntityRequestListsNamesAndTypesButNoBudgets)
{
    // Text of blanks alone is refused before anything is sent, and the handler has already run
    // when the call returns.
    std::optional<CloudModelClient::Outcome<FastActionResult>> empty;
    service->parseSmartEntity(QStringLiteral(" \n "), {}, {}, {}, QStringLiteral("2026-06-15"), QStringLiteral("MXN"),
        [&](auto r) { empty = r; });
    ASSERT_TRUE(empty && empty->failure);
    EXPECT_EQ(empty->failure->code, 400);
    EXPECT_EQ(empty->failure->message, QStringLiteral("Texto vacío."));
    EXPECT_TRUE(server.requests().isEmpty());

    // JSON inside JSON: the outer object is parsed first, which undoes the escapes, then the fence
    // is removed from its text and the record is decoded.
    server.queueReply(QStringLiteral("/"), { 200, R"({"text":"```json\n{\"kind\":\"transaction\",\"transaction\":{\"title\":\"2 Pizzas\",\"amount\":400}}\n```"})" });
    AIAccountDTO account;
    account.name = QStringLiteral("Nu");
    account.type = QStringLiteral("Tarjeta de Débito");
    // The name is found nowhere else in the request, so seeing it in the system prompt would mean
    // that budgets are being sent.
    AIBudgetDTO budget { QStringLiteral("PresupuestoSecreto"), 100, 0 };
    Awaited<CloudModelClient::Outcome<FastActionResult>> result;
    // The same account is passed twice and is listed twice below, so duplicates are not merged.
    // The user text is trimmed before it is put in quotes.
    service->parseSmartEntity(QStringLiteral("  2 pizzas de $200 "), { account, account },
        { AICategoryDTO { QStringLiteral("Comida"), QStringLiteral("Gasto") } }, { budget }, QStringLiteral("2026-06-15"),
        QStringLiteral("MXN"), result.handler());
    ASSERT_TRUE(result.wait());
    ASSERT_TRUE(result.value->value);
    EXPECT_EQ(result.value->value->confirmationText, QStringLiteral("Movimiento de 2 Pizzas registrado."));
    const Json body = lastBody(server);
    EXPECT_EQ(body["userMessage"], "Texto: \"2 pizzas de $200\"");
    const QString system = QString::fromStdString(body["systemPrompt"]);
    EXPECT_TRUE(system.startsWith(QStringLiteral("Eres el Extractor Ultrarrápido de Entidades Financieras de Cofrelo.\n")));
    EXPECT_TRUE(system.contains(QStringLiteral("Fecha actual: 2026-06-15. Moneda: MXN.\nCuentas disponibles: [Nu (Tarjeta de Débito), Nu (Tarjeta de Débito)].\nCategorías disponibles: [Comida (Gasto)].")));
    // The given date is used a second time as the sample value in the JSON template, besides the
    // line that states the current date.
    EXPECT_TRUE(system.contains(QStringLiteral("\"date\": \"2026-06-15\",")));
    EXPECT_TRUE(system.contains(QStringLiteral("✈️, 🏠, 🎯, 🏖️, 💍")));
    EXPECT_TRUE(system.endsWith(QStringLiteral("sin explicaciones ni markdown redundante.")));
    EXPECT_FALSE(system.contains(QStringLiteral("PresupuestoSecreto")));
    EXPECT_FALSE(body.contains("model"));
    EXPECT_EQ(body["generationConfig"]["maxOutputTokens"], 350);
    // The instructions are sent under both keys with the same text, as in the analysis request.
    EXPECT_EQ(body["system_instruction"]["parts"][0]["text"], body["systemPrompt"]);
}

} // namespace
