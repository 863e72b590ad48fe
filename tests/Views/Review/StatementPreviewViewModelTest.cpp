/*
 * Drives the statement review sheet against a real store, from opening it on the parsed lines to
 * reading back the movements it wrote. Accounts and categories are created first, a view model is
 * built over the saved store, and appear() makes the opening picks before a test edits or saves.
 * Lines are addressed by id and accounts by the sheet's current choice, so results are read
 * through the view model again after an edit. Checks on saved data use the store itself, the
 * fixture's dataChanges counter and the sheet's dismissed state together. A few rules are also
 * called directly, without a sheet.
 */
#include <gtest/gtest.h>

#include "Models/ParsedStatementResult.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"
#include "Views/Review/StatementPreviewView/StatementReviewRules.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using AT = AccountType;
using TT = TransactionType;

// Adds statement lines and a statement sheet to the shared review fixture. Declaring idOf here
// hides the base overloads of that name, so each one the tests use is forwarded again; a new
// overload in the base needs its own forward.
class StatementReview : public ReviewFixture {
protected:
    // Every line gets the same date, 3 June 2026, so two calls with the same arguments give lines
    // that are equal in all they read. The repeated purchase in the double save test rests on
    // this.
    static ParsedStatementItem item(const QString& title, double amount, TransactionType type = TT::expense,
        std::optional<QString> categoryName = std::nullopt, std::optional<QString> linkedAccountName = std::nullopt)
    {
        return ParsedStatementItem(title, amount, on(2026, 6, 3), type, categoryName, linkedAccountName);
    }
    // Order matters: the setup is saved, the services are handed over, and appear() comes last
    // because it makes the opening picks. Pass shown as false to set something on the view model
    // before those picks; the caller must then call appear() itself.
    std::unique_ptr<StatementPreviewViewModel> statement(const QList<ParsedStatementItem>& items,
        std::optional<double> cargos = std::nullopt, std::optional<double> abonos = std::nullopt, bool shown = true)
    {
        saveSetup();
        auto vm = std::make_unique<StatementPreviewViewModel>(context(), items, cargos, abonos);
        ServicesLookup::hand(*vm, engine);
        if (shown)
            vm->appear();
        return vm;
    }
    static QString idOf(const ReceiptLine& l) { return ReviewFixture::idOf(l); }
    static QString idOf(const FinanceAccount* a) { return ReviewFixture::idOf(a); }
    static QString idOf(const TransactionCategory* c) { return ReviewFixture::idOf(c); }
    // A dash stands for no category, so a whole column of rows can be compared as plain strings
    // without null checks.
    static QString nameOf(const TransactionCategory* c) { return c ? QString(c->name) : QStringLiteral("-"); }
    // The line holds only an id, so the name is looked up through the view model. The row must
    // exist, since at() does not accept an index out of range.
    QString categoryOf(const StatementPreviewViewModel& vm, int row) const { return nameOf(vm.category(vm.lines().at(row).categoryId)); }
};

// --- Figures and the check ---

TEST_F(StatementReview, ChargesAndCreditsAddUpAsStoredAndTransfersCountInNeither)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    account(QStringLiteral("Ahorro"), AT::debit);
    auto vm = statement({ item("Renta", 5000), item("Café", 45.5), item("Nómina", 20000, TT::income),
                            item("Devolución", -30, TT::income), item("Ahorro", 1000, TT::transfer, std::nullopt, QStringLiteral("ahorro")) },
        100, 0);
    // The heading counts the transfer as well, 5 lines, while the two counts below add up to 4.
    EXPECT_EQ(vm->headerText(), QStringLiteral("Se encontraron 5 movimientos"));
    EXPECT_EQ(vm->countCargos(), 2);
    // 5000 + 45.5. The transfer's 1000 is left out although money leaves the account.
    EXPECT_DOUBLE_EQ(vm->totalCargos(), 5045.5);
    EXPECT_EQ(vm->countAbonos(), 2);
    // The sign is kept: the negative credit lowers the total.
    EXPECT_DOUBLE_EQ(vm->totalAbonos(), 19970);
    // The titles carry the count of lines in brackets, and the totals arrive already formatted as
    // currency, so both are compared as text.
    EXPECT_EQ(vm->totals().value(QStringLiteral("cargosTitle")).toString(), QStringLiteral("Cargos (2)"));
    EXPECT_EQ(vm->totals().value(QStringLiteral("abonosTotal")).toString(), vm->formatCurrency(19970));
    // Printed totals are shown as read, a zero too.
    EXPECT_EQ(vm->officialSummaryText(), QStringLiteral("Resumen oficial detectado: Cargos %1 • Abonos %2")
                                             .arg(vm->formatCurrency(100), vm->formatCurrency(0)));
    // Turning the transfer into a charge moves its amount into the charges.
    vm->setLineType(idOf(vm->lines().at(4)), QStringLiteral("Gasto"));
    EXPECT_EQ(vm->countCargos(), 3);
    // 5045.5 + 1000, the former transfer's amount. The printed totals of 100 and 0 play no part in
    // the sums.
    EXPECT_DOUBLE_EQ(vm->totalCargos(), 6045.5);

    // One printed total alone shows no banner.
    auto half = statement({ item("Renta", 1) }, 100, std::nullopt);
    EXPECT_TRUE(half->officialSummaryText().isEmpty());
}

