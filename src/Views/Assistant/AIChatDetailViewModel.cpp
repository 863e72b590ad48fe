/*
 * Runs one chat conversation: it keeps the session by id, turns its stored messages into list rows
 * and hands sending, retrying and editing to m_flow. Changes in the store, language, masking,
 * theme or appearance lead to refresh(), which rebuilds the rows and asks for a scroll when the
 * session's message count has changed. appeared() and disappeared() switch m_visible, which
 * decides whether board notifications and new pending prompts are acted on and whether the shared
 * input follows this session. The preview sheets hold one record at a time and are closed
 * together.
 */
#include "Views/Assistant/AIChatDetailViewModel.h"

#include <algorithm>
#include <utility>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSaveFile>

#include "Assistant/AIChatTaskManager.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Assistant/ChatWelcomeSuggestions.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/Styling.h"

namespace {

// Text that is not a UUID becomes the null id, which the callers use as "none".
QUuid uuidOf(const QString& text)
{
    return Text::parseUuid(text).value_or(QUuid());
}

// The null id becomes an empty string, so QML can test for "none" with a plain emptiness check.
QString idText(const QUuid& id)
{
    return id.isNull() ? QString() : Text::uuidString(id);
}

} // namespace

AIChatDetailViewModel::AIChatDetailViewModel(QObject* parent)
    : QObject(parent)
{
}

// Fills in what the QML constructor could not reach. m_context stays null when the store did not
// open, which is why later code tests it; m_board must be set before init(), which uses it without
// a test.
void AIChatDetailViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    m_tasks = &ServicesLookup::chatTasks(this);
    m_board = &ServicesLookup::messageBoard(this);
    init();
}

AIChatDetailViewModel::AIChatDetailViewModel(const FinanceManager* engine, ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board,
    QObject* parent)
    : AIChatDetailViewModel(engine, context, tasks, board, {}, parent)
{
}

AIChatDetailViewModel::AIChatDetailViewModel(const FinanceManager* engine, ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board,
    ChatWelcomeSuggestions::Picker pick, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_tasks(&tasks)
    , m_board(&board)
    , m_pick(std::move(pick))
{
    // A null engine is allowed and leaves m_engine as it was constructed.
    if (engine)
        m_engine.set(*engine);
    init();
}

AIChatDetailViewModel::~AIChatDetailViewModel() = default;

// Runs once, after the context, tasks and board are set. The helper objects come first because the
// connections below and the closing refresh() call into them.
void AIChatDetailViewModel::init()
{
    m_rows = new ChatMessageListModel(this);
    m_contextMessages = std::make_unique<ChatContextMessages>(m_engine, m_context);
    m_rowBuilder = std::make_unique<ChatRowBuilder>(m_context, this);
    m_movementDeletion = new PreviewMovementDeletion(m_context, this);
    // New rates only invalidate the context messages; the rows are not rebuilt here.
    connect(&ServicesLookup::exchangeRates(this), &ExchangeRateService::ratesChanged, this, [this] { m_contextMessages->invalidate(); });
    ServicesLookup::followLanguage(*this, [this] {
        m_contextMessages->invalidate();
        refresh();
    });
    // The cards' amounts follow the privacy mask.
    ServicesLookup::followMasking(*this, [this] { refresh(); });
    // Single shot, so the toast hides once, 2 seconds after the last start.
    m_toastTimer.setSingleShot(true);
    m_toastTimer.setInterval(2000);
    connect(&m_toastTimer, &QTimer::timeout, this, [this] {
        m_showToast = false;
        emit toastChanged();
    });
    if (m_context) {
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            // The context messages hear of every store change, the rows only of the four record
            // types listed. A change to FinanceAccount alone, for example, reaches the first and
            // leaves the rows as they are.
            m_contextMessages->storeChanged(names);
            static const QStringList watched { QStringLiteral("AIChatMessage"), QStringLiteral("AIChatSession"),
                QStringLiteral("FinanceTransaction"), QStringLiteral("FinanceObjective") };
            if (std::any_of(names.begin(), names.end(), [](const QString& n) { return watched.contains(n); }))
                refresh();
        });
    }
    if (m_tasks)
        connect(m_tasks, &AIChatTaskManager::generatingSessionIdsChanged, this, &AIChatDetailViewModel::onGeneratingChanged);
    // The theme colour is one of the preferences given to the row builder, so the rows have to be
    // rebuilt with it.
    connect(&ServicesLookup::settings(this), &AppSettings::appThemeColorChanged, this, [this] {
        emit themeChanged();
        refresh();
    });
    Styling::followAppearance(*this, [this] { refresh(); });

    // The board is shared, so a chat that is not on screen ignores its notifications. The payload
    // must be a string; trimming only tests for blank text, and the text is sent on as it came.
    m_observers.push_back(m_board->addObserver(ShellNotifications::sendChatMessageFromGlobalInput, [this](const Notification& n) {
        if (!m_visible || n.object.typeId() != QMetaType::QString)
            return;
        const QString text = n.object.toString();
        if (!Text::trimmed(text).isEmpty())
            sendMessage(text);
    }));
    m_observers.push_back(m_board->addObserver(ShellNotifications::cancelAIChatGeneration, [this](const Notification&) {
        if (m_visible)
            cancelSendMessage();
    }));
    refresh();
}

