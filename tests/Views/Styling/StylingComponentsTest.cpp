#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include "Platform/AppSettings.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Styling/Styling.h"

using testing_support::loadQml;

namespace {

QQuickItem* child(QObject* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

} // namespace

TEST(StylingComponents, EveryComponentLoadsCleanly)
{
    struct Case {
        const char* path;
        QVariantMap properties;
    };
    const Case cases[] = {
        { "Components/AppIconView.qml", { { "icon", "creditcard.fill" } } },
        { "Components/AppIconView.qml", { { "icon", QString::fromUtf8("🍕") } } },
        { "Components/AppIconView.qml", { { "icon", "   " } } },
        { "Components/HeroAmountText.qml", { { "amount", "$1,234.56" } } },
        { "Components/HeroAmountText.qml", { { "amount", QString::fromUtf8("••••••") } } },
        { "Components/BottomSheetBackground.qml", { { "width", 200 }, { "height", 200 } } },
        { "Components/BottomSheetBackground.qml", { { "dark", true } } },
        { "Components/SheetRim.qml", { { "width", 200 }, { "height", 200 }, { "edge", "leading" } } },
        { "Components/SheetSurface.qml", { { "width", 390 }, { "height", 500 } } },
        { "Components/GlassSurface.qml", { { "width", 100 }, { "height", 40 }, { "tinted", true }, { "tint", "red" } } },
        { "Components/GlassNavButton.qml", { { "text", "Confirmar" }, { "isProminent", true } } },
        { "Components/GlassBasisSelector.qml", { { "width", 300 } } },
        { "Components/GlassBasisSelector.qml", { { "isCompact", true }, { "basis", "Caja" } } },
        { "Components/BasisSegment.qml", { { "symbol", "banknote.fill" }, { "label", "Caja" } } },
        { "Components/ThemeBackground.qml", { { "width", 100 }, { "height", 100 } } },
        { "Components/AppThemeBackground.qml", { { "colorHex", "#FF3B30" } } },
        { "Components/DiagonalGradient.qml", { { "width", 100 }, { "height", 40 }, { "radius", 8 } } },
        { "Components/SettingsRowBackground.qml", { { "width", 100 }, { "height", 40 } } },
        { "Components/GoldGradient.qml", { { "width", 100 }, { "height", 40 }, { "soft", true } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = loadQml(QString::fromLatin1(c.path), {}, c.properties);
        EXPECT_QML_LOADS_CLEANLY(result);
    }
}

TEST(StylingComponents, IconViewChoosesSymbolEmojiOrFallback)
{
    struct Case {
        const char* icon;
        bool emoji;
        const char* source; // expected prefix of the symbol source
    };
    const Case cases[] = {
        { "tag.fill", false, "image://symbol/tag.fill?" },
        { "  creditcard.fill  ", false, "image://symbol/creditcard.fill?" },
        { "   ", false, "image://symbol/tag.fill?" },
        { "no.such.symbol", false, "image://symbol/tag.fill?" },
        { "🍕", true, nullptr },
        { "7", true, nullptr },
        { "Café ☕", true, nullptr }, // several characters holding an emoji-presentation character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        auto result = loadQml(QStringLiteral("Components/AppIconView.qml"), {}, { { "icon", QString::fromUtf8(c.icon) } });
        ASSERT_NE(result.object, nullptr);
        EXPECT_EQ(result.object->property("showsEmoji").toBool(), c.emoji);
        const QVariantMap content = result.object->property("content").toMap();
        if (c.source)
            EXPECT_TRUE(content.value("source").toString().startsWith(QString::fromUtf8(c.source))) << content.value("source").toString().toStdString();
        else
            EXPECT_EQ(content.value("text").toString(), QString::fromUtf8(c.icon).trimmed());
    }
}

TEST(StylingComponents, BasisSelectorTogglesOncePerTap)
{
    auto result = loadQml(QStringLiteral("Components/GlassBasisSelector.qml"), {}, { { "width", 300 } });
    ASSERT_NE(result.object, nullptr);
    QObject* selector = result.object.get();
    // Record the basis as the notification sees it.
    QQmlEngine::setObjectOwnership(selector, QQmlEngine::CppOwnership);
    result.engine->globalObject().setProperty(QStringLiteral("selector"), result.engine->newQObject(selector));
    result.engine->evaluate(QStringLiteral(
        "var seen = []; selector.basisToggled.connect(function() { seen.push(selector.basis); });"));
    auto seen = [&] { return result.engine->evaluate(QStringLiteral("seen.join(',')")).toString(); };

    EXPECT_EQ(selector->property("basis").toString(), QStringLiteral("Devengado"));
    EXPECT_TRUE(selector->property("accrualSelected").toBool());
    QMetaObject::invokeMethod(selector, "toggle");
    EXPECT_EQ(seen(), QStringLiteral("Caja"));
    QMetaObject::invokeMethod(selector, "toggle");
    EXPECT_EQ(seen(), QStringLiteral("Caja,Devengado"));
    // A change made elsewhere redraws but does not notify.
    selector->setProperty("basis", QStringLiteral("Caja"));
    EXPECT_FALSE(selector->property("accrualSelected").toBool());
    EXPECT_EQ(seen(), QStringLiteral("Caja,Devengado"));
}

TEST(StylingComponents, ThemeColourFollowsThePreferenceAndUnreadableTextFallsBack)
{
    testing_support::TempHome home;
    auto& styling = Styling::shared();
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#34C759"));
    int changes = 0;
    auto connection = QObject::connect(&styling, &Styling::themeColorHexChanged, [&] { ++changes; });
    AppSettings::shared().setValue(AppSettings::Key::appThemeColor, QStringLiteral("#FF3B30"));
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#FF3B30"));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(styling.surfaceThemeColor(), QColor(QStringLiteral("#FF3B30")));
    AppSettings::shared().setValue(AppSettings::Key::appThemeColor, QStringLiteral("#12345"));
    // Kept as stored, but surfaces paint the default green instead of an invisible colour.
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#12345"));
    EXPECT_EQ(styling.surfaceThemeColor(), QColor(QStringLiteral("#34C759")));
    EXPECT_EQ(styling.resolvedThemeHex(QStringLiteral("  \t\n")), QStringLiteral("#12345"));
    EXPECT_EQ(styling.resolvedThemeHex(QStringLiteral(" #00A896 ")), QStringLiteral(" #00A896 "));
    QObject::disconnect(connection);
}

TEST(StylingComponents, RendersASheetWithGlassSelectorIconsAndEmoji)
{
    auto result = loadQml(QStringLiteral("Components/StylingPreview.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* window = qobject_cast<QQuickWindow*>(result.object.get());
    ASSERT_NE(window, nullptr);
    const QImage frame = window->grabWindow();
    ASSERT_FALSE(frame.isNull());
    const QString out = QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(QStringLiteral("styling-preview.png"));
    EXPECT_TRUE(frame.save(out));

    auto centreOf = [&](const char* name) {
        QQuickItem* item = child(window, name);
        EXPECT_NE(item, nullptr) << name;
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() * frame.devicePixelRatio() : QPoint();
    };
    // The emoji is drawn in colour: some pixel of it is strongly saturated.
    auto hasColourNear = [&](QPoint p, auto predicate) {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (predicate(frame.pixelColor(p + QPoint(dx, dy))))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColourNear(centreOf("pizza"), [](const QColor& c) { return c.hsvSaturation() > 120 && c.value() > 120; }));
    // The card symbol is drawn in its tint.
    EXPECT_TRUE(hasColourNear(centreOf("cardIcon"), [](const QColor& c) { return c.blue() > 150 && c.red() < 60; }));
    // The unknown symbol falls back to the tag symbol, in purple.
    EXPECT_TRUE(hasColourNear(centreOf("fallback"), [](const QColor& c) { return c.red() > 90 && c.blue() > 110 && c.green() < 80; }));
    // The sheet's top corners are rounded: the window's corner pixel of the sheet area shows the backdrop.
    QQuickItem* sheet = child(window, "sheet");
    ASSERT_NE(sheet, nullptr);
    const QPoint corner = sheet->mapToScene(QPointF(1, 1)).toPoint();
    const QPoint inside = sheet->mapToScene(QPointF(sheet->width() / 2, 4)).toPoint();
    EXPECT_NE(frame.pixelColor(corner), frame.pixelColor(inside));
}

TEST(StylingComponents, ASheetTakesAFixedOrFractionalHeightAndFollowsItsFirstDetent)
{
    auto result = loadQml(QStringLiteral("Components/SheetPresenter.qml"), {},
        { { "width", 390 }, { "height", 844 }, { "detents", QStringList { QStringLiteral("height:410"), QStringLiteral("large") } } });
    ASSERT_NE(result.object, nullptr);
    QObject* sheet = result.object.get();
    sheet->setProperty("presented", true);
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 410);
    // The content's form grows while shown: the sheet moves to the new first height.
    sheet->setProperty("detents", QStringList { QStringLiteral("fraction:0.75"), QStringLiteral("large") });
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 * 0.75);
    sheet->setProperty("detents", QStringList { QStringLiteral("fraction:0.55"), QStringLiteral("large") });
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 * 0.55);
    // Never taller than the large height.
    sheet->setProperty("detents", QStringList { QStringLiteral("height:2000") });
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 - 54);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}