// The account comes before the link: with both missing, the message asks for the account. Missing
// categories never block the save.
TEST_F(StatementReview, TheMessageNamesWhatIsMissingFirst)
{
    struct Case {
        const char* name;
        // When false the store stays without accounts, so the sheet has nothing to select on
        // opening.
        bool accounts;
        QList<ParsedStatementItem> items;
        // A transfer's link is set to this account afterwards ("" none, "self" the statement's).
        QString link;
        // The exact text expected; an empty one means that the statement can be saved.
        const char* message;
    };
    const QList<Case> cases {
        { "no account at all", false, { item("Renta", 10) }, {}, "Selecciona la cuenta del estado de cuenta para continuar" },
        { "no account, a transfer too", false, { item("Pago", 10, TT::transfer) }, {},
            "Selecciona la cuenta del estado de cuenta para continuar" },
        { "a transfer without its link", true, { item("Renta", 10), item("Pago", 10, TT::transfer) }, {},
            "Asigna la cuenta vinculada en las transferencias para continuar" },
        { "a transfer linked to the statement's account", true, { item("Pago", 10, TT::transfer) }, QStringLiteral("self"),
            "Asigna la cuenta vinculada en las transferencias para continuar" },
        { "a transfer linked elsewhere", true, { item("Pago", 10, TT::transfer) }, QStringLiteral("Ahorro"), "" },
        { "lines without categories", true, { item("Renta", 10), item("Bono", 5, TT::income) }, {}, "" },
        { "no lines", true, {}, {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, and an account left by an earlier one would be selected in
        // the cases that need none.
        clearStore();
        if (c.accounts) {
            account(QStringLiteral("Débito"), AT::debit, true);
            account(QStringLiteral("Ahorro"), AT::debit);
        }
        auto vm = statement(c.items);
        for (const ReceiptLine& line : vm->lines()) {
            if (line.type != TT::transfer || c.link.isEmpty())
                continue;
            // "self" is resolved through the open sheet because the statement's account is known
            // only after the opening picks. Other links are found by exact name in the loop below.
            const FinanceAccount* target = c.link == QStringLiteral("self") ? vm->selectedAccount() : nullptr;
            for (const FinanceAccount* a : vm->accounts())
                if (QString(a->name) == c.link)
                    target = a;
            // idOf reads through the pointer, so a link in the table must name an account that its
            // case creates.
            vm->setLineLinkedAccount(idOf(line), idOf(target));
        }
        EXPECT_EQ(vm->missingAccountMessageText(), QString::fromUtf8(c.message));
        // The message and the save button must agree: saving is possible exactly when there is no
        // message.
        EXPECT_EQ(vm->canSaveStatement(), QString::fromUtf8(c.message).isEmpty());
    }
}

// The sheet keeps the chosen id but looks the account up anew, so after the deletion the id text
// is still there while the account is null. Checking the id alone would leave the save enabled.
TEST_F(StatementReview, AnAccountDeletedWhileOpenDisablesTheSave)
{
    FinanceAccount* debit = account(QStringLiteral("Débito"), AT::debit, true);
    auto vm = statement({ item("Renta", 10) });
    ASSERT_TRUE(vm->canSaveStatement());
    context().remove(debit);
    saveSetup();
    EXPECT_EQ(vm->selectedAccount(), nullptr);
    EXPECT_FALSE(vm->selectedAccountIdText().isEmpty());
    EXPECT_FALSE(vm->canSaveStatement());
    EXPECT_TRUE(vm->accountLabel().isEmpty());
}

// --- Opening picks ---

TEST_F(StatementReview, TheOpeningPicksTheAccountCategoriesAndLinks)
{
    account(QStringLiteral("Efectivo"), AT::cash);
    FinanceAccount* debit = account(QStringLiteral("BBVA Débito"), AT::debit, true);
    account(QStringLiteral("Otra por defecto"), AT::debit, true);
    // Its name holds "ahorro" but is longer than it, so row e links only if a partial match
    // counts.
    FinanceAccount* savings = account(QStringLiteral("Ahorro BBVA"), AT::debit);
    category(QStringLiteral("Comida"));
    // Created after Comida, so a pick that merely fell back to the first expense category would
    // give the wrong name in rows a and b.
    category(QStringLiteral("Súper"));
    category(QStringLiteral("Sueldo"), TT::income);
    auto vm = statement({
        item("a", 1, TT::expense, QStringLiteral("súper")), // case-insensitive
        item("b", 1, TT::expense, QStringLiteral(" Súper")), // blanks around a name count for nothing
        item("c", 1, TT::income, QStringLiteral("Comida")), // an expense name on a credit: found, by name alone
        item("d", 1, TT::income), // nothing read: uncategorised, not the first credit category
        item("e", 1, TT::transfer, std::nullopt, QStringLiteral("ahorro")), // held in an account's name
        item("f", 1, TT::transfer, std::nullopt, QStringLiteral("Traspaso a Efectivo hoy")), // holds an account's name
        // Held in the statement account's name only: never linked to it.
        item("g", 1, TT::transfer, std::nullopt, QStringLiteral("débito")),
    });
    // The first default account in store order.
    EXPECT_EQ(vm->selectedAccount(), debit);
    EXPECT_EQ(vm->accountLabel().value(QStringLiteral("name")).toString(), QStringLiteral("BBVA Débito"));
    EXPECT_EQ(categoryOf(*vm, 0), QStringLiteral("Súper"));
    EXPECT_EQ(categoryOf(*vm, 1), QStringLiteral("Súper"));
    EXPECT_EQ(categoryOf(*vm, 2), QStringLiteral("Comida"));
    EXPECT_EQ(categoryOf(*vm, 3), QStringLiteral("-"));
    EXPECT_EQ(vm->account(vm->lines().at(4).linkedAccountId), savings);
    // The match also works the other way round: here the read text is the longer one and holds the
    // account's name.
    EXPECT_EQ(QString(vm->account(vm->lines().at(5).linkedAccountId)->name), QStringLiteral("Efectivo"));
    EXPECT_TRUE(vm->lines().at(6).linkedAccountId.isNull());
    EXPECT_EQ(vm->missingAccountMessageText(), QStringLiteral("Asigna la cuenta vinculada en las transferencias para continuar"));
    // The row of the unlinked transfer suggests the read name and offers every other account.
    const QVariantMap row = vm->describe(vm->lines().at(6));
    EXPECT_EQ(row.value(QStringLiteral("suggestion")).toString(), QStringLiteral("Sugerencia IA: débito"));
    const QVariantList offered = row.value(QStringLiteral("linkedAccountOptions")).toList();
    // Four accounts exist and the statement's own is left out, which leaves three.
    EXPECT_EQ(offered.size(), 3);
    for (const QVariant& o : offered)
        EXPECT_NE(o.toMap().value(QStringLiteral("id")).toString(), idOf(debit));
    // Row e was linked on opening, so there is nothing left to suggest although a name was read
    // for it.
    EXPECT_FALSE(vm->describe(vm->lines().at(4)).value(QStringLiteral("showsSuggestion")).toBool());
}

// A page's names compare with the person's in the one name form: case, accents (precomposed or
// not) and blanks around them count for nothing.
TEST_F(StatementReview, ReadNamesFindRecordsWhateverTheirCaseAndAccents)
{
    // With no default account the first one becomes the statement's. This one takes that place and
    // leaves the savings account free to be linked.
    account(QStringLiteral("Efectivo"), AT::cash);
    FinanceAccount* payroll = account(QStringLiteral("Banco Nómina"), AT::debit);
    FinanceAccount* savings = account(QStringLiteral("Ahorro León"), AT::debit);
    category(QStringLiteral("Café"));
    // The escape U+0301 is a combining accent after a plain letter. It looks the same as the
    // precomposed letter but differs in its code points, so a plain string comparison would miss
    // it.
    const char* const named[] = { "cafe", "CAFÉ", "Cafe\u0301", " café ", "CAFE\u0301" };
    // The last entry is only a part of "Ahorro León", so the folding of case and accents has to
    // hold for partial matches as well.
    const char* const linked[] = { "ahorro leon", "AHORRO LEÓN", "Ahorro Leo\u0301n", "leon" };
    QList<ParsedStatementItem> items;
    for (const char* name : named)
        items.append(item(QString::fromUtf8(name), 1, TT::expense, QString::fromUtf8(name)));
    for (const char* name : linked)
        items.append(item(QString::fromUtf8(name), 1, TT::transfer, std::nullopt, QString::fromUtf8(name)));
    // An empty read name links nothing.
    items.append(item(QStringLiteral("vacío"), 1, TT::transfer, std::nullopt, QString()));
    auto vm = statement(items);
    // Runs on through both loops in the order the items were appended: rows 0 to 4 are the
    // categories, 5 to 8 the links, and 9 is the line with the empty name.
    int row = 0;
    for (const char* name : named)
        EXPECT_EQ(categoryOf(*vm, row++), QStringLiteral("Café")) << name;
    for (const char* name : linked)
        EXPECT_EQ(vm->account(vm->lines().at(row++).linkedAccountId), savings) << name;
    EXPECT_TRUE(vm->lines().at(row).linkedAccountId.isNull());

    // The rule is called directly with the page's account name. The expected account is the second
    // in the store, so falling back to the first would fail here.
    for (const char* page : { "banco nomina", "BANCO NÓMINA", "Banco Nomi\u0301na", " Banco Nómina " })
        EXPECT_EQ(StatementReviewRules::openingAccount(context().fetch<FinanceAccount>(), QString::fromUtf8(page)), payroll) << page;
}

TEST_F(StatementReview, WithoutADefaultTheFirstAccountAndNoCategoryOfTheType)
{
    FinanceAccount* first = account(QStringLiteral("Primera"), AT::debit);
    account(QStringLiteral("Segunda"), AT::debit);
    category(QStringLiteral("Comida"));
    // The read name matches nothing and the only category is for expenses, so the credit has no
    // category to take and no options to offer. It can still be saved.
    auto vm = statement({ item("Bono", 5, TT::income, QStringLiteral("Nada")) });
    EXPECT_EQ(vm->selectedAccount(), first);
    EXPECT_TRUE(vm->lines().at(0).categoryId.isNull());
    EXPECT_TRUE(vm->canSaveStatement());
    EXPECT_TRUE(vm->describe(vm->lines().at(0)).value(QStringLiteral("categoryOptions")).toList().isEmpty());
}

// appear() can run more than once for one sheet, and only the first run may make the opening
// picks. A second set of picks would bring back the default account and the read category Comida.
TEST_F(StatementReview, ShowingTheContentAgainKeepsEveryEdit)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    // Not the default, so a repeated opening pick would be visible as a return to Débito.
    FinanceAccount* other = account(QStringLiteral("Crédito"), AT::credit);
    category(QStringLiteral("Comida"));
    TransactionCategory* fun = category(QStringLiteral("Ocio"));
    auto vm = statement({ item("Cine", 100, TT::expense, QStringLiteral("Comida")) });
    vm->chooseAccount(idOf(other));
    vm->setLineCategory(idOf(vm->lines().at(0)), idOf(fun));
    vm->appear();
    EXPECT_EQ(vm->selectedAccount(), other);
    EXPECT_EQ(categoryOf(*vm, 0), QStringLiteral("Ocio"));
}

// --- Edits and bulk changes ---

TEST_F(StatementReview, TypeChangesLeaveTheNewTypeUncategorised)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    category(QStringLiteral("Comida"));
    category(QStringLiteral("Ocio"));
    category(QStringLiteral("Sueldo"), TT::income);
    category(QStringLiteral("Bonos"), TT::income);
    // Each step's type names and categories, line by line.
    struct Step {
        const char* action;
        QStringList types;
        QStringList categories;
    };
    auto vm = statement({ item("a", 1, TT::expense, QStringLiteral("Ocio")), item("b", 1, TT::income, QStringLiteral("Bonos")),
        item("c", 1, TT::transfer) });
    // Invert swaps charges and credits and leaves the transfer alone, whereas marking all as one
    // type converts the transfer too. A second invert restores the types but not the categories
    // that the first one dropped.
    const QList<Step> steps {
        { "opening", { "Gasto", "Ingreso", "Transferencia" }, { "Ocio", "Bonos", "-" } },
        // A category of another type gives way to none, never to the first one of the new type.
        { "invert", { "Ingreso", "Gasto", "Transferencia" }, { "-", "-", "-" } },
        { "invert", { "Gasto", "Ingreso", "Transferencia" }, { "-", "-", "-" } },
        { "cargos", { "Gasto", "Gasto", "Gasto" }, { "-", "-", "-" } },
        { "abonos", { "Ingreso", "Ingreso", "Ingreso" }, { "-", "-", "-" } },
        // A chosen credit category stays on a transfer and again when it turns back into a credit.
        { "row c pick Bonos", { "Ingreso", "Ingreso", "Ingreso" }, { "-", "-", "Bonos" } },
        { "row c transfer", { "Ingreso", "Ingreso", "Transferencia" }, { "-", "-", "Bonos" } },
        { "row c income", { "Ingreso", "Ingreso", "Ingreso" }, { "-", "-", "Bonos" } },
        { "row c expense", { "Ingreso", "Ingreso", "Gasto" }, { "-", "-", "-" } },
    };
    for (const Step& step : steps) {
        const QString action = QString::fromLatin1(step.action);
        SCOPED_TRACE(step.action);
        // Row c is the line that starts as a transfer; the single row actions all apply to it.
        const QString c = idOf(vm->lines().at(2));
        if (action == QLatin1String("invert"))
            vm->invertAllTypes();
        else if (action == QLatin1String("cargos"))
            vm->markAll(QStringLiteral("Gasto"));
        else if (action == QLatin1String("abonos"))
            vm->markAll(QStringLiteral("Ingreso"));
        else if (action == QLatin1String("row c transfer"))
            vm->setLineType(c, QStringLiteral("Transferencia"));
        else if (action == QLatin1String("row c income"))
            vm->setLineType(c, QStringLiteral("Ingreso"));
        else if (action == QLatin1String("row c expense"))
            vm->setLineType(c, QStringLiteral("Gasto"));
        else if (action == QLatin1String("row c pick Bonos"))
            for (const TransactionCategory* cat : vm->categories())
                if (QString(cat->name) == QLatin1String("Bonos"))
                    vm->setLineCategory(c, idOf(cat));
        // Types and categories are gathered per step and compared as whole lists, so a failure
        // shows all three rows at once.
        QStringList types;
        QStringList cats;
        for (int row = 0; row < 3; ++row) {
            types << vm->lines().at(row).type.rawValue();
            cats << categoryOf(*vm, row);
        }
        EXPECT_EQ(types, step.types);
        EXPECT_EQ(cats, step.categories);
    }
}

