/*
 * Fills a store with known accounts and categories before each test and gives the tests ways to
 * build an editor on it and read back what it saved. SetUp() adds the records through the base
 * fixture and saves them together; forecast() adds one more for tests that edit. filled() returns
 * an editor ready to save, and stored() reads the outcome through a separate context, so unsaved
 * changes in the editor's context do not pass for saved ones.
 */
#pragma once

#include <memory>

#include <QCoreApplication>

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/EditorFixture.h"
#include "Views/Editors/AddVariableExpenseView/AddVariableExpenseViewModel.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseSheets.h"
#include "Views/Styling/ServicesLookup.h"

// A small store for the variable forecast editor: accounts in three currencies (one hidden,
// one without a code), expense and income categories, inserted out of name order.
class VariableExpenseFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        // The base must be set up first, since the add() calls below depend on it.
        EditorFixture::SetUp();
        usd = add(new FinanceAccount({ .name = QStringLiteral("Dólares"), .type = AccountType::debit,
            .colorHex = QStringLiteral("#0A84FF"), .currencyCode = QStringLiteral("USD") }));
        bank = add(new FinanceAccount({ .name = QStringLiteral("Banco"), .type = AccountType::debit,
            .colorHex = QStringLiteral("#5E5CE6"), .currencyCode = QStringLiteral("MXN") }));
        hidden = add(new FinanceAccount({ .name = QStringLiteral("Antigua"), .type = AccountType::cash, .isHidden = true,
            .currencyCode = QStringLiteral("EUR") }));
        pocket = add(new FinanceAccount({ .name = QStringLiteral("Sobre"), .type = AccountType::cash, .currencyCode = QString() }));
        groceries = add(new TransactionCategory(QStringLiteral("Super"), TransactionType::expense, QStringLiteral("#FF375F"),
            QStringLiteral("cart.fill")));
        fuel = add(new TransactionCategory(QStringLiteral("Gasolina"), TransactionType::expense));
        salary = add(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income, QStringLiteral("#30D158"),
            QStringLiteral("banknote.fill")));
        freelance = add(new TransactionCategory(QStringLiteral("Freelance"), TransactionType::income));
        saveSetup();
    }

    // One pass over the events already pending. It does not wait for timers or animations to
    // finish.
    static void settle() { QCoreApplication::processEvents(); }
    // The default hour is noon, which keeps the instant well away from the day's edges.
    Date at(int y, int m, int d, int h = 12) { return Calendar::current().date(y, m, d, h).value(); }
    static QString idOf(const FinanceAccount* a) { return Text::uuidString(a->id); }
    static QString idOf(const TransactionCategory* c) { return Text::uuidString(c->id); }

    // Saved at once, so an editor opened on the result works on a record that is already in the
    // store.
    VariableRecurringExpense* forecast(VariableRecurringExpense::Params params)
    {
        auto* v = add(new VariableRecurringExpense(params));
        saveSetup();
        return v;
    }
    // An editor that has come on screen, with a name and an amount typed.
    std::unique_ptr<AddVariableExpenseViewModel> filled(VariableRecurringExpense* edited = nullptr)
    {
        auto vm = std::make_unique<AddVariableExpenseViewModel>(context(), settings, edited);
        // The services are handed over before onAppear(), so they are in place when the appearance
        // logic runs. An edited forecast keeps its own name and amount.
        ServicesLookup::hand(*vm, engine);
        vm->onAppear();
        if (!edited) {
            vm->setName(QStringLiteral("Despensa"));
            vm->setAmountString(QStringLiteral("1500"));
        }
        return vm;
    }
    // The forecasts as the file holds them, through a new context (kept until the next read).
    QList<VariableRecurringExpense*> stored()
    {
        // Replacing the reader destroys the previous context, so pointers from an earlier call
        // must not be used after this one.
        reader = freshContext();
        return reader->fetch<VariableRecurringExpense>();
    }

    std::unique_ptr<ModelContext> reader;
    // Plain pointers to records handed to add(). gtest builds a new fixture for every test, so
    // SetUp() assigns them afresh each time.
    FinanceAccount* usd = nullptr;
    FinanceAccount* bank = nullptr;
    FinanceAccount* hidden = nullptr;
    FinanceAccount* pocket = nullptr;
    TransactionCategory* groceries = nullptr;
    TransactionCategory* fuel = nullptr;
    TransactionCategory* salary = nullptr;
    TransactionCategory* freelance = nullptr;
};
