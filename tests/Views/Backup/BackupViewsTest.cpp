#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Managers/EditorHooks.h"
#include "Managers/FinanceBackupManager.h"
#include "Managers/SyncPayloadStore.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Backup/BackupImportPreviewSheetModel.h"
#include "Views/Backup/BackupSettingsRootModel.h"
#include "Views/Backup/ExportShareSheetModel.h"

namespace {

class BackupViews : public ::testing::Test {
protected:
    BackupViews()
    {
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
        EditorHooks::setDataChangedHook([this] { ++dataChanges; });
    }
    ~BackupViews() override { EditorHooks::setDataChangedHook({}); }

    ModelContext& ctx() { return container->mainContext(); }

    // A small backup: two accounts, a category, three movements in March 2026.
    SyncPayload smallBackup() const
    {
        SyncPayload p;
        AccountDTO a;
        a.id = QUuid::createUuid();
        a.name = QStringLiteral("Nómina");
        a.typeRaw = QStringLiteral("Tarjeta de Débito");
        AccountDTO b = a;
        b.id = QUuid::createUuid();
        b.name = QStringLiteral("Efectivo");
        p.accounts = { a, b };
        p.categories = { CategoryDTO { QUuid::createUuid(), QStringLiteral("Comida"), QStringLiteral("Gasto"), QStringLiteral("#FF9F0A"),
            QStringLiteral("cart") } };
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
        EXPECT_TRUE(SyncPayloadStore::writeBackupFile(p, path, &error)) << error.toStdString();
        return path;
    }

    static bool shown(QQuickItem* root, const char* name)
    {
        auto* item = root->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_NE(item, nullptr) << name;
        return item && item->isVisible();
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
    int dataChanges = 0;
};

} // namespace

TEST_F(BackupViews, SheetTextsFromThePreview)
{
    BackupImportPreviewSheetModel sheet;
    EXPECT_FALSE(sheet.canConfirm());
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
    stray.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} } };
    sheet.present(BackupPreviewData::summarize(stray, 10));
    EXPECT_EQ(sheet.droppedBudgetsText(),
        QStringLiteral("Este presupuesto no se restaurará porque su categoría no está en el respaldo: Presupuesto de $1,500.00. Todo lo demás se restaurará."));
    EXPECT_TRUE(sheet.canConfirm());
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
    loose.transactions[0].accountId = QUuid::createUuid();
    loose.transactions[1].destinationAccountId = QUuid::createUuid();
    loose.transactions[2].accountId.reset();
    sheet.present(BackupPreviewData::summarize(loose, 10));
    EXPECT_EQ(sheet.unlinkedTransactionsText(), QStringLiteral("2 movimientos se restaurarán sin su cuenta o categoría, que no están en el respaldo."));
    EXPECT_TRUE(sheet.droppedBudgetsText().isEmpty());

    // No movements and no accounts: no details at all; counts read 0.
    SyncPayload empty;
    sheet.present(BackupPreviewData::summarize(empty, std::nullopt));
    EXPECT_FALSE(sheet.showsAdditionalDetails());
    EXPECT_EQ(sheet.createdAtLine(), QStringLiteral("Generado el Fecha desconocida"));
    EXPECT_TRUE(sheet.fileSizeText().isEmpty());
    EXPECT_EQ(sheet.recurringCount(), QStringLiteral("0"));
    // Accounts without movements still show the details.
    SyncPayload accountsOnly = smallBackup();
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
    QSignalSpy confirmed(&sheet, &BackupImportPreviewSheetModel::confirmed);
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
    sheet.confirm();
    sheet.cancel();
    sheet.setPeriodConfirmed(false);
    EXPECT_TRUE(sheet.periodConfirmed());
    QTest::qWait(BackupImportPreviewSheetModel::confirmDelayMs + 100);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(cancelled.count(), 0);

    // A new presentation starts ready again.
    sheet.present(BackupPreviewData::summarize(smallBackup(), 100));
    EXPECT_FALSE(sheet.isImporting());
    sheet.cancel();
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(BackupViews, SheetLoadsOffscreenWithASmallBackup)
{
    SyncPayload p = smallBackup();
    p.backupPeriod = QStringLiteral("month");
    p.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} } };
    p.transactions[1].accountId = QUuid::createUuid();
    BackupImportPreviewSheetModel sheet;
    sheet.present(BackupPreviewData::summarize(p, 4321));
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
    EXPECT_EQ(unlinked->property("text").toString(), sheet.unlinkedTransactionsText());
    auto* confirm = item->findChild<QQuickItem*>(QStringLiteral("confirmButton"));
    ASSERT_NE(confirm, nullptr);
    // Scrolled to its end, the date range lies clear of the buttons below the details.
    auto* scroll = item->findChild<QQuickItem*>(QStringLiteral("previewScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    QTest::qWait(20);
    // The details scroll above the buttons, never behind them.
    EXPECT_LE(scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height())).bottom(),
        confirm->mapRectToScene(QRectF(0, 0, confirm->width(), confirm->height())).top());
    auto* rangeTitle = item->findChild<QQuickItem*>(QStringLiteral("dateRangeTitle"));
    ASSERT_NE(rangeTitle, nullptr);
    const QRectF range = rangeTitle->mapRectToScene(QRectF(0, 0, rangeTitle->width(), rangeTitle->height()));
    for (const char* name : { "confirmButton", "cancelButton" }) {
        auto* button = item->findChild<QQuickItem*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_LE(range.bottom(), button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).top()) << name;
    }
    EXPECT_FALSE(confirm->isEnabled()) << "the period is not confirmed yet";

    sheet.setPeriodConfirmed(true);
    EXPECT_TRUE(confirm->isEnabled());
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

