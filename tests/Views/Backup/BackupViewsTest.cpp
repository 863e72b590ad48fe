/*
 * Runs the backup screens against a real SQLite store in a temporary home: the preview sheet, the
 * restore, the export, the cloud rows, the factory reset and the sheet that saves a copy. The
 * fixture builds the store and its services and makes small payloads and files. Most screen tests
 * hand those services to a `DataBackupSettingsViewModel`, pick a file or call an action, turn the
 * event loop until the worker has answered, and then check texts, flags, the store and the files
 * left on disk. A few tests load the QML offscreen to check what is visible.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <utility>

#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/CloudContainer.h"
#include "Notifications/NotificationManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestLanguage.h"
#include "Views/Backup/BackupRestoreRun.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/SyncPayloadStore.h"
#include "Views/Backup/BackupImportPreviewSheetModel.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"
#include "Intents/SaveFollowUps.h"
#include "Views/Backup/ExportShareSheetModel.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceSyncManager.h"

namespace {

// Member order matters here. The constructor body runs after all members exist, so it can use
// `home`, `sync` and the others although they are declared below it. On the way out `container` is
// destroyed before `home`, so the store is let go before its temporary folder.
class BackupViews : public ::testing::Test {
protected:
    // The engine the code under test is handed.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };

protected:
    BackupViews()
    {
        // Opened in the body and not in an initialiser because the path comes from `home`. `ctx()`
        // dereferences `container`, so nothing may call it before this line.
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
        new SaveFollowUps(engine, notifications, search, donations, sync, ctx());
        // Counts sync requests, which the tests read as "the data changed". Capturing `this`
        // without a context object holds because `sync` belongs to the same fixture and the
        // connection ends with it.
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++dataChanges; });
    }

    ModelContext& ctx() { return container->mainContext(); }

    // A small backup: two accounts, a category, three movements in March 2026.
    SyncPayload smallBackup() const
    {
        // The ids are drawn anew in each call, so two payloads from here never refer to each
        // other's accounts or categories. Budgets and the backup period stay unset; tests that
        // need them add them.
        SyncPayload p;
        AccountDTO a;
        a.id = QUuid::createUuid();
        a.name = QStringLiteral("Nómina");
        a.typeRaw = QStringLiteral("Tarjeta de Débito");
        // Copied from `a` to keep its type, so the id has to be replaced: two accounts with one id
        // would make a different, broken backup.
        AccountDTO b = a;
        b.id = QUuid::createUuid();
        b.name = QStringLiteral("Efectivo");
        p.accounts = { a, b };
        p.categories = { CategoryDTO { QUuid::createUuid(), QStringLiteral("Comida"), QStringLiteral("Gasto"), QStringLiteral("#FF9F0A"),
            QStringLiteral("cart") } };
        // Amounts come out as 103, 110 and 128. All three movements belong to "Nómina" and
        // "Comida"; "Efectivo" has none. Noon keeps the day the same if the time is read in a
        // nearby time zone.
        for (int day : { 3, 10, 28 }) {
            TransactionDTO t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Súper");
            t.totalAmount = 100 + day;
            t.date = *Calendar(QStringLiteral("America/Mexico_City")).date(2026, 3, day, 12);
            t.typeRaw = QStringLiteral("Gasto");
            t.accountId = a.id;
            t.categoryId = p.categories[0].id;
            p.transactions.append(t);
        }
        p.timestamp = *Calendar(QStringLiteral("America/Mexico_City")).date(2026, 4, 1, 9, 30);
        return p;
    }

    QString writeBackup(const SyncPayload& p, const QString& name = QStringLiteral("respaldo.json"))
    {
        const QString path = home.path() + QLatin1Char('/') + name;
        QString error;
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and so
        // do not compile in a function that returns one. On a failure the path is returned anyway
        // and the caller fails in turn.
        EXPECT_TRUE(SyncPayloadStore::writeBackupFile(p, path, &error)) << error.toStdString();
        return path;
    }

    // Picks `path` in "Datos y Respaldo" and waits until the file has been read.
    static void pick(DataBackupSettingsViewModel& screen, const QString& path)
    {
        // Two waits are needed: the processing flag drops when the file has been read, and the
        // alert or preview that answers the pick needs one more turn of the event loop.
        pickWithoutWaiting(screen, path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isProcessingFile(); }, 10000));
        // The alert that follows comes a turn later.
        QCoreApplication::processEvents();
    }
    // Returns while the file is still being read, for tests that look at the pending copy or at
    // the overlay. The importer flag is raised first so that its drop can be seen to come from the
    // selection.
    static void pickWithoutWaiting(DataBackupSettingsViewModel& screen, const QString& path)
    {
        screen.setShowingUnifiedImporter(true);
        screen.handleUnifiedFileSelection(QUrl::fromLocalFile(path));
        EXPECT_FALSE(screen.showingUnifiedImporter());
    }

    // Tells a hidden item from a missing one: a missing item is a test failure even where the
    // caller expects false. `isVisible()` also takes the ancestors into account, so an item in a
    // hidden block counts as not shown.
    static bool shown(QQuickItem* root, const char* name)
    {
        auto* item = root->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_NE(item, nullptr) << name;
        return item && item->isVisible();
    }

    // The message board the screens and the cloud sync are handed.
    NotificationCenter board;
    // Declared before the services below it, which are therefore built while the temporary home is
    // in place and destroyed before it goes.
    testing_support::TempHome home;
    // The notices it is handed, over the centre of `home`.
    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    SpotlightManager search { settings };
    FinanceIntentDonationManager donations;
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    // The cloud sync the screens are handed, over this machine's container.
    FinanceCloudSyncManager cloud { CloudContainer::local(), settings, board };
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
    // Also counts requests caused by a test's own setup saves, so a test that checks the number
    // sets it to 0 after preparing its store.
    int dataChanges = 0;
};

} // namespace

TEST_F(BackupViews, SheetTextsFromThePreview)
{
    BackupImportPreviewSheetModel sheet;
    EXPECT_FALSE(sheet.canConfirm());
    // 2048 bytes are shown as "2 KB". The date range comes from the earliest and the latest
    // movement, 3 and 28 March, and the creation line from the payload's timestamp.
    sheet.present(BackupPreviewData::summarize(smallBackup(), 2048));
    EXPECT_EQ(sheet.accountsCount(), QStringLiteral("2"));
    EXPECT_EQ(sheet.transactionsCount(), QStringLiteral("3"));
    EXPECT_EQ(sheet.categoriesCount(), QStringLiteral("1"));
    EXPECT_EQ(sheet.budgetsCount(), QStringLiteral("0"));
    EXPECT_EQ(sheet.createdAtLine(), QStringLiteral("Generado el 1 abr 2026, 9:30"));
    EXPECT_EQ(sheet.fileSizeText(), QStringLiteral("2 KB"));
    EXPECT_EQ(sheet.dateRangeText(), QStringLiteral("3 mar 2026 – 28 mar 2026"));
    EXPECT_EQ(sheet.accountNamesText(), QStringLiteral("Nómina • Efectivo"));
    EXPECT_TRUE(sheet.showsAdditionalDetails());
    EXPECT_TRUE(sheet.periodWarning().isEmpty());
    EXPECT_TRUE(sheet.droppedBudgetsText().isEmpty());
    EXPECT_TRUE(sheet.unlinkedTransactionsText().isEmpty());
    EXPECT_TRUE(sheet.canConfirm());

    // Budgets whose category the backup does not hold are named; restoring stays possible.
    SyncPayload stray = smallBackup();
    // The budget's category id is a fresh one that matches nothing in the payload, which makes the
    // budget a dropped one.
    stray.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} } };
    sheet.present(BackupPreviewData::summarize(stray, 10));
    EXPECT_EQ(sheet.droppedBudgetsText(),
        QStringLiteral("Este presupuesto no se restaurará porque su categoría no está en el respaldo: Presupuesto de $1,500.00. Todo lo demás se restaurará."));
    EXPECT_TRUE(sheet.canConfirm());
    // A budget with no category at all is dropped as well, while the 99 one points to "Comida" and
    // stays. Two of three are therefore named, and the sentence switches to the plural.
    stray.budgets.append(BudgetDTO { QUuid::createUuid(), 20.5, std::nullopt, {}, {} });
    stray.budgets.append(BudgetDTO { QUuid::createUuid(), 99, stray.categories[0].id, {}, {} });
    sheet.present(BackupPreviewData::summarize(stray, 10));
    EXPECT_EQ(sheet.droppedBudgetsText(),
        QStringLiteral("Estos presupuestos no se restaurarán porque su categoría no está en el respaldo: Presupuesto de $1,500.00, "
                       "Presupuesto de $20.50. Todo lo demás se restaurará."));

    // Movements naming a category or an account the backup does not hold are counted, each
    // once; one naming no account at all is not.
    SyncPayload loose = smallBackup();
    loose.transactions[0].categoryId = QUuid::createUuid();
    sheet.present(BackupPreviewData::summarize(loose, 10));
    EXPECT_EQ(sheet.unlinkedTransactionsText(), QStringLiteral("1 movimiento se restaurará sin su cuenta o categoría, que no está en el respaldo."));
    EXPECT_TRUE(sheet.canConfirm());
    // Movement 0 now misses both its category and its account but counts once. Movement 1 misses
    // its destination account. Movement 2 has no account and a known category, so it is not
    // counted. That makes 2.
    loose.transactions[0].accountId = QUuid::createUuid();
    loose.transactions[1].destinationAccountId = QUuid::createUuid();
    loose.transactions[2].accountId.reset();
    sheet.present(BackupPreviewData::summarize(loose, 10));
    EXPECT_EQ(sheet.unlinkedTransactionsText(), QStringLiteral("2 movimientos se restaurarán sin su cuenta o categoría, que no están en el respaldo."));
    EXPECT_TRUE(sheet.droppedBudgetsText().isEmpty());

    // No movements and no accounts: no details at all; counts read 0.
    SyncPayload empty;
    // An unset timestamp reads as an unknown date, and an unknown file size gives an empty text
    // rather than "0 KB".
    sheet.present(BackupPreviewData::summarize(empty, std::nullopt));
    EXPECT_FALSE(sheet.showsAdditionalDetails());
    EXPECT_EQ(sheet.createdAtLine(), QStringLiteral("Generado el Fecha desconocida"));
    EXPECT_TRUE(sheet.fileSizeText().isEmpty());
    EXPECT_EQ(sheet.recurringCount(), QStringLiteral("0"));
    // Accounts without movements still show the details.
    SyncPayload accountsOnly = smallBackup();
    // The accounts alone keep the details open, but a date range needs movements, so its text is
    // empty.
    accountsOnly.transactions.clear();
    sheet.present(BackupPreviewData::summarize(accountsOnly, 10));
    EXPECT_TRUE(sheet.showsAdditionalDetails());
    EXPECT_TRUE(sheet.dateRangeText().isEmpty());
}

TEST_F(BackupViews, APeriodBackupNeedsItsOwnConfirmation)
{
    SyncPayload p = smallBackup();
    p.backupPeriod = QStringLiteral("week");
    BackupImportPreviewSheetModel sheet;
    sheet.present(BackupPreviewData::summarize(p, 100));
    EXPECT_TRUE(sheet.periodWarning().contains(QStringLiteral("una semana")));
    EXPECT_FALSE(sheet.canConfirm());
    // Watching starts before the refused `confirm()` below, so a signal sent by that call would
    // push the count of 1 checked later to 2.
    QSignalSpy confirmed(&sheet, &BackupImportPreviewSheetModel::confirmed);
    // Without the period's own confirmation this must have no effect: the sheet does not enter its
    // importing state.
    sheet.confirm();
    EXPECT_FALSE(sheet.isImporting());
    sheet.setPeriodConfirmed(true);
    EXPECT_TRUE(sheet.canConfirm());

    // Confirm: restoring at once, the presenter asked once after the pause; nothing more
    // is taken until the presenter closes the sheet.
    QSignalSpy cancelled(&sheet, &BackupImportPreviewSheetModel::cancelled);
    sheet.confirm();
    EXPECT_TRUE(sheet.isImporting());
    EXPECT_FALSE(sheet.canConfirm());
    EXPECT_EQ(confirmed.count(), 0);
    // Three calls a user could still trigger during the pause: a second confirm, a cancel and
    // unticking the period. All must be ignored, or the presenter would be asked twice or the
    // sheet would close under a running restore.
    sheet.confirm();
    sheet.cancel();
    sheet.setPeriodConfirmed(false);
    EXPECT_TRUE(sheet.periodConfirmed());
    // The 100 ms beyond the delay leave room for a late timer and would also catch a second signal
    // from the repeated `confirm()`.
    QTest::qWait(BackupImportPreviewSheetModel::confirmDelayMs + 100);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(cancelled.count(), 0);

    // A new presentation starts ready again.
    sheet.present(BackupPreviewData::summarize(smallBackup(), 100));
    EXPECT_FALSE(sheet.isImporting());
    // Accepted now that the sheet is ready again. The count of 1 comes from this call alone, since
    // the cancel made during the restore was ignored.
    sheet.cancel();
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(BackupViews, SheetLoadsOffscreenWithASmallBackup)
{
    // The payload is built so that every optional block appears at once: a period, a budget with
    // an unknown category and a movement with an unknown account.
    SyncPayload p = smallBackup();
    p.backupPeriod = QStringLiteral("month");
    p.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} } };
    p.transactions[1].accountId = QUuid::createUuid();
    BackupImportPreviewSheetModel sheet;
    sheet.present(BackupPreviewData::summarize(p, 4321));
    // `sheet` is declared before `loaded`, so the model outlives the QML object that is bound to
    // it.
    auto loaded = testing_support::loadQml(QStringLiteral("Backup/BackupImportPreviewSheet.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue<QObject*>(&sheet) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("backup-preview-sheet")));
    EXPECT_TRUE(shown(item, "headerCard"));
    EXPECT_TRUE(shown(item, "warningBanner"));
    EXPECT_TRUE(shown(item, "periodWarning"));
    EXPECT_TRUE(shown(item, "dataSummary"));
    EXPECT_TRUE(shown(item, "dateRangeCard"));
    EXPECT_TRUE(shown(item, "accountNamesCard"));
    EXPECT_TRUE(shown(item, "fileSize"));
    EXPECT_TRUE(shown(item, "droppedBudgets"));
    auto* dropped = item->findChild<QQuickItem*>(QStringLiteral("droppedBudgetsText"));
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->property("text").toString().contains(QStringLiteral("Presupuesto de $1,500.00")));
    EXPECT_TRUE(shown(item, "unlinkedTransactions"));
    auto* unlinked = item->findChild<QQuickItem*>(QStringLiteral("unlinkedTransactionsText"));
    ASSERT_NE(unlinked, nullptr);
    // Compared with the model's text instead of a literal, so this checks the binding; the wording
    // is covered by the test of the sheet texts.
    EXPECT_EQ(unlinked->property("text").toString(), sheet.unlinkedTransactionsText());
    auto* confirm = item->findChild<QQuickItem*>(QStringLiteral("confirmButton"));
    ASSERT_NE(confirm, nullptr);
    // Scrolled to its end, the date range lies clear of the buttons below the details.
    auto* scroll = item->findChild<QQuickItem*>(QStringLiteral("previewScroll"));
    ASSERT_NE(scroll, nullptr);
    // The end of a scroll area is its content height minus the visible height. When the content is
    // shorter than the view that is negative, so it is held at 0. The short wait after it lets the
    // layout settle before positions are read.
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    QTest::qWait(20);
    // The details scroll above the buttons, never behind them.
    EXPECT_LE(scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height())).bottom(),
        confirm->mapRectToScene(QRectF(0, 0, confirm->width(), confirm->height())).top());
    auto* rangeTitle = item->findChild<QQuickItem*>(QStringLiteral("dateRangeTitle"));
    ASSERT_NE(rangeTitle, nullptr);
    // The items have different parents, so their rectangles are mapped to scene coordinates before
    // they can be compared.
    const QRectF range = rangeTitle->mapRectToScene(QRectF(0, 0, rangeTitle->width(), rangeTitle->height()));
    for (const char* name : { "confirmButton", "cancelButton" }) {
        auto* button = item->findChild<QQuickItem*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_LE(range.bottom(), button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).top()) << name;
    }
    EXPECT_FALSE(confirm->isEnabled()) << "the period is not confirmed yet";

    sheet.setPeriodConfirmed(true);
    EXPECT_TRUE(confirm->isEnabled());
    // Nothing here plays the presenter and closes the sheet, so it stays in its restoring state,
    // long enough to read the text and take the picture.
    sheet.confirm();
    QTest::qWait(20);
    auto* text = item->findChild<QQuickItem*>(QStringLiteral("confirmText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Restaurando datos..."));
    EXPECT_TRUE(shown(item, "restoringSpinner"));
    window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/backup-preview-restoring.png"));

    // Without movements or accounts the details block is left out.
    sheet.present(BackupPreviewData::summarize(SyncPayload(), std::nullopt));
    QTest::qWait(20);
    EXPECT_FALSE(shown(item, "additionalDetails"));
    EXPECT_FALSE(shown(item, "periodWarning"));
    EXPECT_FALSE(shown(item, "fileSize"));
    EXPECT_FALSE(shown(item, "droppedBudgets"));
    EXPECT_FALSE(shown(item, "unlinkedTransactions"));
}

// A picked file is copied under a name of its own, read off the UI thread and takes one
// road: a backup of the app to its preview, a data file to the import screen, anything else
// to "Archivo no reconocido". Copies that are no longer needed are gone.
TEST_F(BackupViews, APickedFileIsRecognisedAndItsCopyGoesWhenItsUseEnds)
{
    const QString copies = AppPaths::pickedFilesFolder();
    // Lists the folder on each call instead of keeping a result, so it can be asked after every
    // step whether a copy is still there.
    const auto copiesLeft = [&] { return QDir(copies).entryList(QDir::Files); };
    // The file is closed when `f` goes out of scope, so its bytes are on disk before the caller
    // hands the path to the screen.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(home.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    DataBackupSettingsViewModel screen(ctx());
    // The screen gets its collaborators from outside. The tests hand over the import crew, the
    // cloud sync, the message board and the settings before they use it.
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);

    // Blank files are not recognised, and their copy goes at once.
    for (const QByteArray& blank : { QByteArray(), QByteArray(" \n\t\n") }) {
        pick(screen, write(QStringLiteral("vacio.csv"), blank));
        EXPECT_EQ(screen.statusAlertTitle(), QStringLiteral("Archivo no reconocido"));
        EXPECT_EQ(screen.statusAlertMessage(),
            QStringLiteral("No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar."));
        EXPECT_TRUE(screen.showingStatusAlert());
        EXPECT_FALSE(screen.importScreen()->isPresented());
        EXPECT_TRUE(copiesLeft().isEmpty());
        // Lowered by hand so that the next round cannot pass on the alert left over from this one.
        screen.setShowingStatusAlert(false);
    }

    // The app's own backup is a JSON file too: it opens the preview, never the import screen.
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    const auto exported = FinanceBackupManager::exportData(ctx());
    ASSERT_TRUE(exported);
    pick(screen, *exported);
    EXPECT_TRUE(screen.showingBackupPreviewSheet());
    EXPECT_FALSE(screen.importScreen()->isPresented());
    EXPECT_EQ(screen.previewSheet()->accountsCount(), QStringLiteral("1"));
    // The copy is still needed while the preview is open, because a restore may follow.
    EXPECT_EQ(copiesLeft().size(), 1);
    // Closing the preview changes nothing and drops the copy.
    screen.previewSheet()->cancel();
    EXPECT_FALSE(screen.showingBackupPreviewSheet());
    EXPECT_FALSE(screen.showingImportAlert());
    EXPECT_TRUE(copiesLeft().isEmpty());
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);

    // A backup cut short is told as a damaged backup, not analysed as data.
    QFile whole(writeBackup(smallBackup(), QStringLiteral("entero.json")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Forty bytes off the end leave a file that still begins like a backup but is no longer
    // complete JSON.
    pick(screen, write(QStringLiteral("cortado.json"), bytes.left(bytes.size() - 40)));
    EXPECT_EQ(screen.statusAlertTitle(), QStringLiteral("Respaldo dañado"));
    EXPECT_TRUE(screen.statusAlertMessage().endsWith(QStringLiteral("Tus datos no se modificaron.")));
    EXPECT_FALSE(screen.importScreen()->isPresented());
    EXPECT_FALSE(screen.showingBackupPreviewSheet());
    EXPECT_TRUE(copiesLeft().isEmpty());
    screen.setShowingStatusAlert(false);

    // A CSV file goes to the import screen with its copy, named import_<UUID>.csv, while the
    // screen names the picked file; closing the screen removes the copy.
    pick(screen, testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")));
    ASSERT_TRUE(screen.importScreen()->isPresented());
    EXPECT_EQ(screen.importScreen()->mappingModel()->fileName(), QStringLiteral("movimientos.csv"));
    // Kept in a variable, as the path is needed after the screen has closed, both to see the file
    // gone and to compare it with the next copy.
    const QString copy = screen.importScreen()->mappingModel()->filePath();
    // The name carries a UUID in capitals, without braces, in groups of 8-4-4-4-12 digits,
    // followed by the extension of the picked file.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^import_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.csv$"))
            .match(QFileInfo(copy).fileName())
            .hasMatch())
        << copy.toStdString();
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(copies).absoluteFilePath());
    EXPECT_FALSE(screen.showingStatusAlert());
    screen.importScreen()->close();
    EXPECT_FALSE(QFile::exists(copy));

    // Without an extension the copy ends in ".file"; the same file picked twice makes two copies.
    QFile::copy(testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")), home.path() + QStringLiteral("/sin-extension"));
    // Picked without waiting because `pendingCopyPath()` has to be read while the file is still
    // being processed.
    pickWithoutWaiting(screen, home.path() + QStringLiteral("/sin-extension"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^import_[0-9A-F-]{36}\\.file$")).match(QFileInfo(screen.pendingCopyPath()).fileName()).hasMatch())
        << screen.pendingCopyPath().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isProcessingFile(); }, 10000));
    QCoreApplication::processEvents();
    // Which road a file without an extension takes is not checked here, so both outcomes are
    // cleared: the import screen is closed and any alert lowered.
    screen.importScreen()->close();
    screen.setShowingStatusAlert(false);
    pick(screen, testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")));
    ASSERT_TRUE(screen.importScreen()->isPresented());
    // The same source file as before, yet a new path: names are not derived from the picked file,
    // so one pick cannot overwrite the copy of another.
    EXPECT_NE(screen.importScreen()->mappingModel()->filePath(), copy);
    screen.importScreen()->close();
    EXPECT_TRUE(copiesLeft().isEmpty());

    // A file that cannot be copied: said at once, no overlay, nothing read.
    QSignalSpy processing(&screen, &DataBackupSettingsViewModel::isProcessingFileChanged);
    // Called directly, without `pick`: the file does not exist, so there is no reading to wait
    // for.
    screen.handleUnifiedFileSelection(QUrl::fromLocalFile(home.path() + QStringLiteral("/no-existe.json")));
    QCoreApplication::processEvents();
    EXPECT_EQ(processing.count(), 0);
    EXPECT_EQ(screen.statusAlertTitle(), QStringLiteral("Error al leer archivo"));
    // Just the beginning is compared; after it comes a reason that is not fixed text here.
    EXPECT_TRUE(screen.statusAlertMessage().startsWith(QStringLiteral("No se pudo acceder al archivo seleccionado: "))) << screen.statusAlertMessage().toStdString();
    EXPECT_TRUE(screen.showingStatusAlert());
    // Only the app's own copies are ever removed.
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/sin-extension")));
}

TEST_F(BackupViews, RestoreFromThePickedFileRunsOffTheUiThread)
{
    // An account that is not in the backup. It must be gone afterwards, which shows that a restore
    // replaces the data instead of adding to it.
    ctx().insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::cash));
    ASSERT_TRUE(ctx().save());
    // What the test counts is the restore's data-changed follow-up.
    dataChanges = 0;
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);

    pick(screen, writeBackup(smallBackup()));
    ASSERT_TRUE(screen.showingBackupPreviewSheet());
    EXPECT_EQ(screen.previewSheet()->accountsCount(), QStringLiteral("2"));
    // Created before `confirm()` so that the signal cannot be missed. The wait has to cover the
    // sheet's own delay as well as the work of the restore.
    QSignalSpy alert(&screen, &DataBackupSettingsViewModel::showingImportAlertChanged);
    screen.previewSheet()->confirm();
    ASSERT_TRUE(alert.wait(5000));
    EXPECT_FALSE(screen.showingBackupPreviewSheet());
    EXPECT_FALSE(screen.isRestoring());
    EXPECT_EQ(screen.importAlertTitle(), QStringLiteral("Datos restaurados con éxito"));
    EXPECT_EQ(screen.importAlertMessage(), QStringLiteral("Se han restaurado correctamente todas tus cuentas, movimientos y configuraciones."));
    // A whole restore asks for one sync, not one for each of its two accounts and three movements.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(screen.pendingCopyPath().isEmpty());
    EXPECT_TRUE(QDir(AppPaths::pickedFilesFolder()).entryList(QDir::Files).isEmpty());
    // The main context has merged the worker's save.
    QStringList names;
    for (const FinanceAccount* a : ctx().fetch<FinanceAccount>())
        names.append(a->name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("Nómina"), QStringLiteral("Efectivo") }));
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 3);
    // Shows that the links were restored too: the movement leads to its account object, not just
    // to an id.
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().first()->account.get()->name, QStringLiteral("Nómina"));

    // A file the restore refuses: the store stays as it is, and the file is not then
    // offered as a data import.
    screen.setShowingImportAlert(false);
    SyncPayload broken = smallBackup();
    // Two movements with one id. The file still parses, so the preview opens, and the refusal
    // comes during the restore.
    broken.transactions[1].id = broken.transactions[0].id;
    pick(screen, writeBackup(broken, QStringLiteral("roto.json")));
    ASSERT_TRUE(screen.showingBackupPreviewSheet());
    screen.previewSheet()->confirm();
    ASSERT_TRUE(alert.wait(5000));
    EXPECT_EQ(screen.importAlertTitle(), QStringLiteral("Error al restaurar los datos"));
    EXPECT_EQ(screen.importAlertMessage(), QStringLiteral("Ocurrió un error inesperado al restaurar los datos del respaldo."));
    EXPECT_FALSE(screen.importScreen()->isPresented());
    // The two accounts are those of the first restore. The change count stays at 1 as well, since
    // a refused restore must not trigger the follow-ups.
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 2);
    EXPECT_EQ(dataChanges, 1);
}

// No context of its own for the restore (memory ran out): it fails with the memory's reason,
// logged, and the store stays as it was.
TEST_F(BackupViews, ARestoreWithoutAContextFailsWithItsReason)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::cash));
    ASSERT_TRUE(ctx().save());
    QObject receiver;
    // Empty until the callback has run, which keeps "not finished yet" apart from "finished with a
    // failure".
    std::optional<std::pair<bool, QString>> outcome;
    // This switch is static and so outlives the test. It has to be turned off again before
    // anything can leave the function.
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    BackupRestoreRun::start(ctx(), settings, smallBackup(), &receiver, [&](bool success, const QString& error) { outcome = { success, error }; });
    // The result is stored and asserted later. An ASSERT here would return early, leaving the
    // standard error captured and the context failure switched on for the tests that follow.
    const bool ended = QTest::qWaitFor([&] { return outcome.has_value(); }, 10000);
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(outcome->first);
    EXPECT_EQ(outcome->second, SyncPayloadStore::outOfMemoryReason());
    EXPECT_NE(log.find("Error importing payload: " + SyncPayloadStore::outOfMemoryReason().toStdString()), std::string::npos) << log;
    // Makes the main context look at the store itself, so the check covers what is on disk and not
    // merely objects already in memory.
    ctx().refreshIfStoreChanged();
    ASSERT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    EXPECT_EQ(ctx().fetch<FinanceAccount>().first()->name, QStringLiteral("Vieja"));
}

// A backup with a budget whose category it does not hold: the preview names the budget, and
// confirming restores everything else.
TEST_F(BackupViews, ABudgetWithoutItsCategoryIsNamedAndTheRestRestored)
{
    SyncPayload p = smallBackup();
    // The first budget names an unknown category and must be left out; the second names "Comida"
    // and must survive.
    p.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} },
        BudgetDTO { QUuid::createUuid(), 800, p.categories[0].id, {}, {} } };
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);
    pick(screen, writeBackup(p));
    ASSERT_TRUE(screen.showingBackupPreviewSheet());
    // The colon before and the full stop after the text show that the list holds this one budget:
    // a second name would be set off by a comma.
    EXPECT_TRUE(screen.previewSheet()->droppedBudgetsText().contains(QStringLiteral(": Presupuesto de $1,500.00.")));
    QSignalSpy alert(&screen, &DataBackupSettingsViewModel::showingImportAlertChanged);
    screen.previewSheet()->confirm();
    ASSERT_TRUE(alert.wait(5000));
    EXPECT_EQ(screen.importAlertTitle(), QStringLiteral("Datos restaurados con éxito"));
    const QList<Budget*> budgets = ctx().fetch<Budget>();
    ASSERT_EQ(budgets.size(), 1);
    // Compared by id with the second entry, so it is certain that the right one of the two was
    // kept.
    EXPECT_EQ(budgets[0]->id, p.budgets[1].id);
    EXPECT_EQ(budgets[0]->category.get()->name, QStringLiteral("Comida"));
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 3);
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 2);
}

// The import screen tells its own success; this screen adds no second alert for it.
TEST_F(BackupViews, AnImportIsToldOnce)
{
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);
    QSignalSpy alerts(&screen, &DataBackupSettingsViewModel::showingStatusAlertChanged);
    // The import screen's signal is sent by hand, as no real import is needed to see how this
    // screen answers it.
    emit screen.importScreen()->imported(12, { QStringLiteral("Presupuestos") });
    QCoreApplication::processEvents();
    QTest::qWait(10);
    EXPECT_FALSE(screen.showingStatusAlert());
    // The flag alone would miss an alert that came and went, so the number of changes is checked
    // as well.
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(BackupViews, ExportOffersTheWholeBackupOrSaysItFailed)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);
    // Written on a worker: the call comes back at once, and a second one meanwhile starts
    // no second backup.
    screen.generateAndShareBackup();
    EXPECT_TRUE(screen.isExporting());
    EXPECT_FALSE(screen.showingShareSheet());
    // Must be ignored while the first export runs; the folder holding a single file further down
    // is the proof.
    screen.generateAndShareBackup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.showingShareSheet(); }));
    EXPECT_FALSE(screen.isExporting());
    EXPECT_EQ(QDir(FinanceBackupManager::backupFolder()).entryList(QDir::Files).size(), 1);
    const QString written = screen.documentToExport().toLocalFile();
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(QStringLiteral("Cofrelo_Backup_Todo_")));
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(FinanceBackupManager::backupFolder()).absoluteFilePath());
    // Read back with the app's own parser, which shows that the file is complete by the time the
    // share sheet opens.
    const auto preview = FinanceBackupManager::parseBackup(written);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->accountNames, QStringList { QStringLiteral("Débito") });
    screen.setShowingShareSheet(false);
    // Closing the sheet does not clear the document, so a copy still being saved keeps its source.
    EXPECT_EQ(screen.documentToExport().toLocalFile(), written);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen.showingImportAlert());

    // The backups folder cannot be made: an alert, the sheet stays closed.
    ASSERT_TRUE(QDir(FinanceBackupManager::backupFolder()).removeRecursively());
    QFile blocker(FinanceBackupManager::backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    screen.generateAndShareBackup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.showingImportAlert(); }));
    EXPECT_FALSE(screen.showingShareSheet());
    EXPECT_EQ(screen.importAlertTitle(), QStringLiteral("Error de respaldo"));
    EXPECT_EQ(screen.importAlertMessage(), QStringLiteral("No se pudo generar el archivo de copia de seguridad."));
}

// The switch writes its preference alone; the status rows read the shared cloud status.
TEST_F(BackupViews, TheCloudSwitchAndTheSyncRows)
{
    // Removes the key itself, so the test starts from a setting that was never written.
    settings.reset(AppSettings::Key::enableCloudKitSync);
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);
    // The cloud status has its first answer.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(screen.enableCloudKitSync());
    // The switch reads as on by default, and reading it must not write that default into the
    // settings.
    EXPECT_FALSE(settings.contains(AppSettings::Key::enableCloudKitSync));
    QSignalSpy changed(&screen, &DataBackupSettingsViewModel::enableCloudKitSyncChanged);
    screen.setEnableCloudKitSync(false);
    EXPECT_FALSE(screen.enableCloudKitSync());
    EXPECT_FALSE(settings.enableCloudKitSync());
    // Writes the value although it equals the default: from now on it is the user's choice and the
    // key exists.
    screen.setEnableCloudKitSync(true);
    EXPECT_TRUE(settings.contains(AppSettings::Key::enableCloudKitSync));
    EXPECT_TRUE(settings.enableCloudKitSync());
    EXPECT_EQ(changed.count(), 2);

    EXPECT_EQ(screen.containerStatusDetail(), QStringLiteral("Solo en este dispositivo"));
    EXPECT_NE(screen.containerStatusDetail(), QStringLiteral("Sincronizado"));
    // A mirroring event of the store: syncing while it runs, its failure afterwards.
    QSignalSpy syncing(&screen, &DataBackupSettingsViewModel::isSyncingChanged);
    // An event without an end date means that the import is still running, which is what turns the
    // syncing state on.
    board.post(CloudMirroringEvent::notificationName, {},
        CloudMirroringEvent { CloudMirroringEvent::importType, std::nullopt, false, std::nullopt }.toUserInfo());
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.isSyncing());
    EXPECT_EQ(screen.syncStatusMessage(), QStringLiteral("Descargando datos..."));
    EXPECT_EQ(screen.lastSyncText(), QStringLiteral("Sincronizando..."));
    // The same event with an end date, a false success flag and a message: the syncing state ends
    // and the message becomes the status.
    board.post(CloudMirroringEvent::notificationName, {},
        CloudMirroringEvent { CloudMirroringEvent::importType, Date::now(), false, QStringLiteral("Red caída") }.toUserInfo());
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen.isSyncing());
    EXPECT_EQ(screen.containerStatusDetail(), QStringLiteral("Red caída"));
    // One change to syncing and one back, so neither event was announced twice.
    EXPECT_EQ(syncing.count(), 2);
}

// The reset runs only after "Restablecer Todo"; the onboarding follows a successful reset once
// its outcome has been read, and a failed one says the data did not change.
TEST_F(BackupViews, FactoryResetAndTheOnboardingAfterIt)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    int onboarding = 0;
    ObserverToken token = board.addObserver(ShellNotifications::showOnboarding, [&](const Notification&) { ++onboarding; });
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);

    // Opening the question and closing it again stands for a user who backs out: the account must
    // still be there and no result may appear.
    screen.setShowingResetConfirmation(true);
    screen.setShowingResetConfirmation(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    EXPECT_FALSE(screen.showingResetAlert());

    screen.setShowingResetConfirmation(true);
    screen.resetApp();
    EXPECT_FALSE(screen.showingResetConfirmation());
    // Read before the event loop turns again, so the wipe has happened by the time `resetApp()`
    // returns. The alert about it comes a turn later.
    EXPECT_TRUE(ctx().fetch<FinanceAccount>().isEmpty());
    // A reset store is not empty: it holds the seven default categories, written in the same
    // reset.
    EXPECT_EQ(ctx().fetch<TransactionCategory>().size(), 7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.showingResetAlert());
    EXPECT_EQ(screen.resetAlertMessage(), QStringLiteral("La aplicación se ha restablecido a su estado original con éxito."));
    EXPECT_TRUE(screen.resetAlertDetail().isEmpty());
    EXPECT_EQ(onboarding, 0) << "the onboarding covered the outcome";
    // After the reset the switch reads as off, unlike a setting that was never written, which
    // reads as on.
    EXPECT_FALSE(screen.enableCloudKitSync());
    screen.acceptResetResult();
    EXPECT_FALSE(screen.showingResetAlert());
    EXPECT_EQ(onboarding, 1);

    // A store that refuses the default categories: the reset fails, nothing changed, and no
    // onboarding follows.
    ctx().insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    {
        // A second connection to the same database file, in a block of its own so that it is
        // closed before the reset starts writing. The trigger stays in the file and makes each
        // insert into the category table fail.
        SQLite::Database db((home.path() + QStringLiteral("/Cofrelo.sqlite")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON TransactionCategory BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    screen.resetApp();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.showingResetAlert());
    EXPECT_EQ(screen.resetAlertMessage(), QStringLiteral("Ocurrió un error al intentar restablecer los datos."));
    EXPECT_EQ(screen.resetAlertDetail(), QStringLiteral("Tus datos no se modificaron."));
    // The account is still there although the default categories were what failed, so the
    // deletions and the inserts take effect together or not at all.
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    screen.acceptResetResult();
    // Still the count from the successful reset: accepting a failed one must not lead to the
    // onboarding.
    EXPECT_EQ(onboarding, 1);
}

// "Datos y Respaldo" (opened from the settings list, tests/Views/Settings), its overlay and
// its reset confirmation load offscreen over a small store.
TEST_F(BackupViews, DataScreenLoadsOffscreen)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    // Declared before `loaded`, so the view model is still alive while the QML bound to it is
    // destroyed.
    DataBackupSettingsViewModel screen(ctx());
    ServicesLookup::hand(screen, testing_support::importCrew());
    ServicesLookup::hand(screen, cloud);
    ServicesLookup::hand(screen, board);
    ServicesLookup::hand(screen, settings);
    auto loaded = testing_support::loadQml(QStringLiteral("Backup/DataBackupSettingsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("data-backup-settings")));
    for (const char* row : { "syncStatusRow", "exportRow", "importFileRow", "resetRow" })
        EXPECT_TRUE(shown(item, row)) << row;
    // The data stays on this computer: no cloud switch or sync button, and the status says so.
    for (const char* row : { "cloudSyncRow", "cloudStatusRow", "lastSyncRow", "syncNowRow" })
        EXPECT_EQ(item->findChild<QQuickItem*>(QString::fromLatin1(row)), nullptr) << row;
    // The wording is searched in the texts below the row, so the check does not depend on which
    // label inside it holds them.
    auto* status = item->findChild<QQuickItem*>(QStringLiteral("syncStatusRow"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(testing_support::textsBelow(status).contains(QStringLiteral("Solo en este dispositivo")));

    // The overlay while a file is read, and the reset's confirmation.
    pickWithoutWaiting(screen, writeBackup(smallBackup()));
    auto* overlay = item->findChild<QQuickItem*>(QStringLiteral("fileProcessingOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("data-backup-overlay")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isProcessingFile(); }, 5000));
    EXPECT_FALSE(overlay->isVisible());
    // Closes the preview opened by the finished reading, so that it does not cover the
    // confirmation captured next.
    screen.previewSheet()->cancel();
    screen.setShowingResetConfirmation(true);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("data-backup-reset-confirmation")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// The result of a save, said in a dialog sized to its text: no binding loops, whether the
// copy went through (a long name wraps) or failed.
TEST_F(BackupViews, TheExportResultLoadsWithoutWarnings)
{
    // The name is long on purpose: the result dialog has to wrap it, and that is where a size
    // depending on itself would report a binding loop.
    const QString source = home.path() + QStringLiteral("/Cofrelo_Backup_Todo_2026-06-15_180000_con_un_nombre_largo.json");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    auto loaded = testing_support::loadQml(QStringLiteral("Backup/ExportShareSheet.qml"));
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    auto* sheet = item->findChild<ExportShareSheetModel*>();
    ASSERT_NE(sheet, nullptr);
    QObject* result = item->findChild<QObject*>(QStringLiteral("exportShareResult"));
    ASSERT_NE(result, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("export-share-sheet")));
    sheet->setItems({ QUrl::fromLocalFile(source) });
    ASSERT_TRUE(sheet->saveCopy(QUrl::fromLocalFile(home.path() + QStringLiteral("/") + QFileInfo(source).fileName() + QStringLiteral(".copia"))));
    // The dialog is known here as a plain `QObject`, so its QML methods are called by name.
    QMetaObject::invokeMethod(result, "open");
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("export-share-saved")));
    QMetaObject::invokeMethod(result, "close");
    // Gives the dialog time to finish closing before it is opened again with the other text.
    QTest::qWait(100);
    // Uses a path below `source`, which is a file and not a folder, so the save cannot succeed.
    EXPECT_FALSE(sheet->saveCopy(QUrl::fromLocalFile(source + QStringLiteral("/dentro.json"))));
    QMetaObject::invokeMethod(result, "open");
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("export-share-failed")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(BackupViews, TheSharedCopyIsWholeOwnerOnlyAndFailsLoudly)
{
    const QString source = home.path() + QStringLiteral("/respaldo.json");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Large enough that a copy which stopped after a first small block would be noticed in the
        // comparison.
        f.write(QByteArray(200000, 'x'));
    }
    ExportShareSheetModel sheet;
    sheet.setItems({ QUrl::fromLocalFile(source) });
    EXPECT_EQ(sheet.suggestedDestination().fileName(), QStringLiteral("respaldo.json"));
    QDir(home.path()).mkdir(QStringLiteral("destino"));
    const QString target = home.path() + QStringLiteral("/destino/copia.json");
    {
        // An older file of that name is replaced whole.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Five bytes with other content, so leftovers of the old file or an append would show up
        // when the copy is compared.
        old.write("viejo");
    }
    // The older file is there: saving over it asks first; the copied file itself, a folder or
    // a free name do not.
    EXPECT_TRUE(sheet.replacesAFile(QUrl::fromLocalFile(target)));
    EXPECT_FALSE(sheet.replacesAFile(QUrl::fromLocalFile(source)));
    EXPECT_FALSE(sheet.replacesAFile(QUrl::fromLocalFile(home.path() + QStringLiteral("/destino"))));
    EXPECT_FALSE(sheet.replacesAFile(QUrl::fromLocalFile(home.path() + QStringLiteral("/destino/nueva.json"))));
    ASSERT_TRUE(sheet.saveCopy(QUrl::fromLocalFile(target)));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(200000, 'x'));
    // The mask picks out reading and writing for the group and for others; none of the four bits
    // may be set. What the owner may do is not compared.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    EXPECT_EQ(sheet.savedName(), QStringLiteral("copia.json"));
    EXPECT_EQ(sheet.savedFolder(), QUrl::fromLocalFile(home.path() + QStringLiteral("/destino")));
    EXPECT_TRUE(sheet.errorMessage().isEmpty());
    // One entry: no temporary file with an ordinary name stays next to the copy. The failure case
    // below lists hidden files as well.
    EXPECT_EQ(QDir(home.path() + QStringLiteral("/destino")).entryList(QDir::Files), QStringList { QStringLiteral("copia.json") });

    // A place that cannot be written (a file where the folder should be): an error, and
    // nothing left behind.
    EXPECT_FALSE(sheet.saveCopy(QUrl::fromLocalFile(target + QStringLiteral("/copia.json"))));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("No se pudo guardar la copia"));
    // The name of the earlier successful copy is cleared, so the sheet cannot report it next to
    // the error.
    EXPECT_TRUE(sheet.savedName().isEmpty());
    EXPECT_EQ(QDir(home.path() + QStringLiteral("/destino")).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("copia.json") });
    // A missing original fails the same way.
    sheet.setItems({ QUrl::fromLocalFile(home.path() + QStringLiteral("/nada.json")) });
    EXPECT_FALSE(sheet.saveCopy(QUrl::fromLocalFile(target + QStringLiteral(".2"))));
    // A failed save must not leave an empty or partial file under the chosen name.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".2")));
}
