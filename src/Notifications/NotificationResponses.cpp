/*
 * Answers a button pressed on a reminder: it snoozes the notice, books the movement it reminds of,
 * or records a card payment. Control enters at answerAction(), which opens the store and passes a
 * confirm to confirmFromNotification(), which hands card payments on to recordCardPayment(). The
 * request's userInfo tells which record is meant, but that record is fetched again and its present
 * state decides what is booked. Changes are made in the store's main context and then saved, or
 * rolled back when the save fails. The outcome travels back as a bool for "something was saved"
 * and, separately, a notice to show, which can be filled even when nothing was saved.
 */
#include "Notifications/NotificationManager.h"

#include <cmath>

#include <QTimer>

#include "Engine/FinanceManager.h"
#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/IntentHandOff.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace {

constexpr double snoozeSeconds = 3600;
// Long enough for the data-changed hook's pause and the notice's delivery.
constexpr int answerSettleMs = 500;

// Nothing for a missing key too: the lookup then gives an invalid QVariant, whose type is not
// QString.
std::optional<QUuid> uuidInfo(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    return value.typeId() == QMetaType::QString ? SyncJson::parseStrictUuid(value.toString()) : std::nullopt;
}

// Stored numbers come back as doubles: a whole one in range reads as an integer.
std::optional<int> integerInfo(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Bool || !ok || !std::isfinite(number)
        || number != std::floor(number) || std::fabs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

NotificationRequest feedbackNotice(const QString& title, const QString& body)
{
    NotificationRequest notice;
    // A new id for each notice, so two confirmations in a row do not share one. It is also never
    // empty, which answerAction() relies on to tell a filled notice from an untouched one.
    notice.identifier = QStringLiteral("feedback-") + Text::uuidString(QUuid::createUuid());
    notice.content.title = title;
    notice.content.body = body;
    notice.content.defaultSound = true;
    // At once: the shortest wait the centre takes.
    notice.timeInterval = 0.001;
    return notice;
}

} // namespace

// The early exits call `done` before returning. The path that shows a notice calls it later from a
// timer, so that one needs a running event loop on this thread.
void NotificationManager::answerAction(FinanceContainerProvider& store, const FinanceManager& engine, const NotificationRequest& request,
    const QString& actionKey, const std::function<void()>& done)
{
    if (actionKey == NotificationActions::snooze1Hour) {
        NotificationRequest copy = request;
        // The suffix gives the copy its own identifier, "finance-<id>" becoming
        // "finance-<id>-snooze". The copied content keeps its userInfo, so a confirm on the
        // snoozed notice still finds the same movement and scheduled day.
        copy.identifier += QStringLiteral("-snooze");
        copy.calendarTrigger.reset();
        copy.timeInterval = snoozeSeconds;
        copy.repeats = false;
        m_center.add(copy, [](const QString& error) {
            if (!error.isEmpty())
                logLine(QStringLiteral("Error scheduling snooze reminder: ") + error);
        });
        return done();
    }
    const bool confirm = actionKey == NotificationActions::confirmCharge || actionKey == NotificationActions::confirmPayment
        || actionKey == NotificationActions::confirmIncome || actionKey == NotificationActions::confirmAccountPayment;
    if (!confirm)
        return done();
    StoreError error;
    ModelContainer* container = store.container(&error);
    if (!container) {
        logLine((actionKey == NotificationActions::confirmAccountPayment ? QStringLiteral("Error confirming card payment from notification: ")
                                                                         : QStringLiteral("Error confirming transaction from notification: "))
            + error.toString());
        return done();
    }
    ModelContext& context = container->mainContext();
    NotificationRequest notice;
    // A running app merges the write; none is started for it.
    if (confirmFromNotification(engine, context, request, actionKey, &notice))
        SingleInstance::sendToRunning(SingleInstance::defaultServerName(), { IntentHandOff::storeChanged });
    // The identifier is tested, not the result above: an already confirmed movement or a missing
    // exchange rate saves nothing and still has a notice to show.
    if (notice.identifier.isEmpty())
        return done();
    addFeedbackNotice(notice);
    // `done` is captured by value because the caller's reference may be gone when the timer fires.
    // By then the notice's 0.001 s wait has passed, so it is due for this delivery.
    QTimer::singleShot(answerSettleMs, this, [this, done] {
        m_center.deliverDueRequests();
        // The watcher's process ends with `done`: not before the service answered the notice.
        m_center.afterPresentations(done);
    });
}

