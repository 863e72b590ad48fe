/*
 * Explains the gap between an account's computed balance and its real one, and closes it.
 * detectCandidates walks the movements through five rules, turns every hit into a candidate item,
 * and lets matchCandidates split them by whether their amounts account for the gap.
 * resolveCandidates then takes such items and acts on each one's actionType: confirming, deleting
 * or applying yield. The items hold raw pointers to the movements, so those must still exist when
 * the items are resolved. applyDirectBalanceAdjustment is the other way out: it looks for no cause
 * and books one correcting movement. Both writing methods end in m_engine.saveAfterPass, whose
 * result feeds their return value.
 */
#include "Engine/FinanceDiscrepancy.h"

#include "Engine/EngineCalendar.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceAutomation.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Engine/FinanceBalances.h"
#include "Engine/MovementStatus.h"
#include "Engine/Series/FinanceSeries.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

// The pair and triple searches look at this many candidates at most (most recent rules
// first, in list order): a few hundred open items would otherwise cost millions of sums.
constexpr qsizetype maxCombinationCandidates = 60;

// A movement without a category leaves the item's name, icon and colour as they were.
void setCategory(DiscrepancyCandidateItem& item, const TransactionCategory* category)
{
    if (!category)
        return;
    item.categoryName = category->name;
    item.categoryIcon = category->icon;
    item.categoryColorHex = category->colorHex;
}

// An unconfirmed occurrence on `d` (its day starting at `day`) of a fixed series; `into` when
// the series moves money into the account (a transfer's destination).
DiscrepancyCandidateItem fixedOccurrenceCandidate(FinanceTransaction* t, TransactionType type, Date d, Date day, bool into, AccountType accountType)
{
    DiscrepancyCandidateItem item;
    // A transfer has no direction of its own for a single account, so it is recast as income or
    // expense from the side being examined.
    if (type == TransactionType::transfer) {
        if (into) {
            item.reason = accountType == AccountType::credit ? QStringLiteral("Pago programado a tarjeta sin confirmar")
                                                             : QStringLiteral("Transferencia entrante no confirmada");
            // The receiving side may get a different figure from the one sent: with totalAmount
            // 100 and destinationAmount 1,700 the candidate is worth 1,700. Without a destination
            // amount both sides use the total.
            item.amount = t->destinationAmount.value_or(t->totalAmount);
            item.type = TransactionType::income;
        } else {
            item.reason = QStringLiteral("Transferencia saliente no confirmada");
            item.amount = t->totalAmount;
            item.type = TransactionType::expense;
        }
    } else if (type == TransactionType::income) {
        item.reason = QStringLiteral("Ingreso fijo programado no confirmado");
        item.amount = t->totalAmount;
        item.type = TransactionType::income;
    } else {
        item.reason = accountType == AccountType::credit ? QStringLiteral("Gasto recurrente en TDC no confirmado")
                                                         : QStringLiteral("Gasto fijo programado no confirmado");
        item.amount = t->totalAmount;
        item.type = TransactionType::expense;
    }
    // The day is part of the id because one series can yield several candidates, and
    // matchCandidates tells items apart by id alone. Two occurrences sharing an id would be taken
    // out of the remaining list together.
    item.id = QStringLiteral("fixed-") + Text::uuidString(t->id) + QLatin1Char('-') + Text::shortestDouble(day.timeIntervalSince1970());
    item.title = t->title;
    item.date = d;
    setCategory(item, t->category);
    // resolveCandidates confirms an occurrence from parentTransaction and scheduledDate together;
    // with either one unset it would not take that path.
    item.parentTransaction = t;
    item.scheduledDate = d;
    item.actionType = DiscrepancyActionType::confirmOccurrence;
    return item;
}

