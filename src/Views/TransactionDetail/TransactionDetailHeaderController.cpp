/*
 * Computes the header card's texts, icon, color and badge from the screen's current subject each
 * time they are read, keeping no copy of its own. When the screen's figures change, the section
 * base calls figuresChanged, which fires the notify signals so that bindings read the values
 * again. Amount and currency are passed on from the screen, while the badge choice is left to the
 * plain function in TransactionDetailFigures. Without a subject the getters still answer, with
 * empty text or the expense look.
 */
#include "Views/TransactionDetail/TransactionDetailHeaderController.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/TextTemplate.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

using namespace TransactionDetailFigures;

TransactionDetailHeaderController::TransactionDetailHeaderController(TransactionDetailViewModel& screen)
    : TransactionDetailSection(screen)
{
}

// Nothing is compared with earlier values, so every property is announced each time. A new
// property derived from the screen needs its signal here, or its bindings keep the old value.
void TransactionDetailHeaderController::figuresChanged()
{
    emit displayTitleChanged();
    emit amountTextChanged();
    emit effectiveCurrencyChanged();
    emit shouldShowCurrencyBadgeChanged();
    emit typePillTextChanged();
    emit typeIconNameChanged();
    emit typeColorNameChanged();
    emit statusBadgeChanged();
    emit statusBadgeTextChanged();
}

QString TransactionDetailHeaderController::displayTitle() const
{
    const FinanceTransaction* t = screen().transaction();
    if (!t)
        return {};
    const std::optional<DetailOccurrence>& occurrence = screen().occurrence();
    // An opened instalment names its position, as in "Title (Cuota 3/12)" before translation. Both
    // numbers must be present; otherwise the title falls back to the number of instalments of the
    // whole purchase.
    if (occurrence && occurrence->currentInstallment && occurrence->totalInstallments)
        return t->title + QStringLiteral(" (")
            + Text::formatted(loc("Cuota %d/%d"), { QString::number(*occurrence->currentInstallment), QString::number(*occurrence->totalInstallments) }) + QStringLiteral(")");
    if (t->installments > 1)
        return t->title + QStringLiteral(" (") + Text::formatted(loc("%d Cuotas"), { QString::number(t->installments) }) + QStringLiteral(")");
    return t->title;
}

QString TransactionDetailHeaderController::amountText() const
{
    // The currency is passed explicitly, so the amount and the currency badge agree on the code.
    return screen().formatCurrency(screen().displayAmount(), screen().effectiveCurrency());
}

QString TransactionDetailHeaderController::effectiveCurrency() const { return screen().effectiveCurrency(); }

bool TransactionDetailHeaderController::shouldShowCurrencyBadge() const { return screen().shouldShowCurrencyBadge(); }

QString TransactionDetailHeaderController::typePillText() const
{
    const FinanceTransaction* t = screen().transaction();
    // The raw value of the type is the translation key, so upper case is applied after the lookup.
    return t ? loc(t->type().rawValue()).toUpper() : QString();
}

QString TransactionDetailHeaderController::typeIconName() const
{
    const FinanceTransaction* t = screen().transaction();
    // A missing subject takes the expense branch, here and in typeColorName, so icon and color
    // stay a matching pair.
    switch (t ? TransactionType::Value(t->type()) : TransactionType::expense) {
    case TransactionType::income:
        return QStringLiteral("arrow.up.circle.fill");
    case TransactionType::transfer:
        return QStringLiteral("arrow.left.arrow.right.circle.fill");
    case TransactionType::expense:
        break;
    }
    return QStringLiteral("arrow.down.circle.fill");
}

QString TransactionDetailHeaderController::typeColorName() const
{
    const FinanceTransaction* t = screen().transaction();
    switch (t ? TransactionType::Value(t->type()) : TransactionType::expense) {
    case TransactionType::income:
        return QStringLiteral("green");
    case TransactionType::transfer:
        return QStringLiteral("blue");
    case TransactionType::expense:
        break;
    }
    return QStringLiteral("red");
}

StatusBadge TransactionDetailHeaderController::statusBadge() const
{
    const FinanceTransaction* t = screen().transaction();
    if (!t)
        return StatusBadge::none;
    const std::optional<DetailOccurrence>& occurrence = screen().occurrence();
    // Either source makes it a forecast: the screen's subject is a variable expense, or the opened
    // occurrence is marked as an estimate.
    const bool forecast = screen().isForecast() || (occurrence && occurrence->isVariableEstimate);
    return TransactionDetailFigures::statusBadge(forecast, screen().isPendingConfirmation(), t->isFixed, t->installments, t->isAutomated);
}

QString TransactionDetailHeaderController::statusBadgeText() const
{
    switch (statusBadge()) {
    case StatusBadge::forecast:
        return loc("Previsión variable");
    case StatusBadge::pending:
        return loc("Por confirmar");
    case StatusBadge::recurring:
        return loc("Recurrente");
    case StatusBadge::automatic:
        return loc("Automático");
    case StatusBadge::installments:
        // The subject is not null here: statusBadge gives `installments` only after finding a
        // movement.
        return Text::formatted(loc("%d Cuotas"), { QString::number(screen().transaction()->installments) });
    case StatusBadge::none:
        break;
    }
    return {};
}

#include "moc_TransactionDetailHeaderController.cpp"
