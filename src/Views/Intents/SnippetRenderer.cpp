#include "Views/Intents/SnippetRenderer.h"

#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "Views/Intents/BalanceSnippetViewModel.h"

namespace SnippetRenderer {

QImage render(const QString& viewName, const QVariantMap& values, int width, QStringList* errors)
{
    if (viewName != BalanceSnippet::viewName()) {
        if (errors)
            errors->append(QStringLiteral("no snippet view named ") + viewName.left(100));
        return {};
    }
    BalanceSnippetViewModel model;
    model.setSnippet(BalanceSnippet::fromValues(values));

    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setColor(Qt::transparent);
    view->setInitialProperties({ { QStringLiteral("viewModel"), QVariant::fromValue(&model) } });
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Intents/") + viewName + QStringLiteral(".qml")));
    QQuickItem* root = view->rootObject();
    if (view->status() != QQuickView::Ready || !root) {
        if (errors)
            for (const QQmlError& error : view->errors())
                errors->append(error.toString());
        return {};
    }
    root->setWidth(width);
    view->resize(width, int(std::ceil(root->implicitHeight())));
    view->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = view->grabWindow();
    view->hide();
    // The view's engine and its loader threads go before the application does.
    view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace SnippetRenderer
