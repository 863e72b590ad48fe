#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/NotificationCenter.h"
#include "Views/Recurring/RecurringHeaderController.h"
#include "Views/Recurring/RecurringLayoutController.h"
#include "Views/Recurring/RecurringListController.h"
#include "Views/Recurring/RecurringPresentationController.h"
#include "Views/Recurring/RecurringRenderCache.h"
#include "Views/Styling/FigureRowsModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class ModelContext;
class QTimer;
class TransactionCategory;
class VariableRecurringExpense;

// The recurring commitments screen (tab 1): its live store data and preferences, the scope,
// filters and search, the sheet selections, the long-term banner, and the summary with its
// paid marks and fixed totals, rebuilt only when an input changes (the store, a
// preference, the exchange rates or the day). Scope, filters and search only re-filter.
class RecurringTransactionsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString scope READ scopeRaw WRITE setScopeRaw NOTIFY filterChanged)
    Q_PROPERTY(QString selectedFilter READ selectedFilterRaw WRITE setSelectedFilterRaw NOTIFY filterChanged)
    Q_PROPERTY(QString selectedFrequencyFilter READ selectedFrequencyFilterRaw WRITE setSelectedFrequencyFilterRaw NOTIFY filterChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QVariantList frequencyChoices READ frequencyChoices NOTIFY filterChanged)
    Q_PROPERTY(bool includeLongTermInMonthly READ includeLongTermInMonthly WRITE setIncludeLongTermInMonthly NOTIFY preferencesChanged)
    Q_PROPERTY(bool showLongTermFeedback READ showLongTermFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY preferencesChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY preferencesChanged)
    Q_PROPERTY(double currentIncome READ currentIncome NOTIFY figuresChanged)
    Q_PROPERTY(double currentExpense READ currentExpense NOTIFY figuresChanged)
    Q_PROPERTY(double currentNet READ currentNet NOTIFY figuresChanged)
    Q_PROPERTY(QString currentIncomeText READ currentIncomeText NOTIFY figuresChanged)
    Q_PROPERTY(QString currentExpenseText READ currentExpenseText NOTIFY figuresChanged)
    Q_PROPERTY(QString currentNetText READ currentNetText NOTIFY figuresChanged)
    Q_PROPERTY(QString longTermProvisionText READ longTermProvisionText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalLongTermExpenseText READ totalLongTermExpenseText NOTIFY figuresChanged)
    Q_PROPERTY(FigureRowsModel* incomeRows READ incomeRows CONSTANT)
    Q_PROPERTY(FigureRowsModel* expenseRows READ expenseRows CONSTANT)
    Q_PROPERTY(FigureRowsModel* longTermRows READ longTermRows CONSTANT)
    Q_PROPERTY(FigureRowsModel* installmentRows READ installmentRows CONSTANT)
    Q_PROPERTY(FigureRowsModel* variableRows READ variableRows CONSTANT)
    Q_PROPERTY(bool hasSelectedTransaction READ hasSelectedTransaction NOTIFY presentationChanged)
    Q_PROPERTY(bool hasSelectedVariable READ hasSelectedVariable NOTIFY presentationChanged)
    Q_PROPERTY(RecurringHeaderController* header READ header CONSTANT)
    Q_PROPERTY(RecurringLayoutController* layout READ layout CONSTANT)
    Q_PROPERTY(RecurringPresentationController* presentation READ presentation CONSTANT)
    Q_PROPERTY(RecurringListController* list READ list CONSTANT)

