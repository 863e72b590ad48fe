/*
 * Tests the reading of short Spanish and English orders into proposals for a movement, account,
 * goal or budget. FastActionParser::tryParse takes the sentence with the known accounts,
 * categories and budgets, a default account and today's date, and returns a proposal with a reply
 * text, or nothing. The fixture fixes language, day and lists, which a test may replace before it
 * calls parse. Smaller tests go straight to the parts: amounts with their tails, the language of a
 * sentence, deadlines and partial account names. The last ones decode the reply block back into
 * its proposal and keep pasted pages from being read as orders.
 */
#include <set>

#include <gtest/gtest.h>

#include "Assistant/FastActions/FastActionAccountParser.h"
#include "Assistant/FastActions/FastActionDeadline.h"
#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Assistant/FastActions/TransferPhrases.h"

namespace {

using FastActionText::currencyText;

using testing_support::mexicoCity;

// Sets name and type; the other fields keep their defaults.
AIAccountDTO accountDto(const QString& name, const QString& type)
{
    AIAccountDTO a;
    a.name = name;
    a.type = type;
    return a;
}

class FastActionTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The expected titles and replies are Spanish, so the language is fixed before each test.
    // TearDown returns it to System, also after a test that ended early on an ASSERT or switched
    // to English.
    void SetUp() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    // Runs the whole parser with the fixture's current lists, so a test that changes accounts or
    // budgets first changes what is recognised. "Cartera" is the account used when the sentence
    // names none. The date must be the day the clock is pinned to: "ayer" is expected as
    // 2026-05-14.
    std::optional<FastActionResult> parse(const QString& text) const
    {
        return FastActionParser::tryParse(text, accounts, categories, budgets, QStringLiteral("Cartera"), QStringLiteral("2026-05-15"));
    }

    testing_support::PinnedClock clock { mexicoCity(2026, 5, 15), QStringLiteral("America/Mexico_City") };
    // One debit card, one credit card and one cash account: "tarjeta" alone fits two of them,
    // "tarjeta de crédito" exactly one.
    QList<AIAccountDTO> accounts = { accountDto(QStringLiteral("BBVA"), QStringLiteral("Tarjeta de Débito")),
        accountDto(QStringLiteral("Nu"), QStringLiteral("Tarjeta de Crédito")),
        accountDto(QStringLiteral("Cartera"), QStringLiteral("Efectivo")) };
    QList<AICategoryDTO> categories = { { QStringLiteral("Comida"), QStringLiteral("Gasto") },
        { QStringLiteral("Transporte"), QStringLiteral("Gasto") }, { QStringLiteral("Salario"), QStringLiteral("Ingreso") },
        { QStringLiteral("Ropa"), QStringLiteral("Gasto") } };
    // The budget is written in lower case and the category "Comida" is not, so finding its 4000 as
    // the previous limit needs a comparison that ignores case.
    QList<AIBudgetDTO> budgets = { { QStringLiteral("comida"), 4000, 0 } };
};

TEST_F(FastActionTest, MovementCommandsBecomeProposals)
{
    struct Case {
        QString input;
        const char* type;
        double amount;
        QString title;
        std::optional<QString> category;
        QString account;
        QString date;
        // Also decides isFixed: the loop expects it to be true exactly when a frequency is
        // present.
        std::optional<QString> frequency;
        std::optional<qint64> installments;
    };
    const QString today = QStringLiteral("2026-05-15");
    // The price is told from other figures by the words around it: in "2 tacos por 25" the 2 stays
    // in the title and 25 is the amount, and in the purchase over 12 months 12000 is the price and
    // 12 the plan. "20 mil" multiplies to 20000. Leading articles, "ayer" and the paying account
    // drop out of the title; what is left gets a capital, or "Compra" stands in when nothing is
    // left. A title that leads to no listed category leaves the category empty.
    const Case cases[] = {
        { QStringLiteral("gasté 200 en uber"), "Gasto", 200, QStringLiteral("Uber"), QStringLiteral("Transporte"), QStringLiteral("Cartera"), today, {}, {} },
        // A debit and a credit card: "mi tarjeta" is kept as typed (it fits neither alone) and
        // leaves the title.
        { QStringLiteral("gasté 200 en uber con mi tarjeta"), "Gasto", 200, QStringLiteral("Uber"), QStringLiteral("Transporte"),
            QStringLiteral("tarjeta"), today, {}, {} },
        // A figure after "por" or "de" is the price, not the count before it.
        { QStringLiteral("compré 2 pizzas por 300"), "Gasto", 300, QStringLiteral("2 pizzas"), QStringLiteral("Comida"), QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("pagué desde 2 tarjetas por 300"), "Gasto", 300, QStringLiteral("Desde 2 tarjetas"), std::nullopt,
            QStringLiteral("Cartera"), today, {}, {} }, // the "de" inside "desde" introduces nothing
        { QStringLiteral("2 tacos por 25"), "Gasto", 25, QStringLiteral("2 tacos"), QStringLiteral("Comida"), QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("gasté 20 mil en la boda"), "Gasto", 20000, QStringLiteral("Boda"), std::nullopt, QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("compré una tele de 12000 a 12 meses sin intereses"), "Gasto", 12000, QStringLiteral("Tele"), std::nullopt,
            QStringLiteral("Cartera"), today, {}, 12 },
        // The instalment count is no amount even when it comes first.
        { QStringLiteral("a 6 meses compré una lavadora de 6000"), "Gasto", 6000, QStringLiteral("Lavadora"), std::nullopt,
            QStringLiteral("Cartera"), today, {}, 6 },
        { QStringLiteral("pagué 300 con mi BBVA"), "Gasto", 300, QStringLiteral("Compra"), std::nullopt, QStringLiteral("BBVA"), today, {}, {} },
        { QStringLiteral("pagué 500 con tarjeta de crédito en zapatos"), "Gasto", 500, QStringLiteral("Zapatos"), std::nullopt,
            QStringLiteral("Nu"), today, {}, {} },
        { QStringLiteral("pago de netflix mensual 199"), "Gasto", 199, QStringLiteral("Netflix"), std::nullopt, QStringLiteral("Cartera"),
            today, QStringLiteral("Mensual"), {} },
        { QStringLiteral("pago cuatrimestral de 900"), "Gasto", 900, QStringLiteral("Compra"), std::nullopt, QStringLiteral("Cartera"), today,
            QStringLiteral("Cuatrimestral"), {} },
        { QStringLiteral("recibí mi sueldo 15000 quincenal"), "Ingreso", 15000, QStringLiteral("Sueldo"), QStringLiteral("Salario"),
            QStringLiteral("Cartera"), today, QStringLiteral("Quincena (Días 15 y último)"), {} },
        // Whole words: "manual" is not yearly, "playera" is not yesterday, "Gastos" is not gas.
        { QStringLiteral("compré guantes de trabajo manual por 150"), "Gasto", 150, QStringLiteral("Guantes de trabajo manual"),
            std::nullopt, QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("compré una playera de 250"), "Gasto", 250, QStringLiteral("Playera"), std::nullopt, QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("gastos varios 90"), "Gasto", 90, QStringLiteral("Varios"), std::nullopt, QStringLiteral("Cartera"), today, {}, {} },
        { QStringLiteral("ayer gasté 80 en taxi"), "Gasto", 80, QStringLiteral("Taxi"),
            QStringLiteral("Transporte"), QStringLiteral("Cartera"), QStringLiteral("2026-05-14"), {}, {} },
        { QStringLiteral("antier compré tacos por 120"), "Gasto", 120, QStringLiteral("Tacos"), QStringLiteral("Comida"),
            QStringLiteral("Cartera"), QStringLiteral("2026-05-13"), {}, {} },
        { QStringLiteral("transferí 500 de BBVA a Nu"), "Transferencia", 500, QStringLiteral("Transferencia"), std::nullopt, QStringLiteral("BBVA"), today, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const auto result = parse(c.input);
        // The ASSERTs guard the pointer uses below: the first that something was read, the second
        // that it is a movement and not another kind of proposal.
        ASSERT_TRUE(result);
        const AIProposedTransaction* p = result->transactionProposal();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->type, QString::fromUtf8(c.type));
        EXPECT_DOUBLE_EQ(p->amount, c.amount);
        // gtest prints std::string as text, so a mismatch shows both titles readably.
        EXPECT_EQ(p->title.toStdString(), c.title.toStdString());
        EXPECT_EQ(p->categoryName, c.category);
        EXPECT_EQ(p->accountName, c.account);
        EXPECT_EQ(p->date, c.date);
        EXPECT_EQ(p->isFixed, c.frequency.has_value());
        EXPECT_EQ(p->recurrenceFrequency, c.frequency);
        EXPECT_EQ(p->installments, c.installments);
    }
}

