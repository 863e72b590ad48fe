/*
 * Works out the one commitment the widget shows by gathering every candidate and keeping the
 * earliest. `entry` loads a ledger from the records, joins the occurrences of this month and the
 * next, and passes them through `gather` and then `uniqueInOrder`, whose first item becomes the
 * commitment. Stored occurrences are gathered before the rows derived from cards and loans, and
 * that order matters: later stages look at what is already there, and the first of two duplicates
 * survives. One `now` runs through the whole pass, so every stage agrees on what today is.
 */
#include "CofreloWidget/NextCommitmentTimelineProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QSet>

#include "CofreloWidget/WidgetLedger.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetLogging.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace {

// One row per kind. `raw` holds accented text and must be read as UTF-8, while `icon` is read as
// Latin-1.
struct KindRow {
    CommitmentKind::Value kind;
    const char* raw;
    const char* icon;
};

// Every enum value needs a row here, because `rowOf` dereferences its search result without
// testing for the end. Add the row together with any new kind.
constexpr KindRow kindTable[] = {
    { CommitmentKind::obligation, "Obligación", "calendar.badge.clock" },
    { CommitmentKind::entitlement, "Cobro", "arrow.down.left.circle.fill" },
    { CommitmentKind::tdcPayment, "Pago TDC", "creditcard.circle.fill" },
    { CommitmentKind::tdcCutoff, "Corte TDC", "calendar" },
    { CommitmentKind::loanPayment, "Préstamo", "banknote.fill" },
};

const KindRow& rowOf(CommitmentKind::Value kind)
{
    return *std::find_if(std::begin(kindTable), std::end(kindTable), [kind](const KindRow& r) { return r.kind == kind; });
}

bool isCardKind(CommitmentKind kind)
{
    return kind == CommitmentKind::tdcPayment || kind == CommitmentKind::tdcCutoff;
}

// Case-insensitive, accents significant.
bool containsIgnoringCase(const QString& haystack, const QString& needle)
{
    // Both sides are lowered, so "PAGO Oro" holds "pago", while "prestamo" is not found in
    // "Préstamo".
    return Text::lowercased(haystack).contains(Text::lowercased(needle));
}

// Whole seconds since 1970, the fraction dropped; none when they do not fit 64 bits.
std::optional<qint64> wholeSeconds(Date date)
{
    // Truncation goes toward zero: 1.9 gives 1 and -1.9 gives -1. The bounds sit just inside the
    // 64-bit limit of about 9.22e18, since converting a double beyond it is undefined. NaN passes
    // both comparisons, which is why finiteness is tested separately.
    const double seconds = std::trunc(date.timeIntervalSince1970());
    if (!std::isfinite(seconds) || seconds < -9.2e18 || seconds > 9.2e18)
        return std::nullopt;
    return qint64(seconds);
}

// Joins prefix, account id and unrounded time, as in "cutoff-<id>-<seconds>". The same account and
// date give the same id on each refresh, and the prefix keeps a card's cut-off and payment apart
// when both fall on one day.
QString recordId(const QString& prefix, const FinanceAccount& account, Date date)
{
    return prefix + Text::uuidString(account.id) + QLatin1Char('-') + Text::shortestDouble(date.timeIntervalSince1970());
}

// A pending occurrence from today on of a stored transfer to `card`. The engine's own statement
// row is the payment the card's candidate stands for, so it hides nothing.
bool hasPendingPaymentTo(const QList<VirtualTransaction>& pending, const FinanceAccount* card)
{
    return std::any_of(pending.begin(), pending.end(), [card](const VirtualTransaction& v) {
        if (v.id.startsWith(QLatin1String("consolidado-")))
            return false;
        // Occurrences without a stored movement cannot match. The destination is compared by
        // pointer, so the card and the movements must come from the same loaded records.
        const FinanceTransaction* movement = v.originalTransaction;
        return movement && movement->type() == TransactionType::transfer && movement->destinationAccount.get() == card;
    });
}

// A confirmed payment to `loan` among the occurrences of the month of `due`.
bool hasConfirmedPaymentTo(const QList<VirtualTransaction>& occurrences, const FinanceAccount* loan, Date due, const Calendar& calendar)
{
    // Only the month of `due` counts. With instalments on the 5th and today the 20th of March,
    // `due` is 5 April, so a payment confirmed in March does not hide it.
    return std::any_of(occurrences.begin(), occurrences.end(), [&](const VirtualTransaction& v) {
        const FinanceTransaction* movement = v.originalTransaction;
        return !v.isPendingConfirmation && movement && movement->destinationAccount.get() == loan && calendar.isSameMonth(v.date, due);
    });
}

} // namespace

