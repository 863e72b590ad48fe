/*
 * Gives tests a store on disk with the engine and the follow-ups of saving attached to it. The
 * constructor opens the container in a temporary folder, counts the sync requests and then follows
 * saves on the main context. Helpers insert records into that context without saving, so a test
 * saves its setup before it measures what a later save sets off.
 */
#pragma once

#include <QTemporaryDir>

#include "EngineFixture.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/FixtureServices.h"

// Records in a real store file; the engine's writers work through its main context, whose saves
// the program's follow-ups hear (the watch syncs they ask for are counted).
class StoreTest : public ::testing::Test, public EngineServices, public SaveServices {
protected:
    // EngineServices precedes SaveServices among the bases, so it is already built when
    // SaveServices receives its arguments.
    StoreTest()
        : SaveServices(engine, settings)
        , cal(QStringLiteral("America/Mexico_City"))
    {
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), dir.filePath(QStringLiteral("Cofrelo.sqlite")) }, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++dataChanges; });
        followSaves(ctx());
    }

    // Saves what the test set up, without follow-ups, as a store that was already so.
    void saveSetup() { ASSERT_TRUE(saveWithoutFollowUps(ctx())); }

    ModelContext& ctx() { return container->mainContext(); }
    // The parts must form a real date in cal's zone, since the result is dereferenced unchecked.
    Date at(int y, int m, int d, int h = 0, int min = 0, int s = 0) const { return *cal.date(y, m, d, h, min, s); }
    TransactionList all() { return ctx().fetch<FinanceTransaction>(); }
    AccountList allAccounts() { return ctx().fetch<FinanceAccount>(); }

    FinanceAccount* account(const QString& name, AccountType type, double initial = 0)
    {
        return ctx().insert(new FinanceAccount(name, type, initial));
    }
    // The accounts come before the category here, the other way round from the constructor.
    FinanceTransaction* movement(const QString& title, double amount, Date date, TransactionType type, FinanceAccount* from = nullptr,
        FinanceAccount* to = nullptr, TransactionCategory* category = nullptr)
    {
        return ctx().insert(new FinanceTransaction(title, amount, date, type, category, from, to));
    }
    FinanceTransaction* series(const QString& title, double amount, Date date, TransactionType type, RecurrenceFrequency frequency,
        FinanceAccount* from = nullptr, FinanceAccount* to = nullptr)
    {
        auto* t = movement(title, amount, date, type, from, to);
        t->isFixed = true;
        t->setRecurrenceFrequency(frequency);
        return t;
    }

    Calendar cal;
    testing_support::PinnedClock clock;
    // Declared before container, so it is destroyed after it and the folder outlives the open
    // store.
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    int dataChanges = 0;
};
