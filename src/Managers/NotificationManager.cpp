/*
 * Keeps planned reminders as a set of text identifiers, so planning, cancelling and querying come
 * down to building the same string from a movement or account id. Planning cancels first and
 * inserts again only if the record still asks for reminders, so repeated calls leave one entry per
 * identifier. Assistant replies go into the same set and also into a list of full notices. Taps
 * are routed separately, through a delayed post.
 */
#include "Managers/NotificationManager.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

#include "Managers/FinanceAIService.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"

NotificationManager& NotificationManager::shared()
{
    static NotificationManager instance;
    return instance;
}

QString NotificationManager::financeIdentifier(const QUuid& transactionId)
{
    return QStringLiteral("finance-") + Text::uuidString(transactionId);
}

QString NotificationManager::cutoffIdentifier(const QUuid& accountId)
{
    return QStringLiteral("account-cutoff-") + Text::uuidString(accountId);
}

QString NotificationManager::paymentIdentifier(const QUuid& accountId)
{
    return QStringLiteral("account-payment-") + Text::uuidString(accountId);
}

void NotificationManager::scheduleFinanceNotification(const FinanceTransaction& transaction,
    const std::optional<QList<FinanceTransaction*>>&, const std::optional<QHash<QUuid, QSet<Date>>>&)
{
    cancelFinanceNotification(transaction);
    if (transaction.hasReminders)
        m_pending.insert(financeIdentifier(transaction.id));
}

void NotificationManager::cancelFinanceNotification(const FinanceTransaction& transaction)
{
    cancelFinanceNotification(transaction.id);
}

void NotificationManager::cancelFinanceNotification(const QUuid& transactionId)
{
    m_pending.remove(financeIdentifier(transactionId));
}

void NotificationManager::refreshAllAccountReminders(ModelContext&, bool force)
{
    const Date now = Date::now();
    if (!force && m_lastRefresh && now.timeIntervalSince(*m_lastRefresh) < 300)
        return;
    // The time moves only when a refresh counts, so skipped calls don't stretch the interval: of
    // unforced calls at 0, 200 and 310 s, the first and third count.
    m_lastRefresh = now;
    ++m_refreshes;
}

void NotificationManager::scheduleAccountNotifications(const FinanceAccount& account, const QList<FinanceTransaction*>&)
{
    // Cancelling before the test means an account that no longer qualifies, say after losing its
    // payment day, ends with neither identifier pending.
    cancelAccountNotifications(account);
    if (account.type() == AccountType::credit && account.notifyStatementAndPayment && account.statementDay && account.paymentDay) {
        m_pending.insert(cutoffIdentifier(account.id));
        m_pending.insert(paymentIdentifier(account.id));
    }
}

void NotificationManager::cancelAccountNotifications(const FinanceAccount& account)
{
    cancelAccountNotifications(account.id);
}

void NotificationManager::cancelAccountNotifications(const QUuid& accountId)
{
    m_pending.remove(cutoffIdentifier(accountId));
    m_pending.remove(paymentIdentifier(accountId));
}

QStringList NotificationManager::pendingIdentifiers() const
{
    QStringList out(m_pending.begin(), m_pending.end());
    // The set has no defined order; sorting gives equal sets equal lists.
    std::sort(out.begin(), out.end());
    return out;
}

void NotificationManager::removeAllNotifications()
{
    m_pending.clear();
    m_aiChatNotices.clear();
}

void NotificationManager::resetForTesting()
{
    m_pending.clear();
    m_lastRefresh.reset();
    m_refreshes = 0;
    m_authorizationRequests = 0;
    m_aiChatNotices.clear();
}

void NotificationManager::requestAuthorization()
{
    ++m_authorizationRequests;
    qCInfo(lcCore) << "Notification permission granted";
}

bool NotificationManager::userNotificationCenterDidReceive(const QVariantMap& userInfo)
{
    const QVariant action = userInfo.value(QStringLiteral("action"));
    // The type is tested before the conversion because toString would also turn a number into
    // text. A missing key gives an invalid variant and is turned away here too.
    if (action.typeId() != QMetaType::QString)
        return false;
    const QString text = action.toString();
    if (text != QLatin1String("open_pending_wallet_reviews") && text != QLatin1String("link_wallet_card"))
        return false;
    // With the application object as context, the post is dropped if that object is destroyed
    // first. The caller gets true before the post has happened.
    QTimer::singleShot(300, QCoreApplication::instance(), [] { NotificationCenter::shared().post(QStringLiteral("OpenPendingWalletReviews")); });
    return true;
}

void NotificationManager::sendAIChatResponseNotification(const QUuid& sessionId, const QString& sessionTitle,
    const QString& responseText)
{
    QString body = responseText;
    body.remove(QLatin1Char('#')).remove(QLatin1Char('*')).remove(QLatin1Char('`'));
    // Trimming comes after the marks are removed, since that can expose blanks: "## Hola" becomes
    // " Hola", then "Hola". A reply made only of marks ends up empty and takes the fallback text.
    body = Text::trimmed(body);
    if (body.isEmpty())
        body = loc("Tu consulta financiera ha sido respondida.");
    else if (Text::characterCount(body) > 140)
        body = FinanceAIService::prefixCharacters(body, 140) + QStringLiteral("...");
    AIChatNotice notice { QStringLiteral("ai-chat-") + Text::uuidString(sessionId),
        sessionTitle.isEmpty() ? QStringLiteral("Orvik IA") : sessionTitle, loc("Respuesta de IA lista"), body,
        Text::uuidString(sessionId) };
    // A second reply in the same conversation leaves the set unchanged but adds another notice to
    // the list. The insert must precede the move below, which gives up the notice's strings.
    m_pending.insert(notice.identifier);
    m_aiChatNotices.append(std::move(notice));
}
