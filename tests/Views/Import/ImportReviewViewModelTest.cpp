#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRecordReview.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The review over a real store: three movements read from a file, the second already stored
// (an exact duplicate) and the third repeated within the file.
class ImportReview : public ::testing::Test {
protected:
    ImportReview()
    {
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), storePath() });
        QList<ImportedTransaction> read;
        for (int i = 0; i < 4; ++i) {
            ImportedTransaction t;
            t.date = *Calendar(QStringLiteral("America/Mexico_City")).date(2026, 3, 3 + i, 12);
            t.amount = decimalFromText(std::to_string(120 + i));
            t.title = QStringLiteral("Súper %1").arg(i);
            t.transactionType = QStringLiteral("Gasto");
            t.importHash = QStringLiteral("hash-%1").arg(i == 3 ? 2 : i);
            read.append(t);
        }
        processed.states = DuplicateDetector().detectDuplicates(read, { QStringLiteral("hash-1") });
        processed.result.issues = { ImportIssue { QUuid::createUuid(), 7, QStringLiteral("Fecha ilegible"), ImportIssueSeverity::warning } };
        // The stored movement the file repeats.
        auto* stored = new FinanceTransaction(QStringLiteral("Súper 1"), 121, read[1].date, TransactionType::expense);
        stored->importHash = QStringLiteral("hash-1");
        ctx().insert(stored);
        EXPECT_TRUE(ctx().save());
    }

    QString storePath() const { return home.path() + QStringLiteral("/Cofrelo.sqlite"); }
    AppSettings settings;
    ExchangeRateService rates { settings };
    ModelContext& ctx() { return container->mainContext(); }
    int storedMovements()
    {
        auto reader = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("reader"), storePath() });
        return int(reader->mainContext().fetch<FinanceTransaction>().size());
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
    ImportPipeline::ProcessResult processed;
};

} // namespace

TEST_F(ImportReview, PresetsCountsRowsAndToggles)
{
    ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
    ServicesLookup::hand(review, rates);
    EXPECT_EQ(review.totalCount(), 4);
    EXPECT_EQ(review.selectedCount(), 2);
    EXPECT_EQ(review.warningCount(), 1);
    EXPECT_EQ(review.importButtonText(), QStringLiteral("Importar (2)"));
    ImportReviewRowsModel& rows = *review.rows();
    ASSERT_EQ(rows.rowCount(), 4);
    const auto role = [&](int row, int r) { return rows.data(rows.index(row), r); };
    EXPECT_EQ(role(0, ImportReviewRowsModel::titleRole).toString(), QStringLiteral("Súper 0"));
    EXPECT_EQ(role(0, ImportReviewRowsModel::subtitleRole).toString(), QStringLiteral("3 mar 2026 · -$120.00"));
    EXPECT_EQ(role(0, ImportReviewRowsModel::badgeRole).toString(), QString());
    EXPECT_EQ(role(1, ImportReviewRowsModel::badgeRole).toString(), QStringLiteral("Duplicado Exacto (ya existe)"));
    EXPECT_FALSE(role(1, ImportReviewRowsModel::selectedRole).toBool());
    EXPECT_EQ(role(3, ImportReviewRowsModel::badgeRole).toString(), QStringLiteral("Posible Duplicado"));

    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    review.setSelected(0, false);
    review.setSelected(0, false);
    EXPECT_EQ(review.selectedCount(), 1);
    EXPECT_EQ(changed.count(), 1);
    review.setSelected(0, true);
    review.setSelected(3, true);
    EXPECT_EQ(review.selectedCount(), 3);
    EXPECT_TRUE(role(3, ImportReviewRowsModel::selectedRole).toBool());
    review.setSelected(0, false);
    review.setSelected(2, false);
    review.setSelected(3, false);
    EXPECT_FALSE(review.canImport());
}

