#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/Onboarding/OnboardingFileSelection.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

class ModelContext;

// The onboarding cover: its pages in order (welcome, start choice, accounts, budgets,
// objectives, recurring items, summary),
// the step header's values, moving between pages and the way out. Each presentation makes a
// new one, so it always opens on the first page. It closes only through finishOnboarding() or
// skipAll(), which ask the presenter (completionRequested) to write "hasCompletedOnboarding"
// and take the cover down.
class OnboardingCarouselViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int currentStep READ currentStep WRITE setCurrentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int totalSteps READ totalSteps CONSTANT)
    // "Paso 2 de 7".
    Q_PROPERTY(QString stepText READ stepText NOTIFY stepTextChanged)
    // One entry per page: { width, reached } (22 for the current page, 7 otherwise; reached
    // for the pages passed and the current one).
    Q_PROPERTY(QVariantList capsules READ capsules NOTIFY capsulesChanged)
    Q_PROPERTY(double capsuleHeight READ capsuleHeight CONSTANT)
    Q_PROPERTY(double capsuleSpacing READ capsuleSpacing CONSTANT)
    // Back and skip show from the second page on; an empty square holds their place before.
    Q_PROPERTY(bool showsSideControls READ showsSideControls NOTIFY showsSideControlsChanged)
    // Skip shows with back, but not on the last page: there is nothing left to skip.
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY currentStepChanged)
    // How long the page move takes: 250 ms after a back step, 280 ms otherwise.
    Q_PROPERTY(int moveDuration READ moveDuration NOTIFY moveDurationChanged)
    Q_PROPERTY(OnboardingFileSelection* fileSelection READ fileSelection CONSTANT)
public:
    enum Page { welcome = 0, startChoice = 1, accounts = 2, budgets = 3, objectives = 4, recurring = 5, summary = 6 };
    Q_ENUM(Page)
    static constexpr int pageCount = 7;
    static constexpr int pageMoveMs = 280;
    static constexpr int backMoveMs = 250;

    // Over the main context of its QML engine's store.
    explicit OnboardingCarouselViewModel(QObject* parent = nullptr);
    // The haptics it plays: those handed here, else those of the QML engine that created it.
    void setServices(OnboardingServices& services) { m_services.set(services); }
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    OnboardingCarouselViewModel(ModelContext& context, QObject* parent = nullptr);

    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step);
    int totalSteps() const { return pageCount; }
    QString stepText() const;
    QVariantList capsules() const;
    double capsuleHeight() const { return 5; }
    double capsuleSpacing() const { return 5; }
    bool showsSideControls() const { return m_currentStep > 0; }
    bool showsSkip() const { return showsSideControls() && m_currentStep < pageCount - 1; }
    int moveDuration() const { return m_moveDuration; }
    OnboardingFileSelection* fileSelection() const { return m_files; }

    // Each time the cover comes on screen: the seven default categories when the store has none.
    Q_INVOKABLE void appeared();
    // The next page; on the last page, the end.
    Q_INVOKABLE void nextStep();
    // The header's back control: a light tap, one page back.
    Q_INVOKABLE void back();
    // The header's skip control: a light tap, then the end.
    Q_INVOKABLE void skipAll();
    Q_INVOKABLE void finishOnboarding();
    // The welcome page's buttons, each with its tap.
    Q_INVOKABLE void takeControl();
    Q_INVOKABLE void importData();
    // The "Continuar" of the accounts, budgets and objectives pages and the recurring page's
    // "Ver mi diagnóstico financiero" (on to the summary), each with its tap; the summary's
    // "Comenzar" ends the onboarding.
    Q_INVOKABLE void continueFromPage();
    Q_INVOKABLE void finishFromPage();

signals:
    void currentStepChanged();
    void stepTextChanged();
    void capsulesChanged();
    void showsSideControlsChanged();
    void moveDurationChanged();
    // The presenter marks the onboarding completed and closes the cover.
    void completionRequested();

private:
    void init();
    void moveTo(int step, int duration);

    QPointer<ModelContext> m_context;
    OnboardingFileSelection* m_files = nullptr;
    int m_currentStep = 0;
    int m_moveDuration = pageMoveMs;
    AreaServicesHandle<OnboardingServices> m_services { this };
};
