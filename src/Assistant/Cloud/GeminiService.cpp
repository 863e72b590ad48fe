/*
 * Sends requests to the cloud model and hands each outcome to a callback, going through a proxy
 * or, when an API key is stored, straight to the vendor. An operation checks the configuration,
 * lets GeminiRequests build the body, passes it through the retry layer to single HTTP exchanges
 * and lets GeminiReplies read the answer. Failures travel as a domain, a code and a message for
 * the user. Address and credentials are read again for each exchange, so a change in the settings
 * also reaches a retry. A callback can run before the starting call returns, because configuration
 * and address errors are reported at once.
 */
#include "Assistant/Cloud/GeminiService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "Assistant/Cloud/GeminiReplies.h"
#include "Assistant/Cloud/GeminiRequests.h"
#include "CofreloCloudDeployment.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppSettings.h"
#include "Platform/CredentialStore.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace {

using Failure = CloudModelClient::Failure;
template<typename T> using Result = CloudModelClient::Outcome<T>;

// An outcome carries a value or a failure; this makes the second kind, with the value left empty.
template<typename T> Result<T> failed(Failure failure) { return { std::nullopt, std::move(failure) }; }

Failure serviceFailure(int code, const QString& message) { return { GeminiService::errorDomain, code, message }; }

QString connectivityMessage()
{
    return loc("Ocurrió un problema de conectividad con el servidor de IA. Por favor, intenta de nuevo.");
}

// Only these exact hosts count, not the rest of the 127 range. QUrl returns an IPv6 host without
// its brackets, hence the plain "::1".
bool isLoopback(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost");
}

// Only HTTPS, or plain HTTP to this machine; a host and no user part.
bool isAllowedAddress(const QUrl& url)
{
    // A bare path can be a valid QUrl, so the host is tested separately. User info would put a
    // name or password into the address.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && isLoopback(url.host()));
}

// Clears both ends completely, so that a path or query can be appended without a doubled slash:
// "host//" becomes "host".
QString stripSlashes(QString text)
{
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// The URL-loading codes of a failed send; the message follows the code.
Failure networkFailure(QNetworkReply::NetworkError error)
{
    // Stays -1 for errors not listed below, which then get the general connectivity message.
    int code = -1;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        code = -1004;
        break;
    case QNetworkReply::RemoteHostClosedError:
        code = -1005;
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        code = -1009;
        break;
    case QNetworkReply::TimeoutError:
    // Qt can report an expired transfer timeout as a cancelled operation. finishExchange() handles
    // the user's own cancellation earlier, so it does not end up here as a timeout.
    case QNetworkReply::OperationCanceledError:
        code = -1001;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        code = -1200;
        break;
    case QNetworkReply::ProtocolUnknownError:
        code = -1002;
        break;
    default:
        break;
    }
    // Refused, dropped and absent connections share one text, though the code still tells them
    // apart. The TLS and unknown-protocol codes fall through to the general text.
    if (code == -1004 || code == -1005 || code == -1009)
        return serviceFailure(code, loc("No hay conexión a internet disponible. Revisa tu red y vuelve a intentar."));
    if (code == -1001)
        return serviceFailure(code,
            loc("La consulta tardó más de lo esperado en responder. Por favor, reintenta en unos instantes."));
    return serviceFailure(code, connectivityMessage());
}

// Reads wide first and narrows only within range, so 5000000000 gives none instead of a wrapped
// number. Text and decimals such as 503.0 give none as well.
std::optional<int> integerCode(const GeminiService::Json& value)
{
    if (value.is_number_integer()) {
        const auto wide = value.get<qint64>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
            return int(wide);
    }
    return std::nullopt;
}