TEST_F(FastActionTest, MovementConfirmationsSayTheProposalWaits)
{
    // Nothing is written by the reply: each text says what waits for the person's confirmation.
    const QString pending = QStringLiteral(" Aún no está registrado: confírmalo para registrarlo.");
    // The amount in the expected text comes from currencyText, so these checks hold the wording
    // and not the money format.
    const auto expense = parse(QStringLiteral("gasté 200 en uber"));
    ASSERT_TRUE(expense);
    EXPECT_EQ(expense->confirmationText,
        QStringLiteral("Preparé tu gasto de Uber por %1 con tu cuenta Cartera.").arg(currencyText(200, QStringLiteral("MXN"))) + pending);
    const auto plan = parse(QStringLiteral("compré una tele de 12000 a 12 meses sin intereses"));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->confirmationText,
        QStringLiteral("Preparé tu gasto de Tele por %1 a 12 meses con tu cuenta Cartera.").arg(currencyText(12000, QStringLiteral("MXN"))) + pending);
    const auto salary = parse(QStringLiteral("recibí mi sueldo 15000 quincenal"));
    ASSERT_TRUE(salary);
    // Just the opening is compared; it holds the frequency in the same words as the proposal's
    // recurrenceFrequency.
    EXPECT_TRUE(salary->confirmationText.startsWith(QStringLiteral("Preparé tu ingreso recurrente (Quincena (Días 15 y último))")));
    const auto transfer = parse(QStringLiteral("transferí 500 de BBVA a Nu"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->transactionProposal()->destinationAccountName, QStringLiteral("Nu"));
    EXPECT_EQ(transfer->confirmationText,
        QStringLiteral("Preparé la transferencia de %1 de BBVA a Nu. Aún no está registrada: confírmala para registrarla.")
            .arg(currencyText(500, QStringLiteral("MXN"))));
    // Without a destination the reply asks for one.
    const auto open = parse(QStringLiteral("transferí 500 a la alcancía"));
    // "Alcancía" is no known account. The order is still a proposal, with the default origin and
    // an empty destination, and the reply sends the person to the edit button in place of a plain
    // confirmation.
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->transactionProposal()->destinationAccountName);
    EXPECT_EQ(open->confirmationText,
        QStringLiteral("Preparé la transferencia de %1 desde Cartera, pero falta la cuenta destino: elígela con «Editar» antes de confirmar.")
            .arg(currencyText(500, QStringLiteral("MXN"))));
    // A title that is only the kind's own word is not said again.
    const auto untitled = parse(QStringLiteral("pagué 300 con mi BBVA"));
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->transactionProposal()->title, QStringLiteral("Compra"));
    EXPECT_EQ(untitled->confirmationText,
        QStringLiteral("Preparé tu gasto por %1 con tu cuenta BBVA.").arg(currencyText(300, QStringLiteral("MXN"))) + pending);
    // Without a title of its own the reply leaves the title out, as in the expense above; the
    // frequency and the months still appear in the two that follow.
    EXPECT_EQ(parse(QStringLiteral("me pagaron 1500"))->confirmationText,
        QStringLiteral("Preparé el ingreso por %1 en Cartera.").arg(currencyText(1500, QStringLiteral("MXN"))) + pending);
    EXPECT_EQ(parse(QStringLiteral("pago mensual de 250 con BBVA"))->confirmationText,
        QStringLiteral("Preparé tu gasto recurrente (Mensual) por %1 con tu cuenta BBVA.").arg(currencyText(250, QStringLiteral("MXN"))) + pending);
    EXPECT_EQ(parse(QStringLiteral("compré 6000 a 6 meses con Nu"))->confirmationText,
        QStringLiteral("Preparé tu gasto por %1 a 6 meses con tu cuenta Nu.").arg(currencyText(6000, QStringLiteral("MXN"))) + pending);
    // "Registré" would claim that the record is already written, so no kind of proposal tried here
    // may use it: the texts give an expense, a goal, a budget and an income.
    for (const char* text : { "gasté 200 en uber", "crear meta de 15000 para un iPhone", "presupuesto mensual 3000 en comida",
             "recibí 900 de regalo" })
        EXPECT_FALSE(parse(QString::fromUtf8(text))->confirmationText.contains(QStringLiteral("Registré"))) << text;
    // The app in English says the same.
    appLanguage.setLanguage(AppLanguage::English);
    // The sentence stays Spanish and the reply turns English, so the reply follows the app's
    // language and not that of the words typed.
    EXPECT_EQ(parse(QStringLiteral("gasté 200 en uber"))->confirmationText,
        QStringLiteral("I prepared your Uber expense of %1 on your Cartera account. It is not recorded yet: confirm it to record it.")
            .arg(currencyText(200, QStringLiteral("MXN"))));
    EXPECT_EQ(parse(QStringLiteral("got paid 1500"))->confirmationText,
        QStringLiteral("I prepared your income of %1 in Cartera. It is not recorded yet: confirm it to record it.")
            .arg(currencyText(1500, QStringLiteral("MXN"))));
    appLanguage.setLanguage(AppLanguage::Spanish);

    // Names with pattern characters are taken literally; a name inside a word is no match.
    accounts = { accountDto(QStringLiteral("Ahorro+Plus"), QStringLiteral("Cuenta Digital")),
        accountDto(QStringLiteral("Nu"), QStringLiteral("Tarjeta de Crédito")) };
    // Unescaped in a regular expression, the plus would repeat the letter before it and the name
    // would not match itself.
    EXPECT_EQ(parse(QStringLiteral("pagué 90 con Ahorro+Plus"))->transactionProposal()->accountName, QStringLiteral("Ahorro+Plus"));
    // The "nu" at the end of "menu" is no whole word, so the default account stays.
    EXPECT_EQ(parse(QStringLiteral("pagué 90 del menu"))->transactionProposal()->accountName, QStringLiteral("Cartera"));
    // In a pattern, \E ends a quoted stretch begun by \Q. A name pasted between the two would end
    // the quoting early, and its (.*) would match nearly any text; the default "Cartera" shows
    // that the name is read as plain text.
    accounts = { accountDto(QStringLiteral("Mi \\E(.*)"), QStringLiteral("Efectivo")) };
    EXPECT_EQ(parse(QStringLiteral("pagué 90 en la tienda"))->transactionProposal()->accountName, QStringLiteral("Cartera"));
}

