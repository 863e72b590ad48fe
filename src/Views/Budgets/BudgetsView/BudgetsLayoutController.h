#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Views/Budgets/BudgetsView/BudgetsScreenRules.h"

// The budgets screen's layout state: portrait or landscape, the white section resting or
// raised over the dark header, the sticky header, the list's scroll direction and the search
// field's focus. Scroll offsets come from the list's ListScrollTracker.
class BudgetsLayoutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BudgetsViewModel")

    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY isHorizontalChanged)
    Q_PROPERTY(bool isWhiteSectionExpanded READ isWhiteSectionExpanded WRITE setWhiteSectionExpanded NOTIFY isWhiteSectionExpandedChanged)
    Q_PROPERTY(bool isHeaderSticky READ isHeaderSticky NOTIFY isHeaderStickyChanged)
    Q_PROPERTY(bool isScrollingDown READ isScrollingDown NOTIFY isScrollingDownChanged)
    Q_PROPERTY(double lastScrollY READ lastScrollY NOTIFY lastScrollYChanged)
    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight NOTIFY darkSectionHeightChanged)
    Q_PROPERTY(bool isSearchFocused READ isSearchFocused WRITE setSearchFocused NOTIFY isSearchFocusedChanged)
    Q_PROPERTY(double listTopPadding READ listTopPadding NOTIFY listTopPaddingChanged)
    // The list shows its own search row only while neither raised nor sticky.
    Q_PROPERTY(bool listShowsSearchRow READ listShowsSearchRow NOTIFY listTopPaddingChanged)
    // The white section's top edge below the top of the layout.
    Q_PROPERTY(double whiteSectionTop READ whiteSectionTop NOTIFY whiteSectionTopChanged)

public:
    explicit BudgetsLayoutController(QObject* parent = nullptr);

    static constexpr int refocusDelayMs = 300;

    bool isHorizontal() const { return m_isHorizontal; }
    bool isWhiteSectionExpanded() const { return m_state.expanded; }
    void setWhiteSectionExpanded(bool expanded);
    bool isHeaderSticky() const { return m_isHeaderSticky; }
    bool isScrollingDown() const { return m_state.scrollingDown; }
    double lastScrollY() const { return m_state.lastScrollY; }
    double darkSectionHeight() const { return m_darkSectionHeight; }
    bool isSearchFocused() const { return m_state.searchFocused; }
    void setSearchFocused(bool focused);
    double listTopPadding() const { return BudgetsScreenRules::listTopPadding(m_state.expanded, m_state.scrollingDown); }
    bool listShowsSearchRow() const { return !m_state.expanded && !m_isHeaderSticky; }

    // The screen's size: landscape when strictly wider than tall; the height bounds the
    // resting section.
    Q_INVOKABLE void updateGeometry(double width, double height);
    // The dark header block's measured height; the section rests 14 + 10 below it.
    Q_INVOKABLE void setDarkHeaderHeight(double height);
    double whiteSectionTop() const;
    Q_INVOKABLE static double landscapeLeftWidth(double width) { return BudgetsScreenRules::landscapeLeftWidth(width); }
    Q_INVOKABLE static double barFillWidth(double trackWidth, double ratio) { return BudgetsScreenRules::barFillWidth(trackWidth, ratio); }
    Q_INVOKABLE static double pickerDetent(double standardSheetCornerRadius)
    {
        return BudgetsScreenRules::pickerDetent(standardSheetCornerRadius);
    }

    Q_INVOKABLE void handleWhiteSectionScroll(double offset);
    Q_INVOKABLE void dragChanged();
    Q_INVOKABLE void dragEnded(double translation);

    // A pending refocus after the search raised the section.
    bool refocusPending() const { return m_refocus.isActive(); }

signals:
    void isHorizontalChanged();
    void isWhiteSectionExpandedChanged();
    void isHeaderStickyChanged();
    void isScrollingDownChanged();
    void lastScrollYChanged();
    void darkSectionHeightChanged();
    void isSearchFocusedChanged();
    void listTopPaddingChanged();
    void whiteSectionTopChanged();
    // The section went down: the list goes back to its top and the search is cleared.
    void collapsed();
    // The keyboard goes down (the search field lost its focus to scrolling or dragging).
    void keyboardDismissRequested();

private:
    void apply(const BudgetsScreenRules::ScrollState& next);

    BudgetsScreenRules::ScrollState m_state;
    bool m_isHorizontal = false;
    bool m_isHeaderSticky = false;
    double m_darkSectionHeight = 250;
    double m_screenHeight = 844;
    QTimer m_refocus;
};
