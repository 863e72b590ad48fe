#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTimer>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"

using testing_support::GuiDriver;

namespace {

// The onboarding cover is loaded over the tabs.
bool coverActive(const GuiDriver& gui)
{
    const QObject* cover = gui.object(QStringLiteral("onboardingCover"));
    return cover && cover->property("active").toBool();
}

QQuickItem* openDataScreen(GuiDriver& gui)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = gui.waitForItem(QStringLiteral("dataBackupRow"));
    EXPECT_TRUE(row && testing_support::reachable(gui, row));
    gui.click(row);
    QQuickItem* screen = gui.waitForItem(QStringLiteral("dataBackupSettingsView"));
    // The push slides in first.
    GuiDriver::settle();
    return screen;
}

// A heavy user's store: 12 accounts, 15 categories and 20,000 movements over five years.
constexpr int heavyMovements = 20000;

void seedHeavyStore(ModelContext& store)
{
    const Calendar calendar(QStringLiteral("America/Mexico_City"));
    QList<FinanceAccount*> accounts;
    QList<TransactionCategory*> categories;
    for (int i = 0; i < 12; ++i)
        accounts.append(store.insert(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), i < 2 ? AccountType::cash : AccountType::debit, 5000)));
    for (int i = 0; i < 15; ++i)
        categories.append(store.insert(new TransactionCategory(QStringLiteral("Categoría %1").arg(i), TransactionType::expense)));
    const Date start = *calendar.date(2021, 6, 1);
    for (int i = 0; i < heavyMovements; ++i) {
        const bool transfer = i % 25 == 0;
        const TransactionType type = i % 10 == 0 ? TransactionType::income : transfer ? TransactionType::transfer : TransactionType::expense;
        store.insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10 + i % 500 + 0.25 * (i % 4),
            start.addingTimeInterval(7862.0 * i), type, categories[i % 15], accounts[i % 12], transfer ? accounts[(i + 1) % 12] : nullptr));
    }
}

} // namespace

// The settings row opens "Datos y Respaldo" and its chevron goes back; the reset asks first,
// Escape keeps everything, and the onboarding follows only once its outcome has been read.
TEST(DataBackupJourney, TheScreenOpensGoesBackAndResetsBehindItsConfirmation)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(openDataScreen(gui), nullptr);
    for (const char* name : { "syncStatusRow", "exportRow", "importFileRow", "resetRow" }) {
        QQuickItem* row = gui.waitForItem(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(testing_support::insideWindow(row)) << name;
        EXPECT_TRUE(testing_support::clearOfTabBar(gui, row)) << name;
    }
    gui.screenshot(QStringLiteral("data-backup-journey"));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupBack")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("dataBackupSettingsView")) == nullptr; }));
    ASSERT_NE(openDataScreen(gui), nullptr);

    QQuickItem* reset = gui.waitForItem(QStringLiteral("resetRow"));
    EXPECT_TRUE(testing_support::reachable(gui, reset));
    gui.click(reset);
    QObject* confirmation = gui.object(QStringLiteral("resetConfirmation"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(confirmation); }));
    gui.screenshot(QStringLiteral("data-backup-journey-confirmation"));
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(confirmation); }));
    EXPECT_EQ(gui.store().fetch<FinanceAccount>().size(), 1);

    gui.click(gui.waitForItem(QStringLiteral("resetRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(confirmation); }));
    gui.click(gui.waitForItem(QStringLiteral("resetConfirmationAccept")));
    QQuickItem* title = gui.waitForItem(QStringLiteral("resetAlertTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return title->isVisible(); }));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("La aplicación se ha restablecido a su estado original con éxito."));
    EXPECT_TRUE(gui.store().fetch<FinanceAccount>().isEmpty());
    GuiDriver::settle();
    EXPECT_FALSE(coverActive(gui)) << "the onboarding covers the outcome";
    gui.screenshot(QStringLiteral("data-backup-journey-reset"));
    gui.click(gui.waitForItem(QStringLiteral("resetAlertAccept")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return coverActive(gui); }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The backup of a heavy store is written while the window keeps serving its events: from the
// click until the file is there, no turn of the event loop waits long (writing the file takes
// far longer). The file offered to be saved holds every movement.
TEST(DataBackupJourney, TheBackupOfAHeavyStoreIsWrittenWhileTheWindowKeepsServingEvents)
{
    GuiDriver gui;
    seedHeavyStore(gui.store());
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(openDataScreen(gui), nullptr);
    auto* screen = gui.viewModelOf<DataBackupSettingsViewModel>(QStringLiteral("dataBackupSettingsView"));
    ASSERT_NE(screen, nullptr);
    QQuickItem* row = gui.waitForItem(QStringLiteral("exportRow"));
    ASSERT_NE(row, nullptr);

    // Each turn of the loop runs the zero-interval timer once; the longest wait between two
    // turns, and between the last turn and the end of the export, is the longest block.
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    qint64 longest = 0;
    bool ended = false;
    const auto turn = [&] {
        if (ended)
            return;
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - lastTurn);
        lastTurn = now;
    };
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, turn);
    // The written file is offered the moment the export ends.
    QObject::connect(screen, &DataBackupSettingsViewModel::documentToExportChanged, &turns, [&] {
        turn();
        ended = true;
    });
    clock.start();
    turns.start();
    gui.click(row);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return ended; }, 60000)) << "the export did not end";
    const qint64 took = clock.elapsed();
    turns.stop();
    EXPECT_LT(longest, 250) << "the event loop waited " << longest << " ms while the backup was written (" << took << " ms)";

    QObject* dialog = gui.object(QStringLiteral("exportFileDialog"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); }));
    const QString written = screen->documentToExport().toLocalFile();
    const auto preview = FinanceBackupManager::parseBackup(written);
    ASSERT_TRUE(preview) << written.toStdString();
    EXPECT_EQ(preview->transactionsCount, heavyMovements);
    EXPECT_EQ(preview->accountsCount, 12);
    EXPECT_EQ(QDir(FinanceBackupManager::backupFolder()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
