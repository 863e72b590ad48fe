/*
 * Checks the preset colours, the detection of a single emoji, and the splitting and sizing of a
 * large amount's decimals. Each test calls static data or plain functions and shares no state with
 * the others. The emoji and amount tests run tables of UTF-8 text through the code, with a trace
 * naming the text that failed.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "Language/Currency.h"
#include "UI/ColorPalette.h"
#include "UI/Emoji.h"
#include "UI/HeroAmount.h"
#include "UI/HexColor.h"

TEST(ColorPalette, EighteenPresetsInOrderWithDistinctHex)
{
    const auto& palette = FinanceColorPalette::standardAndCardColors();
    // Stops the test on a wrong count, since the fixed indexes below would otherwise read past the
    // end.
    ASSERT_EQ(palette.size(), 18);
    EXPECT_EQ(palette.first().name, QStringLiteral("Azul Marino"));
    EXPECT_EQ(palette[5].hex, QStringLiteral("#34C759"));
    EXPECT_EQ(palette[6].name, QStringLiteral("Negro Carbón"));
    EXPECT_EQ(palette[12].name, QStringLiteral("Índigo"));
    const QStringList hexes = FinanceColorPalette::hexList();
    EXPECT_EQ(hexes.size(), 18);
    EXPECT_EQ(hexes.first(), QStringLiteral("#1A365D"));
    EXPECT_EQ(hexes.last(), QStringLiteral("#E8E6E1"));
    EXPECT_EQ(QSet<QString>(hexes.begin(), hexes.end()).size(), 18);
    for (const auto& preset : palette) {
        // The hex doubles as the identifier, so the uniqueness checked above also keeps the ids
        // distinct.
        EXPECT_EQ(preset.id, preset.hex);
        EXPECT_TRUE(HexColor::read(preset.hex).usable()) << preset.hex.toStdString();
        // The round trip requires presets to be written exactly as toHex returns them, upper-case
        // digits included.
        EXPECT_EQ(HexColor::toHex(HexColor::fromHex(preset.hex)), preset.hex);
    }
    // Presets are equal only when every field is.
    FinanceColorPreset renamed = palette.first();
    renamed.name = QStringLiteral("Otro");
    EXPECT_NE(renamed, palette.first());
    // Comparing addresses shows that repeated calls return the same list, so references into it
    // are not tied to one call.
    EXPECT_EQ(&FinanceColorPalette::standardAndCardColors(), &palette);
}

TEST(Emoji, SingleEmojiTests)
{
    struct Case {
        const char* text;
        bool single;
        const char* last; // singleEmojiOrNil, nullptr for nothing
    };
    // The two answers differ when text holds more than one character: "🍕🍔" is not a single emoji,
    // yet the last one, "🍔", is still returned. Digits and "#" pass because Unicode gives them the
    // Emoji property. Surrounding spaces are ignored.
    const Case cases[] = {
        { "", false, nullptr },
        { "   ", false, nullptr },
        { " 🍕 ", true, "🍕" },
        { "🍕🍔", false, "🍔" },
        { "tag.fill", false, nullptr },
        { "7", true, "7" },
        { "#", true, "#" },
        { "a", false, nullptr },
        { "Comida 🍔", false, "🍔" },
        { "🇲🇽", true, "🇲🇽" },           // a flag: two scalars, one character
        { "👨‍👩‍👧", true, "👨‍👩‍👧" },         // joined sequence
        { "❤️", true, "❤️" },             // variation selector
        { "1️⃣", true, "1️⃣" },            // keycap
        { "🍕.", false, "🍕" },            // a dot makes the whole text no single emoji
        { "hola", false, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Emoji::isSingleEmoji(text), c.single);
        const auto found = Emoji::singleEmojiOrNil(text);
        if (c.last) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, QString::fromUtf8(c.last));
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
}

TEST(HeroAmount, SplitsDecimalsAndSizesThem)
{
    struct Case {
        const char* text;
        const char* integer;
        const char* decimal;
    };
    // The number of digits after the last separator matters: three after a comma are a group,
    // while the single digit in "$1.234,5" is a decimal part. A separator with nothing after it
    // stays with the integer.
    const Case cases[] = {
        { "$1,234.56", "$1,234", ".56" },
        { "$1,234", "$1,234", "" },      // grouping comma before three digits
        { "$1.234,5", "$1.234", ",5" },
        { "$12.50 USD", "$12", ".50 USD" }, // the trailing code stays with the decimals
        { "••••••", "••••••", "" },
        { "$100", "$100", "" },
        { "1.", "1.", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parts = Currency::splitFormatted(QString::fromUtf8(c.text));
        const QString integer = parts.integerPart;
        const QString decimal = parts.decimalPart;
        EXPECT_EQ(integer, QString::fromUtf8(c.integer));
        EXPECT_EQ(decimal, QString::fromUtf8(c.decimal));
        // The two parts must join back into the input, so no character is lost or added by the
        // split.
        EXPECT_EQ(integer + decimal, QString::fromUtf8(c.text));
    }
    // These sizes fit three quarters of the input with the fraction dropped and a floor of 10: 15
    // gives 11.25, shown as 11, and 12 would give 9 but is raised to 10.
    EXPECT_EQ(HeroAmount::decimalSize(40), 30);
    EXPECT_EQ(HeroAmount::decimalSize(12), 10);
    EXPECT_EQ(HeroAmount::decimalSize(14), 10);
    EXPECT_EQ(HeroAmount::decimalSize(15), 11);
}
