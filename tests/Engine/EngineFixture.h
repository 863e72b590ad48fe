/*
 * Gives engine tests a FinanceManager and builders for the records it works on. A builder hands
 * each new record to one owning vector and returns a raw pointer for the test to adjust; all but
 * the category builder also append it to a list. The engine sees only the lists a test passes to
 * it, so changing a record is enough to change what the next call reads.
 */
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Support/TestEnvironment.h"

// Detached records owned by the test, built with short helpers. Now is pinned to
// 2026-06-15 12:00 in Mexico City unless a test pins another instant.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : cal(QStringLiteral("America/Mexico_City")) {}
    ~EngineTest() override
    {
        // This list holds raw pointers, so it is emptied before the records they point to are
        // freed.
        transactions.clear();
        // Newest first: a movement or budget names accounts and categories built earlier, so it
        // goes before them.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            it->reset();
    }

    // The date must exist, as the optional is dereferenced unchecked. The zone is the one given to
    // cal, whatever zone a test pins later.
    Date at(int y, int m, int d, int h = 0, int min = 0, int s = 0) const { return *cal.date(y, m, d, h, min, s); }

    FinanceAccount* account(const QString& name, AccountType type, double initial = 0)
    {
        auto* a = new FinanceAccount(name, type, initial);
        owned.emplace_back(a);
        accounts.append(a);
        return a;
    }
    // With statementDay 5, an ordinary purchase in March 2025 has its cut-off on 4 March at
    // 23:59:59.
    FinanceAccount* card(const QString& name, int statementDay, int paymentDay, double initial = 0)
    {
        auto* a = account(name, AccountType::credit, initial);
        a->statementDay = statementDay;
        a->paymentDay = paymentDay;
        return a;
    }
    // In no list: the engine reaches a category only through the records that name it.
    TransactionCategory* category(const QString& name, TransactionType type = TransactionType::expense)
    {
        auto* c = new TransactionCategory(name, type);
        owned.emplace_back(c);
        return c;
    }
    FinanceTransaction* movement(const QString& title, double amount, Date date, TransactionType type, FinanceAccount* from = nullptr,
        FinanceAccount* to = nullptr, TransactionCategory* cat = nullptr)
    {
        auto* t = new FinanceTransaction(title, amount, date, type, cat, from, to);
        owned.emplace_back(t);
        transactions.append(t);
        return t;
    }
    // The date is the first occurrence, and later ones step from it.
    FinanceTransaction* series(const QString& title, double amount, Date date, TransactionType type, RecurrenceFrequency frequency,
        FinanceAccount* from = nullptr, FinanceAccount* to = nullptr)
    {
        auto* t = movement(title, amount, date, type, from, to);
        t->isFixed = true;
        t->setRecurrenceFrequency(frequency);
        return t;
    }
    // The amount is that of the whole plan, not of one instalment.
    FinanceTransaction* installments(const QString& title, double total, int count, Date date, TransactionType type, FinanceAccount* from)
    {
        auto* t = movement(title, total, date, type, from);
        t->installments = count;
        return t;
    }
    // Takes the parent's title and type but not its accounts or category, which stay null. Without
    // an amount it takes one instalment's.
    FinanceTransaction* child(FinanceTransaction* parent, Date scheduled, Date executed, std::optional<double> amount = std::nullopt)
    {
        auto* t = movement(parent->title, amount.value_or(parent->installmentAmount()), executed, parent->type());
        t->isConfirmedOccurrence = true;
        t->parentTransactionID = parent->id;
        t->scheduledDate = scheduled;
        return t;
    }
    Budget* budget(TransactionCategory* cat, double limit)
    {
        auto* b = new Budget(cat, limit);
        owned.emplace_back(b);
        budgets.append(b);
        return b;
    }
    VariableRecurringExpense* variable(const QString& name, double estimate, TransactionCategory* cat = nullptr,
        TransactionType type = TransactionType::expense)
    {
        auto* v = new VariableRecurringExpense(name, estimate, type, cat);
        owned.emplace_back(v);
        variables.append(v);
        return v;
    }

    // Declaration order matters here: rates is built from settings, and engine from rates.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
    Calendar cal;
    testing_support::PinnedClock clock;
    std::vector<std::unique_ptr<PersistentModel>> owned;
    TransactionList transactions;
    AccountList accounts;
    QList<Budget*> budgets;
    QList<VariableRecurringExpense*> variables;
};
