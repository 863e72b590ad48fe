#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include "Engine/FinanceManager.h"
#include "Gui/ImportReviewRows.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Views/Import/ImportAccountPicker.h"

using testing_support::GuiDriver;

namespace bank_file_journey {

// From the settings tab into "Datos y Respaldo" and its file row, picking `path`; the import
// screen is open when it returns true.
bool pickFile(GuiDriver& gui, const QString& path)
{
    QQuickItem* row = gui.waitForItem(QStringLiteral("importFileRow"));
    EXPECT_NE(row, nullptr);
    if (!row)
        return false;
    GuiDriver::settle();
    gui.click(row);
    QObject* dialog = gui.object(QStringLiteral("unifiedFileDialog"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); })) << "the file picker did not open";
    if (!gui.quickFileDialogShown())
        return false;
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(path);
    gui.key(Qt::Key_Return);
    return GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000);
}

// From the settings tab into "Datos y Respaldo", then `pickFile`.
::testing::AssertionResult pickFileFromSettings(GuiDriver& gui, const QString& path)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    EXPECT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    if (pickFile(gui, path))
        return ::testing::AssertionSuccess();
    if (!gui.quickFileDialogShown())
        return ::testing::AssertionFailure() << "Qt showed a platform file dialog, not the app's own";
    return ::testing::AssertionFailure() << "the import screen did not open";
}

// Clicks the review's "Importar" and the success alert's button; true once the sheet closed.
bool importAndClose(GuiDriver& gui, QQuickItem* reviewed)
{
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    EXPECT_NE(ok, nullptr) << "no success alert";
    if (!ok)
        return false;
    gui.click(ok);
    return GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; });
}

// Every stored movement as "title type amount", sorted.
QStringList storedLines(ModelContext& store)
{
    QStringList stored;
    for (const FinanceTransaction* movement : store.fetch<FinanceTransaction>())
        stored.append(movement->title + u' ' + movement->typeRaw + u' ' + QString::number(movement->totalAmount, 'f', 2));
    stored.sort();
    return stored;
}

// On the open import screen, chooses `account` and opens the review; the review's "Importar"
// once it shows.
QQuickItem* reviewInto(GuiDriver& gui, const QString& account)
{
    EXPECT_TRUE(import_review_rows::chooseAccount(gui, QStringLiteral("importAccountPicker"), account));
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    EXPECT_TRUE(start && GuiDriver::waitFor([&] { return start->isEnabled(); }));
    if (!start || !start->isEnabled())
        return nullptr;
    gui.click(start);
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    GuiDriver::settle();
    return reviewed;
}

// Clicks the review's "Importar" and the success alert's button.
void importReviewed(GuiDriver& gui, QQuickItem* reviewed)
{
    ASSERT_NE(reviewed, nullptr);
    ASSERT_TRUE(testing_support::reachable(gui, reviewed));
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no success alert";
    gui.click(ok);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    GuiDriver::settle();
}

using DuplicateRowsJourney = import_review_rows::Journey;

} // namespace bank_file_journey

using namespace bank_file_journey;

