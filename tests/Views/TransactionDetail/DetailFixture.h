/*
 * Gives the detail tests short builders for accounts, movements, recurring series, instalment
 * purchases and their payments, all added to the working context. The detail() overloads save that
 * setup and return a view model wired to the engine. Checks then go through reread() and the
 * helpers built on it, which open a new context and so see only what was saved. That context is
 * held in one shared member, so a later read invalidates the records of an earlier one.
 */
#pragma once

#include <memory>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// A real store with the clock pinned at noon of 15 June 2026 (Mexico City), Spanish texts,
// and helpers for the subjects the detail shows.
class DetailFixture : public EditorFixture {
protected:
    // The base fixture comes up first, then the language is set; tests compare literal Spanish
    // texts and depend on it.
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

    // The calendar's result is dereferenced unchecked, so pass only days that exist.
    static Date on(int year, int month, int day, int hour = 12) { return *Calendar::current().date(year, month, day, hour); }
    static Date startOf(int year, int month, int day) { return on(year, month, day, 0); }

    FinanceAccount* account(const QString& name, AccountType type = AccountType::debit, const QString& currency = QStringLiteral("MXN"))
    {
        auto* a = add(new FinanceAccount(name, type, 0));
        a->currencyCode = currency;
        return a;
    }
    FinanceTransaction* movement(const QString& title, double amount, Date date, FinanceAccount* a = nullptr,
        TransactionType type = TransactionType::expense)
    {
        return add(new FinanceTransaction(title, amount, date, type, nullptr, a));
    }
    FinanceTransaction* series(const QString& title, double amount, Date start, FinanceAccount* a = nullptr,
        RecurrenceFrequency frequency = RecurrenceFrequency::monthly)
    {
        FinanceTransaction::Params p;
        p.title = title;
        p.totalAmount = amount;
        p.date = start;
        p.account = a;
        p.isFixed = true;
        p.recurrenceFrequency = frequency;
        return add(new FinanceTransaction(p));
    }
    // `total` is the price of the whole purchase: 1200 in 12 instalments means 100 a month.
    FinanceTransaction* purchase(const QString& title, double total, int installments, Date date, FinanceAccount* a = nullptr)
    {
        FinanceTransaction::Params p;
        p.title = title;
        p.totalAmount = total;
        p.date = date;
        p.account = a;
        p.installments = installments;
        return add(new FinanceTransaction(p));
    }
    // `paidOn` and `scheduled` may fall in different months, which is how tests build early and
    // late payments. The parent link together with isConfirmedOccurrence is what makes the record
    // a payment of that parent.
    FinanceTransaction* confirmedChild(FinanceTransaction* parent, Date paidOn, Date scheduled, double amount)
    {
        FinanceTransaction::Params p;
        p.title = parent->title;
        p.totalAmount = amount;
        p.date = paidOn;
        p.account = parent->account.get();
        p.parentTransactionID = parent->id;
        p.isConfirmedOccurrence = true;
        p.scheduledDate = scheduled;
        return add(new FinanceTransaction(p));
    }
    // The occurrence of `t` on `date` as the engine hands it to a list.
    static VirtualTransaction occurrenceOf(FinanceTransaction* t, Date date, std::optional<int> installment = std::nullopt,
        bool pending = true)
    {
        VirtualTransaction o(t, date, installment, pending, date);
        // The amount is one instalment's share, for example 600 / 12 = 50, not the purchase total.
        o.amount = t->installmentAmount();
        if (installment)
            o.totalInstallments = t->installments;
        return o;
    }
    // Finish the records before calling this, as they are saved here, and avoid it on a read-only
    // store.
    std::unique_ptr<TransactionDetailViewModel> detail(FinanceTransaction* t, std::optional<VirtualTransaction> o = std::nullopt)
    {
        saveSetup();
        auto made = std::make_unique<TransactionDetailViewModel>(context(), t, o);
        ServicesLookup::hand(*made, engine);
        return made;
    }
    std::unique_ptr<TransactionDetailViewModel> detail(VariableRecurringExpense* e)
    {
        saveSetup();
        auto made = std::make_unique<TransactionDetailViewModel>(context(), e);
        ServicesLookup::hand(*made, engine);
        return made;
    }
    // A new look at the file; its records live until the next call.
    ModelContext& reread()
    {
        // The assignment destroys the previous context, so pointers taken from it must not be used
        // afterwards.
        fresh = freshContext();
        return *fresh;
    }
    // `parent` must not come from an earlier reread(): its id is read after that context has been
    // replaced.
    QList<FinanceTransaction*> children(FinanceTransaction* parent)
    {
        QList<FinanceTransaction*> out;
        for (FinanceTransaction* t : reread().fetch<FinanceTransaction>())
            if (t->parentTransactionID && *t->parentTransactionID == parent->id)
                out.append(t);
        return out;
    }
    // Counts payments and advances as well as their parents, and replaces `fresh` like any other
    // reread.
    qsizetype storedMovements() { return reread().fetch<FinanceTransaction>().size(); }

    std::unique_ptr<ModelContext> fresh;
};
