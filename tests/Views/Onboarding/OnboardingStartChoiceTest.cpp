/*
 * Tests the step where a person starts fresh, imports a CSV or restores a backup, using real files
 * and a real store. A picked file is processed in the background, so each test hands it over and
 * then serves events until a flag, a sheet or an alert shows the outcome. A CSV goes through a
 * review sheet before anything is imported, and a backup through a sheet that must be confirmed.
 * The import services and the engine are handed to the view model before a file is picked. The
 * tests also check that the app's own copy of a CSV is gone once the import ends, fails or is
 * closed.
 */
#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Views/Onboarding/OnboardingFixture.h"
#include "Views/Onboarding/OnboardingStep2ImportViewModel.h"
#include "Views/Onboarding/OnboardingStep3AccountsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::serveUntil;
using Choice = OnboardingStep2ImportViewModel::ImportChoice;

class OnboardingStartChoice : public OnboardingFixture {
protected:
    // The labels in card order: start fresh, CSV, backup.
    static QStringList actionLabels(const OnboardingStep2ImportViewModel& vm)
    {
        QStringList labels;
        for (const QVariant& card : vm.cards())
            labels << card.toMap().value(QStringLiteral("actionLabel")).toString();
        return labels;
    }
    // The flag must be up as soon as the selection returns, which shows that the work goes on
    // later. It falls on success and on failure alike, so the caller still has to look at the
    // review sheet or the alert.
    static void pickCSV(OnboardingStep2ImportViewModel& vm, const QString& path)
    {
        vm.handleCSVSelection(QUrl::fromLocalFile(path));
        EXPECT_TRUE(vm.isProcessingCSV());
        EXPECT_TRUE(serveUntil([&] { return !vm.isProcessingCSV(); }, 10000));
    }
};

TEST_F(OnboardingStartChoice, BadgeTextsUsePlainDigitsAndTheLanguagesPlural)
{
    testing_support::TestLanguage language;
    // Only 1 takes the singular. 1234 and 1000000 are written without separators, unlike the
    // amounts of money elsewhere in the onboarding.
    const struct {
        AppLanguage language;
        int count;
        const char* text;
    } cases[] = {
        { AppLanguage::Spanish, 1, "¡1 movimiento importado con éxito!" },
        { AppLanguage::Spanish, 12, "¡12 movimientos importados con éxito!" },
        { AppLanguage::Spanish, 1234, "¡1234 movimientos importados con éxito!" },
        { AppLanguage::Spanish, 1000000, "¡1000000 movimientos importados con éxito!" },
        { AppLanguage::English, 1, "1 transaction imported successfully!" },
        { AppLanguage::English, 1234, "1234 transactions imported successfully!" },
    };
    for (const auto& c : cases) {
        language.setLanguage(c.language);
        // The expected texts hold characters outside ASCII, so they are decoded as UTF-8
        // explicitly.
        EXPECT_EQ(OnboardingStep2ImportViewModel::importedBadgeText(c.count), QString::fromUtf8(c.text));
    }
    // Put back to the system's language, so that the last case does not leave English set.
    language.setLanguage(AppLanguage::System);
}

TEST_F(OnboardingStartChoice, CardsSelectAndOpenTheirPickers)
{
    OnboardingStep2ImportViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    EXPECT_EQ(vm.selectedOption(), Choice::startFresh);
    // Only the start-fresh card changes its label here, between "Seleccionado" and "Elegir"; the
    // file cards name the action that opens their picker.
    EXPECT_EQ(actionLabels(vm),
        (QStringList { QStringLiteral("Seleccionado"), QStringLiteral("Seleccionar archivo CSV"), QStringLiteral("Seleccionar archivo de respaldo") }));
    EXPECT_FALSE(vm.hasBadge());
    vm.chooseCSVFile();
    EXPECT_EQ(vm.selectedOption(), Choice::csvFile);
    EXPECT_TRUE(vm.showingCSVImporter());
    EXPECT_EQ(actionLabels(vm).first(), QStringLiteral("Elegir"));
    // No page is attached to lower the flag when the picker closes, so the test does it. Otherwise
    // the check that only the backup picker is open would fail.
    vm.setShowingCSVImporter(false);
    vm.chooseBackupFile();
    EXPECT_EQ(vm.selectedOption(), Choice::backupFile);
    EXPECT_TRUE(vm.showingBackupImporter());
    EXPECT_FALSE(vm.showingCSVImporter());
    vm.chooseStartFresh();
    EXPECT_EQ(vm.selectedOption(), Choice::startFresh);
    EXPECT_EQ(actionLabels(vm).first(), QStringLiteral("Seleccionado"));
}