// Comida is for expenses and no category exists for income, so the change to credits has nothing
// to offer. The lines must end without a category and still count as credits.
TEST_F(StatementReview, WithoutACategoryOfTheTypeTheBulkChangeLeavesNone)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    category(QStringLiteral("Comida"));
    auto vm = statement({ item("a", 1), item("b", 2) });
    vm->markAll(QStringLiteral("Ingreso"));
    EXPECT_TRUE(vm->lines().at(0).categoryId.isNull());
    EXPECT_TRUE(vm->lines().at(1).categoryId.isNull());
    EXPECT_EQ(vm->countAbonos(), 2);
}

TEST_F(StatementReview, AmountTextThatIsNoFiniteNumberLeavesTheAmount)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    auto vm = statement({ item("a", 12.5) });
    const QString id = idOf(vm->lines().at(0));
    // These fail in different ways: "inf" and "nan" can be read as floating point values but are
    // not finite, "1e999" is beyond the range of a double, and the others are not numbers at all.
    // A refused text returns false and keeps 12.5.
    for (const char* text : { "inf", "nan", "abc", "", "1e999" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(vm->setLineAmountText(id, QString::fromLatin1(text)));
        EXPECT_EQ(vm->lines().at(0).amount, 12.5);
    }
    // The field's own text reads back.
    const QString shown = vm->describe(vm->lines().at(0)).value(QStringLiteral("amountText")).toString();
    EXPECT_TRUE(vm->setLineAmountText(id, shown));
    EXPECT_EQ(vm->lines().at(0).amount, 12.5);
    // A negative amount is accepted with its sign, as with a refund read from the page.
    EXPECT_TRUE(vm->setLineAmountText(id, QStringLiteral("-80")));
    EXPECT_EQ(vm->lines().at(0).amount, -80);
}

