/*
 * Checks which account the home screen proposes to pay a credit card from, and what the
 * transaction editor holds when it opens. CardPaymentFixture fills a store, builds the home view
 * model over it and turns the configuration that a pay action leaves on the screen's presentation
 * into an editor. The parameterised test takes the pending section's route to that editor, while
 * the two tests that follow it emit the statement breakdown's signal. The last test skips the
 * screen and asks the engine for the origin directly. Both routes need build() first, then the
 * screen's appearance and settle(), then the pay action, and the editor last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"
#include "Language/Currency.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Home/Sheets/DashboardSheetsController.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// One store: its accounts in store order, the card among them, and the account the payment
// should be proposed from.
struct Store {
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    struct Account {
        const char* name;
        AccountType::Value type;
        // Opening balance in the account's own currency. build() ignores it for a credit account,
        // which opens at 0 and owes just the purchase added afterwards.
        double balance;
        const char* currency = "MXN";
    };
    std::vector<Account> accounts;
    // Has to equal the name of one of the accounts above, since the test compares by name.
    const char* expectedOrigin;
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Store& store) { return out << store.name; }

constexpr const char* cardName = "Tarjeta Oro";

// "Pagar" on the card's overdue statement (1,299 due 10 June; now is 15 June, Mexico City)
// opens the editor dated today, from the proposed account, with no menu offering one account
// as both ends.
class CardPaymentFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        settings.setValue(AppSettings::Key::hasSeenHomeTutorial, true);
        // The editor's title is compared with Spanish text, so the language is fixed here and put
        // back in TearDown.
        appLanguage.setLanguage(AppLanguage::Spanish);
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        // One dollar is 20 pesos.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            // Amounts go through pesos: 100 USD to MXN is 100 * 20 / 1 = 2000, and 1299 MXN to USD
            // is 1299 * 1 / 20 = 64.95. A code other than USD counts as 1, so equal codes leave
            // the amount as it was.
            const auto pesos = [](const QString& code) { return code == QLatin1String("USD") ? 20.0 : 1.0; };
            return amount * pesos(from) / pesos(to);
        });
    }
    void TearDown() override
    {
        // The editor works on the fixture's context and the list was given a raw pointer to the
        // screen, so both go before the screen, and all three before the base fixture is torn
        // down.
        editor.reset();
        list.reset();
        screen.reset();
        engine.setCurrencyConverter({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // Noon by default keeps a record clear of the day's boundaries. The date has to exist, because
    // the result is unwrapped without a check.
    static Date at(int y, int m, int d, int h = 12) { return Calendar::current().date(y, m, d, h).value(); }
    void settle() { settleHomeScreen(screen.get()); }
    // The store's accounts and the card's purchase of 1,299 before its May cut-off (due 10 June).
    void build(const std::vector<Store::Account>& accounts)
    {
        // Accounts are added in the order given, which the cases about the first account rely on.
        // If several are credit accounts, the last one becomes the card.
        for (const Store::Account& a : accounts) {
            auto* account = add(new FinanceAccount(QString::fromUtf8(a.name), a.type, a.type == AccountType::credit ? 0 : a.balance));
            account->currencyCode = QString::fromLatin1(a.currency);
            if (a.type == AccountType::credit) {
                card = account;
                card->creditLimit = 50000;
                // With a cut-off on the 25th and payment on the 10th, a purchase on 20 May belongs
                // to the statement that closes on 25 May and is due on 10 June.
                card->statementDay = 25;
                card->paymentDay = 10;
            }
        }
        // A fatal assertion leaves only this helper, with the screen still unset, so callers wrap
        // build() in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(card);
        add(new FinanceTransaction(QStringLiteral("Pantalla"), 1299, at(2026, 5, 20), TransactionType::expense, nullptr, card));
        ASSERT_TRUE(context().save());
        screen = std::make_unique<FinanceDashboardViewModel>(engine, context(), board);
        screen->setServices(dashboardServices);
        screen->setDelayScale(0);
    }
    // The editor the screen's pending configuration opens, after its appearance.
    AddTransactionViewModel& openEditor()
    {
        // The function returns a reference, so it can't use a fatal assertion. Without a
        // configuration the failure is recorded and an empty one is used, which avoids reading an
        // empty optional.
        const std::optional<TransactionConfig> config = screen->presentation()->transactionConfig();
        EXPECT_TRUE(config.has_value()) << "the editor opens";
        editor = std::make_unique<AddTransactionViewModel>(context(), settings,
            config ? *config : TransactionConfig {});
        // The engine is handed over before onAppear(), so it is already in place when the
        // appearance runs.
        ServicesLookup::hand(*editor, engine);
        editor->onAppear();
        return *editor;
    }

    // The statement's "Pagar Tarjeta" for the 1,299 due: the editor it opens.
    AddTransactionViewModel& payFromTheStatement()
    {
        list = std::make_unique<MovementListController>();
        list->setScreen(screen.get());
        screen->appear();
        settle();
        // Emits the breakdown's signal directly, in place of a tap. It goes through the list, so
        // the list must already have its screen and the screen must have settled.
        emit list->breakdown()->payRequested(card->id, 1299);
        return openEditor();
    }

    // Not owned: build() points it at a record of the store, and it has to be cleared when that
    // record is removed.
    FinanceAccount* card = nullptr;
    std::unique_ptr<MovementListController> list;
    DashboardServices dashboardServices;
    std::unique_ptr<FinanceDashboardViewModel> screen;
    std::unique_ptr<AddTransactionViewModel> editor;
};

// Adds the parameter to the shared fixture, so the plain tests below can use the same helpers
// without one.
class CardPaymentProposal : public CardPaymentFixture, public testing::WithParamInterface<Store> {};

// Reduces picker rows to their names, in row order. A row without a name gives an empty string.
QStringList names(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out.append(row.toMap().value(QStringLiteral("name")).toString());
    return out;
}

TEST_P(CardPaymentProposal, PayOnTheHomeStatementProposesTodayFromAnAccountThatCanPay)
{
    ASSERT_NO_FATAL_FAILURE(build(GetParam().accounts));
    DashboardDarkHeaderController header;
    header.setScreen(screen.get());
    DashboardPendingController section;
    section.setScreen(screen.get());
    section.setPendingSource(&header);
    screen->appear();
    settle();

    // Stays at -1 when no row matches, which the assertion below catches before the index is used.
    int statement = -1;
    for (int i = 0; i < section.pending().size(); ++i)
        if (section.pending().at(i).id.startsWith(QLatin1String("consolidado-")))
            statement = i;
    ASSERT_GE(statement, 0) << "the card's statement is pending";
    ASSERT_DOUBLE_EQ(section.pending().at(statement).amount, 1299);
    // Takes a position in pending(), so nothing may change that list between the search and this
    // call.
    section.cardAction(statement);
    openEditor();
    const Calendar cal = Calendar::current();
    EXPECT_EQ(editor->typeRaw(), TransactionType(TransactionType::transfer).rawValue());
    // Both sides are cut to the start of the day because the editor's time of day is not under
    // test.
    EXPECT_EQ(cal.startOfDay(editor->date), cal.startOfDay(Clock::now())) << "dated today, not the due day";
    ASSERT_TRUE(editor->destinationAccount);
    EXPECT_EQ(editor->destinationAccount->id, card->id);
    ASSERT_TRUE(editor->selectedAccount);
    EXPECT_EQ(editor->selectedAccount->name.get(), QString::fromUtf8(GetParam().expectedOrigin));

    // Neither menu may offer the account chosen at the other end: the card is missing from the
    // origins, and the proposed origin from the destinations.
    const QStringList origins = names(editor->pickers()->accountOptions());
    EXPECT_FALSE(origins.contains(QString::fromUtf8(cardName))) << origins.join(", ").toStdString();
    EXPECT_TRUE(origins.contains(QString::fromUtf8(GetParam().expectedOrigin)));
    const QStringList destinations = names(editor->pickers()->destinationOptions());
    EXPECT_FALSE(destinations.contains(editor->selectedAccount->name.get())) << destinations.join(", ").toStdString();
    // The proposal is complete as it opens: nothing has been typed or picked before this check.
    EXPECT_TRUE(editor->canSave());
}

using A = Store::Account;
constexpr AccountType::Value cash = AccountType::cash;
constexpr AccountType::Value debit = AccountType::debit;
constexpr AccountType::Value digital = AccountType::digital;
constexpr AccountType::Value credit = AccountType::credit;

// The amount to cover is 1,299 pesos. An account that covers it wins, the first in store order if
// several do: Ahorro with 9,000 comes before Banco Nómina with 2,000. If none covers it, the
// largest balance wins, as 900 does over 300 and 500, and a tie at 400 goes to the first. Dólares
// holds 100 but is worth 2,000 pesos, so it beats 500 in cash; comparing the bare numbers would
// pick Efectivo.
INSTANTIATE_TEST_SUITE_P(Stores, CardPaymentProposal,
    testing::Values(
        Store { "OneAccountCovers", { A { "Efectivo", cash, 473.5 }, A { "Banco Nómina", debit, 6234.5 }, A { cardName, credit, 0 } },
            "Banco Nómina" },
        Store { "SeveralCoverTheFirstInStoreOrder",
            { A { "Efectivo", cash, 100 }, A { "Ahorro", digital, 9000 }, A { "Banco Nómina", debit, 2000 }, A { cardName, credit, 0 } },
            "Ahorro" },
        Store { "NoneCoversTheMostMoney",
            { A { "Efectivo", cash, 300 }, A { "Banco Nómina", debit, 900 }, A { "Ahorro", digital, 500 }, A { cardName, credit, 0 } },
            "Banco Nómina" },
        Store { "NoneCoversEqualMoneyTheFirst", { A { "Banco Nómina", debit, 400 }, A { "Efectivo", cash, 400 }, A { cardName, credit, 0 } },
            "Banco Nómina" },
        Store { "TheCardIsTheRichest", { A { cardName, credit, 0 }, A { "Efectivo", cash, 20 }, A { "Banco Nómina", debit, 10 } },
            "Efectivo" },
        Store { "TheCardIsTheFirstAccount", { A { cardName, credit, 0 }, A { "Efectivo", cash, 5000 } }, "Efectivo" },
        Store { "DollarsComparedInPesos",
            { A { "Efectivo", cash, 500 }, A { "Dólares", debit, 100, "USD" }, A { cardName, credit, 0 } }, "Dólares" }),
    [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

// The statement's "Pagar Tarjeta" and a statement row without its card take the same
// proposal as the pending card.
TEST_F(CardPaymentFixture, TheStatementsPayButtonProposesTheSamePayment)
{
    ASSERT_NO_FATAL_FAILURE(build({ A { "Efectivo", cash, 473.5 }, A { cardName, credit, 0 }, A { "Banco Nómina", debit, 6234.5 } }));
    AddTransactionViewModel& sheet = payFromTheStatement();
    EXPECT_EQ(sheet.title, QStringLiteral("Pago Tarjeta Oro"));
    // The editor keeps its amount as text, so it is parsed back before comparing.
    EXPECT_EQ(Currency::parseAmount(sheet.amountString), 1299);
    EXPECT_EQ(Calendar::current().startOfDay(sheet.date), Calendar::current().startOfDay(Clock::now()));
    ASSERT_TRUE(sheet.destinationAccount && sheet.selectedAccount);
    EXPECT_EQ(sheet.destinationAccount->id, card->id);
    EXPECT_EQ(sheet.selectedAccount->name.get(), QStringLiteral("Banco Nómina"));
    EXPECT_FALSE(names(sheet.pickers()->accountOptions()).contains(QString::fromUtf8(cardName)));
}

// A card's figure in one currency paid from an account in another: the editor opens with the
// debt converted into the paying account's currency, the card still its destination.
TEST_F(CardPaymentFixture, APaymentFromAnotherCurrencyOpensWithTheDebtConverted)
{
    struct Case {
        const char* name;
        std::vector<Store::Account> accounts;
        const char* origin;
        double amount;
    };
    // The debt is 1,299 in the card's own currency. From dollars, a peso card needs 1299 / 20 =
    // 64.95; from pesos, a dollar card needs 1299 * 20 = 25980, which the 30,000 covers. With
    // equal currencies the figure stays.
    const Case cases[] = {
        { "a card in pesos paid from dollars", { A { "Efectivo", cash, 473.5 }, A { "Dólares", debit, 100, "USD" }, A { cardName, credit, 0 } },
            "Dólares", 64.95 },
        { "a card in dollars paid from pesos", { A { "Banco Nómina", debit, 30000 }, A { cardName, credit, 0, "USD" } }, "Banco Nómina", 25980 },
        { "one currency", { A { "Banco Nómina", debit, 30000 }, A { cardName, credit, 0 } }, "Banco Nómina", 1299 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so each case empties the store itself. The view
        // models go first, then the transactions, then the accounts those transactions refer to.
        editor.reset();
        list.reset();
        screen.reset();
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        for (FinanceAccount* a : context().fetch<FinanceAccount>())
            context().remove(a);
        // Without this, build() would accept the previous case's removed card if the new accounts
        // held no credit account.
        card = nullptr;
        ASSERT_TRUE(context().save());
        ASSERT_NO_FATAL_FAILURE(build(c.accounts));
        AddTransactionViewModel& sheet = payFromTheStatement();
        ASSERT_TRUE(sheet.destinationAccount && sheet.selectedAccount);
        EXPECT_EQ(sheet.destinationAccount->id, card->id);
        EXPECT_EQ(sheet.selectedAccount->name.get(), QString::fromUtf8(c.origin));
        EXPECT_EQ(sheet.transactionCurrency, sheet.selectedAccount->currencyCode.get());
        EXPECT_DOUBLE_EQ(Currency::parseAmount(sheet.amountString), c.amount);
    }
}

// Only accounts that hold money pay a card: never the card, another card, a loan or a
// rewards account, however much they hold; none left gives none.
TEST_F(CardPaymentFixture, OnlyAnAccountThatHoldsMoneyPaysACard)
{
    auto* oro = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 90000));
    auto* platino = add(new FinanceAccount(QStringLiteral("Platino"), AccountType::credit, 90000));
    auto* loan = add(new FinanceAccount(QStringLiteral("Préstamo"), AccountType::loan, 90000));
    auto* points = add(new FinanceAccount(QStringLiteral("Puntos"), AccountType::cashback, 90000));
    ASSERT_TRUE(context().save());
    // Fetches again on each call, so records saved between calls count in the next answer.
    const auto origin = [&] {
        return engine.cardDebt().cardPaymentOrigin(oro, 1299, context().fetch<FinanceAccount>(), context().fetch<FinanceTransaction>(), Clock::now(),
            QStringLiteral("MXN"));
    };
    // The loan and the rewards account hold 90,000 each and still don't qualify, so the result is
    // null.
    EXPECT_EQ(origin(), nullptr);
    auto* wallet = add(new FinanceAccount(QStringLiteral("Monedero"), AccountType::digital, 10));
    ASSERT_TRUE(context().save());
    // Ten pesos don't cover 1,299, but the wallet is the only account that qualifies, so it is
    // still proposed.
    EXPECT_EQ(origin(), wallet);
    // Its movements count: spent below the amount, a richer account takes over.
    auto* bank = add(new FinanceAccount(QStringLiteral("Banco"), AccountType::debit, 5000));
    add(new FinanceTransaction(QStringLiteral("Renta"), 4000, at(2026, 6, 1), TransactionType::expense, nullptr, bank));
    ASSERT_TRUE(context().save());
    EXPECT_EQ(origin(), bank) << "1,000 left is the most money";
    // The wallet now has 10 + 1500 = 1510 and covers the payment, while the bank's 1,000 doesn't,
    // so the proposal moves back.
    add(new FinanceTransaction(QStringLiteral("Nómina"), 1500, at(2026, 6, 2), TransactionType::income, nullptr, wallet));
    ASSERT_TRUE(context().save());
    EXPECT_EQ(origin(), wallet) << "1,510 covers 1,299";
    (void)platino;
    (void)loan;
    (void)points;
}

} // namespace
