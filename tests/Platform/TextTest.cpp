#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

#include "Platform/IcuText.h"
#include "Platform/Text.h"
#include "Platform/TextIntern.h"
#include "Platform/TextTemplate.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"

TEST(Text, TrimsUnicodeWhiteSpaceAndLineBreaks)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        { QStringLiteral("  Comida \n"), QStringLiteral("Comida") },
        { QStringLiteral("\t\r\nRenta\u00A0"), QStringLiteral("Renta") },
        { QStringLiteral("\u2003Café\u2028"), QStringLiteral("Café") },
        { QStringLiteral("a b"), QStringLiteral("a b") },
        { QStringLiteral(" \n "), QString() },
        { QStringLiteral("Renta"), QStringLiteral("Renta") },
        { QStringLiteral("\U0001F4B3 tarjeta\U0001F4B3"), QStringLiteral("\U0001F4B3 tarjeta\U0001F4B3") },
        { QStringLiteral("x\u3000"), QStringLiteral("x") },
        { QStringLiteral(" \U0001F4B3 x \U0001F4B3\u00A0\n"), QStringLiteral("\U0001F4B3 x \U0001F4B3") },
        { QStringLiteral("\n") + QString(QChar(0xD83D)) + QStringLiteral(" "), QString(QChar(0xD83D)) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::trimmed(c.in), c.out) << c.in.toStdString();
    // The ASCII characters trimmed are the white space ones, as Qt classes them too.
    for (char16_t c = 0; c < 0x80; ++c) {
        const QString padded = QChar(c) + QStringLiteral("x") + QChar(c);
        EXPECT_EQ(Text::trimmed(padded), QChar(c).isSpace() ? QStringLiteral("x") : padded) << int(c);
    }
}

TEST(Text, CaseDiacriticsAndMatchKeys)
{
    EXPECT_EQ(Text::lowercased(QStringLiteral("ÁRBOL Ñandú")), QStringLiteral("árbol ñandú"));
    EXPECT_EQ(Text::lowercased(QStringLiteral("İ")), QStringLiteral("i\u0307"));
    EXPECT_EQ(Text::lowercased(QStringLiteral("OXXO Sucursal 12, [ZONA]")), QStringLiteral("oxxo sucursal 12, [zona]"));
    EXPECT_EQ(Text::lowercased(QStringLiteral("ya en minúsculas")), QStringLiteral("ya en minúsculas"));
    EXPECT_EQ(Text::foldingDiacritics(QStringLiteral("Café año Über")), QStringLiteral("Cafe ano Uber"));
    EXPECT_EQ(Text::foldingCaseAndDiacritics(QStringLiteral("TRANSPORTE Público")), QStringLiteral("transporte publico"));
    EXPECT_EQ(Text::storedNameKey(QStringLiteral("  Súper Mercado \n")), QStringLiteral("súper mercado"));
    EXPECT_EQ(Text::storedNameKey(QStringLiteral("Comida")), Text::storedNameKey(QStringLiteral(" comida")));
}

TEST(Text, FoldsDiacriticsOfEveryFormInLinearTime)
{
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        { QStringLiteral("cafe\u0301 A\u030A\u0323"), QStringLiteral("cafe A") },
        { QStringLiteral("Tiếng Việt"), QStringLiteral("Tieng Viet") },
        { QStringLiteral("\u212B \u00C5"), QStringLiteral("A A") }, // a sign that decomposes to a letter
        { QStringLiteral("한국 ﬁ ǅ"), QStringLiteral("한국 ﬁ ǅ") }, // composed again; no compatibility mapping
        { QStringLiteral("x\U0001D167y 💳"), QStringLiteral("xy 💳") }, // a mark outside the basic plane
        { QStringLiteral("\u0301\u0301"), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::foldingDiacritics(c.text), c.folded) << c.text.toStdString();

    // Hundreds of thousands of separate marks, as long decomposed documents hold: a fold that
    // moves the rest of the text for each mark takes seconds.
    const QString decomposed = QStringLiteral("e\u0301").repeated(480'000);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Text::foldingDiacritics(decomposed), QStringLiteral("e").repeated(480'000));
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(Text, CanonicalEquivalence)
{
    const QString composed = QStringLiteral("caf\u00E9");
    const QString decomposed = QStringLiteral("cafe\u0301");
    EXPECT_NE(composed, decomposed);
    EXPECT_TRUE(Text::canonicallyEqual(composed, decomposed));
    EXPECT_FALSE(Text::canonicallyEqual(composed, QStringLiteral("cafe")));
    EXPECT_EQ(Text::normalized(decomposed), composed);
    EXPECT_EQ(Text::normalized(composed), composed);
    EXPECT_EQ(Text::normalized(QStringLiteral("A\u030A\u0323")), QStringLiteral("\u1EA0\u030A"));
    EXPECT_EQ(Text::characterCount(decomposed), 4);
    EXPECT_EQ(Text::characterCount(QStringLiteral("👨‍👩‍👧💳")), 2);
}

