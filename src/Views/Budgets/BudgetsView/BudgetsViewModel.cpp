/*
 * Turns the stored budgets and transactions into the figures, rows and sheets of the budgets
 * screen. A change of data, period, exchange rates or base currency leads to recompute(), which
 * rebuilds spending and totals and then runs applySearch(), which in turn runs fillRows(); a
 * change that needs less enters this chain further down. Sheets follow a separate path: the
 * presentation controller changes its ids and syncSheets() creates or drops the matching models.
 * The assistant's text is a third path, silent until appear() has run, and is built from the
 * results of the last recompute().
 */
#include "Views/Budgets/BudgetsView/BudgetsViewModel.h"

#include <algorithm>

#include <QTimer>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/BudgetRules.h"
#include "Engine/EngineFigures.h"
#include "Intents/ShownDonations.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Budgets/BudgetsView/BudgetItemRowRules.h"
#include "Views/Budgets/BudgetsView/BudgetsScreenContext.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

BudgetsViewModel::BudgetsViewModel(QObject* parent)
    : QObject(parent)
{
}

// QML calls this after construction and before it assigns property values, so the child models
// made by init() already exist when, for example, the initial month is set. If no container is
// open the context stays null and init() still runs, leaving a working screen without budgets.
void BudgetsViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

BudgetsViewModel::BudgetsViewModel(const FinanceManager& engine, const ShownDonations& donations, ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The services must be in place before init(), which already uses the engine. This constructor
    // calls init() itself, while the other one leaves that to classBegin().
    m_engine.set(engine);
    m_donations.set(donations);
    init();
}

BudgetsViewModel::~BudgetsViewModel() = default;

void BudgetsViewModel::init()
{
    m_period = new PeriodPickerModel(this);
    m_layout = new BudgetsLayoutController(this);
    m_presentation = new BudgetsPresentationController(m_context, this);
    // Lowering the white section clears the search.
    connect(m_layout, &BudgetsLayoutController::collapsed, this, [this] { setSearchText(QString()); });
    // These names must match the keys of the maps built in fillRows().
    m_rows = new FigureRowsModel({ "budgetId", "title", "spentText", "limitText", "remainingText", "remainingIsNegative", "progress",
                                     "isOverBudget",
                                     "colorHex", "icon", "contentIsDark" },
        this);
    connect(m_presentation, &BudgetsPresentationController::changed, this, &BudgetsViewModel::syncSheets);
    if (m_context) {
        m_budgets = m_context->fetch<Budget>();
        m_allTransactions = m_context->fetch<FinanceTransaction>();
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            if (!m_context)
                return;
            // The sizes are noted before the lists are fetched again, so that they can be compared
            // below. The fetch comes before recompute(), which works on these lists, and
            // recompute() comes before the assistant's text, which quotes its totals.
            const qsizetype budgetCount = m_budgets.size();
            const qsizetype movementCount = m_allTransactions.size();
            if (names.contains(QLatin1String("Budget")))
                m_budgets = m_context->fetch<Budget>();
            if (names.contains(QLatin1String("FinanceTransaction")))
                m_allTransactions = m_context->fetch<FinanceTransaction>();
            // Accounts carry the currencies, categories the keys.
            static const QStringList relevant { QStringLiteral("Budget"), QStringLiteral("FinanceTransaction"),
                QStringLiteral("FinanceAccount"), QStringLiteral("TransactionCategory") };
            if (std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return relevant.contains(name); }))
                recompute();
            // The assistant's text follows the number of budgets and of movements.
            if (m_budgets.size() != budgetCount)
                updateScreenContext();
            if (m_allTransactions.size() != movementCount)
                updateScreenContext();
        });
        // The lists point to objects of the context, so they are emptied before recompute() runs;
        // it then rebuilds the derived lists and totals from nothing.
        connect(m_context, &QObject::destroyed, this, [this] {
            m_context = nullptr;
            m_budgets.clear();
            m_allTransactions.clear();
            recompute();
        });
    }
    // Qt calls slots in the order they were connected, so the figures are already those of the new
    // period when periodMaybeChanged() writes the assistant's text. Swapping these two lines would
    // send the old totals.
    connect(m_period, &PeriodPickerModel::periodChanged, this, &BudgetsViewModel::recompute);
    connect(m_period, &PeriodPickerModel::periodChanged, this, &BudgetsViewModel::periodMaybeChanged);
    connect(&m_engine.get().exchangeRates(), &ExchangeRateService::ratesChanged, this, &BudgetsViewModel::recompute);
    // Masking alters how amounts are written, not the amounts, so the texts are refreshed without
    // another engine run.
    ServicesLookup::followMasking(*this, [this] {
        emit figuresChanged();
        fillRows();
    });
    recompute();
    // The starting point for periodMaybeChanged(), taken last so that only later changes count.
    m_periodSeen = { m_period->selectedMonth(), m_period->startDate(), m_period->endDate(), m_period->isDateRangeMode() };
}

