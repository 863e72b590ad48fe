#include "CofreloWidget/WidgetRenderer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickView>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/WidgetViewModel.h"

QSize WidgetRenderer::familySize(const QString& family)
{
    if (family == QLatin1String("systemMedium"))
        return { 364, 170 };
    if (family == QLatin1String("systemLarge"))
        return { 364, 404 };
    if (family == QLatin1String("systemExtraLarge"))
        return { 715, 670 };
    if (family == QLatin1String("systemExtraLargePortrait"))
        return { 382, 715 };
    if (family == QLatin1String("accessoryRectangular"))
        return { 172, 76 };
    if (family == QLatin1String("accessoryCircular"))
        return { 76, 76 };
    if (family == QLatin1String("accessoryInline"))
        return { 234, 26 };
    return { 170, 170 };
}

bool WidgetRenderer::desktopPrefersDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QString WidgetRenderer::viewSource(const QString& kind)
{
    const QString file = kind == BudgetListWidget().kind ? QStringLiteral("BudgetListWidgetView.qml")
        : kind == ObjectiveListWidget().kind             ? QStringLiteral("ObjectiveListWidgetView.qml")
        : kind == NextCommitmentWidget().kind            ? QStringLiteral("NextCommitmentWidgetView.qml")
        : kind == PendingItemsWidget().kind              ? QStringLiteral("PendingItemsWidgetView.qml")
                                                         : QStringLiteral("FinanceCardWidgetView.qml");
    return QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/") + file;
}

std::unique_ptr<QQuickView> WidgetRenderer::makeWindow(WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::transparent);
    view->setInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } });
    view->setSource(QUrl(viewSource(kind)));
    if (view->status() != QQuickView::Ready || !view->rootObject()) {
        if (errors) {
            for (const QQmlError& error : view->errors())
                errors->append(error.toString());
        }
        return nullptr;
    }
    view->resize(familySize(model->family()));
    return view;
}

QImage WidgetRenderer::render(WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    std::unique_ptr<QQuickView> view = makeWindow(model, kind, errors);
    if (!view)
        return {};
    view->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = view->grabWindow();
    view->hide();
    return image;
}
