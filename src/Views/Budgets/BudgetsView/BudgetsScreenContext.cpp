/*
 * Writes the Spanish description of the budgets screen that the assistant receives. text() works
 * from the Input values and the budgets they point to: a heading, the totals, then one line per
 * budget, with shares and statuses worked out on the way. send() passes the finished text on with
 * the screen name and tab index.
 */
#include "Views/Budgets/BudgetsView/BudgetsScreenContext.h"

#include <charconv>
#include <cmath>

#include "Engine/EngineFigures.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Views/Styling/AssistantInputState.h"

namespace BudgetsScreenContext {

namespace {

QString separator()
{
    return QString(55, QLatin1Char('=')) + QLatin1Char('\n');
}

// Currency style in the device's locale, never masked.
QString amount(double value, const QString& code)
{
    // Infinite and not-a-number values are caught before formatting; an empty result from the
    // formatter gets the same fallback text.
    if (!std::isfinite(value))
        return QStringLiteral("$0.00");
    const QString text = Currency::format(value, code, true);
    return text.isEmpty() ? QStringLiteral("$0.00") : text;
}

// One decimal with a point whatever the locale.
QString share(double value)
{
    // Fixed notation writes out every digit: the largest double has 309 before the point, so with
    // a sign, the point and one decimal it needs 312 characters, which fit. std::to_chars adds no
    // terminator, hence the explicit length when the string is built.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (error != std::errc())
        return QStringLiteral("0.0");
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

int tabIndex(bool isSubpage)
{
    return isSubpage ? 0 : 2;
}

QString text(const Input& in)
{
    const double budgeted = in.totalBudgeted;
    const double spent = in.totalSpent;
    // Stays 0 without a positive total, which avoids dividing by zero. The share is not capped:
    // 300 spent of 200 reads 150.0.
    const double overall = budgeted > 0 ? spent / budgeted * 100 : 0;

    QString t;
    t += separator();
    t += QStringLiteral("SUBPANTALLA ACTIVA: PRESUPUESTOS\n");
    t += QStringLiteral("Periodo visible: ") + in.periodTitle + QLatin1Char('\n');
    t += separator();
    t += QStringLiteral("• IMPORTANTE PARA LA IA: El usuario se encuentra en la pantalla de 'Presupuestos'. NO hables de la pantalla de "
                        "inicio, ni de 'Dinero en mano', ni de 'Compromisos'. Explica con precisión los límites mensuales de cada "
                        "categoría, cuánto se ha gastado, el porcentaje consumido y el disponible/restante que el usuario ve en "
                        "pantalla.\n\n");
    t += QStringLiteral("• Métricas Generales visibles en el encabezado:\n");
    t += QStringLiteral("  - Presupuestado (Límite Global): ") + amount(budgeted, in.currencyCode) + QLatin1Char('\n');
    t += QStringLiteral("  - Gastado: ") + amount(spent, in.currencyCode) + QStringLiteral(" (≈") + share(overall)
        + QStringLiteral("% del total presupuestado)\n");
    t += QStringLiteral("  - Disponible: ") + amount(budgeted - spent, in.currencyCode) + QStringLiteral("\n\n");

    // With no budgets the text ends here, after the totals and this one notice.
    if (in.budgets.isEmpty()) {
        t += QStringLiteral("• No hay presupuestos configurados para este periodo (Sin presupuestos configurados).\n");
        return t;
    }
    t += QStringLiteral("• Presupuestos por Categoría configurados (") + QString::number(in.budgets.size()) + QStringLiteral("):\n");
    for (const Budget* budget : in.budgets) {
        const TransactionCategory* category = budget->category.get();
        // A name is data: kept on one line and cut, otherwise as stored.
        const QString name = category ? Text::singleLine(category->name) : loc("Sin categoría");
        // A category without spending has no entry in the hash and counts as 0.
        const double budgetSpent = in.spentByCategory.value(EngineFigures::categoryKey(category), 0);
        const double limit = budget->monthlyLimit;
        const double remaining = limit - budgetSpent;
        const double budgetShare = limit > 0 ? budgetSpent / limit * 100 : 0;
        // Exceeding the limit is tested first and strictly. With a limit of 100, spending 84 is
        // "En rango", 85 and exactly 100 are "Cerca del límite", and 101 is "¡EXCEDIDO!". With a
        // limit of 0 the share stays 0, so any positive spending is exceeded and none is in range.
        const QString status = budgetSpent > limit ? QStringLiteral("¡EXCEDIDO!")
            : budgetShare >= 85                    ? QStringLiteral("Cerca del límite")
                                                   : QStringLiteral("En rango");
        t += QStringLiteral("  * ") + name + QStringLiteral(": Límite ") + amount(limit, in.currencyCode) + QStringLiteral(" | Gastado: ")
            + amount(budgetSpent, in.currencyCode) + QStringLiteral(" (≈") + share(budgetShare) + QStringLiteral("%) | Disponible: ")
            + amount(remaining, in.currencyCode) + QStringLiteral(" [") + status + QStringLiteral("]\n");
    }
    return t;
}

void send(AssistantInputState& input, const QString& text, bool isSubpage)
{
    const QString name = QString::fromUtf8(screenName);
    input.updateScreenContext(name, tabIndex(isSubpage), text);
}

} // namespace BudgetsScreenContext