void BudgetsViewModel::setSubpage(bool subpage)
{
    if (subpage == m_isSubpage)
        return;
    // The flag selects the tab index sent with the assistant's text and is read at the next
    // updateScreenContext().
    m_isSubpage = subpage;
    emit initialMonthChanged();
}

void BudgetsViewModel::setInitialMonthSeconds(double seconds)
{
    setInitialMonth(Date::fromTimeIntervalSince1970(seconds));
}

void BudgetsViewModel::setInitialMonth(Date month)
{
    // Only the first month is accepted. Later calls are ignored, so they cannot overwrite a month
    // picked on the screen since.
    if (m_seeded)
        return;
    m_seeded = true;
    m_period->setSelectedMonth(month);
    emit initialMonthChanged();
}

QString BudgetsViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

void BudgetsViewModel::followSettings(AppSettings& settings)
{
    // Spending is summed in the base currency, so a new one needs new figures and not just new
    // labels. The theme colour below only needs the notification.
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, [this] {
        emit preferencesChanged();
        recompute();
    });
    connect(&settings, &AppSettings::appThemeColorChanged, this, &BudgetsViewModel::preferencesChanged);
}

QString BudgetsViewModel::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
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
    const FinanceManager& engine = m_engine.get();
    // The commitments basis, without variable estimates (no variable items are given).
    if (m_period->isDateRangeMode())
        m_virtualTransactions = FinanceProjections::generateProjections(m_allTransactions, m_period->dayRange(), {}, true, AccountingBasis::accrual);
    else
        m_virtualTransactions = FinanceProjections::generateProjections(m_allTransactions, m_period->selectedMonth(), {}, true,
            AccountingBasis::accrual, nullptr, nullptr);
    // Dropped before spending is summed; the detail sheet is given this same reduced list.
    m_virtualTransactions.removeIf([](const VirtualTransaction& v) { return BudgetRules::isBudgetEntry(v); });
    m_uniqueBudgets = BudgetRules::uniqueBudgets(m_budgets);
    m_spentByCategory = BudgetRules::spentByCategory(engine.summaries().spendingOf(m_virtualTransactions, m_allTransactions, baseCurrencyCode()));
    m_totalBudgeted = 0;
    m_totalSpent = 0;
    // Only spending in budgeted categories counts. With limits of 200 and 100, spending of 150 in
    // the first category and 40 in a category without a budget, the totals are 300 and 150. Two
    // budgets with the same key would add its spending twice, so the loop runs over
    // m_uniqueBudgets and not m_budgets.
    for (const Budget* budget : m_uniqueBudgets) {
        m_totalBudgeted += budget->monthlyLimit;
        m_totalSpent += m_spentByCategory.value(EngineFigures::categoryKey(budget->category.get()), 0);
    }
    emit figuresChanged();
    // Needed after every rebuild, as m_filteredBudgets still holds pointers taken from the
    // previous list.
    applySearch();
}