public:
    // The app's main context (its QML engine's store's), for the QML root; inert without one.
    explicit RecurringTransactionsViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    RecurringTransactionsViewModel(const FinanceManager& engine, const ShownDonations& donations, ModelContext& context, NotificationCenter& board,
        QObject* parent = nullptr);
    ~RecurringTransactionsViewModel() override;

    // The long-term banner's, the refocus's and the donations' delays are multiplied by this
    // (tests shorten them).
    void setDelayScale(double scale);

    // --- Inputs ---
    const TransactionList& allTransactions() const { return m_allTransactions; }
    const QList<VariableRecurringExpense*>& variableExpenses() const { return m_variableExpenses; }
    bool includeLongTermInMonthly() const;
    // Writes the preference (the long-term switch) and shows the banner for 2.5 s.
    void setIncludeLongTermInMonthly(bool include);
    QString baseCurrencyCode() const;
    QString appThemeColor() const;
    RecurringInputs inputs() const;
    // Compares the inputs with the cache's key and rebuilds when they differ: the store,
    // preference and rate observers, the midnight timer and app activation call it.
    void checkInputs();
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

    // --- Summary, paid marks, fixed totals ---
    const RecurringCalculationSummary& summary() const;
    const RecurringRenderCache& renderCache() const { return m_cache; }
    int engineRuns() const { return m_cache.rebuilds(); }
    bool isPaidThisPeriod(const QUuid& id) const { return m_cache.paidThisPeriodIds.contains(id); }
    std::optional<FixedTotals> calculateFixedTotals(const FinanceTransaction& item) const;

    // --- Scope and filters ---
    RecurringScope scope() const { return m_scope; }
    void setScope(RecurringScope scope);
    QString scopeRaw() const { return m_scope.rawValue(); }
    void setScopeRaw(const QString& raw);
    std::optional<TransactionType> selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(std::optional<TransactionType> filter);
    QString selectedFilterRaw() const { return m_selectedFilter ? m_selectedFilter->rawValue() : QString(); }
    void setSelectedFilterRaw(const QString& raw);
    std::optional<RecurrenceFrequency> selectedFrequencyFilter() const { return m_selectedFrequencyFilter; }
    void setSelectedFrequencyFilter(std::optional<RecurrenceFrequency> filter);
    QString selectedFrequencyFilterRaw() const;
    void setSelectedFrequencyFilterRaw(const QString& raw);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    static const QList<RecurrenceFrequency>& monthlyFrequencies();
    static const QList<RecurrenceFrequency>& longTermFrequencies();
    // The frequency menu of the current scope: {raw, name, checked}.
    QVariantList frequencyChoices() const;

    // --- Scope figures and lists ---
    QList<FinanceTransaction*> recurringTransactions() const;
    QList<FinanceTransaction*> installmentTransactions() const;
    double currentIncome() const;
    double currentExpense() const;
    double currentNet() const;
    bool filterMatch(const FinanceTransaction& item) const;
    const QList<FinanceTransaction*>& filteredRecurringIncomes() const { return m_filteredIncomes; }
    const QList<FinanceTransaction*>& filteredRecurringExpenses() const { return m_filteredExpenses; }
    const QList<FinanceTransaction*>& filteredLongTermExpenses() const { return m_filteredLongTerm; }
    const QList<FinanceTransaction*>& filteredInstallments() const { return m_filteredInstallments; }
    const QList<VariableRecurringExpense*>& filteredVariables() const { return m_filteredVariables; }
    QString currentIncomeText() const;
    QString currentExpenseText() const;
    QString currentNetText() const;
    QString longTermProvisionText() const;
    QString totalLongTermExpenseText() const;
    FigureRowsModel* incomeRows() const { return m_incomeRows; }
    FigureRowsModel* expenseRows() const { return m_expenseRows; }
    FigureRowsModel* longTermRows() const { return m_longTermRows; }
    FigureRowsModel* installmentRows() const { return m_installmentRows; }
    FigureRowsModel* variableRows() const { return m_variableRows; }

    // --- Presentation ---
    bool showLongTermFeedback() const { return m_showLongTermFeedback; }
    bool hasSelectedTransaction() const { return m_presentation->selectedTransaction() != nullptr; }
    bool hasSelectedVariable() const { return m_presentation->selectedVariableExpense() != nullptr; }
    // A row tap: the fixed item, purchase or variable item with this id opens its detail.
    Q_INVOKABLE void openItem(const QString& id);
    // The tab was chosen again: sheets, selections, search and focus go, the list collapses.
    void resetToRoot();
    // The pending auto-hide of the long-term feedback (a single shot).
    QTimer* feedbackDismissTask() const { return m_feedbackDismissTask; }
    void hideLongTermFeedback();
    // The headers' figures and controls, the search row's menu and the dark header's height.
    RecurringHeaderController* header() const { return m_header; }
    RecurringLayoutController* layout() const { return m_layout; }
    RecurringPresentationController* presentation() const { return m_presentation; }
    RecurringListController* list() const { return m_list; }
    // The rows of a section card ("incomes", "expenses", "provision", "installments") or of
    // the variable section ("variables").
    Q_INVOKABLE FigureRowsModel* rows(const QString& key) const;
    // The section total of a card as the list shows it, in the base currency.
    double calculateSectionTotal(const QList<FinanceTransaction*>& items, bool isProvision) const;

    // --- Assistant and donations ---
    // Tells the assistant what the screen shows (while it is shown).
    void updateRecurringScreenContext();
    bool hasDonatedIntents() const { return m_hasDonatedIntents; }
    bool donationsPending() const;

