#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "Platform/CredentialStore.h"
#include "Support/TestEnvironment.h"

namespace {

// The machine's keyring through QtKeychain. No keyring service runs here: every answer must
// come back as "unavailable" (never as a value, never through a plain file), and a value
// written then lives for the session only.
TEST(CredentialStore, WithoutAKeyringValuesLiveForTheSessionOnly)
{
    testing_support::TempHome home;
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus may hold a real keyring";
    CredentialStore store(std::make_unique<KeychainCredentialBackend>(QStringLiteral("CofreloTests"), 5000));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(store.value(QStringLiteral("geminiDirectApiKey")), QString());
    EXPECT_TRUE(store.isSessionOnly(QStringLiteral("geminiDirectApiKey")));
    EXPECT_FALSE(store.setValue(QStringLiteral("geminiDirectApiKey"), QStringLiteral("typed")));
    EXPECT_EQ(store.value(QStringLiteral("geminiDirectApiKey")), QStringLiteral("typed"));
    EXPECT_FALSE(store.setValue(QStringLiteral("other"), QStringLiteral("x")));
    EXPECT_LT(timer.elapsed(), 5000);
    // Nothing was written in the clear under the home.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral("Cofrelo")).isEmpty());
}

} // namespace
