#include "Views/Recurring/RecurringLayoutController.h"

#include <algorithm>
#include <cmath>

RecurringLayoutController::RecurringLayoutController(QObject* parent)
    : QObject(parent)
{
    m_refocus.setSingleShot(true);
    connect(&m_refocus, &QTimer::timeout, this, [this] {
        if (m_state.searchFocused)
            return;
        m_state.searchFocused = true;
        emit isSearchFocusedChanged();
    });
}

void RecurringLayoutController::apply(const WhiteSectionRules::State& next)
{
    const WhiteSectionRules::State before = m_state;
    m_state = next;
    if (before.searchFocused != next.searchFocused)
        emit isSearchFocusedChanged();
    if (before.expanded != next.expanded) {
        // The sticky header follows the expansion; an expansion starts at the top of the list.
        m_isHeaderSticky = next.expanded;
        if (next.expanded)
            m_state.scrollingDown = false;
        else
            m_state.lastScrollY = 0;
        emit isWhiteSectionExpandedChanged();
        emit isHeaderStickyChanged();
        emit whiteSectionOffsetChanged();
        if (!next.expanded)
            emit collapsed();
    }
    if (before.scrollingDown != m_state.scrollingDown)
        emit isScrollingDownChanged();
    if (before.expanded != m_state.expanded || before.scrollingDown != m_state.scrollingDown)
        emit listTopPaddingChanged();
}

void RecurringLayoutController::setWhiteSectionExpanded(bool expanded)
{
    WhiteSectionRules::State next = m_state;
    next.expanded = expanded;
    apply(next);
}

void RecurringLayoutController::setSearchFocused(bool focused)
{
    if (focused == m_state.searchFocused)
        return;
    WhiteSectionRules::State next = m_state;
    next.searchFocused = focused;
    apply(next);
    if (focused && !m_state.expanded && !m_isHorizontal) {
        setWhiteSectionExpanded(true);
        m_refocus.start(int(refocusDelayMs * m_delayScale));
    }
}

void RecurringLayoutController::setDarkSectionHeight(double height)
{
    if (!std::isfinite(height) || height == m_darkSectionHeight)
        return;
    m_darkSectionHeight = height;
    emit darkSectionHeightChanged();
    emit whiteSectionOffsetChanged();
}

double RecurringLayoutController::whiteSectionOffset() const
{
    if (m_state.expanded)
        return 0;
    return std::min(m_screenHeight - 180, m_darkSectionHeight);
}

double RecurringLayoutController::listTopPadding() const
{
    if (!m_state.expanded)
        return 0;
    return m_state.scrollingDown ? 85 : 190;
}

void RecurringLayoutController::updateGeometry(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    const bool horizontal = width > height;
    if (horizontal != m_isHorizontal) {
        m_isHorizontal = horizontal;
        emit isHorizontalChanged();
    }
    if (height != m_screenHeight) {
        m_screenHeight = height;
        emit whiteSectionOffsetChanged();
    }
}

double RecurringLayoutController::landscapeLeftWidth(double width)
{
    return std::round(width / 2);
}

void RecurringLayoutController::handleWhiteSectionScroll(double offset)
{
    WhiteSectionRules::State next = m_state;
    const bool resigned = WhiteSectionRules::handleScroll(next, offset);
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void RecurringLayoutController::dragChanged()
{
    WhiteSectionRules::State next = m_state;
    const bool resigned = WhiteSectionRules::dragChanged(next);
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void RecurringLayoutController::dragEnded(double translation)
{
    WhiteSectionRules::State next = m_state;
    WhiteSectionRules::dragEnded(next, translation);
    apply(next);
}

void RecurringLayoutController::resetToRoot()
{
    WhiteSectionRules::State next = m_state;
    next.expanded = false;
    next.searchFocused = false;
    apply(next);
}

#include "moc_RecurringLayoutController.cpp"
