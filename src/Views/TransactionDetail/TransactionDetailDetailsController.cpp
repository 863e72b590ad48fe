/*
 * Gathers what the details card needs from the screen, has TransactionDetailCards choose the rows
 * and hands them on as maps. It also remembers which category was asked to be edited, as an id
 * that editCategory sets and clearCategoryToEdit drops.
 */
#include "Views/TransactionDetail/TransactionDetailDetailsController.h"

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/TransactionDetail/TransactionDetailCards.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

TransactionDetailDetailsController::TransactionDetailDetailsController(TransactionDetailViewModel& screen)
    : TransactionDetailSection(screen)
{
}

// Rows are built afresh on each call, and without a movement the list is empty. The inputs borrow
// raw pointers and a reference to the screen, so they must not outlive this call.
QVariantList TransactionDetailDetailsController::detailRows() const
{
    QVariantList out;
    const TransactionDetailViewModel& s = screen();
    const FinanceTransaction* t = s.transaction();
    if (!t)
        return out;
    TransactionDetailCards::DetailInputs in;
    in.movement = t;
    // A forecast takes its category and account from the variable expense, though the movement is
    // still passed along. Its destination account stays null.
    if (s.isForecast()) {
        const VariableRecurringExpense* e = s.variableExpense();
        in.category = e->category.get();
        in.account = e->account.get();
        in.isForecast = true;
        in.forecastFrequency = e->recurrenceFrequency();
        in.forecastEndDate = e->endDate;
    } else {
        in.category = t->category.get();
        in.account = t->account.get();
        in.destinationAccount = t->destinationAccount.get();
    }
    in.displayDate = s.displayDate();
    if (s.occurrence())
        in.occurrenceScheduledDate = s.occurrence()->scheduledDate;
    in.effectiveCurrency = s.effectiveCurrency();
    in.shouldShowCurrencyBadge = s.shouldShowCurrencyBadge();
    in.installment = s.installmentMetrics();
    in.fixed = s.fixedMetrics();
    in.now = Clock::now();
    in.formatCurrency = [&s](double amount, std::optional<QString> code) { return s.formatCurrency(amount, code); };
    for (const TransactionDetailCards::DetailRow& row : TransactionDetailCards::detailRows(in, Calendar::current()))
        out.append(row.toMap());
    return out;
}

QString TransactionDetailDetailsController::categoryToEditId() const
{
    return m_categoryToEdit ? Text::uuidString(*m_categoryToEdit) : QString();
}

void TransactionDetailDetailsController::editCategory()
{
    const TransactionDetailViewModel& s = screen();
    const FinanceTransaction* t = s.transaction();
    const VariableRecurringExpense* e = s.variableExpense();
    // Follows the same choice of source as detailRows, so the category edited is the one handed to
    // the card.
    const TransactionCategory* category = s.isForecast() ? (e ? e->category.get() : nullptr) : (t ? t->category.get() : nullptr);
    // An empty optional equals no id, so a first request always passes. Asking again for the same
    // category emits nothing until clearCategoryToEdit has run, so whoever handles the request
    // must clear it.
    if (!category || m_categoryToEdit == category->id)
        return;
    m_categoryToEdit = category->id;
    emit categoryToEditChanged();
}

void TransactionDetailDetailsController::clearCategoryToEdit()
{
    if (!m_categoryToEdit)
        return;
    m_categoryToEdit.reset();
    emit categoryToEditChanged();
}

#include "moc_TransactionDetailDetailsController.cpp"
