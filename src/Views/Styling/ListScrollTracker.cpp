/*
 * Turns raw scroll positions into directions, overscroll reports and the open or collapsed state
 * of a section. ListScrollTracker samples its flickable on each contentY change, passes the sample
 * to evaluate() and emits what the report holds. The white section functions are separate and work
 * only on the State their caller keeps between calls.
 */
#include "Views/Styling/ListScrollTracker.h"

#include <algorithm>
#include <cmath>

namespace ScrollTrackerRules {

// A drag is judged by finger velocity, other movement by the distance since the previous call.
// Values inside the thresholds leave the direction unset, which means no news rather than up.
Report evaluate(const Sample& s, double& lastRecordedOffset)
{
    Report report;
    report.offset = s.contentOffsetY + s.topInset;
    if (s.isTracking) {
        if (s.fingerVelocityY < -40)
            report.isScrollingDown = true;
        else if (s.fingerVelocityY > 40)
            report.isScrollingDown = false;
    } else {
        const double delta = s.contentOffsetY - lastRecordedOffset;
        if (delta > 4)
            report.isScrollingDown = true;
        else if (delta < -4)
            report.isScrollingDown = false;
    }
    // Recorded on every call, dragging or not, so delta is one step and not a running total: steps
    // of 3 never report a direction.
    lastRecordedOffset = s.contentOffsetY;
    // Content of 1000 in bounds of 600 with a bottom inset of 20 ends at 420, so a drag must pass
    // 432 to count, or 425 with a fast upward flick. Content shorter than the bounds rests at
    // minus the top inset.
    const double maxOffset = std::max(-s.topInset, s.contentHeight - s.boundsHeight + s.bottomInset);
    const double overscroll = s.contentOffsetY - maxOffset;
    report.overscrollBottom = (overscroll > 12 && s.isTracking) || (overscroll > 5 && s.fingerVelocityY < -150);
    return report;
}

} // namespace ScrollTrackerRules

namespace WhiteSectionRules {

bool handleScroll(State& s, double offset)
{
    bool resigned = false;
    if (s.searchFocused && std::fabs(offset - s.lastScrollY) > 2) {
        s.searchFocused = false;
        resigned = true;
    }
    // While collapsed, lastScrollY stays as it was, so later steps are measured from the last
    // offset seen while expanded.
    if (!s.expanded)
        return resigned;
    // No return here: the collapsing step also resets the direction below and records its offset.
    if (offset < -60)
        s.expanded = false;
    if (offset <= 10) {
        s.scrollingDown = false;
    } else {
        const double delta = offset - s.lastScrollY;
        if (delta > 4)
            s.scrollingDown = true;
        else if (delta < -4)
            s.scrollingDown = false;
    }
    s.lastScrollY = offset;
    return resigned;
}

bool dragChanged(State& s)
{
    if (!s.searchFocused)
        return false;
    s.searchFocused = false;
    return true;
}

void dragEnded(State& s, double translation)
{
    if (!s.expanded && translation < -20)
        s.expanded = true;
    else if (s.expanded && translation > 30 && s.lastScrollY <= 10)
        s.expanded = false;
}

} // namespace WhiteSectionRules

ListScrollTracker::ListScrollTracker(QObject* parent)
    : QObject(parent)
{
}

void ListScrollTracker::setFlickable(QQuickItem* flickable)
{
    if (m_flickable == flickable)
        return;
    if (m_flickable)
        disconnect(m_flickable, nullptr, this, nullptr);
    m_flickable = flickable;
    if (m_flickable) {
        // Takes the present position as the baseline, so the first change isn't measured from the
        // previous flickable's offset.
        m_lastRecordedOffset = sample().contentOffsetY;
        // Connected by name because QQuickItem itself has no contentYChanged; the receiver must
        // therefore stay a declared slot.
        connect(m_flickable, SIGNAL(contentYChanged()), this, SLOT(contentOffsetChanged()));
    }
    emit flickableChanged();
}

ScrollTrackerRules::Sample ListScrollTracker::sample() const
{
    ScrollTrackerRules::Sample s;
    // The pointer clears itself when the flickable is destroyed, leaving a sample of zeros.
    if (!m_flickable)
        return s;
    auto number = [this](const char* name) { return m_flickable->property(name).toDouble(); };
    // Subtracting originY keeps 0 at the top of the content even when the view moves its origin.
    s.contentOffsetY = number("contentY") - number("originY");
    s.topInset = number("topMargin");
    s.bottomInset = number("bottomMargin");
    s.contentHeight = number("contentHeight");
    s.boundsHeight = m_flickable->height();
    s.isTracking = m_flickable->property("dragging").toBool();
    // The flickable's velocity is the content's; the finger moves the other way.
    s.fingerVelocityY = -number("verticalVelocity");
    return s;
}

void ListScrollTracker::contentOffsetChanged()
{
    const auto s = sample();
    const auto report = ScrollTrackerRules::evaluate(s, m_lastRecordedOffset);
    emit scrolled(report.offset, s.isTracking);
    if (report.isScrollingDown)
        emit scrollDirection(*report.isScrollingDown);
    // Emitted for each change that meets the condition, so one long pull can signal many times.
    if (report.overscrollBottom)
        emit overscrollBottom();
}

#include "moc_ListScrollTracker.cpp"