// Only the selected movements are written, under one "CSV" batch; the screen is asked to
// close before the caller hears how many the writer stored. An exact duplicate switched on is
// left out as already stored, not counted as imported.
TEST_F(ImportReview, TheSelectedMovementsAreWrittenThenTheScreenClosesThenTheCount)
{
    ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
    ServicesLookup::hand(review, rates);
    review.setSelected(1, true);
    QStringList order;
    int written = -1;
    QObject::connect(&review, &ImportReviewViewModel::dismissRequested, [&] { order.append(QStringLiteral("dismiss")); });
    QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&](int n) {
        order.append(QStringLiteral("callback"));
        written = n;
    });
    review.startImport();
    EXPECT_TRUE(review.isImporting());
    EXPECT_FALSE(review.canImport()) << "a second run while one is on";
    review.startImport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written >= 0; }, 10000));
    EXPECT_EQ(order, (QStringList { QStringLiteral("dismiss"), QStringLiteral("callback") }));
    EXPECT_EQ(written, 2);
    EXPECT_DOUBLE_EQ(review.progress(), 1.0);
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("reader"), storePath() });
    QStringList titles;
    for (const FinanceTransaction* t : reader->mainContext().fetch<FinanceTransaction>()) {
        titles.append(t->title);
        if (t->title != QStringLiteral("Súper 1")) {
            EXPECT_EQ(t->importSource, QStringLiteral("CSV"));
        }
    }
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Súper 1"), QStringLiteral("Súper 0"), QStringLiteral("Súper 2") }));
}

// The picker lists each account with its currency beside its name, and a row without a
// currency of its own shows its amount in the chosen account's currency, the one it is stored in.
TEST_F(ImportReview, EachAccountAndEachRowShowTheCurrencyTheyHold)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    auto* euros = ctx().insert(new FinanceAccount(QStringLiteral("Cuenta Euro"), AccountType::debit));
    euros->currencyCode = QStringLiteral("EUR");
    ASSERT_TRUE(ctx().save());
    ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
    ServicesLookup::hand(review, rates);
    ImportAccountPicker& picker = *review.accountPicker();
    EXPECT_EQ(picker.optionTexts(), (QStringList { QStringLiteral("Efectivo · MXN"), QStringLiteral("Cuenta Euro · EUR"),
                                        QStringLiteral("Crear cuenta") }));
    ImportReviewRowsModel& rows = *review.rows();
    const auto subtitle = [&](int row) { return rows.data(rows.index(row), ImportReviewRowsModel::subtitleRole).toString(); };
    picker.setIndex(1);
    EXPECT_EQ(subtitle(0), QStringLiteral("3 mar 2026 · -EUR\u00A0120.00"));
    EXPECT_EQ(review.currencyNotice(), QString()) << "no row names another currency";
    picker.setIndex(0);
    EXPECT_EQ(subtitle(0), QStringLiteral("3 mar 2026 · -$120.00"));

    // The mapped file's review shows its rows the same way.
    QList<ImportedRecord> records;
    for (const ImportTransactionReviewState& state : review.states()) {
        const ImportedTransaction& movement = state.transaction.get();
        records.append(ImportedRecord { Text::newUuid(), ImportEntityType::transaction,
            { { ImportableField::date, SyncJson::iso8601Text(movement.date) }, { ImportableField::amount, QStringLiteral("120") },
                { ImportableField::title, movement.title }, { ImportableField::type, movement.transactionType } },
            movement.sourceRowNumber, movement.importHash });
    }
    ImportRecordReview mapped(records, {}, 0, QStringLiteral("Cuenta Euro"), QStringLiteral("EUR"));
    ServicesLookup::hand(mapped, rates);
    EXPECT_EQ(mapped.rows()->data(mapped.rows()->index(0), ImportReviewRowsModel::subtitleRole).toString(),
        QStringLiteral("3 mar 2026 · -EUR\u00A0120.00"));
}

