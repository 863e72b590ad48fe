/*
 * Loads the settings screens from QML, draws them in real windows and checks which rows appear,
 * which are enabled and how they react to later changes. A screen is driven either through a view
 * model made in C++ and passed in as a property, or through the services attached to its QML
 * engine. Changes made after loading are followed by a short wait, so the event loop can run
 * before the item tree is read. The warnings collected with a loaded screen are checked again
 * after the interaction in the tests that drive one.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QScopeGuard>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Language/LocalizationManager.h"
#include "Assistant/FinanceAIService.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/WidgetCenter.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Settings/AppearanceSettingsViewModel.h"
#include "Views/Settings/FinanceSettingsViewModel.h"
#include "Views/Settings/PrivacySettingsViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/Styling.h"

namespace {

// False covers both an absent item and a hidden one, so an expected false does not tell which it
// was. isVisible() is the effective visibility: an item whose own flag is on still gives false
// under a hidden parent.
bool shown(QQuickItem* root, const char* name)
{
    QQuickItem* item = testing_support::findItem(root, QString::fromLatin1(name));
    return item != nullptr && item->isVisible();
}

// Members are built in declaration order and destroyed in reverse. The temporary home therefore
// exists before the settings do, and the widgets and settings exist before the sync manager that
// takes references to them. GoogleTest builds a new fixture object for each test.
class SettingsScreens : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    NotificationCenter board;
    testing_support::TempHome home;
    WidgetCenter widgets;
    AppSettings settings;
    FinanceSyncManager sync { nullptr, widgets, settings };
    FinanceAIService assistant;
};

TEST_F(SettingsScreens, TheSettingsListLoadsWithItsRows)
{
    // The list's appearance runs the theme migration.
    settings.setAppThemeColor(QStringLiteral("#FF9F0A"));
    FinanceSettingsViewModel vm(settings, nullptr, assistant, board);
    // This view model is made here rather than by a QML engine, so its services are handed to it
    // directly, before the screen starts reading it.
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, appLanguage);
    // The result is declared after the view model and so destroyed before it; the screen holds
    // only a plain pointer to it.
    auto loaded = testing_support::loadQml(QStringLiteral("Settings/FinanceSettingsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("settings-list")));
    for (const char* row : { "currencyRow", "languageRow", "inputModeRow", "privacyRow", "tutorialRow",
             "introductionRow", "versionRow", "termsLink", "privacyPolicyLink" })
        EXPECT_TRUE(shown(item, row)) << row;
    // Rows whose screens the app hands in, the rating row without a store listing and the
    // report row without a report address.
    for (const char* row : { "accountsRow", "categoriesRow", "walletSettingsRow", "appearanceRow", "dataBackupRow", "moreRow", "rateRow", "reportRow" })
        EXPECT_FALSE(shown(item, row)) << row;
    // The address arrives after loading on purpose: the row was hidden just above, so it has to
    // appear through a live change.
    vm.setReportAddress(QStringLiteral("reports@example.org"));
    QTest::qWait(50);
    EXPECT_TRUE(shown(item, "reportRow"));
    EXPECT_FALSE(shown(item, "financeSettingsBack")) << "the tab's root has no back chevron";
    // The colour stored before loading was #FF9F0A; reading #34C759 here shows that loading the
    // screen rewrote it. The migration mark is the text "true", not a boolean.
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#34C759"));
    EXPECT_EQ(settings.hasMigratedDefaultToGreen(), QStringLiteral("true"));

    // The alert is closed before the currency sheet opens, so each capture is taken with one of
    // them requested.
    vm.setShowingMailErrorAlert(true);
    QTest::qWait(300);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("settings-mail-alert")));
    vm.setShowingMailErrorAlert(false);
    vm.setShowingCurrencyPicker(true);
    QTest::qWait(400);
    EXPECT_TRUE(shown(item, "currencySheet"));
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("settings-currency-sheet")));
    vm.setShowingCurrencyPicker(false);
    QTest::qWait(400);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// Pushed on a host's stack (isSubpage): its own chevron and Esc leave, and the tab's reset
// does not touch it.
// The screen's own controller, made by QML, shows the language its engine's services choose
// from then on, both ways.
TEST_F(SettingsScreens, TheScreenQmlMadeFollowsItsEnginesLanguage)
{
    auto loaded = testing_support::loadQml(QStringLiteral("Settings/FinanceSettingsView.qml"));
    EXPECT_QML_LOADS_CLEANLY(loaded);
    QQuickItem* row = testing_support::findItem(qobject_cast<QQuickItem*>(loaded.object.get()), QStringLiteral("languageRow"));
    ASSERT_NE(row, nullptr);
    LocalizationManager& language = loaded.services->language();
    // Runs on a failed assertion too. Being declared after the loaded screen, it runs while the
    // services behind the reference still exist.
    const auto restore = qScopeGuard([&] { language.setLanguage(AppLanguage::System); });
    // Two languages are tried because one alone could match the starting value. There is no wait
    // in between, so the row has to update within the call itself.
    language.setLanguage(AppLanguage::English);
    EXPECT_EQ(row->property("value").toString(), QStringLiteral("English"));
    language.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(row->property("value").toString(), QStringLiteral("Español"));
}

TEST_F(SettingsScreens, AsASubpageItLeavesWithItsChevronAndEscOnly)
{
    // The screens it creates read the test program's services.
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    // What the screens draw with.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    // Declared after the services and styling attached to it, so the engine is destroyed first.
    QQmlEngine engine;
    ServicesLookup::attachArea(engine, styling.get());
    ServicesLookup::attach(engine, *services);
    // Has to come before setData, which resolves the import of Cofrelo.Settings.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Cofrelo.Settings\n"
                      "StackView { id: host; width: 390; height: 844\n"
                      "  initialItem: Item { objectName: 'hostRoot' }\n"
                      "  Component { id: page; FinanceSettingsView { isSubpage: true } }\n"
                      "  function open() { host.push(page, {}, StackView.Immediate) } }",
        QUrl(QStringLiteral("qrc:/test/SubpageHost.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    auto* host = qobject_cast<QQuickItem*>(object.get());
    ASSERT_NE(host, nullptr);
    QQuickWindow window;
    // This sets the visual parent only; the unique_ptr keeps ownership of the host.
    host->setParentItem(window.contentItem());
    window.resize(390, 844);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The first pass leaves by the chevron, the second by Esc, each on a newly pushed page.
    for (const bool withEscape : { false, true }) {
        QMetaObject::invokeMethod(host, "open");
        QTest::qWait(100);
        // The root item counts as 1 and the page makes 2. Had the first pass failed to leave, the
        // second push would give 3 and stop the test here.
        ASSERT_EQ(host->property("depth").toInt(), 2);
        // Posted on the board of the services attached to this engine, not on the fixture's own.
        // The wait gives a late reaction time to show before the depth is read.
        services->messageBoard().post(ShellNotifications::resetSettingsToRoot);
        QTest::qWait(50);
        EXPECT_EQ(host->property("depth").toInt(), 2) << "the reset is the tab root's";
        QQuickItem* back = testing_support::findItem(host, QStringLiteral("financeSettingsBack"));
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->isVisible());
        // The click goes to the chevron's centre in scene coordinates: a 40 by 40 item at (10, 20)
        // is clicked at (30, 40).
        if (withEscape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(&window, Qt::LeftButton, {}, back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        // Polls for up to two seconds and returns as soon as the depth is back to 1, so a leaving
        // transition does not need a fixed wait.
        EXPECT_TRUE(QTest::qWaitFor([host] { return host->property("depth").toInt() == 1; }, 2000))
            << (withEscape ? "Esc" : "the chevron");
    }
}

TEST_F(SettingsScreens, PrivacyAndMoreLoad)
{
    PrivacyManager manager { settings };
    PrivacySettingsViewModel privacy(settings, manager);
    auto loaded = testing_support::loadQml(QStringLiteral("Settings/PrivacySettingsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&privacy) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("privacy-settings")));
    for (const char* row : { "splashRow", "proximityRow", "tiltRow" })
        EXPECT_TRUE(shown(item, row)) << row;
    // Being visible and being enabled are separate here: the proximity and tilt rows are shown
    // above, yet stay disabled.
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("splashRow"))->isEnabled());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("proximityRow"))->isEnabled()) << "no sensor here";
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("tiltRow"))->isEnabled());

    auto more = testing_support::loadQml(QStringLiteral("Settings/MoreView.qml"));
    EXPECT_QML_LOADS_CLEANLY(more);
    auto* moreItem = qobject_cast<QQuickItem*>(more.object.get());
    ASSERT_NE(moreItem, nullptr);
    QQuickWindow moreWindow;
    EXPECT_TRUE(testing_support::showAndCapture(moreWindow, moreItem, QStringLiteral("more-view")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(SettingsScreens, TheCatalogueSheetShowsBothTablesAndASearch)
{
    // Stored in lower case while the cell below is named in upper case, so finding the current
    // colour must not depend on case.
    settings.setAppThemeColor(QStringLiteral("#6b538c"));
    AppearanceSettingsViewModel appearance(settings, sync);
    auto loaded = testing_support::loadQml(QStringLiteral("Settings/ThemeColorsSheetView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&appearance) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // The fixed height limits how much of the grid is in view, which gives the scroll check below
    // its meaning.
    item->setSize(QSizeF(390, 700));
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("catalogue-device"), QSizeF(390, 700)));
    QObject* catalogue = item->property("catalogueModel").value<QObject*>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->property("selectedTab").toInt(), 1) << "opens on the device finishes";
    QTest::qWait(250);
    auto* cell = testing_support::findItem(item, QStringLiteral("catalogue_#6B538C"));
    auto* grid = testing_support::findItem(item, QStringLiteral("themeColorsGrid"));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(grid, nullptr);
    // In the grid's own coordinates, the part in view runs from 0 to its height. With a height of
    // 500, a centre at 250 passes and one at 620 would still be below the edge.
    const QPointF centre = cell->mapToItem(grid, QPointF(cell->width() / 2, cell->height() / 2));
    EXPECT_GT(centre.y(), 0);
    EXPECT_LT(centre.y(), grid->height()) << "scrolled to the current colour";

    catalogue->setProperty("selectedTab", 0);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("catalogue-standard"), QSizeF(390, 700)));
    // Spaces and capitals are deliberate: the search must still find its one preset, while the
    // property keeps the text exactly as typed, even after the tab changes.
    catalogue->setProperty("searchText", QStringLiteral("  AZUL "));
    EXPECT_EQ(catalogue->property("presets").toList().size(), 1);
    catalogue->setProperty("selectedTab", 1);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("catalogue-search"), QSizeF(390, 700)));
    EXPECT_EQ(catalogue->property("searchText").toString(), QStringLiteral("  AZUL ")) << "one search for both tables";
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
