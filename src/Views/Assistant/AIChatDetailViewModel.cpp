#include "Views/Assistant/AIChatDetailViewModel.h"

#include <algorithm>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSaveFile>

#include "Managers/AIChatTaskManager.h"
#include "Managers/Currency.h"
#include "Managers/FinanceManager.h"
#include "Managers/FinancialContextText.h"
#include "Managers/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "UI/Styling.h"
#include "Views/Assistant/ChatMessageSegments.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Shell/AssistantInputState.h"
#include "Views/Shell/ChatSessionObject.h"
#include "Views/Shell/ShellNotifications.h"

namespace {

using Seg = ChatMessageSegments::Segment;
using Kind = ChatMessageSegments::Kind;
using Action = ChatMessageSegments::ObjectiveAction;

template<class T>
T* fetchById(ModelContext& context, const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    FetchDescriptor<T> byId;
    byId.predicate = [id](const T& record) { return record.id == id; };
    byId.fetchLimit = 1;
    const QList<T*> found = context.fetch(byId);
    return found.isEmpty() ? nullptr : found.first();
}

QUuid uuidOf(const QString& text)
{
    return Text::parseUuid(text).value_or(QUuid());
}

QString idText(const QUuid& id)
{
    return id.isNull() ? QString() : Text::uuidString(id);
}

bool isFailedReply(const AIChatMessage& m)
{
    return !m.isUser
        && (m.isError.value_or(false) || m.text.contains(QStringLiteral("error de conexión"))
            || m.text.contains(QStringLiteral("Error de conexión")));
}

QString actionName(Action action)
{
    switch (action) {
    case Action::contribute:
        return QStringLiteral("contribute");
    case Action::edit:
        return QStringLiteral("edit");
    case Action::automatic:
        break;
    }
    return QStringLiteral("automatic");
}

QVariantMap transactionCard(const FinanceTransaction& t)
{
    const QString code = t.account ? t.account->currencyCode : QString();
    return { { QStringLiteral("kind"), QStringLiteral("transaction") }, { QStringLiteral("recordId"), Text::uuidString(t.id) },
        { QStringLiteral("title"), Text::singleLine(t.title) }, { QStringLiteral("detail"), Currency::format(t.totalAmount, code) } };
}

QVariantMap objectiveCard(const FinanceObjective& o, Action context)
{
    return { { QStringLiteral("kind"), QStringLiteral("objective") }, { QStringLiteral("recordId"), Text::uuidString(o.id) },
        { QStringLiteral("title"), Text::singleLine(o.title) },
        { QStringLiteral("detail"), Currency::format(o.currentAmount, o.currencyCode) + QStringLiteral(" / ")
                + Currency::format(o.targetAmount, o.currencyCode) },
        { QStringLiteral("context"), actionName(context) } };
}

// The names a proposal block offers, one line each.
QStringList proposalLines(const QString& rawBlock)
{
    QStringList lines;
    static const QRegularExpression name(QStringLiteral("\"(title|name|categoryName)\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.){1,80})\""));
    auto it = name.globalMatch(rawBlock);
    while (it.hasNext() && lines.size() < 20)
        lines.append(Text::singleLine(it.next().captured(2)));
    return lines;
}

} // namespace

AIChatDetailViewModel::AIChatDetailViewModel(QObject* parent)
    : QObject(parent)
    , m_tasks(&AIChatTaskManager::shared())
{
    if (ModelContainer* container = FinanceContainerProvider::sharedContainer())
        m_context = &container->mainContext();
    init();
}

