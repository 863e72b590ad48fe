/*
 * Carries an assistant request from the user's prompt to a stored message. `startGeneration`
 * registers a task and queues `run`, which sends the sorted history; the answer goes to
 * `finishWithReply` or `finishWithError`, and a stored reply goes on to the title step before
 * `cleanUp`. Queued calls and service handlers share the task, so the steps that write fetch the
 * conversation again by its id and stop when it is gone. `m_active` says which task owns a
 * conversation: a replaced or cancelled one may still answer, but can no longer clear the state of
 * its successor.
 */
#include "Assistant/AIChatTaskManager.h"

#include <algorithm>

#include <QGuiApplication>

#include "Assistant/AIChatService.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Engine/EditorHooks.h"
#include "Engine/InputBounds.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

// One generation: what it needs after each wait, never the session object itself.
struct AIChatTaskManager::Task {
    QUuid sessionId;
    QString prompt;
    std::optional<AIContextData> context;
    QPointer<ModelContext> modelContext;
    quint64 token = 0;
    bool cancelled = false;
    // Names the request at the assistant service, so that a cancel reaches it.
    QUuid requestId = QUuid::createUuid();
};

namespace {

// Replies and errors are posted under this same name; a receiver tells them apart by
// `responseText` or `errorText` in the payload.
const QString responseReceived = QStringLiteral("AIChatResponseReceived");

QString saveFailedText()
{
    return loc("No se pudo guardar la respuesta del asistente. Intenta de nuevo.");
}

} // namespace

// Any state but active counts as away by default, so an inactive window does too, not only a
// hidden or suspended app.
AIChatTaskManager::AIChatTaskManager(AIChatService& service, NotificationCenter& board, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_board(board)
    , m_isAway([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; })
{
}

AIChatTaskManager::~AIChatTaskManager() = default;

QVariantList AIChatTaskManager::generatingSessionIdList() const
{
    QVariantList out;
    for (const QUuid& id : m_generating)
        out.append(Text::uuidString(id));
    return out;
}

void AIChatTaskManager::addCompletionListener(const QUuid& sessionId, Listener callback)
{
    // Listeners add up and stay until the conversation's task is cleaned up or cancelled. They get
    // the reply or the error as plain text, with nothing to tell which it is.
    m_listeners[sessionId].append(std::move(callback));
}

void AIChatTaskManager::removeCompletionListeners(const QUuid& sessionId)
{
    m_listeners.remove(sessionId);
}

void AIChatTaskManager::cancelGeneration(const QUuid& sessionId)
{
    // Taking the task out of `m_active` means that a late `cleanUp` for it finds it no longer
    // current and does nothing, even if a new generation has started by then.
    if (const auto task = m_active.take(sessionId)) {
        // Marked first: the service may answer the cancelled request right away.
        task->cancelled = true;
        m_service.cancelChatMessage(task->requestId);
    }
    if (m_generating.remove(sessionId))
        emit generatingSessionIdsChanged();
    m_listeners.remove(sessionId);
}

void AIChatTaskManager::startGeneration(AIChatSession& session, const QString& userPrompt,
    const std::optional<AIContextData>& context, ModelContext& modelContext, Listener onLocalCompletion)
{
    const QUuid id = session.id;
    // A second request for the same conversation replaces the first. Listeners already registered
    // are kept, so they hear the outcome of the new request.
    if (const auto older = m_active.value(id)) {
        older->cancelled = true;
        m_service.cancelChatMessage(older->requestId);
    }
    // Signalled only when the set really changes: replacing a running request leaves the
    // conversation marked as generating throughout.
    if (!m_generating.contains(id)) {
        m_generating.insert(id);
        emit generatingSessionIdsChanged();
    }
    if (onLocalCompletion)
        addCompletionListener(id, std::move(onLocalCompletion));
    auto task = std::make_shared<Task>();
    task->sessionId = id;
    task->prompt = userPrompt;
    task->context = context;
    task->modelContext = &modelContext;
    task->token = m_nextToken++;
    m_active.insert(id, task);
    // Queued so that the caller finishes its own turn first. A cancel before that turn is seen by
    // `run`, which then sends nothing.
    QMetaObject::invokeMethod(this, [this, task] { run(task); }, Qt::QueuedConnection);
}

AIChatSession* AIChatTaskManager::fetchSession(const std::shared_ptr<Task>& task) const
{
    // A destroyed store context gives null just like a deleted conversation, so a non-null result
    // also means that `task->modelContext` may be used in the same step.
    return task->modelContext ? task->modelContext->fetchById<AIChatSession>(task->sessionId) : nullptr;
}

bool AIChatTaskManager::isCurrent(const std::shared_ptr<Task>& task) const
{
    return m_active.value(task->sessionId) == task;
}

void AIChatTaskManager::callListeners(const QUuid& id, const QString& text)
{
    // `value` returns a copy of the list, so a listener may add or remove listeners while the loop
    // runs.
    for (const Listener& listener : m_listeners.value(id))
        listener(text);
}

void AIChatTaskManager::run(const std::shared_ptr<Task>& task)
{
    // A cancelled task takes the same way out as a missing conversation, but without the log line,
    // since nothing went wrong.
    AIChatSession* session = task->cancelled ? nullptr : fetchSession(task);
    if (!session) {
        if (!task->cancelled)
            logLine(QStringLiteral("⚠️ [AIChatTaskManager] The conversation no longer exists; nothing was asked."));
        cleanUp(task);
        return;
    }
    QList<AIChatMessage*> history;
    // A message without an owner is taken as belonging here; one whose owner is another
    // conversation is left out of what the assistant reads.
    for (AIChatMessage* m : session->safeMessages()) {
        const AIChatSession* owner = m->session.get();
        if (!owner || owner->id == task->sessionId)
            history.append(m);
    }
    // Stable, so messages with the same date keep the order the session gave them.
    std::stable_sort(history.begin(), history.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });

    QPointer<AIChatTaskManager> self(this);
    // The handler may run before this call returns or long after. The guarded pointer covers a
    // manager destroyed meanwhile, and the captured task keeps the request's data alive.
    m_service.sendChatMessage(history, task->prompt, task->context, task->requestId, [self, task](AIChatResult result) {
        if (!self)
            return;
        if (task->cancelled)
            self->cleanUp(task);
        else if (result.response)
            self->finishWithReply(task, *result.response);
        else
            self->finishWithError(task, result.errorText);
    });
}

