/*
 * Condenses the view model's inputs into hashes and strings that can be compared to tell whether
 * something changed. The store revisions open both the input signature and the engine key; the
 * first goes on with the screen's live settings, the second with the values carried by a task and
 * the current minute. The liquidity signature is built from the data itself and kept beside the
 * revisions it was made at. These methods only build or compare values; they start no calculation
 * of the dashboard.
 */
#include "Views/Home/FinanceDashboardViewModel.h"

#include <cmath>

#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/DashboardSignatures.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"

// The signatures of the screen's inputs: the recompute runs only when its signature moves, and
// the risk check only when the movements, accounts or variable items changed.

namespace {

// The store's revisions, as the signatures list them.
QStringList revisionTexts(const FinanceDashboardViewModel::StoreRevisions& r, qint64 storeRevision)
{
    // Both inputSignature and engineKey start from this list, so a revision counter added here
    // reaches the two of them.
    return { QString::number(r.transactions), QString::number(r.accounts), QString::number(r.variableExpenses),
        QString::number(r.budgets), QString::number(r.categories), QString::number(storeRevision) };
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

qint64 FinanceDashboardViewModel::transactionsHash() const
{
    return DashboardSignatures::transactions(m_allTransactions);
}

qint64 FinanceDashboardViewModel::accountsHash() const
{
    return DashboardSignatures::accounts(m_allAccounts);
}

qint64 FinanceDashboardViewModel::variableExpensesHash() const
{
    return DashboardSignatures::variableExpenses(m_variableExpenses);
}

qint64 FinanceDashboardViewModel::budgetsHash() const
{
    return DashboardSignatures::budgets(m_budgets);
}

QString FinanceDashboardViewModel::categoriesSignature() const
{
    // Only id, icon, colour and name take part, so a change to another field of a category leaves
    // this text as it was. The order of the list counts: the same categories in another order give
    // another signature.
    QStringList parts;
    parts.reserve(m_allCategories.size());
    for (const TransactionCategory* c : m_allCategories) {
        parts.append(Text::uuidString(c->id) + QLatin1Char('-') + c->icon + QLatin1Char('-') + c->colorHex + QLatin1Char('-')
            + c->name);
    }
    return parts.join(QLatin1Char('|'));
}

bool FinanceDashboardViewModel::hasLiquidityChanges() const
{
    return hasLiquidityChanges(liquidityDataSignature());
}

bool FinanceDashboardViewModel::hasLiquidityChanges(const QString& signature) const
{
    // A last check date of 0 counts as changed whatever the signatures say.
    return lastLiquidityCheckDate() == 0 || signature != lastLiquidityCheckHash();
}

QString FinanceDashboardViewModel::liquidityDataSignature() const
{
    return DashboardSignatures::liquidityData(m_allTransactions, m_allAccounts, m_variableExpenses);
}

const QString& FinanceDashboardViewModel::storedLiquidityDataSignature() const
{
    // Rebuilt only when nothing is kept or m_revisions has moved, so an edit that leaves the
    // revisions alone is not noticed here. The returned reference points into the kept pair: a
    // caller that needs the text beyond a later call must copy it.
    if (!m_storedLiquiditySignature || m_storedLiquiditySignature->first != m_revisions)
        m_storedLiquiditySignature.emplace(m_revisions, liquidityDataSignature());
    return m_storedLiquiditySignature->second;
}

QString FinanceDashboardViewModel::inputSignature() const
{
    const Calendar cal = Calendar::current();
    // The range ends are cut to the start of their day, so 09:00 and 18:00 on one date give the
    // same text. They take part outside range mode too. A missing pending account leaves an empty
    // slot, which keeps the later fields in place.
    const QStringList parts = revisionTexts(m_revisions, m_storeRevision) + QStringList {
        DashboardDerived::secondsText(m_selectedMonth),
        basis().rawValue(),
        boolText(showVariableEstimates()),
        boolText(includeVariableIncomeInAccrual()),
        boolText(m_isDateRangeMode),
        DashboardDerived::secondsText(cal.startOfDay(m_startDate)),
        DashboardDerived::secondsText(cal.startOfDay(m_endDate)),
        QString::number(DashboardSignatures::simulation(m_simulation->simulatedPayments())),
        m_pendingTargetAccountId ? Text::uuidString(*m_pendingTargetAccountId) : QString(),
        // The base currency changes every converted total.
        baseCurrencyCode(),
    };
    return parts.join(QLatin1Char('_'));
}

QString FinanceDashboardViewModel::engineKey(const RecomputeTask& task) const
{
    // The engine reads the clock: a result holds for the minute it was made in.
    const qint64 minute = qint64(std::floor(Date::now().timeIntervalSinceReferenceDate() / 60));
    // Month, range, flags, basis and currency come from the task, while revisions and simulated
    // payments are read from the view model at the moment of the call. The key therefore has to be
    // made while those still match the task. The request must carry both a start and an end date,
    // since they are dereferenced without a test. Two calls at 60 s and 119 s share minute 1; at
    // 120 s the key changes.
    const QStringList parts = revisionTexts(m_revisions, m_storeRevision) + QStringList {
        DashboardDerived::secondsText(task.request.month),
        boolText(task.request.isDateRangeMode),
        DashboardDerived::secondsText(*task.request.startDate),
        DashboardDerived::secondsText(*task.request.endDate),
        boolText(task.request.showVariableEstimates),
        boolText(task.request.includeVariableIncomeInAccrual),
        task.request.basis.rawValue(),
        QString::number(DashboardSignatures::simulation(m_simulation->simulatedPayments())),
        task.request.baseCurrencyCode,
        QString::number(minute),
    };
    return parts.join(QLatin1Char('_'));
}