// The movements go into the account picked for the file: the stored accounts are listed
// (the hidden one left out), then "Crear cuenta", whose new account needs a name.
TEST_F(ImportReview, TheMovementsGoIntoThePickedAccount)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    auto* hidden = ctx().insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::debit));
    hidden->isHidden = true;
    auto* nomina = ctx().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    const QUuid nominaId = nomina->id;
    {
        ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
        ServicesLookup::hand(review, rates);
        ImportAccountPicker& picker = *review.accountPicker();
        EXPECT_EQ(picker.options(), (QStringList { QStringLiteral("Efectivo"), QStringLiteral("Nómina"), QStringLiteral("Crear cuenta") }));
        picker.setIndex(2);
        picker.setNewAccountName(QString());
        EXPECT_FALSE(review.canImport());
        picker.setIndex(1);
        EXPECT_TRUE(review.canImport());
        bool done = false;
        QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&done] { done = true; });
        review.startImport();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    }
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("reader"), storePath() });
    int inAccount = 0;
    for (const FinanceTransaction* t : reader->mainContext().fetch<FinanceTransaction>())
        if (t->title != QStringLiteral("Súper 1")) {
            ASSERT_NE(t->account.get(), nullptr) << t->title.toStdString();
            EXPECT_EQ(t->account.get()->id, nominaId);
            ++inAccount;
        }
    EXPECT_EQ(inAccount, 2);
    EXPECT_EQ(reader->mainContext().fetch<FinanceAccount>().size(), 3);
}

