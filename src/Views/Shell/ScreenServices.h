#pragma once

#include <memory>

#include <QStringList>

class AppServices;
class QQmlEngine;
struct DashboardServices;
class KeyboardObserver;
struct WalletCardsServices;
struct RecurringServices;
struct ContributionServices;
struct AccountDetailServices;
struct DiscrepancyServices;
struct OnboardingServices;
struct SimulationServices;
class Styling;

// The services each screen area calls in other subsystems (its haptics, readers and the
// assistant) and the observers the screens share (the docked keyboard), built once by the
// program that shows the screens, beside its AppServices and from them, and given to its QML
// engine. Apart from AppServices because they are the
// screens' own types, above the layer AppServices lives in.
class ScreenServices {
public:
    // `without` leaves the named areas' services out (a test starting the app with one
    // missing); the app passes nothing.
    static std::unique_ptr<ScreenServices> forApp(const AppServices& services, const QStringList& without = {});
    // The test program's: every area's set, none of its entries wired (a test wires those it
    // calls).
    static std::unique_ptr<ScreenServices> forTests(const QStringList& without = {});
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
    // The screens' colours and drawing values.
    Styling& styling() const;

private:
    ScreenServices();

    std::unique_ptr<DashboardServices> m_dashboard;
    std::unique_ptr<SimulationServices> m_simulation;
    std::unique_ptr<OnboardingServices> m_onboarding;
    std::unique_ptr<DiscrepancyServices> m_discrepancy;
    std::unique_ptr<AccountDetailServices> m_accountDetail;
    std::unique_ptr<ContributionServices> m_contributions;
    std::unique_ptr<RecurringServices> m_recurring;
    std::unique_ptr<WalletCardsServices> m_walletCards;
    std::unique_ptr<KeyboardObserver> m_keyboard;
    std::unique_ptr<Styling> m_styling;
};