// A candidate standing for one movement of its own, dated and valued as the movement is.
DiscrepancyCandidateItem standaloneCandidate(FinanceTransaction* t, const QString& id, const QString& reason, DiscrepancyActionType action)
{
    DiscrepancyCandidateItem item;
    item.id = id;
    item.title = t->title;
    item.amount = t->totalAmount;
    item.date = t->date;
    item.type = t->type();
    item.reason = reason;
    setCategory(item, t->category);
    // Setting standaloneTransaction and leaving parentTransaction unset is what sends
    // resolveCandidates to the movement itself instead of to an occurrence of a series.
    item.standaloneTransaction = t;
    item.scheduledDate = t->date;
    item.actionType = action;
    return item;
}

// Sorts the candidates into the result: those whose amount is the discrepancy `target`, else the
// first pair or triple that adds up to it, and the others.
void matchCandidates(const QList<DiscrepancyCandidateItem>& candidates, double target, DiscrepancyAnalysisResult& result)
{
    // Amounts are doubles and may be rounded, so equality is a band: for a target of 150.00,
    // 149.96 matches and 149.94 does not.
    constexpr double tolerance = 0.05;
    // With a gap under a cent there is nothing to explain. Without this exit the tolerance would
    // report items of a few cents as exact matches for a zero gap.
    if (target <= 0.009) {
        result.otherCandidates = candidates;
        return;
    }
    QSet<QString> used;
    for (const auto& c : candidates)
        if (std::abs(c.amount - target) <= tolerance) {
            result.exactMatches.append(c);
            used.insert(c.id);
        }
    // Combinations are searched only among items that are no match by themselves, in the order the
    // rules added them.
    QList<DiscrepancyCandidateItem> remaining;
    for (const auto& c : candidates)
        if (!used.contains(c.id))
            remaining.append(c);
    if (result.exactMatches.isEmpty()) {
        // At the cap this means at most 1,770 pairs and 34,220 triples. Items past the cap are
        // left out of combinations only; they are still tested for an exact match above and listed
        // among the others below.
        const qsizetype n = std::min(remaining.size(), maxCombinationCandidates);
        bool found = false;
        // The indexes always rise, so no item is added to itself and no pair is tried twice. The
        // first hit ends both loops, which makes the order of the candidates decide between
        // equally good pairs.
        for (qsizetype i = 0; i < n && !found; ++i)
            for (qsizetype j = i + 1; j < n && !found; ++j)
                if (std::abs(remaining[i].amount + remaining[j].amount - target) <= tolerance) {
                    result.combinationMatches = { remaining[i], remaining[j] };
                    found = true;
                }
        // Runs only if no pair was found, since found is part of each loop condition. For a target
        // of 300 and amounts 120, 80 and 100, the pairs give 200, 220 and 180, so the triple is
        // reported.
        for (qsizetype i = 0; i < n && !found; ++i)
            for (qsizetype j = i + 1; j < n && !found; ++j)
                for (qsizetype k = j + 1; k < n && !found; ++k)
                    if (std::abs(remaining[i].amount + remaining[j].amount + remaining[k].amount - target) <= tolerance) {
                        result.combinationMatches = { remaining[i], remaining[j], remaining[k] };
                        found = true;
                    }
        for (const auto& c : result.combinationMatches)
            used.insert(c.id);
    }
    for (const auto& c : candidates)
        if (!used.contains(c.id))
            result.otherCandidates.append(c);
}

} // namespace

