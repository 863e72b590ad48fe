#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"

class QQmlEngine;
class QJSEngine;

// The docked on-screen keyboard as screens follow it: its height over the bottom of the window,
// whether it shows, and whether it is on its way out (true from the first hide until a keyboard
// shows again). Fed by the input method's keyboard rectangle and visibility; a keyboard that
// goes away posts ShellNotifications::keyboardWillHide. Main thread only. The program that shows
// screens builds one (Shell's ScreenServices) and gives it to its QML engines.
class KeyboardObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(bool isDismissing READ isDismissing NOTIFY isDismissingChanged)
    // Seconds and easing of the last change, for the views that animate with it.
    Q_PROPERTY(double animationDuration READ animationDuration NOTIFY animationDurationChanged)
    Q_PROPERTY(bool easesOut READ easesOut NOTIFY animationDurationChanged)
public:
    static constexpr double defaultShowSeconds = 0.25;
    static constexpr double defaultHideSeconds = 0.2;
    static constexpr double collapseSeconds = 0.12;
    static constexpr double minimumWidthShare = 0.7;

    // The name a missing observer is reported by.
    static constexpr const char* name = "keyboard";

    // A new observer of `board`'s keyboardWillHide, which it posts on too; QML never makes one
    // (create() gives it the program's).
    static std::unique_ptr<KeyboardObserver> make(NotificationCenter& board);
    // The observer given to `engine` (C++ owned).
    static KeyboardObserver* create(QQmlEngine* engine, QJSEngine*);

    double height() const { return m_height; }
    bool isVisible() const { return m_visible; }
    bool isDismissing() const { return m_dismissing; }
    double animationDuration() const { return m_duration; }
    bool easesOut() const { return m_easesOut; }

    // How high a keyboard ending at `endFrame` reaches over the bottom of `bounds`: 0 when it
    // lies at or below the bottom, has no height, or is narrower than 70 % of the bounds.
    static double dockedHeight(const QRectF& endFrame, const QSizeF& bounds);

    // A new keyboard frame (none: ignored) with its animation seconds (none: 0.25).
    void handleKeyboardFrameChange(const std::optional<QRectF>& endFrame, std::optional<double> duration, const QSizeF& bounds);
    // The keyboard is going down; `userInfo` may carry ShellNotifications::keyboardAnimationDurationKey.
    void handleKeyboardHide(const QVariantMap& userInfo);

    // Follows the application's input method and posts keyboardWillHide when it hides.
    void attachToInputMethod();

signals:
    void heightChanged();
    void isVisibleChanged();
    void isDismissingChanged();
    void animationDurationChanged();

private:
    explicit KeyboardObserver(NotificationCenter& board);
    void setState(double height, bool visible, double seconds, bool easesOut);
    void setDismissing(bool dismissing);
    void followInputMethod();

    double m_height = 0;
    bool m_visible = false;
    bool m_dismissing = false;
    double m_duration = 0;
    bool m_easesOut = true;
    bool m_attached = false;
    bool m_inputShown = false;
    NotificationCenter& m_board;
    ObserverToken m_hideToken;
};
