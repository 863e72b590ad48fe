// The statement breakdown of one card and the shared instalment amount of card cycles.

#include <algorithm>
#include <cmath>

#include "Engine/FinanceManager.h"
#include "Engine/SimulationEnvironment.h"
#include "Engine/Series/FinanceSeries.h"
#include "Engine/Cards/CardCycles.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

namespace {

// Compares ids rather than pointers and is false when either side is null, so a movement without
// an origin or destination does not match the card.
bool isAccount(const FinanceAccount* a, const FinanceAccount* card) { return a && card && a->id == card->id; }

// Goes into the line ids, so that two occurrences of one series, which share the same uuid, still
// get different ids.
QString secondsText(Date date) { return Text::shortestDouble(date.timeIntervalSince1970()); }

} // namespace

// Works from the plan's unrounded instalment and leaves the cents lost by rounding to the last one
// billed. With a total of 100 in 3 and an instalment of 33.333..., indexes 0 and 1 bill 33.33 and
// index 2 bills 100 - 66.66 = 33.34. The index is not checked against the plan's length; callers
// loop from 0 to `installments` - 1.
std::optional<double> FinanceManager::cardInstallmentAmount(const FinanceTransaction* plan, qint64 index)
{
    const double each = plan->installmentAmount();
    const double advanced = plan->advancedPaymentsTotal.value_or(0);
    // Advance payments count as already covered, so they shorten the plan from its end and leave
    // the early instalments whole. For 1200 in instalments of 100 with 250 advanced, index 9 has
    // 1150 covered and bills the 50 left; index 10 has 1250 covered and bills nothing.
    const double covered = double(index) * each + advanced;
    if (!(plan->totalAmount > covered))
        return std::nullopt;
    // The last one billed may come before the plan's final number: it is also the one after which
    // the total is fully covered.
    const bool last = index + 1 >= plan->installments || !(plan->totalAmount > double(index + 1) * each + advanced);
    if (!last)
        return roundToCents(std::min(each, plan->totalAmount - covered));
    // The last instalment billed takes what the rounded ones before it left, so the plan
    // bills exactly its total less the advance payments.
    const double billedBefore = double(index) * roundToCents(each);
    // Earlier instalments rounded up can together exceed what the plan still owes; the floor keeps
    // the last one from turning negative.
    return std::max(0.0, roundToCents((plan->totalAmount - advanced) - billedBefore));
}

