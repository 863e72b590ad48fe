/*
 * Runs the app's window inside the test process and drives it with synthetic input. The
 * constructor builds and starts the services and screens; open() then loads the QML window, which
 * the finders and input calls need. Finders walk the item tree, and rect() gives the scene
 * coordinates the mouse calls aim at. Most inputs end in settle(), which waits for animations and
 * frames to rest so that the next lookup sees a steady screen. The free functions at the end build
 * checks and short journeys on these calls, several of them on topmostAt(), which tells what a
 * click would reach.
 */
#include "Support/GuiDriver.h"

#include <atomic>
#include <mutex>

#include <QAbstractEventDispatcher>
#include <QAnimationDriver>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include "App/AppServices.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/NotificationCenter.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Styling/Styling.h"

namespace testing_support {

// Opacity is not inherited as a value: an item at 1.0 inside a parent at 0.0 is unseen, so the
// whole parent chain is checked. Being clipped or covered does not count here; reachable() looks
// at that.
bool shownOnScreen(const QQuickItem* item)
{
    for (const QQuickItem* it = item; it; it = it->parentItem())
        if (!it->isVisible() || it->opacity() <= 0.0)
            return false;
    return true;
}

// Follows visual parents, not QObject ownership. An item counts as within itself.
bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* it = item; it; it = it->parentItem())
        if (it == ancestor)
            return true;
    return false;
}

namespace {

// Pointer handlers (TapHandler, DragHandler, ...) are children of the item they serve.
bool hasPointerHandler(const QQuickItem* item)
{
    // Compares class names up the inheritance chain, so any handler type is recognised by its
    // common base.
    for (const QObject* child : item->children())
        for (const QMetaObject* meta = child->metaObject(); meta; meta = meta->superClass())
            if (qstrcmp(meta->className(), "QQuickPointerHandler") == 0)
                return true;
    return false;
}

bool takesPointer(const QQuickItem* item)
{
    // The popup layer takes input only through the popups and dimmers it holds.
    if (item->inherits("QQuickOverlay"))
        return false;
    // A disabled item lets the pointer through to what lies under it.
    if (!item->isEnabled())
        return false;
    return item->acceptedMouseButtons() != Qt::NoButton || hasPointerHandler(item);
}

// Children in paint order, last painted first.
QList<QQuickItem*> topFirst(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    // The stable sort keeps sibling order among equal z, where the later sibling paints on top.
    // Children A, B, C with z 0, 1, 0 sort to A, C, B and reverse to B, C, A.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    std::reverse(children.begin(), children.end());
    return children;
}

// Searches depth first, children before their parent, so the deepest item painted on top wins.
// Null when nothing at the point takes the pointer.
QQuickItem* topmostTaker(QQuickItem* item, QPointF scenePoint)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    const bool inside = item->contains(local);
    // Children may stick out of a parent that does not clip, so only a clipping parent rules out
    // its whole subtree here.
    if (!inside && item->clip())
        return nullptr;
    for (QQuickItem* child : topFirst(item))
        if (QQuickItem* found = topmostTaker(child, scenePoint))
            return found;
    return inside && takesPointer(item) ? item : nullptr;
}

// Returns the first match in tree order, not in paint order. An invisible item ends its branch; a
// match that is fully transparent, itself or through a parent, is passed over and the search goes
// on.
QQuickItem* findVisible(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (match(root) && shownOnScreen(root))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisible(child, match))
            return found;
    return nullptr;
}

