/*
 * Turns a tap on a movement row into one of four outcomes: a card statement breakdown, a prefilled
 * transfer that pays a card, a prefilled entry for a variable estimate, or the detail of a
 * recorded movement. A tap must first pass the guard on recent horizontal drags, whose state lives
 * in m_frame. The cases are tried in that order and the first match ends the handling. Prefilled
 * forms go out through m_presentation, breakdowns and details through m_details.
 */
#include "Engine/Cards/CardStatement.h"
#include "Views/Home/FinanceDashboardViewModel.h"

#include <cmath>

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Movements/MovementRowPresenter.h"

namespace {

// Seconds after a horizontal swipe during which taps on movements are ignored.
constexpr double tapGuardSeconds = 0.35;

} // namespace

QString FinanceDashboardViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, baseCurrencyCode());
}

bool FinanceDashboardViewModel::tapGuardPasses() const
{
    if (m_frame->isDraggingHorizontally())
        return false;
    // Compared in whole microseconds: dates this far from their origin carry a rounding error
    // of about 0.1 µs, which must not move a tap across the boundary.
    const double elapsed = Clock::now().timeIntervalSince(m_frame->lastHorizontalDragTime());
    // Strictly greater: a tap exactly 350000 µs after the last drag is still refused, one at
    // 350001 µs passes. A negative elapsed time, as after the clock is set back, is refused too.
    return std::llround(elapsed * 1e6) > std::llround(tapGuardSeconds * 1e6);
}

void FinanceDashboardViewModel::handleTransactionTap(const VirtualTransaction& occurrence)
{
    if (!tapGuardPasses())
        return;
    if (MovementRowPresenter::isStatementPayment(occurrence)) {
        FinanceAccount* card = occurrence.mockDestinationAccount;
        // Without a linked account, the card is found by its UUID text inside the occurrence's id,
        // so such ids must embed it in the Text::uuidString form. The first account that matches
        // wins.
        if (!card) {
            for (FinanceAccount* account : m_allAccounts) {
                if (occurrence.id.contains(Text::uuidString(account->id))) {
                    card = account;
                    break;
                }
            }
        }
        if (card) {
            // The occurrence's own cutoff month takes precedence; the month selected on screen is
            // only the fallback.
            const Date month = occurrence.targetCutoffMonth.value_or(m_selectedMonth);
            m_details->setSelectedTDCPaymentBreakdown(
                CardStatement::getCreditCardCutoffBreakdown(card, m_allTransactions, month, false, m_simulation.get()));
            return;
        }
        // With no card found, the payment form opens instead. A record supplies its destination
        // and title; without one the destination stays empty and the title is "Pago".
        const FinanceTransaction* record = occurrence.originalTransaction;
        openCardPayment(record ? record->destinationAccount.get() : nullptr, occurrence.amount,
            record ? record->title.get() : QStringLiteral("Pago"));
        return;
    }
    if (occurrence.isVariableEstimate) {
        openAddTransactionForVariable(occurrence);
        return;
    }
    // An occurrence that is neither of the above and has no record behind it ignores the tap.
    if (occurrence.originalTransaction)
        m_details->selectOccurrenceForDetail(occurrence);
}

void FinanceDashboardViewModel::openCardPayment(FinanceAccount* card, double amount, const QString& title)
{
    // Paid today, from an account that can pay it; never the card itself.
    const Date now = Clock::now();
    TransactionConfig prefill;
    prefill.type = TransactionType::transfer;
    prefill.destinationAccount = card;
    prefill.originAccount = engine().cardDebt().cardPaymentOrigin(card, amount, m_allAccounts, m_allTransactions, now, baseCurrencyCode());
    // The amount is the paying account's: the card's figure converted into its currency.
    const QString from = card ? card->currencyCode.get() : QString();
    const QString to = prefill.originAccount ? prefill.originAccount->currencyCode.get() : QString();
    // The amount stays unconverted when either currency is unknown, which includes a null card and
    // no paying account found.
    prefill.amount = from.isEmpty() || to.isEmpty() ? amount : engine().convertShown(amount, from, to);
    prefill.title = title;
    prefill.date = now;
    m_presentation->setTransactionConfig(prefill);
}

void FinanceDashboardViewModel::openAddTransactionForVariable(const VirtualTransaction& occurrence)
{
    const VariableRecurringExpense* expense = nullptr;
    if (occurrence.variableExpenseID) {
        for (const VariableRecurringExpense* candidate : m_variableExpenses) {
            if (candidate->id == *occurrence.variableExpenseID) {
                expense = candidate;
                break;
            }
        }
    }
    TransactionConfig prefill;
    prefill.type = occurrence.type;
    prefill.amount = occurrence.amount;
    // The suffix is removed from a copy, so "Luz (previsión)" is entered as "Luz" and the
    // occurrence keeps its title.
    prefill.title = QString(occurrence.title).remove(QStringLiteral(" (previsión)"));
    // The active dashboard account stands in both when no expense matches the id and when the
    // matching expense has no account.
    prefill.originAccount = expense && expense->account.get() ? expense->account.get() : activeDashboardAccount();
    prefill.category = expense ? expense->category.get() : nullptr;
    prefill.date = occurrence.date;
    m_presentation->setTransactionConfig(prefill);
}