// Gathers the candidates for one account, which must not be null, and itself inserts, removes and
// saves nothing. The sign of discrepancy matters only to rule 4; the matching works on its
// absolute value.
DiscrepancyAnalysisResult FinanceDiscrepancy::detectCandidates(FinanceAccount* account, const TransactionList& transactions,
    double discrepancy) const
{
    // One snapshot of now and today serves all the rules, so they agree on what is due even if
    // midnight passes during the run.
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap series = EngineMovements::buildParentMap(transactions);
    // Accounts are resolved through the parent map instead of being read straight off the
    // movement.
    const auto counting = [&](FinanceTransaction* t, bool destination) -> FinanceAccount* {
        const auto accounts = EngineMovements::effectiveAccounts(t, series);
        return destination ? accounts.destination : accounts.origin;
    };
    // Compares ids, not pointers, and a missing account matches nothing.
    const auto matches = [&](const FinanceAccount* a) { return a && a->id == account->id; };
    const AccountType accountType = account->type();
    QList<DiscrepancyCandidateItem> candidates;
    const Date tomorrow = env.cal.addingDays(1, env.today);

    // Rule 1: unconfirmed occurrences of fixed series up to today.
    for (FinanceTransaction* t : transactions) {
        if (!t->isFixed)
            continue;
        const bool from = matches(counting(t, false));
        const bool to = matches(counting(t, true));
        if (!from && !to)
            continue;
        const RecurrenceFrequency frequency = t->recurrenceFrequency();
        // For these frequencies one confirmation anywhere in the month settles the occurrence, so
        // one due on the 1st and confirmed on the 3rd is not offered again. Other frequencies need
        // a confirmation on the day itself.
        const bool byMonth = frequency.kind() == RecurrenceFrequency::monthly || frequency.isLongTerm();
        const TransactionType type = t->type();
        for (const Date d : FinanceSeries::dates(env, t, tomorrow, confirmed, true)) {
            const Date day = env.startOfDay(d);
            // The dates are requested with tomorrow as the bound so that today is covered;
            // whatever falls after today is dropped here.
            if (day > env.today)
                continue;
            if (confirmed.containsDay(t->id, day) || (byMonth && confirmed.containsMonth(t->id, env.monthIndex(day))))
                continue;
            candidates.append(fixedOccurrenceCandidate(t, type, d, day, to, accountType));
        }
    }

    // Rule 2: unconfirmed instalments up to today.
    for (FinanceTransaction* t : transactions) {
        // Fixed series belong to rule 1, so a movement that is both fixed and split in instalments
        // is not offered twice.
        if (t->isFixed || t->installments <= 1)
            continue;
        if (!matches(counting(t, false)) && !matches(counting(t, true)))
            continue;
        const double each = t->installmentAmount();
        for (qint64 i = 0; i < t->installments; ++i) {
            // Each due date is counted from the purchase date, not from the previous instalment,
            // so a shortened month cannot shift the later ones.
            const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
            if (!d || env.startOfDay(*d) > env.today)
                continue;
            const Date day = env.startOfDay(*d);
            // The month check applies without a frequency test, because instalments fall one month
            // apart.
            if (confirmed.containsDay(t->id, day) || confirmed.containsMonth(t->id, env.monthIndex(day)))
                continue;
            // Treats the earlier instalments and any advance payments as paid. With a total of
            // 1,200 in 12 parts of 100 and 250 advanced, instalment 10 has 1,150 paid and is
            // offered for the remaining 50; instalment 11 has 1,250 paid and is skipped.
            const double paid = double(i) * each + t->advancedPaymentsTotal.value_or(0);
            if (t->totalAmount <= paid)
                continue;
            DiscrepancyCandidateItem item;
            item.id = QStringLiteral("inst-") + Text::uuidString(t->id) + QLatin1Char('-') + QString::number(i);
            item.title = QStringLiteral("%1 (Cuota %2/%3)").arg(t->title).arg(i + 1).arg(t->installments);
            item.reason = QStringLiteral("Cuota %1/%2 no confirmada").arg(i + 1).arg(t->installments);
            item.amount = std::min(each, t->totalAmount - paid);
            item.type = t->type();
            item.date = *d;
            setCategory(item, t->category);
            item.parentTransaction = t;
            item.scheduledDate = *d;
            // Numbered from one, while the loop index and the id count from zero.
            item.installmentInfo = InstallmentInfo { int(i + 1), t->installments };
            item.actionType = DiscrepancyActionType::confirmInstallment;
            candidates.append(item);
        }
    }

    // Rule 3: one-off movements that ask for a manual confirmation and still wait, dated after
    // today: confirmed, each is moved to today and counts. One dated today or earlier counts
    // already, whatever its stored flag says; a series or an instalment purchase waits
    // occurrence by occurrence (rules 1 and 2).
    for (FinanceTransaction* t : transactions) {
        if (t->parentTransactionID || !t->requiresManualConfirmation.value_or(false) || !MovementStatus::isWaitingOneOff(*t, env.now, env.cal))
            continue;
        if (!matches(counting(t, false)) && !matches(counting(t, true)))
            continue;
        candidates.append(standaloneCandidate(t, QStringLiteral("manual-") + Text::uuidString(t->id),
            QStringLiteral("Movimiento con confirmación manual pendiente"), DiscrepancyActionType::confirmOccurrence));
    }

    // Rule 4: recent purchases on a card that shows too much debt.
    if (accountType == AccountType::credit && discrepancy < -0.01) {
        const Date windowStart = env.cal.addingDays(-60, env.today);
        for (FinanceTransaction* t : transactions) {
            // Accepting one of these candidates deletes the movement, so series, instalment
            // purchases and confirmed occurrences of a parent are kept out.
            if (!matches(t->account) || t->type() != TransactionType::expense || t->isFixed || t->installments > 1
                || t->date < windowStart || t->parentTransactionID)
                continue;
            const QString id = QStringLiteral("charge-") + Text::uuidString(t->id);
            if (std::any_of(candidates.cbegin(), candidates.cend(), [&](const auto& c) { return c.id == id; }))
                continue;
            candidates.append(standaloneCandidate(t, id, QStringLiteral("Compra registrada en app (posiblemente cancelada o no cobrada por el banco)"),
                DiscrepancyActionType::deleteUnconfirmedTransaction));
        }
    }

    // Rule 5: one day of pending yield.
    DiscrepancyAnalysisResult result;
    // The rate test also guarantees that yieldRate holds a value before it is dereferenced below.
    if (accountType == AccountType::digital && account->yieldEnabled && account->yieldRate.value_or(0) > 0) {
        const double bal = FinanceBalances::balanceIn(env, account, transactions, env.now, confirmed, series, false);
        if (bal > 0) {
            const double cap = account->yieldMaxAmount.value_or(0);
            // A missing or zero maximum means no cap.
            const double base = cap > 0 ? std::min(bal, cap) : bal;
            // The rate is a yearly percentage over a 360-day year. A balance of 50,000 capped at
            // 25,000 with a rate of 14.4 gives 25,000 × 0.144 / 360 = 10.00.
            const double daily = EngineFigures::roundToCents(base * (*account->yieldRate / 100.0) / 360.0);
            // A yield that rounds to less than a cent is not offered: 100 at 1% is about 0.003 a
            // day.
            if (daily >= 0.01) {
                result.pendingYieldAmount = daily;
                DiscrepancyCandidateItem item;
                item.id = QStringLiteral("yield-") + Text::uuidString(account->id);
                item.title = QStringLiteral("Rendimientos pendientes (") + account->name + QLatin1Char(')');
                item.amount = daily;
                item.date = env.now;
                item.type = TransactionType::income;
                item.reason = QStringLiteral("Rendimiento diario pendiente de aplicar");
                item.categoryName = QStringLiteral("Rendimientos");
                item.categoryIcon = QStringLiteral("chart.line.uptrend.xyaxis");
                item.categoryColorHex = QStringLiteral("#34C759");
                item.scheduledDate = env.now;
                item.actionType = DiscrepancyActionType::applyPendingYield;
                candidates.append(item);
            }
        }
    }

    // Matching.
    matchCandidates(candidates, std::abs(discrepancy), result);
    return result;
}

