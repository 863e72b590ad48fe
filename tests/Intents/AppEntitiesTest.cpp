/*
 * Checks the account and category lookups, the balance intent and the card that shows its result.
 * The store tests build rows through the fixture, call save() and then query sharedStore, so what
 * they compare is what the queries read back after saving. The balance test runs one intent object
 * several times, changing its options, the app settings and the currency masking hook between
 * runs, so each step there builds on the state left by the previous one. The last test needs no
 * store: it feeds figures to the view model, then loads the QML card on top of that model and
 * measures what is laid out.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Engine/FinanceManager.h"
#include "Intents/FinanceEntities.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryFixture.h"
#include "Intents/WidgetNavigationIntents.h"
#include "Language/Currency.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/QmlTesting.h"
#include "Views/Intents/BalanceSnippetViewModel.h"

namespace {

// Reduces entities to their names without sorting or removing repeats, so a comparison with an
// expected list also checks order and duplicates.
QStringList names(const QList<FinanceAccountEntity>& entities)
{
    QStringList out;
    for (const auto& e : entities)
        out.append(e.name);
    return out;
}

QStringList names(const QList<TransactionCategoryEntity>& entities)
{
    QStringList out;
    for (const auto& e : entities)
        out.append(e.name);
    return out;
}

// The shared store with pinned exchange rates: 1 EUR = 20 MXN, 1 USD = 17 MXN.
class IntentStoreTest : public InquiryFixture {
protected:
    // The flags are set on the object after the fixture has created it, and nothing is saved here.
    // A test has to call save() itself once its accounts are ready.
    FinanceAccount* add(const QString& name, AccountType type = AccountType::debit, bool hidden = false, bool isDefault = false)
    {
        FinanceAccount* a = account(name, type);
        a->isHidden = hidden;
        a->isDefault = isDefault;
        return a;
    }
};

TEST_F(IntentStoreTest, AccountQueriesKeepTheStoreOrderAndLeaveHiddenAccountsToLookups)
{
    FinanceAccount* nomina = add(QStringLiteral("Nómina Banco"));
    FinanceAccount* oculta = add(QStringLiteral("Oculta"), AccountType::debit, true);
    FinanceAccount* oro = add(QStringLiteral("Oro"), AccountType::credit);
    // An empty icon makes the display checks further down exercise the fallback symbol.
    oro->icon = QString();
    save();

    // Lookup by id: hidden accounts too, the store's order, each once, unknown ids add nothing.
    EXPECT_EQ(names(FinanceAccountQuery::entities(sharedStore, QList<QUuid> { oro->id, nomina->id, oro->id, QUuid::createUuid() })),
        (QStringList { QStringLiteral("Nómina Banco"), QStringLiteral("Oro") }));
    EXPECT_EQ(names(FinanceAccountQuery::entities(sharedStore, QList<QUuid> { oculta->id })), QStringList { QStringLiteral("Oculta") });
    // An empty id list means no entities, unlike blank search text, which returns the same
    // accounts as the suggestions.
    EXPECT_TRUE(FinanceAccountQuery::entities(sharedStore, QList<QUuid> {}).isEmpty());
    EXPECT_EQ(names(FinanceAccountQuery::suggestedEntities(sharedStore)), (QStringList { QStringLiteral("Nómina Banco"), QStringLiteral("Oro") }));
    // Compares whole entities rather than names, so a difference in any field that takes part in
    // their equality would show up too.
    EXPECT_EQ(FinanceAccountQuery::allEntities(sharedStore), FinanceAccountQuery::suggestedEntities(sharedStore));

    struct Case {
        QString text;
        QStringList expected;
    };
    // Matching works in both directions: the typed text may be part of the name, as "nomina" is of
    // "Nómina Banco", or the name may be part of the typed text, as "Oro" is in "paga con oro
    // hoy". Trimming, case and accents must not matter. "oculta" finds nothing although that
    // account exists, because text search leaves hidden accounts out while lookup by id does not.
    const Case cases[] = {
        { QStringLiteral(" \n\t "), { QStringLiteral("Nómina Banco"), QStringLiteral("Oro") } },
        { QStringLiteral("  NÓMINA "), { QStringLiteral("Nómina Banco") } },
        { QStringLiteral("nomina"), { QStringLiteral("Nómina Banco") } }, // accents are folded
        { QStringLiteral("paga con oro hoy"), { QStringLiteral("Oro") } }, // the whole name inside the text
        { QStringLiteral("tarjeta de crédito"), { QStringLiteral("Oro") } }, // through the type's display name
        { QStringLiteral("N\u0303") /* composes to Ñ, folded to n */, { QStringLiteral("Nómina Banco") } },
        { QStringLiteral("oculta"), {} },
        { QStringLiteral("No\u0301mina"), { QStringLiteral("Nómina Banco") } }, // decomposed accent, NFC
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(FinanceAccountQuery::entities(sharedStore, c.text)), c.expected) << c.text.toStdString();

    // Display: type name as subtitle, the symbol falls back when the icon is empty.
    const FinanceAccountEntity card = FinanceAccountQuery::entities(sharedStore, QList<QUuid> { oro->id }).first();
    EXPECT_EQ(card.subtitle, AccountType(AccountType::credit).localizedName());
    EXPECT_EQ(card.displayRepresentation(),
        (EntityDisplayRepresentation { QStringLiteral("Oro"), AccountType(AccountType::credit).localizedName(), QStringLiteral("creditcard.fill") }));
    // An intent built from an id carries an entity with just that id: no title, no subtitle and
    // the fallback symbol. The lower-case text must still parse to the same id.
    const FinanceAccountEntity bare = OpenAccountIntent::withAccountId(Text::uuidString(oro->id).toLower()).account.value();
    EXPECT_EQ(bare.id, oro->id);
    EXPECT_EQ(bare.displayRepresentation(), (EntityDisplayRepresentation { QString(), std::nullopt, QStringLiteral("creditcard.fill") }));
    // Text that is not an id still yields an account value, but its id must match no stored
    // account.
    const auto random = OpenAccountIntent::withAccountId(QStringLiteral("no-es-un-id")).account.value();
    EXPECT_TRUE(FinanceAccountQuery::entities(sharedStore, QList<QUuid> { random.id }).isEmpty());
}

