/*
 * Stateless rules behind a budget row: the category's look and name win over the budget's own, and
 * progress() feeds bar(), which does the clamping.
 */
#include "Views/Budgets/BudgetsView/BudgetItemRowRules.h"

#include <algorithm>

#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "UI/HexColor.h"

BudgetItemRowRules::BudgetItemRowRules(QObject* parent)
    : QObject(parent)
{
}

// The test avoids dividing by a limit of 0. Overspending stays visible in the result: 150 of 100
// gives 1.5.
double BudgetItemRowRules::progress(double spent, double limit)
{
    return limit > 0 ? spent / limit : 0;
}

QString BudgetItemRowRules::colorHex(const Budget& budget)
{
    const TransactionCategory* category = budget.category.get();
    return category ? category->colorHex.get() : budget.colorHex;
}

QString BudgetItemRowRules::icon(const Budget& budget)
{
    const TransactionCategory* category = budget.category.get();
    return category ? category->icon.get() : budget.icon;
}

QString BudgetItemRowRules::title(const Budget& budget)
{
    const TransactionCategory* category = budget.category.get();
    return category ? category->name.get() : QStringLiteral("Sin Categoría");
}

bool BudgetItemRowRules::contentIsDark(const QString& colorHex, bool overBudget)
{
    return !overBudget && HexColor::isLight(colorHex);
}

// Width 348 at 0.4 gives a fill of 48 + 300 * 0.4 = 168 and room for 170, so the amounts stay
// outside. Width 200 at 0.2 fills 78.4 and leaves 111.6, below 125, so they go inside.
BudgetItemRowRules::Bar BudgetItemRowRules::bar(double progress, double width)
{
    const double p = std::min(std::max(progress, 0.0), 1.0);
    Bar out;
    out.fillWidth = barHeight + (width - barHeight) * p;
    out.room = width - out.fillWidth - 10;
    out.amountsInside = p > 0.45 || out.room < 125;
    return out;
}

QVariantMap BudgetItemRowRules::barGeometry(double progress, double width) const
{
    const Bar b = bar(progress, width);
    return { { QStringLiteral("fillWidth"), b.fillWidth }, { QStringLiteral("amountsInside"), b.amountsInside } };
}

#include "moc_BudgetItemRowRules.cpp"
