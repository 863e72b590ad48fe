#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include <unistd.h>

#include "CofreloVersion.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetConfigurationModel.h"
#include "CofreloWidget/WidgetConfigurationStore.h"
#include "App/AppServices.h"
#include "CofreloWidget/WidgetFontFamily.h"
#include "CofreloWidget/WidgetHost.h"
#include "CofreloWidget/WidgetListConfigurationModel.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetLogging.h"
#include "CofreloWidget/WidgetPng.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "CofreloWidget/WidgetViewModel.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Display.h"
#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/SingleInstance.h"
#include "Platform/TextLookup.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

// The address space the widget program needs beyond what it holds before Qt starts (about
// 95 MiB), with the store file it maps on top: the largest snapshot, of a store of 100,000
// movements, drew from 222 MiB in all and aborted or crashed below.
constexpr unsigned long long widgetStartBytes = 160ULL << 20;

// Hands a link to the running app, or starts the app with it.
void openInApp(const QString& link)
{
    if (!SingleInstance::openInApp({ link }))
        qCWarning(lcWidget) << "the app could not be started for" << link;
}

// The editing sheet of `widget`'s kind over its stored configuration, listing what `source` holds.
QObject* makeConfigurationModel(const AppSettings& settings, const PlacedWidget& widget, WidgetStoreSource source)
{
    if (widget.kind == BudgetListWidget().kind)
        return WidgetListConfigurationModel::forBudgets(settings, widget.configuration, source);
    if (widget.kind == ObjectiveListWidget().kind)
        return WidgetListConfigurationModel::forObjectives(settings, widget.configuration, source);
    if (widget.kind == PendingItemsWidget().kind)
        return WidgetListConfigurationModel::forPendingItems(settings, widget.configuration);
    return new FinanceCardWidgetConfigurationModel(settings, FinanceCardWidgetIntent::fromJson(widget.configuration), source);
}

// Opens the editing sheet of `widget`; a saved configuration is stored and shown at once.
void configure(QQmlEngine& engine, const AppSettings& settings, const WidgetConfigurationStore& store, const PlacedWidget& widget,
    WidgetHost* host)
{
    if (!CofreloWidgetBundle::isConfigurable(widget.kind))
        return;
    QObject* model = makeConfigurationModel(settings, widget, host->storeSource());
    const bool cards = qobject_cast<FinanceCardWidgetConfigurationModel*>(model) != nullptr;
    const QString dialogFile = cards ? QStringLiteral("FinanceCardWidgetConfigurationDialog.qml") : QStringLiteral("WidgetListConfigurationDialog.qml");
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/") + dialogFile));
    QObject* dialog = component.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } });
    if (!dialog) {
        qCWarning(lcWidget) << "the widget settings could not be opened:" << component.errorString();
        delete model;
        return;
    }
    model->setParent(dialog);
    const auto finish = [dialog] { dialog->deleteLater(); };
    const auto keep = [store, widget, host, finish](const OrderedJson& configuration) {
        PlacedWidget changed = widget;
        changed.configuration = configuration;
        store.update(changed);
        host->setConfiguration(changed.id, configuration);
        finish();
    };
    if (auto* cardModel = qobject_cast<FinanceCardWidgetConfigurationModel*>(model)) {
        QObject::connect(cardModel, &FinanceCardWidgetConfigurationModel::saved, host,
            [keep](const FinanceCardWidgetIntent& configuration) { keep(configuration.toJson()); });
        QObject::connect(cardModel, &FinanceCardWidgetConfigurationModel::cancelled, dialog, finish);
    } else {
        auto* listModel = static_cast<WidgetListConfigurationModel*>(model);
        QObject::connect(listModel, &WidgetListConfigurationModel::saved, host, [keep, listModel] { keep(listModel->configuration()); });
        QObject::connect(listModel, &WidgetListConfigurationModel::cancelled, dialog, finish);
    }
    QMetaObject::invokeMethod(dialog, "show");
}

// Ends the snapshot process once its file is written: the store is closed and the window,
// its engine and the application are left to the exit, whose teardown would only cost time.
[[noreturn]] void endSnapshot(FinanceContainerProvider& store, int status)
{
    store.close();
    std::fflush(nullptr);
    std::_Exit(status);
}

