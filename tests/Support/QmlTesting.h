#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class AppServices;
class AssistantInputState;
class ModelContainer;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class Styling;

namespace testing_support {

// The result of loading one QML file: the created object (null on failure) and every
// warning the engine or the QML runtime printed while loading and settling.
struct QmlLoadResult {
    // The test program's services the engine was given, unless the caller gave its own.
    std::unique_ptr<AppServices> services;
    // The assistant input the engine was given, unless `prepare` gave it another.
    std::unique_ptr<AssistantInputState> assistantInput;
    // The styling the engine was given, unless `prepare` gave its own.
    std::unique_ptr<Styling> styling;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> object;
    QStringList warnings;

    QmlLoadResult();
    QmlLoadResult(QmlLoadResult&& other) noexcept;
    QmlLoadResult& operator=(QmlLoadResult&& other) noexcept;
    ~QmlLoadResult();
    // Where the engine's later warnings are collected: follows the result when it is moved.
    std::shared_ptr<QStringList*> warningTarget;

private:
    // Deletes the object, then the engine, each after what waits for the event loop to delete
    // it (a Loader's old item, a popped page), so nothing of them outlives the engine.
    void release();
};

// Collects into `into` every warning Qt and QML print while it lives (debug and info lines go
// on as before); one made while another lives takes the lines until it goes.
class PrintedWarnings {
public:
    explicit PrintedWarnings(QStringList& into);
    ~PrintedWarnings();
    PrintedWarnings(const PrintedWarnings&) = delete;
    PrintedWarnings& operator=(const PrintedWarnings&) = delete;

private:
    QStringList* m_previous = nullptr;
};

// Loads a QML file of one of the app's modules ("Shell/AppWindow.qml") offscreen, with the
// given context properties and initial properties, and lets the event loop settle. Its
// QML-created controllers find `services` (none: the result's own, built for tests), the
// result's own assistant input and styling, and what `prepare` gives the engine before anything
// is created (the screens' area services, which may bring another assistant input).
QmlLoadResult loadQml(const QString& modulePath, const QVariantMap& contextProperties = {},
    const QVariantMap& initialProperties = {}, AppServices* services = nullptr,
    const std::function<void(QQmlEngine&)>& prepare = {});
// The same with the test program's services over `container`, which QML-created screens read.
QmlLoadResult loadQmlOver(ModelContainer* container, const QString& modulePath, const QVariantMap& contextProperties = {},
    const QVariantMap& initialProperties = {}, const std::function<void(QQmlEngine&)>& prepare = {});
QUrl moduleUrl(const QString& modulePath);
// Shows a loaded item in a phone-sized window (390 x 844 unless another size is given) and
// saves a screenshot of it as <build>/screenshots/<name>.png; false when the file could not
// be written.
bool showAndCapture(QQuickWindow& window, QQuickItem* item, const QString& name, QSizeF size = QSizeF(390, 844));
// Narrows a shown item from 390 to 200 px and widens it back, first in the dark theme and then
// in the light one (`setDark` switches it), rebuilding its rows at every width with `rebuild`, as
// a masking or a language change does while the list is on screen.
void resizeAcrossWidthsAndThemes(QQuickWindow& window, QQuickItem* item, const std::function<void(bool dark)>& setDark,
    const std::function<void()>& rebuild);
// The first item named `name` in the visual tree under `root` (itself included), popups
// declared in that tree included, or null.
QQuickItem* findItem(QQuickItem* root, const QString& name);
// The non-empty "text" of every visible item under `root` (itself included), in tree order.
QStringList textsBelow(QQuickItem* root);
// The controls under `root` (itself included) that Qt's own style draws: a Button, ComboBox,
// Label, ToolTip, Menu or delegate of QtQuick.Controls, as "Type (objectName)". The app's own
// controls (AppButton, AppComboBox ...) are not among them.
QStringList qtStyledControls(const QObject* root);
// A finger drag with the left button from `from` by `distance` points down (up when negative),
// in twelve steps a frame apart.
void dragVertically(QQuickWindow& window, QPoint from, int distance);
// The same by `distance` points to the right (left when negative).
void dragHorizontally(QQuickWindow& window, QPoint from, int distance);

} // namespace testing_support

// Fails the test when loading printed any QML warning or created nothing.
#define EXPECT_QML_LOADS_CLEANLY(result)                                                   \
    do {                                                                                   \
        EXPECT_NE((result).object, nullptr);                                               \
        EXPECT_TRUE((result).warnings.isEmpty()) << (result).warnings.join('\n').toStdString(); \
    } while (0)