// --- Saving ---

TEST_F(StatementReview, SavingMapsEachLineOntoTheStatementAccount)
{
    struct Case {
        const char* name;
        AccountType type;
        // True when a transfer leaves the statement's account for the linked one; false when the
        // linked account pays into it, as with a credit card.
        bool cardIsOrigin;
    };
    for (const Case& c : { Case { "debit", AT::debit, true }, Case { "credit card", AT::credit, false } }) {
        SCOPED_TRACE(c.name);
        clearStore();
        // The counter belongs to the test and not to the case, so without the reset the second
        // case would count the first one's save as well.
        dataChanges = 0;
        FinanceAccount* statementAccount = account(QStringLiteral("Cuenta"), c.type, true);
        account(QStringLiteral("Nómina"), AT::debit);
        TransactionCategory* food = category(QStringLiteral("Comida"));
        auto vm = statement({ item("Súper", 300, TT::expense, QStringLiteral("Comida")), item("Reembolso", -20, TT::income),
            item("Pago", 1500, TT::transfer, std::nullopt, QStringLiteral("nómina")) });
        ASSERT_TRUE(vm->canSaveStatement());
        ASSERT_TRUE(vm->saveTransactions());
        EXPECT_TRUE(vm->isDismissed());
        // One notice for the whole save, not one for each of the three lines.
        EXPECT_EQ(dataChanges, 1);
        // Read through a separate context, so the checks see what reached the file and not the
        // objects still held by the sheet's context.
        auto fresh = freshContext();
        QList<FinanceTransaction*> saved = stored(*fresh);
        ASSERT_EQ(saved.size(), 3);
        // Sorting by amount, -20 then 300 then 1500, gives each line a known position without
        // relying on the order in which the store returns them.
        std::sort(saved.begin(), saved.end(), [](auto* a, auto* b) { return a->totalAmount < b->totalAmount; });
        const FinanceTransaction* refund = saved[0];
        const FinanceTransaction* purchase = saved[1];
        const FinanceTransaction* transfer = saved[2];
        EXPECT_EQ(purchase->title, QStringLiteral("Súper"));
        EXPECT_EQ(purchase->type(), TT::expense);
        // The accounts and categories here come from the fresh context, so they are compared by id
        // and not by pointer with those made above.
        EXPECT_EQ(purchase->account->id, statementAccount->id);
        EXPECT_EQ(purchase->category->id, food->id);
        EXPECT_EQ(purchase->date, on(2026, 6, 3));
        EXPECT_EQ(refund->totalAmount, -20);
        EXPECT_EQ(refund->category, nullptr);
        EXPECT_EQ(refund->destinationAccount, nullptr);
        EXPECT_EQ(transfer->category, nullptr);
        // For the debit account the 1500 goes from Cuenta to Nómina; for the credit card the same
        // line goes from Nómina to Cuenta, because it pays the card.
        EXPECT_EQ(QString((c.cardIsOrigin ? transfer->account : transfer->destinationAccount)->name), QStringLiteral("Cuenta"));
        EXPECT_EQ(QString((c.cardIsOrigin ? transfer->destinationAccount : transfer->account)->name), QStringLiteral("Nómina"));
        for (const FinanceTransaction* t : saved) {
            EXPECT_FALSE(t->isFixed);
            EXPECT_EQ(t->installments, 1);
            EXPECT_FALSE(t->ticketID.has_value());
            EXPECT_TRUE(t->importHash.has_value());
        }
    }
}

