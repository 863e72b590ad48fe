#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include "Models/AppLanguage.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"

// A journey run in each app language is named by it ("es", "en").
inline void PrintTo(AppLanguage language, std::ostream* out)
{
    *out << AppLanguages::rawValue(language).toStdString();
}

class AppServices;
class NotificationCenter;
class FinanceAIService;
class FinanceDashboardViewModel;
class FinanceManager;
class ModelContext;
class NotificationManager;
class AssistantInputState;
class CofreloApp;
class LocalizationManager;
class ScreenServices;
class Styling;
class UserNotificationCenter;
class QQuickItem;
class QQuickWindow;

namespace testing_support {

// The app's real window, driven as a person does: the app wired as it runs, its store in a
// temporary home (seed it through store() before open()), the window shown at the phone size
// and every input sent as mouse, wheel and key events at window points.
class GuiDriver {
public:
    struct Options {
        // A returning user: no onboarding cover and no home tutorial.
        bool completedOnboarding = true;
        bool seenHomeTutorial = true;
        // False: the window is shown without ever taking the focus (a start behind others).
        bool focused = true;
        // The window's size when it opens (the phone size by default).
        QSize windowSize { 390, 844 };
    };
    GuiDriver();
    explicit GuiDriver(Options options);
    ~GuiDriver();
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // The app's main context; seeds saved here are what the screens read once open() runs.
    ModelContext& store();
    // The engine of the app's services.
    FinanceManager& engine() const;
    // The reminders and notices of the app's services.
    NotificationManager& notifications() const;
    // The assistant of the app's services.
    FinanceAIService& assistant() const;
    // The notification centre of the app's services.
    UserNotificationCenter& notificationCenter() const;
    // The app object the window reads, as the app's main builds it beside the screens.
    CofreloApp& app() const;
    // The message board of the app's services.
    NotificationCenter& messageBoard() const;
    // The assistant input the window's bars and screens share.
    AssistantInputState& assistantInput() const;
    // The styling of the screens' services, which the window draws with.
    Styling& styling() const;
    // The language of the app's services, which its texts and screens follow.
    LocalizationManager& language() const;
    // Loads the window and waits until it is shown and settled; the test fails on any QML
    // warning printed while loading.
    void open();
    QQuickWindow* window() const { return m_window; }
    // Warnings the engine printed since open() (load warnings included).
    QStringList warnings() const;

    // The first visible item with this object name (null when there is none).
    QQuickItem* item(const QString& objectName) const;
    // Any object of the window with this object name, visible or not (dialogs, popups).
    QObject* object(const QString& objectName) const;
    // The first visible item whose `text` property reads `text` (null when there is none).
    QQuickItem* itemWithText(const QString& text) const;
    // An open popup (Popup, Menu, Dialog) with this object name (null when none is open).
    QObject* openPopup(const QString& objectName) const;
    // Qt Quick's own file dialog is shown (not a platform one).
    bool quickFileDialogShown() const;
    // The window of that dialog while it is shown (null otherwise).
    QObject* quickFileDialog() const;
    // How long a wait for what a step sets off lasts by default: long enough for a machine
    // running many tests at once; a wait that is met returns at once.
    static constexpr int waitMs = 10000;
    // Waits until an item with that object name (or text) is visible; null after `ms`.
    QQuickItem* waitForItem(const QString& objectName, int ms = waitMs) const;
    // The view model of the first visible item with this object name, once it shows.
    template<typename T>
    T* viewModelOf(const QString& objectName, int ms = waitMs) const
    {
        QQuickItem* view = waitForItem(objectName, ms);
        return view ? qobject_cast<T*>(view->property("viewModel").value<QObject*>()) : nullptr;
    }
    // The home screen's view model, once the home shows.
    FinanceDashboardViewModel* homeScreen(int ms = waitMs) const;
    QQuickItem* waitForText(const QString& text, int ms = waitMs) const;
    // The first visible item reading `text` that nothing covers: the one a person would click
    // among copies behind a sheet (null after `ms`).
    QQuickItem* waitForUncoveredText(const QString& text, int ms = waitMs) const;

    // Input at the item's centre or at a window point; each one lets the event loop run. An
    // item is clicked once it holds still (see `waitUntilStill`).
    void click(QQuickItem* item);
    void click(QPointF point);
    // A click as a hand makes it: the press, the event loop running for `holdMs` (timers and
    // frames the press sets off come before the release), then the release; the loop is not
    // left to settle after it.
    void heldClick(QQuickItem* item, int holdMs = 40);
    void heldClick(QPointF point, int holdMs = 40);
    // A held click whose pointer drifts a pixel while down, as a hand's does: a control that
    // moves away under the press loses it.
    void driftingClick(QQuickItem* item);
    // A right-button click at the item's centre (a row's context menu).
    void rightClick(QQuickItem* item);
    // A click with another button (a right click opens context menus).
    void click(QPointF point, Qt::MouseButton button);
    // Two clicks as quick as a double click.
    void doubleClick(QQuickItem* item);
    void hover(QPointF point);
    // `settleMs`: how long the event loop runs after it (a run of steps settles once at its end).
    void wheel(QPointF point, int angleDeltaY, int settleMs = 250);
    // A left-button drag in twelve steps a frame apart.
    void drag(QPointF from, QPointF to);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int settleMs = 150);
    // Types each character as a key press, as a keyboard does.
    void type(const QString& text);

