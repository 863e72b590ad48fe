/*
 * Exercises the sheet that pays part of an instalment purchase ahead of time, from the amount
 * typed to the records left in the store. A test creates accounts and a purchase, gets a view
 * model from sheet(), sets the amount and the source account, then calls save(). Results are read
 * back through advances() or reread(), so they show what reached the file and not just what the
 * view model holds. The failure case builds its view model by hand, because the store is read-only
 * by then.
 */
#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Platform/Clock.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"
#include "Views/TransactionDetail/DetailFixture.h"

namespace {

class AdvancePayment : public DetailFixture {
protected:
    // Accounts and purchases have to be created before this call, since saveSetup() runs ahead of
    // the view model's construction. The caller owns the sheet.
    std::unique_ptr<AdvancePaymentViewModel> sheet(FinanceTransaction* purchase)
    {
        saveSetup();
        auto vm = std::make_unique<AdvancePaymentViewModel>(context(), purchase);
        ServicesLookup::hand(*vm, engine);
        return vm;
    }
    // The pointers come from the context that children() has just reread, so the next reread(),
    // children() or advances() call ends their life.
    QList<FinanceTransaction*> advances(FinanceTransaction* purchase)
    {
        QList<FinanceTransaction*> out;
        // Confirmed instalments point to the same parent as advances do; only the unset
        // isConfirmedOccurrence flag tells an advance apart.
        for (FinanceTransaction* t : children(purchase))
            if (!t->isConfirmedOccurrence)
                out.append(t);
        return out;
    }
};

TEST_F(AdvancePayment, GuardarIsOnlyOfferedForAPositiveAmountWithinTheLimitAndAnAccount)
{
    auto* debit = account(QStringLiteral("BBVA"));
    // 1,200 in 12, three months back: 900 still to come.
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 3, 10), debit);
    auto vm = sheet(tele);
    EXPECT_EQ(vm->selectedAccount(), debit);
    EXPECT_DOUBLE_EQ(vm->maxAdvance(), 900);
    EXPECT_EQ(vm->txCurrency(), QStringLiteral("MXN"));
    EXPECT_TRUE(vm->hintText().contains(Currency::format(900, QStringLiteral("MXN"))));
    struct Case {
        const char* text;
        bool canSave;
    };
    // The limit is inclusive: 900 passes and 900.01 does not. Empty, zero, non-numeric and
    // negative texts are refused, while a comma works as the decimal mark in "250,5".
    const Case cases[] = { { "", false }, { "0", false }, { "abc", false }, { "-5", false }, { "900.01", false },
        { "900", true }, { "250,5", true }, { "1,000.00", false } };
    for (const Case& c : cases) {
        vm->setAmountString(QString::fromUtf8(c.text));
        EXPECT_EQ(vm->canSave(), c.canSave) << c.text;
    }
    vm->setAmountString(QStringLiteral("100"));
    // Index -1 leaves no account selected. The amount of 100 is valid by itself, so the missing
    // account alone blocks saving, and save() refuses without relying on the caller to ask
    // canSave() first.
    vm->setSelectedAccountIndex(-1);
    EXPECT_FALSE(vm->canSave());
    EXPECT_FALSE(vm->save());
    EXPECT_TRUE(advances(tele).isEmpty());

    // Settled: nothing can be advanced.
    auto* old = purchase(QStringLiteral("Sala"), 1200, 12, on(2025, 1, 10), debit);
    auto settled = sheet(old);
    EXPECT_TRUE(settled->isSettled());
    // All twelve months from January 2025 have passed by June 2026, so even an amount of 1 is too
    // much.
    settled->setAmountString(QStringLiteral("1"));
    EXPECT_FALSE(settled->canSave());
}

TEST_F(AdvancePayment, SavingStoresAnAdvanceAndRaisesThePurchaseTotal)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 3, 10), debit);
    auto vm = sheet(tele);
    vm->setAmountString(QStringLiteral("300"));
    ASSERT_TRUE(vm->save());
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
    auto stored = advances(tele);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->title, QStringLiteral("Adelanto: Tele"));
    EXPECT_DOUBLE_EQ(stored[0]->totalAmount, 300);
    EXPECT_EQ(stored[0]->type(), TransactionType::expense);
    EXPECT_EQ(stored[0]->date, Clock::now());
    // Compared by id, because the stored records were loaded by another context and are different
    // objects from the ones created above.
    EXPECT_EQ(stored[0]->account.get()->id, debit->id);
    EXPECT_EQ(stored[0]->currencyCode, QStringLiteral("MXN"));
    EXPECT_FALSE(stored[0]->originalAmount);

    // A new sheet takes the earlier advance into account: 900 less the 300 already paid leaves
    // 600.
    auto second = sheet(tele);
    EXPECT_DOUBLE_EQ(second->maxAdvance(), 600);
    second->setAmountString(QStringLiteral("600"));
    ASSERT_TRUE(second->save());
    EXPECT_EQ(advances(tele).size(), 2);
    // The advances add up on the purchase, 300 + 600 = 900, while its instalment count and total
    // price stay as they were.
    for (FinanceTransaction* t : reread().fetch<FinanceTransaction>()) {
        if (t->id == tele->id) {
            EXPECT_DOUBLE_EQ(*t->advancedPaymentsTotal, 900);
            EXPECT_EQ(t->installments, 12);
            EXPECT_DOUBLE_EQ(t->totalAmount, 1200);
        }
    }
}

