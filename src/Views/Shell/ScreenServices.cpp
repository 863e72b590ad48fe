/*
 * Builds the set of service objects the screens call, either wired to the app's subsystems or bare
 * for tests, and hands the set to a QML engine. The two factories fill one owning slot per area,
 * skipping the areas the caller names, and forApp fills the app object first because most later
 * areas take their haptics from it. The wiring consists of closures that keep references to the
 * AppServices members, the app object or the set itself, so those must outlive any call through an
 * area. Reading an empty slot through an accessor stops the program with that area's name. The
 * assistant's input state and its haptics are linked after both exist and unlinked in the
 * destructor.
 */
#include "Views/Shell/ScreenServices.h"

#include "App/AppServices.h"
#include "App/ShellServices.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/FinanceManager.h"
#include "Intents/ShownDonations.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Assistant/RecognizerSpeechInput.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardTicketReading.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/KeyboardObserver.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

// Backs the accessors: takes the owning pointer by const reference yet returns a mutable service,
// which is why const accessors can hand out objects the screens change.
template<class T>
T& require(const std::unique_ptr<T>& services)
{
    // The dereference below relies on stopForMissing not returning when the slot is empty.
    if (!services)
        AppServices::stopForMissing(T::name);
    return *services;
}

// Fills `slot` with `make()` unless `without` names the area.
template<class T, class Make>
void unlessLeftOut(std::unique_ptr<T>& slot, const QStringList& without, Make make)
{
    // The match is exact and case-sensitive against T::name, so a misspelt entry leaves nothing
    // out. For a named area `make` is not called at all, so whatever it would have needed is not
    // asked for either, and the slot stays null.
    if (!without.contains(QLatin1String(T::name)))
        slot = make();
}

// The home screen's, over the app's engine and the assistant, and the screens' tab bar.
std::unique_ptr<DashboardServices> appDashboard(const AppServices& services, CofreloApp& app, const ScreenServices& screens)
{
    // These three are references to objects `services` hands out. The closures below capture them
    // by reference, which binds to the objects and not to these local names, so they stay valid
    // after this function returns for as long as those objects live.
    const FinanceManager& engine = services.engine();
    FinanceAIService& assistant = services.assistant();
    AIChatTaskManager& chatTasks = services.chatTasks();
    auto d = std::make_unique<DashboardServices>();
    // The closure only adds the assistant to the arguments; the screen is passed at each call, so
    // one DashboardServices can serve more than one DashboardState.
    d->parseTicket = [&assistant](DashboardState& screen, const QByteArray& data, const QString& mimeType, bool force) {
        DashboardTicketReading::parseTicket(assistant, screen, data, mimeType, force);
    };
    d->parseStatement = [&assistant](DashboardState& screen, const QByteArray& data, const QString& mimeType, bool force) {
        DashboardTicketReading::parseStatement(assistant, screen, data, mimeType, force);
    };
    d->lightImpact = app.haptic(&ShellServices::lightImpact);
    d->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    d->analyzeRisks = [&engine](ModelContext& readContext, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(engine, readContext, baseCurrency);
    };
    // Looks the tab bar up at each call, not here, so it does not matter that `screens` is still
    // being filled when this runs. The captured set is a heap object whose address stays the same
    // when its unique_ptr is returned.
    d->setTabBarBehindTutorial = [&screens](bool behind) { screens.tabBar().setTabBarBehindTutorial(behind); };
    // The home screen's own description first (it keeps the previous one while a category,
    // budgets or account screen is open), then the copy from the screen's store lists.
    d->buildDashboardAIContext = [&engine](DashboardState& screen) {
        AssistantInputState& input = screen.assistantInput();
        // Has to run before reportedScreenContext() is read below; in the other order the context
        // would carry whatever was reported before this call.
        DashboardScreenContext::updateDashboardScreenContext(input, screen);
        return AssistantContextBuilder::buildAIContextData(engine, DashboardScreenContext::storeRecords(screen), screen.baseCurrencyCode(),
            input.reportedScreenContext());
    };
    d->startAssistantAnswer = [&chatTasks](AIChatSession& session, const QString& prompt, const std::optional<AIContextData>& context,
                                  ModelContext& store, std::function<void(const QString&)> onReply) {
        // `onReply` arrives by value and is not used again here, so it is moved on; the session
        // and the store go on by reference and stay the caller's.
        chatTasks.startGeneration(session, prompt, context, store, std::move(onReply));
    };
    return d;
}

