#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include "Support/GuiDriver.h"
#include "Sync/FinanceBackupManager.h"

using testing_support::GuiDriver;

namespace {

bool isShown(const QObject* object)
{
    return object && object->property("visible").toBool();
}

// Opens "Datos y Respaldo" from the settings tab, taps one of its rows and waits for the file
// dialog it opens.
QObject* openPicker(GuiDriver& gui, const QString& row, const QString& dialogName)
{
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    EXPECT_NE(gui.waitForItem(QStringLiteral("tabRoot4")), nullptr);
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    EXPECT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    // The push slides in first.
    GuiDriver::settle();
    gui.click(gui.waitForItem(row));
    QObject* dialog = gui.object(dialogName);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return isShown(dialog); })) << dialogName.toStdString() << " did not open";
    return isShown(dialog) ? dialog : nullptr;
}

// Waits for the restore's preview: the picked file read as a backup.
bool previewShows(const GuiDriver& gui)
{
    return GuiDriver::waitFor([&] { return isShown(gui.object(QStringLiteral("previewPopup"))); });
}

} // namespace

// The file picker opens where the app writes its backups, and a full path typed into the
// dialog is the file restored from.
TEST(FilesJourney, RestoreOpensInTheBackupsFolderAndTakesATypedPath)
{
    GuiDriver gui;
    // A backup written earlier: its folder is where the picker opens.
    ASSERT_TRUE(FinanceBackupManager::shared().exportData(gui.store()));
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->property("currentFolder").toUrl().toLocalFile()).canonicalPath(),
        QDir(FinanceBackupManager::backupFolder()).canonicalPath());
    gui.screenshot(QStringLiteral("files-restore-picker"));
    if (!gui.quickFileDialogShown())
        GTEST_SKIP() << "Qt shows a platform file dialog";

    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("copia.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(COFRELO_TEST_FIXTURES "/backup-every-field.json"), backup));
    // Ctrl+L turns the folder bar into a text field, as in desktop file dialogs.
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(backup);
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(previewShows(gui)) << "the typed backup did not open its preview";
}

// After the name filter changes, Open takes the entry the list shows as chosen, not a file
// picked under the previous filter and now hidden.
TEST(FilesJourney, RestoreAfterAFilterChangeOpensTheHighlightedFile)
{
    GuiDriver gui;
    ASSERT_TRUE(FinanceBackupManager::shared().exportData(gui.store()));
    QFile notes(QDir(FinanceBackupManager::backupFolder()).filePath(QStringLiteral("b-notas.md")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no es un respaldo");
    notes.close();
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        GTEST_SKIP() << "Qt shows a platform file dialog";

    // The filter list opens with a click and answers the arrow keys and Enter.
    const auto chooseFilter = [&](const QString& current, int key) {
        QQuickItem* combo = gui.waitForText(current);
        ASSERT_NE(combo, nullptr);
        gui.click(combo);
        gui.key(key);
        gui.key(Qt::Key_Return);
        GuiDriver::settle();
    };
    const QString files = QStringLiteral("Respaldos y archivos de datos (*.csv *.tsv *.txt *.json *.xml)");
    const QString all = QStringLiteral("Todos los archivos (*)");
    chooseFilter(files, Qt::Key_Down);
    // Under "all files" the notes come first; pick them, then go back to the files the app reads.
    QQuickItem* notesEntry = gui.waitForText(QStringLiteral("b-notas.md"));
    ASSERT_NE(notesEntry, nullptr);
    gui.click(notesEntry);
    EXPECT_TRUE(dialog->property("selectedFile").toUrl().toLocalFile().endsWith(QStringLiteral("b-notas.md")));
    chooseFilter(all, Qt::Key_Up);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("b-notas.md")), nullptr);
    gui.screenshot(QStringLiteral("files-restore-filter"));

    // Qt's own button, in the app language.
    QQuickItem* open = gui.waitForText(QStringLiteral("Abrir"));
    ASSERT_NE(open, nullptr);
    gui.click(open);
    EXPECT_TRUE(previewShows(gui)) << "Open did not take the backup the list shows as chosen";
}

// A full path typed as the name of the exported copy is where the copy goes; Enter saves.
TEST(FilesJourney, ExportSavesTheCopyAtATypedFullPath)
{
    GuiDriver gui;
    QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        GTEST_SKIP() << "Qt shows a platform file dialog";

    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("mi-copia.json"));
    QQuickItem* name = gui.waitForItem(QStringLiteral("fileNameTextField"));
    ASSERT_NE(name, nullptr);
    gui.click(name);
    gui.key(Qt::Key_A, Qt::ControlModifier);
    gui.type(target);
    gui.screenshot(QStringLiteral("files-export-typed"));
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return QFile::exists(target); })) << target.toStdString();
    QObject* result = gui.object(QStringLiteral("exportShareResult"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return isShown(result); }));
    EXPECT_EQ(result->property("title").toString(), QStringLiteral("Respaldo guardado"));
}

