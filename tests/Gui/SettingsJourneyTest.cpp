#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Views/Settings/FinanceSettingsViewModel.h"
#include "Views/Shell/MainTabViewModel.h"

using testing_support::GuiDriver;

namespace {

// Wheels the settings list until the row can be clicked (it may sit below the fold).
QQuickItem* scrollTo(GuiDriver& gui, const QString& rowName)
{
    QQuickItem* list = gui.waitForItem(QStringLiteral("settingsScroll"));
    if (list == nullptr)
        return nullptr;
    const QPointF centre = GuiDriver::rect(list).center();
    for (int step = 0; step < 12; ++step) {
        QQuickItem* row = gui.item(rowName);
        if (row != nullptr && testing_support::reachable(gui, row) && testing_support::clearOfTabBar(gui, row))
            return row;
        gui.wheel(centre, step < 6 ? -120 : 120);
    }
    return nullptr;
}

} // namespace

// From the settings tab every row's screen opens with a click and leaves with its chevron and
// with Esc; the privacy switches reach the stored settings, the catalogue is searched by
// typing, and choosing the tab again brings a pushed screen back to the list.
TEST(SettingsJourney, EveryRowOpensItsScreenAndComesBack)
{
    AppSettings settings;
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);
    gui.screenshot(QStringLiteral("settings-journey-list"));

    struct Row {
        const char* row;
        const char* screen;
        const char* back;
    };
    const Row rows[] = {
        { "accountsRow", "accountsListView", "accountsBack" },
        { "categoriesRow", "categoriesListView", "categoriesBack" },
        { "appearanceRow", "appearanceSettingsView", "appearanceBack" },
        { "privacyRow", "privacySettingsView", "privacyBack" },
        { "dataBackupRow", "dataBackupSettingsView", "dataBackupBack" },
        { "moreRow", "moreView", "moreBack" },
    };
    for (const Row& r : rows) {
        for (const bool withEscape : { false, true }) {
            QQuickItem* row = scrollTo(gui, QString::fromLatin1(r.row));
            ASSERT_NE(row, nullptr) << r.row;
            gui.click(row);
            QQuickItem* screen = gui.waitForItem(QString::fromLatin1(r.screen));
            ASSERT_NE(screen, nullptr) << r.screen;
            GuiDriver::settle(400);
            EXPECT_TRUE(testing_support::insideWindow(screen)) << r.screen;
            if (withEscape) {
                gui.key(Qt::Key_Escape);
            } else {
                gui.screenshot(QStringLiteral("settings-journey-") + QString::fromLatin1(r.screen));
                QQuickItem* back = gui.waitForItem(QString::fromLatin1(r.back));
                ASSERT_NE(back, nullptr) << r.back;
                EXPECT_TRUE(testing_support::reachable(gui, back)) << r.back;
                gui.click(back);
            }
            GuiDriver::settle(500);
            EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QString::fromLatin1(r.screen)) == nullptr; }))
                << r.screen << (withEscape ? " after Esc" : " after the chevron");
            EXPECT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);
        }
    }

    // The privacy switches: the cover switch takes clicks, the sensor ones are disabled here.
    gui.click(scrollTo(gui, QStringLiteral("privacyRow")));
    QQuickItem* splash = gui.waitForItem(QStringLiteral("splashRowSwitch"));
    ASSERT_NE(splash, nullptr);
    GuiDriver::settle(500);
    EXPECT_TRUE(testing_support::reachable(gui, splash));
    gui.click(splash);
    EXPECT_TRUE(settings.privacySplashOnMultitask());
    QQuickItem* proximity = gui.item(QStringLiteral("proximityRowSwitch"));
    ASSERT_NE(proximity, nullptr);
    gui.click(proximity);
    EXPECT_FALSE(settings.privacyProximityEnabled()) << "no proximity sensor here";
    gui.screenshot(QStringLiteral("settings-journey-privacy-on"));
    gui.click(splash);
    EXPECT_FALSE(settings.privacySplashOnMultitask());

    // Choosing the tab again: back to a fresh list.
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    GuiDriver::settle(400);
    EXPECT_EQ(gui.item(QStringLiteral("privacySettingsView")), nullptr);
    EXPECT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);

    // The catalogue: "Ver Todos", a typed search, then Esc twice (the sheet, then the screen).
    gui.click(scrollTo(gui, QStringLiteral("appearanceRow")));
    QQuickItem* all = gui.waitForItem(QStringLiteral("showAllColors"));
    ASSERT_NE(all, nullptr);
    GuiDriver::settle(500);
    gui.click(all);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("themeColorsSheet"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle(500);
    QQuickItem* search = gui.waitForItem(QStringLiteral("themeColorsSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, search));
    gui.click(search);
    gui.type(QStringLiteral("azul"));
    GuiDriver::settle(300);
    QObject* catalogue = sheet->property("catalogueModel").value<QObject*>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->property("searchText").toString(), QStringLiteral("azul"));
    EXPECT_EQ(catalogue->property("presets").toList().size(), 1) << "the standard table's blue";
    QQuickItem* blue = gui.waitForItem(QStringLiteral("catalogue_#007AFF"));
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, blue));
    gui.screenshot(QStringLiteral("settings-journey-catalogue-search"));
    gui.click(blue);
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#007AFF"));
    EXPECT_NE(gui.item(QStringLiteral("themeColorsSheet")), nullptr) << "a pick leaves the sheet open";
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(500);
    EXPECT_EQ(gui.item(QStringLiteral("themeColorsSheet")), nullptr);
    EXPECT_NE(gui.item(QStringLiteral("appearanceSettingsView")), nullptr) << "Esc closes only the sheet";
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(500);
    EXPECT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The help rows: the tutorial row takes the app to the home tab.