// A bank file with charge and deposit columns, imported from "Datos y Respaldo" into the debit
// account picked for it: the card names the file, no amount column is asked for, the rows are
// reviewed with their signs before anything is written, the success is told once, the
// account's balance on the home and in the accounts list moves by the file's net, and the
// same file again brings nothing new.
TEST(BankFileImportJourney, ChargesAndDepositsLandInThePickedAccountOnce)
{
    testing_support::TestLanguage appLanguage;
    // 28 December 2024, noon in Mexico City.
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    auto* nomina = store.insert(new FinanceAccount(QStringLiteral("Cuenta de Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(store.save());
    const QUuid nominaId = nomina->id;
    gui.open();

    ASSERT_TRUE(GuiDriver::waitFor([&] { return !testing_support::homeAccountFace(gui, QStringLiteral("Cuenta de Nómina")).isEmpty(); }));
    EXPECT_EQ(testing_support::figureDigits(testing_support::homeAccountFace(gui, QStringLiteral("Cuenta de Nómina")).value(QStringLiteral("heroAmountText")).toString()),
        QStringLiteral("1000000"));

    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    const QString file = testing_support::fixturePath(QStringLiteral("import/banco-diciembre.csv"));
    if (!pickFile(gui, file)) {
        if (!gui.quickFileDialogShown())
            FAIL() << "Qt showed a platform file dialog, not the app's own";
        FAIL() << "the import screen did not open";
    }

    // The card names the picked file, not the app's copy of it.
    QQuickItem* fileName = gui.waitForItem(QStringLiteral("importFileName"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->property("text").toString(), QStringLiteral("banco-diciembre.csv"));

    // Cargo and Abono feed the amount; Import waits only for the account.
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->property("text").toString(), QStringLiteral("Importar (10)"));
    EXPECT_FALSE(start->isEnabled()) << "no account is chosen for a layout never imported";
    EXPECT_EQ(gui.item(QStringLiteral("importDirectionCard")), nullptr) << "the pair tells the direction";

    // The account: none at first, then the debit account picked with the mouse.
    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, picker));
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("Elige una cuenta"));
    gui.click(picker);
    QQuickItem* choice = gui.waitForUncoveredText(QStringLiteral("Cuenta de Nómina · MXN"));
    ASSERT_NE(choice, nullptr);
    gui.click(choice);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return picker->property("currentText").toString() == QStringLiteral("Cuenta de Nómina · MXN"); }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
    gui.screenshot(QStringLiteral("bank-file-import-account"));

    gui.click(start);

    // The review before anything is written: the account, deposits above zero and charges
    // below it, as they will be counted.
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review" << gui.warnings().join(QLatin1Char(10)).toStdString();
    GuiDriver::settle();
    EXPECT_EQ(store.fetch<FinanceTransaction>().size(), 0);
    EXPECT_EQ(reviewed->property("text").toString(), QStringLiteral("Importar (10)"));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewAccount"))->property("text").toString(),
        QStringLiteral("Cuenta de los movimientos: Cuenta de Nómina"));
    ASSERT_NE(gui.item(QStringLiteral("importReviewSubtitle1")), nullptr);
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle0"))->property("text").toString(), QStringLiteral("1 dic 2024 · $12,500.00"));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle1"))->property("text").toString(), QStringLiteral("2 dic 2024 · -$845.30"));
    EXPECT_TRUE(testing_support::reachable(gui, reviewed));
    gui.screenshot(QStringLiteral("bank-file-import-review"));
    gui.click(reviewed);

    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no success alert";
    EXPECT_EQ(gui.item(QStringLiteral("importSuccessText"))->property("text").toString(),
        QStringLiteral("Se importaron 10 movimientos correctamente."));
    gui.click(ok);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    GuiDriver::settle(300);
    EXPECT_EQ(gui.item(QStringLiteral("statusAlertAccept")), nullptr) << "the success was told twice";

    QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 10);
    for (const FinanceTransaction* movement : stored) {
        ASSERT_NE(movement->account.get(), nullptr) << movement->title.toStdString();
        EXPECT_EQ(movement->account.get()->id, nominaId) << movement->title.toStdString();
    }

    // The same file again, in the account it went into: nothing new, and no error.
    ASSERT_TRUE(pickFile(gui, file)) << "the import screen did not open again";
    picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("Cuenta de Nómina · MXN"));
    start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
    gui.click(start);
    ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no alert for a file already imported";
    EXPECT_EQ(gui.item(QStringLiteral("importSuccessText"))->property("text").toString(),
        QStringLiteral("Los 10 movimientos ya estaban registrados."));
    EXPECT_EQ(gui.item(QStringLiteral("importErrorAlert")), nullptr);
    gui.screenshot(QStringLiteral("bank-file-import-again"));
    gui.click(ok);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("statusAlertAccept")), nullptr) << "an import that brought nothing was told as a success";
    EXPECT_EQ(store.fetch<FinanceTransaction>().size(), 10);

    // The home: the account's balance moved by the net (+26,000.00 - 10,875.80), and the
    // month's figures hold the file's deposits and charges.
    gui.click(gui.waitForItem(QStringLiteral("tabButton0")));
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        return testing_support::figureDigits(testing_support::homeAccountFace(gui, QStringLiteral("Cuenta de Nómina")).value(QStringLiteral("heroAmountText")).toString())
            == QStringLiteral("2512420");
    })) << testing_support::homeAccountFace(gui, QStringLiteral("Cuenta de Nómina")).value(QStringLiteral("heroAmountText")).toString().toStdString();
    // The other account's figure stays.
    EXPECT_EQ(testing_support::figureDigits(testing_support::homeAccountFace(gui, QStringLiteral("Efectivo")).value(QStringLiteral("heroAmountText")).toString()),
        QStringLiteral("50000"));
    gui.screenshot(QStringLiteral("bank-file-import-home"));

    // The accounts list reads the same balance.
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    GuiDriver::settle();
    if (QQuickItem* back = gui.item(QStringLiteral("dataBackupBack")))
        gui.click(back);
    QQuickItem* accountsRow = gui.waitForItem(QStringLiteral("accountsRow"));
    ASSERT_NE(accountsRow, nullptr);
    GuiDriver::settle();
    gui.click(accountsRow);
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(nominaId));
    ASSERT_NE(row, nullptr);
    auto* rowAmount = row->findChild<QQuickItem*>(QStringLiteral("accountAmount"));
    ASSERT_NE(rowAmount, nullptr);
    EXPECT_EQ(testing_support::figureDigits(rowAmount->property("text").toString()), QStringLiteral("2512420"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A card's statement whose header names no card, with signed amounts mostly positive: it
// starts in the account the layout went into last, a debit account, so the direction question
// is asked with "Abonos" chosen and two rows written out under each answer; "Cargos" clicked,
// the charges are stored as charges.
TEST(BankFileImportJourney, ACardFileWithNoCardWordAsksItsDirection)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(store.save());
    const QUuid bancoId = banco->id;
    // An earlier statement of this layout went into "Banco Nómina".
    ImportAccountPicker::remember(gui.engine().settings(),
        ImportAccountPicker::layoutKey({ QStringLiteral("Fecha"), QStringLiteral("Descripcion"), QStringLiteral("Importe") }), bancoId);
    gui.open();

    ASSERT_TRUE(pickFileFromSettings(gui, testing_support::fixturePath(QStringLiteral("import/mx-card-signed-padded.csv"))));

    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("Banco Nómina · MXN"));
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isEnabled());

    QQuickItem* question = gui.waitForItem(QStringLiteral("importDirectionQuestion"));
    ASSERT_NE(question, nullptr) << "the direction is not asked";
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->property("text").toString(), QStringLiteral("¿Los montos positivos de este archivo son cargos o abonos?"));
    EXPECT_EQ(gui.item(QStringLiteral("importDirectionChoice"))->property("current").toBool(), false);
    EXPECT_TRUE(testing_support::reachable(gui, gui.item(QStringLiteral("importDirectionDeposits"))));
    QQuickItem* charges = gui.item(QStringLiteral("importDirectionCharges"));
    ASSERT_NE(charges, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, charges));
    gui.click(charges);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importDirectionChoice"))->property("current").toBool(); }));
    EXPECT_NE(gui.waitForUncoveredText(QStringLiteral("SUPERMERCADO LA COMER · 3 mar 2024 · -\u2060$845.30")), nullptr);
    EXPECT_NE(gui.waitForUncoveredText(QStringLiteral("CINEPOLIS PERISUR · 7 mar 2024 · $198.00")), nullptr);
    // The four written-out rows sit apart, inside the question's card.
    {
        const QRectF card = gui.item(QStringLiteral("importDirectionCard"))->mapRectToScene(
            QRectF(0, 0, gui.item(QStringLiteral("importDirectionCard"))->width(), gui.item(QStringLiteral("importDirectionCard"))->height()));
        QList<QRectF> drawn;
        for (const QString& name : { QStringLiteral("importDirectionChargeExamples"), QStringLiteral("importDirectionDepositExamples") }) {
            QQuickItem* column = gui.item(name);
            ASSERT_NE(column, nullptr) << name.toStdString();
            for (QQuickItem* line : column->childItems()) {
                if (line->property("text").toString().isEmpty())
                    continue;
                const QRectF rect = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
                EXPECT_TRUE(card.contains(rect)) << line->property("text").toString().toStdString();
                for (const QRectF& other : drawn)
                    EXPECT_FALSE(rect.intersects(other)) << line->property("text").toString().toStdString() << " is drawn over another row";
                drawn.append(rect);
            }
        }
        EXPECT_EQ(drawn.size(), 4);
    }
    gui.screenshot(QStringLiteral("bank-file-import-direction"));

    gui.click(start);
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review" << gui.warnings().join(QLatin1Char(10)).toStdString();
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle0"))->property("text").toString(), QStringLiteral("3 mar 2024 · -$845.30"));
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no success alert";
    gui.click(ok);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));

    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 4);
    int storedCharges = 0;
    for (const FinanceTransaction* movement : stored) {
        ASSERT_NE(movement->account.get(), nullptr) << movement->title.toStdString();
        EXPECT_EQ(movement->account.get()->id, bancoId) << movement->title.toStdString();
        storedCharges += movement->type() == TransactionType::expense ? 1 : 0;
    }
    EXPECT_EQ(storedCharges, 3);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A card export with one charge and one payment of opposite signs and nothing else to tell
