#include <gtest/gtest.h>

#include <QStringList>

#include "Language/Currency.h"
#include "Support/FormatLocale.h"
#include "Views/FormComponents/FormSupport.h"
#include "Views/FormComponents/NumberPadKeys.h"

namespace {

const QString kRefused = QStringLiteral("<not written>");

QString press(const QString& text, const QString& key, const QString& d, const QString& g)
{
    const auto written = NumberPadKeys::apply(text, key, d, g);
    return written ? *written : kRefused;
}

// Presses the keys in order from `start`, each on the text the previous one wrote.
QStringList sequence(QString text, const QStringList& keys, const QString& d, const QString& g)
{
    QStringList texts;
    for (const QString& key : keys) {
        const auto written = NumberPadKeys::apply(text, key, d, g);
        texts.append(written ? *written : kRefused);
        if (written)
            text = *written;
    }
    return texts;
}

struct KeyCase {
    const char* text;
    const char* key;
    const char* decimal;
    const char* grouping;
    const char* expected;
};

} // namespace

TEST(NumberPadKeys, OneKeyOnAText)
{
    const KeyCase cases[] = {
        // Leading zero.
        { "", "0", ".", ",", "0" },
        { "0", "0", ".", ",", "<not written>" },
        { "0", "7", ".", ",", "7" },
        // Grouping in both conventions.
        { "123456", "7", ".", ",", "1,234,567" },
        { "123456", "7", ",", ".", "1.234.567" },
        // Eleven integer digits: a twelfth is dropped but the text is written again.
        { "12,345,678,901", "2", ".", ",", "12,345,678,901" },
        { "12,345,678,901", "decimal", ".", ",", "12,345,678,901." },
        // Two decimals at most.
        { "0.50", "9", ".", ",", "<not written>" },
        { "0.5", "0", ".", ",", "0.50" },
        // Decimal key.
        { "", "decimal", ".", ",", "0." },
        { "0.", "decimal", ".", ",", "<not written>" },
        { "", "decimal", ",", ".", "0," },
        // The other mark with one or two digits reads as decimals; with three as grouping.
        { "12.5", "3", ",", ".", "12,53" },
        { "1.234", "5", ",", ".", "12.345" },
        { "1.2.3", "4", ",", ".", "1.234" },
        { "12,50", "decimal", ".", ",", "<not written>" },
        // Signs and letters go.
        { "-25", "0", ".", ",", "250" },
        // Refused keys.
        { "12", "x", ".", ",", "<not written>" },
        { "12", "10", ".", ",", "<not written>" },
        { "", "delete", ".", ",", "<not written>" },
        // Delete on the separator leaves no "0" in its place.
        { "0.", "delete", ".", ",", "0" },
        { ".", "delete", ".", ",", "" },
        // Separators of other locales (narrow no-break space, apostrophe).
        { "1\xE2\x80\xAF" "234", "5", ",", "\xE2\x80\xAF", "12\xE2\x80\xAF" "345" },
        { "1\xE2\x80\x99" "234", "5", ".", "\xE2\x80\x99", "12\xE2\x80\x99" "345" },
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(press(QString::fromUtf8(c.text), QString::fromUtf8(c.key), QString::fromUtf8(c.decimal), QString::fromUtf8(c.grouping)),
            QString::fromUtf8(c.expected))
            << "\"" << c.text << "\" + " << c.key;
    }
}

TEST(NumberPadKeys, KeySequences)
{
    const QString d = QStringLiteral("."), g = QStringLiteral(",");
    EXPECT_EQ(sequence({}, { "0", "0", "7" }, d, g), (QStringList { "0", kRefused, "7" }));
    EXPECT_EQ(sequence({}, { "0", "decimal", "5", "0", "9" }, d, g), (QStringList { "0", "0.", "0.5", "0.50", kRefused }));
    EXPECT_EQ(sequence(QStringLiteral("1,234.5"), { "delete", "delete", "delete", "delete", "delete", "delete", "delete" }, d, g),
        (QStringList { "1,234.", "1,234", "123", "12", "1", "", kRefused }));
    // Eleven digits typed, then the twelfth.
    const QStringList twelve = sequence({}, QString("123456789012").split(QString(), Qt::SkipEmptyParts), d, g);
    EXPECT_EQ(twelve.at(10), QStringLiteral("12,345,678,901"));
    EXPECT_EQ(twelve.at(11), QStringLiteral("12,345,678,901"));
}

