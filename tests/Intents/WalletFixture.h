#pragma once

#include <memory>

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/WalletCardMapping.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Json.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/AppPaths.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserNotificationCenter.h"
#include "Platform/WidgetCenter.h"
#include "Support/FixtureServices.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "Platform/NotificationCenter.h"

// A real store file in a fresh home (preferences and pending notices start empty) with a
// pinned clock.
class WalletFixture : public ::testing::Test, public EngineServices, public FixtureHome, public SaveServices {
protected:
    WalletFixture()
        : SaveServices(engine, settings)
    {
        open(true);
    }
    ~WalletFixture() override
    {
        sharedStore.adopt(nullptr);
        notificationCenter.removeAllPendingRequests();
    }

    QString storePath() const { return home.path() + QStringLiteral("/Wallet.sqlite"); }
    void open(bool writable)
    {
        container.reset();
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("wallet"), storePath(), writable }, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
    }
    // Saves the set-up, then reopens the file read-only: every later save fails.
    void reopenReadOnly()
    {
        ASSERT_TRUE(ctx().save());
        open(false);
    }
    ModelContext& ctx() { return container->mainContext(); }
    std::unique_ptr<ModelContext> fresh() { return container->makeContext(); }

    FinanceAccount* account(const QString& name, AccountType type = AccountType::debit, const QString& currency = QStringLiteral("MXN"))
    {
        auto* a = ctx().insert(new FinanceAccount(name, type));
        a->currencyCode = currency;
        return a;
    }
    WalletCardMapping* mapping(const QString& card, FinanceAccount* linked)
    {
        return ctx().insert(new WalletCardMapping(card, linked));
    }
    QStringList pendingIdentifiers() const
    {
        QStringList out;
        for (const auto& r : notificationCenter.pendingRequests())
            out.append(r.identifier);
        return out;
    }

    std::unique_ptr<ModelContainer> container;
    // The store the intents under test are handed; a test hands it `container`.
    FinanceContainerProvider sharedStore;
};

// The real host binary on the shared store of a fresh home, with this process standing in
// for the running app that receives the hand-offs.
class HostFixture : public WalletFixture {
protected:
    HostFixture()
    {
        container.reset();
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("shared"), AppPaths::appGroupContainer() + QStringLiteral("/Cofrelo.sqlite"), true }, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        QObject::connect(&app, &SingleInstance::argumentsReceived, [this](const QStringList& a) { handOffs.append(a); });
        EXPECT_TRUE(app.listen());
    }

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
        OrderedJson json() const { return OrderedJson::parse(out.toStdString()); }
        QString dialog() const { return QString::fromStdString(json()["dialog"].get<std::string>()); }
    };
    // On `sessionBus` when given, else with no desktop notification service: notices are
    // logged when due.
    Run host(const QStringList& arguments, const QString& sessionBus = {})
    {
        QProcess process;
        QProcessEnvironment env = testing_support::childEnvironment();
        env.insert(QStringLiteral("COFRELO_HOME"), home.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            sessionBus.isEmpty() ? QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus") : sessionBus);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(COFRELO_SHORTCUTS_BINARY), arguments);
        process.closeWriteChannel();
        // This process answers the hand-offs while it waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }

    SingleInstance app { SingleInstance::defaultServerName() };
    QList<QStringList> handOffs;
};