std::string describe(const QQuickItem* item)
{
    // Null is accepted because topmostAt() may find nothing, and the failure messages describe its
    // result directly.
    if (!item)
        return "(none)";
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    const QRectF r = GuiDriver::rect(item);
    return QStringLiteral("%1 at (%2, %3) %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Lines a journey must never print (binding loops, a disconnect from nothing, a texture asked
// for mipmaps it was not made with, debug chatter): each driver fails its test on every one it
// saw, as a message or an engine warning, when it goes.
bool isNoise(const QString& line)
{
    static const QRegularExpression noise(QStringLiteral(
        "Binding loop detected|QObject::disconnect: Unexpected nullptr|QSGPlainTexture: Mipmap settings changed|screen context updated"));
    return noise.match(line).hasMatch();
}

// Advances animations on a precise 16 ms timer, as Qt's own driver does, and tells whether any
// animation runs; a running QML Timer counts, as it runs on the same driver.
class AnimationWatch final : public QAnimationDriver {
public:
    using QAnimationDriver::QAnimationDriver;

    static AnimationWatch& installed()
    {
        // The application owns the driver. The guarded pointer goes null when the application is
        // destroyed, so a later application gets a driver of its own.
        static QPointer<AnimationWatch> watch;
        if (!watch) {
            watch = new AnimationWatch(QCoreApplication::instance());
            watch->install();
        }
        return *watch;
    }

protected:
    void start() override
    {
        // The base class keeps the running state that settle() reads through isRunning(); the
        // timer only supplies the ticks.
        QAnimationDriver::start();
        m_tick.start(16, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        m_tick.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_tick.timerId())
            advance();
        else
            QAnimationDriver::timerEvent(event);
    }

private:
    QBasicTimer m_tick;
};

// Guards the lines collected below: Qt calls a message handler on whichever thread prints, which
// can be the render thread.
std::mutex noiseMutex;
QStringList noiseSeen;
QtMessageHandler noisePrevious = nullptr;

void noiseHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        std::lock_guard lock(noiseMutex);
        if (isNoise(message))
            noiseSeen.append(message);
    }
    // Every line, noise or not, still goes to the handler installed before, so the test's log
    // stays complete.
    if (noisePrevious)
        noisePrevious(type, context, message);
}

// A list (any Flickable) still moving from a flick or a wheel turn.
bool movingList(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable") && item->property("moving").toBool();
}

} // namespace

GuiDriver::GuiDriver()
    : GuiDriver(Options {})
{
}

GuiDriver::GuiDriver(Options options)
    : m_options(options)
    , m_services(AppServices::forApp())
    , m_screens(ScreenServices::forApp(*m_services))
{
    {
        std::lock_guard lock(noiseMutex);
        noiseSeen.clear();
        // The previous handler is kept in a single variable, so only one driver may live at a
        // time: a second would save noiseHandler as its own predecessor and forward to itself.
        noisePrevious = qInstallMessageHandler(noiseHandler);
    }
    CofreloApp& app = this->app();
    // Written before the wiring and the start, so both already find the onboarding and tutorial
    // state the test asked for.
    m_services->settings().setValue(AppSettings::Key::hasCompletedOnboarding, m_options.completedOnboarding);
    m_services->settings().setValue(AppSettings::Key::hasSeenHomeTutorial, m_options.seenHomeTutorial);
    wireAppServices(app, *m_services, *m_screens);
    app.start();
    app.setShowingSplash(false);
}

FinanceManager& GuiDriver::engine() const
{
    return m_services->engine();
}

NotificationManager& GuiDriver::notifications() const
{
    return m_services->notifications();
}

FinanceAIService& GuiDriver::assistant() const
{
    return m_services->assistant();
}

UserNotificationCenter& GuiDriver::notificationCenter() const
{
    return m_services->notificationCenter();
}

CofreloApp& GuiDriver::app() const
{
    return m_screens->app();
}

NotificationCenter& GuiDriver::messageBoard() const
{
    return m_services->messageBoard();
}

AssistantInputState& GuiDriver::assistantInput() const
{
    return m_screens->assistantInput();
}

Styling& GuiDriver::styling() const
{
    return m_screens->styling();
}

LocalizationManager& GuiDriver::language() const
{
    return m_services->language();
}

GuiDriver::~GuiDriver()
{
    QStringList noise;
    // Read before m_loaded is reset below, which discards the warnings along with the window.
    for (const QString& warning : m_loaded.warnings)
        if (isNoise(warning))
            noise.append(warning);
    // The window goes while the noise handler is still installed, so lines printed during its
    // teardown count too. m_window only points into m_loaded and is cleared with it.
    m_loaded = QmlLoadResult();
    m_window = nullptr;
    {
        std::lock_guard lock(noiseMutex);
        qInstallMessageHandler(noisePrevious);
        noisePrevious = nullptr;
        noise += noiseSeen;
        noiseSeen.clear();
    }
    // Reported after the lock is released and the earlier handler is back, one failure for each
    // line.
    for (const QString& line : noise)
        ADD_FAILURE() << "printed: " << line.toStdString();
}

