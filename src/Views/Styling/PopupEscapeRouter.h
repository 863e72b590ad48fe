#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickWindow;

// Escape goes to the innermost open popup of the window only: the topmost one in the popup
// layer, whether it holds the keyboard focus or not, closes when its closePolicy says so (a
// dialog rejects). Nothing under an open popup sees the key, neither items nor shortcuts (a
// sheet a list was opened from stays up). With no popup open the key is delivered as usual.
// Tab and Shift+Tab go round the topmost sheet's fields and buttons: they never move the
// focus to the screen or the sheets under it.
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

    bool m_watching = false;
};