TEST_F(AdvancePayment, ASourceAccountInAnotherCurrencyIsChargedTheConvertedAmount)
{
    auto* pesos = account(QStringLiteral("BBVA"));
    auto* dollars = account(QStringLiteral("Chase"), AccountType::debit, QStringLiteral("USD"));
    auto* euros = account(QStringLiteral("N26"), AccountType::debit, QStringLiteral("EUR"));
    auto* odd = account(QStringLiteral("Rara"), AccountType::debit, QStringLiteral("XAU"));
    auto noRate = sheet(purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 3, 10), pesos));
    noRate->setAmountString(QStringLiteral("400"));
    // With no rate for this account's currency the sheet cannot save and says why; choosing an
    // account with a known rate clears the message.
    noRate->selectAccount(odd);
    EXPECT_FALSE(noRate->canSave());
    EXPECT_FALSE(noRate->conversionMessage().isEmpty());
    noRate->selectAccount(dollars);
    EXPECT_TRUE(noRate->conversionMessage().isEmpty());

    // Converted once and rounded to the cent of the account charged, as every writer stores
    // it; the typed amount, its currency and the rate kept.
    struct Case {
        const char* title;
        FinanceAccount* held;
        FinanceAccount* source;
        double typed;
        double charged;
    };
    const Case cases[] = {
        { "Radio", pesos, dollars, 400, 20 },
        // 15 / 0.92 * 20 = 326.0869...
        { "Libro", euros, pesos, 15, 326.09 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FinanceTransaction* bought = purchase(QString::fromLatin1(c.title), 1200, 12, on(2026, 3, 10), c.held);
        auto vm = sheet(bought);
        vm->setAmountString(QString::number(c.typed));
        vm->selectAccount(c.source);
        ASSERT_TRUE(vm->save());
        const auto stored = advances(bought);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_DOUBLE_EQ(stored[0]->totalAmount, c.charged);
        // The typed figure stays in the purchase's currency: for "Radio" the record holds 400 as
        // the original amount and 20 as the amount charged.
        EXPECT_EQ(stored[0]->originalAmount.get(), std::optional<double>(c.typed));
        EXPECT_EQ(stored[0]->originalCurrency, c.held->currencyCode.get());
        EXPECT_EQ(stored[0]->currencyCode, c.source->currencyCode.get());
        EXPECT_EQ(stored[0]->exchangeRateUsed.get(), rates.tryConvert(1, c.held->currencyCode, c.source->currencyCode));
        for (FinanceTransaction* t : reread().fetch<FinanceTransaction>()) {
            if (t->id == bought->id) {
                // The purchase adds up its advances in its own currency, so "Libro" grows by 15
                // and not by the 326.09 taken from the peso account.
                EXPECT_DOUBLE_EQ(*t->advancedPaymentsTotal, c.typed);
            }
        }
    }
}

TEST_F(AdvancePayment, AFailedSaveKeepsTheSheetOpenAndThePurchaseAsItWas)
{
    auto* debit = account(QStringLiteral("BBVA"));
    // Only the id is kept, since the record has to be looked up again in the context that
    // reopenReadOnly() leaves in place.
    const QUuid id = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 3, 10), debit)->id;
    reopenReadOnly();
    FinanceTransaction* tele = nullptr;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->id == id)
            tele = t;
    ASSERT_NE(tele, nullptr);
    // sheet() is not used here because it would call saveSetup() on a store that can no longer be
    // written.
    AdvancePaymentViewModel vm(context(), tele);
    ServicesLookup::hand(vm, engine);
    vm.setAmountString(QStringLiteral("100"));
    EXPECT_FALSE(vm.save());
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_FALSE(tele->advancedPaymentsTotal);
    // One record means the purchase alone: the advance that could not be saved is gone from the
    // context too.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 1);
    EXPECT_EQ(dataChanges, 0);
}

} // namespace
