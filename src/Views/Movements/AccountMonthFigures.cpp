/*
 * Works out one account's month: the occurrences that touch it, its balance or debt, and the money
 * in and out. compute runs the steps in a fixed order: projections filtered to the account, a
 * card's whole purchases, the engine's figures, then the totals. The totals come last because
 * countedOccurrences reads the occurrences, the instalment lines and the period left by the
 * earlier steps. MonthFigures carries the result from one step to the next.
 */
#include "Views/Movements/AccountMonthFigures.h"

#include <algorithm>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/MovementStatus.h"
#include "Platform/TextLookup.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace AccountDetail {

namespace {

bool sameAccount(const FinanceAccount* account, const QUuid& id)
{
    // A missing account matches no id, so callers can pass either end of a movement unchecked.
    return account && account->id == id;
}

} // namespace

QList<VirtualTransaction> accountOccurrences(const QList<VirtualTransaction>& month, const QUuid& accountId)
{
    QList<VirtualTransaction> kept;
    for (const VirtualTransaction& occurrence : month) {
        const FinanceTransaction* record = occurrence.originalTransaction;
        if (!record)
            continue;
        // One test for both ends, so a transfer from the account to itself is listed once.
        if (sameAccount(record->account.get(), accountId) || sameAccount(record->destinationAccount.get(), accountId))
            kept.append(occurrence);
    }
    return kept;
}

bool isIncomingTransfer(const VirtualTransaction& occurrence, const QUuid& accountId)
{
    const FinanceTransaction* record = occurrence.originalTransaction;
    return occurrence.type == TransactionType::transfer && record && sameAccount(record->destinationAccount.get(), accountId);
}

bool isPositive(const VirtualTransaction& occurrence, const QUuid& accountId)
{
    return occurrence.type == TransactionType::income || isIncomingTransfer(occurrence, accountId);
}

double shownAmount(const VirtualTransaction& occurrence, const QUuid& accountId)
{
    // The test also guarantees a record, which the next line reads. A transfer of 100 with a
    // destination amount of 1,800 shows 1,800 in the receiving account and 100 in the sending one.
    if (isIncomingTransfer(occurrence, accountId))
        return occurrence.originalTransaction->destinationAmount.value_or(occurrence.amount);
    return occurrence.amount;
}

// Expects figures.occurrences as accountOccurrences leaves it, because the records are read below
// without a null test. It has to run before the totals, which skip the lines marked here.
void addCardPurchases(MonthFigures& figures, const TransactionList& transactions, const QUuid& cardId, Date month)
{
    const Calendar calendar = Calendar::current();
    QSet<QUuid> purchases;
    QList<VirtualTransaction> charges;
    for (FinanceTransaction* t : transactions) {
        if (t->isFixed || t->installments <= 1 || t->type() != TransactionType::expense)
            continue;
        // Recorded before the month and account are tested: a purchase made in March is not
        // charged again in April, but its April line must still be recognised and left out of the
        // totals.
        purchases.insert(t->id);
        if (!sameAccount(t->account.get(), cardId) || t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false)
            || !calendar.isSameMonth(t->date, month))
            continue;
        // The changed id matters for the totals as well: instalment lines are skipped by id, so a
        // shared one would drop the whole charge along with its instalment.
        VirtualTransaction charge(t, t->date, std::nullopt);
        // Its first instalment may be listed on the same day under the plain id.
        charge.id += QStringLiteral("-total");
        // A purchase of 1,200 in 12 instalments enters its month as one charge of 1,200.
        charge.amount = t->totalAmount;
        charges.append(std::move(charge));
    }
    for (const VirtualTransaction& occurrence : std::as_const(figures.occurrences)) {
        const FinanceTransaction* record = occurrence.originalTransaction;
        const bool projected = occurrence.currentInstallment && purchases.contains(record->id);
        // A confirmed instalment is a record of its own, so its id is not in the set; its parent's
        // id leads back to the purchase.
        const bool confirmed = record->isConfirmedOccurrence && record->parentTransactionID && purchases.contains(*record->parentTransactionID);
        if (projected || confirmed)
            figures.instalmentLines.insert(occurrence.id);
    }
    // Appended after the marking loop, which therefore looks only at the projected and confirmed
    // lines.
    figures.occurrences.append(charges);
    // The stable sort keeps the existing order among equal dates, so a whole charge follows the
    // occurrences already listed at the same moment.
    std::stable_sort(figures.occurrences.begin(), figures.occurrences.end(),
        [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date < b.date; });
}

