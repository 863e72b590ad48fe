#pragma once

#include <functional>
#include <optional>

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include "Engine/FinanceModels.h"
#include "Platform/Date.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/UserNotificationCenter.h"

class FinanceAccount;
class FinanceContainerProvider;
class FinanceManager;
class FinanceTransaction;
class LocalizationManager;
class ModelContainer;
class ModelContext;
class MovementIndexState;
class NotificationCenter;

// Days of confirmed occurrences are kept in sets of dates.
inline size_t qHash(Date date, size_t seed = 0) noexcept
{
    return qHash(date.timeIntervalSinceReferenceDate(), seed);
}

// An in-app alert about a credit card's cut-off or payment-limit date; computed afresh on
// each call, never stored by its producer.
struct AccountInAppAlert {
    QString id; // "cutoff-" or "payment-", the card id, "-", year, "-", month (no leading zero)
    QUuid accountId;
    QString accountName;
    QString accountColorHex;
    QString title;
    QString message;
    double amount = 0;
    QString formattedAmount;
    Date date;
    bool isCutoff = false;
    QString severity; // "medium" or "high"

    bool operator==(const AccountInAppAlert&) const = default;
};

// Categories of the reminders, each with its confirm button and the snooze button.
namespace NotificationCategories {
inline const QString creditExpenseReminder = QStringLiteral("FINANCE_CREDIT_EXPENSE_REMINDER");
inline const QString expenseReminder = QStringLiteral("FINANCE_EXPENSE_REMINDER");
inline const QString incomeReminder = QStringLiteral("FINANCE_INCOME_REMINDER");
inline const QString accountPaymentReminder = QStringLiteral("FINANCE_ACCOUNT_PAYMENT_REMINDER");
} // namespace NotificationCategories

namespace NotificationActions {
inline const QString confirmCharge = QStringLiteral("ACTION_CONFIRM_CHARGE");
inline const QString confirmPayment = QStringLiteral("ACTION_CONFIRM_PAYMENT");
inline const QString confirmIncome = QStringLiteral("ACTION_CONFIRM_INCOME");
inline const QString confirmAccountPayment = QStringLiteral("ACTION_CONFIRM_ACCOUNT_PAYMENT");
inline const QString snooze1Hour = QStringLiteral("ACTION_SNOOZE_1H");
} // namespace NotificationActions

// Local reminders of movements and cards, the assistant's reply notice and the answers to
// them, through the user notification centre. One per program (AppServices).
class NotificationManager : public QObject {
public:
    // Registers the categories in `center`, which outlives the manager, and registers them again
    // (with the reminders rewritten, see rewriteRemindersOnLanguageChange) when `language` changes.
    NotificationManager(UserNotificationCenter& center, LocalizationManager& language);
    ~NotificationManager() override;

    // The four categories with their buttons, titled in the language on this thread.
    static QList<NotificationCategory> categories();
    // Registers the categories and the late-notice title in the language on this thread;
    // done again on every language change.
    void setupNotificationCategories();
    // On a language change the pending reminders are also planned again, in the new language,
    // from the store `store` gives (none: only the buttons and the late title follow).
    void rewriteRemindersOnLanguageChange(std::function<ModelContainer*()> store);

    // Withdraws the movement's reminder ("finance-<id>") and plans it again when the
    // movement wants reminders and has a due day ahead.
    void scheduleFinanceNotification(const FinanceTransaction& transaction,
        const std::optional<QList<FinanceTransaction*>>& allTransactions = std::nullopt,
        const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId = std::nullopt);
    // scheduleFinanceNotification() of each of `movements` in one write of the pending list;
    // `allTransactions` is every movement of the store.
    void scheduleFinanceNotifications(const QList<FinanceTransaction*>& movements, const QList<FinanceTransaction*>& allTransactions);
    void cancelFinanceNotification(const FinanceTransaction& transaction);
    void cancelFinanceNotification(const QUuid& transactionId);
    // For each series (each of `series` when given), the starts of the days it has a confirmed
    // occurrence on.
    static QHash<QUuid, QSet<Date>> confirmedDaysByParent(const QList<FinanceTransaction*>& allTransactions, const QSet<QUuid>* series = nullptr);
    // The reminder request of a movement due after `now`, or nothing when it gets none.
    // `allTransactions` is the movement list the due-date search reads.
    static std::optional<NotificationRequest> financeRequest(const FinanceTransaction& transaction, Date now,
        const std::optional<QList<FinanceTransaction*>>& allTransactions,
        const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId);

