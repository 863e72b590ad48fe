/*
 * Checks the answers a finance record derives from its stored fields: its type from a text,
 * instalment amounts and dates from a count and a frequency, and whether its title names an
 * instalment. The tests fill records by hand and compare them with tables of expected results.
 * Those that build dates create a PinnedClock first, because localDate asks the current calendar.
 * The tests of type() change the stored text after a first read, since an answer remembered from
 * the old text must not survive, even when several records share one string.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::PinnedClock;

// The calendar's answer is dereferenced unchecked, so callers must pass a day that exists. Without
// an hour it means midnight.
Date localDate(int y, int m, int d, int h = 0)
{
    return *Calendar::current().date(y, m, d, h);
}

TEST(FinanceTransaction, InitialiserDefaults)
{
    PinnedClock clock;
    FinanceTransaction tx(QStringLiteral("Renta"), 1000, localDate(2025, 1, 31), TransactionType::expense);
    EXPECT_FALSE(tx.isFixed);
    EXPECT_EQ(tx.installments, 1);
    EXPECT_FALSE(tx.hasReminders);
    EXPECT_EQ(tx.recurrenceFrequencyRaw, QStringLiteral("Mensual"));
    EXPECT_FALSE(tx.isConfirmedOccurrence);
    EXPECT_FALSE(tx.isAutomated);
    EXPECT_TRUE(tx.generatesCashback);
    EXPECT_EQ(tx.needsAccountReview, false);
    EXPECT_EQ(tx.needsCategoryReview, false);
    EXPECT_FALSE(tx.requiresManualConfirmation.has_value());
    EXPECT_FALSE(tx.currencyCode.has_value());
    EXPECT_FALSE(tx.isActive.has_value());
    EXPECT_FALSE(tx.isCompleted.has_value());
    EXPECT_FALSE(tx.hiddenDates.has_value());
    // With no stored choice the answer is yes; the setter below turns the empty optional into an
    // explicit false.
    EXPECT_TRUE(tx.needsManualConfirmation());
    tx.setNeedsManualConfirmation(false);
    EXPECT_EQ(tx.requiresManualConfirmation, false);

    // A record the store materialises has no frequency text: it reads as monthly.
    FinanceTransaction stored;
    EXPECT_FALSE(stored.recurrenceFrequencyRaw.has_value());
    EXPECT_TRUE(stored.recurrenceFrequency() == RecurrenceFrequency::monthly);
}

TEST(FinanceTransaction, TypeReadsExactly)
{
    FinanceTransaction tx;
    // The match respects case and trailing spaces, and a text that is not recognised falls back to
    // expense, as the empty one does.
    const std::vector<std::pair<const char*, TransactionType>> cases {
        { "Transferencia", TransactionType::transfer }, { "gasto", TransactionType::expense }, { "Gasto ", TransactionType::expense },
        { "", TransactionType::expense }, { "Ingreso", TransactionType::income } };
    for (const auto& [raw, expected] : cases) {
        tx.typeRaw = QString::fromUtf8(raw);
        EXPECT_EQ(tx.type(), expected) << raw;
    }
}

TEST(FinanceTransaction, InstallmentAmountNeverDividesByLessThanTwo)
{
    FinanceTransaction tx;
    // 1000 over 3 gives 333.33 unrounded. With a count of 1, 0 or -2 the whole 1000 comes back, so
    // there is no division by zero and no negative instalment.
    tx.totalAmount = 1000;
    tx.installments = 3;
    EXPECT_DOUBLE_EQ(tx.installmentAmount(), 333.3333333333333);
    for (int n : { 1, 0, -2 }) {
        tx.installments = n;
        EXPECT_EQ(tx.installmentAmount(), 1000) << n;
    }
}

// One expected date: n steps of the frequency from the start date. The hour is not listed because
// it must stay that of the start.
struct DateCase {
    const char* frequency;
    qint64 n;
    int year, month, day;
};

TEST(FinanceTransaction, InstallmentDatesFollowTheCalendar)
{
    PinnedClock clock;
    const Date start = localDate(2025, 1, 31, 10);
    // Steps count from the start date, not from the previous instalment: 31 January gives 28
    // February, then 31 March again rather than 28 March. A "Quincena" step is 15 days, so three
    // steps add 45 days and reach 17 March. "custom_2_year" moves two years per step. An unknown
    // or empty frequency counts as monthly.
    const std::vector<DateCase> cases {
        { "Mensual", 0, 2025, 1, 31 },
        { "Mensual", 1, 2025, 2, 28 },
        { "Mensual", 2, 2025, 3, 31 },
        { "Semanal", 3, 2025, 2, 21 },
        { "Quincena (Días 15 y último)", 3, 2025, 3, 17 },
        { "Trimestral", 3, 2025, 10, 31 },
        { "Anual", 1, 2026, 1, 31 },
        { "custom_2_year", 1, 2027, 1, 31 },
        { "nada", 1, 2025, 2, 28 },
        { "", 1, 2025, 2, 28 },
    };
    for (const auto& c : cases) {
        FinanceTransaction tx;
        tx.date = start;
        tx.recurrenceFrequencyRaw = QString::fromUtf8(c.frequency);
        const auto date = tx.installmentDate(c.n);
        // Stops the test on a missing date, because the next line dereferences it.
        ASSERT_TRUE(date.has_value()) << c.frequency << " " << c.n;
        EXPECT_EQ(*date, localDate(c.year, c.month, c.day, 10)) << c.frequency << " " << c.n;
    }
    // A record whose frequency was never set has no text at all, which is a different state from
    // the empty text in the table, yet it also steps by months.
    FinanceTransaction absent;
    absent.date = start;
    EXPECT_EQ(absent.installmentDate(1), localDate(2025, 2, 28, 10));
}

// Huge counts from a restore or an import give no date instead of overflowing.
TEST(FinanceTransaction, HugeStepsGiveNoDate)
{
    PinnedClock clock;
    FinanceTransaction tx;
    tx.date = localDate(2025, 1, 31);
    // The step itself is the largest qint64, in weeks. Two steps overflow when multiplied, and
    // even one step overflows once turned into days or milliseconds.
    tx.recurrenceFrequencyRaw = QStringLiteral("custom_9223372036854775807_week");
    EXPECT_FALSE(tx.installmentDate(2).has_value());
    EXPECT_FALSE(tx.installmentDate(1).has_value());
    tx.recurrenceFrequencyRaw = QStringLiteral("Anual");
    EXPECT_FALSE(tx.installmentDate(std::numeric_limits<qint64>::max()).has_value());
    // The smallest qint64 has no positive counterpart, so code that negates the count would
    // overflow here.
    EXPECT_FALSE(tx.installmentDate(std::numeric_limits<qint64>::min()).has_value());
    tx.recurrenceFrequencyRaw = QStringLiteral("Diario");
    // Three thousand million days is over eight million years. Narrowed to 32 bits the count would
    // wrap to -1294967296 and could yield a believable date in the wrong direction.
    EXPECT_FALSE(tx.installmentDate(3'000'000'000).has_value());
    EXPECT_EQ(tx.installmentDate(0), tx.date);
}

// "cuota" or "msi" in any case, or digits on both sides of a slash, in ASCII and other titles.
TEST(FinanceTransaction, TitleNamesAnInstallment)
{
    const struct {
        const char16_t* title;
        bool names;
    } cases[] = {
        { u"Cuota 3", true },
        { u"PAGO CUOTA", true },
        { u"Laptop MSI", true },
        { u"laptop msi", true },
        { u"Tenis 3/12", true },
        { u"Pago 10/24 Liverpool", true },
        { u"Cuota única", true },
        { u"Compra 1/3 en línea", true },
        { u"Ropa", false },
        { u"Mensualidad", false },
        { u"ms i", false },
        { u"cuot a", false },
        { u"Fecha / 12", false },
        { u"12/ fin", false },
        { u"/3", false },
        { u"3/", false },
        { u"", false },
        { u"Año/2024", false },
        { u"Café 2/2", true },
        { u"CUOTA ÚNICA", true },
        { u"Misión", false },
        // Capitals outside ASCII that lower-case into ASCII letters.
        { u"LAPTOP MS\u0130", true },
        { u"\u0130NSTALACI\u00D3N", false },
        { u"\u212Auota", false },
        { u"cuota \u0130", true },
        { u"\u0130 cuota", true },
        { u"ms\u0130", true },
        { u"ccuota", true },
        { u"mmsi", true },
        { u"cuotcuota", true },
        { u"CuOtA", true },
        { u"cuot", false },
        { u"ms", false },
        { u"3/1x", true },
        { u"x1/3", true },
        { u"1//3", false },
        { u"\u0130 1/2", true },
        { u"\u0130\u212A", false },
    };
    for (const auto& c : cases) {
        FinanceTransaction transaction;
        transaction.title = QString::fromUtf16(c.title);
        EXPECT_EQ(transaction.titleNamesInstallment(), c.names) << transaction.title.toStdString();
        // The answer follows the title.
        transaction.title += QStringLiteral(" msi");
        // The added word makes each title match, so the rows that were false just before would
        // expose an answer kept from the old title.
        EXPECT_TRUE(transaction.titleNamesInstallment()) << transaction.title.toStdString();
    }
}

} // namespace

// type() remembers its parse; every way of changing the stored text must still be seen.
TEST(FinanceTransaction, TypeFollowsEveryChangeOfTheStoredText)
{
    FinanceTransaction transaction;
    EXPECT_EQ(transaction.type(), TransactionType::expense);
    transaction.typeRaw = QStringLiteral("Ingreso");
    EXPECT_EQ(transaction.type(), TransactionType::income);
    // Overwriting one character keeps the length, and possibly the buffer too, so neither is
    // enough to tell that the text changed. "Xngreso" is unknown and reads as expense.
    transaction.typeRaw.edit()[0] = u'X';
    EXPECT_EQ(transaction.type(), TransactionType::expense);
    transaction.typeRaw.edit()[0] = u'I';
    EXPECT_EQ(transaction.type(), TransactionType::income);
    transaction.setType(TransactionType::transfer);
    EXPECT_EQ(transaction.type(), TransactionType::transfer);
    transaction.typeRaw.edit().clear();
    EXPECT_EQ(transaction.type(), TransactionType::expense);

    FinanceAccount account(QStringLiteral("Tarjeta"), AccountType::credit);
    EXPECT_EQ(account.type(), AccountType::credit);
    // Accounts follow the same exact match but fall back to cash, so one trailing space is enough
    // to lose credit and removing it restores it.
    account.typeRaw.edit().append(u' ');
    EXPECT_EQ(account.type(), AccountType::cash);
    account.typeRaw.edit().chop(1);
    EXPECT_EQ(account.type(), AccountType::credit);
}

// Records that share their type texts, as loaded ones do, read each its own case: more
// shared texts than are remembered, in turn, and shared texts changed in place by one holder.
TEST(FinanceTransaction, RecordsSharingTypeTextsReadTheirOwnCase)
{
    // Each row makes its own string at run time, so the two "Ingreso" rows are equal in content
    // but do not share a buffer. Copies of one row do share it.
    const std::vector<std::pair<QString, TransactionType>> texts {
        { QString::fromUtf8("Gasto"), TransactionType::expense },
        { QString::fromUtf8("Ingreso"), TransactionType::income },
        { QString::fromUtf8("Transferencia"), TransactionType::transfer },
        { QString::fromUtf8("Ingreso "), TransactionType::expense },
        { QString::fromUtf8("Transferencia"), TransactionType::transfer },
        { QString::fromUtf8("Ingreso"), TransactionType::income },
        { QString::fromUtf8("gasto"), TransactionType::expense },
    };
    // Seven texts give 35 records. Stepping by 3 modulo 7 visits rows 0, 3, 6, 2, 5, 1, 4 and
    // repeats, so neighbouring records hold different rows.
    std::vector<FinanceTransaction> records(texts.size() * 5);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].typeRaw = texts[(i * 3) % texts.size()].first;
    // The second pass reads each record again after the other texts have been read in between.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].type(), texts[(i * 3) % texts.size()].second) << i;

    // Each holder's change detaches it; the others keep the shared text and its case.
    FinanceTransaction first;
    FinanceTransaction second;
    first.typeRaw = texts[1].first;
    second.typeRaw = texts[1].first;
    EXPECT_EQ(first.type(), TransactionType::income);
    first.typeRaw.edit()[0] = u'X';
    EXPECT_EQ(first.type(), TransactionType::expense);
    EXPECT_EQ(second.type(), TransactionType::income);
    // Replaces the seven letters of "Ingreso", the whole text, through the second holder.
    second.typeRaw.edit().replace(0, 7, QStringLiteral("Transferencia"));
    EXPECT_EQ(second.type(), TransactionType::transfer);
    // Taken from the table after both edits: the source string must still hold "Ingreso" and read
    // as income.
    FinanceTransaction third;
    third.typeRaw = texts[1].first;
    EXPECT_EQ(third.type(), TransactionType::income);
}
