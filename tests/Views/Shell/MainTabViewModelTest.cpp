/*
 * Drives MainTabViewModel with taps, links, search results, notifications and assistant state,
 * then checks the selected tab, the posts and the service calls that follow. Each test builds its
 * own model on the fixture's board and input state, hands it settings, services, privacy and
 * styling, and only then acts. A NotificationRecorder on the same board sees both the posts a test
 * makes and those the model answers with. Tab changes are checked straight after the call, whereas
 * delayed posts need NotificationRecorder::wait first.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Platform/AppSettings.h"
#include "ShellTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Styling/Styling.h"

using shell_testing::NotificationRecorder;
using shell_testing::RecordingServices;

namespace {

// Written in the router's canonical upper-case form, so the object of a post can be compared with
// it unchanged.
const QString accountId = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

// GoogleTest creates a new fixture for each test, so recorded calls do not carry over. Members are
// built in declaration order and destroyed in reverse: home exists before services is constructed
// and outlives it.
class MainTabViewModelTest : public ::testing::Test {
protected:
    testing_support::TempHome home;
    RecordingServices services;
    const std::unique_ptr<AssistantInputState> ownInput = AssistantInputState::make();
    // Has to follow ownInput, since it is bound to the object that pointer owns.
    AssistantInputState& assistant = *ownInput;
};

} // namespace

TEST_F(MainTabViewModelTest, TappingTheShownTabResetsItsRoot)
{
    // The model is a local of the test body, so it is destroyed before the fixture members it was
    // given by reference or pointer.
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    NotificationRecorder recorder(services.board);
    EXPECT_EQ(model.selectedTab(), 0);
    EXPECT_TRUE(model.isHomeTabActive());

    model.selectTab(4);
    EXPECT_EQ(model.selectedTab(), 4);
    EXPECT_TRUE(recorder.entries.isEmpty()) << "another tab posts no reset";
    EXPECT_FALSE(services.calls.contains(QStringLiteral("lightImpact"))) << "another tab gives no tap";
    EXPECT_EQ(assistant.currentScreenContext().screenName, QStringLiteral("Ajustes y Configuración"));
    // Drops whatever the first tap recorded, so the exact list compared below belongs to the
    // second tap alone.
    services.calls.clear();

    // The second tap leaves the value at 4, yet the assistant must still signal its current tab
    // once.
    QSignalSpy currentTab(&assistant, &AssistantInputState::currentTabChanged);
    model.selectTab(4);
    EXPECT_EQ(model.selectedTab(), 4);
    EXPECT_EQ(recorder.names(), QStringList { QStringLiteral("ResetSettingsToRoot") });
    EXPECT_FALSE(recorder.entries.first().notification.object.isValid());
    EXPECT_EQ(services.calls, QStringList { QStringLiteral("lightImpact") }) << "one light tap, and nothing else";
    EXPECT_EQ(currentTab.count(), 1);
    EXPECT_EQ(assistant.currentTab(), 4);

    // Indexed by tab number, so the order has to match the tabs: entry 4 is the settings reset.
    const QStringList resets { QStringLiteral("ResetDashboardToRoot"), QStringLiteral("ResetRecurringToRoot"),
        QStringLiteral("ResetObjectivesToRoot"), QStringLiteral("ResetAIChatToRoot"), QStringLiteral("ResetSettingsToRoot") };
    for (int tab = 0; tab < 5; ++tab) {
        // This first tap only moves to the tab, and its records are then cleared. The loop enters
        // with tab 4 shown and goes from 0 upwards, so the first tap never hits the shown tab and
        // the second one always does.
        model.selectTab(tab);
        recorder.entries.clear();
        services.calls.clear();
        model.selectTab(tab);
        EXPECT_EQ(recorder.names(), QStringList { resets[tab] }) << tab;
        EXPECT_EQ(services.calls, QStringList { QStringLiteral("lightImpact") }) << tab;
    }
}

TEST_F(MainTabViewModelTest, TabsAreBuiltOneAtATimeAfterTheShownAndPickedOnes)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    // Turns the QVariant list into plain booleans, so the whole build state can be compared at
    // once.
    const auto built = [&model] {
        QList<bool> out;
        for (const QVariant& v : model.builtTabs())
            out.append(v.toBool());
        return out;
    };
    // Tab 0 is the one shown at the start and counts as built before any turn.
    EXPECT_EQ(built(), (QList<bool> { true, false, false, false, false }));
    // A picked tab is built at once and skipped by the turns.
    model.selectTab(2);
    // Created after tab 2 was picked, so that build is not counted. The three signals expected
    // later come from tabs 1, 3 and 4.
    QSignalSpy changed(&model, &MainTabViewModel::builtTabsChanged);
    // Each call builds the lowest tab not yet built and returns true: first 1, then 3 because 2 is
    // done, then 4.
    EXPECT_TRUE(model.buildNextTab());
    EXPECT_EQ(built(), (QList<bool> { true, true, true, false, false }));
    EXPECT_TRUE(model.buildNextTab());
    EXPECT_TRUE(model.buildNextTab());
    EXPECT_EQ(built(), (QList<bool> { true, true, true, true, true }));
    EXPECT_EQ(changed.count(), 3) << "one change per tab";
    // With nothing left to build the call returns false and emits no signal, so a caller can use
    // the result to stop its turns.
    EXPECT_FALSE(model.buildNextTab());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(MainTabViewModelTest, ScreenContextFollowsTapsToTheAssistantAndSettingsOnly)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    model.selectTab(3);
    EXPECT_EQ(assistant.currentScreenContext().screenName, QStringLiteral("Asistente Financiero IA"));
    EXPECT_EQ(assistant.currentScreenContext().tabIndex, 3);
    EXPECT_EQ(assistant.currentScreenContext().visibleSummary,
        QStringLiteral("El usuario está en la sección del Asistente Cofrelo IA y lista de conversaciones."));
    // The context written for tab 3 stays in place after this tap, while the assistant's tab
    // number still moves to 1.
    model.selectTab(1);
    EXPECT_EQ(assistant.currentScreenContext().screenName, QStringLiteral("Asistente Financiero IA")) << "tabs 0-2 describe themselves";
    EXPECT_EQ(assistant.currentTab(), 1);

    // A direct assignment sets no context and posts no reset.
    model.selectTab(0);
    // Plants a recognisable context, so that any write by the assignment below would show. A tap
    // on tab 4 would have replaced it with the settings text.
    assistant.updateScreenContext(QStringLiteral("Inicio"), 0, QStringLiteral("x"));
    NotificationRecorder recorder(services.board);
    model.setSelectedTab(4);
    EXPECT_EQ(model.selectedTab(), 4);
    EXPECT_EQ(assistant.currentScreenContext().screenName, QStringLiteral("Inicio"));
    EXPECT_TRUE(recorder.entries.isEmpty());
}

TEST_F(MainTabViewModelTest, EveryTabChangeEndsTypingAndTheAssistantTabClosesTheFloatingChat)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    QSignalSpy endEditing(&model, &MainTabViewModel::endEditingRequested);
    assistant.setKeyboardActive(true);
    // Typing and a floating chat are both active now, which lets the two tab changes below show
    // separately what each of them ends.
    assistant.setFloatingChatSession(QStringLiteral("session"), QUuid::createUuid());
    services.calls.clear();

    model.setSelectedTab(2);
    EXPECT_FALSE(assistant.isKeyboardActive());
    EXPECT_TRUE(assistant.hasFloatingChat()) << "only tab 3 closes it";
    EXPECT_EQ(endEditing.count(), 1);
    // Direct assignment gives no light tap and makes no other service call, even though it does
    // end typing.
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_TRUE(model.floatingChatShown());

    // Selecting tab 3 clears the conversation held by the assistant, not just the visibility of
    // its panel.
    model.selectTab(3);
    EXPECT_FALSE(assistant.hasFloatingChat());
    EXPECT_FALSE(model.floatingChatShown());
    EXPECT_EQ(assistant.currentTab(), 3);

    // Setting the tab already shown runs nothing.
    endEditing.clear();
    model.setSelectedTab(3);
    EXPECT_EQ(endEditing.count(), 0);
}

TEST_F(MainTabViewModelTest, FirstAppearanceMigratesTheThemeOnceAndOpensTheOnboarding)
{
    struct Case {
        // An empty optional means that the key is not stored at all. The flag is kept as text, and
        // "yes" does not count as migrated.
        std::optional<QString> flag;
        std::optional<QString> color;
        QString expectedColor;
    };
    // Without the flag "true", a missing colour or #FF9F0A becomes #34C759, while another choice
    // such as #0A84FF is kept. Once the flag is "true", #FF9F0A is left alone, so a user can pick
    // it again after the migration.
    const Case cases[] = {
        { std::nullopt, std::nullopt, QStringLiteral("#34C759") },
        { std::nullopt, QStringLiteral("#FF9F0A"), QStringLiteral("#34C759") },
        { std::nullopt, QStringLiteral("#0A84FF"), QStringLiteral("#0A84FF") },
        { QStringLiteral("true"), QStringLiteral("#FF9F0A"), QStringLiteral("#FF9F0A") },
        { QStringLiteral("yes"), QStringLiteral("#FF9F0A"), QStringLiteral("#34C759") },
    };
    auto& prefs = services.settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.value_or(QStringLiteral("none")).toStdString());
        // The settings are shared by all rows, so both keys are removed first; otherwise the flag
        // written by one row would switch off the migration in the next.
        prefs.reset(AppSettings::Key::hasMigratedDefaultToGreen);
        prefs.reset(AppSettings::Key::appThemeColor);
        if (c.flag)
            prefs.setValue(AppSettings::Key::hasMigratedDefaultToGreen, *c.flag);
        if (c.color)
            prefs.setValue(AppSettings::Key::appThemeColor, *c.color);
        // A new model per row makes each appeared() call a first appearance.
        MainTabViewModel model(services.board, assistant);
        ServicesLookup::hand(model, services.settings);
        model.setServices(&services.services);
        model.setPrivacy(&services.privacy);
        AreaServicesHandle<Styling>(&model).set(*services.styling);
        model.appeared();
        EXPECT_EQ(prefs.storedText(AppSettings::Key::appThemeColor).value_or(QString()), c.expectedColor);
        // The flag must be written in every row, even where the colour was kept, and as the text
        // "true" rather than a boolean.
        EXPECT_EQ(prefs.stored(AppSettings::Key::hasMigratedDefaultToGreen).value_or(QVariant()), QVariant(QStringLiteral("true")));
        EXPECT_EQ(model.appThemeColor(), c.expectedColor);
    }

    // Removes the stored answer so that the next model to appear has to open the onboarding.
    prefs.reset(AppSettings::Key::hasCompletedOnboarding);
    services.calls.clear();
    MainTabViewModel fresh(services.board, assistant);
    ServicesLookup::hand(fresh, services.settings);
    fresh.setServices(&services.services);
    fresh.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&fresh).set(*services.styling);
    fresh.appeared();
    EXPECT_TRUE(fresh.showingOnboarding());
    EXPECT_TRUE(services.calls.isEmpty());
    // Closes the onboarding and stores the flag. The model named again reads the same settings,
    // which is why it starts without the onboarding.
    fresh.completeOnboarding();
    EXPECT_FALSE(fresh.showingOnboarding());
    EXPECT_TRUE(prefs.storedBool(AppSettings::Key::hasCompletedOnboarding).value_or(false));

    MainTabViewModel again(services.board, assistant);
    ServicesLookup::hand(again, services.settings);

    again.setServices(&services.services);

    again.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&again).set(*services.styling);
    again.appeared();
    EXPECT_FALSE(again.showingOnboarding());
    // The completion flag is still set here, so it is the post alone that opens the onboarding.
    services.board.post(QStringLiteral("ShowOnboarding"));
    EXPECT_TRUE(again.showingOnboarding()) << "ShowOnboarding opens it whatever the flag";
    EXPECT_EQ(again.selectedTab(), 0);
}

TEST_F(MainTabViewModelTest, TintFollowsTheThemePreference)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    QSignalSpy spy(&model, &MainTabViewModel::appThemeColorChanged);
    // No colour has been stored yet, so the tint comes from the default #34C759.
    EXPECT_EQ(model.tabBarTint(), HexColor::adaptiveThemeAccent(QStringLiteral("#34C759"), ColorScheme::light));
    services.settings.setValue(AppSettings::Key::appThemeColor, QStringLiteral("#0A84FF"));
    // At least one signal is required, not exactly one: what matters is that bindings are told to
    // read the tint again.
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(model.tabBarTint(), HexColor::adaptiveThemeAccent(QStringLiteral("#0A84FF"), ColorScheme::light));
    EXPECT_NE(model.tabBarTint(), HexColor::adaptiveThemeAccent(QStringLiteral("#34C759"), ColorScheme::light));
    // Text that is not a valid colour, such as a name without "#" or five digits instead of six,
    // gives the neutral grey for light appearance instead of an accent.
    for (const char* bad : { "blue", "#12345", "" }) {
        services.settings.setValue(AppSettings::Key::appThemeColor, QString::fromLatin1(bad));
        EXPECT_EQ(model.tabBarTint(), QColor(QStringLiteral("#3E4C5E"))) << bad;
    }
    spy.clear();
    // The last bad colour is still stored, so the change of appearance moves the tint from the
    // light fallback to the dark one. It signals through appThemeColorChanged although the
    // preference itself did not change.
    services.styling->setDarkAppearance(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.tabBarTint(), QColor(QStringLiteral("#D1D5DB")));
    services.settings.setValue(AppSettings::Key::appThemeColor, QStringLiteral("#0A84FF"));
    EXPECT_EQ(model.tabBarTint(), HexColor::adaptiveThemeAccent(QStringLiteral("#0A84FF"), ColorScheme::dark));
}

TEST_F(MainTabViewModelTest, LinksChooseTheTabThenPostAfterTheirDelay)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    // Starts away from tab 0, so that the link's move to it can be seen.
    model.selectTab(4);
    NotificationRecorder recorder(services.board);
    EXPECT_TRUE(model.handleIncomingUrl(QStringLiteral("cofrelo://account?id=") + accountId));
    EXPECT_EQ(model.selectedTab(), 0);
    EXPECT_TRUE(recorder.entries.isEmpty()) << "posts wait for the delay";
    // The tab view itself answers "OpenAccountFromWidget" with its own follow-up 0.25 s later.
    NotificationRecorder::wait(700);
    // The 700 ms wait covers the link's 300 ms plus the 250 ms follow-up, 550 ms in all, with room
    // for slow timers.
    EXPECT_EQ(recorder.names(), (QStringList { QStringLiteral("OpenAccountFromWidget"), QStringLiteral("OpenAccountFromSpotlight"),
                                    QStringLiteral("SelectAccountInDashboard") }));
    ASSERT_GE(recorder.entries.size(), 1);
    EXPECT_EQ(recorder.entries[0].notification.object, QVariant(accountId));
    // Allows the 300 ms timer to fire up to 20 ms early.
    EXPECT_GE(recorder.entries[0].elapsedMs, 280);

    recorder.entries.clear();
    EXPECT_TRUE(model.handleIncomingUrl(QStringLiteral("cofrelo://commitments")));
    EXPECT_EQ(model.selectedTab(), 1);
    EXPECT_TRUE(model.handleIncomingUrl(QStringLiteral("cofrelo://objectives")));
    EXPECT_EQ(model.selectedTab(), 2);
    // These two links have no posts and no delay, so a short wait is enough to catch a stray one.
    NotificationRecorder::wait(50);
    EXPECT_TRUE(recorder.entries.isEmpty());

    // A bad link leaves the tab and posts nothing.
    for (const char* bad : { "cofrelo://settings", "cofrelo://account?id=ABC", "https://example.com/account?id=x", "cofrelo://breakdown?date=1" })
        EXPECT_FALSE(model.handleIncomingUrl(QString::fromLatin1(bad))) << bad;
    // Longer than the 300 ms an account link waits, so a post wrongly scheduled for a bad link
    // would have arrived by now.
    NotificationRecorder::wait(400);
    EXPECT_EQ(model.selectedTab(), 2);
    EXPECT_TRUE(recorder.entries.isEmpty());
}

TEST_F(MainTabViewModelTest, SearchResultsOpenTheAccount)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    NotificationRecorder recorder(services.board);
    model.selectTab(2);
    // Each of these prefixes is removed before the id is read, and a bare id works as well.
    for (const char* prefix : { "acc_pay_", "acc_cut_", "acc_lim_", "acc_", "" }) {
        EXPECT_TRUE(model.handleSearchResult(QString::fromLatin1(prefix) + accountId)) << prefix;
        EXPECT_EQ(model.selectedTab(), 0);
    }
    NotificationRecorder::wait(600);
    // Five results in a row give five posts: a later request neither replaces nor merges with one
    // still waiting.
    ASSERT_EQ(recorder.named(QStringLiteral("OpenAccountFromSpotlight")).size(), 5);
    for (const auto& e : recorder.named(QStringLiteral("OpenAccountFromSpotlight")))
        EXPECT_EQ(e.notification.object, QVariant(accountId));

    model.selectTab(2);
    recorder.entries.clear();
    EXPECT_FALSE(model.handleSearchResult(QStringLiteral("acc_")));
    // At most one prefix is removed. What remains here still has text in front of the id, so the
    // result is refused, like a prefix with no id after it.
    EXPECT_FALSE(model.handleSearchResult(QStringLiteral("acc_pay_acc_") + accountId));
    EXPECT_FALSE(model.handleSearchResult(QString()));
    NotificationRecorder::wait(550);
    EXPECT_EQ(model.selectedTab(), 2);
    EXPECT_TRUE(recorder.entries.isEmpty());
}

TEST_F(MainTabViewModelTest, NotificationsSelectTheirTabAndForwardAfterTheirDelay)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    NotificationRecorder recorder(services.board);
    NotificationCenter& center = services.board;
    auto followUps = [&](const QString& name) { return recorder.named(name); };

    model.setSelectedTab(4);
    // The object 42 is not text, so the account is taken from accountId in the user info, giving
    // "A1".
    center.post(QStringLiteral("OpenAccountFromWidget"), 42, { { QStringLiteral("accountId"), QStringLiteral("A1") } });
    EXPECT_EQ(model.selectedTab(), 0);
    // Neither this post nor the next leads to a follow-up. Here the object is already a string, so
    // "A2" is not used in its place; in the next one accountId is a QUuid rather than text.
    center.post(QStringLiteral("OpenAccountFromWidget"), QString(), { { QStringLiteral("accountId"), QStringLiteral("A2") } });
    center.post(QStringLiteral("OpenAccountFromWidget"), {}, { { QStringLiteral("accountId"), QVariant::fromValue(QUuid::createUuid()) } });
    center.post(QStringLiteral("OpenObjectiveFromSpotlight"), QStringLiteral("O1"));
    EXPECT_EQ(model.selectedTab(), 2);
    // Names no objective, so only the "O1" post before it is forwarded.
    center.post(QStringLiteral("OpenObjectiveFromSpotlight"));
    NotificationRecorder::wait(600);
    ASSERT_EQ(followUps(QStringLiteral("SelectAccountInDashboard")).size(), 1);
    EXPECT_EQ(followUps(QStringLiteral("SelectAccountInDashboard")).first().notification.object, QVariant(QStringLiteral("A1")));
    ASSERT_EQ(followUps(QStringLiteral("SelectObjectiveFromSpotlight")).size(), 1);
    EXPECT_EQ(followUps(QStringLiteral("SelectObjectiveFromSpotlight")).first().notification.object, QVariant(QStringLiteral("O1")));

    for (const char* name : { "DismissAccountDetail", "SetAccountingBasis", "ResetSelectedAccount", "SwitchToDashboardTab", "OpenAccountFromSpotlight" }) {
        // Goes back to tab 3 before each post, so every name has to cause the move to tab 0 by
        // itself.
        model.setSelectedTab(3);
        center.post(QString::fromLatin1(name), QStringLiteral("cash"));
        EXPECT_EQ(model.selectedTab(), 0) << name;
    }

    // A chat id as a UUID is forwarded twice; as text it counts as missing.
    const QUuid session = QUuid::createUuid();
    recorder.entries.clear();
    // The id travels as a QUuid inside the QVariant. The second post below has the same id as a
    // string, and the count of two shows that it added nothing.
    center.post(QStringLiteral("OpenAIChatSession"), {}, { { QStringLiteral("sessionId"), QVariant::fromValue(session) } });
    EXPECT_EQ(model.selectedTab(), 3);
    center.post(QStringLiteral("OpenAIChatSession"), {}, { { QStringLiteral("sessionId"), session.toString() } });
    NotificationRecorder::wait(400);
    const auto selects = followUps(QStringLiteral("SelectAIChatSessionId"));
    ASSERT_EQ(selects.size(), 2);
    EXPECT_EQ(selects[0].notification.object.toUuid(), session);
    // The repeat has to come clearly after the first post, at least 120 ms later, rather than in
    // the same turn.
    EXPECT_GE(selects[1].elapsedMs - selects[0].elapsedMs, 120);

    // The home tutorial request while home is shown: no tab change, the start arrives later.
    model.setSelectedTab(0);
    // Set up after tab 0 is selected, so only a change caused by the request itself would be
    // counted.
    QSignalSpy tabSpy(&model, &MainTabViewModel::selectedTabChanged);
    recorder.entries.clear();
    center.post(QStringLiteral("RequestShowHomeTutorial"));
    EXPECT_EQ(tabSpy.count(), 0);
    NotificationRecorder::wait(600);
    EXPECT_EQ(followUps(QStringLiteral("StartHomeTutorial")).size(), 1);

    services.calls.clear();
    // Leaving the foreground must result in exactly one service call, the sync to the watch.
    center.post(QStringLiteral("ApplicationWillResignActive"));
    EXPECT_EQ(services.calls, QStringList { QStringLiteral("syncToWatch") });
}

TEST_F(MainTabViewModelTest, AssistantLayerFollowsTheInputStateAndTheDrag)
{
    MainTabViewModel model(services.board, assistant);
    ServicesLookup::hand(model, services.settings);
    model.setServices(&services.services);
    model.setPrivacy(&services.privacy);
    AreaServicesHandle<Styling>(&model).set(*services.styling);
    EXPECT_FALSE(model.assistantLayerPresent());
    EXPECT_TRUE(model.compactAccessoryVisible());
    EXPECT_EQ(model.dimmer(), QStringLiteral("none"));

    // The keyboard alone is enough to bring up the assistant layer. It hides the compact accessory
    // and selects the typing dimmer.
    assistant.setKeyboardActive(true);
    EXPECT_TRUE(model.assistantLayerPresent());
    EXPECT_FALSE(model.compactAccessoryVisible());
    EXPECT_EQ(model.dimmer(), QStringLiteral("typing"));
    EXPECT_FALSE(model.inputAboveTabBar());
    assistant.setViewingChatDetail(true);
    EXPECT_EQ(model.dimmer(), QStringLiteral("none"));
    // In a conversation nothing dims the tab bar: the raised input sits above it.
    EXPECT_TRUE(model.inputAboveTabBar());
    assistant.setViewingChatDetail(false);
    EXPECT_FALSE(model.inputAboveTabBar());

    // Only a downward drag of more than 15 ends typing: 15 itself and the upward -40 leave the
    // keyboard active, 16 dismisses it.
    model.typingDimmerDragged(15);
    EXPECT_TRUE(assistant.isKeyboardActive());
    model.typingDimmerDragged(-40);
    EXPECT_TRUE(assistant.isKeyboardActive());
    model.typingDimmerDragged(16);
    EXPECT_FALSE(assistant.isKeyboardActive());

    const QUuid id = QUuid::createUuid();
    // The keyboard is inactive by now, so the layer is held by the conversation alone: the dimmer
    // becomes "chat" and the compact accessory stays visible.
    assistant.setFloatingChatSession(QStringLiteral("conversation"), id);
    EXPECT_TRUE(model.floatingChatShown());
    EXPECT_EQ(model.dimmer(), QStringLiteral("chat"));
    EXPECT_TRUE(model.compactAccessoryVisible());

    // Progress is the offset divided by 200, held between 0 and 1. Content opacity is 1 - 0.65 *
    // progress and dimmer opacity 0.6 * (1 - progress). An offset of 100 gives 0.5, 0.675 and 0.3;
    // 250 is capped at progress 1, and -30 counts as 0.
    struct Drag {
        double offset, progress, content, dimmer;
    };
    for (const Drag& d : { Drag { 0, 0, 1, 0.6 }, Drag { 100, 0.5, 0.675, 0.3 }, Drag { 250, 1, 0.35, 0 }, Drag { -30, 0, 1, 0.6 } }) {
        model.setFloatingChatDragOffset(d.offset);
        EXPECT_DOUBLE_EQ(model.dragProgress(), d.progress) << d.offset;
        EXPECT_DOUBLE_EQ(model.contentOpacity(), d.content) << d.offset;
        EXPECT_DOUBLE_EQ(model.chatDimmerOpacity(), d.dimmer) << d.offset;
    }

    // Tapping the chat dimmer ends typing and keeps the panel.
    assistant.setKeyboardActive(true);
    model.dismissAssistantKeyboard();
    EXPECT_FALSE(assistant.isKeyboardActive());
    EXPECT_TRUE(assistant.hasFloatingChat());
    // The loop left the offset at -30. It is stored as given, since only the progress derived from
    // it is limited, and dismissing the keyboard does not reset it.
    EXPECT_DOUBLE_EQ(model.floatingChatDragOffset(), -30);

    // A keyboard hide changes nothing while a floating conversation is set.
    assistant.setKeyboardActive(true);
    model.handleKeyboardWillHide({});
    EXPECT_TRUE(assistant.isKeyboardActive());

    // The input stack is shifted by 80 only while the dismissal runs and returns to 0 when the
    // flag is cleared.
    assistant.setKeyboardDismissing(true);
    EXPECT_DOUBLE_EQ(model.inputStackOffset(), 80);
    assistant.setKeyboardDismissing(false);
    EXPECT_DOUBLE_EQ(model.inputStackOffset(), 0);

    // Expanding: tab 3 at once, the conversation is opened 0.1 s later.
    NotificationRecorder recorder(services.board);
    // Ends typing, clears the conversation and resets the drag offset from -30 to 0, all before
    // returning. The id and the text must therefore be kept for the later post, because the
    // assistant no longer holds them.
    model.expandFloatingChat();
    EXPECT_EQ(model.selectedTab(), 3);
    EXPECT_FALSE(assistant.hasFloatingChat());
    EXPECT_FALSE(assistant.isKeyboardActive());
    EXPECT_DOUBLE_EQ(model.floatingChatDragOffset(), 0);
    NotificationRecorder::wait(200);
    const auto opens = recorder.named(QStringLiteral("OpenAIChatSession"));
    ASSERT_EQ(opens.size(), 1);
    // The text given with the session travels as the object and the id as a QUuid in the user
    // info, the form that the handler of this notification accepts.
    EXPECT_EQ(opens[0].notification.object, QVariant(QStringLiteral("conversation")));
    EXPECT_EQ(opens[0].notification.userInfo.value(QStringLiteral("sessionId")).toUuid(), id);

    // A floating conversation held while tab 3 is shown draws no panel.
    assistant.setFloatingChatSession(QStringLiteral("again"), id);
    EXPECT_FALSE(model.floatingChatShown());
    // With the panel held back, the dimmer falls to "typing" rather than "chat", although the
    // keyboard is inactive at this point.
    EXPECT_EQ(model.dimmer(), QStringLiteral("typing"));
    model.setFloatingChatDragOffset(120);
    // Closing also sets the offset of 120 back to 0, so the next panel does not open partly
    // dragged and faded.
    model.closeFloatingChat();
    EXPECT_FALSE(assistant.hasFloatingChat());
    EXPECT_DOUBLE_EQ(model.floatingChatDragOffset(), 0);

    // Keyboard hide without a floating conversation: default 0.25 s, or the given duration.
    QSignalSpy hide(&model, &MainTabViewModel::keyboardHideAnimated);
    assistant.setKeyboardActive(true);
    model.handleKeyboardWillHide({});
    EXPECT_FALSE(assistant.isKeyboardActive());
    assistant.setKeyboardActive(true);
    // The posted notification has the same effect as the direct call, with the duration in seconds
    // read from animationDuration.
    services.board.post(QStringLiteral("KeyboardWillHide"), {}, { { QStringLiteral("animationDuration"), 0.3 } });
    EXPECT_FALSE(assistant.isKeyboardActive());
    ASSERT_EQ(hide.count(), 2);
    EXPECT_DOUBLE_EQ(hide.at(0).at(0).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(hide.at(1).at(0).toDouble(), 0.3);
}
