// Restores a backup the way "Datos y Respaldo" does (pick the file, see the preview, confirm),
// over the store in HOME, and says how it ended. The memory-limit test runs it in a child
// process under an address-space limit: however the memory runs out, the program must end
// normally and the store must hold either its old rows or the backup's.
//
// usage: backup_restore_program BACKUP.json HOME
// Prints "base <bytes>" (address space in use before the file is read), then one outcome
// line ("restored", "restored, not shown<TAB>message" or "refused<TAB>title<TAB>message") after
// "held <account names><TAB><movements><TAB><behind 0|1>" (what the app's context lists when
// the restore has ended) and "shown <account names><TAB><movements>" (what it lists once there
// is room again and it has had time to read the store), then "peak <bytes>"; exit 0.
// usage: backup_restore_program --decode BACKUP.json
// Decodes the file as a whole backup instead: "decoded <movements>" or "error<TAB>message".
#include <cstdio>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"
#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/ChildUnderLimit.h"
#include "Support/DueEvents.h"
#include "Sync/SyncPayload.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::statusBytes;

int decode(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    std::printf("base %lld\n", statusBytes("VmSize"));
    std::fflush(stdout);
    try {
        const SyncPayload payload = SyncPayload::decodeBackup(bytes);
        std::printf("decoded %lld\n", static_cast<long long>(payload.transactions.size()));
    } catch (const SyncJson::DecodeError& e) {
        std::printf("error\t%s\n", qPrintable(e.message()));
    }
    std::printf("peak %lld\n", statusBytes("VmPeak"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--decode")
        return decode(argv[2]);
    if (argc != 3) {
        std::fputs("usage: backup_restore_program BACKUP.json HOME\n", stderr);
        return 2;
    }
    qputenv("COFRELO_HOME", argv[2]);
    QCoreApplication app(argc, argv);
    // The texts the import or the restore writes, as the test program installs them, over
    // settings of their own; uninstalled before those go.
    AppSettings textSettings;
    const auto texts = std::make_shared<TextLookup>(textSettings);
    TextLookup::install(texts);
    const std::unique_ptr<const TextLookup, void (*)(const TextLookup*)> installed(texts.get(), [](const TextLookup* t) { TextLookup::uninstall(*t); });
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    AppFollowUps::wire(services->notifications());
    ModelConfiguration config;
    config.name = QStringLiteral("restore");
    config.filePath = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/Cofrelo.sqlite");
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    if (!container) {
        std::fputs("the store cannot be opened\n", stderr);
        return 2;
    }
    // The app's main context holds what the screens showed before the restore.
    container->mainContext().fetch<FinanceAccount>();
    container->mainContext().fetch<FinanceTransaction>();

    DataBackupSettingsViewModel screen(container->mainContext());
    ServicesLookup::hand(screen, services->cloudSync());
    ServicesLookup::hand(screen, services->settings());
    ServicesLookup::hand(screen, services->importCrew());
    std::printf("base %lld\n", statusBytes("VmSize"));
    std::fflush(stdout);
    QObject::connect(&screen, &DataBackupSettingsViewModel::showingBackupPreviewSheetChanged, &app, [&] {
        if (screen.showingBackupPreviewSheet())
            screen.previewSheet()->confirm();
    });
    QObject::connect(&screen, &DataBackupSettingsViewModel::showingStatusAlertChanged, &app, &QCoreApplication::quit);
    QObject::connect(&screen, &DataBackupSettingsViewModel::showingImportAlertChanged, &app, [&] {
        // The follow-ups that come on later turns of the event loop run too.
        QTimer::singleShot(600, &app, &QCoreApplication::quit);
    });
    screen.handleUnifiedFileSelection(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    app.exec();
    // What the screens show now, read with the room lifted (when only a soft limit was set).
    rlimit room {};
    getrlimit(RLIMIT_AS, &room);
    room.rlim_cur = room.rlim_max;
    setrlimit(RLIMIT_AS, &room);
    const auto listed = [&container] {
        QStringList names;
        for (const FinanceAccount* account : container->mainContext().fetch<FinanceAccount>())
            names.append(account->name);
        return QStringLiteral("%1\t%2").arg(names.join(QLatin1Char(','))).arg(container->mainContext().fetch<FinanceTransaction>().size());
    };
    std::printf("held %s\t%d\n", qPrintable(listed()), container->mainContext().isBehindStore() ? 1 : 0);
    // A context behind the store reads it again on its own once there is room.
    QElapsedTimer waited;
    waited.start();
    while (container->mainContext().isBehindStore() && waited.elapsed() < 10000)
        testing_support::serveDueEvents();
    std::printf("shown %s\n", qPrintable(listed()));
    if (screen.showingImportAlert() && screen.importAlertTitle() == QStringLiteral("Datos restaurados con éxito"))
        std::puts("restored");
    else if (screen.showingImportAlert() && screen.importAlertTitle() == QStringLiteral("Datos restaurados"))
        std::printf("restored, not shown\t%s\n", qPrintable(screen.importAlertMessage()));
    else if (screen.showingImportAlert())
        std::printf("refused\t%s\t%s\n", qPrintable(screen.importAlertTitle()), qPrintable(screen.importAlertMessage()));
    else if (screen.showingStatusAlert())
        std::printf("refused\t%s\t%s\n", qPrintable(screen.statusAlertTitle()), qPrintable(screen.statusAlertMessage()));
    else
        std::puts("no outcome");
    std::printf("peak %lld\n", statusBytes("VmPeak"));
    return 0;
}
