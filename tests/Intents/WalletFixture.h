#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/TestEnvironment.h"

// A real store file in a fresh home (preferences and pending notices start empty) with a
// pinned clock.
class WalletFixture : public ::testing::Test {
protected:
    WalletFixture() { open(true); }
    ~WalletFixture() override
    {
        FinanceContainerProvider::setSharedContainer(nullptr);
        UserNotificationCenter::current().removeAllPendingRequests();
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
        for (const auto& r : UserNotificationCenter::current().pendingRequests())
            out.append(r.identifier);
        return out;
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
};