void AIChatTaskManager::finishWithReply(const std::shared_ptr<Task>& task, const AIChatResponse& response)
{
    AIChatSession* session = fetchSession(task);
    if (!session) {
        logLine(QStringLiteral("⚠️ [AIChatTaskManager] The conversation was deleted while its reply was pending; the reply was dropped."));
        cleanUp(task);
        return;
    }
    // Listeners get the full reply, while the board, the title request and the away notice get the
    // text left for display. When nothing is left for display, the full reply stands in, so the
    // notice is not blank for that reason.
    QString notice = FinanceAIParser::parseAllProposals(response.text).displayText;
    if (notice.isEmpty())
        notice = response.text;

    auto* message = new AIChatMessage(AIChatMessage::Params { response.text, false, false, false, response.modelName,
        response.debugPrompt, response.debugSystemPrompt, response.debugContext, response.referencedTransactionIds,
        response.referencedObjectiveIds });
    // Setting the owner may already have put the message in the session's list; the check keeps it
    // from being added twice.
    message->session = session;
    if (!session->messages.contains(message))
        session->appendMessage(message);
    session->updatedAt = Date::now();
    StoreError error;
    // Saved before anything is announced, so no screen is told of a reply that is not in the
    // store. After the rollback only the id is used, not `session` or `message`.
    if (!task->modelContext->save(&error)) {
        task->modelContext->rollback();
        logLine(QStringLiteral("❌ [AIChatTaskManager] Could not save the assistant's reply: ") + error.toString());
        const QString text = saveFailedText();
        callListeners(task->sessionId, text);
        m_board.post(responseReceived, {}, { { QStringLiteral("sessionId"), task->sessionId },
                                                                    { QStringLiteral("errorText"), text } });
        cleanUp(task);
        return;
    }
    // The reply is announced before the title is asked for, so a slow title does not hold it back.
    // The conversation still counts as generating until `cleanUp`.
    callListeners(task->sessionId, response.text);
    m_board.post(responseReceived, QVariant::fromValue(task->sessionId),
        { { QStringLiteral("sessionId"), task->sessionId }, { QStringLiteral("responseText"), notice } });
    askForTitle(task, notice);
}