// In the phone-wide window and in the smallest one the save dialog's name field takes most of
// the dialog's width, the filter box shows whole inside the dialog, and each row of its list
// shows the file's size and date apart.
TEST(FilesJourney, TheSaveDialogHasRoomForTheNameAndTheFilesColumns)
{
    // The smallest width; the phone height keeps the settings row on screen without a scroll.
    for (const QSize size : { QSize(390, 844), QSize(320, 844) }) {
        SCOPED_TRACE(size.width());
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
        ASSERT_NE(dialog, nullptr);
        if (!gui.quickFileDialogShown())
            GTEST_SKIP() << "Qt shows a platform file dialog";
        // A file in the folder shown, so the list has a row.
        const QString folder = dialog->property("currentFolder").toUrl().toLocalFile();
        QFile existing(QDir(folder).filePath(QStringLiteral("respaldo-anterior.json")));
        // The folder may be the person's own: the file goes with the test.
        const auto removeAfter = qScopeGuard([&] { existing.remove(); });
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(QByteArray(2048, 'x'));
        existing.close();
        QQuickItem* list = nullptr;
        QQuickItem* row = nullptr;
        ASSERT_TRUE(GuiDriver::waitFor([&] {
            list = gui.item(QStringLiteral("fileDialogListView"));
            row = nullptr;
            for (QQuickItem* delegate : list ? GuiDriver::drawnInside(list) : QList<QQuickItem*> {})
                if (delegate->property("fileName").toString() == QStringLiteral("respaldo-anterior.json"))
                    row = delegate;
            return row != nullptr;
        }, 5000));
        GuiDriver::settle();
        gui.screenshot(QStringLiteral("files-save-dialog-%1").arg(size.width()));

        QQuickItem* name = gui.item(QStringLiteral("fileNameTextField"));
        ASSERT_NE(name, nullptr);
        EXPECT_GE(name->width(), 0.6 * list->width()) << "the name field is " << name->width() << " px wide";

        QQuickItem* filter = nullptr;
        for (QQuickItem* item : GuiDriver::drawnInside(name->parentItem()))
            if (item->inherits("QQuickComboBox") && item->isVisible())
                filter = item;
        ASSERT_NE(filter, nullptr);
        // The field and the filter box end with the list, inside the dialog's margin.
        const QRectF box = GuiDriver::rect(filter);
        const double edge = GuiDriver::rect(list).right() + 0.5;
        EXPECT_LE(GuiDriver::rect(name).right(), edge) << "the name field runs to the window's edge";
        EXPECT_LE(box.right(), edge) << "the filter box runs to the window's edge";
        EXPECT_GE(box.width(), 0.6 * list->width()) << "the filter box is " << box.width() << " px wide";

        // The row's texts: the name, then the size and the date on the line under it.
        QList<QQuickItem*> texts;
        for (QQuickItem* item : GuiDriver::drawnInside(row))
            if (item->inherits("QQuickText") && item->isVisible() && !item->property("text").toString().isEmpty())
                texts.append(item);
        ASSERT_EQ(texts.size(), 3);
        const QRectF fileSize = GuiDriver::rect(texts.at(1));
        const QRectF date = GuiDriver::rect(texts.at(2));
        EXPECT_LE(fileSize.right(), date.left()) << "the date draws over the size";
        EXPECT_LE(date.right(), GuiDriver::rect(row).right() + 0.5) << "the date runs out of the row";
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// When saving, Enter while the list has the focus (as the dialog opens) saves under the name in
// the name field, never over the file the arrow keys highlight in the list.
TEST(FilesJourney, EnterInTheSaveDialogsListSavesUnderTheNameField)
{
    GuiDriver gui;
    QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        GTEST_SKIP() << "Qt shows a platform file dialog";
    const QString folder = dialog->property("currentFolder").toUrl().toLocalFile();
    QFile existing(QDir(folder).filePath(QStringLiteral("respaldo-anterior.json")));
    QString named;
    // The folder may be the person's own: the files go with the test.
    const auto removeAfter = qScopeGuard([&] {
        existing.remove();
        if (!named.isEmpty())
            QFile::remove(named);
    });
    const QByteArray earlier(2048, 'x');
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(earlier);
    existing.close();
    const auto highlighted = [&] {
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        QObject* current = list ? list->property("currentItem").value<QObject*>() : nullptr;
        return current ? current->property("fileName").toString() : QString();
    };
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        for (QQuickItem* delegate : list ? GuiDriver::drawnInside(list) : QList<QQuickItem*> {})
            if (delegate->property("fileName").toString() == QStringLiteral("respaldo-anterior.json"))
                return true;
        return false;
    }, 5000));
    QQuickItem* name = gui.item(QStringLiteral("fileNameTextField"));
    ASSERT_NE(name, nullptr);
    const QString defaultName = name->property("text").toString();
    ASSERT_FALSE(defaultName.isEmpty());
    named = QDir(folder).filePath(defaultName);
    ASSERT_FALSE(QFile::exists(named));

    // The list has the focus; the arrow keys highlight the file already there.
    QQuickItem* focused = gui.window()->activeFocusItem();
    QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
    ASSERT_TRUE(list && focused && (focused == list || list->isAncestorOf(focused)));
    for (int i = 0; i < 20 && highlighted() != QStringLiteral("respaldo-anterior.json"); ++i)
        gui.key(Qt::Key_Down);
    ASSERT_EQ(highlighted(), QStringLiteral("respaldo-anterior.json"));
    EXPECT_EQ(gui.item(QStringLiteral("fileNameTextField"))->property("text").toString(), defaultName)
        << "the arrow keys wrote over the name";
    gui.screenshot(QStringLiteral("files-save-enter-in-list"));
    gui.key(Qt::Key_Return);

    EXPECT_TRUE(GuiDriver::waitFor([&] { return QFile::exists(named); })) << "nothing saved under " << named.toStdString();
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), earlier) << "Enter wrote over the highlighted file";
    existing.close();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
