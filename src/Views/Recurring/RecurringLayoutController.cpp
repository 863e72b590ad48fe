/*
 * Computes where the recurring screen's white list section rests over the dark header, and when
 * search focus expands it. Focus and expansion live in the shared base class and change by copying
 * state(), editing the copy and handing it to apply(). The measurements kept here feed
 * whiteSectionOffset(), so each setter that alters one announces the offset too.
 */
#include "Views/Recurring/RecurringLayoutController.h"

#include <algorithm>
#include <cmath>

RecurringLayoutController::RecurringLayoutController(QObject* parent)
    : WhiteSectionLayoutController({ .collapseResetsScroll = true, .announcesFocusFirst = true }, parent)
{
}

void RecurringLayoutController::refocusSearch()
{
    // Only the focus comes back; the section stays where it is.
    if (isSearchFocused())
        return;
    // Goes straight to apply() rather than through setSearchFocused(), which could expand the
    // section again and start another refocus.
    WhiteSectionRules::State next = state();
    next.searchFocused = true;
    apply(next);
}

void RecurringLayoutController::setSearchFocused(bool focused)
{
    if (focused == isSearchFocused())
        return;
    WhiteSectionRules::State next = state();
    next.searchFocused = focused;
    apply(next);
    // Checked after apply(), against the state that resulted; losing focus, an already expanded
    // section or landscape leaves the section as it is.
    if (focused && !isWhiteSectionExpanded() && !isHorizontal()) {
        setWhiteSectionExpanded(true);
        startRefocus();
    }
}

void RecurringLayoutController::setDarkSectionHeight(double height)
{
    // NaN differs from every number, itself included, so without the finite check it would be
    // stored and then spoil the offset.
    if (!std::isfinite(height) || height == m_darkSectionHeight)
        return;
    m_darkSectionHeight = height;
    emit darkSectionHeightChanged();
    emit whiteSectionOffsetChanged();
}

double RecurringLayoutController::whiteSectionOffset() const
{
    if (isWhiteSectionExpanded())
        return 0;
    // On a 400-high screen with a 300-high header, min(220, 300) places the section at 220 and
    // leaves it 180.
    double offset = std::min(screenHeight() - 180, m_darkSectionHeight);
    // With screen 800, header 300 and a row reach of 560, the section rises from 300 to 240, so
    // the row ends exactly at the screen's bottom.
    if (m_firstRowReach > 0)
        offset = std::min(offset, screenHeight() - m_firstRowReach);
    // Applied last so that the headline wins over the row: with its bottom at 250, the 240 above
    // becomes 254. The inner min keeps this step from pushing the section below the header.
    if (m_headlineBottom > 0)
        offset = std::max(offset, std::min(m_darkSectionHeight, m_headlineBottom + 4));
    return offset;
}

void RecurringLayoutController::reportRestingRoom(double firstRowReach, double headlineBottom)
{
    // Non-finite and negative measurements become 0, which whiteSectionOffset() reads as no
    // measurement.
    const double reach = std::isfinite(firstRowReach) ? std::max(0.0, firstRowReach) : 0.0;
    const double headline = std::isfinite(headlineBottom) ? std::max(0.0, headlineBottom) : 0.0;
    if (reach == m_firstRowReach && headline == m_headlineBottom)
        return;
    m_firstRowReach = reach;
    m_headlineBottom = headline;
    emit whiteSectionOffsetChanged();
}

double RecurringLayoutController::listTopPadding() const
{
    if (!isWhiteSectionExpanded())
        return 0;
    return isScrollingDown() ? 85 : 190;
}

void RecurringLayoutController::updateGeometry(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    // isShortPage() is derived from the screen height, so the old answer must be taken before
    // setScreenHeight() replaces it.
    const bool wasShort = isShortPage();
    setHorizontal(width > height);
    setScreenHeight(height);
    if (isShortPage() != wasShort)
        emit isShortPageChanged();
}

double RecurringLayoutController::landscapeLeftWidth(double width)
{
    // A width of 845 gives 422.5 and so 423, which keeps the column on a whole unit.
    return std::round(width / 2);
}

void RecurringLayoutController::resetToRoot()
{
    // Both fields change in one apply(), so the section is not seen collapsed with the search
    // still focused.
    WhiteSectionRules::State next = state();
    next.expanded = false;
    next.searchFocused = false;
    apply(next);
}

#include "moc_RecurringLayoutController.cpp"
