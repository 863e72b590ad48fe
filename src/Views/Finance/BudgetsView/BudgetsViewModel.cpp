/*
 * Compares the budgets with what their categories spent in the chosen period, and offers the
 * totals plus a row for each budget that matches the search. Data runs one way: recompute()
 * projects the cached movements and sums them, applySearch() filters the budgets, and fillRows()
 * formats the result. init() ties each change to the stage it needs: store, period, base currency
 * and rate changes rerun everything, while a masking change only refills the rows. Typing in the
 * search starts at the filter.
 */
#include "Views/Finance/BudgetsView/BudgetsViewModel.h"

#include <algorithm>

#include "Managers/BudgetRules.h"
#include "Managers/Currency.h"
#include "Managers/ExchangeRateService.h"
#include "Models/Budget.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/Styling.h"

BudgetsViewModel::BudgetsViewModel(QObject* parent)
    : QObject(parent)
{
    // Without a shared container there is no store to read, and init() then skips the fetches and
    // the store connections.
    if (ModelContainer* container = FinanceContainerProvider::sharedContainer())
        m_context = &container->mainContext();
    init();
}

BudgetsViewModel::BudgetsViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

BudgetsViewModel::~BudgetsViewModel() = default;

void BudgetsViewModel::init()
{
    // The period and rows models come first because the recompute() that ends init() reads one and
    // fills the other.
    m_period = new PeriodPickerModel(this);
    m_rows = new FigureRowsModel({ "budgetId", "title", "spentText", "limitText", "progress" }, this);
    if (m_context) {
        m_budgets = m_context->fetch<Budget>();
        m_allTransactions = m_context->fetch<FinanceTransaction>();
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            if (!m_context)
                return;
            // Only the list whose type changed is fetched again. A change to FinanceAccount alone
            // fetches neither, but still recomputes from the cached lists.
            if (names.contains(QLatin1String("Budget")))
                m_budgets = m_context->fetch<Budget>();
            if (names.contains(QLatin1String("FinanceTransaction")))
                m_allTransactions = m_context->fetch<FinanceTransaction>();
            // Accounts carry the currencies, categories the keys.
            static const QStringList relevant { QStringLiteral("Budget"), QStringLiteral("FinanceTransaction"),
                QStringLiteral("FinanceAccount"), QStringLiteral("TransactionCategory") };
            if (std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return relevant.contains(name); }))
                recompute();
        });
        // The lists are emptied before recompute(), so it runs on no records instead of pointers
        // fetched from a store that is gone.
        connect(m_context, &QObject::destroyed, this, [this] {
            m_context = nullptr;
            m_budgets.clear();
            m_allTransactions.clear();
            recompute();
        });
    }
    connect(m_period, &PeriodPickerModel::periodChanged, this, &BudgetsViewModel::recompute);
    connect(&AppSettings::shared(), &AppSettings::baseCurrencyCodeChanged, this, [this] {
        emit preferencesChanged();
        recompute();
    });
    connect(&Styling::shared(), &Styling::themeColorHexChanged, this, &BudgetsViewModel::preferencesChanged);
    connect(&ExchangeRateService::shared(), &ExchangeRateService::ratesChanged, this, &BudgetsViewModel::recompute);
    // Masking leaves the sums as they are, so the texts are refreshed without another projection.
    connect(&PrivacyMaskingSignal::shared(), &PrivacyMaskingSignal::maskingChanged, this, [this] {
        emit figuresChanged();
        fillRows();
    });
    recompute();
}

void BudgetsViewModel::setInitialMonthSeconds(double seconds)
{
    setInitialMonth(Date::fromTimeIntervalSince1970(seconds));
}

void BudgetsViewModel::setInitialMonth(Date month)
{
    // Only the first call counts; a later one cannot overwrite a month picked since.
    if (m_seeded)
        return;
    m_seeded = true;
    m_period->setSelectedMonth(month);
    emit initialMonthChanged();
}

QString BudgetsViewModel::appThemeColor() const
{
    return Styling::shared().themeColorHex();
}

QString BudgetsViewModel::baseCurrencyCode() const
{
    return Currency::baseCurrencyCode();
}

void BudgetsViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchChanged();
    applySearch();
}

void BudgetsViewModel::recompute()
{
    ++m_engineRuns;
    const FinanceManager& engine = FinanceManager::shared();
    // The commitments basis, without variable estimates (no variable items are given).
    if (m_period->isDateRangeMode())
        m_virtualTransactions = engine.generateProjections(m_allTransactions, m_period->dayRange(), {}, true, AccountingBasis::accrual);
    else
        m_virtualTransactions = engine.generateProjections(m_allTransactions, m_period->selectedMonth(), {}, true,
            AccountingBasis::accrual, nullptr, nullptr);
    // Must precede the sums, or the entries recognised by isBudgetEntry() would count as spending.
    m_virtualTransactions.removeIf([](const VirtualTransaction& v) { return BudgetRules::isBudgetEntry(v); });
    m_uniqueBudgets = BudgetRules::uniqueBudgets(m_budgets);
    m_spentByCategory = BudgetRules::spentByCategory(m_virtualTransactions, baseCurrencyCode());
    m_totalBudgeted = 0;
    m_totalSpent = 0;
    // Totals cover the unique budgets before the search filter, so typing does not move them.
    // Limits of 200 and 100, with 150 spent in the first category and nothing in the second, give
    // 300 budgeted and 150 spent.
    for (const Budget* budget : m_uniqueBudgets) {
        m_totalBudgeted += budget->monthlyLimit;
        m_totalSpent += m_spentByCategory.value(FinanceManager::categoryKey(budget->category.get()), 0);
    }
    emit figuresChanged();
    applySearch();
}

void BudgetsViewModel::applySearch()
{
    // Query and category name are both lowercased, so " FOOD " finds "Seafood"; a query of blanks
    // alone counts as no search.
    const QString query = Text::lowercased(Text::trimmed(m_searchText));
    m_filteredBudgets.clear();
    for (Budget* budget : m_uniqueBudgets) {
        const TransactionCategory* category = budget->category.get();
        if (query.isEmpty() || (category && Text::lowercased(category->name).contains(query)))
            m_filteredBudgets.append(budget);
    }
    fillRows();
}

void BudgetsViewModel::fillRows()
{
    const QString base = baseCurrencyCode();
    QList<QVariantMap> rows;
    for (const Budget* budget : m_filteredBudgets) {
        const double spent = m_spentByCategory.value(FinanceManager::categoryKey(budget->category.get()), 0);
        // Progress stays within 0 and 1: 150 spent against a limit of 100 gives 1, while spentText
        // still carries the full 150. A limit of zero or less gives 0, which avoids the division.
        rows.append({
            { QStringLiteral("budgetId"), Text::uuidString(budget->id) },
            { QStringLiteral("title"), budget->category->name },
            { QStringLiteral("spentText"), Currency::format(spent, base) },
            { QStringLiteral("limitText"), Currency::format(budget->monthlyLimit, base) },
            { QStringLiteral("progress"), budget->monthlyLimit > 0 ? std::clamp(spent / budget->monthlyLimit, 0.0, 1.0) : 0.0 },
        });
    }
    m_rows->setRows(rows);
}

QString BudgetsViewModel::totalBudgetedText() const
{
    return Currency::format(m_totalBudgeted, baseCurrencyCode());
}

QString BudgetsViewModel::totalSpentText() const
{
    return Currency::format(m_totalSpent, baseCurrencyCode());
}

#include "moc_BudgetsViewModel.cpp"