// Filters the month for one side and returns copies; the listed occurrences keep their own
// amounts.
QList<VirtualTransaction> countedOccurrences(const MonthFigures& figures, const QUuid& accountId, TransactionType side)
{
    // Up to the current month the totals are the money that moved: what waits for
    // confirmation or comes later is listed, not counted. A later month counts its projection.
    const Calendar calendar = Calendar::current();
    const Date today = calendar.startOfDay(Clock::now());
    const bool projected = figures.period == FinanceBalances::FigurePeriod::future;
    const bool income = side == TransactionType::income;
    QList<VirtualTransaction> counted;
    for (const VirtualTransaction& occurrence : figures.occurrences) {
        if (figures.instalmentLines.contains(occurrence.id))
            continue;
        if (!projected && MovementStatus::waitsOn(occurrence.isPendingConfirmation, calendar.startOfDay(occurrence.date), today))
            continue;
        const FinanceTransaction* record = occurrence.originalTransaction;
        bool counts = false;
        double amount = occurrence.amount;
        switch (occurrence.type) {
        // Income and expense have a single side, the occurrence's own type.
        case TransactionType::income:
        case TransactionType::expense:
            counts = occurrence.type == side;
            break;
        case TransactionType::transfer:
            // A transfer is judged by its ends, apart from the income and expense types. The
            // receiving side takes the destination amount, the sending side the occurrence's own;
            // without a record it counts on neither.
            if (income) {
                counts = isIncomingTransfer(occurrence, accountId);
                amount = shownAmount(occurrence, accountId);
            } else {
                counts = record && sameAccount(record->account.get(), accountId);
            }
            break;
        }
        if (!counts)
            continue;
        counted.append(occurrence);
        counted.last().amount = amount;
    }
    return counted;
}

// Sums the same lists that countedOccurrences returns, so a breakdown built from them adds up to
// the total. Income of 500, an incoming transfer of 200, an outgoing one of 50 and an expense of
// 30 give 700 in and 80 out.
void addTotals(MonthFigures& figures, const QUuid& accountId)
{
    double income = 0;
    double expense = 0;
    for (const VirtualTransaction& occurrence : countedOccurrences(figures, accountId, TransactionType::income))
        income += occurrence.amount;
    for (const VirtualTransaction& occurrence : countedOccurrences(figures, accountId, TransactionType::expense))
        expense += occurrence.amount;
    figures.income = income;
    figures.expense = expense;
}

MonthFigures compute(const FinanceManager& engine, FinanceAccount* account, const TransactionList& transactions, Date month)
{
    MonthFigures figures;
    // Without an account the result is empty: zero figures, no occurrences and the current period.
    if (!account)
        return figures;
    const bool card = account->type() == AccountType::credit;
    // The confirmed occurrences are indexed once for the list.
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(transactions);
    // The cash basis moves a card's charges to the statement's payment day, off the card, and
    // leaves a rewards account's own income and expenses out: both list them where they happen.
    const AccountingBasis basis
        = card || account->type() == AccountType::cashback ? AccountingBasis::accrual : AccountingBasis::cash;
    figures.occurrences
        = accountOccurrences(FinanceProjections::generateProjections(transactions, month, {}, true, basis, &confirmed, nullptr), account->id);
    // Follows the assignment above, which replaces the whole list and would discard the added
    // purchases.
    if (card)
        addCardPurchases(figures, transactions, account->id, month);
    // One account goes in, and its figure is read from the front of the returned list.
    const FinanceBalances::AccountMonthFigure figure = engine.accounts().accountMonthFigures({ account }, transactions, month).constFirst();
    figures.balance = figure.balance;
    figures.debt = std::max(0.0, figure.cardDebt);
    // Needed before addTotals: with the default period, a future month would lose the entries that
    // are still to come.
    figures.period = figure.period;
    addTotals(figures, account->id);
    return figures;
}

MoneyTitles moneyTitles(FinanceBalances::FigurePeriod period)
{
    // Past and current months share the second pair, matching the totals, which count moved money
    // in both.
    if (period == FinanceBalances::FigurePeriod::future)
        return { loc("Entradas previstas"), loc("Salidas previstas") };
    return { loc("Entradas de dinero"), loc("Salidas de dinero") };
}

} // namespace AccountDetail
