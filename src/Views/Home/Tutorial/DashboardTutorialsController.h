#pragma once

#include "Views/Home/DashboardSection.h"

class DashboardTutorialOverlayModel;
Q_MOC_INCLUDE("Views/Home/Tutorial/DashboardTutorialOverlayModel.h")

// The home screen's coach marks as its overlays see them: which overlay shows, on which step,
// with the frames the screen's sections reported, and the one-time explanation after the
// first dismissed alert. The tutorials' rules stay with the screen's state; each property
// signals only when its own value changed.
class DashboardTutorialsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showingHomeTutorial READ showingHomeTutorial NOTIFY showingHomeTutorialChanged)
    Q_PROPERTY(int homeTutorialStep READ homeTutorialStep NOTIFY homeTutorialStepChanged)
    Q_PROPERTY(bool showingPendingSectionTutorial READ showingPendingSectionTutorial NOTIFY showingPendingSectionTutorialChanged)
    Q_PROPERTY(int pendingSectionTutorialStep READ pendingSectionTutorialStep NOTIFY pendingSectionTutorialStepChanged)
    Q_PROPERTY(bool showingFirstAlertDismissalTutorial READ showingFirstAlertDismissalTutorial NOTIFY showingFirstAlertDismissalTutorialChanged)
public:
    explicit DashboardTutorialsController(QObject* parent = nullptr);

    bool showingHomeTutorial() const { return m_showingHome; }
    int homeTutorialStep() const { return m_homeStep; }
    bool showingPendingSectionTutorial() const { return m_showingPending; }
    int pendingSectionTutorialStep() const { return m_pendingStep; }
    bool showingFirstAlertDismissalTutorial() const { return m_showingAlertExplanation; }

    // The overlays' answers, handed to the screen.
    Q_INVOKABLE void homeStepChosen(int step);
    Q_INVOKABLE void homeDismissed();
    Q_INVOKABLE void pendingSectionDismissed();
    Q_INVOKABLE void alertExplanationDismissed();
    Q_INVOKABLE void applyFramesTo(DashboardTutorialOverlayModel* overlay) const;
    // The marked views measure themselves again; `framesChanged` follows when one moved.
    Q_INVOKABLE void requestFrames();

signals:
    void showingHomeTutorialChanged();
    void homeTutorialStepChanged();
    void showingPendingSectionTutorialChanged();
    void pendingSectionTutorialStepChanged();
    void showingFirstAlertDismissalTutorialChanged();
    void framesChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();

    bool m_showingHome = false;
    int m_homeStep = 0;
    bool m_showingPending = false;
    int m_pendingStep = 0;
    bool m_showingAlertExplanation = false;
};
