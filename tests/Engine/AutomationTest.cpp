/*
 * Runs the automation engine against a store filled by hand and checks the records it leaves:
 * confirmed occurrences, cashback, card payments, daily yields, merged categories and budgets,
 * branched series and rounded conversions. The passes over the whole store run after saveSetup(),
 * so that hasChanges() and the dataChanges counter afterwards speak for the engine's own work.
 * Several passes are called twice, because a repeated call must find nothing left to do. Tests
 * that need another current time pin Clock, which is static state, and unpin it at their end.
 */
#include "Engine/Series/FinanceSeries.h"
#include "StoreFixture.h"

#include "Platform/Text.h"

class Automation : public StoreTest {};

namespace {
// Lists the confirmed children of one parent in the order of the given list, not by date, so
// expectations must follow insertion order. Both conditions are needed: a branched series also
// carries parentTransactionID but is no confirmed occurrence.
QStringList childDays(const Calendar& cal, const TransactionList& all, const FinanceTransaction* parent)
{
    QStringList out;
    for (const auto* t : all)
        if (t->isConfirmedOccurrence && t->parentTransactionID == parent->id) {
            const auto p = cal.components(t->date);
            out << QString::asprintf("%02d-%02d %02d:%02d", *p.month, *p.day, *p.hour, *p.minute);
        }
    return out;
}
}