TEST(SettingsJourney, TheTutorialRowSwitchesToTheHomeTab)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = scrollTo(gui, QStringLiteral("tutorialRow"));
    ASSERT_NE(row, nullptr);
    gui.click(row);
    GuiDriver::settle(800);
    EXPECT_EQ(gui.item(QStringLiteral("settingsList")), nullptr) << "the home tab is shown";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// "Divisa Principal": a currency picked in the sheet reaches both suites and the row; Esc
// closes the sheet alone. The report row, with no mail program here, shows the alert, whose
// "Copiar Correo" leaves the address on the clipboard.
TEST(SettingsJourney, TheCurrencySheetAndTheReportAlert)
{
    AppSettings prefs;
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = scrollTo(gui, QStringLiteral("currencyRow"));
    ASSERT_NE(row, nullptr);
    gui.click(row);
    ASSERT_NE(gui.waitForItem(QStringLiteral("currencySheet")), nullptr);
    GuiDriver::settle(500);
    QQuickItem* euro = gui.waitForItem(QStringLiteral("currencyRow_EUR"));
    ASSERT_NE(euro, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, euro));
    gui.click(euro);
    GuiDriver::settle(500);
    EXPECT_EQ(gui.item(QStringLiteral("currencySheet")), nullptr);
    EXPECT_EQ(prefs.baseCurrencyCode(), QStringLiteral("EUR"));
    EXPECT_FALSE(prefs.isCurrencyAutomatic());
    EXPECT_EQ(prefs.sharedBaseCurrencyCode(), QStringLiteral("EUR"));
    QQuickItem* value = gui.item(QStringLiteral("currencyRowValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->property("text").toString(), QStringLiteral("EUR"));

    gui.click(scrollTo(gui, QStringLiteral("currencyRow")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("currencySheet")), nullptr);
    GuiDriver::settle(500);
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(500);
    EXPECT_EQ(gui.item(QStringLiteral("currencySheet")), nullptr) << "Esc closes the sheet";
    EXPECT_NE(gui.item(QStringLiteral("settingsList")), nullptr);
    EXPECT_EQ(prefs.baseCurrencyCode(), QStringLiteral("EUR"));

    // The row shows once there is an address to write to.
    auto* settingsView = gui.item(QStringLiteral("financeSettingsView"));
    ASSERT_NE(settingsView, nullptr);
    auto* settings = qobject_cast<FinanceSettingsViewModel*>(settingsView->property("viewModel").value<QObject*>());
    ASSERT_NE(settings, nullptr);
    const QString address = QStringLiteral("reports@example.org");
    settings->setReportAddress(address);
    QGuiApplication::clipboard()->setText(QStringLiteral("otra cosa"));
    gui.click(scrollTo(gui, QStringLiteral("reportRow")));
    GuiDriver::settle(400);
    ASSERT_NE(gui.openPopup(QStringLiteral("mailErrorAlert")), nullptr);
    gui.screenshot(QStringLiteral("settings-journey-mail-alert"));
    QQuickItem* copy = gui.waitForItem(QStringLiteral("copyMailButton"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, copy));
    gui.click(copy);
    GuiDriver::settle(400);
    EXPECT_EQ(gui.openPopup(QStringLiteral("mailErrorAlert")), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Choosing English in "Idioma" keeps the settings tab and writes every text again in English,
// the tab bar and the settings list included; Spanish comes back the same way.
TEST(SettingsJourney, ALanguageChangeKeepsTheTabAndRetranslatesTheScreen)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    const auto chooseLanguage = [&](const char* value) {
        QQuickItem* row = scrollTo(gui, QStringLiteral("languageRow"));
        ASSERT_NE(row, nullptr);
        gui.click(row);
        QQuickItem* entry = gui.waitForItem(QStringLiteral("language_") + QLatin1String(value));
        ASSERT_NE(entry, nullptr);
        gui.click(entry);
        GuiDriver::settle(800);
    };
    chooseLanguage("en");
    auto* tabs = gui.window()->findChild<MainTabViewModel*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return tabs->selectedTab() == 4; })) << "the settings tab stays";
    EXPECT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);
    EXPECT_NE(gui.waitForText(QStringLiteral("Language")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Idioma")), nullptr);
    gui.screenshot(QStringLiteral("settings-journey-english"));

    chooseLanguage("es");
    tabs = gui.window()->findChild<MainTabViewModel*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return tabs->selectedTab() == 4; }));
    EXPECT_NE(gui.waitForText(QStringLiteral("Idioma")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A window that goes right after a language change, its old screens still waiting for the
// event loop to delete them, leaves the next window of the process to open and work as the
// first did.
TEST(SettingsJourney, TheWindowAfterOneClosedOnALanguageChangeOpensWhole)
{
    for (const AppLanguage language : { AppLanguage::English, AppLanguage::Spanish }) {
        GuiDriver gui;
        gui.open();
        gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("settingsList")), nullptr);
        gui.language().setLanguage(language);
    }
    GuiDriver gui;
    gui.language().setLanguage(AppLanguage::Spanish);
    gui.open();
    ASSERT_NE(gui.homeScreen(), nullptr);
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    EXPECT_NE(gui.waitForText(QStringLiteral("Idioma")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
