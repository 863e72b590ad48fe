// What the movement detail's cards and dialogs read: the rows of the details card, the items
// of the actions card, the category handed to its editor, and the dialogs' texts.
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/TransactionDetail/TransactionDetailCards.h"

// Gathers the screen's state into one input and leaves the choice of buttons to
// TransactionDetailCards::actionItems. Each item is turned into a map so that QML can read it. The
// list is empty once the record is gone.
QVariantList TransactionDetailViewModel::actionButtons() const
{
    QVariantList out;
    const FinanceTransaction* t = transaction();
    if (!t)
        return out;
    TransactionDetailCards::ActionInputs in;
    in.movement = t;
    in.isForecast = isForecast();
    in.isPendingConfirmation = isPendingConfirmation();
    in.isConfirmationDueOrPast = isConfirmationDueOrPast();
    in.isPaidThisMonth = isPaidThisMonth();
    in.targetOccurrenceDateString = targetOccurrenceDateString();
    in.installmentCount = installmentCount();
    in.onCredit = isOnCreditCard();
    in.busy = m_busy;
    in.now = Clock::now();
    for (const TransactionDetailCards::ActionItem& item : TransactionDetailCards::actionItems(in, Calendar::current()))
        out.append(item.toMap());
    return out;
}

QVariantList TransactionDetailViewModel::detailRows() const
{
    QVariantList out;
    const FinanceTransaction* t = transaction();
    if (!t)
        return out;
    TransactionDetailCards::DetailInputs in;
    in.movement = t;
    // A forecast's category, account, frequency and end date come from the expense record, not
    // from its in-memory movement. The check on t is the only guard before m_variableExpense is
    // dereferenced, so transaction() has to return null once that expense is gone. The destination
    // account stays unset for a forecast.
    if (isForecast()) {
        in.category = m_variableExpense->category.get();
        in.account = m_variableExpense->account.get();
        in.isForecast = true;
        in.forecastFrequency = m_variableExpense->recurrenceFrequency();
        in.forecastEndDate = m_variableExpense->endDate;
    } else {
        in.category = t->category.get();
        in.account = t->account.get();
        in.destinationAccount = t->destinationAccount.get();
    }
    in.displayDate = displayDate();
    // Without an occurrence the scheduled date stays unset, and the rows have displayDate alone to
    // go by.
    if (m_occurrence)
        in.occurrenceScheduledDate = m_occurrence->scheduledDate;
    in.effectiveCurrency = effectiveCurrency();
    in.shouldShowCurrencyBadge = shouldShowCurrencyBadge();
    in.installment = installmentMetrics();
    in.fixed = fixedMetrics();
    in.now = Clock::now();
    // The rows get their amount texts through this callback, so they use the same currency
    // fallback as the rest of the screen.
    in.formatCurrency = [this](double amount, std::optional<QString> code) { return formatCurrency(amount, code); };
    for (const TransactionDetailCards::DetailRow& row : TransactionDetailCards::detailRows(in, Calendar::current()))
        out.append(row.toMap());
    return out;
}

// An empty string means that no category is being edited.
QString TransactionDetailViewModel::categoryToEditId() const { return m_categoryToEdit ? Text::uuidString(*m_categoryToEdit) : QString(); }

void TransactionDetailViewModel::editCategory()
{
    const FinanceTransaction* t = transaction();
    const TransactionCategory* category = isForecast() ? (m_variableExpense ? m_variableExpense->category.get() : nullptr)
                                                       : (t ? t->category.get() : nullptr);
    // An empty m_categoryToEdit compares unequal to any id, so the first request passes. Asking
    // again for the category already being edited returns without a signal.
    if (!category || m_categoryToEdit == category->id)
        return;
    m_categoryToEdit = category->id;
    emit dialogsChanged();
}

void TransactionDetailViewModel::clearCategoryToEdit()
{
    // Clearing twice emits one signal, so a repeated close does not make the dialogs read their
    // state again.
    if (!m_categoryToEdit)
        return;
    m_categoryToEdit.reset();
    emit dialogsChanged();
}

// --- Dialog texts ---