// --- Conversation ---

AIChatSession* AIChatDetailViewModel::session() const
{
    // Fetched by id on each call instead of kept as a pointer, so a session deleted meanwhile does
    // not leave a stale one behind.
    return m_context ? m_context->fetchById<AIChatSession>(m_sessionId) : nullptr;
}

void AIChatDetailViewModel::setSession(AIChatSession* session)
{
    const QUuid id = session ? session->id : QUuid();
    // Setting the same session again keeps a running edit, the loaded window and the open notice.
    if (id == m_sessionId)
        return;
    // Must change before the signals and calls below, since session() and everything built on it
    // read this id. Edit state, window size and notice belong to the previous session and are
    // reset with it.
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
    // The task manager may already be generating a reply for this session, so the typing state is
    // taken from it and not assumed to be off.
    setTyping(session && m_tasks && m_tasks->isGenerating(id));
    refresh();
}

QString AIChatDetailViewModel::title() const
{
    const AIChatSession* s = session();
    return s ? s->title.get() : loc("Nuevo Chat");
}

QString AIChatDetailViewModel::sessionIdText() const
{
    return idText(m_sessionId);
}

void AIChatDetailViewModel::setActiveSessionOnInput()
{
    // While off screen the shared input is left alone; appeared() sets the session on it later.
    if (m_visible)
        assistantInput().setActiveChatSessionId(m_sessionId);
}

// --- Visible messages ---

QString AIChatDetailViewModel::greetingForHour(int hour)
{
    // The lower bound is included and the upper is not: 6 to 11 is morning, 12 to 19 afternoon,
    // and 20 to 5 falls through to night.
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
        // A message without an owner is kept; one whose owner is another session is left out, as
        // are system messages.
        if (!m->isSystem && (!owner || owner->id == s->id))
            out.append(m);
    }
    // Stable, so messages with the same date keep the order the session gave them.
    std::stable_sort(out.begin(), out.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });
    // While a message is edited, those after it are hidden from the list but not deleted. Only
    // later dates go, so with dates 1, 2 and 3 and the second being edited, 1 and 2 remain.
    if (const AIChatMessage* edited = isEditing() ? findMessage(m_editingId) : nullptr) {
        const Date cutOff = edited->date;
        out.erase(std::remove_if(out.begin(), out.end(), [cutOff](const AIChatMessage* m) { return m->date > cutOff; }), out.end());
    }
    return out;
}

// Searches the session's messages unfiltered. allVisibleMessages() calls this for its cut-off, so
// building it on that list would recurse without end.
AIChatMessage* AIChatDetailViewModel::findMessage(const QUuid& id) const
{
    if (const AIChatSession* s = session())
        for (AIChatMessage* m : s->safeMessages())
            if (m->id == id)
                return m;
    return nullptr;
}

void AIChatDetailViewModel::updateWelcome()
{
    const bool shows = showsWelcome();
    // Generated when first needed and then kept, so the suggestions do not change under the user
    // with each refresh. An empty result is tried again next time.
    if (shows && m_suggestions.isEmpty()) {
        const int year = Calendar::current().component(CalendarComponent::Year, Clock::now());
        m_suggestions = ChatWelcomeSuggestions::toVariantList(ChatWelcomeSuggestions::generate(m_engine.get(),
            m_context ? m_context->fetch<FinanceTransaction>() : QList<FinanceTransaction*>(),
            m_context ? m_context->fetch<FinanceAccount>() : QList<FinanceAccount*>(), year, m_pick));
    }
    if (shows == m_welcomeShown)
        return;
    m_welcomeShown = shows;
    emit welcomeChanged();
}