// A figure with what is written right after it: a multiplier or a word for thousands counts, an
// ordinal ending makes it no amount, and letters no rule reads are kept apart for the question;
// a clean figure wins over one with such letters.
TEST(FastActionAmounts, AFiguresTailMultipliesItNamesADayOrIsAsked)
{
    struct Case {
        const char* text;
        std::optional<double> value;
        // The amount's range as written, and the glued letters after it.
        const char* written;
        const char* unread;
    };
    // The value includes the multiplier while the written range may not: "2k" covers both
    // characters, but "2 lucas" gives 2000 with just "2" as its range. "3 millas" must not pass
    // for 3 mil. In "2kg de tortillas por 60" the clean 60 beats the 2 with its glued letters, but
    // with no other figure 2 is taken and "kg" is reported. "4to" is an ordinal and leaves no
    // amount at all.
    const Case cases[] = {
        { "2k en cena", 2000, "2k", "" },
        { "2 k en cena", 2000, "2 k", "" },
        { "spent 10K on rent", 10000, "10K", "" },
        { "1.5k", 1500, "1.5k", "" },
        { "1,5k", 1500, "1,5k", "" },
        { "3mil de renta", 3000, "3mil", "" },
        { "1,5 mil", 1500, "1,5 mil", "" },
        { "2 millones", 2e6, "2 millones", "" },
        { "1.2 million", 1.2e6, "1.2 million", "" },
        { "un millón", 1e6, "un millón", "" },
        { "2 lucas en el súper", 2000, "2", "" },
        { "1.5 lucas", 1500, "1.5", "" },
        { "una luca", 1000, "una", "" },
        { "dos lucas", 2000, "dos", "" },
        { "300 varos", 300, "300", "" },
        { "12.40usd", 12.4, "12.40", "" },
        { "3 millas", 3, "3", "" },
        { "20x en cena", 20, "20", "x" },
        { "3m de renta", 3, "3", "m" },
        { "2kg de tortillas", 2, "2", "kg" },
        { "2kg de tortillas por 60", 60, "por 60", "" },
        { "a las 3pm gasté 200", 200, "200", "" },
        { "el 2do pagué 300", 300, "300", "" },
        { "the 3rd 40", 40, "40", "" },
        { "el 1° 80", 80, "80", "" },
        { "4to", std::nullopt, "", "" },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const std::optional<FastActionText::Amount> amount = FastActionText::readAmount(text, FastActionText::leadAmountPattern(), true);
        ASSERT_EQ(amount.has_value(), c.value.has_value());
        if (!amount)
            continue;
        EXPECT_DOUBLE_EQ(amount->value, *c.value);
        // start and length refer to the original text. The range may include a blank at its edge,
        // hence the trim; the unread letters begin exactly at its end, so for "20x" they are one
        // character from index 2.
        EXPECT_EQ(Text::trimmed(text.mid(amount->start, amount->length)).toStdString(), c.written);
        EXPECT_EQ(text.mid(amount->start + amount->length, amount->unreadLength).toStdString(), c.unread);
    }
}

// The words of a sentence tell its language before the app's does; with neither side's words,
// the app's language.
TEST(FastActionLanguage, ASentencesOwnWordsTellItsLanguageBeforeTheApps)
{
    // This test has no fixture, so it brings its own language holder and sets System again at the
    // end.
    testing_support::TestLanguage appLanguage;
    // A verb such as "spent" or the unaccented "pague" decides under either app language. "gas 40"
    // and "uber 90" have no such word, so their answer changes with the app.
    const std::tuple<const char*, bool, bool> cases[] = {
        // The sentence, read with the app in Spanish, then in English.
        { "spent 90 on gas", true, true },
        { "paid 35 for lunch", true, true },
        { "pague 380 de gas", false, false },
        { "llene el tanque de gas", false, false },
        { "gaste 90 en gas", false, false },
        { "gas 40", false, true },
        { "uber 90", false, true },
    };
    for (const auto& [text, spanishApp, englishApp] : cases) {
        SCOPED_TRACE(text);
        appLanguage.setLanguage(AppLanguage::Spanish);
        EXPECT_EQ(FastActionParser::readsAsEnglish(QString::fromUtf8(text)), spanishApp);
        appLanguage.setLanguage(AppLanguage::English);
        EXPECT_EQ(FastActionParser::readsAsEnglish(QString::fromUtf8(text)), englishApp);
    }
    // A title the caller read in the sentence's language, and one the matcher reads alone.
    const QList<AICategoryDTO> categories = { { QStringLiteral("Servicios"), QStringLiteral("Gasto") },
        { QStringLiteral("Transporte"), QStringLiteral("Gasto") } };
    // Leaves the language empty by default, in which case the matcher has to find it from the
    // title or the app. A missing category becomes an empty string, which equals none of the
    // expected names.
    const auto category = [&](const char* title, const QString& language = {}) {
        return FastActionParser::matchMovementCategory(QString::fromUtf8(title), QStringLiteral("Gasto"), categories, language).value_or(QString());
    };
    // Alone, "Gas" is motor fuel in English and household gas in Spanish, so the same title goes
    // to transport or to services.
    EXPECT_EQ(category("Gas", QStringLiteral("en")), QStringLiteral("Transporte"));
    EXPECT_EQ(category("Gas", QStringLiteral("es")), QStringLiteral("Servicios"));
    // No language is given here, and the loop above left the app in English. The order matters:
    // the same call after the switch to Spanish further down gives "Servicios".
    EXPECT_EQ(category("Gas"), QStringLiteral("Transporte"));
    EXPECT_EQ(category("Recibo de gas"), QStringLiteral("Servicios"));
    // A second word beats the language: a bill or natural gas is a service even in English, and a
    // station is transport even in Spanish.
    EXPECT_EQ(category("Gas bill", QStringLiteral("en")), QStringLiteral("Servicios"));
    EXPECT_EQ(category("Natural gas", QStringLiteral("en")), QStringLiteral("Servicios"));
    EXPECT_EQ(category("Gas station", QStringLiteral("es")), QStringLiteral("Transporte"));
    EXPECT_EQ(category("Gas LP", QStringLiteral("es")), QStringLiteral("Servicios"));
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(category("Gas"), QStringLiteral("Servicios"));
    appLanguage.setLanguage(AppLanguage::System);
}

