#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Managers/FinanceManager.h"
#include "Models/VirtualTransaction.h"
#include "Views/Finance/FigureRowsModel.h"
#include "Views/Finance/PeriodPicker/PeriodPickerModel.h"

class Budget;
class ModelContext;

// The budgets screen: the stored budgets, one per category, against the spending of a month
// or a range of days. The period's occurrences, the spending per category and the totals
// are computed once per change of the period, the store, the base currency or the rates;
// the search only narrows the list.
class BudgetsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(PeriodPickerModel* period READ period CONSTANT)
    Q_PROPERTY(double initialMonthSeconds READ initialMonthSeconds WRITE setInitialMonthSeconds NOTIFY initialMonthChanged)
    Q_PROPERTY(bool isSubpage MEMBER isSubpage NOTIFY initialMonthChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY preferencesChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY preferencesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(double totalBudgeted READ totalBudgeted NOTIFY figuresChanged)
    Q_PROPERTY(double totalSpent READ totalSpent NOTIFY figuresChanged)
    Q_PROPERTY(QString totalBudgetedText READ totalBudgetedText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalSpentText READ totalSpentText NOTIFY figuresChanged)
    Q_PROPERTY(FigureRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isWhiteSectionExpanded MEMBER isWhiteSectionExpanded NOTIFY presentationChanged)

public:
    // The app's main context (the shared container's), for the QML root; inert without one.
    explicit BudgetsViewModel(QObject* parent = nullptr);
    explicit BudgetsViewModel(ModelContext& context, QObject* parent = nullptr);
    ~BudgetsViewModel() override;

    PeriodPickerModel* period() const { return m_period; }
    // The caller's month: seeds the period once, as given (later values are ignored).
    double initialMonthSeconds() const { return m_period->selectedMonthSeconds(); }
    void setInitialMonthSeconds(double seconds);
    void setInitialMonth(Date month);
    bool isSubpage = false;

    QString appThemeColor() const;
    QString baseCurrencyCode() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    // --- Figures (computed once per change) ---
    const QList<VirtualTransaction>& virtualTransactions() const { return m_virtualTransactions; }
    const QList<Budget*>& uniqueBudgets() const { return m_uniqueBudgets; }
    const QHash<QString, double>& spentByCategory() const { return m_spentByCategory; }
    double totalBudgeted() const { return m_totalBudgeted; }
    double totalSpent() const { return m_totalSpent; }
    const QList<Budget*>& filteredBudgets() const { return m_filteredBudgets; }
    QString totalBudgetedText() const;
    QString totalSpentText() const;
    FigureRowsModel* rows() const { return m_rows; }
    // Number of engine expansions so far.
    int engineRuns() const { return m_engineRuns; }

    // --- Presentation ---
    bool isWhiteSectionExpanded = false;
    bool showingAddBudget = false;
    Budget* budgetToEdit = nullptr;
    Budget* selectedBudgetForDetail = nullptr;
    Budget* budgetToDelete = nullptr;
    bool showingDeleteAlert = false;
    double darkSectionHeight = 250;

signals:
    void initialMonthChanged();
    void preferencesChanged();
    void searchChanged();
    void figuresChanged();
    void presentationChanged();

private:
    void init();
    void recompute();
    void applySearch();
    void fillRows();

    ModelContext* m_context = nullptr;
    PeriodPickerModel* m_period = nullptr;
    bool m_seeded = false;
    QList<Budget*> m_budgets;
    TransactionList m_allTransactions;
    QString m_searchText;
    int m_engineRuns = 0;

    QList<VirtualTransaction> m_virtualTransactions;
    QList<Budget*> m_uniqueBudgets;
    QHash<QString, double> m_spentByCategory;
    double m_totalBudgeted = 0;
    double m_totalSpent = 0;
    QList<Budget*> m_filteredBudgets;
    FigureRowsModel* m_rows = nullptr;
};