// Keys typed on a keyboard stand for the pad's keys: digits, either decimal mark, Backspace
// and Delete; letters, Enter and the rest stand for none.
TEST(NumberPadKeys, TypedKeysStandForPadKeys)
{
    struct TypedCase {
        int key;
        const char* text;
        const char* decimal;
        const char* expected;
    };
    const TypedCase cases[] = {
        { Qt::Key_0, "0", ".", "0" },
        { Qt::Key_7, "7", ",", "7" },
        { Qt::Key_9, "9", ".", "9" },
        // Both marks, whatever the locale's, so a keypad's mark always works.
        { Qt::Key_Period, ".", ",", "decimal" },
        { Qt::Key_Comma, ",", ".", "decimal" },
        // A locale's own mark typed as a character.
        { Qt::Key_unknown, "Ù«", "Ù«", "decimal" },
        { Qt::Key_Backspace, "\b", ".", "delete" },
        { Qt::Key_Delete, "", ".", "delete" },
        { Qt::Key_A, "a", ".", "" },
        { Qt::Key_Minus, "-", ".", "" },
        { Qt::Key_Return, "\r", ".", "" },
        { Qt::Key_Space, " ", ".", "" },
    };
    for (const TypedCase& c : cases)
        EXPECT_EQ(NumberPadKeys::typedKey(c.key, QString::fromUtf8(c.text), QString::fromUtf8(c.decimal)), QString::fromLatin1(c.expected))
            << "key " << c.key << " \"" << c.text << "\"";

    // A typed amount, corrected, with the pad's rules.
    QString text;
    for (const int key : { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Period, Qt::Key_5, Qt::Key_Backspace })
        text = NumberPadKeys::apply(text, NumberPadKeys::typedKey(key, {}, QStringLiteral(".")), QStringLiteral("."), QStringLiteral(",")).value_or(text);
    EXPECT_EQ(text, QStringLiteral("1,234."));
}

TEST(NumberPadKeys, NumericCharactersByTheirUnicodeProperty)
{
    // Arabic-Indic digits are numbers; they survive being taken apart.
    const auto parts = NumberPadKeys::parse(QStringLiteral("\u0661\u0662,5"), QStringLiteral(","));
    EXPECT_EQ(parts, (NumberPadKeys::Parts { QStringLiteral("\u0661\u0662"), QStringLiteral("5"), true }));
    EXPECT_EQ(NumberPadKeys::parse(QStringLiteral("a1b2"), QStringLiteral(".")), (NumberPadKeys::Parts { QStringLiteral("12"), {}, false }));
}

// What the pad writes reads back as the same amount in every locale, with the pad's own keys.
TEST(NumberPadKeys, PadTextReadsBackInEveryLocale)
{
    const FormSupport support;
    for (const char* locale : { "es_MX", "es_ES", "fr_FR", "de_CH", "en_US" }) {
        const testing_support::FormatLocale format(locale);
        QString text;
        for (const QString key : { "1", "2", "3", "4", "5", "6", "7", "decimal", "8", "9" })
            text = support.applyPadKey(text, key).toString();
        EXPECT_EQ(Currency::tryParseAmount(text), 1234567.89) << locale << " \"" << text.toStdString() << "\"";
        const QString small = support.applyPadKey(support.applyPadKey(support.applyPadKey({}, "5").toString(), "decimal").toString(), "5").toString();
        EXPECT_EQ(Currency::tryParseAmount(small), 5.5) << locale;
        // The editing text of a stored amount is what the pad goes on typing into.
        const QString editing = Currency::formatForEditing(1234);
        EXPECT_EQ(Currency::tryParseAmount(support.applyPadKey(editing, "5").toString()), 12345) << locale << " \"" << editing.toStdString() << "\"";
    }
}