TEST(FastActionDays, YesterdayIsACalendarDayAcrossADaylightSavingChange)
{
    // 00:30 on the first full day of summer time: 86,400 seconds back lands two days back.
    const Date justAfter = *Calendar(QStringLiteral("America/New_York")).date(2026, 3, 9, 0, 30);
    // The clock gets the same zone as the date; in another zone this instant could fall on a
    // different day.
    testing_support::PinnedClock clock(justAfter, QStringLiteral("America/New_York"));
    // Empty lists are enough, since the date does not depend on accounts, categories or budgets.
    const auto yesterday = FastActionParser::tryParse(QStringLiteral("ayer gasté 80 en taxi"), {}, {}, {}, QStringLiteral("Cartera"),
        QStringLiteral("2026-03-09"));
    ASSERT_TRUE(yesterday);
    EXPECT_EQ(yesterday->transactionProposal()->date, QStringLiteral("2026-03-08"));
    const auto before = FastActionParser::tryParse(QStringLiteral("antier gasté 80 en taxi"), {}, {}, {}, QStringLiteral("Cartera"),
        QStringLiteral("2026-03-09"));
    EXPECT_EQ(before->transactionProposal()->date, QStringLiteral("2026-03-07"));
}

TEST_F(FastActionTest, AccountCommandsBecomeProposals)
{
    struct Case {
        QString input;
        const char* type;
        QString name;
        std::optional<double> balance;
        std::optional<double> limit;
        std::optional<qint64> statementDay;
        std::optional<qint64> paymentDay;
        const char* colour;
    };
    // The words beside a figure give its meaning. In the first row 50,000 follows "límite", 15
    // follows "corte" and 5 follows "pago", while a bare amount after "con" is the opening
    // balance. A payment day of 32 does not exist and is dropped without spoiling the rest.
    // "Tarjeta" without "crédito" gives a debit card, even with a limit. Words left over form the
    // name with a capital first letter, as "caja chica" becomes "Caja chica", and a "Pago" with no
    // day after it can belong to the name.
    const Case cases[] = {
        { QStringLiteral("crea una tarjeta de crédito BBVA con límite de 50,000 corte 15 pago 5"), "Tarjeta de Crédito", QStringLiteral("BBVA"), {}, 50000,
            15, 5, "#004481" },
        // The days are no limit, wherever they stand.
        { QStringLiteral("crea tarjeta nu corte 15 pago 5 limite 20000"), "Tarjeta de Débito", QStringLiteral("Nu"), {}, 20000, 15, 5, "#820AD1" },
        { QStringLiteral("hola crea tarjeta de crédito Rappi pago el 32"), "Tarjeta de Crédito", QStringLiteral("Rappi"), {}, {}, {}, {}, "#FF441F" },
        { QStringLiteral("abre una cuenta digital Mercado Pago con 1500 pesos"), "Cuenta Digital", QStringLiteral("Mercado Pago"), 1500, {}, {}, {},
            "#00A650" },
        // A currency written beside the figure, in any form the currency reader knows, is no name.
        { QStringLiteral("abre una cuenta digital Revolut con 1500 libras"), "Cuenta Digital", QStringLiteral("Revolut"), 1500, {}, {}, {},
            "#FF9500" },
        { QStringLiteral("abre una cuenta digital Wise con 300 dls"), "Cuenta Digital", QStringLiteral("Wise"), 300, {}, {}, {}, "#FF9500" },
        { QStringLiteral("crea mi cuenta de ahorro Banorte con 20 mil"), "Tarjeta de Débito", QStringLiteral("Banorte"), 20000, {}, {}, {}, "#EB0029" },
        { QStringLiteral("añade cuenta de efectivo caja chica"), "Efectivo", QStringLiteral("Caja chica"), {}, {}, {}, {}, "#34C759" },
        // No name left: the card asks the person for one (the placeholder "Nueva Cuenta" is no name).
        { QStringLiteral("crea una cuenta"), "Tarjeta de Débito", QString(), {}, {}, {}, {}, "#5856D6" },
        { QStringLiteral("crea cuenta de crédito"), "Tarjeta de Crédito", QStringLiteral("Tarjeta de Crédito"), {}, {}, {}, {}, "#007AFF" },
        { QStringLiteral("crea tdc Stori linea 5000"), "Tarjeta de Crédito", QStringLiteral("Tdc Stori linea"), {}, 5000, {}, {}, "#00D09C" },
        { QStringLiteral("crea una cuenta para compras"), "Tarjeta de Débito", QStringLiteral("Compras"), {}, {}, {}, {}, "#5856D6" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const auto result = parse(c.input);
        ASSERT_TRUE(result);
        // get_if gives null when another kind of proposal was made, so this catches a sentence
        // claimed by the movement or goal reader.
        const auto* p = std::get_if<AIProposedAccount>(&result->proposal);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->type, QString::fromUtf8(c.type));
        EXPECT_EQ(p->name.toStdString(), c.name.toStdString());
        // The optionals are compared whole: an unstated balance must be empty, not 0.
        EXPECT_EQ(p->initialBalance, c.balance);
        EXPECT_EQ(p->creditLimit, c.limit);
        EXPECT_EQ(p->statementDay, c.statementDay);
        EXPECT_EQ(p->paymentDay, c.paymentDay);
        EXPECT_EQ(p->colorHex, QString::fromLatin1(c.colour));
    }
    const auto card = parse(cases[0].input);
    EXPECT_EQ(card->confirmationText, QStringLiteral("¡Listo! Creé la propuesta para tu tarjeta de crédito BBVA con límite de %1.")
                                          .arg(currencyText(50000, QStringLiteral("MXN"))));
    // Movements about an account, a limit alone and creation words without an account word.
    for (const char* text : { "pagué la tarjeta", "abre cuenta de gastos", "limite de 5000 en mi tarjeta", "crea préstamo automotriz 120000" }) {
        // Calls the account reader alone: what counts is that it refuses, whatever another reader
        // would make of the sentence.
        const QString input = QString::fromUtf8(text);
        EXPECT_FALSE(FastActionParser::tryParseAccount(input, FastActionText::folded(input), QStringLiteral("MXN"))) << text;
    }
}