QString AIChatDetailViewModel::typingPrompt() const
{
    // Searches from the newest row back, and only among the loaded rows. Without a user row the
    // prompt is empty.
    const QList<ChatMessageListModel::Row>& rows = m_rows->rows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (it->kind == QLatin1String("user"))
            return it->text;
    return {};
}

void AIChatDetailViewModel::refresh()
{
    const QList<AIChatMessage*> visible = allVisibleMessages();
    // Counts the whole conversation as shown, before it is cut to the loaded window.
    m_visibleCount = visible.size();
    const AppSettings& settings = ServicesLookup::settings(this);
    const ReferencePreviewCards::Preferences preferences { settings.appThemeColor(), settings.baseCurrencyCode() };
    QList<ChatMessageListModel::Row> rows;
    // Takes the newest messages up to the limit: 50 messages with a limit of 20 start at index 30.
    // With 10 messages the difference is -10, and max() makes it start at 0.
    for (AIChatMessage* m : visible.mid(std::max<qsizetype>(0, visible.size() - m_displayLimit)))
        rows.append(m_rowBuilder->rowFor(*m, preferences));
    m_rows->setRows(rows);
    updateWelcome();
    const AIChatSession* s = session();
    // Counts the stored messages, system ones included. Text that changes within a message leaves
    // the count alone, so it does not pull the reader back to the bottom.
    const qsizetype count = s ? s->messages.size() : 0;
    emit listChanged();
    if (count != m_sessionMessageCount) {
        m_sessionMessageCount = count;
        emit scrollToBottomRequested();
    }
}

QString AIChatDetailViewModel::replyRichText(const QUuid& messageId, const QString& text)
{
    return m_rowBuilder->replyRichText(messageId, text);
}

void AIChatDetailViewModel::loadOlderMessages()
{
    if (!hasOlderMessages())
        return;
    // Only the window grows. The message count stays the same, so refresh() does not ask for a
    // scroll and older rows can be read in place.
    m_displayLimit += windowStep;
    refresh();
}

void AIChatDetailViewModel::listTapped()
{
    assistantInput().dismissKeyboard();
    // Goes through setFocused(), so a tap on the list during an edit can end the edit or bring up
    // the discard question.
    setFocused(false);
}

// --- State ---

