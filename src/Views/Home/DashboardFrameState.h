#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

class DashboardSearchState;

// The home screen's frame state that its rules compute with: whether the movements panel is
// expanded (and with it the sticky, collapsed header and the scroll direction), the measured
// sticky header and the margin it leaves, the expanded cards, the account picker, the
// orientation and the horizontal drag that blocks row taps. Owned by the screen (`frame`); each
// value signals only when it changed, and `changed` fires once after every change.
class DashboardFrameState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool isWhiteSectionExpanded READ isWhiteSectionExpanded WRITE setWhiteSectionExpanded NOTIFY whiteSectionExpandedChanged)
    Q_PROPERTY(bool isHeaderSticky READ isHeaderSticky WRITE setHeaderSticky NOTIFY headerStickyChanged)
    Q_PROPERTY(bool isHeaderCollapsed READ isHeaderCollapsed WRITE setHeaderCollapsed NOTIFY headerCollapsedChanged)
    Q_PROPERTY(bool isScrollingDown READ isScrollingDown WRITE setScrollingDown NOTIFY scrollingDownChanged)
    Q_PROPERTY(double stickyHeaderHeight READ stickyHeaderHeight WRITE setStickyHeaderHeight NOTIFY stickyHeaderHeightChanged)
    Q_PROPERTY(double dynamicStickyHeaderMargin READ dynamicStickyHeaderMargin NOTIFY dynamicStickyHeaderMarginChanged)
    Q_PROPERTY(bool showExpandedCards READ showExpandedCards WRITE setShowExpandedCards NOTIFY showExpandedCardsChanged)
    Q_PROPERTY(bool showingAccountPickerDropdown READ showingAccountPickerDropdown WRITE setShowingAccountPickerDropdown NOTIFY showingAccountPickerDropdownChanged)
    Q_PROPERTY(bool isHorizontal READ isHorizontal WRITE setHorizontal NOTIFY horizontalChanged)
    Q_PROPERTY(bool isDraggingHorizontally READ isDraggingHorizontally WRITE setDraggingHorizontally NOTIFY draggingHorizontallyChanged)
public:
    // Collapsing the panel ends the search in `search`.
    explicit DashboardFrameState(DashboardSearchState& search, QObject* parent = nullptr);

    bool isWhiteSectionExpanded() const { return m_isWhiteSectionExpanded; }
    // The header follows (sticky and collapsed while expanded, not scrolling down) and the
    // assistant's input goes back to the bar; collapsing also ends the search and closes the
    // account picker.
    void setWhiteSectionExpanded(bool expanded);
    bool isHeaderSticky() const { return m_isHeaderSticky; }
    void setHeaderSticky(bool sticky);
    bool isHeaderCollapsed() const { return m_isHeaderCollapsed; }
    void setHeaderCollapsed(bool collapsed);
    bool isScrollingDown() const { return m_isScrollingDown; }
    void setScrollingDown(bool down);
    double stickyHeaderHeight() const { return m_stickyHeaderHeight; }
    void setStickyHeaderHeight(double height);
    // The list's top margin under the sticky header: none while collapsed, the measured height
    // plus 14 once measured, else 134 scrolling down and 184 otherwise.
    double dynamicStickyHeaderMargin() const;
    bool showExpandedCards() const { return m_showExpandedCards; }
    void setShowExpandedCards(bool shown);
    bool showingAccountPickerDropdown() const { return m_showingAccountPickerDropdown; }
    void setShowingAccountPickerDropdown(bool showing);
    bool isHorizontal() const { return m_isHorizontal; }
    void setHorizontal(bool horizontal);
    bool isDraggingHorizontally() const { return m_isDraggingHorizontally; }
    void setDraggingHorizontally(bool dragging);

    // When the last horizontal drag ended (the row taps' guard).
    Date lastHorizontalDragTime() const { return m_lastHorizontalDragTime; }
    void setLastHorizontalDragTime(Date time) { m_lastHorizontalDragTime = time; }
    // Where the account pill was last laid out (the picker hangs under it).
    QRectF accountPillFrame() const { return m_accountPillFrame; }
    void setAccountPillFrame(const QRectF& frame);

signals:
    void whiteSectionExpandedChanged();
    void headerStickyChanged();
    void headerCollapsedChanged();
    void scrollingDownChanged();
    void stickyHeaderHeightChanged();
    void dynamicStickyHeaderMarginChanged();
    void showExpandedCardsChanged();
    void showingAccountPickerDropdownChanged();
    void horizontalChanged();
    void draggingHorizontallyChanged();
    void accountPillFrameChanged();
    // Any value above changed (once per change, after its own signal).
    void changed();

private:
    // Stores a value; true when it changed.
    template<class T>
    static bool store(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    void setFlag(bool& field, bool value, void (DashboardFrameState::*signal)());
    void emitMarginIfMoved(double before);

    DashboardSearchState& m_search;
    bool m_isWhiteSectionExpanded = false;
    bool m_isHeaderSticky = false;
    bool m_isHeaderCollapsed = false;
    bool m_isScrollingDown = true;
    double m_stickyHeaderHeight = 130;
    bool m_showExpandedCards = false;
    bool m_showingAccountPickerDropdown = false;
    bool m_isHorizontal = false;
    bool m_isDraggingHorizontally = false;
    Date m_lastHorizontalDragTime = Date::distantPast();
    QRectF m_accountPillFrame;
};
