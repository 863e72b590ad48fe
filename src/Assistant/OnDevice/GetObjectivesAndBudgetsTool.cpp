/*
 * Builds a Spanish text report of savings objectives and budgets, opened by one line of totals.
 * The run method collects pointers into the request's context, narrows them by the folded query,
 * adds up what is left and then writes one row per item. Totals and rows come from the same two
 * lists, so the first line describes exactly the rows below it. Registering an objective while its
 * row is written yields the tag printed in that row.
 */
#include "Assistant/OnDevice/GetObjectivesAndBudgetsTool.h"

#include <cmath>

#include <QStringList>

#include <unicode/locid.h>

#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/DatePatterns.h"

QString GetObjectivesAndBudgetsTool::description() const
{
    return QStringLiteral("Consulta el avance exacto de los objetivos de ahorro y el estado actual de los presupuestos mensuales.");
}

QString GetObjectivesAndBudgetsTool::run(const GetObjectivesAndBudgetsArguments& arguments) const
{
    const AIContextData& c = context();
    const MoneyText money(c.baseCurrencyCode);
    const QString q = AssistantText::fold(arguments.query);
    // These lists hold addresses of elements in the context's own lists, so the context must stay
    // alive and unchanged until the report is joined.
    QList<const AIObjectiveDTO*> objectives;
    QList<const AIBudgetDTO*> budgets;
    for (const AIObjectiveDTO& o : c.objectives)
        objectives.append(&o);
    for (const AIBudgetDTO& b : c.budgets)
        budgets.append(&b);
    if (!q.isEmpty() && q != QLatin1String("todos") && q != QLatin1String("all")) {
        QList<const AIObjectiveDTO*> matchingObjectives;
        QList<const AIBudgetDTO*> matchingBudgets;
        for (const AIObjectiveDTO* o : objectives)
            if (AssistantText::fold(o->title).contains(q))
                matchingObjectives.append(o);
        for (const AIBudgetDTO* b : budgets)
            if (AssistantText::fold(b->categoryName).contains(q))
                matchingBudgets.append(b);
        // Each list is narrowed only if something in it matches. A query that fits one budget
        // category and no objective title gives that budget beside all the objectives, and a query
        // that fits nothing gives the full report.
        if (!matchingObjectives.isEmpty())
            objectives = matchingObjectives;
        if (!matchingBudgets.isEmpty())
            budgets = matchingBudgets;
    }

    double saved = 0;
    double target = 0;
    double spent = 0;
    double limit = 0;
    for (const AIObjectiveDTO* o : objectives) {
        // Objectives may be in different currencies, so they are converted before being added;
        // budget figures are added as they stand.
        saved += m_scope.inBaseCurrency(o->currentAmount, o->currencyCode);
        target += m_scope.inBaseCurrency(o->targetAmount, o->currencyCode);
    }
    for (const AIBudgetDTO* b : budgets) {
        spent += b->spent;
        limit += b->monthlyLimit;
    }
    QStringList lines { OrvikFinancialEngine::verifiedFiguresMarker() + QString::number(objectives.size())
        + QStringLiteral(" objetivos (Ahorrado: ") + money(saved) + QStringLiteral(" de ") + money(target)
        + QStringLiteral(") | ") + QString::number(budgets.size()) + QStringLiteral(" presupuestos (Gastado: ")
        + money(spent) + QStringLiteral(" de ") + money(limit) + QStringLiteral(").") };

    if (objectives.isEmpty()) {
        lines.append(QStringLiteral("Objetivos de Ahorro: Sin objetivos registrados."));
    } else {
        QList<Date> contributionDates;
        // A missing date becomes a default Date so that dateTexts keeps the same indexes as
        // objectives; its text is not shown, because the row checks the date first.
        for (const AIObjectiveDTO* o : objectives)
            contributionDates.append(o->lastContributionDate.value_or(Date()));
        const QStringList dateTexts = formatDates(contributionDates, icu::UnicodeString(u"d MMM yyyy"), icu::Locale("es_MX"));
        lines.append(QStringLiteral("Objetivos de Ahorro:"));
        for (qsizetype i = 0; i < objectives.size(); ++i) {
            const AIObjectiveDTO& o = *objectives[i];
            const QString tag = m_scope.registry->registerObjective(o.id, true);
            const QString code = o.currencyCode.isEmpty() ? c.baseCurrencyCode : o.currencyCode;
            const auto ownMoney = [&money, &code](double amount) { return money.in(amount, code); };
            // A target of zero or less gives 0% instead of a division by zero. Progress is not
            // capped: 1200 saved of 1000 reads 120.0%, while "Falta" stops at 0.
            const double progress = o.targetAmount > 0 ? o.currentAmount / o.targetAmount * 100.0 : 0.0;
            const QString last = o.lastContributionAmount && o.lastContributionDate
                ? ownMoney(*o.lastContributionAmount) + QStringLiteral(" el ") + dateTexts[i]
                : QStringLiteral("Sin abonos registrados");
            lines.append(QStringLiteral("- [") + tag + QStringLiteral("] ") + AssistantText::stored(o.title)
                + QStringLiteral(" | Ahorrado: ") + ownMoney(o.currentAmount) + QStringLiteral(" de ") + ownMoney(o.targetAmount)
                + QStringLiteral(" (") + AssistantText::fixed(progress, 1) + QStringLiteral("% completado) | Falta: ")
                + ownMoney(std::max(0.0, o.targetAmount - o.currentAmount)) + QStringLiteral(" | Último abono: ") + last);
        }
    }
    if (!budgets.isEmpty()) {
        lines.append(QStringLiteral("Presupuestos Mensuales:"));
        for (const AIBudgetDTO* b : budgets) {
            const double share = b->monthlyLimit > 0 ? b->spent / b->monthlyLimit * 100.0 : 0.0;
            // A budget used up exactly still counts as available: 500 of 500 gives "Disponible"
            // with 0, whereas 650 of 500 gives 130.0% and "EXCEDIDO por" 150.
            const double remainder = b->monthlyLimit - b->spent;
            lines.append(QStringLiteral("- [PRESUPUESTO] ") + AssistantText::stored(b->categoryName) + QStringLiteral(" | Gastado: ")
                + money(b->spent) + QStringLiteral(" de ") + money(b->monthlyLimit) + QStringLiteral(" (")
                + AssistantText::fixed(share, 1) + QStringLiteral("%) | ")
                + (remainder >= 0 ? QStringLiteral("Disponible: ") + money(remainder)
                                  : QStringLiteral("EXCEDIDO por ") + money(std::fabs(remainder))));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