void AIChatDetailViewModel::setTyping(bool typing)
{
    if (typing == m_typing)
        return;
    m_typing = typing;
    emit typingChanged();
    updateWelcome();
    emit listChanged();
    // Scrolls when typing starts, not when it ends.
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
    // The previous value is needed below to tell a real loss of focus from a field that was not
    // focused.
    const bool was = m_focused;
    m_focused = focused;
    emit focusChanged();
    // The flag keeps a later gain of focus from repeating the hide call.
    if (focused && !m_isTabBarHidden) {
        m_isTabBarHidden = true;
        m_tabBar.get().setVisibility(true, true);
    }
    if (was && !focused && isEditing()) {
        // Leaving the field with the text unchanged ends the edit at once. Changed text is kept,
        // and the user is asked before it is discarded.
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
    // Repeating the current message sends no signal, so the same error is announced again only
    // after it has been cleared.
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
    return ServicesLookup::settings(this).appThemeColor();
}

// --- Sending, retry and edit ---

QString AIChatDetailViewModel::financialContextText() const
{
    return m_contextMessages->financialContextText();
}

bool AIChatDetailViewModel::checkAndInjectContext(AIChatSession& session)
{
    return m_contextMessages->checkAndInject(session);
}

void AIChatDetailViewModel::sendMessage(const QString& customText)
{
    m_flow.sendMessage(customText);
}

void AIChatDetailViewModel::cancelSendMessage()
{
    m_flow.cancelSendMessage();
}

// A prompt set while the chat is off screen waits for appeared(). Setting another before then
// replaces it.
void AIChatDetailViewModel::setPendingPrompt(const QString& prompt)
{
    m_pendingPrompt = prompt;
    if (m_visible)
        sendPendingPrompt();
}

void AIChatDetailViewModel::sendPendingPrompt()
{
    // Emptied before sending, so one prompt goes out at most once even if sending leads back here.
    const QString prompt = std::exchange(m_pendingPrompt, QString());
    if (!Text::trimmed(prompt).isEmpty())
        sendMessage(prompt);
}

void AIChatDetailViewModel::retryMessage(const QString& failedMessageId)
{
    m_flow.retryMessage(failedMessageId);
}

void AIChatDetailViewModel::startEditing(const QString& messageId)
{
    m_flow.startEditing(messageId);
}

void AIChatDetailViewModel::cancelEditing()
{
    m_flow.cancelEditing();
}

void AIChatDetailViewModel::continueEditing()
{
    m_flow.continueEditing();
}

// --- Copy, share, links, notice ---

void AIChatDetailViewModel::copyToClipboard(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_showToast = true;
    emit toastChanged();
    // Starting a running timer restarts it, so a second copy keeps the toast up for a full 2
    // seconds from then.
    m_toastTimer.start();
}

bool AIChatDetailViewModel::saveSharedText(const QUrl& fileUrl, const QString& text)
{
    // QSaveFile needs a path on disk, so a URL of any other kind is refused before a file is
    // touched.
    if (!fileUrl.isLocalFile()) {
        setError(loc("No se pudo guardar el archivo."));
        return false;
    }
    // Writes to a temporary file and replaces the target only in commit(), so a failure part way
    // leaves an existing file as it was.
    QSaveFile file(fileUrl.toLocalFile());
    // write() returns the number of bytes, so an empty text gives 0 and still counts as success;
    // only a negative result is an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        logLine(QStringLiteral("❌ [AIChatDetailView] Could not write the shared text: ") + file.errorString());
        setError(loc("No se pudo guardar el archivo."));
        return false;
    }
    return true;
}

// An empty function brings back the desktop's own URL handling in openLink().
void AIChatDetailViewModel::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    m_openUrl = std::move(opener);
}

bool AIChatDetailViewModel::openLink(const QString& link)
{
    // Strict mode leaves a malformed link invalid where the default mode would try to correct it.
    // The test that follows applies whichever opener is used.
    const QUrl url(link, QUrl::StrictMode);
    if (!AssistantTextFormatter::isOpenableLink(url))
        return false;
    return m_openUrl ? m_openUrl(url) : QDesktopServices::openUrl(url);
}

void AIChatDetailViewModel::inspectPromptForMessage(const QString& messageId)
{
    const AIChatSession* s = session();
    const AIChatMessage* message = findMessage(uuidOf(messageId));
    if (!s || !message)
        return;
    std::optional<PromptDebugInfo> info = PromptDebugInfo::forMessage(*message, s->safeMessages());
    // Returns before the old sheet is touched, so a message without prompt details leaves an open
    // sheet in place.
    if (!info)
        return;
    if (m_promptDebugSheet)
        m_promptDebugSheet->deleteLater();
    m_promptDebugSheet = new PromptDebugSheetModel(std::move(*info), this);
    emit promptDebugSheetChanged();
}

void AIChatDetailViewModel::closePromptDebugSheet()
{
    if (!m_promptDebugSheet)
        return;
    m_promptDebugSheet->deleteLater();
    m_promptDebugSheet = nullptr;
    emit promptDebugSheetChanged();
}

void AIChatDetailViewModel::toggleDisclaimer(const QString& messageId)
{
    const QUuid id = uuidOf(messageId);
    // Only one notice is open at a time: a tap on the same message closes it, a tap on another
    // moves it there.
    m_disclaimerId = m_disclaimerId == id ? QUuid() : id;
    emit disclaimerChanged();
}