AIChatDetailViewModel::AIChatDetailViewModel(ModelContext& context, AIChatTaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_tasks(&tasks)
{
    init();
}

AIChatDetailViewModel::~AIChatDetailViewModel() = default;

void AIChatDetailViewModel::init()
{
    m_rows = new ChatMessageListModel(this);
    m_toastTimer.setSingleShot(true);
    m_toastTimer.setInterval(2000);
    connect(&m_toastTimer, &QTimer::timeout, this, [this] {
        m_showToast = false;
        emit toastChanged();
    });
    if (m_context) {
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            static const QStringList watched { QStringLiteral("AIChatMessage"), QStringLiteral("AIChatSession"),
                QStringLiteral("FinanceTransaction"), QStringLiteral("FinanceObjective") };
            if (std::any_of(names.begin(), names.end(), [](const QString& n) { return watched.contains(n); }))
                refresh();
        });
    }
    if (m_tasks)
        connect(m_tasks, &AIChatTaskManager::generatingSessionIdsChanged, this, &AIChatDetailViewModel::onGeneratingChanged);
    connect(&Styling::shared(), &Styling::themeColorHexChanged, this, [this] {
        emit themeChanged();
        refresh();
    });
    connect(&Styling::shared(), &Styling::darkAppearanceChanged, this, &AIChatDetailViewModel::refresh);

    NotificationCenter& center = NotificationCenter::shared();
    m_observers.push_back(center.addObserver(ShellNotifications::sendChatMessageFromGlobalInput, [this](const Notification& n) {
        if (!m_visible || n.object.typeId() != QMetaType::QString)
            return;
        const QString text = n.object.toString();
        if (!Text::trimmed(text).isEmpty())
            sendMessage(text);
    }));
    m_observers.push_back(center.addObserver(ShellNotifications::cancelAIChatGeneration, [this](const Notification&) {
        if (m_visible)
            cancelSendMessage();
    }));
    m_observers.push_back(center.addObserver(ShellNotifications::selectAIChatSession,
        [this](const Notification& n) { selectSession(n.object); }));
    m_observers.push_back(center.addObserver(ShellNotifications::selectAIChatSessionId,
        [this](const Notification& n) { selectSession(n.object); }));
    refresh();
}

// --- Conversation ---

AIChatSession* AIChatDetailViewModel::session() const
{
    return m_context ? fetchById<AIChatSession>(*m_context, m_sessionId) : nullptr;
}

void AIChatDetailViewModel::setSession(AIChatSession* session)
{
    const QUuid id = session ? session->id : QUuid();
    if (id == m_sessionId)
        return;
    m_sessionId = id;
    m_editingId = {};
    m_originalEditingText.clear();
    m_showDiscardAlert = false;
    m_displayLimit = windowStep;
    m_disclaimerId = {};
    emit sessionChanged();
    emit editingChanged();
    emit disclaimerChanged();
    setActiveSessionOnInput();
    setTyping(session && m_tasks && m_tasks->isGenerating(id));
    refresh();
}

void AIChatDetailViewModel::selectSession(const QVariant& object)
{
    std::optional<QUuid> id = chatSessionIdOf(object);
    if (!id && object.typeId() == QMetaType::QUuid)
        id = object.toUuid();
    if (!id && object.typeId() == QMetaType::QString)
        id = Text::parseUuid(object.toString());
    if (!id || !m_context)
        return;
    if (AIChatSession* found = fetchById<AIChatSession>(*m_context, *id))
        setSession(found);
}

QString AIChatDetailViewModel::title() const
{
    const AIChatSession* s = session();
    return s ? s->title : loc("Nuevo Chat");
}

QString AIChatDetailViewModel::sessionIdText() const
{
    return idText(m_sessionId);
}

void AIChatDetailViewModel::setActiveSessionOnInput()
{
    if (m_visible)
        AssistantInputState::shared().setActiveChatSessionId(m_sessionId);
}

// --- Visible messages ---

QString AIChatDetailViewModel::greetingForHour(int hour)
{
    if (hour >= 6 && hour < 12)
        return loc("¡Buenos días!");
    if (hour >= 12 && hour < 20)
        return loc("¡Buenas tardes!");
    return loc("¡Buenas noches!");
}

QString AIChatDetailViewModel::dynamicGreeting() const
{
    return greetingForHour(Calendar::current().component(CalendarComponent::Hour, Clock::now()));
}