// A missing key and a value that is not a string both give an empty text, so callers need no type
// checks of their own.
QString jsonText(const GeminiService::Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

const QString GeminiService::endpointKey = QStringLiteral("geminiWorkerEndpoint");
// This key and appSecretKey name entries in the credential store; renaming one would leave the
// value already stored there behind.
const QString GeminiService::directApiKeyKey = QStringLiteral("geminiDirectApiKey");
const QString GeminiService::appSecretKey = QStringLiteral("geminiAppSecret");
const QString GeminiService::selectedModelKey = QStringLiteral("geminiSelectedModel");
const QString GeminiService::errorDomain = QStringLiteral("GeminiService");

// State of one HTTP exchange, shared by the time-limit timer and the finished handler. timedOut is
// set before the reply is aborted, so finishExchange() can tell the time limit from other aborts.
struct GeminiService::Exchange {
    JsonHandler done;
    std::shared_ptr<Cancellation> cancellation;
    bool timedOut = false;
};

void CloudRequestCancellation::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal goes out: the signal aborts the running reply, and finishExchange()
    // reads this flag to report a cancellation and not a network error. Further calls do nothing.
    m_cancelled = true;
    emit cancelled();
}

GeminiService::Deployment GeminiService::builtInDeployment()
{
    // QStringLiteral accepts only string literals, so the three macros must expand to quoted text.
    return { QStringLiteral(COFRELO_GEMINI_DEFAULT_WORKER_URL), QStringLiteral(COFRELO_GEMINI_DEFAULT_APP_SECRET),
        QStringLiteral(COFRELO_GEMINI_RETIRED_HOST) };
}

