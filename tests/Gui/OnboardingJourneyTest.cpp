#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include "Engine/FinanceManager.h"
#include "Gui/ImportReviewRows.h"
#include "Gui/OnboardingJourney.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Sync/SyncPayloadStore.h"

using onboarding_journey::stepText;
using onboarding_journey::tap;
using testing_support::GuiDriver;

namespace {

bool quickDialogShown(const GuiDriver& gui)
{
    for (QObject* object : gui.window()->findChildren<QObject*>())
        if (object->inherits("QQuickFileDialogImpl") && object->property("visible").toBool())
            return true;
    return false;
}

// Writes a bank export (a three-movement one unless given) and types its path into the open
// file dialog.
void typeBankExport(GuiDriver& gui, const QTemporaryDir& folder,
    const QByteArray& content = "Fecha,Descripcion,Monto\n2026-06-01,Cafe,-45.50\n2026-06-02,Nomina,15000\n2026-06-03,Super,-820.10\n")
{
    const QString path = folder.filePath(QStringLiteral("banco.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(path);
    gui.key(Qt::Key_Return);
}

// From the welcome page to the start-choice page's CSV card and its file dialog; false when Qt
// shows a platform dialog, which the journey cannot type into.
bool openCsvDialog(GuiDriver& gui)
{
    tap(gui, QStringLiteral("takeControlButton"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 2 de 7"));
    tap(gui, QStringLiteral("optionCard1"));
    QObject* dialog = gui.object(QStringLiteral("csvFileDialog"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return dialog && dialog->property("visible").toBool(); }));
    return quickDialogShown(gui);
}

// The typed file's review, once "Importar" can be clicked.
QQuickItem* waitForReview(GuiDriver& gui)
{
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) != nullptr; }, 8000));
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("importReviewStart"));
    EXPECT_TRUE(confirm && GuiDriver::waitFor([&] { return confirm->isEnabled(); }, 8000));
    return confirm && confirm->isEnabled() ? confirm : nullptr;
}

// From the start-choice page's CSV card, `file` picked; false when Qt shows a platform dialog.
bool pickFromTheCsvCard(GuiDriver& gui, const QString& file)
{
    tap(gui, QStringLiteral("optionCard1"));
    QObject* dialog = gui.object(QStringLiteral("csvFileDialog"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return dialog && dialog->property("visible").toBool(); }));
    if (!quickDialogShown(gui))
        return false;
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(file);
    gui.key(Qt::Key_Return);
    return true;
}

// The picked file's review with `account` chosen for it; its "Importar" once it can be clicked.
QQuickItem* reviewWith(GuiDriver& gui, const QString& account)
{
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) != nullptr; }, 8000));
    EXPECT_TRUE(import_review_rows::chooseAccount(gui, QStringLiteral("importReviewAccountPicker"), account));
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("importReviewStart"));
    EXPECT_TRUE(confirm && GuiDriver::waitFor([&] { return confirm->isEnabled(); }, 8000));
    GuiDriver::settle();
    return confirm;
}

using OnboardingDuplicateRowsJourney = import_review_rows::Journey;

} // namespace

