/*
 * Confirms blocks of AI proposals through their view model and checks what lands in the store. A
 * case builds proposals, wraps them as a chat reply, confirms the block that comes from it, and
 * then reads the records back through a second context, so the checks see saved data and not
 * objects still in memory. Around that path the tests compare the cards with the stored records,
 * count search entries, notifications and data changes, and make the confirmation fail to see that
 * nothing remains. After each confirmation, reread() has to run before stored() or all(), or the
 * earlier context answers.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "App/SpotlightManager.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlockFixture.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

namespace {

using FinanceAIParser::DecodedProposals;

// Adds the confirm-then-read-back steps to the proposal fixture. context() is the live context
// that the block writes to, while stored() and all() go through `fresh`, which is opened on first
// use and then kept until reread() replaces it.
class BlockConfirmation : public ProposalBlockFixture {
protected:
    // Confirms a reply holding these proposals; the block is returned for further checks.
    AIProposalsBlockViewModel* confirm(const DecodedProposals& p, bool expectSuccess = true)
    {
        // The same proposals go in twice, as the fenced text of the reply and as the decoded
        // value, so a block can also hold values that the text alone might not carry.
        AIProposalsBlockViewModel* b = wholeBlock(reply(fenced(p)), p);
        // GoogleTest allows ASSERT_* only in functions returning void, so this is an EXPECT: on a
        // mismatch the test goes on and the caller still gets the block, with its error message in
        // the output.
        EXPECT_EQ(b->confirmAllProposals(), expectSuccess) << b->errorMessage().toStdString();
        return b;
    }
    template<class T>
    T* stored(const QString& name)
    {
        // The comparison is exact, case and accents included, and the first match wins. Tests that
        // store several records of one type therefore give each its own name, or walk all() where
        // a name occurs twice.
        for (T* r : freshRecords.fetch<T>())
            if (nameOf(*r) == name)
                return r;
        return nullptr;
    }
    template<class T>
    QList<T*> all()
    {
        return freshRecords.fetch<T>();
    }
    // Replaces the second context, which destroys the previous one. Look records up again
    // afterwards instead of keeping pointers from before the call.
    void reread() { fresh = freshContext(); }
    // The one card of a block holding `p`, as shown before its "Confirmar", which then stores it.
    QVariantMap cardThenConfirm(const DecodedProposals& p)
    {
        AIProposalsBlockViewModel* b = wholeBlock(reply(fenced(p)), p);
        // This check does not stop the test. With no card, value(0) gives an empty map instead of
        // reading past the end, and the later comparisons fail on empty strings.
        EXPECT_EQ(b->cards()->count(), 1);
        const QVariantMap card = b->cards()->rows().value(0);
        EXPECT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
        return card;
    }
    // These overloads let stored() work for four record types whose label is called `name` in two
    // and `title` in the others. Using stored() with a further type needs an overload here.
    static QString nameOf(const FinanceAccount& a) { return a.name; }
    static QString nameOf(const TransactionCategory& c) { return c.name; }
    static QString nameOf(const FinanceObjective& o) { return o.title; }
    static QString nameOf(const FinanceTransaction& t) { return t.title; }
    // The calendar's result is dereferenced unchecked, so pass only dates that exist; 2026-02-30
    // would not be a valid argument.
    static Date day(int y, int m, int d) { return *Calendar::current().date(y, m, d); }

    // The records as a second reader of the file sees them.
    struct Fresh {
        BlockConfirmation* owner;
        template<class T>
        QList<T*> fetch()
        {
            // Opens the second context on first use, so a test that calls no reread() still reads
            // from the file. From then on the same context is reused, and later confirmations call
            // for an explicit reread().
            if (!owner->fresh)
                owner->reread();
            return owner->fresh->fetch<T>();
        }
    } freshRecords { this };
    std::unique_ptr<ModelContext> fresh;
};

// Needs no store, as the text is read by a static function. Missing, empty and blank texts all
// give monthly, and letter case does not matter. "cada 15 días" is semi-monthly while "2 semanas"
// is biweekly, so the two must not be merged into one frequency.
TEST(ProposalRecurrence, TextsReadAsFrequencies)
{
    struct Case {
        std::optional<QString> text;
        RecurrenceFrequency expected;
    };
    const Case cases[] = {
        { std::nullopt, RecurrenceFrequency::monthly },
        { QString(), RecurrenceFrequency::monthly },
        { QStringLiteral("   "), RecurrenceFrequency::monthly },
        { QStringLiteral("Semanal"), RecurrenceFrequency::weekly },
        { QStringLiteral("Semiannual"), RecurrenceFrequency::biannual },
        { QStringLiteral("bi-weekly"), RecurrenceFrequency::biweekly },
        { QStringLiteral("weekdays"), RecurrenceFrequency::daily },
        { QStringLiteral("cada 15 días"), RecurrenceFrequency::semiMonthly },
        { QStringLiteral("cada dos semanas"), RecurrenceFrequency::weekly },
        { QStringLiteral("2 semanas"), RecurrenceFrequency::biweekly },
        { QStringLiteral("cuatrimestre"), RecurrenceFrequency::everyFourMonths },
        { QStringLiteral("every year"), RecurrenceFrequency::annual },
        { QStringLiteral("bimensual"), RecurrenceFrequency::monthly },
        { QStringLiteral("custom_3_week"), RecurrenceFrequency::customEvery(3, RecurrenceUnit::week) },
    };
    // Raw values are compared because they also carry the parameters of a custom frequency:
    // "custom_3_week" has to equal customEvery(3, week) in both the count and the unit.
    for (const Case& c : cases)
        EXPECT_EQ(MovementResolution::frequency(c.text).rawValue(), c.expected.rawValue()) << c.text.value_or("(none)").toStdString();
}

TEST_F(BlockConfirmation, MovementsTakeTheirArgumentsFromTheProposal)
{
    // The longer name is added before "bbva" on purpose: a lookup that took the first account
    // containing the text would pick this one and fail the first case.
    add(new FinanceAccount(QStringLiteral("BBVA Oro"), AccountType::debit, 100));
    add(new FinanceAccount(QStringLiteral("bbva"), AccountType::debit, 100));
    add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 100));
    // The one cash account of the setup, and so the one expected when a movement names no account.
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 100));
    add(new TransactionCategory(QStringLiteral("Súper y despensa"), TransactionType::expense));
    add(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    saveSetup();

    // `shape` changes a plain movement of 250 before it is confirmed, and `check` looks at the
    // stored record. What `shape` leaves alone shows the defaults.
    struct Case {
        const char* title;
        std::function<void(AIProposedTransaction&)> shape;
        std::function<void(const FinanceTransaction&)> check;
    };
    const Case cases[] = {
        { "exact account wins over a longer one, day at local midnight",
            [](AIProposedTransaction& p) {
                // Spaces are trimmed and case is ignored: "  BBVA " becomes a full match for
                // "bbva", which beats the partial match with "BBVA Oro".
                p.accountName = QStringLiteral("  BBVA ");
                p.date = QStringLiteral("2026-03-07");
            },
            [](const FinanceTransaction& t) {
                EXPECT_EQ(t.account->name, QStringLiteral("bbva"));
                EXPECT_EQ(t.date, day(2026, 3, 7));
                EXPECT_EQ(t.type(), TransactionType::expense);
                EXPECT_FALSE(t.isFixed);
                EXPECT_EQ(t.installments, 1);
                // Dated before today, the purchase is done: nothing to remind.
                EXPECT_FALSE(t.hasReminders);
                EXPECT_TRUE(t.generatesCashback);
                EXPECT_FALSE(t.requiresManualConfirmation);
            } },
        { "unreadable day and no account: now and the cash account; food words pick the pantry",
            [](AIProposedTransaction& p) {
                p.title = QStringLiteral("café");
                // No stored category is called "Restaurantes", so the match cannot come from the
                // name; the movement still ends up in the food category of the setup.
                p.categoryName = QStringLiteral("Restaurantes");
                p.date = QStringLiteral("mañana");
            },
            [](const FinanceTransaction& t) {
                EXPECT_EQ(t.account->name, QStringLiteral("Cartera"));
                // The comparison is exact, so it relies on Date::now() giving the same value
                // during the confirmation and here.
                EXPECT_EQ(t.date, Date::now());
                // Inside a lambda a failed ASSERT leaves only the lambda. It protects the
                // dereference below, and the loop then continues with the next case.
                ASSERT_TRUE(t.category);
                EXPECT_EQ(t.category->name, QStringLiteral("Súper y despensa"));
            } },
        { "a type text in any case and spacing",
            [](AIProposedTransaction& p) { p.type = QStringLiteral(" Ingreso"); },
            [](const FinanceTransaction& t) { EXPECT_EQ(t.type(), TransactionType::income); } },
        { "a fixed series: frequency text, manual confirmation default, the day after the last one",
            [](AIProposedTransaction& p) {
                p.type = QStringLiteral("INGRESO");
                p.categoryName = QStringLiteral("sueldo");
                p.isFixed = true;
                p.recurrenceFrequency = QStringLiteral("cada 15 días");
                p.endDate = QStringLiteral("2026-12-31");
                // A count below one is raised to one: -2 is stored as 1. The next case sends 6 and
                // gets 6 back.
                p.installments = -2;
                p.hasReminders = false;
                p.generatesCashback = false;
                p.countImmediately = true;
            },
            [](const FinanceTransaction& t) {
                EXPECT_EQ(t.type(), TransactionType::income);
                EXPECT_EQ(t.category->name, QStringLiteral("Sueldo"));
                EXPECT_TRUE(t.isFixed);
                EXPECT_EQ(t.recurrenceFrequency().rawValue(), RecurrenceFrequency(RecurrenceFrequency::semiMonthly).rawValue());
                // The proposal names the last day included, 2026-12-31, and the record keeps the
                // midnight that follows it, 2027-01-01, so that the whole last day still lies
                // before the end.
                EXPECT_EQ(t.endDate, day(2027, 1, 1));
                EXPECT_EQ(t.requiresManualConfirmation, true);
                EXPECT_EQ(t.installments, 1);
                EXPECT_FALSE(t.hasReminders);
                EXPECT_FALSE(t.generatesCashback);
                EXPECT_EQ(t.countImmediately, true);
            } },
        { "not fixed: no end date, monthly, no manual confirmation",
            [](AIProposedTransaction& p) {
                // A frequency and an end date are sent without isFixed, to show that both are
                // dropped: the record says "Mensual" and has no end date.
                p.recurrenceFrequency = QStringLiteral("semanal");
                p.endDate = QStringLiteral("2026-12-31");
                p.requiresManualConfirmation = false;
                p.installments = 6;
            },
            [](const FinanceTransaction& t) {
                EXPECT_FALSE(t.endDate);
                EXPECT_EQ(t.recurrenceFrequency().rawValue(), QStringLiteral("Mensual"));
                EXPECT_FALSE(t.requiresManualConfirmation);
                EXPECT_EQ(t.installments, 6);
            } },
        { "a transfer: no category, destination by exact name",
            [](AIProposedTransaction& p) {
                p.type = QStringLiteral("Transferencia");
                // "Sueldo" exists in the setup, so the empty category below shows that a transfer
                // drops it, and not that the lookup found nothing.
                p.categoryName = QStringLiteral("Sueldo");
                p.accountName = QStringLiteral("cartera");
                p.destinationAccountName = QStringLiteral("AHORRO");
            },
            [](const FinanceTransaction& t) {
                EXPECT_EQ(t.type(), TransactionType::transfer);
                EXPECT_FALSE(t.category);
                EXPECT_EQ(t.account->name, QStringLiteral("Cartera"));
                EXPECT_EQ(t.destinationAccount->name, QStringLiteral("Ahorro"));
            } },
    };
    // The cases share one store and their records pile up, so each needs its own title. The title
    // of the case serves for that unless `shape` sets another, as with "café".
    for (const Case& c : cases) {
        AIProposedTransaction p = movement(QString::fromUtf8(c.title), 250);
        c.shape(p);
        confirm(proposals({ p }));
        reread();
        const FinanceTransaction* t = stored<FinanceTransaction>(p.title);
        ASSERT_NE(t, nullptr) << c.title;
        EXPECT_EQ(t->totalAmount, 250) << c.title;
        // The checks inside the lambdas do not print the case, so the trace adds its title to
        // their failures.
        SCOPED_TRACE(c.title);
        c.check(*t);
    }
    // A name no account fits is asked: nothing is filed under cash.
    for (const char* name : { "Inexistente", "Tarjeta" }) { // no account holds either
        AIProposedTransaction p = movement(QStringLiteral("Sin cuenta"), 250);
        p.accountName = QString::fromUtf8(name);
        // Both rounds use the same title, which is fine because neither may store anything: the
        // confirmation has to return false with a message, and the file must hold no such
        // movement.
        AIProposalsBlockViewModel* b = confirm(proposals({ p }), false);
        EXPECT_FALSE(b->errorMessage().isEmpty()) << name;
        reread();
        EXPECT_EQ(stored<FinanceTransaction>(p.title), nullptr) << name;
    }
}

// A movement on an account or a category the same block creates is stored on that record,
// never on another account.
TEST_F(BlockConfirmation, AMovementFindsTheAccountAndCategoryItsBlockCreates)
{
    // This cash account is the trap: it is where a movement without an account would go. If
    // movements were resolved before the block's own accounts exist, "Novela" could not reach
    // "Oro".
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 100));
    saveSetup();
    AIProposedAccount card;
    card.name = QStringLiteral("Oro");
    card.type = QStringLiteral("Tarjeta de Crédito");
    card.creditLimit = 20000;
    AIProposedCategory books;
    books.name = QStringLiteral("Libros");
    books.type = QStringLiteral("Gasto");
    AIProposedTransaction purchase = movement(QStringLiteral("Novela"), 300);
    // Account and category are written in another case than in the proposals that create them, so
    // new records must be found by the same case-blind comparison as stored ones.
    purchase.accountName = QStringLiteral("ORO");
    purchase.categoryName = QStringLiteral("libros");
    confirm(proposals({ purchase }, { card }, { books }));
    reread();
    const FinanceTransaction* t = stored<FinanceTransaction>(QStringLiteral("Novela"));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->account);
    EXPECT_EQ(t->account->name, QStringLiteral("Oro"));
    ASSERT_TRUE(t->category);
    EXPECT_EQ(t->category->name, QStringLiteral("Libros"));
}

// A model names a movement's type and an account's kind in its own words: each card looks like
// what its "Confirmar" stores.
TEST_F(BlockConfirmation, ACardLooksAsWhatItsConfirmationStores)
{
    add(new FinanceAccount(QStringLiteral("Banco"), AccountType::debit, 1000));
    add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 0));
    saveSetup();
    // The movement card's look for each stored type (no category: the type's own).
    struct Look {
        const char* amountColor;
        const char* icon;
        const char* accent;
    };
    // Gives the expected look for a stored type. An expense has a null accent, which tells the
    // check below to compare with the card's own tint, since that colour comes from the theme and
    // is no fixed value.
    const auto lookOf = [](TransactionType type) {
        return type == TransactionType::income  ? Look { "#34C759", "arrow.down.left", "#34C759" }
            : type == TransactionType::transfer ? Look { "#0A84FF", "arrow.left.arrow.right", "#0A84FF" }
                                                : Look { "#FFFFFF", "dollarsign", nullptr };
    };
    struct MovementCase {
        const char* type;
        TransactionType stored;
    };
    const MovementCase movements[] = {
        { "Income", TransactionType::income },
        { "ingresos", TransactionType::income },
        { "INGRESO", TransactionType::income },
        { "Ingreso extra", TransactionType::income },
        { "income (salary)", TransactionType::income },
        { "transfer", TransactionType::transfer },
        { "Transferencia", TransactionType::transfer },
        { "Traspaso", TransactionType::transfer },
        { "Money transfer", TransactionType::transfer },
        { "expense", TransactionType::expense },
        { "gastos", TransactionType::expense },
        { "Gasto", TransactionType::expense },
        { "Egreso", TransactionType::expense },
    };
    // The counter makes each title unique ("Movimiento 1", "Movimiento 2"), so stored() finds the
    // movement of this round and not an earlier one.
    int n = 0;
    for (const MovementCase& c : movements) {
        const QString title = QStringLiteral("Movimiento %1").arg(++n);
        AIProposedTransaction p = movement(title, 100, QString::fromUtf8(c.type));
        p.accountName = QStringLiteral("Banco");
        // Set for every type, though only a transfer may show it: the detail reads "Banco →
        // Ahorro" for a transfer and just "Banco" for income and expenses.
        p.destinationAccountName = QStringLiteral("Ahorro");
        const QVariantMap card = cardThenConfirm(proposals({ p }));
        reread();
        const FinanceTransaction* t = stored<FinanceTransaction>(title);
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_EQ(t->type(), c.stored) << c.type;
        // The look is taken from the type on the record, not from the table, so the card is held
        // against what was really saved.
        const Look look = lookOf(t->type());
        EXPECT_EQ(card.value("amountColor").toString(), QString::fromLatin1(look.amountColor)) << c.type;
        EXPECT_EQ(card.value("icon").toString(), QString::fromLatin1(look.icon)) << c.type;
        // An expense without a category takes the theme's colour, as its frame does.
        EXPECT_EQ(card.value("accent").toString(), look.accent ? QString::fromLatin1(look.accent) : card.value("tint").toString()) << c.type;
        const bool transfer = t->type() == TransactionType::transfer;
        EXPECT_EQ(card.value("detail").toString(), transfer ? QStringLiteral("Banco → Ahorro") : QStringLiteral("Banco")) << c.type;
    }

    struct AccountCase {
        const char* type;
        AccountType stored;
    };
    // The word "tarjeta" does not decide the kind: "Tarjeta de Débito" is a debit account and
    // "Tarjeta de Credito Oro", without its accent, a credit one. Spanish and English words have
    // to lead to the same kinds.
    const AccountCase accounts[] = {
        { "TDC", AccountType::credit },
        { "tarjeta de crédito", AccountType::credit },
        { "Tarjeta de Credito Oro", AccountType::credit },
        { "Credit card", AccountType::credit },
        { "Puntos", AccountType::cashback },
        { "cashback", AccountType::cashback },
        { "Monedero de recompensas", AccountType::cashback },
        { "Reward points", AccountType::cashback },
        { "débito", AccountType::debit },
        { "Tarjeta de Débito", AccountType::debit },
        { "Efectivo", AccountType::cash },
        { "Cash", AccountType::cash },
        { "Cuenta digital", AccountType::digital },
        { "Préstamo", AccountType::loan },
        { "Car loan", AccountType::loan },
    };
    n = 0;
    for (const AccountCase& c : accounts) {
        AIProposedAccount a;
        // Each name is new, so every round creates an account. A repeated name would update the
        // earlier account, which keeps its type, and the type check would then fail.
        a.name = QStringLiteral("Cuenta %1").arg(++n);
        a.type = QString::fromUtf8(c.type);
        const QVariantMap card = cardThenConfirm(proposals({}, { a }));
        reread();
        // The local variable hides the fixture's template of the same name even in its own
        // initialiser, so the call needs `this->`.
        const FinanceAccount* stored = this->stored<FinanceAccount>(a.name);
        ASSERT_NE(stored, nullptr) << c.type;
        EXPECT_EQ(stored->type(), c.stored) << c.type;
        EXPECT_EQ(card.value("badge").toString(), stored->type().localizedName()) << c.type;
        EXPECT_EQ(card.value("accent").toString(), QString(stored->colorHex)) << c.type;
        EXPECT_EQ(card.value("badgeColor").toString(), QString(stored->colorHex)) << c.type;
        EXPECT_EQ(card.value("icon").toString(), QString(stored->icon)) << c.type;
    }

    struct CategoryCase {
        const char* type;
        TransactionType stored;
        const char* badge;
    };
    // Income and expense words are tried in both languages, and here the badge is spelled out in
    // full because it names the category's type in Spanish.
    const CategoryCase categories[] = {
        { "Income", TransactionType::income, "Categoría de Ingreso" },
        { "Ingresos", TransactionType::income, "Categoría de Ingreso" },
        { "expense", TransactionType::expense, "Categoría de Gasto" },
        { "gastos", TransactionType::expense, "Categoría de Gasto" },
    };
    n = 0;
    for (const CategoryCase& c : categories) {
        AIProposedCategory k;
        k.name = QStringLiteral("Categoría %1").arg(++n);
        k.type = QString::fromUtf8(c.type);
        const QVariantMap card = cardThenConfirm(proposals({}, {}, { k }));
        reread();
        const TransactionCategory* stored = this->stored<TransactionCategory>(k.name);
        ASSERT_NE(stored, nullptr) << c.type;
        EXPECT_EQ(stored->type(), c.stored) << c.type;
        EXPECT_EQ(card.value("badge").toString(), QString::fromUtf8(c.badge)) << c.type;
        EXPECT_EQ(card.value("accent").toString(), QString(stored->colorHex)) << c.type;
        EXPECT_EQ(card.value("icon").toString(), QString(stored->icon)) << c.type;
    }
}

TEST_F(BlockConfirmation, AccountsAreCreatedOrUpdatedByName)
{
    // Set before anything is confirmed, so that the currency checks below show that new accounts,
    // including the rewards account made on the way, take the base currency from the settings.
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    auto* existing = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 100));
    // Set before saveSetup(), so the file holds 300 and the update below has a stored limit it
    // could overwrite.
    existing->creditLimit = 300;
    add(new FinanceAccount(QStringLiteral("Monedero"), AccountType::cashback, 0));
    saveSetup();

    AIProposedAccount card;
    card.name = QStringLiteral("Oro");
    card.type = QStringLiteral("Tarjeta de Crédito");
    card.creditLimit = 50000;
    card.statementDay = 5;
    card.paymentDay = 25;
    card.cashbackDestinationAccountName = QStringLiteral("Puntos Oro");
    // Copies the limit and both days from the first card. Only the name and the rewards
    // destination differ: one destination has to be created, the other already exists under
    // another case.
    AIProposedAccount second = card;
    second.name = QStringLiteral("Plata");
    second.cashbackDestinationAccountName = QStringLiteral("monedero");
    AIProposedAccount update;
    // Matches "Nómina" despite the case, so this is an update. Only the colour is taken over: the
    // type stays debit, a limit of 0 leaves the stored 300, and the unknown destination is neither
    // created nor linked.
    update.name = QStringLiteral("nómina");
    update.type = QStringLiteral("Tarjeta de Crédito");
    update.creditLimit = 0;
    update.colorHex = QStringLiteral("#FF0000");
    update.cashbackDestinationAccountName = QStringLiteral("Huérfana");
    AIProposedAccount loan;
    loan.name = QStringLiteral("Auto");
    loan.type = QStringLiteral("Préstamo auto");
    // Given together with a loan total of 900 to show which one counts: the balance is stored as
    // -900, the amount owed, and the 50 is ignored. The credit limit of 10 is dropped too, as a
    // loan has none.
    loan.initialBalance = 50;
    loan.loanTotalAmount = 900;
    loan.loanMonths = 24;
    loan.creditLimit = 10;

    confirm(proposals({}, { card, second, update, loan }));
    reread();
    // Nómina, Monedero, Puntos Oro, Oro, Plata, Auto: no account for the update's destination.
    EXPECT_EQ(all<FinanceAccount>().size(), 6);
    EXPECT_EQ(stored<FinanceAccount>(QStringLiteral("Huérfana")), nullptr);

    const FinanceAccount* oro = stored<FinanceAccount>(QStringLiteral("Oro"));
    const FinanceAccount* rewards = stored<FinanceAccount>(QStringLiteral("Puntos Oro"));
    ASSERT_TRUE(oro && rewards);
    EXPECT_EQ(oro->type(), AccountType::credit);
    EXPECT_EQ(oro->creditLimit, 50000);
    EXPECT_EQ(oro->statementDay, 5);
    EXPECT_EQ(oro->paymentDay, 25);
    EXPECT_EQ(oro->colorHex, QStringLiteral("#007AFF"));
    EXPECT_EQ(oro->icon, QStringLiteral("creditcard.fill"));
    EXPECT_EQ(oro->cashbackDestinationAccountId, rewards->id);
    EXPECT_EQ(oro->hasCashbackEnabled, true);
    EXPECT_EQ(oro->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(oro->loanStartDate, Date::now());
    EXPECT_EQ(rewards->type(), AccountType::cashback);
    EXPECT_EQ(rewards->colorHex, QStringLiteral("#FFD60A"));
    EXPECT_EQ(rewards->icon, QStringLiteral("giftcard.fill"));
    EXPECT_EQ(rewards->rewardUnitTypeRaw, RewardUnitType(RewardUnitType::points).rawValue());
    EXPECT_EQ(rewards->estimatedPointValueInCurrency, 0.1);
    EXPECT_EQ(rewards->currencyCode, QStringLiteral("USD"));
    // An existing account of the destination's name is reused.
    EXPECT_EQ(stored<FinanceAccount>(QStringLiteral("Plata"))->cashbackDestinationAccountId,
        stored<FinanceAccount>(QStringLiteral("Monedero"))->id);

    const FinanceAccount* nomina = stored<FinanceAccount>(QStringLiteral("Nómina"));
    EXPECT_EQ(nomina->type(), AccountType::debit);
    EXPECT_EQ(nomina->creditLimit, 300);
    EXPECT_EQ(nomina->colorHex, QStringLiteral("#FF0000"));
    EXPECT_FALSE(nomina->cashbackDestinationAccountId);

    const FinanceAccount* auto_ = stored<FinanceAccount>(QStringLiteral("Auto"));
    EXPECT_EQ(auto_->type(), AccountType::loan);
    EXPECT_EQ(auto_->initialBalance, -900);
    EXPECT_EQ(auto_->loanTotalAmount, 900);
    EXPECT_EQ(auto_->loanMonths, 24);
    EXPECT_FALSE(auto_->creditLimit);
    EXPECT_EQ(auto_->icon, QStringLiteral("building.columns.fill"));

    // Every new account, the rewards ones included, and the updated one are in the search index.
    for (const char* name : { "Oro", "Puntos Oro", "Plata", "Auto", "Nómina" })
        EXPECT_TRUE(search.isAccountIndexed(stored<FinanceAccount>(QString::fromUtf8(name))->id)) << name;
}

TEST_F(BlockConfirmation, CategoriesBudgetsAndObjectivesAreCreatedOrUpdated)
{
    // Proposed again below as "Comida" with the same type, so it is reused and keeps its stored
    // spelling. "Bonos" is proposed with the other type and therefore becomes a second category.
    add(new TransactionCategory(QStringLiteral("comida"), TransactionType::expense));
    add(new TransactionCategory(QStringLiteral("Bonos"), TransactionType::income));
    auto* transporte = add(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense, QStringLiteral("#112233"),
        QStringLiteral("car.fill")));
    add(new Budget(transporte, 1000));
    add(new FinanceObjective(QStringLiteral("Viaje"), 1000, 200));
    saveSetup();

    const auto category = [](const char* name, const char* type) {
        AIProposedCategory c;
        c.name = QString::fromUtf8(name);
        c.type = QString::fromUtf8(type);
        return c;
    };
    const auto budget = [](const char* name, double limit) {
        AIProposedBudget b;
        b.categoryName = QString::fromUtf8(name);
        b.monthlyLimit = limit;
        return b;
    };
    // The third argument is the amount saved so far and the fourth the deadline. Leaving the
    // amount out of an update keeps the stored 200, and a deadline that is no date, such as
    // "pronto", gives none.
    AIProposedGoal trip(QStringLiteral("VIAJE"), 3000, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    AIProposedGoal house(QStringLiteral("Casa"), 90000, std::nullopt, QStringLiteral("pronto"), std::nullopt, std::nullopt, std::nullopt);
    AIProposedGoal car(QStringLiteral("Coche"), 50000, 100, QStringLiteral("2027-01-31"), std::nullopt, std::nullopt, std::nullopt);

    confirm(proposals({}, {}, { category("Comida", "gasto"), category("Bonos", "Gasto"), category("Extras", "Ingresos extra"),
                  category("Mascotas", "Gasto") }, { trip, house, car }, { budget("transporte", 1500), budget("Mascotas", 800), budget("Bonos", 300) }));
    reread();

    struct Expected {
        const char* name;
        TransactionType type;
        const char* color;
        const char* icon;
    };
    // The order matters, since records are compared by position: first the setup's categories,
    // then the new ones in the order the block proposes them.
    const Expected categories[] = {
        { "comida", TransactionType::expense, "#FF9F0A", "tag.fill" },
        { "Bonos", TransactionType::income, "#FF9F0A", "tag.fill" },
        { "Bonos", TransactionType::expense, "#FF9F0A", "tag.fill" },
        { "Extras", TransactionType::income, "#34C759", "arrow.down.left" },
        { "Mascotas", TransactionType::expense, "#FF9F0A", "tag.fill" },
    };
    QList<TransactionCategory*> stored = all<TransactionCategory>();
    // Takes "Transporte" out of the fetched list only, not out of the store. It has its own colour
    // and icon and is not among the proposed categories.
    stored.removeIf([](const TransactionCategory* c) { return c->name == QLatin1String("Transporte"); });
    // Stops the test on a different size, which keeps the index into the expected table within its
    // bounds.
    ASSERT_EQ(stored.size(), std::size(categories));
    for (qsizetype i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i]->name, QString::fromUtf8(categories[i].name)) << i;
        EXPECT_EQ(stored[i]->type(), categories[i].type) << i;
        EXPECT_EQ(stored[i]->colorHex, QString::fromUtf8(categories[i].color)) << i;
        EXPECT_EQ(stored[i]->icon, QString::fromUtf8(categories[i].icon)) << i;
    }

    // Budgets: the existing one changes its limit only; a new name reuses the category the
    // same pass made; a category of either type is found by name.
    const QList<Budget*> budgets = all<Budget>();
    // One budget from the setup plus two new ones. "transporte" finds the existing budget through
    // its category, so its limit goes from 1000 to 1500 without a second budget.
    ASSERT_EQ(budgets.size(), 3);
    EXPECT_EQ(budgets[0]->monthlyLimit, 1500);
    EXPECT_EQ(budgets[0]->colorHex, QStringLiteral("#FF9F0A"));
    EXPECT_EQ(budgets[1]->category->name, QStringLiteral("Mascotas"));
    EXPECT_EQ(budgets[1]->monthlyLimit, 800);
    // Two categories are called "Bonos" by now, the stored income one and the expense one from
    // this block. The budget takes the income one.
    EXPECT_EQ(budgets[2]->category->type(), TransactionType::income);

    const QList<FinanceObjective*> objectives = all<FinanceObjective>();
    ASSERT_EQ(objectives.size(), 3);
    EXPECT_EQ(objectives[0]->title, QStringLiteral("Viaje"));
    EXPECT_EQ(objectives[0]->targetAmount, 3000);
    EXPECT_EQ(objectives[0]->currentAmount, 200);
    EXPECT_FALSE(objectives[0]->deadline);
    EXPECT_FALSE(objectives[1]->deadline);
    EXPECT_EQ(objectives[1]->currencyCode, settings.baseCurrencyCode());
    // A deadline is stored as the very day proposed, unlike the end date of a fixed movement,
    // which moves on by one day.
    EXPECT_EQ(objectives[2]->deadline, day(2027, 1, 31));
    EXPECT_EQ(objectives[2]->currentAmount, 100);
    // The new objective and the updated one are in the search index.
    EXPECT_TRUE(search.isObjectiveIndexed(objectives[1]->id));
    EXPECT_TRUE(search.isObjectiveIndexed(objectives[0]->id));
}

TEST_F(BlockConfirmation, FollowUpsRunOnlyAfterTheOneSaveAndAFailedSaveLeavesNothing)
{
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 100));
    saveSetup();
    AIProposedTransaction rent = movement(QStringLiteral("Renta"), 8000);
    // A fixed movement gets a reminder here, so there is a pending notification to look for: none
    // after the failed save, one after the successful save.
    rent.isFixed = true;
    AIProposedAccount savings;
    savings.name = QStringLiteral("Ahorro");
    savings.type = QStringLiteral("Cuenta digital");
    const DecodedProposals planned = proposals({ rent }, { savings });
    AIChatMessage* m = reply(QStringLiteral("Te propongo:\n\n") + fenced(planned));
    const QString before = storedText(m->id);
    AIProposalsBlockViewModel* b = wholeBlock(m, planned);

    {
        // Another writer holds the file: the save fails.
        SQLite::Database other(storePath().toStdString(), SQLite::OPEN_READWRITE);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, whereas a plain BEGIN would wait for
        // the first write and let the block's save through. The rollback frees the lock before the
        // second attempt.
        other.exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(b->confirmAllProposals());
        other.exec("ROLLBACK");
    }
    EXPECT_FALSE(b->isConfirmed());
    EXPECT_FALSE(b->errorMessage().isEmpty());
    // Read from the live context, not the file: the new records must also be gone from memory, or
    // the next save would write them along with the second set. The one account left is the
    // setup's.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 0);
    EXPECT_EQ(context().fetch<FinanceAccount>().size(), 1);
    EXPECT_EQ(m->text, before);
    EXPECT_TRUE(m->confirmedBlockIds().isEmpty());
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    reread();
    EXPECT_TRUE(all<FinanceTransaction>().isEmpty());

    // Confirming again stores each record once, with the block's marking.
    ASSERT_TRUE(b->confirmAllProposals());
    EXPECT_TRUE(b->isConfirmed());
    EXPECT_TRUE(b->errorMessage().isEmpty());
    reread();
    ASSERT_EQ(all<FinanceTransaction>().size(), 1);
    EXPECT_EQ(all<FinanceAccount>().size(), 2);
    const FinanceTransaction* stored = all<FinanceTransaction>().first();
    EXPECT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(stored->id)));
    EXPECT_TRUE(search.isAccountIndexed(this->stored<FinanceAccount>(QStringLiteral("Ahorro"))->id));
    // The account and the movement count as one change, because the notice follows the single save
    // and not each record.
    EXPECT_EQ(dataChanges, 1);
    // The message is read through the second context, which shows that the block's mark reached
    // the file along with the records.
    const AIChatMessage* marked = fresh->fetchById<AIChatMessage>(m->id);
    EXPECT_TRUE(marked->confirmedBlockIds().contains(b->blockId()));
    EXPECT_TRUE(marked->isProposalConfirmed.value_or(false));

    // A confirmed block does not confirm again.
    EXPECT_FALSE(b->confirmAllProposals());
    reread();
    EXPECT_EQ(all<FinanceTransaction>().size(), 1);
}

TEST_F(BlockConfirmation, AMessageIsConfirmedWhenItsLastBlockIs)
{
    const DecodedProposals first = proposals({ movement(QStringLiteral("Café"), 45) });
    const DecodedProposals second = proposals({ movement(QStringLiteral("Taxi"), 120) });
    AIChatMessage* m = reply(fenced(first) + QStringLiteral("\n\nY también:\n\n") + fenced(second));
    ASSERT_TRUE(block(m, 0)->confirmAllProposals());
    // With one block of two confirmed, the message as a whole is still open, though the first
    // block is already noted by its id. The flag turns true with the second confirmation.
    EXPECT_FALSE(m->isProposalConfirmed.value_or(false));
    ASSERT_TRUE(block(m, 1)->confirmAllProposals());
    EXPECT_TRUE(m->isProposalConfirmed.value_or(false));
    EXPECT_EQ(m->confirmedBlockIds().size(), 2);
}

TEST_F(BlockConfirmation, MovementsTheEditorWouldRefuseStopTheWholeBlock)
{
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 100));
    add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 100));
    saveSetup();
    const auto transfer = [](const char* destination) {
        AIProposedTransaction t = movement(QStringLiteral("Apartado"), 100, QStringLiteral("Transferencia"));
        t.accountName = QStringLiteral("Cartera");
        // A null name leaves the destination unset, which is a different case from a name that
        // matches no account.
        if (destination)
            t.destinationAccountName = QString::fromUtf8(destination);
        return t;
    };
    struct Case {
        const char* name;
        AIProposedTransaction proposal;
    };
    // NaN has its own case because every ordered comparison with it is false: a test for amounts
    // of zero or less would not catch it. "cartera" differs from the origin "Cartera" only in
    // case, so it is the same account.
    const Case cases[] = {
        { "zero", movement(QStringLiteral("Nada"), 0) },
        { "negative", movement(QStringLiteral("Menos"), -5) },
        { "not a number", movement(QStringLiteral("Raro"), std::numeric_limits<double>::quiet_NaN()) },
        { "transfer without destination", transfer(nullptr) },
        { "transfer to an unknown account", transfer("Otra") },
        { "transfer to its own origin", transfer("cartera") },
    };
    AIProposedCategory extra;
    extra.name = QStringLiteral("Extra");
    for (const Case& c : cases) {
        // The block as a card may hold it, past the reply reader's own checks.
        const DecodedProposals planned = proposals({ movement(QStringLiteral("Bien"), 10), c.proposal }, {}, { extra });
        AIProposalsBlockViewModel& b = *wholeBlock(reply(fenced(planned)), planned);
        EXPECT_FALSE(b.confirmAllProposals()) << c.name;
        EXPECT_FALSE(b.isConfirmed()) << c.name;
        EXPECT_FALSE(b.errorMessage().isEmpty()) << c.name;
        const QVariantList problems = b.cards()->column(QStringLiteral("problem"));
        // Cards follow the order of the movements: the first is the valid one and shows no
        // problem, the second is the refused one and has to say why.
        EXPECT_TRUE(problems[0].toString().isEmpty()) << c.name;
        EXPECT_FALSE(problems[1].toString().isEmpty()) << c.name;
        // The rounds share one store, so a record left behind by one case would also make the
        // following ones fail.
        EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty()) << c.name;
        EXPECT_TRUE(context().fetch<TransactionCategory>().isEmpty()) << c.name;
        EXPECT_EQ(dataChanges, 0) << c.name;
    }
}

} // namespace