GeminiService::GeminiService(AppSettings& settings, CredentialStore& credentials, Deployment deployment, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_credentials(credentials)
    , m_deployment(std::move(deployment))
    , m_network(new QNetworkAccessManager(this))
{
}

GeminiService::~GeminiService() = default;

// The order matters: the first entry is the default, which modelName() falls back to and
// buildRequestURL() leaves out of the proxy address.
const QStringList& GeminiService::allowedModels()
{
    static const QStringList models { QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("gemini-3.5-flash"),
        QStringLiteral("gemini-3.8-flash") };
    return models;
}

QString GeminiService::defaultModelId() { return allowedModels().first(); }

QString GeminiService::modelLabel(const QString& modelId)
{
    if (modelId == QLatin1String("gemini-3.8-flash"))
        return QStringLiteral("Google Gemini (3.8 Flash)");
    if (modelId == QLatin1String("gemini-3.5-flash"))
        return QStringLiteral("Google Gemini (3.5 Flash)");
    if (modelId == QLatin1String("gemini-3.5-flash-lite"))
        return QStringLiteral("Google Gemini (3.5 Flash-Lite)");
    return QStringLiteral("Google Gemini");
}

QString GeminiService::notConfiguredMessage()
{
    return loc("El asistente en la nube no está configurado. Configúralo en Ajustes.");
}

// --- Settings ---

QString GeminiService::credential(const QString& key, int plainCopyKey) const
{
    // Although the method is const, it may change both stores. A plain copy left in the settings
    // is moved into the keyring over whatever stands there; if the keyring refuses it, the copy
    // stays and the next read tries again.
    const auto plain = AppSettings::Key(plainCopyKey);
    if (const auto copy = m_settings.storedText(plain)) {
        // The plain copy goes only once the keyring holds the value.
        if (m_credentials.setValue(key, Text::trimmed(*copy)))
            m_settings.reset(plain);
    }
    return Text::trimmed(m_credentials.value(key));
}

void GeminiService::storeCredential(const QString& key, int plainCopyKey, const QString& value)
{
    if (m_credentials.setValue(key, Text::trimmed(value)))
        m_settings.reset(AppSettings::Key(plainCopyKey));
    else if (m_settings.contains(AppSettings::Key(plainCopyKey)))
        // A stale plain copy must not win over the value just entered on the next read.
        m_settings.reset(AppSettings::Key(plainCopyKey));
}

// The test for an empty retired host is needed because every string contains the empty string;
// without it every stored address would count as retired.
bool GeminiService::needsBuiltInEndpoint(const QString& stored, const Deployment& deployment)
{
    const QString& retired = deployment.retiredGatewayHost;
    return Text::trimmed(stored).isEmpty() || (!retired.isEmpty() && stored.contains(retired));
}

bool GeminiService::repairStoredEndpoint(AppSettings& settings, const Deployment& deployment)
{
    // Returns true only when it has written. With nothing stored there is nothing to repair, and
    // an address already equal to the built-in one is not written again.
    const auto stored = settings.storedText(AppSettings::Key::geminiWorkerEndpoint);
    if (!stored || !needsBuiltInEndpoint(*stored, deployment) || *stored == deployment.defaultWorkerURL)
        return false;
    settings.setGeminiWorkerEndpoint(deployment.defaultWorkerURL);
    return true;
}

QString GeminiService::workerEndpoint() const
{
    // Applies the same rule as repairStoredEndpoint(), but only to the value returned; the setting
    // itself stays as it is.
    const QString stored = m_settings.geminiWorkerEndpoint();
    if (needsBuiltInEndpoint(stored, m_deployment))
        return m_deployment.defaultWorkerURL;
    return Text::trimmed(stored);
}

void GeminiService::setWorkerEndpoint(const QString& value) { m_settings.setGeminiWorkerEndpoint(Text::trimmed(value)); }

QString GeminiService::directApiKey() const
{
    return credential(directApiKeyKey, int(AppSettings::Key::geminiDirectApiKeyPlainCopy));
}

void GeminiService::setDirectApiKey(const QString& value)
{
    storeCredential(directApiKeyKey, int(AppSettings::Key::geminiDirectApiKeyPlainCopy), value);
}

// An empty stored secret means the built-in one, so clearing the field brings that back.
QString GeminiService::appSecret() const
{
    const QString stored = credential(appSecretKey, int(AppSettings::Key::geminiAppSecretPlainCopy));
    return stored.isEmpty() ? m_deployment.defaultAppSecret : stored;
}

void GeminiService::setAppSecret(const QString& value)
{
    storeCredential(appSecretKey, int(AppSettings::Key::geminiAppSecretPlainCopy), value);
}

// The setter takes any text, so the check is made on reading: a stored model that is no longer in
// the list gives the default.
QString GeminiService::modelName() const
{
    const QString stored = Text::trimmed(m_settings.geminiSelectedModel());
    return !stored.isEmpty() && allowedModels().contains(stored) ? stored : defaultModelId();
}

void GeminiService::setModelName(const QString& value) { m_settings.setGeminiSelectedModel(Text::trimmed(value)); }

QString GeminiService::vendorBaseAddress() const { return Text::trimmed(m_settings.geminiVendorBaseAddress()); }

// The results are dropped on purpose. The reads count for their side effect, moving plain copies
// into the keyring.
void GeminiService::loadCredentials() const
{
    directApiKey();
    appSecret();
}

// A stored API key decides the route alone: the vendor address must then be set, and a working
// proxy address does not make up for it. buildRequestURL() chooses by the same key.
bool GeminiService::isConfigured() const
{
    if (!directApiKey().isEmpty())
        return !vendorBaseAddress().isEmpty();
    return !workerEndpoint().isEmpty();
}

std::optional<CloudModelClient::Failure> GeminiService::configurationFailure() const
{
    if (isConfigured())
        return std::nullopt;
    return serviceFailure(notConfiguredCode, notConfiguredMessage());
}

Result<GeminiService::RequestTarget> GeminiService::buildRequestURL(const std::optional<QString>& overrideModel) const
{
    const QString model = overrideModel.value_or(modelName());
    const QString key = directApiKey();
    if (key.isEmpty()) {
        QString base = workerEndpoint();
        if (!base.startsWith(QLatin1String("http://")) && !base.startsWith(QLatin1String("https://")))
            base.prepend(QStringLiteral("https://"));
        base = stripSlashes(base);
        const QString address = model == defaultModelId() ? base : base + QStringLiteral("?model=") + model;
        const QUrl url(address, QUrl::StrictMode);
        if (!isAllowedAddress(url))
            return failed<RequestTarget>(serviceFailure(400, loc("URL de Cloudflare Worker no válida.")));
        return { RequestTarget { url, false }, std::nullopt };
    }
    // Both values are percent-encoded: a "/" in the model would change the path, and a "&" or "#"
    // in the key would cut the query short.
    const QString address = stripSlashes(vendorBaseAddress()) + QStringLiteral("/v1beta/models/")
        + QString::fromLatin1(QUrl::toPercentEncoding(model)) + QStringLiteral(":generateContent?key=")
        + QString::fromLatin1(QUrl::toPercentEncoding(key));
    const QUrl url(address, QUrl::StrictMode);
    if (!isAllowedAddress(url))
        return failed<RequestTarget>(serviceFailure(400, loc("URL de Gemini no válida.")));
    // The flag tells executePostRequest() to leave out the app secret, which is meant for the
    // proxy.
    return { RequestTarget { url, true }, std::nullopt };
}

// --- Transport ---

void GeminiService::executePostRequest(const Json& payload, JsonHandler done, std::shared_ptr<Cancellation> cancellation)
{
    // From here to the send, failures call done directly, before this method returns.
    if (const auto failure = configurationFailure()) {
        done(failed<Json>(*failure));
        return;
    }
    // A "model" string in the body also picks the address, so both name the same model.
    std::optional<QString> overrideModel;
    if (const auto it = payload.find("model"); it != payload.end() && it->is_string())
        overrideModel = QString::fromStdString(it->get<std::string>());
    const auto target = buildRequestURL(overrideModel);
    if (target.failure) {
        done(failed<Json>(*target.failure));
        return;
    }
    // A request cancelled earlier has already emitted its signal, so the connection made further
    // down would miss it.
    if (cancellation && cancellation->isCancelled()) {
        done(failed<Json>(serviceFailure(cancelledCode, connectivityMessage())));
        return;
    }
    QNetworkRequest request(target.value->url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("User-Agent", "Cofrelo/1.0");
    if (!target.value->isDirect) {
        const QByteArray secret = appSecret().toUtf8();
        if (!secret.isEmpty()) {
            request.setRawHeader("X-Orvik-Secret", secret);
            request.setRawHeader("x-app-secret", secret);
        }
    }
    // A redirect elsewhere would carry the secret or the key with it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // This limit concerns a transfer on which no bytes move. A reply that trickles in slowly could
    // go on past it, so the timer below caps the exchange as a whole.
    request.setTransferTimeout(m_timing.transferTimeoutMs);
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    const QByteArray body = QByteArray::fromStdString(payload.dump(-1, ' ', false, Json::error_handler_t::replace));

    auto exchange = std::make_shared<Exchange>(Exchange { std::move(done), std::move(cancellation), false });
    QNetworkReply* reply = m_network->post(request, body);
    // Being a child of the reply, the timer is deleted with it and cannot fire for a reply that is
    // gone.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply, exchange] {
        exchange->timedOut = true;
        reply->abort();
    });
    limit->start(m_timing.exchangeTimeoutMs);
    // With the reply as receiver, the connection ends when the reply is deleted, so a late
    // cancellation does not reach freed memory.
    if (exchange->cancellation)
        connect(exchange->cancellation.get(), &Cancellation::cancelled, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, exchange] { finishExchange(reply, exchange); });
}

