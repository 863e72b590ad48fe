#pragma once

#include "Models/AppScreenContext.h"

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QPointer>

#include <QStringList>

#include "Assistant/AIChatService.h"
#include "Assistant/Cloud/CloudModelClient.h"
#include "Assistant/LiquidityAlert.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Models/AIProvider.h"

#include "Assistant/OnDevice/AssistantGuidedTypes.h"
#include "Platform/LanguageModelSession.h"

class AppSettings;
class ExchangeRateService;
class NetworkMonitor;
class SessionEntityRegistry;

// The assistant service: routes one prompt to the instant parser, the cloud model or the
// local road, and builds the texts sent to the models. Keeps no state between requests.
class FinanceAIService : public AIChatService {
public:
    enum class AIConversationCategory {
        alertEmergencySolution,
        appRegistrationOrAction,
        databaseSearch,
        financialAdvisoryAndDiagnosis,
        appUsageAndHelp,
    };
    static QString rawValue(AIConversationCategory category);
    // Exactly one of the five raw texts.
    static std::optional<AIConversationCategory> categoryFromRawValue(const QString& raw);

    // What the rule-based agent makes of a request.
    struct AutonomousAgentAnalysis {
        enum class ViabilityVerdict { viableHolgado, viableAjustado, riesgoLiquidez, notApplicable };
        AIConversationCategory category = AIConversationCategory::financialAdvisoryAndDiagnosis;
        ViabilityVerdict verdict = ViabilityVerdict::notApplicable;
        bool isRiskFramedQuestion = false;
        bool isMalaIdeaFramedQuestion = false;
        // Paid in cash or by debit: the reply must not speak of debt.
        bool isCashPurchaseEvaluation = false;
        bool isObjectivesQuery = false;
        bool allowTransactionPreviews = false;
        // With a verified answer, the reply check returns that answer itself.
        bool useStrictVerifiedSynthesis = false;
        std::optional<double> evaluatedAmount;
        std::optional<QString> evaluatedConcept;
        // Money texts a correct reply contains.
        QStringList expectedNumbers;
        QString agentBrief;
        std::optional<QString> verifiedResponse;
        // Fenced proposal blocks the final reply must carry.
        QStringList requiredProposalBlocks;
        QStringList selectedToolNames;
        // The currency of the figures (the context's base currency).
        QString currencyCode = QStringLiteral("MXN");
    };

    // Values worked out once per request before any road is taken.
    struct Preparation {
        QString todayString;
        QString cashAccountName;
        QString actualUserMessage;
        QString baseCurrencyCode;
    };

    FinanceAIService();
    ~FinanceAIService() override;

    // The cloud client (none until one is configured in) and the on-device model (the
    // unavailable session by default).
    void setCloudClient(CloudModelClient* client) { m_cloud = client; }
    CloudModelClient* cloudClient() const { return m_cloud; }
    // Where the screen the input bar last reported is read, at each message sent.
    void setReportedScreenSource(std::function<std::optional<AppScreenContext>()> source) { m_reportedScreenSource = std::move(source); }
    void setLanguageModel(LanguageModel* model);
    // The exchange rates the local figures and tools convert with (the program's); stops the
    // process when they are asked for and were never set or have ended.
    void setExchangeRates(const ExchangeRateService& rates);
    const ExchangeRateService& exchangeRates() const;
    // The preferences holding the provider choice, read while a cloud client is set.
    void setSettings(const AppSettings& settings);
    // Whether the device is online, for the model's label (the program's); stops the process
    // when it is asked for and was never set or has ended.
    void setNetwork(const NetworkMonitor& network);
    const NetworkMonitor& network() const;

    // The cloud model when its client is configured and the stored choice is not "apple";
    // otherwise the local road. Reads the choice, never writes it.
    AIProvider activeProvider() const;
    QString defaultModelDisplayName() const;