// The card payment simulation's haptics: the device has no heavy or selection haptics of its
// own, both are quiet.
std::unique_ptr<SimulationServices> appSimulation(CofreloApp& app)
{
    auto s = std::make_unique<SimulationServices>();
    s->lightImpact = app.haptic(&ShellServices::lightImpact);
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    // Both entries are still set, so a call to them runs an empty body and the screens need no
    // special case for this device.
    s->heavyImpact = [] {};
    s->selectionChanged = [] {};
    return s;
}

// The onboarding's haptics.
std::unique_ptr<OnboardingServices> appOnboarding(CofreloApp& app)
{
    auto s = std::make_unique<OnboardingServices>();
    s->lightImpact = app.haptic(&ShellServices::lightImpact);
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    return s;
}

// The balance check's haptics.
std::unique_ptr<DiscrepancyServices> appDiscrepancy(CofreloApp& app)
{
    auto s = std::make_unique<DiscrepancyServices>();
    s->lightImpact = app.haptic(&ShellServices::lightImpact);
    s->successNotification = app.haptic(&ShellServices::successNotification);
    return s;
}

// The account detail's: the shell's pending-yield pass and the card's donation.
std::unique_ptr<AccountDetailServices> appAccountDetail(CofreloApp& app, ShownDonations shown)
{
    auto s = std::make_unique<AccountDetailServices>();
    // Asks the app for its shell services at each call and keeps only the reference to the app,
    // which must therefore outlive this area.
    s->checkAndApplyPendingYields = [&app](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        app.services().checkAndApplyPendingYields(accounts, transactions, context);
    };
    // Captured by value, because the `shown` parameter ends with this function while the closure
    // lives on in the area.
    s->donateCreditCard = [shown](FinanceAccount& card) { shown.card(card); };
    return s;
}

// The contributions sheet's haptics.
std::unique_ptr<ContributionServices> appContributions(CofreloApp& app)
{
    auto s = std::make_unique<ContributionServices>();
    s->successNotification = app.haptic(&ShellServices::successNotification);
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    return s;
}

// The recurring commitments header's haptics.
std::unique_ptr<RecurringServices> appRecurring(CofreloApp& app)
{
    auto s = std::make_unique<RecurringServices>();
    s->lightImpact = app.haptic(&ShellServices::lightImpact);
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    return s;
}

// The accounts stack's haptics.
std::unique_ptr<WalletCardsServices> appWalletCards(CofreloApp& app)
{
    auto s = std::make_unique<WalletCardsServices>();
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    return s;
}

// The assistant bars' and floating chat's: the shell's taps; the device has no rigid or heavy
// haptics of its own, both are quiet.
std::unique_ptr<AssistantServices> appAssistantHaptics(CofreloApp& app)
{
    auto s = std::make_unique<AssistantServices>();
    s->lightImpact = app.haptic(&ShellServices::lightImpact);
    s->mediumImpact = app.haptic(&ShellServices::mediumImpact);
    s->successNotification = app.haptic(&ShellServices::successNotification);
    // Accepts the argument and ignores it, so the entry keeps the signature its callers use.
    s->rigidImpact = [](double) {};
    s->heavyImpact = [] {};
    return s;
}

// The docked keyboard, following the application's input method.
std::unique_ptr<KeyboardObserver> appKeyboard(NotificationCenter& board)
{
    std::unique_ptr<KeyboardObserver> k = KeyboardObserver::make(board);
    // This step is what separates the app's keyboard from the one in forTests, which is made over
    // a board but not attached to the input method.
    k->attachToInputMethod();
    return k;
}

} // namespace

