#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ListScrollTracker.h"

// The recurring screen's frame state: portrait or landscape, the white list section collapsed
// under the dark header or expanded over it, the sticky header that follows the expansion,
// the list's scroll direction and the search field's focus. Scroll offsets come from the
// list's ListScrollTracker; every collapse sends the list back to its top.
class RecurringLayoutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RecurringTransactionsViewModel")

    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY isHorizontalChanged)
    Q_PROPERTY(bool isWhiteSectionExpanded READ isWhiteSectionExpanded WRITE setWhiteSectionExpanded NOTIFY isWhiteSectionExpandedChanged)
    Q_PROPERTY(bool isHeaderSticky READ isHeaderSticky NOTIFY isHeaderStickyChanged)
    Q_PROPERTY(bool isScrollingDown READ isScrollingDown NOTIFY isScrollingDownChanged)
    Q_PROPERTY(bool isSearchFocused READ isSearchFocused WRITE setSearchFocused NOTIFY isSearchFocusedChanged)
    // The dark header's measured height plus 6 (200 until it is measured).
    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight WRITE setDarkSectionHeight NOTIFY darkSectionHeightChanged)
    // How far the white section sits below the top of the layout.
    Q_PROPERTY(double whiteSectionOffset READ whiteSectionOffset NOTIFY whiteSectionOffsetChanged)
    // Room above the list for the sticky header: 190 expanded, 85 while scrolling down, 0 collapsed.
    Q_PROPERTY(double listTopPadding READ listTopPadding NOTIFY listTopPaddingChanged)
    // The list shows its own search and filter row only while neither expanded nor sticky.
    Q_PROPERTY(bool listShowsSearchRow READ listShowsSearchRow NOTIFY listTopPaddingChanged)

public:
    explicit RecurringLayoutController(QObject* parent = nullptr);

    static constexpr int refocusDelayMs = 300;
    static constexpr double defaultDarkSectionHeight = 200;

    // Delays are multiplied by this (tests shorten them).
    void setDelayScale(double scale) { m_delayScale = scale; }

    bool isHorizontal() const { return m_isHorizontal; }
    bool isWhiteSectionExpanded() const { return m_state.expanded; }
    void setWhiteSectionExpanded(bool expanded);
    bool isHeaderSticky() const { return m_isHeaderSticky; }
    bool isScrollingDown() const { return m_state.scrollingDown; }
    bool isSearchFocused() const { return m_state.searchFocused; }
    // Gaining the focus in portrait while collapsed expands the section and focuses the field
    // again 0.3 s later.
    void setSearchFocused(bool focused);
    double darkSectionHeight() const { return m_darkSectionHeight; }
    void setDarkSectionHeight(double height);
    double lastScrollY() const { return m_state.lastScrollY; }
    double whiteSectionOffset() const;
    double listTopPadding() const;
    bool listShowsSearchRow() const { return !m_state.expanded && !m_isHeaderSticky; }

    // The window's size: landscape when strictly wider than tall; its height bounds the
    // collapsed section.
    Q_INVOKABLE void updateGeometry(double width, double height);
    // The landscape layout's left column: half the width, a half rounding away from zero.
    Q_INVOKABLE static double landscapeLeftWidth(double width);

    Q_INVOKABLE void handleWhiteSectionScroll(double offset);
    Q_INVOKABLE void dragChanged();
    Q_INVOKABLE void dragEnded(double translation);

    // The tab's return to its root: the section collapses and the search loses its focus.
    void resetToRoot();
    bool refocusPending() const { return m_refocus.isActive(); }

signals:
    void isHorizontalChanged();
    void isWhiteSectionExpandedChanged();
    void isHeaderStickyChanged();
    void isScrollingDownChanged();
    void isSearchFocusedChanged();
    void darkSectionHeightChanged();
    void whiteSectionOffsetChanged();
    void listTopPaddingChanged();
    // The section collapsed: the list goes back to the grab handle at its top.
    void collapsed();
    // The keyboard goes down (the search lost its focus to scrolling or dragging).
    void keyboardDismissRequested();

private:
    void apply(const WhiteSectionRules::State& next);

    WhiteSectionRules::State m_state;
    bool m_isHorizontal = false;
    bool m_isHeaderSticky = false;
    double m_darkSectionHeight = defaultDarkSectionHeight;
    double m_screenHeight = 844;
    double m_delayScale = 1.0;
    QTimer m_refocus;
};
