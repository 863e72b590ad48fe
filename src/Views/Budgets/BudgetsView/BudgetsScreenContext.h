#pragma once

#include <QHash>
#include <QList>
#include <QString>

class AssistantInputState;
class Budget;

// What the budgets screen tells the assistant it shows: the period, the three header figures
// and every listed budget with its limit, spending, share, remainder and status.
namespace BudgetsScreenContext {

inline constexpr const char* screenName = "Presupuestos";

struct Input {
    QString periodTitle;
    QString currencyCode;
    double totalBudgeted = 0;
    double totalSpent = 0;
    QList<Budget*> budgets;
    QHash<QString, double> spentByCategory;
};

// 0 pushed from the home tab, 2 on a stack of its own.
int tabIndex(bool isSubpage);
QString text(const Input& in);
// Records the text as the current screen context.
void send(AssistantInputState& input, const QString& text, bool isSubpage);

} // namespace BudgetsScreenContext
