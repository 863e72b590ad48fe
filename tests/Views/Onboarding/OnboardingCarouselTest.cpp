/*
 * Drives the onboarding carousel's view model directly, with the test making the calls a view
 * would make, and checks paging, first-run seeding, file copies, backup restore and import. Each
 * view model is built on the fixture's context and is handed its helpers and services before it is
 * used. A picked file is copied, recognised in the background, and then leads to the restore
 * sheet, the import screen or an alert. Outcomes are read from the completion signal, the
 * fixture's tap and data-change counters, the folder of copies, and a second context that reads
 * the store again.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>

#include "Engine/DefaultCategories.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/PickedFiles.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Onboarding/OnboardingCarouselViewModel.h"
#include "Views/Onboarding/OnboardingFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::serveUntil;

// Googletest builds a new object of this class for each TEST_F. The helpers are static where they
// need nothing from the fixture, and oneAccountBackup() supplies the payload for both restore
// tests.
class OnboardingCarousel : public OnboardingFixture {
protected:
    // Flattens the capsule maps into a plain list so that one EXPECT_EQ compares count, order and
    // values together. A missing "width" key reads as 0 and so shows up as a mismatch.
    static QList<double> widths(const OnboardingCarouselViewModel& vm)
    {
        QList<double> list;
        for (const QVariant& c : vm.capsules())
            list.append(c.toMap().value(QStringLiteral("width")).toDouble());
        return list;
    }
    // Same flattening for the "reached" flag; a missing key reads as false, which the row for the
    // last page would expose, since it expects true in all seven places.
    static QList<bool> reached(const OnboardingCarouselViewModel& vm)
    {
        QList<bool> list;
        for (const QVariant& c : vm.capsules())
            list.append(c.toMap().value(QStringLiteral("reached")).toBool());
        return list;
    }
    // Picks a file and waits until its recognition has ended.
    static void pick(OnboardingFileSelection& files, const QString& path)
    {
        // The busy flag must already be set when this call returns, while the result arrives later
        // through the event loop that serveUntil runs for up to 10000 ms. Checking the result
        // without that wait would look at a half-finished selection.
        files.handleFileSelection(QUrl::fromLocalFile(path));
        EXPECT_TRUE(files.isProcessingFile()) << "the overlay shows while the file is read";
        EXPECT_TRUE(serveUntil([&] { return !files.isProcessingFile(); }, 10000));
    }
    // The payload holds one account and no transactions, so a transaction left in the store after
    // a restore can't have come from it.
    SyncPayload oneAccountBackup() const
    {
        SyncPayload p;
        AccountDTO a;
        a.id = QUuid::createUuid();
        a.name = QStringLiteral("Nómina");
        a.typeRaw = QStringLiteral("Tarjeta de Débito");
        p.accounts = { a };
        return p;
    }
};

TEST_F(OnboardingCarousel, HeaderAndPagingFollowTheStep)
{
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    vm.setServices(onboardingServices);
    // Counts completions over the whole test, so the expected numbers below add up: 1 after the
    // last page's nextStep(), 2 after skipAll().
    QSignalSpy done(&vm, &OnboardingCarouselViewModel::completionRequested);
    struct Row {
        const char* text;
        QList<double> widths;
        QList<bool> reached;
        bool sides;
    };
    // One row per page: the capsule at the current index is 22 wide and the others 7, and a
    // capsule counts as reached when its index is at most the step. On page 2 (the third) that
    // gives 7, 7, 22, 7, 7, 7, 7 with the first three reached.
    const Row rows[] = {
        { "Paso 1 de 7", { 22, 7, 7, 7, 7, 7, 7 }, { true, false, false, false, false, false, false }, false },
        { "Paso 2 de 7", { 7, 22, 7, 7, 7, 7, 7 }, { true, true, false, false, false, false, false }, true },
        { "Paso 3 de 7", { 7, 7, 22, 7, 7, 7, 7 }, { true, true, true, false, false, false, false }, true },
        { "Paso 4 de 7", { 7, 7, 7, 22, 7, 7, 7 }, { true, true, true, true, false, false, false }, true },
        { "Paso 5 de 7", { 7, 7, 7, 7, 22, 7, 7 }, { true, true, true, true, true, false, false }, true },
        { "Paso 6 de 7", { 7, 7, 7, 7, 7, 22, 7 }, { true, true, true, true, true, true, false }, true },
        { "Paso 7 de 7", { 7, 7, 7, 7, 7, 7, 22 }, { true, true, true, true, true, true, true }, true },
    };
    // Page 0 offers neither back nor skip.
    vm.back();
    // Ignored here means no completion either: had this call emitted one, the count after the loop
    // would be 2 instead of 1.
    vm.skipAll();
    EXPECT_EQ(vm.currentStep(), 0);
    EXPECT_EQ(lightImpacts, 0);
    // Seven nextStep() calls make six moves, from 0 to 6, and the seventh raises the completion
    // signal. Each pass checks the page before leaving it.
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(vm.currentStep(), step);
        EXPECT_EQ(vm.stepText(), QString::fromUtf8(rows[step].text));
        EXPECT_EQ(widths(vm), rows[step].widths);
        EXPECT_EQ(reached(vm), rows[step].reached);
        EXPECT_EQ(vm.showsSideControls(), rows[step].sides);
        EXPECT_EQ(vm.showsSkip(), rows[step].sides && step < 6) << "nothing to skip on the last page";
        EXPECT_EQ(vm.moveDuration(), 280);
        vm.nextStep();
    }
    // nextStep() on the last page finishes instead of moving.
    EXPECT_EQ(vm.currentStep(), 6);
    EXPECT_EQ(done.count(), 1);

    // Back: one page, a light tap, the quicker move; a swipe writes the step at the usual pace.
    vm.back();
    EXPECT_EQ(vm.currentStep(), 5);
    EXPECT_EQ(vm.moveDuration(), 250);
    EXPECT_EQ(lightImpacts, 1);
    // A direct write has to bring the duration back to 280; otherwise the 250 left by back() would
    // carry over to later moves.
    vm.setCurrentStep(1);
    EXPECT_EQ(vm.moveDuration(), 280);
    vm.setCurrentStep(9);
    EXPECT_EQ(vm.currentStep(), 6) << "a write past the last page stops there";

    // Skip from any later page: a light tap, then the end.
    vm.skipAll();
    EXPECT_EQ(lightImpacts, 2);
    EXPECT_EQ(done.count(), 2);

    // The welcome page's buttons: a medium tap and the next page; a light tap and the picker.
    OnboardingCarouselViewModel fresh(context());
    ServicesLookup::hand(fresh, testing_support::importCrew());
    fresh.setServices(onboardingServices);
    fresh.takeControl();
    EXPECT_EQ(fresh.currentStep(), 1);
    EXPECT_EQ(mediumImpacts, 1);
    // Returns to the welcome page first, so that the step staying at 0 shows importData() opens
    // the picker without paging.
    fresh.setCurrentStep(0);
    fresh.importData();
    EXPECT_EQ(fresh.currentStep(), 0);
    EXPECT_TRUE(fresh.fileSelection()->showingFilePicker());
    EXPECT_EQ(lightImpacts, 3);
}

// Seeding runs from appeared() and depends on what the store holds, not on which view model asks.
// The change counter rises once for the whole batch of seven.
TEST_F(OnboardingCarousel, SeedsTheSevenCategoriesOnlyIntoAStoreWithoutAny)
{
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    vm.setServices(onboardingServices);
    vm.appeared();
    EXPECT_EQ(dataChanges, 1);
    // Icons are UTF-16 literals because most lie outside the 16-bit range and take two units:
    // U+1F4B0 is D83D DCB0. The last icon is seven units long, and losing any one of them changes
    // the emoji or splits it.
    struct Expected {
        const char* name;
        const char* type;
        const char* color;
        const char16_t* icon;
    };
    const Expected expected[] = {
        { "Sueldo", "Ingreso", "#34C759", u"\U0001F4B0" },
        { "Alimentos", "Gasto", "#FF9F0A", u"\U0001F6D2" },
        { "Transporte", "Gasto", "#007AFF", u"\U0001F697" },
        { "Suscripciones", "Gasto", "#AF52DE", u"\U0001F37F" },
        { "Vivienda", "Gasto", "#8E8E93", u"\U0001F3E0" },
        { "Servicios", "Gasto", "#FFCC00", u"\u26A1\uFE0F" },
        { "Salud y Bienestar", "Gasto", "#FF2D55", u"\U0001F3CB\U0001F3FB\u200D\u2642\uFE0F" },
    };
    // Reading through another context shows what was really saved, not objects still pending in
    // the first one. The rows are compared by index, so the order of the fetch matters as well as
    // the content.
    auto reader = freshContext();
    const auto stored = reader->fetch<TransactionCategory>();
    ASSERT_EQ(stored.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i]->name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(stored[i]->typeRaw, QString::fromUtf8(expected[i].type));
        EXPECT_EQ(stored[i]->colorHex, QString::fromLatin1(expected[i].color));
        EXPECT_EQ(stored[i]->icon, QString::fromUtf16(expected[i].icon)) << "selectors, modifier and joiner intact";
    }

    // A second appearance, and a store holding one category of any kind, add none.
    OnboardingCarouselViewModel again(context());
    ServicesLookup::hand(again, testing_support::importCrew());
    again.setServices(onboardingServices);
    again.appeared();
    // Leaves one category behind and saves. If seeding filled in missing names rather than testing
    // for an empty store, the next appeared() would add six and the size would be 7.
    for (TransactionCategory* c : context().fetch<TransactionCategory>())
        if (c->name != QStringLiteral("Vivienda"))
            context().remove(c);
    saveSetup();
    again.appeared();
    EXPECT_EQ(freshContext()->fetch<TransactionCategory>().size(), 1);
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(OnboardingCarousel, AFailedSeedingSaveRollsBack)
{
    // Comes before the view model is built, so that the model works on the reopened context, where
    // inserts can be made but the save fails.
    reopenReadOnly();
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    vm.setServices(onboardingServices);
    vm.appeared();
    // Asks the same context the model used: unsaved inserts would still be visible here, whereas a
    // fresh context would look empty with or without the rollback.
    EXPECT_TRUE(context().fetch<TransactionCategory>().isEmpty()) << "the inserts were rolled back";
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(OnboardingCarousel, ExtensionsEnterACopysNameOnlyWhenPlain)
{
    // A plain extension is 1 to 10 ASCII letters or digits and keeps its case; anything else
    // becomes "file". Ten letters pass and eleven do not, and separators, spaces, dots and
    // accented letters are refused, so the text can't alter the path it is put into.
    const std::pair<const char*, const char*> cases[] = {
        { "csv", "csv" }, { "JSON", "JSON" }, { "xlsx2", "xlsx2" }, { "abcdefghij", "abcdefghij" },
        { "", "file" }, { "abcdefghijk", "file" }, { "c sv", "file" }, { "js/on", "file" }, { "ñam", "file" }, { "..", "file" },
    };
    for (const auto& [given, used] : cases)
        EXPECT_EQ(PickedFiles::safeExtension(QString::fromUtf8(given)), QString::fromUtf8(used)) << given;
    // The name is the prefix, a random identifier in upper-case hex without braces, and the
    // extension. Two calls with equal arguments must differ, or picking a second file would
    // collide with the first copy.
    const QString name = PickedFiles::copyName(QStringLiteral("import_"), QStringLiteral("csv"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^import_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.csv$"))
            .match(name)
            .hasMatch())
        << name.toStdString();
    EXPECT_NE(name, PickedFiles::copyName(QStringLiteral("import_"), QStringLiteral("csv")));

    // The folder is the owner's only, and the start-up sweep empties it.
    pickedFile(QStringLiteral("x.csv"), "a");
    ASSERT_TRUE(PickedFiles::copy(home.path() + QStringLiteral("/Downloads/x.csv"), QStringLiteral("import_"), QStringLiteral("csv")));
    EXPECT_EQ(QFileInfo(AppPaths::pickedFilesFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions {});
    EXPECT_EQ(copies().size(), 1);
    PickedFiles::sweep();
    EXPECT_TRUE(copies().isEmpty());
    // Only copies are ever removed.
    PickedFiles::remove(home.path() + QStringLiteral("/Downloads/x.csv"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Downloads/x.csv")));
}

TEST_F(OnboardingCarousel, ABackupIsPreviewedThenRestoredAndFinishes)
{
    // Stands for data present before the restore. It isn't in the backup, so its absence
    // afterwards shows that restoring replaces the store's contents instead of merging into them.
    add(new FinanceTransaction(QStringLiteral("Viejo"), 10, Date::now(), TransactionType::expense));
    saveSetup();
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, settings);
    vm.setServices(onboardingServices);
    QSignalSpy done(&vm, &OnboardingCarouselViewModel::completionRequested);
    OnboardingFileSelection& files = *vm.fileSelection();
    pick(files, pickedBackup(oneAccountBackup()));
    EXPECT_TRUE(files.restore()->showingSheet());
    EXPECT_FALSE(files.importScreen()->isPresented()) << "a backup never reaches the import analysis";
    EXPECT_EQ(copies().size(), 1);

    // Confirming starts work that ends with the sheet hidden; completion is held back until
    // sheetClosed(). There is no view here to report the end of the closing, so the test makes
    // that call itself.
    files.restore()->sheet()->confirm();
    ASSERT_TRUE(serveUntil([&] { return !files.restore()->showingSheet(); }, 10000));
    EXPECT_EQ(done.count(), 0) << "told once the sheet has closed";
    files.restore()->sheetClosed();
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(files.alert()->presented());
    EXPECT_TRUE(copies().isEmpty());
    auto reader = freshContext();
    EXPECT_TRUE(reader->fetch<FinanceTransaction>().isEmpty());
    ASSERT_EQ(reader->fetch<FinanceAccount>().size(), 1);
    EXPECT_EQ(reader->fetch<FinanceAccount>().first()->name, QStringLiteral("Nómina"));

    // Cancelling a preview restores nothing and drops the copy.
    OnboardingCarouselViewModel other(context());
    ServicesLookup::hand(other, testing_support::importCrew());
    other.setServices(onboardingServices);
    OnboardingFileSelection& again = *other.fileSelection();
    pick(again, pickedBackup(oneAccountBackup(), QStringLiteral("otro.json")));
    again.restore()->sheet()->cancel();
    again.restore()->sheetClosed();
    EXPECT_FALSE(again.restore()->showingSheet());
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(OnboardingCarousel, AFailedRestoreIsToldOnceTheSheetHasClosed)
{
    // The preview needs no write to the store, so recognition still succeeds and the failure
    // appears only after confirm().
    reopenReadOnly();
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, settings);
    vm.setServices(onboardingServices);
    QSignalSpy done(&vm, &OnboardingCarouselViewModel::completionRequested);
    OnboardingFileSelection& files = *vm.fileSelection();
    pick(files, pickedBackup(oneAccountBackup()));
    ASSERT_TRUE(files.restore()->showingSheet());
    files.restore()->sheet()->confirm();
    ASSERT_TRUE(serveUntil([&] { return !files.restore()->showingSheet(); }, 10000));
    EXPECT_FALSE(files.alert()->presented()) << "not under the closing sheet";
    // The failure takes the same two-stage road as success: the outcome is kept while the sheet
    // closes and told here, as an alert in place of the completion signal. The copy is dropped in
    // both cases.
    files.restore()->sheetClosed();
    EXPECT_TRUE(files.alert()->presented());
    EXPECT_EQ(files.alert()->title(), QStringLiteral("Error al restaurar"));
    EXPECT_EQ(files.alert()->message(), QStringLiteral("Ocurrió un error inesperado al restaurar los datos del respaldo."));
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(copies().isEmpty());
    files.alert()->dismiss();
    EXPECT_FALSE(files.alert()->presented());
}

TEST_F(OnboardingCarousel, OtherFilesGoToTheImportRoadOrAreNotRecognised)
{
    OnboardingCarouselViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    vm.setServices(onboardingServices);
    // The engine is needed by the bank import at the end, the one place in these tests where an
    // import is run.
    ServicesLookup::hand(vm, engine);
    QSignalSpy done(&vm, &OnboardingCarouselViewModel::completionRequested);
    OnboardingFileSelection& files = *vm.fileSelection();

    // A JSON document that is no backup goes on to the analysis.
    pick(files, pickedFile(QStringLiteral("movimientos.json"),
                    R"([{"fecha":"2026-06-01","descripcion":"Cafe","monto":45.5},{"fecha":"2026-06-02","descripcion":"Taxi","monto":80}])"));
    EXPECT_FALSE(files.restore()->showingSheet());
    // This reference is used again for the bank export below, so the launcher has to stay the same
    // object from one pick to the next.
    ImportScreenLauncher& screen = *files.importScreen();
    ASSERT_TRUE(screen.isPresented());
    EXPECT_TRUE(screen.mappingModel()->filePath().endsWith(QStringLiteral(".json")));
    screen.close();
    EXPECT_TRUE(copies().isEmpty()) << "the copy goes when the import screen is closed";
    EXPECT_EQ(done.count(), 0);

    // An empty file without extension is neither.
    pick(files, pickedFile(QStringLiteral("datos"), {}));
    EXPECT_TRUE(files.alert()->presented());
    EXPECT_EQ(files.alert()->title(), QStringLiteral("Archivo no reconocido"));
    EXPECT_EQ(files.alert()->message(),
        QStringLiteral("No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar."));
    EXPECT_TRUE(copies().isEmpty());
    files.alert()->dismiss();

    // A file that cannot be read, and the picker's own error.
    pick(files, home.path() + QStringLiteral("/Downloads/ausente.csv"));
    EXPECT_EQ(files.alert()->title(), QStringLiteral("Error al leer archivo"));
    EXPECT_TRUE(files.alert()->message().startsWith(QStringLiteral("No se pudo acceder al archivo seleccionado: "))) << files.alert()->message().toStdString();
    // The earlier alert is still up at this point; the new title and message must take its place.
    files.handlePickerError(QStringLiteral("Permiso denegado"));
    EXPECT_EQ(files.alert()->title(), QStringLiteral("Error de selección"));
    EXPECT_EQ(files.alert()->message(), QStringLiteral("Permiso denegado"));

    // A bank export: read, imported through the import screen, and the onboarding ends once
    // the person has seen the result.
    files.alert()->dismiss();
    pick(files, pickedFile(QStringLiteral("banco.csv"), bankExport()));
    ASSERT_TRUE(screen.isPresented());
    // The mapping has to be complete from recognition alone, since the test changes no column
    // before starting the run.
    ASSERT_TRUE(screen.mappingModel()->canImport());
    ImportRunController& run = *screen.runController();
    run.start();
    // Waits for either alert, so a failed import ends the wait at once and the next line prints
    // its message instead of running into the timeout.
    ASSERT_TRUE(serveUntil([&] { return run.showingSuccessAlert() || run.showingErrorAlert(); }, 10000));
    ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
    EXPECT_EQ(done.count(), 0);
    run.confirmSuccess();
    // Completion and closing both follow the confirmation, and the wait asks for both, so the test
    // doesn't depend on which comes first.
    ASSERT_TRUE(serveUntil([&] { return done.count() == 1 && !screen.isPresented(); }, 10000));
    EXPECT_TRUE(copies().isEmpty());
    // The JSON file was closed without being imported, so all three transactions come from the
    // bank export.
    EXPECT_EQ(freshContext()->fetch<FinanceTransaction>().size(), 3);
}

} // namespace