TEST_F(FastActionTest, GoalCommandsAndDeadlines)
{
    struct Case {
        QString input;
        double amount;
        QString title;
        std::optional<QString> deadline;
        QString icon;
    };
    // A month as deadline means its last day: "en diciembre" gives 2026-12-31. A span counts from
    // the pinned day, so six months from 15 May is 15 November. In "5000 para diciembre de 2027"
    // nothing but a date follows the amount, so the title falls to "Meta de Ahorro". Currency
    // words stay out of the title.
    const Case cases[] = {
        { QStringLiteral("crear meta de 15000 para un iPhone en diciembre"), 15000, QStringLiteral("IPhone"), QStringLiteral("2026-12-31"), QStringLiteral("📱") },
        { QStringLiteral("quiero comprar una laptop de 25,000 para fin de año"), 25000, QStringLiteral("Laptop"), QStringLiteral("2026-12-31"),
            QStringLiteral("💻") },
        { QStringLiteral("meta de 20 mil para un coche"), 20000, QStringLiteral("Coche"), {}, QStringLiteral("🚗") },
        // A written year after "de" is the deadline's year and never the amount.
        { QStringLiteral("meta de 5000 para diciembre de 2027"), 5000, QStringLiteral("Meta de Ahorro"), QStringLiteral("2027-12-31"), QStringLiteral("🎯") },
        { QStringLiteral("en 6 meses quiero comprar un coche de 80000"), 80000, QStringLiteral("Coche"), QStringLiteral("2026-11-15"), QStringLiteral("🚗") },
        { QStringLiteral("nueva meta de ahorro para la boda de 40000"), 40000, QStringLiteral("Boda"), {}, QStringLiteral("❤️") },
        { QStringLiteral("meta de 900 libras para un coche"), 900, QStringLiteral("Coche"), {}, QStringLiteral("🚗") },
        { QStringLiteral("meta de 15000 yenes para un coche"), 15000, QStringLiteral("Coche"), {}, QStringLiteral("🚗") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const auto result = parse(c.input);
        ASSERT_TRUE(result);
        const auto* p = std::get_if<AIProposedGoal>(&result->proposal);
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->targetAmount, c.amount);
        EXPECT_EQ(p->title.toStdString(), c.title.toStdString());
        EXPECT_EQ(p->deadline, c.deadline);
        EXPECT_EQ(p->icon, c.icon);
        EXPECT_EQ(p->currentAmount, 0.0);
    }
    // A past purchase, a wish without a price and a target of 0 make no goal. The check allows
    // another kind of result, since a finished purchase may well be a movement.
    for (const char* text : { "ya compré el iphone de 20000", "quiero comprar una bici", "meta de 0 pesos" }) {
        const auto result = parse(QString::fromUtf8(text));
        EXPECT_FALSE(result && std::holds_alternative<AIProposedGoal>(result->proposal)) << text;
    }
}