// A new person goes through the seven pages with the buttons and the back control; finishing
// closes the cover, marks the onboarding completed and leaves the seven default categories.
TEST(OnboardingJourney, ANewPersonWalksThePagesAndFinishes)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("welcomePage")), nullptr) << "the cover shows on first launch";
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 1 de 7"));
    EXPECT_EQ(gui.item(QStringLiteral("onboardingSkip")), nullptr) << "no skip on the first page";
    EXPECT_EQ(gui.store().fetch<TransactionCategory>().size(), 7);
    gui.screenshot(QStringLiteral("onboarding-welcome"));

    tap(gui, QStringLiteral("takeControlButton"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 2 de 7"));
    QQuickItem* skip = gui.waitForItem(QStringLiteral("onboardingSkip"));
    QQuickItem* back = gui.waitForItem(QStringLiteral("onboardingBack"));
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(testing_support::apart(back, gui.item(QStringLiteral("onboardingProgress"))));
    EXPECT_TRUE(testing_support::apart(skip, gui.item(QStringLiteral("onboardingProgress"))));
    gui.screenshot(QStringLiteral("onboarding-start-choice-page"));
    tap(gui, QStringLiteral("onboardingBack"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 1 de 7"));

    // The arrow keys page too.
    gui.key(Qt::Key_Right, Qt::NoModifier, 500);
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 2 de 7"));
    tap(gui, QStringLiteral("startChoiceContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 3 de 7"));
    tap(gui, QStringLiteral("accountsContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 4 de 7"));
    tap(gui, QStringLiteral("budgetsContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 5 de 7"));
    tap(gui, QStringLiteral("objectivesContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 6 de 7"));
    tap(gui, QStringLiteral("recurringFinish"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 7 de 7")) << "the checkup button leads to the summary";
    tap(gui, QStringLiteral("summaryFinish"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }));
    EXPECT_TRUE(gui.engine().settings().hasCompletedOnboarding());
    EXPECT_NE(gui.waitForItem(QStringLiteral("tabRoot0")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// From the settings row the cover opens again; a backup picked on its welcome page is
// previewed, restored, and the cover closes.
TEST(OnboardingJourney, TheSettingsRowOpensItAndABackupRestoresFromTheWelcomePage)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    // The row sits in the help section, below the fold of the settings list.
    QQuickItem* list = gui.waitForItem(QStringLiteral("settingsScroll"));
    ASSERT_NE(list, nullptr);
    for (int step = 0; step < 6 && !testing_support::clearOfTabBar(gui, gui.waitForItem(QStringLiteral("introductionRow"))); ++step)
        gui.wheel(GuiDriver::rect(list).center(), -120);
    tap(gui, QStringLiteral("introductionRow"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("welcomePage")), nullptr);
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 1 de 7"));

    tap(gui, QStringLiteral("importDataButton"));
    QObject* dialog = gui.object(QStringLiteral("onboardingFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return dialog && dialog->property("visible").toBool(); }));
    if (!quickDialogShown(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";

    SyncPayload backup;
    AccountDTO account;
    account.id = QUuid::createUuid();
    account.name = QStringLiteral("Ahorro");
    account.typeRaw = QStringLiteral("Tarjeta de Débito");
    backup.accounts = { account };
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("respaldo.json"));
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(backup, path));
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(path);
    gui.key(Qt::Key_Return);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("restorePreviewPopup")) != nullptr; }, 8000));
    gui.screenshot(QStringLiteral("onboarding-backup-preview"));
    tap(gui, QStringLiteral("confirmButton"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }, 8000));
    EXPECT_TRUE(gui.engine().settings().hasCompletedOnboarding());
    const auto accounts = gui.store().fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first()->name, QStringLiteral("Ahorro"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// On the start-choice page a bank export picked through the CSV card is reviewed, imported,
// and the page shows its badge; the cover stays for the next step.
TEST(OnboardingJourney, TheStartChoicePageImportsACSVAndShowsItsBadge)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    if (!openCsvDialog(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";

    QTemporaryDir elsewhere;
    typeBankExport(gui, elsewhere);
    ASSERT_NE(waitForReview(gui), nullptr);
    gui.screenshot(QStringLiteral("onboarding-csv-review"));
    tap(gui, QStringLiteral("importReviewStart"));
    QQuickItem* badge = gui.waitForItem(QStringLiteral("importedBadgeText"), 8000);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("¡3 movimientos importados con éxito!"));
    EXPECT_TRUE(testing_support::insideWindow(badge));
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 3);
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 2 de 7"));
    gui.screenshot(QStringLiteral("onboarding-csv-badge"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A euro file with a currency column picked through the start-choice page's CSV card: the
// review's new account starts in euros, its rows read in euros as the file writes them, and the
// account and its movements are stored in euros, none converted.
TEST(OnboardingJourney, AEuroFileGoesIntoANewAccountInEuros)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    tap(gui, QStringLiteral("takeControlButton"));
    ASSERT_EQ(stepText(gui), QStringLiteral("Paso 2 de 7"));
    tap(gui, QStringLiteral("optionCard1"));
    QObject* dialog = gui.object(QStringLiteral("csvFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return dialog && dialog->property("visible").toBool(); }));
    if (!quickDialogShown(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(testing_support::fixturePath(QStringLiteral("import/es-divisa-euros.csv")));
    gui.key(Qt::Key_Return);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) != nullptr; }, 8000));

    QQuickItem* currency = gui.waitForItem(QStringLiteral("importReviewNewAccountCurrency"));
    ASSERT_NE(currency, nullptr) << "the card offers no currency";
    EXPECT_EQ(currency->property("text").toString(), QStringLiteral("EUR"));
    EXPECT_TRUE(testing_support::reachable(gui, currency));
    // The shared picker opens for it; "Cancelar" leaves the currency as it was.
    gui.click(currency);
    QQuickItem* cancel = gui.waitForItem(QStringLiteral("currencyCancelButton"));
    ASSERT_NE(cancel, nullptr) << "the currency picker did not open";
    gui.click(cancel);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("currencyCancelButton")) == nullptr; }));
    EXPECT_EQ(currency->property("text").toString(), QStringLiteral("EUR"));
    EXPECT_NE(gui.waitForUncoveredText(QStringLiteral("31 dic 2013 · EUR\u00A012.23")), nullptr);
    gui.screenshot(QStringLiteral("onboarding-csv-euro-review"));

    QQuickItem* confirm = gui.waitForItem(QStringLiteral("importReviewStart"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return confirm->isEnabled(); }, 8000));
    tap(gui, QStringLiteral("importReviewStart"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("importedBadgeText"), 8000), nullptr);

    const QList<FinanceAccount*> accounts = gui.store().fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first()->currencyCode, QStringLiteral("EUR"));
    const QList<FinanceTransaction*> stored = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 5);
    EXPECT_DOUBLE_EQ(stored.first()->totalAmount, 12.23);
    EXPECT_EQ(stored.first()->type(), TransactionType::income);
    EXPECT_DOUBLE_EQ(stored.last()->totalAmount, 29.99);
    EXPECT_EQ(stored.last()->type(), TransactionType::expense);
    for (const FinanceTransaction* movement : stored) {
        SCOPED_TRACE(movement->title.toStdString());
        EXPECT_EQ(movement->account.get(), accounts.first());
        EXPECT_EQ(movement->currencyCode.value_or(QString()), QStringLiteral("EUR"));
        EXPECT_FALSE(movement->originalAmount.has_value());
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A card export whose dates read either way and whose one charge and one payment carry opposite
// signs with nothing else to tell them apart: the start-choice page's review asks "Formato de
// las fechas" and the direction, the answers clicked move the rows to their days and signs
// before anything is written, and "Importar" stores them so.
TEST(OnboardingJourney, TheReviewAsksWhatAFileLeavesOpenAndStoresTheAnswers)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    if (!openCsvDialog(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";

    QTemporaryDir elsewhere;
    typeBankExport(gui, elsewhere, "Fecha,Descripcion,Monto\n05/03/2024,RESTAURANTE LA PALMA,350.00\n07/03/2024,SU PAGO GRACIAS,-2000.00\n");
    ASSERT_NE(waitForReview(gui), nullptr);

    // Both questions are asked; the file reads day first and as a debit account's until answered.
    QQuickItem* dates = gui.waitForItem(QStringLiteral("importReviewDateOrderTitle"));
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(dates->isVisible());
    EXPECT_EQ(dates->property("text").toString(), QStringLiteral("Formato de las fechas"));
    QQuickItem* direction = gui.waitForItem(QStringLiteral("importReviewDirectionQuestion"));
    ASSERT_NE(direction, nullptr);
    EXPECT_TRUE(direction->isVisible());
    EXPECT_NE(gui.waitForUncoveredText(QStringLiteral("5 mar 2024 · $350.00")), nullptr);
    gui.screenshot(QStringLiteral("onboarding-csv-review-questions"));
    // The questions leave the preview a few rows: the second is turned into reach with the wheel.
    const auto rowReadingAs = [&](const QString& subtitle, int delta = -120) {
        return wheelIntoReach(gui, QStringLiteral("importReviewList"), [&] { return gui.itemWithText(subtitle); }, delta);
    };
    EXPECT_NE(rowReadingAs(QStringLiteral("7 mar 2024 · -$2,000.00")), nullptr);

    tap(gui, QStringLiteral("importReviewDateOrder_1"));
    EXPECT_NE(rowReadingAs(QStringLiteral("3 may 2024 · $350.00"), 120), nullptr) << "the other order of the dates";
    tap(gui, QStringLiteral("importReviewDirectionCharges"));
    EXPECT_NE(rowReadingAs(QStringLiteral("3 may 2024 · -$350.00"), 120), nullptr) << "the charge below zero";
    EXPECT_NE(rowReadingAs(QStringLiteral("3 jul 2024 · $2,000.00")), nullptr);

    tap(gui, QStringLiteral("importReviewStart"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("importedBadgeText"), 8000), nullptr);
    QStringList stored;
    for (const FinanceTransaction* movement : gui.store().fetch<FinanceTransaction>())
        stored.append(movement->title + u' ' + Calendar::current().dayKey(movement->date) + u' ' + movement->typeRaw + u' '
            + QString::number(movement->totalAmount, 'f', 2));
    stored.sort();
    EXPECT_EQ(stored, (QStringList { QStringLiteral("RESTAURANTE LA PALMA 2024-05-03 Gasto 350.00"),
                          QStringLiteral("SU PAGO GRACIAS 2024-07-03 Ingreso 2000.00") }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A file that leaves both questions open goes into a new account: with its name, kind and
// currency, the date question and the direction question shown, the rows still get the window,
// as the questions scroll away with them; wheeled back, the questions take their clicks, and
// "Cargos" proposes a card for the new account.
TEST(OnboardingJourney, TheReviewsQuestionsScrollAwayWithItsRows)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    if (!openCsvDialog(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    QTemporaryDir elsewhere;
    typeBankExport(gui, elsewhere,
        "Fecha,Descripcion,Monto\n05/03/2024,RESTAURANTE LA PALMA,350.00\n07/03/2024,SU PAGO GRACIAS,-2000.00\n"
        "08/03/2024,FARMACIA DEL AHORRO,120.50\n09/03/2024,DEVOLUCION TIENDA,-80.00\n10/03/2024,GASOLINERA PEMEX,650.00\n"
        "11/03/2024,TRANSFERENCIA RECIBIDA,-500.00\n12/03/2024,CINEPOLIS PERISUR,198.00\n12/04/2024,BONIFICACION,-45.00\n");
    ASSERT_NE(waitForReview(gui), nullptr);
    for (const char* name : { "importReviewNewAccountName", "importReviewNewAccountCurrency", "importReviewDateOrderTitle",
             "importReviewDirectionQuestion" })
        EXPECT_NE(gui.item(QString::fromLatin1(name)), nullptr) << name << " is not shown";
    gui.screenshot(QStringLiteral("onboarding-csv-review-all-questions"));

    QQuickItem* list = gui.waitForItem(QStringLiteral("importReviewList"));
    ASSERT_NE(list, nullptr);
    const auto rowsInView = [&] {
        int shown = 0;
        for (int i = 0; i < 8; ++i)
            if (QQuickItem* row = gui.item(QStringLiteral("importReviewRow") + QString::number(i)))
                shown += import_review_rows::within(row, list) ? 1 : 0;
        return shown;
    };
    // Down to the end of the review.
    for (int turn = 0; turn < 20 && !list->property("atYEnd").toBool(); ++turn)
        gui.wheel(GuiDriver::rect(list).center(), -120);
    EXPECT_TRUE(list->property("atYEnd").toBool());
    QQuickItem* last = gui.item(QStringLiteral("importReviewRow7"));
    EXPECT_TRUE(last && import_review_rows::within(last, list)) << "the last row is not shown at the end";
    gui.screenshot(QStringLiteral("onboarding-csv-review-rows"));
    EXPECT_GE(rowsInView(), 6) << "the rows keep a sliver of the window";

    QQuickItem* charges = testing_support::wheelIntoReach(gui, QStringLiteral("importReviewList"),
        [&] { return gui.item(QStringLiteral("importReviewDirectionCharges")); }, 120);
    ASSERT_NE(charges, nullptr) << "the direction question cannot be wheeled back";
    QObject* kind = gui.object(QStringLiteral("importReviewNewAccountKind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->property("current").toBool()) << "a debit account's reading proposes a card";
    gui.click(charges);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importReviewDirectionChoice"))->property("current").toBool(); }));
    // Positive charges are a card's statement: the new account is proposed as a card.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return kind->property("current").toBool(); }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A bank export picked from the welcome page opens the same import screen as the settings;
// the import lands and, once its result is confirmed, the cover closes.
TEST(OnboardingJourney, ABankExportFromTheWelcomePageGoesThroughTheImportScreen)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("welcomePage")), nullptr);
    tap(gui, QStringLiteral("importDataButton"));
    QObject* dialog = gui.object(QStringLiteral("onboardingFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return dialog && dialog->property("visible").toBool(); }));
    if (!quickDialogShown(gui))
        FAIL() << "Qt showed a platform file dialog, not the app's own";

    QTemporaryDir elsewhere;
    typeBankExport(gui, elsewhere);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000));
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }, 8000));
    EXPECT_TRUE(testing_support::reachable(gui, start)) << "the screen lies above the cover";
    gui.screenshot(QStringLiteral("onboarding-welcome-import-screen"));
    gui.click(start);
    // The rows are reviewed before anything is written.
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review";
    GuiDriver::settle();
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 0);
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(gui.item(QStringLiteral("welcomePage")), nullptr) << "the cover waits for the result to be seen";
    GuiDriver::settle(300);
    gui.click(ok);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }));
    EXPECT_TRUE(gui.engine().settings().hasCompletedOnboarding());
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 3);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A file imported on the start-choice page into a debit account, then read again there for a
// card: every row of the review keeps its switch inside the window and its texts whole beside
// its badge, and the "Posible Duplicado" row switched on with the mouse is written once, into
// the card, beside the two new rows.
TEST_P(OnboardingDuplicateRowsJourney, APossibleDuplicateSwitchedOnInTheOnboardingReviewLandsOnce)
{
    using namespace import_review_rows;
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.language().setLanguage(GetParam());
    ModelContext& store = gui.store();
    const QUuid cardId = seedAccounts(store);
    gui.open();
    tap(gui, QStringLiteral("takeControlButton"));

    if (!pickFromTheCsvCard(gui, storedFile()))
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    QQuickItem* confirm = reviewWith(gui, QStringLiteral("Cuenta Importada"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    ASSERT_NE(gui.waitForItem(QStringLiteral("importedBadgeText"), 8000), nullptr);
    ASSERT_EQ(store.fetch<FinanceTransaction>().size(), 4);
    GuiDriver::settle();

    ASSERT_TRUE(pickFromTheCsvCard(gui, cardFile()));
    confirm = reviewWith(gui, QStringLiteral("Tarjeta Oro"));
    ASSERT_NE(confirm, nullptr) << "no review";
    gui.screenshot(QStringLiteral("onboarding-duplicate-rows-") + languageName(GetParam()));
    EXPECT_EQ(expectRowsInReach(gui, 5), cardFileBadges(GetParam()));
    const QString import = importWord();
    ASSERT_TRUE(switchOn(gui, 0)) << "the click on the switch changed nothing";
    EXPECT_TRUE(GuiDriver::waitFor([&] { return confirm->property("text").toString() == import + QStringLiteral(" (3)"); }))
        << confirm->property("text").toString().toStdString();
    EXPECT_TRUE(testing_support::reachable(gui, confirm));
    gui.click(confirm);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) == nullptr; }, 8000));

    expectTheSwitchedOnRowLandedOnce(store, cardId);

    // On the next step the keys are the page's again: Escape reaches an account's editor, which
    // closes (asking first for the name its chip wrote).
    tap(gui, QStringLiteral("startChoiceContinue"));
    tap(gui, QStringLiteral("accountChip0"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("nameField")), nullptr) << "no account editor";
    GuiDriver::settle(500);
    gui.key(Qt::Key_Escape);
    const auto editorOpen = [&] { return gui.item(QStringLiteral("nameField")) != nullptr; };
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    ASSERT_TRUE(GuiDriver::waitFor([&] { return asking() || !editorOpen(); })) << "Escape after the import review reached nothing";
    if (asking())
        gui.click(gui.waitForItem(QStringLiteral("discardDraftConfirm")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); })) << "the editor stayed open";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OnboardingDuplicateRowsJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    import_review_rows::paramName);
