/*
 * Runs the budget editor's view model against a store and checks what the form shows, what it
 * accepts and what a save or delete leaves in the records. The tests put categories, budgets and
 * transactions in the fixture's context, open an editor over that same context, act on it as the
 * screen would and then read the records back. Setup is saved before an editor opens, so a later
 * check for pending changes speaks only of what the editor did. An editor is opened first and told
 * to appear second, because several defaults are filled in only on appearance. The counters
 * dataChanges and donations show whether an action got as far as a finished save or delete.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Intents/FinanceIntentDonationManager.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Support/FormatLocale.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Record builders and an opener for the tests below. The defaults are part of the expectations: a
// category made with a name alone is an expense, coloured #34C759, with the icon 🍔, and some tests
// tell a category's own look from its budget's by those values.
class AddBudgetTest : public BudgetsAndRecurringFixture {
protected:
    TransactionCategory* category(const QString& name, TransactionType type = TransactionType::expense,
        const QString& color = QStringLiteral("#34C759"), const QString& icon = QStringLiteral("🍔"))
    {
        return add(new TransactionCategory(name, type, color, icon));
    }
    // Without an account the movement goes to the peso account, so its amount counts unconverted
    // in the MXN totals. A null category is allowed and gives an uncategorised movement.
    FinanceTransaction* spend(TransactionCategory* c, double amount, Date date, TransactionType type = TransactionType::expense,
        FinanceAccount* account = nullptr)
    {
        return add(new FinanceTransaction(QStringLiteral("Gasto"), amount, date, type, c, account ? account : pesos));
    }
    // Returns the editor before its appearance, so a test that needs the defaults filled in must
    // call appear itself.
    std::unique_ptr<AddBudgetViewModel> open(AddBudgetInputs inputs = {})
    {
        // Has to come before the editor is made: otherwise the setup's own records would still be
        // pending, and the tests that expect hasChanges to be false after a refusal or a dismissal
        // would fail.
        saveSetup();
        auto made = std::make_unique<AddBudgetViewModel>(context(), std::move(inputs));
        ServicesLookup::hand(*made, engine);
        return made;
    }
    // Fetches anew on each call, so the count reflects records added or removed since the last
    // one.
    QList<Budget*> budgets() { return context().fetch<Budget>(); }
    QList<TransactionCategory*> categories() { return context().fetch<TransactionCategory>(); }
};

TEST_F(AddBudgetTest, InitialTextsFollowTheOpenersPrecedence)
{
    // A set budgetLimit means the editor opens on a budget with that limit; an empty one means it
    // opens on a category alone.
    struct Case {
        std::optional<double> budgetLimit;
        std::optional<double> initialLimit;
        QString text;
    };
    // A whole limit prints bare and any other with two decimals: 1500 gives 1500, and 1500.5 gives
    // 1500.50. The choice is made before rounding, so 99.999 gives 100.00 and not 100. With both
    // limits set, 150 in the budget and 200 from the opener, the opener's wins. With neither, the
    // field stays empty instead of showing 0.
    const QList<Case> cases {
        { 1500, std::nullopt, QStringLiteral("1500") },
        { 1500.5, std::nullopt, QStringLiteral("1500.50") },
        { 0.1, std::nullopt, QStringLiteral("0.10") },
        { 150, 200, QStringLiteral("200") },
        { std::nullopt, 99.999, QStringLiteral("100.00") },
        { std::nullopt, std::nullopt, QString() },
    };
    // Records pile up from round to round, so by the last case six categories are called Comida.
    // Comparing selectedCategory with this round's pointer therefore proves that the editor holds
    // the very record it was given, not another of the same name.
    for (const Case& c : cases) {
        TransactionCategory* food = category(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF3B30"));
        Budget* budget = c.budgetLimit ? add(new Budget(food, *c.budgetLimit, QStringLiteral("#0F52BA"), QStringLiteral("🍕"))) : nullptr;
        // The category is passed only when there is no budget, so in the first four cases name and
        // selection must come through the budget's own category.
        auto vm = open({ budget, budget ? nullptr : food, c.initialLimit, {} });
        EXPECT_EQ(vm->amountString(), c.text);
        EXPECT_EQ(vm->name(), QStringLiteral("Comida"));
        // A budget gives the colour and icon; a category alone gives its own.
        EXPECT_EQ(vm->colorHex(), budget ? QStringLiteral("#0F52BA") : QStringLiteral("#FF3B30"));
        EXPECT_EQ(vm->icon(), budget ? QStringLiteral("🍕") : QStringLiteral("🍔"));
        EXPECT_EQ(vm->selectedCategory(), food);
    }
}

TEST_F(AddBudgetTest, AppearanceStartsOnTheFirstOfferedCategoryWithAnEmojiIcon)
{
    {
        // The store is still empty here: appearance finds no category to pick, and the one thing
        // it changes is the icon, from a symbol name to an emoji.
        auto vm = open();
        EXPECT_EQ(vm->colorHex(), QStringLiteral("#FF9F0A"));
        EXPECT_EQ(vm->icon(), QStringLiteral("chart.pie.fill"));
        vm->appear();
        EXPECT_EQ(vm->name(), QString());
        EXPECT_EQ(vm->amountString(), QString());
        EXPECT_EQ(vm->icon(), QStringLiteral("📊"));
        EXPECT_FALSE(vm->canSave());
    }
    // Alimentos comes first by name but already has a budget, and Zapatos is income, so the first
    // category on offer is Bebidas. Its icon is a symbol name, not an emoji, so the form takes its
    // colour but shows 📊.
    TransactionCategory* a = category(QStringLiteral("Alimentos"));
    add(new Budget(a, 100));
    category(QStringLiteral("Zapatos"), TransactionType::income);
    TransactionCategory* b = category(QStringLiteral("Bebidas"), TransactionType::expense, QStringLiteral("#7A288A"), QStringLiteral("cup.and.saucer.fill"));
    auto vm = open();
    vm->appear();
    EXPECT_EQ(vm->name(), QStringLiteral("Bebidas"));
    EXPECT_EQ(vm->selectedCategory(), b);
    EXPECT_EQ(vm->colorHex(), QStringLiteral("#7A288A"));
    EXPECT_EQ(vm->icon(), QStringLiteral("📊"));
    EXPECT_EQ(vm->screenTitle(), QStringLiteral("Nuevo Presupuesto"));
    EXPECT_EQ(vm->saveButtonText(), QStringLiteral("Crear"));
}

// What the opener and the appearance fill in is no typed change; a typed limit, name or colour
// is, until it is typed back or the editor is dismissed.
TEST_F(AddBudgetTest, TypedChangesAreToldFromWhatTheFormOpenedWith)
{
    TransactionCategory* food = category(QStringLiteral("Alimentos"));
    auto vm = open({ nullptr, food, 500.0, {} });
    vm->appear();
    EXPECT_FALSE(vm->hasUnsavedChanges());
    QSignalSpy changes(vm.get(), &RecordEditorModel::formChanged);
    // Each edit runs on an editor of its own, so each must count as a change by itself rather than
    // ride on an earlier one.
    const std::function<void(AddBudgetViewModel&)> edits[] = {
        [](AddBudgetViewModel& m) { m.setAmountString(QStringLiteral("750")); },
        [](AddBudgetViewModel& m) { m.setName(QStringLiteral("Comida")); },
        [](AddBudgetViewModel& m) { m.presetTapped(QStringLiteral("#0F52BA")); },
    };
    for (const auto& edit : edits) {
        auto fresh = open({ nullptr, food, 500.0, {} });
        fresh->appear();
        edit(*fresh);
        EXPECT_TRUE(fresh->hasUnsavedChanges());
    }
    vm->setAmountString(QStringLiteral("750"));
    EXPECT_TRUE(vm->hasUnsavedChanges());
    // Asks for at least one signal, not an exact number, so the model is free to announce one edit
    // more than once.
    EXPECT_GE(changes.count(), 1);
    vm->setAmountString(QStringLiteral("500"));
    EXPECT_FALSE(vm->hasUnsavedChanges()) << "typed back to what it opened with";
    vm->setAmountString(QStringLiteral("750"));
    // Dismissed with 750 still typed against an opening 500, so it is the dismissal, not the text,
    // that ends the unsaved state.
    vm->dismiss();
    EXPECT_FALSE(vm->hasUnsavedChanges());
}

TEST_F(AddBudgetTest, OfferedCategoriesAreExpensesWithoutABudgetInNameOrder)
{
    // One category for each reason to be listed or left out: Renta and Cine have budgets, Sueldo
    // is income, and the remaining four are free expenses whose first characters fall in different
    // ranges of the code point order.
    TransactionCategory* taken = category(QStringLiteral("Renta"));
    TransactionCategory* edited = category(QStringLiteral("Cine"));
    category(QStringLiteral("Sueldo"), TransactionType::income);
    TransactionCategory* free1 = category(QStringLiteral("zoológico"));
    TransactionCategory* free2 = category(QStringLiteral("Agua"));
    TransactionCategory* emoji = category(QStringLiteral("😀 Fiestas"));
    TransactionCategory* accented = category(QStringLiteral("Álbumes"));
    add(new Budget(taken, 100));
    Budget* budget = add(new Budget(edited, 50));
    const auto names = [](const QList<TransactionCategory*>& list) {
        QStringList out;
        for (const TransactionCategory* c : list)
            out.append(c->name);
        return out;
    };
    // Code point order: capitals, then lower case, then accented letters, then emoji.
    auto vm = open();
    EXPECT_EQ(names(vm->availableCategories()), QStringList({ free2->name, free1->name, accented->name, emoji->name }));
    // While editing, all six expense categories are listed, Cine and Renta included though both
    // have budgets. Sueldo stays out, being income.
    auto editing = open({ budget, taken, std::nullopt, {} });
    EXPECT_EQ(names(editing->availableCategories()),
        QStringList({ free2->name, edited->name, taken->name, free1->name, accented->name, emoji->name }));

    // The list follows the store.
    add(new Budget(free2, 10));
    // The editor opened earlier is asked again after this save, without being reopened: Agua now
    // has a budget and must be gone from its list.
    saveSetup();
    EXPECT_EQ(names(vm->availableCategories()), QStringList({ free1->name, accented->name, emoji->name }));
}

TEST_F(AddBudgetTest, MonthSpendingCountsTheCategorysExpensesInTheBaseCurrency)
{
    // The fixture's current month is June 2026. What counts is 100 + 40 + 1 - 15 + 100 = 226, with
    // the first and last minutes of the month inside. Each movement that must be left out is 999,
    // so a single one slipping in would change the total unmistakably.
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* other = category(QStringLiteral("Otra comida"));
    Budget* budget = add(new Budget(food, 1000));
    spend(food, 100, at(2026, 6, 15, 9));
    spend(food, 40, at(2026, 6, 1, 0, 0));
    spend(food, 1, at(2026, 6, 30, 23, 59));
    spend(food, -15, at(2026, 6, 3));                        // a refund lowers the figure
    spend(food, 5, at(2026, 6, 10), TransactionType::expense, dollars); // 100 MXN
    spend(food, 999, at(2025, 6, 15));                       // same month, last year
    spend(food, 999, at(2026, 5, 31, 23, 59));               // previous month
    spend(food, 999, at(2026, 7, 1));                        // next month
    spend(food, 999, at(2026, 6, 12), TransactionType::income);
    spend(food, 999, at(2026, 6, 12), TransactionType::transfer);
    spend(nullptr, 999, at(2026, 6, 12));
    spend(other, 999, at(2026, 6, 12));
    auto vm = open({ budget, nullptr, std::nullopt, {} });
    EXPECT_DOUBLE_EQ(vm->currentMonthSpent(), 226);
    EXPECT_EQ(vm->spentText(), QStringLiteral("Gastado este mes: ") + Currency::format(226, QStringLiteral("MXN")));

    // Another selection, then none.
    vm->setName(QStringLiteral("otra COMIDA "));
    // The typed name selects the other category despite its case and trailing blank, and the
    // figure moves with the selection: the 999 is that category's single movement.
    EXPECT_DOUBLE_EQ(vm->currentMonthSpent(), 999);
    auto fresh = open();
    EXPECT_DOUBLE_EQ(fresh->currentMonthSpent(), 0);
    EXPECT_EQ(fresh->spentText(), QString());

    // A new budget never shows the line; nothing spent shows none either.
    auto creating = open({ nullptr, food, std::nullopt, {} });
    // The amount is known even for a new budget; it is only the line of text that is held back.
    EXPECT_GT(creating->currentMonthSpent(), 0);
    EXPECT_EQ(creating->spentText(), QString());
}

TEST_F(AddBudgetTest, NameMatchingTakesTheCategorysColourAndIcon)
{
    TransactionCategory* rent = category(QStringLiteral("Renta"), TransactionType::expense, QStringLiteral("#1A365D"), QStringLiteral("🏠"));
    // With its budget, Renta is not among the offered categories, so appearance selects nothing.
    // Typing its name must still find it: the lookup by name is wider than the list on offer.
    add(new Budget(rent, 100));
    auto vm = open();
    vm->appear();
    vm->setName(QStringLiteral("  rENTA\n"));
    EXPECT_EQ(vm->selectedCategory(), rent);
    EXPECT_EQ(vm->colorHex(), QStringLiteral("#1A365D"));
    EXPECT_EQ(vm->icon(), QStringLiteral("🏠"));
    // A name that matches nothing does not clear the selection; the last matched category and its
    // colour stay.
    vm->setName(QStringLiteral("Nada parecido"));
    EXPECT_EQ(vm->selectedCategory(), rent);
    EXPECT_EQ(vm->colorHex(), QStringLiteral("#1A365D"));
    // A typed name finds its category whatever its case and accents, precomposed or not.
    TransactionCategory* coffee = category(QStringLiteral("Café"), TransactionType::expense, QStringLiteral("#6F4E37"), QStringLiteral("☕"));
    // Saved while the editor is open, so the matches below also show that categories added after
    // opening are found.
    saveSetup();
    // The third spelling is a plain e followed by a combining accent, two code points where the
    // stored é is one, so a comparison of raw strings would miss it.
    for (const char* typed : { "cafe", "CAFÉ", "Cafe\u0301", " café " }) {
        vm->setName(QStringLiteral("Nada parecido"));
        vm->setName(QString::fromUtf8(typed));
        EXPECT_EQ(vm->selectedCategory(), coffee) << typed;
    }

    // Suggestions show only while the name is focused; a chip fills the form and unfocuses.
    TransactionCategory* gym = category(QStringLiteral("Gimnasio"), TransactionType::expense, QStringLiteral("#00A896"), QStringLiteral("🏋️"));
    // Besides letting the open editor find the new category, this leaves nothing pending, which
    // the hasChanges check at the end depends on.
    saveSetup();
    EXPECT_FALSE(vm->showsSuggestions());
    vm->setNameFocused(true);
    EXPECT_TRUE(vm->showsSuggestions());
    vm->suggestionTapped(Text::uuidString(gym->id));
    EXPECT_EQ(vm->name(), QStringLiteral("Gimnasio"));
    EXPECT_EQ(vm->selectedCategory(), gym);
    EXPECT_EQ(vm->colorHex(), QStringLiteral("#00A896"));
    EXPECT_FALSE(vm->isNameFocused());
    EXPECT_FALSE(vm->showsSuggestions());
    // Nothing reached the store.
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(AddBudgetTest, ControlsMoveFocusPickerAndKeyboards)
{
    auto vm = open();
    vm->setNameFocused(true);
    vm->colorDotTapped();
    EXPECT_FALSE(vm->isNameFocused());
    EXPECT_TRUE(vm->isColorPickerExpanded());
    vm->setNameFocused(true);
    // The currency button closes the colour picker but leaves the name focused, unlike the colour
    // dot and the icon, which take the focus away.
    vm->currencyTapped();
    EXPECT_TRUE(vm->isNameFocused());
    EXPECT_FALSE(vm->isColorPickerExpanded());
    EXPECT_TRUE(vm->showingCurrencyPicker());
    vm->iconTapped();
    EXPECT_FALSE(vm->isNameFocused());
    EXPECT_TRUE(vm->isEmojiKeyboardPresented());
    // A second pick replaces the first, so the icon stays a single emoji. Text that is not an
    // emoji is refused and leaves the last pick in place, and the keyboard stays up throughout.
    EXPECT_TRUE(vm->pickEmoji(QStringLiteral("🚗")));
    EXPECT_TRUE(vm->pickEmoji(QStringLiteral("🚕")));
    EXPECT_FALSE(vm->pickEmoji(QStringLiteral("abc")));
    EXPECT_EQ(vm->icon(), QStringLiteral("🚕"));
    EXPECT_TRUE(vm->isEmojiKeyboardPresented());

    // Presets: none marked for the fallback colour, then exactly the picked one (any case).
    const auto selected = [&vm] {
        // Collects the hex of every palette entry flagged as selected, so a second marked entry
        // would show up as well as a missing one.
        QStringList out;
        for (const QVariant& v : vm->palette())
            if (v.toMap().value(QStringLiteral("selected")).toBool())
                out.append(v.toMap().value(QStringLiteral("hex")).toString());
        return out;
    };
    EXPECT_EQ(vm->palette().size(), 18);
    EXPECT_TRUE(selected().isEmpty());
    // Opens the picker again so that the tap on a preset can be seen to close it.
    vm->colorDotTapped();
    vm->presetTapped(QStringLiteral("#7A288A"));
    EXPECT_EQ(selected(), QStringList({ QStringLiteral("#7A288A") }));
    EXPECT_FALSE(vm->isColorPickerExpanded());
    // The delete alert exists only while editing.
    vm->setShowingDeleteAlert(true);
    EXPECT_FALSE(vm->showingDeleteAlert());
}

TEST_F(AddBudgetTest, SaveRuleAndLimitReadingPerLocale)
{
    struct Case {
        const char* locale;
        QString name;
        QString text;
        bool canSave;
        double limit;
    };
    // The same text can mean different limits: 1.500 is 1.5 in es_MX, where the point marks
    // decimals, and 1500 in es_ES, where it groups thousands. Zero is a valid limit, and text that
    // is no number is saved as 0, while an empty field, a negative number or a blank name blocks
    // the save. The limit column is not read when canSave is false.
    const QList<Case> cases {
        { "es_MX", QStringLiteral("Comida"), QStringLiteral("1,500.50"), true, 1500.5 },
        { "es_MX", QStringLiteral("Comida"), QStringLiteral("1.500"), true, 1.5 },
        { "es_ES", QStringLiteral("Comida"), QStringLiteral("1.500"), true, 1500 },
        { "es_ES", QStringLiteral("Comida"), QStringLiteral("1.500,25"), true, 1500.25 },
        { "en_US", QStringLiteral("Comida"), QStringLiteral("2,000"), true, 2000 },
        { "en_US", QStringLiteral("Comida"), QStringLiteral("0"), true, 0 },
        { "en_US", QStringLiteral("Comida"), QStringLiteral("abc"), true, 0 },
        { "en_US", QStringLiteral("Comida"), QStringLiteral("-5"), false, 0 },
        { "en_US", QStringLiteral("Comida"), QString(), false, 0 },
        { "en_US", QStringLiteral(" \n "), QStringLiteral("100"), false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text.toStdString());
        // Made before the editor and kept to the end of the round, so the text is judged and saved
        // under one locale.
        testing_support::FormatLocale locale(c.locale);
        // Only budgets are cleared, so that each round can expect exactly one after a save or none
        // after a refusal. The Comida category made by the first save stays and is reused by the
        // later rounds.
        for (Budget* b : budgets())
            context().remove(b);
        auto vm = open();
        vm->setName(c.name);
        vm->setAmountString(c.text);
        EXPECT_EQ(vm->canSave(), c.canSave);
        // Saving repeats the rule instead of trusting the button's state: called on an invalid
        // form, it returns false and writes nothing.
        EXPECT_EQ(vm->saveBudget(), c.canSave);
        if (c.canSave) {
            ASSERT_EQ(budgets().size(), 1);
            EXPECT_DOUBLE_EQ(budgets().first()->monthlyLimit, c.limit);
            EXPECT_TRUE(vm->isDismissed());
        } else {
            EXPECT_TRUE(budgets().isEmpty());
            EXPECT_FALSE(vm->isDismissed());
        }
    }
}

TEST_F(AddBudgetTest, SavingFindsRenamesOrCreatesTheCategory)
{
    TransactionCategory* food = category(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#34C759"), QStringLiteral("🍔"));
    TransactionCategory* salary = category(QStringLiteral("Sueldo"), TransactionType::income);
    TransactionCategory* rent = category(QStringLiteral("Renta"));
    Budget* rentBudget = add(new Budget(rent, 5000));

    // Another letter case and blanks: the category is reused and takes the typed form.
    {
        auto vm = open();
        vm->setName(QStringLiteral("  COMIDA  "));
        vm->presetTapped(QStringLiteral("#FF3B30"));
        vm->setAmountString(QStringLiteral("800"));
        ASSERT_TRUE(vm->saveBudget());
        // The category takes the typed spelling without its outer blanks but keeps its own colour;
        // the preset picked in the form goes to the budget alone.
        EXPECT_EQ(food->name, QStringLiteral("COMIDA"));
        EXPECT_EQ(food->colorHex, QStringLiteral("#34C759"));
        ASSERT_EQ(food->budgets.items().size(), 1);
        EXPECT_EQ(food->budgets.items().first()->colorHex, QStringLiteral("#FF3B30"));
    }
    // An income category binds the budget unchanged in type.
    {
        auto vm = open();
        vm->setName(QStringLiteral("sueldo"));
        vm->setAmountString(QStringLiteral("10"));
        ASSERT_TRUE(vm->saveBudget());
        EXPECT_EQ(salary->type(), TransactionType::income);
        EXPECT_EQ(salary->budgets.items().size(), 1);
    }
    // A new budget for a category that has one updates it: still one budget.
    {
        auto vm = open();
        vm->setName(QStringLiteral("Renta"));
        vm->pickEmoji(QStringLiteral("🏠"));
        vm->setAmountString(QStringLiteral("6000"));
        ASSERT_TRUE(vm->saveBudget());
        EXPECT_EQ(rent->budgets.items().size(), 1);
        // Read through the pointer taken before the save: the existing record went from 5000 to
        // 6000, so it was updated in place and not replaced.
        EXPECT_DOUBLE_EQ(rentBudget->monthlyLimit, 6000);
        EXPECT_EQ(rentBudget->icon, QStringLiteral("🏠"));
    }
    // A name nobody has: a new expense category with the form's colour and icon.
    {
        const qsizetype before = categories().size();
        auto vm = open();
        vm->setName(QStringLiteral(" Viajes "));
        vm->presetTapped(QStringLiteral("#00A4E4"));
        vm->pickEmoji(QStringLiteral("✈️"));
        vm->setAmountString(QStringLiteral("0"));
        ASSERT_TRUE(vm->saveBudget());
        ASSERT_EQ(categories().size(), before + 1);
        // Takes the last record fetched as the new one, so this relies on the fetch listing the
        // newest category at the end.
        const TransactionCategory* trips = categories().last();
        EXPECT_EQ(trips->name, QStringLiteral("Viajes"));
        EXPECT_EQ(trips->type(), TransactionType::expense);
        EXPECT_EQ(trips->colorHex, QStringLiteral("#00A4E4"));
        EXPECT_EQ(trips->icon, QStringLiteral("✈️"));
        ASSERT_EQ(trips->budgets.items().size(), 1);
        EXPECT_DOUBLE_EQ(trips->budgets.items().first()->monthlyLimit, 0);
    }
    // Editing with a name nobody has renames the budget's category in place.
    {
        const qsizetype before = categories().size();
        auto vm = open({ rentBudget, nullptr, std::nullopt, {} });
        vm->appear();
        vm->setName(QStringLiteral("Hipoteca"));
        ASSERT_TRUE(vm->saveBudget());
        EXPECT_EQ(categories().size(), before);
        EXPECT_EQ(rent->name, QStringLiteral("Hipoteca"));
        // Renta was made with the helper's 🍔; by now the category carries the 🏠 that was picked
        // for its budget.
        EXPECT_EQ(rent->icon, QStringLiteral("🏠"));
        EXPECT_EQ(rentBudget->category.get(), rent);
    }
    ASSERT_FALSE(context().hasChanges());
    // Every save was written, the hook ran and each saved budget was donated once.
    auto second = freshContext();
    // Read through a second context, so the count comes from the store and not from objects in
    // memory. Five saves leave four budgets because two of them, the update and the rename, went
    // to the same one.
    EXPECT_EQ(second->fetch<Budget>().size(), 4);
    EXPECT_EQ(dataChanges, 5);
    EXPECT_EQ(donations.donations().size(), 5);
}

// A new budget for a taken category updates the one already there, but moving an existing budget
// onto it would leave that category with two, so the editor reports an error instead.
TEST_F(AddBudgetTest, EditingOntoACategoryWithItsOwnBudgetIsRefused)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* rent = category(QStringLiteral("Renta"));
    Budget* foodBudget = add(new Budget(food, 100));
    Budget* rentBudget = add(new Budget(rent, 200));
    auto vm = open({ foodBudget, nullptr, std::nullopt, {} });
    vm->appear();
    vm->setName(QStringLiteral("renta"));
    vm->setAmountString(QStringLiteral("300"));
    EXPECT_FALSE(vm->saveBudget());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_FALSE(vm->isDismissed());
    // The refusal must leave nothing pending in the shared context, or the next save made for any
    // other reason would write half of this edit.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(foodBudget->category.get(), food);
    EXPECT_EQ(rent->name, QStringLiteral("Renta"));
    EXPECT_DOUBLE_EQ(rentBudget->monthlyLimit, 200);
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(AddBudgetTest, AnUntouchedLimitKeepsItsPrecision)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    Budget* saved = nullptr;
    // The callback keeps the address of the saved budget so that the stored limit can be compared
    // with the one handed in.
    auto vm = open({ nullptr, food, 1234.5678, [&saved](Budget& b) { saved = &b; } });
    EXPECT_EQ(vm->amountString(), QStringLiteral("1234.57"));
    ASSERT_TRUE(vm->saveBudget());
    ASSERT_NE(saved, nullptr);
    // The field shows 1234.57, yet the full value is stored: text nobody touched must not be read
    // back as the limit, or each save would round it.
    EXPECT_DOUBLE_EQ(saved->monthlyLimit, 1234.5678);
}

TEST_F(AddBudgetTest, AFailedSaveRollsBackAndKeepsTheEditorOpen)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    add(new Budget(food, 100));
    reopenReadOnly();
    // Fetched again because the reopened store has its own context; records from before the
    // reopening are not used past this point.
    Budget* budget = context().fetch<Budget>().first();
    int callbacks = 0;
    // Built by hand instead of through open, which would first save the setup, and this store
    // takes no writes.
    auto vm = std::make_unique<AddBudgetViewModel>(context(), AddBudgetInputs { budget, nullptr, std::nullopt, [&callbacks](Budget&) { ++callbacks; } });
    ServicesLookup::hand(*vm, engine);
    vm->appear();
    vm->setName(QStringLiteral("Supermercado"));
    vm->setAmountString(QStringLiteral("900"));
    EXPECT_FALSE(vm->saveBudget());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_TRUE(donations.donations().isEmpty());
    EXPECT_FALSE(context().hasChanges());
    // The check is on the object in memory: after the failed write it must read Comida and 100
    // again, not the typed Supermercado and 900.
    EXPECT_EQ(budget->category->name, QStringLiteral("Comida"));
    EXPECT_DOUBLE_EQ(budget->monthlyLimit, 100);

    // A new budget's inserted records leave with the rollback.
    auto creating = std::make_unique<AddBudgetViewModel>(context());
    ServicesLookup::hand(*creating, engine);
    creating->setName(QStringLiteral("Nueva"));
    creating->setAmountString(QStringLiteral("5"));
    EXPECT_FALSE(creating->saveBudget());
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 1);
    EXPECT_EQ(context().fetch<Budget>().size(), 1);

    // The same for a delete.
    vm->setShowingDeleteAlert(true);
    // The editor whose save failed is used again here, so a failure must leave it able to take
    // further actions. The alert opens because it is editing a budget.
    EXPECT_TRUE(vm->showingDeleteAlert());
    EXPECT_FALSE(vm->deleteBudget());
    // A failed delete closes the alert but not the editor.
    EXPECT_FALSE(vm->showingDeleteAlert());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_EQ(context().fetch<Budget>().size(), 1);
}

TEST_F(AddBudgetTest, DeletingKeepsTheCategoryAndClosingUnsavedWritesNothing)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    Budget* budget = add(new Budget(food, 100));
    {
        auto vm = open({ budget, nullptr, std::nullopt, {} });
        vm->appear();
        vm->setName(QStringLiteral("Otra"));
        vm->setAmountString(QStringLiteral("1"));
        vm->presetTapped(QStringLiteral("#191919"));
        QSignalSpy dismissed(vm.get(), &AddBudgetViewModel::dismissRequested);
        // Name, limit and colour have all been typed over by now, and the dismissal is announced
        // exactly once. None of the edits may reach the records, because they live in the form
        // until a save.
        vm->dismiss();
        EXPECT_EQ(dismissed.size(), 1);
        EXPECT_FALSE(context().hasChanges());
        EXPECT_EQ(food->name, QStringLiteral("Comida"));
    }
    auto vm = open({ budget, nullptr, std::nullopt, {} });
    EXPECT_EQ(vm->screenTitle(), QStringLiteral("Editar Presupuesto"));
    EXPECT_EQ(vm->saveButtonText(), QStringLiteral("Guardar"));
    ASSERT_TRUE(vm->deleteBudget());
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_TRUE(context().fetch<Budget>().isEmpty());
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 1);
    // The single change is the delete: neither the saved setup nor the dismissed edit counts, and
    // a delete donates nothing.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(donations.donations().isEmpty());
}

} // namespace