// A cancelled run and a failing writer leave the store as it was; neither calls back, and
// Import waits for the run to end.
TEST_F(ImportReview, CancelAndAFailedWriteLeaveTheStoreUnchanged)
{
    ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
    ServicesLookup::hand(review, rates);
    int callbacks = 0;
    QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&] { ++callbacks; });

    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    review.startImport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.showingErrorAlert(); }, 10000));
    EXPECT_FALSE(review.isImporting());
    EXPECT_FALSE(review.errorMessage().isEmpty());
    EXPECT_TRUE(review.canImport());
    EXPECT_EQ(storedMovements(), 1);
    review.setShowingErrorAlert(false);
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TRIGGER refuse");
    }

    QSignalSpy importing(&review, &ImportReviewViewModel::isImportingChanged);
    review.startImport();
    review.cancelImport();
    EXPECT_FALSE(review.isImporting());
    EXPECT_FALSE(review.canImport()) << "Import waits until the cancelled run has ended";
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.canImport(); }, 10000));
    EXPECT_FALSE(review.showingErrorAlert());
    // Nothing is written unseen: a cancel either stops the write or, when the writer had
    // already committed, the import is told as done.
    if (callbacks == 0) {
        EXPECT_EQ(storedMovements(), 1);
    } else {
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(storedMovements(), 3);
        return;
    }

    // Closing the screen during a run: nothing reported afterwards.
    review.startImport();
    review.close();
    QTest::qWait(300);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ImportReview, TheScreenLoadsOffscreen)
{
    ImportReviewViewModel review(processed, home.path() + QStringLiteral("/banco.csv"), *container, settings);
    ServicesLookup::hand(review, rates);
    auto loaded = testing_support::loadQml(QStringLiteral("Import/ImportReviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&review) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-review")));
    auto* warnings = testing_support::findItem(item, QStringLiteral("importReviewWarnings"));
    ASSERT_NE(warnings, nullptr);
    EXPECT_EQ(warnings->property("text").toString(), QStringLiteral("Advertencias: 1"));
    auto* start = testing_support::findItem(item, QStringLiteral("importReviewStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->property("text").toString(), QStringLiteral("Importar (2)"));
    // The bar's title keeps clear of "Cancelar" down to the smallest window.
    auto* close = testing_support::findItem(item, QStringLiteral("importReviewClose"));
    auto* title = testing_support::findItem(item, QStringLiteral("importReviewTitle"));
    ASSERT_TRUE(close && title);
    for (const double width : { 390.0, 320.0 }) {
        item->setWidth(width);
        const QRectF button = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        const QRectF text = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
        EXPECT_LE(button.right(), text.left()) << width;
        EXPECT_LE(text.right(), width) << width;
        EXPECT_GT(text.width(), 100) << width;
    }
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QStringList subtitles(ImportReviewViewModel& review)
{
    QStringList texts;
    for (int i = 0; i < review.rows()->rowCount(); ++i)
        texts.append(review.rows()->data(review.rows()->index(i), ImportReviewRowsModel::subtitleRole).toString());
    return texts;
}

} // namespace

// As on the mapping screen: a card account picked for the file turns its positive amounts
// into charges, and the fingerprints follow, so that a charge already stored is found again;
// a row whose type column names it keeps its type.
TEST_F(ImportReview, ACardAccountPickedTurnsPositiveAmountsIntoCharges)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ctx().insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit));
    ASSERT_TRUE(ctx().save());
    const QString file = writeFile(home.path() + QStringLiteral("/tarjeta.csv"),
        "Fecha,Concepto,Monto\n2024-03-04,COMPRA OXXO,120.00\n2024-03-05,DEVOLUCION,-45.00\n2024-03-06,AJUSTE,0.00\n");
    // The charge as a card's file reads it is already stored.
    const QString storedCharge = ImportPipeline().process(file, {}, AccountType::credit).states[0].id();
    const ImportPipeline::ProcessResult read = ImportPipeline().process(file, { storedCharge });
    ImportReviewViewModel review(read, file, *container, settings);
    ServicesLookup::hand(review, rates);
    // As many positive amounts as negative ones: asked, and read as the account reads them
    // until answered.
    EXPECT_TRUE(review.asksAmountDirection());
    ASSERT_EQ(review.accountPicker()->options().first(), QStringLiteral("Débito"));
    EXPECT_EQ(subtitles(review),
        (QStringList { QStringLiteral("4 mar 2024 · $120.00"), QStringLiteral("5 mar 2024 · -$45.00"), QStringLiteral("6 mar 2024 · $0.00") }));
    EXPECT_EQ(review.selectedCount(), 3);

    review.setSelected(2, false);
    QSignalSpy reset(review.rows(), &QAbstractItemModel::modelReset);
    review.accountPicker()->setIndex(1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(subtitles(review),
        (QStringList { QStringLiteral("4 mar 2024 · -$120.00"), QStringLiteral("5 mar 2024 · $45.00"), QStringLiteral("6 mar 2024 · $0.00") }));
    EXPECT_TRUE(review.amountsAreCharges());
    EXPECT_EQ(review.states()[0].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_FALSE(review.states()[0].isSelected);
    EXPECT_FALSE(review.states()[2].isSelected) << "the person's switch stays";
    EXPECT_EQ(review.selectedCount(), 1);

    // Back to the debit account: read as the file says again.
    review.accountPicker()->setIndex(0);
    EXPECT_EQ(review.states()[0].duplicateStatus, DuplicateStatus::unique);
    EXPECT_EQ(review.states()[0].transaction->transactionType, QStringLiteral("Ingreso"));

    // A type column decides whatever the account.
    const QString typed = writeFile(home.path() + QStringLiteral("/tipo.csv"),
        "Fecha,Concepto,Monto,Tipo\n2024-03-04,NOMINA,1500.00,Abono\n2024-03-05,RENTA,800.00,Cargo\n");
    ImportReviewViewModel named(ImportPipeline().process(typed, {}), typed, *container, settings);
    ServicesLookup::hand(named, rates);
    named.accountPicker()->setIndex(1);
    EXPECT_EQ(subtitles(named), (QStringList { QStringLiteral("4 mar 2024 · $1,500.00"), QStringLiteral("5 mar 2024 · -$800.00") }));
}

// An all-positive file asks which way its amounts go, read as charges until answered; the
// answer turns them and is what the writer stores.
TEST_F(ImportReview, AllPositiveAmountsAskTheirDirection)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    const QString file = testing_support::fixturePath(QStringLiteral("import/us-positive-charges.csv"));
    ImportReviewViewModel review(ImportPipeline().process(file, {}), file, *container, settings);
    ServicesLookup::hand(review, rates);
    EXPECT_TRUE(review.asksAmountDirection());
    EXPECT_EQ(review.amountDirectionQuestion(), QStringLiteral("¿Los montos positivos de este archivo son cargos o abonos?"));
    EXPECT_TRUE(review.amountsAreCharges());
    EXPECT_EQ(subtitles(review).first(), QStringLiteral("4 mar 2024 · -$84.12"));
    review.setAmountsAreCharges(false);
    EXPECT_FALSE(review.amountsAreCharges());
    EXPECT_EQ(subtitles(review).first(), QStringLiteral("4 mar 2024 · $84.12"));
    review.accountPicker()->setIndex(0);

    int written = -1;
    QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&](int n) { written = n; });
    review.startImport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written >= 0; }, 10000));
    EXPECT_EQ(written, 3);
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("reader"), storePath() });
    int incomes = 0;
    for (const FinanceTransaction* t : reader->mainContext().fetch<FinanceTransaction>())
        incomes += t->type() == TransactionType::income ? 1 : 0;
    EXPECT_EQ(incomes, 3) << "the three deposits, beside the charge the fixture stores";
}

