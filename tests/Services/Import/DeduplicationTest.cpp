/*
 * Pins the fingerprint that identifies a movement and the duplicate marking built on it. A
 * fingerprint is the SHA-256 of date, amount, title, currency, account and external id joined by
 * bars, with the first three brought to a fixed form. It is compared with a second definition
 * written out here, because a changed result would no longer match what is stored. The detector
 * marks movements whose fingerprint is stored or repeated; a later pass over the same states marks
 * those that look like a stored movement under another account or type. Long lists hold the
 * detector's answers against expectations worked out row by row.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::utcDate;

// Day, account and external id are fixed, so two results can differ only through the title, amount
// or currency passed in.
QString fingerprint(const QString& title, const char* amount = "150", std::optional<QString> currency = {})
{
    return TransactionHasher().hash(utcDate(2024, 3, 15), ImportDecimal(amount), title, currency, QStringLiteral("BBVA"), {});
}

TEST(TransactionHasherTest, AmountPartRoundsHalfToEven)
{
    // An exact half goes to the even last digit: 150.005 gives 150.00, 150.015 gives 150.02 and
    // 150.025 stays at 150.02, while 150.0250001 is past the half and gives 150.03. The amounts
    // are built from text, as a double could not hold 2.675 exactly. This part drops the sign.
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
    // Outer blanks go, inner runs of white space become one blank, letters are lowered, and an e
    // followed by U+0301 becomes the single letter é, so both spellings give the same part.
    EXPECT_EQ(TransactionHasher::titlePart(QStringLiteral("  Café  CENTRAL\n")), QStringLiteral("café central"));
    EXPECT_EQ(TransactionHasher::titlePart(QStringLiteral("CAFE\u0301\tcentral")), QStringLiteral("café central"));
    // 23:30 six hours behind UTC is the next day in UTC.
    EXPECT_EQ(TransactionHasher::datePart(utcDate(2024, 3, 16, 5, 30)), QStringLiteral("2024-03-16"));
    EXPECT_EQ(TransactionHasher::datePart(utcDate(2024, 3, 15)), QStringLiteral("2024-03-15"));
    EXPECT_EQ(TransactionHasher::datePart(utcDate(1999, 12, 31, 23, 59)), QStringLiteral("1999-12-31"));
}

TEST(TransactionHasherTest, Fingerprints)
{
    const QRegularExpression shape(QStringLiteral("^[0-9a-f]{64}$"));
    const QString base = fingerprint(QStringLiteral("Café  CENTRAL"));
    EXPECT_TRUE(shape.match(base).hasMatch());
    EXPECT_EQ(base, fingerprint(QStringLiteral("café central\n")));
    EXPECT_EQ(base, fingerprint(QStringLiteral("cafe\u0301 central")));
    // 150.001 rounds to 150.00 and so meets the same fingerprint, while 150.01 on the next line is
    // another amount.
    EXPECT_EQ(base, fingerprint(QStringLiteral("café central"), "150.001"));
    EXPECT_NE(base, fingerprint(QStringLiteral("café central"), "150.01"));
    // A missing currency and a null one leave the same empty place in the joined text. The
    // currency's case, unlike the title's, is kept.
    EXPECT_EQ(fingerprint("x", "1", std::nullopt), fingerprint("x", "1", QString()));
    EXPECT_NE(fingerprint("x", "1", QStringLiteral("mxn")), fingerprint("x", "1", QStringLiteral("MXN")));
    EXPECT_TRUE(shape.match(TransactionHasher().hash(Date(), ImportDecimal(0), {}, {}, {}, {})).hasMatch());

    // The joined text is hashed as it is: date|amount|title|currency|account|external id.
    EXPECT_EQ(TransactionHasher().hash(utcDate(2024, 3, 15), ImportDecimal("10"), "Uber", QStringLiteral("MXN"), {}, {}),
        TransactionHasher::hashString(QStringLiteral("2024-03-15|10.00|uber|MXN||")));
    EXPECT_EQ(TransactionHasher::hashString(QString()),
        QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

// The fingerprint as its definition reads, built with Qt's own text and digest functions:
// what every stored fingerprint was made with.
QString referenceTitlePart(const QString& title)
{
    const QString lowered = Text::lowercased(Text::trimmed(title));
    QString collapsed;
    // A run of white space adds one blank, at its first character: two no-break spaces between a
    // and b become one plain blank. The check for i == 0 also keeps lowered[i - 1] from reading
    // before the start.
    for (qsizetype i = 0; i < lowered.size(); ++i)
        if (!lowered[i].isSpace())
            collapsed.append(lowered[i]);
        else if (i == 0 || !lowered[i - 1].isSpace())
            collapsed.append(QLatin1Char(' '));
    return Text::normalized(collapsed);
}

QString referenceDigest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

TEST(TransactionHasherTest, MatchesTheDefinitionAtEveryTextEdge)
{
    QString latin1;
    for (char16_t c = 1; c < 0x100; ++c)
        latin1.append(QChar(c));
    const struct {
        QString title;
        const char* amount;
        std::optional<QString> currency;
        std::optional<QString> account;
        std::optional<QString> externalID;
    } cases[] {
        { QStringLiteral("Uber"), "10", QStringLiteral("MXN"), {}, {} },
        { QStringLiteral("  ÀÉÎÕÜ ÇÑ ÞÝ  sucursal\t\t12 "), "-1234.565", QStringLiteral("MXN"), QStringLiteral("BBVA Débito"), {} },
        // The multiplication sign, sharp s, y with diaeresis and micro sign have no other case here.
        { QStringLiteral("×÷ßÿµ ª º"), "0.005", {}, {}, QStringLiteral("ref-1") },
        { QStringLiteral("\u00A0a\u00A0\u00A0b\u0085c\u2028d\u00A0"), "-0.004", QString(), QString(), QString() },
        { latin1, "1", QStringLiteral("€"), QStringLiteral("Cuenta ñ"), QStringLiteral("x") },
        { QStringLiteral("ΣΑΣ İstanbul ǅ"), "7.5", {}, {}, {} },
        { QStringLiteral("CAFE\u0301  Central"), "150", {}, QStringLiteral("BBVA"), {} },
        { QStringLiteral("Pizza 🍕 \U0001F600"), "-99", QStringLiteral("🍕"), {}, {} },
        // Lone halves of surrogate pairs, inside and at the end of the text.
        { QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00), "1", QString(QChar(0xDBFF)), {}, QString(QChar(0xD83D)) },
        { QString(), "0", {}, {}, {} },
        { QString(300, QLatin1Char('A')) + QStringLiteral("é"), "123456789012345678901.245", QString(200, QChar(0x4E2D)), {}, {} },
    };
    const Date day = utcDate(2024, 3, 15);
    for (const auto& c : cases) {
        const ImportDecimal amount(c.amount);
        const QString amountText = QString::fromStdString(decimalTextRounded(abs(amount), 2));
        // The sign stands in front of the rounded amount although amountPart drops it, so a charge
        // and a deposit of the same size get different fingerprints. It is taken from the
        // unrounded value: -0.004 gives -0.00. A missing optional part leaves nothing between its
        // bars, but the bars stay.
        const QString joined = TransactionHasher::datePart(day) + QLatin1Char('|') + (amount < 0 ? QStringLiteral("-") : QString())
            + amountText + QLatin1Char('|') + referenceTitlePart(c.title) + QLatin1Char('|') + c.currency.value_or(QString())
            + QLatin1Char('|') + c.account.value_or(QString()) + QLatin1Char('|') + c.externalID.value_or(QString());
        EXPECT_EQ(TransactionHasher::titlePart(c.title), referenceTitlePart(c.title)) << c.title.toStdString();
        EXPECT_EQ(TransactionHasher().hash(day, amount, c.title, c.currency, c.account, c.externalID), referenceDigest(joined))
            << joined.toStdString();
        EXPECT_EQ(TransactionHasher::hashString(joined), referenceDigest(joined)) << joined.toStdString();
    }
    // Every Latin-1 character between letters lower-cases as full lower-casing does it.
    for (char16_t c = 1; c < 0x100; ++c) {
        // The letters on both sides keep a white-space character from being trimmed away, and the
        // Z shows that lowering goes on after it.
        const QString title = QStringLiteral("a") + QChar(c) + QStringLiteral("Z");
        EXPECT_EQ(TransactionHasher::titlePart(title), referenceTitlePart(title)) << int(c);
    }
}

TEST(DuplicateDetectorTest, MarksRepeatsAndStoredMovements)
{
    const auto movement = [](const char* hash) {
        ImportedTransaction t;
        t.importHash = QString::fromLatin1(hash);
        return t;
    };
    // The states refer to the elements of this list, as the address check below shows, so it has
    // to outlive both results.
    const QList<ImportedTransaction> file { movement("A"), movement("B"), movement("A") };
    const auto fresh = DuplicateDetector(testing_support::importCrew()).detectDuplicates(file, {});
    ASSERT_EQ(fresh.size(), 3);
    EXPECT_EQ(fresh[0].duplicateStatus, DuplicateStatus::unique);
    EXPECT_TRUE(fresh[0].isSelected);
    EXPECT_EQ(fresh[1].duplicateStatus, DuplicateStatus::unique);
    EXPECT_TRUE(fresh[1].isSelected);
    EXPECT_EQ(fresh[2].duplicateStatus, DuplicateStatus::potentialDuplicate);
    EXPECT_FALSE(fresh[2].isSelected);
    EXPECT_EQ(fresh[0].id(), fresh[2].id());

    // A stored fingerprint outranks a repeat: the third movement is both, and it becomes
    // exactDuplicate just as the first does.
    const auto stored = DuplicateDetector(testing_support::importCrew()).detectDuplicates(file, { QStringLiteral("A") });
    EXPECT_EQ(stored[0].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_EQ(stored[1].duplicateStatus, DuplicateStatus::unique);
    EXPECT_EQ(stored[2].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_FALSE(stored[0].isSelected || stored[2].isSelected);

    EXPECT_TRUE(DuplicateDetector(testing_support::importCrew()).detectDuplicates({}, { QStringLiteral("A") }).isEmpty());

    // The states read the given movements themselves: a long file is not held twice.
    for (qsizetype i = 0; i < file.size(); ++i)
        EXPECT_EQ(&stored[i].transaction.get(), &file.at(i)) << i;

    // A long file of real fingerprints, read in slices: two that share their first digits are
    // still two, a repeat far from its first is a repeat, and stored ones anywhere are found.
    QList<ImportedTransaction> longFile;
    // Rows 50000 to 69999 carry the fingerprints of rows 0 to 19999 again, each 50000 places after
    // its first.
    for (int i = 0; i < 70000; ++i)
        longFile.append(movement(TransactionHasher::hashString(QString::number(i % 50000)).toLatin1().constData()));
    // The first 16 digits are those of row 7 and the other 48 are zeros. The twin is stored and
    // row 7 is not, so row 7 must stay unique.
    const QString twin = longFile[7].importHash.left(16) + QString(48, QLatin1Char('0'));
    longFile.append(movement(twin.toLatin1().constData()));
    const QSet<QString> storedHashes { longFile[3].importHash, longFile[49999].importHash, twin };
    const auto states = DuplicateDetector(testing_support::importCrew()).detectDuplicates(longFile, storedHashes);
    ASSERT_EQ(states.size(), longFile.size());
    for (qsizetype i = 0; i < longFile.size(); ++i) {
        // The first row with the same fingerprint: 50007 gives 7 and is a repeat, while the twin
        // at 70000 gives itself. Whether it is stored is asked before that, so row 50003, a repeat
        // of the stored row 3, counts as exactDuplicate.
        const qsizetype first = i < 70000 ? i % 50000 : i;
        const DuplicateStatus expected = storedHashes.contains(longFile[i].importHash) ? DuplicateStatus::exactDuplicate
            : first != i                                                               ? DuplicateStatus::potentialDuplicate
                                                                                       : DuplicateStatus::unique;
        ASSERT_EQ(states[i].duplicateStatus, expected) << i;
        ASSERT_EQ(states[i].isSelected, expected == DuplicateStatus::unique) << i;
    }
    EXPECT_EQ(DuplicateDetector(testing_support::importCrew()).detectDuplicates(longFile.mid(0, 8) << longFile.last(), {}).last().duplicateStatus, DuplicateStatus::unique)
        << "a fingerprint sharing only its first digits with another is new";
}

// A long file's movements, and the same rows as mapped records (with their read amount and
// date or from their texts), looked up in slices: the rows
// that look like a stored movement of another account or type are marked wherever they are,
// and one in the same account and of the same type is not.
TEST(DuplicateDetectorTest, MarksTheLookalikesOfALongFileAndItsRecords)
{
    constexpr int rows = 40000;
    QList<ImportedTransaction> movements;
    QList<ImportedRecord> records;
    for (int i = 0; i < rows; ++i) {
        ImportedTransaction movement;
        // Days stop at 28, so the date exists in every month.
        movement.date = utcDate(2024, 1 + i % 12, 1 + i % 28);
        // The cents are padded to two digits: row 5 gives 15.05 and row 16384 gives 16394.84.
        movement.amount = ImportDecimal(QStringLiteral("%1.%2").arg(10 + i).arg(i % 100, 2, 10, QLatin1Char('0')).toStdString());
        movement.title = QStringLiteral("Compra %1").arg(i);
        movement.transactionType = QStringLiteral("Gasto");
        movement.importHash = TransactionHasher::hashString(QString::number(i));
        movements.append(movement);
        ImportedRecord record;
        // The amount text has a minus that the movement's amount lacks, and the record must still
        // get the same note as the movement, so the sign has no say in the lookup.
        record.fieldValues = { { ImportableField::date, SyncJson::iso8601Text(movement.date) },
            { ImportableField::amount, QStringLiteral("-%1.%2").arg(10 + i).arg(i % 100, 2, 10, QLatin1Char('0')) },
            { ImportableField::title, movement.title }, { ImportableField::type, QStringLiteral("Gasto") } };
        record.importHash = movement.importHash;
        // Every other record as the mapping keeps it, with its amount and date read.
        if (i % 2 != 0)
            record.read = ReadMovement { *millionthsOf(movement.amount), decimalToDouble(movement.amount), movement.date };
        records.append(record);
    }
    // The key covers date, amount and title. Account and type stay outside it and are stored as
    // its values, to be compared once a key is found.
    const auto keyOf = [&](int i) { return TransactionHasher::lookalikeKey(movements[i].date, movements[i].amount, movements[i].title); };
    StoredLookalikes stored;
    // These entries have the same type under another account. Even rows are looked up from their
    // texts and odd ones, such as 16383, carry their read values, so both kinds of record are met.
    for (int i : { 0, 16383, 16384, 27000, rows - 1 })
        stored[keyOf(i)].append({ QStringLiteral("Tarjeta"), QStringLiteral("Gasto") });
    stored[keyOf(20000)].append({ QStringLiteral("Ingreso"), QStringLiteral("Ingreso") });
    // The account differs from Nómina only by case and a trailing blank, which do not count, and
    // the type is the same too, so row 30000 is left out of marked.
    stored[keyOf(30000)].append({ QStringLiteral("nómina "), QStringLiteral("Gasto") });
    const QSet<int> marked { 0, 16383, 16384, 20000, 27000, rows - 1 };

    QList<ImportTransactionReviewState> states = DuplicateDetector(testing_support::importCrew()).detectDuplicates(movements, {});
    DuplicateDetector(testing_support::importCrew()).markLookalikes(states, stored, QStringLiteral("Nómina"));
    const QList<QString> notes = DuplicateDetector(testing_support::importCrew()).lookalikeNotes(records, std::vector<bool>(size_t(rows), true), stored, QStringLiteral("Nómina"));
    ASSERT_EQ(notes.size(), rows);
    for (int i = 0; i < rows; ++i) {
        const bool expected = marked.contains(i);
        ASSERT_EQ(states[i].duplicateStatus, expected ? DuplicateStatus::potentialDuplicate : DuplicateStatus::unique) << i;
        ASSERT_EQ(states[i].isSelected, !expected) << i;
        // The calls over the whole list are held against single lookups, and movements against
        // records, so a row that was skipped or shifted would show.
        ASSERT_EQ(states[i].lookalikeNote, DuplicateDetector::lookalikeNote(stored, keyOf(i), QStringLiteral("Gasto"), QStringLiteral("Nómina"))) << i;
        ASSERT_EQ(notes[i], states[i].lookalikeNote) << i;
        ASSERT_EQ(notes[i], DuplicateDetector::lookalikeNote(records[i], stored, QStringLiteral("Nómina"))) << i;
    }
    EXPECT_FALSE(notes[16384].isEmpty());
    // With every flag off, record 0 gets an empty note although its key is stored; its place in
    // the result remains.
    const std::vector<bool> none(size_t(rows), false);
    EXPECT_TRUE(DuplicateDetector(testing_support::importCrew()).lookalikeNotes(records, none, stored, QStringLiteral("Nómina"))[0].isEmpty());
}

} // namespace
