#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Slides the app's tab bar out of view and back, and puts it behind a tutorial. The bar binds
// to `hidden` (moved down by slideDistance), `touchEnabled` and `behindTutorial`, and runs the
// spring that `motion` names on each moveRequested(); `isCurrentlyHidden` records what was last
// asked for, also while no bar is on screen. The program that shows screens builds one (Shell's
// ScreenServices) and gives it to its QML engines.
class TabBarVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hidden READ isHidden NOTIFY changed)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY changed)
    Q_PROPERTY(bool isCurrentlyHidden READ isCurrentlyHidden NOTIFY changed)
    Q_PROPERTY(bool touchEnabled READ isTouchEnabled NOTIFY changed)
    Q_PROPERTY(bool behindTutorial READ isBehindTutorial NOTIFY changed)
    Q_PROPERTY(Motion motion READ motion NOTIFY changed)
    Q_PROPERTY(bool barAttached READ isBarAttached NOTIFY changed)
public:
    // The spring of the last move: hide or show (0.35 s), or the slide back up (0.38 s after
    // 0.05 s), which starts from below the edge when the bar had not been moved yet.
    enum class Motion { Visibility, SlideUp, SlideUpFromBelow };
    Q_ENUM(Motion)

    // The name a missing one is reported by.
    static constexpr const char* name = "tab bar";

    // A new one; QML never makes one (create() gives it the program's).
    static std::unique_ptr<TabBarVisibility> make();
    // The one given to `engine` (C++ owned).
    static TabBarVisibility* create(QQmlEngine* engine, QJSEngine*);

    bool isHidden() const { return m_hidden; }
    bool isAnimated() const { return m_animated; }
    bool isCurrentlyHidden() const { return m_currentlyHidden; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool isBehindTutorial() const { return m_behind; }
    Motion motion() const { return m_motion; }
    bool isBarAttached() const { return m_barAttached; }

    // The bar on screen registers itself; without one only the flag is recorded.
    Q_INVOKABLE void setBarAttached(bool attached);

    // Records the flag, then moves the bar (again, even when it is already there).
    Q_INVOKABLE void setVisibility(bool hidden, bool animated = true);
    // Brings the bar back when the flag is set or the bar is out of place; otherwise nothing.
    Q_INVOKABLE void slideUpIfNeeded(const QString& caller = QStringLiteral("unknown"), bool animated = true);
    // Behind the tutorial (no touches) or back in front; applied on a later event-loop turn, so
    // a hide or show asked in the same turn comes first.
    Q_INVOKABLE void setTabBarBehindTutorial(bool behind);
    // How far the bar moves to leave the screen: its height (at least 49), the bottom inset and 30.
    Q_INVOKABLE static double slideDistance(double barHeight, double bottomInset);

    void reset();

signals:
    void changed();
    // The bar should run its spring towards `hidden` now.
    void moveRequested();

private:
    TabBarVisibility() = default;
    void applyBehindTutorial(bool behind);

    bool m_hidden = false;
    bool m_animated = true;
    bool m_currentlyHidden = false;
    bool m_touchEnabled = true;
    bool m_behind = false;
    bool m_barAttached = false;
    Motion m_motion = Motion::Visibility;
};
