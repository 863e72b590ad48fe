#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Offsets a scrolling screen remembers between scroll reports without redrawing.
struct ScrollMetricsBox {
    double lastScrollY = 0;
    double stickyRevealScrollY = 0;
};

// What a content-offset change reports: the inset-adjusted offset, a direction when the move
// passes the thresholds, and whether the list is pulled past its bottom.
namespace ScrollTrackerRules {

struct Sample {
    double contentOffsetY = 0; // raw: negative by the top inset at rest
    double topInset = 0;
    double bottomInset = 0;
    double contentHeight = 0;
    double boundsHeight = 0;
    bool isTracking = false;
    double fingerVelocityY = 0; // points per second, negative while the finger moves up
};

struct Report {
    double offset = 0;
    std::optional<bool> isScrollingDown;
    bool overscrollBottom = false;
};

// Evaluates one change; updates the last recorded raw offset.
Report evaluate(const Sample& sample, double& lastRecordedOffset);

} // namespace ScrollTrackerRules

// A white list section over a dark header, as the tab screens share it: collapsed it rests
// below the header and only a drag acts; expanded its list scrolls, a long pull collapses it
// and each reported step decides the scroll direction.
namespace WhiteSectionRules {

struct State {
    bool expanded = false;
    bool scrollingDown = false;
    double lastScrollY = 0;
    bool searchFocused = false;
};
// One reported list offset (0 at the top, negative when pulled down): a move of more than 2
// unfocuses the search; while expanded, below -60 collapses, at most 10 is the top zone and
// otherwise a step of more than 4 sets the direction. Returns true when the search lost focus.
bool handleScroll(State& state, double offset);
// Any change of a drag on the section: unfocuses the search. Returns true when it did.
bool dragChanged(State& state);
// The end of a drag with its vertical translation (positive downward): collapsed, below -20
// expands; expanded, above 30 collapses while the list is at most 10 into its content.
void dragEnded(State& state, double translation);

} // namespace WhiteSectionRules

// Watches a Flickable (ListView, ScrollView's flickable) and reports its scrolling.
class ListScrollTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
public:
    explicit ListScrollTracker(QObject* parent = nullptr);

    QQuickItem* flickable() const { return m_flickable; }
    void setFlickable(QQuickItem* flickable);

signals:
    void flickableChanged();
    void scrolled(double offset, bool isTracking);
    void scrollDirection(bool isScrollingDown);
    void overscrollBottom();

private slots:
    void contentOffsetChanged();

private:
    ScrollTrackerRules::Sample sample() const;

    QPointer<QQuickItem> m_flickable;
    double m_lastRecordedOffset = 0;
};
