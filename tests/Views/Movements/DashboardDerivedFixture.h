/*
 * Builds small sets of finance records in a real store and turns them into the input that the
 * dashboard functions read. A test adds records through the helpers, saves, calls input() to fetch
 * them, and may call recompute() to fill that input with the engine's figures. Tests can also skip
 * recompute() and set the cached figures by hand. The derived fixture adds a ready-made month
 * whose amounts are easy to follow by hand.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"
#include "Views/Movements/DashboardDerived.h"

// The titles of a list of entries, in order.
inline QStringList titles(const QList<VirtualTransaction>& list)
{
    QStringList out;
    for (const auto& v : list)
        out << v.title;
    return out;
}

// Records in a real store, now pinned to 2026-06-15 12:00 in Mexico City, the device
// formatting in es_MX and the app in Spanish. `recompute` runs the engine as the home
// screen's pipeline does and caches its figures in the input.
class DashboardDerivedFixture : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // A store that doesn't open is reported with its error text. The language is set here, before
    // a test body or SetUp() runs, because the expected titles are in Spanish.
    DashboardDerivedFixture() : cal(QStringLiteral("America/Mexico_City"))
    {
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("dashboard"), home.path() + QStringLiteral("/Cofrelo.sqlite") }, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    // Tests may switch the language midway, so the system setting is put back whatever they last
    // chose.
    ~DashboardDerivedFixture() override { appLanguage.setLanguage(AppLanguage::System); }

    ModelContext& ctx() { return container->mainContext(); }
    // Reads the parts as Mexico City time and dereferences the result unchecked, so the arguments
    // must form a real date. With no hour given it is midnight.
    Date at(int y, int m, int d, int h = 0, int min = 0) const { return *cal.date(y, m, d, h, min, 0); }

    // The record is handed to the context and is not deleted here. It is pending until save(), and
    // the returned pointer lets a test change fields afterwards.
    FinanceAccount* account(const QString& name, AccountType type, double initial = 0)
    {
        return ctx().insert(new FinanceAccount(name, type, initial));
    }
    // Starts from a balance of zero. An empty limit means a card without one, which is a case of
    // its own in the flag tests.
    FinanceAccount* card(const QString& name, std::optional<double> limit, std::optional<int> statementDay = 5,
        std::optional<int> paymentDay = 25)
    {
        auto* a = account(name, AccountType::credit);
        a->creditLimit = limit;
        a->statementDay = statementDay;
        a->paymentDay = paymentDay;
        return a;
    }
    TransactionCategory* category(const QString& name)
    {
        return ctx().insert(new TransactionCategory(name, TransactionType::expense));
    }
    // The category comes last here so that it can be left out, while the FinanceTransaction
    // constructor takes it before the two accounts.
    FinanceTransaction* movement(const QString& title, double amount, Date date, TransactionType type, FinanceAccount* from = nullptr,
        FinanceAccount* to = nullptr, TransactionCategory* cat = nullptr)
    {
        return ctx().insert(new FinanceTransaction(title, amount, date, type, cat, from, to));
    }
    VariableRecurringExpense* variable(const QString& name, double estimate, TransactionType type, TransactionCategory* cat = nullptr)
    {
        return ctx().insert(new VariableRecurringExpense(name, estimate, type, cat));
    }
    AppAlert* alert(const QString& message, Date created)
    {
        auto* a = ctx().insert(new AppAlert(QStringLiteral("Alerta"), message));
        a->creationDate = created;
        return a;
    }
    // A failed ASSERT returns from the function it stands in, so it ends this helper and marks the
    // test as failed.
    void save() { ASSERT_TRUE(ctx().save()); }

    // The live queries as the screen reads them.
    DashboardDerivedInput input()
    {
        // The lists are what the store holds at this moment: after adding or removing records a
        // test calls input() again. The cached figures stay at their defaults until recompute() or
        // the test sets them. The range of 1 to 15 June has no effect until isDateRangeMode is
        // set.
        DashboardDerivedInput in;
        in.engine = &engine;
        in.allAccounts = ctx().fetch<FinanceAccount>();
        in.allTransactions = ctx().fetch<FinanceTransaction>();
        in.variableExpenses = ctx().fetch<VariableRecurringExpense>();
        in.storedAlerts = ctx().fetch<AppAlert>();
        in.selectedMonth = at(2026, 6, 1);
        in.startDate = at(2026, 6, 1);
        in.endDate = at(2026, 6, 15);
        in.baseCurrencyCode = QStringLiteral("MXN");
        return in;
    }
    // The engine's figures for the input's period and basis, cached as the pipeline does.
    DashboardCalculationResult recompute(DashboardDerivedInput& in)
    {
        FinanceManager::DashboardRequest r;
        r.transactions = in.allTransactions;
        r.accounts = in.allAccounts;
        r.variableExpenses = in.variableExpenses;
        r.month = in.selectedMonth;
        r.isDateRangeMode = in.isDateRangeMode;
        // Both ends are cut to the start of their day, so a time of day in the input makes no
        // difference to the engine's period.
        r.startDate = cal.startOfDay(in.startDate);
        r.endDate = cal.startOfDay(in.endDate);
        r.basis = in.basis;
        r.baseCurrencyCode = in.baseCurrencyCode;
        DashboardCalculationResult result = engine.calculateDashboardData(r);
        in.currentLiquidity = result.currentLiquidity;
        in.currentPatrimonio = result.currentPatrimonio;
        in.pendingIncome = result.pending.income;
        in.pendingExpense = result.pending.expense;
        in.cardStatementsOwed = result.cards.statementsOwed;
        in.debts = result.deudaAcumuladaTDCs;
        in.completedIncome = result.completed.income;
        in.completedExpense = result.completed.expense;
        in.totalIncome = result.total.income;
        in.totalExpense = result.total.expense;
        in.cachedCardData = result.cards.data;
        in.cachedAccountBalances = result.cachedAccountBalances;
        in.virtualTransactions = result.virtualTransactions;
        // The result shares ownership of transactions made for this pass. Holding them here keeps
        // them alive after the result is gone, and appending keeps those of earlier passes too,
        // for inputs a test still uses.
        kept += result.ownedTransactions;
        return result;
    }

    // Each of the first three is built from the one before it, so their order is fixed. The home
    // likewise has to come before the container, which is destroyed first and closes its file
    // while the folder is still there.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::FormatLocale formatLocale { "es_MX" };
    Calendar cal;
    std::unique_ptr<ModelContainer> container;
    QList<std::shared_ptr<FinanceTransaction>> kept;
};

// June 2026: a debit account with 5,000, rent (housing) paid on 10 June, a bonus due on
// 20 June, and a card (cut-off 5th, payment 25th, limit 10,000) with a purchase of 2,000 on
// 1 June.
class DashboardJune : public DashboardDerivedFixture {
protected:
    void SetUp() override
    {
        // At noon on 15 June the debit account stands at 5,000 - 1,000 = 4,000, since the bonus of
        // 20 June is still to come. The card's 2,000 was spent before the cut-off of the 5th, so
        // it is in the statement due on the 25th.
        debit = account(QStringLiteral("Nómina"), AccountType::debit, 5000);
        oro = card(QStringLiteral("Oro"), 10000);
        vivienda = category(QStringLiteral("Vivienda"));
        movement(QStringLiteral("Renta"), 1000, at(2026, 6, 10), TransactionType::expense, debit, nullptr, vivienda);
        movement(QStringLiteral("Bono"), 500, at(2026, 6, 20), TransactionType::income, debit);
        movement(QStringLiteral("Tele"), 2000, at(2026, 6, 1), TransactionType::expense, oro);
        save();
    }
    // Null until SetUp() has run. The records belong to the store, so a pointer must not be used
    // once its record has been removed.
    FinanceAccount* debit = nullptr;
    FinanceAccount* oro = nullptr;
    TransactionCategory* vivienda = nullptr;
};
