#include "Support/QmlTesting.h"

#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace testing_support {

namespace {

std::mutex captureMutex;
QStringList* captured = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        std::lock_guard lock(captureMutex);
        if (captured && type != QtDebugMsg && type != QtInfoMsg) {
            captured->append(message);
            return;
        }
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace

QUrl moduleUrl(const QString& modulePath)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/") + modulePath);
}

QmlLoadResult loadQml(const QString& modulePath, const QVariantMap& contextProperties, const QVariantMap& initialProperties)
{
    QmlLoadResult result;
    result.engine = std::make_unique<QQmlEngine>();
    result.engine->setOutputWarningsToStandardError(false);
    // As in the app: the module's QML components are found through the resource import path.
    result.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QMetaObject::Connection collecting = QObject::connect(result.engine.get(), &QQmlEngine::warnings, result.engine.get(),
        [&result](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                result.warnings.append(e.toString());
        });
    for (auto it = contextProperties.begin(); it != contextProperties.end(); ++it)
        result.engine->rootContext()->setContextProperty(it.key(), it.value());

    {
        std::lock_guard lock(captureMutex);
        captured = &result.warnings;
        previousHandler = qInstallMessageHandler(captureHandler);
    }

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

    {
        std::lock_guard lock(captureMutex);
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
        captured = nullptr;
    }
    // `result` is moved to the caller: later warnings go to the log instead of a dead list.
    QObject::disconnect(collecting);
    result.engine->setOutputWarningsToStandardError(true);
    return result;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

bool showAndCapture(QQuickWindow& window, QQuickItem* item, const QString& name, QSizeF size)
{
    window.resize(size.toSize());
    item->setParentItem(window.contentItem());
    item->setSize(size);
    window.show();
    QTest::qWait(150);
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    return window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png"));
}

} // namespace testing_support