// Defaulted here and not in the header, where the areas are only forward-declared: the unique_ptr
// members need the complete types to destroy them.
ScreenServices::ScreenServices() = default;

ScreenServices::~ScreenServices()
{
    // Members are destroyed in reverse order of declaration, so the haptics go before the input
    // state that was given them; without this the input state would be left referring to a
    // destroyed object. The pointers are tested directly because the accessors would stop the
    // program when either was left out.
    if (m_assistantHaptics && m_assistantInput)
        m_assistantInput->takeHaptics(*m_assistantHaptics);
}

std::unique_ptr<ScreenServices> ScreenServices::forApp(const AppServices& services, const QStringList& without)
{
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<ScreenServices> built(new ScreenServices);
    // The app object, whose shell services the areas' haptics play.
    unlessLeftOut(built->m_app, without, &CofreloApp::make);
    unlessLeftOut(built->m_assistantInput, without, &AssistantInputState::make);
    unlessLeftOut(built->m_tabBar, without, &TabBarVisibility::make);
    // The lambda runs at once or not at all, so built->app() is asked for only when the area is
    // wanted. Leaving out just the app therefore stops the program here, naming the app; it can be
    // left out without that only if the areas that use it are left out too.
    unlessLeftOut(built->m_dashboard, without, [&] { return appDashboard(services, built->app(), *built); });
    unlessLeftOut(built->m_simulation, without, [&] { return appSimulation(built->app()); });
    unlessLeftOut(built->m_onboarding, without, [&] { return appOnboarding(built->app()); });
    unlessLeftOut(built->m_discrepancy, without, [&] { return appDiscrepancy(built->app()); });
    unlessLeftOut(built->m_accountDetail, without, [&] { return appAccountDetail(built->app(), ShownDonations(services.donations())); });
    unlessLeftOut(built->m_contributions, without, [&] { return appContributions(built->app()); });
    unlessLeftOut(built->m_recurring, without, [&] { return appRecurring(built->app()); });
    unlessLeftOut(built->m_walletCards, without, [&] { return appWalletCards(built->app()); });
    unlessLeftOut(built->m_keyboard, without, [&services] { return appKeyboard(services.messageBoard()); });
    // Set even when `without` names the dictation, so that dictation() then stops the program as
    // for any other missing area and does not return the null that means "does not dictate".
    built->m_dictates = true;
    unlessLeftOut(built->m_dictation, without, [&services] { return std::make_unique<RecognizerSpeechInput>(services.speech()); });
    unlessLeftOut(built->m_assistantHaptics, without, [&] { return appAssistantHaptics(built->app()); });
    // The input state opens the typed input with them.
    if (built->m_assistantHaptics && built->m_assistantInput)
        built->m_assistantInput->setHaptics(*built->m_assistantHaptics);
    unlessLeftOut(built->m_styling, without, [&services] { return Styling::make(services.settings()); });
    return built;
}

