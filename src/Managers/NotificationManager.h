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
    QList<AIChatNotice> m_aiChatNotices;
};
