/*
 * Feeds the budgets step from a live query whose roles turn a Budget into display values through
 * the static helpers below. QML creation goes through classBegin and direct creation through the
 * second constructor; both end in init, which needs m_settings set beforehand. The finished query
 * is handed to the base list model by setUp, and makeEditor provides the editor for a new budget.
 */
#include "Views/Onboarding/OnboardingStep4BudgetsViewModel.h"

#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingStep4BudgetsViewModel::OnboardingStep4BudgetsViewModel(QObject* parent)
    : OnboardingListStepModel("Presupuestos Definidos (%d)", parent)
{
}

void OnboardingStep4BudgetsViewModel::classBegin()
{
    // The opened container may be null; init then still builds the query and its roles, over a
    // null context.
    ModelContainer* container = ServicesLookup::store(this).opened();
    // Assigned before init, which connects to the settings object.
    m_settings = &ServicesLookup::settings(this);
    init(container ? &container->mainContext() : nullptr);
}

OnboardingStep4BudgetsViewModel::OnboardingStep4BudgetsViewModel(ModelContext& context, AppSettings& settings, QObject* parent)
    : OnboardingListStepModel("Presupuestos Definidos (%d)", parent)
    , m_settings(&settings)
{
    init(&context);
}

void OnboardingStep4BudgetsViewModel::init(ModelContext* context)
{
    auto* budgets = new LiveQuery<Budget>(context, {}, this);
    budgets->addRole("budgetId", [](const Budget& b) { return QVariant(Text::uuidString(b.id)); });
    budgets->addRole("name", [](const Budget& b) { return QVariant(nameOf(b)); });
    budgets->addRole("icon", [](const Budget& b) { return QVariant(iconOf(b)); });
    budgets->addRole("colorHex", [](const Budget& b) { return QVariant(colorHexOf(b)); });
    // The currency code is read when the role is evaluated, not captured here, so a later
    // evaluation picks up a changed base currency.
    budgets->addRole("limitText", [this](const Budget& b) { return QVariant(limitText(b, m_settings->baseCurrencyCode())); });
    setUp(context, budgets);
    // Changing the base currency touches no budget record, so the query is told to refetch;
    // otherwise rows could keep limits written in the old currency.
    connect(m_settings, &AppSettings::baseCurrencyCodeChanged, budgets, &LiveQueryModel::refetch);
}

QString OnboardingStep4BudgetsViewModel::nameOf(const Budget& budget)
{
    // A budget can have no category, so the pointer is tested before its name is read.
    const TransactionCategory* category = budget.category.get();
    return category ? category->name.get() : QStringLiteral("Sin categoría");
}

QString OnboardingStep4BudgetsViewModel::iconOf(const Budget& budget)
{
    const TransactionCategory* category = budget.category.get();
    return category ? category->icon.get() : QStringLiteral("tag.fill");
}

QString OnboardingStep4BudgetsViewModel::colorHexOf(const Budget& budget)
{
    const TransactionCategory* category = budget.category.get();
    return category ? category->colorHex.get() : QStringLiteral("#FF9F0A");
}

QString OnboardingStep4BudgetsViewModel::limitText(const Budget& budget, const QString& baseCurrency)
{
    return Currency::format(budget.monthlyLimit, baseCurrency, true);
}

RecordEditorModel* OnboardingStep4BudgetsViewModel::makeEditor(ModelContext& context)
{
    return new AddBudgetViewModel(context, {}, this);
}

#include "moc_OnboardingStep4BudgetsViewModel.cpp"
