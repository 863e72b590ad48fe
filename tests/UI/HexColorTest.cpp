#include <gtest/gtest.h>

#include "UI/HexColor.h"

namespace {

constexpr double tolerance = 1e-4;

void expectRgba(const QColor& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.red(), r);
    EXPECT_EQ(c.green(), g);
    EXPECT_EQ(c.blue(), b);
    EXPECT_EQ(c.alpha(), a);
}

void expectHSB(const QColor& c, double h, double s, double v)
{
    const auto hsb = HexColor::hsb(c);
    EXPECT_NEAR(hsb.hue, h, 2e-3);
    EXPECT_NEAR(hsb.saturation, s, 2e-3);
    EXPECT_NEAR(hsb.brightness, v, 2e-3);
}

} // namespace

TEST(HexColor, ReadsTheThreeFormsAndIgnoresSurroundingPunctuation)
{
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    const Case cases[] = {
        { "#FFF", 255, 255, 255, 255 },
        { "FFF", 255, 255, 255, 255 },
        { "  #fff \n", 255, 255, 255, 255 },
        { "#34C759", 52, 199, 89, 255 },
        { "34c759", 52, 199, 89, 255 },
        { "(#34C759);", 52, 199, 89, 255 },
        { "#80FF0000", 255, 0, 0, 128 },
        { "#12345", 1, 1, 0, 1 },      // five characters: the near-invisible colour
        { "", 1, 1, 0, 1 },
        { "#GGGGGG", 0, 0, 0, 255 },   // valid length, nothing readable: black
        { "#12GGGG", 0, 0, 0x12, 255 }, // the scan stops at the first non-hex digit
        { "#F0F", 255, 0, 255, 255 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectRgba(HexColor::fromHex(QString::fromUtf8(c.text)), c.r, c.g, c.b, c.a);
    }
}

TEST(HexColor, LuminanceAndLightnessIgnoreAlphaAndFallBackForUnreadableText)
{
    EXPECT_NEAR(HexColor::luminance(QStringLiteral("#80FF0000")), 0.299, tolerance);
    EXPECT_NEAR(HexColor::luminance(QStringLiteral("#FFFFFF")), 1.0, tolerance);
    EXPECT_NEAR(HexColor::luminance(QStringLiteral("#000")), 0.0, tolerance);
    EXPECT_NEAR(HexColor::luminance(QStringLiteral("#34C759")),
        0.299 * 52 / 255 + 0.587 * 199 / 255 + 0.114 * 89 / 255, 1e-12);
    for (const char* bad : { "#12345", "#GGGGGG", "", "#" }) {
        SCOPED_TRACE(bad);
        EXPECT_DOUBLE_EQ(HexColor::luminance(QString::fromUtf8(bad)), 0.5);
        EXPECT_FALSE(HexColor::isLight(QString::fromUtf8(bad)));
    }
    EXPECT_TRUE(HexColor::isLight(QStringLiteral("#9A9A9A")));  // 0.604
    EXPECT_FALSE(HexColor::isLight(QStringLiteral("#989898"))); // 0.596
    EXPECT_FALSE(HexColor::isLight(QStringLiteral("#80FF0000")));
}

TEST(HexColor, ThemeAccentFollowsTheAppearanceTable)
{
    // Mid-luminance green in light: third row.
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#34C759"), ColorScheme::light), 0.3753, 0.9234, 0.4995);
    // Bright enough in dark: unchanged.
    expectRgba(HexColor::adaptiveThemeAccent(QStringLiteral("#34C759"), ColorScheme::dark), 52, 199, 89, 255);
    // Greys become a muted blue.
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#191919"), ColorScheme::light), 0.6, 0.24, 0.38);
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#191919"), ColorScheme::dark), 0.6, 0.12, 0.85);
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#FFFFFF"), ColorScheme::light), 0.6, 0.24, 0.38);
    expectRgba(HexColor::adaptiveThemeAccent(QStringLiteral("#FFFFFF"), ColorScheme::dark), 255, 255, 255, 255);
    // Light colour in light appearance: second row (saturation raised to 0.7, brightness 0.4).
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#FFFFC0"), ColorScheme::light), 1.0 / 6, 0.7, 0.4);
    // Dark saturated colour: fourth row in light, second row in dark.
    const auto navy = HexColor::hsb(HexColor::fromHex(QStringLiteral("#1A365D")));
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#1A365D"), ColorScheme::light), navy.hue,
        std::min(navy.saturation * 1.08, 1.0), std::max(navy.brightness * 0.88, 0.32));
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#1A365D"), ColorScheme::dark), navy.hue,
        std::max(navy.saturation * 0.8, 0.42), 0.86);
    // Dim but not dark: brightness set to 0.8 in dark.
    const auto olive = HexColor::hsb(HexColor::fromHex(QStringLiteral("#8A9A30")));
    expectHSB(HexColor::adaptiveThemeAccent(QStringLiteral("#8A9A30"), ColorScheme::dark), olive.hue, olive.saturation, 0.8);
    // An 8-digit text keeps its alpha when returned unchanged in dark.
    EXPECT_EQ(HexColor::adaptiveThemeAccent(QStringLiteral("#80FFFFFF"), ColorScheme::dark).alpha(), 128);
    // Unreadable text: the fallback accents.
    expectRgba(HexColor::adaptiveThemeAccent(QStringLiteral("#12345"), ColorScheme::light), 0x3E, 0x4C, 0x5E, 255);
    expectRgba(HexColor::adaptiveThemeAccent(QStringLiteral("#GGGGGG"), ColorScheme::dark), 0xD1, 0xD5, 0xDB, 255);
    // Every light result is at most 0.88 bright.
    for (const auto& hex : { "#34C759", "#FFD700", "#E8E6E1", "#0F52BA", "#FF3B30" })
        EXPECT_LE(HexColor::hsb(HexColor::adaptiveThemeAccent(QString::fromLatin1(hex), ColorScheme::light)).brightness, 0.88 + 1e-4);
}

