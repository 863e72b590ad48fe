#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/Home/Tutorial/DashboardTutorial.h"

// The state behind the home screen's coach-mark overlay: which steps it runs, the frames the
// marked views reported, the holes and the card's texts for the current step, and the moves.
// The host binds currentStep and showing and listens to stepChangedByUser() and dismissed().
class DashboardTutorialOverlayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList steps READ steps WRITE setSteps NOTIFY stepsChanged)
    Q_PROPERTY(int currentStep READ currentStep WRITE setCurrentStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool showing READ showing WRITE setShowing NOTIFY showingChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY geometryChanged)
    Q_PROPERTY(double safeTop READ safeTop WRITE setSafeTop NOTIFY geometryChanged)
    Q_PROPERTY(QPointF globalOrigin READ globalOrigin WRITE setGlobalOrigin NOTIFY geometryChanged)

    Q_PROPERTY(QRectF targetRect READ targetRect NOTIFY layoutChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY layoutChanged)
    Q_PROPERTY(QRectF secondaryRect READ secondaryRectOrEmpty NOTIFY layoutChanged)
    Q_PROPERTY(bool hasSecondary READ hasSecondary NOTIFY layoutChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY layoutChanged)
    Q_PROPERTY(double secondaryCornerRadius READ secondaryCornerRadius CONSTANT)
    Q_PROPERTY(bool isCircle READ isCircle NOTIFY layoutChanged)
    Q_PROPERTY(QString holePath READ holePath NOTIFY layoutChanged)

    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY layoutChanged)
    Q_PROPERTY(int totalSteps READ totalSteps NOTIFY layoutChanged)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY layoutChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY layoutChanged)
    Q_PROPERTY(QString title READ title NOTIFY layoutChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY layoutChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList message READ message NOTIFY layoutChanged)
    Q_PROPERTY(double cardSpacing READ cardSpacing NOTIFY layoutChanged)
    Q_PROPERTY(double cardMargin READ cardMargin NOTIFY layoutChanged)
public:
    using Step = DashboardTutorialStep;

    explicit DashboardTutorialOverlayModel(QObject* parent = nullptr);

    QVariantList steps() const;
    void setSteps(const QVariantList& steps);
    void setStepList(const QList<Step>& steps);
    int currentStep() const { return int(m_current); }
    void setCurrentStep(int step);
    bool showing() const { return m_showing; }
    void setShowing(bool showing);
    QSizeF screenSize() const { return m_geometry.screenSize; }
    void setScreenSize(QSizeF size);
    double safeTop() const { return m_geometry.safeTop; }
    void setSafeTop(double top);
    QPointF globalOrigin() const { return m_geometry.globalOrigin; }
    void setGlobalOrigin(QPointF origin);

    // A marked view reports its frame in screen coordinates; a later report of a step wins.
    Q_INVOKABLE void reportFrame(int step, const QRectF& frame);
    Q_INVOKABLE void removeFrame(int step);
    void setFrames(const DashboardTutorial::Frames& frames);
    const DashboardTutorial::Frames& frames() const { return m_frames; }

    QRectF targetRect() const;
    bool hasTarget() const { return DashboardTutorial::hasArea(targetRect()); }
    std::optional<QRectF> secondaryRect() const;
    QRectF secondaryRectOrEmpty() const { return secondaryRect().value_or(QRectF()); }
    bool hasSecondary() const;
    double cornerRadius() const { return DashboardTutorial::cornerRadius(m_current); }
    double secondaryCornerRadius() const { return DashboardTutorial::cornerRadius(Step::chooseBasis); }
    bool isCircle() const { return DashboardTutorial::isCircle(m_current); }
    QString holePath() const;

    int stepPosition() const;
    int stepIndex() const { return stepPosition() + 1; }
    int totalSteps() const { return int(m_steps.size()); }
    QString stepLabel() const;
    // The card's header chip: the step label, else "Paso %d de %d" filled in.
    QString chipText() const;
    QString title() const { return DashboardTutorial::title(m_current); }
    bool isLastStep() const { return totalSteps() == stepPosition() + 1; }
    bool canGoBack() const { return stepPosition() > 0; }
    // [{text (styled), primary}], in order.
    QVariantList message() const;
    double cardSpacing() const { return m_current == Step::keepMonthUpdated ? 24 : 14; }
    double cardMargin() const { return m_current == Step::keepMonthUpdated ? 20 : 16; }

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void skip();
    // A tap on the dimmed area: outside the holes it moves on and returns true; inside a hole it
    // does nothing and returns false, so the tap reaches the highlighted view below.
    Q_INVOKABLE bool tapAt(double x, double y);
    Q_INVOKABLE bool insideHole(double x, double y) const;
    // Where the card goes for its measured height: {topY, isBelow}. Above or below the target,
    // clear of it by the card spacing, inside the margins and above the bottom bar.
    Q_INVOKABLE QVariantMap cardPlacement(double cardHeight, double safeBottom) const;

signals:
    void stepsChanged();
    void currentStepChanged();
    void showingChanged();
    void geometryChanged();
    void layoutChanged();
    // After each move forwards or backwards, with the step just set.
    void stepChangedByUser(int step);
    // Once per end of the tutorial, after showing became false.
    void dismissed();

private:
    void end();

    QList<Step> m_steps;
    Step m_current = Step::chooseBasis;
    bool m_showing = false;
    DashboardTutorial::Geometry m_geometry;
    DashboardTutorial::Frames m_frames;
};