TEST_F(IntentStoreTest, DefaultAccountPassesOverHiddenOnes)
{
    // With no accounts at all there is no default, and the result is empty.
    EXPECT_FALSE(FinanceAccountQuery::defaultResult(sharedStore));
    add(QStringLiteral("Escondida"), AccountType::debit, true, true);
    save();
    EXPECT_EQ(FinanceAccountQuery::defaultResult(sharedStore)->name, QStringLiteral("Escondida")); // every account hidden: the first
    add(QStringLiteral("Visible"));
    add(QStringLiteral("Principal"), AccountType::debit, false, true);
    save();
    EXPECT_EQ(FinanceAccountQuery::defaultResult(sharedStore)->name, QStringLiteral("Principal"));
    // Index 2 is "Principal", the third account inserted, so this relies on the fetch keeping
    // insertion order. Afterwards "Escondida" is the one account still flagged as default, but it
    // is hidden, so the choice falls to the first visible account, "Visible".
    ctx().fetch<FinanceAccount>()[2]->isDefault = false;
    save();
    EXPECT_EQ(FinanceAccountQuery::defaultResult(sharedStore)->name, QStringLiteral("Visible"));
}

TEST_F(IntentStoreTest, CategoryQueriesSearchNamesOnly)
{
    auto* comida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* sueldo = ctx().insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    auto* rara = ctx().insert(new TransactionCategory(QStringLiteral("Rara"), TransactionType::expense));
    // Overwrites the stored type with a raw value that is not a known type. The entity must then
    // read as "Gasto", as checked at the end of the test.
    rara->typeRaw = QStringLiteral("Otro");
    save();
    EXPECT_EQ(names(TransactionCategoryQuery::suggestedEntities(sharedStore)),
        (QStringList { QStringLiteral("Comida"), QStringLiteral("Sueldo"), QStringLiteral("Rara") }));
    // The ids are passed in reverse, yet the answer comes in store order.
    EXPECT_EQ(names(TransactionCategoryQuery::entities(sharedStore, QList<QUuid> { sueldo->id, comida->id })),
        (QStringList { QStringLiteral("Comida"), QStringLiteral("Sueldo") }));
    EXPECT_EQ(names(TransactionCategoryQuery::entities(sharedStore, QStringLiteral(" SUEL "))), QStringList { QStringLiteral("Sueldo") });
    EXPECT_EQ(names(TransactionCategoryQuery::entities(sharedStore, QStringLiteral("ingreso"))), QStringList {}); // the type is not searched
    EXPECT_EQ(names(TransactionCategoryQuery::entities(sharedStore, QStringLiteral("gasté en comida"))), QStringList { QStringLiteral("Comida") });
    const auto entity = TransactionCategoryQuery::entities(sharedStore, QList<QUuid> { rara->id }).first();
    EXPECT_EQ(entity.type, QStringLiteral("Gasto"));
    EXPECT_EQ(entity.displayRepresentation().title, QStringLiteral("Rara (Gasto)"));
}

