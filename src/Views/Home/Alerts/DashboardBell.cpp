/*
 * Gathers what waits for the user behind the bell: occurrences to confirm, purchases lacking an
 * account or category, and unread alerts. The first two are turned by entries() into rows of ready
 * text, confirmations before reviews and each in the order given. Alerts get no row here: count()
 * adds the unread ones to the number of rows. Nothing is stored between calls except the day texts
 * a caller may pass in.
 */
#include "Views/Home/Alerts/DashboardBell.h"

#include <algorithm>

#include "Engine/Projections/FinanceProjections.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace DashboardBell {

namespace {

QString kindName(Kind kind) { return kind == Kind::review ? QStringLiteral("review") : QStringLiteral("confirmation"); }

// A movement without an account is shown in the base currency.
QString accountCurrency(const FinanceAccount* account, const QString& baseCurrencyCode)
{
    return account ? account->currencyCode.get() : baseCurrencyCode;
}

} // namespace

// Either flag is enough, and a flag that was never set counts as false.
bool waitsForReview(const FinanceTransaction& t)
{
    return t.needsAccountReview.value_or(false) || t.needsCategoryReview.value_or(false);
}

QVariantMap Entry::toVariant() const
{
    return { { QStringLiteral("kind"), kindName(kind) }, { QStringLiteral("id"), id }, { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail }, { QStringLiteral("amountText"), amountText }, { QStringLiteral("symbol"), symbol },
        { QStringLiteral("symbolColor"), symbolColor } };
}

QList<VirtualTransaction> pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal)
{
    return FinanceProjections::pendingConfirmations(transactions, now, cal);
}

QList<FinanceTransaction*> purchasesToReview(const TransactionList& transactions)
{
    QList<FinanceTransaction*> out;
    for (FinanceTransaction* t : transactions) {
        if (waitsForReview(*t))
            out.append(t);
    }
    return out;
}

QList<AppAlert*> unreadAlerts(const QList<AppAlert*>& listed)
{
    QList<AppAlert*> out;
    for (AppAlert* alert : listed) {
        // An alert leaves the count once it has a dismissal date or is flagged deleted, though its
        // record is still listed.
        if (!alert->dismissedDate && !alert->isDeleted)
            out.append(alert);
    }
    return out;
}

QList<Entry> entries(const QList<VirtualTransaction>& confirmations, const QList<FinanceTransaction*>& reviews,
    const QString& baseCurrencyCode, DashboardPending::DayTexts* dayTexts)
{
    QList<Entry> out;
    // The date text names the day: written once per day.
    const Calendar cal = Calendar::current();
    DashboardPending::DayTexts ownDayTexts;
    // With the caller's texts, days already written are reused across calls; otherwise a local set
    // serves this call alone.
    DashboardPending::DayTexts& days = dayTexts ? *dayTexts : ownDayTexts;
    const QString waiting = loc("Por confirmar");
    for (const VirtualTransaction& occurrence : confirmations) {
        Entry e;
        e.kind = Kind::confirmation;
        e.id = occurrence.id;
        e.title = occurrence.title;
        QStringList detail;
        // Both numbers are needed: 3 of 12 puts "Cuota 3/12" before the waiting text and the day,
        // while with one missing the detail starts at the waiting text.
        if (occurrence.currentInstallment && occurrence.totalInstallments)
            detail.append(Text::formatted(loc("Cuota %d/%d"),
                { QString::number(*occurrence.currentInstallment), QString::number(*occurrence.totalInstallments) }));
        detail << waiting << days.of(occurrence.date, cal);
        e.detail = detail.join(QStringLiteral(" · "));
        // The currency comes from the account of the original movement, so every occurrence must
        // carry its originalTransaction.
        e.amountText = Currency::format(occurrence.amount, accountCurrency(occurrence.originalTransaction->account.get(), baseCurrencyCode));
        e.symbol = QStringLiteral("clock.fill");
        e.symbolColor = QStringLiteral("#FF9500");
        out.append(e);
    }
    for (const FinanceTransaction* t : reviews) {
        Entry e;
        e.kind = Kind::review;
        e.id = Text::uuidString(t->id);
        e.title = t->title;
        // When both are missing, the account is named first; the category text appears once the
        // account flag is cleared.
        e.detail = t->needsAccountReview.value_or(false) ? loc("Falta la cuenta") : loc("Falta la categoría");
        e.amountText = Currency::format(t->totalAmount, accountCurrency(t->account.get(), baseCurrencyCode));
        e.symbol = QStringLiteral("wallet.pass.fill");
        e.symbolColor = QStringLiteral("#007AFF");
        out.append(e);
    }
    return out;
}

int count(qsizetype entryCount, const QList<AppAlert*>& listedAlerts)
{
    // Two rows and three listed alerts, one of them dismissed, give 2 + 2 = 4. The caller passes
    // the number of rows, so they need not be built again.
    return int(entryCount + unreadAlerts(listedAlerts).size());
}

} // namespace DashboardBell
