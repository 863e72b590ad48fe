/*
 * Turns the occurrences handed over at construction into one budget's rows and figures.
 * recompute() renews the filtered list, the total and the rows together, then emits changed().
 * Store, rate, base currency and masking changes all lead back to it. The text getters combine
 * that stored total with the budget, fetched anew by its id, so they have fallbacks for a budget
 * that is no longer found. A tapped row opens a detail object owned here, and closeDetail() is the
 * one way it is let go.
 */
#include "Views/Budgets/BudgetDetailSheet/BudgetDetailSheetModel.h"

#include <algorithm>
#include <cmath>

#include "Engine/BudgetRules.h"
#include "Engine/FinanceManager.h"
#include "Intents/GetBalanceIntent.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Budgets/BudgetsView/BudgetItemRowRules.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

BudgetDetailSheetModel::BudgetDetailSheetModel(const FinanceManager& engine, ModelContext& context, Budget* budget, Date selectedMonth,
    QList<VirtualTransaction> virtualTransactions, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_monthName(monthNameOf(selectedMonth))
    , m_occurrences(std::move(virtualTransactions))
{
    // Set before anything reads the handle: the rates connection below and recompute() both go
    // through m_engine.get().
    m_engine.set(engine);
    if (budget)
        m_budgetId = budget->id;
    m_rows = new FigureRowsModel({ "occurrenceId", "title", "dateText", "amountText", "icon", "isPending" }, this);
    // One relevant name is enough to recompute; a change that touches only other record types
    // leaves the list and figures as they are.
    connect(&m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
        static const QStringList relevant { QStringLiteral("Budget"), QStringLiteral("TransactionCategory"),
            QStringLiteral("FinanceTransaction"), QStringLiteral("FinanceAccount") };
        if (std::any_of(names.cbegin(), names.cend(), [](const QString& n) { return relevant.contains(n); }))
            recompute();
    });
    connect(&m_engine.get().exchangeRates(), &ExchangeRateService::ratesChanged, this, &BudgetDetailSheetModel::recompute);
    ServicesLookup::followMasking(*this, [this] { recompute(); });
    // Fills the rows and the total before the constructor returns. No outside object can be
    // connected to changed() yet, so the first values are simply read.
    recompute();
}

BudgetDetailSheetModel::~BudgetDetailSheetModel() = default;

void BudgetDetailSheetModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &BudgetDetailSheetModel::recompute);
}

// A missing budget, or one without a category, gives an empty list and not the expenses that have
// no category.
QList<VirtualTransaction> BudgetDetailSheetModel::filtered(const Budget* budget, const QList<VirtualTransaction>& occurrences)
{
    QList<VirtualTransaction> out;
    const TransactionCategory* category = budget ? budget->category.get() : nullptr;
    if (!category)
        return out;
    for (const VirtualTransaction& occurrence : occurrences) {
        // The null test must come before the category is read. recompute() relies on it too: it
        // dereferences originalTransaction of each kept occurrence without testing again.
        const FinanceTransaction* record = occurrence.originalTransaction;
        if (occurrence.type != TransactionType::expense || !record || record->category.get() != category
            || BudgetRules::isBudgetEntry(occurrence))
            continue;
        out.append(occurrence);
    }
    // The comparison is turned round to put later dates first, and the stable sort keeps equal
    // dates in the order they came in: days 5, 9a, 9b become 9a, 9b, 5.
    std::stable_sort(out.begin(), out.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) { return b.date < a.date; });
    return out;
}

QString BudgetDetailSheetModel::monthNameOf(Date month)
{
    return GetBalanceIntent::capitalizedWords(GetBalanceIntent::monthText(month));
}

Budget* BudgetDetailSheetModel::budget() const
{
    return m_context.fetchById<Budget>(m_budgetId);
}

