/*
 * Builds a large, repeatable set of finance records for benchmarks to measure against. The
 * constructor pins the clock, then makes categories, accounts, series, one-off movements, budgets
 * and variable expenses in that order, because later records point to earlier ones. keep() settles
 * who owns each record, while the typed lists hold plain pointers. request() packs those lists
 * into the engine's dashboard input.
 */
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "Engine/FinanceManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"

namespace bench {

// A heavy user: 30 accounts (5 cards, 2 digital accounts with yield), 300 fixed series and
// instalment purchases, 20,000 one-off movements over five years (`scale` times as many when
// given), 40 budgets.
struct HeavyStore {
    // Records go into `context` when one is given (saved by the caller), else stay owned here.
    explicit HeavyStore(ModelContext* into = nullptr, int scale = 1)
        : context(into)
    {
        // Pinned before any date is made, so dates don't depend on the machine and Clock::now()
        // agrees with `now`. Nothing here unpins it.
        Clock::pinTimeZone(QStringLiteral("America/Mexico_City"));
        const Calendar cal(QStringLiteral("America/Mexico_City"));
        now = *cal.date(2026, 6, 15, 12);
        Clock::pin(now);
        // The fixed seed gives repeated runs of one build the same accounts and dates.
        std::mt19937 rng(7);
        for (int i = 0; i < 40; ++i)
            categories.push_back(keep(new TransactionCategory(QStringLiteral("Categoría %1").arg(i), TransactionType::expense)));
        for (int i = 0; i < 30; ++i) {
            // Indexes 0-4 are cards, 5-6 digital, 7-24 debit and 25-29 cash. Transfers below rely
            // on the cards coming first.
            AccountType type = i < 5 ? AccountType::credit : i < 7 ? AccountType::digital : i < 25 ? AccountType::debit : AccountType::cash;
            auto* a = keep(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), type, 10000));
            if (type == AccountType::credit) {
                a->statementDay = 5 + i;
                a->paymentDay = 25;
                a->creditLimit = 50000;
                a->initialBalance = 0;
            }
            if (type == AccountType::digital) {
                a->yieldEnabled = true;
                a->yieldRate = 10;
            }
            accounts.append(a);
        }
        const Date start = *cal.date(2021, 6, 1);
        const double span = now.timeIntervalSince(start);
        for (int i = 0; i < 300; ++i) {
            auto* a = accounts[i % 30];
            // Starts are spread over the first 49/60 of the span, so no series begins in roughly
            // the last eleven months.
            auto* t = keep(new FinanceTransaction(QStringLiteral("Serie %1").arg(i), 100 + i, start.addingTimeInterval(span * (i % 50) / 60.0),
                i % 7 == 0 ? TransactionType::income : TransactionType::expense, categories[i % 40], a));
            // A series is either an instalment purchase or fixed, never both: 100 have 3 to 21
            // instalments in steps of three, 200 repeat.
            if (i % 3 == 0) {
                t->installments = 3 + i % 21;
            } else {
                t->isFixed = true;
                // Of the 200 fixed series, 20 are weekly, 20 semi-monthly, 20 quarterly and 140
                // monthly.
                t->setRecurrenceFrequency(i % 10 == 0 ? RecurrenceFrequency::weekly : i % 10 == 1 ? RecurrenceFrequency::semiMonthly
                        : i % 10 == 2                                                             ? RecurrenceFrequency::quarterly
                                                                                                  : RecurrenceFrequency::monthly);
            }
            transactions.append(t);
        }
        std::uniform_real_distribution<double> when(0, span);
        for (int i = 0; i < 20000 * scale; ++i) {
            auto* a = accounts[int(rng() % 30)];
            // Income is tested first, so i = 50 is income and i = 25 a transfer. That makes 2,000
            // incomes, 400 transfers and 17,600 expenses per 20,000.
            const TransactionType type = i % 10 == 0 ? TransactionType::income : i % 25 == 0 ? TransactionType::transfer : TransactionType::expense;
            // Transfers go to one of the five cards. The source is drawn separately, so both ends
            // can be the same card.
            auto* t = keep(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10 + i % 500, start.addingTimeInterval(when(rng)), type,
                categories[i % 40], a, type == TransactionType::transfer ? accounts[int(rng() % 5)] : nullptr));
            transactions.append(t);
        }
        for (int i = 0; i < 40; ++i)
            budgets.append(keep(new Budget(categories[i], 2000)));
        for (int i = 0; i < 10; ++i)
            variables.append(keep(new VariableRecurringExpense(QStringLiteral("Variable %1").arg(i), 1500, TransactionType::expense, categories[i])));
    }
    template<class T>
    T* keep(T* record)
    {
        // Exactly one owner takes the record; `owned` stays empty when a context is given.
        if (context)
            context->insert(record);
        else
            owned.emplace_back(record);
        return record;
    }
    FinanceManager::DashboardRequest request(AccountingBasis basis) const
    {
        FinanceManager::DashboardRequest r;
        r.transactions = transactions;
        r.accounts = accounts;
        r.variableExpenses = variables;
        r.budgets = budgets;
        r.month = now;
        r.basis = basis;
        return r;
    }

    ModelContext* context = nullptr;
    Date now;
    std::vector<std::unique_ptr<PersistentModel>> owned;
    std::vector<TransactionCategory*> categories;
    AccountList accounts;
    TransactionList transactions;
    QList<Budget*> budgets;
    QList<VariableRecurringExpense*> variables;
};

// Built on the first call without a context, then shared by later callers, so a change to its
// records is seen by them all.
inline HeavyStore& heavyStore()
{
    static HeavyStore s;
    return s;
}

} // namespace bench
