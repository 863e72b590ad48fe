/*
 * Turns input method changes and hide notifications into one keyboard state that views can bind
 * to. followInputMethod() reads the current rectangle and visibility; a shown keyboard goes
 * straight to handleKeyboardFrameChange(), while a vanished one is posted on the board, whose
 * keyboardWillHide subscription leads to handleKeyboardHide(). Both handlers set the dismissing
 * flag first and then the rest through setState(), which signals only real changes.
 */
#include "Views/Styling/KeyboardObserver.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlEngine>
#include <QWindow>

#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

KeyboardObserver::KeyboardObserver(NotificationCenter& board)
    : m_board(board)
{
    // The handler captures this, so the subscription must not outlast the observer; the token is
    // kept as a member beside it.
    m_hideToken = board.addObserver(ShellNotifications::keyboardWillHide, [this](const Notification& n) {
        handleKeyboardHide(n.userInfo);
    });
}

std::unique_ptr<KeyboardObserver> KeyboardObserver::make(NotificationCenter& board)
{
    // std::make_unique can't reach the private constructor, hence the plain new.
    return std::unique_ptr<KeyboardObserver>(new KeyboardObserver(board));
}

KeyboardObserver* KeyboardObserver::create(QQmlEngine* engine, QJSEngine*)
{
    auto* instance = ServicesLookup::area<KeyboardObserver>(engine);
    // Keeps the QML engine from deleting an object that C++ owns.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

// Only the top edge counts: in bounds of 400 by 800, a frame starting at y 500 gives 300. A frame
// narrower than 280 there counts as not docked.
double KeyboardObserver::dockedHeight(const QRectF& endFrame, const QSizeF& bounds)
{
    if (endFrame.y() >= bounds.height() || endFrame.height() <= 0)
        return 0;
    if (endFrame.width() < minimumWidthShare * bounds.width())
        return 0;
    return std::max(0.0, bounds.height() - endFrame.y());
}

void KeyboardObserver::handleKeyboardFrameChange(const std::optional<QRectF>& endFrame, std::optional<double> duration, const QSizeF& bounds)
{
    if (!endFrame)
        return;
    const double seconds = duration && std::isfinite(*duration) ? *duration : defaultShowSeconds;
    const double h = dockedHeight(*endFrame, bounds);
    // A height of 0 means the keyboard is hidden, undocked or too narrow, so it is handled as
    // going away, with the short collapse time and no ease-out.
    if (h != 0) {
        setDismissing(false);
        setState(h, true, seconds, true);
    } else {
        setDismissing(true);
        setState(0, false, collapseSeconds, false);
    }
}

void KeyboardObserver::handleKeyboardHide(const QVariantMap& userInfo)
{
    const QVariant stored = userInfo.value(ShellNotifications::keyboardAnimationDurationKey);
    bool ok = false;
    const double given = stored.toDouble(&ok);
    const double seconds = ok && std::isfinite(given) ? given : defaultHideSeconds;
    setDismissing(true);
    // The default is also the upper limit: a given 0.35 becomes 0.2, while 0.1 stays.
    setState(0, false, std::min(defaultHideSeconds, seconds), true);
}

void KeyboardObserver::attachToInputMethod()
{
    QInputMethod* input = QGuiApplication::inputMethod();
    // Without an input method nothing is marked as attached, so a later call can still succeed;
    // after success, repeated calls add no second connection.
    if (m_attached || !input)
        return;
    m_attached = true;
    // Starts from the present visibility, so a keyboard already up now is still announced when it
    // hides.
    m_inputShown = input->isVisible();
    // Queued, so the handler runs from the event loop and reads the state as it is by then.
    connect(input, &QInputMethod::keyboardRectangleChanged, this, &KeyboardObserver::followInputMethod, Qt::QueuedConnection);
    connect(input, &QInputMethod::visibleChanged, this, &KeyboardObserver::followInputMethod, Qt::QueuedConnection);
}

void KeyboardObserver::followInputMethod()
{
    QInputMethod* input = QGuiApplication::inputMethod();
    if (!input)
        return;
    const bool shown = input->isVisible();
    const QWindow* window = QGuiApplication::focusWindow();
    if (shown && window && input->keyboardRectangle().isValid())
        handleKeyboardFrameChange(input->keyboardRectangle(), std::nullopt, window->size());
    // The input method's keyboard went away: announced once; this observer's handler settles it.
    if (m_inputShown && !shown)
        m_board.post(ShellNotifications::keyboardWillHide);
    // Updated after the comparison; a second queued call for the same hide then finds no change
    // and posts nothing.
    m_inputShown = shown;
}

void KeyboardObserver::setState(double height, bool visible, double seconds, bool easesOut)
{
    // Timing is signalled before height and visibility, so an animation started by heightChanged
    // already reads the new duration and easing.
    if (m_duration != seconds || m_easesOut != easesOut) {
        m_duration = seconds;
        m_easesOut = easesOut;
        emit animationDurationChanged();
    }
    if (m_height != height) {
        m_height = height;
        emit heightChanged();
    }
    if (m_visible != visible) {
        m_visible = visible;
        emit isVisibleChanged();
    }
}

void KeyboardObserver::setDismissing(bool dismissing)
{
    if (m_dismissing == dismissing)
        return;
    m_dismissing = dismissing;
    emit isDismissingChanged();
}

#include "moc_KeyboardObserver.cpp"
