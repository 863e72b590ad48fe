/*
 * Loads the QML view of a widget kind into a window of its family's size and can turn that window
 * into an image. makeWindow() picks the source, creates the root with its model and sizes the
 * view; snapshot() shows the window briefly to grab it, and render() chains the two. Failures come
 * back as a null window or image, with QML messages in the optional error list.
 */
#include "CofreloWidget/WidgetRenderer.h"

#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/WidgetViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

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
    // Every family not named above gets this small square, so an unknown name still yields a
    // usable size.
    return { 170, 170 };
}

bool WidgetRenderer::desktopPrefersDark()
{
    // Lightness runs from 0 to 255, so a window colour in the darker half counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QString WidgetRenderer::viewSource(const QString& kind)
{
    // The kinds are read from the widget types themselves, so the names are not repeated here; an
    // unmatched kind gets the finance card.
    const QString file = kind == BudgetListWidget().kind ? QStringLiteral("BudgetListWidgetView.qml")
        : kind == ObjectiveListWidget().kind             ? QStringLiteral("ObjectiveListWidgetView.qml")
        : kind == NextCommitmentWidget().kind            ? QStringLiteral("NextCommitmentWidgetView.qml")
        : kind == PendingItemsWidget().kind              ? QStringLiteral("PendingItemsWidgetView.qml")
                                                         : QStringLiteral("FinanceCardWidgetView.qml");
    return QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/") + file;
}

namespace {

std::unique_ptr<QQuickView> newWidgetView(Styling& styling)
{
    auto view = std::make_unique<QQuickView>();
    // Done before any component is created on this engine, so the QML finds the styling when its
    // bindings first run.
    ServicesLookup::attachArea(*view->engine(), &styling);
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The root follows the window's size, so the resize() in makeWindow() also lays out the
    // content.
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::transparent);
    return view;
}

} // namespace

std::unique_ptr<QQuickView> WidgetRenderer::makeWindow(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    std::unique_ptr<QQuickView> view = newWidgetView(styling);
    // Synchronous loading lets isReady() be tested on the next line. The view is the parent, so
    // the component goes with it on the error path.
    auto* component = new QQmlComponent(view->engine(), QUrl(viewSource(kind)), QQmlComponent::PreferSynchronous, view.get());
    // The model is passed as an initial property so that it is set before the root's bindings are
    // first evaluated.
    QObject* root = component->isReady()
        ? component->createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } })
        : nullptr;
    if (root)
        view->setContent(component->url(), component, root);
    if (!root || view->status() != QQuickView::Ready || !view->rootObject()) {
        if (errors) {
            for (const QQmlError& error : component->errors())
                errors->append(error.toString());
        }
        return nullptr;
    }
    view->resize(familySize(model->family()));
    return view;
}

QImage WidgetRenderer::snapshot(QQuickView& window)
{
    window.show();
    // Lets pending show, layout and paint events run before the grab; each round ends after about
    // 50 ms at the latest, or sooner when nothing is left.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = window.grabWindow();
    window.hide();
    return image;
}

QImage WidgetRenderer::render(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    std::unique_ptr<QQuickView> view = makeWindow(styling, model, kind, errors);
    // The window is destroyed on return; the image holds its own pixels and outlives it.
    return view ? snapshot(*view) : QImage();
}