TEST_F(IntentStoreTest, StoreThatCannotBeOpenedGivesEmptyAnswersAndTheBalanceError)
{
    // A read-only process never makes a new store: the missing file is an error.
    FinanceContainerProvider readOnly(true);
    // The queries turn a store that fails to open into an empty answer, so a caller cannot tell it
    // from a store without rows. The intent below is what reports the failure.
    EXPECT_TRUE(FinanceAccountQuery::suggestedEntities(readOnly).isEmpty());
    EXPECT_TRUE(TransactionCategoryQuery::entities(readOnly, QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(FinanceAccountQuery::defaultResult(readOnly));
    GetBalanceIntent intent;
    intent.setStore(readOnly);
    intent.setEngine(engine);
    const IntentOutcome outcome = intent.perform();
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Fallo ModelContainer: "))) << outcome.error.toStdString();
    // The description puts "Error: " before a message that already has its own prefix, giving
    // "Error: Fallo ModelContainer: " and then the detail.
    EXPECT_EQ(GetBalanceIntent::CustomIntentError { outcome.error }.localizedDescription(), QStringLiteral("Error: ") + outcome.error);
}

TEST_F(IntentStoreTest, BalanceConvertsEveryAccountIntoTheBaseCurrency)
{
    FinanceAccount* pesos = add(QStringLiteral("Pesos"));
    pesos->initialBalance = 1000;
    FinanceAccount* euros = account(QStringLiteral("Euros"), AccountType::debit, QStringLiteral("EUR"));
    euros->initialBalance = 100; // 2000 MXN
    ctx().insert(new FinanceTransaction(QStringLiteral("Sueldo"), 500, june(1), TransactionType::income, nullptr, pesos));
    ctx().insert(new FinanceTransaction(QStringLiteral("Hotel"), 50, june(3), TransactionType::expense, nullptr, euros)); // 1000 MXN
    ctx().insert(new FinanceTransaction(QStringLiteral("Mayo"), 10, june(1).addingTimeInterval(-40 * 86400.0), TransactionType::expense,
        nullptr, euros)); // May: 200 MXN off the opening balance
    ctx()
        .insert(new FinanceTransaction(QStringLiteral("Ahorro"), 300, june(5), TransactionType::transfer, nullptr, pesos, euros))
        ->destinationAmount = 15; // 300 MXN arrive as 15 EUR
    // A forecast of 150 MXN with no transaction behind it. It must stay out of the first run and
    // lower the balance in the second, where estimates are included.
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 150, TransactionType::expense, nullptr, pesos));
    save();

    // The cash basis in the current month: the money in the accounts now.
    GetBalanceIntent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    intent.includeEstimates = false;
    IntentOutcome outcome = intent.perform();
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // Comes to 2300 MXN. The transfer is absent from the sum because it cancels out: 300 MXN leave
    // one account and 15 EUR, worth 15 × 20 = 300 MXN, reach the other.
    const double real = 1000 + 2000 - 200 + 500 - 1000;
    EXPECT_EQ(intent.lastSnippet()->balance, real);
    EXPECT_EQ(intent.lastSnippet()->incomes, 500);
    // This is the hotel alone, 50 EUR × 20. The earlier expense predates June and the transfer is
    // not spending, so neither counts here.
    EXPECT_EQ(intent.lastSnippet()->expenses, 1000);
    EXPECT_EQ(outcome.result->dialog, QStringLiteral("Tu balance previsto para junio 2026 es de %1.").arg(Currency::format(real, QStringLiteral("MXN"))));
    EXPECT_EQ(outcome.result->value, QStringLiteral("El balance previsto de junio 2026 es de %1.").arg(Currency::format(real, QStringLiteral("MXN"))));
    EXPECT_EQ(outcome.result->snippetView, QStringLiteral("BalanceSnippetView"));
    // Kept so that the next run can be shown to produce an entity with a different id.
    const QString firstId = intent.lastEntity()->id;

    // The accrual basis with estimates: the variable item's forecast counts; amounts masked in
    // texts, not on the card.
    Currency::setPrivacyMaskingHook([] { return true; });
    settings.setDashboardAccountingBasis(AccountingBasis(AccountingBasis::accrual).rawValue());
    intent.includeEstimates = true;
    outcome = intent.perform();
    ASSERT_TRUE(outcome.ok());
    // 2300 - 150 = 2150, and the month's expenses rise from 1000 to 1150 by the same forecast.
    EXPECT_EQ(intent.lastSnippet()->balance, real - 150);
    EXPECT_EQ(intent.lastSnippet()->expenses, 1150);
    EXPECT_EQ(outcome.result->dialog, QStringLiteral("Tu balance previsto para junio 2026 es de ••••••."));
    EXPECT_FALSE(outcome.result->snippet.contains(Currency::mask));
    EXPECT_NE(intent.lastEntity()->id, firstId);
    // Balance entities cannot be looked up again, not even by ids the intent has just handed out.
    EXPECT_TRUE(FinanceBalanceQuery::entities({ firstId, intent.lastEntity()->id }).isEmpty());

    // Another month and another base currency.
    Currency::setPrivacyMaskingHook({});
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    intent.includeEstimates = false;
    // A day within the month is enough to select it: 10 January gives the balance for "enero
    // 2026".
    intent.month = AppIntent::parseDate(QStringLiteral("2026-01-10"));
    outcome = intent.perform();
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(intent.lastSnippet()->currencyCode, QStringLiteral("EUR"));
    // The transactions are all dated after January, so the opening balances are what remains: 1000
    // / 20 = 50 EUR, plus 100 EUR.
    EXPECT_EQ(intent.lastSnippet()->balance, 150); // 1000 MXN + 100 EUR in euros
    EXPECT_TRUE(outcome.result->dialog.startsWith(QStringLiteral("Tu balance previsto para enero 2026 es de "))) << outcome.result->dialog.toStdString();
}