// A snapshot that is not written by then never will be (a loader waiting for a thread that
// could not start): the process says so and ends.
constexpr unsigned renderDeadlineSeconds = 20;

// The pixel size of the widgets' small texts.
constexpr int smallTextPixelSize = 11;

void armRenderDeadline()
{
    struct sigaction action {};
    action.sa_handler = [](int) {
        static const char message[] = "cofrelo-widget: the widget could not be drawn within the time allowed\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
        std::_Exit(1);
    };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(renderDeadlineSeconds);
}

// Writes one snapshot of `kind` to `out`; returns only a usage error.
int render(Styling& styling, const FinanceManager& engine, FinanceContainerProvider& store, const QString& kind, const QString& family, const QString& out, const QString& appearance)
{
    if (!CofreloWidgetBundle::kinds().contains(kind)) {
        std::fprintf(stderr, "cofrelo-widget: unknown widget kind %s\n", qPrintable(kind));
        return 2;
    }
    const QStringList families = CofreloWidgetBundle::supportedFamilies(kind);
    const QString chosenFamily = family.isEmpty() ? families.first() : family;
    if (!families.contains(chosenFamily)) {
        std::fprintf(stderr, "cofrelo-widget: %s has no family %s (it offers %s)\n", qPrintable(kind), qPrintable(chosenFamily),
            qPrintable(families.join(QStringLiteral(", "))));
        return 2;
    }
    if (out.isEmpty()) {
        std::fputs("cofrelo-widget: --render needs --out FILE.png\n", stderr);
        return 2;
    }
    // The first placed widget of the kind's configuration, else the defaults of a new one.
    PlacedWidget widget { QUuid::createUuid(), kind, chosenFamily, defaultWidgetConfiguration(kind) };
    for (const PlacedWidget& placed : WidgetConfigurationStore().load()) {
        if (placed.kind == kind) {
            widget.configuration = placed.configuration;
            break;
        }
    }
    // Every text of a widget names its own size. The application font takes that of their
    // small texts (a card row's name, a list's detail line): each text's first layout measures
    // the application font too, which then is a font the snapshot draws anyway rather than a
    // font engine of its own (each costs a fontconfig match). It names the family it is drawn
    // with, which each text's font then finds at once.
    QFont font = QGuiApplication::font();
    font.setPixelSize(smallTextPixelSize);
    QGuiApplication::setFont(WidgetFontFamily::withInstalledFamily(font));
    WidgetHost host(engine, store, nullptr, WidgetHost::Updates::snapshot);
    WidgetViewModel* model = host.add(widget);
    host.reload();
    model->setDark(appearance.isEmpty() ? WidgetRenderer::desktopPrefersDark() : appearance == QLatin1String("dark"));
    QStringList errors;
    // The window lives until the process ends, which tears nothing down.
    std::unique_ptr<QQuickView> window = WidgetRenderer::makeWindow(styling, model, kind, &errors);
    const QImage image = window ? WidgetRenderer::snapshot(*window) : QImage();
    if (image.isNull()) {
        std::fprintf(stderr, "cofrelo-widget: the widget could not be drawn: %s\n", qPrintable(errors.join(QLatin1Char('\n'))));
        endSnapshot(store, 1);
    }
    if (!WidgetPng::write(image, out)) {
        std::fprintf(stderr, "cofrelo-widget: could not write %s\n", qPrintable(out));
        endSnapshot(store, 1);
    }
    endSnapshot(store, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-widget"));
    // The widget only reads the app's language choice (its services' texts) and the store.
    ExchangeRateService::setReadOnlyProcess(true);
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cofrelo widgets: shows the home-screen widgets and lock-screen accessories from the shared store."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption renderOption(QStringLiteral("render"), QStringLiteral("Draws one snapshot of the widget KIND."), QStringLiteral("KIND"));
    // The kinds and their families, home screen and lock screen alike, from the bundle itself.
    QStringList familiesByKind;
    for (const QString& kind : CofreloWidgetBundle::kinds())
        familiesByKind.append(kind + QStringLiteral(" (") + CofreloWidgetBundle::supportedFamilies(kind).join(QStringLiteral(", ")) + QLatin1Char(')'));
    const QString kinds = CofreloWidgetBundle::kinds().join(QStringLiteral(", "));
    const QCommandLineOption familyOption(QStringLiteral("family"),
        QStringLiteral("The widget size, one of its kind's families (default: the kind's first): ") + familiesByKind.join(QStringLiteral("; "))
            + QLatin1Char('.'),
        QStringLiteral("FAMILY"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG file the snapshot is written to."), QStringLiteral("FILE"));
    const QCommandLineOption appearanceOption(QStringLiteral("appearance"), QStringLiteral("light or dark (default: the desktop's)."),
        QStringLiteral("APPEARANCE"));
    const QCommandLineOption addOption(QStringLiteral("add"),
        QStringLiteral("Places a new widget of KIND (") + kinds + QStringLiteral("), in --family when given."),
        QStringLiteral("KIND"));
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
            std::printf("%s\n", qPrintable(kind));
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
    // What the window or the snapshot takes of the address space, Qt's threads included.
    const auto storeBytes = static_cast<unsigned long long>(FinanceContainerProvider::storeFileBytes());
    if (!MemoryAdvice::roomToStart("cofrelo-widget", widgetStartBytes + storeBytes))
        return 1;
    if (rendering)
        armRenderDeadline();
    installLogHandler();
    QGuiApplication app(argc, argv);
    const std::unique_ptr<AppServices> services = AppServices::forWidget();
    // What the widgets and their settings draw with.
    const std::unique_ptr<Styling> styling = Styling::make(services->settings());
    if (rendering) {
        endSnapshot(services->store(), render(*styling, services->engine(), services->store(), parser.value(renderOption), parser.value(familyOption), parser.value(outOption), parser.value(appearanceOption)));
    }

    WidgetConfigurationStore store;
    QList<PlacedWidget> placed = store.load();
    if (parser.isSet(addOption)) {
        const PlacedWidget added = store.add(parser.value(addOption), parser.value(familyOption));
        if (added.id.isNull()) {
            std::fprintf(stderr, "cofrelo-widget: %s cannot be placed in %s\n", qPrintable(parser.value(addOption)),
                qPrintable(parser.value(familyOption)));
            return 2;
        }
        placed.append(added);
    } else if (placed.isEmpty()) {
        placed.append(store.add());
    }

    QQmlEngine dialogs;
    ServicesLookup::attachArea(dialogs, styling.get());
    dialogs.addImportPath(QStringLiteral("qrc:/qt/qml"));
    WidgetHost host(services->engine(), services->store());
    std::vector<std::unique_ptr<QQuickView>> windows;
    int top = 0;
    for (const PlacedWidget& widget : placed) {
        WidgetViewModel* model = host.add(widget);
        model->setDark(WidgetRenderer::desktopPrefersDark());
        QObject::connect(model, &WidgetViewModel::linkRequested, &app, &openInApp);
        const QUuid id = widget.id;
        QObject::connect(model, &WidgetViewModel::configurationRequested, &app,
            [&dialogs, &services, &store, &host, id] { configure(dialogs, services->settings(), store, host.widget(id), &host); });
        QStringList errors;
        auto window = WidgetRenderer::makeWindow(*styling, model, widget.kind, &errors);
        if (!window) {
            std::fprintf(stderr, "cofrelo-widget: the widget could not be drawn: %s\n", qPrintable(errors.join(QLatin1Char('\n'))));
            return 1;
        }
        window->setFlags(Qt::Window | Qt::FramelessWindowHint);
        window->setTitle(widgetLoc(services->settings(), CofreloWidgetBundle::configurationDisplayName(widget.kind)));
        // One below the other, as on a home screen.
        window->setPosition(0, top);
        top += window->height() + 12;
        windows.push_back(std::move(window));
    }
    host.reload();
    for (const auto& window : windows)
        window->show();
    const int status = app.exec();
    windows.clear();
    services->store().close();
    return status;
}