void BudgetsViewModel::applySearch()
{
    // Query and category name go through the same nameKey(), so they are compared in one form. An
    // empty key keeps every budget; a budget without a category is listed only then.
    const QString query = Text::nameKey(m_searchText);
    m_filteredBudgets.clear();
    for (Budget* budget : m_uniqueBudgets) {
        const TransactionCategory* category = budget->category.get();
        if (query.isEmpty() || (category && Text::nameKey(category->name).contains(query)))
            m_filteredBudgets.append(budget);
    }
    // Having no budgets takes precedence over having no match, so a search typed on an empty
    // screen still gives Empty.
    const ListState state = m_uniqueBudgets.isEmpty() ? ListState::Empty
        : m_filteredBudgets.isEmpty()                 ? ListState::NoMatch
                                                      : ListState::Rows;
    if (state != m_listState) {
        m_listState = state;
        emit listStateChanged();
    }
    fillRows();
}

void BudgetsViewModel::fillRows()
{
    const QString base = baseCurrencyCode();
    QList<QVariantMap> rows;
    // Rows hold finished text, so they must be filled again whenever currency or masking changes.
    // The sign is taken from the numbers and not from the text: a limit of 100 with 130 spent
    // leaves -30 and sets remainingIsNegative.
    for (const Budget* budget : m_filteredBudgets) {
        const double spent = m_spentByCategory.value(EngineFigures::categoryKey(budget->category.get()), 0);
        const bool over = BudgetItemRowRules::isOverBudget(spent, budget->monthlyLimit);
        const QString colorHex = BudgetItemRowRules::colorHex(*budget);
        rows.append({
            { QStringLiteral("budgetId"), Text::uuidString(budget->id) },
            { QStringLiteral("title"), BudgetItemRowRules::title(*budget) },
            { QStringLiteral("spentText"), Currency::format(spent, base) },
            { QStringLiteral("limitText"), Currency::format(budget->monthlyLimit, base) },
            { QStringLiteral("remainingText"), Currency::format(budget->monthlyLimit - spent, base) },
            { QStringLiteral("remainingIsNegative"), budget->monthlyLimit - spent < 0 },
            { QStringLiteral("progress"), BudgetItemRowRules::progress(spent, budget->monthlyLimit) },
            { QStringLiteral("isOverBudget"), over },
            { QStringLiteral("colorHex"), colorHex },
            { QStringLiteral("icon"), BudgetItemRowRules::icon(*budget) },
            { QStringLiteral("contentIsDark"), BudgetItemRowRules::contentIsDark(colorHex, over) },
        });
    }
    m_rows->setRows(rows);
}

AddBudgetViewModel* BudgetsViewModel::editor() const
{
    return m_editor;
}

BudgetDetailSheetModel* BudgetsViewModel::detail() const
{
    return m_detail;
}

// Brings the two sheet models in line with the presentation's ids. It runs on each of the
// controller's changes, so it replaces a model only if the budget behind it differs and otherwise
// leaves the open sheet as it is.
void BudgetsViewModel::syncSheets()
{
    bool changed = false;
    Budget* toEdit = m_presentation->budgetToEdit();
    const bool wantsEditor = m_context && (m_presentation->showingAddBudget() || toEdit);
    // A null id stands for the new-budget editor, so moving from that to an existing budget, or
    // between two budgets, replaces the model.
    const QUuid editId = toEdit ? toEdit->id : QUuid();
    if (m_editor && (!wantsEditor || editId != m_editorBudgetId)) {
        // Deletion is deferred because this call can come from the editor's own dismissRequested
        // signal, by way of closeEditor(); deleting it at once would destroy the sender while it
        // is still emitting.
        m_editor->deleteLater();
        m_editor = nullptr;
        changed = true;
    }
    if (wantsEditor && !m_editor) {
        m_editorBudgetId = editId;
        m_editor = new AddBudgetViewModel(*m_context, { toEdit }, this);
        connect(m_editor, &AddBudgetViewModel::dismissRequested, m_presentation, &BudgetsPresentationController::closeEditor);
        changed = true;
    }
    Budget* forDetail = m_presentation->selectedBudgetForDetail();
    const QUuid detailId = forDetail ? forDetail->id : QUuid();
    // Without a selected budget detailId is null and differs from the stored id, so this one test
    // covers both closing and switching.
    if (m_detail && detailId != m_detailBudgetId) {
        m_detail->deleteLater();
        m_detail = nullptr;
        changed = true;
    }
    if (forDetail && !m_detail && m_context) {
        m_detailBudgetId = detailId;
        // The sheet is given the month and transactions current at its opening; a later
        // recompute() does not create it anew.
        m_detail = new BudgetDetailSheetModel(m_engine.get(), *m_context, forDetail, m_period->selectedMonth(), m_virtualTransactions, this);
        connect(m_detail, &BudgetDetailSheetModel::editRequested, m_presentation, &BudgetsPresentationController::editFromDetail);
        connect(m_detail, &BudgetDetailSheetModel::closeRequested, m_presentation, &BudgetsPresentationController::closeDetail);
        changed = true;
    }
    if (changed)
        emit sheetsChanged();
}

