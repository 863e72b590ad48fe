/*
 * Runs the finance and privacy view models on working settings, language, sync and widget objects,
 * and watches the effects from outside: stored values, reload counts, sync runs and posted
 * notifications. A currency change travels from the settings through the follow-ups that
 * AppFollowUps installs, with or without a view model, to the shared copy, the widgets and a
 * debounced sync. Other tests drive the models themselves, among them a background repair of
 * amounts whose save reaches the sync through SaveFollowUps. Since syncs are debounced, their runs
 * are counted after a wait, and teardown waits once more.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "App/AppFollowUps.h"
#include "App/PrivacyManager.h"
#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Intents/SaveFollowUps.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Notifications/NotificationManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/WidgetCenter.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Settings/FinanceSettingsRules.h"
#include "Views/Settings/FinanceSettingsViewModel.h"
#include "Views/Settings/MailLinkCatcher.h"
#include "Views/Settings/PrivacySettingsViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// Each member is declared after the ones it is handed: the rates after the settings, the engine
// after the rates, the sync after the widgets. Destruction runs the other way round, so keep this
// order when adding a member.
class SettingsScreen : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The preferences and the engine the code under test is handed.
    NotificationCenter board;
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };

protected:
    // The language object is built before the temporary home, so it is read again here, when the
    // home is in place.
    void SetUp() override { appLanguage.reloadFromPreferences(); }
    void TearDown() override
    {
        // A sync that is still pending gets to run here, while the widgets and settings it was
        // given exist.
        QTest::qWait(FinanceSyncManager::debounceMilliseconds + 50);
        appLanguage.reloadFromPreferences();
    }

    testing_support::TempHome home;
    // The notices it is handed, over the centre of `home`.
    UserNotificationCenter notificationCenter;
    NotificationManager notifications { notificationCenter, appLanguage };
    SpotlightManager search { settings };
    FinanceIntentDonationManager donations;
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    // The assistant whose provider the footer names.
    FinanceAIService assistant;
    // A running total, so a test takes a reading first and then compares differences.
    int reloads() const { return widgets.reloadRequestCount(); }
};

TEST_F(SettingsScreen, CurrencyChangesFromAnywhereReachBothSuitesTheWatchAndTheWidgetsButNotOnFirstDisplay)
{
    // Written before the follow-ups are installed, so these two changes cause no reload and leave
    // a known starting point: manual, USD.
    settings.setIsCurrencyAutomatic(false);
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    const int before = reloads();
    // The follow-ups are installed on this object. Being local, it ends before the fixture's
    // settings, sync and widgets.
    QObject program;
    AppFollowUps::followCurrencySettings(program, settings, sync, widgets);
    FinanceSettingsViewModel vm(settings, nullptr, assistant, board);
    // Some services are not constructor arguments but are handed over afterwards, here before the
    // model is asked for anything.
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    EXPECT_EQ(vm.currencyText(), QStringLiteral("USD"));
    EXPECT_FALSE(sync.hasPendingSync()) << "first display runs no handler";
    EXPECT_EQ(reloads(), before);

    // One write of both values: each handler once.
    settings.setValues({ { AppSettings::Key::isCurrencyAutomatic, false }, { AppSettings::Key::baseCurrencyCode, QStringLiteral("EUR") } });
    // The switch was already off, so writing false again is no change and its handler does not
    // run: one reload, from the code alone.
    EXPECT_EQ(reloads(), before + 1) << "only the code changed";
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), QStringLiteral("EUR"));
    EXPECT_EQ(vm.currencyText(), QStringLiteral("EUR"));
    settings.setValues({ { AppSettings::Key::isCurrencyAutomatic, true }, { AppSettings::Key::baseCurrencyCode, AppSettings::deviceCurrencyCode() } });
    // Two more reloads: the switch went on and the code went from EUR to the device currency. The
    // automatic handler sets the device currency as well, but finds it stored already, so no third
    // reload follows. The count rests on the device currency not being EUR.
    EXPECT_EQ(reloads(), before + 3) << "each handler once; the device code is already set";
    EXPECT_TRUE(settings.sharedCurrencyAutomatic());
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), AppSettings::deviceCurrencyCode());
    EXPECT_EQ(vm.currencyText(), QStringLiteral("Automática (%1)").arg(AppSettings::deviceCurrencyCode()));
    EXPECT_TRUE(sync.hasPendingSync());
    QTest::qWait(FinanceSyncManager::debounceMilliseconds + 150);
    EXPECT_EQ(sync.runCount(), 1) << "the syncs of both handlers merge";

    // Elsewhere: only the switch goes back on after a currency of its own; the automatic
    // handler sets the device currency, which runs the currency handler.
    settings.setIsCurrencyAutomatic(false);
    settings.setBaseCurrencyCode(QStringLiteral("JPY"));
    const int mid = reloads();
    settings.setIsCurrencyAutomatic(true);
    EXPECT_EQ(settings.baseCurrencyCode(), AppSettings::deviceCurrencyCode());
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), AppSettings::deviceCurrencyCode());
    // One write, two reloads: the first from the automatic handler, the second from the currency
    // handler that it sets off by replacing JPY.
    EXPECT_EQ(reloads(), mid + 2);
    // The same value again is no change.
    settings.setBaseCurrencyCode(AppSettings::deviceCurrencyCode());
    settings.setIsCurrencyAutomatic(true);
    EXPECT_EQ(reloads(), mid + 2);
}

// A follower whose watch sync or widgets have ended calls into them no more: one made later in
// the same place is not taken for the one it was given.
TEST_F(SettingsScreen, AFollowerOutlivedByItsSyncOrWidgetsReachesNothing)
{
    // In the first round the sync is destroyed while its follower lives on, in the second the
    // widget centre; each time a new object then takes the old one's address.
    for (const bool syncEnds : { true, false }) {
        SCOPED_TRACE(syncEnds ? "the sync ends" : "the widgets end");
        settings.setIsCurrencyAutomatic(false);
        settings.setBaseCurrencyCode(QStringLiteral("USD"));
        QObject program;
        // Raw, aligned storage for placement new. It guarantees that the later object has exactly
        // the address of the ended one, which two heap allocations would not. A follower that kept
        // only the address would then reach the new object, and the counts below would show it.
        alignas(WidgetCenter) unsigned char widgetsRoom[sizeof(WidgetCenter)];
        alignas(FinanceSyncManager) unsigned char syncRoom[sizeof(FinanceSyncManager)];
        auto* givenWidgets = new (widgetsRoom) WidgetCenter;
        // When the sync ends, the fixture's own widgets are used, so reloads() can show a call
        // that still gets through to them. When the widgets end, both the sync and the follower
        // get the centre that is about to go.
        auto* givenSync = new (syncRoom) FinanceSyncManager(nullptr, syncEnds ? widgets : *givenWidgets, settings);
        AppFollowUps::followCurrencySettings(program, settings, *givenSync, syncEnds ? widgets : *givenWidgets);
        if (syncEnds)
            givenSync->~FinanceSyncManager();
        else
            givenWidgets->~WidgetCenter();
        // Only the ended object is built anew; the other name keeps pointing at the one already
        // there. After these two lines each storage holds exactly one live object.
        auto* laterWidgets = syncEnds ? givenWidgets : new (widgetsRoom) WidgetCenter;
        auto* laterSync = syncEnds ? new (syncRoom) FinanceSyncManager(nullptr, widgets, settings) : givenSync;
        const int before = reloads();
        settings.setBaseCurrencyCode(QStringLiteral("EUR"));
        if (syncEnds) {
            EXPECT_FALSE(laterSync->hasPendingSync());
        }
        // In the sync round the fixture's widgets are still alive and yet are not reloaded: losing
        // one of its two targets stops the whole follower, not just the half that is gone.
        EXPECT_EQ(reloads(), before);
        EXPECT_EQ(laterWidgets->reloadRequestCount(), 0);
        // Objects made with placement new are not destroyed at the end of the scope, so it is done
        // by hand. The sync goes first because it was handed the widgets.
        laterSync->~FinanceSyncManager();
        laterWidgets->~WidgetCenter();
    }
}

// The program follows the currency once, whether no settings screen is open (the tab not built
// yet, a change made by the launch) or two are (the tab's and the one opened from "Más"), and
// when another process wrote it and this one reads it back.
TEST_F(SettingsScreen, ACurrencyChangeReachesTheWidgetsAndTheWatchOnceWhateverScreensAreOpen)
{
    struct Case {
        const char* name;
        int screens;
        bool fromAnotherProcess;
    };
    for (const Case& c : { Case { "no screen", 0, false }, Case { "two screens", 2, false }, Case { "another process", 1, true } }) {
        SCOPED_TRACE(c.name);
        settings.setIsCurrencyAutomatic(false);
        settings.setBaseCurrencyCode(QStringLiteral("USD"));
        // The follower of the previous round ended with its `program`, so nothing copies USD to
        // the shared value. Left at EUR, it would let the check below pass without any copy being
        // made.
        settings.setSharedBaseCurrencyCode(QStringLiteral("USD"));
        QTest::qWait(FinanceSyncManager::debounceMilliseconds + 50);
        // Read after the wait, so that a sync caused by the previous round is already in this
        // count and not mistaken for the one expected below.
        const int runs = sync.runCount();
        QObject program;
        AppFollowUps::followCurrencySettings(program, settings, sync, widgets);
        // A second call for the same program must add no second handler; otherwise one change
        // would give two reloads and the `before + 1` below would fail.
        AppFollowUps::followCurrencySettings(program, settings, sync, widgets);
        std::vector<std::unique_ptr<FinanceSettingsViewModel>> open;
        open.reserve(c.screens);
        for (int i = 0; i < c.screens; ++i)
            open.push_back(std::make_unique<FinanceSettingsViewModel>(settings, nullptr, assistant, board));
        const int before = reloads();
        if (c.fromAnotherProcess) {
            // Goes through a suite object of its own on the same file, past `settings`, as another
            // process would. `settings` learns of EUR only when synchronize() reads the file back,
            // and the follow-ups have to run from there.
            PreferenceSuite(PreferenceSuite::standard().filePath()).setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("EUR"));
            settings.synchronize();
        } else
            settings.setBaseCurrencyCode(QStringLiteral("EUR"));
        EXPECT_EQ(settings.baseCurrencyCode(), QStringLiteral("EUR"));
        EXPECT_EQ(reloads(), before + 1);
        EXPECT_EQ(settings.sharedBaseCurrencyCode(), QStringLiteral("EUR"));
        QTest::qWait(FinanceSyncManager::debounceMilliseconds + 150);
        EXPECT_EQ(sync.runCount(), runs + 1);
    }
}

TEST_F(SettingsScreen, LanguageChoiceReachesTheLanguageManager)
{
    FinanceSettingsViewModel vm(settings, nullptr, assistant, board);
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    ServicesLookup::hand(vm, appLanguage);
    QSignalSpy changed(&vm, &FinanceSettingsViewModel::languageChanged);
    // Fatal, because the third option is read by its index on the next line.
    ASSERT_EQ(vm.languageOptions().size(), 3);
    EXPECT_EQ(vm.languageOptions()[2].toMap().value(QStringLiteral("text")), QStringLiteral("English"));
    vm.chooseLanguage(QStringLiteral("en"));
    EXPECT_EQ(appLanguage.currentAppLanguage(), AppLanguage::English);
    // The choice has to arrive in three places: the language manager, the shared preference and
    // the model's own getters.
    EXPECT_EQ(settings.sharedSelectedLanguage(), QStringLiteral("en"));
    EXPECT_EQ(vm.currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(vm.languageDisplayText(), QStringLiteral("English"));
    // At least one signal, not exactly one: how often a single choice is announced is left open.
    EXPECT_GE(changed.count(), 1);
    vm.chooseLanguage(QStringLiteral("system"));
    EXPECT_EQ(vm.currentLanguage(), QStringLiteral("system"));
    EXPECT_TRUE(vm.languageDisplayText().startsWith(QStringLiteral("Por defecto (")));
    vm.chooseLanguage(QStringLiteral("fr"));
    EXPECT_EQ(vm.currentLanguage(), QStringLiteral("system")) << "an unknown value changes nothing";
}

TEST_F(SettingsScreen, ResetReachesOnlyTheTabRootAndTheTwoRowsPostTheirNotifications)
{
    FinanceSettingsViewModel root(settings, nullptr, assistant, board);
    ServicesLookup::hand(root, testing_support::importCrew());
    ServicesLookup::hand(root, engine);
    FinanceSettingsViewModel subpage(settings, nullptr, assistant, board);
    ServicesLookup::hand(subpage, testing_support::importCrew());
    ServicesLookup::hand(subpage, engine);
    // Both models are built alike on the same board, so this flag is the only difference between
    // them and the reason why just one answers the reset.
    subpage.setIsSubpage(true);
    QSignalSpy rootReset(&root, &FinanceSettingsViewModel::resetToRootRequested);
    QSignalSpy subpageReset(&subpage, &FinanceSettingsViewModel::resetToRootRequested);
    board.post(ShellNotifications::resetSettingsToRoot);
    // Read straight after post(), with no event loop in between, so the notification has to be
    // delivered within the call.
    EXPECT_EQ(rootReset.count(), 1);
    EXPECT_EQ(subpageReset.count(), 0);

    QStringList posted;
    // The empty name lets notifications of either name through. Observing starts after the reset
    // was posted, which keeps that one out of the list. The lambda refers to `posted`, so the list
    // is declared before the token and outlives it.
    ObserverToken token = board.addObserver({}, [&](const Notification& n) { posted.append(n.name); });
    root.showHomeTutorial();
    root.showIntroduction();
    EXPECT_EQ(posted, (QStringList { ShellNotifications::requestShowHomeTutorial, ShellNotifications::showOnboarding }));
}

TEST_F(SettingsScreen, TheMailLinkOpensOrTheAlertOffersTheAddress)
{
    FinanceSettingsViewModel vm(settings, nullptr, assistant, board);
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    // A build without a report address hides the row, and the mail never opens.
    vm.setReportAddress(QString());
    EXPECT_FALSE(vm.showsReportRow());
    // Without an address the call does nothing at all: even the alert stays closed, since it would
    // have no address to offer.
    vm.openBugReportMail();
    EXPECT_FALSE(vm.showingMailErrorAlert());
    const QString address = QStringLiteral("reports@example.org");
    QSignalSpy rowChanged(&vm, &FinanceSettingsViewModel::reportAddressChanged);
    vm.setReportAddress(address);
    EXPECT_EQ(rowChanged.count(), 1);
    EXPECT_TRUE(vm.showsReportRow());

    // Nothing takes mail links offscreen: the alert, and the link is never reported as sent.
    vm.openBugReportMail();
    EXPECT_TRUE(vm.showingMailErrorAlert());
    EXPECT_EQ(vm.mailErrorMessage(),
        QStringLiteral("Por favor escribe directamente a reports@example.org para enviar tus comentarios o reportes de Cofrelo."));
    // Other text goes in first, so the address found afterwards can only come from
    // copySupportEmail(), which also closes the alert.
    QGuiApplication::clipboard()->setText(QStringLiteral("otra cosa"));
    vm.copySupportEmail();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    EXPECT_FALSE(vm.showingMailErrorAlert());

    MailLinkCatcher catcher;
    // With this handler, Qt passes mailto links to the catcher's `open` slot, so opening one
    // succeeds. The handler applies to the whole process and points at a local object. It is
    // therefore removed before the checks, where a failed ASSERT would leave the test early.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    vm.openBugReportMail();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_FALSE(vm.showingMailErrorAlert());
    ASSERT_EQ(catcher.urls.size(), 1);
    const QUrl& url = catcher.urls.first();
    EXPECT_EQ(url.path(), address);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Cofrelo - Sugerencia o Reporte de Error"));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).startsWith(QStringLiteral("Hola equipo de Cofrelo,\n")));
}

TEST_F(SettingsScreen, InputMethodAndTheAssistantFooterOfTheLocalRoad)
{
    FinanceSettingsViewModel vm(settings, nullptr, assistant, board);
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    // Nothing has been stored under the temporary home yet, so this is the default.
    EXPECT_EQ(vm.inputMode(), QStringLiteral("mic"));
    EXPECT_EQ(vm.inputModeText(), QStringLiteral("Micrófono"));
    QSignalSpy changed(&vm, &FinanceSettingsViewModel::inputModeChanged);
    vm.setInputMode(QStringLiteral("keyboard"));
    EXPECT_EQ(settings.storedText(AppSettings::Key::aiDefaultInputMode), QStringLiteral("keyboard"));
    EXPECT_EQ(vm.inputModeSymbol(), QStringLiteral("keyboard.fill"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(sync.hasPendingSync()) << "the input method syncs nothing";
    // No cloud client is wired here: the footer says nothing leaves the computer.
    EXPECT_FALSE(vm.assistantFooter().contains(QStringLiteral("HTTPS")));
    EXPECT_FALSE(vm.assistantFooter().contains(QStringLiteral("Cloudflare")));
    // The same rule called with true does mention HTTPS. This shows that the word belongs to the
    // cloud text, and that the two checks above do not pass merely because no footer contains it.
    EXPECT_TRUE(FinanceSettingsRules::assistantFooter(true, QStringLiteral("Modelo X")).contains(QStringLiteral("HTTPS")));
}

TEST_F(SettingsScreen, AppearingRepairsNegativeAmountsOffTheMainThread)
{
    StoreError error;
    ModelConfiguration config;
    // A store in a file, so that a second container can open it later and read what was really
    // saved.
    config.filePath = home.path() + QStringLiteral("/Cofrelo.sqlite");
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
    ASSERT_TRUE(container) << error.toString().toStdString();
    ModelContext& main = container->mainContext();
    // One amount is negative and one is not: the repair has to count 1, turn -12.5 into 12.5 and
    // leave 30 as it is.
    main.insert(new FinanceTransaction(QStringLiteral("Café"), -12.5, Date(0), TransactionType::expense));
    main.insert(new FinanceTransaction(QStringLiteral("Sueldo"), 30, Date(0), TransactionType::income));
    // Saved before the follow-ups and the spy exist, so this save is not among the sync requests
    // counted below.
    ASSERT_TRUE(main.save());

    // The program's follow-ups of the store's saves, the repair's included.
    new SaveFollowUps(engine, notifications, search, donations, sync, main);
    // A sync request serves as the sign of a save: SaveFollowUps turns saves of the store into
    // calls to the sync.
    QSignalSpy saves(&sync, &FinanceSyncManager::syncRequested);
    FinanceSettingsViewModel vm(settings, container.get(), assistant, board);
    ServicesLookup::hand(vm, testing_support::importCrew());
    ServicesLookup::hand(vm, engine);
    QSignalSpy finished(&vm, &FinanceSettingsViewModel::amountRepairFinished);
    // Starts the repair and returns without its result. The flag is already up, and the number of
    // repaired rows arrives later as the signal's argument, once wait() runs the event loop.
    vm.appeared();
    EXPECT_TRUE(vm.isRepairingAmounts());
    // Appearing again during a repair must not start another. takeFirst() empties the spy below,
    // so a signal from a second run would show up within the 50 ms that follow.
    vm.appeared();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), 1);
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0) << "one run at a time";
    EXPECT_FALSE(vm.isRepairingAmounts());

    // A new container on the same file reads the saved amounts, so the result does not come from
    // objects that `container` already holds in memory.
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
    ASSERT_TRUE(reader);
    QList<double> amounts;
    for (FinanceTransaction* t : reader->mainContext().fetch<FinanceTransaction>())
        amounts.append(t->totalAmount);
    EXPECT_EQ(amounts, (QList<double> { 12.5, 30 }));

    // One request for the whole repair, so the corrected amounts were saved together.
    EXPECT_EQ(saves.count(), 1);

    // A finished run does not block the next one. This one looks through the store again, repairs
    // 0 rows and skips the save, so the count of requests stays at 1.
    vm.appeared();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), 0) << "nothing left to repair";
    QTest::qWait(50);
    EXPECT_EQ(saves.count(), 1) << "nothing saved";
}

TEST_F(SettingsScreen, PrivacySwitchesReachTheManagerAndComeBack)
{
    PrivacyManager manager { settings };
    // The manager is declared first, so it outlives the model that is handed it.
    PrivacySettingsViewModel vm(settings, manager);
    EXPECT_FALSE(vm.privacySplashOnMultitask());
    EXPECT_FALSE(vm.privacyProximityEnabled());
    EXPECT_FALSE(vm.privacyTiltAngleEnabled());
    // "Enabled" means here that the switch can be operated, not that it is on.
    EXPECT_FALSE(vm.proximitySwitchEnabled()) << "no sensor here: off and not offered";

    vm.setPrivacySplashOnMultitask(true);
    EXPECT_TRUE(settings.privacySplashOnMultitask());
    // With the switch on, going to the background raises the splash. The scene then returns to
    // active, so the checks that follow do not run in the background state.
    manager.handleScenePhase(ScenePhase::Background);
    EXPECT_TRUE(manager.isMultitaskSplashActive());
    manager.handleScenePhase(ScenePhase::Active);

    vm.setPrivacyProximityEnabled(true);
    // The manager follows the stored value even without a sensor, so monitoring here means that it
    // was asked for, not that readings arrive.
    EXPECT_TRUE(manager.isProximityMonitoring());
    EXPECT_TRUE(vm.proximitySwitchEnabled()) << "a stored on can be turned off";
    vm.setPrivacyTiltAngleEnabled(true);
    EXPECT_TRUE(manager.isMotionMonitoringActive());

    // Written elsewhere, read back here.
    QSignalSpy proximity(&vm, &PrivacySettingsViewModel::privacyProximityEnabledChanged);
    // Written to the settings and not through the model: the change has to come back to the model
    // with exactly one signal and also stop the manager's monitoring.
    settings.setPrivacyProximityEnabled(false);
    EXPECT_EQ(proximity.count(), 1);
    EXPECT_FALSE(vm.privacyProximityEnabled());
    EXPECT_FALSE(manager.isProximityMonitoring());
    vm.setPrivacyTiltAngleEnabled(false);
    EXPECT_FALSE(manager.isMotionMonitoringActive());
    // With proximity and tilt both off, no reason to hide amounts may remain.
    EXPECT_FALSE(manager.hideMonetaryValues());
    vm.setPrivacySplashOnMultitask(false);
}

} // namespace