// Uses none of the wiring functions above, so nothing asks for the app while building: leaving the
// app out only leaves its slot empty, and the stop comes later, at app() or attach().
std::unique_ptr<ScreenServices> ScreenServices::forTests(const AppSettings& settings, NotificationCenter& board, const QStringList& without)
{
    std::unique_ptr<ScreenServices> built(new ScreenServices);
    unlessLeftOut(built->m_app, without, &CofreloApp::make);
    unlessLeftOut(built->m_assistantInput, without, &AssistantInputState::make);
    unlessLeftOut(built->m_dashboard, without, [] { return std::make_unique<DashboardServices>(); });
    unlessLeftOut(built->m_simulation, without, [] { return std::make_unique<SimulationServices>(); });
    unlessLeftOut(built->m_onboarding, without, [] { return std::make_unique<OnboardingServices>(); });
    unlessLeftOut(built->m_discrepancy, without, [] { return std::make_unique<DiscrepancyServices>(); });
    unlessLeftOut(built->m_accountDetail, without, [] { return std::make_unique<AccountDetailServices>(); });
    unlessLeftOut(built->m_contributions, without, [] { return std::make_unique<ContributionServices>(); });
    unlessLeftOut(built->m_recurring, without, [] { return std::make_unique<RecurringServices>(); });
    unlessLeftOut(built->m_walletCards, without, [] { return std::make_unique<WalletCardsServices>(); });
    unlessLeftOut(built->m_keyboard, without, [&board] { return KeyboardObserver::make(board); });
    // Not handed to the input state as in forApp, though the destructor still calls takeHaptics
    // when both are present.
    unlessLeftOut(built->m_assistantHaptics, without, [] { return std::make_unique<AssistantServices>(); });
    unlessLeftOut(built->m_tabBar, without, &TabBarVisibility::make);
    unlessLeftOut(built->m_styling, without, [&settings] { return Styling::make(settings); });
    return built;
}

// Each accessor runs before its attachArea call, so the stop comes at the first missing area in
// this order, with the earlier ones already attached. With only the tab bar left out, thirteen
// calls complete and the fourteenth names it. The addresses point to objects this set owns and are
// good only while it lives.
void ScreenServices::attach(QQmlEngine& engine) const
{
    ServicesLookup::attachArea(engine, &dashboard());
    ServicesLookup::attachArea(engine, &simulation());
    ServicesLookup::attachArea(engine, &onboarding());
    ServicesLookup::attachArea(engine, &discrepancy());
    ServicesLookup::attachArea(engine, &accountDetail());
    ServicesLookup::attachArea(engine, &contributions());
    ServicesLookup::attachArea(engine, &recurring());
    ServicesLookup::attachArea(engine, &walletCards());
    ServicesLookup::attachArea(engine, &keyboard());
    ServicesLookup::attachArea(engine, dictation());
    ServicesLookup::attachArea(engine, &assistantHaptics());
    ServicesLookup::attachArea(engine, &app());
    ServicesLookup::attachArea(engine, &assistantInput());
    ServicesLookup::attachArea(engine, &tabBar());
    ServicesLookup::attachArea(engine, &styling());
}

DashboardServices& ScreenServices::dashboard() const
{
    return require(m_dashboard);
}

SimulationServices& ScreenServices::simulation() const
{
    return require(m_simulation);
}

OnboardingServices& ScreenServices::onboarding() const
{
    return require(m_onboarding);
}

DiscrepancyServices& ScreenServices::discrepancy() const
{
    return require(m_discrepancy);
}

AccountDetailServices& ScreenServices::accountDetail() const
{
    return require(m_accountDetail);
}

ContributionServices& ScreenServices::contributions() const
{
    return require(m_contributions);
}

RecurringServices& ScreenServices::recurring() const
{
    return require(m_recurring);
}

WalletCardsServices& ScreenServices::walletCards() const
{
    return require(m_walletCards);
}

KeyboardObserver& ScreenServices::keyboard() const
{
    return require(m_keyboard);
}

AssistantSpeechInput* ScreenServices::dictation() const
{
    // Three cases: a test set gives null, an app set with dictation gives its object, and an app
    // set without it stops the program.
    return m_dictates ? &require(m_dictation) : nullptr;
}

AssistantServices& ScreenServices::assistantHaptics() const
{
    return require(m_assistantHaptics);
}

CofreloApp& ScreenServices::app() const
{
    return require(m_app);
}

AssistantInputState& ScreenServices::assistantInput() const
{
    return require(m_assistantInput);
}

// Also reached from the dashboard's setTabBarBehindTutorial, so a missing tab bar would stop the
// program there as well.
TabBarVisibility& ScreenServices::tabBar() const
{
    return require(m_tabBar);
}

Styling& ScreenServices::styling() const
{
    return require(m_styling);
}