void GeminiService::finishExchange(QNetworkReply* reply, const std::shared_ptr<Exchange>& exchange)
{
    // Deleted later and not at once, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    const auto finish = [&](Result<Json> result) {
        if (result.failure)
            logLine(QStringLiteral("⚠️ [GeminiService] Request failed with code %1").arg(result.failure->code));
        exchange->done(std::move(result));
    };
    // Cancellation and the time limit both abort the reply and would look like a network error, so
    // their flags are read before reply->error(). Cancellation comes first and wins when both are
    // set.
    if (exchange->cancellation && exchange->cancellation->isCancelled()) {
        finish(failed<Json>(serviceFailure(cancelledCode, connectivityMessage())));
        return;
    }
    if (exchange->timedOut) {
        finish(failed<Json>(networkFailure(QNetworkReply::TimeoutError)));
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    // Below 200: the connection itself failed (proxy errors included), whatever status came.
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) {
        finish(failed<Json>(networkFailure(error)));
        return;
    }
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status >= 400) {
        if (status == 401) {
            finish(failed<Json>(serviceFailure(401, connectivityMessage())));
            return;
        }
        // Parsing without exceptions gives a discarded value for malformed text, which is not an
        // object. An HTML error page therefore gets its message from the status alone.
        const Json object = Json::parse(reply->readAll().toStdString(), nullptr, false);
        const QString message = object.is_object() ? parseErrorFromJSON(object, status)
                                                   : parseFriendlyError(status, QString(), QString());
        finish(failed<Json>(serviceFailure(status, message)));
        return;
    }
    if (error != QNetworkReply::NoError) {
        finish(failed<Json>(serviceFailure(-1, connectivityMessage())));
        return;
    }
    // A successful status does not prove a usable body: anything but a JSON object fails here,
    // before the readers in GeminiReplies see it.
    const Json object = Json::parse(reply->readAll().toStdString(), nullptr, false);
    if (!object.is_object()) {
        finish(failed<Json>(serviceFailure(-1, loc("Respuesta inesperada de la IA."))));
        return;
    }
    if (const auto it = object.find("error"); it != object.end()) {
        // An error can also arrive under a successful status. Its own whole-number code is used,
        // as in {"error":{"code":429}}; without one it counts as 503, which isRetryable() accepts.
        int code = 503;
        if (it->is_object()) {
            if (const auto inner = it->find("code"); inner != it->end())
                code = integerCode(*inner).value_or(503);
        }
        finish(failed<Json>(serviceFailure(code, parseErrorFromJSON(object, 200))));
        return;
    }
    finish({ object, std::nullopt });
}