// A file whose amounts are mostly positive, with no column or card word to tell their
// direction, asks it like an all-positive one: charges until answered, two of its rows written
// out under each answer. A zero turns with the rest. A mostly negative file asks nothing.
TEST_F(ImportReview, MostlyPositiveAmountsAskTheirDirectionWithTwoRowsUnderEachAnswer)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    const QString file = writeFile(home.path() + QStringLiteral("/estado.csv"),
        "Fecha;Descripcion;Importe\n03/03/2024;SUPERMERCADO LA COMER;+00000000845.30\n07/03/2024;CUOTA ANUAL;+00000000000.00\n"
        "12/03/2024;PAGO RECIBIDO GRACIAS;-00000003000.00\n18/03/2024;UBER EATS;+00000000236.40\n");
    ImportReviewViewModel review(ImportPipeline().process(file, {}), file, *container, settings);
    ServicesLookup::hand(review, rates);
    ASSERT_TRUE(review.asksAmountDirection());
    EXPECT_TRUE(review.amountsAreCharges());
    EXPECT_EQ(review.chargeExamples(),
        (QStringList { QStringLiteral("SUPERMERCADO LA COMER · 3 mar 2024 · -\u2060$845.30"), QStringLiteral("UBER EATS · 18 mar 2024 · -\u2060$236.40") }));
    EXPECT_EQ(review.depositExamples(),
        (QStringList { QStringLiteral("SUPERMERCADO LA COMER · 3 mar 2024 · $845.30"), QStringLiteral("UBER EATS · 18 mar 2024 · $236.40") }));
    const auto types = [&] {
        QStringList out;
        for (const ImportTransactionReviewState& state : review.states())
            out.append(state.transaction->transactionType);
        return out;
    };
    EXPECT_EQ(types(), (QStringList { QStringLiteral("Gasto"), QStringLiteral("Gasto"), QStringLiteral("Ingreso"), QStringLiteral("Gasto") }));
    review.setAmountsAreCharges(false);
    EXPECT_EQ(types(), (QStringList { QStringLiteral("Ingreso"), QStringLiteral("Ingreso"), QStringLiteral("Gasto"), QStringLiteral("Ingreso") }));
    review.setAmountsAreCharges(true);
    EXPECT_EQ(types()[1], QStringLiteral("Gasto"));

    const QString checking = writeFile(home.path() + QStringLiteral("/cheques.csv"),
        "Fecha;Descripcion;Importe\n03/03/2024;RENTA;-8500.00\n07/03/2024;NOMINA;15000.00\n12/03/2024;LUZ;-412.00\n");
    ImportReviewViewModel signedFile(ImportPipeline().process(checking, {}), checking, *container, settings);
    ServicesLookup::hand(signedFile, rates);
    EXPECT_FALSE(signedFile.asksAmountDirection());
    EXPECT_TRUE(signedFile.chargeExamples().isEmpty());
}

