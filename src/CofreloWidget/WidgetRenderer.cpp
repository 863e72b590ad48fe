#include "CofreloWidget/WidgetRenderer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickView>

#include "CofreloWidget/FinanceCardWidgetViewModel.h"

QSize WidgetRenderer::familySize(const QString& family)
{
    Q_UNUSED(family);
    return { 170, 170 };
}

bool WidgetRenderer::desktopPrefersDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

std::unique_ptr<QQuickView> WidgetRenderer::makeWindow(FinanceCardWidgetViewModel* model, const QString& family, QStringList* errors)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::transparent);
    view->setInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } });
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/FinanceCardWidgetView.qml")));
    if (view->status() != QQuickView::Ready || !view->rootObject()) {
        if (errors) {
            for (const QQmlError& error : view->errors())
                errors->append(error.toString());
        }
        return nullptr;
    }
    view->resize(familySize(family));
    return view;
}

QImage WidgetRenderer::render(FinanceCardWidgetViewModel* model, const QString& family, QStringList* errors)
{
    std::unique_ptr<QQuickView> view = makeWindow(model, family, errors);
    if (!view)
        return {};
    view->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = view->grabWindow();
    view->hide();
    return image;
}