// Having no lines is not a failure: the save returns true and closes the sheet, but gives no
// notice of changed data.
TEST_F(StatementReview, SavingAnEmptyStatementStillCloses)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    auto vm = statement({});
    EXPECT_TRUE(vm->saveTransactions());
    EXPECT_TRUE(vm->isDismissed());
    // Nothing was written, so nothing follows.
    EXPECT_EQ(dataChanges, 0);
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
}

// A statement with one transfer that has no linked account writes none of its lines, and
// says so; once the account is chosen every line is saved.
TEST_F(StatementReview, RefusedWhileSomethingIsMissing)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    FinanceAccount* savings = account(QStringLiteral("Ahorro"), AT::digital);
    auto vm = statement({ item("Súper", 30), item("Pago", 10, TT::transfer), item("Sueldo", 100, TT::income) });
    // The other two lines are complete, yet the save is refused as a whole, so the statement is
    // never half written.
    EXPECT_FALSE(vm->saveTransactions());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_EQ(vm->missingAccountMessageText(), QStringLiteral("Asigna la cuenta vinculada en las transferencias para continuar"));
    EXPECT_EQ(dataChanges, 0);
    auto fresh = freshContext();
    EXPECT_TRUE(stored(*fresh).isEmpty());

    vm->setLineLinkedAccount(idOf(vm->lines().at(1)), idOf(savings));
    EXPECT_EQ(vm->missingAccountMessageText(), QString());
    ASSERT_TRUE(vm->saveTransactions());
    // A new context is taken for the second read so that it shows the store after the save.
    fresh = freshContext();
    EXPECT_EQ(stored(*fresh).size(), 3);
}