std::optional<CommitmentKind> CommitmentKind::fromRawValue(const QString& text)
{
    for (const KindRow& row : kindTable) {
        if (text == QString::fromUtf8(row.raw))
            return CommitmentKind(row.kind);
    }
    return std::nullopt;
}

QString CommitmentKind::rawValue() const
{
    return QString::fromUtf8(rowOf(m_value).raw);
}

QString CommitmentKind::icon() const
{
    return QString::fromLatin1(rowOf(m_value).icon);
}

// The order of the tests decides the link. A card kind without an account id falls through to the
// later cases, and an item built from an occurrence may carry both ids, in which case the movement
// wins over the account.
QString UpcomingCommitmentItem::widgetURL() const
{
    if (accountId && isCardKind(kind)) {
        QString link = QStringLiteral("cofrelo://breakdown?accountId=") + Text::uuidString(*accountId);
        if (const std::optional<qint64> seconds = wholeSeconds(targetDate.value_or(date)))
            link += QStringLiteral("&date=") + QString::number(*seconds);
        return link;
    }
    if (transactionId)
        return QStringLiteral("cofrelo://transaction?id=") + Text::uuidString(*transactionId);
    if (accountId)
        return QStringLiteral("cofrelo://account?id=") + Text::uuidString(*accountId);
    return QStringLiteral("cofrelo://commitments");
}

// The sample carries neither an account nor a transaction id, so its link falls back to the
// commitments tab even though its kind is a card payment.
NextCommitmentEntry NextCommitmentEntry::placeholder()
{
    const Date now = Date::now();
    UpcomingCommitmentItem item;
    item.id = QStringLiteral("placeholder");
    item.title = QStringLiteral("Pago Tarjeta Oro");
    item.date = Calendar::current().addingDays(3, Date::now());
    item.amount = 3250.0;
    item.currencyCode = QStringLiteral("MXN");
    item.kind = CommitmentKind::tdcPayment;
    return { now, item, {} };
}

std::optional<Date> NextCommitmentTimelineProvider::calculateNextMonthlyDate(int day, Date baseDate)
{
    if (day < 1 || day > 31)
        return std::nullopt;
    const Calendar calendar = Calendar::current();
    // The requested day is compared before it is clamped. Day 31 on 30 April stays in April and
    // becomes the 30th; day 5 on 20 March moves on to 5 April. A day equal to today's stays today
    // at 12:00, even when noon has passed.
    const Date target = day >= calendar.component(CalendarComponent::Day, baseDate) ? baseDate : calendar.addingMonths(1, baseDate);
    const int year = calendar.component(CalendarComponent::Year, target);
    const int month = calendar.component(CalendarComponent::Month, target);
    return calendar.date(year, month, std::min(day, calendar.daysInMonth(year, month)), 12, 0);
}

// `word` is translated before the search, so the test follows the widget's language. With the
// Spanish texts, a card named "Pago Oro" keeps its name and one named "Oro" becomes "Pago Oro".
QString NextCommitmentTimelineProvider::cardTitle(const AppSettings& settings, const QString& name, const char* word, const char* format)
{
    if (containsIgnoringCase(name, widgetLoc(settings, word)))
        return name;
    return Text::formatted(widgetLoc(settings, format), { name });
}

