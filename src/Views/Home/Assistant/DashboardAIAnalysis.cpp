/*
 * Turns the screen's figures into a Spanish plain-text summary, sends it to the assistant service
 * and stores the reply, or a fixed failure text, in the app settings. Readers get the analysis
 * from those settings and not from the section, so an answer can still be kept after the section
 * has gone. A run counter lets requests overlap.
 */
#include "Views/Home/Assistant/DashboardAIAnalysis.h"

#include <algorithm>

#include <QPointer>

#include "Assistant/FinanceAIService.h"
#include "Language/Currency.h"
#include "Models/FinanceTransaction.h"
#include "Models/VirtualTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Text.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/DashboardFormatters.h"
#include "Views/Styling/ServicesLookup.h"

namespace {
// The heading in summaryText spells this number out, so the two have to change together.
constexpr int analysisRecentCount = 15;
} // namespace

DashboardAIAnalysis::DashboardAIAnalysis(QObject* parent)
    : DashboardSection(parent)
{
}

QString DashboardAIAnalysis::aiAnalysis() const
{
    return m_settings.get().financeAIAnalysis();
}

QString DashboardAIAnalysis::failureText()
{
    return QStringLiteral("Hubo un error al conectar con la IA. Inténtalo más tarde.");
}

QString DashboardAIAnalysis::cleanAIResponse(const QString& reply)
{
    QString s = reply;
    // The longer marker goes first: removing the bare fences first would leave the word json at
    // the head of the text.
    s.remove(QStringLiteral("```json"));
    s.remove(QStringLiteral("```"));
    return Text::trimmed(s);
}

QString DashboardAIAnalysis::summaryText(const DashboardState& screen)
{
    // The model reads real amounts, also while the screen hides them.
    const QString currency = screen.baseCurrencyCode();
    const auto money = [&currency](double amount) { return Currency::format(amount, currency, true); };
    const double liquidity = screen.currentLiquidity();
    const double income = screen.pendingIncome();
    const double expense = screen.pendingExpense();
    // The forecast is worked out from the three figures printed above it: 1000 in the bank, 500 to
    // come and 300 to pay give 1200.
    QString text = QStringLiteral("Liquidez Real Actual (Dinero en bancos hoy): ") + money(liquidity)
        + QStringLiteral("\nIngresos Pendientes a cobrar este mes: ") + money(income)
        + QStringLiteral("\nGastos/Deudas Pendientes a pagar este mes: ") + money(expense)
        + QStringLiteral("\nBalance Previsto a fin de mes (Flujo de caja libre): ") + money(liquidity + income - expense)
        + QStringLiteral("\n\nDetalle de Gastos Fijos y Cuotas del mes:\n");

    const QList<VirtualTransaction>& occurrences = screen.virtualTransactions();
    for (const VirtualTransaction& v : occurrences) {
        // An expense that is both fixed and an instalment is listed once. Estimates stay out, as
        // they get a section of their own below.
        if (v.type == TransactionType::expense && !v.isVariableEstimate && (v.isFixed || v.currentInstallment))
            text += QStringLiteral("- ") + v.title + QStringLiteral(": ") + money(v.amount) + QLatin1Char('\n');
    }
    const bool anyEstimate = std::any_of(occurrences.begin(), occurrences.end(),
        [](const VirtualTransaction& v) { return v.isVariableEstimate; });
    if (anyEstimate) {
        text += QStringLiteral("\nPrevisiones de Gastos Variables (aún no confirmados, son estimaciones del usuario):\n");
        for (const VirtualTransaction& v : occurrences) {
            if (v.isVariableEstimate)
                text += QStringLiteral("- ") + v.title + QStringLiteral(": ") + money(v.amount)
                    + QStringLiteral(" (previsión restante del mes)\n");
        }
    }

    // The pointers are copied so that sorting leaves the screen's own list in its order.
    QList<FinanceTransaction*> recent(screen.allTransactions().begin(), screen.allTransactions().end());
    // The swapped comparison puts the newest first; movements with equal dates keep their store
    // order.
    std::stable_sort(recent.begin(), recent.end(),
        [](const FinanceTransaction* a, const FinanceTransaction* b) { return b->date.get() < a->date.get(); });
    text += QStringLiteral("\nÚltimos 15 movimientos registrados recientemente:\n");
    for (qsizetype i = 0; i < std::min<qsizetype>(recent.size(), analysisRecentCount); ++i) {
        const FinanceTransaction& t = *recent.at(i);
        text += QStringLiteral("- ") + DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, t.date.get())
            + QStringLiteral(": ") + t.title.get() + QStringLiteral(" (") + money(t.totalAmount.get()) + QStringLiteral(") [")
            + t.typeRaw.get() + QStringLiteral("]\n");
    }
    return text;
}

void DashboardAIAnalysis::runAIAnalysis()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // With two overlapping runs the count goes 1, 2, 1, 0, and only the first and the last step
    // signal a change.
    ++m_runs;
    if (m_runs == 1)
        emit isAnalyzingChanged();
    QPointer<DashboardAIAnalysis> self(this);
    // Written while the preferences last, whether or not the section still does.
    QPointer<AppSettings> settings(&m_settings.get());
    // The callback is the only place that takes this run off the count, so isAnalyzing depends on
    // the service calling it exactly once per request.
    ServicesLookup::assistant(this).analyzeFinances(summaryText(*s), [self, settings](AIChatResult result) {
        if (settings)
            settings->setFinanceAIAnalysis(result.response ? result.response->text : failureText());
        if (!self)
            return;
        --self->m_runs;
        if (self->m_runs == 0)
            emit self->isAnalyzingChanged();
    });
}

#include "moc_DashboardAIAnalysis.cpp"