void NotificationManager::addFeedbackNotice(const NotificationRequest& notice)
{
    m_center.add(notice);
}

bool NotificationManager::confirmFromNotification(const FinanceManager& engine, ModelContext& context, const NotificationRequest& request,
    const QString& actionKey, NotificationRequest* notice)
{
    if (actionKey == NotificationActions::confirmAccountPayment)
        return recordCardPayment(engine, context, request, notice);
    const QVariantMap& info = request.content.userInfo;
    const auto id = uuidInfo(info, QStringLiteral("transactionId"));
    if (!id)
        return false;
    FinanceTransaction* movement = context.fetchById<FinanceTransaction>(*id);
    if (!movement) {
        logLine(QStringLiteral("Transaction ") + Text::uuidString(*id) + QStringLiteral(" not found for notification confirmation"));
        return false;
    }
    const Date now = Clock::now();
    const QVariant scheduledText = info.value(QStringLiteral("scheduledDate"));
    // A missing, non-text or unreadable date falls back to now, so a series is then booked on
    // today's date.
    const Date scheduled = (scheduledText.typeId() == QMetaType::QString ? SyncJson::parseIso8601(scheduledText.toString()) : std::nullopt).value_or(now);
    // Used for the notice's text; the booking calls below get the movement, not this figure.
    const double amount = movement->installmentAmount();
    const QString code = FinanceBalances::amountCurrency(movement, QStringLiteral("MXN"));

    // What was confirmed before, or is done by its day, is left as it is, and the notice says so.
    const auto alreadyDone = [&](const QString& why) {
        logLine(QStringLiteral("Transaction ") + Text::uuidString(*id) + why);
        if (notice)
            *notice = feedbackNotice(movement->title, loc("Este movimiento ya fue confirmado."));
        return false;
    };
    QString description;
    if (MovementStatus::waitsByOccurrence(*movement)) {
        // One booking per day of a series: the original notice, its snoozed copies and the
        // app's own confirmation all count.
        const Calendar cal = Calendar::current();
        // Days are compared, not moments: a reminder for 09:00 and an occurrence stored at 18:30
        // of the same day both reduce to the same start of day and count as one booking. An
        // occurrence without a scheduled date is compared by its own date.
        const Date day = cal.startOfDay(scheduled);
        for (const FinanceTransaction* t : context.fetch<FinanceTransaction>()) {
            if (t->isConfirmedOccurrence && t->parentTransactionID.get() == movement->id
                && cal.startOfDay(t->scheduledDate.get().value_or(t->date)) == day)
                return alreadyDone(QStringLiteral(" already confirmed for that day"));
        }
        // The leading :: picks the global type, since the plain name here means the struct nested
        // in NotificationManager. It stays empty unless both numbers can be read.
        std::optional<::InstallmentInfo> installment;
        const auto current = integerInfo(info, QStringLiteral("installmentCurrent"));
        const auto total = integerInfo(info, QStringLiteral("installmentTotal"));
        if (current && total)
            installment = ::InstallmentInfo { *current, *total };
        FinanceTransaction* occurrence = engine.automation().confirmOccurrence(movement, scheduled, now, installment, context);
        description = occurrence ? occurrence->title.get() : movement->title.get();
    } else {
        // A one-off is confirmed in place while it waits; one dated today or earlier is done.
        if (!engine.automation().confirmOneOff(movement, now, now, context))
            return alreadyDone(QStringLiteral(" already confirmed"));
        description = movement->title;
    }
    StoreError error;
    if (!context.save(&error)) {
        // Without the rollback the failed booking would stay in the main context and could go out
        // with a later save. No notice is filled here, so answerAction() ends at once.
        context.rollback();
        logLine(QStringLiteral("Error confirming transaction from notification: ") + error.toString());
        return false;
    }
    const QString money = Currency::format(amount, code);
    // The payment wording is the default and serves confirmPayment; charge and income replace it.
    // The two marks in the body take the description, then the money.
    QString title = loc("✓ Pago Confirmado");
    QString body = loc("Se registró el pago de %@ por %@.");
    if (actionKey == NotificationActions::confirmCharge) {
        title = loc("✓ Cargo Confirmado");
        body = loc("Se registró el cargo de %@ por %@.");
    } else if (actionKey == NotificationActions::confirmIncome) {
        title = loc("✓ Ingreso Confirmado");
        body = loc("Se registró el ingreso de %@ por %@.");
    }
    if (notice)
        *notice = feedbackNotice(title, Text::formatted(body, { description, money }));
    return true;
}