// Runs in three stages whose order must hold: occurrences fill `pending` and the first candidates,
// cards then consult `pending`, and loans consult the candidates gathered so far.
QList<UpcomingCommitmentItem> NextCommitmentTimelineProvider::gather(const WidgetLedger& ledger, const QList<VirtualTransaction>& occurrences)
{
    const AppSettings& settings = ledger.engine->settings();
    const Calendar calendar = Calendar::current();
    const Date today = calendar.startOfDay(ledger.now);
    QList<UpcomingCommitmentItem> candidates;

    // Pending occurrences from today on; the statement rows give way to the card candidates.
    QList<VirtualTransaction> pending;
    for (const VirtualTransaction& v : occurrences) {
        // Compares whole days, so something due earlier today is still offered until the day ends.
        if (!v.isPendingConfirmation || calendar.startOfDay(v.date) < today)
            continue;
        pending.append(v);
        if (v.id.startsWith(QLatin1String("consolidado-")))
            continue;
        const FinanceTransaction* movement = v.originalTransaction;
        // Both pointers may be null for an occurrence without a stored movement. The item then
        // goes without the matching ids.
        const FinanceAccount* account = movement ? movement->account.get() : nullptr;
        UpcomingCommitmentItem item;
        item.id = v.id;
        item.title = v.title;
        item.date = v.date;
        item.amount = v.amount;
        item.currencyCode = FinanceBalances::occurrenceCurrency(v, ParentMap(), ledger.baseCurrencyCode);
        // The loan account is tested before the type, so an income on a loan account still counts
        // as a loan payment. Instalments and plain expenses set no kind and keep the default,
        // `obligation`.
        if (account && account->type() == AccountType::loan) {
            item.kind = CommitmentKind::loanPayment;
            item.subtitle = widgetLoc(settings, "Pago Préstamo");
        } else if (v.type == TransactionType::income) {
            item.kind = CommitmentKind::entitlement;
            item.subtitle = widgetLoc(settings, "Cobro programado");
        } else if (v.currentInstallment && v.totalInstallments) {
            item.subtitle = Text::formatted(widgetLoc(settings, "Cuota %d/%d"), { QString::number(*v.currentInstallment), QString::number(*v.totalInstallments) });
        } else {
            item.subtitle = widgetLoc(settings, v.isFixed ? "Gasto programado" : "Obligación");
        }
        if (account)
            item.accountId = account->id;
        if (movement)
            item.transactionId = movement->id;
        item.targetDate = v.date;
        candidates.append(std::move(item));
    }

    // Leaves amount, subtitle and transaction id unset. Callers add the amount when they have one,
    // and the missing transaction id sends the link to the card breakdown or the account.
    const auto accountItem = [](const FinanceAccount& account, const char* prefix, QString title, Date date, CommitmentKind kind) {
        UpcomingCommitmentItem item;
        item.id = recordId(QString::fromLatin1(prefix), account, date);
        item.title = std::move(title);
        item.date = date;
        item.currencyCode = account.currencyCode;
        item.kind = kind;
        item.accountId = account.id;
        item.targetDate = date;
        return item;
    };

    // A credit card can add two candidates, a cut-off and a payment. They are judged separately,
    // so a card without a statement day can still show its payment.
    for (FinanceAccount* card : ledger.visibleAccounts) {
        if (card->type() != AccountType::credit)
            continue;
        if (card->statementDay.get()) {
            if (const std::optional<Date> cutoff = calculateNextMonthlyDate(*card->statementDay.get(), ledger.now)) {
                // What the statement that cuts that day bills, not the card's whole debt.
                const double debt = ledger.cardStatementDue(card, CardCycles::getTargetMonthForTransaction(*cutoff, card, nullptr));
                UpcomingCommitmentItem item = accountItem(*card, "cutoff-", cardTitle(settings, card->name, "corte", "Corte %@"), *cutoff, CommitmentKind::tdcCutoff);
                // The cut-off is kept even when nothing is billed. Its amount then stays empty,
                // which the view model turns into a marker text instead of a zero.
                if (debt > 0)
                    item.amount = debt;
                candidates.append(std::move(item));
            }
        }
        // A payment already on its way to the card leaves no payment of its own to show.
        if (!card->paymentDay.get() || hasPendingPaymentTo(pending, card))
            continue;
        const std::optional<Date> payday = calculateNextMonthlyDate(*card->paymentDay.get(), ledger.now);
        if (!payday)
            continue;
        const double due = ledger.cardStatementDue(card, *payday);
        // Written as a negated comparison so that NaN is skipped along with zero, negative amounts
        // and residues up to a tenth of a cent.
        if (!(due > 0.001))
            continue;
        UpcomingCommitmentItem item = accountItem(*card, "payment-", cardTitle(settings, card->name, "pago", "Pago %@"), *payday, CommitmentKind::tdcPayment);
        item.amount = due;
        candidates.append(std::move(item));
    }

    for (FinanceAccount* loan : ledger.visibleAccounts) {
        if (loan->type() != AccountType::loan)
            continue;
        const QString idText = Text::uuidString(loan->id);
        // A loan already represented by a stored occurrence gets no derived row. The match is by
        // loan name within the title or by account id within the candidate's id, and it only
        // considers candidates of the loan kind.
        const bool alreadyThere = std::any_of(candidates.begin(), candidates.end(), [&](const UpcomingCommitmentItem& c) {
            return c.kind == CommitmentKind::loanPayment && (containsIgnoringCase(c.title, loan->name) || c.id.contains(idText));
        });
        const std::optional<Date> start = loan->loanStartDate.get();
        const std::optional<double> total = loan->loanTotalAmount.get();
        const std::optional<int> months = loan->loanMonths.get();
        // A derived instalment needs start date, total and term together. Requiring at least one
        // month also keeps the division below from dividing by zero.
        if (alreadyThere || !start || !total || !months || *months < 1)
            continue;
        // Only while something is still owed.
        if (std::abs(ledger.loanBalance(loan)) <= 0.001)
            continue;
        // The start date supplies only the day of the month. A loan begun on the 31st and viewed
        // on 10 February is due on the last day of February.
        const std::optional<Date> due = calculateNextMonthlyDate(calendar.component(CalendarComponent::Day, *start), ledger.now);
        if (!due || hasConfirmedPaymentTo(occurrences, loan, *due, calendar))
            continue;
        UpcomingCommitmentItem item = accountItem(*loan, "loan-", cardTitle(settings, loan->name, "pago", "Pago %@"), *due, CommitmentKind::loanPayment);
        // An equal share of the total, without interest worked out here: 12,000 over 24 months
        // gives 500.
        item.amount = *total / *months;
        candidates.append(std::move(item));
    }
    return candidates;
}

