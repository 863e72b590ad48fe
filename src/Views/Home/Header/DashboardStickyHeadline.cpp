/*
 * Decides the compact header's texts, tones and line visibility from an Input alone, keeping no
 * state, so equal inputs give equal results. Without an active type, decide() formats the screen's
 * totals and returns early. Otherwise it writes the account's income and expense first, then
 * branches by type: cards fill in captions and a pending payment, while loans and the remaining
 * types show the projected balance.
 */
#include "Views/Home/Header/DashboardStickyHeadline.h"

#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"

namespace DashboardStickyHeadline {

QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::red:
        return QStringLiteral("red");
    case Tone::green:
        return QStringLiteral("green");
    case Tone::yellow:
        return QStringLiteral("yellow");
    case Tone::orange:
        return QStringLiteral("orange");
    case Tone::primary:
        // Primary shares the final return, which also answers for a value outside the enumeration.
        break;
    }
    return QStringLiteral("primary");
}

double cardPayment(const ActiveAccountSummary& summary, bool simulated, double amountDue)
{
    // With nothing pending and 500 due, a simulated card gives 0 and any other card gives 500: the
    // simulation's zero is a real answer, not a gap to fill.
    if (simulated || summary.pendingPayment > 0)
        return summary.pendingPayment;
    return amountDue;
}

Result decide(const Input& in)
{
    Result out;
    const bool accrual = in.basis == AccountingBasis::accrual;
    out.expenseSymbol = QStringLiteral("arrow.down.circle.fill");

    if (!in.activeType) {
        const QString& code = in.baseCurrencyCode;
        out.headlineTitle = in.mainHeaderTitle;
        out.headlineAmountText = Currency::format(in.mainHeaderAmount, code);
        out.headlineTone = in.mainHeaderAmount < 0 ? Tone::red : Tone::primary;
        // Accrual shows the full totals, cash only the completed part.
        out.incomeText = Currency::format(accrual ? in.totalIncome : in.completedIncome, code);
        out.expenseText = Currency::format(accrual ? in.totalExpense : in.completedExpense, code);
        out.pendingPaymentText = Currency::format(0, code);
        return out;
    }

    const QString& code = in.accountCurrencyCode.isEmpty() ? in.baseCurrencyCode : in.accountCurrencyCode;
    const ActiveAccountSummary& s = in.summary;
    out.incomeText = Currency::format(s.income, code);
    out.expenseText = Currency::format(accrual ? s.totalProjectedExpense : s.expense, code);

    switch (*in.activeType) {
    case AccountType::credit: {
        out.isActiveCreditCard = true;
        out.isSimulatedCard = in.cardSimulated;
        // Exactly one of these two flags is set for a card, so the pending payments and the income
        // line take turns with the basis.
        out.showsPendingPayments = !accrual;
        out.showsIncomeLine = accrual;
        out.pendingPaymentText = Currency::format(cardPayment(s, in.cardSimulated, in.amountDue), code);
        if (accrual) {
            out.headlineTitle = loc(QStringLiteral("Gastos confirmados"));
            out.headlineAmountText = Currency::format(s.confirmedExpense, code);
            // Simulation wins over the amount: a simulated card is yellow even at 0, while a plain
            // one turns red only above 0.
            out.headlineTone = in.cardSimulated ? Tone::yellow : s.confirmedExpense > 0 ? Tone::red : Tone::primary;
            out.incomeCaption = loc(QStringLiteral("Abonos: "));
            out.expenseCaption = loc(QStringLiteral("Total proyectado: "));
            out.incomeTone = in.cardSimulated ? Tone::yellow : Tone::green;
            out.expenseTone = in.cardSimulated ? Tone::yellow : Tone::red;
        } else {
            out.headlineTitle = loc(QStringLiteral("Pagos realizados"));
            // In cash, the card's income is what has been paid into it, so the headline repeats
            // the amount in incomeText.
            out.headlineAmountText = Currency::format(s.income, code);
            out.headlineTone = in.cardSimulated ? Tone::yellow : s.income > 0 ? Tone::green : Tone::primary;
            out.expenseCaption = loc(QStringLiteral("Pagos pendientes: "));
            out.expenseTone = in.cardSimulated ? Tone::yellow : Tone::orange;
            out.expenseSymbol = QStringLiteral("clock.fill");
            out.expenseSymbolTone = Tone::orange;
        }
        // Returns instead of breaking, because the code after the switch would overwrite the
        // pending payment with a formatted 0.
        return out;
    }
    case AccountType::loan: {
        // The sign is dropped for display: a balance of -1200 reads as a debt of 1200 in red, and
        // exactly 0 stays primary.
        const double debt = std::fabs(in.projectedBalance);
        out.headlineTitle = loc(QStringLiteral("Deuda al cierre"));
        out.headlineAmountText = Currency::format(debt, code);
        out.headlineTone = debt > 0 ? Tone::red : Tone::primary;
        break;
    }
    default:
        out.headlineTitle = loc(QStringLiteral("Balance al cierre"));
        out.headlineAmountText = Currency::format(in.projectedBalance, code);
        out.headlineTone = in.projectedBalance < 0 ? Tone::red : Tone::primary;
        break;
    }
    out.pendingPaymentText = Currency::format(0, code);
    return out;
}

} // namespace DashboardStickyHeadline
