#include <cmath>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QTranslator>

#include <QDir>
#include <QColor>
#include <QFile>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include "Language/LocalizationManager.h"
#include "Support/GuiDriver.h"
#include "Sync/FinanceBackupManager.h"

using testing_support::GuiDriver;

namespace {

// A folder of the test's own as the desktop's documents folder, for the life of the object.
class DocumentsFolder {
public:
    DocumentsFolder()
        : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_config.path()).mkpath(QStringLiteral("."));
        QFile dirs(QDir(m_config.path()).filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + m_documents.path().toUtf8() + "\"\n");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    ~DocumentsFolder() { m_saved.isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", m_saved); }
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;

    QString path() const { return QDir(m_documents.path()).canonicalPath(); }

private:
    QByteArray m_saved;
    QTemporaryDir m_config;
    QTemporaryDir m_documents;
};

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
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); })) << dialogName.toStdString() << " did not open";
    return GuiDriver::shownNow(dialog) ? dialog : nullptr;
}

// The save dialog's list row of that file once it shows (null after `ms`).
QQuickItem* shownRow(const GuiDriver& gui, const QString& fileName, int ms)
{
    QQuickItem* row = nullptr;
    GuiDriver::waitFor([&] {
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        row = nullptr;
        for (QQuickItem* delegate : list ? GuiDriver::drawnInside(list) : QList<QQuickItem*> {})
            if (delegate->property("fileName").toString() == fileName)
                row = delegate;
        return row != nullptr;
    }, ms);
    return row;
}

// Waits for the restore's preview: the picked file read as a backup.
bool previewShows(const GuiDriver& gui)
{
    return GuiDriver::waitFor([&] { return GuiDriver::shownNow(gui.object(QStringLiteral("previewPopup"))); });
}

} // namespace