TEST_F(OnboardingStartChoice, ABlankCSVEndsInTheAlertAndLeavesNoCopy)
{
    OnboardingStep2ImportViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    vm.chooseCSVFile();
    // The file is not zero bytes long but holds only blanks and line ends, so it has to be judged
    // by its rows and not by its size.
    pickCSV(vm, pickedFile(QStringLiteral("vacio.tsv"), "  \n\n"));
    EXPECT_TRUE(vm.alert()->presented());
    EXPECT_EQ(vm.alert()->title(), QStringLiteral("No se pudo procesar el archivo"));
    EXPECT_EQ(vm.alert()->message(), QStringLiteral("El archivo seleccionado está vacío o no contiene filas de datos."));
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_FALSE(vm.csvImportStates().has_value()) << "the analysis values keep what they held";
    EXPECT_FALSE(vm.showingCSVReviewSheet());
    EXPECT_FALSE(vm.hasBadge());
    EXPECT_EQ(vm.selectedOption(), Choice::csvFile);

    // A picker error starts no processing.
    vm.alert()->dismiss();
    // The first alert was dismissed, and the text from the picker must come through unchanged as
    // the message.
    vm.handleCSVPickerError(QStringLiteral("Sin permiso"));
    EXPECT_EQ(vm.alert()->title(), QStringLiteral("Error de selección"));
    EXPECT_EQ(vm.alert()->message(), QStringLiteral("Sin permiso"));
    EXPECT_FALSE(vm.isProcessingCSV());
}

TEST_F(OnboardingStartChoice, ACSVIsReviewedImportedAndBadged)
{
    OnboardingStep2ImportViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    // The picked file ends in .txt, yet the app's copy gets its own prefix and a .csv ending, as
    // checked below.
    pickCSV(vm, pickedFile(QStringLiteral("banco.txt"), bankExport()));
    ASSERT_TRUE(vm.showingCSVReviewSheet()) << vm.alert()->message().toStdString();
    ASSERT_TRUE(vm.csvImportFilePath().has_value());
    EXPECT_TRUE(QFileInfo(*vm.csvImportFilePath()).fileName().startsWith(QStringLiteral("onboarding_import_")));
    EXPECT_TRUE(vm.csvImportFilePath()->endsWith(QStringLiteral(".csv")));
    // The export has four lines, of which the header is not counted, so three movements remain.
    EXPECT_EQ(vm.reviewSheet()->totalCount(), 3);
    EXPECT_EQ(vm.csvImportResult()->transactions.size(), 3);
    vm.reviewSheet()->startImport();
    // The import ends some time after startImport returns; the badge is what marks its success. If
    // it does not come, the sheet's own error is printed.
    ASSERT_TRUE(serveUntil([&] { return vm.hasBadge(); }, 10000)) << vm.reviewSheet()->errorMessage().toStdString();
    EXPECT_EQ(vm.importedSummaryBadge(), QStringLiteral("¡3 movimientos importados con éxito!"));
    EXPECT_FALSE(vm.showingCSVReviewSheet());
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_EQ(freshContext()->fetch<FinanceTransaction>().size(), 3);

    // The same file again: every movement is stored already, the review opens with none selected;
    // closing it changes nothing and drops the copy.
    pickCSV(vm, pickedFile(QStringLiteral("banco.txt"), bankExport()));
    ASSERT_TRUE(vm.showingCSVReviewSheet());
    // With none selected there is nothing to import, so canImport is false and closing is the way
    // out tested here.
    EXPECT_EQ(vm.reviewSheet()->selectedCount(), 0);
    EXPECT_FALSE(vm.reviewSheet()->canImport());
    vm.reviewSheet()->close();
    // The sheet goes on the next turn.
    QCoreApplication::processEvents();
    EXPECT_FALSE(vm.showingCSVReviewSheet());
    EXPECT_EQ(vm.importedSummaryBadge(), QStringLiteral("¡3 movimientos importados con éxito!"));
    EXPECT_TRUE(copies().isEmpty());
}