    // The identifiers among `overdue` that still remind of something owed at `now`: a
    // movement's occurrence or cuota not yet confirmed, a one-off that still waits
    // (MovementStatus: one dated today or earlier is done) on the day the notice names, a card
    // with debt left to pay. Other
    // notices (chat answers, captures) are kept.
    static QSet<QString> stillOwed(const QList<NotificationRequest>& overdue, const QList<FinanceAccount*>& accounts,
        const QList<FinanceTransaction*>& transactions, Date now);
    // Has `center` drop the late notices of what was settled while none was delivered, as a
    // read of the shared store tells; a store that cannot be read keeps them all.
    static void checkLateNoticesAgainstStore(UserNotificationCenter& center);

    // Every movement and card reminder falls at this hour of its day.
    static constexpr int reminderHour = 9;
    struct InstallmentInfo {
        int current = 1; // 1-based
        int total = 1;
        bool operator==(const InstallmentInfo&) const = default;
    };
    struct DueDate {
        Date date;
        std::optional<InstallmentInfo> installmentInfo;
        bool operator==(const DueDate&) const = default;
    };
    // The first due day of the movement at 09:00 strictly after `after` (now when absent),
    // skipping hidden days and days a series already has a confirmed occurrence on (from
    // `confirmedDatesByParentId` when given, whose days are starts of day, else from
    // `allTransactions`). Nothing for an occurrence, a finished, stopped or ended movement, or
    // when the bounded search finds nothing. An instalment purchase says which instalment.
    static std::optional<DueDate> nextUpcomingDueDate(const FinanceTransaction& movement, std::optional<Date> after = std::nullopt,
        const std::optional<QList<FinanceTransaction*>>& allTransactions = std::nullopt,
        const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId = std::nullopt);
    // Plans the reminders of every card and every movement again, in one write of the pending
    // list; at most every 300 s (counted from the last refresh whose fetches succeeded)
    // unless forced. With refreshes in the background, one that is not forced reads its own
    // context of the store on a worker and is applied on this thread when it ends.
    void refreshAllAccountReminders(ModelContext& context, bool force = false);
    // What a full refresh withdraws and plans over these records at `now`.
    struct RefreshPlan {
        QStringList withdrawn;
        QList<NotificationRequest> planned;
    };
    static RefreshPlan planRefresh(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, Date now);
    // Off by default. What this thread plans or withdraws while a background refresh runs is
    // kept over the refresh's older reading of the store.
    void setRefreshesInBackground(bool on);
    bool isRefreshing() const { return m_refreshRunning; }
    // Waits for a background refresh and applies it.
    void waitForRefresh();
    // Waits for a background refresh to have read the store, leaving it to be applied.
    void waitForRefreshRead() { m_refreshRun.waitForFinished(); }
    // Removes the account's reminders, then plans them for a credit card that asks for them
    // and has both days: two cut-off reminders and the nearest payment reminder with an
    // amount to pay.
    void scheduleAccountNotifications(const FinanceAccount& account, const QList<FinanceTransaction*>& transactions);
    // The same for each of `accounts`, in one write of the pending list; the movements are read
    // once for all of them, or, with `kept` (an index following the context of `transactions`),
    // only each card's rows are read from it.
    void scheduleAccountNotifications(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions,
        MovementIndexState* kept = nullptr);
    // The credit cards' reminders of `accounts` planned again as above, after a save of movements
    // (the cards whose debt it may have moved): a refresh of those cards' reminders that leaves
    // every movement's own reminders as they are, so it costs their debt walks only.
    void refreshCardReminders(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions,
        MovementIndexState* kept = nullptr);
    void cancelAccountNotifications(const FinanceAccount& account);
    void cancelAccountNotifications(const QUuid& accountId);
    static QList<NotificationRequest> accountRequests(const FinanceAccount& account, const QList<FinanceTransaction*>& transactions, Date now);
    // Withdraws every pending notice of the app (a restore or a reset).
    void removeAllNotifications();
    // Asks for alert, sound and badge permission and registers the categories again.
    void requestAuthorization();
    int authorizationRequestCount() const { return m_authorizationRequests; }

    // A notice, due half a second later, that the assistant's reply in a conversation is
    // ready: the conversation's title ("Asistente ${applicationName}" when empty), "Respuesta de IA
    // lista", and the reply without Markdown marks, cut to 140 characters.
    void sendAIChatResponseNotification(const QUuid& sessionId, const QString& sessionTitle, const QString& responseText);
    static QString aiChatIdentifierPrefix(const QUuid& sessionId);