// The words of a text are its runs of Unicode letters and numbers, as the pattern of
// everything else splits it: other scripts, letters and digits past the basic plane, marks,
// and text that is no valid UTF-16.
TEST(Text, WordsAreTheRunsOfLettersAndNumbers)
{
    const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString texts[] = { QString(), QStringLiteral("  "), QStringLiteral("Fecha de operación"), QStringLiteral("credit-card / no."),
        QStringLiteral("naam / omschrijving"), QStringLiteral("Ⅻ½²٣ x"), QStringLiteral("𝐀𝐁 c𝟙d 😀 e"), QStringLiteral("cafe\u0301 a\u200Db"),
        QStringLiteral("Kartennummer:1234"), QStringView(u"a\xD800" u"b c").toString(), QStringView(u"\xDC00x y\xD83D").toString(), QStringLiteral("_-_") };
    for (const QString& text : texts)
        EXPECT_EQ(Text::words(text), text.split(separators, Qt::SkipEmptyParts)) << text.toStdString();
}

// Plain ASCII, control characters and line ends included, counts as the grapheme rules count.
TEST(Text, AsciiCharacterCountFollowsGraphemes)
{
    for (const char* text : { "", "a", "OXXO 123", "a\nb", "a\r\nb", "a\rb", "\r\n\r\n", "\n\r", "\t\x01\x7f", "a\r" }) {
        const QString string = QString::fromLatin1(text);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
        int expected = 0;
        while (finder.toNextBoundary() != -1)
            ++expected;
        EXPECT_EQ(Text::characterCount(string), expected) << text;
    }
}

// The first of three code units from a place on, at every place of the units read together,
// as a plain search finds it; the text's size when none is there or the place is past the end.
TEST(Text, IndexOfAnyFindsTheFirstOfThreeUnitsFromAPlace)
{
    const auto plain = [](QStringView text, qsizetype from, char16_t a, char16_t b, char16_t c) {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i)
            if (text[i] == QChar(a) || text[i] == QChar(b) || text[i] == QChar(c))
                return i;
        return text.size();
    };
    for (qsizetype size = 0; size < 40; ++size) {
        for (qsizetype mark = 0; mark <= size; ++mark) {
            // Letters, and beyond Latin-1 (a unit whose low byte is a mark's), with one mark.
            QString text;
            for (qsizetype i = 0; i < size; ++i)
                text += i % 3 == 0 ? QChar(u'\u010A') : QChar(u'a' + char16_t(i % 26));
            if (mark < size)
                text[mark] = mark % 2 == 0 ? QLatin1Char('"') : QLatin1Char('\n');
            for (const qsizetype from : { qsizetype(-1), qsizetype(0), mark, mark + 1, size / 2, size, size + 3 })
                ASSERT_EQ(Text::indexOfAny(text, from, u'\n', u'\r', u'"'), plain(text, from, u'\n', u'\r', u'"'))
                    << "size " << size << " mark " << mark << " from " << from;
        }
    }
    const QString marks = QStringLiteral("ab\r\n\"cd\"");
    EXPECT_EQ(Text::indexOfAny(marks, 0, u'"', u'\n', u'\n'), 3);
    EXPECT_EQ(Text::indexOfAny(marks, 0, u'\r', u'"', u'\n'), 2);
    EXPECT_EQ(Text::indexOfAny(marks, 5, u'"', u'\n', u'\n'), 7);
    EXPECT_EQ(Text::indexOfAny(marks, 8, u'"', u'\n', u'\n'), 8);
}