void AIChatDetailViewModel::disclaimerDismissed(const QString& messageId)
{
    // A late dismissal must not close a newer notice. If the notice moved from one message to
    // another, the first one's dismissal no longer matches and is ignored.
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

void AIChatDetailViewModel::selectPreviewTransaction(const QString& id)
{
    // Clears the other previews first, so at most one of the three ids is set.
    closePreviewSheets();
    // Set even when no record is found; the id is then filled in while m_transactionDetail stays
    // null.
    m_previewTransaction = uuidOf(id);
    // The stored record itself, no projected occurrence.
    if (auto* t = m_context ? m_rowBuilder->references().transaction(m_previewTransaction) : nullptr) {
        auto* detail = new TransactionDetailViewModel(*m_context, t, std::nullopt, this);
        // The signal tells of a change in the flag, so its value is checked before the sheets are
        // closed.
        connect(detail, &TransactionDetailViewModel::dismissedChanged, this, [this, detail] {
            if (detail->isDismissed())
                closePreviewSheets();
        });
        m_transactionDetail = detail;
    }
    emit sheetsChanged();
}

void AIChatDetailViewModel::selectPreviewObjective(const QString& id)
{
    closePreviewSheets();
    m_previewObjective = uuidOf(id);
    // The model is made only for an objective that is found, and gets its id before sheetsChanged
    // tells the view about it.
    if (m_context && m_rowBuilder->references().objective(m_previewObjective)) {
        m_objectiveContributions = new UpdateObjectiveProgressViewModel(*m_context, this);
        m_objectiveContributions->setObjectiveId(m_previewObjective);
    }
    emit sheetsChanged();
}

void AIChatDetailViewModel::selectPreviewObjectiveToEdit(const QString& id)
{
    closePreviewSheets();
    m_previewObjectiveToEdit = uuidOf(id);
    // No title and no target: the editor takes both from the objective.
    if (auto* o = m_context ? m_context->fetchById<FinanceObjective>(m_previewObjectiveToEdit) : nullptr) {
        m_objectiveEditor = new AddObjectiveViewModel(*m_context, ServicesLookup::settings(this), AddObjectiveInputs { o, QString(), 0, std::nullopt, {} }, this);
        // The editor's own signal ends in closePreviewSheets(), which is one reason the sheets
        // there are deleted later and not at once.
        connect(m_objectiveEditor, &AddObjectiveViewModel::dismissRequested, this, &AIChatDetailViewModel::closePreviewSheets);
    }
    emit sheetsChanged();
}

void AIChatDetailViewModel::closePreviewSheets()
{
    m_previewTransaction = {};
    m_previewObjective = {};
    m_previewObjectiveToEdit = {};
    // The casts give the three sheet types one common type for the loop. Sheets that are not open
    // are null and skipped.
    for (QObject* sheet : { static_cast<QObject*>(m_transactionDetail), static_cast<QObject*>(m_objectiveContributions),
             static_cast<QObject*>(m_objectiveEditor) })
        if (sheet)
            sheet->deleteLater();
    m_transactionDetail = nullptr;
    m_objectiveContributions = nullptr;
    m_objectiveEditor = nullptr;
    emit sheetsChanged();
}

// --- Lifecycle ---

void AIChatDetailViewModel::appeared()
{
    // Set first, so that calls made while the screen comes up already count it as visible.
    m_visible = true;
    AssistantInputState& input = assistantInput();
    input.setViewingChatDetail(true);
    input.setActiveChatSessionId(m_sessionId);
    input.clearFloatingChatSession();
    // Brings the typing state in line with the task manager before the rows are rebuilt.
    if (!m_sessionId.isNull() && m_tasks)
        setTyping(m_tasks->isGenerating(m_sessionId));
    refresh();
    // Comes last, so a waiting prompt is sent once the rows and the typing state match the
    // session.
    sendPendingPrompt();
}

void AIChatDetailViewModel::disappeared()
{
    // Dropping focus first lets a running edit end, or raise its discard question, before the
    // screen is marked as gone.
    setFocused(false);
    m_visible = false;
    AssistantInputState& input = assistantInput();
    input.dismissKeyboard();
    input.setViewingChatDetail(false);
    // Clears the session on the shared input, so it no longer points at a chat that has left the
    // screen.
    input.setActiveChatSessionId({});
    m_tabBar.get().slideUpIfNeeded(QStringLiteral("AIChatDetailView.onDisappear"), true);
}

void AIChatDetailViewModel::onGeneratingChanged()
{
    if (m_sessionId.isNull() || !m_tasks)
        return;
    // The signal covers all sessions, so only this one's state is read; setTyping() ignores it
    // when nothing changed here.
    setTyping(m_tasks->isGenerating(m_sessionId));
}

#include "moc_AIChatDetailViewModel.cpp"