void AIChatTaskManager::askForTitle(const std::shared_ptr<Task>& task, const QString& noticeText)
{
    AIChatSession* session = fetchSession(task);
    if (!session) {
        cleanUp(task);
        return;
    }
    const QString title = session->title;
    // Only an empty title or one of these two placeholders is replaced; another title stays, and
    // the service is not asked.
    if (!title.isEmpty() && title != loc("Consulta en Inicio") && title != loc("Nuevo Chat")) {
        notifyIfAway(task, noticeText);
        cleanUp(task);
        return;
    }
    QPointer<AIChatTaskManager> self(this);
    m_service.generateChatTitle(task->prompt, noticeText, [self, task, noticeText](std::optional<QString> generated) {
        if (!self)
            return;
        AIChatSession* session = self->fetchSession(task);
        if (!session) {
            logLine(QStringLiteral("⚠️ [AIChatTaskManager] The conversation was deleted before its title was stored."));
            self->cleanUp(task);
            return;
        }
        // A model's title is stored without bidirectional controls.
        const QString modelTitle = InputBounds::withoutBidirectionalControls(generated.value_or(QString()));
        if (!modelTitle.isEmpty()) {
            session->title = modelTitle;
        } else {
            // Without a usable model title, the prompt serves: up to 28 characters are kept whole,
            // while 40 become the first 28 plus "...", 31 in all.
            const QString trimmed = Text::trimmed(task->prompt);
            session->title = Text::characterCount(trimmed) > 28
                ? Text::prefixCharacters(trimmed, 28) + QStringLiteral("...")
                : trimmed;
        }
        session->updatedAt = Date::now();
        StoreError error;
        if (!task->modelContext->save(&error)) {
            task->modelContext->rollback();
            logLine(QStringLiteral("❌ [AIChatTaskManager] Could not save the conversation's title: ") + error.toString());
            self->cleanUp(task);
            return;
        }
        self->notifyIfAway(task, noticeText);
        self->cleanUp(task);
    });
}

void AIChatTaskManager::notifyIfAway(const std::shared_ptr<Task>& task, const QString& noticeText)
{
    // An empty check set through `setAwayCheck` counts as not away, and calling it would throw.
    if (!m_isAway || !m_isAway())
        return;
    AIChatSession* session = fetchSession(task);
    EditorHooks::chatAnsweredAway(task->sessionId, session ? session->title : QString(), noticeText);
}

void AIChatTaskManager::finishWithError(const std::shared_ptr<Task>& task, const QString& errorText)
{
    AIChatSession* session = fetchSession(task);
    if (!session) {
        logLine(QStringLiteral("⚠️ [AIChatTaskManager] The conversation was deleted while its request was pending; the error was dropped."));
        cleanUp(task);
        return;
    }
    // The last flag is true here and false for a reply; it sets the stored error apart from an
    // answer.
    auto* message = new AIChatMessage(AIChatMessage::Params { errorText, false, false, true });
    message->session = session;
    if (!session->messages.contains(message))
        session->appendMessage(message);
    session->updatedAt = Date::now();
    StoreError error;
    if (!task->modelContext->save(&error)) {
        task->modelContext->rollback();
        logLine(QStringLiteral("❌ [AIChatTaskManager] Could not save the assistant's error: ") + error.toString());
    }
    // Reached even when the save failed: the waiting listeners still need an outcome, and the
    // error text does not depend on the store.
    callListeners(task->sessionId, errorText);
    m_board.post(responseReceived, QVariant::fromValue(task->sessionId),
        { { QStringLiteral("sessionId"), task->sessionId }, { QStringLiteral("errorText"), errorText } });
    cleanUp(task);
}

void AIChatTaskManager::cleanUp(const std::shared_ptr<Task>& task)
{
    // Runs on a later turn, so listeners and the running set are not changed under the code that
    // is still finishing. By then another request may own the conversation, hence the check
    // against `m_active`.
    QPointer<AIChatTaskManager> self(this);
    QMetaObject::invokeMethod(this, [self, task] {
        if (!self || !self->isCurrent(task))
            return;
        self->m_active.remove(task->sessionId);
        self->m_listeners.remove(task->sessionId);
        if (self->m_generating.remove(task->sessionId))
            emit self->generatingSessionIdsChanged();
    }, Qt::QueuedConnection);
}

#include "moc_AIChatTaskManager.cpp"