// The dates count from Friday 15 May 2026. March has passed, so "para marzo" moves to 2027, while
// May itself still counts and gives the 31st; "el viernes" is the same day. February 2028 ends on
// the 29th. A bare "el 15 de marzo" is no deadline, and a choice of two days is none either. The
// oversized number of months is passed over and left in the text, and "para junio" is used.
TEST_F(FastActionTest, DeadlinePhrases)
{
    struct Case {
        const char* input;
        std::optional<QString> date;
        // What is left of the text once the phrase is cut. A single blank takes its place, so with
        // the blank before it "meta" ends in two, and the text comes back unchanged when no
        // deadline is found.
        const char* cleaned;
    };
    // Pinned in May 2026.
    const Case cases[] = {
        { "para fin de año", QStringLiteral("2026-12-31"), " " },
        { "a fin del año que viene", QStringLiteral("2027-12-31"), " " },
        { "para fines del próximo año", QStringLiteral("2027-12-31"), " " },
        { "a mediados del año siguiente", QStringLiteral("2027-06-30"), " " },
        { "a finales de año", QStringLiteral("2026-12-31"), " " },
        { "en 3 semanas", QStringLiteral("2026-06-05"), " " },
        { "dentro de 2 años", QStringLiteral("2028-05-15"), " " },
        { "para marzo", QStringLiteral("2027-03-31"), " " },
        { "para mayo", QStringLiteral("2026-05-31"), " " },
        // The calendar's own month names: abbreviated, and in English.
        { "para dic", QStringLiteral("2026-12-31"), " " },
        { "antes de sept 2027", QStringLiteral("2027-09-30"), " " },
        { "para december", QStringLiteral("2026-12-31"), " " },
        { "antes de febrero del 2028", QStringLiteral("2028-02-29"), " " },
        { "meta para febrero de 2028", QStringLiteral("2028-02-29"), "meta  " },
        // A day is a deadline after the words that bring one in, read as every due day is.
        { "el 15 de marzo", std::nullopt, "el 15 de marzo" },
        { "meta para el 15 de marzo", QStringLiteral("2027-03-15"), "meta  " },
        { "antes del 1° de diciembre", QStringLiteral("2026-12-01"), " " },
        { "a más tardar el viernes", QStringLiteral("2026-05-15"), " " },
        { "para fin de mes", QStringLiteral("2026-05-31"), " " },
        { "by the end of next year", QStringLiteral("2027-12-31"), " " },
        { "in 2 months", QStringLiteral("2026-07-15"), " " },
        { "para el 15 o el 16", std::nullopt, "para el 15 o el 16" },
        { "para la semana pasada", std::nullopt, "para la semana pasada" },
        { "ahorro Para Fin De Año y Para Fin De Año", QStringLiteral("2026-12-31"), "ahorro   y  " },
        { "en 99999999999 meses o para junio", QStringLiteral("2026-06-30"), "en 99999999999 meses o  " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const FastActionParser::Deadline d = FastActionParser::parseDeadline(QString::fromUtf8(c.input));
        EXPECT_EQ(d.deadlineStr, c.date);
        // The date for display and the stored one must come together or not at all.
        EXPECT_EQ(d.displayDate.has_value(), c.date.has_value());
        EXPECT_EQ(d.cleanedText.toStdString(), std::string(c.cleaned));
    }
}

// A short name the person types picks the one account it fits: a prefix of the name or one of
// its words, compared folded; two fitting accounts pick none.
TEST(FastActionAccountNames, APartialNamePicksOnlyAUniqueAccount)
{
    using Kind = FastActionParser::PartialNameMatch::Kind;
    // Two names begin with "Banco", which makes that word ambiguous here; oneBank leaves out the
    // second and makes it unique.
    const QList<AIAccountDTO> accounts = { accountDto(QStringLiteral("Efectivo"), QStringLiteral("Efectivo")),
        accountDto(QStringLiteral("Banco Nómina"), QStringLiteral("Tarjeta de Débito")),
        accountDto(QStringLiteral("Banco Azul"), QStringLiteral("Tarjeta de Crédito")),
        accountDto(QStringLiteral("Nu"), QStringLiteral("Tarjeta de Crédito")) };
    struct Case {
        const char* words;
        QList<AIAccountDTO> accounts;
        Kind kind;
        std::optional<QString> name;
    };
    const QList<AIAccountDTO> oneBank = { accounts[0], accounts[1], accounts[3] };
    // Two ways lead to a match: the start of the whole name, as "ban", or one of its words in
    // full, as "nomina". The start of a later word is not enough, so "nom" finds nothing. The type
    // is not searched: "tarjeta" fits no name although three accounts are cards. Accents are
    // folded, composed or not.
    const Case cases[] = {
        { "Banco", oneBank, Kind::unique, QStringLiteral("Banco Nómina") }, // prefix
        { "ban", oneBank, Kind::unique, QStringLiteral("Banco Nómina") }, // shorter prefix
        { "nomina", accounts, Kind::unique, QStringLiteral("Banco Nómina") }, // a word, folded
        { "Nómina", accounts, Kind::unique, QStringLiteral("Banco Nómina") },
        { "No\u0301mina", accounts, Kind::unique, QStringLiteral("Banco Nómina") }, // decomposed
        { "azul", accounts, Kind::unique, QStringLiteral("Banco Azul") },
        { "banco", accounts, Kind::ambiguous, std::nullopt },
        { "nom", accounts, Kind::none, std::nullopt }, // inside a word, not its start
        { "tarjeta", accounts, Kind::none, std::nullopt },
        { "nu", accounts, Kind::none, std::nullopt }, // too short to be a partial name
        { "", accounts, Kind::none, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const auto match = FastActionParser::matchAccountByPartialName(QString::fromUtf8(c.words), c.accounts);
        EXPECT_EQ(match.kind, c.kind);
        // The name is filled for a unique match and empty for the other two kinds.
        EXPECT_EQ(match.accountName, c.name);
    }
    // The origin of a transfer is no destination.
    EXPECT_EQ(FastActionParser::matchAccountByPartialName(QStringLiteral("banco"), accounts, QStringLiteral("Banco Azul")).accountName,
        QStringLiteral("Banco Nómina"));
}

TEST_F(FastActionTest, SentencesNameAccountsByAPartialName)
{
    // This list has no "Cartera"; where that name is expected, it is the default handed over by
    // parse.
    accounts = { accountDto(QStringLiteral("Efectivo"), QStringLiteral("Efectivo")),
        accountDto(QStringLiteral("Banco Nómina"), QStringLiteral("Tarjeta de Débito")),
        accountDto(QStringLiteral("Vales de Comida"), QStringLiteral("Tarjeta de Débito")) };
    struct Case {
        const char* input;
        QString origin;
        std::optional<QString> destination;
    };
    // The linking word gives each name its role: "desde vales a banco" fills origin and
    // destination, and "con banco" names the account that pays. "en" brings in the purchase, so
    // "comida" does not pick "Vales de Comida".
    const Case cases[] = {
        { "transferí 500 a Banco", QStringLiteral("Cartera"), QStringLiteral("Banco Nómina") },
        { "transferí 500 a mi nómina", QStringLiteral("Cartera"), QStringLiteral("Banco Nómina") },
        { "transferí 500 desde vales a banco", QStringLiteral("Vales de Comida"), QStringLiteral("Banco Nómina") },
        { "pagué 300 con banco", QStringLiteral("Banco Nómina"), std::nullopt },
        // "en comida" names what was bought, not the account.
        { "gasté 200 en comida", QStringLiteral("Cartera"), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto result = parse(QString::fromUtf8(c.input));
        ASSERT_TRUE(result && result->transactionProposal());
        EXPECT_EQ(result->transactionProposal()->accountName, c.origin);
        EXPECT_EQ(result->transactionProposal()->destinationAccountName, c.destination);
    }
    // Two banks: "a Banco" names neither, and the reply asks for the destination.
    accounts.append(accountDto(QStringLiteral("Banco Azul"), QStringLiteral("Tarjeta de Crédito")));
    // The same sentence as the first case, now with a second bank: rather than choose one, the
    // parser leaves the destination open.
    const auto ambiguous = parse(QStringLiteral("transferí 500 a Banco"));
    ASSERT_TRUE(ambiguous);
    EXPECT_FALSE(ambiguous->transactionProposal()->destinationAccountName);
    EXPECT_TRUE(ambiguous->confirmationText.contains(QStringLiteral("falta la cuenta destino")));
}

// Builds the shared account list in either direction. Running a test with both orders shows that
// position in the list does not decide which account is picked.
QList<AIAccountDTO> transferAccounts(bool reversed)
{
    QList<AIAccountDTO> accounts;
    for (const auto& [name, type] : testing_support::transferPhraseAccounts)
        accounts.append(accountDto(QString::fromUtf8(name), QString::fromUtf8(type)));
    if (reversed)
        std::reverse(accounts.begin(), accounts.end());
    return accounts;
}

TEST_F(FastActionTest, TransferPhrasesReadTheOriginAndDestinationByTheirLinkingWords)
{
    for (const bool reversed : { false, true }) {
        accounts = transferAccounts(reversed);
        // The phrases come from a shared table and are all expected to give 500; a phrase with
        // another figure would fail below.
        for (const testing_support::TransferPhrase& c : testing_support::transferPhrases) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            // Calls tryParse itself since the default account is "Efectivo" here, where parse
            // would pass "Cartera".
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), accounts, categories, budgets,
                QStringLiteral("Efectivo"), QStringLiteral("2026-05-15"));
            ASSERT_TRUE(result && result->transactionProposal());
            const AIProposedTransaction& p = *result->transactionProposal();
            EXPECT_EQ(p.type, QStringLiteral("Transferencia"));
            EXPECT_DOUBLE_EQ(p.amount, 500);
            EXPECT_EQ(p.accountName.value_or(QString()).toStdString(), c.origin.toStdString());
            // A dash stands for no destination, so an absent value and an empty name compare as
            // different.
            EXPECT_EQ(p.destinationAccountName.value_or(QStringLiteral("-")).toStdString(),
                c.destination.value_or(QStringLiteral("-")).toStdString());
            EXPECT_EQ(p.title.toStdString(), c.title.toStdString());
        }
    }
}