// Judges by code and also by text, because an overload can arrive under another code. The two
// Spanish phrases stand in the messages of parseFriendlyError(), so rewording those changes what
// is retried: status UNAVAILABLE with code 500 is retried through "alta demanda".
bool GeminiService::isRetryable(const Failure& failure)
{
    const QString message = failure.message.toLower();
    const bool overload = failure.code == 503 || message.contains(QStringLiteral("alta demanda"))
        || message.contains(QLatin1String("high demand")) || message.contains(QLatin1String("unavailable"));
    const bool rateLimit = failure.code == 429 || message.contains(QStringLiteral("ritmo máximo"))
        || message.contains(QLatin1String("rate limit"));
    return overload || rateLimit;
}

void GeminiService::executePostRequestWithRetry(const Json& payload, JsonHandler done, int maxRetries,
    std::shared_ptr<Cancellation> cancellation)
{
    // What has to outlive this call while sends and pauses follow each other. number counts the
    // sends, starting with 1.
    struct Attempt {
        Json payload;
        JsonHandler done;
        int maxRetries = 1;
        int number = 1;
        std::shared_ptr<Cancellation> cancellation;
    };
    auto attempt = std::make_shared<Attempt>(Attempt { payload, std::move(done), maxRetries, 1, std::move(cancellation) });
    // The closure sits behind a shared pointer so that a later attempt can call it again. It holds
    // itself only weakly; a strong copy inside would keep it in memory for good.
    auto run = std::make_shared<std::function<void()>>();
    *run = [this, attempt, weakRun = std::weak_ptr<std::function<void()>>(run)] {
        executePostRequest(attempt->payload, [this, attempt, weakRun](Result<Json> result) {
            auto again = weakRun.lock();
            // With maxRetries 1 there are at most two sends: after the first failure 1 > 1 is
            // false and a pause follows, after the second 2 > 1 is true and the failure is passed
            // on.
            if (!result.failure || !isRetryable(*result.failure) || attempt->number > attempt->maxRetries || !again) {
                attempt->done(std::move(result));
                return;
            }
            attempt->number += 1;
            // A coarse timer may fire up to 5% early; the pause is a floor.
            auto* pause = new QTimer(this);
            pause->setSingleShot(true);
            pause->setTimerType(Qt::PreciseTimer);
            connect(pause, &QTimer::timeout, this, [pause, again] {
                pause->deleteLater();
                (*again)();
            });
            // During the pause there is no reply to abort, so cancelling has to stop the timer and
            // answer the caller itself. The connection belongs to the timer and ends with it.
            if (attempt->cancellation) {
                connect(attempt->cancellation.get(), &Cancellation::cancelled, pause, [pause, attempt] {
                    pause->stop();
                    pause->deleteLater();
                    attempt->done(failed<Json>(serviceFailure(cancelledCode, connectivityMessage())));
                });
            }
            pause->start(m_timing.retryPauseMs);
        }, attempt->cancellation);
    };
    // The closure keeps itself alive until the last exchange answers.
    auto keep = run;
    // This wrapper has to be in place before the first run, which may answer at once. The handler
    // moves to a local variable first, because releasing keep can free the closure that leads
    // here.
    attempt->done = [inner = std::move(attempt->done), keep](Result<Json> result) mutable {
        auto handler = std::move(inner);
        keep.reset();
        handler(std::move(result));
    };
    (*run)();
}