signals:
    void filterChanged();
    void preferencesChanged();
    void feedbackChanged();
    void figuresChanged();
    void presentationChanged();

private:
    void init(NotificationCenter& board);
    void refetch(const QStringList& entityNames);
    void scheduleMidnightCheck();
    void applyFilters();
    void fillRows();
    QString searchQuery() const;
    // Whether the record's name or its category's name contains the query.
    bool matchesSearch(const void* record, const QString& name, const TransactionCategory* category, const QString& query) const;
    void fillListState();
    void startDonations();
    void donateTaken();

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ShownDonationsHandle m_donations { this };
    ModelContext* m_context = nullptr;
    double m_delayScale = 1.0;
    TransactionList m_allTransactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    qint64 m_storeRevision = 0;
    qint64 m_ratesVersion = 0;
    RecurringRenderCache m_cache;

    RecurringScope m_scope = RecurringScope::monthly;
    std::optional<TransactionType> m_selectedFilter;
    std::optional<RecurrenceFrequency> m_selectedFrequencyFilter;
    QString m_searchText;
    QString m_query;
    bool m_showLongTermFeedback = false;
    QTimer* m_feedbackDismissTask = nullptr;
    QTimer* m_midnight = nullptr;

    QList<FinanceTransaction*> m_filteredIncomes;
    QList<FinanceTransaction*> m_filteredExpenses;
    QList<FinanceTransaction*> m_filteredLongTerm;
    QList<FinanceTransaction*> m_filteredInstallments;
    QList<VariableRecurringExpense*> m_filteredVariables;
    // Per record, kept until the next rebuild: its row, and its name and category name
    // lower-cased and normalised for the search.
    QHash<std::pair<const void*, int>, QVariantMap> m_rowCache;
    mutable QHash<const void*, std::pair<QString, QString>> m_searchKeys;
    FigureRowsModel* m_incomeRows;
    FigureRowsModel* m_expenseRows;
    FigureRowsModel* m_longTermRows;
    FigureRowsModel* m_installmentRows;
    FigureRowsModel* m_variableRows;
    std::vector<ObserverToken> m_observerTokens;
    RecurringHeaderController* m_header = nullptr;
    RecurringLayoutController* m_layout = nullptr;
    RecurringPresentationController* m_presentation = nullptr;
    RecurringListController* m_list = nullptr;
    bool m_shown = false;
    bool m_hasDonatedIntents = false;
    QTimer* m_donationTimer = nullptr;
    QList<QUuid> m_donationSeries;
    QList<QUuid> m_donationVariables;
};
