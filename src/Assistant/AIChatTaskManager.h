#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include "Assistant/AIContextData.h"

class AIChatService;
class AIChatSession;
class ModelContext;
class NotificationCenter;

// Runs assistant requests, at most one per conversation, on the main thread: asks the
// assistant service for a reply, stores the reply or the error as a message of the same
// conversation, announces it ("AIChatResponseReceived"), gives a new conversation a title
// and, while the app is away, posts a local notice. Screens follow `generatingSessionIds`.
class AIChatTaskManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList generatingSessionIds READ generatingSessionIdList NOTIFY generatingSessionIdsChanged)
public:
    using Listener = std::function<void(const QString&)>;

    // Asks `service` and announces on `board`, which outlive the manager.
    AIChatTaskManager(AIChatService& service, NotificationCenter& board, QObject* parent = nullptr);
    ~AIChatTaskManager() override;

    const QSet<QUuid>& generatingSessionIds() const { return m_generating; }
    QVariantList generatingSessionIdList() const;
    Q_INVOKABLE bool isGenerating(const QUuid& sessionId) const { return m_generating.contains(sessionId); }

    void addCompletionListener(const QUuid& sessionId, Listener callback);
    void removeCompletionListeners(const QUuid& sessionId);
    Q_INVOKABLE void cancelGeneration(const QUuid& sessionId);
    // Returns at once; the request starts on a later turn of the event loop.
    void startGeneration(AIChatSession& session, const QString& userPrompt, const std::optional<AIContextData>& context,
        ModelContext& modelContext, Listener onLocalCompletion = {});

    // Whether the app counts as away (not active); the application state by default.
    void setAwayCheck(std::function<bool()> check) { m_isAway = std::move(check); }

signals:
    void generatingSessionIdsChanged();

private:
    struct Task;
    void run(const std::shared_ptr<Task>& task);
    void finishWithReply(const std::shared_ptr<Task>& task, const struct AIChatResponse& response);
    void finishWithError(const std::shared_ptr<Task>& task, const QString& errorText);
    void askForTitle(const std::shared_ptr<Task>& task, const QString& noticeText);
    void notifyIfAway(const std::shared_ptr<Task>& task, const QString& noticeText);
    void cleanUp(const std::shared_ptr<Task>& task);
    AIChatSession* fetchSession(const std::shared_ptr<Task>& task) const;
    bool isCurrent(const std::shared_ptr<Task>& task) const;
    void callListeners(const QUuid& id, const QString& text);

    AIChatService& m_service;
    NotificationCenter& m_board;
    QSet<QUuid> m_generating;
    QHash<QUuid, QList<Listener>> m_listeners;
    QHash<QUuid, std::shared_ptr<Task>> m_active;
    quint64 m_nextToken = 1;
    std::function<bool()> m_isAway;
};
