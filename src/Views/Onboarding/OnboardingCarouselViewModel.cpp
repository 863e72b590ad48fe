/*
 * Drives a seven-page carousel in which each step change passes through moveTo(), which clamps the
 * step and signals what changed. The page and header buttons play a haptic, then move, end or open
 * the file picker. Both the last page and the file selection's finishRequested lead to
 * finishOnboarding(), which emits completionRequested and leaves the current step as it is. init()
 * creates the file selection, from classBegin() under QML or directly from the context
 * constructor.
 */
#include "Views/Onboarding/OnboardingCarouselViewModel.h"

#include <algorithm>

#include <QVariantMap>

#include "Engine/DefaultCategories.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingCarouselViewModel::OnboardingCarouselViewModel(QObject* parent)
    : QObject(parent)
{
}

void OnboardingCarouselViewModel::classBegin()
{
    // With no opened store m_context stays null, yet init() still runs, because importData()
    // dereferences m_files.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

OnboardingCarouselViewModel::OnboardingCarouselViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

void OnboardingCarouselViewModel::init()
{
    m_files = new OnboardingFileSelection(m_context, this);
    connect(m_files, &OnboardingFileSelection::finishRequested, this, &OnboardingCarouselViewModel::finishOnboarding);
}

void OnboardingCarouselViewModel::setCurrentStep(int step)
{
    // A swipe or the page list writes here; the page move keeps its usual pace.
    moveTo(step, pageMoveMs);
}

void OnboardingCarouselViewModel::moveTo(int step, int duration)
{
    step = std::clamp(step, 0, pageCount - 1);
    // Updated before the step, so handlers of currentStepChanged already read the new pace: back()
    // from step 3 sets 250, then step 2. It changes even when the clamped step equals the current
    // one.
    if (m_moveDuration != duration) {
        m_moveDuration = duration;
        emit moveDurationChanged();
    }
    if (step == m_currentStep)
        return;
    // Read before the write because showsSideControls() depends on m_currentStep. The value flips
    // only on moves from or to step 0, so going from 2 to 3 emits no signal for it.
    const bool sidesBefore = showsSideControls();
    m_currentStep = step;
    emit currentStepChanged();
    emit stepTextChanged();
    emit capsulesChanged();
    if (sidesBefore != showsSideControls())
        emit showsSideControlsChanged();
}

QString OnboardingCarouselViewModel::stepText() const
{
    return Text::formatted(loc("Paso %d de %d"), { QString::number(m_currentStep + 1), QString::number(pageCount) });
}

QVariantList OnboardingCarouselViewModel::capsules() const
{
    QVariantList list;
    // At step 2, indexes 0 to 2 are reached and index 2 alone is wide.
    for (int i = 0; i < pageCount; ++i)
        list.append(QVariantMap { { QStringLiteral("width"), i == m_currentStep ? 22.0 : 7.0 },
            { QStringLiteral("reached"), i <= m_currentStep } });
    return list;
}

void OnboardingCarouselViewModel::appeared()
{
    if (m_context)
        DefaultCategories::seedIfNeeded(*m_context);
}

void OnboardingCarouselViewModel::nextStep()
{
    if (m_currentStep < pageCount - 1)
        moveTo(m_currentStep + 1, pageMoveMs);
    else
        finishOnboarding();
}

void OnboardingCarouselViewModel::back()
{
    // Returning first keeps the haptic silent on the first page.
    if (m_currentStep == 0)
        return;
    m_services.get().lightImpact();
    moveTo(m_currentStep - 1, backMoveMs);
}

void OnboardingCarouselViewModel::skipAll()
{
    if (m_currentStep == 0)
        return;
    m_services.get().lightImpact();
    finishOnboarding();
}

void OnboardingCarouselViewModel::finishOnboarding()
{
    emit completionRequested();
}

void OnboardingCarouselViewModel::takeControl()
{
    m_services.get().mediumImpact();
    nextStep();
}

void OnboardingCarouselViewModel::importData()
{
    m_services.get().lightImpact();
    m_files->setShowingFilePicker(true);
}

void OnboardingCarouselViewModel::continueFromPage()
{
    m_services.get().mediumImpact();
    nextStep();
}

void OnboardingCarouselViewModel::finishFromPage()
{
    m_services.get().mediumImpact();
    finishOnboarding();
}

#include "moc_OnboardingCarouselViewModel.cpp"