// Sorts every movement of the card into charges or payments, totals both and adds the unpaid
// balance that debtChainIn() brings into the month. Charges are placed by the cut-offs, payments
// by the payment due dates, so the two lists cover different spans of days.
TDCPaymentBreakdown FinanceManager::getCreditCardCutoffBreakdown(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const SimulationEnvironment* simulation) const
{
    const Env env = Env::make();
    const Date previousMonth = env.cal.addingMonths(-1, month);
    const Date paymentDue = CardCycles::paymentDateIn(env, month, card);
    const Date previousPaymentDue = CardCycles::paymentDateIn(env, previousMonth, card);
    // Taken without a movement, these two cut-offs serve the statement's header only; the loop
    // asks for the cut-offs again for each movement, since its kind can shift them.
    const Date cutoff = CardCycles::cutoffDateIn(env, month, card, nullptr);
    const Date previousCutoff = CardCycles::cutoffDateIn(env, previousMonth, card, nullptr);
    const ConfirmedOccurrenceMap confirmed = confirmedMap(env, transactions);
    const bool future = env.startOfMonth(month) > env.startOfMonth(env.now);
    // A month after the current one has nothing confirmed to rely on yet, so its projected
    // occurrences count even when the caller did not ask for them.
    const bool includeProjected = includeUnconfirmed || future;
    const ParentMap parents = referencedParentMap(transactions);
    const int monthIndex = env.monthIndex(month);
    // A future statement follows statements that the debt chain settles itself; a payment
    // made after the previous due date but in the previous month was already applied to the
    // previous statement there and is not listed again.
    const Date paymentWindowStart = future ? std::max(previousPaymentDue, env.cal.startOfNextMonth(previousMonth).addingTimeInterval(-1))
                                           : previousPaymentDue;

    QList<TDCPaymentBreakdownItem> charges;
    QList<TDCPaymentBreakdownItem> payments;

    for (FinanceTransaction* t : transactions) {
        const auto [origin, destination] = effectiveAccounts(t, parents);
        const bool fromCard = isAccount(origin, card);
        const bool toCard = isAccount(destination, card);
        // Waiting for review: not in the statement it would total.
        if ((!fromCard && !toCard) || t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false))
            continue;

        const Date movementCutoff = CardCycles::cutoffDateIn(env, month, card, t);
        const Date movementPreviousCutoff = CardCycles::cutoffDateIn(env, previousMonth, card, t);
        // Open at the start and closed at the end: a charge exactly on the previous cut-off
        // belongs to the earlier statement, one exactly on this cut-off belongs here. That way
        // neighbouring statements do not share a charge.
        const auto inChargeWindow = [&](Date d) { return d > movementPreviousCutoff && d <= movementCutoff; };
        // A payment after the due date still counts while it falls in the statement's month. With
        // dues on 20 February and 20 March, the March statement takes payments of 25 February and
        // 28 March; were March a future month, the window would open at the last second of
        // February and leave out the first.
        const auto inPaymentWindow = [&](Date d) { return d > paymentWindowStart && (d <= paymentDue || env.monthIndex(d) == monthIndex); };
        const TransactionCategory* category = t->category.get();
        // Amounts are stored positive in both lists; the `payment` flag picks the list and tells
        // the reader the sign. The category's icon and colour win over the ones passed in, which
        // serve movements without a category.
        const auto line = [&](QString id, Date date, double amount, bool payment, QString subtitle, const QString& icon, const QString& color) {
            TDCPaymentBreakdownItem item { std::move(id), t->title, std::move(subtitle), date, amount, payment,
                category ? category->icon : icon, category ? category->colorHex : color, t };
            (payment ? payments : charges).append(std::move(item));
        };
        const QString uuid = Text::uuidString(t->id);
        const TransactionType type = t->type();

        // The order of these branches matters: a series is expanded before its type is looked at,
        // and a transfer is caught before the instalment test, so a transfer split in instalments
        // is listed once, on its own date and for its full amount.
        if (t->isFixed) {
            // Normally the walk ends where the next month starts. A future statement extends it to
            // at least three days past the movement's cut-off, so a cut-off near or after the
            // month's end does not lose occurrences.
            Date horizon = env.cal.addingMonths(1, env.startOfMonth(month));
            if (future)
                horizon = std::max(horizon, env.cal.addingDays(3, movementCutoff));
            for (const Date d : FinanceSeries::dates(env, t, horizon, confirmed, includeProjected)) {
                const QString id = QStringLiteral("fixed-") + uuid + QLatin1Char('-') + secondsText(d);
                // A transfer is a charge when it leaves the card and a payment when it reaches it.
                // The payment uses the amount received at the destination, and falls back to the
                // total when none was recorded.
                if (type == TransactionType::transfer) {
                    if (fromCard && inChargeWindow(d))
                        line(id, d, t->totalAmount, false, QStringLiteral("Transferencia fija"), QStringLiteral("arrow.left.arrow.right"),
                            QStringLiteral("#007AFF"));
                    else if (toCard && inPaymentWindow(d))
                        line(id, d, t->destinationAmount.value_or(t->totalAmount), true, QStringLiteral("Abono / Pago fijo"),
                            QStringLiteral("arrow.down.circle.fill"), QStringLiteral("#34C759"));
                } else if (type == TransactionType::income) {
                    if (inPaymentWindow(d))
                        line(id, d, t->totalAmount, true, QStringLiteral("Ingreso fijo / Abono"), QStringLiteral("arrow.down.circle.fill"),
                            QStringLiteral("#34C759"));
                } else if (inChargeWindow(d)) {
                    line(id, d, t->totalAmount, false, QStringLiteral("Gasto fijo recurrente"), QStringLiteral("repeat"), QStringLiteral("#FF9F0A"));
                }
            }
        } else if (type == TransactionType::transfer) {
            const QString id = QStringLiteral("transfer-") + uuid + QLatin1Char('-') + secondsText(t->date);
            if (fromCard && inChargeWindow(t->date))
                line(id, t->date, t->totalAmount, false, QStringLiteral("Transferencia / Cargo"), QStringLiteral("arrow.left.arrow.right"),
                    QStringLiteral("#007AFF"));
            else if (toCard && inPaymentWindow(t->date))
                line(id, t->date, t->destinationAmount.value_or(t->totalAmount), true, QStringLiteral("Pago / Transferencia a tarjeta"),
                    QStringLiteral("arrow.down.circle.fill"), QStringLiteral("#34C759"));
        } else if (t->installments > 1) {
            const bool income = type == TransactionType::income;
            const bool monthGranular = isMonthGranular(t->recurrenceFrequency());
            for (qint64 i = 0; i < t->installments; ++i) {
                const std::optional<double> amount = cardInstallmentAmount(t, i);
                if (!amount)
                    continue;
                // Counted from the plan's first date rather than from the previous instalment, so
                // a day shortened by one short month is not carried into the following ones.
                const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
                if (!d || *d > movementCutoff)
                    continue;
                if (!FinanceSeries::countsOccurrence(env, t, *d, monthGranular, confirmed, includeProjected))
                    continue;
                // Built from the instalment's index rather than its date, so the id stays the same
                // if the plan's date is moved.
                const QString id = QStringLiteral("inst-") + uuid + QLatin1Char('-') + QString::number(i);
                const QString number = QStringLiteral("Cuota %1 de %2").arg(i + 1).arg(t->installments);
                if (income) {
                    if (inPaymentWindow(*d))
                        line(id, *d, *amount, true, number + QStringLiteral(" (Abono)"), QStringLiteral("arrow.down.circle.fill"),
                            QStringLiteral("#34C759"));
                } else if (inChargeWindow(*d)) {
                    line(id, *d, *amount, false, number, QStringLiteral("creditcard.fill"), QStringLiteral("#5856D6"));
                }
            }
        } else if (type == TransactionType::income) {
            if (inPaymentWindow(t->date))
                line(QStringLiteral("single-") + uuid, t->date, t->totalAmount, true,
                    category ? category->name.get() : QStringLiteral("Abono / Devolución"), QStringLiteral("arrow.down.circle.fill"),
                    QStringLiteral("#34C759"));
        } else if (inChargeWindow(t->date)) {
            QString subtitle;
            // The title only chooses the wording here; amount and window are the same for both
            // kinds of confirmed charge.
            if (t->isConfirmedOccurrence)
                subtitle = Text::lowercased(t->title).contains(QStringLiteral("cuota")) ? QStringLiteral("Cuota a plazos confirmada")
                                                                                         : QStringLiteral("Cargo recurrente confirmado");
            else
                subtitle = category ? category->name.get() : QStringLiteral("Compra a 1 exhibición");
            line(QStringLiteral("single-") + uuid, t->date, t->totalAmount, false, subtitle, QStringLiteral("cart.fill"), QStringLiteral("#FF9F0A"));
        }
    }

    const auto newestFirst = [](const TDCPaymentBreakdownItem& a, const TDCPaymentBreakdownItem& b) { return a.date > b.date; };
    // Stable, so movements with the same date keep the order they had in `transactions`.
    std::stable_sort(charges.begin(), charges.end(), newestFirst);
    std::stable_sort(payments.begin(), payments.end(), newestFirst);

    TDCPaymentBreakdown breakdown;
    breakdown.account = card;
    breakdown.targetMonth = month;
    // One second after the previous cut-off, to agree with the charge window, which excludes the
    // cut-off itself.
    breakdown.cycleStartDate = previousCutoff.addingTimeInterval(1);
    breakdown.cutoffDate = cutoff;
    breakdown.paymentDueDate = paymentDue;
    // Asked without unconfirmed occurrences whatever the caller passed. In a future month the
    // result can be negative, a credit carried forward, which then lowers the amount due below.
    // The maps built above are handed on so they are not built twice.
    breakdown.pastUnpaidBalance = debtChainIn(env, card, transactions, month, false, simulation, confirmed, parents).pastUnpaidEntering;
    // The totals must be summed before the lists are moved into the breakdown, as the moved-from
    // lists can no longer be relied on.
    for (const auto& item : charges)
        breakdown.totalCurrentCharges += item.amount;
    for (const auto& item : payments)
        breakdown.totalPayments += item.amount;
    breakdown.currentPeriodCharges = std::move(charges);
    breakdown.currentPeriodPayments = std::move(payments);
    // Payments beyond the debt do not give a negative amount due: charges of 500 and 200 from
    // before, less 800 paid, give 0.
    const double computed = std::max(0.0, breakdown.totalCurrentCharges + breakdown.pastUnpaidBalance - breakdown.totalPayments);
    const auto parts = env.cal.components(month);
    // A simulated payment replaces the computed amount even when it is 0, since only an absent one
    // falls back to `computed`.
    breakdown.customSimulatedPayment = simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt;
    breakdown.finalPaymentDue = breakdown.customSimulatedPayment.value_or(computed);
    return breakdown;
}
