#pragma once

#include <memory>

#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesDashboardViewModel.h"

// The budgets fixture's store (June 2026 in Mexico City, MXN base, USD at 20 MXN, a peso and
// a dollar account) with helpers for categories and movements.
class CategoryExpensesFixture : public BudgetsAndRecurringFixture {
protected:
    void SetUp() override
    {
        BudgetsAndRecurringFixture::SetUp();
        // Rates against the dollar, as the rate service converts: an unknown code converts nothing.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            const QHash<QString, double> perDollar { { QStringLiteral("USD"), 1 }, { QStringLiteral("MXN"), 20 } };
            if (from == to || !perDollar.contains(from) || !perDollar.contains(to))
                return amount;
            return amount / perDollar.value(from) * perDollar.value(to);
        });
    }
    TransactionCategory* category(const QString& name, const QString& color = QStringLiteral("#FF0000"))
    {
        return add(new TransactionCategory(name, TransactionType::expense, color));
    }
    FinanceTransaction* movement(double amount, Date date, TransactionCategory* category = nullptr, FinanceAccount* account = nullptr,
        TransactionType type = TransactionType::expense, const QString& title = QStringLiteral("Compra"))
    {
        return add(new FinanceTransaction(title, amount, date, type, category, account));
    }
    TransactionList all() { return context().fetch<FinanceTransaction>(); }
    QList<TransactionCategory*> categories() { return context().fetch<TransactionCategory>(); }
    std::unique_ptr<CategoryExpensesDashboardViewModel> open()
    {
        saveSetup();
        auto vm = std::make_unique<CategoryExpensesDashboardViewModel>(engine, context());
        handInput(*vm);
        return vm;
    }
};