QString TransactionDetailViewModel::deleteConfirmationMessage() const
{
    // A one-off movement gets this sentence alone. A series or a purchase adds what else goes with
    // it, because deleteTransactionRecord also removes the dependents.
    QString message = loc("Esta acción borrará permanentemente este movimiento de tu historial.");
    if (isSeries())
        message += QLatin1Char(' ') + loc("También se borrarán los pagos ya confirmados de esta serie.");
    else if (isPurchase())
        message += QLatin1Char(' ') + loc("También se borrarán las cuotas confirmadas y los adelantos de esta compra.");
    return message;
}

QString TransactionDetailViewModel::variableDeleteMessage() const
{
    // The name is empty once the expense is gone, and the question is still built around it.
    const QString name = m_variableExpense ? m_variableExpense->name : QString();
    return Text::formatted(loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer."), { name });
}

QString TransactionDetailViewModel::stopFromTargetText() const
{
    // On the target day itself this choice would equal stopping today, since stopRecurring cuts
    // both dates to the start of the day. The empty text marks that there is no separate choice to
    // offer.
    if (Calendar::current().isSameDay(targetOccurrenceDate(), Clock::now()))
        return {};
    return Text::formatted(loc("Detener desde %@"), { targetOccurrenceDateString() });
}

// The occurrence's own total wins over the stored count. A stored count of 0 or 1 gives 1, so
// callers can test for more than 1 to recognise an instalment.
int TransactionDetailViewModel::installmentCount() const
{
    if (m_occurrence && m_occurrence->totalInstallments)
        return *m_occurrence->totalInstallments;
    const FinanceTransaction* t = transaction();
    return t && t->installments >= 2 ? t->installments : 1;
}

bool TransactionDetailViewModel::isOnCreditCard() const
{
    const FinanceTransaction* t = transaction();
    if (!t || isForecast())
        return false;
    // Either side counts: a charge made on the card, or a movement whose destination is the card.
    if (t->account && t->account->type() == AccountType::credit)
        return true;
    return t->destinationAccount && t->destinationAccount->type() == AccountType::credit;
}

// An instalment shows the movement's plain title, without the instalment number that
// confirmPayment adds to the booked record.
QString TransactionDetailViewModel::confirmDateTitle() const
{
    const FinanceTransaction* t = transaction();
    if (t && installmentCount() > 1)
        return t->title;
    return loc("Fecha de Confirmación");
}

QString TransactionDetailViewModel::confirmDateMessage() const
{
    const FinanceTransaction* t = transaction();
    // The card case is tested first because its text explains a charge to the card, not money
    // leaving an account. Instalments outside a card go on to the income test, and a missing
    // movement ends with the expense text.
    if (installmentCount() > 1 && isOnCreditCard())
        return loc("Confirmarás que esta cuota se cargó a tu tarjeta en la fecha seleccionada. Esto no significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.");
    if (t && t->type() == TransactionType::income)
        return loc("Confirmarás el ingreso de dinero en la fecha seleccionada, sumándolo a tu cuenta o efectivo.");
    return loc("Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo.");
}

// Names the day confirmToday will book, while scheduledButtonText names the day used by
// confirmScheduled.
QString TransactionDetailViewModel::todayButtonText() const { return Text::formatted(loc("Hoy (%@)"), { formattedCapitalizedMonth(Clock::now()) }); }

QString TransactionDetailViewModel::scheduledButtonText() const { return Text::formatted(loc("Programada (%@)"), { targetOccurrenceDateString() }); }

QString TransactionDetailViewModel::advanceAlertTitle() const
{
    const FinanceTransaction* t = transaction();
    if (t && installmentCount() > 1)
        return t->title;
    // A missing movement falls back to the payment wording.
    return t && t->type() == TransactionType::income ? loc("Anticipar Cobro") : loc("Anticipar Pago");
}

// Follows the same order of cases as confirmDateMessage, but names today in each text, because
// accepting the advance books the occurrence on the current day and not on its planned one.
QString TransactionDetailViewModel::advanceAlertMessage() const
{
    const FinanceTransaction* t = transaction();
    const QString today = formattedCapitalizedMonth(Clock::now());
    if (installmentCount() > 1 && isOnCreditCard())
        return Text::formatted(loc("Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (%@). No significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo."), { today });
    if (t && t->type() == TransactionType::income)
        return Text::formatted(loc("Confirmarás el ingreso de dinero el día de hoy (%@), sumándolo a tu cuenta o efectivo."), { today });
    return Text::formatted(loc("Confirmarás el desembolso de dinero el día de hoy (%@), descontándolo de tu cuenta o efectivo."), { today });
}