ModelContext& GuiDriver::store()
{
    // Asked of the app on each call, so the context belongs to the container the app holds at that
    // moment.
    return app().modelContainer()->mainContext();
}

void GuiDriver::open()
{
    // Qt's own texts in the app language, as the app installs them.
    language().installQtTranslations();
    // The offscreen platform activates every window it shows except a tool tip's; the window
    // shows itself as it is made, so the flags come with its first properties.
    QVariantMap initial;
    if (!m_options.focused)
        initial.insert(QStringLiteral("flags"), int(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus));
    m_loaded = loadQml(QStringLiteral("Shell/AppWindow.qml"), {}, initial, m_services.get(),
        [this](QQmlEngine& engine) { m_screens->attach(engine); });
    EXPECT_QML_LOADS_CLEANLY(m_loaded);
    m_window = qobject_cast<QQuickWindow*>(m_loaded.object.get());
    // A failed assertion leaves only open() itself. m_window is then null, and the finders and
    // input calls, which use it unchecked, must not follow.
    ASSERT_NE(m_window, nullptr);
    m_window->resize(m_options.windowSize);
    m_window->show();
    // An unexposed window draws no frames, and settle() judges rest by the frames it sees.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    if (m_options.focused)
        m_window->requestActivate();
    settle(600);
}

QStringList GuiDriver::warnings() const
{
    return m_loaded.warnings;
}

QQuickItem* GuiDriver::item(const QString& objectName) const
{
    return findVisible(m_window->contentItem(), [&](QQuickItem* it) { return it->objectName() == objectName; });
}

// Unlike item(), this also finds hidden items and objects that are not items at all. The window's
// QObject tree is tried first, then the visual tree.
QObject* GuiDriver::object(const QString& objectName) const
{
    // Items made by loaders and repeaters are not always QObject children of the window.
    const std::function<QObject*(QQuickItem*)> search = [&](QQuickItem* item) -> QObject* {
        if (item->objectName() == objectName)
            return item;
        // Direct children are enough: objects owned by deeper items are found when the walk
        // reaches those items.
        if (QObject* found = item->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly))
            return found;
        for (QQuickItem* child : item->childItems())
            if (QObject* found = search(child))
                return found;
        return nullptr;
    };
    if (QObject* found = m_window->findChild<QObject*>(objectName))
        return found;
    return search(m_window->contentItem());
}

QQuickItem* GuiDriver::itemWithText(const QString& text) const
{
    return findVisible(m_window->contentItem(), [&](QQuickItem* it) {
        const QVariant value = it->property("text");
        // An item without a text property gives an invalid value that reads as an empty string;
        // the validity check keeps it from matching a search for empty text.
        return value.isValid() && value.toString() == text;
    });
}

bool GuiDriver::quickFileDialogShown() const
{
    return quickFileDialog() != nullptr;
}

QObject* GuiDriver::quickFileDialog() const
{
    // The dialog is a popup object rather than an item, so it is looked for among the window's
    // QObject children and not with findVisible().
    for (QObject* object : m_window->findChildren<QObject*>())
        if (object->inherits("QQuickFileDialogImpl") && object->property("visible").toBool())
            return object;
    return nullptr;
}

QObject* GuiDriver::openPopup(const QString& objectName) const
{
    // An open popup's item sits in the window's popup layer, owned by the popup.
    for (const QQuickItem* layer : m_window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem* shown : layer->childItems()) {
            QObject* popup = shown->parent();
            // `opened` holds only once the enter transition has finished and before the exit
            // begins, so a popup still sliding in is not reported; callers that just triggered one
            // should wait for it.
            if (shown->isVisible() && popup && popup->inherits("QQuickPopup") && popup->objectName() == objectName
                && popup->property("opened").toBool())
                return popup;
        }
    }
    return nullptr;
}

