/*
 * Exercises the import's row reading from its threads up to finished records: work shared out over
 * a crew's threads, the rules that turn cell texts into amounts, currencies and sides, and the two
 * validators built on them. ImportValidator reads movements by detected columns and
 * UniversalImportValidator reads records by a field mapping, and several tests give both the same
 * rows and expect the same type, currency and fingerprint. Expected values often come from a
 * second route, such as the decimal type, TransactionHasher or the same rows read in pieces, so a
 * change to one route shows up as a difference. The slice tests make crews of their own, while the
 * validators borrow the one from testing_support::importCrew(). Expected instants assume the time
 * zone of the test environment.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#include "Platform/SyncJson.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/ImportRowsFixture.h"
#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValidator.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Services/Import/Validation/UniversalImportValidator.h"
#include "Support/TestEnvironment.h"

namespace {

using Field = ImportableField;

using import_fixture::blockOf;
using import_fixture::mappingOf;
using import_fixture::messages;

// MARK: Plain decimal text

// A slice whose thread could not set itself up (here or on a thread of its own) reads none of
// its rows there, and the run ends with that failure once every thread is joined.
TEST(ImportSlices, AThreadThatCannotSetUpReadsNothingAndTheRunFailsWithIt)
{
    // One crew serves all three failing runs, so a run that ended in an exception must leave its
    // threads fit for the next one. A crew made inside the loop would not show that.
    ImportCrew crew;
    for (const qsizetype failing : { 0, 1, 2 }) {
        std::array<std::atomic<int>, 3> read {};
        const auto run = [&] {
            return ImportSlices::run<int>(
                crew, 3,
                [&](qsizetype i) {
                    // Counters are atomic because slices may be read on different threads. They
                    // count calls, not just whether a call happened, so a slice read twice fails
                    // as surely as one skipped.
                    ++read[size_t(i)];
                    return int(i);
                },
                [&](qsizetype i) {
                    // The setting up is told which slice it is for and throws before that slice's
                    // reading starts. With failing = 1 the counters must end as 1, 0, 1: the two
                    // other slices are still read in full although the run as a whole fails.
                    if (i == failing)
                        throw std::bad_alloc();
                });
        };
        // The failure may arise on another thread, yet it has to reach the caller with its own
        // type, std::bad_alloc. The counters are looked at right afterwards, which relies on run()
        // not returning or throwing while a slice is still being read.
        EXPECT_THROW(run(), std::bad_alloc) << "slice " << failing;
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(read[size_t(i)], i == failing ? 0 : 1) << "slice " << i << ", failing " << failing;
    }
}

// Work cut into more stretches than slices: each stretch is read once, the first on the calling
// thread; each is joined on the calling thread, in order, only once it is read, while later
// ones may still be read; a stretch that fails is joined neither nor any after it, the run
// throws its failure, and every thread is done by then. Stretches of uneven lengths, so that
// threads take them in any order.
TEST(ImportSlices, StretchesAreReadOnceEachAndJoinedInOrderOnTheCallingThread)
{
    ImportCrew crew;
    // At least two slices are forced, so that a machine for which countFor gives one still shares
    // the stretches out between threads.
    const qsizetype slices = std::max<qsizetype>(2, ImportSlices::countFor(qsizetype(1) << 20, 1));
    // More stretches than slices is the condition the test is about: some thread then has to take
    // a second stretch. With equal numbers, the order in which free threads pick up work would go
    // untested.
    const qsizetype stretches = ImportSlices::stretchesFor(qsizetype(1) << 20, slices, 1);
    ASSERT_GT(stretches, slices);
    const std::thread::id caller = std::this_thread::get_id();
    // Takes a time that depends on the stretch number but not on chance. The volatile variable
    // keeps the loop from being optimised away, which would make all stretches equally short.
    const auto spin = [](qsizetype stretch) {
        // Uneven work, the same on every run.
        volatile std::uint64_t x = 0;
        // The remainder is taken before the multiplication, so the count runs from 0 to 12 times
        // 20000. As 7919 leaves 2 when divided by 13, stretch 0 does no turns, stretch 1 does
        // 40000, stretch 2 does 80000 and stretch 7, where 14 leaves 1, does 20000.
        for (qsizetype i = 0; i < (stretch * 7919) % 13 * 20000; ++i)
            x = x + std::uint64_t(i);
    };
    // The value -1 matches no stretch and gives the run without failure. The others fail the
    // stretch read on the caller, one in the middle and the very last, after which nothing is left
    // to join. With at least three stretches these are three different numbers.
    for (const qsizetype failing : { qsizetype(-1), qsizetype(0), stretches / 2, stretches - 1 }) {
        // Sized once and not grown, since atomics can be neither copied nor moved. Each stretch
        // has its own element, starting at zero.
        std::vector<std::atomic<int>> reads(static_cast<size_t>(stretches));
        std::vector<std::atomic<bool>> readDone(static_cast<size_t>(stretches));
        std::vector<qsizetype> joins;
        // These flags and the list of joins are plain variables, not atomics. That fits what is
        // being checked: the joins and the reading of stretch 0 all belong on the calling thread,
        // so no other thread should write here.
        bool joinedOnCaller = true;
        bool joinedBeforeRead = false;
        bool firstOnCaller = false;
        const auto run = [&] {
            ImportSlices::inStretches(
                crew, slices, stretches,
                [&](qsizetype stretch) {
                    ++reads[size_t(stretch)];
                    if (stretch == 0)
                        firstOnCaller = std::this_thread::get_id() == caller;
                    spin(stretch);
                    // The throw comes after the work, so other threads have had time to take later
                    // stretches by then. The reading has been counted, but the stretch is not
                    // marked as done.
                    if (stretch == failing)
                        throw std::runtime_error("stretch failed");
                    // Set last, past both the work and the throw. A join that sees it unset has
                    // therefore come too early or for a stretch that failed, and either sets
                    // joinedBeforeRead.
                    readDone[size_t(stretch)] = true;
                },
                [&](qsizetype stretch) {
                    joinedOnCaller = joinedOnCaller && std::this_thread::get_id() == caller;
                    joinedBeforeRead = joinedBeforeRead || !readDone[size_t(stretch)];
                    joins.push_back(stretch);
                },
                [](qsizetype) {});
        };
        const std::string label = "failing " + std::to_string(failing);
        if (failing < 0) {
            EXPECT_NO_THROW(run()) << label;
        } else {
            EXPECT_THROW(run(), std::runtime_error) << label;
        }
        EXPECT_TRUE(firstOnCaller) << label;
        EXPECT_TRUE(joinedOnCaller) << label;
        EXPECT_FALSE(joinedBeforeRead) << label;
        // With stretch 5 failing, only stretches 0 to 4 may be joined, so five joins are the most
        // allowed; with stretch 0 failing, none are. This is an upper limit and not an exact
        // count, because the check leaves open how many of the earlier ones had been joined when
        // the run ended.
        const qsizetype joinable = failing < 0 ? stretches : failing;
        ASSERT_LE(qsizetype(joins.size()), joinable) << label;
        // The joins have to be 0, 1, 2 and so on without a gap. Together with the limit above,
        // this also proves that neither the failing stretch nor a later one was joined.
        for (size_t i = 0; i < joins.size(); ++i)
            EXPECT_EQ(joins[i], qsizetype(i)) << label;
        // After a failure some later stretches may not have been started, so zero readings are
        // accepted here. A second reading is wrong in any run. The exact count of one is demanded
        // below, for the run without failure.
        for (qsizetype i = 0; i < stretches; ++i)
            EXPECT_LE(reads[size_t(i)].load(), 1) << label << ", stretch " << i;
        if (failing < 0) {
            EXPECT_EQ(qsizetype(joins.size()), stretches);
            for (qsizetype i = 0; i < stretches; ++i)
                EXPECT_EQ(reads[size_t(i)].load(), 1) << "stretch " << i;
        }
    }
}

// The threads of one run read the slices of the next: each sets up its thread's state once.
// Runs asked for at once from several threads each read every slice, in order.
TEST(ImportSlices, RunsAfterTheFirstReadOnTheSameThreadsAndRunsAtOnceEachReadEverySlice)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "one processor: every slice is read on the calling thread";
    ASSERT_GE(ImportSlices::countFor(4, 1), 2) << "several processors read four rows in one slice";
    // Sixty-four rows with a minimum of one row to a slice lets the processors, not the rows, set
    // the number of slices on ordinary machines.
    const qsizetype slices = ImportSlices::countFor(64, 1);
    ImportCrew crew;
    const auto runsSeen = [slices, &crew] {
        return ImportSlices::run<int>(
            crew, slices,
            [](qsizetype) {
                // The counter belongs to the thread and lives as long as it does, so the result
                // tells how many slices that thread has read through this lambda. A thread made
                // afresh for the second run would answer 1.
                thread_local int runs = 0;
                return ++runs;
            },
            [](qsizetype) {});
    };
    runsSeen();
    // The first run's result is thrown away, as it only warms the threads up. In the second, a
    // value of 2 or more for a slice means that its thread had already read one before. Slice 0 is
    // left out of the check.
    const QList<int> second = runsSeen();
    for (qsizetype i = 1; i < slices; ++i)
        EXPECT_GE(second[i], 2) << "slice " << i << " was read on a thread of its own";

    // Four threads ask the same crew for runs at the same time, fifty times each, to make the runs
    // overlap. Each caller writes to its own list in the array, so the test needs no lock, and the
    // index c is captured by value because the loop goes on changing it.
    std::vector<std::thread> callers;
    std::array<QList<qsizetype>, 4> read;
    for (size_t c = 0; c < read.size(); ++c)
        callers.emplace_back([&read, c, slices, &crew] {
            // Each round replaces the list of the one before, so the contents checked below are
            // those of the last round. Earlier rounds serve to keep the crew contended.
            for (int round = 0; round < 50; ++round)
                read[c] = ImportSlices::run<qsizetype>(crew, slices, [](qsizetype i) { return i; }, [](qsizetype) {});
        });
    // Joining comes before the lists are read, since the callers write to them until they end. It
    // is also required by the language: destroying a std::thread that is still joinable ends the
    // program.
    for (std::thread& caller : callers)
        caller.join();
    // Slice i returns i, so a list of 0, 1, 2 and so on shows that results are placed by slice and
    // not in the order they finished, and that none strayed in from another caller's run.
    for (const QList<qsizetype>& one : read) {
        ASSERT_EQ(one.size(), slices);
        for (qsizetype i = 0; i < slices; ++i)
            EXPECT_EQ(one[i], i);
    }
}

// A crew's threads end with it: none outlives the service that made it.
TEST(ImportSlices, ACrewEndsItsThreadsWithIt)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "one processor: every slice is read on the calling thread";
    ASSERT_GE(ImportSlices::countFor(4, 1), 2) << "several processors read four rows in one slice";
    // Linux keeps a directory under /proc/self/task for each live thread of the process, named by
    // its kernel thread id. That is why the slices report gettid() and not std::thread::id, which
    // has no such entry.
    const auto running = [](pid_t thread) { return QFileInfo::exists(QStringLiteral("/proc/self/task/%1").arg(thread)); };
    QList<pid_t> threads;
    {
        // The inner block is what ends the crew's life before the last check. The list of ids is
        // declared outside it so that it can still be read afterwards.
        ImportCrew crew;
        const qsizetype slices = ImportSlices::countFor(64, 1);
        threads = ImportSlices::run<pid_t>(crew, slices, [](qsizetype) { return pid_t(::gettid()); }, [](qsizetype) {});
        ASSERT_EQ(threads.size(), slices);
        // The calling thread reads a slice too and goes on running after the crew is gone, so its
        // id would fail the final check. An empty list after its removal would mean that no other
        // thread took part and the test proves nothing.
        threads.removeAll(pid_t(::gettid()));
        ASSERT_FALSE(threads.isEmpty());
        for (const pid_t thread : threads)
            EXPECT_TRUE(running(thread)) << thread << " is parked while the crew lives";
    }
    // The ids are looked up straight after the crew's destructor, with no waiting. The destructor
    // therefore has to wait for its threads to end, not merely tell them to.
    for (const pid_t thread : threads)
        EXPECT_FALSE(running(thread)) << thread << " outlived its crew";
}

// A currency cell names its currency however it is written; "$" alone is the import's base.
TEST(ImportValueRules, CurrencyCellsReadAsTheCurrencyTheyName)
{
    // The base matters only to a cell of "$" alone: it gives MXN under MXN and USD under USD,
    // while "US$" stays USD under MXN. A word that names no known currency is kept in capitals, as
    // "fichas" becomes FICHAS, and is not refused.
    const struct {
        const char* cell;
        const char* base;
        const char* code;
    } cases[] = {
        { "€", "MXN", "EUR" },
        { " euros ", "MXN", "EUR" },
        { "eur", "", "EUR" },
        { "$", "MXN", "MXN" },
        { "$", "USD", "USD" },
        { "US$", "MXN", "USD" },
        { "£", "MXN", "GBP" },
        { "fichas", "MXN", "FICHAS" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // No case expects an empty code, so a cell read as no currency at all fails the comparison
        // here instead of dereferencing an empty optional. The blank cell, which must give none,
        // has its own check after the loop.
        EXPECT_EQ(ImportValueRules::currencyCode(QString::fromUtf8(c.cell), QString::fromLatin1(c.base)).value_or(QString()),
            QString::fromLatin1(c.code));
    }
    EXPECT_FALSE(ImportValueRules::currencyCode(QStringLiteral("  "), QStringLiteral("MXN")).has_value());
}

// Plain text is what both validators' amounts are compared by, so one value must have one
// spelling. Zeros go only from behind the decimal point ("1500" stays, "-1500.000" becomes
// "-1500"), large values stay written out in full, and a negative zero loses its sign. Cases with
// six and seven decimals lie on both sides of what millionths can hold.
TEST(ImportValueRules, PlainDecimalTextHasNoTrailingZerosGroupingOrExponent)
{
    const struct {
        const char* decimal;
        const char* text;
    } cases[] = {
        { "250.00", "250" },
        { "12.50", "12.5" },
        { "-0.250", "-0.25" },
        { "0", "0" },
        { "-0", "0" },
        { "1500", "1500" },
        { "1234567.891", "1234567.891" },
        { "100000000000000000000", "100000000000000000000" },
        { "0.05", "0.05" },
        { "-1500.000", "-1500" },
        { "0.000001", "0.000001" },
        { "-0.000001", "-0.000001" },
        { "0.0000001", "0.0000001" },
        { "-0.0000000", "0" },
        { "999999999999.999999", "999999999999.999999" },
        { "1000000000000.5", "1000000000000.5" },
        { "12.3456789", "12.3456789" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportValueRules::plainDecimalText(ImportDecimal(c.decimal)), QLatin1String(c.text)) << c.decimal;
}

// Amount texts as the number reader writes them become the value the decimal type reads,
// its sign of zero and its text included, however many digits they hold.
TEST(ImportValueRules, AmountTextsReadAsTheDecimalTypeReadsThem)
{
    for (const char* text : { "0", "-0", "0.00", "-0.00", "7", "-7", "0.1", "-0.07", "1234.56", "000123.4500", "999999999999999999",
             "1000000000000000000", "0.000000000000000001", "-123456789.123456789", "12345678901234567890.5",
             "3.14159265358979323846264338327950288", "1." }) {
        // The decimal type's own reading of the same text is the reference. The texts run past
        // eighteen digits on purpose, where a 64-bit whole number can no longer hold all of them.
        const ImportDecimal expected { std::string(text) };
        const ImportDecimal value = decimalFromText(text);
        EXPECT_EQ(value, expected) << text;
        // Equality alone would let a lost sign through, since -0 equals 0. The text and the sign
        // bit are therefore compared separately, and "-0" and "-0.00" are the cases that need it.
        EXPECT_EQ(decimalText(value), decimalText(expected)) << text;
        EXPECT_EQ(boost::multiprecision::signbit(value), boost::multiprecision::signbit(expected)) << text;
    }
}

// Amounts held as millionths are written, rounded and made doubles as the decimal type writes,
// rounds and converts the same value, on both sides of where millionths stop.
TEST(ImportValueRules, MillionthsWriteAndRoundAsTheDecimalType)
{
    // The column exact says whether the text fits whole millionths below 10^12. "0.5" is 500000
    // units and "999999999999.999999" still fits, while "150.0250001" has a seventh decimal and
    // "1000000000000" reaches the limit. Texts such as "1.", "" and "-" give none either, even
    // where the decimal type would read a number.
    const struct {
        const char* text;
        bool exact;
    } cases[] = {
        { "0", true }, { "-0", true }, { "-0.000000", true }, { "7", true }, { "-7", true }, { "0.5", true }, { "0.005", true },
        { "0.015", true }, { "0.025", true }, { "-2.675", true }, { "0.004999", true }, { "-0.0051", true }, { "150.0250001", false },
        { "0.000001", true }, { "-0.000001", true }, { "0.0000001", false }, { "000123.4500", true }, { "1234.565", true },
        { "999999999999.999999", true }, { "-999999999999.995", true }, { "1000000000000", false }, { "1000000000000.5", false },
        { "12.3456789", false }, { "99999999999999999999.5", false }, { "1.", false }, { "", false }, { "-", false },
        { "0.3", true }, { "-1234567.891011", true }, { "9007199254.740991", true }, { "9007199254.740992", true },
        { "-9007199254.740993", true },
    };
    for (const auto& c : cases) {
        const std::optional<Millionths> read = millionthsFromText(c.text);
        ASSERT_EQ(read.has_value(), c.exact) << c.text;
        if (!read)
            continue;
        // The same text goes the long way round, through the decimal type and back to millionths.
        // Both ways must land on the same units, or an amount's text and fingerprint would depend
        // on the road it took.
        const ImportDecimal value = decimalFromText(c.text);
        const std::optional<Millionths> ofValue = millionthsOf(value);
        ASSERT_TRUE(ofValue) << c.text;
        EXPECT_EQ(ofValue->units, read->units) << c.text;
        EXPECT_EQ(decimalTextShortest(*read), decimalTextShortest(value)) << c.text;
        // Values such as 0.005, 0.015, 0.025 and -2.675 lie exactly halfway at two digits, so they
        // show whether both forms break ties alike. Going up to eight digits also covers requests
        // for more decimals than millionths have.
        for (int digits = 0; digits <= 8; ++digits)
            EXPECT_EQ(decimalTextRounded(*read, digits), decimalTextRounded(value, digits)) << c.text << " to " << digits;
        // From 2^53 millionths there is no exact quotient to take.
        const std::optional<double> number = decimalToDouble(*read);
        // A double holds every whole number up to 2^53, which is 9007199254740992, so below it the
        // division by a million starts from an exact value. "9007199254.740991" is one unit below
        // and has a double; "9007199254.740992" and "-9007199254.740993" have none, and std::abs
        // makes the limit the same for negative amounts.
        EXPECT_EQ(number.has_value(), std::abs(read->units) < (1LL << 53)) << c.text;
        if (number) {
            EXPECT_EQ(*number, decimalToDouble(value)) << c.text;
        }
    }
}

// The decimal type's values that are no whole number of millionths below 10^12 are none.
TEST(ImportValueRules, ADecimalIsMillionthsOnlyWhenItsTextWouldBe)
{
    for (const char* text : { "150.0250001", "0.0000001", "-0.0000005", "1000000000000", "-1000000000000", "1000000000000.5",
             "12.3456789", "99999999999999999999.5", "0.33333333333333333333333333333333333333333" })
        EXPECT_FALSE(millionthsOf(decimalFromText(text))) << text;
    // These values come from arithmetic or from the type's special values and not from a text. A
    // third has no end to its decimals, and infinity and NaN have no units at all; each must give
    // none and not some rounded number.
    EXPECT_FALSE(millionthsOf(ImportDecimal(1) / 3));
    EXPECT_FALSE(millionthsOf(std::numeric_limits<ImportDecimal>::infinity()));
    EXPECT_FALSE(millionthsOf(std::numeric_limits<ImportDecimal>::quiet_NaN()));
    // Minus seven quarters is -1.75, exactly -1750000 millionths, so a value got by calculation is
    // accepted when it happens to fit, and its sign stays in the units.
    EXPECT_EQ(millionthsOf(ImportDecimal(-7) / 4)->units, -1750000);
}

// The reference is the decimal type's own conversion, so the project's faster or slower way must
// pick the same double bit for bit. "9007199254740993" is 2^53 + 1, which no double can hold, and
// "0.1" has no exact double either, so both have to be rounded to the same neighbour.
TEST(ImportValueRules, StoredAmountsAreTheDecimalTypesOwnNearestDouble)
{
    for (const char* text : { "0", "-0", "0.1", "0.07", "-0.07", "1234.56", "999999999999.99", "0.0000001", "123456789.123456789",
             "9007199254740993", "-12345678.9012345", "3.14159265358979323846264338327950288" }) {
        const ImportDecimal value(text);
        EXPECT_EQ(decimalToDouble(value), value.convert_to<double>()) << text;
    }
    // Comparing doubles with == holds here because 1500.75 is a sum of powers of two and so has an
    // exact double.
    EXPECT_EQ(ImportValueRules::storableAmount(ImportDecimal("1500.75")), 1500.75);
    // One cent above 10^12 gives no amount. The limit itself is allowed: the mapped rows further
    // down accept -1000000000000 and refuse 1000000000000.01.
    EXPECT_EQ(ImportValueRules::storableAmount(ImportDecimal("1000000000000.01")), std::nullopt);
}

// Strict on purpose: "15.0" is refused here, although a statement day written "15.0" is accepted
// by the mapped records and stored as "15", so that leniency does not come from this function.
// "99999999999" has nothing but digits and is still refused, being larger than 32 bits hold.
TEST(ImportValueRules, WholeNumbersAcceptOnlyDigitsWithASign)
{
    EXPECT_EQ(ImportValueRules::wholeNumber(QStringLiteral("15")), 15);
    EXPECT_EQ(ImportValueRules::wholeNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(ImportValueRules::wholeNumber(QStringLiteral("+7")), 7);
    for (const char* text : { "15th", "15.0", "1 5", "", "-", "99999999999" })
        EXPECT_FALSE(ImportValueRules::wholeNumber(QString::fromUtf8(text))) << text;
}

// MARK: Mapped records

TEST(UniversalImportValidator, NormalisesCellsAndHashesTheRequiredValues)
{
    const auto mapping = mappingOf(ImportEntityType::transaction, { Field::title, Field::amount, Field::date, Field::isFixed, std::nullopt });
    // The fifth column is mapped to nothing, so its cell must leave no trace, and the second row
    // is one cell shorter without this being a problem. The second row writes the amount and the
    // day differently, to show that "01/03/2026" is read with the day first.
    const ImportRows rows {
        { QStringLiteral("  Renta "), QStringLiteral("$1,250.00"), QStringLiteral("2026-03-01"), QStringLiteral("Sí"), QStringLiteral("ignored") },
        { QStringLiteral("Renta"), QStringLiteral("1250"), QStringLiteral("01/03/2026"), QStringLiteral("x") },
    };
    const auto result = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
    EXPECT_TRUE(result.issues.isEmpty()) << messages(result.issues).join(u'\n').toStdString();
    ASSERT_EQ(result.records.size(), 2);
    const ImportedRecord& first = result.records[0];
    EXPECT_EQ(first.sourceRowNumber, 1);
    EXPECT_EQ(first.entityType, ImportEntityType::transaction);
    EXPECT_EQ(first.fieldValues.at(Field::title), QStringLiteral("Renta"));
    EXPECT_EQ(first.fieldValues.at(Field::amount), QStringLiteral("1250"));
    // A date alone is the start of that day in the person's time zone (Mexico City here).
    EXPECT_EQ(first.fieldValues.at(Field::date), QStringLiteral("2026-03-01T06:00:00Z"));
    EXPECT_EQ(first.fieldValues.at(Field::isFixed), QStringLiteral("true"));
    // Without a type column the sign decides.
    EXPECT_EQ(first.fieldValues.at(Field::type), QStringLiteral("Ingreso"));
    // Four mapped fields and the derived type make five. A sixth would mean that the unmapped cell
    // had been stored.
    EXPECT_EQ(first.fieldValues.size(), 5u);
    // A movement's hash is the one the movements-only road gives it.
    EXPECT_EQ(first.importHash,
        TransactionHasher().hash(Date::fromTimeIntervalSince1970(1772344800), ImportDecimal(1250), QStringLiteral("Renta"), {}, {}, {}));
    EXPECT_EQ(result.records[1].importHash, first.importHash) << "two ways of writing one day hash alike";
    EXPECT_EQ(result.records[1].fieldValues.at(Field::isFixed), QStringLiteral("false"));
    EXPECT_EQ(result.records[1].sourceRowNumber, 2);
}

// An unrecognised word counts as no and raises no issue, so "y" and "x" are stored as false. The
// stored value is the text true or false, whatever the cell's language or capitals. A refused row
// would shorten the records and be caught by the size check, which also guards the indexing.
TEST(UniversalImportValidator, YesNoCells)
{
    const struct {
        const char* cell;
        const char* stored;
    } cases[] = { { "Sí", "true" }, { "SI", "true" }, { "1", "true" }, { "yes", "true" }, { "TRUE", "true" }, { "No", "false" },
        { "0", "false" }, { "y", "false" }, { "x", "false" } };
    const auto mapping = mappingOf(ImportEntityType::category, { Field::categoryName, Field::isFixed });
    ImportRows rows;
    for (const auto& c : cases)
        rows.append({ QStringLiteral("cat"), QString::fromUtf8(c.cell) });
    const auto result = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
    ASSERT_EQ(result.records.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(result.records[qsizetype(i)].fieldValues.at(Field::isFixed), QLatin1String(cases[i].stored)) << cases[i].cell;
}

TEST(UniversalImportValidator, RowsWithProblemsGiveIssuesAndNoRecord)
{
    // Rows are built to go wrong one step later each time: a blank required cell, a number that
    // does not parse, a day outside its range, an amount over the limit. The fifth is the fourth
    // without its credit limit and is the only one to pass.
    const auto accounts = mappingOf(ImportEntityType::account,
        { Field::accountName, Field::accountType, Field::currencyCode, Field::initialBalance, Field::statementDay, Field::creditLimit });
    const ImportRows rows {
        { QStringLiteral("Oro"), QStringLiteral("Crédito"), QStringLiteral("   "), QStringLiteral("10") },
        { QStringLiteral("Oro"), QStringLiteral("Crédito"), QStringLiteral("MXN"), QStringLiteral("abc") },
        { QStringLiteral("Oro"), QStringLiteral("Crédito"), QStringLiteral("MXN"), QStringLiteral("10"), QStringLiteral("32") },
        { QStringLiteral("Oro"), QStringLiteral("Crédito"), QStringLiteral("MXN"), QStringLiteral("10"), QStringLiteral("15.0"),
            QStringLiteral("2000000000000") },
        { QStringLiteral("Oro"), QStringLiteral("Crédito"), QStringLiteral("MXN"), QStringLiteral("10"), QStringLiteral("15.0") },
        {},
    };
    // Row numbers count from 1 and a refused row keeps its number, so the good row is 5 and not 1.
    // The empty sixth row gives one issue that names all its missing fields together, not one for
    // each.
    const auto result = UniversalImportValidator(testing_support::importCrew()).validate(rows, accounts);
    EXPECT_EQ(messages(result.issues),
        (QStringList { QStringLiteral("1: Campos requeridos faltantes: Moneda"), QStringLiteral("2: Valor numérico inválido para Saldo Inicial: abc"),
            QStringLiteral("3: Valor fuera de rango para Día de Corte: 32"),
            QStringLiteral("4: Valor fuera de rango para Límite de Crédito: 2000000000000"),
            QStringLiteral("6: Campos requeridos faltantes: Cuenta, Tipo de Cuenta, Moneda, Saldo Inicial") }));
    ASSERT_EQ(result.records.size(), 1);
    EXPECT_EQ(result.records[0].sourceRowNumber, 5);
    // The cell "15.0" becomes "15": a whole number written with a zero decimal, as spreadsheets
    // do, is accepted and stored without it.
    EXPECT_EQ(result.records[0].fieldValues.at(Field::statementDay), QStringLiteral("15"));

    const auto dates = mappingOf(ImportEntityType::objective, { Field::title, Field::targetAmount, Field::deadline });
    // The 31st of February has the form of a date but is no day of the calendar. It must be
    // refused and not rolled over into March.
    const auto dated = UniversalImportValidator(testing_support::importCrew()).validate({ { QStringLiteral("Viaje"), QStringLiteral("10"), QStringLiteral("31/02/2026") } }, dates);
    EXPECT_EQ(messages(dated.issues), QStringList { QStringLiteral("1: Fecha inválida: 31/02/2026") });
    EXPECT_TRUE(dated.records.isEmpty());
    EXPECT_TRUE(UniversalImportValidator(testing_support::importCrew()).validate({}, dates).records.isEmpty());
}

TEST(UniversalImportValidator, ALongTableGivesWhatItsRowsGiveOneByOne)
{
    // Longer than one slice; every 997th row lacks its amount, every 1009th has a bad date.
    const auto mapping = mappingOf(ImportEntityType::transaction, { Field::date, Field::title, Field::amount });
    ImportRows rows;
    // Three whole chunks and 17 rows more cross several chunk borders and end in a chunk that is
    // not full, the places where rows could be lost, doubled or misnumbered.
    for (int i = 0; i < 3 * int(UniversalImportValidator::chunkRows) + 17; ++i)
        rows.append({ i % 1009 == 0 ? QStringLiteral("nunca") : QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            QStringLiteral("Compra %1").arg(i), i % 997 == 0 ? QString() : QStringLiteral("-%1.5").arg(i % 500) });
    const auto whole = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
    QList<ImportedRecord> records;
    QList<ImportIssue> issues;
    // Each piece of 1000 rows is validated as a table of its own and numbers its rows from 1, so
    // the offset is added back: row 1 of the second piece is row 1001 of the whole.
    for (qsizetype at = 0; at < rows.size(); at += 1000) {
        auto part = UniversalImportValidator(testing_support::importCrew()).validate(rows.mid(at, 1000), mapping);
        for (ImportedRecord& record : part.records) {
            record.sourceRowNumber += int(at);
            records.append(record);
        }
        for (ImportIssue& issue : part.issues) {
            // An issue's row number is optional, as an issue need not belong to a row. Here every
            // issue comes from a row, so it is dereferenced without a check.
            issue.sourceRowNumber = *issue.sourceRowNumber + int(at);
            issues.append(issue);
        }
    }
    ASSERT_EQ(whole.records.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        ASSERT_EQ(whole.records[i].sourceRowNumber, records[i].sourceRowNumber) << i;
        ASSERT_EQ(whole.records[i].importHash, records[i].importHash) << i;
        ASSERT_EQ(whole.records[i].fieldValues, records[i].fieldValues) << i;
    }
    ASSERT_EQ(whole.issues.size(), issues.size());
    for (qsizetype i = 0; i < issues.size(); ++i) {
        ASSERT_EQ(whole.issues[i].sourceRowNumber, issues[i].sourceRowNumber) << i;
        ASSERT_EQ(whole.issues[i].message, issues[i].message) << i;
    }
    // 25 rows without amount and 25 bad dates; row 1 has both.
    EXPECT_EQ(issues.size(), 50);
    // Fifty issues cost only 49 records, because the first row has both problems and reports each.
    // Here a row can give more than one issue, unlike ImportValidator, which stops at a row's
    // first problem.
    EXPECT_EQ(whole.records.size(), rows.size() - 49);
}

TEST(UniversalImportValidator, ColumnsDecimalCommaAndRepeatedFields)
{
    // Two columns for one field: the later mapping wins when it has a value; a column past
    // the end of a short row adds nothing.
    const auto mapping = mappingOf(ImportEntityType::budget, { Field::monthlyLimit, Field::monthlyLimit, Field::categoryName }, true);
    // The decimal comma is switched on for this mapping, so in "1.500,25" the dot groups
    // thousands. The first row takes its second column, 1500.25; in the second row that column is
    // blank, so the 12,5 of the first column stands.
    const auto result = UniversalImportValidator(testing_support::importCrew()).validate(
        { { QStringLiteral("12,5"), QStringLiteral("1.500,25") }, { QStringLiteral("12,5"), QStringLiteral(" ") } }, mapping);
    EXPECT_TRUE(result.issues.isEmpty());
    ASSERT_EQ(result.records.size(), 2);
    EXPECT_EQ(result.records[0].fieldValues.at(Field::monthlyLimit), QStringLiteral("1500.25"));
    EXPECT_EQ(result.records[1].fieldValues.at(Field::monthlyLimit), QStringLiteral("12.5"));
    // The column missing from the short rows leaves its field out altogether. It is not stored as
    // an empty text, which later code could take for a value.
    EXPECT_EQ(result.records[0].fieldValues.count(Field::categoryName), 0u);
}

// A mapped movement's amount, type and fingerprint are those the decimal type gives its
// signed amount, whether the cell's value fits millionths or not, alone or as a debit/credit pair.
TEST(UniversalImportValidator, AmountsAtEveryEdgeSettleAndHashAsTheDecimalType)
{
    // The same mapping has an amount column and a debit/credit pair, and each case fills one or
    // the other. A blank amount cell must therefore hand over to the pair and not count as a
    // missing value.
    const auto mapping = mappingOf(ImportEntityType::transaction,
        { Field::title, Field::amount, Field::date, Field::debitAmount, Field::creditAmount, Field::currencyCode, Field::accountName });
    // For a pair the signed amount is the credit less the size of the debit, whatever sign the
    // debit is written with: "-50" and "20.1234567" give 20.1234567 - 50 = -29.8765433. Equal
    // sides give 0. Parentheses and a trailing minus both mean negative, so "(1,500.50)" is
    // -1500.5 and "12.50-" is -12.5.
    const struct {
        const char* amount;
        const char* debit;
        const char* credit;
        const char* signedAmount;
    } cases[] = {
        { "1234.565", "", "", "1234.565" },
        { "-0.005", "", "", "-0.005" },
        { "0.015", "", "", "0.015" },
        { "-0.025", "", "", "-0.025" },
        { "-0", "", "", "0" },
        { "(1,500.50)", "", "", "-1500.5" },
        { "12.50-", "", "", "-12.5" },
        { "12.3456789", "", "", "12.3456789" },
        { "-0.0000005", "", "", "-0.0000005" },
        { "999999999999.999999", "", "", "999999999999.999999" },
        { "-1000000000000", "", "", "-1000000000000" },
        { "", "100.10", "", "-100.1" },
        { "", "-50", "20.1234567", "-29.8765433" },
        { "", "0.01", "999999999999.99", "999999999999.98" },
        { "", "0.005", "0.005", "0" },
    };
    ImportRows rows;
    for (const auto& c : cases)
        rows.append({ QStringLiteral("Café  Central "), QString::fromLatin1(c.amount), QStringLiteral("2026-03-01"), QString::fromLatin1(c.debit),
            QString::fromLatin1(c.credit), QStringLiteral("MXN"), QStringLiteral("BBVA Débito") });
    const auto result = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
    EXPECT_TRUE(result.issues.isEmpty()) << messages(result.issues).join(u'\n').toStdString();
    ASSERT_EQ(result.records.size(), qsizetype(std::size(cases)));
    // These seconds are 2026-03-01 at 06:00 UTC, midnight at six hours behind UTC. The value holds
    // only while the tests run in that time zone.
    const Date day = Date::fromTimeIntervalSince1970(1772344800);
    for (qsizetype i = 0; i < result.records.size(); ++i) {
        const ImportDecimal value(cases[i].signedAmount);
        const ImportDecimal magnitude = abs(value);
        // Strictly below zero, so a zero amount is an Ingreso, whether it comes from "-0" or from
        // a pair that cancels out.
        const bool expense = value < 0;
        const ImportedRecord& record = result.records[i];
        EXPECT_EQ(record.fieldValues.at(Field::amount), ImportValueRules::plainDecimalText(magnitude)) << cases[i].signedAmount;
        EXPECT_EQ(record.fieldValues.at(Field::type), expense ? QStringLiteral("Gasto") : QStringLiteral("Ingreso")) << cases[i].signedAmount;
        // What the mapping keeps for the review and the writer is what the texts read as: an
        // amount of millionths that a double holds exactly.
        const std::optional<Millionths> exact = millionthsOf(magnitude);
        // Two conditions have to hold. 1234.565 is 1234565000 units and is kept; 12.3456789 is not
        // whole millionths; 999999999999.999999 is whole millionths but lies past 2^53 units and
        // has no exact double. The last two must leave read empty, so whoever uses it has to fall
        // back on the texts.
        ASSERT_EQ(record.read.has_value(), exact && decimalToDouble(*exact)) << cases[i].signedAmount;
        if (record.read) {
            EXPECT_EQ(record.read->magnitude.units, exact->units) << cases[i].signedAmount;
            EXPECT_EQ(record.read->amount, decimalToDouble(magnitude)) << cases[i].signedAmount;
            EXPECT_EQ(record.read->date, day) << cases[i].signedAmount;
        }
        // The hash is asked for with the title as the cell has it, double space and trailing space
        // included, and must still match the record's. The sign of the amount comes from the type,
        // as fieldValues holds only the size.
        EXPECT_EQ(record.importHash,
            TransactionHasher().hash(day, expense ? ImportDecimal(-magnitude) : magnitude, QStringLiteral("Café  Central "),
                QStringLiteral("MXN"), QStringLiteral("BBVA Débito"), {}))
            << cases[i].signedAmount;
    }
    // Past the amount limit a cell is refused, however it is written.
    const auto refused = UniversalImportValidator(testing_support::importCrew()).validate(
        { { QStringLiteral("x"), QStringLiteral("1000000000000.01"), QStringLiteral("2026-03-01") } }, mapping);
    // The issue shows the cell's text and no record is made, so an amount over the limit is
    // neither cut down nor stored.
    EXPECT_TRUE(refused.records.isEmpty());
    EXPECT_EQ(messages(refused.issues), QStringList { QStringLiteral("1: Valor fuera de rango para Monto: 1000000000000.01") });
}

// MARK: Movement rows

DetectedColumns movementColumns()
{
    // Tests often pass rows shorter than these five columns. A type or currency column past the
    // end of a row counts as absent, whereas a row that ends before the amount is an issue. No
    // account or external id column is set, so those stay absent in the movements.
    DetectedColumns columns;
    columns.dateIndex = 0;
    columns.titleIndex = 1;
    columns.amountIndex = 2;
    columns.typeIndex = 3;
    columns.currencyIndex = 4;
    return columns;
}

TEST(ImportValidator, TypeComesFromKeywordsThenTheSign)
{
    // A word that names a side beats the sign, so "-80" with "Abono" is an Ingreso of 80.
    // "Transferencia" names neither side and leaves it to the sign, a cell naming both sides
    // counts as Gasto, and zero is an Ingreso unless a word says otherwise. The amount is held
    // without its sign.
    const struct {
        const char* amount;
        const char* type;
        const char* expectedType;
        const char* expectedAmount;
    } cases[] = {
        { "-250.00", "", "Gasto", "250" },
        { "(250.00)", "", "Gasto", "250" },
        { "0", "", "Ingreso", "0" },
        { "-80", "Abono", "Ingreso", "80" },
        { "80", "Pago con tarjeta", "Gasto", "80" },
        { "-5", "Transferencia", "Gasto", "5" },
        { "5", "Transferencia", "Ingreso", "5" },
        { "5", "Cargo / Abono", "Gasto", "5" },
        { "-5", "credito", "Ingreso", "5" },
        { "5", "debito", "Gasto", "5" },
        { "-0", "", "Ingreso", "0" },
        { "0", "Cargo", "Gasto", "0" },
        { "12.3456789", "", "Ingreso", "12.3456789" },
        { "-12.3456789", "Abono", "Ingreso", "12.3456789" },
        { "-999999999999.999999", "", "Gasto", "999999999999.999999" },
        { "999999999999.995", "Cargo", "Gasto", "999999999999.995" },
    };
    ImportRows rows;
    for (const auto& c : cases)
        rows.append({ QStringLiteral("2026-03-01"), QStringLiteral("Fila"), QString::fromUtf8(c.amount), QString::fromUtf8(c.type) });
    // The last argument is the number given to the first row. It is 1 for a bare table and 2 where
    // a header took the first line, and it affects only the row numbers reported.
    const auto result = ImportValidator(testing_support::importCrew()).validate(rows, movementColumns(), ImportConfig {}, 1);
    EXPECT_TRUE(result.issues.isEmpty());
    ASSERT_EQ(result.transactions.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ImportedTransaction& t = result.transactions[qsizetype(i)];
        EXPECT_EQ(t.transactionType, QLatin1String(cases[i].expectedType)) << cases[i].amount << " " << cases[i].type;
        EXPECT_EQ(ImportValueRules::plainDecimalText(t.amount), QLatin1String(cases[i].expectedAmount)) << cases[i].amount;
        EXPECT_FALSE(t.currencyCode.has_value()) << "the currency column lies past these rows";
        // The fingerprint carries the type's sign, as the decimal type writes the amount.
        const ImportDecimal magnitude(cases[i].expectedAmount);
        EXPECT_EQ(t.importHash,
            TransactionHasher().hash(t.date, t.transactionType == QLatin1String("Gasto") ? ImportDecimal(-magnitude) : magnitude,
                QStringLiteral("Fila"), std::nullopt, std::nullopt, std::nullopt))
            << cases[i].amount << " " << cases[i].type;
    }
}

// A file long enough to be read in more stretches side by side than there are threads (each
// taken by the next thread free, joined as they are read) gives its movements in the file's
// order, each once, whichever stretches leave rows out: none, the first, a middle one, all but
// the last of the rows of one, the last rows, or rows all along.
TEST(ImportValidator, ALongFileReadInSlicesKeepsItsRowsInOrderWhateverRowsAreLeftOut)
{
    // Two stretches more than the threads that read them could take one each.
    const int count = int(ImportSlices::countFor(qsizetype(1) << 30, 8192) + 2) * 8192 + 7;
    // Rows from `from` up to but not including `to` are left out, every `every`th of them. The
    // third case drops rows 16384 to 24574 and keeps 24575, so one movement survives from that
    // stretch. The last drops 0, 997, 1994 and so on, and an empty range from 0 to 0 drops none.
    const struct {
        const char* label;
        int from;
        int to;
        int every;
    } cases[] = { { "none", 0, 0, 1 }, { "first stretch", 3, 40, 1 }, { "a stretch nearly whole", 2 * 8192, 3 * 8192 - 1, 1 },
        { "the last rows", count - 500, count, 1 }, { "every 997th row", 0, count, 997 } };
    for (const auto& c : cases) {
        ImportRows rows;
        QList<int> kept;
        QList<int> left;
        for (int i = 0; i < count; ++i) {
            // The count starts at `from`, not at 0, so the first row of the range is always among
            // those left out.
            const bool out = i >= c.from && i < c.to && (i - c.from) % c.every == 0;
            rows.append({ out ? QStringLiteral("no es fecha") : QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                QStringLiteral("Fila %1").arg(i), QStringLiteral("%1.25").arg(i % 500), QString() });
            (out ? left : kept).append(i);
        }
        // Rows left out have a date that cannot be read and turn into issues, so the movements of
        // a stretch no longer sit where their row numbers would put them. Joining the stretches
        // has to close these gaps without changing the order.
        const auto read = ImportValidator(testing_support::importCrew()).validate(rows, movementColumns(), ImportConfig {}, 1);
        ASSERT_EQ(read.transactions.size(), kept.size()) << c.label;
        ASSERT_EQ(read.issues.size(), left.size()) << c.label;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const ImportedTransaction& t = read.transactions[i];
            // The title and the amount are checked along with the row number, because a number
            // could be right while the contents had moved in from a neighbouring row.
            ASSERT_EQ(t.sourceRowNumber, kept[i] + 1) << c.label << " movement " << i;
            ASSERT_EQ(t.title, QStringLiteral("Fila %1").arg(kept[i])) << c.label << " movement " << i;
            ASSERT_EQ(ImportValueRules::plainDecimalText(t.amount), QStringLiteral("%1.25").arg(kept[i] % 500)) << c.label;
        }
        for (qsizetype i = 0; i < read.issues.size(); ++i)
            EXPECT_EQ(read.issues[i].sourceRowNumber, left[i] + 1) << c.label;
    }
}

// The words a type column names a side with, in the languages of bank exports.
// A title is stored on one line of single spaces, without the marks that reorder it on screen.
TEST(ImportValueRules, TitlesAreStoredWithoutBidirectionalControls)
{
    TextBlocks kept;
    // U+202E turns the direction of the text after it. It is taken out without leaving a space, so
    // the words on either side of it join, while real runs of spaces shrink to one. The second
    // case does the same for the isolate marks U+2067 and U+2069 at the ends.
    EXPECT_EQ(ImportValueRules::titleText(QStringLiteral("  Cafe") + QChar(0x202E) + QStringLiteral("gpj.exe   Centro "), kept),
        QStringLiteral("Cafegpj.exe Centro"));
    EXPECT_EQ(ImportValueRules::titleText(QChar(0x2067) + QStringLiteral("Renta") + QChar(0x2069), kept), QStringLiteral("Renta"));
    EXPECT_EQ(ImportValueRules::titleText(QStringLiteral("Renta"), kept), QStringLiteral("Renta"));
    // Qt tells a null string from an empty one, and a null title has to stay null. Comparing with
    // an empty string would pass for both.
    EXPECT_TRUE(ImportValueRules::titleText(QString(), kept).isNull());
}

TEST(ImportValueRules, DirectionWordsNameTheirSide)
{
    // Capitals and accents make no difference ("IN", "Credito"), and a side is also found inside a
    // phrase such as "Nota de crédito".
    const struct {
        const char* cell;
        const char* type;
    } cases[] = {
        { "Outflow", "Gasto" }, { "Inflow", "Ingreso" }, { "out", "Gasto" }, { "IN", "Ingreso" }, { "Salida", "Gasto" },
        { "Entrada", "Ingreso" }, { "Egreso", "Gasto" }, { "Ingreso", "Ingreso" }, { "Débito", "Gasto" }, { "Credito", "Ingreso" },
        { "Lastschrift", "Gasto" }, { "Gutschrift", "Ingreso" }, { "Nota de débito", "Gasto" }, { "Nota de crédito", "Ingreso" },
        { "Debit note", "Gasto" }, { "Credit note", "Ingreso" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportValueRules::movementTypeNamed(QString::fromUtf8(c.cell)), QString::fromUtf8(c.type)) << c.cell;
    // Words must match whole: "inside" starts with "in" and "outlet" with "out", yet neither names
    // a side. The answer is then none, which leaves the choice to other rules, and not some
    // default side.
    for (const char* neither : { "POS", "inside", "outlet", "" })
        EXPECT_EQ(ImportValueRules::movementTypeNamed(QString::fromUtf8(neither)), std::nullopt) << neither;
}

// A flag column writes its one word on one side's rows and leaves the others blank: on both
// roads a blank is the other side, whatever the amount's sign. A column that names both sides,
// or words that name neither, leaves blanks to the sign.
TEST(ImportValidator, ABlankFlagCellIsTheOtherSideOfItsOneWord)
{
    // Every amount is a positive 12.50, which by its sign alone is an Ingreso. The Gasto on the
    // blank rows of the "CR" case can therefore come only from the column's one word. With "Cargo"
    // and "Abono" both present, the blank falls back to the sign and is an Ingreso.
    const struct {
        const char* label;
        std::vector<const char*> flags;
        std::vector<const char*> types;
    } cases[] = {
        { "CR on payments", { "", "CR", "" }, { "Gasto", "Ingreso", "Gasto" } },
        { "DR on charges", { "DR", "", "DR" }, { "Gasto", "Ingreso", "Gasto" } },
        { "both sides named", { "Cargo", "Abono", "" }, { "Gasto", "Ingreso", "Ingreso" } },
        { "words of neither side", { "POS", "", "ATM" }, { "Ingreso", "Ingreso", "Ingreso" } },
        { "no blank", { "CR", "CR", "CR" }, { "Ingreso", "Ingreso", "Ingreso" } },
    };
    for (const auto& c : cases) {
        ImportRows rows;
        for (size_t i = 0; i < c.flags.size(); ++i)
            rows.append({ QStringLiteral("2026-03-0%1").arg(i + 1), QStringLiteral("Fila %1").arg(i), QStringLiteral("12.50"),
                QString::fromUtf8(c.flags[i]) });
        // What a blank means depends on the other rows, so it cannot be settled row by row: the
        // whole column has to be known first, also when the rows are read in slices.
        const auto read = ImportValidator(testing_support::importCrew()).validate(rows, movementColumns(), ImportConfig {}, 1);
        ASSERT_EQ(read.transactions.size(), qsizetype(c.types.size())) << c.label;

        MappingConfiguration mapping;
        const ImportableField fields[] = { ImportableField::date, ImportableField::title, ImportableField::amount, ImportableField::type };
        // The mapping is put together by hand with the same column order as movementColumns(), so
        // both validators read the same cells. The header name is left empty, as these rows have
        // none.
        for (int column = 0; column < 4; ++column)
            mapping.fieldMappings.append(FieldMapping { QUuid::createUuid(), column, QString(), fields[column], true });
        const auto mapped = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
        ASSERT_EQ(mapped.records.size(), qsizetype(c.types.size())) << c.label;
        for (size_t i = 0; i < c.types.size(); ++i) {
            EXPECT_EQ(read.transactions[qsizetype(i)].transactionType, QString::fromUtf8(c.types[i])) << c.label << " row " << i;
            EXPECT_EQ(mapped.records[qsizetype(i)].fieldValues.at(ImportableField::type), QString::fromUtf8(c.types[i]))
                << c.label << " row " << i;
        }
    }
}

// Movements turned to the other sign convention carry the type and fingerprint a read under it
// gives, in a list long enough to be turned in slices, whether the amount is millionths or not.
TEST(ImportValidator, TurnedMovementsAreThoseAReadUnderTheOtherConventionGives)
{
    // Seven amounts repeat over the rows: both signs, a zero, a value near the limit, and two with
    // seven decimals that do not fit millionths.
    const char* const amounts[] = { "45.00", "-12.5", "0.1234567", "-3.0000001", "0", "-999999999999.99", "7" };
    ImportRows rows;
    for (int i = 0; i < 20000; ++i)
        rows.append({ QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Pago %1").arg(i),
            QString::fromLatin1(amounts[i % std::size(amounts)]) });
    DetectedColumns columns = movementColumns();
    // Without a type column the sign and the file's convention decide the side. Words would take
    // precedence over the sign and leave little for the convention to change.
    columns.typeIndex.reset();
    ImportConfig charges;
    charges.positiveIsCharge = true;
    // The first list is read with positive amounts as deposits and then turned; the second is read
    // at once with positive amounts as charges. For "45.00" both must end as a Gasto with the same
    // fingerprint, so answering the question later costs no second reading of the file.
    const QList<ImportedTransaction> turned = ImportValidator(testing_support::importCrew()).turnedAround(ImportValidator(testing_support::importCrew()).validate(rows, columns, ImportConfig {}, 1).transactions);
    const QList<ImportedTransaction> read = ImportValidator(testing_support::importCrew()).validate(rows, columns, charges, 1).transactions;
    ASSERT_EQ(turned.size(), rows.size());
    ASSERT_EQ(read.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(turned[i].transactionType, read[i].transactionType) << i;
        ASSERT_EQ(turned[i].importHash, read[i].importHash) << i;
    }
}

// A zero takes the file's convention: a charge where positive amounts are charges, and it
// turns with the others when the person answers the other way.
TEST(ImportValidator, AZeroFollowsTheFilesSignConvention)
{
    const ImportRows rows { { QStringLiteral("2026-03-01"), QStringLiteral("Cuota anual"), QStringLiteral("0.00") },
        { QStringLiteral("2026-03-02"), QStringLiteral("Café"), QStringLiteral("45.00") } };
    DetectedColumns columns = movementColumns();
    columns.typeIndex.reset();
    ImportConfig charges;
    charges.positiveIsCharge = true;
    const auto read = ImportValidator(testing_support::importCrew()).validate(rows, columns, charges, 1);
    ASSERT_EQ(read.transactions.size(), 2);
    EXPECT_EQ(read.transactions[0].transactionType, QStringLiteral("Gasto"));
    // Turning has to go by the movement's type. A zero amount has no sign to flip, so a version
    // that worked from the amount would leave the first row a Gasto.
    const QList<ImportedTransaction> deposits = ImportValidator(testing_support::importCrew()).turnedAround(read.transactions);
    EXPECT_EQ(deposits[0].transactionType, QStringLiteral("Ingreso"));
    EXPECT_EQ(deposits[1].transactionType, QStringLiteral("Ingreso"));
    // Turning twice comes back to the start, so the person can change the answer as often as they
    // like without the zero getting stuck on one side.
    EXPECT_EQ(ImportValidator(testing_support::importCrew()).turnedAround(deposits)[0].transactionType, QStringLiteral("Gasto"));
    EXPECT_EQ(ImportValidator(testing_support::importCrew()).validate(rows, columns, ImportConfig {}, 1).transactions[0].transactionType, QStringLiteral("Ingreso"));
}

TEST(ImportValidator, RowsFailAtTheirFirstProblem)
{
    // The second row has both a bad date and a bad amount, and only the date is reported: this
    // validator stops at the first problem. A date such as 2026-02-30 is refused, not rolled over,
    // and 1000000000001 reads as a number but lies past the limit.
    const ImportRows rows {
        { QStringLiteral("2026-03-01"), QStringLiteral("Corta") },
        { QStringLiteral("ayer"), QStringLiteral("Ambos"), QStringLiteral("abc") },
        { QStringLiteral("2026-03-01"), QStringLiteral("Monto"), QStringLiteral("abc") },
        { QStringLiteral("2026-02-30"), QStringLiteral("Imposible"), QStringLiteral("1") },
        { QStringLiteral("2026-03-01"), QStringLiteral("Enorme"), QStringLiteral("1000000000001") },
        { QStringLiteral("2026-03-01"), QStringLiteral("  Café  CENTRAL "), QStringLiteral("150.5"), QString(), QStringLiteral("  ") },
        // A balance-only or pending line: no amount at all.
        { QStringLiteral("2026-03-02"), QStringLiteral("Saldo"), QString() },
        { QStringLiteral("2026-03-02"), QStringLiteral("Pendiente"), QStringLiteral(" \t ") },
    };
    // Numbering starts at 2, as if a header stood above, so the good sixth row is reported as 7. A
    // blank amount has its own wording in the issue, since quoting an empty cell would tell the
    // person nothing.
    const auto result = ImportValidator(testing_support::importCrew()).validate(rows, movementColumns(), ImportConfig {}, 2);
    EXPECT_EQ(messages(result.issues),
        (QStringList { QStringLiteral("2: La fila tiene menos columnas que la cabecera."), QStringLiteral("3: No se pudo interpretar la fecha: ayer"),
            QStringLiteral("4: Monto inválido: abc"), QStringLiteral("5: No se pudo interpretar la fecha: 2026-02-30"),
            QStringLiteral("6: Monto inválido: 1000000000001"), QStringLiteral("8: Monto inválido: (celda de monto vacía)"),
            QStringLiteral("9: Monto inválido: (celda de monto vacía)") }));
    ASSERT_EQ(result.transactions.size(), 1);
    const ImportedTransaction& t = result.transactions[0];
    EXPECT_EQ(t.sourceRowNumber, 7);
    EXPECT_EQ(t.title, QStringLiteral("Café CENTRAL")) << "the title is trimmed, its runs of spaces one";
    EXPECT_EQ(t.currencyCode, QString()) << "a blank currency cell is empty text, not absent";
    EXPECT_FALSE(t.accountName.has_value());
    EXPECT_FALSE(t.externalTransactionID.has_value());
    // The expected hash is built from the title in small letters, while the movement keeps "Café
    // CENTRAL" as shown. Capitals therefore do not make two movements different, and the display
    // text can keep them.
    EXPECT_EQ(t.importHash,
        TransactionHasher().hash(*SyncJson::parseIso8601(QStringLiteral("2026-03-01T00:00:00Z")), ImportDecimal("150.5"),
            QStringLiteral("café central"), QString(), std::nullopt, std::nullopt));

    DetectedColumns noTitle = movementColumns();
    noTitle.titleIndex.reset();
    // Only the sixth row, the one known to be good, is passed. The issue can then come from
    // nothing but the missing title column.
    const auto missing = ImportValidator(testing_support::importCrew()).validate(rows.mid(5, 1), noTitle, ImportConfig {}, 1);
    EXPECT_TRUE(missing.transactions.isEmpty());
    EXPECT_EQ(messages(missing.issues), QStringList { QStringLiteral("1: Faltan columnas requeridas (fecha, monto, título).") });
}

// An amount written with its currency ("-45,90 €", "£3.20", "12.00 USD") is in that currency on
// both roads, while a plain one or one with "$" alone names none. The fingerprint reads the
// cells alone, as it did before the sign was read: turned or not, a row's fingerprint is the one
// its plain amount gives, and the same on both roads.
namespace {

// Date, title and amount in the first three columns.
DetectedColumns dateTitleAmountColumns()
{
    // No type or currency column is set here. The side comes from the sign alone, and a currency
    // can come only from the amount or its header.
    DetectedColumns columns;
    columns.dateIndex = 0;
    columns.titleIndex = 1;
    columns.amountIndex = 2;
    return columns;
}

ImportConfig decimalCommaConfig()
{
    ImportConfig config;
    // With the comma as decimal sign, "1.200,00" is twelve hundred, the dot being the grouping.
    config.isDecimalComma = true;
    return config;
}

} // namespace

TEST(ImportValidator, AnAmountsCurrencySignIsItsCurrencyAndLeavesItsFingerprint)
{
    // Each amount is paired with the same number written without its currency. The "$" case
    // expects no currency, because that sign alone is shared by many countries.
    const struct {
        const char* amount;
        const char* plain;
        const char* currency;
    } cases[] = {
        { "-45,90 €", "-45,90", "EUR" },
        { "£-3,20", "-3,20", "GBP" },
        { "12,00 USD", "12,00", "USD" },
        { "$1.200,00", "1.200,00", "" },
        { "-7,50", "-7,50", "" },
    };
    const ImportConfig config = decimalCommaConfig();
    const DetectedColumns columns = dateTitleAmountColumns();
    ImportRows rows;
    ImportRows plainRows;
    // Both tables are filled in the same pass, so row i of one is row i of the other and differs
    // only in how the amount is written.
    for (const auto& c : cases) {
        rows.append({ QStringLiteral("2025-01-15"), QStringLiteral("CARREFOUR"), QString::fromUtf8(c.amount) });
        plainRows.append({ QStringLiteral("2025-01-15"), QStringLiteral("CARREFOUR"), QString::fromUtf8(c.plain) });
    }
    const auto read = ImportValidator(testing_support::importCrew()).validate(rows, columns, config, 1);
    const auto plain = ImportValidator(testing_support::importCrew()).validate(plainRows, columns, config, 1);
    ASSERT_EQ(read.transactions.size(), qsizetype(std::size(cases)));
    ASSERT_EQ(plain.transactions.size(), read.transactions.size());
    const QList<ImportedTransaction> turned = ImportValidator(testing_support::importCrew()).turnedAround(read.transactions);
    const QList<ImportedTransaction> plainTurned = ImportValidator(testing_support::importCrew()).turnedAround(plain.transactions);
    MappingConfiguration mapping = mappingOf(ImportEntityType::transaction, { Field::date, Field::title, Field::amount });
    // The mapping takes the same settings as the movement columns. Without the decimal comma its
    // amounts would be read differently, and the comparison of the two roads would mean nothing.
    mapping.importConfig = config;
    const auto mapped = UniversalImportValidator(testing_support::importCrew()).validate(rows, mapping);
    ASSERT_EQ(mapped.records.size(), read.transactions.size());
    for (qsizetype i = 0; i < read.transactions.size(); ++i) {
        SCOPED_TRACE(cases[i].amount);
        const QString currency = QString::fromLatin1(cases[i].currency);
        // An absent currency and an empty one count as the same here, since the cases write both
        // as an empty text.
        EXPECT_EQ(read.transactions[i].currencyCode.value_or(QString()), currency);
        EXPECT_EQ(mapped.records[i].value(Field::currencyCode).value_or(QString()), currency);
        EXPECT_EQ(read.transactions[i].importHash, plain.transactions[i].importHash);
        EXPECT_EQ(turned[i].importHash, plainTurned[i].importHash);
        // Turning back must restore the first fingerprint exactly, so nothing the fingerprint
        // needs may be lost on the way.
        EXPECT_EQ(ImportValidator(testing_support::importCrew()).turnedAround({ turned[i] }).first().importHash, read.transactions[i].importHash);
        EXPECT_EQ(mapped.records[i].importHash, read.transactions[i].importHash);
    }
}

// An amount column's header that names a currency, by code, symbol or name, is the currency of
// the rows whose cells name none, on both roads; a currency cell or a currency written on the
// amount says otherwise. As a currency read off the amount, it leaves the fingerprint alone.
// A cell whose sign names another currency than the header is left open, its sign kept, on both
// roads: neither the header's currency nor the cell's is taken for it.
TEST(ImportValidator, AHeaderNamedCurrencyIsTheAmountsCurrencyAndACellThatSaysOtherwiseIsLeftOpen)
{
    // A "$" alone in the header names no currency, just as in a cell. "Importe real" and "Amount
    // all" guard against ordinary words that are also a currency's name or code, the real and ALL,
    // being taken for one.
    const struct {
        const char* header;
        const char* code;
    } headers[] = {
        { "Importe (€)", "EUR" },
        { "Importe €", "EUR" },
        { "Importe EUR", "EUR" },
        { "Amount (USD)", "USD" },
        { "Betrag in CHF", "CHF" },
        { "Importe en euros", "EUR" },
        { "Monto (dólares)", "USD" },
        { "Amount in US dollars", "USD" },
        { "Částka (Kč)", "CZK" },
        { "Paid out (£)", "GBP" },
        { "Importe", "" },
        { "Monto ($)", "" },
        { "Monto total", "" },
        { "Importe real", "" },
        { "Amount all", "" },
    };
    for (const auto& c : headers)
        EXPECT_EQ(ImportValueRules::currencyOfHeader(QString::fromUtf8(c.header)).value_or(QString()), QString::fromLatin1(c.code)) << c.header;

    // The header says euros. "12,00 USD" and "£ 12,00" disagree with it, so they get no currency
    // and keep their sign as written. The last row has GBP in its currency cell, which settles the
    // matter outright and leaves nothing open.
    const struct {
        const char* amount;
        const char* currencyCell;
        const char* currency;
        // The sign left open against the header.
        const char* sign;
    } rows[] = {
        { "-45,90", "", "EUR", "" },
        { "1.850,00", "", "EUR", "" },
        { "-45,90 €", "", "EUR", "" },
        { "12,00 USD", "", "", "USD" },
        { "£ 12,00", "", "", "£" },
        { "-3,20", "GBP", "GBP", "" },
    };
    const ImportConfig config = decimalCommaConfig();
    DetectedColumns columns = dateTitleAmountColumns();
    columns.currencyIndex = 3;
    // The copy has to be taken before amountCurrency is set on the next line. Taken after it, it
    // would carry the euro as well, and comparing the fingerprints below would prove nothing.
    DetectedColumns unnamed = columns;
    columns.amountCurrency = ImportValueRules::currencyOfHeader(QStringLiteral("Importe (€)"));
    ImportRows table;
    for (const auto& r : rows)
        table.append({ QStringLiteral("2025-01-15"), QStringLiteral("MERCADONA"), QString::fromUtf8(r.amount), QString::fromLatin1(r.currencyCell) });
    const auto read = ImportValidator(testing_support::importCrew()).validate(table, columns, config, 1);
    const auto readUnnamed = ImportValidator(testing_support::importCrew()).validate(table, unnamed, config, 1);
    MappingConfiguration mapping = mappingOf(ImportEntityType::transaction, { Field::date, Field::title, Field::amount, Field::currencyCode });
    mapping.importConfig = config;
    // The mapped road gets the header through the source name of the amount's mapping, entry 2
    // here, and finds the currency in it by itself. The movement road is handed the currency
    // already read.
    mapping.fieldMappings[2].sourceColumnName = QStringLiteral("Importe (€)");
    const auto mapped = UniversalImportValidator(testing_support::importCrew()).validate(table, mapping);
    ASSERT_EQ(read.transactions.size(), qsizetype(std::size(rows)));
    ASSERT_EQ(mapped.records.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < read.transactions.size(); ++i) {
        SCOPED_TRACE(rows[i].amount);
        EXPECT_EQ(read.transactions[i].currencyCode.value_or(QString()), QString::fromLatin1(rows[i].currency));
        EXPECT_EQ(mapped.records[i].value(Field::currencyCode).value_or(QString()), QString::fromLatin1(rows[i].currency));
        EXPECT_EQ(read.transactions[i].currencySign, QString::fromUtf8(rows[i].sign));
        EXPECT_EQ(mapped.records[i].currencySign, QString::fromUtf8(rows[i].sign));
        // The first character of an empty text is 0, so this is true just for the rows whose sign
        // was left open against the header.
        EXPECT_EQ(read.transactions[i].currencyAgainstHeader, *rows[i].sign != 0);
        EXPECT_EQ(mapped.records[i].currencyAgainstHeader, *rows[i].sign != 0);
        // The same rows read without the header's currency give the same fingerprints. Otherwise a
        // file imported again after its header was renamed would no longer match the movements
        // already stored.
        EXPECT_EQ(read.transactions[i].importHash, readUnnamed.transactions[i].importHash);
        EXPECT_EQ(mapped.records[i].importHash, read.transactions[i].importHash);
    }
}

TEST(ImportValidator, ALongFileGivesWhatItsRowsGiveOneByOne)
{
    // Long enough to be read in slices; every 997th row is bad.
    ImportRows rows;
    for (int i = 0; i < 30000; ++i)
        rows.append({ QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            QStringLiteral("Compra %1").arg(i), i % 997 == 0 ? QStringLiteral("abc") : QStringLiteral("-%1.5").arg(i % 500) });
    const auto whole = ImportValidator(testing_support::importCrew()).validate(rows, movementColumns(), ImportConfig {}, 2);
    ImportValidator::Result pieces;
    for (qsizetype at = 0; at < rows.size(); at += 1000) {
        // Each piece starts its numbering at 2 plus its offset, so its rows carry the numbers they
        // have in the whole file and the results can be appended as they are.
        const auto part = ImportValidator(testing_support::importCrew()).validate(rows.mid(at, 1000), movementColumns(), ImportConfig {}, 2 + int(at));
        pieces.transactions.append(part.transactions);
        pieces.issues.append(part.issues);
    }
    ASSERT_EQ(whole.transactions.size(), pieces.transactions.size());
    for (qsizetype i = 0; i < whole.transactions.size(); ++i) {
        const ImportedTransaction& a = whole.transactions[i];
        const ImportedTransaction& b = pieces.transactions[i];
        ASSERT_EQ(a.sourceRowNumber, b.sourceRowNumber) << i;
        ASSERT_EQ(a.importHash, b.importHash) << i;
        ASSERT_EQ(a.title, b.title) << i;
        ASSERT_EQ(a.transactionType, b.transactionType) << i;
    }
    EXPECT_EQ(messages(whole.issues), messages(pieces.issues));
    // The bad rows are the multiples of 997 from 0 to 29910, which is 30 times 997, so there are
    // 31. Each row gives either one movement or one issue, hence the sum on the next line.
    EXPECT_EQ(whole.issues.size(), 31);
    EXPECT_EQ(whole.transactions.size() + whole.issues.size(), rows.size());
}

// The file's cells share blocks that go with its rows; what a movement or record keeps of its
// row (the header's names, a title, a currency, an account, its fingerprints) lies in blocks
// of its own, many rows to a block, and reads the same once the rows are gone. The
// fingerprints are the hasher's of the kept fields.
TEST(ImportValidator, WhatMovementsKeepHoldsNoneOfTheFilesCells)
{
    QString text = QStringLiteral("Fecha,Concepto,Monto,Tipo,Moneda,Cuenta\n");
    const auto title = [](int i) {
        // Gives the title as it reads once its spaces are tidied, with the direction mark still in
        // it for every fifth row. The file's text for those rows has extra spaces as well, so the
        // stored title has to be newly written, while the "Compra" titles could be taken over as
        // they stand.
        return i % 5 == 1 ? QStringLiteral("Pago en") + QChar(0x202E) + QStringLiteral(" comercio %1").arg(i) : QStringLiteral("Compra %1").arg(i);
    };
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("2026-%1-%2,%3,-%4.25,,%5,Cuenta %6\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 5 == 1 ? QStringLiteral("  Pago  en") + QChar(0x202E) + QStringLiteral(" comercio %1 ").arg(i) : title(i))
                    .arg(i % 500)
                    .arg(QLatin1String(i % 2 ? "MXN" : "usd"))
                    .arg(i % 7);
    // The real analysis makes the rows, because the sharing of blocks between cells is its doing.
    // Rows built by hand in the test would each have memory of their own.
    FormatAnalyzer::DelimitedAnalysis analysis = FormatAnalyzer(testing_support::importCrew()).analyze(text);
    text.clear();
    ASSERT_EQ(analysis.dataRows.size(), count);
    ASSERT_EQ(analysis.columns.currencyIndex, 4);
    ASSERT_EQ(analysis.columns.accountIndex, 5);
    // Collects the address of the memory behind each cell, to compare with later. Going through
    // std::as_const keeps Qt from detaching the lists, which would copy them while they are being
    // looked at.
    QSet<const void*> cells;
    for (const QStringList& row : std::as_const(analysis.dataRows))
        for (const QString& cell : row)
            cells.insert(blockOf(cell));
    // Empty cells and literal texts hold no memory.
    cells.remove(nullptr);
    // Twenty thousand rows must lie in fewer than 2000 blocks. If each cell had its own block,
    // keeping one would cost little and the checks below would guard nothing.
    ASSERT_LT(cells.size(), count / 10) << "rows in memory of their own";
    for (const QString& name : std::as_const(analysis.headers))
        EXPECT_FALSE(cells.contains(blockOf(name))) << name.toStdString();

    const auto read = ImportValidator(testing_support::importCrew()).validate(analysis.dataRows, analysis.columns, analysis.config, 1);
    auto mapping = mappingOf(ImportEntityType::transaction,
        { Field::date, Field::title, Field::amount, Field::type, Field::currencyCode, Field::accountName });
    const auto records = UniversalImportValidator(testing_support::importCrew()).validate(analysis.dataRows, mapping);
    // The rows go after both validators have run and before anything is checked. The kept texts
    // were made while the file's blocks were still in use, so a matching address further down
    // means real sharing and not memory handed out a second time.
    analysis.dataRows = {};
    ASSERT_TRUE(read.issues.isEmpty()) << messages(read.issues).join(u'\n').toStdString();
    ASSERT_EQ(read.transactions.size(), count);
    ASSERT_EQ(records.records.size(), count);
    EXPECT_EQ(analysis.headers, (QStringList { "Fecha", "Concepto", "Monto", "Tipo", "Moneda", "Cuenta" }));

    QSet<const void*> hashBlocks;
    for (int i = 0; i < count; ++i) {
        const ImportedTransaction& movement = read.transactions[i];
        const ImportedRecord& record = records.records[i];
        const QString shown = i % 5 == 1 ? QStringLiteral("Pago en comercio %1").arg(i) : title(i);
        ASSERT_EQ(movement.title, shown) << i;
        ASSERT_EQ(record.fieldValues.at(Field::title), shown) << i;
        ASSERT_EQ(movement.currencyCode, QLatin1String(i % 2 ? "MXN" : "usd")) << i;
        ASSERT_EQ(movement.accountName, QStringLiteral("Cuenta %1").arg(i % 7)) << i;
        QStringList former;
        // Amounts are held without their sign and every row of this file is a charge, so the minus
        // is put back for the hash. The function returns the current fingerprint and fills
        // `former` with the older ones, and both validators have to agree with it on the two.
        const QString hash = TransactionHasher().fingerprints(movement.date, ImportDecimal(-movement.amount), shown,
            movement.currencyCode, movement.accountName, std::nullopt, former);
        ASSERT_EQ(movement.importHash, hash) << i;
        ASSERT_EQ(movement.formerHashes, former) << i;
        ASSERT_EQ(record.importHash, hash) << i;
        ASSERT_EQ(record.formerHashes, former) << i;

        // Gathers the texts that outlive the rows, from the movement and the record alike. A
        // single one still lying in a cell's block would keep that whole block, and the many rows
        // in it, in memory.
        QStringList kept { movement.title, *movement.currencyCode, *movement.accountName, movement.importHash };
        kept += movement.formerHashes + record.formerHashes;
        kept.append(record.importHash);
        for (const auto& [field, value] : record.fieldValues)
            kept.append(value);
        for (const QString& value : std::as_const(kept)) {
            ASSERT_FALSE(cells.contains(blockOf(value))) << i << " " << value.toStdString();
            // Reads the character just past the end. Several texts share one block, and each still
            // needs its own closing zero, or code that takes the raw pointer would run on into the
            // next text.
            ASSERT_EQ(value.utf16()[value.size()], u'\0') << i;
        }
        hashBlocks.insert(blockOf(movement.importHash));
    }
    // Below 400 blocks for 20000 fingerprints means more than fifty to a block on average.
    EXPECT_LT(hashBlocks.size(), count / 50) << "fingerprints in memory of their own";
}

// What an amount cell's sign and the amounts' header tell of a row's currency: one currency's
// sign, or the header alone, settles it; a shared sign the header fits is the header's; a sign
// against the header, or shared with none, is left open with the currencies it may be. The
// file's other amounts may tell which of a shared sign, the account's currency before them,
// and the person's answer before both; a sign against the header is settled by the answer alone.
TEST(ImportValueRules, AnAmountsSignTellsItsCurrencyOrLeavesItOpen)
{
    // "kr" is shared by these four currencies, and the questions list them in this order.
    const QStringList crowns { "DKK", "ISK", "NOK", "SEK" };
    const struct {
        const char* cell;
        const char* header;
        const char* code;
        const char* sign;
        // The header can do three things to a sign. "kr" alone is open, "kr" under SEK becomes SEK
        // because the krona is one of its currencies, and under EUR it stays open and is marked as
        // against the header. "R$" is read as a whole and not as "$", and a stray "S" is no sign
        // at all.
        bool against;
    } cells[] = {
        { "-245,50 kr", "", "", "kr", false },
        { "-245,50 kr", "SEK", "SEK", "", false },
        { "-245,50 kr", "EUR", "", "kr", true },
        { "-87,45 zł", "", "PLN", "", false },
        { "-87,45 zł", "PLN", "PLN", "", false },
        { "-87,45 zł", "EUR", "", "zł", true },
        { "-89,00 EUR", "NOK", "", "EUR", true },
        { "-1.234,56", "NOK", "NOK", "", false },
        { "-1.234,56", "", "", "", false },
        { "$1,234.00", "", "", "$", false },
        { "$1,234.00", "USD", "USD", "", false },
        { "-R$ 152,40", "", "BRL", "", false },
        { "1.234,56 S", "", "", "", false },
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::string(c.cell) + " under " + c.header);
        // An empty header in the table stands for no header currency, which is passed as an absent
        // value and not as an empty code.
        const std::optional<QString> header = *c.header ? std::optional(QString::fromLatin1(c.header)) : std::nullopt;
        const ImportValueRules::AmountCurrency read = ImportValueRules::amountCurrency(QString::fromUtf8(c.cell), header);
        // The code and the sign exclude each other in these cases: a settled amount has a code and
        // an empty sign, an open one keeps its sign and has no code.
        EXPECT_EQ(read.code.value_or(QString()), QString::fromLatin1(c.code));
        EXPECT_EQ(read.sign, QString::fromUtf8(c.sign));
        EXPECT_EQ(read.againstHeader, c.against);
    }

    // Of the file's two codes only SEK can be a "kr", so it becomes the hint. With both SEK and
    // NOK in the file two would fit, and the hint stays empty instead of picking one.
    const QSet<QString> fileCodes { "SEK", "EUR" };
    const CurrencyQuestion shared = ImportValueRules::currencyQuestion(u"kr"_qs, false, std::nullopt, fileCodes);
    EXPECT_EQ(shared.candidates, crowns);
    EXPECT_EQ(shared.fileHint, u"SEK"_qs);
    EXPECT_TRUE(ImportValueRules::currencyQuestion(u"kr"_qs, false, std::nullopt, { "SEK", "NOK" }).fileHint.isEmpty());
    // Against a header, the header's currency comes first among the candidates and those of the
    // sign follow. No hint is given, although EUR is among the file's codes.
    const CurrencyQuestion against = ImportValueRules::currencyQuestion(u"EUR"_qs, true, u"NOK"_qs, fileCodes);
    EXPECT_EQ(against.candidates, (QStringList { "NOK", "EUR" }));
    EXPECT_TRUE(against.fileHint.isEmpty());
    EXPECT_EQ(ImportValueRules::currencyQuestion(u"kr"_qs, true, u"EUR"_qs, {}).candidates, QStringList { "EUR" } + crowns);

    // Answers are looked up by the sign as it was written. The second case has an account in MXN,
    // which is no crown, so it is passed over for the file's SEK; the third shows the answer
    // winning over an account that would fit. The questions are held by reference, so they have to
    // outlive this table.
    const struct {
        const char* label;
        const CurrencyQuestion& question;
        const char* account;
        QHash<QString, QString> answers;
        const char* settled;
    } settling[] = {
        { "the account's currency fits", shared, "NOK", {}, "NOK" },
        { "else the file's other amounts", shared, "MXN", {}, "SEK" },
        { "the answer first", shared, "NOK", { { "kr", "DKK" } }, "DKK" },
        { "against the header, the account does not settle it", against, "NOK", {}, "" },
        { "against the header, the answer does", against, "NOK", { { "EUR", "EUR" } }, "EUR" },
    };
    for (const auto& c : settling) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ImportValueRules::settledCurrency(c.question, QString::fromLatin1(c.account), c.answers).value_or(QString()),
            QString::fromLatin1(c.settled));
    }
    // There is no answer, no hint, and an account whose currency is not a candidate. The result is
    // then none, so the question has to be put to the person and is not filled with a guess.
    const CurrencyQuestion open = ImportValueRules::currencyQuestion(u"kr"_qs, false, std::nullopt, {});
    EXPECT_FALSE(ImportValueRules::settledCurrency(open, u"MXN"_qs, {}).has_value());

    // A file's questions: one per sign, in the order first met, the hint from its other rows.
    ImportValueRules::CurrencyQuestions questions(std::nullopt);
    // A row with a sign asks a question, and a row with a code and no sign only adds to what the
    // file is known to hold. The code SEK comes after the first "kr" and still becomes its hint,
    // so hints are worked out when asked() is called or kept up to date until then. The second
    // "kr" adds no question of its own.
    questions.add(u"kr"_qs, false, std::nullopt);
    questions.add(QString(), false, u"SEK"_qs);
    questions.add(u"kr"_qs, false, std::nullopt);
    questions.add(u"kr."_qs, false, std::nullopt);
    const QList<CurrencyQuestion> asked = questions.asked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].sign, u"kr"_qs);
    EXPECT_EQ(asked[0].fileHint, u"SEK"_qs);
    EXPECT_EQ(asked[1].sign, u"kr."_qs);
    EXPECT_TRUE(asked[1].fileHint.isEmpty()) << "SEK is no krone with a dot";
}

} // namespace