QString BudgetsViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, baseCurrencyCode());
}

QString BudgetsViewModel::totalBudgetedText() const
{
    return formatCurrency(m_totalBudgeted);
}

QString BudgetsViewModel::totalSpentText() const
{
    return formatCurrency(m_totalSpent);
}

QString BudgetsViewModel::remainingText() const
{
    return formatCurrency(headerFigures().remaining);
}

QString BudgetsViewModel::budgetedOfText() const
{
    return loc("de ") + formatCurrency(m_totalBudgeted);
}

QString BudgetsViewModel::percentageText() const
{
    // Not capped, unlike the bar's ratio: spending 250 of 200 reads 125%.
    return QString::number(headerFigures().percentage) + QLatin1Char('%');
}

BudgetsViewModel::ListState BudgetsViewModel::listState() const
{
    return m_listState;
}

void BudgetsViewModel::cleanUp()
{
    if (m_context)
        m_engine.get().automation().cleanAndDeduplicateBudgetsAndCategories(*m_context);
}

void BudgetsViewModel::appear()
{
    cleanUp();
    // Set after the clean-up, so data changes reported during it write no assistant text; the next
    // line then writes it once from the cleaned data.
    m_appeared = true;
    updateScreenContext();
    // A zero timer runs the rest on a later pass of the event loop, and not at all if this object
    // is destroyed first.
    QTimer::singleShot(0, this, &BudgetsViewModel::runAppearanceTask);
}

void BudgetsViewModel::runAppearanceTask()
{
    cleanUp();
    // The context may have gone between appear() and this deferred call.
    if (!m_context)
        return;
    // Read again: the clean-up may have deleted budgets.
    m_donations.get().budgets(m_engine.get(), *m_context);
}

void BudgetsViewModel::periodMaybeChanged()
{
    // The signal does not say what changed, so the current values are compared with those last
    // seen. Moving both ends of a range in one signal gives two rebuilds; a signal with nothing
    // different gives none.
    const PeriodSeen now { m_period->selectedMonth(), m_period->startDate(), m_period->endDate(), m_period->isDateRangeMode() };
    const PeriodSeen before = m_periodSeen;
    m_periodSeen = now;
    // One rebuild per watched value that changed.
    const int changes = int(!(now.month == before.month)) + int(!(now.start == before.start)) + int(!(now.end == before.end))
        + int(now.range != before.range);
    for (int i = 0; i < changes; ++i)
        updateScreenContext();
}

void BudgetsViewModel::updateScreenContext()
{
    if (!m_appeared)
        return;
    BudgetsScreenContext::Input in;
    in.periodTitle = m_period->title();
    in.currencyCode = baseCurrencyCode();
    in.totalBudgeted = m_totalBudgeted;
    in.totalSpent = m_totalSpent;
    // All unique budgets are sent, not the filtered ones, so a search does not alter what the
    // assistant is told.
    in.budgets = m_uniqueBudgets;
    in.spentByCategory = m_spentByCategory;
    m_contextText = BudgetsScreenContext::text(in);
    ++m_contextUpdates;
    BudgetsScreenContext::send(AreaServicesHandle<AssistantInputState>(this).get(), m_contextText, m_isSubpage);
    emit contextTextChanged();
}

#include "moc_BudgetsViewModel.cpp"