    // --- On-device model (FinanceAIOnDevice.cpp) ---
    // A back end is present and its model can be used now (never here).
    bool isAppleIntelligenceAvailable() const;
    // Set when the caller stops a request; checked before every further model request.
    struct RequestToken {
        bool cancelled = false;
    };
    using SharedRequestToken = std::shared_ptr<RequestToken>;
    // The tools one session is offered, in a fixed order, sharing the context copy and the
    // registry: none without a context or when "NoToolsNeeded" is selected; all four when no
    // known tool is selected.
    LanguageModelTools buildOnDeviceTools(const SharedAIContext& context, const std::shared_ptr<SessionEntityRegistry>& registry,
        const std::optional<QStringList>& selectedToolNames) const;
    static bool isContextWindowExceededError(const LanguageModelError& error);
    // An error of the domain "AppleIntelligence" with its Spanish message (codes 0 to 13).
    static DomainError appleIntelligenceError(int code);
    static QString appleIntelligenceDomain() { return QStringLiteral("AppleIntelligence"); }
    struct OnDeviceText {
        std::optional<QString> text;
        QString modelLabel;
        std::optional<LanguageModelError> error;
    };
    // One plain-text request with its retries: a repeat with the user's own message for an
    // unusable reply, shortened requests when the context window overflows (with, then
    // without tools; then the contingency plan for an alert), one repeat when the model's
    // assets are missing. A cancelled token ends the chain with a cancellation.
    virtual void callAppleIntelligence(const QString& prompt, const SharedAIContext& context,
        const std::optional<QString>& systemPrompt, const std::optional<QStringList>& selectedToolNames,
        std::shared_ptr<SessionEntityRegistry> registry, SharedRequestToken token, std::function<void(OnDeviceText)> done);
    struct OnDeviceOutput {
        std::optional<OrvikAssistantOutput> output;
        QString modelLabel;
        std::optional<LanguageModelError> error;
    };
    // The guided chat request: the full prompt, then the single-turn prompt with tools,
    // without tools and as free text; without a usable model, callAppleIntelligence.
    virtual void callNeuroSymbolicAssistant(const QString& prompt, const QString& singleTurnFallbackPrompt,
        const QString& systemInstructions, const SharedAIContext& context, std::shared_ptr<SessionEntityRegistry> registry,
        const std::optional<QStringList>& selectedToolNames, SharedRequestToken token, std::function<void(OnDeviceOutput)> done);

    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
        const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done) override;
    void cancelChatMessage(const QUuid& requestId) override;
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done) override;

    // A written diagnosis of the summary: the cloud client's when the cloud is active, else
    // the on-device model's on the compacted summary. Errors come back as their text.
    void analyzeFinances(const QString& summaryText, std::function<void(AIChatResult)> done);
    // Up to two liquidity alerts worded by the on-device model (whatever the provider), and
    // its model label; an unreadable reply gives none. A failed call gives its error text.
    struct LiquidityResult {
        QList<LiquidityAlert> alerts;
        QString modelLabel;
        std::optional<QString> error;
    };
    void analyzeLiquidityRisk(const QString& accountsText, const QString& recurringText, const QString& transactionsText,
        const QString& diagnosticSummaryText, std::function<void(LiquidityResult)> done);
    static QString liquidityPrompt(const QString& accountsText, const QString& recurringText, const QString& transactionsText,
        const QString& diagnosticSummaryText);

    // --- Receipts and statements (FinanceAIDocuments.cpp) ---
    // Text extraction runs on a worker thread; `done` is called once, on the main thread.
    template<typename T> using DocumentOutcome = CloudModelClient::Outcome<T>;
    using DocumentFailure = CloudModelClient::Failure;
    // Statements with more pages are refused before any page is read.
    static constexpr int maxStatementPages = 50;
    void analyzeTicketData(const QByteArray& data, const QString& mimeType, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(DocumentOutcome<ParsedTicketResult>)> done);
    void analyzeStatementData(const QByteArray& data, const QString& mimeType, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done);
    static bool isPDFDocument(const QByteArray& data, const QString& mimeType);
    static QString buildTicketAnalysisPrompt(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts);
    static QString buildStatementAnalysisPrompt(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts);
    // The part of a model reply to decode as JSON: the first fenced block, else the outer
    // array or object, else the trimmed reply.
    static QString extractJSON(const QString& reply);
    // Recognised text of an encoded image, or the decode error. Blocking: worker threads only.
    struct RecognizedText {
        QString text;
        std::optional<DocumentFailure> failure;
    };
    static RecognizedText extractTextFromImage(const QByteArray& data);
    // A model reply read as a receipt or statement: the value, nothing (no JSON bytes), or the
    // decoding error's description.
    template<typename T> struct DecodedReply {
        std::optional<T> value;
        std::optional<QString> error;
    };
    static DecodedReply<ParsedTicketResult> decodeTicketReply(const QString& reply);
    static DecodedReply<ParsedStatementResult> decodeStatementReply(const QString& reply);

    // --- Steps of the local road ---
    // The instant parser's complete reply for a command that registers or creates something.
    virtual std::optional<QString> tryFastAction(const Preparation& prep, const AIContextData* context);
    virtual AutonomousAgentAnalysis runAutonomousFinancialAgent(const Preparation& prep,
        const QList<AIChatMessage*>& filteredHistory, const AIContextData* context,
        const OrvikFinancialHealthReport* report, const std::shared_ptr<SessionEntityRegistry>& registry,
        const QString& langName);
    // The model's reply checked against the analysis: cleaned, replaced by the verified answer
    // when it contradicts it, and completed with the required proposal blocks.
    static QString verifyAndRepairAgentResponse(const QString& rawResponse, const AutonomousAgentAnalysis& analysis);

    // --- Texts ---
    static Preparation prepare(const QString& newMessage, const AIContextData* context);
    // The user's own words inside a prompt wrapped after "Solicitud del usuario:\n\"".
    static QString extractActualUserMessage(const QString& newMessage);
    static QString cashAccountName(const AIContextData* context);
    // Without system, error and connection-error messages; a last user message equal to the
    // prompt (trimmed) is dropped.
    static QList<AIChatMessage*> filteredHistory(const QList<AIChatMessage*>& history, const QString& newMessage);
    // The heavier cloud model for analysis questions while the default model is in effect.
    static QString preferredModel(const QString& actualUserMessage, const QString& modelName, const QString& defaultModel);
    static QString buildGeminiMasterSystemPrompt(const QString& todayString, const QString& langName,
        const QString& baseCurrencyCode, const QString& cashAccountName, const QStringList& expenseCategories,
        const QStringList& incomeCategories);
    // `reportedScreen`: the screen last reported to the input bar, used when the context copy
    // carries none.
    static QString buildGeminiRichContext(const QString& actualUserMessage, const AIContextData* context,
        const OrvikFinancialHealthReport* report, SessionEntityRegistry& registry, const QString& todayString,
        const AppScreenContext* reportedScreen = nullptr);
    static QString transformGeminiResponseWithEntityTags(const QString& reply, const SessionEntityRegistry& registry);
    static QString compactFinancialContext(const QString& text, int maxChars = 6000);
    static QString cleanTextForPrompt(const QString& text);
    static QString buildCategorySystemPrompt(AIConversationCategory category, const OrvikFinancialHealthReport* report,
        const QString& todayString);
    static QString cloudInspectionText(const OrvikFinancialHealthReport* report, int alertCount,
        const SessionEntityRegistry& registry);
    static QString onDeviceInspectionText(const AutonomousAgentAnalysis& analysis,
        const OrvikFinancialHealthReport* report, const SessionEntityRegistry& registry);
    // The reply when no language model can answer here.
    static QString noLocalModelMessage();
    // The error of a side task that only the on-device model could do.
    static QString noOnDeviceModelMessage();

