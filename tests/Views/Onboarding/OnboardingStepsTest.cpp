/*
 * Drives the accounts step and the commitments step of onboarding through their view models, with
 * no screen involved. A test seeds models in the fixture's context, saves, hands the step its
 * services, then taps and reads back rows, titles and editor presets. An editor opened by a step
 * saves into the store and closes its own sheet, after which the step's list and count must
 * already show the new record. Checks through a fresh context tell what was really saved from what
 * is only pending in the shared one. The language and the masking hook outlive a single step
 * object, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Onboarding/OnboardingFixture.h"
#include "Views/Onboarding/OnboardingStep3AccountsViewModel.h"
#include "Views/Onboarding/OnboardingStep5RecurringViewModel.h"

namespace {

// The builders put objects into the fixture's context and hand back the pointer, so a test can go
// on setting fields on it. They don't save: a test that wants its seeds stored calls
// context().save() once everything is set.
class OnboardingSteps : public OnboardingFixture {
protected:
    FinanceAccount* account(const QString& name, AccountType type, double opening = 0)
    {
        return add(new FinanceAccount(name, type, opening));
    }
    TransactionCategory* category(const QString& name, TransactionType type)
    {
        return add(new TransactionCategory(name, type));
    }
    FinanceTransaction* movement(const QString& title, double amount, Date date, bool fixed, TransactionType type = TransactionType::expense)
    {
        // Starts from a blank movement and sets only these five values, so account, category, end
        // date and frequency keep the model's defaults unless the test sets them.
        auto* t = new FinanceTransaction();
        t->title = title;
        t->totalAmount = amount;
        t->date = date;
        t->isFixed = fixed;
        t->setType(type);
        return add(t);
    }
    static QStringList names(const QList<FinanceAccount*>& accounts)
    {
        QStringList out;
        for (const FinanceAccount* a : accounts)
            out.append(a->name);
        return out;
    }
    static QStringList titles(const QList<FinanceTransaction*>& movements)
    {
        QStringList out;
        for (const FinanceTransaction* t : movements)
            out.append(t->title);
        return out;
    }
    // Both counts read through a new context, so an object that was merely inserted in context()
    // and never saved is not counted.
    int storedCategories() { return int(freshContext()->fetch<TransactionCategory>().size()); }
    int storedMovements() { return int(freshContext()->fetch<FinanceTransaction>().size()); }

    // Pins the number format, so that expected texts such as "$1,500.00" don't depend on the
    // machine that runs the tests.
    testing_support::FormatLocale locale { "es_MX" };
};

// By name in the store's text order, hidden and default ones too, with the figure the
// accounts list shows, movements counted (points only for a cashback account counted in
// points), the Spanish type text in every language and nothing masked.
TEST_F(OnboardingSteps, TheAccountsStepListsAccountsByNameWithTheirBalances)
{
    // This step is built while the store holds no accounts; the populated case below uses a second
    // step object.
    OnboardingStep3AccountsViewModel empty(context());
    empty.setServices(onboardingServices);
    EXPECT_EQ(empty.accountCount(), 0);
    EXPECT_EQ(empty.countTitle(), QString()) << "no count title without accounts";

    // Accounts are added out of name order, "Nu" first, so the sorted list expected below can't
    // come from insertion order.
    FinanceAccount* card = account(QStringLiteral("Nu"), AccountType::credit);
    account(QStringLiteral("BBVA"), AccountType::debit, 1500)->isDefault = true;
    account(QStringLiteral("Efectivo"), AccountType::cash)->isHidden = true;
    FinanceAccount* points = account(QStringLiteral("Puntos"), AccountType::cashback, 1500);
    points->setRewardUnitType(RewardUnitType::points);
    FinanceAccount* money = account(QStringLiteral("Monedero"), AccountType::cashback, 1500);
    money->setRewardUnitType(RewardUnitType::currency);
    // A debit account whose unit is points. It must still read "$1,500.00", which shows that the
    // "pts" text needs the cashback type as well as the points unit.
    FinanceAccount* debitPoints = account(QStringLiteral("Débito"), AccountType::debit, 1500);
    debitPoints->setRewardUnitType(RewardUnitType::points);
    FinanceAccount* euros = account(QStringLiteral("Zurich"), AccountType::digital, 80);
    euros->currencyCode = QStringLiteral("EUR");
    ASSERT_TRUE(context().save());

    OnboardingStep3AccountsViewModel step(context());
    step.setServices(onboardingServices);
    EXPECT_EQ(names(step.accountList()),
        (QStringList { "BBVA", "Débito", "Efectivo", "Monedero", "Nu", "Puntos", "Zurich" }));
    EXPECT_EQ(step.countTitle(), QStringLiteral("CUENTAS REGISTRADAS (7)"));
    // Looks the role up by name, as a QML delegate would. Row numbers follow the sorted list
    // above: 1 is Débito, 3 Monedero, 4 Nu, 5 Puntos and 6 Zurich.
    const auto amountLine = [&step](int row) {
        return step.accounts()->data(step.accounts()->index(row), step.accounts()->roleNames().key("amountText")).toString();
    };
    // With a hook that asks for masking, plain figures in the rows prove that this step doesn't
    // follow it. The hook is static, so it is cleared again once the amounts are checked.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(amountLine(5), QStringLiteral("1,500 pts"));
    EXPECT_EQ(amountLine(3), QStringLiteral("$1,500.00"));
    EXPECT_EQ(amountLine(1), QStringLiteral("$1,500.00"));
    // The code and the figure are joined by a no-break space; an ordinary space in the expected
    // text would not match.
    EXPECT_EQ(amountLine(6), QStringLiteral("EUR\u00A080.00"));
    // Movements count, in the rows already shown: spent, earned, points used, a card charged.
    const Date anHourAgo = Clock::now().addingTimeInterval(-3600);
    // From here the opening balances move: 1,500 - 45 = 1,455 for Débito, 80 + 20.50 = 100.50 for
    // Zurich, 1,500 - 300 = 1,200 points for Puntos, and a debt of 0 + 120 for the card.
    movement(QStringLiteral("Café"), 45, anHourAgo, false)->account = debitPoints;
    movement(QStringLiteral("Reembolso"), 20.5, anHourAgo, false, TransactionType::income)->account = euros;
    movement(QStringLiteral("Canje"), 300, anHourAgo, false)->account = points;
    movement(QStringLiteral("Cine"), 120, anHourAgo, false)->account = card;
    ASSERT_TRUE(context().save());
    // The same step object is read again without being rebuilt or told to refresh, so the save
    // alone must have brought the rows up to date.
    EXPECT_EQ(amountLine(1), QStringLiteral("$1,455.00"));
    EXPECT_EQ(amountLine(6), QStringLiteral("EUR\u00A0100.50"));
    EXPECT_EQ(amountLine(5), QStringLiteral("1,200 pts"));
    // Works out the card's debt with the shared balance code as well, so the row is held to the
    // same figure and not just to a fixed text. A charge raises the debt, hence a positive 120 and
    // no minus sign in the row.
    const FinanceBalances::AccountMonthFigure cardFigure
        = FinanceBalances::accountMonthFigures({ card }, context().fetch<FinanceTransaction>(), Clock::now()).constFirst();
    EXPECT_DOUBLE_EQ(cardFigure.cardDebt, 120) << "the debt the accounts list shows";
    EXPECT_EQ(amountLine(4), QStringLiteral("$120.00"));
    Currency::setPrivacyMaskingHook({});

    const auto typeLine = [&step](int row) { return step.accounts()->data(step.accounts()->index(row), step.accounts()->roleNames().key("typeText")).toString(); };
    EXPECT_EQ(typeLine(4), QStringLiteral("Tarjeta de Crédito"));
    // Only the count title follows the language; the type texts are expected to stay in Spanish.
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(typeLine(4), QStringLiteral("Tarjeta de Crédito"));
    EXPECT_EQ(typeLine(6), QStringLiteral("Cuenta Digital"));
    EXPECT_EQ(step.countTitle(), loc("Cuentas Registradas").toUpper() + QStringLiteral(" (7)"));
    // Guards the check above: if the translation were missing, loc could hand back the Spanish
    // text and the comparison with it would still hold.
    EXPECT_NE(step.countTitle(), QStringLiteral("CUENTAS REGISTRADAS (7)"));
    appLanguage.setLanguage(AppLanguage::System);
}

// Each card and chip opens a new editor with its preset (no limit, balance 0); a saved
// account shows at once, a closed sheet leaves nothing behind.
TEST_F(OnboardingSteps, EveryCardAndChipOpensANewPrefilledAccountEditor)
{
    OnboardingStep3AccountsViewModel step(context());
    ServicesLookup::hand(step, settings);
    step.setServices(onboardingServices);
    // One row is one tap and the preset it must produce. The closures capture the step by
    // reference, so the table must not outlive it.
    struct Case {
        const char* label;
        std::function<void()> tap;
        QString name;
        AccountType type;
        const char* icon;
        const char* color;
    };
    // The two cards leave the name blank, while a chip brings its own name, type, icon and colour.
    // Chips are addressed by position, so reordering them means changing the indexes 0, 1, 5 and
    // 11 here.
    const std::vector<Case> cases {
        { "debit or cash card", [&] { step.addDebitOrCash(); }, {}, AccountType::debit, "banknote.fill", "#007AFF" },
        { "credit card", [&] { step.addCreditCard(); }, {}, AccountType::credit, "creditcard.fill", "#AF52DE" },
        { "BBVA", [&] { step.tapChip(0); }, QStringLiteral("BBVA"), AccountType::debit, "building.columns.fill", "#004481" },
        { "Nu", [&] { step.tapChip(1); }, QStringLiteral("Nu"), AccountType::credit, "creditcard.fill", "#820AD1" },
        { "Mercado Pago", [&] { step.tapChip(5); }, QStringLiteral("Mercado Pago"), AccountType::digital, "dollarsign.circle.fill", "#009EE3" },
        { "Efectivo", [&] { step.tapChip(11); }, QStringLiteral("Efectivo"), AccountType::cash, "banknote.fill", "#34C759" },
    };
    QStringList ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.tap();
        AddAccountViewModel* editor = step.accountEditor();
        ASSERT_NE(editor, nullptr);
        // This reference points into the editor, so everything is read from it before the sheet is
        // closed.
        const AddAccountInputs& in = editor->inputs();
        EXPECT_EQ(in.accountToEdit, nullptr);
        EXPECT_EQ(in.initialName, c.name);
        EXPECT_EQ(in.initialType, c.type);
        EXPECT_FALSE(in.initialCreditLimit.has_value());
        EXPECT_EQ(in.initialBalance, 0);
        EXPECT_EQ(in.initialIcon, QString::fromLatin1(c.icon));
        EXPECT_EQ(in.initialColorHex, QString::fromLatin1(c.color));
        // Each opening must get an id not used before, even though the previous sheet has been
        // closed; once closed, the id is empty.
        EXPECT_FALSE(ids.contains(step.activeSheetId()));
        ids.append(step.activeSheetId());
        step.closeAccountSheet();
        EXPECT_EQ(step.accountEditor(), nullptr);
        EXPECT_TRUE(step.activeSheetId().isEmpty());
    }
    // Six taps in all: the two cards each give a medium impact and the four chips a light one.
    EXPECT_EQ(mediumImpacts, 2);
    EXPECT_EQ(lightImpacts, 4);
    // Looks in the store itself, because an account written by mistake might not show in the
    // step's own state.
    EXPECT_EQ(freshContext()->fetch<FinanceAccount>().size(), 0) << "closing the sheets wrote nothing";
    ASSERT_EQ(step.chips().size(), 12);
    EXPECT_EQ(step.quickChipItems().last().toMap().value("label").toString(), QStringLiteral("Efectivo"));

    // Only cash takes the app's language for its name.
    appLanguage.setLanguage(AppLanguage::English);
    // Index 11 is the last of the twelve chips. Its sheet is left open on purpose here: the next
    // tap must replace the editor without a close in between.
    step.tapChip(11);
    EXPECT_EQ(step.accountEditor()->inputs().initialName, loc("Efectivo"));
    // Makes sure the translation really differs from the Spanish word, otherwise the check above
    // would prove nothing about the language.
    EXPECT_NE(loc("Efectivo"), QStringLiteral("Efectivo"));
    step.tapChip(0);
    EXPECT_EQ(step.accountEditor()->inputs().initialName, QStringLiteral("BBVA"));
    appLanguage.setLanguage(AppLanguage::System);

    // The same chip again after a save opens the same preset; the saved account is listed.
    step.tapChip(1);
    AddAccountViewModel* editor = step.accountEditor();
    // No view appears in a test, so the form is filled by hand. This has to come before saving,
    // since it is what brings the preset into the form.
    editor->fillFormOnAppear();
    // The error text is only evaluated if the save fails. After a successful save the sheet is
    // closed, so this editor pointer is not used again.
    ASSERT_TRUE(editor->saveAccount()) << editor->errorMessage().toStdString();
    EXPECT_EQ(step.accountEditor(), nullptr) << "the editor closed its sheet";
    EXPECT_EQ(step.countTitle(), QStringLiteral("CUENTAS REGISTRADAS (1)"));
    EXPECT_EQ(names(step.accountList()), QStringList { "Nu" });
    step.tapChip(1);
    EXPECT_EQ(step.accountEditor()->inputs().initialName, QStringLiteral("Nu"));

    // The spy records only what is emitted after it is connected, so it must exist before the tap.
    QSignalSpy continued(&step, &OnboardingStep3AccountsViewModel::continueRequested);
    step.continueTapped();
    EXPECT_EQ(continued.count(), 1);
}

// Fixed movements without an end or ending after now, latest first, ties in store order;
// the type plays no part.
TEST_F(OnboardingSteps, TheCommitmentsAreTheFixedMovementsThatHaveNotEnded)
{
    const Calendar calendar = Calendar::current();
    const Date now = Clock::now();
    // All dates are offsets from one captured instant, so an end date can be exactly equal to the
    // time that is passed in as now.
    const auto day = [&](int n) { return calendar.addingDays(n, now); };
    FinanceTransaction* first = movement(QStringLiteral("Día 1"), 10, day(-20), true);
    // Ends three days from now: still a commitment today, but over when the list is asked for at
    // day 4.
    movement(QStringLiteral("Día 5"), 10, day(-16), true)->endDate = day(3);
    FinanceTransaction* third = movement(QStringLiteral("Día 3"), 10, day(-18), true, TransactionType::transfer);
    // The boundary case: an end equal to now counts as ended, so this movement must not be listed.
    movement(QStringLiteral("Termina ahora"), 10, day(-1), true)->endDate = now;
    movement(QStringLiteral("Terminó"), 10, day(-2), true)->endDate = day(-1);
    // Repeats monthly and has six instalments but is not marked fixed. It must stay out, which
    // shows that neither of those makes a movement a commitment.
    FinanceTransaction* monthly = movement(QStringLiteral("Sin fijo"), 10, day(-3), false);
    monthly->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    monthly->installments = 6;
    // Has the same date as "Día 3" and was added later, so it must come right after it.
    movement(QStringLiteral("Empate A"), 10, day(-18), true, TransactionType::income);
    ASSERT_TRUE(context().save());

    const QList<FinanceTransaction*> all = context().fetch<FinanceTransaction>();
    // Traced by start date: -16 comes first, then the two at -18 in the order they were added,
    // then -20. The ended pair and the one that isn't fixed drop out, so 7 movements give 4 rows.
    EXPECT_EQ(titles(OnboardingStep5RecurringViewModel::recurringTransactions(all, now)),
        (QStringList { "Día 5", "Día 3", "Empate A", "Día 1" }));
    // The same movements with a later now: "Día 5" ended on day 3 and is gone, while those without
    // an end remain.
    EXPECT_EQ(titles(OnboardingStep5RecurringViewModel::recurringTransactions(all, day(4))), (QStringList { "Día 3", "Empate A", "Día 1" }));

    OnboardingStep5RecurringViewModel step(context(), settings);
    ServicesLookup::hand(step, engine);
    step.setServices(onboardingServices);
    EXPECT_EQ(step.countTitle(), QStringLiteral("COMPROMISOS REGISTRADOS (4)"));
    EXPECT_TRUE(step.hasCommitments());
    // Read as often as the screen likes, built once per store change.
    const int rebuilds = step.commitmentRebuilds();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(step.commitments().size(), 4);
    EXPECT_EQ(step.commitmentRebuilds(), rebuilds);
    // Removes "Día 1" and "Día 3", which leaves "Día 5" and "Empate A". Neither pointer is touched
    // after this.
    context().remove(first);
    context().remove(third);
    ASSERT_TRUE(context().save());
    // Asks only for more rebuilds than before, as how many one save sets off is not part of the
    // promise.
    EXPECT_GT(step.commitmentRebuilds(), rebuilds);
    EXPECT_EQ(step.countTitle(), QStringLiteral("COMPROMISOS REGISTRADOS (2)"));
}

// The sign comes from the type and the amount is shown whole; the movement's own currency,
// else the base one; the frequency and the category beside it.
TEST_F(OnboardingSteps, ACommitmentRowShowsItsSignFrequencyAndCategory)
{
    TransactionCategory* rent = category(QStringLiteral("Vivienda"), TransactionType::expense);
    rent->icon = QStringLiteral("🏠");
    // A negative amount on an expense. The row must take the minus from the type and the size from
    // the amount, giving "-" and 50, never a double minus.
    FinanceTransaction* negative = movement(QStringLiteral("Renta"), -50, Clock::now(), true);
    negative->category = rent;
    FinanceTransaction* salary = movement(QStringLiteral("Sueldo"), 20000, Clock::now(), true, TransactionType::income);
    salary->setRecurrenceFrequency(RecurrenceFrequency::biweekly);
    // A transfer with no category: it takes the minus sign like an expense and falls back to an
    // arrow icon.
    FinanceTransaction* foreign = movement(QStringLiteral("Nube"), 9.99, Clock::now(), true, TransactionType::transfer);
    // Without an account its amount is in its own code; the typed dollars are only the original.
    foreign->currencyCode = QStringLiteral("EUR");
    foreign->originalAmount = 10.86;
    foreign->originalCurrency = QStringLiteral("USD");
    ASSERT_TRUE(context().save());

    Currency::setPrivacyMaskingHook([] { return true; });
    OnboardingStep5RecurringViewModel step(context(), settings);
    ServicesLookup::hand(step, engine);
    step.setServices(onboardingServices);
    ASSERT_EQ(step.commitments().size(), 3);
    // Rows are read by position, and the list puts later dates first, so the three movements must
    // not differ in date in a way that reorders them.
    const QVariantMap rentRow = step.commitments().at(0).toMap();
    // The expected text is built from the base currency in the settings, because this movement
    // names no currency of its own.
    EXPECT_EQ(rentRow.value("amountText").toString(), QStringLiteral("-") + Currency::format(50, settings.baseCurrencyCode(), true));
    EXPECT_FALSE(rentRow.value("amountText").toString().startsWith(QStringLiteral("--")));
    EXPECT_EQ(rentRow.value("icon").toString(), QStringLiteral("🏠"));
    EXPECT_EQ(rentRow.value("categoryName").toString(), QStringLiteral("Vivienda"));
    // No frequency was set on this movement, so this also pins what the row shows by default.
    EXPECT_EQ(rentRow.value("frequencyText").toString(), QStringLiteral("Mensual"));
    const QVariantMap salaryRow = step.commitments().at(1).toMap();
    EXPECT_TRUE(salaryRow.value("amountText").toString().startsWith(QStringLiteral("+")));
    // Without a category the icon comes from the type: this arrow for income, the opposite one for
    // the transfer below. The category name is then empty.
    EXPECT_EQ(salaryRow.value("icon").toString(), QStringLiteral("arrow.down.left"));
    EXPECT_EQ(salaryRow.value("categoryName").toString(), QString());
    EXPECT_EQ(salaryRow.value("frequencyText").toString(), QStringLiteral("Cada 2 semanas"));
    const QVariantMap foreignRow = step.commitments().at(2).toMap();
    EXPECT_EQ(foreignRow.value("amountText").toString(), QStringLiteral("-EUR\u00A09.99"));
    EXPECT_EQ(foreignRow.value("icon").toString(), QStringLiteral("arrow.up.right"));
    Currency::setPrivacyMaskingHook({});
}

// A template opens a fixed monthly movement editor with the category to create pending:
// cancelling leaves the store as it was, saving writes the category and the movement together.
TEST_F(OnboardingSteps, ATemplateOpensTheEditorAndItsCategoryIsStoredOnlyWithTheMovement)
{
    // The credit card is added first, so taking the first account would give the wrong answer; the
    // debit account has to win by its type.
    account(QStringLiteral("Nu"), AccountType::credit);
    FinanceAccount* debit = account(QStringLiteral("BBVA"), AccountType::debit);
    ASSERT_TRUE(context().save());
    OnboardingStep5RecurringViewModel step(context(), settings);
    ServicesLookup::hand(step, engine);
    step.setServices(onboardingServices);
    // Taps go by index, so this stops the test early with a clear failure if the templates have
    // been reordered.
    ASSERT_EQ(step.templateList().at(7).title, QStringLiteral("Netflix"));

    step.tapTemplate(7);
    EXPECT_EQ(lightImpacts, 1);
    AddTransactionViewModel* editor = step.movementEditor();
    ASSERT_NE(editor, nullptr);
    const TransactionConfig& in = editor->prefill();
    EXPECT_EQ(in.type, TransactionType::expense);
    EXPECT_EQ(in.title, QStringLiteral("Netflix"));
    EXPECT_EQ(in.originAccount, debit) << "a fixed payment is drawn from the debit account, not the card";
    EXPECT_TRUE(in.isFixed);
    EXPECT_EQ(in.installments, 1);
    EXPECT_EQ(in.amount, 0);
    EXPECT_EQ(in.recurrenceFrequency, RecurrenceFrequency::monthly);
    EXPECT_TRUE(in.requiresManualConfirmation);
    EXPECT_TRUE(in.hasReminders);
    EXPECT_TRUE(in.generatesCashback);
    EXPECT_EQ(in.destinationAccount, nullptr);
    EXPECT_FALSE(in.date.has_value());
    // Turns the pending category of the preset into an object the editor can show as selected. The
    // check that follows proves this object is not yet in the context.
    editor->onAppear();
    ASSERT_NE(editor->selectedCategory, nullptr);
    EXPECT_EQ(editor->selectedCategory->name.get(), QStringLiteral("Suscripciones"));
    EXPECT_EQ(editor->selectedCategory->colorHex.get(), QStringLiteral("#AF52DE"));
    EXPECT_EQ(editor->selectedCategory->icon.get(), QStringLiteral("🍿"));
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 0) << "the tap wrote nothing";

    step.closeMovementSheet();
    EXPECT_EQ(step.movementEditor(), nullptr);
    // Both places are checked: an object left in the context would not be in the store yet, but
    // the next save of anything else would write it.
    EXPECT_EQ(storedCategories(), 0);
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 0);

    step.tapTemplate(7);
    // The pointer is taken again, as the earlier one belonged to the sheet that was closed.
    editor = step.movementEditor();
    editor->onAppear();
    // The preset amount is 0, so the user's figure has to be typed before the save can be tried.
    editor->amountString = QStringLiteral("199");
    ASSERT_TRUE(editor->executeSaveTransaction()) << editor->errorMessage().toStdString();
    EXPECT_EQ(step.movementEditor(), nullptr);
    // The fetched movements belong to this context, so it is kept in a variable for as long as
    // they are read.
    const auto fresh = freshContext();
    const QList<FinanceTransaction*> stored = fresh->fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(fresh->fetch<TransactionCategory>().size(), 1);
    ASSERT_NE(stored.first()->category.get(), nullptr);
    EXPECT_EQ(stored.first()->category->name.get(), QStringLiteral("Suscripciones"));
    EXPECT_EQ(stored.first()->category->type(), TransactionType::expense);
    EXPECT_TRUE(stored.first()->isFixed);
    EXPECT_EQ(stored.first()->requiresManualConfirmation, std::optional<bool>(true));
    EXPECT_EQ(step.countTitle(), QStringLiteral("COMPROMISOS REGISTRADOS (1)"));

    // The next subscription reuses it.
    step.tapTemplate(8);
    // Compares pointers, not names: the preset must hold the very category in the shared context.
    // Since one was found, there is none to create, and the stored count stays at 1.
    EXPECT_EQ(step.movementEditor()->prefill().category, context().fetch<TransactionCategory>().first());
    EXPECT_FALSE(step.movementEditor()->prefill().newCategory.has_value());
    step.closeMovementSheet();
    EXPECT_EQ(storedCategories(), 1);
}

// The blank fixed expense takes the first expense category and creates none.
TEST_F(OnboardingSteps, AddFixedMovementOpensWithTheFirstExpenseCategory)
{
    // With no categories and no accounts the editor must still open, with both left null.
    OnboardingStep5RecurringViewModel bare(context(), settings);
    bare.setServices(onboardingServices);
    bare.addFixedMovement();
    EXPECT_EQ(bare.movementEditor()->prefill().category, nullptr);
    EXPECT_EQ(bare.movementEditor()->prefill().originAccount, nullptr);
    bare.closeMovementSheet();

    // The income category is added first, so the one expected below is the first of its type and
    // not simply the first in the store.
    category(QStringLiteral("Sueldo"), TransactionType::income);
    TransactionCategory* housing = category(QStringLiteral("Vivienda"), TransactionType::expense);
    FinanceAccount* cash = account(QStringLiteral("Cartera"), AccountType::cash);
    ASSERT_TRUE(context().save());
    OnboardingStep5RecurringViewModel step(context(), settings);
    ServicesLookup::hand(step, engine);
    step.setServices(onboardingServices);
    step.addFixedMovement();
    // The counter lives in the fixture and not in a step, so the tap on the bare step counts too:
    // 1 + 1 = 2.
    EXPECT_EQ(mediumImpacts, 2);
    const TransactionConfig& in = step.movementEditor()->prefill();
    EXPECT_EQ(in.category, housing);
    EXPECT_FALSE(in.newCategory.has_value());
    EXPECT_EQ(in.originAccount, cash);
    EXPECT_EQ(in.title, QString());
    EXPECT_TRUE(in.isFixed);
    EXPECT_EQ(in.installments, 1);
    // Just the two categories seeded above.
    EXPECT_EQ(storedCategories(), 2);

    QSignalSpy finished(&step, &OnboardingStep5RecurringViewModel::finishRequested);
    step.finishTapped();
    // Every tap emits the signal; the step does not swallow a repeat, so whoever listens must cope
    // with two.
    step.finishTapped();
    EXPECT_EQ(finished.count(), 2);
}

// A save the store refuses leaves neither the category nor the movement; the editor stays
// open with its error and the same category to create.
TEST_F(OnboardingSteps, ARefusedSaveStoresNeitherTheCategoryNorTheMovement)
{
    account(QStringLiteral("BBVA"), AccountType::debit);
    // Must come before the step is built, because the step takes the context it is given at that
    // moment.
    reopenReadOnly();
    OnboardingStep5RecurringViewModel step(context(), settings);
    ServicesLookup::hand(step, engine);
    step.setServices(onboardingServices);
    // Template 0 is the salary, an income template, so the category waiting to be created is an
    // income one.
    step.tapTemplate(0);
    AddTransactionViewModel* editor = step.movementEditor();
    ASSERT_NE(editor, nullptr);
    editor->onAppear();
    editor->amountString = QStringLiteral("20000");
    EXPECT_FALSE(editor->executeSaveTransaction());
    EXPECT_FALSE(editor->errorMessage().isEmpty());
    // The same object and not a reopened editor, so what the user typed is still there for another
    // try.
    EXPECT_EQ(step.movementEditor(), editor) << "the editor stays open";
    EXPECT_EQ(storedCategories(), 0);
    EXPECT_EQ(storedMovements(), 0);
    // The failed save must also take its objects back out of the shared context, or a later save
    // that works would write them.
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 0);
    ASSERT_NE(editor->selectedCategory, nullptr);
    EXPECT_EQ(editor->selectedCategory->name.get(), QStringLiteral("Sueldo"));
    EXPECT_EQ(editor->selectedCategory->type(), TransactionType::income);
    // Undoing the failed save must not have marked the pending category as deleted, since the
    // editor still shows it as selected.
    EXPECT_FALSE(editor->selectedCategory->isMarkedDeleted());
}

} // namespace
