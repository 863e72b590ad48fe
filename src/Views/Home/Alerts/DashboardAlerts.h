#pragma once

#include <memory>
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
    DashboardAlerts(const DashboardAlerts&) = delete;
    DashboardAlerts& operator=(const DashboardAlerts&) = delete;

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
    // The card date alerts of now: worked out again only when the cards, the movements, the
    // recompute's card figures, the minute, the language, the zone or the amounts' masking moved.
    QList<AccountInAppAlert> accountInAppAlerts() const;
    // How often the card date alerts were worked out (tests).
    int cardAlertRuns() const { return m_cardAlertRuns; }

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
    // One risk check: returns at once while one runs; the analysis runs on the risk thread over
    // its own read context, kept between checks, and the outcome is stored back on the main thread.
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
    // The revisions of the records the check reads: movements, accounts and variable items.
    struct RecordRevisions {
        qint64 transactions = -1;
        qint64 accounts = -1;
        qint64 variableExpenses = -1;
        bool operator==(const RecordRevisions&) const = default;
    };
    RecordRevisions revisionsNow() const;
    // The screen's preferences.
    AppSettings& prefs() const;
    bool syncAlertsToDB(const DashboardAlertRules::StateFlags& flags);
    // `storedData`: the stamp of the records as the store last changed them, not as they are now.
    bool shouldRunAutomaticLiquidityCheck(bool initialSetupOrMissingIncome, bool storedData) const;
    // Whether the movements, accounts or variable items changed since the last check: by their
    // revisions since a check of this screen, else by their stamp against the stored one.
    bool dataChangedSinceCheck(bool storedData) const;
    bool save(const char* what, bool showError);
    // What a check's worker read: the alerts found and the stamp of the records it read (empty
    // when the store could not be read: nothing is stored then).
    struct Outcome {
        QList<LiquidityAlert> found;
        QString signature;
    };
    // The records' revisions when the check started.
    void finishCheck(const std::optional<Outcome>& outcome, const RecordRevisions& started);
    // Stores a check's outcome: the alerts kept (none: every risk record goes) and the stamp of
    // the records read at `started`; mirrors them when they changed.
    void storeOutcome(const QList<LiquidityAlert>& kept, const QString& signature, const RecordRevisions& started);
    // An automatic check on the next turn of the event loop.
    void queueAutomaticCheck();
    // Expenses, series, instalments, variable items or a visible card's debt: what the risk
    // rules read.
    bool hasCommitments() const;
    // Notes a check of the records at `revisions` whose stamp was stored as `signature`.
    void noteChecked(const RecordRevisions& revisions, const QString& signature) const;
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
    QFuture<std::optional<Outcome>> m_check;
    // The risk check's thread and the reader it keeps between checks (see the .cpp).
    class RiskReader;
    std::unique_ptr<RiskReader> m_reader;
    // The revisions of the records the last check of this screen read and the stamp it stored:
    // while that stamp is the stored one, the data changed since when the revisions moved.
    struct Checked {
        RecordRevisions revisions;
        QString signature;
    };
    mutable std::optional<Checked> m_checked;
    std::optional<qint64> m_mirrorFailedAtRevision;
    // The card date alerts as last worked out, and what they were worked out from.
    struct KeptCardAlerts {
        qint64 transactions = -1;
        qint64 accounts = -1;
        qint64 minute = 0;
        QString language;
        QString zone;
        bool masked = false;
        NotificationManager::CardFigures figures;
        QList<AccountInAppAlert> alerts;
    };
    mutable std::optional<KeptCardAlerts> m_cardAlerts;
    mutable int m_cardAlertRuns = 0;
    // The stored risk alerts' data as last read, and what it decoded to.
    mutable QByteArray m_liquidityData;
    mutable QList<LiquidityAlert> m_liquidityDecoded;
    // The dismissed ids as last read, and what they decoded to.
    mutable QByteArray m_dismissedData;
    mutable QSet<QString> m_dismissedDecoded;
    QString m_errorMessage;
};
