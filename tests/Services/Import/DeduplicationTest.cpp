#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Platform/CivilDate.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Deduplication/TransactionHasher.h"

namespace {

Date utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    const double days = double(CivilDate::daysFrom(year, month, day));
    return Date::fromTimeIntervalSince1970(days * 86400.0 + hour * 3600.0 + minute * 60.0);
}

QString fingerprint(const QString& title, const char* amount = "150", std::optional<QString> currency = {})
{
    return TransactionHasher().hash(utc(2024, 3, 15), ImportDecimal(amount), title, currency, QStringLiteral("BBVA"), {});
}

TEST(TransactionHasherTest, AmountPartRoundsHalfToEven)
{
    const struct {
        const char* amount;
        const char* part;
    } cases[] {
        { "150", "150.00" },
        { "150.00", "150.00" },
        { "-150", "150.00" },
        { "150.001", "150.00" },
        { "150.005", "150.00" },
        { "150.015", "150.02" },
        { "150.025", "150.02" },
        { "150.0250001", "150.03" },
        { "1500.5", "1500.50" },
        { "0", "0.00" },
        { "0.004", "0.00" },
        { "-0.07", "0.07" },
        { "12345678901234.99", "12345678901234.99" },
        { "0.005", "0.00" },
        { "0.015", "0.02" },
        { "-2.675", "2.68" },
        { "9999999999999999.995", "10000000000000000.00" },
        { "123456789012345678901.235", "123456789012345678901.24" },
        { "123456789012345678901.245", "123456789012345678901.24" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransactionHasher::amountPart(ImportDecimal(c.amount)), QString::fromLatin1(c.part)) << c.amount;
}

TEST(TransactionHasherTest, TitleAndDateParts)
{
    EXPECT_EQ(TransactionHasher::titlePart(QStringLiteral("  Café  CENTRAL\n")), QStringLiteral("café central"));
    EXPECT_EQ(TransactionHasher::titlePart(QStringLiteral("CAFE\u0301\tcentral")), QStringLiteral("café central"));
    // 23:30 six hours behind UTC is the next day in UTC.
    EXPECT_EQ(TransactionHasher::datePart(utc(2024, 3, 16, 5, 30)), QStringLiteral("2024-03-16"));
    EXPECT_EQ(TransactionHasher::datePart(utc(2024, 3, 15)), QStringLiteral("2024-03-15"));
    EXPECT_EQ(TransactionHasher::datePart(utc(1999, 12, 31, 23, 59)), QStringLiteral("1999-12-31"));
}

TEST(TransactionHasherTest, Fingerprints)
{
    const QRegularExpression shape(QStringLiteral("^[0-9a-f]{64}$"));
    const QString base = fingerprint(QStringLiteral("Café  CENTRAL"));
    EXPECT_TRUE(shape.match(base).hasMatch());
    EXPECT_EQ(base, fingerprint(QStringLiteral("café central\n")));
    EXPECT_EQ(base, fingerprint(QStringLiteral("cafe\u0301 central")));
    EXPECT_EQ(base, fingerprint(QStringLiteral("café central"), "150.001"));
    EXPECT_NE(base, fingerprint(QStringLiteral("café central"), "150.01"));
    EXPECT_EQ(fingerprint("x", "1", std::nullopt), fingerprint("x", "1", QString()));
    EXPECT_NE(fingerprint("x", "1", QStringLiteral("mxn")), fingerprint("x", "1", QStringLiteral("MXN")));
    EXPECT_TRUE(shape.match(TransactionHasher().hash(Date(), ImportDecimal(0), {}, {}, {}, {})).hasMatch());

    // The joined text is hashed as it is: date|amount|title|currency|account|external id.
    EXPECT_EQ(TransactionHasher().hash(utc(2024, 3, 15), ImportDecimal("10"), "Uber", QStringLiteral("MXN"), {}, {}),
        TransactionHasher::hashString(QStringLiteral("2024-03-15|10.00|uber|MXN||")));
    EXPECT_EQ(TransactionHasher::hashString(QString()),
        QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(DuplicateDetectorTest, MarksRepeatsAndStoredMovements)
{
    const auto movement = [](const char* hash) {
        ImportedTransaction t;
        t.importHash = QString::fromLatin1(hash);
        return t;
    };
    const QList<ImportedTransaction> file { movement("A"), movement("B"), movement("A") };
    const auto fresh = DuplicateDetector().detectDuplicates(file, {});
    ASSERT_EQ(fresh.size(), 3);
    EXPECT_EQ(fresh[0].duplicateStatus, DuplicateStatus::unique);
    EXPECT_TRUE(fresh[0].isSelected);
    EXPECT_EQ(fresh[1].duplicateStatus, DuplicateStatus::unique);
    EXPECT_TRUE(fresh[1].isSelected);
    EXPECT_EQ(fresh[2].duplicateStatus, DuplicateStatus::potentialDuplicate);
    EXPECT_FALSE(fresh[2].isSelected);
    EXPECT_EQ(fresh[0].id(), fresh[2].id());

    const auto stored = DuplicateDetector().detectDuplicates(file, { QStringLiteral("A") });
    EXPECT_EQ(stored[0].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_EQ(stored[1].duplicateStatus, DuplicateStatus::unique);
    EXPECT_EQ(stored[2].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_FALSE(stored[0].isSelected || stored[2].isSelected);

    EXPECT_TRUE(DuplicateDetector().detectDuplicates({}, { QStringLiteral("A") }).isEmpty());

    // The states read the given movements themselves: a long file is not held twice.
    for (qsizetype i = 0; i < file.size(); ++i)
        EXPECT_EQ(&stored[i].transaction.get(), &file.at(i)) << i;
}

} // namespace