// them apart, imported from "Datos y Respaldo" into a debit account: the direction is asked
// with the debit reading chosen, the answer clicked is what the review shows and the store holds.
TEST(BankFileImportJourney, AFileWithAsManyPositiveAsNegativeAmountsAsksItsDirection)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(store.save());
    const QUuid bancoId = banco->id;
    ImportAccountPicker::remember(gui.engine().settings(),
        ImportAccountPicker::layoutKey({ QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Importe") }), bancoId);
    gui.open();

    ASSERT_TRUE(pickFileFromSettings(gui, testing_support::fixturePath(QStringLiteral("import/mx-tarjeta-sin-pista.csv"))));
    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("Banco Nómina · MXN"));
    QQuickItem* question = gui.waitForItem(QStringLiteral("importDirectionQuestion"));
    ASSERT_NE(question, nullptr) << "the direction is not asked";
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(gui.item(QStringLiteral("importDirectionChoice"))->property("current").toBool(), false);
    QQuickItem* charges = gui.item(QStringLiteral("importDirectionCharges"));
    ASSERT_NE(charges, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, charges));
    gui.click(charges);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importDirectionChoice"))->property("current").toBool(); }));

    gui.click(gui.waitForItem(QStringLiteral("importStart")));
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review";
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle0"))->property("text").toString(), QStringLiteral("5 mar 2024 · -$350.00"));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle1"))->property("text").toString(), QStringLiteral("15 mar 2024 · $2,000.00"));
    ASSERT_TRUE(importAndClose(gui, reviewed));
    EXPECT_EQ(storedLines(store), (QStringList { QStringLiteral("RESTAURANTE LA PALMA Gasto 350.00"), QStringLiteral("SU PAGO GRACIAS Ingreso 2000.00") }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A payroll file of positive amounts only, imported from "Datos y Respaldo": the direction
// question's choice follows the account picked (a debit account's positive amounts are money
// in, a card's are charges); "Abonos" clicked on the card, each example column shows the sign it
// stores, the answer stays when the account changes again, and the store holds money in.
TEST(BankFileImportJourney, TheDirectionQuestionFollowsTheAccountPicked)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nomina.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Date,Description,Amount\n2026-04-03,PAYROLL ACME,1200.00\n2026-04-17,SALARY BONUS,300.00\n");
    }
    GuiDriver gui;
    ModelContext& store = gui.store();
    for (const auto& [name, type] : { std::pair { "Gastos Casa", AccountType::debit }, std::pair { "Oro", AccountType::credit } }) {
        auto* account = store.insert(new FinanceAccount(QString::fromLatin1(name), type, 0));
        account->currencyCode = QStringLiteral("USD");
    }
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_TRUE(pickFileFromSettings(gui, file));
    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(gui.waitForItem(QStringLiteral("importDirectionQuestion")), nullptr) << "the direction is not asked";
    const auto choose = [&](const QString& account) {
        gui.click(picker);
        QQuickItem* choice = gui.waitForUncoveredText(account);
        ASSERT_NE(choice, nullptr) << account.toStdString();
        gui.click(choice);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return picker->property("currentText").toString() == account; }));
    };
    const auto charges = [&] { return gui.item(QStringLiteral("importDirectionChoice"))->property("current").toBool(); };
    choose(QStringLiteral("Gastos Casa · USD"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !charges(); })) << "a debit account's positive amounts are charges";
    choose(QStringLiteral("Oro · USD"));
    EXPECT_TRUE(GuiDriver::waitFor(charges)) << "a card's positive amounts are money in";

    QQuickItem* deposits = gui.item(QStringLiteral("importDirectionDeposits"));
    ASSERT_NE(deposits, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, deposits));
    gui.click(deposits);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !charges(); }));
    // Each column as drawn: the charge below zero, the deposit above.
    const auto columnLines = [&](const QString& name) {
        QStringList lines;
        if (QQuickItem* column = gui.item(name))
            for (QQuickItem* line : column->childItems())
                if (!line->property("text").toString().isEmpty())
                    lines.append(line->property("text").toString());
        return lines;
    };
    EXPECT_EQ(columnLines(QStringLiteral("importDirectionChargeExamples")).value(0),
        QStringLiteral("PAYROLL ACME · 3 abr 2026 · -\u2060USD\u00a01,200.00"));
    EXPECT_EQ(columnLines(QStringLiteral("importDirectionDepositExamples")).value(0), QStringLiteral("PAYROLL ACME · 3 abr 2026 · USD\u00a01,200.00"));
    choose(QStringLiteral("Gastos Casa · USD"));
    choose(QStringLiteral("Oro · USD"));
    EXPECT_FALSE(charges()) << "the answer given follows the account";

    gui.click(gui.waitForItem(QStringLiteral("importStart")));
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review";
    ASSERT_TRUE(importAndClose(gui, reviewed));
    EXPECT_EQ(storedLines(store), (QStringList { QStringLiteral("PAYROLL ACME Ingreso 1200.00"), QStringLiteral("SALARY BONUS Ingreso 300.00") }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A card file with lines still pending (no date), imported from "Datos y Respaldo": the
// pending lines are named as left out; the same file again says the stored movements were
// already there and names the same lines, with no error.
TEST(BankFileImportJourney, ASecondImportWithUnreadableLinesSaysTheRowsWereStored)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    store.insert(new FinanceAccount(QStringLiteral("Banco"), AccountType::debit, 1000));
    ASSERT_TRUE(store.save());
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    const QString file = testing_support::fixturePath(QStringLiteral("import/us-pending-lines.csv"));
    const QString skipped = QStringLiteral("Se omitieron 3 filas:\nFila 2: Fecha inválida: Pending\nFila 4: Fecha inválida: Pending\n"
                                           "Fila 6: Fecha inválida: Pending");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first import" : "second import");
        if (!pickFile(gui, file)) {
            if (!gui.quickFileDialogShown())
                FAIL() << "Qt showed a platform file dialog, not the app's own";
            FAIL() << "the import screen did not open";
        }
        QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
        ASSERT_NE(picker, nullptr);
        gui.click(picker);
        QQuickItem* choice = gui.waitForUncoveredText(QStringLiteral("Banco · MXN"));
        ASSERT_NE(choice, nullptr);
        gui.click(choice);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return picker->property("currentText").toString() == QStringLiteral("Banco · MXN"); }));
        QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
        gui.click(start);
        if (round == 0) {
            QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
            ASSERT_NE(reviewed, nullptr) << "no review";
            GuiDriver::settle();
            EXPECT_EQ(reviewed->property("text").toString(), QStringLiteral("Importar (5)"));
            gui.click(reviewed);
        }
        QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
        ASSERT_NE(ok, nullptr) << "no success alert";
        EXPECT_EQ(gui.item(QStringLiteral("importErrorAlert")), nullptr);
        EXPECT_EQ(gui.item(QStringLiteral("importSuccessText"))->property("text").toString(),
            (round == 0 ? QStringLiteral("Se importaron 5 movimientos correctamente.") : QStringLiteral("Los 5 movimientos ya estaban registrados."))
                + QStringLiteral("\n\n") + skipped);
        gui.screenshot(round == 0 ? QStringLiteral("bank-file-pending-first") : QStringLiteral("bank-file-pending-again"));
        gui.click(ok);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
        GuiDriver::settle();
    }
    EXPECT_EQ(store.fetch<FinanceTransaction>().size(), 5);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A euro file with a currency column, imported from "Datos y Respaldo" into an account made on
