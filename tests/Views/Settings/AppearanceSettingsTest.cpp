/*
 * Checks the theme colour tables, the appearance view model and the QML screen built on it. The
 * table test needs no fixture; the other two share one that resets the colour and tilt keys around
 * each test and holds the settings, a widget centre and a sync manager. A colour chosen through
 * the model goes into the settings, then into a shared copy for the widgets and into a debounced
 * sync. Counts of sync runs are therefore read only after a wait longer than the debounce.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Settings/AppearanceSettingsViewModel.h"

namespace {

using namespace ThemeColorPresets;

class AppearanceTest : public ::testing::Test {
protected:
    // Runs before and after each test, through TearDown, because this fixture sets up no temporary
    // home: a colour left by one test would decide the strip and the selection in the next.
    void SetUp() override
    {
        settings.reset(AppSettings::Key::appThemeColor);
        settings.reset(AppSettings::Key::sharedAppThemeColor);
        settings.reset(AppSettings::Key::enableCardTiltEffect);
    }
    void TearDown() override { SetUp(); }

    WidgetCenter widgets;
    AppSettings settings;
    // Declared last because it is handed the two members above: they exist when it is built and
    // are destroyed after it.
    FinanceSyncManager sync { nullptr, widgets, settings };
};

TEST(ThemeColorPresetsTable, HoldsTheFixedColoursInOrder)
{
    const auto standard = standardColorPresets();
    const auto devices = iPhoneColorPresets();
    // Fatal checks, since first(), last() and the indexes 7 and 8 below need filled tables.
    ASSERT_EQ(standard.size(), 7);
    ASSERT_EQ(devices.size(), 49);
    EXPECT_EQ(standard.first(), (StandardThemePreset { QStringLiteral("#34C759"), QStringLiteral("Verde"), QStringLiteral("#34C759") }));
    EXPECT_EQ(standard.last().name, QStringLiteral("Rojo"));
    EXPECT_EQ(devices[7].model, QStringLiteral("iPhone 17 Pro")) << "between the two iPhone 17 rows";
    EXPECT_EQ(devices[8].model, QStringLiteral("iPhone 17"));
    EXPECT_EQ(devices.last().hex, QStringLiteral("#C8102E"));
    QSet<QString> hexes;
    for (const auto& p : standard)
        hexes.insert(p.hex);
    for (const auto& p : devices) {
        EXPECT_EQ(p.id, p.hex);
        EXPECT_EQ(p.hex, p.hex.toUpper());
        hexes.insert(p.hex);
    }
    // 7 + 49 = 56: a set drops duplicates, so a colour repeated in one table or shared by both
    // would leave it smaller.
    EXPECT_EQ(hexes.size(), 56) << "unique within and across the tables";

    struct Match {
        const char* a;
        const char* b;
        bool equal;
    };
    // Letter case is the one difference that matching forgives. A missing #, a leading blank or
    // the three-digit short form makes another colour.
    const Match matchesTable[] = {
        { "#ff9500", "#FF9500", true },
        { "FF9500", "#FF9500", false },
        { " #FF9500", "#FF9500", false },
        { "#F90", "#FF9900", false },
    };
    for (const Match& m : matchesTable)
        EXPECT_EQ(matches(QLatin1String(m.a), QLatin1String(m.b)), m.equal) << m.a << " / " << m.b;
    EXPECT_TRUE(isIPhoneColor(QStringLiteral("#1e2433")));
    EXPECT_FALSE(isIPhoneColor(QStringLiteral("#FF9500")));
}

TEST_F(AppearanceTest, TheStripFollowsTheColourAndEachChangeReachesTheWidgetsOnce)
{
    // Stored before the model exists, so its opening state has to come from the settings and not
    // from a change it was told about.
    settings.setAppThemeColor(QStringLiteral("#ff9500"));
    AppearanceSettingsViewModel vm(settings, sync);
    EXPECT_EQ(sync.runCount(), 0);
    EXPECT_FALSE(sync.hasPendingSync()) << "opening the screen changes nothing";
    EXPECT_FALSE(vm.isIPhoneColorSelected());
    EXPECT_EQ(vm.swatches().size(), 7);
    EXPECT_EQ(vm.selectedIndex(), 4) << "Naranja, written in lower case";
    EXPECT_EQ(vm.initialCatalogueTab(), 0);

    // A device colour swaps the whole strip, and the index then counts in the device table, where
    // #1E2433 is the first row.
    vm.chooseColor(QStringLiteral("#1E2433"));
    EXPECT_TRUE(vm.isIPhoneColorSelected());
    EXPECT_EQ(vm.swatches().size(), 49);
    EXPECT_EQ(vm.selectedIndex(), 0);
    EXPECT_EQ(vm.initialCatalogueTab(), 1);
    EXPECT_EQ(settings.sharedAppThemeColor(), QStringLiteral("#1E2433")) << "copied for the widgets";
    vm.chooseColor(QStringLiteral("#FF3B30"));
    vm.chooseColor(QStringLiteral("#007AFF"));
    // The shared copy is replaced at each choice without waiting, while the sync stays pending
    // until the choices stop.
    EXPECT_EQ(settings.sharedAppThemeColor(), QStringLiteral("#007AFF"));
    EXPECT_TRUE(sync.hasPendingSync());
    QTest::qWait(FinanceSyncManager::debounceMilliseconds + 150);
    EXPECT_EQ(sync.runCount(), 1) << "three quick changes, one sync";

    // A colour of no table: the standard strip, nothing selected.
    settings.setAppThemeColor(QStringLiteral("#123456"));
    // The colour was written straight to the settings, not through chooseColor(), and the model's
    // getters still follow it.
    EXPECT_EQ(vm.swatches().size(), 7);
    EXPECT_EQ(vm.selectedIndex(), -1);

    // The tilt switch writes its key and nothing else.
    QTest::qWait(FinanceSyncManager::debounceMilliseconds + 150);
    // The wait above lets any sync from the #123456 write finish. Still pending, it could not be
    // told from one caused by the tilt switch.
    const int runs = sync.runCount();
    vm.setEnableCardTiltEffect(false);
    EXPECT_FALSE(settings.enableCardTiltEffect());
    EXPECT_FALSE(sync.hasPendingSync());
    EXPECT_EQ(sync.runCount(), runs);
}

TEST_F(AppearanceTest, ScreenLoadsAndItsSwatchesAndCatalogueWork)
{
    settings.setAppThemeColor(QStringLiteral("#FF9500"));
    // Declared before the loaded screen, which holds a plain pointer to it, so that the model is
    // destroyed after the screen.
    AppearanceSettingsViewModel vm(settings, sync);
    auto loaded = testing_support::loadQml(QStringLiteral("Settings/AppearanceSettingsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    // The item needs a shown window before its positions mean anything and before simulated clicks
    // and keys can reach it.
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("appearance-settings")));

    auto* strip = testing_support::findItem(item, QStringLiteral("colorStrip"));
    auto* orange = testing_support::findItem(item, QStringLiteral("swatch_#FF9500"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(orange, nullptr);
    QTest::qWait(50);
    // Measured in the strip's own coordinates, with one pixel of tolerance: in a strip 300 wide
    // the swatch's middle has to lie between 149 and 151.
    const QPointF centre = orange->mapToItem(strip, QPointF(orange->width() / 2, 0));
    EXPECT_NEAR(centre.x(), strip->width() / 2, 1) << "the chosen swatch stands at the centre";

    auto* yellow = testing_support::findItem(item, QStringLiteral("swatch_#FFD60A"));
    ASSERT_NE(yellow, nullptr);
    // Mouse events take window coordinates, hence mapToScene(). The point must also be visible,
    // which holds for yellow because it is the neighbour of the centred orange: indexes 5 and 4.
    QTest::mouseClick(&window, Qt::LeftButton, {}, yellow->mapToScene(QPointF(yellow->width() / 2, yellow->height() / 2)).toPoint());
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#FFD60A"));

    auto* all = testing_support::findItem(item, QStringLiteral("showAllColors"));
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, all->mapToScene(QPointF(all->width() / 2, all->height() / 2)).toPoint());
    EXPECT_TRUE(vm.showingAllColors());
    // Gives the catalogue time to open before it is captured and sent a key.
    QTest::qWait(400);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("appearance-catalogue")));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(vm.showingAllColors()) << "Esc closes the catalogue";
}

} // namespace
