#include <cstdio>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include "CofreloVersion.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetConfigurationModel.h"
#include "CofreloWidget/FinanceCardWidgetHost.h"
#include "CofreloWidget/WidgetConfigurationStore.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetLogging.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "Managers/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Display.h"
#include "Platform/Log.h"
#include "Platform/SingleInstance.h"
#include "Platform/TextLookup.h"

namespace {

// Hands a link to the running app, or starts the app with it.
void openInApp(const QString& link)
{
    if (!SingleInstance::openInApp({ link }))
        qCWarning(lcWidget) << "the app could not be started for" << link;
}

// Opens the editing sheet of `widget`; a saved configuration is stored and shown at once.
void configure(QQmlEngine& engine, const WidgetConfigurationStore& store, PlacedWidget widget, FinanceCardWidgetHost* host)
{
    auto* model = new FinanceCardWidgetConfigurationModel(widget.configuration);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/FinanceCardWidgetConfigurationDialog.qml")));
    QObject* dialog = component.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } });
    if (!dialog) {
        qCWarning(lcWidget) << "the widget settings could not be opened:" << component.errorString();
        delete model;
        return;
    }
    model->setParent(dialog);
    const auto finish = [dialog] { dialog->deleteLater(); };
    QObject::connect(model, &FinanceCardWidgetConfigurationModel::saved, host,
        [store, widget, host, finish](const FinanceCardWidgetIntent& configuration) mutable {
            widget.configuration = configuration;
            store.update(widget);
            host->setConfiguration(configuration);
            finish();
        });
    QObject::connect(model, &FinanceCardWidgetConfigurationModel::cancelled, dialog, finish);
    QMetaObject::invokeMethod(dialog, "show");
}

int render(const QString& kind, const QString& family, const QString& out, const QString& appearance)
{
    if (!CofreloWidgetBundle::kinds().contains(kind)) {
        std::fprintf(stderr, "cofrelo-widget: unknown widget kind %s\n", qPrintable(kind));
        return 2;
    }
    if (!CofreloWidgetBundle::isAvailable(kind)) {
        std::fprintf(stderr, "cofrelo-widget: the widget %s is not available yet\n", qPrintable(kind));
        return 2;
    }
    if (!FinanceCardWidget::supportedFamilies().contains(family)) {
        std::fprintf(stderr, "cofrelo-widget: %s has no family %s\n", qPrintable(kind), qPrintable(family));
        return 2;
    }
    if (out.isEmpty()) {
        std::fputs("cofrelo-widget: --render needs --out FILE.png\n", stderr);
        return 2;
    }
    // The first placed widget's configuration, else the defaults of a newly added one.
    const QList<PlacedWidget> placed = WidgetConfigurationStore().load();
    FinanceCardWidgetHost host(placed.isEmpty() ? FinanceCardWidgetIntent() : placed.first().configuration);
    host.reload();
    host.viewModel()->setDark(appearance.isEmpty() ? WidgetRenderer::desktopPrefersDark() : appearance == QLatin1String("dark"));
    QStringList errors;
    const QImage image = WidgetRenderer::render(host.viewModel(), family, &errors);
    if (image.isNull()) {
        std::fprintf(stderr, "cofrelo-widget: the widget could not be drawn: %s\n", qPrintable(errors.join(QLatin1Char('\n'))));
        return 1;
    }
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "cofrelo-widget: could not write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-widget"));
    // The widget only reads the app's language choice and the store.
    TextLookup::setReadOnlyProcess(true);
    FinanceContainerProvider::setReadOnlyProcess(true);
    ExchangeRateService::setReadOnlyProcess(true);
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cofrelo widgets: shows the home-screen widgets from the shared store."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption renderOption(QStringLiteral("render"), QStringLiteral("Draws one snapshot of the widget KIND."), QStringLiteral("KIND"));
    const QCommandLineOption familyOption(QStringLiteral("family"), QStringLiteral("The widget size (systemSmall)."), QStringLiteral("FAMILY"),
        QStringLiteral("systemSmall"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG file the snapshot is written to."), QStringLiteral("FILE"));
    const QCommandLineOption appearanceOption(QStringLiteral("appearance"), QStringLiteral("light or dark (default: the desktop's)."),
        QStringLiteral("APPEARANCE"));
    const QCommandLineOption addOption(QStringLiteral("add"), QStringLiteral("Places a new balance-and-cards widget."));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Lists the widgets of the bundle."));
    parser.addOptions({ renderOption, familyOption, outOption, appearanceOption, addOption, listOption });
    // Options are read before a display is needed, so --help works anywhere.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "cofrelo-widget: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        parser.process(app);
        return 0;
    }
    if (parser.isSet(listOption)) {
        for (const QString& kind : CofreloWidgetBundle::kinds())
            std::printf("%s%s\n", qPrintable(kind), CofreloWidgetBundle::isAvailable(kind) ? "" : " (not available yet)");
        return 0;
    }

    const bool rendering = parser.isSet(renderOption);
    // A snapshot needs no screen.
    if (rendering && !hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!rendering && !hasDisplay()) {
        std::fputs("cofrelo-widget: no display available (set DISPLAY or WAYLAND_DISPLAY to show the widgets)\n", stderr);
        return 1;
    }
    installLogHandler();
    QGuiApplication app(argc, argv);
    if (rendering) {
        const int status = render(parser.value(renderOption), parser.value(familyOption), parser.value(outOption),
            parser.value(appearanceOption));
        FinanceContainerProvider::closeContainer();
        return status;
    }

    WidgetConfigurationStore store;
    QList<PlacedWidget> placed = store.load();
    if (placed.isEmpty() || parser.isSet(addOption))
        placed.append(store.add());

    QQmlEngine dialogs;
    dialogs.addImportPath(QStringLiteral("qrc:/qt/qml"));
    std::vector<std::unique_ptr<FinanceCardWidgetHost>> hosts;
    std::vector<std::unique_ptr<QQuickView>> windows;
    for (const PlacedWidget& widget : placed) {
        auto host = std::make_unique<FinanceCardWidgetHost>(widget.configuration);
        host->viewModel()->setDark(WidgetRenderer::desktopPrefersDark());
        QObject::connect(host->viewModel(), &FinanceCardWidgetViewModel::linkRequested, &app, &openInApp);
        FinanceCardWidgetHost* hostPointer = host.get();
        QObject::connect(host->viewModel(), &FinanceCardWidgetViewModel::configurationRequested, &app,
            [&dialogs, &store, widget, hostPointer] {
                PlacedWidget current = widget;
                current.configuration = hostPointer->configuration();
                configure(dialogs, store, current, hostPointer);
            });
        QStringList errors;
        auto window = WidgetRenderer::makeWindow(host->viewModel(), widget.family, &errors);
        if (!window) {
            std::fprintf(stderr, "cofrelo-widget: the widget could not be drawn: %s\n", qPrintable(errors.join(QLatin1Char('\n'))));
            return 1;
        }
        window->setFlags(Qt::Window | Qt::FramelessWindowHint);
        window->setTitle(widgetLoc(FinanceCardWidget::configurationDisplayName()));
        host->reload();
        window->show();
        hosts.push_back(std::move(host));
        windows.push_back(std::move(window));
    }
    const int status = app.exec();
    windows.clear();
    hosts.clear();
    FinanceContainerProvider::closeContainer();
    return status;
}