TEST(BalanceSnippetView, ShareAndTextsComeFromTheViewModel)
{
    // Declared first, so it is destroyed last, after the models, the loaded view and the window.
    testing_support::TempHome home;
    struct Case {
        double incomes, expenses, share;
    };
    // The share is incomes over incomes plus expenses, 300 / 400 = 0.75. With both at zero it must
    // be 0 rather than the result of dividing by zero.
    for (const Case& c : { Case { 0, 0, 0 }, Case { 10, 0, 1 }, Case { 300, 100, 0.75 } }) {
        BalanceSnippetViewModel model;
        // The currency is left out on purpose, as the check below expects it to default to MXN.
        model.setSnippet({ Date(), 0, c.incomes, c.expenses });
        EXPECT_DOUBLE_EQ(model.incomeShare(), c.share);
        EXPECT_EQ(model.snippet().currencyCode, QStringLiteral("MXN"));
    }
    BalanceSnippetViewModel model;
    model.setSnippet({ Date(), -2500.5, 300, 100, QStringLiteral("USD") });
    EXPECT_TRUE(model.balanceIsNegative());
    EXPECT_EQ(model.balanceText(), Currency::format(-2500.5, QStringLiteral("USD"), true));
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_NE(model.incomesText(), Currency::mask); // the card is never masked
    Currency::setPrivacyMaskingHook({});
    // Turning a snippet into values and back must lose nothing, so the values are compared before
    // and after the round trip.
    EXPECT_EQ(BalanceSnippet::fromValues(model.snippet().values()).values(), model.snippet().values());

    // The view receives a pointer to the model. The model is declared earlier and therefore
    // outlives the loaded object.
    auto loaded = testing_support::loadQml(QStringLiteral("Intents/BalanceSnippetView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue(&model) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // The bar is measured as a fraction of its parent, so the card needs a real width before it is
    // shown.
    item->setWidth(360);
    auto* bar = item->findChild<QQuickItem*>(QStringLiteral("incomeBar"));
    ASSERT_NE(bar, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("balance-snippet")));
    // The model still holds incomes of 300 and expenses of 100, so the bar should fill three
    // quarters of its parent. The tolerance allows for one hundredth of that width.
    EXPECT_NEAR(bar->width() / bar->parentItem()->width(), 0.75, 0.01);
}

} // namespace