QList<AIChatMessage*> AIChatDetailViewModel::allVisibleMessages() const
{
    const AIChatSession* s = session();
    if (!s)
        return {};
    QList<AIChatMessage*> out;
    for (AIChatMessage* m : s->safeMessages()) {
        const AIChatSession* owner = m->session.get();
        if (!m->isSystem && (!owner || owner->id == s->id))
            out.append(m);
    }
    std::stable_sort(out.begin(), out.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });
    if (const AIChatMessage* edited = isEditing() ? findMessage(m_editingId) : nullptr) {
        const Date cutOff = edited->date;
        out.erase(std::remove_if(out.begin(), out.end(), [cutOff](const AIChatMessage* m) { return m->date > cutOff; }), out.end());
    }
    return out;
}

AIChatMessage* AIChatDetailViewModel::findMessage(const QUuid& id) const
{
    if (const AIChatSession* s = session())
        for (AIChatMessage* m : s->safeMessages())
            if (m->id == id)
                return m;
    return nullptr;
}

QString AIChatDetailViewModel::typingPrompt() const
{
    const QList<ChatMessageListModel::Row>& rows = m_rows->rows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (it->kind == QLatin1String("user"))
            return it->text;
    return {};
}

void AIChatDetailViewModel::refresh()
{
    const QList<AIChatMessage*> visible = allVisibleMessages();
    m_visibleCount = visible.size();
    QList<ChatMessageListModel::Row> rows;
    for (AIChatMessage* m : visible.mid(std::max<qsizetype>(0, visible.size() - m_displayLimit)))
        rows.append(rowFor(*m));
    m_rows->setRows(rows);
    const AIChatSession* s = session();
    const qsizetype count = s ? s->messages.size() : 0;
    emit listChanged();
    if (count != m_sessionMessageCount) {
        m_sessionMessageCount = count;
        emit scrollToBottomRequested();
    }
}

std::pair<QString, QString> AIChatDetailViewModel::errorCardTitleAndSymbol(const QString& text)
{
    const QString lower = Text::lowercased(text);
    const auto has = [&lower](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&lower](const char* w) { return lower.contains(QString::fromUtf8(w)); });
    };
    if (has({ "alta demanda", "saturad", "sobrecarga", "503" }))
        return { loc("Servidor con Alta Demanda"), QStringLiteral("server.rack") };
    if (has({ "límite", "limite", "cuota", "429" }))
        return { loc("Límite Temporal de Consultas"), QStringLiteral("hourglass") };
    if (has({ "conexión", "conexion", "internet", "red " }))
        return { loc("Problema de Conexión"), QStringLiteral("wifi.exclamationmark") };
    if (has({ "mantenimiento" }))
        return { loc("Mantenimiento Temporal"), QStringLiteral("wrench.and.screwdriver") };
    if (has({ "no se pudo procesar", "no procesad", "inválid", "invalid" }))
        return { loc("Consulta No Procesada"), QStringLiteral("exclamationmark.bubble") };
    return { loc("Aviso del Asistente"), QStringLiteral("exclamationmark.triangle") };
}

QString AIChatDetailViewModel::replyRichText(const QUuid& messageId, const QString& text)
{
    const QString color = Styling::shared().darkAppearance() ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    return m_formatter.cachedRichText(messageId, text, color);
}