TEST(Text, UuidsAreUpperCase)
{
    const QString id = Text::newUuidString();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    const auto parsed = Text::parseUuid(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(Text::uuidString(*parsed), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    for (const char* bad : { "", "not-a-uuid", "E621E1F8-C36C-495A-93FC-0C247A3E6E5", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}" })
        EXPECT_FALSE(Text::parseUuid(QString::fromLatin1(bad)).has_value()) << bad;
}

namespace {

// The strict hyphenated form, one character at a time.
std::optional<QUuid> plainHyphenatedUuid(QByteArrayView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : Text::hexDigitValue(text[i]) < 0)
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1StringView(text.data(), text.size()));
}

} // namespace

TEST(Text, HyphenatedUuidParserMatchesThePlainOne)
{
    const QByteArray valid = "e621E1F8-c36c-495A-93fc-0C247a3E6e5F";
    // Every byte value at every position, with the text at each alignment.
    alignas(16) char buffer[64];
    for (int shift = 0; shift < 8; ++shift) {
        for (int at = 0; at < 36; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                std::memcpy(buffer + shift, valid.constData(), 36);
                buffer[shift + at] = char(byte);
                const QByteArrayView text(buffer + shift, 36);
                const auto expected = plainHyphenatedUuid(text);
                QUuid parsed = QUuid::createUuid();
                const QUuid before = parsed;
                ASSERT_EQ(Text::parseHyphenatedUuid(text, parsed), expected.has_value()) << shift << ' ' << at << ' ' << byte;
                ASSERT_EQ(parsed, expected.value_or(before)) << shift << ' ' << at << ' ' << byte;
            }
        }
    }
    // Every digit value in every position, and the extremes.
    for (const QByteArray& text : { QByteArray("00000000-0000-0000-0000-000000000000"), QByteArray("ffffffff-FFFF-ffff-FFFF-ffffffffffff"),
             QByteArray("01234567-89ab-cdef-ABCD-EF0123456789"), QByteArray("fedcba98-7654-3210-FEDC-BA9876543210") }) {
        QUuid parsed;
        ASSERT_TRUE(Text::parseHyphenatedUuid(text, parsed)) << text.constData();
        EXPECT_EQ(parsed, plainHyphenatedUuid(text)) << text.constData();
        EXPECT_EQ(Text::uuidString(parsed), QString::fromLatin1(text).toUpper());
    }
    // Other lengths, and the digits of a valid text shifted over the hyphens.
    QUuid parsed;
    for (const QByteArray& text : { QByteArray(), valid.left(35), valid + "0", "{" + valid.left(34) + "}", QByteArray("e621E1F8c-36c-495A-93fc-0C247a3E6e5F"),
             QByteArray("e621E1F8-c36c-495A-93fc0-C247a3E6e5F"), QByteArray(" e621E1F8-c36c-495A-93fc-0C247a3E6e5") })
        EXPECT_FALSE(Text::parseHyphenatedUuid(text, parsed)) << text.constData();
}

TEST(Text, UuidWrittenAsBytesMatchesQtsText)
{
    // Every byte value at every place of the identifier, the rest of it fixed.
    const QUuid base = QUuid::fromString(QLatin1StringView("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    char text[37];
    for (int place = 0; place < 16; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            QByteArray bytes = base.toRfc4122();
            bytes[place] = char(byte);
            const QUuid id = QUuid::fromRfc4122(bytes);
            text[36] = '#';
            Text::writeUuid(id, text);
            ASSERT_EQ(QLatin1StringView(text, 36), id.toString(QUuid::WithoutBraces).toUpper()) << place << ' ' << byte;
            ASSERT_EQ(text[36], '#');
            QUuid back;
            ASSERT_TRUE(Text::parseHyphenatedUuid(QByteArrayView(text, 36), back));
            ASSERT_EQ(back, id);
        }
    }
}

TEST(Text, ShortestDoubleKeepsAFractionalPart)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 86400.0, "86400.0" },
        { 1740744000.25, "1740744000.25" },
        { 1740744000.0, "1740744000.0" },
        { 0.1, "0.1" },
        { -12.5, "-12.5" },
        { 0.0, "0.0" },
        { 1e16, "1e+16" },
        { 0.00001, "1e-05" },
        { 123456.789, "123456.789" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::shortestDouble(c.value), QString::fromLatin1(c.text)) << c.text;
    // Round trip.
    for (double v : { 0.1 + 0.2, 1.0 / 3.0, 759283200.123456 })
        EXPECT_EQ(Text::shortestDouble(v).toDouble(), v);
}

