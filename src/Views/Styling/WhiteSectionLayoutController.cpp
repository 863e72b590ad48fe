/*
 * Turns scroll, drag and wheel input into changes of one layout state and tells listeners what
 * changed. Each input works on a copy of m_state and hands it to apply(), which stores it and
 * compares old with new to choose the signals. Subclasses are told through whiteSectionMoved()
 * when the section or the screen height changes. The refocus timer and the orientation live
 * outside that state.
 */
#include "Views/Styling/WhiteSectionLayoutController.h"

WhiteSectionLayoutController::WhiteSectionLayoutController(Behaviour behaviour, QObject* parent)
    : QObject(parent)
    , m_behaviour(behaviour)
{
    // Starting a running single-shot timer restarts it, so repeated startRefocus() calls end in
    // one refocusSearch().
    m_refocus.setSingleShot(true);
    connect(&m_refocus, &QTimer::timeout, this, [this] { refocusSearch(); });
}

void WhiteSectionLayoutController::apply(const WhiteSectionRules::State& next)
{
    // The old state is kept for comparison and the new one stored before the first signal, so
    // handlers already read new values.
    const WhiteSectionRules::State before = m_state;
    m_state = next;
    if (m_behaviour.announcesFocusFirst && before.searchFocused != m_state.searchFocused)
        emit isSearchFocusedChanged();
    if (before.expanded != next.expanded) {
        // The sticky header follows the section; a raise always shows the full header.
        m_isHeaderSticky = next.expanded;
        // These corrections go to m_state, not next, so the comparisons below see them and
        // announce a cleared scroll direction.
        if (next.expanded)
            m_state.scrollingDown = false;
        else if (m_behaviour.collapseResetsScroll)
            m_state.lastScrollY = 0;
        emit isWhiteSectionExpandedChanged();
        emit isHeaderStickyChanged();
        whiteSectionMoved();
        if (!next.expanded)
            emit collapsed();
    }
    if (before.scrollingDown != m_state.scrollingDown)
        emit isScrollingDownChanged();
    // This signal also notifies listShowsSearchRow, which depends on the section being raised.
    if (before.expanded != m_state.expanded || before.scrollingDown != m_state.scrollingDown)
        emit listTopPaddingChanged();
    if (before.lastScrollY != m_state.lastScrollY)
        emit lastScrollYChanged();
    // Read again: a handler of the signals above may have moved the focus meanwhile.
    if (!m_behaviour.announcesFocusFirst && before.searchFocused != m_state.searchFocused)
        emit isSearchFocusedChanged();
}

void WhiteSectionLayoutController::setWhiteSectionExpanded(bool expanded)
{
    WhiteSectionRules::State next = m_state;
    next.expanded = expanded;
    apply(next);
}

void WhiteSectionLayoutController::setScreenHeight(double height)
{
    if (height == m_screenHeight)
        return;
    m_screenHeight = height;
    whiteSectionMoved();
}

void WhiteSectionLayoutController::setHorizontal(bool horizontal)
{
    if (horizontal == m_isHorizontal)
        return;
    m_isHorizontal = horizontal;
    emit isHorizontalChanged();
}

void WhiteSectionLayoutController::startRefocus()
{
    // At a scale of 0.1 the 300 ms become 30 ms.
    m_refocus.start(int(refocusDelayMs * m_delayScale));
}

void WhiteSectionLayoutController::handleWhiteSectionScroll(double offset)
{
    WhiteSectionRules::State next = m_state;
    const bool resigned = WhiteSectionRules::handleScroll(next, offset);
    // The dismissal request follows apply(), so its listeners find the new focus state in place.
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void WhiteSectionLayoutController::dragChanged()
{
    WhiteSectionRules::State next = m_state;
    const bool resigned = WhiteSectionRules::dragChanged(next);
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void WhiteSectionLayoutController::dragEnded(double translation)
{
    WhiteSectionRules::State next = m_state;
    WhiteSectionRules::dragEnded(next, translation);
    apply(next);
}

void WhiteSectionLayoutController::wheelTurned(double angleDeltaY)
{
    if (angleDeltaY < 0 && !m_state.expanded && !m_isHorizontal)
        setWhiteSectionExpanded(true);
}

#include "moc_WhiteSectionLayoutController.cpp"