// The account question starts at the account the same layout went into last, else at none,
// with "Importar" off until the person picks. The review placeholder is never offered, and
// the new account's proposed name is one no account has.
TEST_F(ImportReview, TheAccountQuestionStartsAtTheAccountTheLayoutWentIntoLast)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    auto* review = ctx().insert(new FinanceAccount(QStringLiteral("Por Revisar"), AccountType::cash));
    review->icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
    ctx().insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit));
    ctx().insert(new FinanceAccount(QStringLiteral("cuenta importada"), AccountType::debit));
    ASSERT_TRUE(ctx().save());
    const QByteArray rows = "\n2024-03-04,RENTA,-800.00\n2024-03-05,NOMINA,9000.00\n";
    const QString file = writeFile(home.path() + QStringLiteral("/marzo.csv"), "Fecha,Concepto,Monto" + rows);
    const QStringList offered { QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("cuenta importada"),
        QStringLiteral("Crear cuenta") };
    {
        ImportReviewViewModel first(ImportPipeline().process(file, {}), file, *container, settings);
        ServicesLookup::hand(first, rates);
        ImportAccountPicker& picker = *first.accountPicker();
        EXPECT_EQ(picker.options(), offered);
        EXPECT_EQ(picker.index(), -1);
        EXPECT_FALSE(first.canImport());
        EXPECT_EQ(picker.newAccountName(), QStringLiteral("Cuenta Importada 2"));
        picker.setIndex(1);
        ASSERT_TRUE(first.canImport());
        bool done = false;
        QObject::connect(&first, &ImportReviewViewModel::importSucceeded, [&done] { done = true; });
        first.startImport();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    }
    // April's file of the same layout, on the other road's reading too.
    const QString april = writeFile(home.path() + QStringLiteral("/abril.csv"), "Fecha,Concepto,Monto\n2024-04-04,RENTA,-800.00\n");
    ImportReviewViewModel again(ImportPipeline().process(april, {}), april, *container, settings);
    ServicesLookup::hand(again, rates);
    EXPECT_EQ(again.accountPicker()->index(), 1);
    EXPECT_EQ(again.accountPicker()->chosenName(), QStringLiteral("Banco Nómina"));
    EXPECT_TRUE(again.canImport());
    ImportAccountPicker mapped;
    mapped.load(ctx(), ImportPipeline().analyzeFile(april).headers, settings);
    EXPECT_EQ(mapped.chosenName(), QStringLiteral("Banco Nómina"));

    const QString other = writeFile(home.path() + QStringLiteral("/otro.csv"), "Fecha,Descripción,Importe" + rows);
    ImportReviewViewModel another(ImportPipeline().process(other, {}), other, *container, settings);
    ServicesLookup::hand(another, rates);
    EXPECT_EQ(another.accountPicker()->index(), -1);
    EXPECT_FALSE(another.canImport());
}