TEST_F(BackupViews, RestoreFromThePickedFileRunsOffTheUiThread)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::cash));
    ASSERT_TRUE(ctx().save());
    BackupSettingsRootModel root(ctx());

    // Not a backup: said so, nothing presented.
    QFile csv(home.path() + QStringLiteral("/movimientos.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("fecha,monto\n2026-01-01,10\n");
    csv.close();
    root.openBackupFile(QUrl::fromLocalFile(csv.fileName()));
    EXPECT_FALSE(root.isPreviewPresented());
    EXPECT_EQ(root.alertTitle(), QStringLiteral("No es un respaldo"));
    EXPECT_TRUE(root.alertMessage().contains(QStringLiteral("Tus datos no se modificaron.")));
    root.dismissAlert();
    EXPECT_FALSE(root.isAlertPresented());
    // A backup cut short, and a file that is not there: each says what is wrong.
    QFile whole(writeBackup(smallBackup(), QStringLiteral("entero.json")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    QFile cut(home.path() + QStringLiteral("/cortado.json"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 40));
    cut.close();
    root.openBackupFile(QUrl::fromLocalFile(cut.fileName()));
    EXPECT_FALSE(root.isPreviewPresented());
    EXPECT_EQ(root.alertTitle(), QStringLiteral("Respaldo dañado"));
    root.dismissAlert();
    root.openBackupFile(QUrl::fromLocalFile(home.path() + QStringLiteral("/no-existe.json")));
    EXPECT_EQ(root.alertTitle(), QStringLiteral("No se pudo abrir el archivo"));
    root.dismissAlert();
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);

    root.openBackupFile(QUrl::fromLocalFile(writeBackup(smallBackup())));
    ASSERT_TRUE(root.isPreviewPresented());
    EXPECT_EQ(root.previewSheet()->accountsCount(), QStringLiteral("2"));
    QSignalSpy finished(&root, &BackupSettingsRootModel::restoreFinished);
    root.previewSheet()->confirm();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(root.isPreviewPresented());
    EXPECT_FALSE(root.isRestoring());
    EXPECT_EQ(root.alertTitle(), QStringLiteral("Respaldo restaurado"));
    EXPECT_EQ(dataChanges, 1);
    // The main context has merged the worker's save.
    QStringList names;
    for (const FinanceAccount* a : ctx().fetch<FinanceAccount>())
        names.append(a->name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("Nómina"), QStringLiteral("Efectivo") }));
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 3);
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().first()->account.get()->name, QStringLiteral("Nómina"));

    // A file the restore refuses: the store stays as it is.
    root.dismissAlert();
    SyncPayload broken = smallBackup();
    broken.transactions[1].id = broken.transactions[0].id;
    root.openBackupFile(QUrl::fromLocalFile(writeBackup(broken, QStringLiteral("roto.json"))));
    ASSERT_TRUE(root.isPreviewPresented());
    root.previewSheet()->confirm();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.last().first().toBool());
    EXPECT_EQ(root.alertTitle(), QStringLiteral("No se pudo restaurar"));
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 2);
    EXPECT_EQ(dataChanges, 1);
}

