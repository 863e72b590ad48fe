/*
 * Holds the values the two summary cards display and recomputes them from the attached screen.
 * Every change signal it listens to leads to the same full refresh, which takes the arithmetic
 * from DashboardSummaryFigures. Segments and budget values are compared with the stored ones
 * first, so their signals fire only on a difference. Taps travel the other way, setting flags on
 * the screen's presentation controller.
 */
#include "Views/Home/Summary/DashboardSummaryCardsController.h"

#include <QVariantMap>

#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Header/DashboardHeaderRules.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"

DashboardSummaryCardsController::DashboardSummaryCardsController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardSummaryCardsController::screenAttached(DashboardState* screen)
{
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::figuresChanged, &DashboardState::preferencesChanged,
                 &DashboardState::periodChanged })
            connect(screen, changed, this, &DashboardSummaryCardsController::refresh);
    }
    // Fills the values at once instead of waiting for a first change signal. With a null screen
    // the refresh returns early and the last values stay.
    refresh();
}

void DashboardSummaryCardsController::refresh()
{
    using namespace DashboardSummaryFigures;
    DashboardState* s = screen();
    if (!s)
        return;
    const QString theme = HexColor::surfaceThemeHex(s->appThemeColor());
    assign(m_themeColor, theme, &DashboardSummaryCardsController::themeColorChanged);
    assign(m_selectedMonthSeconds, s->selectedMonthSeconds(), &DashboardSummaryCardsController::selectedMonthSecondsChanged);

    const QList<CategoryExpenseData> data = s->transactionsWidgetCategoryExpenses();
    double total = 0;
    for (const CategoryExpenseData& item : data)
        total += item.amount;
    QVariantList segments;
    QStringList keys;
    // The shares are divided by this total, so a total of zero must not reach makeGroupedSegments;
    // the list and key then stay empty.
    if (total > 0 && !data.isEmpty()) {
        for (const MiniExpenseSegment& segment : makeGroupedSegments(data, total)) {
            // The share is part of the key, so a category whose ratio moves from 0.25 to 0.3 gets
            // a new key and the segments are published again.
            const QString key = segment.id + QLatin1Char('-') + Text::shortestDouble(segment.ratio);
            keys.append(key);
            segments.append(QVariantMap { { QStringLiteral("id"), segment.id }, { QStringLiteral("color"), segment.color },
                { QStringLiteral("ratio"), segment.ratio }, { QStringLiteral("key"), key } });
        }
    }
    const QString segmentsKey = keys.join(QLatin1Char('|'));
    if (segmentsKey != m_segmentsKey || segments.size() != m_segments.size()) {
        m_segments = segments;
        m_segmentsKey = segmentsKey;
        emit segmentsChanged();
    }

    const double budgeted = s->totalBudgetedAmount();
    const double spent = s->totalBudgetSpentAmount();
    const double progress = DashboardSummaryFigures::budgetProgress(budgeted, spent);
    // Spent 0 of 100 shows no fill. Spent 100 of 100 fills the bar in the theme colour, and 120 of
    // 100 keeps it at 1 but turns it red.
    const bool fill = budgeted > 0 && progress > 0;
    const QString color = isOverBudget(budgeted, spent) ? QString::fromLatin1(DashboardHeaderRules::Colors::red) : theme;
    if (progress != m_budgetProgress || fill != m_showsBudgetFill || color != m_budgetFillColor) {
        // All three values are stored before their shared signal, so a listener never reads a mix
        // of old and new.
        m_budgetProgress = progress;
        m_showsBudgetFill = fill;
        m_budgetFillColor = color;
        emit budgetChanged();
    }
}

void DashboardSummaryCardsController::openCategoryExpenses()
{
    if (!screen())
        return;
    screen()->presentation()->setShowingCategoryExpenses(true);
    screen()->notifyPresentationChanged();
}

void DashboardSummaryCardsController::openBudgets()
{
    if (screen())
        screen()->presentation()->setShowingBudgets(true);
}

#include "moc_DashboardSummaryCardsController.cpp"