FinanceDashboardViewModel* GuiDriver::homeScreen(int ms) const
{
    return viewModelOf<FinanceDashboardViewModel>(QStringLiteral("financeDashboardView"), ms);
}

QQuickItem* GuiDriver::waitForItem(const QString& objectName, int ms) const
{
    QQuickItem* found = nullptr;
    // Each poll overwrites `found`, so a timeout leaves null. The result is a plain pointer: look
    // the item up again after input that may rebuild the screen.
    waitFor([&] { return (found = item(objectName)) != nullptr; }, ms);
    return found;
}

QQuickItem* GuiDriver::waitForText(const QString& text, int ms) const
{
    QQuickItem* found = nullptr;
    waitFor([&] { return (found = itemWithText(text)) != nullptr; }, ms);
    return found;
}

QQuickItem* GuiDriver::waitForUncoveredText(const QString& text, int ms) const
{
    QQuickItem* found = nullptr;
    // The same text can also stand on a screen lying under a sheet. Asking for reachability inside
    // the match lets the search pass over a covered copy and go on to one that can be clicked.
    waitFor([&] {
        found = findVisible(m_window->contentItem(), [&](QQuickItem* it) {
            const QVariant value = it->property("text");
            return value.isValid() && value.toString() == text && reachable(*this, it);
        });
        return found != nullptr;
    }, ms);
    return found;
}

void GuiDriver::click(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    // Waiting runs the event loop, which may delete the item. The guard turns null then, and the
    // centre is read only after the item has come to rest.
    const QPointer<QQuickItem> guard(target);
    waitUntilStill(target);
    ASSERT_FALSE(guard.isNull()) << "the item went while it moved";
    click(rect(target).center());
}

void GuiDriver::waitUntilStill(const QQuickItem* target, int ms) const
{
    const QPointer<const QQuickItem> item(target);
    const auto moving = [&] {
        for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
            if (movingList(up))
                return true;
        return false;
    };
    QElapsedTimer clock;
    clock.start();
    QRectF last = rect(target);
    int still = 0;
    // Needs two samples in a row, 16 ms apart, with the same rectangle and no moving list above
    // the item; any change starts the count again. Running out of time is not reported, and the
    // caller goes on with the item where it is.
    while (item && still < 2 && clock.elapsed() < ms) {
        QTest::qWait(16);
        // Must come before moving(), which uses the item unchecked and would otherwise follow a
        // null pointer.
        if (!item)
            return;
        const QRectF now = rect(item);
        still = now == last && !moving() ? still + 1 : 0;
        last = now;
    }
}

void GuiDriver::click(QPointF point)
{
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    settle(350);
}

void GuiDriver::heldClick(QQuickItem* target, int holdMs)
{
    ASSERT_NE(target, nullptr);
    heldClick(rect(target).center(), holdMs);
}

void GuiDriver::heldClick(QPointF point, int holdMs)
{
    // Moves first, so the item sees the pointer arrive before the press. Unlike click(), nothing
    // settles after the release: a caller can look at the state right behind it.
    QTest::mouseMove(m_window, point.toPoint());
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    QTest::qWait(holdMs);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
}

void GuiDriver::driftingClick(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    const QPoint at = rect(target).center().toPoint();
    QTest::mouseMove(m_window, at);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(40);
    // One point stays well below Qt's usual drag distance, so the press should still end as a
    // click although the pointer moved.
    QTest::mouseMove(m_window, at + QPoint(1, 0));
    QTest::qWait(40);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 0));
    settle(350);
}

void GuiDriver::click(QPointF point, Qt::MouseButton button)
{
    QTest::mouseClick(m_window, button, Qt::NoModifier, point.toPoint());
    settle(350);
}

void GuiDriver::rightClick(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    click(rect(target).center(), Qt::RightButton);
}

void GuiDriver::doubleClick(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    QTest::mouseDClick(m_window, Qt::LeftButton, Qt::NoModifier, rect(target).center().toPoint());
    settle(350);
}