// Keeps the first of each group, so a stored occurrence, gathered earlier, wins over a derived row
// with the same title, account and day. Kind, amount and time of day are not part of the key.
QList<UpcomingCommitmentItem> NextCommitmentTimelineProvider::uniqueInOrder(const QList<UpcomingCommitmentItem>& candidates)
{
    const Calendar calendar = Calendar::current();
    QSet<QString> seen;
    QList<UpcomingCommitmentItem> unique;
    for (const UpcomingCommitmentItem& item : candidates) {
        const QString key = item.title + QLatin1Char('-') + (item.accountId ? Text::uuidString(*item.accountId) : QString()) + QLatin1Char('-')
            + Text::shortestDouble(calendar.startOfDay(item.date).timeIntervalSince1970());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.append(item);
    }
    // Derived rows are set at 12:00, so an occurrence at 09:00 on the same day comes before them.
    // Stability leaves exact ties in gathering order, which again favours stored occurrences.
    std::stable_sort(unique.begin(), unique.end(), [&calendar](const UpcomingCommitmentItem& a, const UpcomingCommitmentItem& b) {
        const Date dayA = calendar.startOfDay(a.date);
        const Date dayB = calendar.startOfDay(b.date);
        if (dayA != dayB)
            return dayA < dayB;
        return a.date < b.date;
    });
    return unique;
}

NextCommitmentEntry NextCommitmentTimelineProvider::entry(WidgetStoreRead& records, Date now) const
{
    const std::optional<WidgetLedger> ledger = WidgetLedger::load(*m_engine, records, now);
    // An unreadable store sets `unavailableText`, whereas a readable one with nothing due leaves
    // it empty. The view model relies on this difference to avoid reporting an all-clear it cannot
    // know.
    if (!ledger) {
        qCWarning(lcWidget) << "next commitment: the store could not be read";
        return { now, std::nullopt, widgetLoc(m_engine->settings(), "Abre ${applicationName} para actualizar") };
    }
    QList<VirtualTransaction> occurrences = ledger->occurrences(now);
    // The next month is needed because a monthly day that has already passed rolls over into it,
    // and the check for a confirmed loan payment searches the month of that later date.
    occurrences += ledger->occurrences(Calendar::current().addingMonths(1, now));
    const QList<UpcomingCommitmentItem> sorted = uniqueInOrder(gather(*ledger, occurrences));
    NextCommitmentEntry out { now, std::nullopt, {} };
    if (!sorted.isEmpty())
        out.commitment = sorted.first();
    return out;
}

// Creates a fresh store read for each call, so nothing read for an earlier entry is reused.
NextCommitmentEntry NextCommitmentTimelineProvider::snapshot() const
{
    WidgetStoreRead records(m_container);
    return entry(records, Date::now());
}

NextCommitmentTimeline NextCommitmentTimelineProvider::timeline() const
{
    NextCommitmentTimeline out;
    out.entries.append(snapshot());
    // The timeline holds a single entry, so later changes show up only through a reload, requested
    // `refreshMinutes` after now.
    out.reloadAfter = Calendar::current().adding(CalendarComponent::Minute, refreshMinutes, Date::now());
    return out;
}