// A backup with a budget whose category it does not hold: the preview names the budget, and
// confirming restores everything else.
TEST_F(BackupViews, ABudgetWithoutItsCategoryIsNamedAndTheRestRestored)
{
    SyncPayload p = smallBackup();
    p.budgets = { BudgetDTO { QUuid::createUuid(), 1500, QUuid::createUuid(), {}, {} },
        BudgetDTO { QUuid::createUuid(), 800, p.categories[0].id, {}, {} } };
    BackupSettingsRootModel root(ctx());
    root.openBackupFile(QUrl::fromLocalFile(writeBackup(p)));
    ASSERT_TRUE(root.isPreviewPresented());
    EXPECT_TRUE(root.previewSheet()->droppedBudgetsText().contains(QStringLiteral(": Presupuesto de $1,500.00.")));
    QSignalSpy finished(&root, &BackupSettingsRootModel::restoreFinished);
    root.previewSheet()->confirm();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(root.alertTitle(), QStringLiteral("Respaldo restaurado"));
    const QList<Budget*> budgets = ctx().fetch<Budget>();
    ASSERT_EQ(budgets.size(), 1);
    EXPECT_EQ(budgets[0]->id, p.budgets[1].id);
    EXPECT_EQ(budgets[0]->category.get()->name, QStringLiteral("Comida"));
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 3);
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 2);
}

TEST_F(BackupViews, ExportCopyAndFactoryReset)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    BackupSettingsRootModel root(ctx());
    ASSERT_TRUE(root.exportBackup());
    EXPECT_TRUE(root.exportSuggestion().fileName().startsWith(QStringLiteral("Orvik_Backup_Todo_")));
    const QString copy = home.path() + QStringLiteral("/copia.json");
    root.saveExportTo(QUrl::fromLocalFile(copy));
    EXPECT_EQ(root.alertTitle(), QStringLiteral("Respaldo guardado"));
    const auto preview = FinanceBackupManager::shared().parseBackup(copy);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->accountNames, QStringList { QStringLiteral("Débito") });
    root.dismissAlert();

    // The reset only runs after its confirmation.
    root.requestFactoryReset();
    EXPECT_TRUE(root.isResetConfirmationPresented());
    root.cancelFactoryReset();
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    root.confirmFactoryReset();
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    root.requestFactoryReset();
    root.confirmFactoryReset();
    EXPECT_FALSE(root.isResetConfirmationPresented());
    EXPECT_TRUE(ctx().fetch<FinanceAccount>().isEmpty());
    EXPECT_EQ(ctx().fetch<TransactionCategory>().size(), 7);
    EXPECT_EQ(root.alertTitle(), QStringLiteral("Datos borrados"));
    QCoreApplication::processEvents();
}

TEST_F(BackupViews, SettingsRootLoadsOffscreen)
{
    BackupSettingsRootModel root(ctx());
    auto loaded = testing_support::loadQml(QStringLiteral("Backup/BackupSettingsRoot.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&root) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("backup-settings-root")));
    for (const char* row : { "exportRow", "restoreRow", "cloudRow", "resetRow" })
        EXPECT_TRUE(shown(item, row));
    EXPECT_EQ(root.cloudStatusDetail(), QStringLiteral("Solo en este dispositivo"));
}

TEST_F(BackupViews, TheSharedCopyIsWholeOwnerOnlyAndFailsLoudly)
{
    const QString source = home.path() + QStringLiteral("/respaldo.json");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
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
        old.write("viejo");
    }
    ASSERT_TRUE(sheet.saveCopy(QUrl::fromLocalFile(target)));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(200000, 'x'));
    EXPECT_EQ(QFileInfo(target).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    EXPECT_EQ(sheet.savedName(), QStringLiteral("copia.json"));
    EXPECT_EQ(sheet.savedFolder(), QUrl::fromLocalFile(home.path() + QStringLiteral("/destino")));
    EXPECT_TRUE(sheet.errorMessage().isEmpty());
    EXPECT_EQ(QDir(home.path() + QStringLiteral("/destino")).entryList(QDir::Files), QStringList { QStringLiteral("copia.json") });

    // A place that cannot be written (a file where the folder should be): an error, and
    // nothing left behind.
    EXPECT_FALSE(sheet.saveCopy(QUrl::fromLocalFile(target + QStringLiteral("/copia.json"))));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("No se pudo guardar la copia"));
    EXPECT_TRUE(sheet.savedName().isEmpty());
    EXPECT_EQ(QDir(home.path() + QStringLiteral("/destino")).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("copia.json") });
    // A missing original fails the same way.
    sheet.setItems({ QUrl::fromLocalFile(home.path() + QStringLiteral("/nada.json")) });
    EXPECT_FALSE(sheet.saveCopy(QUrl::fromLocalFile(target + QStringLiteral(".2"))));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".2")));
}
