#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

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

// Local reminders of movements and cards. Only the operations the editors use so far: it
// keeps the identifiers of the reminders it has planned, and hands nothing to the desktop
// until the reminder service is connected.
class NotificationManager {
public:
    static NotificationManager& shared();

    // Withdraws the movement's reminder ("finance-<id>") and plans it again when the
    // movement wants reminders.
    void scheduleFinanceNotification(const FinanceTransaction& transaction,
        const std::optional<QList<FinanceTransaction*>>& allTransactions = std::nullopt,
        const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId = std::nullopt);
    void cancelFinanceNotification(const FinanceTransaction& transaction);
    void cancelFinanceNotification(const QUuid& transactionId);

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
    // Plans the statement and payment reminders of every card again; at most every 300 s
    // unless forced.
    void refreshAllAccountReminders(ModelContext& context, bool force = false);
    // Removes the account's reminders, then plans them for a credit card that asks for them
    // and has both days.
    void scheduleAccountNotifications(const FinanceAccount& account, const QList<FinanceTransaction*>& transactions);
    void cancelAccountNotifications(const FinanceAccount& account);
    void cancelAccountNotifications(const QUuid& accountId);
    // Withdraws every pending and delivered notice of the app (a restore or a reset).
    void removeAllNotifications();
    // Asks for alert, sound and badge permission. Until the desktop notification service is
    // connected the request is recorded and answered as granted.
    void requestAuthorization();
    int authorizationRequestCount() const { return m_authorizationRequests; }

    // A notice, due half a second later, that the assistant's reply in a conversation is
    // ready: the conversation's title (the assistant's name when empty), "Respuesta de IA
    // lista", and the reply without Markdown marks, cut to 140 characters.
    struct AIChatNotice {
        QString identifier;
        QString title;
        QString subtitle;
        QString body;
        QString chatSessionId;
    };
    void sendAIChatResponseNotification(const QUuid& sessionId, const QString& sessionTitle, const QString& responseText);
    const QList<AIChatNotice>& aiChatNotices() const { return m_aiChatNotices; }

    // A tap on a delivered notice. A Wallet notice ("action" "open_pending_wallet_reviews"
    // or "link_wallet_card") posts "OpenPendingWalletReviews" 0.3 s later; true when the
    // tap was routed.
    bool userNotificationCenterDidReceive(const QVariantMap& userInfo);

    // Card figures a caller already holds, worked out today over the same movements: each
    // card's debt now and, for the due dates in `statementMonth`, its statement amount (the
    // cut-off debt without unconfirmed movements or simulated payments). What is missing is
    // computed.
    struct CardFigures {
        QHash<QUuid, double> debts;
        std::optional<Date> statementMonth;
        QHash<QUuid, double> statementDebts;
    };
    // The in-app alerts of the visible credit cards that ask for them: a cut-off alert from the
    // cut-off moment until its due day ends, a payment alert the day before the due date, on
    // it and up to ten days after it. Reads the clock and the current calendar.
    QList<AccountInAppAlert> generateInAppAlerts(const QList<FinanceAccount*>& accounts,
        const QList<FinanceTransaction*>& transactions, const CardFigures& known = {}) const;
    // A card's cut-offs (09:00) of the month before `baseDate`, its own and the two after,
    // ascending; the statement day is clamped to each month's length.
    static QList<Date> recentAndUpcomingCutoffDates(int statementDay, Date baseDate);
    // The payment due moment (09:00) of one cut-off: the same month when the statement day is
    // before the payment day, else the following month.
    static Date paymentDueDate(Date cutoff, int statementDay, int paymentDay);

    static QString financeIdentifier(const QUuid& transactionId);
    static QString cutoffIdentifier(const QUuid& accountId);
    static QString paymentIdentifier(const QUuid& accountId);

    QStringList pendingIdentifiers() const;
    bool isPending(const QString& identifier) const { return m_pending.contains(identifier); }
    int accountRefreshCount() const { return m_refreshes; }
    void resetForTesting();

private:
    NotificationManager() = default;
    QSet<QString> m_pending;
    std::optional<Date> m_lastRefresh;
    int m_refreshes = 0;
    int m_authorizationRequests = 0;
    QList<AIChatNotice> m_aiChatNotices;
};
