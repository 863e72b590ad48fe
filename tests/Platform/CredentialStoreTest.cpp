#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "Platform/CredentialStore.h"
#include "Support/TestEnvironment.h"

namespace {

// The machine's keyring through QtKeychain, with the session bus out of reach (its address is
// read as a process starts): no keyring service answers.
TEST(CredentialStore, WithoutAKeyringValuesLiveForTheSessionOnly)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = testing_support::childEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    EXPECT_EQ(testing_support::failureInChild(QStringLiteral("CredentialStoreChild.DISABLED_WithoutAKeyring"), environment), QString());
}

// Runs only in the child process started above: every answer comes back as "unavailable" (never
// as a value, never through a plain file), and a value written then lives for the session only.
TEST(CredentialStoreChild, DISABLED_WithoutAKeyring)
{
    ASSERT_FALSE(QDBusConnection::sessionBus().isConnected());
    testing_support::TempHome home;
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
