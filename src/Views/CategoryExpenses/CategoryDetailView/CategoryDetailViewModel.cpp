/*
 * Turns the occurrences handed to setContent() into display rows and tracks which of them is open
 * in the detail. rows() is built anew on each read from listed(), which filters and sorts a copy
 * and leaves the stored list in its original order. The selection is a copy of an occurrence, so
 * it does not point into that list.
 */
#include "Views/CategoryExpenses/CategoryDetailView/CategoryDetailViewModel.h"

#include <algorithm>

#include "Engine/BudgetRules.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpenses.h"

CategoryDetailViewModel::CategoryDetailViewModel(QObject* parent) : QObject(parent) {}

void CategoryDetailViewModel::setContent(const QString& categoryName, const QString& categoryColor,
    const QList<VirtualTransaction>& transactions)
{
    m_name = categoryName;
    m_color = categoryColor;
    m_transactions = transactions;
    emit contentChanged();
    // The selection belongs to the previous content; keeping it would leave the detail of a
    // movement open that the new list may not hold.
    if (m_selected) {
        m_selected.reset();
        emit selectionChanged();
    }
}

QList<VirtualTransaction> CategoryDetailViewModel::listed() const
{
    QList<VirtualTransaction> out;
    for (const VirtualTransaction& t : m_transactions)
        if (!BudgetRules::isBudgetEntry(t))
            out.append(t);
    // Movements with equal dates keep the order in which they were handed in.
    std::stable_sort(out.begin(), out.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date > b.date; });
    return out;
}

QVariantList CategoryDetailViewModel::rows() const
{
    const QString base = m_settings.get().baseCurrencyCode();
    QVariantList out;
    for (const VirtualTransaction& t : listed()) {
        const FinanceTransaction* record = t.originalTransaction;
        // Amounts appear in the movement's own currency, unconverted. With MXN as base, a USD
        // movement is marked "USD" while an MXN one gets an empty mark.
        const QString code = record ? CategoryExpenses::movementCurrency(*record, base) : base;
        const TransactionCategory* category = record ? record->category.get() : nullptr;
        out.append(QVariantMap {
            { QStringLiteral("id"), t.id },
            { QStringLiteral("title"), t.title },
            { QStringLiteral("dateText"), formattedCapitalizedMonth(t.date) },
            { QStringLiteral("amountText"), Currency::format(t.amount, code) },
            { QStringLiteral("isForecast"), t.isVariableEstimate },
            { QStringLiteral("currencyMark"), code != base ? code : QString() },
            { QStringLiteral("icon"), category ? category->icon.get() : QStringLiteral("dollarsign.circle.fill") },
            { QStringLiteral("opensDetail"), record != nullptr },
        });
    }
    return out;
}

void CategoryDetailViewModel::selectRow(const QString& id)
{
    for (const VirtualTransaction& t : m_transactions) {
        if (t.id != id)
            continue;
        // An earlier selection survives a tap on such a row, and no signal is sent.
        if (!t.originalTransaction)
            return;
        m_selected = t;
        emit selectionChanged();
        return;
    }
}

void CategoryDetailViewModel::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectionChanged();
}

#include "moc_CategoryDetailViewModel.cpp"
