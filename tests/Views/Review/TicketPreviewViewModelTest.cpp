/*
 * Checks the rules of the receipt sheet without any QML, by calling the view model that the
 * fixture's sheet() builds from parsed lines. A test fills the store first and creates the sheet
 * afterwards, because the accounts and categories picked at set-up come from what the store holds
 * by then. Passing false as sheet()'s third argument leaves it unshown, with nothing picked, so
 * the test makes the choices itself. Several saving tests read the result back through a fresh
 * context to see what reached the store, and use dataChanges to see how often a change was
 * announced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QSignalSpy>

#include "Assistant/Documents/LocalDocumentParser.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "Language/Currency.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Views/Review/ReviewAmountText.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"

namespace {

using TT = TransactionType;
using AT = AccountType;

// These empty classes add nothing to the fixture. They give the tests four suite names, so one
// topic can be run alone with a test filter.
class TicketSetup : public ReviewFixture {};
class TicketFigures : public ReviewFixture {};
class TicketSave : public ReviewFixture {};
class TicketEdits : public ReviewFixture {};

// --- Set-up ---

TEST_F(TicketSetup, PayingAccountPrefersTheDefaultNonRewardsAccount)
{
    // Accounts are listed in the order they are stored, as name, kind and default flag. An empty
    // expected name means that no account is picked.
    struct Case {
        const char* name;
        QList<std::tuple<const char*, AT, bool>> accounts;
        const char* paying;
        const char* points;
    };
    // In the first case Débito is stored first but Efectivo carries the default flag, so Efectivo
    // pays. There is no rewards account, so the points go to the first account that does not pay,
    // Débito. With rewards accounts alone, one account takes both parts.
    const QList<Case> cases {
        { "default wins over store order", { { "Débito", AT::debit, false }, { "Efectivo", AT::cash, true } }, "Efectivo", "Débito" },
        { "a rewards default is passed over", { { "Puntos", AT::cashback, true }, { "Crédito", AT::credit, false } }, "Crédito", "Puntos" },
        { "no default: first non-rewards", { { "Puntos", AT::cashback, false }, { "Débito", AT::debit, false } }, "Débito", "Puntos" },
        { "only rewards accounts: the first pays and holds points", { { "Puntos A", AT::cashback, false }, { "Puntos B", AT::cashback, false } },
            "Puntos A", "Puntos A" },
        { "no accounts", {}, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accounts left from the case before would take part in the picks of this one.
        clearStore();
        for (const auto& [name, type, isDefault] : c.accounts)
            account(QString::fromUtf8(name), type, isDefault);
        // The store name is empty so that it cannot match an account name and decide the points
        // account.
        auto vm = sheet({ line("Leche", 30), line("Puntos", 5, TT::transfer) }, QString());
        // Turns a missing account into a null string. QString treats null and empty strings as
        // equal, so it matches the "" in the table.
        const auto nameOf = [](const FinanceAccount* a) { return a ? QString(a->name) : QString(); };
        EXPECT_EQ(nameOf(vm->globalAccount()), QString::fromUtf8(c.paying));
        EXPECT_EQ(nameOf(vm->pointsSpentAccount()), QString::fromUtf8(c.points));
        EXPECT_EQ(nameOf(vm->pointsEarnedAccount()), QString::fromUtf8(c.points));
        // A points line takes the points account, or stays without one.
        EXPECT_EQ(nameOf(vm->account(vm->lines().at(1).linkedAccountId)), QString::fromUtf8(c.points));
    }
}

// A rule learned from a capture at a petrol station files that station's receipts, and only
// them: another merchant's receipt is named and filed by its own text.
TEST_F(TicketSetup, AReceiptIsNamedAndFiledByItsOwnTextNotByAnotherMerchantsRule)
{
    account(QStringLiteral("Efectivo"), AT::cash, true);
    TransactionCategory* refunds = category(QStringLiteral("Reembolsables"));
    category(QStringLiteral("Transporte"));
    TransactionCategory* grocery = category(QStringLiteral("Súper"));
    saveSetup();
    // The capture at the petrol station, remembered under the person's category.
    ASSERT_TRUE(MerchantCategoryEngine::saveRule(QStringLiteral("Total Gasolinera"), *refunds, context()).saved);
    const QStringList categoryNames = { QStringLiteral("Reembolsables"), QStringLiteral("Transporte"), QStringLiteral("Súper") };
    // Runs the text through the local parser and feeds its lines and store name to the sheet, so
    // reading and filing are tested together.
    const auto review = [&](const char* text) {
        const ParsedTicketResult read = LocalDocumentParser::parseTicket(QString::fromUtf8(text), categoryNames, { QStringLiteral("Efectivo") });
        return sheet(read.items, read.storeName);
    };
    struct Case {
        const char* text;
        const char* store;
        TransactionCategory* filed;
    };
    // The learned merchant name begins with "Total", a word that ordinary receipts print beside
    // their sum. In the first text 25.50, 18.00 and 42.00 add up to the 85.50 on the total line,
    // and that line must not pull the receipt under the petrol station's rule. The last text has
    // the station's name as its header and does take the rule.
    const Case cases[] = {
        { "SUPER LA ESQUINA\nAV JUAREZ 12\n12/06/2026\nLECHE 25.50\nPAN DULCE 18.00\nHUEVO 42.00\nTOTAL 85.50\nEFECTIVO 100.00\nCAMBIO 14.50",
            "Super La Esquina", grocery },
        // The total line comes first among the figures: still no petrol station.
        { "SUPER LA ESQUINA\nTOTAL $85.50\nLECHE 25.50\nPAN DULCE 60.00", "Super La Esquina", grocery },
        // The station itself: its own header names it, and the learned rule files it.
        { "TOTAL GASOLINERA\nESTACION 4521\n12/06/2026\nADITIVO 120.00\nTOTAL 120.00", "Total Gasolinera", refunds },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto vm = review(c.text);
        EXPECT_EQ(vm->storeName(), QString::fromUtf8(c.store));
        ASSERT_NE(vm->globalCategory(), nullptr);
        EXPECT_EQ(QString(vm->globalCategory()->name), QString(c.filed->name));
        // An empty list would let the loop below pass without checking a line.
        ASSERT_FALSE(vm->lines().isEmpty());
        for (const ReceiptLine& l : vm->lines()) {
            ASSERT_NE(vm->category(l.categoryId), nullptr) << l.title.toStdString();
            EXPECT_EQ(QString(vm->category(l.categoryId)->name), QString(c.filed->name)) << l.title.toStdString();
        }
    }
}

// The points account is looked for in steps: the linked name on the receipt, then the store name,
// then the first rewards account. A name matches when it is held inside an account name, not the
// other way round: "SORIANA" is part of "Puntos Soriana Plus", while "Puntos Soriana Plus Centro"
// is longer than the account name and falls through to "Monedero".
TEST_F(TicketSetup, PointsAccountFromLinkedNameThenStoreNameThenFallback)
{
    struct Case {
        const char* name;
        const char* store;
        std::optional<const char*> linked;
        const char* points;
    };
    // Accounts: a card, "Monedero" first among the rewards accounts, then "Puntos Soriana Plus".
    const QList<Case> cases {
        { "store name held in an account name, other case", "SORIANA", std::nullopt, "Puntos Soriana Plus" },
        { "an account name that is only part of the store name", "Puntos Soriana Plus Centro", std::nullopt, "Monedero" },
        { "an empty store name matches nothing", "", std::nullopt, "Monedero" },
        { "linked name held in an account name goes first", "Soriana", "puntos", "Puntos Soriana Plus" },
        { "linked name that names nothing falls back to the store name", "Soriana", "Otra", "Puntos Soriana Plus" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        account(QStringLiteral("Tarjeta"), AT::credit);
        account(QStringLiteral("Monedero"), AT::cashback);
        account(QStringLiteral("Puntos Soriana Plus"), AT::cashback);
        // Kept as an optional so that a receipt with no linked name stays distinct from one whose
        // name is an empty string.
        std::optional<QString> linked;
        if (c.linked)
            linked = QString::fromUtf8(*c.linked);
        auto vm = sheet({ line("Pago puntos", 20, TT::transfer, std::nullopt, linked) }, QString::fromUtf8(c.store));
        ASSERT_NE(vm->pointsSpentAccount(), nullptr);
        EXPECT_EQ(vm->pointsSpentAccount()->name, QString::fromUtf8(c.points));
        // The receipt has no line that earns points, yet the earned side is set too, to the same
        // account.
        EXPECT_EQ(vm->pointsEarnedAccount(), vm->pointsSpentAccount());
    }
}

TEST_F(TicketSetup, CanonicallyEquivalentNamesMatch)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    // Stored before the accented account, so a match that failed would end on this one, the first
    // rewards account, and the checks below would notice.
    account(QStringLiteral("Monedero"), AT::cashback);
    // A precomposed "ó" in the account, "o" and a combining accent on the receipt.
    FinanceAccount* accented = account(QStringLiteral("Club Le\u00F3n"), AT::cashback);
    auto vm = sheet({ line("Puntos", 20, TT::transfer, std::nullopt, QStringLiteral("CLUB LEO\u0301N")) });
    // The card-level pick and the line's own pick are checked apart because they match by
    // different rules: part of a name for the first, the whole name for the second. Both must see
    // the two spellings of the accented letter as one.
    EXPECT_EQ(vm->pointsSpentAccount(), accented);
    EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), accented);
}

// A receipt's names compare with the person's in the one name form: case, accents (precomposed or
// not) and blanks around them count for nothing.
TEST_F(TicketSetup, ReadNamesFindRecordsWhateverTheirCaseAndAccents)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    account(QStringLiteral("Monedero"), AT::cashback);
    FinanceAccount* club = account(QStringLiteral("Club León"), AT::cashback);
    category(QStringLiteral("Comida"));
    TransactionCategory* coffee = category(QStringLiteral("Café"));
    for (const char* name : { "cafe", "CAFÉ", "Cafe\u0301", " café ", "CAFE\u0301" }) {
        // "Comida" is stored first and this store name suggests no category, so a name that failed
        // to match would end on "Comida" instead of "Café".
        auto vm = sheet({ line("Americano", 20, TT::expense, QString::fromUtf8(name)) }, QStringLiteral("Tienda Patito"));
        EXPECT_EQ(vm->category(vm->lines().at(0).categoryId), coffee) << name;
    }
    for (const char* name : { "club leon", "CLUB LEÓN", "Club Leo\u0301n", " club león " }) {
        auto vm = sheet({ line("Puntos", 20, TT::transfer, std::nullopt, QString::fromUtf8(name)) });
        EXPECT_EQ(vm->pointsSpentAccount(), club) << name;
        EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), club) << name;
    }
    // A store name without its accents finds the points account named after it.
    auto byStore = sheet({ line("Puntos", 20, TT::transfer) }, QStringLiteral("LEON"));
    // "LEON" is part of "Club León" once case and accent are set aside. Without that, the pick
    // would be "Monedero", which is stored earlier.
    EXPECT_EQ(byStore->pointsSpentAccount(), club);
}

// When the store has no rewards account, points can be kept in an ordinary one. The list on offer
// still includes the paying account, hence 2, but the automatic pick passes over it and takes
// Débito for both spending and earning.
TEST_F(TicketSetup, WithoutRewardsAccountsEveryAccountHoldsPoints)
{
    account(QStringLiteral("Efectivo"), AT::cash, true);
    FinanceAccount* debit = account(QStringLiteral("Débito"), AT::debit);
    auto vm = sheet({ line("Bono", 10, TT::income) }, QStringLiteral("Sin coincidencia"));
    EXPECT_TRUE(vm->cashbackAccounts().isEmpty());
    EXPECT_EQ(vm->availablePointsAccounts().size(), 2);
    // The first account other than the paying one.
    EXPECT_EQ(vm->pointsSpentAccount(), debit);
    EXPECT_EQ(vm->pointsEarnedAccount(), debit);
    EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), debit);
}

// Contrasts the two ways a linked name is matched. For the card-level accounts, part of an account
// name is enough; for a single line the whole name must be equal, apart from case.
TEST_F(TicketSetup, LinkedNameOnAPointsLineMatchesOnlyByEquality)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    // First among the rewards accounts and named by no line, so it would be the result if the
    // linked names were ignored.
    account(QStringLiteral("Monedero"), AT::cashback);
    FinanceAccount* club = account(QStringLiteral("Club Puntos"), AT::cashback);
    FinanceAccount* exact = account(QStringLiteral("Vales"), AT::cashback);
    auto vm = sheet({ line("Puntos", 20, TT::transfer, std::nullopt, QStringLiteral("club")),
        line("Vales", 5, TT::income, std::nullopt, QStringLiteral("VALES")) });
    // The first linked name, held in "Club Puntos", picks both card-level accounts...
    EXPECT_EQ(vm->pointsSpentAccount(), club);
    // ...the line's own match fails and it takes the card-level account; the second is exact.
    EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), club);
    EXPECT_EQ(vm->account(vm->lines().at(1).linkedAccountId), exact);
}

// A category name read on a line is looked up among the expense categories, whatever the kind of
// the line. "Nómina" is an income category, stored first and named by the last line, so a lookup
// over the whole store would find it.
TEST_F(TicketSetup, LineCategoriesMatchExpenseNamesOnly)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    category(QStringLiteral("Nómina"), TT::income);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* market = category(QStringLiteral("Súper"));
    auto vm = sheet({
        line("Pan", 20, TT::expense, QStringLiteral("SÚPER")),
        line("Leche", 30, TT::expense, QStringLiteral("Súper ")),
        line("Puntos", 5, TT::transfer, QStringLiteral("Nada")),
        line("Bono", 2, TT::income, QStringLiteral("nómina")),
    });
    const auto categoryOf = [&](int row) { return vm->category(vm->lines().at(row).categoryId); };
    EXPECT_EQ(categoryOf(0), market);
    // Blanks around a name count for nothing.
    EXPECT_EQ(categoryOf(1), market);
    // "Nada" names no category, so this row ends on the same category as the receipt and not on
    // "Comida", the first expense category stored.
    EXPECT_EQ(categoryOf(2), market);
    // An income category's name is no purchase's category.
    ASSERT_NE(categoryOf(3), nullptr);
    EXPECT_EQ(categoryOf(3)->type(), TT::expense);
    // The common category follows the first expense line.
    EXPECT_EQ(vm->globalCategory(), market);

    // A first expense line whose name matches nothing: the store's guess ("Soriana" is a
    // supermarket), else, with no movements yet, the first expense category.
    auto other = sheet({ line("Pan", 20, TT::expense, QStringLiteral("Ropa")) });
    EXPECT_EQ(other->globalCategory(), market);
    // Naming the store here replaces the fixture's default name, which takes away the supermarket
    // guess and leaves the last fallback.
    auto unknown = sheet({ line("Pan", 20, TT::expense, QStringLiteral("Ropa")) }, QStringLiteral("Tienda Patito"));
    EXPECT_EQ(unknown->globalCategory(), food);
}

// No name fits: the store's guess, else the expense category most movements use; never the
// income category that comes first.
TEST_F(TicketSetup, WithoutANameTheGuessOrTheMostUsedExpenseCategory)
{
    account(QStringLiteral("Efectivo"), AT::cash);
    category(QStringLiteral("Sueldo"), TT::income);
    TransactionCategory* food = category(QStringLiteral("Alimentos"));
    TransactionCategory* fun = category(QStringLiteral("Entretenimiento"));
    TransactionCategory* transport = category(QStringLiteral("Transporte"));
    // Three movements against one make "Entretenimiento" the most used, although "Alimentos" is
    // stored before it. The two fallbacks, most used and first stored, therefore give different
    // answers here.
    for (int i = 0; i < 3; ++i)
        add(new FinanceTransaction(QStringLiteral("Cine"), 100, on(2026, 6, 1), TT::expense, fun));
    add(new FinanceTransaction(QStringLiteral("Mercado"), 100, on(2026, 6, 1), TT::expense, food));
    // The common category and the line's category are expected separately because they can differ.
    // In the last case "Tienda" suggests nothing, so the receipt takes the most used category,
    // while the title "Taxi al centro" gives its own line "Transporte".
    const struct {
        const char* store;
        const char* title;
        TransactionCategory* common;
        TransactionCategory* line;
    } cases[] = {
        { "Farmacia Patito", "Artículo 1", fun, fun }, // nothing known: the most used
        { "Uber", "Viaje", transport, transport }, // the store's word
        { "Tienda", "Taxi al centro", fun, transport }, // the line's own word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        auto vm = sheet({ line(c.title, 10, TT::expense, std::nullopt) }, QString::fromUtf8(c.store));
        EXPECT_EQ(vm->globalCategory(), c.common);
        EXPECT_EQ(vm->category(vm->lines().at(0).categoryId), c.line);
    }
}

// The receipt's date and months are taken from its first line, and months below 1 are raised to 1,
// so 0 and -3 both give 1. The second line carries 12 months to show that it has no say. With no
// lines at all, the date is the current time and the months are 1.
TEST_F(TicketSetup, DateAndMonthsComeFromTheFirstLine)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    for (const auto& [first, expected] : QList<std::pair<int, int>> { { 6, 6 }, { 1, 1 }, { 0, 1 }, { -3, 1 } }) {
        SCOPED_TRACE(first);
        ParsedTransaction a = line("Pantalla", 6000);
        a.installments = first;
        a.date = on(2026, 5, 20);
        ParsedTransaction b = line("Cable", 100);
        b.installments = 12;
        auto vm = sheet({ a, b });
        EXPECT_EQ(vm->globalInstallments(), expected);
        EXPECT_EQ(vm->globalDate(), on(2026, 5, 20));
    }
    auto empty = sheet({});
    // An exact match needs a clock that stands still between the sheet's reading and this one.
    EXPECT_EQ(empty->globalDate(), Clock::now());
    EXPECT_EQ(empty->globalInstallments(), 1);
}

// sheet() has already shown the sheet once, and appear() shows it a second time. The picks made in
// between differ from what set-up chose (Tarjeta to Débito, Comida to Súper, Puntos to Monedero),
// so running set-up again would undo them and fail the checks.
TEST_F(TicketSetup, ShowingAgainKeepsThePersonsPicks)
{
    account(QStringLiteral("Tarjeta"), AT::credit, true);
    FinanceAccount* debit = account(QStringLiteral("Débito"), AT::debit);
    FinanceAccount* points = account(QStringLiteral("Puntos"), AT::cashback);
    FinanceAccount* other = account(QStringLiteral("Monedero"), AT::cashback);
    category(QStringLiteral("Comida"));
    TransactionCategory* market = category(QStringLiteral("Súper"));
    auto vm = sheet({ line("Pan", 20, TT::expense, QStringLiteral("Comida")),
        line("Puntos", 5, TT::transfer, std::nullopt, QStringLiteral("Puntos")) });
    ASSERT_EQ(vm->pointsSpentAccount(), points);
    vm->chooseGlobalAccount(idOf(debit));
    vm->chooseGlobalCategory(idOf(market));
    vm->setLineAccount(idOf(vm->lines().at(1)), idOf(other));
    vm->setLineCategory(idOf(vm->lines().at(0)), idOf(market));
    vm->setGlobalInstallments(3);
    vm->appear();
    EXPECT_EQ(vm->globalAccount(), debit);
    EXPECT_EQ(vm->globalCategory(), market);
    EXPECT_EQ(vm->account(vm->lines().at(1).linkedAccountId), other);
    EXPECT_EQ(vm->category(vm->lines().at(0).categoryId), market);
    EXPECT_EQ(vm->globalInstallments(), 3);
}

// --- Figures and the check ---

TEST_F(TicketFigures, TotalsCountOnlyTheLinesThatWillBeSaved)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    account(QStringLiteral("Puntos"), AT::cashback);
    // Each line is an amount with its kind, followed by the four totals expected from them.
    struct Case {
        QList<std::pair<double, TT>> lines;
        double expenses, paid, net, earned;
    };
    // Adding NaN to a sum makes the sum NaN, which equals nothing, itself included. One such line
    // let through would therefore fail the check on the expenses.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last case in numbers: 120 and 80 make 200 of purchases, the 50 paid in points brings the
    // card down to 150, and the 15 earned stays out of that figure. In the second case 100 less
    // 130 would be -30, so the card payment stops at 0. Lines of 0, below 0 or not a number are
    // left out.
    const QList<Case> cases {
        { {}, 0, 0, 0, 0 },
        { { { 100, TT::expense }, { 130, TT::transfer } }, 100, 130, 0, 0 },
        { { { 50, TT::expense }, { -10, TT::expense }, { 0, TT::expense }, { nan, TT::expense } }, 50, 0, 50, 0 },
        { { { 120, TT::expense }, { 80, TT::expense }, { 50, TT::transfer }, { 15, TT::income } }, 200, 50, 150, 15 },
    };
    for (const Case& c : cases) {
        QList<ParsedTransaction> lines;
        for (const auto& [amount, type] : c.lines)
            lines.append(line(QStringLiteral("x"), amount, type));
        auto vm = sheet(lines);
        EXPECT_EQ(vm->totalExpenses(), c.expenses);
        EXPECT_EQ(vm->totalPointsPaid(), c.paid);
        EXPECT_EQ(vm->netCardPayment(), c.net);
        EXPECT_EQ(vm->totalPointsEarned(), c.earned);
    }
}

// The sheet names one missing account at a time, in a fixed order: the paying account, then the
// one points are spent from, then the one they are earned into. The sheet is left unshown so that
// set-up does not fill them, and each choice moves the message on to the next.
TEST_F(TicketFigures, TheCheckNamesTheFirstMissingAccountInOrder)
{
    FinanceAccount* card = account(QStringLiteral("Tarjeta"), AT::credit);
    FinanceAccount* points = account(QStringLiteral("Puntos"), AT::cashback);
    auto vm = sheet({ line("Pan", 20), line("Pago", 5, TT::transfer), line("Bono", 1, TT::income) }, QString(), false);
    // Nothing chosen yet (the sheet has not been shown).
    EXPECT_FALSE(vm->canSaveTicket());
    EXPECT_EQ(vm->missingAccountMessage(), QStringLiteral("Selecciona una cuenta de cobro principal para continuar"));
    vm->chooseGlobalAccount(idOf(card));
    EXPECT_EQ(vm->missingAccountMessage(), QStringLiteral("Selecciona la cuenta de cashback para descargar puntos"));
    vm->choosePointsSpentAccount(idOf(points));
    EXPECT_EQ(vm->missingAccountMessage(), QStringLiteral("Selecciona la cuenta de cashback para ingresar puntos"));
    EXPECT_FALSE(vm->canSaveTicket());
    // The line's own account is enough.
    vm->setLineAccount(idOf(vm->lines().at(2)), idOf(points));
    EXPECT_EQ(vm->missingAccountMessage(), std::nullopt);
    EXPECT_TRUE(vm->canSaveTicket());

    // No lines: no message with a paying account, yet nothing to save.
    auto empty = sheet({});
    // Here canSaveTicket() and the message part ways: no account is missing, so there is no
    // message, but an empty receipt cannot be saved either. A caller needs both answers.
    EXPECT_FALSE(empty->canSaveTicket());
    EXPECT_EQ(empty->missingAccountMessage(), std::nullopt);
    // Only purchases: the points accounts do not matter.
    auto purchases = sheet({ line("Pan", 0) }, QString(), false);
    purchases->chooseGlobalAccount(idOf(card));
    // The line's amount is 0 and the check still passes, so it does not ask for an amount above
    // zero.
    EXPECT_TRUE(purchases->canSaveTicket());
}

// The default account is in dollars, but the sheet is unshown and has no paying account yet, so
// amounts start in the base currency. Choosing that account then overrides the base.
TEST_F(TicketFigures, AmountsReadInThePayingAccountsCurrencyElseTheBase)
{
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AT::debit, true, QStringLiteral("USD"));
    account(QStringLiteral("Puntos"), AT::cashback);
    auto vm = sheet({ line("Pan", 100), line("Puntos", 30, TT::transfer) }, QString(), false);
    EXPECT_EQ(vm->formatCurrency(12.5), Currency::format(12.5, QStringLiteral("MXN")));
    // A new base reads again at once.
    QSignalSpy refreshed(vm.get(), &TicketPreviewViewModel::summaryChanged);
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    // Exactly one signal is expected for one change of the base, so a second connection to the
    // settings would fail here.
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(vm->formatCurrency(12.5), Currency::format(12.5, QStringLiteral("EUR")));
    vm->chooseGlobalAccount(idOf(dollars));
    EXPECT_EQ(vm->formatCurrency(12.5), Currency::format(12.5, QStringLiteral("USD")));
    // Guards the test itself: if both currencies were written alike, the comparisons above would
    // prove nothing.
    EXPECT_NE(Currency::format(12.5, QStringLiteral("USD")), Currency::format(12.5, QStringLiteral("MXN")));
    const QVariantMap rows = vm->accountRows();
    // 100 of purchases less 30 in points leaves 70 for the paying account, written in its own
    // currency.
    EXPECT_EQ(rows.value("paying").toMap().value("explanation").toString(),
        QStringLiteral("Tarjeta o efectivo principal (%1)").arg(Currency::format(70, QStringLiteral("USD"))));
}

// The summary sentence depends on the points lines: none gives no sentence, points paid give the
// short form, and points earned add a second part.
TEST_F(TicketFigures, TheSentenceHasAShortAndALongForm)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    account(QStringLiteral("Puntos"), AT::cashback);
    // The test accounts are created without a currency, and the expected texts are written in MXN.
    const auto money = [](double v) { return Currency::format(v, QStringLiteral("MXN")); };

    auto onlyPurchases = sheet({ line("Pan", 100) });
    EXPECT_EQ(onlyPurchases->summary().value("sentence").toString(), QString());

    auto paid = sheet({ line("Pan", 100), line("Puntos", 30, TT::transfer) });
    // The purchases come to 100 and the points cover 30, so the card is charged 70.
    EXPECT_EQ(paid->summary().value("sentence").toString(),
        QStringLiteral("Total: %1 • Se cobran %2 a tu tarjeta al aplicar %3 con puntos.").arg(money(100), money(70), money(30)));

    // The transfer of 0 adds nothing, so the sentence shows 0 paid with points and the full 100 on
    // the card, and the figure for points paid is hidden. The 4 earned is enough for the long
    // form.
    auto earned = sheet({ line("Pan", 100), line("Bono", 4, TT::income), line("Cero", 0, TT::transfer) });
    const QVariantMap summary = earned->summary();
    EXPECT_EQ(summary.value("sentence").toString(),
        QStringLiteral("Total: %1 • Se cobran %2 a tu tarjeta al aplicar %3 con puntos. Además se abonan +%4 a tu cuenta de puntos.")
            .arg(money(100), money(100), money(0), money(4)));
    EXPECT_EQ(summary.value("pointsEarned").toString(), QStringLiteral("+") + money(4));
    EXPECT_FALSE(summary.value("pointsPaidShown").toBool());
}

// --- Saving ---

TEST_F(TicketSave, EachKindBecomesItsMovementUnderOneReceipt)
{
    FinanceAccount* card = account(QStringLiteral("Tarjeta"), AT::credit, true);
    FinanceAccount* points = account(QStringLiteral("Puntos"), AT::cashback);
    FinanceAccount* own = account(QStringLiteral("Monedero"), AT::cashback);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    ParsedTransaction tv = line("Pantalla", 120, TT::expense, QStringLiteral("Comida"));
    tv.installments = 3;
    ParsedTransaction bonus = line("Bono", 15, TT::income);
    bonus.installments = 4;
    bonus.isFixed = true;
    // Five lines go in and four movements are expected, because the line of 0 is not saved.
    auto vm = sheet({ tv, line("Cable", 80), line("Pago puntos", 50, TT::transfer), bonus, line("Cero", 0) },
        QStringLiteral("Soriana"));
    // Gives the bonus an account different from the receipt's points account, so the saved row
    // shows which of the two was used.
    vm->setLineAccount(idOf(vm->lines().at(3)), idOf(own));
    vm->setGlobalDate(on(2026, 6, 9));
    // The receipt's months fill in for a purchase that brings none: Pantalla keeps its own 3 and
    // Cable takes 2. The bonus keeps its own 4, and the points payment is saved with 1.
    vm->setGlobalInstallments(2);
    vm->setGlobalIsFixed(true);
    ASSERT_TRUE(vm->saveTransactions());
    EXPECT_TRUE(vm->isDismissed());
    // The change is announced once for the whole receipt, not once per movement.
    EXPECT_EQ(dataChanges, 1);

    // Reads the movements back from the store, so objects still held by the working context cannot
    // hide a value that was not written.
    auto fresh = freshContext();
    const QList<FinanceTransaction*> saved = stored(*fresh);
    ASSERT_EQ(saved.size(), 4);
    for (FinanceTransaction* t : saved) {
        EXPECT_EQ(t->ticketID, saved.first()->ticketID);
        EXPECT_EQ(t->ticketStoreName, QStringLiteral("Soriana"));
        EXPECT_EQ(t->date, on(2026, 6, 9));
    }
    // The loop compares the optional ids with each other, and two empty ones would be equal. This
    // rules that out.
    EXPECT_TRUE(saved.first()->ticketID.has_value());
    // Flattens a movement into a tuple so that one comparison covers nine properties. A missing
    // account, destination or category becomes an empty string, so the lambda does not read
    // through null.
    const auto row = [](FinanceTransaction* t) {
        return std::make_tuple(QString(t->title), double(t->totalAmount), t->type().rawValue(),
            t->account ? QString(t->account->name) : QString(), t->destinationAccount ? QString(t->destinationAccount->name) : QString(),
            t->category ? QString(t->category->name) : QString(), bool(t->isFixed), int(t->installments), bool(t->generatesCashback));
    };
    using Row = std::tuple<QString, double, QString, QString, QString, QString, bool, int, bool>;
    EXPECT_EQ(row(saved[0]), (Row { "Pantalla", 120, "Gasto", "Tarjeta", "", "Comida", true, 3, false }));
    EXPECT_EQ(row(saved[1]), (Row { "Cable", 80, "Gasto", "Tarjeta", "", "Comida", true, 2, false }));
    // The receipt's fixed flag and months are the purchases' alone.
    EXPECT_EQ(row(saved[2]), (Row { "Pago puntos", 50, "Transferencia", "Puntos", "Tarjeta", "", false, 1, false }));
    EXPECT_EQ(row(saved[3]), (Row { "Bono", 15, "Ingreso", "Monedero", "", "", true, 4, false }));
    (void)card;
    (void)points;
    (void)food;
}

// Just an empty name is replaced by "Ticket". The typed name is not trimmed, so two blanks stay
// two blanks and " Oxxo " keeps the blanks around it.
TEST_F(TicketSave, StoreNameIsKeptAsTypedOrTicketWhenEmpty)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    for (const auto& [typed, expected] : QList<std::pair<QString, QString>> { { QString(), QStringLiteral("Ticket") },
             { QStringLiteral("  "), QStringLiteral("  ") }, { QStringLiteral(" Oxxo "), QStringLiteral(" Oxxo ") } }) {
        auto vm = sheet({ line("Pan", 10) }, typed);
        ASSERT_TRUE(vm->saveTransactions());
    }
    auto fresh = freshContext();
    QStringList names;
    // The three receipts share one store, so this relies on stored() returning the movements in
    // the order they were saved.
    for (FinanceTransaction* t : stored(*fresh))
        names << t->ticketStoreName.value_or(QStringLiteral("<none>"));
    EXPECT_EQ(names, (QStringList { "Ticket", "  ", " Oxxo " }));
}

// Follows the order in which a purchase finds its category: the common one while its switch is on,
// then the line's own pick, then the name read on the receipt, then the first expense category.
TEST_F(TicketSave, ExpenseCategoryChain)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    category(QStringLiteral("Regalos"), TT::income);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* market = category(QStringLiteral("Súper"));
    struct Case {
        const char* name;
        bool global;
        TransactionCategory* globalPick;
        TransactionCategory* linePick;
        std::optional<QString> categoryName;
        TransactionCategory* expected;
    };
    // In the second case both picks are made, and "Súper" is passed over because its switch is
    // off. From the third case on there are no picks, so the name decides: "REGALOS" equals an
    // income category and is skipped, which leaves "Comida", the first expense category.
    const QList<Case> cases {
        { "the common category beats the line's pick", true, market, food, std::nullopt, market },
        { "the line's pick while the switch is off", false, market, food, std::nullopt, food },
        // A purchase never takes an income category.
        { "an income category's equal name names nothing", false, nullptr, nullptr, QStringLiteral("REGALOS"), food },
        { "a trailing blank counts for nothing in a name", false, nullptr, nullptr, QStringLiteral("Súper "), market },
        { "a name without its accents", false, nullptr, nullptr, QStringLiteral("super"), market },
        { "a name that is no category's: the first expense category", false, nullptr, nullptr, QStringLiteral("Ropa"), food },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not shown: the picks are only the ones the case makes.
        auto vm = sheet({ line("Pan", 10, TT::expense, c.categoryName), line("Puntos", 1, TT::income) }, QString(), false);
        vm->chooseGlobalAccount(idOf(context().fetch<FinanceAccount>().first()));
        // The unshown sheet has picked nothing and the points line needs an account, so the single
        // stored account is used both to pay and to earn.
        vm->choosePointsEarnedAccount(idOf(context().fetch<FinanceAccount>().first()));
        vm->setEnableGlobalCategory(c.global);
        if (c.globalPick)
            vm->chooseGlobalCategory(idOf(c.globalPick));
        if (c.linePick)
            vm->setLineCategory(idOf(vm->lines().at(0)), idOf(c.linePick));
        // Gives the points line a category, so the last check shows that saving drops it and not
        // that it was missing from the start.
        vm->setLineCategory(idOf(vm->lines().at(1)), idOf(food));
        ASSERT_TRUE(vm->saveTransactions());
        const QList<FinanceTransaction*> all = context().fetch<FinanceTransaction>();
        ASSERT_GE(all.size(), 2);
        // The store is not cleared between cases, so movements pile up. This case's pair is the
        // last two, the purchase and then the points line, provided that fetch keeps the order of
        // saving.
        EXPECT_EQ(all.at(all.size() - 2)->category.get(), c.expected);
        // A points line saves no category.
        EXPECT_EQ(all.last()->category.get(), nullptr);
    }
}

// The one stored category is for income and the name on the line fits nothing. The purchase is
// still saved, with no category, instead of being refused or filed under income.
TEST_F(TicketSave, NoExpenseCategoryLeavesThePurchaseWithout)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    category(QStringLiteral("Nómina"), TT::income);
    auto vm = sheet({ line("Pan", 10, TT::expense, QStringLiteral("Ropa")) });
    ASSERT_TRUE(vm->saveTransactions());
    EXPECT_EQ(context().fetch<FinanceTransaction>().first()->category.get(), nullptr);
}

// Saving three lines here leaves four movements, because a purchase on a card with cashback also
// creates the movement that pays it. The purchase holds the id of that movement, which is how the
// test finds it.
TEST_F(TicketSave, APurchaseOnACashbackCardGetsItsCashbackMovement)
{
    FinanceAccount* card = account(QStringLiteral("Tarjeta"), AT::credit, true);
    FinanceAccount* points = account(QStringLiteral("Puntos"), AT::cashback);
    card->hasCashbackEnabled = true;
    card->cashbackPercentage = 10;
    card->cashbackDestinationAccountId = points->id;
    auto vm = sheet({ line("Pantalla", 200), line("Pago puntos", 20, TT::transfer), line("Bono", 3, TT::income) });
    ASSERT_TRUE(vm->saveTransactions());
    auto fresh = freshContext();
    const QList<FinanceTransaction*> saved = stored(*fresh);
    ASSERT_EQ(saved.size(), 4);
    FinanceTransaction* purchase = saved[0];
    ASSERT_TRUE(purchase->linkedCashbackTransactionId.has_value());
    EXPECT_TRUE(purchase->generatesCashback);
    FinanceTransaction* cashback = fresh->fetchById<FinanceTransaction>(*purchase->linkedCashbackTransactionId);
    ASSERT_NE(cashback, nullptr);
    // 10 percent of the full 200. Worked out after the 20 paid in points, it would be 18.
    EXPECT_EQ(cashback->totalAmount, 20);
    EXPECT_EQ(cashback->account.get()->name, QStringLiteral("Puntos"));
    EXPECT_TRUE(cashback->isAutomated);
    // Points lines earn no cashback and say so.
    for (FinanceTransaction* t : saved) {
        // Leaves out the purchase, which does generate cashback, and the automatic cashback
        // movement, so the check covers the two points lines from the receipt.
        if (t->type() != TT::expense && !t->isAutomated) {
            EXPECT_FALSE(t->generatesCashback) << QString(t->title).toStdString();
        }
    }
}

// The figure on the sheet stops at 0 when the points exceed the purchases, but the saved transfer
// keeps the 130 as typed. The limit belongs to the display and must not reach the stored amount.
// Points paid go from the rewards account to the paying one.
TEST_F(TicketSave, PointsAboveThePurchaseAreSavedAsTyped)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    account(QStringLiteral("Puntos"), AT::cashback);
    auto vm = sheet({ line("Pan", 100), line("Canje", 130, TT::transfer) });
    EXPECT_EQ(vm->netCardPayment(), 0);
    ASSERT_TRUE(vm->saveTransactions());
    const QList<FinanceTransaction*> saved = context().fetch<FinanceTransaction>();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1]->totalAmount, 130);
    EXPECT_EQ(QString(saved[1]->account->name), QStringLiteral("Puntos"));
    EXPECT_EQ(QString(saved[1]->destinationAccount->name), QStringLiteral("Tarjeta"));
}

// A receipt with one line that cannot be filed writes none of its lines, and says which
// account is missing; once it is chosen every line is saved.
TEST_F(TicketSave, RefusedWhileAnAccountIsMissing)
{
    FinanceAccount* card = account(QStringLiteral("Tarjeta"), AT::credit);
    FinanceAccount* points = account(QStringLiteral("Puntos"), AT::cashback);
    // Each case leaves a different account unchosen: the first sets none at all, the others set
    // just the paying one. The kind of the second line decides which points account is then
    // missed.
    const struct {
        const char* label;
        TT secondKind;
        bool payingChosen;
        const char* message;
    } cases[] = {
        { "no paying account", TT::expense, false, "Selecciona una cuenta de cobro principal para continuar" },
        { "points paid with no account", TT::transfer, true, "Selecciona la cuenta de cashback para descargar puntos" },
        { "points earned with no account", TT::income, true, "Selecciona la cuenta de cashback para ingresar puntos" },
    };
    for (const auto& c : cases) {
        // Left unshown, since set-up would pick the accounts that the case needs to be missing.
        auto vm = sheet({ line("Pan", 10), line("Otro", 5, c.secondKind) }, QString(), false);
        if (c.payingChosen)
            vm->chooseGlobalAccount(idOf(card));
        EXPECT_FALSE(vm->saveTransactions()) << c.label;
        EXPECT_FALSE(vm->isDismissed()) << c.label;
        EXPECT_EQ(vm->missingAccountMessageText(), QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(dataChanges, 0) << c.label;
        auto fresh = freshContext();
        EXPECT_TRUE(stored(*fresh).isEmpty()) << c.label;

        // The same sheet is used again after the refusal, so its lines must have survived. The
        // three accounts are set in each case, including those the case does not need.
        vm->chooseGlobalAccount(idOf(card));
        vm->choosePointsSpentAccount(idOf(points));
        vm->choosePointsEarnedAccount(idOf(points));
        EXPECT_TRUE(vm->saveTransactions()) << c.label;
        fresh = freshContext();
        EXPECT_EQ(stored(*fresh).size(), 2) << c.label;
        // The accounts are shared by the cases, so just the movements are removed. The list is
        // fetched once, before the first removal.
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        // Writes the removals, so that the next case's fresh context finds no movements. The
        // counter goes back to 0 after that, because the accepted save raised it.
        saveSetup();
        dataChanges = 0;
    }
}

// Makes the store itself refuse the write, unlike the test above, where the sheet refuses. One
// movement, "Antes", is there beforehand to show that a failed save neither adds to the stored
// data nor takes from it.
TEST_F(TicketSave, AFailedSaveChangesNothingAndKeepsTheSheetOpen)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    FinanceAccount* card = context().fetch<FinanceAccount>().first();
    context().insert(new FinanceTransaction(QStringLiteral("Antes"), 5, on(2026, 6, 1), TT::expense, nullptr, card));
    reopenReadOnly();
    auto vm = sheet({ line("Pan", 10), line("Leche", 20) });
    // The paying account is set and the lines are purchases, so the failure below cannot come from
    // a missing account.
    ASSERT_NE(vm->globalAccount(), nullptr);
    EXPECT_FALSE(vm->saveTransactions());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    // The two new movements must be gone from the working context as well. Left pending, they
    // would be written by whichever save came next.
    EXPECT_FALSE(context().hasChanges());
    const QList<FinanceTransaction*> left = context().fetch<FinanceTransaction>();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()->title, QStringLiteral("Antes"));
    auto fresh = freshContext();
    EXPECT_EQ(stored(*fresh).size(), 1);
}

// --- Edits ---

TEST_F(TicketEdits, APointsPickRewritesTheLinesOfItsKind)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    FinanceAccount* a = account(QStringLiteral("A"), AT::cashback);
    FinanceAccount* b = account(QStringLiteral("B"), AT::cashback);
    auto vm = sheet({ line("Pan", 10), line("P1", 5, TT::transfer, std::nullopt, QStringLiteral("A")),
        line("P2", 5, TT::transfer, std::nullopt, QStringLiteral("B")), line("Bono", 1, TT::income, std::nullopt, QStringLiteral("A")) });
    ASSERT_EQ(vm->account(vm->lines().at(2).linkedAccountId), b);
    // Choosing B moves the first points payment from A to B and leaves the second on B. The bonus
    // stays on A because it earns points, and the purchase stays without an account.
    vm->choosePointsSpentAccount(idOf(b));
    EXPECT_EQ(vm->pointsSpentAccount(), b);
    EXPECT_EQ(vm->account(vm->lines().at(1).linkedAccountId), b);
    EXPECT_EQ(vm->account(vm->lines().at(2).linkedAccountId), b);
    EXPECT_EQ(vm->account(vm->lines().at(3).linkedAccountId), a);
    EXPECT_TRUE(vm->lines().at(0).linkedAccountId.isNull());
    // A line's own pick changes that line only; the same card-level pick brings it back.
    vm->setLineAccount(idOf(vm->lines().at(1)), idOf(a));
    EXPECT_EQ(vm->account(vm->lines().at(2).linkedAccountId), b);
    // B is already the chosen account, but choosing it again must still rewrite the lines.
    // Returning early on an unchanged choice would leave the first points line on A.
    vm->choosePointsSpentAccount(idOf(b));
    EXPECT_EQ(vm->account(vm->lines().at(1).linkedAccountId), b);
}

// Changing a line to a points kind gives it the card-level account of that kind, provided the line
// has none yet and one has been chosen. An account the line already holds is kept.
TEST_F(TicketEdits, AKindChangeFillsAnEmptyPointsAccountOnly)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    FinanceAccount* spent = account(QStringLiteral("Gastar"), AT::cashback);
    FinanceAccount* earned = account(QStringLiteral("Ganar"), AT::cashback);
    auto vm = sheet({ line("Pan", 10) }, QString(), false);
    // The id is taken once and used through the kind changes below, so a change of kind must keep
    // the line's id.
    const QString id = idOf(vm->lines().at(0));
    // No card-level account yet: the line stays empty and warns.
    vm->setLineKind(id, QStringLiteral("Transferencia"));
    EXPECT_TRUE(vm->lines().at(0).linkedAccountId.isNull());
    EXPECT_TRUE(vm->describe(vm->lines().at(0)).value("requiresAccount").toBool());
    vm->choosePointsEarnedAccount(idOf(earned));
    // Turned back into a purchase so that the next call, which rewrites the lines paid in points,
    // passes it by. The account then arrives through the later change of kind, which is the path
    // under test.
    vm->setLineKind(id, QStringLiteral("Gasto"));
    vm->choosePointsSpentAccount(idOf(spent));
    EXPECT_TRUE(vm->lines().at(0).linkedAccountId.isNull());
    vm->setLineKind(id, QStringLiteral("Transferencia"));
    EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), spent);
    EXPECT_FALSE(vm->describe(vm->lines().at(0)).value("requiresAccount").toBool());
    // Already holding one: kept.
    vm->setLineKind(id, QStringLiteral("Ingreso"));
    // The line is now an income and the account for earned points is "Ganar", but it keeps
    // "Gastar" from before.
    EXPECT_EQ(vm->account(vm->lines().at(0).linkedAccountId), spent);
    EXPECT_EQ(vm->lines().at(0).type, TT::income);
    EXPECT_EQ(vm->describe(vm->lines().at(0)).value("prefix").toString(), QStringLiteral("+$"));
}

TEST_F(TicketEdits, DeleteByIdAndAddByHand)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    category(QStringLiteral("Nómina"), TT::income);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* market = category(QStringLiteral("Súper"));
    auto vm = sheet({ line("Pan", 10), line("Leche", 20), line("Huevo", 30) });
    // Renamed before the deletion, so the checks can tell that the right line was removed and that
    // the edit moved along with its own line from index 2 to 1.
    vm->setLineTitle(idOf(vm->lines().at(2)), QStringLiteral("Huevos"));
    vm->deleteLine(idOf(vm->lines().at(1)));
    ASSERT_EQ(vm->lineCount(), 2);
    EXPECT_EQ(vm->lines().at(0).title, QStringLiteral("Pan"));
    EXPECT_EQ(vm->lines().at(1).title, QStringLiteral("Huevos"));
    // Pan's 10 and Huevos' 30; the deleted 20 no longer counts.
    EXPECT_EQ(vm->totalExpenses(), 40);
    EXPECT_EQ(vm->confirmTitle(), QStringLiteral("Confirmar Movimientos (2)"));

    // The date and common category are set before lines are added, because a new line copies both
    // when it is created.
    vm->setGlobalDate(on(2026, 7, 1));
    vm->chooseGlobalCategory(idOf(market));
    vm->setEnableGlobalCategory(false);
    vm->addLine();
    // A second line is added so that the two ids can be compared; lines added by hand must not
    // share one, since edits and deletions find a line by its id.
    vm->addLine();
    ASSERT_EQ(vm->lineCount(), 4);
    const ReceiptLine& added = vm->lines().at(2);
    EXPECT_EQ(added.title, QStringLiteral("Nuevo concepto"));
    EXPECT_EQ(added.amount, 0);
    EXPECT_EQ(added.type, TT::expense);
    EXPECT_EQ(added.date, on(2026, 7, 1));
    // The common category, even while its switch is off.
    EXPECT_EQ(vm->category(added.categoryId), market);
    EXPECT_NE(vm->lines().at(3).id, added.id);
    // The button counts what the save writes: lines of 0 are left out of both.
    EXPECT_EQ(vm->confirmTitle(), QStringLiteral("Confirmar Movimientos (2)"));
    EXPECT_EQ(vm->totalExpenses(), 40);
    // Created after the additions, so it counts what the amount edit causes. The check is for at
    // least one signal, so more than one for a single edit is accepted.
    QSignalSpy retitled(vm.get(), &TicketPreviewViewModel::confirmTitleChanged);
    ASSERT_TRUE(vm->setLineAmountText(idOf(vm->lines().at(3)), QStringLiteral("5")));
    EXPECT_GE(retitled.count(), 1);
    EXPECT_EQ(vm->confirmTitle(), QStringLiteral("Confirmar Movimientos (3)"));
    ASSERT_TRUE(vm->saveTransactions());
    // Pan, Huevos and the added line that now holds 5 are saved. The other added line is still 0
    // and is left out, which matches the 3 on the button.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 3);
    (void)food;
}

// While the common category is on, a line shows that category as a note and offers no menu, since
// saving would overrule a pick made there. Switching it off brings back the line's own "Comida",
// so the common choice must not overwrite what the line holds.
TEST_F(TicketEdits, WithTheCommonCategoryOnTheNoteShowsTheSavedCategory)
{
    account(QStringLiteral("Tarjeta"), AT::credit);
    category(QStringLiteral("Comida"));
    TransactionCategory* market = category(QStringLiteral("Súper"));
    auto vm = sheet({ line("Pan", 10, TT::expense, QStringLiteral("Comida")) });
    vm->chooseGlobalCategory(idOf(market));
    EXPECT_EQ(vm->describe(vm->lines().at(0)).value("categoryNote").toString(), QStringLiteral("Categoría: Súper"));
    EXPECT_FALSE(vm->describe(vm->lines().at(0)).value("showsCategoryMenu").toBool());
    vm->setEnableGlobalCategory(false);
    EXPECT_TRUE(vm->describe(vm->lines().at(0)).value("showsCategoryMenu").toBool());
    EXPECT_EQ(vm->describe(vm->lines().at(0)).value("categoryTitle").toString(), QStringLiteral("Comida"));
}

// Both locales group with a comma and use a point for decimals, so they share the expected texts.
// Reading has to use the whole text: "12abc" is refused instead of read as 12, "1e999" is refused
// as too large for a double, and blanks around a number are allowed.
TEST_F(TicketEdits, AmountTextInTheAppLanguagesLocale)
{
    for (const char* name : { "es_MX", "en_US" }) {
        SCOPED_TRACE(name);
        const icu::Locale locale(name);
        EXPECT_EQ(ReviewAmountText::amountFieldText(0, locale), QStringLiteral("0.00"));
        EXPECT_EQ(ReviewAmountText::amountFieldText(1234.5, locale), QStringLiteral("1,234.50"));
        // The text is rounded to two decimals, not cut: 2.006 becomes 2.01.
        EXPECT_EQ(ReviewAmountText::amountFieldText(2.006, locale), QStringLiteral("2.01"));
        EXPECT_EQ(ReviewAmountText::readAmountField(QStringLiteral("1,234.50"), locale), 1234.5);
        EXPECT_EQ(ReviewAmountText::readAmountField(QStringLiteral("89"), locale), 89);
        EXPECT_EQ(ReviewAmountText::readAmountField(QStringLiteral(" 7.25 "), locale), 7.25);
        for (const QString& bad : { QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("12abc"), QStringLiteral("1e999") })
            EXPECT_EQ(ReviewAmountText::readAmountField(bad, locale), std::nullopt) << bad.toStdString();
    }
    account(QStringLiteral("Tarjeta"), AT::credit);
    auto vm = sheet({ line("Pan", 10) });
    const QString id = idOf(vm->lines().at(0));
    EXPECT_TRUE(vm->setLineAmountText(id, QStringLiteral("1,500.75")));
    EXPECT_EQ(vm->lines().at(0).amount, 1500.75);
    // Text that is not a number is refused with false and leaves the earlier 1500.75 in place, so
    // a typing mistake does not turn the amount into 0.
    EXPECT_FALSE(vm->setLineAmountText(id, QStringLiteral("mucho")));
    EXPECT_EQ(vm->lines().at(0).amount, 1500.75);
    EXPECT_EQ(vm->describe(vm->lines().at(0)).value("amountText").toString(), QStringLiteral("1,500.75"));
}

} // namespace