// A file stored in a debit account, read again for a card account: each row's amount turns
// around, so no fingerprint matches, but each looks like a stored movement of another account
// and type. Those rows come switched off, naming the stored movement; back in the first
// account they are its exact duplicates again. A file whose rows are all stored says so.
TEST_F(ImportReview, RowsLikeAStoredMovementOfAnotherAccountAreOffAndNameIt)
{
    ctx().insert(new FinanceAccount(QStringLiteral("Cuenta Importada"), AccountType::debit));
    ctx().insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit));
    ASSERT_TRUE(ctx().save());
    const QString file = testing_support::fixturePath(QStringLiteral("import/mx-imported-into-another-account.csv"));
    const auto pick = [](ImportAccountPicker& picker, const QString& name) { picker.setIndex(int(picker.options().indexOf(name))); };
    {
        ImportReviewViewModel first(ImportPipeline().process(file, {}), file, *container, settings);
        ServicesLookup::hand(first, rates);
        pick(*first.accountPicker(), QStringLiteral("Cuenta Importada"));
        EXPECT_EQ(first.selectedCount(), 4);
        EXPECT_TRUE(first.storedNotice().isEmpty());
        bool done = false;
        QObject::connect(&first, &ImportReviewViewModel::importSucceeded, [&done] { done = true; });
        first.startImport();
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
    }
    FinanceImportActor actor(*container, rates);
    ImportPipeline::ProcessResult again = ImportPipeline().process(file, actor.fetchExistingHashes().result());
    again.lookalikes = actor.fetchStoredLookalikes().result();
    ImportReviewViewModel review(again, file, *container, settings);
    ServicesLookup::hand(review, rates);
    ImportReviewRowsModel& rows = *review.rows();
    const auto badges = [&rows] {
        QStringList out;
        for (int row = 0; row < rows.rowCount(); ++row)
            out.append(rows.data(rows.index(row), ImportReviewRowsModel::badgeRole).toString());
        return out;
    };
    const QString stored = QStringLiteral("Duplicado Exacto (ya existe)");
    pick(*review.accountPicker(), QStringLiteral("Cuenta Importada"));
    EXPECT_EQ(badges(), QStringList(4, stored));
    EXPECT_EQ(review.storedNotice(), QStringLiteral("Los 4 movimientos ya estaban registrados."));

    pick(*review.accountPicker(), QStringLiteral("Tarjeta Oro"));
    const QString expense = QStringLiteral("Posible Duplicado: ya está en Cuenta Importada como gasto");
    EXPECT_EQ(badges(), (QStringList { expense, expense, QStringLiteral("Posible Duplicado: ya está en Cuenta Importada como ingreso"), expense }));
    EXPECT_EQ(review.selectedCount(), 0);
    EXPECT_TRUE(review.storedNotice().isEmpty());
    // The person may still switch one on.
    review.setSelected(2, true);
    EXPECT_EQ(review.selectedCount(), 1);
}

