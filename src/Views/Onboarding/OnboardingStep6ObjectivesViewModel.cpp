/*
 * Feeds the objectives step from a live query and holds the arithmetic behind its progress bars.
 * Amounts pass through progressFraction, whose result goes to the view as a number and, through
 * wholePercent and percentText, as a label; fillWidth turns a fraction into a bar width. These
 * helpers replace non-finite values so that none reaches the view.
 */
#include "Views/Onboarding/OnboardingStep6ObjectivesViewModel.h"

#include <algorithm>
#include <cmath>

#include "Language/Currency.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingStep6ObjectivesViewModel::OnboardingStep6ObjectivesViewModel(QObject* parent)
    : OnboardingListStepModel("Objetivos Fijados (%d)", parent)
{
}

void OnboardingStep6ObjectivesViewModel::classBegin()
{
    ModelContainer* container = ServicesLookup::store(this).opened();
    init(container ? &container->mainContext() : nullptr);
}

OnboardingStep6ObjectivesViewModel::OnboardingStep6ObjectivesViewModel(ModelContext& context, QObject* parent)
    : OnboardingListStepModel("Objetivos Fijados (%d)", parent)
{
    init(&context);
}

void OnboardingStep6ObjectivesViewModel::init(ModelContext* context)
{
    auto* objectives = new LiveQuery<FinanceObjective>(context, {}, this);
    // Shared by the progress and percentText roles, so bar and label start from the same fraction.
    const auto fraction = [](const FinanceObjective& o) { return progressFraction(o.currentAmount, o.targetAmount); };
    objectives->addRole("objectiveId", [](const FinanceObjective& o) { return QVariant(Text::uuidString(o.id)); });
    objectives->addRole("title", [](const FinanceObjective& o) { return QVariant(o.title.get()); });
    objectives->addRole("icon", [](const FinanceObjective& o) { return QVariant(o.icon.get()); });
    objectives->addRole("colorHex", [](const FinanceObjective& o) { return QVariant(o.colorHex.get()); });
    objectives->addRole("progress", [fraction](const FinanceObjective& o) { return QVariant(fraction(o)); });
    objectives->addRole("percentText", [fraction](const FinanceObjective& o) { return QVariant(percentText(fraction(o))); });
    objectives->addRole("targetText", [](const FinanceObjective& o) { return QVariant(targetText(o)); });
    setUp(context, objectives);
}

double OnboardingStep6ObjectivesViewModel::progressFraction(double currentAmount, double targetAmount)
{
    // Written as a negated comparison so that a NaN target is caught too, along with zero and
    // negatives.
    if (!(targetAmount > 0))
        return 0;
    // Saving 150 towards 100 gives 1, while -50 towards 100 stays -0.5.
    const double fraction = std::min(currentAmount / targetAmount, 1.0);
    return std::isfinite(fraction) ? fraction : 0;
}

int OnboardingStep6ObjectivesViewModel::wholePercent(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    // The lower clamp keeps the product at or above -1e9, which fits a 32-bit int; converting a
    // larger magnitude would be undefined. Truncation turns 0.999 into 99, so 100 appears only at
    // a full fraction.
    return int(std::trunc(std::clamp(fraction, -1e7, 1.0) * 100));
}

QString OnboardingStep6ObjectivesViewModel::percentText(double fraction)
{
    return QString::number(wholePercent(fraction)) + loc("% completado");
}

double OnboardingStep6ObjectivesViewModel::fillWidth(double trackWidth, double fraction)
{
    const double width = trackWidth * (std::isfinite(fraction) ? fraction : 0);
    // On a track of 200, a fraction of 0.25 gives 50, while 0.01 gives 2 and is raised to 6.
    // Negative fractions and non-finite widths also end at the minimum.
    return std::isfinite(width) ? std::max(width, minimumFillWidth) : minimumFillWidth;
}

QString OnboardingStep6ObjectivesViewModel::targetText(const FinanceObjective& objective)
{
    return Currency::format(objective.targetAmount, objective.currencyCode, true);
}

QStringList OnboardingStep6ObjectivesViewModel::suggestionTags()
{
    return { loc("🏖️ Vacaciones"), loc("🛡️ Emergencias"), loc("🚗 Auto") };
}

RecordEditorModel* OnboardingStep6ObjectivesViewModel::makeEditor(ModelContext& context)
{
    return new AddObjectiveViewModel(context, ServicesLookup::settings(this), {}, this);
}

#include "moc_OnboardingStep6ObjectivesViewModel.cpp"