private:
    void sendToCloud(const Preparation& prep, const QList<AIChatMessage*>& filtered,
        const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done);
    void runLocalRoad(const Preparation& prep, const QList<AIChatMessage*>& filtered,
        const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done);
    void readTicket(const QString& text, const QStringList& categories, const QStringList& accounts,
        std::function<void(DocumentOutcome<ParsedTicketResult>)> done);
    void readTicketOnDevice(const QString& text, const QStringList& categories, const QStringList& accounts,
        std::function<void(DocumentOutcome<ParsedTicketResult>)> done);
    void readStatement(const QString& text, bool canRecognizePages, const QByteArray& pdf, const QStringList& categories,
        const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done);
    void readStatementOnDevice(const QString& text, bool canRecognizePages, const QByteArray& pdf,
        const QStringList& categories, const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done);
    static void readStatementLocally(const QString& text, bool canRecognizePages, const QByteArray& pdf,
        const QStringList& categories, const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done);
    void generateLocalTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done);

    CloudModelClient* m_cloud = nullptr;
    // Forgotten when they end before the service.
    QPointer<const ExchangeRateService> m_rates;
    QPointer<const AppSettings> m_settings;
    QPointer<const NetworkMonitor> m_network;
    std::function<std::optional<AppScreenContext>()> m_reportedScreenSource;
    std::optional<AppScreenContext> m_reportedScreen;
    // A bare on-device request of a side task: no context, instructions or tools.
    void callOnDeviceBare(const QString& prompt, std::function<void(OnDeviceText)> done);
    // The message of a side task whose model failed: `whenUnusable` when no model can be used.
    static QString sideTaskError(const LanguageModelError& error, const QString& whenUnusable);

    LanguageModel* m_model = nullptr;
    // Tokens of the chat requests in progress, by request id.
    QHash<QUuid, std::weak_ptr<RequestToken>> m_requests;

    // `step`, to be called back by a worker, a model or the cloud client: does nothing once
    // this service is gone.
    template<class Step> auto whileAlive(Step step) const
    {
        return [alive = std::weak_ptr<const bool>(m_alive), step = std::move(step)](auto&&... args) mutable {
            if (!alive.expired())
                step(std::forward<decltype(args)>(args)...);
        };
    }
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