void BudgetDetailSheetModel::recompute()
{
    ++m_computations;
    const Budget* b = budget();
    m_filtered = filtered(b, m_occurrences);
    // Each amount in the base currency before adding, as the budgets screen's spending.
    const QString base = m_settings.get().baseCurrencyCode();
    const FinanceManager& engine = m_engine.get();
    // Pending and later occurrences are listed; the total is what the engine counts as spent.
    m_totalSpent = engine.summaries().spendingOf(m_filtered, m_context.fetch<FinanceTransaction>(), base).total;
    QList<QVariantMap> rows;
    rows.reserve(m_filtered.size());
    for (const VirtualTransaction& occurrence : std::as_const(m_filtered)) {
        // The sign is chosen after conversion: 120 reads "-" before the formatted 120, -50 reads
        // "+" before the formatted 50, and exactly 0 takes "-".
        const double amount = engine.convert(occurrence.amount, FinanceBalances::amountCurrency(occurrence.originalTransaction, base), base);
        const TransactionCategory* category = occurrence.originalTransaction->category.get();
        // A refund (negative amount) reads "+" and its magnitude, never a doubled sign.
        const QString sign = amount < 0 ? QStringLiteral("+") : QStringLiteral("-");
        rows.append({
            { QStringLiteral("occurrenceId"), occurrence.id },
            { QStringLiteral("title"), occurrence.title },
            { QStringLiteral("dateText"), formattedCapitalizedMonth(occurrence.date) },
            { QStringLiteral("amountText"), sign + format(std::abs(amount)) },
            { QStringLiteral("icon"), category ? category->icon.get() : QStringLiteral("dollarsign.circle.fill") },
            { QStringLiteral("isPending"), occurrence.isPendingConfirmation },
        });
    }
    // The rows are replaced before changed() goes out, so whoever reacts to the signal reads rows
    // and figures of the same computation.
    m_rows->setRows(rows);
    emit changed();
}

QString BudgetDetailSheetModel::format(double amount) const
{
    return Currency::format(amount, m_settings.get().baseCurrencyCode());
}

QString BudgetDetailSheetModel::title() const
{
    const Budget* b = budget();
    const TransactionCategory* category = b ? b->category.get() : nullptr;
    return category ? category->name.get() : QStringLiteral("Presupuesto");
}

QString BudgetDetailSheetModel::icon() const
{
    const Budget* b = budget();
    return b ? BudgetItemRowRules::icon(*b) : QString();
}

QString BudgetDetailSheetModel::colorHex() const
{
    const Budget* b = budget();
    return b ? BudgetItemRowRules::colorHex(*b) : QStringLiteral("#FF9F0A");
}

// A budget that is not found counts as a limit of 0, so any spending above 0 then shows as over
// the limit.
double BudgetDetailSheetModel::monthlyLimit() const
{
    const Budget* b = budget();
    return b ? b->monthlyLimit : 0;
}

QString BudgetDetailSheetModel::limitText() const
{
    return format(monthlyLimit());
}

QString BudgetDetailSheetModel::spentText() const
{
    return format(m_totalSpent);
}

// Not clamped at 0: a limit of 500 with 620 spent formats -120, the same case in which
// remainingIsNegative() is true.
QString BudgetDetailSheetModel::remainingText() const
{
    return format(monthlyLimit() - m_totalSpent);
}

QString BudgetDetailSheetModel::movementsHeader() const
{
    return loc("Movimientos (") + QString::number(m_filtered.size()) + QLatin1Char(')');
}

// An unknown id returns before closeDetail(), so a detail that is already open stays.
void BudgetDetailSheetModel::selectOccurrence(const QString& occurrenceId)
{
    const auto it = std::find_if(m_filtered.cbegin(), m_filtered.cend(), [&](const VirtualTransaction& v) { return v.id == occurrenceId; });
    if (it == m_filtered.cend() || !it->originalTransaction)
        return;
    // The earlier detail is released first, so at most one is held. Replacing one emits
    // detailChanged() twice: with null, then with the new object.
    closeDetail();
    m_detail = new TransactionDetailViewModel(m_context, it->originalTransaction, *it, this);
    TransactionDetailViewModel* opened = m_detail;
    // The captured pointer is compared with the current one so that a late signal from a replaced
    // detail cannot close its successor.
    connect(opened, &TransactionDetailViewModel::dismissedChanged, this, [this, opened] {
        if (opened == m_detail && opened->isDismissed())
            closeDetail();
    });
    emit detailChanged();
}

void BudgetDetailSheetModel::closeDetail()
{
    if (!m_detail)
        return;
    // Deletion is deferred because this can run inside the detail's own dismissedChanged signal,
    // where deleting it at once would destroy the sender mid-emission.
    m_detail->deleteLater();
    m_detail = nullptr;
    emit detailChanged();
}

void BudgetDetailSheetModel::edit()
{
    emit editRequested();
}

void BudgetDetailSheetModel::close()
{
    // The detail goes first, so listeners of closeRequested() find none open.
    closeDetail();
    emit closeRequested();
}

#include "moc_BudgetDetailSheetModel.cpp"