// The accounts step, already built when the file comes in, shows the imported account with its
// movements: 15,000 − 45.50 − 820.10, the engine's balance, not the opening 0.
TEST_F(OnboardingStartChoice, TheAccountsStepShowsTheImportedAccountWithItsMovements)
{
    // Built before the import on purpose: a step created afterwards would load the account anyway
    // and prove nothing about live changes.
    OnboardingStep3AccountsViewModel accounts(context());
    accounts.setServices(onboardingServices);
    OnboardingStep2ImportViewModel vm(context());
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    pickCSV(vm, pickedFile(QStringLiteral("banco.csv"), bankExport()));
    ASSERT_TRUE(vm.showingCSVReviewSheet()) << vm.alert()->message().toStdString();
    vm.reviewSheet()->startImport();
    ASSERT_TRUE(serveUntil([&] { return vm.hasBadge(); }, 10000)) << vm.reviewSheet()->errorMessage().toStdString();

    ASSERT_EQ(accounts.accountCount(), 1);
    FinanceAccount* filled = accounts.accountList().first();
    const QList<FinanceTransaction*> movements = context().fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 3);
    // The balance below is only meaningful if all three movements hang from the one account shown.
    for (const FinanceTransaction* t : movements)
        EXPECT_EQ(t->account.get(), filled);
    const double balance = FinanceBalances::balance(filled, movements, Clock::now(), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(balance, 14134.4);
    const QString shown
        = accounts.accounts()->data(accounts.accounts()->index(0), accounts.accounts()->roleNames().key("amountText")).toString();
    // Compared twice: first with the engine's balance put through the app's formatting, then with
    // the literal text, so that a mistake shared by both sides of the first check is still caught.
    EXPECT_EQ(shown, Currency::format(balance, filled->currencyCode, true));
    EXPECT_EQ(shown, QStringLiteral("$14,134.40"));
}

TEST_F(OnboardingStartChoice, AnEmptyBackupRestoredLeavesAnEmptyStore)
{
    // Old records that the restore has to remove: an empty backup replaces the store's content and
    // does not merge with it.
    add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    add(new FinanceTransaction(QStringLiteral("Viejo"), 10, Date::now(), TransactionType::expense));
    ASSERT_TRUE(context().save());
    // Values left over from the old data, stored so that their absence after the restore proves
    // they were cleared.
    settings.setLiquidityAlertsData(QByteArray("[]"));
    settings.setLastLiquidityCheckHash(QStringLiteral("abc"));
    settings.setLastLiquidityCheckDate(800000000);

    OnboardingStep2ImportViewModel vm(context());

    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    vm.chooseBackupFile();
    vm.handleBackupSelection(QUrl::fromLocalFile(pickedBackup(SyncPayload {})));
    // The file is read first and the sheet opens only when it could be understood, hence the wait
    // before confirming.
    ASSERT_TRUE(serveUntil([&] { return vm.restore()->showingSheet(); }, 10000));
    vm.restore()->sheet()->confirm();
    ASSERT_TRUE(serveUntil([&] { return !vm.restore()->showingSheet(); }, 10000));
    EXPECT_FALSE(vm.alert()->presented());
    // The success alert waits until the sheet has closed. With no page attached, the test reports
    // that itself; before this call no alert is up.
    vm.restore()->sheetClosed();
    EXPECT_TRUE(vm.alert()->presented());
    EXPECT_EQ(vm.alert()->title(), QStringLiteral("Restauración Exitosa"));
    EXPECT_EQ(vm.importedSummaryBadge(), QStringLiteral("¡Copia de seguridad restaurada con éxito!"));
    EXPECT_EQ(vm.selectedOption(), Choice::backupFile);
    auto reader = freshContext();
    EXPECT_TRUE(reader->fetch<TransactionCategory>().isEmpty());
    EXPECT_TRUE(reader->fetch<FinanceTransaction>().isEmpty());
    // The keys must be gone from the settings altogether, not merely set to empty values.
    for (auto key : { AppSettings::Key::liquidityAlertsData, AppSettings::Key::lastLiquidityCheckDate, AppSettings::Key::lastLiquidityCheckHash })
        EXPECT_FALSE(settings.stored(key).has_value());

    // A file that is no backup: "Archivo no válido", and the sheet stays closed.
    vm.alert()->dismiss();
    vm.handleBackupSelection(QUrl::fromLocalFile(pickedFile(QStringLiteral("notas.xml"), "<a>1</a>")));
    // Waits for the alert, since no sheet will open for this file.
    ASSERT_TRUE(serveUntil([&] { return vm.alert()->presented(); }, 10000));
    EXPECT_EQ(vm.alert()->title(), QStringLiteral("Archivo no válido"));
    EXPECT_EQ(vm.alert()->message(), QStringLiteral("No se pudo interpretar el archivo de copia de seguridad seleccionado."));
    EXPECT_FALSE(vm.restore()->showingSheet());
    // A failed attempt leaves the badge of the earlier restore in place.
    EXPECT_EQ(vm.importedSummaryBadge(), QStringLiteral("¡Copia de seguridad restaurada con éxito!"));
}

} // namespace