TEST(TextIntern, GivesEachTextItsOwnStringAndHashAcrossSizesAndLookAlikes)
{
    // Every size up to past the longest shared text, and texts that agree in size and in
    // their first and last eight bytes but not in between.
    QList<QByteArray> texts;
    for (int size = 0; size <= int(TextIntern::longest) + 3; ++size) {
        QByteArray text(size, 'a');
        for (int i = 0; i < size; ++i)
            text[i] = char('a' + (i * 7 + size) % 26);
        texts.append(text);
    }
    for (char middle : { 'x', 'y', 'z' })
        texts.append(QByteArray("abcdefgh") + QByteArray(9, middle) + QByteArray("stuvwxyz"));
    texts.append(QByteArray("Compra de s\xc3\xbaper"));
    texts.append(QByteArray("ab"));
    texts.append(QByteArray("ba"));
    texts.append(QByteArray("aab"));
    texts.append(QByteArray("abb"));

    TextIntern intern;
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray& bytes : texts) {
            const QString expected = QString::fromUtf8(bytes);
            size_t hash = 0;
            const QString got = intern.text(bytes.constData(), bytes.size(), hash);
            EXPECT_EQ(got, expected) << bytes.toStdString();
            EXPECT_EQ(hash, TextIntern::contentHash(expected)) << bytes.toStdString();
            EXPECT_EQ(intern.text(bytes.constData(), bytes.size()), expected) << bytes.toStdString();
        }
    }
    // A repeated short text is one string; the caller's bytes are not kept.
    QByteArray bytes("Gasto");
    const QString first = intern.text(bytes.constData(), bytes.size());
    bytes[0] = 'X';
    intern.text(bytes.constData(), bytes.size());
    bytes[0] = 'G';
    const QString again = intern.text(bytes.constData(), bytes.size());
    EXPECT_EQ(again, QStringLiteral("Gasto"));
    EXPECT_EQ(again.constData(), first.constData());
    // A copy answers the same.
    TextIntern copy = intern;
    EXPECT_EQ(copy.text(bytes.constData(), bytes.size()).constData(), first.constData());
}

TEST(TextIntern, StopsSharingOnceFullButStillAnswersRight)
{
    TextIntern intern;
    for (qsizetype i = 0; i <= TextIntern::capacity; ++i) {
        const QByteArray bytes = "text " + QByteArray::number(i);
        size_t hash = 0;
        const QString got = intern.text(bytes.constData(), bytes.size(), hash);
        ASSERT_EQ(got, QString::fromUtf8(bytes));
        ASSERT_EQ(hash, TextIntern::contentHash(got));
    }
    EXPECT_TRUE(intern.isFull());
    const QByteArray early = "text 7";
    EXPECT_EQ(intern.text(early.constData(), early.size()), QStringLiteral("text 7"));
}

// Version 7: the Unix milliseconds in the first 48 bits, the version, the variant, then random
// bits; each id one thread makes sorts after the last, as a QUuid and as the stored text,
// also many in one millisecond.
TEST(Text, TimeOrderedUuidsCarryTheTimeAndFollowOneAnother)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    std::vector<QUuid> ids { Text::newTimeOrderedUuid() };
    const std::vector<QUuid> batch = Text::newTimeOrderedUuids(100000);
    ids.insert(ids.end(), batch.begin(), batch.end());
    ids.push_back(Text::newTimeOrderedUuid());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(ids.size(), size_t(100002));
    QSet<QUuid> seen;
    QString lastText;
    for (size_t i = 0; i < ids.size(); ++i) {
        const QUuid& id = ids[i];
        ASSERT_EQ(id.data3 >> 12, 7) << i;
        ASSERT_EQ(id.variant(), QUuid::DCE) << i;
        const qint64 millis = (qint64(id.data1) << 16) | id.data2;
        // A run that fills its random bits moves on by a millisecond at most a few times.
        ASSERT_GE(millis, before) << i;
        ASSERT_LE(millis, after + 4) << i;
        const QString text = Text::uuidString(id);
        ASSERT_EQ(Text::parseUuid(text), id);
        if (i > 0) {
            ASSERT_GT(text, lastText) << i;
        }
        lastText = text;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), qsizetype(ids.size()));
    // Ids of another thread are as well formed and never equal to these.
    std::vector<QUuid> other;
    std::thread([&other] { other = Text::newTimeOrderedUuids(1000); }).join();
    for (const QUuid& id : other) {
        EXPECT_EQ(id.data3 >> 12, 7);
        EXPECT_FALSE(seen.contains(id));
    }
}

