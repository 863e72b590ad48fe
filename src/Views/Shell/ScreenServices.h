#pragma once

#include <memory>

#include <QStringList>

class AppServices;
class AppSettings;
class AssistantSpeechInput;
struct AssistantServices;
class AssistantInputState;
class CofreloApp;
class TabBarVisibility;
class QQmlEngine;
struct DashboardServices;
class KeyboardObserver;
struct WalletCardsServices;
struct RecurringServices;
struct ContributionServices;
struct AccountDetailServices;
struct DiscrepancyServices;
class NotificationCenter;
struct OnboardingServices;
struct SimulationServices;
class Styling;

// The services each screen area calls in other subsystems (its haptics, readers and the
// assistant), the observers and the state the screens share (the docked keyboard, the
// assistant's input) and the app object the window reads, built once by the
// program that shows the screens, beside its AppServices and from them, and given to its QML
// engine. Apart from AppServices because they are the
// screens' own types, above the layer AppServices lives in.
class ScreenServices {
public:
    // `without` leaves the named areas' services out (a test starting the app with one
    // missing); the app passes nothing.
    static std::unique_ptr<ScreenServices> forApp(const AppServices& services, const QStringList& without = {});
    // The test program's: every area's set, none of its entries wired (a test wires those it
    // calls), the keyboard over `board`, the styling over `settings`.
    static std::unique_ptr<ScreenServices> forTests(const AppSettings& settings, NotificationCenter& board, const QStringList& without = {});
    // Takes its haptics back from the shared input state.
    ~ScreenServices();

    // Gives `engine` every area's services; a program that left one out stops here, naming it.
    void attach(QQmlEngine& engine) const;

    DashboardServices& dashboard() const;
    SimulationServices& simulation() const;
    OnboardingServices& onboarding() const;
    DiscrepancyServices& discrepancy() const;
    AccountDetailServices& accountDetail() const;
    ContributionServices& contributions() const;
    RecurringServices& recurring() const;
    WalletCardsServices& walletCards() const;
    KeyboardObserver& keyboard() const;
    // The assistant bars' microphone, over the program's speech recogniser; null in the test
    // program's, which dictates nothing.
    AssistantSpeechInput* dictation() const;
    // The assistant bars' and floating chat's haptics.
    AssistantServices& assistantHaptics() const;
    // The tab bar's place, as the screens slide it away and back.
    TabBarVisibility& tabBar() const;

    // The app object the window and the shell's screens read.
    CofreloApp& app() const;
    // What the assistant's input bars show and the screens report to it.
    AssistantInputState& assistantInput() const;

    // The screens' colours and drawing values.
    Styling& styling() const;

private:
    ScreenServices();

    // First: it outlives the areas, whose haptics call it.
    std::unique_ptr<CofreloApp> m_app;
    std::unique_ptr<AssistantInputState> m_assistantInput;
    std::unique_ptr<DashboardServices> m_dashboard;
    std::unique_ptr<SimulationServices> m_simulation;
    std::unique_ptr<OnboardingServices> m_onboarding;
    std::unique_ptr<DiscrepancyServices> m_discrepancy;
    std::unique_ptr<AccountDetailServices> m_accountDetail;
    std::unique_ptr<ContributionServices> m_contributions;
    std::unique_ptr<RecurringServices> m_recurring;
    std::unique_ptr<WalletCardsServices> m_walletCards;
    std::unique_ptr<KeyboardObserver> m_keyboard;
    // Whether this program dictates; its dictation.
    bool m_dictates = false;
    std::unique_ptr<AssistantSpeechInput> m_dictation;
    std::unique_ptr<AssistantServices> m_assistantHaptics;
    std::unique_ptr<TabBarVisibility> m_tabBar;
    std::unique_ptr<Styling> m_styling;
};
