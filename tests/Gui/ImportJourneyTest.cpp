#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>

#include "Models/FinanceTransaction.h"
#include "Platform/AppPaths.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"

using testing_support::GuiDriver;

// From the file row of "Datos y Respaldo" a picked CSV opens the import screen; its column
// page takes a field off its column and back with the mouse and Escape, Import shows the rows
// for review, and the review's Import writes the file, told once.
TEST(ImportJourney, APickedFileIsMappedAndImportedFromTheSettings)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    GuiDriver::settle();
    QQuickItem* row = gui.waitForItem(QStringLiteral("importFileRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, row));
    gui.click(row);
    QObject* dialog = gui.object(QStringLiteral("unifiedFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); })) << "the file picker did not open";
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")));
    gui.key(Qt::Key_Return);

    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000))
        << "the import screen did not open";
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->property("text").toString(), QStringLiteral("Importar (6)"));
    EXPECT_TRUE(testing_support::insideWindow(start));
    EXPECT_TRUE(testing_support::reachable(gui, start));
    gui.screenshot(QStringLiteral("import-journey-list"));

    // The column page: Monto off its column, then back.
    gui.click(gui.waitForItem(QStringLiteral("importEntityReview_Movimientos")));
    QQuickItem* page = gui.waitForItem(QStringLiteral("importEntityMappingDetailView"));
    ASSERT_NE(page, nullptr);
    // The push slides in first.
    GuiDriver::settle();
    QQuickItem* amountMenu = gui.waitForItem(QStringLiteral("importFieldMenu_Monto"));
    ASSERT_NE(amountMenu, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, amountMenu));
    gui.click(amountMenu);
    QQuickItem* unassign = gui.waitForItem(QStringLiteral("importUnassign"));
    gui.screenshot(QStringLiteral("import-journey-menu"));
    ASSERT_NE(unassign, nullptr);
    gui.click(unassign);
    QQuickItem* missing = gui.waitForItem(QStringLiteral("importMissingCount"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->property("text").toString(), QStringLiteral("Faltan 1"));

    // Escape closes the open menu alone, then leaves the page for the list. The rows were
    // rebuilt with the change.
    GuiDriver::settle();
    amountMenu = gui.waitForItem(QStringLiteral("importFieldMenu_Monto"));
    ASSERT_NE(amountMenu, nullptr);
    gui.click(amountMenu);
    ASSERT_NE(gui.waitForItem(QStringLiteral("importColumn_2")), nullptr);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importColumn_2")) == nullptr; }));
    EXPECT_NE(gui.item(QStringLiteral("importEntityMappingDetailView")), nullptr);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importEntityMappingDetailView")) == nullptr; }));
    EXPECT_NE(gui.openPopup(QStringLiteral("importScreenSheet")), nullptr);
    QQuickItem* detail = gui.waitForItem(QStringLiteral("importEntityDetail_Movimientos"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("text").toString(), QStringLiteral("Faltan campos requeridos en Monto"));
    EXPECT_FALSE(gui.item(QStringLiteral("importStart"))->isEnabled());

    // A tap on the row opens the page again; the menu puts Monto back on its column.
    gui.click(gui.waitForItem(QStringLiteral("importEntityRow_Movimientos")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("importEntityMappingDetailView")), nullptr);
    GuiDriver::settle();
    gui.click(gui.waitForItem(QStringLiteral("importFieldMenu_Monto")));
    QQuickItem* column = gui.waitForItem(QStringLiteral("importColumn_2"));
    ASSERT_NE(column, nullptr);
    gui.click(column);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importMissingCount")) == nullptr; }));
    gui.screenshot(QStringLiteral("import-journey-detail"));
    gui.click(gui.waitForItem(QStringLiteral("importDetailDone")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importEntityMappingDetailView")) == nullptr; }));

    start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
    gui.click(start);
    // The review: every row read, nothing written yet; Escape goes back to the list.
    ASSERT_NE(gui.waitForItem(QStringLiteral("importRecordReviewView"), 10000), nullptr) << "no review";
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("importReviewTotal"))->property("text").toString(), QStringLiteral("Total de registros: 6"));
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 0);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importRecordReviewView")) == nullptr; }));
    EXPECT_NE(gui.openPopup(QStringLiteral("importScreenSheet")), nullptr);
    start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
    GuiDriver::settle();
    gui.click(start);
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr);
    GuiDriver::settle();
    EXPECT_EQ(reviewed->property("text").toString(), QStringLiteral("Importar (6)"));
    EXPECT_TRUE(testing_support::reachable(gui, reviewed));
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no success alert";
    EXPECT_EQ(gui.item(QStringLiteral("importSuccessText"))->property("text").toString(),
        QStringLiteral("Se importaron 6 movimientos correctamente."));
    gui.screenshot(QStringLiteral("import-journey-success"));
    gui.click(ok);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    // The success was told once: no second alert once the import screen has gone.
    GuiDriver::settle(300);
    EXPECT_EQ(gui.item(QStringLiteral("statusAlertMessage")), nullptr);
    EXPECT_TRUE(QDir(AppPaths::pickedFilesFolder()).entryList(QDir::Files).isEmpty()) << "the copy stayed";
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 6);
    // Back on "Datos y Respaldo", the keys are its own again: Escape leaves it for the settings.
    ASSERT_NE(gui.item(QStringLiteral("dataBackupSettingsView")), nullptr);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("dataBackupSettingsView")) == nullptr; }))
        << "Escape after the import did not leave the screen";
    EXPECT_NE(gui.waitForItem(QStringLiteral("dataBackupRow")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
