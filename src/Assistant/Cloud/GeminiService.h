#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "Assistant/Cloud/CloudModelClient.h"
#include "Models/FastActionResult.h"
#include "Platform/Json.h"

class AppSettings;
class CredentialStore;
class QNetworkAccessManager;
class QNetworkReply;

// Ends a cloud request early: its reply is aborted, a pending repeat is dropped, and its
// handler gets the cancelled failure.
class CloudRequestCancellation : public QObject {
    Q_OBJECT
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }
signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// The client of the cloud language model: every cloud request of the assistant goes through
// the one wired instance, to the proxy endpoint (shared secret in two headers) or, with a
// key of the user's own, to the vendor's REST endpoint. Settings and credentials are read
// afresh for every request. Main thread; replies arrive through the event loop.
class GeminiService : public QObject, public CloudModelClient {
    Q_OBJECT
public:
    using Json = OrderedJson;
    template<typename T> using Result = CloudModelClient::Outcome<T>;

    // Values of the deployment, given when building; empty means none.
    struct Deployment {
        QString defaultWorkerURL;
        QString defaultAppSecret;
        QString retiredGatewayHost;
    };
    static Deployment builtInDeployment();

    // Waiting limits and the pause before a repeat; tests shorten them.
    struct Timing {
        int transferTimeoutMs = 45000;
        int exchangeTimeoutMs = 90000;
        int retryPauseMs = 1500;
    };

    using Cancellation = CloudRequestCancellation;

    struct RequestTarget {
        QUrl url;
        bool isDirect = false;
    };

    GeminiService(AppSettings& settings, CredentialStore& credentials, Deployment deployment, QObject* parent = nullptr);
    ~GeminiService() override;

    void setTiming(const Timing& timing) { m_timing = timing; }

    static const QString endpointKey;
    static const QString directApiKeyKey;
    static const QString appSecretKey;
    static const QString selectedModelKey;
    static const QStringList& allowedModels();
    static QString defaultModelId();
    // The user-facing label of a model id.
    static QString modelLabel(const QString& modelId);
    // Domain of this client's errors.
    static const QString errorDomain;
    static QString notConfiguredMessage();
    static constexpr int notConfiguredCode = 412;
    static constexpr int cancelledCode = -999;

    // Whether a stored proxy address is unusable: blank, or naming the retired gateway host
    // (a case-sensitive substring test); such an address reads as the built-in one.
    static bool needsBuiltInEndpoint(const QString& stored, const Deployment& deployment);
    // Writes the built-in address over a stored one that needs it; an absent address stays
    // absent (it already reads as the built-in one). True when something was written.
    static bool repairStoredEndpoint(AppSettings& settings, const Deployment& deployment);

    // Effective settings, and their writers (trimmed; empty falls back on reading).
    QString workerEndpoint() const;
    void setWorkerEndpoint(const QString& value);
    QString directApiKey() const;
    void setDirectApiKey(const QString& value);
    QString appSecret() const;
    void setAppSecret(const QString& value);
    void setModelName(const QString& value);
    QString vendorBaseAddress() const;
    // Reads both credentials now (the keyring is asked once, then cached), so that no later
    // request waits for it.
    void loadCredentials() const;

    Result<RequestTarget> buildRequestURL(const std::optional<QString>& overrideModel) const;

    // --- Transport ---
    using JsonHandler = std::function<void(Result<Json>)>;
    // One POST of the payload, repeated after a pause on overload or rate limiting.
    void executePostRequestWithRetry(const Json& payload, JsonHandler done, int maxRetries = 1,
        std::shared_ptr<Cancellation> cancellation = {});
    void executePostRequest(const Json& payload, JsonHandler done, std::shared_ptr<Cancellation> cancellation = {});
    static QString parseErrorFromJSON(const Json& object, int statusCode);
    static QString parseFriendlyError(std::optional<int> code, const QString& status, const QString& rawMessage);
    static bool isRetryable(const Failure& failure);

    // --- CloudModelClient ---
    bool isConfigured() const override;
    QString defaultModel() const override { return defaultModelId(); }
    QString modelName() const override;
    QString modelDisplayName() const override { return modelLabel(modelName()); }
    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage, const QString& systemPrompt,
        const std::optional<AIContextData>& context, const std::optional<QString>& preferredModel,
        const QUuid& requestId, std::function<void(Reply)> done) override;
    void cancelChatMessage(const QUuid& requestId) override;
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done) override;
    void analyzeFinances(const QString& summaryText, std::function<void(Reply)> done) override;
    void parseTicket(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(Outcome<ParsedTicketResult>)> done) override;
    void parseStatement(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(Outcome<ParsedStatementResult>)> done) override;

    // One typed or spoken command as one proposed record; `budgets` are not sent.
    void parseSmartEntity(const QString& input, const QList<AIAccountDTO>& accounts, const QList<AICategoryDTO>& categories,
        const QList<AIBudgetDTO>& budgets, const QString& todayString, const QString& baseCurrencyCode,
        std::function<void(Outcome<FastActionResult>)> done);

    // The chat request with a cancellation the caller keeps.
    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage, const QString& systemPrompt,
        const std::optional<QString>& preferredModel, std::shared_ptr<Cancellation> cancellation,
        std::function<void(Reply)> done);

private:
    struct Exchange;
    void finishExchange(QNetworkReply* reply, const std::shared_ptr<Exchange>& exchange);
    // The not-configured failure when nothing can be sent.
    std::optional<Failure> configurationFailure() const;
    QString credential(const QString& key, int plainCopyKey) const;
    void storeCredential(const QString& key, int plainCopyKey, const QString& value);
    // Sends and reads the reply text.
    void requestText(const Json& payload, std::function<void(Result<QString>)> done,
        std::shared_ptr<Cancellation> cancellation = {});

    AppSettings& m_settings;
    CredentialStore& m_credentials;
    Deployment m_deployment;
    Timing m_timing;
    QNetworkAccessManager* m_network = nullptr;
    // Chat requests that can still be cancelled, by the caller's request id.
    QHash<QUuid, std::shared_ptr<Cancellation>> m_chatRequests;
};