ChatMessageListModel::Row AIChatDetailViewModel::rowFor(AIChatMessage& m)
{
    ChatMessageListModel::Row row;
    row.messageId = Text::uuidString(m.id);
    row.text = m.text;
    if (m.isUser) {
        const ColorScheme scheme = Styling::shared().darkAppearance() ? ColorScheme::dark : ColorScheme::light;
        const QString color = HexColor::toHex(HexColor::contrastText(appThemeColor(), scheme));
        row.kind = QStringLiteral("user");
        row.richText = m_formatter.cachedRichText(m.id, m.text, color, AssistantTextFormatter::Flavor::bubble);
        row.copyText = m.text;
        return row;
    }
    if (isFailedReply(m)) {
        row.kind = QStringLiteral("error");
        std::tie(row.errorTitle, row.errorSymbol) = errorCardTitleAndSymbol(m.text);
        return row;
    }
    row.kind = QStringLiteral("reply");
    const QList<Seg> segments = ChatMessageSegments::displaySegments(m.text);
    row.copyText = ChatMessageSegments::copyText(segments);
    QSet<QUuid> inlineTransactions;
    QSet<QUuid> inlineObjectives;
    int textIndex = 0;
    for (const Seg& s : segments) {
        switch (s.kind) {
        case Kind::text:
            if (ChatMessageSegments::isMeaningfulUserText(s.text)) {
                // Each prose part is cached under its own key derived from the message.
                const QUuid key = QUuid::createUuidV5(m.id, QString::number(textIndex++));
                row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("text") },
                    { QStringLiteral("richText"), replyRichText(key, s.text) } });
            }
            break;
        case Kind::quote:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("quote") },
                { QStringLiteral("richText"), replyRichText(QUuid::createUuidV5(m.id, QString::number(textIndex++)), s.text) } });
            break;
        case Kind::proposalBlock:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("proposal") },
                { QStringLiteral("lines"), proposalLines(s.text) } });
            break;
        case Kind::referencedTransaction:
            inlineTransactions.insert(s.id);
            if (const FinanceTransaction* t = m_context ? fetchById<FinanceTransaction>(*m_context, s.id) : nullptr)
                row.segments.append(transactionCard(*t));
            break;
        case Kind::referencedObjective:
            inlineObjectives.insert(s.id);
            if (const FinanceObjective* o = m_context ? fetchById<FinanceObjective>(*m_context, s.id) : nullptr)
                row.segments.append(objectiveCard(*o, ChatMessageSegments::objectiveContext(s.action, m.text)));
            break;
        case Kind::divider:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("divider") } });
            break;
        }
    }
    if (m_context) {
        for (const QUuid& id : m.referencedTransactionIds())
            if (!inlineTransactions.contains(id))
                if (const FinanceTransaction* t = fetchById<FinanceTransaction>(*m_context, id))
                    row.references.append(transactionCard(*t));
        for (const QUuid& id : m.referencedObjectiveIds())
            if (!inlineObjectives.contains(id))
                if (const FinanceObjective* o = fetchById<FinanceObjective>(*m_context, id))
                    row.references.append(objectiveCard(*o, Action::automatic));
    }
    return row;
}

void AIChatDetailViewModel::loadOlderMessages()
{
    if (!hasOlderMessages())
        return;
    m_displayLimit += windowStep;
    refresh();
}

void AIChatDetailViewModel::listTapped()
{
    AssistantInputState::shared().dismissKeyboard();
    setFocused(false);
}

// --- State ---

void AIChatDetailViewModel::setTyping(bool typing)
{
    if (typing == m_typing)
        return;
    m_typing = typing;
    emit typingChanged();
    emit listChanged();
    if (typing)
        emit scrollToBottomRequested();
}

void AIChatDetailViewModel::setCurrentMessage(const QString& text)
{
    if (text == m_currentMessage)
        return;
    m_currentMessage = text;
    emit currentMessageChanged();
}

void AIChatDetailViewModel::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    const bool was = m_focused;
    m_focused = focused;
    emit focusChanged();
    if (focused && !m_isTabBarHidden) {
        m_isTabBarHidden = true;
        TabBarVisibility::shared().setVisibility(true, true);
    }
    if (was && !focused && isEditing()) {
        if (m_currentMessage == m_originalEditingText) {
            cancelEditing();
        } else {
            m_showDiscardAlert = true;
            emit editingChanged();
        }
    }
}

void AIChatDetailViewModel::setError(const QString& message)
{
    if (message == m_error)
        return;
    m_error = message;
    emit errorChanged();
}

void AIChatDetailViewModel::clearError()
{
    setError({});
}

QString AIChatDetailViewModel::activeDisclaimerMessageId() const
{
    return idText(m_disclaimerId);
}

QString AIChatDetailViewModel::appThemeColor() const
{
    return Styling::shared().themeColorHex();
}

// --- Sending ---

