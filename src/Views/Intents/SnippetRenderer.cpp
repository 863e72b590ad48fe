/*
 * Turns a named snippet view and its values into an image by loading its QML in a temporary window
 * and grabbing one frame. The name first picks the view-model, then names the .qml file, so a name
 * without a view-model ends the call before a window is built. The model is handed to the view as
 * a plain pointer and stays owned by render, which keeps it alive until the view is gone.
 */
#include "Views/Intents/SnippetRenderer.h"

#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "Views/Intents/BalanceSnippetViewModel.h"
#include "Views/Intents/InquirySnippetViewModels.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace SnippetRenderer {

namespace {

// The view-model of a card, made from the intent's values; none for a view this area lacks.
std::unique_ptr<QObject> makeViewModel(const AppSettings& settings, const QString& viewName, const QVariantMap& values)
{
    if (viewName == BalanceSnippet::viewName()) {
        auto model = std::make_unique<BalanceSnippetViewModel>();
        model->setSnippet(BalanceSnippet::fromValues(values));
        return model;
    }
    if (viewName == AvailableMoneySnippet::viewName())
        return std::make_unique<AvailableMoneySnippetViewModel>(settings, values);
    if (viewName == CurrentBalanceSnippet::viewName())
        return std::make_unique<CurrentBalanceSnippetViewModel>(settings, values);
    if (viewName == CreditCardDebtSnippet::viewName())
        return std::make_unique<CreditCardDebtSnippetViewModel>(settings, values);
    if (viewName == CreditCardCutoffSnippet::viewName())
        return std::make_unique<CreditCardCutoffSnippetViewModel>(settings, values);
    if (viewName == CreditCardLimitSnippet::viewName())
        return std::make_unique<CreditCardLimitSnippetViewModel>(settings, values);
    if (viewName == BudgetSnippet::viewName())
        return std::make_unique<BudgetSnippetViewModel>(settings, values);
    if (viewName == ObjectiveSnippet::viewName())
        return std::make_unique<ObjectiveSnippetViewModel>(settings, values);
    if (viewName == RecurringExpenseSnippet::viewName())
        return std::make_unique<RecurringExpenseSnippetViewModel>(settings, values);
    // A new card needs a branch above as well as its QML file: without one, render reports the
    // name as unknown and never looks for the file.
    return nullptr;
}

} // namespace

QImage render(Styling& styling, const AppSettings& settings, LocalizationManager& language, const QString& viewName, const QVariantMap& values, int width, QStringList* errors)
{
    // Declared before the view so that it is destroyed after it on each return path: the QML
    // bindings hold this raw pointer.
    const std::unique_ptr<QObject> model = makeViewModel(settings, viewName, values);
    if (!model) {
        // The list is optional; a caller that passes none still learns of the failure from the
        // null image.
        if (errors)
            errors->append(QStringLiteral("no snippet view named ") + viewName.left(100));
        return {};
    }

    auto view = std::make_unique<QQuickView>();
    // The engine gets its services and import path before setSource, because loading creates the
    // items and evaluates their bindings at once.
    ServicesLookup::attachArea(*view->engine(), &styling);
    ServicesLookup::hand(*view->engine(), language);
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setColor(Qt::transparent);
    // Initial properties apply only to a root object created afterwards, so this too has to
    // precede setSource.
    view->setInitialProperties({ { QStringLiteral("viewModel"), QVariant::fromValue(model.get()) } });
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Intents/") + viewName + QStringLiteral(".qml")));
    QQuickItem* root = view->rootObject();
    if (view->status() != QQuickView::Ready || !root) {
        if (errors)
            for (const QQmlError& error : view->errors())
                errors->append(error.toString());
        return {};
    }
    root->setWidth(width);
    // The height follows from the width, as wrapped text can change it, so the width is set on the
    // root first. Rounding up keeps a fractional last row: 120.2 gives 121.
    view->resize(width, int(std::ceil(root->implicitHeight())));
    view->show();
    // Lets queued layout, polish and loading work run before the grab, in three rounds of at most
    // about 50 ms each. Other pending events of the application are handled here too, so callers
    // can be re-entered.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = view->grabWindow();
    view->hide();
    // The view's engine and its loader threads go before the application does.
    view.reset();
    // Objects given to deleteLater would otherwise wait for the event loop to come round again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace SnippetRenderer
