#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Platform/PowerState.h"

TEST(PowerState, OnlyThePowerSaverProfileSavesPower)
{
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
    state.setActiveProfile(QStringLiteral("power-saver"));
    EXPECT_EQ(changes.count(), 1);
    state.setActiveProfile(QStringLiteral("balanced"));
    EXPECT_FALSE(state.isLowPowerModeEnabled());
    EXPECT_EQ(changes.count(), 2);
}

TEST(PowerState, WithoutTheDaemonTheSystemDoesNotSavePower)
{
    // This machine runs no power profile daemon (or no system bus): the flag stays off.
    PowerState state;
    state.connectToSystem();
    if (!state.activeProfile().isEmpty())
        GTEST_SKIP() << "a power profile daemon answers here";
    EXPECT_FALSE(state.isLowPowerModeEnabled());
}