bool AIChatDetailViewModel::saveOrRollBack()
{
    StoreError error;
    if (m_context->save(&error))
        return true;
    m_context->rollback();
    logLine(QStringLiteral("❌ [AIChatDetailView] Could not save the conversation: ") + error.toString());
    setError(loc("No se pudo guardar el mensaje. Intenta de nuevo."));
    return false;
}

QString AIChatDetailViewModel::financialContextText() const
{
    if (!m_context)
        return {};
    const FinanceManager& engine = FinanceManager::shared();
    const QList<FinanceTransaction*> transactions = m_context->fetch<FinanceTransaction>();
    const QList<FinanceAccount*> accounts = m_context->fetch<FinanceAccount>();
    const QString currency = AppSettings::shared().baseCurrencyCode();

    FinanceManager::DashboardRequest request;
    request.transactions = transactions;
    request.accounts = accounts;
    request.variableExpenses = m_context->fetch<VariableRecurringExpense>();
    request.budgets = m_context->fetch<Budget>();
    request.month = Calendar::current().startOfMonth(Clock::now());
    request.showVariableEstimates = true;
    request.includeVariableIncomeInAccrual = false;
    request.baseCurrencyCode = currency;
    request.basis = AccountingBasis::cash;
    const DashboardCalculationResult cash = engine.calculateDashboardData(request);
    request.basis = AccountingBasis::accrual;
    const DashboardCalculationResult accrual = engine.calculateDashboardData(request);

    FinancialContextInput input;
    input.allTransactions = transactions;
    input.virtualTransactions = cash.virtualTransactions;
    input.accounts = accounts;
    input.categories = m_context->fetch<TransactionCategory>();
    input.budgets = request.budgets;
    input.objectives = m_context->fetch<FinanceObjective>();
    input.liquidity = cash.currentLiquidity;
    input.pendingIncome = cash.pendingIncome;
    input.pendingExpense = cash.pendingExpense;
    input.balancePrevisto = cash.balance;
    input.accrualIncome = accrual.totalIncome;
    input.accrualExpense = accrual.totalExpense;
    input.accrualNet = accrual.totalIncome - accrual.totalExpense;
    input.patrimonioNeto = accrual.currentPatrimonio;
    input.baseCurrencyCode = currency;
    const EngineFinanceFigures figures(engine, transactions, accounts);
    return generateFinancialContextString(input, figures);
}

bool AIChatDetailViewModel::checkAndInjectContext(AIChatSession& session)
{
    const QString text = financialContextText();
    const QString hash = financialContextDigest(text);
    if (hash == session.lastContextHash)
        return false;
    auto* message = m_context->insert(new AIChatMessage(AIChatMessage::Params { text, false, true }));
    message->session = &session;
    if (!session.messages.contains(message))
        session.appendMessage(message);
    session.lastContextHash = hash;
    return true;
}

void AIChatDetailViewModel::startRequest(AIChatSession& session, const QString& prompt)
{
    m_tasks->startGeneration(session, prompt, std::nullopt, *m_context);
}

void AIChatDetailViewModel::sendMessage(const QString& customText)
{
    const QString text = Text::trimmed(customText);
    if (text.isEmpty() || !m_context || !m_tasks)
        return;
    clearError();
    AIChatSession* s = session();
    const bool created = s == nullptr;
    if (created)
        s = m_context->insert(new AIChatSession(loc("Nuevo Chat")));
    if (isEditing() && !findMessage(m_editingId)) {
        m_editingId = {};
        m_originalEditingText.clear();
        emit editingChanged();
    }
    const QUuid editingId = m_editingId;
    const QString originalText = m_originalEditingText;

    if (AIChatMessage* edited = isEditing() ? findMessage(m_editingId) : nullptr) {
        const Date cutOff = edited->date;
        for (AIChatMessage* m : s->safeMessages())
            if (m->date > cutOff)
                m_context->remove(m);
        edited->text = text;
        m_editingId = {};
        m_originalEditingText.clear();
        m_showDiscardAlert = false;
        emit editingChanged();
        checkAndInjectContext(*s);
    } else {
        checkAndInjectContext(*s);
        auto* message = m_context->insert(new AIChatMessage(AIChatMessage::Params { text, true }));
        message->session = s;
        if (!s->messages.contains(message))
            s->appendMessage(message);
        s->updatedAt = Date::now();
    }
    if (!saveOrRollBack()) {
        // Nothing was stored: edit mode and the text stay for another try.
        m_editingId = editingId;
        m_originalEditingText = originalText;
        emit editingChanged();
        setCurrentMessage(text);
        refresh();
        return;
    }
    if (created) {
        m_sessionId = s->id;
        emit sessionChanged();
        setActiveSessionOnInput();
    }
    setCurrentMessage({});
    setFocused(false);
    setTyping(true);
    startRequest(*s, text);
    refresh();
}

