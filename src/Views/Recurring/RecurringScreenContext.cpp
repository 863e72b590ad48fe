/*
 * Turns a recurring summary into a fixed Spanish briefing and hands it to the assistant's input
 * state. text() appends line after line from the summary it is given and adds up no totals of its
 * own; each money value passes through amount(), which replaces figures that cannot be printed.
 * update() pairs the finished text with the screen name and tab index from the header. Nothing is
 * kept between calls, so update() has to run again whenever the summary, the scope or the
 * long-term switch changes.
 */
#include "Views/Recurring/RecurringScreenContext.h"

#include <cmath>

#include "Language/Currency.h"
#include "Views/Styling/AssistantInputState.h"

namespace RecurringScreenContext {

namespace {

// A NaN or infinite value, or an empty formatted text, becomes "$0.00" whatever the currency code,
// so no sentence is left with a gap where its figure belongs.
QString amount(double value, const QString& currencyCode)
{
    if (!std::isfinite(value))
        return QStringLiteral("$0.00");
    const QString text = Currency::format(value, currencyCode, true);
    return text.isEmpty() ? QStringLiteral("$0.00") : text;
}

} // namespace

// The scope changes just the filter line: in the long-term scope the text still quotes the monthly
// totals.
QString text(const RecurringCalculationSummary& s, RecurringScope scope, bool includeLongTermInMonthly,
    const QString& base)
{
    QString out;
    out += QStringLiteral("• Pantalla: Movimientos Recurrentes y Compromisos\n");
    out += QStringLiteral("• Filtro activo: ")
        + (scope == RecurringScope::monthly ? QStringLiteral("Compromisos Mensuales") : QStringLiteral("Largo Plazo")) + QLatin1Char('\n');
    out += QStringLiteral("• Cifra principal en el encabezado (Compromiso Mensual Total): ") + amount(s.monthlyTotalExpense, base)
        + QStringLiteral("/mes\n");
    out += QStringLiteral("  - Gastos fijos activos (") + QString::number(s.recurringExpenses.size())
        + QStringLiteral(" servicios/suscripciones fijas)\n");
    out += QStringLiteral("  - Cuotas mensuales vigentes de compras a plazos (MSI): ") + amount(s.totalInstallmentExpense, base)
        + QStringLiteral(" en ") + QString::number(s.installmentTransactions.size()) + QStringLiteral(" planes activos\n");
    // An estimate of zero drops the whole line, and so does NaN, since the comparison is then
    // false.
    if (s.totalVariableExpenseEstimate > 0)
        out += QStringLiteral("  - Estimación de gastos variables mensuales: ") + amount(s.totalVariableExpenseEstimate, base)
            + QLatin1Char('\n');
    // The parentheses around the choice are needed: + binds tighter than ?:, so without them the
    // text to the left would become part of the condition.
    out += QStringLiteral("  - Ajuste 'Incluir gastos a largo plazo en cálculo mensual': ")
        + (includeLongTermInMonthly
                ? QStringLiteral("Activado (+ ") + amount(s.longTermExpensesMonthlyProvision, base) + QStringLiteral("/mes prorrateado)")
                : QStringLiteral("Desactivado (0)"))
        + QLatin1Char('\n');
    out += QStringLiteral("• Ingresos Fijos / Nómina registrados: ") + amount(s.monthlyTotalIncome, base) + QStringLiteral("/mes\n");
    out += QStringLiteral("• Flujo Neto Recurrente del mes: ") + amount(s.monthlyNet, base) + QLatin1Char('\n');
    out += QStringLiteral("• ¿Qué ve el usuario?: El usuario está observando la tarjeta superior que indica su 'Compromiso Mensual' de ")
        + amount(s.monthlyTotalExpense, base)
        + QStringLiteral(". Abajo ve la lista de movimientos con sus fechas de pago y cuentas asignadas. Si el usuario pregunta qué "
                         "significan los números o cómo se compone esa cifra, desglosa con exactitud matemática los gastos fijos, las "
                         "compras a MSI y los gastos variables que la integran.");
    return out;
}

void update(AssistantInputState& input, const RecurringCalculationSummary& summary, RecurringScope scope, bool includeLongTermInMonthly,
    const QString& baseCurrencyCode)
{
    const QString body = text(summary, scope, includeLongTermInMonthly, baseCurrencyCode);
    const QString name = QString::fromUtf8(screenName);
    input.updateScreenContext(name, tabIndex, body);
}

} // namespace RecurringScreenContext