// One pass over several series, each with one reason to confirm or to skip. The pinned noon of 10
// April decides what is due: the 31 March occurrences are, those of 15 and 30 April are not.
TEST_F(Automation, ConfirmsDueOccurrencesOnce)
{
    Clock::pin(at(2026, 4, 10, 12));
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = account("Oro", AccountType::credit);
    auto* rent = series("Renta", 100, at(2026, 1, 31, 9), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // Without this the series waits for a person, as the one called Manual does, and the pass
    // leaves it alone.
    rent->requiresManualConfirmation = false;
    auto* manual = series("Manual", 1, at(2026, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // Confirmation is automatic here too, but the transfer goes to a credit account, and that
    // alone keeps the pass from confirming it.
    auto* toCard = series("Pago tarjeta", 1, at(2026, 1, 1), TransactionType::transfer, RecurrenceFrequency::monthly, debit, oro);
    toCard->requiresManualConfirmation = false;
    auto* weekly = series("Clase", 5, at(2026, 3, 16), TransactionType::expense, RecurrenceFrequency::weekly, debit);
    weekly->requiresManualConfirmation = false;
    // Hidden days are matched by their yyyy-MM-dd key, so 23 March drops out of the weekly dates
    // 16, 23 and 30 March.
    weekly->hiddenDates = QStringList { QStringLiteral("2026-03-23") };
    // The end date is exclusive: 6 April is exactly three weeks after the start and already due,
    // yet it gets no child.
    weekly->endDate = at(2026, 4, 6);
    // Semi-monthly dates fall on the 15th and on the last day of the month, not on the start day.
    // From 20 March the first one is 31 March, and 15 April is not due yet.
    auto* semi = series("Quincena", 10, at(2026, 3, 20), TransactionType::income, RecurrenceFrequency::semiMonthly, debit);
    semi->requiresManualConfirmation = false;
    // An earlier confirmation anywhere in February covers the monthly occurrence.
    auto* feb = movement("Renta", 100, at(2026, 2, 3), TransactionType::expense);
    // The flag and the parent id together make this a confirmation. It has no account on purpose,
    // so that the pass can be seen filling it in.
    feb->isConfirmedOccurrence = true;
    feb->parentTransactionID = rent->id;
    // A movement titled like a card payment stays what it is.
    auto* titled = movement("Pago TDC Banamex", 300, at(2026, 4, 1), TransactionType::expense, debit);
    saveSetup();

    EXPECT_TRUE(engine.automation().processAutoConfirmations(all(), ctx()));
    // The February child comes first because it was inserted before the pass. No child appears for
    // 28 February, since a monthly occurrence is matched by its month and not by its day.
    EXPECT_EQ(childDays(cal, all(), rent), (QStringList { "02-03 00:00", "01-31 09:00", "03-31 09:00" }));
    EXPECT_TRUE(childDays(cal, all(), manual).isEmpty());
    EXPECT_TRUE(childDays(cal, all(), toCard).isEmpty());
    EXPECT_EQ(childDays(cal, all(), weekly), (QStringList { "03-16 00:00", "03-30 00:00" }));
    EXPECT_EQ(childDays(cal, all(), semi), (QStringList { "03-31 00:00" }));
    // The pass gave the child the account of its series.
    EXPECT_EQ(feb->account.get(), debit);
    EXPECT_EQ(titled->type(), TransactionType::expense);
    EXPECT_EQ(titled->destinationAccount.get(), nullptr);
    // The pass saves its own work, so nothing is left pending in the context.
    EXPECT_FALSE(ctx().hasChanges());
    // Counting the records before a second pass shows that occurrences already confirmed are
    // recognised; otherwise the same dates would be written again.
    const int children = int(all().size());
    EXPECT_TRUE(engine.automation().processAutoConfirmations(all(), ctx()));
    EXPECT_EQ(all().size(), children);
    Clock::unpin();
}

// Confirms single occurrences directly, without a pass: an instalment of a card purchase reduced
// by an advance payment, then an occurrence of a plain series on the same card.
TEST_F(Automation, ConfirmingAnInstallmentStoresWhatIsStillOwed)
{
    auto* oro = account("Oro", AccountType::credit);
    auto* rewards = account("Puntos", AccountType::cashback);
    oro->hasCashbackEnabled = true;
    oro->cashbackDestinationAccountId = rewards->id;
    auto* laptop = movement("Laptop", 600, at(2026, 1, 10), TransactionType::expense, oro);
    laptop->installments = 6;
    // The advance is taken off the end of the plan. 600 less 250 leaves 350 to pay; three
    // instalments of 100 use up 300, so the fourth stores the remaining 50 instead of 100.
    laptop->advancedPaymentsTotal = 250;
    laptop->originalAmount = 30;
    laptop->originalCurrency = QStringLiteral("USD");
    // The first date is the one the instalment was scheduled for, the second the day it was
    // carried out. The scheduled one is kept in scheduledDate.
    auto* fourth = engine.automation().confirmOccurrence(laptop, at(2026, 4, 10), at(2026, 4, 11), InstallmentInfo { 4, 6 }, ctx());
    EXPECT_EQ(fourth->title, QStringLiteral("Laptop (Cuota 4/6)"));
    EXPECT_DOUBLE_EQ(fourth->totalAmount, 50);
    // The foreign amount is a plain share, 30 / 6 = 5, and is not lowered by the advance.
    EXPECT_DOUBLE_EQ(*fourth->originalAmount, 5);
    EXPECT_EQ(fourth->scheduledDate, at(2026, 4, 10));
    // The instalment earns no cashback of its own.
    EXPECT_FALSE(fourth->linkedCashbackTransactionId);
    auto* streaming = series("Streaming", 200, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    // A count of 1 of 1 is no instalment plan, so the title gets no suffix, and the occurrence
    // earns cashback as an ordinary purchase on this card does.
    auto* occurrence = engine.automation().confirmOccurrence(streaming, at(2026, 2, 5), std::nullopt, InstallmentInfo { 1, 1 }, ctx());
    EXPECT_EQ(occurrence->title, QStringLiteral("Streaming"));
    EXPECT_TRUE(occurrence->linkedCashbackTransactionId);
    saveSetup();
}

// Follows one purchase through creation, change and withdrawal of its cashback, then covers
// rounding for points, the rate used when none is set, income, and card payments.
TEST_F(Automation, CashbackFollowsItsPurchase)
{
    auto* oro = account("Oro", AccountType::credit);
    auto* money = account("Monedero", AccountType::cashback);
    auto* points = account("Puntos", AccountType::cashback);
    points->setRewardUnitType(RewardUnitType::points);
    oro->hasCashbackEnabled = true;
    oro->cashbackPercentage = 1.5;
    oro->cashbackDestinationAccountId = money->id;
    auto* purchase = movement("Tenis", 1000, at(2026, 6, 1), TransactionType::expense, oro);
    engine.automation().handleCashback(purchase, ctx());
    // Looks the cashback up through the id stored on the purchase, so it also proves that the link
    // is set. It returns null when there is no link or when no record in the store has that id.
    const auto cashbackOf = [&](const FinanceTransaction* t) -> FinanceTransaction* {
        for (auto* m : all())
            if (t->linkedCashbackTransactionId && m->id == *t->linkedCashbackTransactionId)
                return m;
        return nullptr;
    };
    auto* cashback = cashbackOf(purchase);
    ASSERT_TRUE(cashback);
    // 1000 at 1.5 % gives 15.
    EXPECT_DOUBLE_EQ(cashback->totalAmount, 15);
    EXPECT_EQ(cashback->title, QStringLiteral("Cashback: Tenis"));
    EXPECT_EQ(cashback->account.get(), money);
    EXPECT_TRUE(cashback->isAutomated);
    purchase->totalAmount = 2000;
    // Handling the purchase again updates the linked record in place: the pointer stays the same
    // and the amount becomes 2000 at 1.5 %, which is 30. A second record would count the reward
    // twice.
    engine.automation().handleCashback(purchase, ctx());
    EXPECT_EQ(cashbackOf(purchase), cashback);
    EXPECT_DOUBLE_EQ(cashback->totalAmount, 30);
    // Switching cashback off must both delete the record and clear the link, or the purchase would
    // keep pointing at a deleted movement.
    purchase->generatesCashback = false;
    engine.automation().handleCashback(purchase, ctx());
    EXPECT_TRUE(cashback->isMarkedDeleted());
    EXPECT_FALSE(purchase->linkedCashbackTransactionId);

    oro->cashbackDestinationAccountId = points->id;
    auto* small = movement("Café", 999, at(2026, 6, 2), TransactionType::expense, oro);
    engine.automation().handleCashback(small, ctx());
    // Points are whole and rounded down: 999 at 1.5 % is 14.985, which gives 14 and not 15.
    EXPECT_DOUBLE_EQ(cashbackOf(small)->totalAmount, 14);
    // With no percentage on the card the engine falls back to 1 %, so 1000 earns 10.
    oro->cashbackPercentage = std::nullopt;
    auto* plain = movement("Libro", 1000, at(2026, 6, 3), TransactionType::expense, oro);
    engine.automation().handleCashback(plain, ctx());
    EXPECT_DOUBLE_EQ(cashbackOf(plain)->totalAmount, 10);
    auto* income = movement("Reembolso", 1000, at(2026, 6, 3), TransactionType::income, oro);
    engine.automation().handleCashback(income, ctx());
    EXPECT_FALSE(income->linkedCashbackTransactionId);

    auto* debit = account("Débito", AccountType::debit);
    // A card payment is a transfer from the paying account to the card, titled after the card.
    auto* payment = engine.automation().recordCardPayment(oro, 2500, at(2026, 6, 4), debit, ctx());
    EXPECT_EQ(payment->title, QStringLiteral("Pago Oro"));
    EXPECT_EQ(payment->type(), TransactionType::transfer);
    EXPECT_EQ(payment->account.get(), debit);
    EXPECT_EQ(payment->destinationAccount.get(), oro);
    // With no paying account the payment is still recorded, just without an origin. The pointer is
    // dereferenced here, so a refused payment would end the test run.
    EXPECT_FALSE(engine.automation().recordCardPayment(oro, 1, std::nullopt, nullptr, ctx())->account);
    saveSetup();
}

// Pays the days missed since the last calculation, one movement per day, and checks that the yield
// cap, the time of day and the account type are respected.
TEST_F(Automation, DailyYieldsCompoundAndArePaidOnce)
{
    // The daily yield is the balance times the rate over 360 days: 36000 at 10 % gives 10.00 a
    // day.
    auto* digital = account("Nu", AccountType::digital, 36000);
    digital->yieldEnabled = true;
    digital->yieldRate = 10;
    // The 12th is already settled, so payment starts on the 13th.
    digital->lastYieldCalculationDate = at(2026, 6, 12);
    // A movement merely titled like a yield does not count as one.
    movement("Rendimiento extra", 0.0, at(2026, 6, 14, 9), TransactionType::income, digital);
    saveSetup();
    // The counter is reset after the setup, so that it counts the saves of the pass alone.
    dataChanges = 0;
    EXPECT_TRUE(engine.automation().checkAndApplyPendingYields(allAccounts(), all(), ctx()));
    QStringList posted;
    for (auto* t : all())
        if (t->isAutomated)
            posted << QString::asprintf("%s %.2f", qPrintable(Text::trimmed(cal.dayKey(t->date))), t->totalAmount.get());
    // The third amount shows the compounding: 36020 at 10 % over 360 is 10.0056, stored as 10.01.
    // Without the earlier yields in the balance it would be 10.00 again.
    EXPECT_EQ(posted, (QStringList { "2026-06-13 10.00", "2026-06-14 10.00", "2026-06-15 10.01" }));
    EXPECT_EQ(digital->lastYieldCalculationDate, at(2026, 6, 15));
    // Three days are paid with a single change notice, not one per day.
    EXPECT_EQ(dataChanges, 1);
    // A second pass the same day finds nothing to pay and saves nothing.
    const auto count = all().size();
    EXPECT_TRUE(engine.automation().checkAndApplyPendingYields(allAccounts(), all(), ctx()));
    EXPECT_EQ(all().size(), count);
    EXPECT_EQ(dataChanges, 1);

    auto* capped = account("Capped", AccountType::digital, 36000);
    capped->yieldEnabled = true;
    capped->yieldRate = 10;
    // The cap limits the balance that earns, not the yield itself: 18000 of the 36000 at 10 % over
    // 360 gives 5.
    capped->yieldMaxAmount = 18000;
    capped->lastYieldCalculationDate = at(2026, 6, 14);
    Clock::pin(at(2026, 6, 15, 6, 30));
    EXPECT_TRUE(engine.automation().checkAndApplyPendingYields({ capped }, all(), ctx()));
    FinanceTransaction* yield = nullptr;
    for (auto* t : all())
        if (t->isAutomated && t->account.get() == capped)
            yield = t;
    ASSERT_TRUE(yield);
    EXPECT_DOUBLE_EQ(yield->totalAmount, 5);
    // Today's yield carries the current time, here 06:30, so it is not dated in the future.
    EXPECT_EQ(yield->date, at(2026, 6, 15, 6, 30));
    Clock::unpin();

    dataChanges = 0;
    auto* plain = account("Débito", AccountType::debit, 1000);
    plain->yieldEnabled = true;
    plain->yieldRate = 10;
    saveSetup();
    // A debit account gets no yield even with the settings switched on, and the pass reports no
    // change.
    EXPECT_TRUE(engine.automation().checkAndApplyPendingYields({ plain }, all(), ctx()));
    EXPECT_EQ(dataChanges, 0);
}

// One pass merges duplicate categories, keeps one budget per category and removes movements that
// merely stand in for a budget. The movements at the end each miss one condition of a placeholder.
TEST_F(Automation, DeduplicatesCategoriesBudgetsAndPlaceholders)
{
    auto* comida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    // Differs from the first in case and a trailing space, which the comparison ignores. The type
    // does count, so the income category with the same name stays.
    auto* comidaAgain = ctx().insert(new TransactionCategory(QStringLiteral("comida "), TransactionType::expense));
    auto* incomeComida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::income));
    auto* blank = ctx().insert(new TransactionCategory(QStringLiteral("   "), TransactionType::expense));
    ctx().insert(new Budget(comida, 3000));
    // The two budgets share a category only once the duplicates are merged. The larger one, 5000,
    // is kept and moved to the surviving category; the budgets on income and on no category are
    // removed.
    auto* bigger = ctx().insert(new Budget(comidaAgain, 5000));
    ctx().insert(new Budget(incomeComida, 100));
    ctx().insert(new Budget(nullptr, 10));
    auto* viaDuplicate = movement("Tacos", 80, at(2026, 3, 4, 13), TransactionType::expense, nullptr, nullptr, comidaAgain);
    auto* onBlank = movement("Algo", 1, at(2026, 3, 4), TransactionType::expense, nullptr, nullptr, blank);
    // A placeholder has the category's name as its title, sits at midnight on the first of a month
    // and does not exceed the budget. 5000 just meets the limit of the kept budget, although it is
    // above the smaller one of 3000.
    auto* placeholder = movement("Comida", 5000, at(2026, 3, 1), TransactionType::expense, nullptr, nullptr, comida);
    // The title prefixed with "Presupuesto: " counts as well, again whatever the case of the name.
    auto* labelled = movement("Presupuesto: comida", 100, at(2026, 4, 1), TransactionType::expense, nullptr, nullptr, comida);
    auto* laterInDay = movement("Comida", 100, at(2026, 3, 1, 9), TransactionType::expense, nullptr, nullptr, comida);
    auto* tooMuch = movement("Comida", 5001, at(2026, 3, 1), TransactionType::expense, nullptr, nullptr, comida);
    auto* uncategorised = movement("Presupuesto: comida", 100, at(2026, 4, 1), TransactionType::expense);
    saveSetup();
    dataChanges = 0;

    EXPECT_TRUE(engine.automation().cleanAndDeduplicateBudgetsAndCategories(ctx()));
    EXPECT_TRUE(comidaAgain->isMarkedDeleted());
    EXPECT_TRUE(blank->isMarkedDeleted());
    EXPECT_FALSE(incomeComida->isMarkedDeleted());
    // Movements of a merged category move to the survivor, while those of a blank one are left
    // without a category.
    EXPECT_EQ(viaDuplicate->category.get(), comida);
    EXPECT_EQ(onBlank->category.get(), nullptr);
    const auto remaining = ctx().fetch<Budget>();
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining[0], bigger);
    EXPECT_EQ(bigger->category.get(), comida);
    EXPECT_TRUE(placeholder->isMarkedDeleted());
    EXPECT_TRUE(labelled->isMarkedDeleted());
    EXPECT_FALSE(laterInDay->isMarkedDeleted());
    EXPECT_FALSE(tooMuch->isMarkedDeleted());
    EXPECT_FALSE(uncategorised->isMarkedDeleted());
    EXPECT_EQ(dataChanges, 1);
    // The second pass finds nothing to merge, so the change counter stays at 1.
    EXPECT_TRUE(engine.automation().cleanAndDeduplicateBudgetsAndCategories(ctx()));
    EXPECT_EQ(dataChanges, 1);
}

// Branching closes a series at the start of the chosen month and opens a new one from that month
// on, with a new amount and title.
TEST_F(Automation, BranchingASeries)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* gym = series("Gimnasio", 500, at(2026, 1, 10, 9, 30), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* branch = engine.automation().branchFixedTransaction(ctx(), gym, at(2026, 5, 17, 14), 550, QStringLiteral("Gimnasio plus"));
    ASSERT_TRUE(branch);
    // The end is the first of the month and exclusive, so the old series gives up its May
    // occurrence to the branch. Both would otherwise charge May.
    EXPECT_EQ(gym->endDate, at(2026, 5, 1));
    // The branch keeps the series' day, 10, in the month of the given date, at midnight. Neither
    // the 17th nor the old time of 09:30 is carried over.
    EXPECT_EQ(branch->date, at(2026, 5, 10));
    EXPECT_EQ(branch->parentTransactionID, gym->id);
    EXPECT_FALSE(branch->isConfirmedOccurrence);
    EXPECT_TRUE(branch->needsManualConfirmation());
    EXPECT_EQ(branch->account.get(), debit);
    // January to April remain, although the limit reaches into August.
    EXPECT_EQ(FinanceSeries::validOccurrenceDates(gym, at(2026, 8, 1), all(), nullptr, true).size(), 4);
    auto* late = series("Fin", 1, at(2026, 1, 31), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // The series' day is 31 and April has 30 days, so the date runs over to 1 May.
    EXPECT_EQ(engine.automation().branchFixedTransaction(ctx(), late, at(2026, 4, 2), 2, QStringLiteral("Fin"))->date, at(2026, 5, 1));
}

// A converted amount is rounded to its currency's minor unit when it is made, the typed amount
// and the rate kept as they are; one stored unrounded before reads the same after the pass.
TEST_F(Automation, AConvertedAmountIsRoundedOnceWhenItIsMade)
{
    auto* pesos = account("Débito", AccountType::debit);
    // Units of each currency per dollar, so a pair converts by dividing the two: euros to pesos is
    // 20 / 0.92.
    const std::map<QString, double> rates { { QStringLiteral("USD"), 1 }, { QStringLiteral("MXN"), 20 }, { QStringLiteral("EUR"), 0.92 } };
    auto* books = movement("Libros", 0, at(2026, 6, 1), TransactionType::expense, pesos);
    ASSERT_TRUE(FinanceBalances::storeTypedAmount(*books, 15, QStringLiteral("EUR"), QStringLiteral("MXN"), rates));
    // 15 * 20 / 0.92 is 326.0869..., stored as 326.09, while the rate below keeps its full
    // precision.
    EXPECT_DOUBLE_EQ(books->totalAmount, 326.09);
    EXPECT_EQ(books->originalAmount.get(), std::optional<double>(15));
    EXPECT_EQ(books->originalCurrency.get(), std::optional<QString>(QStringLiteral("EUR")));
    EXPECT_DOUBLE_EQ(books->exchangeRateUsed.get().value_or(0), 20 / 0.92);

    // A converted amount stored with all its decimals, together with its original amount and rate.
    // The confirmation pass also brings such records to the cent and saves them.
    auto* stored = movement("Libros de antes", 326.086956521739, at(2026, 6, 2), TransactionType::expense, pesos);
    stored->originalAmount = 15;
    stored->originalCurrency = QStringLiteral("EUR");
    stored->exchangeRateUsed = 21.7391304347826;
    auto* typed = movement("Tecleado", 10.005, at(2026, 6, 3), TransactionType::expense, pesos);
    saveSetup();
    EXPECT_TRUE(engine.automation().processAutoConfirmations(all(), ctx()));
    EXPECT_DOUBLE_EQ(stored->totalAmount, 326.09);
    EXPECT_EQ(stored->originalAmount.get(), std::optional<double>(15));
    EXPECT_EQ(stored->exchangeRateUsed.get(), std::optional<double>(21.7391304347826));
    // An amount that was not converted is the person's own and stays as typed.
    EXPECT_DOUBLE_EQ(typed->totalAmount, 10.005);
    EXPECT_FALSE(ctx().hasChanges());
}

// A card payment takes the card's amount from the paying account in its own currency: the card's
// debt moves by the amount paid and the account by that amount converted. Without a rate for the
// pair it is refused and nothing is written.
TEST_F(Automation, ACardPaymentFromAnotherCurrencyIsConvertedOrRefused)
{
    Clock::pin(at(2026, 6, 10, 12));
    struct Case {
        const char* name;
        const char* cardCurrency;
        const char* accountCurrency;
        double purchase;
        double paid;
        // What leaves the account, in its currency; none when the payment is refused.
        std::optional<double> leaves;
    };
    // With 20 pesos to the dollar, 60 dollars take 1200 pesos and 500 pesos take 25 dollars. The
    // purchase and the payment are in the card's currency, the last figure in the account's.
    const Case cases[] = {
        { "one currency", "MXN", "MXN", 1000, 400, 400 },
        { "a card in dollars paid from pesos", "USD", "MXN", 100, 60, 1200 },
        { "a card in pesos paid from dollars", "MXN", "USD", 1000, 500, 25 },
        { "a card in euros paid from pesos, rounded to the cent", "EUR", "MXN", 100, 15, 326.09 },
        { "no rate for the card's currency", "XOF", "MXN", 1000, 400, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = account(QStringLiteral("Tarjeta ") + QLatin1String(c.name), AccountType::credit);
        card->currencyCode = QString::fromLatin1(c.cardCurrency);
        auto* origin = account(QStringLiteral("Cuenta ") + QLatin1String(c.name), AccountType::debit, 5000);
        origin->currencyCode = QString::fromLatin1(c.accountCurrency);
        movement("Compra", c.purchase, at(2026, 6, 1), TransactionType::expense, card);
        saveSetup();
        // Taken after saving, so that the refused case can show that neither a record nor a
        // pending change was added.
        const qsizetype before = all().size();

        const FinanceTransaction* payment = engine.automation().recordCardPayment(card, c.paid, at(2026, 6, 5), origin, ctx());
        EXPECT_EQ(payment != nullptr, c.leaves.has_value());
        // The debt falls by the amount paid, in the card's currency. For 100 dollars with 60 paid,
        // the card ends at -40 and the account at 5000 - 1200 = 3800. A refusal leaves both as
        // they were.
        const double left = c.leaves ? c.purchase - c.paid : c.purchase;
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(card, all(), Clock::now(), nullptr, nullptr), -left);
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(origin, all(), Clock::now(), nullptr, nullptr), 5000 - c.leaves.value_or(0));
        if (!payment) {
            EXPECT_EQ(all().size(), before);
            EXPECT_FALSE(ctx().hasChanges());
        } else {
            EXPECT_EQ(FinanceBalances::amountCurrency(payment, QString()), QString::fromLatin1(c.accountCurrency));
        }
        saveSetup();
    }
    Clock::unpin();
}
