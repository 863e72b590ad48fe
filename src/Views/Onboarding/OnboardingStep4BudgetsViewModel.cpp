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
    ModelContainer* container = ServicesLookup::store(this).opened();
    init(container ? &container->mainContext() : nullptr);
}

OnboardingStep4BudgetsViewModel::OnboardingStep4BudgetsViewModel(ModelContext& context, QObject* parent)
    : OnboardingListStepModel("Presupuestos Definidos (%d)", parent)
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
    budgets->addRole("limitText", [](const Budget& b) { return QVariant(limitText(b)); });
    setUp(context, budgets);
    connect(&AppSettings::shared(), &AppSettings::baseCurrencyCodeChanged, budgets, &LiveQueryModel::refetch);
}

QString OnboardingStep4BudgetsViewModel::nameOf(const Budget& budget)
{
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

QString OnboardingStep4BudgetsViewModel::limitText(const Budget& budget)
{
    return Currency::format(budget.monthlyLimit, Currency::baseCurrencyCode(), true);
}

RecordEditorModel* OnboardingStep4BudgetsViewModel::makeEditor(ModelContext& context)
{
    return new AddBudgetViewModel(context, {}, this);
}

#include "moc_OnboardingStep4BudgetsViewModel.cpp"
