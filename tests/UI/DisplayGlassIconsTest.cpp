/*
 * Checks sheet and landscape metrics computed from device traits, the glass style value type, and
 * the symbol icon set. The device tests build a Traits value by hand and pass it to free
 * functions, so no real screen is involved. The style tests chain modifiers and compare the
 * resulting values. The icon tests read the project's own source tree for symbol names and then
 * render the map's entries, so they depend on the sources being present at run time.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "UI/DeviceDisplay.h"
#include "UI/GlassStyle.h"
#include "Views/Styling/SymbolIcons.h"

using namespace DeviceDisplay;

namespace {

// An empty radius means the corner is unknown and leaves the screen size or the hardware
// identifier to decide; a radius of 0 is a known square corner. Tests for another idiom change the
// returned copy.
Traits phone(std::optional<double> radius, QSizeF screen = { 390, 844 }, const char* id = "iPhone15,2")
{
    Traits t;
    t.idiom = Idiom::phone;
    t.physicalCornerRadius = radius;
    t.screen = screen;
    t.hardwareIdentifier = QString::fromLatin1(id);
    return t;
}

} // namespace

TEST(DeviceDisplay, SheetRadiiAndPaddings)
{
    Traits pad = phone(std::nullopt);
    pad.idiom = Idiom::pad;
    // On a pad the standard radius is also a ceiling: a request for 40 comes down to 24, while 12
    // is kept.
    EXPECT_EQ(standardSheetCornerRadius(pad), 24);
    EXPECT_EQ(adaptSheetCornerRadius(40, pad), 24);
    EXPECT_EQ(adaptSheetCornerRadius(12, pad), 12);

    const Traits r39 = phone(39);
    EXPECT_EQ(standardSheetCornerRadius(r39), 38);
    EXPECT_EQ(standardSheetTopPadding(r39), 16);
    EXPECT_EQ(standardSheetHorizontalPadding(r39), 16);
    EXPECT_EQ(adaptSheetCornerRadius(55, r39), 38);

    // With this larger corner the request is no longer capped: 70 stays 70, whereas the 39 phone
    // cut 55 to 38. No request at all yields the standard radius.
    const Traits r55 = phone(55.0);
    EXPECT_EQ(standardSheetCornerRadius(r55), 55);
    EXPECT_EQ(standardSheetTopPadding(r55), 24);
    EXPECT_EQ(standardSheetHorizontalPadding(r55), 22);
    EXPECT_EQ(adaptSheetCornerRadius(70, r55), 70);
    EXPECT_EQ(adaptSheetCornerRadius(std::nullopt, r55), 55);

    const Traits square = phone(0);
    EXPECT_EQ(standardSheetCornerRadius(square), 20);
    EXPECT_EQ(adaptSheetCornerRadius(40, square), 20);

    // Without a radius the screen size picks the value, and the 414 by 896 size is recognised with
    // its sides in either order.
    EXPECT_EQ(standardSheetCornerRadius(phone(std::nullopt, { 430, 932 })), 64);
    EXPECT_EQ(standardSheetCornerRadius(phone(std::nullopt, { 375, 667 })), 20);
    EXPECT_TRUE(isiPhone11OrSimilar(phone(std::nullopt, { 896, 414 })));
    EXPECT_EQ(standardSheetCornerRadius(phone(std::nullopt, { 414, 896 })), 38);
    // The identifier is enough by itself here: by size alone, 430 by 932 gets the 64 radius above.
    EXPECT_TRUE(isiPhone11OrSimilar(phone(std::nullopt, { 430, 932 }, "iPhone12,1")));

    // The desktop: the window stands in for the screen.
    EXPECT_EQ(standardSheetCornerRadius(desktopTraits({ 390, 844 })), 38);
    EXPECT_EQ(standardSheetCornerRadius(desktopTraits({ 1200, 800 })), 64);
    EXPECT_EQ(standardSheetCornerRadius(desktopTraits({ 600, 700 })), 20);
}

TEST(DeviceDisplay, LandscapeInsets)
{
    const Insets none;
    const WindowInsets zero;
    // Expected values come in the order leading, trailing, top, bottom. A failure is reported
    // inside this lambda, so the printed values have to identify the call.
    auto check = [](const Insets& i, double l, double t, double top, double bottom) {
        EXPECT_EQ(i.leading, l);
        EXPECT_EQ(i.trailing, t);
        EXPECT_EQ(i.top, top);
        EXPECT_EQ(i.bottom, bottom);
    };
    // With no reported insets, 20, 20, 16 and 18 are the base values and the orientation picks the
    // side to widen. The two sides differ on purpose in the expectations: 58 on the leading side,
    // 60 on the trailing one.
    check(horizontalContentInsets(phone(47), none, zero, false, Orientation::landscapeLeft), 58, 20, 16, 18);
    check(horizontalContentInsets(phone(47), none, zero, false, Orientation::landscapeRight), 20, 60, 16, 18);
    check(horizontalContentInsets(phone(55), none, zero, false, Orientation::landscapeRight), 20, 75, 16, 18);
    check(horizontalContentInsets(phone(55), none, zero, false, Orientation::other), 73, 20, 16, 18);
    // Reported insets take over from the orientation: leading 47 becomes 61, which is 14 more, and
    // top 30 and bottom 21 replace 16 and 18.
    Insets proxy;
    proxy.leading = 47;
    proxy.top = 30;
    proxy.bottom = 21;
    check(horizontalContentInsets(phone(47), proxy), 61, 20, 30, 21);
    WindowInsets window;
    window.right = 47;
    window.top = 59;
    check(horizontalContentInsets(phone(47), none, window), 20, 63, 59, 18);
    // Setting the flag moves the window's right inset to the leading side, where 47 gives 61
    // instead of the trailing 63.
    check(horizontalContentInsets(phone(47), none, window, true), 61, 20, 59, 18);
    // A desktop window gets no notch inset.
    check(horizontalContentInsets(desktopTraits({ 844, 390 }), none, zero, false, Orientation::landscapeLeft), 20, 20, 16, 18);
}

TEST(AppGlassStyle, ValuesAndFallbackLayers)
{
    EXPECT_EQ(AppGlassStyle::regular().opacity, 1.0);
    EXPECT_EQ(AppGlassStyle::clear().opacity, 0.55);
    EXPECT_FALSE(AppGlassStyle::clear().hasTint());
    EXPECT_EQ(AppGlassStyle(AppGlassStyle::StyleType::regular, std::nullopt, false, 0.3).opacity, 0.3);
    EXPECT_EQ(AppGlassStyle::clear().interactive(), AppGlassStyle(AppGlassStyle::StyleType::clear, std::nullopt, true));
    EXPECT_FALSE(AppGlassStyle::clear().interactive() == AppGlassStyle::clear());
    const QColor c(Qt::red);
    EXPECT_FALSE(AppGlassStyle::regular().tint(c) == AppGlassStyle::regular());
    // Passing no colour removes an earlier tint, so the result equals the untouched style again.
    EXPECT_EQ(AppGlassStyle::regular().tint(c).tint(std::nullopt), AppGlassStyle::regular());
    EXPECT_EQ(AppGlassStyle::regular().tint(c).withOpacity(0.2).tintColor, c);

    EXPECT_EQ(AppGlassStyle::regular().tint(c).materialOpacity(), 1.0);
    EXPECT_EQ(AppGlassStyle::regular().tint(c).tintOpacity(), 0.12);
    EXPECT_EQ(AppGlassStyle::clear().tint(c).materialOpacity(), 0.55);
    EXPECT_EQ(AppGlassStyle::clear().tint(c).tintOpacity(), 0.08);
    // The opacity setting reaches the material only in the clear style: 0.2 leaves regular at 1.0
    // but takes clear from 0.55 to 0.2.
    EXPECT_EQ(AppGlassStyle::regular().withOpacity(0.2).materialOpacity(), 1.0);
    EXPECT_EQ(AppGlassStyle::clear().withOpacity(0.2).materialOpacity(), 0.2);
    EXPECT_EQ(AppGlassStyle::clear().tintOpacity(), 0.0);
}

TEST(SymbolIcons, EverySymbolNameInTheCodeHasAnIcon)
{
    const QString sourceRoot = QDir::cleanPath(QStringLiteral(COFRELO_TEST_FIXTURES "/../../src"));
    // Matches a whole quoted literal of lower-case parts with at least one dot, such as
    // "tag.fill". Single-word symbols and names with capitals are not picked up.
    const QRegularExpression quoted(QStringLiteral("\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)+)\""));
    // Dotted literals that are file names or reverse-domain identifiers. A new extension or prefix
    // used in the sources has to be added here, or it is reported as a missing icon.
    const QRegularExpression notSymbol(QStringLiteral(
        "\\.(qml|js|svg|json|png|sqlite|h|cpp|txt|desktop|plist|csv|pdf|jpg|jpeg|html|lproj|strings)$|^(com|org|group|net|io|qt|cofrelo)\\."));
    QSet<QString> missing;
    int scanned = 0;
    QDirIterator it(sourceRoot, { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml") },
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The text is searched without parsing it, so names quoted in source comments count too.
        for (auto match = quoted.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (notSymbol.match(name).hasMatch())
                continue;
            ++scanned;
            if (!SymbolIcons::hasSymbol(name))
                missing.insert(name);
        }
    }
    // Guards against an empty pass: with a wrong source path the iterator finds no files and the
    // missing set would stay empty.
    EXPECT_GT(scanned, 0);
    EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.values()).join(u' ').toStdString();
}

TEST(SymbolIcons, EveryMapEntryRendersTinted)
{
    const auto& map = SymbolIcons::nameMap();
    ASSERT_GT(map.size(), 250);
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QImage image = SymbolIcons::render(it.key(), QColor(Qt::red), { 24, 24 });
        ASSERT_FALSE(image.isNull()) << it.key().toStdString();
    }
    // The drawn pixels carry the tint.
    const QImage card = SymbolIcons::render(QStringLiteral("creditcard.fill"), QColor(0, 0, 255), { 48, 48 });
    int tinted = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) {
            const QColor p = card.pixelColor(x, y);
            // Edge pixels may be partly transparent, so only fully opaque ones are compared with
            // the tint.
            if (p.alpha() == 255) {
                EXPECT_EQ(p, QColor(0, 0, 255));
                ++tinted;
            }
        }
    EXPECT_GT(tinted, 200);
    EXPECT_TRUE(SymbolIcons::render(QStringLiteral("no.such.symbol"), QColor(Qt::red), { 24, 24 }).isNull());
    EXPECT_TRUE(SymbolIcons::imageSource(QStringLiteral("no.such.symbol"), QColor(Qt::red)).isEmpty());
    // The colour in the address puts alpha last: 255, 0, 0, 128 becomes FF000080, unlike Qt's own
    // alpha-first hex form.
    EXPECT_EQ(SymbolIcons::imageSource(QStringLiteral("tag.fill"), QColor(255, 0, 0, 128)),
        QStringLiteral("image://symbol/tag.fill?color=FF000080"));
}
