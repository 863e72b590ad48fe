/*
 * Backs the shell tests with two recorders. One observes a notification board and keeps each post
 * with its age; the other fills a ShellServices table with entries that append their own name to a
 * list, some with a count or a force mark. A test runs the shell over these and then compares the
 * recorded names, in order, with what it expects.
 */
#include "ShellTestSupport.h"

#include <QTest>

#include "Notifications/NotificationManager.h"

namespace shell_testing {

NotificationRecorder::NotificationRecorder(NotificationCenter& board)
{
    // Started before the observer is added, so that the first post already finds a running clock.
    m_clock.start();
    m_token = board.addObserver(QString(), [this](const Notification& n) {
        entries.append({ n, m_clock.elapsed() });
    });
}

QStringList NotificationRecorder::names() const
{
    QStringList list;
    for (const auto& e : entries)
        list.append(e.notification.name);
    return list;
}

QList<NotificationRecorder::Entry> NotificationRecorder::named(const QString& name) const
{
    QList<Entry> list;
    for (const auto& e : entries)
        if (e.notification.name == name)
            list.append(e);
    return list;
}

void NotificationRecorder::wait(int ms)
{
    // Events are processed during the wait; a plain sleep would leave timers and queued calls
    // pending.
    QTest::qWait(ms);
}

RecordingServices::RecordingServices()
{
    auto& s = services;
    // Makes an entry without arguments. The call runs at once on the thread of m_mainThread and is
    // queued there from another one, so calls is changed on one thread. The name is kept as a
    // pointer and must outlive the entry, as a literal does.
    auto note = [this](const char* name) {
        return [this, name] {
            QMetaObject::invokeMethod(&m_mainThread, [this, name] { calls.append(QString::fromLatin1(name)); });
        };
    };
    s.setFinanceContainer = [this](ModelContainer*) { calls.append(QStringLiteral("setFinanceContainer")); };
    s.setSyncModelContext = [this](ModelContext*) { calls.append(QStringLiteral("setSyncModelContext")); };
    s.syncToWatch = note("syncToWatch");
    // A forced run is recorded under another name, so a comparison of calls tells the two apart.
    s.refreshAllAccountReminders = [this](ModelContext&, bool force) { calls.append(force ? QStringLiteral("refreshAllAccountReminders(force)") : QStringLiteral("refreshAllAccountReminders")); };
    s.indexAllData = [this](ModelContext&, bool force) { calls.append(force ? QStringLiteral("indexAllData(force)") : QStringLiteral("indexAllData")); };
    s.indexAllAccounts = [this](const QList<FinanceAccount*>& a) { calls.append(QStringLiteral("indexAllAccounts(%1)").arg(a.size())); };
    s.cleanAndDeduplicateBudgetsAndCategories = [this](ModelContext&) { calls.append(QStringLiteral("cleanAndDeduplicateBudgetsAndCategories")); };
    s.processAutoConfirmations = [this](const QList<FinanceTransaction*>& t, ModelContext&) { calls.append(QStringLiteral("processAutoConfirmations(%1)").arg(t.size())); };
    s.checkAndApplyPendingYields = [this](const QList<FinanceAccount*>& a, const QList<FinanceTransaction*>& t, ModelContext&) { calls.append(QStringLiteral("checkAndApplyPendingYields(%1,%2)").arg(a.size()).arg(t.size())); };
    s.updateAppShortcutParameters = note("updateAppShortcutParameters");
    s.donateAllGeneral = [this](const QList<FinanceAccount*>& a, const QList<Budget*>& b, const QList<FinanceObjective*>& o, const QList<FinanceTransaction*>& t) {
        calls.append(QStringLiteral("donateAllGeneral(%1,%2,%3,%4)").arg(a.size()).arg(b.size()).arg(o.size()).arg(t.size()));
    };
    // Answers a fixed currency and leaves no trace in calls.
    s.deviceCurrencyCode = [] { return QStringLiteral("MXN"); };
    s.refreshLanguageFromSystem = note("refreshLanguageFromSystem");
    s.reloadAllWidgetTimelines = note("reloadAllWidgetTimelines");
    s.checkCloudAccountStatus = note("checkCloudAccountStatus");
    s.lightImpact = note("lightImpact");
    // The app's own routing of a tapped notice: the tests read what it posts.
    s.openNotification = [this](const QVariantMap& userInfo) { return notifications.userNotificationCenterDidReceive(userInfo, board); };
}

} // namespace shell_testing