// A new account for the file starts as the kind its amounts' reading implies, on both roads (the
// onboarding's review and the settings' import screen): positive amounts read as charges make a
// card's statement, the other answer a debit account's. The person's answer moves it; a kind the
// person picked stays whatever is answered after, and the answer still reads the rows.
TEST_F(ImportReview, ANewAccountStartsAsTheKindTheAmountsDirectionImplies)
{
    const struct {
        const char* file;
        QStringList steps;
        bool card;
        bool charges;
    } cases[] = {
        // As many positive amounts as negative ones: asked, deposits until answered.
        { "mx-tarjeta-sin-pista.csv", {}, false, false },
        { "mx-tarjeta-sin-pista.csv", { QStringLiteral("Cargos") }, true, true },
        { "mx-tarjeta-sin-pista.csv", { QStringLiteral("Cargos"), QStringLiteral("Abonos") }, false, false },
        // Mostly positive: asked, charges until answered.
        { "mx-card-signed-padded.csv", {}, true, true },
        { "mx-card-signed-padded.csv", { QStringLiteral("Abonos") }, false, false },
        { "mx-card-signed-padded.csv", { QStringLiteral("Abonos"), QStringLiteral("Cargos") }, true, true },
        { "us-positive-charges.csv", {}, true, true },
        // Charge and deposit columns tell the direction: nothing is asked.
        { "banco-diciembre.csv", {}, false, false },
        // The person's pick of the kind holds.
        { "mx-tarjeta-sin-pista.csv", { QStringLiteral("Débito"), QStringLiteral("Cargos") }, false, true },
        { "mx-tarjeta-sin-pista.csv", { QStringLiteral("Cargos"), QStringLiteral("Débito") }, false, true },
        { "mx-card-signed-padded.csv", { QStringLiteral("Tarjeta de Crédito"), QStringLiteral("Abonos") }, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.steps.join(QStringLiteral(", ")).toStdString());
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + QString::fromLatin1(c.file));
        const auto answer = [&](ImportAccountPicker& picker, const std::function<void(bool)>& answerCharges) {
            for (const QString& step : c.steps) {
                if (step == QStringLiteral("Cargos") || step == QStringLiteral("Abonos"))
                    answerCharges(step == QStringLiteral("Cargos"));
                else
                    picker.setNewAccountIsCard(step == QStringLiteral("Tarjeta de Crédito"));
            }
        };

        ImportReviewViewModel onboarding(ImportPipeline().process(path, {}), path, *container, settings);
        ServicesLookup::hand(onboarding, rates);
        ImportAccountPicker& picker = *onboarding.accountPicker();
        ASSERT_TRUE(picker.createsAccount());
        answer(picker, [&](bool charges) { onboarding.setAmountsAreCharges(charges); });
        EXPECT_EQ(picker.newAccountIsCard(), c.card) << "onboarding";
        EXPECT_EQ(onboarding.amountsAreCharges(), c.charges) << "onboarding";

        ImportMappingModel screen(path, ImportPipeline().analyzeFile(path));
        ImportAccountPicker& screenPicker = *screen.accountPicker();
        screenPicker.setAccounts({});
        ASSERT_TRUE(screenPicker.createsAccount());
        answer(screenPicker, [&](bool charges) { screen.setAmountsAreCharges(charges); });
        EXPECT_EQ(screenPicker.newAccountIsCard(), c.card) << "settings";
        EXPECT_EQ(screen.importConfig().positiveIsCharge, c.charges) << "settings";
        ImportBatch batch;
        screen.applyAccount(batch);
        EXPECT_EQ(batch.newAccountType, c.card ? AccountType::credit : AccountType::debit) << "settings";
    }
}

// A row's date and amount are set apart by " · ", so a charge's minus sign stays with its
// amount and no dash runs into it, in Spanish and English and in the account's currency too.
TEST(ImportReviewRowText, TheDateAndTheAmountAreSetApartFromTheSign)
{
    struct Case {
        AppLanguage language;
        TransactionType type;
        const char* text;
    };
    const Date day = *Calendar(QStringLiteral("America/Mexico_City")).date(2026, 12, 3, 12);
    const Case cases[] = { { AppLanguage::Spanish, TransactionType::expense, "3 dic 2026 · -$1,299.00" },
        { AppLanguage::Spanish, TransactionType::income, "3 dic 2026 · $1,299.00" },
        { AppLanguage::English, TransactionType::expense, "Dec 3, 2026 · -MX$1,299.00" } };
    testing_support::TestLanguage language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        language.setLanguage(c.language);
        const QString text = ImportReviewRowsModel::subtitle(day, c.type, 1299, QStringLiteral("MXN"));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_FALSE(text.contains(QStringLiteral(" - "))) << text.toStdString();
        // Shown in the account's currency with the file's amount beside it.
        const QString converted = ImportReviewRowsModel::subtitle(
            day, c.type, 100, QStringLiteral("USD"), QStringLiteral("MXN"), { { QStringLiteral("USD"), 1 }, { QStringLiteral("MXN"), 20 } });
        EXPECT_FALSE(converted.contains(QStringLiteral(" - "))) << converted.toStdString();
    }
    language.setLanguage(AppLanguage::System);
}
