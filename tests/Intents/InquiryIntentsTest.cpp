/*
 * Checks the finance intents from the saved store to the text a person reads. Tests insert
 * accounts, movements, budgets and objectives, save, hand the shared store and engine to an
 * intent, and compare its dialog, value and snippet values with figures worked out by hand. Those
 * snippet values are then fed to the view models and the QML cards, so that the spoken, returned
 * and drawn amounts are held to one another. The ledger tests further down run an inquiry twice,
 * once reading the movements one by one and once with settled movements summed, and demand equal
 * answers. The pinned clock, the privacy hook, the app language and the read switch are global
 * state, so a test that moves one has to consider what runs after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <SQLiteCpp/SQLiteCpp.h>

#include "App/PrivacyManager.h"
#include "Engine/EngineAccounts.h"
#include "Engine/FinanceBalances.h"
#include "Engine/Ledger/LedgerSnapshot.h"
#include "Intents/ExportBackupIntent.h"
#include "Intents/FinanceEntities.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/BalanceSnippet.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/FinanceShortcuts.h"
#include "Intents/InquiryFixture.h"
#include "Intents/InquiryIntents.h"
#include "Intents/InquirySnippets.h"
#include "Intents/IntentHelpers.h"
#include "Intents/WidgetNavigationIntents.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Sync/FinanceBackupManager.h"
#include "Views/Intents/InquirySnippetViewModels.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using InquiryTest = InquiryFixture;

// The intent must already hold its store, engine and parameters. A refusal is recorded as a
// failure but does not stop the test: value_or hands back a blank result, so the expectations that
// follow fail on empty text instead of reading an empty optional. The same intent can be run again
// after its parameters, the store or the clock have changed, and several tests rely on that.
IntentResult run(AppIntent& intent)
{
    const IntentOutcome outcome = intent.perform();
    EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
    return outcome.result.value_or(IntentResult {});
}

// The counterpart of run() for inquiries that must be refused. If the intent succeeds after all,
// the failure is recorded here and the caller compares its expected message with whatever the
// outcome holds as error.
QString errorOf(AppIntent& intent)
{
    const IntentOutcome outcome = intent.perform();
    EXPECT_FALSE(outcome.ok());
    return outcome.error;
}

// Walks the order in which the base currency is found: the shared code first, then the app's own
// setting, then the device's currency. Each step adds a stronger source while the weaker one stays
// set, so what is checked is the precedence and not just the presence of a value.
TEST_F(InquiryTest, BaseCurrencyChainAndMaskedAmounts)
{
    // With the stored code removed the lookup has to fall through to the device's currency. The
    // shared code is not set until further down; were it present here, it would win and this step
    // would prove nothing.
    settings.reset(AppSettings::Key::baseCurrencyCode);
    EXPECT_EQ(IntentHelpers::baseCurrencyCode(settings), Currency::deviceCurrencyCode());
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    EXPECT_EQ(IntentHelpers::baseCurrencyCode(settings), QStringLiteral("EUR"));
    settings.setSharedBaseCurrencyCode(QStringLiteral("USD"));
    EXPECT_EQ(IntentHelpers::baseCurrencyCode(settings), QStringLiteral("USD")) << "the app group comes first";
    EXPECT_EQ(IntentHelpers::formatCurrency(settings, 12.5), Currency::format(12.5, QStringLiteral("USD")));
    EXPECT_EQ(IntentHelpers::formatCurrency(settings, 12.5, QStringLiteral("EUR")), Currency::format(12.5, QStringLiteral("EUR")));
    // An amount too small to show reads exactly as zero does, so 0.0004 leaves no trace in the
    // text.
    EXPECT_EQ(SnippetFormatters::currency(settings, 0.0004), SnippetFormatters::currency(settings, 0));
    // The Spanish sentence is itself the template: its %@ is replaced by the entry of the list,
    // here X.
    EXPECT_EQ(IntentHelpers::say("Ahora mismo tienes %@ disponibles en efectivo, débito y cuentas digitales.", { QStringLiteral("X") }),
        QStringLiteral("Ahora mismo tienes X disponibles en efectivo, débito y cuentas digitales."));

    // Money in dollars and euros, totalled in the app group's dollars.
    account(QStringLiteral("Euros"), AccountType::cash, QStringLiteral("EUR"))->initialBalance = 17; // 340 MXN = 20 USD
    account(QStringLiteral("Pesos"), AccountType::debit)->initialBalance = 170; // 10 USD
    save();
    GetAvailableMoneyIntent money;
    money.setStore(sharedStore);
    money.setEngine(engine);
    // 17 euros are 340 pesos at 20 pesos each, which is 20 dollars at 17 pesos each, and 170 pesos
    // are 10 dollars, so the total is 30. Both accounts pass through the conversion to dollars,
    // the one held in the store's usual pesos included.
    IntentResult result = run(money);
    AvailableMoneySnippet snippet = AvailableMoneySnippet::fromValues(result.snippetValues);
    EXPECT_DOUBLE_EQ(snippet.availableAmount, 30);
    EXPECT_EQ(snippet.currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(result.value, Currency::format(30, QStringLiteral("USD")));
    AvailableMoneySnippetViewModel model(settings, result.snippetValues);
    EXPECT_EQ(model.totalText(), result.value) << "spoken, returned and drawn in one currency";
    // The conversion touches the total alone. The first row still shows the 17 euros of its
    // account beside a total in dollars.
    EXPECT_EQ(model.rows()[0].toMap()[QStringLiteral("amountText")].toString(), Currency::format(17, QStringLiteral("EUR")));

    // From here on amounts are to be hidden. The inquiry is run again because the value and the
    // dialog are strings formatted while the intent performs; the earlier result keeps its
    // readable figures. The mask replaces just the amount, and the sentence around it stays as it
    // was.
    Currency::setPrivacyMaskingHook([] { return true; });
    result = run(money);
    EXPECT_EQ(result.value, Currency::mask);
    EXPECT_EQ(result.dialog, QStringLiteral("Ahora mismo tienes •••••• disponibles en efectivo, débito y cuentas digitales."));
    EXPECT_EQ(AvailableMoneySnippetViewModel(settings, result.snippetValues).totalText(), Currency::mask);
}

// Separates the money at hand from the net worth over one set of accounts. Cash, debit and digital
// accounts make up the first; the second adds the cashback points and sets the card debt and the
// loan against them.
TEST_F(InquiryTest, AvailableMoneyAndNetWorth)
{
    account(QStringLiteral("Caja"), AccountType::cash)->initialBalance = 1000;
    account(QStringLiteral("Digital"), AccountType::digital, QStringLiteral("USD"))->initialBalance = 100; // 1700 MXN
    FinanceAccount* hidden = account(QStringLiteral("Oculta"), AccountType::debit);
    hidden->initialBalance = 500;
    hidden->isHidden = true;
    account(QStringLiteral("Sobregirada"), AccountType::debit)->initialBalance = -200;
    // The purchase of 3,000 on this card lowers nothing in the money at hand and appears as a
    // liability in the net worth.
    FinanceAccount* visa = card(QStringLiteral("Visa"), 10000, 20);
    expense(QStringLiteral("Compra"), 3000, june(2), visa);
    account(QStringLiteral("Préstamo"), AccountType::loan)->initialBalance = -20000;
    account(QStringLiteral("Préstamo a favor"), AccountType::loan)->initialBalance = 100;
    // A rewards account holds units, not money: 1,000 points at 0.05 each are worth 50. They count
    // as an asset in the net worth (3,003 + 50 = 3,053) and are left out of the money at hand.
    FinanceAccount* points = account(QStringLiteral("Puntos"), AccountType::cashback);
    points->initialBalance = 1000;
    points->rewardUnitTypeRaw = RewardUnitType(RewardUnitType::points).rawValue();
    points->estimatedPointValueInCurrency = 0.05;
    for (int i = 0; i < 3; ++i)
        account(QStringLiteral("Extra %1").arg(i), AccountType::cash)->initialBalance = 1;
    save();

    GetAvailableMoneyIntent money;

    money.setStore(sharedStore);
    money.setEngine(engine);
    IntentResult result = run(money);
    AvailableMoneySnippet available = AvailableMoneySnippet::fromValues(result.snippetValues);
    // The hidden account keeps its money, as in the net worth below.
    EXPECT_DOUBLE_EQ(available.availableAmount, 1000 + 1700 + 500 - 200 + 3);
    // Seven accounts qualify: the cash one, the digital one, the hidden and the overdrawn debit
    // ones and the three extras. The snippet carries all seven, while the view model cuts its rows
    // to four so that the card stays short.
    EXPECT_EQ(available.accountBreakdown.size(), 7);
    EXPECT_EQ(available.accountBreakdown[1].amount, 100) << "rows keep the account's own currency";
    EXPECT_EQ(AvailableMoneySnippetViewModel(settings, result.snippetValues).rows().size(), 4);
    EXPECT_EQ(result.dialog, QStringLiteral("Ahora mismo tienes %1 disponibles en efectivo, débito y cuentas digitales.").arg(mxn(3003)));

    GetCurrentBalanceIntent worth;

    worth.setStore(sharedStore);
    worth.setEngine(engine);
    result = run(worth);
    const CurrentBalanceSnippet net = CurrentBalanceSnippet::fromValues(result.snippetValues);
    // The overdrawn account lowers the assets by 200 and does not turn into a liability. The loan
    // with a positive balance of 100 adds to neither side: the assets stop at 3,053 and the
    // liabilities at 3,000 + 20,000.
    EXPECT_DOUBLE_EQ(net.totalAssets, 1000 + 1700 + 500 - 200 + 50 + 3);
    EXPECT_DOUBLE_EQ(net.totalLiabilities, 3000 + 20000);
    EXPECT_DOUBLE_EQ(net.netBalance, 3053 - 23000);
    EXPECT_EQ(result.value, mxn(3053 - 23000));
    EXPECT_EQ(result.dialog, QStringLiteral("Tu balance actual es de %1: tienes %2 en activos y %3 en pasivos.")
                                 .arg(mxn(3053 - 23000), mxn(3053), mxn(23000)));
    EXPECT_TRUE(CurrentBalanceSnippetViewModel(settings, result.snippetValues).netIsNegative());
}

// Three cards cover the cases: one whose statement has closed with a purchase in it, one in
// dollars whose statement is still open, and one without a limit or any days. The expected texts
// depend on the day being 15 June 2026.
TEST_F(InquiryTest, CardPaymentCutoffAndLimit)
{
    FinanceAccount* oro = card(QStringLiteral("Oro"), 1000, 10, 25);
    FinanceAccount* usd = card(QStringLiteral("Viajes"), 100, 16, std::nullopt, QStringLiteral("USD"));
    FinanceAccount* none = card(QStringLiteral("Sin datos"), std::nullopt, std::nullopt);
    expense(QStringLiteral("Antes del corte"), 340.5, day(2026, 5, 20), oro); // billed at the 10 June cut-off
    expense(QStringLiteral("Después"), 364.5, june(12), oro); // next statement: debt only
    expense(QStringLiteral("Hotel"), 29, june(14), usd);
    save();

    GetCreditCardPaymentIntent payment;

    payment.setStore(sharedStore);
    payment.setEngine(engine);
    // The entity is filled with the id alone. The dialog below still names the card and its
    // payment day, so those come from the stored record and not from the entity the caller passed.
    payment.card = CreditCardEntity { oro->id, {}, {}, {}, {}, {}, {} };
    IntentResult result = run(payment);
    CreditCardDebtSnippet debt = CreditCardDebtSnippet::fromValues(result.snippetValues);
    // The statement closed on 10 June holds the purchase of 20 May (340.50). The one of 12 June
    // (364.50) belongs to the next statement, so it enters the total debt, 340.50 + 364.50 = 705,
    // but not the payment due.
    EXPECT_DOUBLE_EQ(debt.paymentDue, 340.5);
    EXPECT_DOUBLE_EQ(debt.totalDebt, 705);
    EXPECT_EQ(result.dialog, QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 25 para no generar intereses.").arg(mxn(340.5)));
    EXPECT_EQ(debt.paymentDeadlineText, QStringLiteral("Día límite de pago: 25 de cada mes"));
    CreditCardDebtSnippetViewModel debtModel(settings, result.snippetValues);
    EXPECT_FALSE(debtModel.isSettled());
    EXPECT_EQ(debtModel.totalText(), QStringLiteral("Total: ") + mxn(705));

    payment.card->id = usd->id;
    result = run(payment);
    EXPECT_EQ(CreditCardDebtSnippet::fromValues(result.snippetValues).paymentDue, 0) << "the Viajes statement closes tomorrow";
    EXPECT_EQ(result.dialog, QStringLiteral("¡Buenas noticias! Tu tarjeta Viajes no tiene pago pendiente este periodo."));
    EXPECT_EQ(result.value, Currency::format(0, QStringLiteral("USD")));
    // Whether the card reads as settled follows the payment due and not the debt. The hotel of 29
    // dollars is still owed and shown as the total, yet there is nothing to pay until the
    // statement closes on the 16th.
    EXPECT_TRUE(CreditCardDebtSnippetViewModel(settings, result.snippetValues).isSettled());
    EXPECT_EQ(CreditCardDebtSnippetViewModel(settings, result.snippetValues).totalText(), QStringLiteral("Total: ") + Currency::format(29, QStringLiteral("USD")));

    // Cut-off: today, tomorrow, next month, and days outside the calendar.
    GetCreditCardCutoffIntent cutoff;
    cutoff.setStore(sharedStore);
    cutoff.setEngine(engine);
    cutoff.card = CreditCardEntity { usd->id, {}, {}, {}, {}, {}, {} };
    // Today is the 15th, so a cut-off on the 16th is still in this month and one day away, which
    // has a wording of its own in both the dialog and the badge.
    result = run(cutoff);
    EXPECT_EQ(result.value, QStringLiteral("16 de junio"));
    EXPECT_EQ(result.dialog, QStringLiteral("Tu tarjeta Viajes corta el 16 de junio (cada día 16): corta mañana."));
    EXPECT_EQ(CreditCardCutoffSnippetViewModel(settings, result.snippetValues).badgeText(), QStringLiteral("Corta mañana"));
    cutoff.card->id = oro->id;
    // Day 10 has gone by in June, so the next cut-off is 10 July: 15 days left in June plus 10
    // make the 25 in the text.
    result = run(cutoff);
    EXPECT_EQ(result.dialog, QStringLiteral("Tu tarjeta Oro corta el 10 de julio (cada día 10): faltan 25 días."));
    EXPECT_EQ(CreditCardCutoffSnippetViewModel(settings, result.snippetValues).footerText(), QStringLiteral("Corta cada día 10 del mes"));
    // A day that no month has is treated as no day at all. The answer is still a successful one,
    // with a sentence instead of an error, and its snippet view is empty, so no card is to be
    // drawn. Saving inside the loop matters because the intent answers from the store.
    for (const int stored : { 0, 45 }) {
        none->statementDay = stored;
        save();
        cutoff.card->id = none->id;
        result = run(cutoff);
        EXPECT_EQ(result.value, QStringLiteral("Sin fecha de corte"));
        EXPECT_EQ(result.dialog, QStringLiteral("Tu tarjeta Sin datos no tiene un día de corte configurado."));
        EXPECT_TRUE(result.snippetView.isEmpty());
    }
    struct Day {
        int statementDay;
        Date today;
        Date expected;
    };
    // The cut-off is the first one on or after today, so day 15 asked on the 15th gives that same
    // day. A day past the month's end is pulled back to its last day: day 31 on 30 April is today,
    // and in February 2028 it is the 29th. Once the day has passed, the search moves to the next
    // month and over the year's end, as 31 December does for day 1.
    const Day days[] = {
        { 15, day(2026, 6, 15, 0), day(2026, 6, 15, 0) },
        { 5, day(2026, 3, 20, 0), day(2026, 4, 5, 0) },
        { 30, day(2026, 1, 31, 0), day(2026, 2, 28, 0) }, // clamped to February's end
        { 31, day(2026, 4, 30, 0), day(2026, 4, 30, 0) },
        { 31, day(2028, 2, 10, 0), day(2028, 2, 29, 0) },
        { 1, day(2026, 12, 31, 0), day(2027, 1, 1, 0) },
    };
    for (const Day& d : days)
        EXPECT_EQ(GetCreditCardCutoffIntent::nextCutoff(d.statementDay, d.today), d.expected) << d.statementDay;

    // Limit: the badge truncates, red only above 70 %.
    GetCreditCardLimitIntent limit;
    limit.setStore(sharedStore);
    limit.setEngine(engine);
    limit.card = CreditCardEntity { usd->id, {}, {}, {}, {}, {}, {} };
    result = run(limit);
    EXPECT_EQ(result.value, Currency::format(100, QStringLiteral("USD")));
    EXPECT_EQ(result.dialog, QStringLiteral("Tu tarjeta Viajes tiene un límite de %1 y todavía tienes %2 disponibles para gastar.")
                                 .arg(Currency::format(100, QStringLiteral("USD")), Currency::format(71, QStringLiteral("USD"))));
    // 29 of 100 reads as 28 %. In double arithmetic 0.29 times 100 comes out just below 29, and
    // the badge cuts the fraction off instead of rounding it.
    EXPECT_EQ(CreditCardLimitSnippetViewModel(settings, result.snippetValues).badgeText(), QStringLiteral("28% usado"));
    struct Usage {
        double limit, debt;
        QString badge;
        bool high;
    };
    // The warning looks at the exact share and the badge at the truncated one: 705 of 1,000 is
    // 70.5 %, which prints as 70 % and is still high, while exactly 70 % is not. A debt above the
    // limit stops at 100 %. A limit of zero or less gives 0 % and no warning, which keeps a
    // division by it out of the card.
    const Usage usages[] = {
        { 1000, 700, QStringLiteral("70% usado"), false },
        { 1000, 705, QStringLiteral("70% usado"), true },
        { 1000, 5000, QStringLiteral("100% usado"), true },
        { 0, 50, QStringLiteral("0% usado"), false },
        { -10, 50, QStringLiteral("0% usado"), false },
    };
    for (const Usage& u : usages) {
        // The available credit is passed as 0 in each case on purpose: a badge derived from it
        // would read 100 % for a limit of 1,000. The expected 70 % can come only from the limit
        // and the debt.
        CreditCardLimitSnippetViewModel model(settings, CreditCardLimitSnippet { QStringLiteral("C"), u.limit, 0, u.debt }.values());
        EXPECT_EQ(model.badgeText(), u.badge) << u.debt;
        EXPECT_EQ(model.usageIsHigh(), u.high) << u.debt;
    }
    // A card without a limit answers with zero for both the limit and the credit left. The single
    // argument fills both places marked %1.
    limit.card->id = none->id;
    result = run(limit);
    EXPECT_EQ(result.dialog, QStringLiteral("Tu tarjeta Sin datos tiene un límite de %1 y todavía tienes %1 disponibles para gastar.").arg(mxn(0)));

    // A card that is gone, and a card named on the host's command line.
    limit.card->id = QUuid::createUuid();
    // With an id that matches no record the refusal is the bare sentence. The list of registered
    // names is added when the card was asked for by name, as in the lookup below.
    EXPECT_EQ(errorOf(limit), QStringLiteral("No se encontró la tarjeta de crédito solicitada."));
    GetCreditCardPaymentIntent byName;
    byName.setStore(sharedStore);
    byName.setEngine(engine);
    QString error;
    // A name is turned into a record while the parameter is being set, so the store must be given
    // to the intent first. Outer spaces and capitals are ignored, and what stays in the intent is
    // the id of the card found.
    EXPECT_TRUE(byName.setParameter(QStringLiteral("card"), QStringLiteral(" viajes "), &error)) << error.toStdString();
    EXPECT_EQ(byName.card->id, usd->id);
    // The names listed in the refusal are those of the cards in the order they were inserted. A
    // failed lookup reports through the error argument and the returned false, before perform() is
    // ever called.
    EXPECT_FALSE(byName.setParameter(QStringLiteral("card"), QStringLiteral("Nada"), &error));
    EXPECT_EQ(error, QStringLiteral("No se encontró la tarjeta de crédito solicitada. Los nombres registrados son: «Oro», «Viajes», «Sin datos»."));
}

// A text names the one record whose name equals it, else the one record holding its words as
// whole words; words several names hold are refused, naming each.
TEST(EntityNameMatch, WholeWordsOfOneNameOnly)
{
    // found is the position in names, or -1 when the text settles on none. The refusal then tells
    // the two reasons apart: it is empty when no name fits and filled when several do.
    struct Case {
        QStringList names;
        QString text;
        int found;
        QString refusal;
    };
    const QString both = QStringLiteral("«Oro» nombra a varios: «Tarjeta Oro», «Oro Empresarial». Escribe el nombre completo.");
    // Words must be whole, adjacent and in order: "plus oro" does not find "Tarjeta Oro Plus", and
    // "oro" inside "Tesoro" or "Orozco" does not count. An equal whole name wins over a name that
    // merely holds the word, so "ORO" picks "Oro" at position 1 although "Tarjeta Oro" holds it
    // too. A blank text names nothing and is not treated as fitting every name.
    const Case cases[] = {
        { { QStringLiteral("Platino"), QStringLiteral("Tarjeta Oro") }, QStringLiteral("Oro"), 1, {} },
        { { QStringLiteral("Tarjeta Oro Plus") }, QStringLiteral(" oro plus "), 0, {} },
        { { QStringLiteral("Tarjeta Oro Plus") }, QStringLiteral("plus oro"), -1, {} },
        { { QStringLiteral("Tesoro"), QStringLiteral("Orozco") }, QStringLiteral("oro"), -1, {} },
        { { QStringLiteral("Tarjeta Oro"), QStringLiteral("Oro") }, QStringLiteral("ORO"), 1, {} }, // the whole name wins
        { { QStringLiteral("Banco Nómina"), QStringLiteral("Nómina-2") }, QStringLiteral("Banco Nómina"), 0, {} },
        { { QStringLiteral("Tarjeta Oro"), QStringLiteral("Oro Empresarial") }, QStringLiteral("Oro"), -1, both },
        { { QStringLiteral("Tarjeta Oro") }, QStringLiteral("  "), -1, {} },
        // Names are compared case and accents folded, in one Unicode form.
        { { QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo") }, QStringLiteral("nomina"), 0, {} },
        { { QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina") }, QStringLiteral("BANCO NOMINA"), 1, {} },
        { { QStringLiteral("Banco Nomina") }, QStringLiteral("banco nómina"), 0, {} },
        { { QStringLiteral("Banco No\u0301mina") }, QStringLiteral("Banco Nómina"), 0, {} },
        { { QStringLiteral("Ahorro Niño") }, QStringLiteral("nino"), 0, {} },
    };
    for (const Case& c : cases) {
        const EntitySearch::NameMatch match = EntitySearch::matchName(c.names, c.text);
        EXPECT_EQ(match.index, c.found) << c.text.toStdString();
        EXPECT_EQ(match.refusal, c.refusal) << c.text.toStdString();
    }
}

// The card replies say "tarjeta" once for a card named "Tarjeta …"; past the payment day an
// unpaid statement is late, as the home's pending card says, and the reply names the day.
TEST_F(InquiryTest, CardRepliesSayTheCardOnceAndALatePayment)
{
    FinanceAccount* oro = card(QStringLiteral("Tarjeta Oro"), 1000, 10, 25);
    expense(QStringLiteral("Antes del corte"), 340.5, day(2026, 5, 20), oro);
    save();
    GetCreditCardPaymentIntent payment;
    payment.setStore(sharedStore);
    payment.setEngine(engine);
    QString error;
    // Asserted, not just expected, because the rest of the test uses the card this call stores in
    // the intent. The word "oro" is enough to find "Tarjeta Oro".
    ASSERT_TRUE(payment.setParameter(QStringLiteral("card"), QStringLiteral("oro"), &error)) << error.toStdString();
    struct Case {
        Date now;
        QString dialog;
    };
    // The payment day counts in full: at eight in the evening of the 25th the reply still asks for
    // the payment in time, and at eight in the morning of the 26th the same 340.50 is late. The
    // text for the late case names the date that passed.
    const Case cases[] = {
        { june(15), QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 25 para no generar intereses.").arg(mxn(340.5)) },
        { day(2026, 6, 25, 20), QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 25 para no generar intereses.").arg(mxn(340.5)) },
        { day(2026, 6, 26, 8),
            QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 25 de junio. Págalo cuanto antes para limitar los intereses.")
                .arg(mxn(340.5)) },
    };
    for (const Case& c : cases) {
        // The clock is read while the intent performs, so one intent answers differently as the
        // pinned moment moves.
        Clock::pin(c.now);
        EXPECT_EQ(run(payment).dialog, c.dialog);
    }
    // The loop leaves the clock on 26 June. Without going back to the 15th the countdown to 10
    // July would be 14 days and not the 25 expected below.
    Clock::pin(june(15));
    GetCreditCardCutoffIntent cutoff;
    cutoff.setStore(sharedStore);
    cutoff.setEngine(engine);
    cutoff.card = payment.card;
    EXPECT_EQ(run(cutoff).dialog, QStringLiteral("Tu tarjeta Oro corta el 10 de julio (cada día 10): faltan 25 días."));
    GetCreditCardLimitIntent limit;
    limit.setStore(sharedStore);
    limit.setEngine(engine);
    limit.card = payment.card;
    EXPECT_TRUE(run(limit).dialog.startsWith(QStringLiteral("Tu tarjeta Oro tiene un límite de "))) << run(limit).dialog.toStdString();
}

// Takes a budget through overspent, untouched, zero and unknown, and an objective through under
// way, completed and unknown. The entities carry an id and blanks, so names and amounts in the
// replies have to come from the records.
TEST_F(InquiryTest, BudgetAndObjective)
{
    TransactionCategory* comida = category(QStringLiteral("Comida"));
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AccountType::debit, QStringLiteral("USD"));
    auto* food = ctx().insert(new Budget(comida, 300));
    // A budget with no category answers under the name "General".
    auto* general = ctx().insert(new Budget(nullptr, 1000));
    auto* zero = ctx().insert(new Budget(category(QStringLiteral("Nada")), 0));
    expense(QStringLiteral("Cena"), 26.5, june(3), dollars, comida); // 450.50 MXN
    save();

    GetBudgetStatusIntent budget;

    budget.setStore(sharedStore);
    budget.setEngine(engine);
    budget.category = BudgetCategoryEntity { food->id, {}, 0, {} };
    IntentResult result = run(budget);
    // The dinner of 26.50 dollars is 450.50 pesos at 17 each, so the budget of 300 is exceeded by
    // 150.50. The dialog states the excess as a positive amount, while the value and the snippet's
    // remaining keep the sign, -150.50.
    EXPECT_EQ(result.dialog,
        QStringLiteral("Te pasaste %1 de tu presupuesto de Comida este mes (gastaste %2 de %3).").arg(mxn(150.5), mxn(450.5), mxn(300)));
    EXPECT_EQ(result.value, mxn(-150.5));
    EXPECT_EQ(result.snippetValues[QStringLiteral("remaining")].toDouble(), -150.5);
    budget.category->id = general->id;
    result = run(budget);
    // The dinner is filed under Comida, which has a budget of its own, and it does not show in the
    // budget without a category: that one still has its 1,000 and nothing spent.
    EXPECT_EQ(result.dialog,
        QStringLiteral("Te quedan %1 de tu presupuesto de General este mes (llevas %2 de %1).").arg(mxn(1000), mxn(0)));
    budget.category->id = zero->id;
    // With a limit of zero and no spending the budget is not exceeded. The ordinary sentence is
    // used with zero in its three places.
    EXPECT_EQ(run(budget).dialog, QStringLiteral("Te quedan %1 de tu presupuesto de Nada este mes (llevas %1 de %1).").arg(mxn(0)));
    budget.category->id = QUuid::createUuid();
    EXPECT_EQ(errorOf(budget), QStringLiteral("No se encontró el presupuesto solicitado."));

    auto* viaje = ctx().insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 2999));
    auto* done = ctx().insert(new FinanceObjective(QStringLiteral("Laptop"), 500, 650));
    done->currencyCode = QStringLiteral("USD");
    save();
    GetObjectiveProgressIntent objective;
    objective.setStore(sharedStore);
    objective.setEngine(engine);
    objective.objective = FinanceObjectiveEntity { viaje->id, {}, 0, 0, {} };
    result = run(objective);
    // 2,999 of 10,000 is 29.99 %, said as 29 %: the percentage is cut and not rounded, so progress
    // is not overstated. The value is what is missing, 10,000 - 2,999 = 7,001.
    EXPECT_EQ(result.dialog,
        QStringLiteral("Te faltan %1 para tu objetivo Viaje. Llevas el 29% (%2 de %3), ¡sigue así!").arg(mxn(7001), mxn(2999), mxn(10000)));
    EXPECT_EQ(result.value, mxn(7001));
    objective.objective->id = done->id;
    result = run(objective);
    // 650 saved for a target of 500 counts as completed. The dialog praises the whole 650, and the
    // value, which is the amount still missing, stops at zero instead of turning into -150. Both
    // are in the objective's own dollars.
    EXPECT_EQ(result.dialog, QStringLiteral("¡Lo lograste! Completaste tu objetivo Laptop con %1 ahorrados.").arg(Currency::format(650, QStringLiteral("USD"))));
    EXPECT_EQ(result.value, Currency::format(0, QStringLiteral("USD")));
    objective.objective->id = QUuid::createUuid();
    EXPECT_EQ(errorOf(objective), QStringLiteral("No se encontró el objetivo de ahorro solicitado."));
}

// Covers the ways a recurring expense is recognised: a series, a purchase in instalments, a
// variable forecast, and a name standing in for an id that no longer leads anywhere.
TEST_F(InquiryTest, RecurringLookups)
{
    FinanceAccount* nomina = account(QStringLiteral("Nómina"));
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AccountType::debit, QStringLiteral("USD"));
    FinanceTransaction* gym = series(QStringLiteral("Gym Centro"), 100, june(1), RecurrenceFrequency::weekly, nomina);
    FinanceTransaction* tv = expense(QStringLiteral("Pantalla"), 1200, june(1), dollars);
    // A purchase split into instalments is answered as a monthly cost: 1,200 over 12 months gives
    // the 100 dollars expected below.
    tv->installments = 12;
    expense(QStringLiteral("Pago gym marzo"), 80, june(2), nomina); // a one-off never answers by name
    auto* luz = ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 450, TransactionType::expense, nullptr, nomina));
    save();

    struct Case {
        RecurringExpenseEntity entity;
        QString dialog;
        QString frequency;
    };
    const Date due = day(2026, 3, 5);
    // A weekly charge becomes monthly through 52 / 12 = 4.33 weeks in a month, so 100 a week is
    // 433.33 a month.
    const double weekly = 100 * 4.333333333333333;
    // Where the id leads to a record, the record supplies the name, the cost and the frequency:
    // the entity's "x" and 0 in the first case leave no trace. The due date is taken from the
    // entity, which is why 5 March is quoted. A variable forecast ignores that date and says
    // "aproximadamente". In the last case the one-off "Pago gym marzo" also holds the word, but it
    // does not make the name ambiguous.
    const Case cases[] = {
        { { Text::uuidString(gym->id), QStringLiteral("x"), 0, QString(), {}, due },
            QStringLiteral("Pagas %1 al mes por Gym Centro (frecuencia semanal, cobrado en Nómina, con próximo vencimiento el 5 de marzo).").arg(mxn(weekly)),
            QStringLiteral("Semanal") },
        { { Text::uuidString(tv->id), QString(), 0, QString(), {}, {} },
            QStringLiteral("Pagas %1 al mes por Pantalla (frecuencia mensual, cobrado en Dólares).").arg(Currency::format(100, QStringLiteral("USD"))),
            QStringLiteral("Mensual") },
        { { Text::uuidString(luz->id), QString(), 0, QString(), {}, due },
            QStringLiteral("Pagas aproximadamente %1 al mes por Luz (previsión mensual).").arg(mxn(450)), QStringLiteral("Mensual") },
        // An id whose record is gone: the name, by a whole word, with the listed due date.
        { { Text::uuidString(QUuid::createUuid()), QStringLiteral("GYM"), 0, QStringLiteral("Semanal"), {}, {} },
            QStringLiteral("Pagas %1 al mes por Gym Centro (frecuencia semanal, cobrado en Nómina, con próximo vencimiento el 15 de junio).")
                .arg(mxn(weekly)),
            QStringLiteral("Semanal") },
    };
    for (const Case& c : cases) {
        GetRecurringExpenseIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.expense = c.entity;
        const IntentResult result = run(intent);
        EXPECT_EQ(result.dialog, c.dialog);
        EXPECT_EQ(result.snippetValues[QStringLiteral("frequencyName")].toString(), c.frequency) << c.dialog.toStdString();
        // The returned value has to appear in the sentence literally, so the amount spoken and the
        // amount handed on cannot be formatted in two ways.
        EXPECT_TRUE(result.dialog.contains(result.value));
    }
}

// Every inquiry about one record takes a name only when it names one record by whole words:
// a name that names nothing, part of a word or more words than a name holds is refused with
// every name there is, and words several names hold are refused naming those; nothing is
// answered about a record that is not there.
TEST_F(InquiryTest, EveryNamedInquiryRefusesANameThatNamesNoneOrSeveral)
{
    card(QStringLiteral("Tarjeta Oro"), 1000, 10, 25);
    card(QStringLiteral("Oro Empresarial"), 5000, 3, 20);
    card(QStringLiteral("Platino"), 2000, 20, 5);
    // A hidden card can be neither asked for nor discovered: its exact name is refused below, and
    // the list of registered names leaves it out.
    card(QStringLiteral("Oculta"), 100, 1, 2)->isHidden = true;
    ctx().insert(new Budget(category(QStringLiteral("Comida Rápida")), 500));
    ctx().insert(new Budget(category(QStringLiteral("Comida Casa")), 3000));
    ctx().insert(new Budget(category(QStringLiteral("Transporte")), 800));
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje Japón"), 50000, 1000));
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje Playa"), 20000, 500));
    ctx().insert(new FinanceObjective(QStringLiteral("Laptop"), 30000, 0));
    FinanceAccount* nomina = account(QStringLiteral("Nómina"));
    series(QStringLiteral("Gimnasio"), 500, june(18), RecurrenceFrequency::monthly, nomina);
    series(QStringLiteral("Renta Casa"), 8000, june(20), RecurrenceFrequency::monthly, nomina);
    series(QStringLiteral("Renta Bodega"), 1500, june(25), RecurrenceFrequency::monthly, nomina);
    // This movement shares the word "casa" with the series "Renta Casa". The lookup for " casa "
    // must still find one record, and the one for "pago" must find none.
    expense(QStringLiteral("Pago casa"), 90, june(2), nomina); // a one-off is no commitment
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 450, TransactionType::expense, nullptr, nomina));
    save();

    // The refusals list the names of one kind of record, in the order they were inserted and not
    // by the alphabet. These four texts are shared by the cases that find nothing.
    const QString cards = QStringLiteral("No se encontró la tarjeta de crédito solicitada. Los nombres registrados son: «Tarjeta Oro», "
                                         "«Oro Empresarial», «Platino».");
    const QString budgets = QStringLiteral("No se encontró el presupuesto solicitado. Los nombres registrados son: «Comida Rápida», "
                                           "«Comida Casa», «Transporte».");
    const QString objectives = QStringLiteral("No se encontró el objetivo de ahorro solicitado. Los nombres registrados son: «Viaje Japón», "
                                              "«Viaje Playa», «Laptop».");
    const QString expenses = QStringLiteral("No se encontró el gasto recurrente solicitado. Los nombres registrados son: «Gimnasio», "
                                            "«Renta Casa», «Renta Bodega», «Luz».");
    // Builds the refusal for a word that two names hold. The word is quoted as it was typed, so
    // "ORO" stays in capitals. The three texts are put in by a single arg() call, which does not
    // look for place markers inside the texts themselves.
    const auto several = [](const char* text, const char* first, const char* second) {
        return QStringLiteral("«%1» nombra a varios: «%2», «%3». Escribe el nombre completo.")
            .arg(QString::fromUtf8(text), QString::fromUtf8(first), QString::fromUtf8(second));
    };
    using Make = std::function<std::unique_ptr<AppIntent>()>;
    // Factories rather than ready intents, so that each case starts from a fresh intent and no
    // parameter of an earlier case can answer for a later one.
    const Make payment = [] { return std::make_unique<GetCreditCardPaymentIntent>(); };
    const Make cutoff = [] { return std::make_unique<GetCreditCardCutoffIntent>(); };
    const Make limit = [] { return std::make_unique<GetCreditCardLimitIntent>(); };
    const Make budget = [] { return std::make_unique<GetBudgetStatusIntent>(); };
    const Make objective = [] { return std::make_unique<GetObjectiveProgressIntent>(); };
    const Make recurring = [] { return std::make_unique<GetRecurringExpenseIntent>(); };
    struct Case {
        Make make;
        const char* parameter;
        QString text;
        // Empty when the name is taken; then the answer starts with `answer`.
        QString refusal;
        QString answer;
    };
    // A name is searched among the records of its own parameter, so "casa" finds the budget
    // "Comida Casa" in one case and the series "Renta Casa" in another. The refused texts are part
    // of a word ("Plat", "Gim", "a"), words beyond the name ("Platino Plus"), words in the wrong
    // order ("empresarial oro"), a hidden record and a one-off movement. Words held by two names
    // get the other refusal.
    const Case cases[] = {
        { payment, "card", QStringLiteral("zzz"), cards, {} },
        { payment, "card", QStringLiteral("Plat"), cards, {} },
        { payment, "card", QStringLiteral("oro"), several("oro", "Tarjeta Oro", "Oro Empresarial"), {} },
        { payment, "card", QStringLiteral("Oculta"), cards, {} },
        { cutoff, "card", QStringLiteral("Platino Plus"), cards, {} },
        { cutoff, "card", QStringLiteral("ORO"), several("ORO", "Tarjeta Oro", "Oro Empresarial"), {} },
        { cutoff, "card", QStringLiteral("platino"), {}, QStringLiteral("Tu tarjeta Platino corta el 20 de junio") },
        { limit, "card", QStringLiteral("Tarjeta"), {}, QStringLiteral("Tu tarjeta Oro tiene un límite de ") },
        { limit, "card", QStringLiteral("empresarial oro"), cards, {} },
        { budget, "category", QStringLiteral("Ropa"), budgets, {} },
        { budget, "category", QStringLiteral("Trans"), budgets, {} },
        { budget, "category", QStringLiteral("Transporte Público"), budgets, {} },
        { budget, "category", QStringLiteral("comida"), several("comida", "Comida Rápida", "Comida Casa"), {} },
        { budget, "category", QStringLiteral("casa"), {}, QStringLiteral("Te quedan %1 de tu presupuesto de Comida Casa").arg(mxn(3000)) },
        { objective, "objective", QStringLiteral("Auto"), objectives, {} },
        { objective, "objective", QStringLiteral("Lap"), objectives, {} },
        { objective, "objective", QStringLiteral("Viaje"), several("Viaje", "Viaje Japón", "Viaje Playa"), {} },
        { objective, "objective", QStringLiteral("playa"), {}, QStringLiteral("Te faltan %1 para tu objetivo Viaje Playa").arg(mxn(19500)) },
        { recurring, "expense", QStringLiteral("zzz"), expenses, {} },
        { recurring, "expense", QStringLiteral("a"), expenses, {} },
        { recurring, "expense", QStringLiteral("Renta Casa Grande"), expenses, {} },
        { recurring, "expense", QStringLiteral("Gim"), expenses, {} },
        { recurring, "expense", QStringLiteral("pago"), expenses, {} },
        { recurring, "expense", QStringLiteral("renta"), several("renta", "Renta Casa", "Renta Bodega"), {} },
        { recurring, "expense", QStringLiteral(" casa "), {},
            QStringLiteral("Pagas %1 al mes por Renta Casa (frecuencia mensual, cobrado en Nómina, con próximo vencimiento el 20 de junio).").arg(mxn(8000)) },
        { recurring, "expense", QStringLiteral("LUZ"), {}, QStringLiteral("Pagas aproximadamente %1 al mes por Luz (previsión mensual).").arg(mxn(450)) },
    };
    for (const Case& c : cases) {
        const std::unique_ptr<AppIntent> intent = c.make();
        // Names the intent, the parameter and the text, so that a failing row of the table can be
        // told from the rest.
        const std::string label = (intent->typeName() + QLatin1Char(' ') + QString::fromLatin1(c.parameter) + QLatin1Char('=') + c.text).toStdString();
        intent->setStore(sharedStore);
        intent->setEngine(engine);
        QString error;
        const bool taken = intent->setParameter(QString::fromLatin1(c.parameter), c.text, &error);
        // The name is judged when the parameter is set. A name that was taken must also leave the
        // error empty, which the comparison with the empty refusal checks.
        EXPECT_EQ(taken, c.refusal.isEmpty()) << label;
        EXPECT_EQ(error, c.refusal) << label;
        if (!taken)
            continue;
        // Performed directly and not through run(), so that a failure prints the label of the
        // case.
        const IntentOutcome outcome = intent->perform();
        ASSERT_TRUE(outcome.ok()) << label << outcome.error.toStdString();
        EXPECT_TRUE(outcome.result->dialog.startsWith(c.answer)) << label << ": " << outcome.result->dialog.toStdString();
    }

    // An expense given in code by a name alone, or by an id whose record is gone, is looked up
    // the same way; one with neither names nothing.
    struct Given {
        RecurringExpenseEntity entity;
        QString refusal;
        QString dialog;
    };
    // An entity assigned in code does not pass through setParameter, so here the lookup and its
    // refusals have to come from perform() itself. The amounts 8,000 and 10 and the frequency
    // "Anual" are what a caller might still hold from an older listing; nothing is answered from
    // them. The last case shows that a vanished id is forgiven when the name fits one record.
    const Given given[] = {
        { { QString(), QStringLiteral("zzz"), 0, QStringLiteral("Mensual"), {}, {} }, expenses, {} },
        { { Text::uuidString(QUuid::createUuid()), QStringLiteral("Renta"), 8000, QStringLiteral("Mensual"), {}, {} },
            several("Renta", "Renta Casa", "Renta Bodega"), {} },
        { { QString(), QString(), 10, QStringLiteral("Anual"), {}, {} }, expenses, {} },
        { { Text::uuidString(QUuid::createUuid()), QStringLiteral("Gimnasio"), 0, QString(), {}, {} }, {},
            QStringLiteral("Pagas %1 al mes por Gimnasio (frecuencia mensual, cobrado en Nómina, con próximo vencimiento el 18 de junio).").arg(mxn(500)) },
    };
    for (const Given& g : given) {
        GetRecurringExpenseIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.expense = g.entity;
        const IntentOutcome outcome = intent.perform();
        EXPECT_EQ(outcome.ok(), g.refusal.isEmpty()) << g.entity.name.toStdString();
        EXPECT_EQ(outcome.error, g.refusal) << g.entity.name.toStdString();
        // A refused inquiry is held to an empty dialog as well as to its error, so it cannot
        // refuse and describe an expense at once.
        EXPECT_EQ(outcome.result ? outcome.result->dialog : QString(), g.dialog) << g.entity.name.toStdString();
    }
}

// The projected balance is the money carried into the month plus the month's incomes minus its
// expenses on the cash basis, whatever basis and estimates the home was left on;
// includeEstimates (true unless given) alone decides whether the variable forecasts and the
// expenses awaiting confirmation count. An income awaiting confirmation always counts, a
// transfer never.
TEST_F(InquiryTest, BalanceCountsOnItsOwnBasisAndIncludeEstimatesAlone)
{
    FinanceAccount* nomina = account(QStringLiteral("Nómina"));
    nomina->initialBalance = 10000;
    FinanceAccount* efectivo = account(QStringLiteral("Efectivo"), AccountType::cash);
    efectivo->initialBalance = 500;
    // Dated in May, so it reaches the June figures through the money carried in, and not through
    // June's expenses.
    expense(QStringLiteral("Farmacia"), 1000, day(2026, 5, 20), nomina);
    ctx().insert(new FinanceTransaction(QStringLiteral("Sueldo"), 8000, june(1), TransactionType::income, nullptr, nomina));
    expense(QStringLiteral("Súper"), 300, june(3), nomina, category(QStringLiteral("Comida")));
    // Money moved between two of the person's own accounts. Counted as an expense it would push
    // June's expenses 700 above the figures below.
    ctx().insert(new FinanceTransaction(QStringLiteral("Retiro"), 700, june(5), TransactionType::transfer, nullptr, nomina, efectivo));
    // Both series fall after the confirmation cut-over and nobody confirmed them.
    series(QStringLiteral("Renta"), 4000, june(10), RecurrenceFrequency::monthly, nomina)->requiresManualConfirmation = true;
    // The helper creates an expense series; turning its type into income gives a collection that
    // nobody has confirmed, to set beside the unconfirmed rent.
    FinanceTransaction* cobro = series(QStringLiteral("Alquiler cobrado"), 2000, june(12), RecurrenceFrequency::monthly, nomina);
    cobro->setType(TransactionType::income);
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 450, TransactionType::expense, category(QStringLiteral("Servicios")), nomina));
    save();

    // Carried into June: 10,000 + 500 - 1,000 (May's Farmacia) = 9,500.
    // With estimates: 9,500 + 8,000 + 2,000 - 300 - 4,000 (Renta, waiting) - 450 (Luz) = 14,750,
    // incomes 10,000, expenses 4,750.
    // Without: the money-at-hand month, Luz left out, the waiting Renta and Alquiler counted:
    // 9,500 + 10,000 - 300 - 4,000 = 15,200, incomes 10,000, expenses 4,300.
    struct Figures {
        double balance, incomes, expenses;
    };
    // The two sets of figures differ by the forecast for Luz alone: 4,750 - 4,300 = 450 in the
    // expenses, and the same 450 in the balance, 15,200 - 14,750. The incomes are 8,000 + 2,000 in
    // both.
    const Figures with { 14750, 10000, 4750 };
    const Figures without { 15200, 10000, 4300 };
    // Both bases and both home settings are combined with the parameter given as true, given as
    // false and left out. The expected figures depend on the parameter alone, so a home setting
    // that leaked into the answer would show in at least one combination.
    for (const AccountingBasis basis : { AccountingBasis(AccountingBasis::cash), AccountingBasis(AccountingBasis::accrual) }) {
        for (const bool homeEstimates : { true, false }) {
            settings.setDashboardAccountingBasis(basis.rawValue());
            settings.setShowVariableEstimates(homeEstimates);
            for (const std::optional<bool> estimates : { std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>() }) {
                const std::string label = (basis.rawValue() + (homeEstimates ? QStringLiteral(" con") : QStringLiteral(" sin"))
                    + QStringLiteral(" previsiones, includeEstimates=") + (estimates ? (*estimates ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("-")))
                                              .toStdString();
                // A fresh intent in each pass, because a value set in an earlier one would hide
                // what happens when the parameter is left out.
                GetBalanceIntent intent;
                intent.setStore(sharedStore);
                intent.setEngine(engine);
                if (estimates) {
                    ASSERT_TRUE(intent.setParameter(QStringLiteral("includeEstimates"), *estimates ? QStringLiteral("true") : QStringLiteral("false")));
                }
                const IntentResult result = run(intent);
                // Leaving the parameter out must give the same answer as true.
                const Figures& expected = estimates.value_or(true) ? with : without;
                ASSERT_TRUE(intent.lastSnippet()) << label;
                EXPECT_DOUBLE_EQ(intent.lastSnippet()->balance, expected.balance) << label;
                EXPECT_DOUBLE_EQ(intent.lastSnippet()->incomes, expected.incomes) << label;
                EXPECT_DOUBLE_EQ(intent.lastSnippet()->expenses, expected.expenses) << label;
                EXPECT_EQ(result.dialog, QStringLiteral("Tu balance previsto para junio 2026 es de %1.").arg(mxn(expected.balance))) << label;
            }
        }
    }
}

// Follows the file name from the request to the disk: which names are taken and how they are
// completed, which are refused, and what is said when the folder cannot be used.
TEST_F(InquiryTest, ExportWritesTheNamedFileOrSaysItCouldNot)
{
    account(QStringLiteral("Caja"));
    save();
    struct Case {
        BackupPeriodOption period;
        std::optional<QString> name;
        QString phrase;
        QString expectedName; // empty: the default name of the period
    };
    // The given name is trimmed and gets .json, unless it already ends so in upper or lower case,
    // when it is kept as typed. A name of blanks counts as none given. The phrase in the dialog
    // follows the period and not the name.
    const Case cases[] = {
        { BackupPeriodOption::all, std::nullopt, QStringLiteral("completo"), {} },
        { BackupPeriodOption::day, QStringLiteral("  MiRespaldo \n"), QStringLiteral("del día de hoy"), QStringLiteral("MiRespaldo.json") },
        { BackupPeriodOption::week, QStringLiteral("Copia.JSON"), QStringLiteral("de esta semana"), QStringLiteral("Copia.JSON") },
        { BackupPeriodOption::month, QStringLiteral("   "), QStringLiteral("de este mes"), {} }, // blank: the default name
    };
    for (const Case& c : cases) {
        ExportBackupIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.period = c.period;
        intent.customFileName = c.name;
        const IntentResult result = run(intent);
        // The default name depends on the period and on the clock, so it is asked of the manager
        // instead of being spelled out. It has to be computed under the same pinned time as the
        // export.
        const QString name = c.expectedName.isEmpty() ? FinanceBackupManager::fileName(c.period, std::nullopt, Clock::now()) : c.expectedName;
        EXPECT_EQ(result.value, QDir(FinanceBackupManager::backupFolder()).filePath(name));
        EXPECT_TRUE(QFileInfo::exists(result.value)) << result.value.toStdString();
        EXPECT_EQ(result.dialog, QStringLiteral("Respaldo %1 exportado exitosamente como %2.").arg(c.phrase, name));
        EXPECT_TRUE(result.openLink.isEmpty());
    }
    // A name the export would not take is refused with its rules, and nothing is written.
    const QDir folder(FinanceBackupManager::backupFolder());
    // Counted once before the refusals. Comparing the count after each of them shows that a
    // refused name leaves no file behind, under whatever name.
    const qsizetype written = folder.entryList(QDir::Files).size();
    // One name for each rule: a path that climbs out of the folder, a leading dot, a tab, 101
    // characters where 100 are allowed, and a zero-width space, which is invisible in the text and
    // refused along with the control characters.
    for (const QString& refused : { QStringLiteral("../fuera"), QStringLiteral(".oculto"), QStringLiteral("a\tb"), QString(101, QLatin1Char('x')),
             QStringLiteral("cero") + QChar(0x200B) + QStringLiteral("ancho") }) {
        ExportBackupIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.customFileName = refused;
        EXPECT_EQ(errorOf(intent), QStringLiteral("El nombre del archivo no puede empezar con un punto ni llevar barras o caracteres de "
                                                  "control, y tiene como máximo 100 caracteres: no exporté nada."))
            << refused.toStdString();
        EXPECT_EQ(folder.entryList(QDir::Files).size(), written) << refused.toStdString();
    }

    QString error;
    ExportBackupIntent fromHost;
    fromHost.setStore(sharedStore);
    fromHost.setEngine(engine);
    EXPECT_EQ(fromHost.period, BackupPeriodOption::all);
    // A period outside the four options is turned down when it is set, and does not fall back to
    // the default that the line above confirms.
    EXPECT_FALSE(fromHost.setParameter(QStringLiteral("period"), QStringLiteral("year"), &error));

    // A backups folder that cannot be made: a file holds its place.
    ASSERT_TRUE(QDir(FinanceBackupManager::backupFolder()).removeRecursively());
    QFile blocker(FinanceBackupManager::backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportBackupIntent failing;
    failing.setStore(sharedStore);
    failing.setEngine(engine);
    failing.customFileName = QStringLiteral("NoCabe");
    EXPECT_EQ(errorOf(failing), QStringLiteral("No se pudo generar el archivo de copia de seguridad."));
}

// The backup of a heavy store is written while the calling thread keeps serving its events:
// no turn of its loop waits long (writing the file takes far longer), and the file holds the
// same bytes as an export through the store's own context.
TEST_F(InquiryTest, TheExportIsWrittenWhileTheCallingThreadServesItsEvents)
{
    QList<FinanceAccount*> accounts;
    for (int i = 0; i < 6; ++i)
        accounts.append(account(QStringLiteral("Cuenta %1").arg(i), i == 0 ? AccountType::cash : AccountType::debit));
    TransactionCategory* food = category(QStringLiteral("Comida"));
    // Enough movements for the export to take noticeably longer than the wait allowed below.
    // Spaced 7,862 seconds apart from 1 June 2021, the 20,000 of them run over almost five years
    // and end in late May 2026. Amounts, accounts and categories vary so that the two files
    // compared at the end have different rows to get right.
    constexpr int movements = 20000;
    for (int i = 0; i < movements; ++i)
        expense(QStringLiteral("Movimiento %1").arg(i), 10 + i % 500 + 0.25 * (i % 4), day(2021, 6, 1).addingTimeInterval(7862.0 * i),
            accounts[i % 6], i % 3 ? food : nullptr);
    save();

    // Each turn of the loop runs the zero-interval timer once; the longest wait between two
    // turns, and between the last turn and the end of perform(), is the longest block.
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    qint64 longest = 0;
    int turnsSeen = 0;
    QTimer turns;
    // An interval of zero makes the timer fire on each turn of the event loop, so it measures how
    // often the loop gets to run. It can fire during perform() only if that call itself keeps
    // events going. The callback holds references to the locals above, which therefore have to
    // outlive the timer.
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - lastTurn);
        lastTurn = now;
        ++turnsSeen;
    });
    ExportBackupIntent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    intent.customFileName = QStringLiteral("Intento");
    // Started before the timer, because the first callback already reads the elapsed time.
    clock.start();
    turns.start();
    const IntentResult result = run(intent);
    const qint64 took = clock.elapsed();
    // A block at the very end of perform() has no later turn to reveal it, so the stretch since
    // the last turn is added by hand. With no turn at all it would be the whole duration.
    longest = std::max(longest, took - lastTurn);
    turns.stop();
    // The first expectation shows that the loop did turn while the backup was written, and the
    // second that no gap reached 250 milliseconds. These are real elapsed times, not those of the
    // pinned clock.
    EXPECT_GT(turnsSeen, 1);
    EXPECT_LT(longest, 250) << "the calling thread waited " << longest << " ms while the backup was written (" << took << " ms)";

    // The same records are exported once more through the fixture's context under another name.
    // The contents must match byte for byte, so the file's name may not find its way into them.
    const auto direct = FinanceBackupManager::exportData(ctx(), BackupPeriodOption::all, QStringLiteral("Directo"));
    ASSERT_TRUE(direct);
    QFile viaIntent(result.value);
    QFile viaContext(*direct);
    ASSERT_TRUE(viaIntent.open(QIODevice::ReadOnly) && viaContext.open(QIODevice::ReadOnly)) << result.value.toStdString();
    const QByteArray written = viaIntent.readAll();
    EXPECT_EQ(written, viaContext.readAll());
    // Reading the backup back and counting its 20,000 movements rules out that two equally
    // incomplete files were found equal.
    const auto preview = FinanceBackupManager::parseBackup(result.value);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->transactionsCount, movements);
}

// An open intent answers with a link, and the tab view model turns that link into notifications
// and a tab. The test carries the link across by hand to check both halves against each other. The
// ids are random and belong to no record, so what is covered is the routing.
TEST_F(InquiryTest, OpenIntentsReachTheRunningAppInOrder)
{
    const QUuid account = QUuid::createUuid();
    const QUuid objective = QUuid::createUuid();
    OpenAccountEntityIntent openAccount;
    openAccount.setStore(sharedStore);
    openAccount.setEngine(engine);
    // The id is given in lower case; the notifications below carry it in the spelling of
    // Text::uuidString, so the case of the input does not travel through.
    ASSERT_TRUE(openAccount.setParameter(QStringLiteral("target"), Text::uuidString(account).toLower()));
    const QString accountLink = run(openAccount).openLink;
    OpenObjectiveEntityIntent openObjective;
    openObjective.setStore(sharedStore);
    openObjective.setEngine(engine);
    ASSERT_TRUE(openObjective.setParameter(QStringLiteral("target"), Text::uuidString(objective)));
    const QString objectiveLink = run(openObjective).openLink;
    EXPECT_FALSE(OpenAccountEntityIntent::isDiscoverable);
    EXPECT_TRUE(OpenObjectiveEntityIntent::openAppWhenRun);
    // A target has to be an id. Unlike the inquiries above, the open intent does not look up a
    // name. The link was taken before this, so the refused value cannot touch it.
    EXPECT_FALSE(openObjective.setParameter(QStringLiteral("target"), QStringLiteral("viaje")));

    QStringList posts;
    std::vector<ObserverToken> tokens;
    using namespace ShellNotifications;
    // One list collects the posts of the five names, each with the object it carries, so that the
    // order between different notifications can be compared and not just whether they were sent.
    for (const QString& name : { openAccountFromWidget, openAccountFromSpotlight, selectAccountInDashboard, openObjectiveFromSpotlight,
             selectObjectiveFromSpotlight })
        tokens.push_back(board.addObserver(
            name, [&posts, name](const Notification& n) { posts.append(name + QLatin1Char(' ') + n.object.toString()); }));
    PrivacyManager privacy { settings };
    const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
    MainTabViewModel tabs(board, *input);
    tabs.setPrivacy(&privacy);
    ASSERT_TRUE(tabs.handleIncomingUrl(accountLink));
    // The posts arrive while the event loop runs, so the test waits for them instead of looking at
    // once. An account link gives three posts and lands on tab 0; the comparison below then
    // demands their exact order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return posts.size() == 3; }, 3000));
    EXPECT_EQ(tabs.selectedTab(), 0);
    const QString a = Text::uuidString(account);
    EXPECT_EQ(posts, (QStringList { openAccountFromWidget + QLatin1Char(' ') + a, openAccountFromSpotlight + QLatin1Char(' ') + a,
                         selectAccountInDashboard + QLatin1Char(' ') + a }));
    // Emptied so that the second wait counts the objective's two posts alone. The account's three
    // would keep the count from ever being two.
    posts.clear();
    ASSERT_TRUE(tabs.handleIncomingUrl(objectiveLink));
    EXPECT_TRUE(QTest::qWaitFor([&] { return posts.size() == 2; }, 3000));
    EXPECT_EQ(tabs.selectedTab(), 2);
    const QString o = Text::uuidString(objective);
    EXPECT_EQ(posts, (QStringList { openObjectiveFromSpotlight + QLatin1Char(' ') + o, selectObjectiveFromSpotlight + QLatin1Char(' ') + o }));
}

// Holds the table of shortcuts to its counts and to the shape of its phrases, including which of
// them take a parameter beside the name of the app.
TEST(FinanceShortcutsTable, EightShortcutsFiftyPhrasesOneApplicationSlotEach)
{
    const QList<AppShortcut> shortcuts = FinanceShortcuts::appShortcuts();
    QList<int> counts;
    int total = 0;
    for (const AppShortcut& s : shortcuts) {
        counts.append(int(s.phrases.size()));
        for (qsizetype i = 0; i < s.phrases.size(); ++i) {
            const AppShortcutPhrase& p = s.phrases[i];
            total += 1;
            // One slot for the name of the app, and at most one more for a parameter. The second
            // line counts both kinds of slot together, hence the two.
            EXPECT_EQ(p.pattern.count(QStringLiteral("${applicationName}")), 1) << p.pattern.toStdString();
            EXPECT_LE(p.pattern.count(QStringLiteral("${")), 2) << p.pattern.toStdString();
            const QString text = p.text(QStringLiteral("X"));
            // The name of the app closes the phrase; a question has its question mark after it and
            // must open with the inverted one.
            EXPECT_TRUE(text.endsWith(QStringLiteral("Cofrelo")) || (text.startsWith(QStringLiteral("¿")) && text.endsWith(QStringLiteral("Cofrelo?"))))
                << text.toStdString();
            // A shortcut with a presentation uses that parameter in each of its phrases. For the
            // two intents named below, the first two phrases take a parameter and the rest do not,
            // which makes the order of their phrases part of the check. Phrases of the remaining
            // shortcuts take none.
            if (s.presentation)
                EXPECT_EQ(p.parameter(), s.presentation->parameter) << p.pattern.toStdString();
            else if (s.intent == QLatin1String("AddTransactionIntent") || s.intent == QLatin1String("ExportBackupIntent"))
                EXPECT_EQ(p.parameter().isEmpty(), i >= 2) << p.pattern.toStdString();
            else
                EXPECT_TRUE(p.parameter().isEmpty());
        }
    }
    // Phrases for each shortcut in the order of the table; they add up to 50. Adding a phrase
    // means changing its entry here and the total below.
    EXPECT_EQ(counts, (QList<int> { 7, 5, 5, 5, 8, 5, 6, 9 }));
    EXPECT_EQ(total, 50);
    EXPECT_EQ(shortcuts[0].phrases[1].text(QStringLiteral("Gasto")), QStringLiteral("Registrar Gasto en Cofrelo"));
    EXPECT_EQ(shortcuts[1].shortTitle, QStringLiteral("Abrir Cuenta"));
    EXPECT_EQ(shortcuts[4].presentation->collectionTitle, QStringLiteral("Tarjetas de Crédito"));
    // The table names its intents by text, so a misspelt or unregistered name would come to light
    // only when the shortcut is used. Asking the registry for each one brings that forward to
    // here.
    for (const AppShortcut& s : shortcuts)
        EXPECT_NE(IntentRegistry::make(s.intent), nullptr) << s.intent.toStdString();
}

// The parameter values offered by the shortcuts are empty until they are refreshed from the store,
// and then hold the names of the records on view. The first expectation relies on no earlier
// refresh having left its values behind.
TEST_F(InquiryTest, ShortcutRefreshKeepsTheVisibleRecordsOnly)
{
    EXPECT_TRUE(FinanceShortcuts::parameterValues().isEmpty());
    account(QStringLiteral("Nómina"));
    account(QStringLiteral("Oculta"))->isHidden = true;
    card(QStringLiteral("Oro"), 1000, 5);
    ctx().insert(new Budget(nullptr, 100));
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje"), 100));
    save();
    ASSERT_TRUE(FinanceShortcuts::updateAppShortcutParameters(sharedStore, engine));
    const auto values = FinanceShortcuts::parameterValues();
    // Cards are accounts too, so "Oro" appears under both parameters. The hidden account is in
    // neither list.
    EXPECT_EQ(values[QStringLiteral("account")], (QStringList { QStringLiteral("Nómina"), QStringLiteral("Oro") }));
    EXPECT_EQ(values[QStringLiteral("card")], QStringList { QStringLiteral("Oro") });
    EXPECT_EQ(values[QStringLiteral("category")], QStringList { QStringLiteral("General") });
    EXPECT_EQ(values[QStringLiteral("objective")], QStringList { QStringLiteral("Viaje") });
}

TEST_F(InquiryTest, BudgetAndObjectiveCardsFollowTheirRatios)
{
    struct BudgetCase {
        double limit, spent;
        bool over;
        double ratio;
        const char* badge;
        const char* label;
    };
    // The limit itself is still within budget: 300 of 300 fills the bar and is not exceeded. The
    // bar's ratio is held between 0 and 1, so 450 of 300 gives 1 and a refund that makes the
    // spending -50 gives 0. With a limit of zero the ratio is 0 whatever was spent, while 20 spent
    // still reads as exceeded: the badge compares amounts and does not look at the ratio.
    const BudgetCase budgets[] = {
        { 300, 300, false, 1, "En Meta", "Disponible para gastar" },
        { 300, 450, true, 1, "Excedido", "Monto excedido" },
        { 0, 0, false, 0, "En Meta", "Disponible para gastar" },
        { 0, 20, true, 0, "Excedido", "Monto excedido" },
        { 300, -50, false, 0, "En Meta", "Disponible para gastar" },
        { 400, 100, false, 0.25, "En Meta", "Disponible para gastar" },
    };
    for (const BudgetCase& c : budgets) {
        BudgetSnippetViewModel model(settings, BudgetSnippet { QStringLiteral("Comida"), c.limit, c.spent, c.limit - c.spent, QStringLiteral("MXN") }.values());
        SCOPED_TRACE(testing::Message() << c.limit << " / " << c.spent);
        EXPECT_EQ(model.isOverBudget(), c.over);
        EXPECT_DOUBLE_EQ(model.spentRatio(), c.ratio);
        EXPECT_EQ(model.badgeText(), QString::fromUtf8(c.badge));
        EXPECT_EQ(model.amountLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(model.remainingText(), mxn(std::fabs(c.limit - c.spent))) << "the excess reads as a positive amount";
        EXPECT_EQ(model.spentText(), QStringLiteral("Gastado: ") + mxn(c.spent));
        EXPECT_EQ(model.limitText(), QString::fromUtf8("Límite: ") + mxn(c.limit));
    }
    EXPECT_EQ(BudgetSnippetViewModel(settings, BudgetSnippet { QStringLiteral("Comida"), 0, 0, 0, {} }.values()).titleText(), QStringLiteral("Presupuesto: Comida"));

    struct ObjectiveCase {
        double target, saved;
        bool completed;
        double ratio;
        const char* badge;
        const char* label;
    };
    // Completed means saved at least the target, so a target of zero is completed with a ratio of
    // 0. The badge cuts the percentage: two thirds print as 66 % and not 67 %. More saved than
    // asked for stops at 1, and a negative saving at 0.
    const ObjectiveCase objectives[] = {
        { 3000, 3000, true, 1, "¡Completado!", "¡Meta alcanzada!" },
        { 3000, 4000, true, 1, "¡Completado!", "¡Meta alcanzada!" },
        { 3000, 2000, false, 2.0 / 3, "66%", "Falta para tu objetivo" },
        { 3000, 0, false, 0, "0%", "Falta para tu objetivo" },
        { 0, 0, true, 0, "¡Completado!", "¡Meta alcanzada!" },
        { 3000, -10, false, 0, "0%", "Falta para tu objetivo" },
    };
    for (const ObjectiveCase& c : objectives) {
        ObjectiveSnippetViewModel model(settings,
            ObjectiveSnippet { QStringLiteral("Viaje"), c.target, c.saved, std::max(0.0, c.target - c.saved), QStringLiteral("USD") }.values());
        SCOPED_TRACE(testing::Message() << c.target << " / " << c.saved);
        EXPECT_EQ(model.isCompleted(), c.completed);
        EXPECT_NEAR(model.progressRatio(), c.ratio, 1e-12);
        EXPECT_EQ(model.badgeText(), QString::fromUtf8(c.badge));
        EXPECT_EQ(model.amountLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(model.savedText(), QStringLiteral("Ahorrado: ") + Currency::format(c.saved, QStringLiteral("USD")))
            << "the objective's own currency";
        EXPECT_EQ(model.targetText(), QStringLiteral("Meta: ") + Currency::format(c.target, QStringLiteral("USD")));
    }
    // The key is taken out of the map, which is not the same as an empty code in it. The card then
    // falls back to pesos.
    QVariantMap withoutCode = ObjectiveSnippet { QStringLiteral("Viaje"), 10, 5, 5, {} }.values();
    withoutCode.remove(QStringLiteral("currencyCode"));
    EXPECT_EQ(ObjectiveSnippetViewModel(settings, withoutCode).remainingText(), Currency::format(5, QStringLiteral("MXN")));
}

// Checks what the card does with parts it has not been given, first as texts of the view model and
// then in the loaded view, and that hiding amounts reaches a card that already exists.
TEST_F(InquiryTest, RecurringCardDropsEmptyLinesAndMasksItsCost)
{
    RecurringExpenseSnippetViewModel bare(settings, RecurringExpenseSnippet { QStringLiteral("Luz"), 0, QStringLiteral("Mensual"), QString(), QString(),
        QStringLiteral("MXN") }
            .values());
    EXPECT_EQ(bare.costText(), mxn(0) + QStringLiteral(" / mes"));
    EXPECT_TRUE(bare.dueDateText().isEmpty()) << "an empty date counts as none";
    EXPECT_TRUE(bare.accountText().isEmpty()) << "an empty account counts as none";
    RecurringExpenseSnippetViewModel full(settings, RecurringExpenseSnippet { QStringLiteral("Renta"), 8000, QStringLiteral("Quincenal"),
        QStringLiteral("Nómina"), QStringLiteral("5 de julio"), QStringLiteral("MXN") }
            .values());
    EXPECT_EQ(full.dueDateText(), QString::fromUtf8("Próximo vencimiento: 5 de julio"));
    EXPECT_EQ(full.snippet().frequencyName, QStringLiteral("Quincenal"));

    // The view models were built from plain numbers and format when asked, so the one made before
    // the hook was set now shows the mask as well. The monthly suffix stays.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(full.costText(), Currency::mask + QStringLiteral(" / mes"));
    BudgetSnippetViewModel budget(settings, BudgetSnippet { QStringLiteral("Comida"), 300, 450, -150, QStringLiteral("MXN") }.values());
    EXPECT_EQ(budget.remainingText(), Currency::mask);
    EXPECT_EQ(budget.badgeText(), QStringLiteral("Excedido")) << "the badge follows the real figures";
    // The empty hook ends the masking before the view is loaded.
    Currency::setPrivacyMaskingHook({});

    // Without a due date or an account the card is its title row and the cost block only.
    auto loaded = testing_support::loadQml(QStringLiteral("Intents/RecurringExpenseSnippetView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&bare)) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // The two parts must exist and be hidden. Finding them first keeps a renamed part from passing
    // as one that is not shown.
    for (const char* name : { "dueDateBadge", "accountDivider" }) {
        auto* part = item->findChild<QQuickItem*>(QLatin1String(name));
        ASSERT_NE(part, nullptr) << name;
        EXPECT_FALSE(part->isVisible()) << name;
    }
}

TEST_F(InquiryTest, SnippetViewsLoadCleanlyAndDrawTheirFigures)
{
    // One row for each card: the view to load, the view model behind it, the object name of the
    // text that carries its main figure and the text expected in it.
    struct View {
        QString file;
        QObject* model;
        QString probe;
        QString expected;
        // The card's own name, drawn as it came; empty where the title is a text of the view model.
        QString title = {};
    };
    AvailableMoneySnippetViewModel money(settings, AvailableMoneySnippet { 2500, { { QStringLiteral("Caja"), 1000, QStringLiteral("MXN") } },
        QStringLiteral("MXN") }.values());
    CurrentBalanceSnippetViewModel worth(settings, CurrentBalanceSnippet { -2500, 10000, 12500, QStringLiteral("MXN") }.values());
    // The currency is left out here, in the limit card and in the models' struct literals that end
    // early; the expected texts in pesos show the default taking its place.
    CreditCardDebtSnippetViewModel debt(settings, CreditCardDebtSnippet { QStringLiteral("Oro"), 340.5, 1250, QStringLiteral("Sin día límite registrado") }.values());
    CreditCardCutoffSnippetViewModel cutoff(settings, CreditCardCutoffSnippet { QStringLiteral("Oro"), 5, QStringLiteral("5 de julio"), 20 }.values());
    CreditCardLimitSnippetViewModel limit(settings, CreditCardLimitSnippet { QStringLiteral("Oro"), 1000, 295, 705 }.values());
    BudgetSnippetViewModel budget(settings, BudgetSnippet { QStringLiteral("Comida"), 300, 450, -150, QStringLiteral("MXN") }.values());
    ObjectiveSnippetViewModel objective(settings, ObjectiveSnippet { QStringLiteral("Viaje"), 3000, 2000, 1000, QStringLiteral("MXN") }.values());
    RecurringExpenseSnippetViewModel recurring(settings, RecurringExpenseSnippet { QStringLiteral("Renta"), 8000, QStringLiteral("Mensual"),
        QStringLiteral("Nómina"), QStringLiteral("5 de julio"), QStringLiteral("MXN") }
            .values());
    const View views[] = {
        { QStringLiteral("AvailableMoneySnippetView"), &money, QStringLiteral("totalText"), mxn(2500) },
        { QStringLiteral("CurrentBalanceSnippetView"), &worth, QStringLiteral("netText"), mxn(-2500) },
        { QStringLiteral("CreditCardDebtSnippetView"), &debt, QStringLiteral("paymentText"), mxn(340.5), QStringLiteral("Oro") },
        { QStringLiteral("CreditCardCutoffSnippetView"), &cutoff, QStringLiteral("dateText"), QStringLiteral("5 de julio"), QStringLiteral("Oro") },
        { QStringLiteral("CreditCardLimitSnippetView"), &limit, QStringLiteral("limitText"), mxn(1000), QStringLiteral("Oro") },
        { QStringLiteral("BudgetSnippetView"), &budget, QStringLiteral("remainingText"), mxn(150) },
        { QStringLiteral("ObjectiveSnippetView"), &objective, QStringLiteral("remainingText"), mxn(1000), QStringLiteral("Viaje") },
        { QStringLiteral("RecurringExpenseSnippetView"), &recurring, QStringLiteral("accountText"), QStringLiteral("Cobrado a: Nómina"),
            QStringLiteral("Renta") },
    };
    for (const View& v : views) {
        auto loaded = testing_support::loadQml(QStringLiteral("Intents/") + v.file + QStringLiteral(".qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue(v.model) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr) << v.file.toStdString();
        // The width is set before the height is read, since wrapped text makes the implicit height
        // depend on it. The capture then uses that height for the window.
        item->setWidth(360);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item, v.file, QSizeF(360, item->implicitHeight())));
        auto* probe = item->findChild<QQuickItem*>(v.probe);
        ASSERT_NE(probe, nullptr) << v.file.toStdString();
        EXPECT_EQ(probe->property("text").toString(), v.expected);
        if (!v.title.isEmpty()) {
            auto* title = item->findChild<QQuickItem*>(QStringLiteral("snippetTitle"));
            ASSERT_NE(title, nullptr) << v.file.toStdString();
            EXPECT_EQ(title->property("text").toString(), v.title) << v.file.toStdString();
        }
        // Applies to each of the eight cards at a width of 360, so a longer text or a further row
        // in one of them can break it.
        EXPECT_LE(item->implicitHeight(), 260) << v.file.toStdString();
        if (v.file == QLatin1String("CreditCardLimitSnippetView")) {
            auto* fill = item->findChild<QQuickItem*>(QStringLiteral("usageFill"));
            ASSERT_NE(fill, nullptr);
            // 705 owed of 1,000 fill 0.705 of the track. The share of the parent's width is
            // compared and not pixels, with a hundredth to spare. Such widths are meaningful only
            // after the item has been laid out and shown above.
            EXPECT_NEAR(fill->width() / fill->parentItem()->width(), 0.705, 0.01);
        }
        if (v.file == QLatin1String("BudgetSnippetView")) {
            auto* fill = item->findChild<QQuickItem*>(QStringLiteral("spentFill"));
            ASSERT_NE(fill, nullptr);
            // 450 spent of 300 would be one and a half times the bar; the fill has to stop at the
            // width of its parent.
            EXPECT_DOUBLE_EQ(fill->width(), fill->parentItem()->width()) << "overspent fills the bar";
        }
        if (v.file == QLatin1String("ObjectiveSnippetView")) {
            auto* fill = item->findChild<QQuickItem*>(QStringLiteral("progressFill"));
            ASSERT_NE(fill, nullptr);
            EXPECT_NEAR(fill->width() / fill->parentItem()->width(), 2.0 / 3, 0.01);
        }
    }
}

} // namespace

namespace {

// Whether two answers' values agree: numbers to a millionth (sums may be added in another
// order), lists and maps item by item, anything else exactly.
void expectSameValue(const QVariant& actual, const QVariant& expected, const std::string& where)
{
    // Whole and floating numbers form one group, so a value that is an integer in one answer and a
    // double in the other is compared by size and not by type.
    const auto isNumber = [](const QVariant& v) {
        const int type = v.typeId();
        return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int || type == QMetaType::LongLong;
    };
    if (isNumber(actual) && isNumber(expected)) {
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-6) << where;
    } else if (expected.typeId() == QMetaType::QVariantList) {
        const QVariantList a = actual.toList();
        const QVariantList e = expected.toList();
        // An assertion ends just this call, not the test, and it is needed here: the loop below
        // reads both lists by the positions of the expected one.
        ASSERT_EQ(a.size(), e.size()) << where;
        for (qsizetype i = 0; i < e.size(); ++i)
            expectSameValue(a[i], e[i], where + "[" + std::to_string(i) + "]");
    } else if (expected.typeId() == QMetaType::QVariantMap) {
        const QVariantMap a = actual.toMap();
        const QVariantMap e = expected.toMap();
        // The keys are compared first so that an extra entry in the actual map is noticed; the
        // loop walks the expected entries alone. A missing key yields an invalid value there,
        // which then fails on its own line.
        EXPECT_EQ(a.keys(), e.keys()) << where;
        for (auto it = e.begin(); it != e.end(); ++it)
            expectSameValue(a.value(it.key()), it.value(), where + "." + it.key().toStdString());
    } else {
        EXPECT_EQ(actual, expected) << where;
    }
}

// Months of movements on every kind of account (transfers into another currency, onto a card
// and a loan, card instalments, series, old movements kept whole), budgets and a variable
// expense: what the inquiries read summed.
class InquiryLedgerTest : public InquiryFixture {
protected:
    // Fills the first half of 2026 and remembers the records that the tests later ask for. The
    // context owns them; the members just point at them. It has to run before fillCardHistory(),
    // which needs the accounts made here.
    void fillMonths()
    {
        TransactionCategory* food = category(QStringLiteral("Comida"));
        debit = account(QStringLiteral("Nómina"), AccountType::debit);
        debit->initialBalance = 5000;
        FinanceAccount* cash = account(QStringLiteral("Cartera"), AccountType::cash);
        FinanceAccount* dollars = account(QStringLiteral("Dólares"), AccountType::debit, QStringLiteral("USD"));
        FinanceAccount* digital = account(QStringLiteral("Ahorro"), AccountType::digital);
        oro = card(QStringLiteral("Oro"), 40000, 5, 25);
        FinanceAccount* loan = account(QStringLiteral("Auto"), AccountType::loan);
        loan->initialBalance = -90000;
        for (int month = 1; month <= 6; ++month) {
            // Fourteen odd days a month with five movements on each, which gives the sums enough
            // rows to gather: 70 a month, 420 over the six months.
            for (int d = 1; d <= 27; d += 2) {
                // Varied but repeatable cents. For 3 February: (2 x 37 + 3 x 11) mod 100 = 7, so
                // 0.07 and an expense of 103.07. Adding such amounts in another order can change
                // the last digits of a double, which is why the comparisons allow a millionth.
                const double cents = double((month * 37 + d * 11) % 100) / 100.0;
                FinanceTransaction* spent = expense(QStringLiteral("Gasto"), 100 + d + cents, day(2026, month, d), debit, d % 3 == 0 ? food : nullptr);
                // A plain expense of 3 February, old enough to be gathered into a sum by the reads
                // used below. Tests ask for it by id to see that it can still be found.
                if (d == 3 && month == 2)
                    oldOneOff = spent;
                expense(QStringLiteral("Tienda"), 12.34 + d, day(2026, month, d), dollars);
                expense(QStringLiteral("Tarjeta"), 55.55 * d, day(2026, month, d, 9), oro, food);
                expense(QStringLiteral("Efectivo"), 7.5 + cents, day(2026, month, d), cash);
                ctx().insert(new FinanceTransaction(QStringLiteral("Rendimiento"), 21.07, day(2026, month, d), TransactionType::income, nullptr, digital));
            }
            ctx().insert(new FinanceTransaction(QStringLiteral("Sueldo"), 30000.5, day(2026, month, 15), TransactionType::income, nullptr, debit));
            auto* exchange = ctx().insert(new FinanceTransaction(QStringLiteral("Cambio"), 1000, day(2026, month, 16), TransactionType::transfer, nullptr, debit, dollars));
            // A transfer between currencies has two amounts: 1,000 pesos leave one account and
            // 58.31 dollars reach the other.
            exchange->destinationAmount = 58.31;
            ctx().insert(new FinanceTransaction(QStringLiteral("Ahorro"), 2500.25, day(2026, month, 17), TransactionType::transfer, nullptr, debit, digital));
            ctx().insert(new FinanceTransaction(QStringLiteral("Pago Oro"), 4000, day(2026, month, 20), TransactionType::transfer, nullptr, debit, oro));
            ctx().insert(new FinanceTransaction(QStringLiteral("Abono"), 1500, day(2026, month, 21), TransactionType::transfer, nullptr, debit, loan));
        }
        // Another card: its own purchases, and a balance moved from it onto the first.
        plata = card(QStringLiteral("Plata"), 20000, 28, 10);
        for (int month = 1; month <= 6; ++month)
            expense(QStringLiteral("Plata"), 300 + month, day(2026, month, 12), plata);
        ctx().insert(new FinanceTransaction(QStringLiteral("Traspaso"), 700, day(2026, 4, 2), TransactionType::transfer, nullptr, plata, oro));
        expense(QStringLiteral("Revisar"), 999, day(2026, 2, 2), debit)->needsCategoryReview = true;
        FinanceTransaction* phone = expense(QStringLiteral("Teléfono"), 6000, day(2026, 4, 20), oro);
        phone->installments = 12;
        gym = series(QStringLiteral("Gimnasio"), 450, day(2026, 1, 10), RecurrenceFrequency::monthly, debit);
        // June's charge of the gym exists as a movement of its own, confirmed and tied to the
        // series through its parent id. It looks like an ordinary expense apart from those two
        // fields.
        FinanceTransaction* paid = expense(QStringLiteral("Gimnasio"), 450, day(2026, 6, 10), debit);
        paid->isConfirmedOccurrence = true;
        paid->parentTransactionID = gym->id;
        series(QStringLiteral("Streaming"), 199, day(2026, 1, 5, 10), RecurrenceFrequency::monthly, oro);
        // Fixed and dated the 30th, a day that February does not have.
        ctx().insert(new FinanceTransaction(QStringLiteral("Renta cobrada"), 8000, day(2026, 1, 30), TransactionType::income, nullptr, debit))->isFixed = true;
        // Shapes a sum must leave apart: dated ahead, counted at once, a cashback named by its
        // purchase, no account, a confirmation flag of its own, a card's balance moved back.
        expense(QStringLiteral("Futuro"), 321.09, day(2026, 9, 3), debit);
        expense(QStringLiteral("Inmediato"), 77.7, day(2026, 8, 1), debit)->countImmediately = true;
        FinanceTransaction* cashback = ctx().insert(new FinanceTransaction(QStringLiteral("Cashback"), 42.5, day(2026, 2, 8), TransactionType::income, nullptr, digital));
        expense(QStringLiteral("Compra con cashback"), 850, day(2026, 2, 8), debit)->linkedCashbackTransactionId = cashback->id;
        expense(QStringLiteral("Sin cuenta"), 50, day(2026, 2, 9));
        expense(QStringLiteral("Confirmado"), 64.25, day(2026, 2, 11), debit)->requiresManualConfirmation = false;
        ctx().insert(new FinanceTransaction(QStringLiteral("Devolución"), 125.75, day(2026, 3, 4), TransactionType::transfer, nullptr, oro, debit));
        ctx().insert(new FinanceTransaction(QStringLiteral("Retiro"), 600, day(2026, 2, 14), TransactionType::transfer, nullptr, debit, cash));
        budgetFood = ctx().insert(new Budget(food, 3000));
        budgetAll = ctx().insert(new Budget(nullptr, 20000));
        variable = ctx().insert(new VariableRecurringExpense(QStringLiteral("Súper"), 2500, TransactionType::expense, food));
        save();
    }
    // Half a year before those months on both cards: charges on each side of every cut-off
    // (a day early, on it and a day late; at midnight, noon and the last second, one titled
    // as an instalment), payments on each side of the payment day, a refund, a balance moved
    // between the cards, and a plan and a series on the cards with charges at their very
    // instant and just before and after, both still running in the months asked.
    void fillCardHistory()
    {
        const Calendar cal = calendar();
        for (int month = 6; month <= 12; ++month) {
            for (FinanceAccount* on : { oro, plata }) {
                const int statement = *on->statementDay;
                const int payment = *on->paymentDay;
                // The day before, the day itself and the day after. The amounts follow the shift
                // (11.11, 22.22 and 33.33; payments of 149.50, 150.50 and 151.50), so a movement
                // that lands on the wrong side of a cut-off changes the sum and cannot be balanced
                // by its neighbour.
                for (int shift : { -1, 0, 1 }) {
                    const Date midnight = *cal.date(2025, month, statement + shift, 0);
                    expense(QStringLiteral("Corte"), 11.11 * (shift + 2), midnight, on);
                    expense(shift == 0 ? QStringLiteral("Compra 1/3") : QStringLiteral("Corte"), 7.07, midnight.addingTimeInterval(12 * 3600), on);
                    // Half a second before the next midnight: still this day, and the last moment
                    // that may count for it.
                    expense(QStringLiteral("Corte"), 3.33, cal.addingDays(1, midnight).addingTimeInterval(-0.5), on);
                    ctx().insert(new FinanceTransaction(QStringLiteral("Pago"), 150.5 + shift, *cal.date(2025, month, payment + shift, 18),
                        TransactionType::transfer, nullptr, debit, on));
                }
                ctx().insert(new FinanceTransaction(QStringLiteral("Reembolso"), 19.99, *cal.date(2025, month, 14, 9), TransactionType::income, nullptr, on));
            }
            ctx().insert(new FinanceTransaction(QStringLiteral("Traspaso"), 88.8, *cal.date(2025, month, 5, 23), TransactionType::transfer, nullptr, plata, oro));
        }
        // Charged before the plan and the series more than the cards ever received: neither
        // reads as paid off, which only the charges dated before it can tell.
        expense(QStringLiteral("Televisor"), 5000, *cal.date(2025, 7, 20), plata);
        expense(QStringLiteral("Moto"), 30000, *cal.date(2025, 6, 20), oro);
        const Date planDay = *cal.date(2025, 9, 12, 12);
        FinanceTransaction* plan = expense(QStringLiteral("Pantalla"), 3000, planDay, plata);
        plan->installments = 12;
        const Date seriesDay = *cal.date(2025, 8, 5, 10);
        series(QStringLiteral("Música"), 99, seriesDay, RecurrenceFrequency::monthly, oro);
        for (const auto& [at, on] : { std::pair { planDay, plata }, std::pair { seriesDay, oro } }) {
            // One charge a second before the instant, two exactly on it and one a second after, of
            // 39, 40, 40 and 41. The two on the instant are kept for the test that checks they are
            // read whole, which makes four over the plan and the series.
            for (double offset : { -1.0, 0.0, 0.0, 1.0 }) {
                FinanceTransaction* charge = expense(QStringLiteral("Mismo día"), 40 + offset, at.addingTimeInterval(offset), on);
                if (offset == 0)
                    onPlanInstant.append(charge);
            }
        }
        save();
    }
    // Four charges dated at the exact instant of the plan or the series, filled by
    // fillCardHistory() and empty for a test that does not call it. The account, budget and
    // movement pointers below stay null until fillMonths() runs, except where a test assigns them
    // itself.
    QList<FinanceTransaction*> onPlanInstant;
    FinanceAccount* debit = nullptr;
    FinanceAccount* plata = nullptr;
    FinanceAccount* oro = nullptr;
    FinanceTransaction* oldOneOff = nullptr;
    FinanceTransaction* gym = nullptr;
    Budget* budgetFood = nullptr;
    Budget* budgetAll = nullptr;
    VariableRecurringExpense* variable = nullptr;
};

// Every inquiry answers from the store read with the settled movements summed (or, for the
// recurring cost, with only the series and the movement asked for) as from every movement one
// by one: mid-month, on the first and the last day of a month, on the card's cut-off day and
// on a first of the month whose month before holds every plain movement, on both bases.
TEST_F(InquiryLedgerTest, EveryInquiryAnswersAsFromEveryMovement)
{
    fillMonths();
    fillCardHistory();
    const Calendar cal = calendar();
    const Date days[] { june(15), *cal.date(2026, 6, 1, 0, 30), *cal.date(2026, 6, 30, 23, 30), day(2026, 6, 5, 8), day(2026, 7, 1, 8) };
    const CreditCardEntity card { oro->id, {}, {}, {}, {}, {}, {} };
    // Performs each inquiry at one pinned moment and on both bases, in the two ways of reading. It
    // is kept apart so that it can be repeated after the indexes of the file have been changed. An
    // assertion that fails in it leaves this function and not the test.
    const auto answersAsFromEveryMovement = [&](const Date today) {
        Clock::pin(today);
        for (const QString& basis : { QStringLiteral("Caja"), QStringLiteral("Devengado") }) {
            settings.setDashboardAccountingBasis(basis);
            const std::string when = std::to_string(today.timeIntervalSince1970()) + " " + basis.toStdString() + " ";
            std::vector<std::pair<std::string, std::function<std::unique_ptr<AppIntent>()>>> inquiries;
            inquiries.emplace_back("money", [] { return std::make_unique<GetAvailableMoneyIntent>(); });
            inquiries.emplace_back("worth", [] { return std::make_unique<GetCurrentBalanceIntent>(); });
            inquiries.emplace_back("payment", [&] {
                auto intent = std::make_unique<GetCreditCardPaymentIntent>();
                intent->card = card;
                return intent;
            });
            inquiries.emplace_back("limit", [&] {
                auto intent = std::make_unique<GetCreditCardLimitIntent>();
                intent->card = card;
                return intent;
            });
            inquiries.emplace_back("cutoff", [&] {
                auto intent = std::make_unique<GetCreditCardCutoffIntent>();
                intent->card = card;
                return intent;
            });
            for (const Budget* budget : { budgetFood, budgetAll }) {
                // The budget and, further down, the id and the month are captured by value: the
                // factories are called after the loops that supply them have ended.
                inquiries.emplace_back("budget", [budget] {
                    auto intent = std::make_unique<GetBudgetStatusIntent>();
                    intent->category = BudgetCategoryEntity { budget->id, {}, 0, {} };
                    return intent;
                });
            }
            // By a series' id, an old one-off's id (summed in the plain read), a variable
            // expense's id and a series' name.
            for (const QString& id : { Text::uuidString(gym->id), Text::uuidString(oldOneOff->id), Text::uuidString(variable->id),
                     QStringLiteral("gimnasio") }) {
                inquiries.emplace_back("recurring " + id.toStdString(), [id] {
                    auto intent = std::make_unique<GetRecurringExpenseIntent>();
                    intent->expense = RecurringExpenseEntity { id, id, 0, QStringLiteral("Mensual"), std::nullopt, std::nullopt };
                    return intent;
                });
            }
            // The older months cut the cards' history at other places.
            for (const Date month : { today, day(2026, 3, 10), day(2026, 8, 10), day(2026, 1, 10), day(2025, 12, 20) }) {
                inquiries.emplace_back("balance " + std::to_string(month.timeIntervalSince1970()), [month] {
                    auto intent = std::make_unique<GetBalanceIntent>();
                    intent->month = month;
                    return intent;
                });
            }
            for (const auto& [name, make] : inquiries) {
                const std::string where = when + name;
                // The switch is global, so it is turned on for the reference answer and off again
                // before the second intent is made. Both intents come fresh from the same factory,
                // and nothing kept by the first can reach the second.
                LedgerRead::setReadsEveryMovementForTesting(true);
                const std::unique_ptr<AppIntent> first = make();
                first->setEngine(engine);
                first->setStore(sharedStore);
                const IntentOutcome expected = first->perform();
                LedgerRead::setReadsEveryMovementForTesting(false);
                const std::unique_ptr<AppIntent> second = make();
                second->setEngine(engine);
                second->setStore(sharedStore);
                const IntentOutcome actual = second->perform();
                // Both must succeed before they are compared: two refusals with equal texts would
                // otherwise pass as agreement.
                ASSERT_TRUE(expected.ok() && actual.ok()) << where << " " << expected.error.toStdString() << actual.error.toStdString();
                EXPECT_EQ(actual.result->dialog, expected.result->dialog) << where;
                EXPECT_EQ(actual.result->value, expected.result->value) << where;
                expectSameValue(actual.result->snippetValues, expected.result->snippetValues, where);
            }
        }
    };
    for (const Date today : days)
        answersAsFromEveryMovement(today);
    // A file without the store's indexes of plain movements (written before them) reads the same.
    {
        // A second connection changes the file directly. The block closes it before the inquiries
        // open the file again.
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX \"FinanceTransaction_plain\"");
        db.exec("DROP INDEX \"FinanceTransaction_notPlain\"");
    }
    answersAsFromEveryMovement(june(15));
    // Opening such a file for writing adds them again, the records as they were.
    {
        const auto reopened = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("again"), storePath(), true });
        ASSERT_TRUE(reopened);
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        // Three names are counted although two indexes were dropped: the third had stayed in
        // place. The count also shows that the reopening created no more and no fewer than the
        // ones missing.
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('FinanceTransaction_plain',"
                                " 'FinanceTransaction_notPlain', 'FinanceTransaction_plainDate')")
                      .getInt(),
            3);
    }
    answersAsFromEveryMovement(june(15));
    // Without the index of plain movements by date alone (a file of an older version opened
    // only to read), the reads still sum and answer the same.
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX \"FinanceTransaction_plainDate\"");
    }
    answersAsFromEveryMovement(day(2026, 6, 5, 8));
    ASSERT_TRUE(LedgerSnapshot::readSummingSettled(storePath(), day(2026, 5, 1)));
    // Equal answers alone could come from quietly reading the movements one by one. That sets are
    // still reported shows that the reduced read did its work without this index.
    EXPECT_FALSE(LedgerSnapshot::readSummingSettled(storePath(), day(2026, 5, 1))->summedCounts().isEmpty());
    ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("again"), storePath(), true });
    // The plain read did sum: the old one-off stands in a set with others.
    const auto summed = LedgerSnapshot::readSummingSettled(storePath(), day(2026, 5, 1));
    ASSERT_TRUE(summed);
    EXPECT_FALSE(summed->summedCounts().isEmpty());
    // Gathered into a set, the old expense no longer appears under its own id. This is what gives
    // the inquiry by that id above its point: it has to find a movement that the plain read does
    // not hand out.
    EXPECT_FALSE(std::any_of(summed->transactions().begin(), summed->transactions().end(),
        [&](const FinanceTransaction* t) { return t->id == oldOneOff->id; }));
    // The read with the cards summed did sum the cards' history, and read whole the charges at
    // a plan's or series' very instant.
    const auto withCards = LedgerSnapshot::readSummingSettledAndCards(storePath(), day(2026, 5, 1), day(2026, 2, 1));
    ASSERT_TRUE(withCards);
    // A movement touches a card from either side, as a purchase on it or as a payment or balance
    // moved onto it, so both accounts are looked at.
    const auto summedOnCard = [&](const FinanceTransaction* t) {
        return withCards->summedCounts().contains(t) && (EngineAccounts::isCard(t->account) || EngineAccounts::isCard(t->destinationAccount));
    };
    EXPECT_TRUE(std::any_of(withCards->transactions().begin(), withCards->transactions().end(), summedOnCard));
    // Summing the cards' history as well must leave fewer movements than summing the settled ones
    // alone; otherwise the second kind of read would gain nothing.
    EXPECT_LT(withCards->transactions().size(), summed->transactions().size());
    // Each of these charges must be present under its own id and must not stand for a set, so its
    // exact time remains available.
    for (const FinanceTransaction* charge : onPlanInstant)
        EXPECT_TRUE(std::any_of(withCards->transactions().begin(), withCards->transactions().end(),
            [&](const FinanceTransaction* t) { return t->id == charge->id && !withCards->summedCounts().contains(t); }));
}

// A summed movement stands only for movements whose fields equal its own (but ids, titles,
// amounts and dates): per account, type and every other field the sets are told by, the
// amounts add up to what every movement one by one gives, with some sets differing from
// the rest of their account and type in one field only.
TEST_F(InquiryLedgerTest, SummedMovementsStandForMovementsOfTheirOwnFields)
{
    fillMonths();
    fillCardHistory();
    // Three movements that differ from their neighbours in one field: the currency, the completed
    // flag and the confirmation flag. If the sums overlooked one of these fields, the amount would
    // move to another key below.
    expense(QStringLiteral("Otra moneda"), 17.25, day(2026, 1, 9), debit)->currencyCode = QStringLiteral("USD");
    expense(QStringLiteral("Terminado"), 31.5, day(2026, 1, 11), debit)->isCompleted = true;
    expense(QStringLiteral("Sin confirmar"), 12.75, day(2025, 8, 3), oro)->requiresManualConfirmation = false;
    save();
    const auto keyOf = [](const FinanceTransaction* t) {
        // An unset flag is a state of its own beside true and false, so it gets its own sign.
        // Reading it as false would merge sets that must stay apart.
        const auto flag = [](const std::optional<bool>& b) { return b ? (*b ? "1" : "0") : "-"; };
        return QStringList { t->account ? t->account->name : QString(), t->destinationAccount ? t->destinationAccount->name : QString(), t->typeRaw,
            t->currencyCode.value_or(QString()), t->originalCurrency.value_or(QString()), QLatin1String(flag(t->isActive)),
            QLatin1String(flag(t->isCompleted)), QLatin1String(flag(t->requiresManualConfirmation)) }
            .join(QLatin1Char('|'));
    };
    const auto totals = [&](const QList<FinanceTransaction*>& movements) {
        QMap<QString, double> out;
        for (const FinanceTransaction* t : movements)
            out[keyOf(t)] += t->totalAmount;
        return out;
    };
    const auto whole = LedgerSnapshot::read(storePath());
    ASSERT_TRUE(whole);
    const QMap<QString, double> expected = totals(whole->transactions());
    const std::pair<const char*, std::unique_ptr<LedgerSnapshot>> reads[] {
        { "settled", LedgerSnapshot::readSummingSettled(storePath(), day(2026, 5, 1)) },
        { "with cards", LedgerSnapshot::readSummingSettledAndCards(storePath(), day(2026, 5, 1), day(2026, 2, 1)) },
    };
    for (const auto& [name, read] : reads) {
        ASSERT_TRUE(read) << name;
        EXPECT_FALSE(read->summedCounts().isEmpty()) << name;
        const QMap<QString, double> actual = totals(read->transactions());
        // The combinations must agree before the amounts are compared: a set with a wrong field
        // would add a key, and a lost one would remove it. The keys of a QMap come sorted, so the
        // two lists can be compared directly.
        ASSERT_EQ(actual.keys(), expected.keys()) << name;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_NEAR(actual.value(it.key()), it.value(), 1e-6) << name << " " << it.key().toStdString();
    }
}

// Converted amounts an older version stored unrounded: the shortcuts' answers, from every
// movement one by one and from the settled ones summed, read each as its currency's minor unit
// gives it, as the app's own maintenance stores it, before the app has opened the file again.
TEST_F(InquiryLedgerTest, ConvertedAmountsStoredUnroundedAnswerAsRounded)
{
    debit = account(QStringLiteral("Nómina"), AccountType::debit);
    debit->initialBalance = 5000;
    oro = card(QStringLiteral("Oro"), 40000, 5, 25);
    // Marks a movement as converted from euros by filling in the original amount, its currency and
    // the rate. The amount already stored is left as it is, with its long fraction.
    const auto converted = [&](FinanceTransaction* t, double original, double rate) {
        t->originalAmount = original;
        t->originalCurrency = QStringLiteral("EUR");
        t->exchangeRateUsed = rate;
        return t;
    };
    // 15 EUR at 21.7391304347826 three times in earlier months, in one set of settled ones.
    for (int month = 1; month <= 3; ++month)
        converted(expense(QStringLiteral("Libros"), 326.086956521739, day(2026, month, 4), debit), 15, 21.7391304347826);
    // Typed in pesos: the person's own amounts, kept as typed, summed beside them.
    for (int month = 1; month <= 3; ++month)
        expense(QStringLiteral("Café"), 10.25, day(2026, month, 6), debit);
    converted(ctx().insert(new FinanceTransaction(QStringLiteral("Reembolso"), 434.782608695652, day(2026, 2, 9), TransactionType::income, nullptr, debit)),
        20, 21.7391304347826);
    // On the card, months back and this month.
    converted(expense(QStringLiteral("Hotel"), 869.565217391304, day(2026, 1, 12, 9), oro), 40, 21.7391304347826);
    converted(expense(QStringLiteral("Museo"), 217.391304347826, june(8), oro), 10, 21.7391304347826);
    // Yen have no minor unit: 100 EUR at 154.375 is 15,438.
    FinanceAccount* yen = account(QStringLiteral("Yenes"), AccountType::debit, QStringLiteral("JPY"));
    converted(ctx().insert(new FinanceTransaction(QStringLiteral("Cambio"), 15437.5, day(2026, 3, 2), TransactionType::income, nullptr, yen)), 100, 154.375);
    save();
    Clock::pin(june(15));

    // By hand: 5,000 - 3 x 326.09 - 3 x 10.25 + 434.78, and the card owes 869.57 + 217.39.
    const double debitBalance = 5000 - 3 * 326.09 - 3 * 10.25 + 434.78;
    const double owed = 869.57 + 217.39;
    ASSERT_NE(mxn(debitBalance), mxn(5000 - 3 * 326.086956521739 - 3 * 10.25 + 434.782608695652)) << "the stored amounts read a cent apart";
    for (const bool everyMovement : { true, false }) {
        LedgerRead::setReadsEveryMovementForTesting(everyMovement);
        const std::string how = everyMovement ? "every movement" : "summed";
        // Money at hand; worth: what the accounts hold less what the card owes, both shown. The
        // fixture's converter takes a yen for a peso.
        const double held = debitBalance + 15438;
        const std::pair<std::function<std::unique_ptr<AppIntent>()>, QStringList> inquiries[] {
            { [] { return std::make_unique<GetAvailableMoneyIntent>(); }, { mxn(held) } },
            { [] { return std::make_unique<GetCurrentBalanceIntent>(); }, { mxn(held - owed), mxn(held), mxn(owed) } },
        };
        for (const auto& [make, figures] : inquiries) {
            const std::unique_ptr<AppIntent> intent = make();
            intent->setEngine(engine);
            intent->setStore(sharedStore);
            const IntentOutcome outcome = intent->perform();
            ASSERT_TRUE(outcome.ok()) << how << " " << outcome.error.toStdString();
            EXPECT_EQ(outcome.result->value, figures.first()) << how;
            for (const QString& figure : figures)
                EXPECT_TRUE(outcome.result->dialog.contains(figure)) << how << ": " << outcome.result->dialog.toStdString();
        }
        // Whole, then with the settled ones summed: only the three coffees stand in a set.
        int summing = 0;
        for (const auto& read : { LedgerSnapshot::read(storePath()), LedgerSnapshot::readSummingSettled(storePath(), day(2026, 5, 1)),
                 LedgerSnapshot::readSummingForBalances(storePath(), day(2026, 5, 1)),
                 LedgerSnapshot::readSummingSettledAndCards(storePath(), day(2026, 5, 1), day(2026, 2, 1)) }) {
            ASSERT_TRUE(read);
            summing += read->summedCounts().isEmpty() ? 0 : 1;
            for (const auto [movement, count] : read->summedCounts().asKeyValueRange()) {
                EXPECT_EQ(movement->title.get(), QStringLiteral("Café"));
                EXPECT_EQ(count, 3);
            }
            for (FinanceAccount* a : read->accounts()) {
                // Each balance is in the account's own currency: the yen account stands at 15,438
                // and the card at minus what is owed. The tolerance is far below a cent, so an
                // amount left unrounded would be noticed.
                const double balance = FinanceBalances::balance(a, read->transactions(), Date::now(), nullptr, nullptr);
                const double expected = a->name == QLatin1String("Oro") ? -owed : a->name == QLatin1String("Yenes") ? 15438 : debitBalance;
                EXPECT_NEAR(balance, expected, 1e-9) << how << " " << a->name.toStdString();
            }
        }
        EXPECT_EQ(summing, 3);
    }
    LedgerRead::setReadsEveryMovementForTesting(false);
}

// The lists offered for an inquiry's parameter (cards with their credit left, budgets with
// this month's spending, objectives, the recurring expenses coming due) read the reduced
// movements and show, to the cent, what they show from every movement one by one: on the
// days of a month the sums move across, in both languages, suggested and asked for by id.
TEST_F(InquiryLedgerTest, SuggestionListsShowWhatEveryMovementGives)
{
    fillMonths();
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje"), 50000, 12000.37));
    account(QStringLiteral("Oculta"), AccountType::credit)->isHidden = true;
    save();
    const Calendar cal = calendar();
    const QList<QUuid> cardIds { oro->id };
    const QList<QUuid> budgetIds { budgetFood->id, budgetAll->id };
    using Lists = std::vector<std::pair<std::string, std::function<QVariantList()>>>;
    // Reduces the different kinds of entity to the title and subtitle they show, so that one
    // comparison serves the six lists. A missing subtitle counts as an empty one.
    const auto listed = [](const auto& entities) {
        QVariantList out;
        for (const auto& entity : entities) {
            const EntityDisplayRepresentation shown = entity.displayRepresentation();
            out.append(QVariantList { shown.title, shown.subtitle.value_or(QString()) });
        }
        return out;
    };
    // The lists are kept as calls and not as results, because each has to be produced again for
    // each language, day and way of reading.
    Lists lists;
    lists.emplace_back("cards", [&] { return listed(CreditCardQuery::suggestedEntities(sharedStore)); });
    lists.emplace_back("cards by id", [&] { return listed(CreditCardQuery::entities(sharedStore, cardIds)); });
    lists.emplace_back("budgets", [&] { return listed(BudgetCategoryQuery::suggestedEntities(sharedStore, engine)); });
    lists.emplace_back("budgets by id", [&] { return listed(BudgetCategoryQuery::entities(sharedStore, engine, budgetIds)); });
    lists.emplace_back("objectives", [&] { return listed(FinanceObjectiveQuery::suggestedEntities(sharedStore)); });
    lists.emplace_back("recurring", [&] { return listed(RecurringExpenseQuery::suggestedEntities(sharedStore)); });
    const Date days[] { june(15), *cal.date(2026, 6, 1, 0, 30), *cal.date(2026, 6, 30, 23, 30), day(2026, 6, 5, 8), day(2026, 7, 1, 8) };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        for (const Date today : days) {
            Clock::pin(today);
            for (const auto& [name, list] : lists) {
                const std::string where = std::to_string(today.timeIntervalSince1970()) + " " + name;
                LedgerRead::setReadsEveryMovementForTesting(true);
                const QVariantList expected = list();
                LedgerRead::setReadsEveryMovementForTesting(false);
                const QVariantList actual = list();
                // Makes sure there is something to compare: two empty lists would be equal too.
                EXPECT_FALSE(expected.isEmpty()) << where;
                // Compared as printed text and without a tolerance, so a difference that moves an
                // amount by a cent is a failure here.
                EXPECT_EQ(actual, expected) << where;
            }
        }
    }
    // The language is shared with whatever runs later, so it is handed back to the system's
    // choice.
    appLanguage.setLanguage(AppLanguage::System);
}

} // namespace

// Each card's values name every field it has and read back into the same card; a field the
// values leave out keeps the card's default, and one of another type converts or reads empty.
TEST(SnippetValues, EveryCardReadsBackAndMissingFieldsKeepTheirDefaults)
{
    // The keys of a QVariantMap come in alphabetical order, which is the order the expected names
    // below are written in, whatever the order of the fields in the card.
    const auto keys = [](const QVariantMap& values) { return values.keys(); };
    const AvailableMoneySnippet available { 10.5, { { QStringLiteral("Débito"), -2.25, QStringLiteral("USD") } }, QStringLiteral("MXN") };
    const CurrentBalanceSnippet net { -1, 2, 3, QStringLiteral("EUR") };
    const CreditCardDebtSnippet debt { QStringLiteral("Oro"), 120.5, 900, QStringLiteral("5 de julio"), QStringLiteral("USD") };
    const CreditCardCutoffSnippet cutoff { QStringLiteral("Oro"), 28, QStringLiteral("28 de junio"), 13 };
    const CreditCardLimitSnippet limit { QStringLiteral("Oro"), 5000, 1000, 4000, QStringLiteral("USD") };
    const BudgetSnippet budget { QStringLiteral("Comida"), 300, 450, -150, QStringLiteral("MXN") };
    const ObjectiveSnippet objective { QStringLiteral("Viaje"), 10, 5, 5, QStringLiteral("USD") };
    const RecurringExpenseSnippet recurring { QStringLiteral("Renta"), 8000, QStringLiteral("Quincenal"), QStringLiteral("Nómina"),
        QStringLiteral("5 de julio"), QStringLiteral("MXN") };
    BalanceSnippet balance;
    // The half second is deliberate: the date has to pass through the values without being cut to
    // whole seconds.
    balance.month = Date(803217600.5);
    balance.balance = -0.1;
    balance.incomes = 2;
    balance.expenses = 3;
    balance.currencyCode = QStringLiteral("USD");
    // A card is turned into values, read back and turned into values again. Comparing the two maps
    // shows a field that is written but not read, or read under another name. The list of keys
    // covers a field that is missing from both.
    const struct {
        QVariantMap values;
        QVariantMap readBack;
        QStringList keys;
    } cases[] = {
        { available.values(), AvailableMoneySnippet::fromValues(available.values()).values(), { "accountBreakdown", "availableAmount", "currencyCode" } },
        { net.values(), CurrentBalanceSnippet::fromValues(net.values()).values(), { "currencyCode", "netBalance", "totalAssets", "totalLiabilities" } },
        { debt.values(), CreditCardDebtSnippet::fromValues(debt.values()).values(),
            { "cardName", "currencyCode", "paymentDeadlineText", "paymentDue", "totalDebt" } },
        { cutoff.values(), CreditCardCutoffSnippet::fromValues(cutoff.values()).values(),
            { "cardName", "daysRemaining", "nextCutoffDateFormatted", "statementDay" } },
        { limit.values(), CreditCardLimitSnippet::fromValues(limit.values()).values(),
            { "availableCredit", "cardName", "creditLimit", "currencyCode", "currentDebt" } },
        { budget.values(), BudgetSnippet::fromValues(budget.values()).values(), { "categoryName", "currencyCode", "monthlyLimit", "remaining", "spent" } },
        { objective.values(), ObjectiveSnippet::fromValues(objective.values()).values(),
            { "currencyCode", "currentAmount", "remainingAmount", "targetAmount", "title" } },
        { recurring.values(), RecurringExpenseSnippet::fromValues(recurring.values()).values(),
            { "accountName", "currencyCode", "dueDateFormatted", "frequencyName", "monthlyCost", "title" } },
        { balance.values(), BalanceSnippet::fromValues(balance.values()).values(), { "balance", "currencyCode", "expenses", "incomes", "month" } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys(c.values), c.keys);
        EXPECT_EQ(c.readBack, c.values) << c.keys.join(QLatin1Char(' ')).toStdString();
    }
    // The accounts inside the card are checked as plain maps as well: the amount keeps its sign
    // and its own currency beside the card's.
    EXPECT_EQ(available.values().value(QStringLiteral("accountBreakdown")).toList().value(0).toMap(),
        (QVariantMap { { QStringLiteral("name"), QStringLiteral("Débito") }, { QStringLiteral("amount"), -2.25 },
            { QStringLiteral("currencyCode"), QStringLiteral("USD") } }));

    // The day of the statement is left out and falls back to 1. The days remaining arrive as the
    // text "3" and are converted to the number.
    const CreditCardCutoffSnippet partial = CreditCardCutoffSnippet::fromValues(
        { { QStringLiteral("cardName"), QStringLiteral("Oro") }, { QStringLiteral("daysRemaining"), QStringLiteral("3") } });
    EXPECT_EQ(partial.statementDay, 1);
    EXPECT_EQ(partial.daysRemaining, 3);
    EXPECT_EQ(CreditCardDebtSnippet::fromValues({}).currencyCode, QStringLiteral("MXN"));
    EXPECT_EQ(BalanceSnippet::fromValues({}).currencyCode, QStringLiteral("MXN"));
    // A text that is no number reads as zero and does not bring back a default or an error,
    // whereas a number given for a text becomes its digits, as the next line shows.
    EXPECT_EQ(CreditCardLimitSnippet::fromValues({ { QStringLiteral("creditLimit"), QStringLiteral("mucho") } }).creditLimit, 0);
    EXPECT_EQ(BudgetSnippet::fromValues({ { QStringLiteral("categoryName"), 12 } }).categoryName, QStringLiteral("12"));
}
