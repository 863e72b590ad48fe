/*
 * Checks the editor for variable recurring forecasts: its defaults, validation, saving, currency
 * conversion, deletion, sheets and background look. The view model holds the form's values and
 * copies a record into them when the editor appears; save writes them back, and a failed write is
 * rolled back while the form keeps its text. The sheets, background and motion objects are reached
 * through the view model and act on the same form state. Tests either build the view model by
 * hand, to watch the steps around onAppear, or take a ready form from filled(). Stored records are
 * then read with stored(), and dataChanges shows how many saves were announced.
 */
#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Platform/AppSettings.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseFixture.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/MotionObserver.h"

namespace {

using AddVariableExpenseTest = VariableExpenseFixture;

// Separates two moments: the constructor sets plain initial values, and the first onAppear picks a
// category and an account.
TEST_F(AddVariableExpenseTest, NewEditorStartsFromItsInitialValuesAndAppearanceChoosesDefaults)
{
    AddVariableExpenseViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    EXPECT_TRUE(vm.name().isEmpty() && vm.amountString().isEmpty());
    EXPECT_EQ(vm.movementType(), TransactionType::expense);
    EXPECT_EQ(vm.selectedAccount(), nullptr);
    EXPECT_EQ(vm.selectedCategory(), nullptr);
    EXPECT_EQ(vm.transactionCurrency(), QStringLiteral("MXN"));
    EXPECT_TRUE(vm.hasReminders());
    EXPECT_FALSE(vm.hasStartDate() || vm.hasEndDate() || vm.isTitleFocused() || vm.activeSubmenu());
    EXPECT_EQ(vm.recurrenceFrequency(), RecurrenceFrequency::monthly);
    // An exact comparison, so it relies on Date::now() giving the same instant at both calls.
    EXPECT_EQ(vm.startDate(), Date::now());
    const VariableExpenseSheets& sheets = *vm.sheets();
    EXPECT_FALSE(sheets.showingAccountSheet() || sheets.showingCategorySheet() || sheets.showingAddCategorySheet()
        || sheets.showingCurrencyPicker() || !sheets.categoryToEdit().isEmpty());

    // First expense category and first visible account, both by name; the account's currency.
    vm.onAppear();
    EXPECT_EQ(vm.selectedCategory(), fuel);
    EXPECT_EQ(vm.selectedAccount(), bank);
    EXPECT_EQ(vm.transactionCurrency(), QStringLiteral("MXN"));
    // Once per presentation: a second appearance leaves the user's choices alone.
    vm.setSelectedAccount(nullptr);
    // The account was cleared just before, so a second run of the defaults would bring the bank
    // account back.
    vm.onAppear();
    EXPECT_EQ(vm.selectedAccount(), nullptr);
}

// The defaults must cope with an account that has no currency and with having nothing to choose.
TEST_F(AddVariableExpenseTest, DefaultsWithoutUsableAccountsOrCategories)
{
    // Only a visible account with no code, and only income categories.
    context().remove(bank);
    context().remove(usd);
    context().remove(groceries);
    context().remove(fuel);
    // The removals are saved before the editor is built, so its defaults can draw on the remaining
    // records only.
    saveSetup();
    AddVariableExpenseViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    EXPECT_EQ(vm.selectedAccount(), pocket);
    // The chosen account has an empty code, which leaves the form's starting currency in place.
    EXPECT_EQ(vm.transactionCurrency(), QStringLiteral("MXN"));
    EXPECT_EQ(vm.selectedCategory(), nullptr);

    // Every account hidden: none is chosen.
    pocket->isHidden = true;
    saveSetup();
    // A second view model is needed, because defaults are chosen once per presentation and the
    // first one has used its turn.
    AddVariableExpenseViewModel allHidden(context(), settings);
    ServicesLookup::hand(allHidden, engine);
    allHidden.onAppear();
    EXPECT_EQ(allHidden.selectedAccount(), nullptr);
    EXPECT_EQ(allHidden.transactionCurrency(), QStringLiteral("MXN"));
}

// Both the name and the amount must be usable; each failing row breaks one of them and keeps the
// other good.
TEST_F(AddVariableExpenseTest, CanSaveNeedsANameAndAnAmountAboveZero)
{
    // A name of blanks, tabs and line breaks counts as empty, and text that is no number counts as
    // no amount.
    const struct {
        const char* name;
        const char* amount;
        bool expected;
    } cases[] = {
        { "Luz", "1", true },
        { "  \n\t ", "100", false },
        { "Luz", "0", false },
        { "Luz", "abc", false },
        { "Luz", "", false },
        { "", "100", false },
    };
    for (const auto& c : cases) {
        AddVariableExpenseViewModel vm(context(), settings);
        ServicesLookup::hand(vm, engine);
        vm.setName(QString::fromUtf8(c.name));
        vm.setAmountString(QString::fromUtf8(c.amount));
        EXPECT_EQ(vm.canSave(), c.expected) << c.name << " / " << c.amount;
        if (!c.expected) {
            // save makes the same check itself, so calling it without asking canSave first still
            // writes nothing.
            EXPECT_FALSE(vm.save());
            EXPECT_FALSE(vm.isDismissed());
        }
    }
    // The one acceptable row is not saved by the loop, so the store must still be empty at the
    // end.
    EXPECT_TRUE(stored().isEmpty());
}

// The colour comes from the category, else from the account; an income with neither gets #34C759.
// The icon comes from the category, else from a general one for the movement type.
TEST_F(AddVariableExpenseTest, NewForecastSavesWithItsFallbacks)
{
    const struct {
        TransactionType type;
        FinanceAccount* account;
        TransactionCategory* category;
        const char* colorHex;
        const char* icon;
    } cases[] = {
        { TransactionType::income, nullptr, nullptr, "#34C759", "arrow.up.circle.fill" },
        { TransactionType::expense, usd, nullptr, "#0A84FF", "questionmark.circle.fill" },
        { TransactionType::expense, usd, groceries, "#FF375F", "cart.fill" },
    };
    // Counts the saves so far and also numbers the names, which keeps the records of the three
    // rounds apart.
    int saved = 0;
    for (const auto& c : cases) {
        auto vm = filled();
        // The type is set before the category, because a type change runs the category rule and
        // would replace a category chosen earlier.
        vm->setMovementType(c.type);
        vm->setSelectedAccount(c.account);
        vm->setSelectedCategory(c.category);
        // The padding must be trimmed on saving: in the first round the stored name is Previsión
        // 0, without blanks or line break.
        vm->setName(QStringLiteral("  Previsión %1 \n").arg(saved));
        vm->setAmountString(QStringLiteral("250"));
        ASSERT_TRUE(vm->save());
        EXPECT_TRUE(vm->isDismissed());
        const QList<VariableRecurringExpense*> all = stored();
        // The counter goes up inside this check, which is why the name below is compared with
        // saved - 1.
        ASSERT_EQ(all.size(), ++saved);
        const VariableRecurringExpense* v = all.last();
        EXPECT_EQ(v->name, QStringLiteral("Previsión %1").arg(saved - 1));
        EXPECT_EQ(v->colorHex, QString::fromLatin1(c.colorHex));
        EXPECT_EQ(v->icon, QString::fromLatin1(c.icon));
        EXPECT_EQ(v->movementType(), c.type);
        // Links are compared by id, with a null id standing for no link, so rows with and without
        // an account share one check.
        EXPECT_EQ(v->account ? v->account->id : QUuid(), c.account ? c.account->id : QUuid());
        EXPECT_EQ(v->category ? v->category->id : QUuid(), c.category ? c.category->id : QUuid());
        // Always monthly, reminders on, no end date, confirmation asked.
        EXPECT_EQ(v->recurrenceFrequency(), RecurrenceFrequency::monthly);
        EXPECT_TRUE(v->hasReminders && v->requiresManualConfirmation);
        EXPECT_FALSE(v->endDate || v->startDate || v->hiddenMonths);
    }
    // One announcement for each of the three successful saves.
    EXPECT_EQ(dataChanges, 3);
}

// Picking a day does not turn the switch on. Both forms pick 1 September, and only the one with
// the switch on stores it.
TEST_F(AddVariableExpenseTest, StartDateIsSavedOnlyWhileItsSwitchIsOn)
{
    auto on = filled();
    on->setHasStartDate(true);
    on->pickStartDay(2026, 9, 1);
    ASSERT_TRUE(on->save());
    auto off = filled();
    // A different name tells the two records apart; they are read back below in the order they
    // were saved.
    off->setName(QStringLiteral("Gas"));
    off->pickStartDay(2026, 9, 1);
    ASSERT_TRUE(off->save());
    const QList<VariableRecurringExpense*> all = stored();
    ASSERT_EQ(all.size(), 2);
    ASSERT_TRUE(all[0]->startDate.has_value());
    // Compared by calendar day, since the time of day stored with a picked day does not matter
    // here.
    EXPECT_TRUE(Calendar::current().isSameDay(*all[0]->startDate, at(2026, 9, 1)));
    EXPECT_FALSE(all[1]->startDate.has_value());
}

// An edit must load what is stored and write back the settings the form does not offer, instead of
// resetting them to a new forecast's values.
TEST_F(AddVariableExpenseTest, EditingLoadsTheRecordAndKeepsWhatTheFormDoesNotShow)
{
    // Every setting here differs from what a new forecast gets: biweekly and not monthly,
    // reminders and confirmation off, an end date and a hidden month. A reset on saving would
    // therefore show.
    auto* v = forecast({ .name = QStringLiteral("Luz"), .estimatedMonthlyAmount = 1234.5, .movementType = TransactionType::expense,
        .category = groceries, .account = usd, .endDate = at(2026, 12, 1, 0), .recurrenceFrequency = RecurrenceFrequency::biweekly,
        .hasReminders = false, .requiresManualConfirmation = false, .hiddenMonths = QStringList { QStringLiteral("2026-05") } });
    const QUuid id = v->id;
    AddVariableExpenseViewModel vm(context(), settings, v);
    ServicesLookup::hand(vm, engine);
    EXPECT_TRUE(vm.name().isEmpty()) << "nothing is read before the editor shows";
    vm.onAppear();
    EXPECT_EQ(vm.name(), QStringLiteral("Luz"));
    EXPECT_EQ(vm.amountString(), Currency::formatForEditing(1234.5));
    EXPECT_EQ(vm.selectedAccount(), usd);
    EXPECT_EQ(vm.selectedCategory(), groceries);
    // The currency comes from the linked account, as the forecast's amount is kept in that
    // currency.
    EXPECT_EQ(vm.transactionCurrency(), QStringLiteral("USD"));
    EXPECT_FALSE(vm.hasStartDate());
    // The record has no start date, so the form holds the present moment ready behind a switch
    // that is off.
    EXPECT_EQ(vm.startDate(), Date::now());
    EXPECT_TRUE(vm.hasEndDate());
    EXPECT_EQ(vm.endDate(), at(2026, 12, 1, 0));
    EXPECT_EQ(vm.recurrenceFrequency(), RecurrenceFrequency::biweekly);
    EXPECT_FALSE(vm.hasReminders());

    vm.setName(QStringLiteral(" Luz CFE "));
    vm.setSelectedAccount(nullptr);
    // Without an account the amount is kept in the base currency, so the form is set to MXN and
    // the 600 is stored unconverted.
    vm.setTransactionCurrency(QStringLiteral("MXN"));
    vm.setAmountString(QStringLiteral("600"));
    ASSERT_TRUE(vm.save());
    const QList<VariableRecurringExpense*> all = stored();
    // Still one record with its old id: the edit changed it in place.
    ASSERT_EQ(all.size(), 1);
    const VariableRecurringExpense* r = all.first();
    EXPECT_EQ(r->id, id);
    EXPECT_EQ(r->name, QStringLiteral("Luz CFE"));
    EXPECT_EQ(r->estimatedMonthlyAmount, 600);
    EXPECT_FALSE(r->account);
    // The account is gone but the category stays, and the category's colour comes first.
    EXPECT_EQ(r->colorHex, QStringLiteral("#FF375F"));
    EXPECT_EQ(r->endDate, at(2026, 12, 1, 0));
    EXPECT_EQ(r->recurrenceFrequency(), RecurrenceFrequency::biweekly);
    EXPECT_FALSE(r->hasReminders);
    EXPECT_FALSE(r->requiresManualConfirmation) << "an edit keeps the stored confirmation setting";
    EXPECT_EQ(r->hiddenMonths, QStringList { QStringLiteral("2026-05") });
    EXPECT_EQ(dataChanges, 1);
}

// The form's currency is only the one the amount was typed in. Saving converts it to the account's
// currency, or to the base currency when there is no account.
TEST_F(AddVariableExpenseTest, AmountIsKeptInTheAccountsCurrency)
{
    // Typed in dollars for a peso account.
    auto onBank = filled();
    onBank->setSelectedAccount(bank);
    onBank->setTransactionCurrency(QStringLiteral("USD"));
    onBank->setAmountString(QStringLiteral("100"));
    ASSERT_TRUE(onBank->save());
    // Typed in dollars with no account: the base currency.
    auto general = filled();
    general->setSelectedAccount(nullptr);
    general->setTransactionCurrency(QStringLiteral("USD"));
    general->setAmountString(QStringLiteral("100"));
    ASSERT_TRUE(general->save());
    const QList<VariableRecurringExpense*> all = stored();
    ASSERT_EQ(all.size(), 2);
    // The expected value comes from the same rate service, so the check does not depend on a
    // particular dollar rate.
    EXPECT_DOUBLE_EQ(all[0]->estimatedMonthlyAmount, rates.convert(100, QStringLiteral("USD"), QStringLiteral("MXN")));
    EXPECT_DOUBLE_EQ(all[1]->estimatedMonthlyAmount, rates.convert(100, QStringLiteral("USD"), settings.baseCurrencyCode()));

    // Converted once, rounded to the cent when made: 15 / 0.92 * 20 = 326.0869...
    auto inEuros = filled();
    inEuros->setSelectedAccount(bank);
    inEuros->setTransactionCurrency(QStringLiteral("EUR"));
    inEuros->setAmountString(QStringLiteral("15"));
    ASSERT_TRUE(inEuros->save());
    ASSERT_EQ(stored().size(), 3);
    // Only the final amount is rounded. Rounding the middle step as well, 15 / 0.92 to 16.30,
    // would give 326.00 instead of 326.09.
    EXPECT_DOUBLE_EQ(stored()[2]->estimatedMonthlyAmount, 326.09);

    // No rate for the pair: nothing is written and the editor says so.
    auto noRate = filled();
    noRate->setTransactionCurrency(QStringLiteral("XXX"));
    // The conversion fails before anything is written, so the count below stays at 3, and the
    // message names the currency.
    EXPECT_FALSE(noRate->save());
    EXPECT_FALSE(noRate->isDismissed());
    EXPECT_TRUE(noRate->errorMessage().contains(QStringLiteral("XXX")));
    EXPECT_EQ(stored().size(), 3);
}

// Covers both kinds of failed save: an edited record gets its old values back, and a newly made
// one is taken out of the context again.
TEST_F(AddVariableExpenseTest, FailedSaveRollsBackAndKeepsTheEditorOpen)
{
    auto* v = forecast({ .name = QStringLiteral("Agua"), .estimatedMonthlyAmount = 300, .account = bank });
    reopenReadOnly();
    ModelContext& ctx = context();
    // The record is fetched again, because the one made above belongs to the context that was open
    // before the reopening.
    VariableRecurringExpense* edited = ctx.fetch<VariableRecurringExpense>().first();
    AddVariableExpenseViewModel vm(ctx, settings, edited);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    vm.setAmountString(QStringLiteral("999"));
    EXPECT_FALSE(vm.save());
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_EQ(edited->estimatedMonthlyAmount, 300) << "the record is rolled back";
    EXPECT_EQ(vm.amountString(), QStringLiteral("999")) << "the form keeps what was typed";

    // Now a new forecast on the same read-only store: saving has to add a record first, so the
    // rollback must undo that addition.
    auto fresh = filled();
    EXPECT_FALSE(fresh->save());
    EXPECT_EQ(ctx.fetch<VariableRecurringExpense>().size(), 1) << "the new record leaves the context";
    EXPECT_EQ(dataChanges, 0);
    (void)v;
}

// When the type changes, a selected category of the wrong type gives way to the first one by name
// of the new type, or to none if that type has no categories.
TEST_F(AddVariableExpenseTest, TypeChangeRunsTheCategoryRule)
{
    auto vm = filled();
    ASSERT_EQ(vm->selectedCategory(), fuel);
    // This entry takes the type as text, Ingreso for income, and must run the same category rule
    // as the typed setter.
    vm->setMovementTypeRaw(QStringLiteral("Ingreso"));
    EXPECT_EQ(vm->selectedCategory(), freelance) << "first income category by name";
    vm->setMovementType(TransactionType::expense);
    EXPECT_EQ(vm->selectedCategory(), fuel) << "the first expense one, not the old choice";
    // Selects a category that is not the first by name, so that a remembered choice could be told
    // from a default.
    vm->setSelectedCategory(groceries);
    vm->setMovementType(TransactionType::transfer);
    EXPECT_EQ(vm->selectedCategory(), nullptr) << "no transfer category";
    // The rule replaces a selection and does not create one: the transfer emptied it, and going on
    // to income leaves it empty.
    vm->setMovementType(TransactionType::income);
    EXPECT_EQ(vm->selectedCategory(), nullptr) << "no category stays none";
    EXPECT_EQ(vm->amountSign(), QStringLiteral("+"));
}

// A stored record may pair an income with an expense category. Loading applies the rule a type
// change does, so the form opens with the first income category.
TEST_F(AddVariableExpenseTest, LoadingAnIncomeForecastFixesItsExpenseCategory)
{
    auto* v = forecast({ .name = QStringLiteral("Ventas"), .estimatedMonthlyAmount = 5000, .movementType = TransactionType::income,
        .category = groceries });
    AddVariableExpenseViewModel vm(context(), settings, v);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    EXPECT_EQ(vm.movementType(), TransactionType::income);
    EXPECT_EQ(vm.selectedCategory(), freelance);
    EXPECT_EQ(vm.selectedAccount(), nullptr) << "an edit never takes a default account";
    // With no account to take a currency from, the form uses the base currency.
    EXPECT_EQ(vm.transactionCurrency(), settings.baseCurrencyCode());
}

// Picking an account sets the form's currency from it, if it has a code. Picking a currency
// changes the currency alone.
TEST_F(AddVariableExpenseTest, AccountSheetListsVisibleAccountsAndTheCurrencyFollows)
{
    auto vm = filled();
    VariableExpenseSheets& sheets = *vm->sheets();
    QStringList ids;
    for (const QVariant& row : sheets.accountOptions())
        ids.append(row.toMap().value(QStringLiteral("id")).toString());
    EXPECT_EQ(ids, (QStringList { idOf(bank), idOf(usd), idOf(pocket) })) << "by name, hidden left out";
    // The bank account is first by name and is also the one the ready form starts with, so its row
    // carries the check mark.
    EXPECT_TRUE(sheets.accountOptions().first().toMap().value(QStringLiteral("checked")).toBool());

    sheets.openAccountSheet();
    sheets.chooseAccount(idOf(usd));
    EXPECT_FALSE(sheets.showingAccountSheet());
    EXPECT_EQ(vm->transactionCurrency(), QStringLiteral("USD"));
    sheets.chooseAccount(idOf(pocket));
    EXPECT_EQ(vm->transactionCurrency(), QStringLiteral("USD")) << "an empty code changes nothing";
    // Choosing no account clears the link but leaves the currency, which therefore still comes
    // from the USD account picked earlier.
    sheets.chooseNoAccount();
    EXPECT_TRUE(sheets.noAccountChecked());
    EXPECT_EQ(vm->transactionCurrency(), QStringLiteral("USD"));
    sheets.chooseAccount(idOf(bank));
    sheets.openCurrencyPicker();
    sheets.chooseCurrency(QStringLiteral("EUR"));
    EXPECT_FALSE(sheets.showingCurrencyPicker());
    EXPECT_EQ(vm->transactionCurrency(), QStringLiteral("EUR"));
    EXPECT_EQ(vm->selectedAccount(), bank);
    EXPECT_FALSE(settings.contains(AppSettings::Key::baseCurrencyCode)) << "the pick sets no preference";
    // The currency was changed to EUR by hand above. Picking the account already selected is not
    // ignored: it sets MXN again.
    sheets.chooseAccount(idOf(bank));
    EXPECT_EQ(vm->transactionCurrency(), QStringLiteral("MXN")) << "the same account again resets its currency";
    // An id is matched against visible accounts, so a hidden one picks nothing and the earlier
    // choice stays.
    sheets.chooseAccount(idOf(hidden));
    EXPECT_EQ(vm->selectedAccount(), bank) << "a hidden account cannot be picked from the sheet";

    // An edited forecast on a hidden account keeps it, with no row checked.
    auto* v = forecast({ .name = QStringLiteral("Viejo"), .estimatedMonthlyAmount = 10, .account = hidden });
    AddVariableExpenseViewModel edit(context(), settings, v);
    ServicesLookup::hand(edit, engine);
    edit.onAppear();
    // Loading takes the record's own account even when it is hidden; hiding only keeps it out of
    // the list.
    EXPECT_EQ(edit.selectedAccount(), hidden);
    EXPECT_EQ(edit.transactionCurrency(), QStringLiteral("EUR"));
    // An account is set, so the row for no account is not checked either, although the list cannot
    // show which one it is.
    EXPECT_FALSE(edit.sheets()->noAccountChecked());
    for (const QVariant& row : edit.sheets()->accountOptions())
        EXPECT_FALSE(row.toMap().value(QStringLiteral("checked")).toBool());
}

// Goes through the category list and the editor above it, including categories that are renamed,
// retyped or deleted while they are selected.
TEST_F(AddVariableExpenseTest, CategorySheetAndTheCategoryEditor)
{
    auto vm = filled();
    VariableExpenseSheets& sheets = *vm->sheets();
    vm->setTitleFocused(true);
    sheets.openCategorySheet();
    EXPECT_TRUE(sheets.showingCategorySheet());
    // Opening the sheet takes the focus away from the title field.
    EXPECT_FALSE(vm->isTitleFocused());
    // The form is an expense, so only the two expense categories are listed.
    EXPECT_EQ(sheets.categoryOptions().size(), 2);
    sheets.chooseNoCategory();
    EXPECT_EQ(vm->selectedCategory(), nullptr);
    EXPECT_FALSE(sheets.showingCategorySheet());

    // A new category, made while the form is an income: selected once its editor saved it.
    vm->setMovementType(TransactionType::income);
    // The selection was cleared before the change to income, so it is still empty and a later
    // selection can only come from the category editor.
    sheets.openCategorySheet();
    sheets.openNewCategory();
    EXPECT_EQ(sheets.newCategoryType(), QStringLiteral("Ingreso"));
    // The id matches no category, so nothing is selected and the list stays open, unlike after a
    // successful save.
    sheets.categoryEditorSaved(Text::newUuidString()); // a save that did not happen
    EXPECT_EQ(vm->selectedCategory(), nullptr);
    EXPECT_TRUE(sheets.showingCategorySheet());
    sheets.openNewCategory();
    auto* rent = add(new TransactionCategory(QStringLiteral("Rentas"), TransactionType::income));
    // Saved before the report, since the sheets look the category up by the id they are given.
    saveSetup();
    sheets.categoryEditorSaved(idOf(rent));
    EXPECT_EQ(vm->selectedCategory(), rent);
    EXPECT_FALSE(sheets.showingCategorySheet() || sheets.showingAddCategorySheet());

    // Renaming the selected category keeps it; moving it to the other type runs the rule.
    sheets.openCategorySheet();
    sheets.editCategory(idOf(rent));
    EXPECT_EQ(sheets.categoryToEdit(), idOf(rent));
    rent->name = QStringLiteral("Alquileres");
    saveSetup();
    sheets.categoryEditorSaved(idOf(rent));
    EXPECT_TRUE(sheets.categoryToEdit().isEmpty());
    EXPECT_TRUE(sheets.showingCategorySheet());
    // The chip reads the name from the selected record, so the rename shows without choosing the
    // category again.
    EXPECT_EQ(vm->categoryChip().value(QStringLiteral("name")).toString(), QStringLiteral("Alquileres"));
    sheets.editCategory(idOf(rent));
    // The selected category becomes an expense while the form is an income, so the report must
    // replace it with the first income category by name.
    rent->setType(TransactionType::expense);
    saveSetup();
    sheets.categoryEditorSaved(idOf(rent));
    EXPECT_EQ(vm->selectedCategory(), freelance) << "never a category of the other type";

    // Deleting the selected category: the form lets go of it.
    const QString freelanceId = idOf(freelance);
    sheets.editCategory(freelanceId);
    // The id text was taken before this removal, so the report below does not have to read a
    // deleted record.
    context().remove(freelance);
    saveSetup();
    sheets.categoryEditorDeleted(freelanceId);
    EXPECT_TRUE(sheets.categoryToEdit().isEmpty());
    EXPECT_EQ(vm->selectedCategory(), nullptr);
    // Gone without a report, the save still writes no link to it.
    vm->setSelectedCategory(salary);
    // This time no report follows, so the form still has the removed category selected; save has
    // to notice that itself and store no link.
    context().remove(salary);
    saveSetup();
    ASSERT_TRUE(vm->save());
    EXPECT_FALSE(stored().first()->category);
}

// Deleting takes two steps, a request that asks and a confirmation that acts, and a failed save
// must bring the record back.
TEST_F(AddVariableExpenseTest, DeleteAsksFirstAndRollsBackAFailedSave)
{
    auto* v = forecast({ .name = QStringLiteral("Internet"), .estimatedMonthlyAmount = 500 });
    AddVariableExpenseViewModel fresh(context(), settings);
    ServicesLookup::hand(fresh, engine);
    // This form has no record behind it, so the request is ignored and no question appears.
    fresh.requestDelete();
    EXPECT_FALSE(fresh.showingDeleteConfirmation()) << "nothing to delete in a new editor";

    AddVariableExpenseViewModel vm(context(), settings, v);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    vm.requestDelete();
    EXPECT_TRUE(vm.showingDeleteConfirmation());
    EXPECT_EQ(vm.deleteConfirmationMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar 'Internet'? Esta acción no se puede deshacer."));
    vm.cancelDelete();
    EXPECT_FALSE(vm.showingDeleteConfirmation());
    EXPECT_EQ(stored().size(), 1);

    // Repeats the deletion on a read-only store. The record and the editor must both be made anew
    // for the reopened context.
    reopenReadOnly();
    VariableRecurringExpense* again = context().fetch<VariableRecurringExpense>().first();
    AddVariableExpenseViewModel failing(context(), settings, again);
    ServicesLookup::hand(failing, engine);
    failing.onAppear();
    failing.requestDelete();
    // A failed deletion leaves the editor open with a message, so the user can try again or
    // cancel.
    EXPECT_FALSE(failing.confirmDelete());
    EXPECT_FALSE(failing.isDismissed());
    EXPECT_FALSE(failing.errorMessage().isEmpty());
    EXPECT_EQ(context().fetch<VariableRecurringExpense>().size(), 1) << "the record is back in the context";
    EXPECT_EQ(dataChanges, 0);

    // Writable again: the same steps must now delete the record and close the editor.
    open(true);
    VariableRecurringExpense* writable = context().fetch<VariableRecurringExpense>().first();
    AddVariableExpenseViewModel deleting(context(), settings, writable);
    ServicesLookup::hand(deleting, engine);
    deleting.onAppear();
    deleting.requestDelete();
    EXPECT_TRUE(deleting.confirmDelete());
    EXPECT_TRUE(deleting.isDismissed());
    EXPECT_TRUE(stored().isEmpty());
    // Only the deletion that reached the store was announced; the failed one added nothing.
    EXPECT_EQ(dataChanges, 1);
}

// The chip names days near today in words and others by day and month. The submenu and the title's
// focus are also checked together.
TEST_F(AddVariableExpenseTest, StartDateChipAndSubmenu)
{
    const Date now = Date::now();
    const Calendar calendar = Calendar::current();
    auto vm = filled();
    // The switch is off, so the chip says there is no date although the form holds one ready.
    EXPECT_EQ(vm->startDateChipText(), QStringLiteral("Sin fecha límite"));
    vm->setHasStartDate(true);
    // Today is given as the start of the day and not as the present moment, which shows that days
    // are compared and not instants.
    const struct {
        Date date;
        const char* text;
    } cases[] = {
        { calendar.startOfDay(now), "Hoy" },
        { calendar.addingDays(-1, now), "Ayer" },
        { calendar.addingDays(1, now), "Mañana" },
        { at(2026, 3, 3), "3 Mar" },
    };
    for (const auto& c : cases) {
        vm->setStartDate(c.date);
        // Only the beginning is compared, so the check does not depend on what may follow the day.
        EXPECT_TRUE(vm->startDateChipText().startsWith(QString::fromUtf8(c.text))) << vm->startDateChipText().toStdString();
    }

    vm->setTitleFocused(true);
    // Opening the submenu takes the focus from the title; a second call closes it again.
    vm->toggleDateSubmenu();
    EXPECT_EQ(vm->activeSubmenuName(), QStringLiteral("date"));
    EXPECT_FALSE(vm->isTitleFocused());
    vm->toggleDateSubmenu();
    EXPECT_TRUE(vm->activeSubmenuName().isEmpty());
    vm->toggleDateSubmenu();
    // The focus is given back while the submenu is open, so the check below can show that closing
    // does not take it away.
    vm->setTitleFocused(true);
    vm->closeSubmenu();
    EXPECT_TRUE(vm->activeSubmenuName().isEmpty());
    EXPECT_TRUE(vm->isTitleFocused()) << "the close button leaves the focus alone";
}

// In light appearance the scheme depends on how bright the theme colour is, and the switch lies
// somewhere between 0.56 and 0.67. Dark appearance gives the dark scheme for the same bright
// colour.
TEST_F(AddVariableExpenseTest, ForcedSchemeFollowsTheThemeColoursLuminance)
{
    const struct {
        bool dark;
        TransactionType type;
        FinanceAccount* account;
        const char* scheme;
    } cases[] = {
        { false, TransactionType::expense, nullptr, "light" }, // "#FF9F0A" set below: about 0.67
        { false, TransactionType::income, nullptr, "dark" },   // "#34C759": about 0.56
        { false, TransactionType::expense, usd, "dark" },      // "#0A84FF"
        { true, TransactionType::expense, nullptr, "dark" },
    };
    // Only the expense rows without an account use this setting: an income has its own green, and
    // an account brings its own colour.
    settings.setAppThemeColor(QStringLiteral("#FF9F0A"));
    for (const auto& c : cases) {
        auto vm = filled();
        vm->setSelectedAccount(c.account);
        vm->setMovementType(c.type);
        VariableExpenseBackground& look = *vm->background();
        look.setDarkAppearance(c.dark);
        EXPECT_EQ(look.effectiveForegroundSchemeName(), QString::fromLatin1(c.scheme)) << look.themeHex().toStdString();
        // In dark appearance the base turns black and the theme colour moves to a layer at 0.35;
        // in light appearance it is the base itself and the layer is off.
        EXPECT_EQ(look.baseColor(), c.dark ? QColor(Qt::black) : look.themeColor());
        EXPECT_DOUBLE_EQ(look.themeLayerOpacity(), c.dark ? 0.35 : 0.0);
    }
    // Unset, the theme colour is the default green here too.
    settings.reset(AppSettings::Key::appThemeColor);
    // Built after the reset, with the account cleared, as the account's colour would otherwise
    // come before the theme's.
    auto vm = filled();
    vm->setSelectedAccount(nullptr);
    EXPECT_EQ(vm->themeHex(), QStringLiteral("#34C759"));
}

// The sheen starts from fixed end points and slides sideways with the device's roll. How strong it
// is depends on light or dark appearance.
TEST_F(AddVariableExpenseTest, SheenFollowsTheRoll)
{
    auto vm = filled();
    VariableExpenseBackground& look = *vm->background();
    EXPECT_EQ(look.sheenStart(), QPointF(-0.7, 0.2));
    EXPECT_EQ(look.sheenEnd(), QPointF(1.7, 0.8));
    const QVariantList stops = look.sheenStops();
    ASSERT_EQ(stops.size(), 7);
    // A small tolerance is needed because QColor keeps its channels as integers, so an alpha of
    // 0.14 does not come back exactly.
    EXPECT_NEAR(stops[3].toMap().value(QStringLiteral("color")).value<QColor>().alphaF(), 0.14, 1e-3);
    look.setDarkAppearance(true);
    EXPECT_NEAR(look.sheenStops()[6].toMap().value(QStringLiteral("color")).value<QColor>().alphaF(), 0.08, 1e-3);

    MotionObserver& motion = *vm->motionObserver();
    // The sensor is made available, the app active and the observer started before the first
    // sample is fed in.
    motion.setDeviceMotionAvailable(true);
    motion.applicationActiveChanged(true);
    motion.start();
    for (int i = 0; i < 5; ++i)
        motion.applySample(0.5, 0.7, 0, -1);
    // A hard stop, because the numbers below rest on a roll of 0.5.
    ASSERT_DOUBLE_EQ(motion.roll(), 0.5);
    // Both end points move by the same 0.8, from -0.7 to 0.1 and from 1.7 to 2.5, so the sheen
    // keeps its width. That is 1.6 times the roll of 0.5, and tiltX gives the same 0.8.
    EXPECT_NEAR(look.sheenStart().x(), 0.1, 1e-9);
    EXPECT_NEAR(look.sheenEnd().x(), 2.5, 1e-9);
    EXPECT_NEAR(look.tiltX(), 0.8, 1e-9);
    EXPECT_NEAR(look.tiltY(), 0.0, 1e-9);
}

} // namespace