TEST_F(StatementReview, SavingTheSameStatementTwiceWritesItsLinesOnce)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    // The two Café lines are equal in title, amount, date and type. Skipping by content alone
    // would lose one of them, so the number of equal lines has to count too.
    const QList<ParsedStatementItem> items { item("Renta", 5000), item("Café", 45), item("Café", 45), item("Nómina", 900, TT::income) };
    auto first = statement(items);
    ASSERT_TRUE(first->saveTransactions());
    // Two equal lines of one statement are two movements.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 4);

    QList<ParsedStatementItem> again = items;
    again.append(item("Nuevo", 12));
    // Five lines, of which four are already stored, the Café pair included. Only Nuevo is written,
    // which takes the store from 4 to 5.
    auto second = statement(again);
    ASSERT_TRUE(second->saveTransactions());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 5);
    EXPECT_EQ(second->savedMessage(), QStringLiteral("Movimientos guardados: 1. Ya estaban guardados y se omitieron: 4."));
    // A save that skipped lines stays open to show its message and closes once that is
    // acknowledged. A save that skipped nothing closes by itself, as the third one does below.
    EXPECT_FALSE(second->isDismissed());
    // One notice from each of the two saves, since both wrote something.
    EXPECT_EQ(dataChanges, 2);
    second->acknowledgeSaved();
    EXPECT_TRUE(second->isDismissed());

    // The same lines on another account are other movements.
    FinanceAccount* other = account(QStringLiteral("Otra"), AT::debit);
    auto third = statement(items);
    // The sheet opens on the default account, so the other one is chosen before saving. The
    // account is part of what makes a line already stored.
    third->chooseAccount(idOf(other));
    ASSERT_TRUE(third->saveTransactions());
    EXPECT_TRUE(third->isDismissed());
    // The 5 from before and all 4 lines on the other account, with none skipped.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 9);
}