// Books the difference between targetRealValue and the computed figure as one movement dated now.
// For credit and loan accounts the target is the amount owed, as a positive number.
bool FinanceDiscrepancy::applyDirectBalanceAdjustment(FinanceAccount* account, double targetRealValue,
    const TransactionList& transactions, ModelContext& context) const
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::buildParentMap(transactions);
    const AccountType type = account->type();
    double current = 0;
    if (type == AccountType::credit)
        current = CardDebt::creditCardDebtIn(env, account, transactions, env.now, confirmed, parents);
    else if (type == AccountType::loan)
        current = std::abs(std::min(0.0, FinanceBalances::balanceIn(env, account, transactions, env.now, confirmed, parents, false)));
    else
        current = FinanceBalances::balanceIn(env, account, transactions, env.now, confirmed, parents, false);
    const double difference = targetRealValue - current;
    // Already in agreement counts as success, and no movement is created.
    if (std::abs(difference) <= 0.001)
        return true;
    const bool owed = type == AccountType::credit || type == AccountType::loan;
    FinanceTransaction::Params p;
    p.title = loc(QStringLiteral("Ajuste de saldo"));
    p.totalAmount = std::abs(difference);
    p.date = env.now;
    // More debt and less money are both expenses. A card going from 500 owed to 650 gets an
    // expense of 150; an ordinary account going from 500 to 650 gets an income of 150, and one
    // going from 500 to 430 an expense of 70.
    p.type = (difference > 0) == owed ? TransactionType::expense : TransactionType::income;
    p.account = account;
    p.isAutomated = true;
    // A correction is no purchase: saving it again on a cashback card must earn nothing.
    p.generatesCashback = false;
    context.insert(new FinanceTransaction(p));
    return m_engine.saveAfterPass(context, QStringLiteral("Balance adjustment"));
}

