/*
 * Sets up the recurring screen's view model for tests and gives them ways to look at the outcome.
 * A test adds movements and estimates with the builders, then calls open(), which saves them and
 * returns a view model wired to the fixture's services. Results are then read from the store
 * through a fresh context, or from the rows the screen would show. Nothing a builder adds is saved
 * until open() or the test does so.
 */
#pragma once

#include <memory>

#include "App/PrivacyManager.h"
#include "Language/Currency.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// The recurring screen over a real store pinned to 2026-06-15 (see the base fixture), with
// builders for series, purchases, confirmed occurrences and variable estimates.
class RecurringFixture : public BudgetsAndRecurringFixture {
protected:
    FinanceTransaction* series(const char* title, double amount, Date date, RecurrenceFrequency frequency,
        std::optional<Date> end = std::nullopt, TransactionType type = TransactionType::expense)
    {
        auto* t = add(new FinanceTransaction(QString::fromUtf8(title), amount, date, type, nullptr, pesos));
        t->isFixed = true;
        t->setRecurrenceFrequency(frequency);
        t->endDate = end;
        return t;
    }
    // The amount is the total of the purchase, not of one instalment, and the movement is not
    // marked fixed, which sets it apart from a series.
    FinanceTransaction* purchase(const char* title, double total, int installments, Date date)
    {
        auto* t = add(new FinanceTransaction(QString::fromUtf8(title), total, date, TransactionType::expense, nullptr, pesos));
        t->installments = installments;
        return t;
    }
    // Tied to its series only by id; the fixed flag and the frequency are not copied. The
    // scheduled date is separate from the actual one, for an occurrence confirmed on another day
    // than planned.
    FinanceTransaction* confirmed(FinanceTransaction* parent, Date date, std::optional<Date> scheduled = std::nullopt)
    {
        auto* t = add(new FinanceTransaction(parent->title, parent->totalAmount, date, parent->type(), nullptr, pesos));
        t->isConfirmedOccurrence = true;
        t->parentTransactionID = parent->id;
        t->scheduledDate = scheduled;
        return t;
    }
    VariableRecurringExpense* variable(const char* name, double amount, TransactionType type = TransactionType::expense)
    {
        return add(new VariableRecurringExpense(QString::fromUtf8(name), amount, type));
    }
    std::unique_ptr<RecurringTransactionsViewModel> open()
    {
        // Saved first, so the view model starts from a store that already holds the seeds. The
        // returned object uses members of this fixture and must not outlive it.
        saveSetup();
        auto vm = std::make_unique<RecurringTransactionsViewModel>(engine, ShownDonations(donations), context(), board);
        handInput(*vm);
        vm->setDelayScale(0.01);
        ServicesLookup::hand(*vm, privacy);
        return vm;
    }
    // The masking the screen follows.
    PrivacyManager privacy { settings };
    // Asks the store and not the shared context, so unsaved changes don't affect the answer.
    bool exists(const QUuid& id)
    {
        const std::unique_ptr<ModelContext> look = freshContext();
        for (const FinanceTransaction* t : look->fetch<FinanceTransaction>())
            if (t->id == id)
                return true;
        return false;
    }
    // The returned movement belongs to the context put into fresh, so the caller must keep that
    // alive while using it. Calling again with the same variable replaces the context, and
    // pointers from the earlier call must then be dropped. Gives null if the id isn't stored.
    FinanceTransaction* stored(std::unique_ptr<ModelContext>& fresh, const QUuid& id)
    {
        fresh = freshContext();
        for (FinanceTransaction* t : fresh->fetch<FinanceTransaction>())
            if (t->id == id)
                return t;
        return nullptr;
    }
    // A row without detail lines gives an empty list.
    static QStringList texts(const QVariantMap& row)
    {
        QStringList out;
        for (const QVariant& line : row.value(QStringLiteral("detailLines")).toList())
            out.append(line.toMap().value(QStringLiteral("text")).toString());
        return out;
    }
    // Uses the app's own formatter, so expected texts follow the current format settings.
    static QString money(double amount, const char* code = "MXN") { return Currency::format(amount, QString::fromLatin1(code)); }
};
