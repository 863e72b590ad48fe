#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;

// Escape goes to the innermost open popup of the window only: the topmost one in the popup
// layer, whether it holds the keyboard focus or not, closes when its closePolicy says so (a
// dialog rejects). Nothing under an open popup sees the key, neither items nor shortcuts (a
// sheet a list was opened from stays up). With no popup open the key is delivered as usual.
// Tab and Shift+Tab go round the topmost sheet's fields and buttons: they never move the
// focus to the screen or the sheets under it. When the last open popup closes and the keys fall
// to the window's root, they go back to the item that had them before the popup (a screen's
// Escape and Return keep working after a menu, a dialog or a full-window popup).
class PopupEscapeRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PopupEscapeRouter(QObject* parent = nullptr);

    // Starts routing for the application (once; later calls do nothing).
    Q_INVOKABLE void watch();

    // The innermost open popup of the window (null when none is open).
    static QObject* innermostPopup(QQuickWindow* window);
    // What Escape does to that popup.
    static void escape(QObject* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool keepTabInSheet(QQuickWindow* window, const QKeyEvent* key);
    void follow(QQuickWindow* window);
    void focusMoved(QQuickWindow* window);
    void giveFocusBack(QQuickWindow* window);

    // Where a window's keys are, and the last item outside every popup that had them.
    struct FocusTrail {
        bool inPopup = false;
        // The keys fell to the root from a popup and go back once no popup is open.
        bool waiting = false;
        QPointer<QQuickItem> outside;
        // The popup layer, watched for popups leaving it.
        QPointer<QQuickItem> layer;
    };
    QHash<QQuickWindow*, FocusTrail> m_trails;
    bool m_watching = false;
};