bool NotificationManager::recordCardPayment(const FinanceManager& engine, ModelContext& context, const NotificationRequest& request,
    NotificationRequest* notice)
{
    const QVariantMap& info = request.content.userInfo;
    const auto id = uuidInfo(info, QStringLiteral("accountId"));
    if (!id)
        return false;
    const QVariant pendingValue = info.value(QStringLiteral("pendingAmount"));
    bool ok = false;
    // A text value leaves `ok` false and is refused by the next check, as is a missing one.
    const double pending = pendingValue.typeId() == QMetaType::QString ? 0 : pendingValue.toDouble(&ok);
    if (!ok || !std::isfinite(pending) || pending <= 0.01)
        return false;
    FinanceAccount* card = context.fetchById<FinanceAccount>(*id);
    if (!card) {
        logLine(QStringLiteral("Account ") + Text::uuidString(*id) + QStringLiteral(" not found for notification payment"));
        return false;
    }
    // What is owed now, not what the notice said when it was planned.
    const Date now = Clock::now();
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    const double debt = std::max(0.0, CardDebt::creditCardDebt(card, transactions, now));
    // Starting amount for a card lacking either day: 1500 in the notice against a debt of 900 pays
    // 900.
    double amount = std::min(pending, debt);
    if (card->statementDay && card->paymentDay) {
        std::optional<Date> lastCutoff;
        // The dates ascend, so the last one not after now wins. With statement day 15 on 10 March
        // the list is 15 February, March, April and May, and February is kept; with payment day 5
        // its due date below is 5 March.
        for (const Date cutoff : recentAndUpcomingCutoffDates(*card->statementDay, now))
            if (cutoff <= now)
                lastCutoff = cutoff;
        if (lastCutoff) {
            const Date due = paymentDueDate(*lastCutoff, *card->statementDay, *card->paymentDay);
            // The statement's amount replaces the notice's figure altogether, still capped by the
            // whole debt: a statement of 1800 with a debt of 1700 pays 1700, whatever the notice
            // said.
            amount = std::min(std::max(0.0, CardDebt::creditCardDebtAtCutoff(card, transactions, due, false, nullptr)), debt);
        }
    }
    // A card settled since the reminder was planned ends here, with no notice.
    if (amount <= 0.01) {
        logLine(QStringLiteral("Account ") + Text::uuidString(*id) + QStringLiteral(" has nothing left to pay from the notification"));
        return false;
    }
    // May be null, hence the check before its currency is read below.
    FinanceAccount* origin
        = engine.cardDebt().cardPaymentOrigin(card, amount, context.fetch<FinanceAccount>(), transactions, now, engine.settings().baseCurrencyCode());
    if (!engine.automation().recordCardPayment(card, amount, now, origin, context)) {
        // No rate between the card's currency and the paying account's: nothing is stored.
        if (notice && origin)
            *notice = feedbackNotice(loc("Pago de tarjeta no registrado"),
                Text::formatted(loc("No hay tipo de cambio de %@ a %@. Registra el pago a %@ desde la app."),
                    { card->currencyCode.get(), origin->currencyCode.get(), card->name.get() }));
        return false;
    }
    StoreError error;
    if (!context.save(&error)) {
        context.rollback();
        logLine(QStringLiteral("Error confirming card payment from notification: ") + error.toString());
        return false;
    }
    if (notice)
        *notice = feedbackNotice(loc("✓ Pago de Tarjeta Registrado"),
            Text::formatted(loc("Se registró el pago de %@ a %@."), { Currency::format(amount, card->currencyCode), card->name.get() }));
    return true;
}