// the import's card: the card offers the file's currency, the shared currency picker changes
// only that account's (a yen pick, then back to euros), the review shows the rows in euros as
// they read, and the account and its movements are stored in euros, none converted.
TEST(BankFileImportJourney, ANewAccountFromTheCardKeepsTheFilesCurrency)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    ASSERT_TRUE(store.save());
    const QString base = gui.engine().settings().baseCurrencyCode();
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    if (!pickFile(gui, testing_support::fixturePath(QStringLiteral("import/es-divisa-euros.csv")))) {
        if (!gui.quickFileDialogShown())
            FAIL() << "Qt showed a platform file dialog, not the app's own";
        FAIL() << "the import screen did not open";
    }

    // "Crear cuenta": its name, its kind and its currency, the file's.
    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    gui.click(picker);
    QQuickItem* create = gui.waitForUncoveredText(QStringLiteral("Crear cuenta"));
    ASSERT_NE(create, nullptr);
    gui.click(create);
    QQuickItem* currency = gui.waitForItem(QStringLiteral("importNewAccountCurrency"));
    ASSERT_NE(currency, nullptr) << "the card offers no currency";
    EXPECT_EQ(currency->property("text").toString(), QStringLiteral("EUR"));
    EXPECT_TRUE(testing_support::reachable(gui, currency));
    QQuickItem* name = gui.waitForItem(QStringLiteral("importNewAccountName"));
    ASSERT_NE(name, nullptr);
    gui.click(name);
    gui.key(Qt::Key_A, Qt::ControlModifier);
    gui.type(QStringLiteral("Cuenta Euro"));
    gui.screenshot(QStringLiteral("bank-file-import-new-account-currency"));

    // The shared picker, opened for this account: a yen pick shows on the card, then euros again.
    const auto pick = [&](const QString& search, const QString& code) {
        gui.click(currency);
        QQuickItem* field = gui.waitForItem(QStringLiteral("currencySearchField"));
        ASSERT_NE(field, nullptr) << "the currency picker did not open";
        gui.click(field);
        gui.key(Qt::Key_A, Qt::ControlModifier);
        gui.type(search);
        QQuickItem* row = gui.waitForItem(QStringLiteral("currencyRow_") + code);
        ASSERT_NE(row, nullptr) << code.toStdString();
        gui.click(row);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("currencySearchField")) == nullptr; }))
            << "the picker stayed open";
        EXPECT_TRUE(GuiDriver::waitFor([&] { return currency->property("text").toString() == code; }))
            << currency->property("text").toString().toStdString();
    };
    pick(QStringLiteral("yen"), QStringLiteral("JPY"));
    pick(QStringLiteral("EUR"), QStringLiteral("EUR"));
    EXPECT_EQ(gui.engine().settings().baseCurrencyCode(), base) << "the pick changed the base currency";

    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return start->isEnabled(); }));
    gui.click(start);

    // The review: each row in euros as the file reads it.
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << "no review" << gui.warnings().join(QLatin1Char(10)).toStdString();
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("importReviewAccount"))->property("text").toString(),
        QStringLiteral("Cuenta de los movimientos: Cuenta Euro"));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle0"))->property("text").toString(), QStringLiteral("31 dic 2013 · EUR\u00A012.23"));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle1"))->property("text").toString(), QStringLiteral("8 ene 2014 · -EUR\u00A045.90"));
    gui.click(reviewed);
    QQuickItem* ok = gui.waitForItem(QStringLiteral("importSuccessOk"), 10000);
    ASSERT_NE(ok, nullptr) << "no success alert";
    gui.click(ok);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));

    const FinanceAccount* account = nullptr;
    for (const FinanceAccount* stored : store.fetch<FinanceAccount>())
        if (stored->name == QStringLiteral("Cuenta Euro"))
            account = stored;
    ASSERT_NE(account, nullptr) << "no account was made";
    EXPECT_EQ(account->currencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(account->type(), AccountType::debit);
    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 5);
    const FinanceTransaction* refund = stored.first();
    EXPECT_EQ(refund->title, QStringLiteral("DEVOLUCION LIBRERIA"));
    EXPECT_EQ(refund->type(), TransactionType::income);
    EXPECT_DOUBLE_EQ(refund->totalAmount, 12.23);
    for (const FinanceTransaction* movement : stored) {
        SCOPED_TRACE(movement->title.toStdString());
        ASSERT_NE(movement->account.get(), nullptr);
        EXPECT_EQ(movement->account.get()->id, account->id);
        EXPECT_EQ(movement->currencyCode.value_or(QString()), QStringLiteral("EUR"));
        EXPECT_FALSE(movement->originalAmount.has_value());
        EXPECT_FALSE(movement->exchangeRateUsed.has_value());
    }
    EXPECT_DOUBLE_EQ(stored[1]->totalAmount, 45.90);
    EXPECT_EQ(stored[1]->type(), TransactionType::expense);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A file whose amounts carry the euro sign and name no currency otherwise: "Crear cuenta" offers
