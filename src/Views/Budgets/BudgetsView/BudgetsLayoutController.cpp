#include "Views/Budgets/BudgetsView/BudgetsLayoutController.h"

BudgetsLayoutController::BudgetsLayoutController(QObject* parent)
    : QObject(parent)
{
    m_refocus.setSingleShot(true);
    m_refocus.setInterval(refocusDelayMs);
    connect(&m_refocus, &QTimer::timeout, this, [this] { setSearchFocused(true); });
}

void BudgetsLayoutController::apply(const BudgetsScreenRules::ScrollState& next)
{
    const BudgetsScreenRules::ScrollState before = m_state;
    m_state = next;
    bool paddingChanged = false;
    if (before.expanded != next.expanded) {
        // The sticky header follows the section; a raise always shows the full header.
        if (next.expanded)
            m_state.scrollingDown = false;
        const bool sticky = next.expanded;
        emit isWhiteSectionExpandedChanged();
        if (m_isHeaderSticky != sticky) {
            m_isHeaderSticky = sticky;
            emit isHeaderStickyChanged();
        }
        paddingChanged = true;
        emit whiteSectionTopChanged();
        if (!next.expanded)
            emit collapsed();
    }
    if (before.scrollingDown != m_state.scrollingDown) {
        emit isScrollingDownChanged();
        paddingChanged = true;
    }
    if (paddingChanged)
        emit listTopPaddingChanged();
    if (before.lastScrollY != m_state.lastScrollY)
        emit lastScrollYChanged();
    if (before.searchFocused != m_state.searchFocused)
        emit isSearchFocusedChanged();
}

void BudgetsLayoutController::setWhiteSectionExpanded(bool expanded)
{
    BudgetsScreenRules::ScrollState next = m_state;
    next.expanded = expanded;
    apply(next);
}

void BudgetsLayoutController::setSearchFocused(bool focused)
{
    if (focused == m_state.searchFocused)
        return;
    BudgetsScreenRules::ScrollState next = m_state;
    next.searchFocused = focused;
    // Focus in portrait on the resting section raises it and takes the focus again shortly
    // after the raise.
    const bool raise = focused && !m_state.expanded && !m_isHorizontal;
    if (raise)
        next.expanded = true;
    apply(next);
    if (raise)
        m_refocus.start();
}

void BudgetsLayoutController::updateGeometry(double width, double height)
{
    if (height != m_screenHeight) {
        m_screenHeight = height;
        emit whiteSectionTopChanged();
    }
    const bool landscape = BudgetsScreenRules::isLandscape(width, height);
    if (landscape == m_isHorizontal)
        return;
    m_isHorizontal = landscape;
    emit isHorizontalChanged();
}

void BudgetsLayoutController::setDarkHeaderHeight(double height)
{
    const double value = height + BudgetsScreenRules::darkSectionExtra;
    if (value == m_darkSectionHeight)
        return;
    m_darkSectionHeight = value;
    emit darkSectionHeightChanged();
    emit whiteSectionTopChanged();
}

double BudgetsLayoutController::whiteSectionTop() const
{
    return BudgetsScreenRules::whiteSectionTop(m_state.expanded, m_screenHeight, m_darkSectionHeight);
}

void BudgetsLayoutController::handleWhiteSectionScroll(double offset)
{
    BudgetsScreenRules::ScrollState next = m_state;
    const bool resigned = BudgetsScreenRules::handleScroll(next, offset);
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void BudgetsLayoutController::dragChanged()
{
    BudgetsScreenRules::ScrollState next = m_state;
    const bool resigned = BudgetsScreenRules::dragChanged(next);
    apply(next);
    if (resigned)
        emit keyboardDismissRequested();
}

void BudgetsLayoutController::dragEnded(double translation)
{
    BudgetsScreenRules::ScrollState next = m_state;
    BudgetsScreenRules::dragEnded(next, translation);
    apply(next);
}

#include "moc_BudgetsLayoutController.cpp"