// The file picker opens where the app writes its backups, and a full path typed into the
// dialog is the file restored from.
TEST(FilesJourney, RestoreOpensInTheBackupsFolderAndTakesATypedPath)
{
    GuiDriver gui;
    // A backup written earlier: its folder is where the picker opens.
    ASSERT_TRUE(FinanceBackupManager::exportData(gui.store()));
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->property("currentFolder").toUrl().toLocalFile()).canonicalPath(),
        QDir(FinanceBackupManager::backupFolder()).canonicalPath());
    gui.screenshot(QStringLiteral("files-restore-picker"));
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";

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
    ASSERT_TRUE(FinanceBackupManager::exportData(gui.store()));
    QFile notes(QDir(FinanceBackupManager::backupFolder()).filePath(QStringLiteral("b-notas.md")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no es un respaldo");
    notes.close();
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";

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

// The first export starts in the documents folder. A full path typed as the name of the
// exported copy is where the copy goes; Enter saves. The next export starts in that folder, and
// Enter in its list saves under the name field.
TEST(FilesJourney, ExportSavesTheCopyAtATypedFullPath)
{
    const DocumentsFolder documents;
    GuiDriver gui;
    QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->property("currentFolder").toUrl().toLocalFile()).canonicalPath(), documents.path());
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";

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
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(result); }));
    EXPECT_EQ(result->property("title").toString(), QStringLiteral("Respaldo guardado"));

    // The next export opens where the copy went, its list holding the focus. The arrow keys
    // highlight that copy and leave the proposed name; Enter saves under the name, never over
    // the highlighted file.
    gui.click(gui.waitForItem(QStringLiteral("okButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(result); }));
    gui.click(gui.waitForItem(QStringLiteral("exportRow")));
    dialog = gui.object(QStringLiteral("exportFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); }));
    EXPECT_EQ(QDir(dialog->property("currentFolder").toUrl().toLocalFile()).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
    ASSERT_NE(shownRow(gui, QStringLiteral("mi-copia.json"), 5000), nullptr);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray earlier = copy.readAll();
    copy.close();
    const QString proposed = gui.item(QStringLiteral("fileNameTextField"))->property("text").toString();
    ASSERT_FALSE(proposed.isEmpty());
    ASSERT_NE(proposed, QStringLiteral("mi-copia.json"));
    const auto listHasFocus = [&] {
        QQuickItem* focused = gui.window()->activeFocusItem();
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        return list && focused && (focused == list || list->isAncestorOf(focused));
    };
    ASSERT_TRUE(listHasFocus());
    const auto highlighted = [&] {
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        QObject* current = list ? list->property("currentItem").value<QObject*>() : nullptr;
        return current ? current->property("fileName").toString() : QString();
    };
    gui.key(Qt::Key_Down);
    gui.key(Qt::Key_Up);
    ASSERT_EQ(highlighted(), QStringLiteral("mi-copia.json"));
    EXPECT_EQ(gui.item(QStringLiteral("fileNameTextField"))->property("text").toString(), proposed)
        << "the arrow keys wrote over the name";
    // The highlighted row's name stands out from the row.
    {
        GuiDriver::settle();
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        QObject* row = list ? list->property("currentItem").value<QObject*>() : nullptr;
        ASSERT_NE(row, nullptr);
        auto* background = row->property("background").value<QQuickItem*>();
        ASSERT_NE(background, nullptr);
        const QColor under = background->property("color").value<QColor>();
        const QColor text = QQmlProperty::read(row, QStringLiteral("icon.color")).value<QColor>();
        EXPECT_GE(std::abs(under.lightnessF() - text.lightnessF()), 0.4) << under.name().toStdString() << " under " << text.name().toStdString();
    }
    gui.screenshot(QStringLiteral("files-export-enter-in-list"));
    gui.key(Qt::Key_Return);
    const QString named = QDir(elsewhere.path()).filePath(proposed);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return QFile::exists(named); })) << "nothing saved under " << named.toStdString();
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), earlier) << "Enter wrote over the highlighted file";
    EXPECT_FALSE(GuiDriver::shownNow(gui.object(QStringLiteral("exportReplaceQuestion"))));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In the phone-wide window and in the smallest one the save dialog's name field takes most of
// the dialog's width, the filter box shows whole inside the dialog, each row of its list
// shows the file's size and date apart, and every control in it has the app's look.
TEST(FilesJourney, TheSaveDialogHasRoomForTheNameAndTheFilesColumns)
{
    // The smallest width; the phone height keeps the settings row on screen without a scroll.
    for (const QSize size : { QSize(390, 844), QSize(320, 844) }) {
        SCOPED_TRACE(size.width());
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
        ASSERT_NE(dialog, nullptr);
        if (!gui.quickFileDialogShown())
            FAIL() << "Qt showed a platform file dialog, not the app's own";
        // A folder of the test's own with one file, so the list has a row.
        QTemporaryDir folder;
        QFile existing(QDir(folder.path()).filePath(QStringLiteral("respaldo-anterior.json")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(QByteArray(2048, 'x'));
        existing.close();
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
        ASSERT_NE(shownRow(gui, QStringLiteral("respaldo-anterior.json"), 5000), nullptr);
        GuiDriver::settle();
        gui.screenshot(QStringLiteral("files-save-dialog-%1").arg(size.width()));
        // Looked up again after the event loop ran: the list may have rebuilt its rows.
        QQuickItem* list = gui.item(QStringLiteral("fileDialogListView"));
        QQuickItem* row = shownRow(gui, QStringLiteral("respaldo-anterior.json"), 0);
        ASSERT_TRUE(list && row);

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

        // Every control of the dialog is the app's, the filter box's open list included.
        gui.click(filter);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return filter->property("popup").value<QObject*>()->property("opened").toBool(); }));
        EXPECT_EQ(testing_support::qtStyledControls(gui.quickFileDialog()), QStringList()) << "a control of the dialog drawn by Qt's own style";
        gui.key(Qt::Key_Escape);
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The backup's save dialog offers only the format the copy is written in, never all files, in
// Spanish and in English.
TEST(FilesJourney, TheSaveDialogOffersOnlyTheFormatItWrites)
{
    const DocumentsFolder documents;
    for (const auto& [language, filter] :
        { std::pair { AppLanguage::Spanish, "Respaldos (*.json)" }, std::pair { AppLanguage::English, "Backups (*.json)" } }) {
        SCOPED_TRACE(filter);
        GuiDriver gui;
        gui.language().setLanguage(language);
        QObject* dialog = openPicker(gui, QStringLiteral("exportRow"), QStringLiteral("exportFileDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList { QString::fromLatin1(filter) });
        EXPECT_EQ(dialog->property("defaultSuffix").toString(), QStringLiteral("json"));
        if (!gui.quickFileDialogShown()) {
            gui.language().setLanguage(AppLanguage::Spanish);
            FAIL() << "Qt showed a platform file dialog, not the app's own";
        }
        QQuickItem* filters = gui.waitForItem(QStringLiteral("nameFiltersComboBox"));
        ASSERT_NE(filters, nullptr);
        QStringList offered;
        for (int i = 0; i < filters->property("count").toInt(); ++i) {
            QString text;
            QMetaObject::invokeMethod(filters, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
            offered.append(text);
        }
        EXPECT_EQ(offered, QStringList { QString::fromLatin1(filter) });
        gui.screenshot(QStringLiteral("files-save-dialog-filter-%1").arg(language == AppLanguage::English ? "en" : "es"));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
        gui.language().setLanguage(AppLanguage::Spanish);
    }
}

// Qt's own words in the file dialog follow the app's language when it is switched while the
// app runs: "Abrir" and "Cancelar" in Spanish, "Open" and "Cancel" in English.
TEST(FilesJourney, TheDialogsButtonsFollowTheAppLanguage)
{
    GuiDriver gui;
    gui.language().setLanguage(AppLanguage::Spanish);
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    const bool spanishCatalog = QCoreApplication::translate("QPlatformTheme", "Open") != QLatin1String("Open");
    if (spanishCatalog) {
        EXPECT_NE(gui.waitForText(QStringLiteral("Abrir")), nullptr);
        EXPECT_NE(gui.waitForText(QStringLiteral("Cancelar")), nullptr);
    }
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(dialog); }));

    gui.language().setLanguage(AppLanguage::English);
    GuiDriver::settle(300);
    // The screens may be built again in the new language: reached and looked up afresh.
    if (!gui.item(QStringLiteral("importFileRow"))) {
        gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
        gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
        GuiDriver::settle();
    }
    gui.click(gui.waitForItem(QStringLiteral("importFileRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(gui.object(QStringLiteral("unifiedFileDialog"))); }));
    gui.screenshot(QStringLiteral("files-dialog-english"));
    EXPECT_NE(gui.waitForText(QStringLiteral("Open")), nullptr);
    EXPECT_NE(gui.waitForText(QStringLiteral("Cancel")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Abrir")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Cancelar")), nullptr);
    gui.key(Qt::Key_Escape);
    gui.language().setLanguage(AppLanguage::Spanish);
}

// Started in English on a desktop whose own texts are Spanish (the test's catalog of Qt's dialog
// words installed beside the app's): the dialog's buttons speak the app's language, and its path
// strip shows the folder the dialog is in, however deep.
TEST(FilesJourney, AnEnglishAppsDialogSpeaksEnglishAndShowsItsFolder)
{
    QTranslator desktop;
    ASSERT_TRUE(desktop.load(QStringLiteral("qtbase_es"), QStringLiteral(COFRELO_BINARY_DIR "/tests/desktop-es")));
    QCoreApplication::installTranslator(&desktop);
    ASSERT_NE(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Open"));
    QTemporaryDir root;
    const QString deep = root.filePath(QStringLiteral("facturas/2026/diciembre/escaneos/ultima-carpeta"));
    ASSERT_TRUE(QDir().mkpath(deep));
    GuiDriver gui;
    gui.language().setLanguage(AppLanguage::English);
    QObject* dialog = openPicker(gui, QStringLiteral("importFileRow"), QStringLiteral("unifiedFileDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(deep));
    GuiDriver::settle(400);
    gui.screenshot(QStringLiteral("files-dialog-english-deep-folder"));
    EXPECT_NE(gui.waitForText(QStringLiteral("Open")), nullptr);
    EXPECT_NE(gui.waitForText(QStringLiteral("Cancel")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Abrir")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Cancelar")), nullptr);
    // The folder one is in is drawn whole inside the strip.
    QQuickItem* here = gui.waitForText(QStringLiteral("ultima-carpeta"));
    ASSERT_NE(here, nullptr);
    QQuickItem* strip = here->parentItem();
    while (strip && !strip->inherits("QQuickListView"))
        strip = strip->parentItem();
    ASSERT_NE(strip, nullptr);
    const QRectF shown = GuiDriver::rect(strip);
    const QRectF crumb = GuiDriver::rect(here);
    EXPECT_TRUE(shown.contains(crumb)) << "the current folder lies outside the path strip";
    gui.key(Qt::Key_Escape);
    gui.language().setLanguage(AppLanguage::Spanish);
    QCoreApplication::removeTranslator(&desktop);
}