    // A tap on a delivered notice: an assistant notice posts "OpenAIChatSession" with the
    // conversation, a Wallet notice "OpenPendingWalletReviews", 0.3 s later on `board`; true
    // when the tap was routed.
    bool userNotificationCenterDidReceive(const QVariantMap& userInfo, NotificationCenter& board);
    // A button of a delivered notice, answered without the app: snooze for an hour, confirm
    // the reminded movement or record the card payment through `store`, then re-plan the
    // reminders, call the data-changed hook, tell a running app and show a short notice.
    // `done` is called once, when everything is finished. The booking goes through `engine`.
    void answerAction(FinanceContainerProvider& store, const FinanceManager& engine, const NotificationRequest& request, const QString& actionKey,
        const std::function<void()>& done);
    // The store part of a confirm button: true when something was saved (nothing is booked
    // twice for one day). `notice` receives the notice to show: the confirmation, or, for an
    // occurrence confirmed before or a one-off done by its day (MovementStatus), that it was
    // already confirmed, with nothing saved.
    bool confirmFromNotification(const FinanceManager& engine, ModelContext& context, const NotificationRequest& request,
        const QString& actionKey, NotificationRequest* notice);

    // Card figures a caller already holds, worked out today over the same movements: each
    // card's debt now and, for the due dates in its `statementMonths` month, its statement
    // amount (the cut-off debt without unconfirmed movements or simulated payments). What is
    // missing is computed.
    struct CardFigures {
        QHash<QUuid, double> debts;
        QHash<QUuid, Date> statementMonths;
        QHash<QUuid, double> statementDebts;
        // What each card asks to be paid now and what of it is late (CardDebt::owedStatementIn()).
        QHash<QUuid, OwedCardStatement> owed;
        bool operator==(const CardFigures&) const = default;
    };
    // The in-app alerts of the visible credit cards that ask for them: a cut-off alert from the
    // cut-off moment until its due day ends, a payment alert the day before the due date, on
    // it and up to ten days after it, and while some of the debt is late one that says so,
    // through later cuts, until a payment covers it. Reads the clock and the current calendar, nothing of a
    // manager's.
    static QList<AccountInAppAlert> generateInAppAlerts(const QList<FinanceAccount*>& accounts,
        const QList<FinanceTransaction*>& transactions, const CardFigures& known = {});
    // The id is one of those alerts' ("cutoff-" or "payment-", the card, the year and month).
    static bool isInAppAlertId(const QString& id);
    // False for such an id whose month is past the days its alert is shown: it is never raised
    // again. Other ids may be.
    static bool inAppAlertCanStillFire(const QString& id, Date now);
    // A card's next `count` cut-offs (09:00) strictly after `baseDate`, within count + 2 months.
    static QList<Date> upcomingCutoffDates(int statementDay, Date baseDate, int count);
    // A card's cut-offs (09:00) of the month before `baseDate`, its own and the two after,
    // ascending; the statement day is clamped to each month's length.
    static QList<Date> recentAndUpcomingCutoffDates(int statementDay, Date baseDate);
    // The payment due moment (09:00) of one cut-off: the same month when the statement day is
    // before the payment day, else the following month.
    static Date paymentDueDate(Date cutoff, int statementDay, int paymentDay);

    // A due day as the card notices write it ("5 de enero", "January 5"), in the language on
    // this thread.
    static QString dueDayText(Date date);
    // The same of several days, in their order, with one formatter.
    static QStringList dueDayTexts(const QList<Date>& dates);

    static QString financeIdentifier(const QUuid& transactionId);
    static QString cutoffIdentifier(const QUuid& accountId, int index = 0);
    static QString paymentIdentifier(const QUuid& accountId);

    QStringList pendingIdentifiers() const;
    bool isPending(const QString& identifier) const { return pendingIdentifiers().contains(identifier); }
    int accountRefreshCount() const { return m_refreshes; }

private:
    void addFeedbackNotice(const NotificationRequest& notice);
    static void planFinanceRequests(const QList<FinanceTransaction*>& movements, const QList<FinanceTransaction*>& allTransactions, Date now,
        QStringList& withdrawn, QList<NotificationRequest>& planned);
    static bool recordCardPayment(const FinanceManager& engine, ModelContext& context, const NotificationRequest& request,
        NotificationRequest* notice);
    void startBackgroundRefresh(ModelContainer& container, Date now);
    void applyBackgroundRefresh(quint64 sequence, const std::optional<RefreshPlan>& plan);
    // Identifiers this thread planned or withdrew while a background refresh runs.
    void noteTouched(const QStringList& identifiers);
    void supersedeBackgroundRefresh();
    void followLanguage();
    std::function<ModelContainer*()> m_languageStore;
    // A background refresh that began before a language change plans again when it ends.
    bool m_refreshAgain = false;
    UserNotificationCenter& m_center;
    bool m_refreshInBackground = false;
    bool m_refreshRunning = false;
    bool m_refreshSuperseded = false;
    quint64 m_refreshSequence = 0;
    QSet<QString> m_touchedDuringRefresh;
    std::optional<Date> m_lastRefreshBeforeRun;
    QFuture<std::optional<RefreshPlan>> m_refreshRun;
    MemoryAdvice::WorkerThread m_refreshThread;
    std::optional<Date> m_lastRefresh;
    int m_refreshes = 0;
    int m_authorizationRequests = 0;
};
