/*
 * Gives the category tests a store with Spanish texts, short builders for records and a count of
 * what reached the file. The builders only add to the context; a test has to save before census(),
 * which reads through a fresh context, can see them.
 */
#pragma once

#include <QCoreApplication>

#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"

// A real store with the clock pinned and Spanish texts, for the categories list and editor.
class CategoriesFixture : public EditorFixture {
protected:
    // The base runs first in set-up and last in tear-down, so the language changes only while the
    // base fixture is up.
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    TransactionCategory* category(const QString& name, TransactionType type, const QString& icon = QStringLiteral("tag.fill"),
        const QString& colorHex = QStringLiteral("#FF9F0A"))
    {
        // The record's constructor takes the colour before the icon, the reverse of this helper's
        // parameters.
        return add(new TransactionCategory(name, type, colorHex, icon));
    }
    // A category used by one record of each kind that refers to categories, plus `budgets` budgets.
    TransactionCategory* usedCategory(const QString& name, int budgets)
    {
        TransactionCategory* c = category(name, TransactionType::expense);
        FinanceAccount* account = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 0));
        add(new FinanceTransaction(QStringLiteral("Súper"), 120, Clock::now(), TransactionType::expense, c, account));
        add(new VariableRecurringExpense(QStringLiteral("Despensa"), 900, TransactionType::expense, c, account));
        add(new MerchantCategoryRule(QStringLiteral("WALMART"), c));
        // The amounts count up from 1000, so two budgets of one category differ: 1000 and 1001.
        for (int i = 0; i < budgets; ++i)
            add(new Budget(c, 1000 + i));
        return c;
    }
    static QString id(const TransactionCategory* c) { return Text::uuidString(c->id); }
    // Runs the events already queued, so that updates delivered through the event loop arrive
    // before the next check.
    static void settle() { QCoreApplication::processEvents(); }
    // Counts of each record kind in a fresh look at the file, and how many still have a category.
    struct Census {
        // `linked` sums over movements, forecasts and rules, not budgets: a saved usedCategory()
        // gives 3, and 0 once its category is deleted.
        qsizetype categories = 0, movements = 0, forecasts = 0, rules = 0, budgets = 0, linked = 0;
    };
    Census census()
    {
        auto fresh = freshContext();
        Census c;
        c.categories = fresh->fetch<TransactionCategory>().size();
        // The comma operator runs last: the comparison first adds 0 or 1 to `linked`, then the
        // record itself is counted. The two loops below work the same way.
        for (const FinanceTransaction* t : fresh->fetch<FinanceTransaction>())
            c.linked += t->category.get() != nullptr, ++c.movements;
        for (const VariableRecurringExpense* v : fresh->fetch<VariableRecurringExpense>())
            c.linked += v->category.get() != nullptr, ++c.forecasts;
        for (const MerchantCategoryRule* r : fresh->fetch<MerchantCategoryRule>())
            c.linked += r->category.get() != nullptr, ++c.rules;
        c.budgets = fresh->fetch<Budget>().size();
        return c;
    }
};