TEST_F(StatementReview, AFailedSaveChangesNothingAndKeepsTheSheetOpen)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    // The account is created before the store becomes read only, since the sheet needs one to be
    // selected.
    reopenReadOnly();
    auto vm = statement({ item("Renta", 10), item("Café", 2) });
    // Makes sure that the save below fails on writing and is not refused for want of an account.
    ASSERT_NE(vm->selectedAccount(), nullptr);
    EXPECT_FALSE(vm->saveTransactions());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    // The movements prepared for the failed save must not stay pending in the context, or a later
    // save of something else would write them.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
    vm->dismissError();
    EXPECT_TRUE(vm->errorMessage().isEmpty());
}

TEST_F(StatementReview, CancellingStoresNothing)
{
    account(QStringLiteral("Débito"), AT::debit, true);
    auto vm = statement({ item("Renta", 10) });
    vm->invertAllTypes();
    vm->cancel();
    EXPECT_TRUE(vm->isDismissed());
    // A sheet that was cancelled refuses to save, even though its account and line are complete.
    EXPECT_FALSE(vm->saveTransactions());
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
    EXPECT_EQ(dataChanges, 0);
}

} // namespace

// A card's statement opens on the card the page named, else the first card, never the cash
// account; a bank statement keeps the default unless the page names a bank or card account.
// The payment line of a card asks for the account it was paid from.
TEST_F(StatementReview, ACardStatementOpensOnItsCardAndItsPaymentAsksWhereFrom)
{
    // Both the default and the first account, so a card statement that opened on it would have
    // followed the ordinary rule for the default.
    FinanceAccount* cash = account(QStringLiteral("Efectivo"), AT::cash, true);
    FinanceAccount* debit = account(QStringLiteral("Nómina BBVA"), AT::debit);
    FinanceAccount* gold = account(QStringLiteral("Oro 4321"), AT::credit);
    FinanceAccount* blue = account(QStringLiteral("Azul"), AT::credit);
    // A cash account like any other by type, which is why the option lists below are checked for
    // its name.
    reviewPlaceholder();
    const struct {
        // The account name read from the page, if there was one.
        std::optional<QString> named;
        bool isCard;
        // Adds a transfer with the payment text, which can mark the statement as a card's even
        // when isCard is false.
        bool paymentLine;
        FinanceAccount* expected;
    } cases[] = {
        { QStringLiteral("Azul"), true, false, blue },
        { std::nullopt, true, false, gold }, // the first card
        { std::nullopt, false, true, gold }, // "Su Pago Gracias" makes it a card's statement
        { QStringLiteral("Efectivo"), true, false, gold }, // a cash account is no card
        { QStringLiteral("Efectivo"), false, false, cash }, // a word of the page: the default stays
        { QStringLiteral("Nómina BBVA"), false, false, debit },
        { std::nullopt, false, false, cash },
    };
    // The sheets are opened but none is saved, so all the cases can share the same accounts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.value_or(QStringLiteral("-")).toStdString() + (c.isCard ? " card" : "") + (c.paymentLine ? " payment" : ""));
        QList<ParsedStatementItem> items { item("Súper", 850) };
        if (c.paymentLine)
            items.append(item("Su Pago Gracias", 3000, TT::transfer));
        // Opened without being shown, because the page's account and the card flag have to be set
        // before appear() picks the account.
        auto vm = statement(items, std::nullopt, std::nullopt, false);
        vm->setStatementAccount(c.named, c.isCard);
        vm->appear();
        EXPECT_EQ(vm->selectedAccount(), c.expected);
        // The review placeholder is offered nowhere.
        for (const QVariant& option : vm->accountOptions())
            EXPECT_NE(option.toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Por Revisar"));
        if (c.paymentLine) {
            // Row 1, after the purchase. No linked name was read for it, so it opens without an
            // account to pay from.
            const ReceiptLine payment = vm->lines().at(1);
            EXPECT_TRUE(StatementReviewRules::missesLinkedAccount(payment, vm->selectedAccount(), vm->accounts()));
            EXPECT_EQ(vm->describe(payment).value(QStringLiteral("linkedAccountCaption")).toString(), QStringLiteral("Pago de la tarjeta desde"));
            // Built directly from the rule with the card as the statement's account and the debit
            // account as the linked one. The payment must then run from debit to card, the reverse
            // of a transfer on a bank statement.
            const auto made = StatementReviewRules::movement(payment, *gold, debit, nullptr);
            ASSERT_TRUE(made.has_value());
            EXPECT_EQ(made->account, debit);
            EXPECT_EQ(made->destinationAccount, gold);
        }
    }
}
