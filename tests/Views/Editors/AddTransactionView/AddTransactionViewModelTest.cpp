/*
 * Drives the movement editor through opening, changes of kind, saves, edits, drafts and failures,
 * for single movements, series, instalments, transfers and variable expenses. A test builds the
 * view model from a TransactionConfig, hands it the engine, calls onAppear and then sets fields or
 * saves with executeSaveTransaction. Outcomes are read back through a new context, so they show
 * what was stored and not what the form holds. The fixture's rates, notifications, donations and
 * dataChanges show the conversions and follow-up work. The order matters: onAppear fills in
 * defaults such as the account, so values meant to override them are set after it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Models/VirtualTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/DueEvents.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Seeds one peso account, one dollar account and one expense category, and adds helpers to open a
// filled form and to read the store back.
class AddTransactionTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The base sets up the context that add() needs, so it runs first.
        EditorFixture::SetUp();
        // The peso account is added before the dollar one, which makes it the first debit account,
        // the one the default rules fall back on.
        mxn = add(new FinanceAccount({ .name = QStringLiteral("Débito"), .type = AccountType::debit, .currencyCode = QStringLiteral("MXN") }));
        usd = add(new FinanceAccount({ .name = QStringLiteral("Dólares"), .type = AccountType::debit, .currencyCode = QStringLiteral("USD") }));
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        saveSetup();
    }
    // Builds a date in the current calendar, at noon unless an hour is given.
    Date at(int y, int m, int d, int h = 12, int min = 0) { return Calendar::current().date(y, m, d, h, min).value(); }
    // Records read back from the file through a new context (kept until the next read).
    QList<FinanceTransaction*> stored()
    {
        // Replaces the previous reader, so pointers from an earlier call must not be used after
        // this. Tests that compare before and after keep a count, not the objects.
        reader = freshContext();
        return reader->fetch<FinanceTransaction>();
    }
    std::unique_ptr<ModelContext> reader;
    // A new movement's form with amount, title and the MXN account.
    std::unique_ptr<AddTransactionViewModel> form(TransactionConfig inputs = {})
    {
        auto vm = std::make_unique<AddTransactionViewModel>(context(), settings, std::move(inputs));
        ServicesLookup::hand(*vm, engine);
        // The appearance runs first and the fallbacks below fill only what it and the opener left
        // empty, so values passed in the config are kept.
        vm->onAppear();
        vm->selectedAccount = vm->selectedAccount ? vm->selectedAccount : mxn;
        if (vm->amountString.isEmpty())
            vm->amountString = QStringLiteral("100");
        if (vm->title.isEmpty())
            vm->title = QStringLiteral("Tacos");
        return vm;
    }

    FinanceAccount* mxn = nullptr;
    FinanceAccount* usd = nullptr;
    TransactionCategory* food = nullptr;
};

TEST_F(AddTransactionTest, OpenersSeedTheForm)
{
    // onAppear is not called, so the checks cover what the constructor alone sets.
    AddTransactionViewModel blank(context(), settings);
    ServicesLookup::hand(blank, engine);
    EXPECT_EQ(blank.type, TransactionType::expense);
    EXPECT_TRUE(blank.amountString.isEmpty());
    EXPECT_EQ(blank.date, Date::now());
    EXPECT_FALSE(blank.selectedAccount || blank.destinationAccount || blank.selectedCategory);
    EXPECT_FALSE(blank.isFixed || blank.isVariableRecurring || blank.hasEndDate || blank.countImmediately || blank.enableInstallments);
    EXPECT_TRUE(blank.hasReminders && blank.requiresManualConfirmation && blank.generatesCashback);
    // Dated now, a one-off is done: its switch applies to nothing and reads off.
    EXPECT_FALSE(blank.remindersApply() || blank.remindersOn());
    EXPECT_EQ(blank.initial().date, Date::now());
    EXPECT_FALSE(blank.initial().endDate.has_value());
    EXPECT_EQ(blank.transactionCurrency, settings.baseCurrencyCode());

    // The base currency changes to tell two sources apart: a form with a dollar account opens in
    // USD, while one without an account takes EUR from the setting.
    settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("EUR"));
    // The inputs conflict on purpose. Asking for both a fixed and a variable series gives the
    // variable one, and -3 instalments become 1.
    AddTransactionViewModel prefilled(context(), settings, { .type = TransactionType::income, .amount = 1500,
        .originAccount = usd, .isFixed = true, .installments = -3, .isVariableRecurring = true });
    ServicesLookup::hand(prefilled, engine);
    EXPECT_EQ(prefilled.type, TransactionType::income);
    EXPECT_FALSE(prefilled.amountString.isEmpty());
    // The text is parsed back and not compared, so the check does not depend on how the amount is
    // formatted.
    EXPECT_EQ(Currency::parseAmount(prefilled.amountString), 1500);
    EXPECT_EQ(prefilled.transactionCurrency, QStringLiteral("USD"));
    EXPECT_TRUE(prefilled.isVariableRecurring);
    EXPECT_FALSE(prefilled.isFixed);
    EXPECT_EQ(prefilled.recurringKind, RecurringKind::variable);
    EXPECT_EQ(prefilled.installmentsCount, 1);
    EXPECT_EQ(AddTransactionViewModel(context(), settings).transactionCurrency, QStringLiteral("EUR"));

    auto* t = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 1700,
        .date = at(2026, 1, 10), .account = mxn, .destinationAccount = usd, .isFixed = true, .installments = 6 }));
    t->originalCurrency = QStringLiteral("USD");
    // The stored end is the first day without a payment, so midnight on 11 December shows in the
    // form as 10 December.
    t->endDate = at(2026, 12, 11, 0);
    // When a stored movement is edited its own values win, so the destination passed here is
    // ignored and the dollar account stays.
    AddTransactionViewModel edit(context(), settings, { .transactionToEdit = t, .destinationAccount = mxn });
    ServicesLookup::hand(edit, engine);
    EXPECT_EQ(edit.title, QStringLiteral("Renta"));
    EXPECT_EQ(edit.destinationAccount, usd);
    EXPECT_EQ(edit.transactionCurrency, QStringLiteral("USD"));
    EXPECT_TRUE(edit.isFixed && edit.hasEndDate && edit.enableInstallments);
    EXPECT_EQ(edit.installmentsCount, 6);
    EXPECT_EQ(edit.endDate, at(2026, 12, 10, 0)); // the last day, as the form shows it
    EXPECT_EQ(edit.selectedAccount, nullptr); // the appearance handler fills it
    edit.onAppear();
    EXPECT_EQ(edit.selectedAccount, mxn);
    EXPECT_EQ(edit.date, at(2026, 1, 10));

    auto* v = add(new VariableRecurringExpense(VariableRecurringExpense::Params { .name = QStringLiteral("Luz"),
        .estimatedMonthlyAmount = 400,.category = food,.startDate = at(2026, 2, 1) }));
    // The stored expense has no account, so the one the opener names fills the gap. The fixed flag
    // is dropped because a variable expense cannot be a fixed series.
    AddTransactionViewModel variable(context(), settings, { .variableExpenseToEdit = v, .originAccount = usd, .isFixed = true });
    ServicesLookup::hand(variable, engine);
    EXPECT_TRUE(variable.isVariableRecurring);
    EXPECT_FALSE(variable.isFixed);
    EXPECT_EQ(variable.selectedAccount, usd);
    EXPECT_EQ(variable.selectedCategory, food);
    // A variable expense has a start date, and the form shows it as its date.
    EXPECT_EQ(variable.date, at(2026, 2, 1));
}

// A typed amount is stored to its currency's minor unit, the one shown; one that comes to
// nothing is refused, saying why, and nothing is stored.
TEST_F(AddTransactionTest, TheAmountIsStoredToTheMinorUnitOfItsCurrency)
{
    // The yen has no decimals, which gives the cases a second rounding step besides the cent.
    FinanceAccount* yen = add(new FinanceAccount({ .name = QStringLiteral("Yenes"), .type = AccountType::debit, .currencyCode = QStringLiteral("JPY") }));
    saveSetup();
    // An empty stored value means that the save must be refused.
    struct Case {
        const char* typed;
        FinanceAccount* account;
        std::optional<double> stored;
    };
    // 12.345 pesos round to 12.35 and 1234.5 yen to 1235. 0.001 pesos and 0.4 yen both round to
    // zero, so they are refused although the typed number is above zero.
    const Case cases[] = {
        { "12.345", mxn, 12.35 },
        { "99.994", mxn, 99.99 },
        { "1234.5", yen, 1235 },
        { "0.001", mxn, std::nullopt },
        { "0.4", yen, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Movements from earlier cases stay in the store, so each case compares against the count
        // just before it.
        const qsizetype before = stored().size();
        auto vm = form();
        // Account and currency are set together, so the amount is already in the account's
        // currency and rounding is the only thing that changes it.
        vm->selectedAccount = c.account;
        vm->transactionCurrency = c.account->currencyCode;
        vm->amountString = QString::fromLatin1(c.typed);
        if (!c.stored) {
            EXPECT_FALSE(vm->executeSaveTransaction());
            // The message must quote the text as typed, not the rounded zero.
            EXPECT_TRUE(vm->errorMessage().startsWith(QStringLiteral("El monto %1 queda en ").arg(QString::fromLatin1(c.typed))))
                << vm->errorMessage().toStdString();
            EXPECT_EQ(stored().size(), before);
            continue;
        }
        ASSERT_TRUE(vm->executeSaveTransaction()) << vm->errorMessage().toStdString();
        const QList<FinanceTransaction*> all = stored();
        ASSERT_EQ(all.size(), before + 1);
        // The newest movement is taken to be the last one fetched. The cast turns the stored
        // property into a plain number to compare.
        EXPECT_EQ(double(all.last()->totalAmount), *c.stored);
    }
}

// An opener that says the amount's currency opens the new movement in it, with the account it
// names or the default one the appearance picks; the save converts it once and keeps it.
TEST_F(AddTransactionTest, TheOpenersCurrencyStaysAndIsSavedAsTheOriginal)
{
    // The cast gives both elements of the list the same pointer type, without which the loop's
    // list could not be deduced.
    for (FinanceAccount* origin : { mxn, static_cast<FinanceAccount*>(nullptr) }) {
        SCOPED_TRACE(origin ? "with its account" : "with the default account");
        AddTransactionViewModel vm(context(), settings, { .amount = 20, .currency = QStringLiteral("USD"),
            .title = QStringLiteral("Libros"), .originAccount = origin });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        // Pending events are run before the checks, so a late reaction to the account's selection
        // that replaced USD with MXN would show up here.
        testing_support::serveDueEvents();
        ASSERT_EQ(vm.selectedAccount, mxn);
        EXPECT_EQ(vm.transactionCurrency, QStringLiteral("USD"));
        EXPECT_FALSE(vm.hasUnsavedChanges());
        ASSERT_TRUE(vm.executeSaveTransaction()) << vm.errorMessage().toStdString();
        FinanceTransaction* saved = nullptr;
        for (FinanceTransaction* t : stored())
            if (t->title == QStringLiteral("Libros"))
                saved = t;
        ASSERT_NE(saved, nullptr);
        // The account is in pesos, so the total is the converted amount, while the 20 dollars stay
        // beside it as the original.
        EXPECT_DOUBLE_EQ(saved->totalAmount, *rates.tryConvert(20, QStringLiteral("USD"), QStringLiteral("MXN")));
        EXPECT_EQ(saved->originalAmount.get(), std::optional(20.0));
        EXPECT_EQ(saved->originalCurrency.get(), std::optional(QStringLiteral("USD")));
        // The reader is released and the movement removed, so the second pass starts without the
        // row of the first.
        reader.reset();
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        ASSERT_TRUE(context().save());
    }
}

TEST_F(AddTransactionTest, KindRulesAndDefaultAccount)
{
    AddTransactionViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    // The count drives the switch: 2 or more turns instalments on and going back to 1 turns them
    // off.
    vm.setInstallmentsCount(2);
    EXPECT_TRUE(vm.enableInstallments);
    vm.setInstallmentsCount(1);
    EXPECT_FALSE(vm.enableInstallments);
    vm.isFixed = true;
    vm.activeSubmenu = TransactionSubmenu::recurring;
    // A transfer cannot repeat or be split, so choosing it clears the series flags and closes the
    // open submenu.
    vm.setType(TransactionType::transfer);
    EXPECT_FALSE(vm.isFixed || vm.isVariableRecurring || vm.enableInstallments);
    EXPECT_FALSE(vm.activeSubmenu.has_value());
    // Switched off first to show that choosing a variable expense forces the confirmation back on.
    vm.requiresManualConfirmation = false;
    vm.setRecurringKind(RecurringKind::variable);
    EXPECT_TRUE(vm.requiresManualConfirmation && vm.isVariableRecurring);

    vm.selectedAccount = mxn;
    vm.destinationAccount = usd;
    EXPECT_TRUE(vm.isCrossCurrencyTransfer());

    // Income: the last income account when it still exists, else the first debit account.
    settings.setValue(AppSettings::Key::lastIncomeAccountID, Text::uuidString(usd->id));
    vm.setType(TransactionType::income);
    EXPECT_EQ(vm.selectedAccount, usd);
    // A newly made id belongs to no account, so the remembered choice fails and the first debit
    // account is taken.
    settings.setValue(AppSettings::Key::lastIncomeAccountID, Text::newUuidString());
    // The type is already income, yet setting it again applies the account rule again.
    vm.setType(TransactionType::income);
    EXPECT_EQ(vm.selectedAccount, mxn);
    // The only category is for expenses, so income has none to offer. Going back to expense
    // selects it again.
    EXPECT_EQ(vm.filteredCategories().size(), 0);
    vm.setType(TransactionType::expense);
    EXPECT_EQ(vm.selectedCategory, food);
}

// An editor a sentence opened with no type ("3 400 de colegiatura con gastos depa"): the type is
// the one answer asked, so the first pick of any segment takes it, the save is enabled, and the
// account, the day and the absent category the sentence gave stay, whatever the last income's
// account or the first category of the kind. A later change keeps the account and takes only
// the category the description's words give the new kind; a form opened empty still moves to
// the kind's first category and default account.
TEST_F(AddTransactionTest, TheFirstTypeChosenInAnUntypedEditorTakesAndKeepsWhatWasRead)
{
    // The account's name is capitalised and the sentence below writes it in lower case, so the
    // match has to ignore case.
    auto* gastos = add(new FinanceAccount({ .name = QStringLiteral("Gastos depa"), .type = AccountType::debit, .currencyCode = QStringLiteral("MXN") }));
    auto* sueldo = add(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    saveSetup();
    // A last income account is stored as a competitor: choosing income would take the dollar
    // account if the form did not keep what was read.
    settings.setValue(AppSettings::Key::lastIncomeAccountID, Text::uuidString(usd->id));
    const Calendar calendar = Calendar::current();
    // Taken at the start of the day because the sentence gives only a day, which lets the form's
    // date be compared for equality.
    const Date day = calendar.startOfDay(calendar.addingDays(-3, Clock::now()));
    // No type is filled in here, which is what makes the editor open untyped.
    AIProposedTransaction read;
    read.title = QStringLiteral("Colegiatura");
    read.amount = 3400;
    read.accountName = QStringLiteral("gastos depa");
    read.date = calendar.dayKey(day);
    // Resolving matches the names that were read against the stored accounts and categories. The
    // config is built once, and each form below starts from it.
    const TransactionConfig opened
        = TransactionConfig::read(read, MovementResolution::resolve(read, context().fetch<FinanceAccount>(), context().fetch<TransactionCategory>()));
    ASSERT_FALSE(opened.typeChosen);
    for (const TransactionType type : { TransactionType::expense, TransactionType::income, TransactionType::transfer }) {
        SCOPED_TRACE(type.rawValue().toStdString());
        auto vm = form(opened);
        EXPECT_EQ(vm->typeRaw(), QString());
        // Amount, title and account are all present, so the missing type alone blocks the save.
        EXPECT_FALSE(vm->canSave());
        // The expense the form holds unchosen is a choice like the others.
        vm->setTypeRaw(type.rawValue());
        EXPECT_EQ(vm->typeRaw(), type.rawValue());
        EXPECT_EQ(vm->selectedAccount, gastos);
        EXPECT_EQ(vm->selectedCategory, nullptr);
        EXPECT_EQ(vm->date, day);
        // A transfer still lacks its destination account, so choosing the type is not enough to
        // enable its save.
        EXPECT_EQ(vm->canSave(), type != TransactionType::transfer);
        // Only the expense is saved. The other two forms are dropped, which is why the store holds
        // exactly one movement.
        if (type != TransactionType::expense)
            continue;
        ASSERT_TRUE(vm->executeSaveTransaction());
        ASSERT_EQ(stored().size(), 1);
        const FinanceTransaction* saved = stored().first();
        EXPECT_EQ(saved->account->name.get(), QStringLiteral("Gastos depa"));
        EXPECT_EQ(saved->category.get(), nullptr);
        EXPECT_EQ(calendar.dayKey(saved->date), calendar.dayKey(day));
    }

    auto vm = form(opened);
    // The first choice answers the open question, so the change after it is the first real switch
    // of kind.
    vm->setTypeRaw(QStringLiteral("Gasto"));
    vm->setTypeRaw(QStringLiteral("Ingreso"));
    EXPECT_EQ(vm->selectedAccount, gastos);
    EXPECT_EQ(vm->selectedCategory, nullptr);
    // The new title contains the name of an income category. The kind is switched away and back
    // because the category is chosen when the type is set, not when the title changes.
    vm->title = QStringLiteral("Sueldo de enero");
    vm->setTypeRaw(QStringLiteral("Gasto"));
    vm->setTypeRaw(QStringLiteral("Ingreso"));
    EXPECT_EQ(vm->selectedCategory, sueldo);
    EXPECT_EQ(vm->selectedAccount, gastos);

    // With nothing read from a sentence the ordinary rules apply: income takes the remembered
    // dollar account and the first income category.
    auto empty = form();
    empty->setTypeRaw(QStringLiteral("Ingreso"));
    EXPECT_EQ(empty->selectedAccount, usd);
    EXPECT_EQ(empty->selectedCategory, sueldo);
    empty->setTypeRaw(QStringLiteral("Gasto"));
    EXPECT_EQ(empty->selectedCategory, food);
}

TEST_F(AddTransactionTest, SavesEachKindAsExpected)
{
    // One-off expense.
    {
        auto vm = form();
        vm->selectedCategory = food;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    // Fixed series with an end date.
    {
        auto vm = form({ .title = QStringLiteral("Renta") });
        vm->isFixed = true;
        vm->hasEndDate = true;
        // The time of day is irrelevant to an end date: 9:30 on 1 December is stored as midnight
        // on the 2nd.
        vm->endDate = at(2026, 12, 1, 9, 30);
        vm->recurrenceFrequency = RecurrenceFrequency::biweekly;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    // Instalment purchase.
    {
        auto vm = form({ .title = QStringLiteral("Tele") });
        // Setting the count also turns instalments on. Their frequency is a separate field from
        // the one a fixed series uses, though both end up in the same stored property.
        vm->setInstallmentsCount(6);
        vm->installmentFrequency = RecurrenceFrequency::biweekly;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    // Same-currency and cross-currency transfers.
    auto* mxn2 = add(new FinanceAccount({ .name = QStringLiteral("Ahorro"), .currencyCode = QStringLiteral("MXN") }));
    {
        auto vm = form({ .type = TransactionType::transfer, .title = QStringLiteral("Ahorro") });
        vm->destinationAccount = mxn2;
        // Set on purpose, since the save has to drop the category of a transfer.
        vm->selectedCategory = food;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    {
        auto vm = form({ .type = TransactionType::transfer, .title = QStringLiteral("Cambio") });
        vm->destinationAccount = usd;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    // Typed in dollars on a peso account.
    {
        auto vm = form({ .title = QStringLiteral("Libro") });
        // The amount stays 100 but is now in dollars, so the save has to convert it to the
        // account's pesos.
        vm->transactionCurrency = QStringLiteral("USD");
        ASSERT_TRUE(vm->executeSaveTransaction());
    }
    // Variable recurring expense.
    {
        // The spaces around the title test trimming: the stored name is "Luz".
        auto vm = form({ .title = QStringLiteral("  Luz  "), .isVariableRecurring = true });
        vm->selectedCategory = nullptr; // without a category the item keeps its own icon
        // Switched off after opening. The save of a new variable expense must still store it as
        // on.
        vm->requiresManualConfirmation = false;
        ASSERT_TRUE(vm->executeSaveTransaction());
    }

    // Seven saves give six movements here, since the variable expense is stored as a record of its
    // own type. Each title is used once, so none overwrites another in the hash.
    QHash<QString, FinanceTransaction*> byTitle;
    for (FinanceTransaction* t : stored())
        byTitle.insert(t->title, t);
    ASSERT_EQ(byTitle.size(), 6);
    const FinanceTransaction* oneOff = byTitle.value(QStringLiteral("Tacos"));
    EXPECT_EQ(oneOff->totalAmount, 100);
    EXPECT_EQ(oneOff->installments, 1);
    // A movement that does not repeat still stores a frequency, and monthly is the default.
    EXPECT_EQ(oneOff->recurrenceFrequency(), RecurrenceFrequency::monthly);
    EXPECT_FALSE(oneOff->endDate || oneOff->requiresManualConfirmation || oneOff->originalCurrency);
    EXPECT_EQ(oneOff->currencyCode, QStringLiteral("MXN"));
    EXPECT_EQ(oneOff->category->id, food->id);
    const FinanceTransaction* series = byTitle.value(QStringLiteral("Renta"));
    EXPECT_TRUE(series->isFixed);
    EXPECT_EQ(series->endDate, at(2026, 12, 2, 0, 0)); // the engine stops before this day
    EXPECT_EQ(series->recurrenceFrequency(), RecurrenceFrequency::biweekly);
    EXPECT_EQ(series->requiresManualConfirmation, true);
    const FinanceTransaction* instalments = byTitle.value(QStringLiteral("Tele"));
    EXPECT_EQ(instalments->installments, 6);
    EXPECT_EQ(instalments->recurrenceFrequency(), RecurrenceFrequency::biweekly);
    EXPECT_FALSE(instalments->isFixed || instalments->endDate || instalments->requiresManualConfirmation);
    const FinanceTransaction* transfer = byTitle.value(QStringLiteral("Ahorro"));
    // Both accounts are in pesos, so there is no separate destination amount. The exchange below
    // has one because its destination is in dollars.
    EXPECT_FALSE(transfer->category || transfer->hasReminders || transfer->destinationAmount);
    EXPECT_EQ(transfer->destinationAccount->id, mxn2->id);
    const FinanceTransaction* exchange = byTitle.value(QStringLiteral("Cambio"));
    // The 100 pesos leave as they are, and the dollar value is stored as the amount that arrives.
    EXPECT_DOUBLE_EQ(*exchange->destinationAmount, rates.convert(100, QStringLiteral("MXN"), QStringLiteral("USD")));
    const FinanceTransaction* book = byTitle.value(QStringLiteral("Libro"));
    EXPECT_DOUBLE_EQ(book->totalAmount, rates.convert(100, QStringLiteral("USD"), QStringLiteral("MXN")));
    EXPECT_EQ(book->originalAmount, 100);
    EXPECT_EQ(book->originalCurrency, QStringLiteral("USD"));
    EXPECT_EQ(book->currencyCode, QStringLiteral("MXN")) << "the code of its amount, the account's";

    auto variableReader = freshContext();
    const auto variables = variableReader->fetch<VariableRecurringExpense>();
    ASSERT_EQ(variables.size(), 1);
    EXPECT_EQ(variables[0]->name, QStringLiteral("Luz"));
    EXPECT_TRUE(variables[0]->requiresManualConfirmation);
    EXPECT_EQ(variables[0]->icon, QStringLiteral("chart.line.uptrend.xyaxis"));
    // Of the seven saves exactly one makes a donation.
    ASSERT_EQ(donations.donations().size(), 1);
    EXPECT_EQ(dataChanges, 7);
    // Reminders for the movements that want them and have a 09:00 ahead; never for a transfer.
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(oneOff->id))) << "today's 09:00 has passed";
    // The series repeats every two weeks, so it has a later payment to remind of even though
    // today's hour has passed.
    EXPECT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(series->id)));
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(transfer->id)));
}

TEST_F(AddTransactionTest, MissingRateBlocksTheSave)
{
    auto vm = form();
    // There is no rate for this code. The save must stop, because storing 100 unconverted would
    // treat it as pesos.
    vm->transactionCurrency = QStringLiteral("XXX");
    EXPECT_FALSE(vm->executeSaveTransaction());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(AddTransactionTest, EditedForecastKeepsItsConfirmationSetting)
{
    // Stored with the confirmation off. A new variable expense is forced to on, but editing must
    // keep what the record says.
    auto* v = add(new VariableRecurringExpense(VariableRecurringExpense::Params { .name = QStringLiteral("Luz"),
        .estimatedMonthlyAmount = 400,.account = mxn,.requiresManualConfirmation = false }));
    saveSetup();
    AddTransactionViewModel vm(context(), settings, { .variableExpenseToEdit = v });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    vm.amountString = QStringLiteral("450");
    ASSERT_TRUE(vm.executeSaveTransaction());
    auto reader = freshContext();
    const auto variables = reader->fetch<VariableRecurringExpense>();
    ASSERT_EQ(variables.size(), 1);
    EXPECT_EQ(variables[0]->estimatedMonthlyAmount, 450);
    EXPECT_FALSE(variables[0]->requiresManualConfirmation);
}

// The reminder switch reads off for a one-off dated today or earlier, and such a movement is
// stored without a reminder even when the switch is turned on; what waits keeps it.
TEST_F(AddTransactionTest, TheReminderSwitchStartsOffForWhatIsDoneAndTheSaveKeepsItOff)
{
    const Date now = Clock::now();
    const Calendar cal = Calendar::current();
    // startsOn serves twice, as what the switch shows on opening and as what the save must store.
    struct Case {
        const char* name;
        Date date;
        bool fixed;
        int installments;
        bool startsOn;
    };
    // The clock stands on 15 June 2026. The movement at 23:00 is still ahead but falls on the same
    // day, so it counts as done. A series or instalments keep the reminder even when they start
    // today or yesterday, since later payments remain.
    const Case cases[] = {
        { "a one-off now", now, false, 1, false },
        { "a one-off last week", cal.addingDays(-7, now), false, 1, false },
        { "a one-off tonight", *cal.date(2026, 6, 15, 23), false, 1, false },
        { "a one-off tomorrow", cal.addingDays(1, now), false, 1, true },
        { "a series from today", now, true, 1, true },
        { "instalments from yesterday", cal.addingDays(-1, now), false, 3, true },
    };
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.name);
        auto vm = form({ .title = title, .date = c.date, .isFixed = c.fixed, .installments = c.installments });
        EXPECT_EQ(vm->remindersOn(), c.startsOn) << c.name;
        // The switch is turned on in every case. Where the movement is already done, the save must
        // still store it as off.
        vm->setHasReminders(true);
        ASSERT_TRUE(vm->executeSaveTransaction()) << c.name;
        // Earlier cases leave their movements in the store, so the right one is picked by title.
        for (const FinanceTransaction* t : stored()) {
            if (t->title == title) {
                EXPECT_EQ(t->hasReminders.get(), c.startsOn) << c.name;
            }
        }
    }
    // An older store's done one-off opens with the switch off.
    auto* old = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Uber"), .totalAmount = 85,
        .date = cal.addingDays(-2, now), .account = mxn, .hasReminders = true }));
    saveSetup();
    auto edit = form({ .transactionToEdit = old });
    EXPECT_FALSE(edit->remindersOn());
}

TEST_F(AddTransactionTest, EditInPlaceKeepsStoredRateAndDropsReminders)
{
    // The 2000 pesos, 100 dollars and rate of 20 belong together. Converting again at the current
    // rate would change the total, which is how an unwanted conversion would show.
    auto* t = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Hotel"), .totalAmount = 2000,
        .account = mxn, .hasReminders = true }));
    t->originalAmount = 100;
    t->originalCurrency = QStringLiteral("USD");
    t->exchangeRateUsed = 20;
    t->needsCategoryReview = true;
    saveSetup();
    // A reminder is scheduled by hand so that switching reminders off has something to cancel.
    notifications.scheduleFinanceNotification(*t);

    AddTransactionViewModel vm(context(), settings, { .transactionToEdit = t });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    // Title, reminders and category change but the amount does not, so the stored total and rate
    // stay as they are.
    vm.title = QStringLiteral("Hotel Centro");
    vm.hasReminders = false;
    vm.selectedCategory = food;
    ASSERT_TRUE(vm.executeSaveTransaction());
    EXPECT_EQ(t->totalAmount, 2000);
    EXPECT_EQ(t->exchangeRateUsed, 20);
    EXPECT_EQ(t->needsCategoryReview, false);
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(t->id)));
    // Still one movement, so the edit changed the record in place.
    EXPECT_EQ(stored().size(), 1);

    // A new amount converts again at today's rate.
    AddTransactionViewModel again(context(), settings, { .transactionToEdit = t });
    ServicesLookup::hand(again, engine);
    again.onAppear();
    // The amount is edited in its original currency, so this means 50 dollars and not 50 pesos.
    again.amountString = QStringLiteral("50");
    ASSERT_TRUE(again.executeSaveTransaction());
    EXPECT_DOUBLE_EQ(t->totalAmount, rates.convert(50, QStringLiteral("USD"), QStringLiteral("MXN")));
}

TEST_F(AddTransactionTest, BranchedEditEndsTheSeriesTheDayBefore)
{
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Gym"), .totalAmount = 500,
        .date = at(2026, 1, 10), .account = mxn, .isFixed = true, .hasReminders = true }));
    saveSetup();
    notifications.scheduleFinanceNotification(*series);
    AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    vm.date = at(2026, 3, 15, 14, 30);
    // With true the edit splits the series: the old record ends and a second one starts on the new
    // date. Without it the record would be changed in place.
    ASSERT_TRUE(vm.executeSaveTransaction(true));
    const auto all = stored();
    ASSERT_EQ(all.size(), 2);
    // The two rows are told apart by id, so the check does not depend on the order of the fetch.
    const FinanceTransaction* old = all[0]->id == series->id ? all[0] : all[1];
    const FinanceTransaction* next = all[0]->id == series->id ? all[1] : all[0];
    EXPECT_EQ(old->endDate, at(2026, 3, 15, 0, 0)); // payments up to 14 March stay with it
    EXPECT_EQ(old->date, at(2026, 1, 10));
    EXPECT_EQ(next->parentTransactionID, series->id);
    EXPECT_EQ(next->date, at(2026, 3, 15, 14, 30));
    // Confirmed payments also name the series as their parent. This flag is what sets them apart
    // from a branch, which goes on as a series.
    EXPECT_FALSE(next->isConfirmedOccurrence);
    // The old series now ends before the current day, so its pending reminder is cancelled.
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(series->id)));
    // The branch names its series as parent and keeps the reminders the person asked for.
    EXPECT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(next->id)));
}

TEST_F(AddTransactionTest, EngineWritesTheCashbackOfACardPurchase)
{
    auto* rewards = add(new FinanceAccount({ .name = QStringLiteral("Recompensas"), .type = AccountType::cashback }));
    // The purchase of 500 at 2 percent gives a reward of 10, which goes to the rewards account
    // named here.
    auto* card = add(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit,
        .hasCashbackEnabled = true, .cashbackPercentage = 2, .cashbackDestinationAccountId = rewards->id }));
    saveSetup();
    AddTransactionViewModel vm(context(), settings, { .amount = 500, .title = QStringLiteral("Cena"), .originAccount = card });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    // Attached just before the save, so the setup's own commits are not counted.
    QSignalSpy saves(&context(), &ModelContext::didSave);
    ASSERT_TRUE(vm.executeSaveTransaction());
    // The engine writes the reward into the editor's context before its save: one commit for both.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(dataChanges, 1);
    const FinanceTransaction* purchase = nullptr;
    const FinanceTransaction* reward = nullptr;
    // The conditional picks which of the two pointers is assigned: the row titled "Cena" is the
    // purchase and the other one the reward.
    for (const FinanceTransaction* t : stored())
        (t->title == QStringLiteral("Cena") ? purchase : reward) = t;
    ASSERT_TRUE(purchase && reward);
    EXPECT_EQ(reward->title, QStringLiteral("Cashback: Cena"));
    EXPECT_DOUBLE_EQ(reward->totalAmount, 10);
    // The purchase stores the reward's id, so the two rows can be found from each other later.
    EXPECT_EQ(purchase->linkedCashbackTransactionId, reward->id);
}

TEST_F(AddTransactionTest, ASeriesEndingOnItsDueDayKeepsThatPayment)
{
    auto vm = form({ .title = QStringLiteral("Clases"), .date = at(2026, 1, 15, 10) });
    vm->isFixed = true;
    vm->hasEndDate = true;
    // Midnight is earlier than the 10:00 payment of that day. A plain comparison with this value
    // would lose the March payment.
    vm->endDate = at(2026, 3, 15, 0); // "Finaliza el" 15 March
    ASSERT_TRUE(vm->executeSaveTransaction());
    const auto all = stored();
    // Projects one month from the stored movements and counts the payments of this series. The
    // movements in all stay valid because stored() is not called again.
    auto paymentsIn = [&](int month) {
        int n = 0;
        for (const VirtualTransaction& v : FinanceProjections::generateProjections(
                 all, at(2026, month, 1, 0), {}, true, AccountingBasis::cash, nullptr, nullptr))
            n += v.title == QStringLiteral("Clases") ? 1 : 0;
        return n;
    };
    // The payment of 15 March is kept and nothing follows in April.
    EXPECT_EQ(paymentsIn(3), 1);
    EXPECT_EQ(paymentsIn(4), 0);
}

TEST_F(AddTransactionTest, DateChangeDecisions)
{
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15, 8), .account = mxn, .isFixed = true }));
    QList<FinanceTransaction*> paid;
    // Three paid months on the 15th give the date change something to move or delete.
    for (int month : { 1, 2, 3 }) {
        paid.append(add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
            .date = at(2026, month, 15, 8), .account = mxn, .parentTransactionID = series->id, .isConfirmedOccurrence = true })));
    }
    // Only February has a scheduled date to begin with. After the shift March must have one as
    // well, so the shift fills it in where it was missing.
    paid[1]->scheduledDate = at(2026, 2, 15, 8);
    saveSetup();

    struct Case {
        Date newDate;
        bool backward, sameMonth, forward, savedAtOnce;
    };
    // An unchanged date saves at once. The 31st of the same month, a day in an earlier month and
    // one in a later month each raise their own question and wait for the answer.
    const Case cases[] = {
        { at(2026, 1, 15, 8), false, false, false, true },
        { at(2026, 1, 31, 8), false, true, false, false },
        { at(2025, 12, 10, 8), true, false, false, false },
        { at(2026, 4, 15, 8), false, false, true, false },
    };
    for (const Case& c : cases) {
        AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        vm.date = c.newDate;
        vm.evaluateDateChangeAndSave();
        EXPECT_EQ(vm.showingBackwardAlert, c.backward);
        EXPECT_EQ(vm.showingSameMonthAlert, c.sameMonth);
        EXPECT_EQ(vm.showingForwardAlert, c.forward);
        EXPECT_EQ(vm.isDismissed(), c.savedAtOnce);
        if (!c.savedAtOnce) {
            // Cancelling leaves the editor open and the context without changes, so the next case
            // starts from the same series.
            vm.cancelDateChange();
            EXPECT_FALSE(vm.isDismissed());
            EXPECT_FALSE(context().hasChanges());
        }
    }

    // Moving to the 31st: February clamps to its last day; shift and save are one write.
    AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    vm.date = at(2026, 1, 31, 8);
    vm.evaluateDateChangeAndSave();
    ASSERT_TRUE(vm.acceptDateChangeAlert());
    // Keyed by month so that each paid occurrence can be checked against its own expected day.
    QHash<int, const FinanceTransaction*> byMonth;
    for (const FinanceTransaction* t : stored())
        if (t->isConfirmedOccurrence)
            byMonth.insert(Calendar::current().components(t->date).month.value(), t);
    EXPECT_EQ(byMonth.value(1)->date, at(2026, 1, 31, 8));
    EXPECT_EQ(byMonth.value(2)->date, at(2026, 2, 28, 8));
    EXPECT_EQ(byMonth.value(2)->scheduledDate, at(2026, 2, 28, 8));
    EXPECT_EQ(byMonth.value(3)->date, at(2026, 3, 31, 8));
    EXPECT_EQ(byMonth.value(3)->scheduledDate, at(2026, 3, 31, 8));

    // Forward with "Eliminar pagos anteriores": payments before the new start go.
    AddTransactionViewModel forward(context(), settings, { .transactionToEdit = series });
    ServicesLookup::hand(forward, engine);
    forward.onAppear();
    // After the shift the payments stand on 31 January, 28 February and 31 March. Starting on 1
    // March removes the first two, which leaves one.
    forward.date = at(2026, 3, 1, 8);
    forward.evaluateDateChangeAndSave();
    ASSERT_TRUE(forward.showingForwardAlert);
    ASSERT_TRUE(forward.deletePreviousPaymentsAndSave());
    int left = 0;
    for (const FinanceTransaction* t : stored())
        left += t->isConfirmedOccurrence ? 1 : 0;
    EXPECT_EQ(left, 1);
}

TEST_F(AddTransactionTest, DraftHandsValuesBackAndWritesNothing)
{
    std::optional<TransactionDraft> draft;
    int saved = 0;
    // In draft mode the values go to the onSaveDraft callback. The onSaved counter must stay at
    // zero because nothing was stored.
    auto vm = form({ .isDraftMode = true, .onSaveDraft = [&](const TransactionDraft& d) { draft = d; },
        .onSaved = [&] { ++saved; } });
    vm->isFixed = true;
    ASSERT_TRUE(vm->executeSaveTransaction());
    ASSERT_TRUE(draft);
    EXPECT_TRUE(draft->isFixed);
    // The frequency was not touched, so the draft carries the monthly default.
    EXPECT_EQ(draft->recurrenceFrequency, RecurrenceFrequency::monthly);
    EXPECT_FALSE(draft->hasEndDate || draft->endDate);
    EXPECT_EQ(draft->amount, 100);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(AddTransactionTest, FailedSaveKeepsTheEditorOpenAndRunsNoFollowUp)
{
    reopenReadOnly();
    // Reopening replaces the context, so the account is fetched again and the fixture's own
    // pointers are not used.
    FinanceAccount* account = context().fetch<FinanceAccount>().first();
    int saved = 0;
    // Cleared so that the check below can tell whether the failed income save wrote the setting.
    settings.reset(AppSettings::Key::lastIncomeAccountID);
    AddTransactionViewModel vm(context(), settings, { .type = TransactionType::income, .amount = 300,
        .title = QStringLiteral("Sueldo"), .originAccount = account, .onSaved = [&] { ++saved; } });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    EXPECT_FALSE(vm.executeSaveTransaction());
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(dataChanges, 0);
    // The unsaved movement must not stay in the context, where a later save could write it.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
    EXPECT_FALSE(settings.contains(AppSettings::Key::lastIncomeAccountID));
    EXPECT_EQ(notifications.accountRefreshCount(), 0);

    // A variable expense is stored as another type of record, so its failure is tried as well, and
    // it must make no donation.
    vm.setRecurringKind(RecurringKind::variable);
    EXPECT_FALSE(vm.executeSaveTransaction());
    EXPECT_TRUE(donations.donations().isEmpty());
}

TEST_F(AddTransactionTest, FormLoadsAndSavesThroughItsViewModel)
{
    // Declared before the loaded form, so the form is destroyed first and does not outlive the
    // view model it refers to.
    AddTransactionViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    auto result = testing_support::loadQml(QStringLiteral("Editors/AddTransactionView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    EXPECT_EQ(vm.selectedAccount, mxn); // default account chosen on appearance
    auto* saveButton = result.object->findChild<QObject*>(QStringLiteral("saveButton"));
    ASSERT_TRUE(saveButton);
    // Title and amount are still empty, so the button starts disabled and turns on only after both
    // are set.
    EXPECT_FALSE(saveButton->property("enabled").toBool());
    vm.setProperty("title", QStringLiteral("Café"));
    vm.setProperty("amountString", QStringLiteral("45"));
    EXPECT_TRUE(saveButton->property("enabled").toBool());
    // Emits the signal directly in the same thread, so the save has finished when the next line
    // checks it.
    QMetaObject::invokeMethod(saveButton, "clicked");
    EXPECT_TRUE(vm.isDismissed());
    const auto all = stored();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]->title, QStringLiteral("Café"));
    EXPECT_EQ(all[0]->totalAmount, 45);
}

} // namespace

TEST_F(AddTransactionTest, TellsWhetherTheFormChangedSinceItOpened)
{
    AddTransactionViewModel vm(context(), settings, { .amount = 30, .title = QStringLiteral("Taxi") });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    EXPECT_FALSE(vm.hasUnsavedChanges()) << "prefilled values are where the form starts";
    vm.title = QStringLiteral("Taxi al aeropuerto");
    EXPECT_TRUE(vm.hasUnsavedChanges());
    // Putting the old title back makes the form unchanged again, so the values are compared with
    // the start and no flag is left behind by an edit.
    vm.title = QStringLiteral("Taxi");
    EXPECT_FALSE(vm.hasUnsavedChanges());
    // Removing a suggested category counts as a change too, because the suggestion was part of the
    // starting values.
    vm.selectedCategory = nullptr; // the appearance suggested one
    EXPECT_TRUE(vm.hasUnsavedChanges());
    vm.selectedAccount = mxn;
    ASSERT_TRUE(vm.executeSaveTransaction());
    EXPECT_FALSE(vm.hasUnsavedChanges()) << "saved";
}

// A converted amount is stored to the account currency's cent when it is made; the typed
// amount and the rate are kept as they are.
TEST_F(AddTransactionTest, TheSaveRoundsAConvertedAmountOnce)
{
    // The unrounded conversion is kept as the reference, so the expected total below is rounded
    // exactly once.
    const std::optional<double> exact = rates.tryConvert(15, QStringLiteral("EUR"), QStringLiteral("MXN"));
    ASSERT_TRUE(exact);
    AddTransactionViewModel vm(context(), settings, { .amount = 15, .currency = QStringLiteral("EUR"),
        .title = QStringLiteral("Libros"), .originAccount = mxn });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    // Pending events are served before the save, so the check also covers a late change to the
    // opened currency.
    testing_support::serveDueEvents();
    ASSERT_TRUE(vm.executeSaveTransaction()) << vm.errorMessage().toStdString();
    FinanceTransaction* saved = nullptr;
    for (FinanceTransaction* t : stored())
        if (t->title == QStringLiteral("Libros"))
            saved = t;
    ASSERT_NE(saved, nullptr);
    // Scaling by 100, rounding and scaling back leaves two decimals: 312.3456 would become 312.35.
    EXPECT_DOUBLE_EQ(saved->totalAmount, std::round(*exact * 100) / 100);
    EXPECT_EQ(saved->originalAmount.get(), std::optional(15.0));
    // The stored rate is the value of one euro and is not rounded to the cent.
    EXPECT_EQ(saved->exchangeRateUsed.get(), rates.tryConvert(1, QStringLiteral("EUR"), QStringLiteral("MXN")));
}