// Whatever the verb, two accounts joined by their linking words make a transfer; one account's
// name never makes the type or the category, whatever the list order. A currency said with the
// amount stays with it.
TEST_F(FastActionTest, MovementPhrasesReadTheTypeWithoutTheAccountsNames)
{
    // With this category in the list, a word from an account's name could be taken for it; the
    // last check in the loop requires that it is not.
    categories.append({ QStringLiteral("Sueldo"), QStringLiteral("Ingreso") });
    for (const bool reversed : { false, true }) {
        accounts = transferAccounts(reversed);
        for (const testing_support::MovementPhrase& c : testing_support::movementPhrases) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), accounts, categories, budgets,
                QStringLiteral("Efectivo"), QStringLiteral("2026-05-15"));
            ASSERT_TRUE(result && result->transactionProposal());
            const AIProposedTransaction& p = *result->transactionProposal();
            EXPECT_EQ(p.type.toStdString(), c.type);
            EXPECT_DOUBLE_EQ(p.amount, c.amount);
            EXPECT_EQ(p.currency, c.currency);
            EXPECT_EQ(p.accountName.value_or(QString()).toStdString(), c.origin.toStdString());
            EXPECT_EQ(p.destinationAccountName.value_or(QStringLiteral("-")).toStdString(),
                c.destination.value_or(QStringLiteral("-")).toStdString());
            EXPECT_EQ(p.title.toStdString(), c.title.toStdString());
            // A transfer has no category, and no movement one that only an account's name holds.
            if (p.type == QLatin1String("Transferencia")) {
                // Money moved between one's own accounts is neither spent nor earned, so a
                // category on a transfer must be absent.
                EXPECT_FALSE(p.categoryName);
            }
            EXPECT_NE(p.categoryName, std::optional<QString>(QStringLiteral("Sueldo")));
        }
    }
}

// An expense names its account by the longer name too, whatever the list order.
TEST_F(FastActionTest, AnExpenseNamesTheAccountWhoseWholeNameItHolds)
{
    for (const bool reversed : { false, true }) {
        accounts = transferAccounts(reversed);
        SCOPED_TRACE(reversed);
        // The typed name has no accent and the stored one does. It selects the account and then
        // leaves the title, which keeps just "Tacos".
        const auto result = parse(QStringLiteral("pagué 300 de tacos con banco nomina"));
        ASSERT_TRUE(result && result->transactionProposal());
        EXPECT_EQ(result->transactionProposal()->accountName, QStringLiteral("Banco Nómina"));
        EXPECT_EQ(result->transactionProposal()->title, QStringLiteral("Tacos"));
    }
}

TEST_F(FastActionTest, BudgetCreateVersusUpdate)
{
    categories = { { QStringLiteral("Comida"), QStringLiteral("Gasto") }, { QStringLiteral("Transporte"), QStringLiteral("Gasto") },
        { QStringLiteral("Entretenimiento"), QStringLiteral("Gasto") }, { QStringLiteral("Salud"), QStringLiteral("Gasto") },
        { QStringLiteral("Despensa"), QStringLiteral("Gasto") }, { QStringLiteral("Restaurantes"), QStringLiteral("Gasto") } };
    // These two have a budget already, so an order for them becomes an update that carries the old
    // limit; the other categories tried become a create without one. Names match across case:
    // "comida" here, "Comida" in the categories, and the proposal shows the category's spelling.
    budgets = { { QStringLiteral("comida"), 4000, 0 }, { QStringLiteral("Salud"), 1500, 0 } };
    struct Case {
        QString input;
        QString category;
        double limit;
        const char* action;
        std::optional<double> previous;
    };
    // A word can lead to a category by meaning, as fuel does to "Transporte". One that leads
    // nowhere, like "suscripciones", is used itself with a capital letter.
    const Case cases[] = {
        { QStringLiteral("presupuesto mensual 3000 en comida"), QStringLiteral("Comida"), 3000, "update", 4000 },
        { QStringLiteral("pon un límite mensual de 2,500 en salud"), QStringLiteral("Salud"), 2500, "update", 1500 },
        { QStringLiteral("tope de gasto 800 para gasolina"), QStringLiteral("Transporte"), 800, "create", {} },
        { QStringLiteral("tope mensual de 1200 en restaurante"), QStringLiteral("Despensa"), 1200, "create", {} },
        { QStringLiteral("presupuesto mensual 200 en suscripciones"), QStringLiteral("Suscripciones"), 200, "create", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const auto result = parse(c.input);
        ASSERT_TRUE(result);
        const auto* p = std::get_if<AIProposedBudget>(&result->proposal);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->categoryName, c.category);
        EXPECT_DOUBLE_EQ(p->monthlyLimit, c.limit);
        EXPECT_EQ(p->action, QString::fromLatin1(c.action));
        EXPECT_EQ(p->previousLimit, c.previous);
    }
    EXPECT_EQ(parse(cases[0].input)->confirmationText,
        QStringLiteral("Preparé el ajuste del presupuesto mensual de Comida a %1. Aún no está aplicado: confírmalo para aplicarlo.")
            .arg(currencyText(3000, QStringLiteral("MXN"))));
    EXPECT_EQ(parse(cases[2].input)->confirmationText,
        QStringLiteral("Preparé un nuevo presupuesto para Transporte con límite de %1. Aún no está creado: confírmalo para crearlo.")
            .arg(currencyText(800, QStringLiteral("MXN"))));
    // A limit of 0 is asked for, not offered as a card.
    for (const char* text : { "presupuesto mensual 0 en ocio", "presupuesto mensual de 0 en comida" }) {
        SCOPED_TRACE(text);
        const auto zero = parse(QString::fromUtf8(text));
        ASSERT_TRUE(zero);
        // The result is a question and not a card, so formattedReply returns the bare text without
        // the fenced block that carries a proposal.
        EXPECT_TRUE(zero->asksForDetails);
        EXPECT_TRUE(zero->confirmationText.startsWith(QStringLiteral("¿De cuánto quieres el presupuesto mensual de ")));
        EXPECT_EQ(zero->formattedReply(), zero->confirmationText);
        EXPECT_FALSE(zero->formattedReply().contains(QStringLiteral("```")));
    }
    const auto card = parse(QStringLiteral("limite de 5000 en mi tarjeta de crédito"));
    // A limit on a card is no budget. No result and another kind of result both pass.
    EXPECT_FALSE(card && std::holds_alternative<AIProposedBudget>(card->proposal));
}