    // Opens the home screen's "+" menu and clicks its entry with that object name
    // ("menuExpense", "menuTransfer", "menuAddAccount" ...).
    void chooseHomeMenuEntry(const QString& entryName);
    // Opens the recurring tab and the editor of its "+", once the editor rests.
    void openRecurringTabEditor();

    // Runs the event loop until the windows rest (no animation or QML Timer runs, no frame is
    // pending or was just drawn), for `ms` at most.
    static void settle(int ms = 400);
    // Runs the event loop until the item holds still: the same place over two frames and no
    // list around it moving (a press on a moving list only stops it), for `ms` at most.
    void waitUntilStill(const QQuickItem* item, int ms = 3000) const;
    static bool waitFor(const std::function<bool()>& condition, int ms = waitMs);
    // An object (an item, a popup, a dialog) whose `visible` reads true now.
    static bool shownNow(const QObject* object) { return object && object->property("visible").toBool(); }
    // Saves the window as <build>/screenshots/<name>.png.
    bool screenshot(const QString& name) const;

    // Where an item sits in window coordinates.
    static QRectF rect(const QQuickItem* item);
    // Every item drawn inside `root`, depth first (delegates included, which have no object
    // parent there).
    static QList<QQuickItem*> drawnInside(const QQuickItem* root);
    // The tab bar's rectangle in the window (empty when no tab bar shows).
    QRectF tabBarRect() const;
    // The deepest visible item at a window point, painted above its siblings.
    QQuickItem* topmostAt(QPointF point) const;

private:
    Options m_options;
    TempHome m_home;
    // The app's services, as its main builds them in the app's home; the window's engine is
    // given them.
    std::unique_ptr<AppServices> m_services;
    // The screens' services, as the app's main builds them beside its services.
    std::unique_ptr<ScreenServices> m_screens;
    QmlLoadResult m_loaded;
    QQuickWindow* m_window = nullptr;
};

// The item and every item it lies in are visible and not fully transparent: it is drawn.
bool shownOnScreen(const QQuickItem* item);
// `item` is `ancestor` or lies inside it.
bool isWithin(const QQuickItem* item, const QQuickItem* ancestor);
// The item lies inside the window.
::testing::AssertionResult insideWindow(const QQuickItem* item);
// The item lies inside the window and clear of the tab bar.
::testing::AssertionResult clearOfTabBar(const GuiDriver& gui, const QQuickItem* item);
// The two items' rectangles do not overlap.
::testing::AssertionResult apart(const QQuickItem* a, const QQuickItem* b);
// A click at the item's centre reaches the item or one of its children: nothing covers it.
::testing::AssertionResult reachable(const GuiDriver& gui, const QQuickItem* item);

// Turns the wheel over the list `scroll` one notch at a time (forwards, or back with a positive
// `delta`), letting the list settle after each, until the item `find` returns can be clicked;
// `find` is asked again after each turn, as the list may rebuild its rows. The item, or null.
QQuickItem* wheelIntoReach(GuiDriver& gui, const QString& scroll, const std::function<QQuickItem*()>& find, int delta = -120);

// A click at the window point reaches the dimmer a presented sheet lays over the whole window.
::testing::AssertionResult dimmedBySheet(const GuiDriver& gui, QPointF point);

// The digits of an amount text: the screens may spell the currency differently.
QString figureDigits(const QString& text);
// The face the home's card carousel draws for the account named `name` (empty when none shows it).
QVariantMap homeAccountFace(const GuiDriver& gui, const QString& name);

// With `typed` in the open editor's text field `field`: Esc asks "¿Descartar cambios?", Esc on
// the question keeps the draft, and "Descartar cambios" on a second ask closes the editor.
// `editorOpen` tells whether the editor is shown.
void expectEscAsksBeforeDroppingTheDraft(GuiDriver& gui, const std::function<bool()>& editorOpen, const QString& typed,
    const QString& field = QStringLiteral("titleField"));
// Clicks the open editor's field `field`, types " x" at the end of its text, then checks as
// above with the whole text; returns the text the field held before.
QString expectEscAsksBeforeDroppingAnAppendedDraft(GuiDriver& gui, const std::function<bool()>& editorOpen,
    const QString& field = QStringLiteral("titleField"));

} // namespace testing_support