void AIChatDetailViewModel::cancelSendMessage()
{
    AIChatSession* s = session();
    if (!s || !m_tasks || !m_tasks->isGenerating(s->id)) {
        setTyping(false);
        return;
    }
    m_tasks->cancelGeneration(s->id);
    setTyping(false);
    const QList<AIChatMessage*> messages = s->safeMessages();
    const auto last = std::find_if(messages.crbegin(), messages.crend(), [](const AIChatMessage* m) { return m->isUser; });
    if (last == messages.crend())
        return;
    const QString text = (*last)->text;
    m_context->remove(*last);
    if (saveOrRollBack())
        setCurrentMessage(text);
    refresh();
}

// --- Retry and edit ---

void AIChatDetailViewModel::retryMessage(const QString& failedMessageId)
{
    AIChatSession* s = session();
    if (!s || !m_tasks)
        return;
    QList<AIChatMessage*> sorted = s->safeMessages();
    std::stable_sort(sorted.begin(), sorted.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });
    const QUuid id = uuidOf(failedMessageId);
    const auto failed = std::find_if(sorted.begin(), sorted.end(), [id](const AIChatMessage* m) { return m->id == id; });
    if (failed == sorted.end())
        return;
    const auto question = std::find_if(std::make_reverse_iterator(failed), sorted.rend(), [](const AIChatMessage* m) { return m->isUser; });
    if (question == sorted.rend())
        return;
    const QString prompt = (*question)->text;
    clearError();
    m_context->remove(*failed);
    checkAndInjectContext(*s);
    if (!saveOrRollBack()) {
        refresh();
        return;
    }
    setTyping(true);
    startRequest(*s, prompt);
    refresh();
}

void AIChatDetailViewModel::startEditing(const QString& messageId)
{
    const AIChatMessage* message = findMessage(uuidOf(messageId));
    if (!message || !message->isUser)
        return;
    m_editingId = message->id;
    m_originalEditingText = message->text;
    m_showDiscardAlert = false;
    emit editingChanged();
    setCurrentMessage(message->text);
    setFocused(true);
    refresh();
}

void AIChatDetailViewModel::cancelEditing()
{
    m_editingId = {};
    m_originalEditingText.clear();
    m_showDiscardAlert = false;
    emit editingChanged();
    setCurrentMessage({});
    setFocused(false);
    refresh();
}

void AIChatDetailViewModel::continueEditing()
{
    m_showDiscardAlert = false;
    emit editingChanged();
    setFocused(true);
}

// --- Copy, share, links, notice ---

void AIChatDetailViewModel::copyToClipboard(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_showToast = true;
    emit toastChanged();
    m_toastTimer.start();
}

bool AIChatDetailViewModel::saveSharedText(const QUrl& fileUrl, const QString& text)
{
    if (!fileUrl.isLocalFile()) {
        setError(loc("No se pudo guardar el archivo."));
        return false;
    }
    QSaveFile file(fileUrl.toLocalFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        logLine(QStringLiteral("❌ [AIChatDetailView] Could not write the shared text: ") + file.errorString());
        setError(loc("No se pudo guardar el archivo."));
        return false;
    }
    return true;
}

void AIChatDetailViewModel::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    m_openUrl = std::move(opener);
}

