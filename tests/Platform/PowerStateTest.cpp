/*
 * Checks which profile name counts as saving power, that a change of the resulting flag is
 * announced once, and that the flag stays off where no profile daemon answers. The daemon check
 * has two halves: a parent test starts a private bus and puts its address in a child's
 * environment, and the disabled test makes the checks in that child.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QSignalSpy>

#include "Platform/PowerState.h"
#include "Support/DesktopNotificationService.h"
#include "Support/TestEnvironment.h"

TEST(PowerState, OnlyThePowerSaverProfileSavesPower)
{
    // The match is exact: another case, a trailing space or an empty name is refused.
    for (const char* profile : { "balanced", "performance", "", "Power-Saver", "power-saver " })
        EXPECT_FALSE(PowerState::isLowPowerProfile(QString::fromLatin1(profile))) << profile;
    EXPECT_TRUE(PowerState::isLowPowerProfile(QStringLiteral("power-saver")));
}

TEST(PowerState, AnnouncesOnlyChangesOfTheFlag)
{
    PowerState state;
    EXPECT_FALSE(state.isLowPowerModeEnabled());
    QSignalSpy changes(&state, &PowerState::powerStateChanged);
    state.setActiveProfile(QStringLiteral("performance"));
    EXPECT_EQ(changes.count(), 0);
    state.setActiveProfile(QStringLiteral("power-saver"));
    EXPECT_TRUE(state.isLowPowerModeEnabled());
    // The same profile again leaves the flag on, so the count stays at 1.
    state.setActiveProfile(QStringLiteral("power-saver"));
    EXPECT_EQ(changes.count(), 1);
    state.setActiveProfile(QStringLiteral("balanced"));
    EXPECT_FALSE(state.isLowPowerModeEnabled());
    EXPECT_EQ(changes.count(), 2);
}

TEST(PowerState, WithoutTheDaemonTheSystemDoesNotSavePower)
{
    // The system bus is one of the test's own, where no power profile daemon answers; its
    // address is read as a process starts.
    testing_support::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon to start a private bus";
    QProcessEnvironment environment = testing_support::childEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address);
    EXPECT_EQ(testing_support::failureInChild(QStringLiteral("PowerStateChild.DISABLED_WithoutTheDaemon"), environment), QString());
}

// Runs only in the child process started above: the flag stays off.
TEST(PowerStateChild, DISABLED_WithoutTheDaemon)
{
    // An unreachable bus would also leave the profile empty, so the connection is checked first.
    ASSERT_TRUE(QDBusConnection::systemBus().isConnected());
    PowerState state;
    state.connectToSystem();
    EXPECT_TRUE(state.activeProfile().isEmpty());
    EXPECT_FALSE(state.isLowPowerModeEnabled());
}
