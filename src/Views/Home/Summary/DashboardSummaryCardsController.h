#pragma once

#include <QString>
#include <QVariantList>

#include "Views/Home/DashboardSection.h"

// The "Transacciones" and "Presupuesto" cards: the month's category pieces, the budget bar's
// share and colour, and the two screens the cards open.
class DashboardSummaryCardsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeColor READ themeColor NOTIFY themeColorChanged)
    // Maps: id, color, ratio, key ("<id>-<ratio>"); empty when there is no spending to show.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY segmentsChanged)
    Q_PROPERTY(QString segmentsKey READ segmentsKey NOTIFY segmentsChanged)
    Q_PROPERTY(double budgetProgress READ budgetProgress NOTIFY budgetChanged)
    Q_PROPERTY(bool showsBudgetFill READ showsBudgetFill NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetFillColor READ budgetFillColor NOTIFY budgetChanged)
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds NOTIFY selectedMonthSecondsChanged)
public:
    explicit DashboardSummaryCardsController(QObject* parent = nullptr);

    QString themeColor() const { return m_themeColor; }
    QVariantList segments() const { return m_segments; }
    QString segmentsKey() const { return m_segmentsKey; }
    double budgetProgress() const { return m_budgetProgress; }
    bool showsBudgetFill() const { return m_showsBudgetFill; }
    QString budgetFillColor() const { return m_budgetFillColor; }
    double selectedMonthSeconds() const { return m_selectedMonthSeconds; }

    // Taps on the cards: the category expenses screen, the budgets screen.
    Q_INVOKABLE void openCategoryExpenses();
    Q_INVOKABLE void openBudgets();

signals:
    void themeColorChanged();
    void segmentsChanged();
    void budgetChanged();
    void selectedMonthSecondsChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();

    QString m_themeColor;
    QVariantList m_segments;
    QString m_segmentsKey;
    double m_budgetProgress = 0;
    bool m_showsBudgetFill = false;
    QString m_budgetFillColor;
    double m_selectedMonthSeconds = 0;
};