void GuiDriver::hover(QPointF point)
{
    QTest::mouseMove(m_window, point.toPoint());
    settle(100);
}

void GuiDriver::wheel(QPointF point, int angleDeltaY, int settleMs)
{
    const QPointF global = m_window->mapToGlobal(point);
    QWheelEvent event(point, global, QPoint(0, 0), QPoint(0, angleDeltaY), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // Flickable reads the wheel's speed from the events' times, as a real wheel sends them.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // One clock serves all calls, so the stamps keep growing from one turn to the next. The added
    // 1 keeps the first stamp above zero.
    event.setTimestamp(ulong(clock.elapsed()) + 1);
    QCoreApplication::sendEvent(m_window, &event);
    settle(settleMs);
    // The wheel flicks a list: what is under the pointer is known once it stops.
    const std::function<bool(const QQuickItem*)> moving = [&](const QQuickItem* item) {
        if (movingList(item))
            return true;
        for (const QQuickItem* child : item->childItems())
            if (moving(child))
                return true;
        return false;
    };
    (void)QTest::qWaitFor([&] { return !moving(m_window->contentItem()); }, 3000);
}

void GuiDriver::drag(QPointF from, QPointF to)
{
    constexpr int steps = 12;
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        // Small timed steps let a drag threshold be crossed and the rest followed as movement.
        // From y 600 to 360 each step is 20 points, about 190 ms in all; multiplying before
        // dividing makes step 12 land on `to`.
        QTest::mouseMove(m_window, (from + (to - from) * step / steps).toPoint());
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    settle(400);
}

void GuiDriver::key(int key, Qt::KeyboardModifiers modifiers, int settleMs)
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
    settle(settleMs);
}

void GuiDriver::type(const QString& text)
{
    for (const QChar c : text) {
        // A letter beyond ASCII ("é") comes as its text, as a keyboard layout sends it.
        if (c.unicode() > 0x7F)
            QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        else
            QTest::keyClick(m_window, c.toLatin1());
    }
    settle(150);
}

void GuiDriver::chooseHomeMenuEntry(const QString& entryName)
{
    // If the button never shows, click() fails the test but returns only from itself; the wait for
    // the entry then runs out and ends this function.
    click(waitForItem(QStringLiteral("actionMenuButton")));
    QQuickItem* entry = waitForItem(entryName);
    ASSERT_NE(entry, nullptr) << entryName.toStdString();
    click(entry);
}

void GuiDriver::openRecurringTabEditor()
{
    click(waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(waitForItem(QStringLiteral("recurringAdd")), nullptr);
    // The tab's push has ended before its "+" takes the click.
    settle(800);
    click(waitForItem(QStringLiteral("recurringAdd")));
    ASSERT_NE(waitForItem(QStringLiteral("amountInput")), nullptr);
    settle(600);
}

// `ms` is an upper bound, not a fixed pause: it returns as soon as everything rests. Reaching the
// bound is not an error, so endless animations only cost the full time.
void GuiDriver::settle(int ms)
{
    // At rest: no animation or QML Timer runs, no window has a frame pending (the platform's
    // update timer runs on the window), and none drew one for two frame intervals. The floor
    // gives what an input queues (posted events, zero-interval timers) its turn first.
    constexpr qint64 floorMs = 50;
    // Two frames at 60 Hz take about 33 ms. If the last frame came at 180 ms and nothing else
    // runs, the wait ends near 215; with no frame at all lastFrame stays 0 and the 50 ms floor
    // decides.
    constexpr qint64 quietMs = 35;
    const AnimationWatch& animations = AnimationWatch::installed();
    QElapsedTimer clock;
    clock.start();
    // Atomic, because with a threaded render loop frameSwapped is emitted on the render thread and
    // the direct connection writes there.
    std::atomic<qint64> lastFrame { 0 };
    QList<QPointer<QWindow>> windows;
    QList<QMetaObject::Connection> frames;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
            // Only windows visible at this moment are watched. The guarded pointers allow one of
            // them to be closed and deleted during the wait.
            windows.append(quick);
            frames.append(QObject::connect(quick, &QQuickWindow::frameSwapped, quick,
                [&] { lastFrame = clock.elapsed(); }, Qt::DirectConnection));
        }
    const auto framePending = [&] {
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        for (const QPointer<QWindow>& window : windows)
            if (window && !dispatcher->registeredTimers(window.data()).isEmpty())
                return true;
        return false;
    };
    (void)QTest::qWaitFor([&] {
        const qint64 now = clock.elapsed();
        return now >= floorMs && now - lastFrame >= quietMs && !animations.isRunning() && !framePending();
    }, ms);
    // The connected lambdas refer to locals of this call, so they must be disconnected before it
    // returns; a later frame would write to a dead variable.
    for (const QMetaObject::Connection& frame : frames)
        QObject::disconnect(frame);
}

