/*
 * Keeps the home screen's layout values and the rules that tie them together. A setter stores its
 * value, emits that value's signal, then the margin's signal if the computed margin moved, and
 * last the general change signal. Expanding or collapsing the panel is the widest change: it moves
 * several header values at once and, on collapse, resets the search state too.
 */
#include "Views/Home/DashboardFrameState.h"

#include <functional>

#include "Views/Home/DashboardSearchState.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

DashboardFrameState::DashboardFrameState(DashboardSearchState& search, QObject* parent)
    : QObject(parent)
    , m_search(search)
{
}

void DashboardFrameState::setFlag(bool& field, bool value, void (DashboardFrameState::*signal)())
{
    // The margin is computed from other fields, so it must be read before the store to have
    // something to compare with. Example: expanded with a header height of 40, turning scrolling
    // down on moves it from 184 to 134. Flags it does not depend on leave it equal, and no margin
    // signal follows.
    const double margin = dynamicStickyHeaderMargin();
    if (!store(field, value))
        return;
    emit std::invoke(signal, this);
    emitMarginIfMoved(margin);
    emit changed();
}

void DashboardFrameState::emitMarginIfMoved(double before)
{
    if (dynamicStickyHeaderMargin() != before)
        emit dynamicStickyHeaderMarginChanged();
}

void DashboardFrameState::setWhiteSectionExpanded(bool expanded)
{
    // Setting the current value again leaves the header flags, the search and the picker
    // untouched, even if the header flags were changed on their own since.
    if (m_isWhiteSectionExpanded == expanded)
        return;
    const double margin = dynamicStickyHeaderMargin();
    m_isWhiteSectionExpanded = expanded;
    // The results are kept because the signals come later, and only for the values that really
    // changed.
    const bool sticky = store(m_isHeaderSticky, expanded);
    const bool collapsed = store(m_isHeaderCollapsed, expanded);
    const bool scrolling = store(m_isScrollingDown, false);
    AreaServicesHandle<AssistantInputState>(this).get().setForceInline(false);
    bool dropdown = false;
    if (!expanded) {
        // The panel already counts as collapsed here, so a listener of the search signals reads
        // the new state.
        m_search.setSearchActive(false);
        m_search.setSearchText(QString());
        m_search.setSearchFocused(false);
        dropdown = store(m_showingAccountPickerDropdown, false);
        if (dropdown)
            emit showingAccountPickerDropdownChanged();
    }
    // Every value is in place before anyone hears of the change.
    emit whiteSectionExpandedChanged();
    if (sticky)
        emit headerStickyChanged();
    if (collapsed)
        emit headerCollapsedChanged();
    if (scrolling)
        emit scrollingDownChanged();
    // One margin check covers the whole switch. With a header height of 130, expanding moves it
    // from 0 to 144.
    emitMarginIfMoved(margin);
    emit changed();
}

void DashboardFrameState::setHeaderSticky(bool sticky)
{
    setFlag(m_isHeaderSticky, sticky, &DashboardFrameState::headerStickyChanged);
}

void DashboardFrameState::setHeaderCollapsed(bool collapsed)
{
    setFlag(m_isHeaderCollapsed, collapsed, &DashboardFrameState::headerCollapsedChanged);
}

void DashboardFrameState::setScrollingDown(bool down)
{
    setFlag(m_isScrollingDown, down, &DashboardFrameState::scrollingDownChanged);
}

void DashboardFrameState::setStickyHeaderHeight(double height)
{
    const double margin = dynamicStickyHeaderMargin();
    if (!store(m_stickyHeaderHeight, height))
        return;
    emit stickyHeaderHeightChanged();
    emitMarginIfMoved(margin);
    emit changed();
}

double DashboardFrameState::dynamicStickyHeaderMargin() const
{
    if (!m_isWhiteSectionExpanded)
        return 0;
    // The limit is exclusive: a height of 50 still uses the fixed margins, while 51 gives 65.
    if (m_stickyHeaderHeight > 50)
        return m_stickyHeaderHeight + 14;
    return m_isScrollingDown ? 134 : 184;
}

void DashboardFrameState::setShowExpandedCards(bool shown)
{
    setFlag(m_showExpandedCards, shown, &DashboardFrameState::showExpandedCardsChanged);
}

void DashboardFrameState::setShowingAccountPickerDropdown(bool showing)
{
    setFlag(m_showingAccountPickerDropdown, showing, &DashboardFrameState::showingAccountPickerDropdownChanged);
}

void DashboardFrameState::setHorizontal(bool horizontal)
{
    setFlag(m_isHorizontal, horizontal, &DashboardFrameState::horizontalChanged);
}

void DashboardFrameState::setDraggingHorizontally(bool dragging)
{
    setFlag(m_isDraggingHorizontally, dragging, &DashboardFrameState::draggingHorizontallyChanged);
}

void DashboardFrameState::setAccountPillFrame(const QRectF& frame)
{
    // QRectF compares approximately, so tiny rounding differences between layouts are neither
    // stored nor signalled.
    if (!store(m_accountPillFrame, frame))
        return;
    emit accountPillFrameChanged();
    emit changed();
}

#include "moc_DashboardFrameState.cpp"