// Accepts three shapes: an "error" object, an "error" string and a top-level "message" string.
// Anything else is described by the status alone.
QString GeminiService::parseErrorFromJSON(const Json& object, int statusCode)
{
    const auto error = object.find("error");
    if (error != object.end() && error->is_object()) {
        // The code inside the error overrides the HTTP status, as a number or as text.
        // {"error":{"code":"429"}} under status 200 is read as 429 and gives the rate-limit
        // message; an unreadable code leaves the status in force.
        std::optional<int> code = statusCode;
        if (const auto inner = error->find("code"); inner != error->end()) {
            if (const auto integer = integerCode(*inner))
                code = integer;
            else if (inner->is_string()) {
                bool ok = false;
                const int parsed = QString::fromStdString(inner->get<std::string>()).toInt(&ok);
                if (ok)
                    code = parsed;
            }
        }
        return parseFriendlyError(code, jsonText(*error, "status"), jsonText(*error, "message"));
    }
    if (error != object.end() && error->is_string())
        return parseFriendlyError(statusCode, QString(), QString::fromStdString(error->get<std::string>()));
    if (const auto message = object.find("message"); message != object.end() && message->is_string())
        return parseFriendlyError(statusCode, QString(), QString::fromStdString(message->get<std::string>()));
    return parseFriendlyError(statusCode, QString(), QString());
}

// The tests run from specific to general and the first match wins, so their order is part of the
// result. Code 500 with "model is overloaded" gives the high-demand message, because that test
// stands before the one for 500 and above.
QString GeminiService::parseFriendlyError(std::optional<int> code, const QString& status, const QString& rawMessage)
{
    // Lowercased once, so the search words below have to be lowercase too; the status is compared
    // in capitals.
    const QString raw = rawMessage.toLower();
    const QString upper = status.toUpper();
    const auto contains = [&raw](std::initializer_list<const char*> needles) {
        for (const char* needle : needles) {
            if (raw.contains(QLatin1String(needle)))
                return true;
        }
        return false;
    };
    const auto codeIs = [&code](std::initializer_list<int> values) {
        return code && std::find(values.begin(), values.end(), *code) != values.end();
    };
    // Must precede the rate-limit test, whose "quota" would also match these texts and promise
    // that a minute's wait helps.
    if (contains({ "per day limit exceeded", "daily limit" })
        || (raw.contains(QLatin1String("quota exceeded")) && contains({ "gemini-3.8", "limit: 20" })))
        return loc("Se ha alcanzado la cuota diaria del modelo (gemini-3.8-flash tiene un límite de solo 20 consultas al día en Google AI Studio). Cambia el modelo en tu Cloudflare Worker a gemini-2.0-flash para disfrutar de 1,500 consultas diarias.");
    if (codeIs({ 503 }) || upper == QLatin1String("UNAVAILABLE")
        || contains({ "high demand", "overloaded", "temporarily unavailable", "spikes in demand" }))
        return loc("El servicio de inteligencia artificial está experimentando una alta demanda temporal en los servidores de Gemini. Por favor, intenta de nuevo en unos momentos.");
    if (codeIs({ 429 }) || upper == QLatin1String("RESOURCE_EXHAUSTED") || contains({ "quota", "rate limit", "too many requests" }))
        return loc("Se ha alcanzado temporalmente el ritmo máximo de consultas al servicio. Danos un minuto y vuelve a preguntar.");
    if (codeIs({ 401, 403 }) || upper == QLatin1String("PERMISSION_DENIED") || upper == QLatin1String("UNAUTHENTICATED")
        || contains({ "unauthorized", "api key not valid", "invalid api key" }))
        return loc("No se pudo autenticar el acceso con el servicio de IA. Verifica la configuración en Ajustes.");
    // An absent code counts as 0 and can match only through the text. 503 does not get this far,
    // as the high-demand test has taken it.
    if (code.value_or(0) >= 500 || contains({ "bad gateway", "server error", "1101", "internal" }))
        return loc("El servidor de IA se encuentra en mantenimiento temporal. Estamos trabajando para normalizar el servicio a la brevedad.");
    // Reached only when no code or text above has matched, so a blocked query reported with code
    // 403 gets the authentication message.
    if (contains({ "safety", "harmful", "blocked" }))
        return loc("La consulta no pudo ser procesada debido a las políticas de seguridad del modelo. Por favor, reformula tu pregunta de otra forma.");
    return loc("El servicio de IA no pudo procesar tu solicitud en este momento. Por favor, intenta de nuevo en unos instantes.");
}