// Handles the candidates in list order and saves once at the end. One that lacks the pointer or
// date its action needs is passed over without affecting the result.
bool FinanceDiscrepancy::resolveCandidates(const QList<DiscrepancyCandidateItem>& candidates, FinanceAccount* account,
    const TransactionList& allTransactions, ModelContext& context) const
{
    bool yieldsOk = true;
    for (const DiscrepancyCandidateItem& c : candidates) {
        switch (c.actionType) {
        case DiscrepancyActionType::confirmOccurrence:
            // Rule 1 items carry a parent and rule 3 items a standalone movement, though both
            // share this action type.
            if (c.parentTransaction && c.scheduledDate) {
                FinanceAutomation(m_engine).confirmOccurrence(c.parentTransaction, *c.scheduledDate, *c.scheduledDate, c.installmentInfo, context);
            } else if (FinanceTransaction* t = c.standaloneTransaction) {
                // A one-off that waits is confirmed in place, dated now; a parent never becomes its own occurrence.
                const Date now = Clock::now();
                FinanceAutomation(m_engine).confirmOneOff(t, now, now, context);
            }
            break;
        case DiscrepancyActionType::confirmInstallment:
            if (c.parentTransaction && c.scheduledDate)
                FinanceAutomation(m_engine).confirmOccurrence(c.parentTransaction, *c.scheduledDate, *c.scheduledDate, c.installmentInfo, context);
            break;
        case DiscrepancyActionType::deleteUnconfirmedTransaction:
            // The link to the cashback is stored on the charge, so the cashback is looked up and
            // removed first and the charge last.
            if (FinanceTransaction* t = c.standaloneTransaction) {
                // The charge's cashback goes with it.
                if (t->linkedCashbackTransactionId)
                    for (FinanceTransaction* other : context.fetch<FinanceTransaction>())
                        if (other->id == *t->linkedCashbackTransactionId) {
                            context.remove(other);
                            break;
                        }
                context.remove(t);
            }
            break;
        case DiscrepancyActionType::applyPendingYield:
            // The call stands before the && so that an earlier failure does not keep it from
            // running, while yieldsOk still remembers that failure.
            yieldsOk = FinanceAutomation(m_engine).checkAndApplyPendingYields({ account }, allTransactions, context) && yieldsOk;
            break;
        }
    }
    // Saving comes first in the expression, so confirmations and deletions are saved even when a
    // yield failed; the caller then still gets false.
    return m_engine.saveAfterPass(context, QStringLiteral("Discrepancy resolution")) && yieldsOk;
}