bool GuiDriver::waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

bool GuiDriver::screenshot(const QString& name) const
{
    const QString dir = QStringLiteral(COFRELO_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    // An earlier picture of the same name is overwritten; false when the file could not be saved.
    return m_window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QList<QQuickItem*> GuiDriver::drawnInside(const QQuickItem* root)
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : root->childItems()) {
        // A parent comes before its descendants. Hidden items are included, and the root itself is
        // not.
        items.append(child);
        items.append(drawnInside(child));
    }
    return items;
}

QRectF GuiDriver::rect(const QQuickItem* item)
{
    // Mapping the whole rectangle takes in the scale and position of every parent; for a rotated
    // item the result is its bounding box.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QRectF GuiDriver::tabBarRect() const
{
    const QQuickItem* bar = item(QStringLiteral("tabBar"));
    // Empty when no tab bar is shown, which clearOfTabBar() takes as nothing to stay clear of.
    return bar ? rect(bar) : QRectF();
}

QQuickItem* GuiDriver::topmostAt(QPointF point) const
{
    return topmostTaker(m_window->contentItem(), point);
}

::testing::AssertionResult insideWindow(const QQuickItem* item)
{
    if (!item)
        return ::testing::AssertionFailure() << "no item";
    const QRectF window(QPointF(0, 0), item->window()->size());
    // Half a point of slack for fractional layouts.
    if (window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(GuiDriver::rect(item)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(item) << " leaves the window";
}

::testing::AssertionResult clearOfTabBar(const GuiDriver& gui, const QQuickItem* item)
{
    if (auto inside = insideWindow(item); !inside)
        return inside;
    const QRectF bar = gui.tabBarRect();
    // Half a point of overlap is allowed: with the bar's top at 700, a bottom edge at 700.4 passes
    // and one at 701 fails.
    if (bar.isEmpty() || GuiDriver::rect(item).bottom() <= bar.top() + 0.5)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(item) << " reaches under the tab bar at y " << bar.top();
}

::testing::AssertionResult apart(const QQuickItem* a, const QQuickItem* b)
{
    if (!a || !b)
        return ::testing::AssertionFailure() << "no item";
    const QRectF overlap = GuiDriver::rect(a).intersected(GuiDriver::rect(b));
    // Overlap must exceed half a point in both directions to count. Rows at y 0 to 40 and 39.7 to
    // 80 share only 0.3 in height and pass.
    if (overlap.width() <= 0.5 || overlap.height() <= 0.5)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(a) << " overlaps " << describe(b);
}

// Compares figures whatever their currency sign and separators: "1,234.50" and "1.234,50" both
// give "123450". The decimal position and a minus sign are lost as well.
QString figureDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QVariantMap homeAccountFace(const GuiDriver& gui, const QString& name)
{
    // Cards are numbered from 0 without gaps, so the first number not on screen ends the search.
    // The first card with the name wins; an empty map means none had it.
    for (int i = 0; QQuickItem* card = gui.item(QStringLiteral("accountCard%1").arg(i)); ++i) {
        const QVariantMap face = card->property("face").toMap();
        if (face.value(QStringLiteral("name")).toString() == name)
            return face;
    }
    return {};
}

::testing::AssertionResult reachable(const GuiDriver& gui, const QQuickItem* item)
{
    if (!item)
        return ::testing::AssertionFailure() << "no item";
    // Only the centre is tested, the same point click() aims at; an item covered just at its edges
    // still passes.
    QQuickItem* top = gui.topmostAt(GuiDriver::rect(item).center());
    // The item itself, one of its children, or the control it is the label of.
    const QQuickItem* taker = item;
    // A text takes no pointer itself, so this climbs to the first parent that does. For a label in
    // a button, both `top` and `taker` are the button.
    while (taker && !takesPointer(taker))
        taker = taker->parentItem();
    if (top && (isWithin(top, item) || top == taker))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(item) << " is covered by " << describe(top);
}

QQuickItem* wheelIntoReach(GuiDriver& gui, const QString& scroll, const std::function<QQuickItem*()>& find, int delta)
{
    QQuickItem* list = gui.waitForItem(scroll);
    QQuickItem* item = find();
    // At most 12 wheel turns. The item is looked up again after each, because a list may destroy
    // and rebuild its rows while scrolling; the loop also ends when the lookup finds nothing.
    for (int i = 0; i < 12 && list && item && !reachable(gui, item); ++i) {
        gui.wheel(GuiDriver::rect(list).center(), delta, 50);
        GuiDriver::settle(100);
        item = find();
    }
    // The list may still shift after the last turn, so the item is found and tested once more at
    // rest before it is returned.
    GuiDriver::settle();
    item = find();
    return item && reachable(gui, item) ? item : nullptr;
}

::testing::AssertionResult dimmedBySheet(const GuiDriver& gui, QPointF point)
{
    QQuickItem* top = gui.topmostAt(point);
    const QQuickItem* dimmer = top;
    // What the click hits must be the backdrop or something inside it. The backdrop must also be
    // visibly dark, at opacity 0.1 or more, and cover the whole window.
    while (dimmer && dimmer->objectName() != QLatin1String("sheetBackdrop"))
        dimmer = dimmer->parentItem();
    const QRectF window(QPointF(0, 0), gui.window()->size());
    if (dimmer && dimmer->opacity() >= 0.1 && GuiDriver::rect(dimmer).contains(window))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << point.x() << ", " << point.y() << " a click reaches " << describe(top);
}

void expectEscAsksBeforeDroppingTheDraft(GuiDriver& gui, const std::function<bool()>& editorOpen, const QString& typed,
    const QString& field)
{
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    // Looks the field up each time and gives an empty string when it is gone, so a closed editor
    // shows as a mismatch instead of a stale pointer.
    const auto titleText = [&] {
        QQuickItem* title = gui.item(field);
        return title ? title->property("text").toString() : QString();
    };
    ASSERT_EQ(titleText(), typed);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "Esc dropped the typed draft without asking";
    gui.screenshot(QStringLiteral("discard-draft-question"));
    // The second Esc must close the question alone, leaving the editor open with its text.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !asking(); }));
    // Gives an editor that closes by mistake along with the question time to go, so the check
    // below cannot pass too early.
    GuiDriver::settle(300);
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(titleText(), typed);

    // A third Esc must raise the question again, which shows that the keyboard went back to the
    // editor after the question closed.
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "the Esc after the question reached nothing";
    gui.click(gui.waitForItem(QStringLiteral("discardDraftConfirm")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); }));
}

QString expectEscAsksBeforeDroppingAnAppendedDraft(GuiDriver& gui, const std::function<bool()>& editorOpen, const QString& field)
{
    QQuickItem* input = gui.waitForItem(field);
    // An ASSERT macro returns void and cannot be used in a function that returns a string, hence
    // the expectation followed by an early return.
    EXPECT_NE(input, nullptr) << field.toStdString();
    if (!input)
        return {};
    const QString before = input->property("text").toString();
    gui.click(input);
    // The click may put the cursor in the middle of the text; End moves it last, so "Rent" becomes
    // "Rent x".
    gui.key(Qt::Key_End);
    gui.type(QStringLiteral(" x"));
    expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, before + QStringLiteral(" x"), field);
    // The text before typing, so the caller can check that dropping the draft left it unchanged.
    return before;
}

} // namespace testing_support
