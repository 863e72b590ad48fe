/*
 * Drives ImportRunController through whole imports: a mapping model is built from in-memory
 * tables, the controller gets its services, a run or a review is started, and the event loop turns
 * until the background task has ended. Results are then checked on two sides, the alerts, texts
 * and signals the controller shows and the records read back from the database file. The fixture
 * owns the store on which the runs of one test build, so several tests import once to set the
 * scene and again to see duplicates recognised. The order is fixed: services are handed over
 * before start() or startReview(), and alerts and stored counts are read after the run has ended.
 * Expected texts are compared word for word, mostly in Spanish, so a change of wording in the
 * controller shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Persistence/ImportFileCopy.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using Kind = ImportEntityType;
using Field = ImportableField;

// Pairs a header with the field it is to feed. The position in the list matters as well: column i
// describes cell i of every row and is the i-th column assigned in screen().
struct Column {
    QString header;
    Field field;
};

// A table whose columns feed the given fields; `rows` holds its cells.
ImportTable tableOf(const QList<Column>& columns, const ImportRows& rows)
{
    // Cells are tied to headers by position alone and nothing here compares their lengths, so a
    // test must give its rows as many cells as it gives columns. A missing value is written as an
    // empty QString to keep the later cells in place.
    ImportTable t;
    for (const Column& c : columns)
        t.headers.append(c.header);
    t.rows = rows;
    return t;
}

// GoogleTest builds a new fixture object for each test, so stored rows carry over between the runs
// inside one test but the container is opened anew for the next one.
class ImportRun : public ::testing::Test {
protected:
    ImportRun()
    {
        // Opened in the constructor body, when home already exists and can give its path. The same
        // file name is used wherever a test opens a reader or the raw database; if it changes in
        // one place, the others would look at a different store.
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    }

    // The mapping screen's state for a file with these tables, each column mapped by hand.
    std::unique_ptr<ImportMappingModel> screen(const QString& file, FileFormat format,
        const std::map<ImportEntityType, std::pair<QList<Column>, ImportRows>>& tables)
    {
        // Stands in for the result of analysing a file, so no file is parsed: the path given to
        // the model may name nothing on disk, and the cells come straight from the tables.
        UniversalAnalysisResult a;
        a.config.fileFormat = format;
        for (const auto& [kind, content] : tables)
            a.availableEntityTables[kind] = tableOf(content.first, content.second);
        // Movements win as the detected kind when they are among the tables; otherwise the first
        // key of the map is taken. The map must therefore hold at least one table, since begin()
        // of an empty one cannot be dereferenced.
        a.detectedEntityType = tables.contains(Kind::transaction) ? ImportEntityType(Kind::transaction) : tables.begin()->first;
        // The headers and rows of the detected kind are repeated at the top level of the result,
        // so both views of the analysis agree with each other.
        a.headers = a.availableEntityTables[a.detectedEntityType].headers;
        a.dataRows = a.availableEntityTables[a.detectedEntityType].rows;
        auto model = std::make_unique<ImportMappingModel>(file, a);
        for (const auto& [kind, content] : tables) {
            // Any field the new model already has mapped is released first. Otherwise a guess made
            // from the headers could stay beside the columns assigned below, and a test would no
            // longer control what feeds each field.
            for (const FieldMapping& m : model->mappings(kind))
                if (m.targetField)
                    model->unassign(kind, *m.targetField);
            // The columns are taken to come in the order of the headers, which is what lets
            // columns[i] be matched with content.first[i].
            const QList<FileColumnInfo> columns = model->fileColumns(kind);
            for (int i = 0; i < content.first.size(); ++i)
                model->assign(kind, columns[i], content.first[i].field);
        }
        return model;
    }

    // Shorthand for the commonest case, a CSV with date, title and amount in that order. It has no
    // account column, which is why such movements end up under the account picked on the screen or
    // under "Cuenta Importada". Being static, it takes the fixture as an argument; tests pass
    // *this.
    static std::unique_ptr<ImportMappingModel> movementsScreen(ImportRun& test, const QString& file, const ImportRows& rows)
    {
        return test.screen(file, FileFormat::csv,
            { { Kind::transaction,
                { { { QStringLiteral("Fecha"), Field::date }, { QStringLiteral("Concepto"), Field::title }, { QStringLiteral("Monto"), Field::amount } },
                    rows } } });
    }

    // Makes rows that differ from each other and come out the same on every call with the same
    // arguments, which is what the duplicate tests rest on. movementRows(2) gives "Compra 1" for
    // 11 and "Compra 2" for 12; movementRows(3) repeats both and adds "Compra 3" for 13.
    static ImportRows movementRows(int count, int first = 1)
    {
        ImportRows rows;
        // The day is 1 + i % 28, so it stays within 1 to 28 and is a valid March date however many
        // rows are asked for: i = 27 gives day 28 and i = 28 goes back to "01". Titles and amounts
        // keep growing, so rows sharing a day still differ.
        for (int i = first; i < first + count; ++i)
            rows.append({ QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Compra %1").arg(i),
                QString::number(10 + i) });
        return rows;
    }

    // Waits on isRunning() and not on isImporting(), because a cancelled run stops importing at
    // once while its task is still winding down.
    static void waitForEnd(ImportRunController& run)
    {
        // qWaitFor keeps the event loop turning, which lets the task's queued reports reach the
        // controller; a plain sleep would block them. After 20 seconds the assertion fails, but it
        // returns from this helper only, and the calling test goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !run.isRunning(); }, 20000));
        // One more pass for events still queued when the run was seen to end, so the checks that
        // follow do not race with a late signal.
        QCoreApplication::processEvents();
    }

    // Hands the run its services, starts it and waits for its end.
    void runToEnd(ImportRunController& run)
    {
        // The services go in before start(), since the run works with them from then on. rates
        // belongs to the fixture and so outlives a controller local to a test.
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        run.start();
        waitForEnd(run);
    }

    // Counts the stored records of type T through a second container on the same file. The
    // fixture's own context could hold objects not yet saved or miss what another context wrote; a
    // new reader sees what was really committed. It is opened and dropped on each call, so no
    // earlier count lingers.
    template<class T>
    int storedCount()
    {
        auto reader = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("reader"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
        return int(reader->mainContext().fetch<T>().size());
    }

    // Declaration order matters here: members are built from top to bottom and destroyed in
    // reverse. rates takes settings, so settings comes first, and container is destroyed before
    // home, whose folder holds its database file.
    testing_support::TempHome home;
    AppSettings settings;
    ExchangeRateService rates { settings };
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
};

} // namespace

TEST_F(ImportRun, SeveralKindsAreWrittenInImportOrderUnderOneBatch)
{
    // The tables are given with the movements first on purpose: the order in which they are
    // written has to come from the importer, not from this list. "Nómina" and "Comida" appear both
    // in the movements and in their own tables, so links and duplicates can be checked.
    auto model = screen(QStringLiteral("/carpeta/datos.json"), FileFormat::json,
        {
            { Kind::transaction,
                { { { QStringLiteral("fecha"), Field::date }, { QStringLiteral("desc"), Field::title }, { QStringLiteral("monto"), Field::amount },
                      { QStringLiteral("cuenta"), Field::accountName }, { QStringLiteral("cat"), Field::categoryName } },
                    { { QStringLiteral("2026-03-01"), QStringLiteral("Café"), QStringLiteral("45.5"), QStringLiteral("Nómina"), QStringLiteral("Comida") },
                        { QStringLiteral("2026-03-02"), QStringLiteral("Súper"), QStringLiteral("820"), QStringLiteral("Nómina"), QStringLiteral("Comida") } } } },
            { Kind::category, { { { QStringLiteral("nombre"), Field::categoryName } }, { { QStringLiteral("Comida") } } } },
            { Kind::account,
                { { { QStringLiteral("nombre"), Field::accountName }, { QStringLiteral("tipo"), Field::accountType }, { QStringLiteral("moneda"), Field::currencyCode },
                      { QStringLiteral("saldo"), Field::initialBalance } },
                    { { QStringLiteral("Nómina"), QStringLiteral("Débito"), QStringLiteral("MXN"), QStringLiteral("1200") } } } },
        });
    ASSERT_TRUE(model->canImport());
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    // The button counts the rows of all the tables before anything runs: 2 movements, 1 category
    // and 1 account make 4.
    EXPECT_EQ(run.importButtonText(), QStringLiteral("Importar (4)"));
    // Both signals write to one list, so the check at the end covers their order as well as their
    // arguments.
    QStringList events;
    QObject::connect(&run, &ImportRunController::closeRequested, [&] { events.append(QStringLiteral("close")); });
    QObject::connect(&run, &ImportRunController::importSucceeded,
        [&](int count, const QStringList& kinds) { events.append(QString::number(count) + u':' + kinds.join(u',')); });

    run.start();
    // Read straight after start(), before the event loop turns: the state changes inside the call,
    // so the button is disabled before a second click could be handled.
    EXPECT_TRUE(run.isImporting());
    EXPECT_FALSE(run.canStart());
    waitForEnd(run);
    ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
    EXPECT_EQ(run.importedCount(), 4);
    EXPECT_EQ(run.successMessage(), QStringLiteral("Se importaron 4 registros en total correctamente."));
    EXPECT_EQ(run.progressText(), QStringLiteral("100%"));

    // The account came before its movements, so they link to it rather than to a new one.
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("reader"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    // Accounts and movements are fetched through this one context, so the same record is the same
    // object and the link can be compared by pointer further down. The reader has to stay alive as
    // long as those pointers are used.
    ModelContext& ctx = reader->mainContext();
    const QList<FinanceAccount*> accounts = ctx.fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0]->initialBalance, 1200);
    // Both movements name "Comida", and so does the category table; one stored category shows that
    // the three mentions were joined.
    EXPECT_EQ(storedCount<TransactionCategory>(), 1);
    const QList<FinanceTransaction*> movements = ctx.fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 2);
    EXPECT_EQ(movements[0]->importSource, QStringLiteral("JSON"));
    // The shared batch ID is what marks records as coming from one import.
    EXPECT_EQ(movements[0]->importBatchID, movements[1]->importBatchID);
    EXPECT_EQ(movements[0]->account.get(), accounts[0]);

    // Neither signal comes before the user confirms the alert. Then the screen is asked to close
    // first, and the caller hears the count and the kinds in the order they were imported, which
    // is not the order of the tables above.
    run.confirmSuccess();
    EXPECT_EQ(events, (QStringList { QStringLiteral("close"), QStringLiteral("4:Cuentas,Categorías,Movimientos") }));
}

TEST_F(ImportRun, OneKindNamesItAndTellsWhatWasLeftOut)
{
    // Two movements already in the store.
    {
        // Stores "Compra 1" and "Compra 2". The block drops this model and controller before the
        // second import, which meets the rows only through the store.
        auto first = movementsScreen(*this, QStringLiteral("a.csv"), movementRows(2));
        ImportRunController run(*first, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        run.start();
        waitForEnd(run);
        ASSERT_TRUE(run.showingSuccessAlert());
        EXPECT_EQ(run.successMessage(), QStringLiteral("Se importaron 2 movimientos correctamente."));
    }
    // Five rows with three outcomes: rows 1 and 2 are already stored, row 3 is new, and rows 4 and
    // 5 lack required cells. That gives 1 imported, 2 repeated and 2 left out.
    ImportRows rows = movementRows(3);
    rows.append({ QStringLiteral("2026-03-20"), QStringLiteral("Sin monto"), QString() });
    // With title and amount both empty, the row is still reported once, on a single line naming
    // both fields.
    rows.append({ QStringLiteral("2026-03-21"), QString(), QString() });
    auto model = movementsScreen(*this, QStringLiteral("b.csv"), rows);
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    run.start();
    waitForEnd(run);
    ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
    // Only rows written by this run count. The store ends with 3 movements, the 2 from before and
    // this one.
    EXPECT_EQ(run.importedCount(), 1);
    EXPECT_EQ(run.successMessage(),
        QStringLiteral("Se importó 1 movimiento correctamente.\n\nSe omitieron 2 filas:\n"
                       "Fila 4: Campos requeridos faltantes: Monto\n"
                       "Fila 5: Campos requeridos faltantes: Título / Nombre, Monto\n\n"
                       "2 registros ya estaban guardados y no se repitieron."));
    EXPECT_EQ(storedCount<FinanceTransaction>(), 3);
}

// The run's texts count in the app's language by its own plural rules, one row as one, and
// name the kind in that language.
TEST_F(ImportRun, CountsAreToldInTheAppsLanguage)
{
    testing_support::TestLanguage appLanguage;
    struct Case {
        AppLanguage language;
        int rows;
        QString imported;
        QString again;
    };
    const Case cases[] = {
        { AppLanguage::Spanish, 1, QStringLiteral("Se importó 1 movimiento correctamente."), QStringLiteral("El movimiento ya estaba registrado.") },
        { AppLanguage::Spanish, 5, QStringLiteral("Se importaron 5 movimientos correctamente."), QStringLiteral("Los 5 movimientos ya estaban registrados.") },
        { AppLanguage::English, 1, QStringLiteral("Successfully imported 1 transaction."), QStringLiteral("The transaction was already recorded.") },
        { AppLanguage::English, 5, QStringLiteral("Successfully imported 5 transactions."), QStringLiteral("The 5 transactions were already recorded.") },
    };
    // Moves on by the rows of each case, because all the cases share one store. The cases use rows
    // 1, 2 to 6, 7, and 8 to 12; an overlap would turn an expected import into a duplicate.
    int first = 1;
    for (const Case& c : cases) {
        // Set before the model and the controller are built, so the whole run happens in the
        // language under test.
        appLanguage.setLanguage(c.language);
        const ImportRows rows = movementRows(c.rows, first);
        first += c.rows;
        // The same rows are run twice. The first pass writes them and must give the imported text;
        // the second finds them all stored and must give the other one.
        for (const QString& expected : { c.imported, c.again }) {
            auto model = movementsScreen(*this, QStringLiteral("plural.csv"), rows);
            ImportRunController run(*model, *container);
            runToEnd(run);
            ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
            EXPECT_EQ(run.successMessage(), expected);
        }
    }
    appLanguage.setLanguage(AppLanguage::System);
}

// A row's amount is stored to its currency's minor unit; one that comes to nothing is left
// out, saying why, and never stored as 0.
TEST_F(ImportRun, AmountsAreStoredToTheCent)
{
    // 12.345 is kept as 12.35 and 820.994 as 820.99, while 0.001 rounds to zero cents and is
    // dropped, leaving 2 of 3 rows.
    const ImportRows rows { { QStringLiteral("2026-03-01"), QStringLiteral("Café"), QStringLiteral("12.345") },
        { QStringLiteral("2026-03-02"), QStringLiteral("Redondeo"), QStringLiteral("0.001") },
        { QStringLiteral("2026-03-03"), QStringLiteral("Súper"), QStringLiteral("820.994") } };
    auto model = movementsScreen(*this, QStringLiteral("cents.csv"), rows);
    ImportRunController run(*model, *container);
    runToEnd(run);
    ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
    EXPECT_EQ(run.importedCount(), 2);
    // Only the start of the reason is compared; what follows "queda en " is left open.
    EXPECT_TRUE(run.successMessage().contains(QStringLiteral("Fila 2: El monto 0.001 queda en "))) << run.successMessage().toStdString();
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("reader"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    QList<double> amounts;
    for (const FinanceTransaction* t : reader->mainContext().fetch<FinanceTransaction>())
        amounts.append(t->totalAmount);
    // Sorted so that the check does not depend on the order in which the store returns the
    // movements.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (QList<double> { 12.35, 820.99 }));
}

TEST_F(ImportRun, NothingToWriteIsAnErrorAndNothingNewIsSaid)
{
    struct Case {
        ImportRows rows;
        QString message;
    };
    // Date and title are there and the amount is empty, so exactly one reason is expected for each
    // such row.
    const QStringList bad { QStringLiteral("2026-03-01"), QStringLiteral("x"), QString() };
    const QString missing = QStringLiteral("Campos requeridos faltantes: Monto");
    // Four bad rows give only three lines in the message: the error lists the first three reasons
    // and stops. A single bad row gives a single line.
    const Case cases[] = {
        { { bad, bad, bad, bad },
            QStringLiteral("No se pudieron validar los registros:\n") + missing + u'\n' + missing + u'\n' + missing },
        { { bad }, QStringLiteral("No se pudieron validar los registros:\n") + missing },
    };
    for (const Case& c : cases) {
        auto model = movementsScreen(*this, QStringLiteral("c.csv"), c.rows);
        ImportRunController run(*model, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        run.start();
        waitForEnd(run);
        EXPECT_TRUE(run.showingErrorAlert());
        EXPECT_FALSE(run.isImporting());
        EXPECT_EQ(run.errorMessage(), c.message);
        // Dismissing the error has to bring the controller back to a state where it can start
        // again, so the user can correct the mapping and retry.
        run.dismissError();
        EXPECT_FALSE(run.showingErrorAlert());
        EXPECT_TRUE(run.canStart());
    }

    // Every row already stored: nothing new, told as such and not as an error; the caller
    // hears of no import.
    auto once = movementsScreen(*this, QStringLiteral("d.csv"), movementRows(2));
    ImportRunController first(*once, *container);
    ServicesLookup::hand(first, testing_support::importCrew());
    ServicesLookup::hand(first, rates);
    ServicesLookup::hand(first, testing_support::importCrew());
    first.start();
    waitForEnd(first);
    // A second controller on the same model sends the same rows again, so both are recognised as
    // stored.
    ImportRunController again(*once, *container);
    ServicesLookup::hand(again, testing_support::importCrew());
    ServicesLookup::hand(again, rates);
    ServicesLookup::hand(again, testing_support::importCrew());
    int told = 0;
    QObject::connect(&again, &ImportRunController::importSucceeded, [&told] { ++told; });
    again.start();
    waitForEnd(again);
    EXPECT_FALSE(again.showingErrorAlert());
    EXPECT_TRUE(again.showingSuccessAlert());
    EXPECT_EQ(again.successMessage(), QStringLiteral("Los 2 movimientos ya estaban registrados."));
    // The alert is confirmed as after a real import, yet importSucceeded stays silent because no
    // record was written.
    again.confirmSuccess();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(storedCount<FinanceTransaction>(), 2);

    // The same with lines that cannot be read, straight or through the review: still nothing
    // new and no error, and the lines left out are named as a run that writes names them.
    ImportRows pending = movementRows(2);
    // Inserted at index 1, this line becomes row 2 and the one appended below becomes row 4, so
    // unreadable lines sit between and after stored ones. The numbers in the message must be those
    // of the file, not those of a filtered list.
    pending.insert(1, { QStringLiteral("Pending"), QStringLiteral("Uber"), QStringLiteral("-18.40") });
    pending.append({ QStringLiteral("Pending"), QStringLiteral("Oxxo"), QStringLiteral("-35") });
    for (const bool reviewing : { false, true }) {
        auto model = movementsScreen(*this, QStringLiteral("g.csv"), pending);
        ImportRunController run(*model, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        reviewing ? run.startReview() : run.start();
        waitForEnd(run);
        // Holds for both roads: with no new record there is nothing to choose from, so
        // startReview() ends in the alert and opens no review.
        EXPECT_EQ(run.review(), nullptr);
        EXPECT_FALSE(run.showingErrorAlert()) << run.errorMessage().toStdString();
        ASSERT_TRUE(run.showingSuccessAlert());
        EXPECT_EQ(run.successTitle(), QStringLiteral("Nada nuevo que importar"));
        EXPECT_EQ(run.successMessage(),
            QStringLiteral("Los 2 movimientos ya estaban registrados.\n\nSe omitieron 2 filas:\n"
                           "Fila 2: Fecha inválida: Pending\nFila 4: Fecha inválida: Pending"));
    }
    EXPECT_EQ(storedCount<FinanceTransaction>(), 2);
}

// Rows that look like a stored movement (day, amount without sign, title) of the other sign
// come switched off in the review, naming it: the fingerprint, which carries the sign, does not
// match them.
TEST_F(ImportRun, TheReviewMarksRowsLikeAStoredMovementOfAnotherAccountOrSign)
{
    {
        auto first = movementsScreen(*this, QStringLiteral("a.csv"),
            { { QStringLiteral("2026-03-01"), QStringLiteral("Renta"), QStringLiteral("-8000") },
                { QStringLiteral("2026-03-03"), QStringLiteral("Nómina"), QStringLiteral("15000") } });
        ImportRunController run(*first, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        run.start();
        waitForEnd(run);
        ASSERT_TRUE(run.showingSuccessAlert());
    }
    // Adds a second account to pick. It is saved so that it is in the store before the runs below
    // read it.
    container->mainContext().insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    ASSERT_TRUE(container->mainContext().save());
    // One row for each outcome: "Renta" matches the stored -8000 except for its sign, "Nómina"
    // matches a stored movement exactly, and "Cine" is new.
    const ImportRows rows { { QStringLiteral("2026-03-01"), QStringLiteral("Renta"), QStringLiteral("8000") },
        { QStringLiteral("2026-03-03"), QStringLiteral("Nómina"), QStringLiteral("15000") },
        { QStringLiteral("2026-03-04"), QStringLiteral("Cine"), QStringLiteral("-120") } };
    const QString asExpense = QStringLiteral("Posible Duplicado: ya está en Cuenta Importada como gasto");
    const struct {
        QString account;
        QStringList badges;
    } cases[] = {
        { QStringLiteral("Cuenta Importada"), { asExpense, QStringLiteral("Duplicado Exacto (ya existe)"), QString() } },
        // The fingerprint of this road names no account: the same movement for another one is
        // stored already.
        { QStringLiteral("Ahorro"), { asExpense, QStringLiteral("Duplicado Exacto (ya existe)"), QString() } },
    };
    for (const auto& c : cases) {
        auto model = movementsScreen(*this, QStringLiteral("b.csv"), rows);
        ImportAccountPicker& picker = *model->accountPicker();
        // The accounts are loaded first, because the index set next is looked up among the options
        // they produce.
        picker.setAccounts(ImportAccountPicker::visibleAccounts(container->mainContext()));
        picker.setIndex(int(picker.options().indexOf(c.account)));
        ImportRunController run(*model, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        run.startReview();
        // Waits for the review itself and not for the end of the run, since the rows checked below
        // belong to it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() != nullptr; }, 20000)) << c.account.toStdString();
        ImportRecordReviewRows& shown = *run.review()->rows();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown.data(shown.index(i), ImportReviewRowsModel::badgeRole).toString(), c.badges[i]) << c.account.toStdString() << " " << i;
            // A row comes switched on exactly when it has no badge, so of the three only "Cine" is
            // selected.
            EXPECT_EQ(shown.data(shown.index(i), ImportReviewRowsModel::selectedRole).toBool(), c.badges[i].isEmpty()) << i;
        }
        EXPECT_EQ(run.review()->selectedCount(), 1);
    }
}

TEST_F(ImportRun, ProgressFollowsTheWriterInWholePercents)
{
    // 600 rows are enough for several progress reports: two full steps of 250 and a last one of
    // 100.
    auto model = movementsScreen(*this, QStringLiteral("e.csv"), movementRows(600));
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    QStringList texts;
    QObject::connect(&run, &ImportRunController::progressTextChanged, [&] { texts.append(run.progressText()); });
    run.start();
    // The whole list is compared, so a report for the start, a repeated text or a rounded value
    // (42% for 250 of 600) would fail as well.
    waitForEnd(run);
    // 250, 500 and 600 of 600, truncated.
    EXPECT_EQ(texts, (QStringList { QStringLiteral("41%"), QStringLiteral("83%"), QStringLiteral("100%") }));
}

TEST_F(ImportRun, CancelWritesNothingAndImportWaitsForTheTaskToEnd)
{
    auto model = movementsScreen(*this, QStringLiteral("f.csv"), movementRows(2000));
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    QSignalSpy progress(&run, &ImportRunController::importProgressChanged);
    run.start();
    // Called with no event loop turn in between, so the controller still counts the task as
    // running. Importing ends at once for the screen, but canStart() stays false until the task is
    // gone; otherwise two tasks could write to the store together.
    run.cancel();
    EXPECT_FALSE(run.isImporting());
    EXPECT_TRUE(run.isRunning());
    EXPECT_FALSE(run.canStart());
    // A second start while the cancelled task winds down does nothing.
    run.start();
    EXPECT_FALSE(run.isImporting());
    waitForEnd(run);
    EXPECT_TRUE(run.canStart());
    // A cancel is the user's own choice, so it ends with neither an error nor a success message.
    EXPECT_FALSE(run.showingErrorAlert());
    EXPECT_FALSE(run.showingSuccessAlert());
    // Only the start's reset to 0; nothing from the cancelled run.
    EXPECT_LE(progress.count(), 1);
    EXPECT_EQ(run.importProgress(), 0);
    EXPECT_EQ(storedCount<FinanceTransaction>(), 0);

    // Closing the screen cancels too.
    QSignalSpy closes(&run, &ImportRunController::closeRequested);
    // The same controller starts again after a cancelled run, which shows that the earlier cancel
    // does not stick to it.
    run.start();
    run.cancelAndClose();
    // Counted before waiting: the close request goes out inside cancelAndClose() and does not hold
    // the screen until the task has ended.
    EXPECT_EQ(closes.count(), 1);
    waitForEnd(run);
    EXPECT_FALSE(run.showingSuccessAlert());
    EXPECT_EQ(storedCount<FinanceTransaction>(), 0);
}

TEST_F(ImportRun, ACancelAfterTheWriteCommittedIsToldAsAnImport)
{
    auto model = movementsScreen(*this, QStringLiteral("f.csv"), movementRows(600));
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    // The last report arrives after the commit and before the task's end: cancel right there.
    QObject::connect(&run, &ImportRunController::importProgressChanged, [&] {
        // The last report is exactly 1.0, so comparing with == holds. The cancel comes from inside
        // the signal, while the controller is still handling that report.
        if (run.importProgress() == 1.0)
            run.cancel();
    });
    run.start();
    waitForEnd(run);
    EXPECT_EQ(storedCount<FinanceTransaction>(), 600);
    EXPECT_TRUE(run.showingSuccessAlert()) << "written records are never left untold";
    EXPECT_EQ(run.importedCount(), 600);
}

TEST_F(ImportRun, AFailedWriteLeavesTheStoreAsItWasAndTheFileInPlace)
{
    {
        // The block closes this raw connection before the run starts. The trigger makes the
        // database refuse "Compra 3", so the failure comes in the middle of the movements, with
        // earlier rows already inserted.
        SQLite::Database db((home.path() + QStringLiteral("/Cofrelo.sqlite")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'Compra 3' "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    QTemporaryDir picked;
    const QString source = picked.filePath(QStringLiteral("movimientos.csv"));
    // Creates an empty file, closed again when the temporary QFile goes away. Its content is not
    // needed, since the rows are given to the screen directly; only its presence on disk is under
    // test.
    QFile(source).open(QIODevice::WriteOnly);
    const QString copy = ImportFileCopy::copyIn(source);
    ASSERT_FALSE(copy.isEmpty());
    auto model = screen(copy, FileFormat::csv,
        { { Kind::account,
              { { { QStringLiteral("n"), Field::accountName }, { QStringLiteral("t"), Field::accountType }, { QStringLiteral("m"), Field::currencyCode },
                    { QStringLiteral("s"), Field::initialBalance } },
                  { { QStringLiteral("Ahorro"), QStringLiteral("Débito"), QStringLiteral("MXN"), QStringLiteral("10") } } } },
            { Kind::transaction,
                { { { QStringLiteral("Fecha"), Field::date }, { QStringLiteral("Concepto"), Field::title }, { QStringLiteral("Monto"), Field::amount } },
                    movementRows(5) } } });
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    run.start();
    waitForEnd(run);
    ASSERT_TRUE(run.showingErrorAlert());
    EXPECT_EQ(run.errorMessage(), QStringLiteral("No se pudieron guardar los datos importados. No se importó nada."));
    EXPECT_EQ(storedCount<FinanceTransaction>(), 0);
    // The account is imported before the movements, and RAISE(ABORT) by itself undoes only the
    // statement that failed. Finding no account shows that all the kinds are written in one
    // transaction and rolled back together.
    EXPECT_EQ(storedCount<FinanceAccount>(), 0);
    // The copy is kept after a failure, so the same import can be tried again.
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(ImportRun, OnlyTheAppsOwnCopyIsDeletedAfterASuccess)
{
    QTemporaryDir picked;
    const QString outside = picked.filePath(QStringLiteral("extracto.csv"));
    QFile(outside).open(QIODevice::WriteOnly);
    const QString copy = ImportFileCopy::copyIn(outside);
    ASSERT_TRUE(ImportFileCopy::isCopy(copy));
    EXPECT_FALSE(ImportFileCopy::isCopy(outside));
    // The copy keeps the original file name, so the user still recognises it on the screen.
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("extracto.csv"));

    auto fromCopy = movementsScreen(*this, copy, movementRows(1));
    ImportRunController first(*fromCopy, *container);
    ServicesLookup::hand(first, testing_support::importCrew());
    ServicesLookup::hand(first, rates);
    ServicesLookup::hand(first, testing_support::importCrew());
    first.start();
    waitForEnd(first);
    ASSERT_TRUE(first.showingSuccessAlert());
    EXPECT_FALSE(QFile::exists(copy));
    // The folder that held the copy goes with it, so repeated imports leave no empty folders
    // behind.
    EXPECT_FALSE(QDir(QFileInfo(copy).absolutePath()).exists());

    // Starts at 10, so "Compra 10" is new to the store and this is a real import, not a run that
    // finds a duplicate.
    auto fromOutside = movementsScreen(*this, outside, movementRows(1, 10));
    ImportRunController second(*fromOutside, *container);
    ServicesLookup::hand(second, testing_support::importCrew());
    ServicesLookup::hand(second, rates);
    ServicesLookup::hand(second, testing_support::importCrew());
    second.start();
    waitForEnd(second);
    ASSERT_TRUE(second.showingSuccessAlert());
    // This file belongs to the user; a successful import must leave it where it was.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(storedCount<FinanceTransaction>(), 2);
}

// The review before the writer: every record read, the stored one and the repeated one off
// with their badges, amounts signed as they count, the account named; nothing is stored until
// "Importar", and then only the selection.
TEST_F(ImportRun, TheReviewShowsTheRecordsAndWritesOnlyTheSelection)
{
    {
        auto first = movementsScreen(*this, QStringLiteral("a.csv"), { { QStringLiteral("2026-03-01"), QStringLiteral("Renta"), QStringLiteral("-8000") } });
        ImportRunController run(*first, *container);
        ServicesLookup::hand(run, testing_support::importCrew());
        ServicesLookup::hand(run, rates);
        ServicesLookup::hand(run, testing_support::importCrew());
        run.start();
        waitForEnd(run);
        ASSERT_TRUE(run.showingSuccessAlert());
    }
    // Five rows covering the cases: the first is already stored, the third repeats the second
    // within the file, the fourth is new, and the last has no amount and so does not become a
    // record.
    const ImportRows rows {
        { QStringLiteral("2026-03-01"), QStringLiteral("Renta"), QStringLiteral("-8000") },
        { QStringLiteral("2026-03-02"), QStringLiteral("Café"), QStringLiteral("-45.50") },
        { QStringLiteral("2026-03-02"), QStringLiteral("Café"), QStringLiteral("-45.50") },
        { QStringLiteral("2026-03-03"), QStringLiteral("Nómina"), QStringLiteral("15000") },
        { QStringLiteral("2026-03-04"), QStringLiteral("Sin monto"), QString() },
    };
    auto model = movementsScreen(*this, QStringLiteral("b.csv"), rows);
    ImportRunController run(*model, *container);
    ServicesLookup::hand(run, testing_support::importCrew());
    ServicesLookup::hand(run, rates);
    ServicesLookup::hand(run, testing_support::importCrew());
    QSignalSpy closes(&run, &ImportRunController::closeRequested);
    run.startReview();
    EXPECT_FALSE(run.isImporting()) << "a review is read without the progress view";
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() != nullptr; }, 20000));
    // The reading task has ended by the time the review is shown, and the store still holds just
    // the movement imported above.
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(storedCount<FinanceTransaction>(), 1);

    ImportRecordReview& review = *run.review();
    // Four of the five rows became records. Two are selected, the first "Café" and "Nómina"; the
    // stored "Renta" and the second "Café" come switched off.
    EXPECT_EQ(review.totalCount(), 4);
    EXPECT_EQ(review.selectedCount(), 2);
    EXPECT_EQ(review.warningCount(), 1);
    EXPECT_EQ(review.importButtonText(), QStringLiteral("Importar (2)"));
    EXPECT_EQ(review.accountName(), QStringLiteral("Cuenta Importada"));
    ImportRecordReviewRows& shown = *review.rows();
    ASSERT_EQ(shown.rowCount(), 4);
    const auto role = [&](int row, int r) { return shown.data(shown.index(row), r); };
    const QStringList subtitles { QStringLiteral("1 mar 2026 · -$8,000.00"), QStringLiteral("2 mar 2026 · -$45.50"),
        QStringLiteral("2 mar 2026 · -$45.50"), QStringLiteral("3 mar 2026 · $15,000.00") };
    const QStringList badges { QStringLiteral("Duplicado Exacto (ya existe)"), QString(), QStringLiteral("Posible Duplicado"), QString() };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(role(i, ImportReviewRowsModel::subtitleRole).toString(), subtitles[i]) << i;
        EXPECT_EQ(role(i, ImportReviewRowsModel::badgeRole).toString(), badges[i]) << i;
        EXPECT_EQ(role(i, ImportReviewRowsModel::selectedRole).toBool(), badges[i].isEmpty()) << i;
    }
    EXPECT_EQ(role(1, ImportReviewRowsModel::titleRole).toString(), QStringLiteral("Café"));

    // Back to the mapping writes nothing; a new review starts over.
    run.closeReview();
    // The references review and shown belong to the review dropped here and are not used again;
    // from this point the code asks run.review() afresh.
    EXPECT_EQ(run.review(), nullptr);
    EXPECT_TRUE(run.canStart());
    run.startReview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() != nullptr; }, 20000));
    // Turns on the repeated "Café" and turns off "Nómina". The count stays at 2, but the choice
    // differs from the default, so the result shows that the user's selection is what gets
    // written, possible duplicate included.
    run.review()->setSelected(2, true);
    run.review()->setSelected(3, false);
    // With a review open, start() takes its selection and drops it at once, then goes on as a
    // normal import with progress.
    run.start();
    EXPECT_EQ(run.review(), nullptr);
    EXPECT_TRUE(run.isImporting());
    waitForEnd(run);
    ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
    // The two "Café" rows are written. The message also tells of row 5 and of the stored "Renta",
    // but says nothing of "Nómina", which the user switched off.
    EXPECT_EQ(run.importedCount(), 2);
    EXPECT_EQ(run.successMessage(),
        QStringLiteral("Se importaron 2 movimientos correctamente.\n\nSe omitió 1 fila:\n"
                       "Fila 5: Campos requeridos faltantes: Monto\n\n"
                       "1 registro ya estaba guardado y no se repitió."));
    EXPECT_EQ(storedCount<FinanceTransaction>(), 3);
    // Neither going back from the review nor finishing the import asks the screen to close; that
    // waits for the success alert to be confirmed.
    EXPECT_EQ(closes.count(), 0);
}

// A file whose records are all stored says so without a review; one that gives none fails.
TEST_F(ImportRun, NothingToReviewEndsAtOnce)
{
    auto once = movementsScreen(*this, QStringLiteral("d.csv"), movementRows(2));
    ImportRunController first(*once, *container);
    ServicesLookup::hand(first, testing_support::importCrew());
    ServicesLookup::hand(first, rates);
    ServicesLookup::hand(first, testing_support::importCrew());
    first.start();
    waitForEnd(first);
    ImportRunController again(*once, *container);
    ServicesLookup::hand(again, testing_support::importCrew());
    ServicesLookup::hand(again, rates);
    ServicesLookup::hand(again, testing_support::importCrew());
    // waitForEnd() fits here, unlike in the tests that wait for review(): no review will appear,
    // so the end of the run is the only thing to wait for.
    again.startReview();
    waitForEnd(again);
    EXPECT_EQ(again.review(), nullptr);
    EXPECT_TRUE(again.showingSuccessAlert());
    EXPECT_EQ(again.successMessage(), QStringLiteral("Los 2 movimientos ya estaban registrados."));

    // The only row has no amount, so the file gives no record at all. That is an error, unlike the
    // case above, where records were read but all were stored.
    auto bad = movementsScreen(*this, QStringLiteral("e.csv"), { { QStringLiteral("2026-03-01"), QStringLiteral("x"), QString() } });
    ImportRunController none(*bad, *container);
    ServicesLookup::hand(none, testing_support::importCrew());
    ServicesLookup::hand(none, rates);
    ServicesLookup::hand(none, testing_support::importCrew());
    none.startReview();
    waitForEnd(none);
    EXPECT_EQ(none.review(), nullptr);
    EXPECT_TRUE(none.showingErrorAlert());
    EXPECT_EQ(storedCount<FinanceTransaction>(), 2);
}