bool AIChatDetailViewModel::openLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!AssistantTextFormatter::isOpenableLink(url))
        return false;
    return m_openUrl ? m_openUrl(url) : QDesktopServices::openUrl(url);
}

void AIChatDetailViewModel::toggleDisclaimer(const QString& messageId)
{
    const QUuid id = uuidOf(messageId);
    m_disclaimerId = m_disclaimerId == id ? QUuid() : id;
    emit disclaimerChanged();
}

void AIChatDetailViewModel::disclaimerDismissed(const QString& messageId)
{
    if (m_disclaimerId.isNull() || m_disclaimerId != uuidOf(messageId))
        return;
    m_disclaimerId = {};
    emit disclaimerChanged();
}

// --- Sheets ---

QString AIChatDetailViewModel::previewTransactionId() const
{
    return idText(m_previewTransaction);
}

QString AIChatDetailViewModel::previewObjectiveId() const
{
    return idText(m_previewObjective);
}

QString AIChatDetailViewModel::previewObjectiveToEditId() const
{
    return idText(m_previewObjectiveToEdit);
}

QString AIChatDetailViewModel::previewSheetTitle() const
{
    if (!m_context)
        return {};
    if (const auto* t = fetchById<FinanceTransaction>(*m_context, m_previewTransaction))
        return transactionCard(*t).value(QStringLiteral("title")).toString();
    const QUuid objective = m_previewObjective.isNull() ? m_previewObjectiveToEdit : m_previewObjective;
    if (const auto* o = fetchById<FinanceObjective>(*m_context, objective))
        return objectiveCard(*o, Action::automatic).value(QStringLiteral("title")).toString();
    return {};
}

QString AIChatDetailViewModel::previewSheetDetail() const
{
    if (!m_context)
        return {};
    if (const auto* t = fetchById<FinanceTransaction>(*m_context, m_previewTransaction))
        return transactionCard(*t).value(QStringLiteral("detail")).toString();
    const QUuid objective = m_previewObjective.isNull() ? m_previewObjectiveToEdit : m_previewObjective;
    if (const auto* o = fetchById<FinanceObjective>(*m_context, objective))
        return objectiveCard(*o, Action::automatic).value(QStringLiteral("detail")).toString();
    return {};
}

void AIChatDetailViewModel::selectPreviewTransaction(const QString& id)
{
    m_previewTransaction = uuidOf(id);
    emit sheetsChanged();
}

void AIChatDetailViewModel::selectPreviewObjective(const QString& id)
{
    m_previewObjective = uuidOf(id);
    emit sheetsChanged();
}

void AIChatDetailViewModel::selectPreviewObjectiveToEdit(const QString& id)
{
    m_previewObjectiveToEdit = uuidOf(id);
    emit sheetsChanged();
}

void AIChatDetailViewModel::closePreviewSheets()
{
    m_previewTransaction = {};
    m_previewObjective = {};
    m_previewObjectiveToEdit = {};
    emit sheetsChanged();
}

// --- Lifecycle ---

void AIChatDetailViewModel::appeared()
{
    m_visible = true;
    AssistantInputState& input = AssistantInputState::shared();
    input.setViewingChatDetail(true);
    input.setActiveChatSessionId(m_sessionId);
    input.clearFloatingChatSession();
    if (!m_sessionId.isNull() && m_tasks)
        setTyping(m_tasks->isGenerating(m_sessionId));
    refresh();
}

void AIChatDetailViewModel::disappeared()
{
    setFocused(false);
    m_visible = false;
    AssistantInputState& input = AssistantInputState::shared();
    input.dismissKeyboard();
    input.setViewingChatDetail(false);
    input.setActiveChatSessionId({});
    TabBarVisibility::shared().slideUpIfNeeded(QStringLiteral("AIChatDetailView.onDisappear"), true);
}

void AIChatDetailViewModel::onGeneratingChanged()
{
    if (m_sessionId.isNull() || !m_tasks)
        return;
    setTyping(m_tasks->isGenerating(m_sessionId));
}

#include "moc_AIChatDetailViewModel.cpp"