// --- Operations ---

void GeminiService::requestText(const Json& payload, std::function<void(Result<QString>)> done,
    std::shared_ptr<Cancellation> cancellation)
{
    // The retry layer covers the exchange only. A reply that arrives but holds no usable text
    // fails in extractText() and is not sent again.
    executePostRequestWithRetry(payload, [done = std::move(done)](Result<Json> result) {
        if (result.failure) {
            done(failed<QString>(*result.failure));
            return;
        }
        done(GeminiReplies::extractText(*result.value));
    }, 1, std::move(cancellation));
}

void GeminiService::sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
    const QString& systemPrompt, const std::optional<AIContextData>&, const std::optional<QString>& preferredModel,
    const QUuid& requestId, std::function<void(Reply)> done)
{
    // Without an id there is nothing to cancel by, so the request is not entered in the table.
    if (requestId.isNull()) {
        sendChatMessage(history, newMessage, systemPrompt, preferredModel, {}, std::move(done));
        return;
    }
    auto cancellation = std::make_shared<Cancellation>();
    // Entered before sending, since the callback may run during the call and would then have no
    // entry to remove.
    m_chatRequests.insert(requestId, cancellation);
    QPointer<GeminiService> self(this);
    sendChatMessage(history, newMessage, systemPrompt, preferredModel, cancellation,
        [self, requestId, cancellation, done = std::move(done)](Reply reply) {
            // An id used again belongs to the newer request, so only an entry that is still this
            // request's own is removed. That happens before done, which may start another request
            // under the same id. The guarded pointer covers a service that no longer exists.
            if (self && self->m_chatRequests.value(requestId) == cancellation)
                self->m_chatRequests.remove(requestId);
            done(std::move(reply));
        });
}

void GeminiService::cancelChatMessage(const QUuid& requestId)
{
    // The entry leaves the table before the cancellation runs the request's callback. An id that
    // is unknown or already finished gives a null pointer, and nothing happens.
    if (const auto cancellation = m_chatRequests.take(requestId))
        cancellation->cancel();
}

void GeminiService::sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
    const QString& systemPrompt, const std::optional<QString>& preferredModel, std::shared_ptr<Cancellation> cancellation,
    std::function<void(Reply)> done)
{
    // Checked here as well as in the transport, so that no history is condensed for a request that
    // cannot go out.
    if (const auto failure = configurationFailure()) {
        done({ {}, {}, failure->message });
        return;
    }
    const QString model = preferredModel.value_or(modelName());
    const Json payload = GeminiRequests::chatPayload(GeminiRequests::condenseHistory(history), newMessage, systemPrompt,
        model, defaultModelId());
    requestText(payload, [label = modelLabel(model), done = std::move(done)](Result<QString> result) {
        if (result.failure)
            done({ {}, {}, result.failure->message });
        else
            done({ *result.value, label, std::nullopt });
    }, std::move(cancellation));
}

