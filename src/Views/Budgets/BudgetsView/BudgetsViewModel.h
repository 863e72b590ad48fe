#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QString>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Models/VirtualTransaction.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Budgets/BudgetDetailSheet/BudgetDetailSheetModel.h"
#include "Views/Budgets/BudgetsView/BudgetsLayoutController.h"
#include "Views/Budgets/BudgetsView/BudgetsPresentationController.h"
#include "Views/Budgets/PeriodPicker/PeriodPickerModel.h"
#include "Views/Styling/FigureRowsModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class Budget;
class ModelContext;

// The budgets screen: the stored budgets, one per category, against the spending of a month
// or a range of days. The period's occurrences, the spending per category and the totals
// are computed once per change of the period, the store, the base currency or the rates;
// the search only narrows the list.
class BudgetsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(PeriodPickerModel* period READ period CONSTANT)
    Q_PROPERTY(double initialMonthSeconds READ initialMonthSeconds WRITE setInitialMonthSeconds NOTIFY initialMonthChanged)
    Q_PROPERTY(bool isSubpage READ isSubpage WRITE setSubpage NOTIFY initialMonthChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY preferencesChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY preferencesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(double totalBudgeted READ totalBudgeted NOTIFY figuresChanged)
    Q_PROPERTY(double totalSpent READ totalSpent NOTIFY figuresChanged)
    Q_PROPERTY(QString totalBudgetedText READ totalBudgetedText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalSpentText READ totalSpentText NOTIFY figuresChanged)
    Q_PROPERTY(FigureRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(BudgetsLayoutController* layout READ layout CONSTANT)
    Q_PROPERTY(BudgetsPresentationController* presentation READ presentation CONSTANT)
    // The header: remaining amount, "de" the budgeted total, the whole spent percentage, the
    // capped spent ratio and the two red thresholds (bar at 1, ring above 0.9).
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY figuresChanged)
    Q_PROPERTY(QString budgetedOfText READ budgetedOfText NOTIFY figuresChanged)
    Q_PROPERTY(QString percentageText READ percentageText NOTIFY figuresChanged)
    Q_PROPERTY(double spentRatio READ spentRatio NOTIFY figuresChanged)
    Q_PROPERTY(bool barIsRed READ barIsRed NOTIFY figuresChanged)
    Q_PROPERTY(bool ringIsRed READ ringIsRed NOTIFY figuresChanged)
    // The list: no budgets at all, none matching the search, or rows.
    Q_PROPERTY(ListState listState READ listState NOTIFY listStateChanged)
    // The open editor and detail sheet, following the presentation flags; null while closed.
    Q_PROPERTY(AddBudgetViewModel* editor READ editor NOTIFY sheetsChanged)
    Q_PROPERTY(BudgetDetailSheetModel* detail READ detail NOTIFY sheetsChanged)
    // The last text handed to the assistant.
    Q_PROPERTY(QString contextText READ contextText NOTIFY contextTextChanged)

public:
    enum class ListState { Empty, NoMatch, Rows };
    Q_ENUM(ListState)

    // The app's main context (its QML engine's store's), for the QML root; inert without one.
    explicit BudgetsViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    BudgetsViewModel(const FinanceManager& engine, const ShownDonations& donations, ModelContext& context, QObject* parent = nullptr);
    ~BudgetsViewModel() override;

    PeriodPickerModel* period() const { return m_period; }
    // The caller's month: seeds the period once, as given (later values are ignored).
    double initialMonthSeconds() const { return m_period->selectedMonthSeconds(); }
    void setInitialMonthSeconds(double seconds);
    void setInitialMonth(Date month);
    bool isSubpage() const { return m_isSubpage; }
    void setSubpage(bool subpage);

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

    QString formatCurrency(double amount) const;
    BudgetsScreenRules::HeaderFigures headerFigures() const { return BudgetsScreenRules::headerFigures(m_totalBudgeted, m_totalSpent); }
    QString remainingText() const;
    QString budgetedOfText() const;
    QString percentageText() const;
    double spentRatio() const { return headerFigures().ratio; }
    bool barIsRed() const { return headerFigures().barIsRed; }
    bool ringIsRed() const { return headerFigures().ringIsRed; }
    ListState listState() const;

    BudgetsLayoutController* layout() const { return m_layout; }
    BudgetsPresentationController* presentation() const { return m_presentation; }
    AddBudgetViewModel* editor() const;
    BudgetDetailSheetModel* detail() const;

    // --- Life cycle ---
    // The screen came into view: the store clean-up, then the assistant's text; the
    // appearance task follows on the next turn of the event loop.
    Q_INVOKABLE void appear();
    // The clean-up again, then one donation per listed budget.
    void runAppearanceTask();
    QString contextText() const { return m_contextText; }
    // How many times the assistant's text was built and sent.
    int contextUpdates() const { return m_contextUpdates; }

signals:
    void initialMonthChanged();
    void preferencesChanged();
    void searchChanged();
    void figuresChanged();
    void listStateChanged();
    void contextTextChanged();
    void sheetsChanged();

private:
    void init();
    void recompute();
    void applySearch();
    void fillRows();
    void cleanUp();
    void updateScreenContext();
    void periodMaybeChanged();
    void syncSheets();

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ShownDonationsHandle m_donations { this };
    ModelContext* m_context = nullptr;
    PeriodPickerModel* m_period = nullptr;
    bool m_seeded = false;
    bool m_isSubpage = false;
    bool m_appeared = false;
    BudgetsLayoutController* m_layout = nullptr;
    BudgetsPresentationController* m_presentation = nullptr;
    QString m_contextText;
    int m_contextUpdates = 0;
    ListState m_listState = ListState::Empty;
    // The period as last seen, to rebuild the text once per changed value.
    struct PeriodSeen {
        Date month;
        Date start;
        Date end;
        bool range = false;
    } m_periodSeen;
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
    QPointer<AddBudgetViewModel> m_editor;
    QUuid m_editorBudgetId;
    QPointer<BudgetDetailSheetModel> m_detail;
    QUuid m_detailBudgetId;
};
