/*
 * Explains the month-end balance by working back from today's liquidity to the balance the period
 * started with, then forward through total income and expenses. The figures are copied once from
 * the screen, and the texts are formatted from that copy at each read. Since the numbers never
 * change afterwards, contentChanged only tells views to format them again when masking is
 * switched. The result and the liquidity are taken as given; only the processed amounts and the
 * starting balance are derived here.
 */
#include "Views/Home/Breakdowns/CalculationExplanationViewModel.h"

#include <algorithm>
#include <cmath>

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ServicesLookup.h"

CalculationExplanationViewModel::Inputs CalculationExplanationViewModel::inputsFrom(const DashboardState& screen)
{
    Inputs in;
    in.currentLiquidity = screen.currentLiquidity();
    in.pendingIncome = screen.pendingIncome();
    in.pendingExpense = screen.pendingExpense();
    in.totalVariableEstimate = screen.totalVariableEstimate();
    in.showVariableEstimates = screen.showVariableEstimates();
    // The balance comes from the shared dashboard calculation and not from the fields copied
    // above, so the sheet shows the same result as any other user of that function.
    in.balance = DashboardDerived::balance(screen.derivedInput());
    in.totalIncome = screen.totalIncome();
    in.totalExpense = screen.totalExpense();
    return in;
}

CalculationExplanationViewModel::CalculationExplanationViewModel(QObject* parent)
    : CalculationExplanationViewModel(Inputs {}, parent)
{
}

CalculationExplanationViewModel::CalculationExplanationViewModel(const Inputs& inputs, QObject* parent)
    : QObject(parent)
    , m_in(inputs)
{
    ServicesLookup::followMasking(*this, [this] { emit contentChanged(); });
}

QString CalculationExplanationViewModel::formatCurrency(double amount) { return Currency::format(amount); }

// What has been received is the total less what is pending: 500 in total with 200 pending gives
// 300. If pending exceeds the total, the result is held at 0.
double CalculationExplanationViewModel::processedIncome() const { return std::max(0.0, m_in.totalIncome - m_in.pendingIncome); }

double CalculationExplanationViewModel::processedExpense() const { return std::max(0.0, m_in.totalExpense - m_in.pendingExpense); }

// Undoes the movements processed so far. With liquidity 1000, processed income 300 and processed
// expenses 150, the start was 1000 - 300 + 150 = 850.
double CalculationExplanationViewModel::startingLiquidity() const
{
    return m_in.currentLiquidity - processedIncome() + processedExpense();
}

QString CalculationExplanationViewModel::processedIncomeText() const
{
    return Text::formatted(loc("+ %@"), { formatCurrency(processedIncome()) });
}

QString CalculationExplanationViewModel::processedExpenseText() const
{
    return Text::formatted(loc("- %@"), { formatCurrency(processedExpense()) });
}

QString CalculationExplanationViewModel::liquiditySentence() const
{
    return Text::formatted(loc("Resultado exacto de tu dinero en efectivo, cuentas de débito y cuentas digitales en este instante "
                               "(%@ + %@ - %@)."),
        { formatCurrency(startingLiquidity()), formatCurrency(processedIncome()), formatCurrency(processedExpense()) });
}

QString CalculationExplanationViewModel::pendingIncomeText() const
{
    return Text::formatted(loc("+ %@"), { formatCurrency(m_in.pendingIncome) });
}

QString CalculationExplanationViewModel::pendingExpenseText() const
{
    return Text::formatted(loc("- %@"), { formatCurrency(m_in.pendingExpense) });
}

bool CalculationExplanationViewModel::showsVariableNote() const
{
    // The tolerance hides the note for a rounding remainder such as 0.0005, and the absolute value
    // lets a negative estimate show it as well.
    return m_in.showVariableEstimates && std::abs(m_in.totalVariableEstimate) > 0.001;
}

QString CalculationExplanationViewModel::resultColor() const
{
    return m_in.balance >= 0 ? QStringLiteral("#34C759") : QStringLiteral("#FF3B30");
}

// Uses the full totals, not the processed parts: a start of 850 with income 500 and expenses 250
// leads to 1100. The last figure is the stored balance, which is not added up here.
QString CalculationExplanationViewModel::formulaText() const
{
    return Text::formatted(loc("Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = %@"),
        { formatCurrency(startingLiquidity()), formatCurrency(m_in.totalIncome), formatCurrency(m_in.totalExpense),
            formatCurrency(m_in.balance) });
}

QVariantList CalculationExplanationViewModel::clarificationItems() const
{
    // The keys are the names a QML delegate reads, so renaming one here breaks the row without a
    // compile error.
    const auto item = [](const char* icon, const QString& title, const QString& description) {
        return QVariantMap { { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("title"), title },
            { QStringLiteral("description"), description } };
    };
    // Formatted once, so each total reads the same in its own row's title and in the closing
    // equation.
    const QString income = formatCurrency(m_in.totalIncome);
    const QString expense = formatCurrency(m_in.totalExpense);
    return {
        item("sum", Text::formatted(loc("Ingresos Totales del Mes (%@)"), { income }),
            Text::formatted(loc("Suma de los %@ cobrados hasta hoy + los %@ por recibir en lo que resta del mes."),
                { formatCurrency(processedIncome()), formatCurrency(m_in.pendingIncome) })),
        item("cart.fill", Text::formatted(loc("Gastos Totales del Mes (%@)"), { expense }),
            Text::formatted(loc("Suma de los %@ pagados hasta hoy + los %@ por pagar en lo que resta del mes."),
                { formatCurrency(processedExpense()), formatCurrency(m_in.pendingExpense) })),
        item("arrow.triangle.2.circlepath", loc("Ecuación Perfecta del Mes"),
            Text::formatted(loc("Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = Balance a Fin de Mes (%@)."),
                { formatCurrency(startingLiquidity()), income, expense, formatCurrency(m_in.balance) })),
    };
}

void CalculationExplanationViewModel::dismiss()
{
    // A second call emits nothing, so a view closing on the signal is told once.
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit isDismissedChanged();
}

#include "moc_CalculationExplanationViewModel.cpp"
