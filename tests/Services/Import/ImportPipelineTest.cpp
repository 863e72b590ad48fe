/*
 * Runs the import pipeline on small files written to a temporary directory and checks the
 * movements, duplicate marks and errors that come out. Tests that expect a failure mostly go
 * through one helper, which runs process() and returns the exception for its kind and text to be
 * checked. Duplicate tests run the pipeline twice: the first run supplies import hashes, and the
 * second receives some of them as already stored. Hashes may also arrive through a future, which
 * the tests fill late or make fail. The mapping test works on rows in memory and needs no file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include <QException>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>

#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Services/Import/ImportRowsFixture.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Support/TestEnvironment.h"

namespace {

using Field = ImportableField;

using import_fixture::mappingOf;
using import_fixture::messages;

// A fresh fixture is built for each test, so tests can reuse a name such as moves.csv without
// seeing each other's file.
class ImportPipelineTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged, with no text conversion, and replaces a file of the same name.
    // The QFile closes as it leaves scope, so the content is flushed before the caller uses the
    // path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Returns a copy of the E that process() throws. E is caught first, since one that is also a
    // std::exception would otherwise land in the second handler. With another std::exception, or
    // with no error at all, there is no E to return, so the helper records a failure and leaves by
    // throwing, which ends the test.
    template<class E>
    E processError(const QString& path, const QSet<QString>& hashes = {})
    {
        try {
            ImportPipeline(testing_support::importCrew()).process(path, hashes);
        } catch (const E& error) {
            return error;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "unexpected error: " << other.what();
            throw;
        }
        ADD_FAILURE() << "no error";
        throw std::logic_error("no error");
    }

    // Deletes the directory and its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(ImportPipelineTest, EmptyFilesFailOnBothRoads)
{
    // One file holds nothing but blanks and line breaks, the other a header with no row under it;
    // both count as empty.
    for (const QByteArray& bytes : { QByteArray("  \n\n \n"), QByteArray("Fecha,Concepto,Monto\n") }) {
        const QString path = write(QStringLiteral("empty.csv"), bytes);
        EXPECT_EQ(processError<ImportPipelineError>(path).kind(), ImportPipelineError::Kind::emptyFile);
        // The helper runs process() only, so the analyzeFile() road needs its own try block.
        try {
            ImportPipeline(testing_support::importCrew()).analyzeFile(path);
            ADD_FAILURE() << "analyzeFile accepted " << bytes.constData();
        } catch (const ImportPipelineError& error) {
            EXPECT_EQ(error.kind(), ImportPipelineError::Kind::emptyFile);
            EXPECT_EQ(error.errorDescription(), QStringLiteral("El archivo seleccionado está vacío o no contiene filas de datos."));
        }
    }
}

TEST_F(ImportPipelineTest, BadFilesGiveOneClearErrorEach)
{
    // The file has neither a date nor an amount column, and the details name both the missing
    // columns and those the file does have.
    const auto missing = processError<ImportPipelineError>(write(QStringLiteral("cols.csv"), "Concepto,Otra\nTacos,x\n"));
    EXPECT_EQ(missing.kind(), ImportPipelineError::Kind::missingRequiredColumns);
    EXPECT_EQ(missing.details(), QStringLiteral("Faltan: Fecha, Monto / Importe. Columnas del archivo: Concepto, Otra."));
    EXPECT_EQ(missing.errorDescription(), QStringLiteral("No se pudieron identificar las columnas requeridas.\n") + missing.details());

    // All five rows have a bad amount: sampleIssues() keeps the five messages, while the
    // description lists the first three.
    const auto numbers = processError<ImportPipelineError>(write(QStringLiteral("numbers.csv"),
        "Fecha,Concepto,Monto\n2026-03-01,a,x\n2026-03-02,b,y\n2026-03-03,c,z\n2026-03-04,d,w\n2026-03-05,e,v\n"));
    EXPECT_EQ(numbers.kind(), ImportPipelineError::Kind::noValidRows);
    EXPECT_EQ(numbers.sampleIssues().size(), 5);
    EXPECT_EQ(numbers.errorDescription(),
        QStringLiteral("No se pudo interpretar ninguna transacción válida.\n• Fila 1: Monto inválido: x\n• Fila 2: Monto inválido: y\n• Fila 3: Monto inválido: z"));

    // The date is well formed but February has no day 30. It is refused, not moved into March.
    const auto dates = processError<ImportPipelineError>(write(QStringLiteral("dates.csv"), "Fecha,Concepto,Monto\n2026-02-30,a,1\n"));
    EXPECT_EQ(dates.sampleIssues(), QStringList { QStringLiteral("No se pudo interpretar la fecha: 2026-02-30") });

    // The same leading bytes give two errors: under .xlsx the extension is refused, while under
    // .csv the content is.
    EXPECT_EQ(processError<FileDecoderError>(write(QStringLiteral("book.xlsx"), "PK\x03\x04")).kind(), FileDecoderError::Kind::invalidExtension);
    EXPECT_EQ(processError<FileDecoderError>(write(QStringLiteral("zip.csv"), "PK\x03\x04 data")).kind(), FileDecoderError::Kind::binaryOrUnsupportedFormat);
    EXPECT_EQ(processError<FileDecoderError>(write(QStringLiteral("quote.csv"), "Fecha,Concepto,Monto\n2026-03-01,\"abierta,1\n")).kind(),
        FileDecoderError::Kind::unclosedQuote);
    // One field of 200,000 characters makes a single line longer than the decoder accepts.
    EXPECT_EQ(processError<FileDecoderError>(write(QStringLiteral("long.csv"), "Fecha,Concepto,Monto\n2026-03-01," + QByteArray(200'000, 'a') + ",1\n"))
                  .kind(),
        FileDecoderError::Kind::lineTooLong);
}

TEST_F(ImportPipelineTest, ProcessNumbersRowsFromOneAndMarksDuplicates)
{
    // Two identical movements and one bad amount: the first two become states, the third only an
    // issue. The header is not counted, so the bad row is number 3.
    const QString path = write(QStringLiteral("moves.csv"), "Fecha,Concepto,Monto\n2026-03-01,Tacos,-50\n2026-03-01,Tacos,-50\n2026-03-02,Mala,abc\n");
    const auto first = ImportPipeline(testing_support::importCrew()).process(path, {});
    ASSERT_EQ(first.states.size(), 2);
    EXPECT_EQ(first.result.transactions[0].sourceRowNumber, 1);
    EXPECT_TRUE(first.states[0].isSelected);
    EXPECT_EQ(first.states[0].duplicateStatus, DuplicateStatus::unique);
    // A repeat inside the file is left unselected as a potential duplicate, while its first
    // occurrence stays selected as unique.
    EXPECT_FALSE(first.states[1].isSelected);
    EXPECT_EQ(first.states[1].duplicateStatus, DuplicateStatus::potentialDuplicate);
    EXPECT_EQ(messages(first.result.issues), QStringList { QStringLiteral("3: Monto inválido: abc") });

    // Storing the one hash turns both rows into exact duplicates, because identical rows share it.
    // The first row is no longer selected either.
    const auto again = ImportPipeline(testing_support::importCrew()).process(path, { first.result.transactions[0].importHash });
    for (const auto& state : again.states) {
        EXPECT_FALSE(state.isSelected);
        EXPECT_EQ(state.duplicateStatus, DuplicateStatus::exactDuplicate);
    }
}

TEST_F(ImportPipelineTest, HashesStillBeingFetchedMarkTheSameDuplicatesAndAFailedFetchThrows)
{
    const QString path = write(QStringLiteral("moves.csv"), "Fecha,Concepto,Monto\n2026-03-01,Tacos,-50\n2026-03-02,Pan,-20\n");
    const auto first = ImportPipeline(testing_support::importCrew()).process(path, {});
    ASSERT_EQ(first.states.size(), 2);
    // Only the second movement counts as stored, so the two states must end with different marks.
    const QSet<QString> stored { first.result.transactions[1].importHash };
    const auto expected = ImportPipeline(testing_support::importCrew()).process(path, stored);

    QPromise<QSet<QString>> fetch;
    fetch.start();
    std::thread store([&] {
        // The pause makes it likely that the pipeline is already waiting when the hashes arrive.
        // The marks must come out the same whichever is first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fetch.addResult(stored);
        fetch.finish();
    });
    const auto awaited = ImportPipeline(testing_support::importCrew()).processAwaitingHashes(path, fetch.future());
    // Joined before the ASSERT, which can return from the test: destroying a std::thread that is
    // still joinable ends the program. The thread also uses fetch and stored by reference.
    store.join();
    ASSERT_EQ(awaited.states.size(), expected.states.size());
    for (qsizetype i = 0; i < awaited.states.size(); ++i) {
        EXPECT_EQ(awaited.states[i].isSelected, expected.states[i].isSelected) << i;
        EXPECT_EQ(awaited.states[i].duplicateStatus, expected.states[i].duplicateStatus) << i;
    }
    // Checks the mark itself as well, since two runs that both missed the stored hash would also
    // agree with each other.
    EXPECT_EQ(awaited.states[1].duplicateStatus, DuplicateStatus::exactDuplicate);

    QPromise<QSet<QString>> failing;
    failing.start();
    failing.setException(std::make_exception_ptr(std::runtime_error("store unreadable")));
    failing.finish();
    // The fetch's own exception type must reach the caller, rather than the import going on as if
    // no hashes were stored.
    EXPECT_THROW(ImportPipeline(testing_support::importCrew()).processAwaitingHashes(path, failing.future()), std::runtime_error);
}

// A fetch on a pool that ran out of memory fails with std::bad_alloc, or with it wrapped in the
// pool's QUnhandledException (empty when even that could not be kept): each is the pipeline's
// out-of-memory error, never the wrapper. What the wrapper holds otherwise comes out as it was.
TEST_F(ImportPipelineTest, AFetchThatRanOutOfMemoryGivesTheOutOfMemoryError)
{
    const QString path = write(QStringLiteral("moves.csv"), "Fecha,Concepto,Monto\n2026-03-01,Tacos,-50\n");
    // The future has already failed when the pipeline receives it, so the error is met without any
    // waiting and leaves through this lambda.
    const auto failedWith = [&](std::exception_ptr failure) {
        QPromise<QSet<QString>> fetch;
        fetch.start();
        fetch.setException(failure);
        fetch.finish();
        ImportPipeline(testing_support::importCrew()).processAwaitingHashes(path, fetch.future());
    };
    const std::exception_ptr outOfMemory[] = {
        std::make_exception_ptr(std::bad_alloc()),
        std::make_exception_ptr(QUnhandledException(std::make_exception_ptr(std::bad_alloc()))),
        std::make_exception_ptr(QUnhandledException()),
    };
    for (size_t i = 0; i < std::size(outOfMemory); ++i) {
        try {
            failedWith(outOfMemory[i]);
            ADD_FAILURE() << i << ": no error";
        } catch (const ImportPipelineError& e) {
            EXPECT_EQ(e.kind(), ImportPipelineError::Kind::outOfMemory) << i;
            EXPECT_TRUE(e.errorDescription().startsWith(QStringLiteral("No hay memoria suficiente"))) << i;
        } catch (...) {
            // A bare std::bad_alloc or a wrapper that came through untranslated would end up here.
            ADD_FAILURE() << i << ": another exception";
        }
    }
    EXPECT_THROW(failedWith(std::make_exception_ptr(QUnhandledException(std::make_exception_ptr(std::runtime_error("store unreadable"))))),
        std::runtime_error);
}

TEST_F(ImportPipelineTest, TextInOtherEncodingsIsReadAndOtherFormatsAreNamed)
{
    // Windows-1252 bytes for "Café".
    const auto latin = ImportPipeline(testing_support::importCrew()).process(write(QStringLiteral("cp.csv"), "Fecha,Concepto,Monto\n2026-03-01,Caf\xe9,-12\n"), {});
    ASSERT_EQ(latin.result.transactions.size(), 1);
    // In UTF-8 the byte E9 opens a three-byte sequence, but a comma follows it, so the file cannot
    // be read as UTF-8.
    EXPECT_EQ(latin.result.transactions[0].title, QStringLiteral("Café"));
    // The file has no type column: the expense comes from the minus sign of -12.
    EXPECT_EQ(latin.result.transactions[0].transactionType, QStringLiteral("Gasto"));

    // The movements-only road names JSON and XML, whatever the file is called.
    const auto json = processError<ImportPipelineError>(write(QStringLiteral("m.json"), "[\n{\"fecha\": \"2026-03-01\", \"monto\": 5}\n]\n"));
    EXPECT_EQ(json.kind(), ImportPipelineError::Kind::wrongFormat);
    EXPECT_TRUE(json.errorDescription().startsWith(QStringLiteral("El archivo es JSON, no CSV"))) << json.what();
    // This name says CSV, so only the content can give XML away.
    const auto xml = processError<ImportPipelineError>(write(QStringLiteral("m.csv"), "<movs><m><monto>5</monto></m></movs>\n"));
    EXPECT_TRUE(xml.errorDescription().startsWith(QStringLiteral("El archivo es XML, no CSV"))) << xml.what();
}

TEST(ImportPipeline, ApplyMappingDropsOnlyStoredRecords)
{
    const auto mapping = mappingOf(ImportEntityType::category, { Field::categoryName });
    // The null name in the last row gives the single issue; the other three rows become records.
    const ImportRows rows { { QStringLiteral("Casa") }, { QStringLiteral("Casa") }, { QStringLiteral("Super") }, { QString() } };
    const auto all = ImportPipeline(testing_support::importCrew()).applyMapping(rows, mapping, {});
    ASSERT_EQ(all.records.size(), 3) << "two identical rows both come back";
    EXPECT_EQ(all.issues.size(), 1);
    // Record 2 is "Super". With its hash stored, the two "Casa" records remain: applyMapping()
    // drops what is stored and leaves repeats within the file in place.
    const auto fresh = ImportPipeline(testing_support::importCrew()).applyMapping(rows, mapping, { all.records[2].importHash });
    ASSERT_EQ(fresh.records.size(), 2);
    EXPECT_EQ(fresh.records[0].fieldValues.at(Field::categoryName), QStringLiteral("Casa"));
    EXPECT_EQ(messages(fresh.issues), messages(all.issues)) << "a dropped record raises no issue";
}

} // namespace
