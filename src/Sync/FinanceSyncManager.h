#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "Platform/WatchSession.h"
#include "Sync/WatchAction.h"

class AppSettings;
class ModelContext;
class WidgetCenter;

// The watch sync every save ends with, and the link to the companion watch. `syncToWatch()` coalesces
// bursts: 0.35 s after the last call it reloads every widget timeline and, when a watch
// with the companion app is paired, sends it one snapshot of the store. Watch requests and
// commands arrive on the session's thread and are carried out on the main thread.
class FinanceSyncManager : public QObject, private WatchSessionDelegate {
    Q_OBJECT
public:
    static constexpr int debounceMilliseconds = 350;
    static constexpr int activationSyncDelayMilliseconds = 2000;

    // A manager over `session` (none: the device has no watch sessions) that reloads `widgets`
    // and reads `settings`, which outlive it. Activates the session.
    FinanceSyncManager(WatchSession* session, WidgetCenter& widgets, const AppSettings& settings, QObject* parent = nullptr);
    ~FinanceSyncManager() override;

    ModelContext* modelContext() const;
    // Set once by the app shell, on the main thread.
    void setModelContext(ModelContext* context);
    bool isReachable() const { return false; }

    // Schedules a sync (every save's follow-ups ask for one). Main thread only.
    void syncToWatch();
    // A sync is waiting for its delay to end.
    bool hasPendingSync() const { return m_pending.isActive(); }

    // The snapshot bytes (compact JSON); empty without a model context or when encoding fails.
    std::optional<QByteArray> buildPayloadData();
    // Applies one watch command through `context`, saves, and syncs. Values are
    // checked first; a refused command or a failed save changes nothing and sends nothing.
    // Returns true when the command was applied and saved.
    bool handleWatchAction(const WatchAction& action, ModelContext& context);

    // "#34C759" and the device currency when the standard suite holds none.
    QString themeColor() const;
    QString baseCurrencyCode() const;

    // How long after the session's activation the sync runs (2 s).
    void setActivationSyncDelay(int milliseconds) { m_activationSyncDelay = milliseconds; }

    // Syncs run so far (each reloads the widgets).
    int runCount() const { return m_runs; }

signals:
    // Each syncToWatch(), before its delay.
    void syncRequested();
    // After a watch command was applied and saved.
    void watchActionApplied();

private:
    void performSyncToWatch();
    QVariantMap contextFor(const QByteArray& payload) const;

    // Session callbacks, on the session's thread.
    void activationDidComplete(WatchSession& session, WatchActivationState state, const QString& error) override;
    void sessionDidBecomeInactive(WatchSession& session) override;
    void sessionDidDeactivate(WatchSession& session) override;
    void didReceiveMessageWithReply(WatchSession& session, const QVariantMap& message, ReplyHandler reply) override;
    void didReceiveMessage(WatchSession& session, const QVariantMap& message) override;
    void didReceiveMessageData(WatchSession& session, const QByteArray& data) override;
    void didReceiveUserInfo(WatchSession& session, const QVariantMap& userInfo) override;

    // Queues work on the main thread, in order, while this manager lives.
    void onMainThread(std::function<void(FinanceSyncManager&)> work);
    static bool isSyncRequest(const QVariantMap& message);

    QPointer<ModelContext> m_modelContext;
    // Read by the session's thread; written once, on the main thread.
    std::atomic<bool> m_hasModelContext { false };
    WatchSession* m_session = nullptr;
    WidgetCenter& m_widgets;
    const AppSettings& m_settings;
    QTimer m_pending;
    int m_runs = 0;
    int m_activationSyncDelay = activationSyncDelayMilliseconds;
};