// euros, and picked for the peso account the review says the file is in euros and shows each
// row converted beside its euros before anything is written.
TEST(BankFileImportJourney, AFileWhoseAmountsCarryTheEuroSignIsReadInEuros)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_TRUE(pickFileFromSettings(gui, testing_support::fixturePath(QStringLiteral("import/fr-montants-euros.csv"))));

    QQuickItem* picker = gui.waitForItem(QStringLiteral("importAccountPicker"));
    ASSERT_NE(picker, nullptr);
    gui.click(picker);
    QQuickItem* create = gui.waitForUncoveredText(QStringLiteral("Crear cuenta"));
    ASSERT_NE(create, nullptr);
    EXPECT_NE(gui.waitForUncoveredText(QStringLiteral("Efectivo · MXN")), nullptr) << "the account's currency is not beside its name";
    gui.click(create);
    QQuickItem* currency = gui.waitForItem(QStringLiteral("importNewAccountCurrency"));
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->property("text").toString(), QStringLiteral("EUR"));

    QQuickItem* reviewed = reviewInto(gui, QStringLiteral("Efectivo"));
    ASSERT_NE(reviewed, nullptr) << "no review" << gui.warnings().join(QLatin1Char(10)).toStdString();
    QQuickItem* notice = gui.waitForItem(QStringLiteral("importReviewCurrencyNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->property("text").toString(),
        QStringLiteral("Este archivo tiene movimientos en EUR: se guardarán convertidos a MXN, la moneda de la cuenta."));
    EXPECT_TRUE(testing_support::reachable(gui, notice));
    EXPECT_EQ(gui.item(QStringLiteral("importReviewSubtitle0"))->property("text").toString(),
        QStringLiteral("15 ene 2025 · -$997.83 (-EUR\u00A045.90) · tasa aproximada"));
    gui.screenshot(QStringLiteral("bank-file-import-euro-signs"));
    EXPECT_TRUE(store.fetch<FinanceTransaction>().isEmpty()) << "written before the person confirmed";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A Norwegian export under "Beløp (NOK)" with a euro amount among its kroner, imported from
// "Datos y Respaldo" into a new account: the card proposes kroner, the review asks the euro row's
// currency with its two candidates and keeps "Importar" off until the person picks one in the
// question's list; the pick is what the row is stored in.
TEST(BankFileImportJourney, AnAmountAgainstItsHeadersCurrencyIsAskedAndStoredAsPicked)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1735408800.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    gui.open();
    ASSERT_TRUE(pickFileFromSettings(gui, testing_support::fixturePath(QStringLiteral("import/no-belop-nok-euro.csv"))));
    QQuickItem* currency = gui.waitForItem(QStringLiteral("importNewAccountCurrency"));
    ASSERT_NE(currency, nullptr) << "no store account: the card makes a new one";
    EXPECT_EQ(currency->property("text").toString(), QStringLiteral("NOK"));
    QQuickItem* name = gui.waitForItem(QStringLiteral("importNewAccountName"));
    ASSERT_NE(name, nullptr);
    gui.click(name);
    gui.key(Qt::Key_A, Qt::ControlModifier);
    gui.type(QStringLiteral("Brukskonto"));
    QQuickItem* start = gui.waitForItem(QStringLiteral("importStart"));
    ASSERT_TRUE(start && GuiDriver::waitFor([&] { return start->isEnabled(); }));
    gui.click(start);
    QQuickItem* reviewed = gui.waitForItem(QStringLiteral("importReviewStart"), 10000);
    ASSERT_NE(reviewed, nullptr) << gui.warnings().join(QLatin1Char(10)).toStdString();
    GuiDriver::settle();

    QQuickItem* question = gui.waitForItem(QStringLiteral("importCurrencyQuestion0Text"));
    ASSERT_NE(question, nullptr) << "the euro row's currency is not asked";
    EXPECT_EQ(question->property("text").toString(),
        QStringLiteral("La columna de montos dice NOK, pero los montos llevan «EUR». ¿En qué moneda están?"));
    EXPECT_TRUE(testing_support::reachable(gui, question));
    EXPECT_FALSE(reviewed->isEnabled()) << "Importar before the currency is answered";
    QQuickItem* choice = gui.waitForItem(QStringLiteral("importCurrencyQuestion0Choice"));
    ASSERT_NE(choice, nullptr);
    const QStringList options = choice->property("model").toStringList();
    ASSERT_EQ(options.size(), 2);
    EXPECT_TRUE(options[0].startsWith(QStringLiteral("NOK · ")));
    EXPECT_TRUE(options[1].startsWith(QStringLiteral("EUR · ")));
    gui.screenshot(QStringLiteral("bank-file-import-currency-question"));
    gui.click(choice);
    QQuickItem* kroner = gui.waitForUncoveredText(options[0]);
    ASSERT_NE(kroner, nullptr);
    gui.click(kroner);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return reviewed->isEnabled(); })) << "the answer did not let the import start";
    importReviewed(gui, reviewed);

    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 3);
    for (const FinanceTransaction* movement : stored) {
        SCOPED_TRACE(movement->title.toStdString());
        EXPECT_EQ(movement->currencyCode.value_or(QString()), QStringLiteral("NOK"));
        EXPECT_FALSE(movement->originalCurrency.has_value());
        ASSERT_NE(movement->account.get(), nullptr);
        EXPECT_EQ(movement->account.get()->currencyCode, QStringLiteral("NOK"));
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A file stored in a debit account, read again from "Datos y Respaldo" for a card: every row of
// the review keeps its switch inside the window and its texts whole beside the badge it
// carries, and the "Posible Duplicado" row switched on with the mouse is written once, into
// the card, beside the two new rows.
TEST_P(DuplicateRowsJourney, APossibleDuplicateSwitchedOnInTheSettingsReviewLandsOnce)
{
    using namespace import_review_rows;
    GuiDriver gui;
    gui.language().setLanguage(GetParam());
    ModelContext& store = gui.store();
    const QUuid cardId = seedAccounts(store);
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);

    if (!pickFile(gui, storedFile())) {
        if (!gui.quickFileDialogShown())
            FAIL() << "Qt showed a platform file dialog, not the app's own";
        FAIL() << "the import screen did not open";
    }
    importReviewed(gui, reviewInto(gui, QStringLiteral("Cuenta Importada")));
    ASSERT_EQ(store.fetch<FinanceTransaction>().size(), 4);

    ASSERT_TRUE(pickFile(gui, cardFile())) << "the import screen did not open again";
    QQuickItem* reviewed = reviewInto(gui, QStringLiteral("Tarjeta Oro"));
    ASSERT_NE(reviewed, nullptr) << "no review";
    ASSERT_NE(gui.item(QStringLiteral("importRecordReviewView")), nullptr);
    gui.screenshot(QStringLiteral("settings-duplicate-rows-") + languageName(GetParam()));
    EXPECT_EQ(expectRowsInReach(gui, 5), cardFileBadges(GetParam()));
    const QString import = importWord();
    EXPECT_EQ(reviewed->property("text").toString(), import + QStringLiteral(" (2)"));
    ASSERT_TRUE(switchOn(gui, 0)) << "the click on the switch changed nothing";
    EXPECT_TRUE(GuiDriver::waitFor([&] { return reviewed->property("text").toString() == import + QStringLiteral(" (3)"); }))
        << reviewed->property("text").toString().toStdString();
    importReviewed(gui, reviewed);

    expectTheSwitchedOnRowLandedOnce(store, cardId);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DuplicateRowsJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    import_review_rows::paramName);