// Texts are read where they are: another thread may be reading the same string meanwhile.
TEST(Text, ReadsTextsWithoutWritingThem)
{
    const QStringList texts { QStringLiteral("Ñandú CRÉDITO"), QStringLiteral("credito"), QStringLiteral("Cafe\u0301") };
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(texts, [&texts] {
        Text::lowercased(texts[0]);
        Text::foldingDiacritics(texts[0]);
        Text::normalized(texts[2]);
        Text::containsIgnoringCaseAndAccents(texts[0], texts[1], "es");
    }));
}

// ICU gets the characters and gives them back as they were: the empty text, pairs of surrogates
// and a lone one, a combining mark; the string handed over is left as it was.
TEST(IcuText, HandsTextsToIcuAndBackAsTheyAre)
{
    const QStringList texts { QString(), QStringLiteral("Ñandú"), QString::fromUtf8("pago \xF0\x9F\x92\xB3 5"),
        QString(QChar(0xD83D)) + QStringLiteral("x"), QStringLiteral("Cafe\u0301") };
    for (const QString& text : texts) {
        const icu::UnicodeString handed = IcuText::toIcu(text);
        EXPECT_EQ(handed.length(), text.size()) << text.toStdString();
        EXPECT_EQ(IcuText::fromIcu(handed), text) << text.toStdString();
        EXPECT_EQ(IcuText::fromIcu(IcuText::toIcu(QStringView(text).mid(text.isEmpty() ? 0 : 1))), text.mid(1)) << text.toStdString();
    }
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(texts, [&texts] {
        for (const QString& text : texts)
            IcuText::toIcu(text);
    }));
}

TEST(Text, NewUuidsAreDistinctVersionFourIds)
{
    QSet<QUuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const QUuid id = Text::newUuid();
        EXPECT_EQ(id.version(), QUuid::Random);
        EXPECT_EQ(id.variant(), QUuid::DCE);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000);
}

// A count picks its case by the plural rules of the language texts are written in, "#" is the
// count in plain digits, other placeholders are left for the template, and a pattern ICU
// cannot read comes back as it is.
TEST(TextCounted, PicksTheCaseByTheLanguagesPluralRules)
{
    testing_support::TestLanguage language;
    const QString movements = QStringLiteral("{count, plural, one {Se importó # movimiento en %@.} other {Se importaron # movimientos en %@.}}");
    // English has no case for zero; Spanish none either: both read it as "other".
    const QString items = QStringLiteral("{count, plural, =0 {No items} one {# item} other {# items}}");
    struct Case {
        AppLanguage language;
        QString pattern;
        qint64 count;
        QString expected;
    };
    const Case cases[] = {
        { AppLanguage::Spanish, movements, 1, QStringLiteral("Se importó 1 movimiento en %@.") },
        { AppLanguage::Spanish, movements, 0, QStringLiteral("Se importaron 0 movimientos en %@.") },
        { AppLanguage::Spanish, movements, 2, QStringLiteral("Se importaron 2 movimientos en %@.") },
        { AppLanguage::Spanish, movements, 1234567, QStringLiteral("Se importaron 1234567 movimientos en %@.") },
        { AppLanguage::Spanish, movements, 1000000, QStringLiteral("Se importaron 1000000 movimientos en %@.") },
        { AppLanguage::Spanish, movements, -1, QStringLiteral("Se importó -1 movimiento en %@.") },
        { AppLanguage::English, items, 0, QStringLiteral("No items") },
        { AppLanguage::English, items, 1, QStringLiteral("1 item") },
        { AppLanguage::English, items, 21, QStringLiteral("21 items") },
        { AppLanguage::English, QStringLiteral("{count, plural, one {# día} other {# días}"), 3, QStringLiteral("{count, plural, one {# día} other {# días}") },
    };
    for (const Case& c : cases) {
        language.setLanguage(c.language);
        EXPECT_EQ(Text::counted(c.pattern, c.count), c.expected) << c.pattern.toStdString() << " " << c.count;
    }
    language.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(Text::formatted(Text::counted(movements, 1), { QStringLiteral("Nómina") }), QStringLiteral("Se importó 1 movimiento en Nómina."));
    language.setLanguage(AppLanguage::System);
}