TEST_F(FastActionTest, QuestionsAndEmptyCommandsAreRefused)
{
    // A question mark or question word refuses the order even with a verb and a figure in it.
    // "Saldo de" and "presupuesto de" are refused here for want of a figure; with one, as in the
    // next checks, such words are part of an order.
    for (const char* text : { "", "  \n ", "crea una cuenta Nu?", "¿gasté 200?", "Cuánto gasté en comida", "cualquier gasto de 50",
             "tu opinion sobre 300", "situación de 200", "saldo de BBVA", "presupuesto de comida" })
        EXPECT_FALSE(parse(QString::fromUtf8(text))) << text;
    // A balance or budget phrase with its figure is an order, on the home bar and in the chat alike.
    EXPECT_TRUE(std::holds_alternative<AIProposedAccount>(parse(QStringLiteral("crea una cuenta con saldo de 5000"))->proposal));
    EXPECT_TRUE(std::holds_alternative<AIProposedBudget>(parse(QStringLiteral("presupuesto de 300 en comida"))->proposal));
    // "como " needs its blank; the account recogniser runs before the movement one.
    EXPECT_TRUE(parse(QStringLiteral("gasté 50 en algo como")));
    // More than one reader could take this sentence: it asks for an account and also holds a
    // purchase word with a figure.
    EXPECT_TRUE(std::holds_alternative<AIProposedAccount>(parse(QStringLiteral("crea una cuenta para compras de 300"))->proposal));
}

TEST_F(FastActionTest, ReplyBlockDecodesToTheProposal)
{
    struct Case {
        QString input;
        const char* tag;
        std::set<std::string> keys;
    };
    // The key sets are exact, so an optional field without a value must be missing from the JSON
    // and not written as null. "crea una cuenta" has no balance, limit or days, yet "name" is
    // written although it is empty.
    const Case cases[] = {
        { QStringLiteral("gasté 200 en uber"), "transaction_proposals", { "title", "amount", "type", "categoryName", "accountName", "date", "isFixed" } },
        { QStringLiteral("crea una tarjeta de crédito BBVA con límite de 50,000 corte 15 pago 5"), "account_proposals",
            { "name", "type", "creditLimit", "statementDay", "paymentDay", "colorHex", "icon" } },
        { QStringLiteral("crea una cuenta"), "account_proposals", { "name", "type", "colorHex", "icon" } },
        { QStringLiteral("crear meta de 15000 para un iPhone en diciembre"), "goal_proposals",
            { "title", "targetAmount", "currentAmount", "deadline", "icon", "colorHex" } },
        { QStringLiteral("presupuesto mensual 3000 en comida"), "budget_proposals",
            { "categoryName", "monthlyLimit", "action", "previousLimit", "icon", "colorHex" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const auto result = parse(c.input);
        ASSERT_TRUE(result);
        const QString reply = result->formattedReply();
        const QString opening = result->confirmationText + QStringLiteral("\n\n```") + QLatin1String(c.tag) + u'\n';
        ASSERT_TRUE(reply.startsWith(opening));
        ASSERT_TRUE(reply.endsWith(QStringLiteral("\n```")));
        // The 4 is the closing newline and its three backticks. Taking away the opening as well
        // leaves just the JSON.
        const QString body = reply.mid(opening.size(), reply.size() - opening.size() - 4);
        const ProposalJson::Json array = ProposalJson::Json::parse(body.toStdString());
        ASSERT_TRUE(array.is_array());
        ASSERT_EQ(array.size(), 1U);
        std::set<std::string> keys;
        for (const auto& [key, value] : array[0].items())
            keys.insert(key);
        EXPECT_EQ(keys, c.keys);
        // Decodes with the proposal's own type, whichever the variant holds, so one block of code
        // serves all of the cases.
        std::visit(
            [&](const auto& proposal) {
                using P = std::decay_t<decltype(proposal)>;
                P decoded = P::fromJson(array[0]);
                // The id is not among the written keys, so the decoded proposal cannot get the
                // original's from the JSON. It is copied before the comparison of whole objects.
                decoded.id = proposal.id;
                EXPECT_EQ(decoded, proposal);
            },
            result->proposal);
    }
}

// A pasted page is no order, whatever order it starts or ends with: nothing is read from it,
// it talks, and it asks nothing of a model that makes orders. Spaces around an order count not.
TEST_F(FastActionTest, APastedPageIsNeverReadAsAnOrder)
{
    const QString filler = QStringLiteral("El equipo revisó las cuentas del trimestre y acordó seguir igual. ");
    // Pads head and tail with filler until the text is longer than longestOrder, and keeps the
    // order words at the very start or end. The loop runs while the length is at most the limit,
    // so the result exceeds it whatever the limit is.
    const auto page = [&](const QString& head, const QString& tail) {
        QString out = head + QLatin1Char(' ');
        while (out.size() + tail.size() <= FastActionParser::longestOrder)
            out += filler;
        return out + tail;
    };
    const QString figures = QStringLiteral("1,234.56 ").repeated(60);
    // 560 characters without a blank, so the text is long but a single word. It does not grow with
    // longestOrder, so raising that limit to 560 or more makes the length check below fail.
    const QString oneWord = QStringLiteral("pagué350").repeated(70);
    const QString pages[] = { page(QStringLiteral("presupuesto mensual 3000 en comida."), {}),
        page(QStringLiteral("pagué 350 de tacos con BBVA"), {}), page({}, QStringLiteral("crea una cuenta de ahorro Nu 2")),
        page(QStringLiteral("gasté"), figures), oneWord };
    for (const QString& text : pages) {
        SCOPED_TRACE(text.left(60).toStdString());
        ASSERT_GT(text.size(), FastActionParser::longestOrder);
        // parse and the four smaller questions have to agree on a page. If one of them still saw
        // an order, the page could be refused in one place and treated as a command in another.
        EXPECT_TRUE(FastActionParser::isTooLongForAnOrder(text));
        EXPECT_FALSE(parse(text));
        EXPECT_TRUE(FastActionParser::readsAsQuestion(text, accounts));
        EXPECT_FALSE(FastActionParser::soundsLikeAnOrder(text));
        EXPECT_FALSE(FastActionParser::recordsAMovement(text, accounts));
    }
    // The blanks on either side fill the limit by themselves, so this passes when the length is
    // measured after trimming.
    const QString padded = QString(FastActionParser::longestOrder, u' ') + QStringLiteral("pagué 350 de tacos")
        + QString(FastActionParser::longestOrder, u'\n');
    EXPECT_FALSE(FastActionParser::isTooLongForAnOrder(padded));
    const auto read = parse(padded);
    ASSERT_TRUE(read && read->transactionProposal());
    EXPECT_DOUBLE_EQ(read->transactionProposal()->amount, 350);
    EXPECT_TRUE(FastActionParser::recordsAMovement(padded, accounts));
}

} // namespace
