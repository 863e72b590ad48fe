/*
 * Loads a QML file into an engine of its own and lets tests search, drag, resize and capture the
 * items it creates. loadQml() collects warnings from two sources, the engine's signal and the
 * process-wide message handler, and hands back a QmlLoadResult that owns the engine and the
 * object. Warnings can still arrive after the result has been moved, so they go through a shared
 * pointer that follows it. The helpers that drive a window turn the event loop while they wait, so
 * timers and animations advance during them.
 */
#include "Support/QmlTesting.h"

#include <functional>
#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "App/AppServices.h"
#include "Models/FinanceContainerProvider.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace testing_support {

namespace {

// Messages can come from any thread, so `captured` is only touched under this lock.
std::mutex captureMutex;
QStringList* captured = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        // The inner scope releases the lock before the previous handler is called, since that
        // handler may print something itself and the mutex is not recursive.
        std::lock_guard lock(captureMutex);
        if (captured && type != QtDebugMsg && type != QtInfoMsg) {
            captured->append(message);
            return;
        }
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// Three short passes rather than one, because events handled in one pass can post more work for
// the next.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace

PrintedWarnings::PrintedWarnings(QStringList& into)
{
    std::lock_guard lock(captureMutex);
    m_previous = captured;
    captured = &into;
    // Only the outermost collector installs the handler. If a nested one did so too,
    // previousHandler would become captureHandler itself, and a debug line would call it without
    // end.
    if (!m_previous)
        previousHandler = qInstallMessageHandler(captureHandler);
}

// Restores the list that was active before, so nested collectors must go in the reverse order of
// their creation.
PrintedWarnings::~PrintedWarnings()
{
    std::lock_guard lock(captureMutex);
    captured = m_previous;
    if (!m_previous) {
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
}

QmlLoadResult::QmlLoadResult()
    : warningTarget(std::make_shared<QStringList*>(&warnings))
{
}

QmlLoadResult::QmlLoadResult(QmlLoadResult&& other) noexcept
    : services(std::move(other.services))
    , assistantInput(std::move(other.assistantInput))
    , styling(std::move(other.styling))
    , engine(std::move(other.engine))
    , object(std::move(other.object))
    , warnings(std::move(other.warnings))
    , warningTarget(std::move(other.warningTarget))
{
    // The move left the other result's warningTarget null, so its destructor cannot clear the
    // pointer that now leads here.
    if (warningTarget)
        *warningTarget = &warnings;
}

QmlLoadResult& QmlLoadResult::operator=(QmlLoadResult&& other) noexcept
{
    if (this == &other)
        return *this;
    // Detached first: what the old engine reports while it is torn down is dropped instead of
    // being written to a list about to be replaced.
    if (warningTarget)
        *warningTarget = nullptr;
    // Must come before the assignments below, the first of which would otherwise delete the old
    // engine while its object still lived.
    release();
    engine = std::move(other.engine);
    services = std::move(other.services);
    assistantInput = std::move(other.assistantInput);
    styling = std::move(other.styling);
    object = std::move(other.object);
    warnings = std::move(other.warnings);
    warningTarget = std::move(other.warningTarget);
    if (warningTarget)
        *warningTarget = &warnings;
    return *this;
}

QmlLoadResult::~QmlLoadResult()
{
    if (warningTarget)
        *warningTarget = nullptr;
    release();
}

void QmlLoadResult::release()
{
    // A moved-from result has neither, and returns without touching the event queue.
    if (!object && !engine)
        return;
    // Left for a later event loop, they would still run their animations on the process's
    // animation timer once their window and engine are gone, in whatever test comes next.
    const auto deletePending = [] {
        // A null receiver covers every object of this thread that waits for deleteLater().
        if (QCoreApplication::instance())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    deletePending();
    object.reset();
    // Deletes what the object's own destruction has just queued, while the engine still exists.
    deletePending();
    engine.reset();
}

QUrl moduleUrl(const QString& modulePath)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/") + modulePath);
}

QmlLoadResult loadQml(const QString& modulePath, const QVariantMap& contextProperties, const QVariantMap& initialProperties,
    AppServices* services, const std::function<void(QQmlEngine&)>& prepare)
{
    QmlLoadResult result;
    // Services passed in by the caller are not owned by the result and must outlive it.
    if (!services) {
        result.services = AppServices::forTests();
        services = result.services.get();
    }
    result.styling = Styling::make(services->settings());
    result.engine = std::make_unique<QQmlEngine>();
    ServicesLookup::attach(*result.engine, *services);
    result.assistantInput = AssistantInputState::make();
    ServicesLookup::attachArea(*result.engine, result.assistantInput.get());
    ServicesLookup::attachArea(*result.engine, result.styling.get());
    if (prepare)
        prepare(*result.engine);
    // Printed warnings would also reach captureHandler and be listed twice, once from there and
    // once from the signal below.
    result.engine->setOutputWarningsToStandardError(false);
    // As in the app: the module's QML components are found through the resource import path.
    result.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(result.engine.get(), &QQmlEngine::warnings, result.engine.get(),
        [target = result.warningTarget](const QList<QQmlError>& errors) {
            if (QStringList* warnings = *target)
                for (const auto& e : errors)
                    warnings->append(e.toString());
        });
    for (auto it = contextProperties.begin(); it != contextProperties.end(); ++it)
        result.engine->rootContext()->setContextProperty(it.key(), it.value());

    {
        // Points into the local result, so it has to end before the return. From then on only the
        // engine's signal adds warnings.
        const PrintedWarnings printed(result.warnings);
        QQmlComponent component(result.engine.get(), moduleUrl(modulePath));
        if (component.isError()) {
            for (const auto& e : component.errors())
                result.warnings.append(e.toString());
        } else {
            result.object.reset(component.createWithInitialProperties(initialProperties));
            if (!result.object)
                for (const auto& e : component.errors())
                    result.warnings.append(e.toString());
            settle();
        }
    }
    return result;
}

QmlLoadResult loadQmlOver(ModelContainer* container, const QString& modulePath, const QVariantMap& contextProperties,
    const QVariantMap& initialProperties, const std::function<void(QQmlEngine&)>& prepare)
{
    std::unique_ptr<AppServices> services = AppServices::forTests();
    services->store().adopt(container);
    QmlLoadResult result = loadQml(modulePath, contextProperties, initialProperties, services.get(), prepare);
    // loadQml() keeps only the services it makes itself. Handing these over moves the pointer, not
    // the object, so the engine's reference to them stays valid.
    result.services = std::move(services);
    return result;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    // Declared here but shown in the window's popup layer: popups, and presented sheets.
    for (QObject* child : root->children()) {
        QQuickItem* shownElsewhere = child->inherits("QQuickPopup") ? child->property("contentItem").value<QQuickItem*>()
                                                                    : qobject_cast<QQuickItem*>(child);
        // Children whose visual parent is root were already searched by the loop above.
        if (shownElsewhere && shownElsewhere->parentItem() != root)
            if (QQuickItem* found = findItem(shownElsewhere, name))
                return found;
    }
    return nullptr;
}

QStringList textsBelow(QQuickItem* root)
{
    QStringList out;
    // An invisible item hides its whole subtree, so the walk stops there.
    if (!root || !root->isVisible())
        return out;
    if (const QVariant text = root->property("text"); text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        out.append(text.toString());
    for (QQuickItem* child : root->childItems())
        out += textsBelow(child);
    return out;
}

namespace {

void dragBy(QQuickWindow& window, QPoint from, QPoint by)
{
    constexpr int steps = 12;
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        // Multiplying before dividing keeps rounding from adding up: a distance of 100 gives 8,
        // 17, 25 and so on, and exactly 100 at the twelfth step.
        QTest::mouseMove(&window, from + by * step / steps);
    }
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from + by);
}

} // namespace

void dragVertically(QQuickWindow& window, QPoint from, int distance)
{
    dragBy(window, from, QPoint(0, distance));
}

void dragHorizontally(QQuickWindow& window, QPoint from, int distance)
{
    dragBy(window, from, QPoint(distance, 0));
}

bool showAndCapture(QQuickWindow& window, QQuickItem* item, const QString& name, QSizeF size)
{
    window.resize(size.toSize());
    // Sets the visual parent only; whoever owned the item still has to delete it.
    item->setParentItem(window.contentItem());
    item->setSize(size);
    window.show();
    QTest::qWait(150);
    // Saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    return window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png"));
}

void resizeAcrossWidthsAndThemes(QQuickWindow& window, QQuickItem* item, const std::function<void(bool dark)>& setDark,
    const std::function<void()>& rebuild)
{
    for (const bool dark : { true, false }) {
        setDark(dark);
        for (const double width : { 390.0, 300.0, 240.0, 320.0, 200.0, 390.0 }) {
            item->setWidth(width);
            window.resize(int(width), 844);
            QTest::qWait(50);
            // The wait before lets the layout take the new width, and the one after lets the
            // rebuilt rows settle before the next change.
            rebuild();
            QTest::qWait(50);
        }
    }
}

// Matches on the class name the QML engine generates: "Button_QMLTYPE_12" with object name "save"
// is listed as "Button (save)", while "AppButton_QMLTYPE_3" fails the anchored pattern.
QStringList qtStyledControls(const QObject* root)
{
    // A style's control is an instance of its QML file, named after the control it draws.
    static const QRegularExpression styled(QStringLiteral(
        "^(Button|ComboBox|Label|ToolTip|Menu|MenuItem|ItemDelegate|SwipeDelegate|TextField|CheckBox|Switch|Dialog|DialogButtonBox)_QMLTYPE_\\d+$"));
    QStringList found;
    const auto look = [&](const QObject* object) {
        if (styled.match(QString::fromLatin1(object->metaObject()->className())).hasMatch())
            found.append(QString::fromLatin1(object->metaObject()->className()).section(QLatin1Char('_'), 0, 0) + QStringLiteral(" (")
                + object->objectName() + QLatin1Char(')'));
    };
    // Both trees: delegates hang under their view's items, not always under its objects.
    QSet<const QObject*> seen;
    // An item can be reached both as an object child and as a visual child; `seen` keeps it from
    // being listed twice and the walk from going round in circles.
    std::function<void(const QObject*)> walk = [&](const QObject* object) {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        look(object);
        for (const QObject* child : object->children())
            walk(child);
        if (const auto* item = qobject_cast<const QQuickItem*>(object))
            for (const QQuickItem* child : item->childItems())
                walk(child);
        if (const auto* window = qobject_cast<const QQuickWindow*>(object))
            walk(window->contentItem());
    };
    walk(root);
    return found;
}

} // namespace testing_support