void GeminiService::generateChatTitle(const QString& userPrompt, const QString& aiResponse,
    std::function<void(std::optional<QString>)> done)
{
    // A title is optional, so each failure becomes "no title" and the caller gets no reason.
    if (configurationFailure()) {
        done(std::nullopt);
        return;
    }
    executePostRequestWithRetry(GeminiRequests::titlePayload(userPrompt, aiResponse),
        [done = std::move(done)](Result<Json> result) {
            if (result.failure) {
                logLine(QStringLiteral("⚠️ [GeminiService] Error generando título: ") + result.failure->message);
                done(std::nullopt);
                return;
            }
            // A reply without text needs no branch of its own: it becomes an empty string, for
            // which cleanTitle() returns none.
            const auto text = GeminiReplies::extractText(*result.value);
            done(GeminiReplies::cleanTitle(text.value.value_or(QString())));
        });
}

void GeminiService::analyzeFinances(const QString& summaryText, std::function<void(Reply)> done)
{
    if (const auto failure = configurationFailure()) {
        done({ {}, {}, failure->message });
        return;
    }
    // The label is read when the request starts and travels with the callback.
    requestText(GeminiRequests::analysisPayload(summaryText), [label = modelDisplayName(), done = std::move(done)](Result<QString> result) {
        if (result.failure)
            done({ {}, {}, result.failure->message });
        else
            done({ *result.value, label, std::nullopt });
    });
}

void GeminiService::parseTicket(const QString& extractedText, const QStringList& existingCategories,
    const QStringList& existingAccounts, std::function<void(Outcome<ParsedTicketResult>)> done)
{
    // Here the failure is passed on whole, with domain and code, where the chat and analysis
    // replies keep only its message.
    if (const auto failure = configurationFailure()) {
        done(failed<ParsedTicketResult>(*failure));
        return;
    }
    requestText(GeminiRequests::ticketPayload(extractedText, existingCategories, existingAccounts),
        [done = std::move(done)](Result<QString> result) {
            if (result.failure)
                done(failed<ParsedTicketResult>(*result.failure));
            else
                done(GeminiReplies::decodeTicket(*result.value));
        });
}

void GeminiService::parseStatement(const QString& extractedText, const QStringList& existingCategories,
    const QStringList& existingAccounts, std::function<void(Outcome<ParsedStatementResult>)> done)
{
    if (const auto failure = configurationFailure()) {
        done(failed<ParsedStatementResult>(*failure));
        return;
    }
    // Transport and text failures skip the decoder and keep their own code; a failure from
    // decodeStatement() reaches the caller without another send.
    requestText(GeminiRequests::statementPayload(extractedText, existingCategories, existingAccounts),
        [done = std::move(done)](Result<QString> result) {
            if (result.failure)
                done(failed<ParsedStatementResult>(*result.failure));
            else
                done(GeminiReplies::decodeStatement(*result.value));
        });
}

void GeminiService::parseSmartEntity(const QString& input, const QList<AIAccountDTO>& accounts,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>&, const QString& todayString,
    const QString& baseCurrencyCode, std::function<void(Outcome<FastActionResult>)> done)
{
    const QString trimmed = Text::trimmed(input);
    // Tested before the configuration, so empty input reports 400 in its own domain even when the
    // service is not set up.
    if (trimmed.isEmpty()) {
        done(failed<FastActionResult>({ QStringLiteral("GeminiSmartEntity"), 400, loc("Texto vacío.") }));
        return;
    }
    if (const auto failure = configurationFailure()) {
        done(failed<FastActionResult>(*failure));
        return;
    }
    // Only name and type of each account and category go into the prompt; the budgets parameter is
    // not used.
    QList<QPair<QString, QString>> accountEntries;
    for (const AIAccountDTO& account : accounts)
        accountEntries.append({ account.name, account.type });
    QList<QPair<QString, QString>> categoryEntries;
    for (const AICategoryDTO& category : categories)
        categoryEntries.append({ category.name, category.type });
    const Json payload = GeminiRequests::smartEntityPayload(trimmed, accountEntries, categoryEntries, todayString,
        baseCurrencyCode, modelName(), defaultModelId());
    // The outcome is one record or a failure. The codes that decodeSmartEntity() adds for a reply
    // without a usable record reach the caller unchanged.
    requestText(payload, [done = std::move(done)](Result<QString> result) {
        if (result.failure)
            done(failed<FastActionResult>(*result.failure));
        else
            done(GeminiReplies::decodeSmartEntity(*result.value));
    });
}

#include "moc_GeminiService.cpp"
