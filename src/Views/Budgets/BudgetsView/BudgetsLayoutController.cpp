/*
 * Feeds search focus, screen size and header height into the shared section state, from which
 * whiteSectionTop() derives the section's position.
 */
#include "Views/Budgets/BudgetsView/BudgetsLayoutController.h"

BudgetsLayoutController::BudgetsLayoutController(QObject* parent)
    : WhiteSectionLayoutController({}, parent)
{
}

void BudgetsLayoutController::setSearchFocused(bool focused)
{
    if (focused == isSearchFocused())
        return;
    // Works on a copy so that focus and expansion reach apply() together. Losing focus never
    // lowers the section, and a horizontal layout is not raised.
    WhiteSectionRules::State next = state();
    next.searchFocused = focused;
    // One change raises the section and focuses; the focus is taken again after the raise.
    const bool raise = focused && !next.expanded && !isHorizontal();
    if (raise)
        next.expanded = true;
    apply(next);
    if (raise)
        startRefocus();
}

void BudgetsLayoutController::updateGeometry(double width, double height)
{
    setScreenHeight(height);
    setHorizontal(BudgetsScreenRules::isLandscape(width, height));
}

void BudgetsLayoutController::setDarkHeaderHeight(double height)
{
    // The extra is added before comparing, since the stored value includes it. The section's top
    // depends on this height, so both signals are emitted.
    const double value = height + BudgetsScreenRules::darkSectionExtra;
    if (value == m_darkSectionHeight)
        return;
    m_darkSectionHeight = value;
    emit darkSectionHeightChanged();
    emit whiteSectionTopChanged();
}

double BudgetsLayoutController::whiteSectionTop() const
{
    return BudgetsScreenRules::whiteSectionTop(isWhiteSectionExpanded(), screenHeight(), m_darkSectionHeight);
}

#include "moc_BudgetsLayoutController.cpp"
