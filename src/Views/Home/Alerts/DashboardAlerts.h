#pragma once

#include <optional>

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "Assistant/LiquidityAlert.h"
#include "Notifications/NotificationManager.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"

class AppAlert;
class AppSettings;
class DashboardState;

// The home screen's alerts over its store: risk and card date alerts mirrored into AppAlert
// records, the unread count, dismissal and restore, the automatic risk check and the request
// to the assistant for a plan. Owned by the screen; main thread only. A failed save rolls
// back, is logged and, for the user's own actions, shown through errorMessage.
class DashboardAlerts : public QObject {
    Q_OBJECT
public:
    explicit DashboardAlerts(DashboardState& screen);
    // Waits for a running risk check: its worker reads the screen's store.
    ~DashboardAlerts() override;

    DashboardAlertRules::StateFlags flags() const;
    bool isAlertValidForCurrentState(const LiquidityAlert& alert) const;
    QList<LiquidityAlert> liquidityAlerts() const;
    // A stored alert's message as the screens show it: a risk alert written again from its
    // template in the current language, masked while amounts are hidden.
    QString displayedMessage(const AppAlert& alert) const;
    // A card alert's amount in the current money format and its card's currency (masked while
    // amounts are hidden); the stored text when the card is gone.
    QString displayedAmount(const AppAlert& alert) const;
    QSet<QString> dismissedAlertIds() const;
    // The recompute's card figures now and of the current month's statements while they hold
    // (neither the store nor the day changed since), else none: the card date alerts read them.
    NotificationManager::CardFigures cardFigures() const;
    QList<AccountInAppAlert> accountInAppAlerts() const;

    // Mirrors both kinds into the store; saves only when a record changed. False when the
    // save failed.
    bool syncAlertsToDB();
    int totalAlertsCount() const;
    void dismissAlert(const QString& id);
    void restoreAlert(const QString& id);
    // The notifications sheet's writes, each with one save (a failure rolls back and is shown):
    // every given alert read (earlier read marks kept) and its id remembered as dismissed, so
    // that a record the mirroring recreates stays read; the given alerts flagged deleted.
    bool markAllRead(const QList<AppAlert*>& records);
    bool deleteAlerts(const QList<AppAlert*>& records);

    // The recompute and the alerts section: mirror, then start the check when it is due. The
    // stamp of the stored data is hashed only when the rules need it, once per change.
    void refreshAndScheduleCheck();
    // The screen's first appearance: a check when the last is over a day old or the data changed.
    void firstAppearanceCheck();
    // The section came on screen: first activity stamp, then as above.
    void sectionAppeared();
    bool shouldRunAutomaticLiquidityCheck() const;
    // One risk check: returns at once while one runs; the analysis runs on a worker thread
    // with its own read context and the outcome is stored back on the main thread.
    void checkLiquidity(bool isManualRefresh = false);
    void cleanObsoleteLiquidityAlerts(const QSet<QString>& activeIds);
    // A risk check is running.
    bool isChecking() const { return m_isChecking; }
    // Automatic checks started so far (tests).
    int automaticChecksStarted() const { return m_automaticStarts; }

    // A new assistant conversation asking for a plan for the alert; opens it. False (and an
    // error shown) when the conversation could not be saved.
    bool handleAnalyzeAlertSolutions(const AppAlert& alert);

    QString errorMessage() const { return m_errorMessage; }
    void clearError();

signals:
    void checkingChanged();
    // A risk check stored its outcome.
    void checkFinished();
    void errorMessageChanged();

private:
    // The screen's preferences.
    AppSettings& prefs() const;
    bool syncAlertsToDB(const DashboardAlertRules::StateFlags& flags);
    // `storedData`: the stamp of the records as the store last changed them, not as they are now.
    bool shouldRunAutomaticLiquidityCheck(bool initialSetupOrMissingIncome, bool storedData) const;
    bool save(const char* what, bool showError);
    // `found` is empty when the worker could not read the store: nothing is stored then.
    void finishCheck(const std::optional<QList<LiquidityAlert>>& found);
    void setError(const QString& message);
    AppAlert* firstRecord(const QString& id) const;
    // The stored risk alerts and their flags' filter, decoded again only when the stored data changes.
    QList<LiquidityAlert> liquidityAlerts(const DashboardAlertRules::StateFlags& flags) const;
    // The dismissed ids of alerts that can still be raised, which a dismissal or a restore keeps.
    QSet<QString> dismissedAlertIdsToKeep() const;

    DashboardState& m_screen;
    // The recompute the screen's card figures come from: its data version, the store revision
    // and the day it ran.
    struct FiguresStamp {
        qint64 dataVersion = -1;
        qint64 storeRevision = -1;
        Date day;
    };
    FiguresStamp m_figures;
    int m_automaticStarts = 0;
    bool m_isChecking = false;
    QFuture<std::optional<QList<LiquidityAlert>>> m_check;
    std::optional<qint64> m_mirrorFailedAtRevision;
    // The stored risk alerts' data as last read, and what it decoded to.
    mutable QByteArray m_liquidityData;
    mutable QList<LiquidityAlert> m_liquidityDecoded;
    QString m_errorMessage;
};
