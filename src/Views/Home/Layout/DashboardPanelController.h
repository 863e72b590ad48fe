#pragma once

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Styling/ListScrollTracker.h"

// The movements panel of the portrait layout: what its list's scrolling does (search
// dismissal, the scrolling-down mode and the compact assistant bar, the header reveal and the
// collapse on a long pull), the returns of the list to its top when the panel collapses, the
// card or the month changes, and what drags on the panel do (expand, collapse, month swipes).
class DashboardPanelController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(double listTopMargin READ listTopMargin NOTIFY listTopMarginChanged)
    Q_PROPERTY(bool monthSwipeEnabled READ monthSwipeEnabled NOTIFY monthSwipeEnabledChanged)
public:
    // The drag flag stays up this long after a month swipe ends (milliseconds, times the
    // screen's delay scale).
    static constexpr int dragFlagHoldMs = 350;

    enum class PanelDrag { nothing, expand, collapse };
    enum class MonthSwipe { rejected, nextMonth, previousMonth };

    // The end of a drag on the panel (dy grows downwards).
    static PanelDrag panelDragOutcome(bool expanded, double dy, double lastScrollY);
    // The grabber's own drag expands on more than 15 upwards.
    static bool grabberDragExpands(double dy) { return dy < -15; }
    // A running drag that counts as a month swipe in progress.
    static bool marksHorizontal(double dx, double dy);
    // The end of a month swipe; `px` is the predicted end's horizontal part.
    static MonthSwipe monthSwipeOutcome(double dx, double dy, double px);

    explicit DashboardPanelController(QObject* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    double listTopMargin() const { return m_topMargin; }
    bool monthSwipeEnabled() const { return m_swipeEnabled; }
    const ScrollMetricsBox& scrollMetrics() const { return m_metrics; }

    // Every content-offset change of the panel's list (offset 0 at its resting top).
    Q_INVOKABLE void handleWhiteSectionScroll(double newOffset, bool isTracking);
    Q_INVOKABLE void handleDirectionChange(bool scrollingDown);

    Q_INVOKABLE void grabberTapped();
    Q_INVOKABLE void grabberDragEnded(double dy);
    // A press on the panel: a drag flag left up with no swipe running is lowered.
    Q_INVOKABLE void panelPressed();
    Q_INVOKABLE void panelDragChanged();
    Q_INVOKABLE void panelDragEnded(double dy);
    Q_INVOKABLE void monthSwipeChanged(double dx, double dy);
    Q_INVOKABLE void monthSwipeEnded(double dx, double dy, double px);
    // The swipe's pointer was taken away: the flag is lowered as after an end.
    Q_INVOKABLE void monthSwipeCancelled();

signals:
    void isExpandedChanged();
    void listTopMarginChanged();
    void monthSwipeEnabledChanged();
    // The list returns to its top anchor (animated).
    void scrollToTopRequested();
    // The search lost its focus here and the input method was hidden.
    void keyboardDismissRequested();

private:
    struct Observed {
        bool expanded = false;
        int cardIndex = -1;
        Date month;
        AccountingBasis::Value basis = AccountingBasis::cash;
    };

    void screenAttached(DashboardState* screen) override;
    void refresh();
    Observed observe() const;
    void queueReactions();
    void runReactions();
    void setScrollingDown(bool down);
    void releaseSearchFocus();
    void lowerDragFlagLater();

    ScrollMetricsBox m_metrics;
    Observed m_observed;
    bool m_reactionsQueued = false;
    bool m_swipeRunning = false;
    bool m_relayingOut = false;
    bool m_expanded = false;
    double m_topMargin = 0;
    bool m_swipeEnabled = false;
};
