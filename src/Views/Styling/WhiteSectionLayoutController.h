#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ListScrollTracker.h"

// The layout state of a tab screen whose white list section sits over a dark header:
// portrait or landscape, the section resting or raised, the sticky header that follows it,
// the list's scroll direction and the search field's focus. Scroll offsets come from the
// list's ListScrollTracker and run through WhiteSectionRules. Each screen adds its geometry
// (where the section sits, the room above its list) and how its search takes the focus.
class WhiteSectionLayoutController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY isHorizontalChanged)
    Q_PROPERTY(bool isWhiteSectionExpanded READ isWhiteSectionExpanded WRITE setWhiteSectionExpanded NOTIFY isWhiteSectionExpandedChanged)
    Q_PROPERTY(bool isHeaderSticky READ isHeaderSticky NOTIFY isHeaderStickyChanged)
    Q_PROPERTY(bool isScrollingDown READ isScrollingDown NOTIFY isScrollingDownChanged)
    Q_PROPERTY(double lastScrollY READ lastScrollY NOTIFY lastScrollYChanged)
    Q_PROPERTY(bool isSearchFocused READ isSearchFocused WRITE setSearchFocused NOTIFY isSearchFocusedChanged)
    Q_PROPERTY(double listTopPadding READ listTopPadding NOTIFY listTopPaddingChanged)
    // The list shows its own search row only while neither raised nor sticky.
    Q_PROPERTY(bool listShowsSearchRow READ listShowsSearchRow NOTIFY listTopPaddingChanged)

public:
    static constexpr int refocusDelayMs = 300;

    // Delays are multiplied by this (tests shorten them).
    void setDelayScale(double scale) { m_delayScale = scale; }

    bool isHorizontal() const { return m_isHorizontal; }
    bool isWhiteSectionExpanded() const { return m_state.expanded; }
    void setWhiteSectionExpanded(bool expanded);
    bool isHeaderSticky() const { return m_isHeaderSticky; }
    bool isScrollingDown() const { return m_state.scrollingDown; }
    double lastScrollY() const { return m_state.lastScrollY; }
    bool isSearchFocused() const { return m_state.searchFocused; }
    virtual void setSearchFocused(bool focused) = 0;
    // Room above the list for the sticky header.
    virtual double listTopPadding() const = 0;
    bool listShowsSearchRow() const { return !m_state.expanded && !m_isHeaderSticky; }

    Q_INVOKABLE void handleWhiteSectionScroll(double offset);
    Q_INVOKABLE void dragChanged();
    Q_INVOKABLE void dragEnded(double translation);
    // A wheel turned down over the resting section raises it, as a drag up does (portrait only).
    Q_INVOKABLE void wheelTurned(double angleDeltaY);

    // A pending refocus after the search raised the section.
    bool refocusPending() const { return m_refocus.isActive(); }

signals:
    void isHorizontalChanged();
    void isWhiteSectionExpandedChanged();
    void isHeaderStickyChanged();
    void isScrollingDownChanged();
    void lastScrollYChanged();
    void isSearchFocusedChanged();
    void listTopPaddingChanged();
    // The section went down: the list goes back to its top and the search is cleared.
    void collapsed();
    // The keyboard goes down (the search field lost its focus to scrolling or dragging).
    void keyboardDismissRequested();

protected:
    // Where the screens differ in what a change of the state does.
    struct Behaviour {
        // A collapse also forgets the list's last offset.
        bool collapseResetsScroll = false;
        // A change of the search focus is announced before the section's changes, not after.
        bool announcesFocusFirst = false;
    };
    WhiteSectionLayoutController(Behaviour behaviour, QObject* parent);

    const WhiteSectionRules::State& state() const { return m_state; }
    // Takes the next state and sends the change signals of what it changed.
    void apply(const WhiteSectionRules::State& next);
    double screenHeight() const { return m_screenHeight; }
    void setScreenHeight(double height);
    void setHorizontal(bool horizontal);
    // Starts the refocus delay; refocusSearch() runs when it ends.
    void startRefocus();
    virtual void refocusSearch() = 0;
    // The section's top edge moved (raised, lowered or a new screen height).
    virtual void whiteSectionMoved() = 0;

private:
    Behaviour m_behaviour;
    WhiteSectionRules::State m_state;
    bool m_isHorizontal = false;
    bool m_isHeaderSticky = false;
    double m_screenHeight = 844;
    double m_delayScale = 1.0;
    QTimer m_refocus;
};