TEST(HexColor, ContrastTextBand)
{
    struct Case {
        const char* hex;
        ColorScheme scheme;
        bool white;
    };
    const Case cases[] = {
        { "#000000", ColorScheme::light, true },
        { "#FFFFFF", ColorScheme::light, true },
        { "#616161", ColorScheme::dark, true },  // 0.3804, inside the band
        { "#606060", ColorScheme::dark, false }, // 0.3765, below
        { "#8C8C8C", ColorScheme::dark, true },  // 0.549, inside
        { "#8D8D8D", ColorScheme::dark, false }, // 0.553, above
        { "#12345", ColorScheme::dark, true },   // unreadable: 0.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(HexColor::contrastText(QString::fromLatin1(c.hex), c.scheme), c.white ? QColor(Qt::white) : QColor(Qt::black));
    }
}

TEST(HexColor, DarkerLighterAndBlend)
{
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    // Darker subtracts the amount from brightness and adds 30% of it to saturation.
    expectHSB(HexColor::darker(QColor::fromRgbF(0.5f, 0.25f, 0.25f)), 0.0, std::min(0.5 + 0.075, 1.0), 0.25);
    EXPECT_NEAR(HexColor::hsb(HexColor::darker(QColor::fromRgbF(0.1f, 0.1f, 0.1f))).brightness, 0.0, tolerance);
    EXPECT_NEAR(HexColor::darker(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.4f)).alphaF(), 0.4, 1e-3);
    // Lighter drops saturation by half the amount and raises brightness by the amount.
    expectRgba(HexColor::lighter(QColor(Qt::white)), 255, 255, 255, 255);
    expectHSB(HexColor::lighter(red), 0.0, 0.875, 1.0);
    expectHSB(HexColor::lighter(QColor::fromRgbF(0.4f, 0.2f, 0.2f), 0), 0.0, 0.5, 0.4);
    expectHSB(HexColor::lighter(QColor::fromRgbF(0.4f, 0.2f, 0.2f)), 0.0, 0.375, 0.65);
    // Blend clamps the fraction and mixes alpha independently of the colour.
    const QColor blue = QColor::fromRgbF(0, 0, 1, 1);
    EXPECT_EQ(HexColor::blend(red, blue, -0.5), HexColor::blend(red, blue, 0));
    EXPECT_EQ(HexColor::blend(red, blue, 1.7), blue);
    const QColor half = HexColor::blend(red, QColor::fromRgbF(0, 0, 0, 0), 0.5);
    EXPECT_NEAR(half.redF(), 0.5, tolerance);
    EXPECT_NEAR(half.greenF(), 0.0, tolerance);
    EXPECT_NEAR(half.alphaF(), 0.5, tolerance);
    // The dark sheet background: 95.5% black, 4.5% theme.
    const QColor sheet = HexColor::blend(QColor(Qt::black), HexColor::fromHex(QStringLiteral("#34C759")), 0.045);
    EXPECT_NEAR(sheet.greenF(), 199.0 / 255 * 0.045, tolerance);
}

TEST(HexColor, SurfaceThemeFallsBackOnlyForUnreadableText)
{
    EXPECT_EQ(HexColor::surfaceThemeHex(QStringLiteral("#FF3B30")), QStringLiteral("#FF3B30"));
    EXPECT_EQ(HexColor::surfaceThemeHex(QStringLiteral("#12345")), QStringLiteral("#34C759"));
    EXPECT_EQ(HexColor::surfaceThemeHex(QStringLiteral("rojo")), QStringLiteral("#34C759"));
    EXPECT_EQ(HexColor::surfaceThemeHex(QStringLiteral("#GGGGGG")), QStringLiteral("#34C759"));
}
