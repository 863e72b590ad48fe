/*
 * Table tests that feed short Spanish and English phrases to the extraction functions and compare
 * what comes back: an amount, an instalment count, a purchase or goal concept, a capitalised name,
 * a goal's target and icon, or a category name. Rows carry the phrase and the expected result, and
 * the phrase goes into the assertion so that a failure names it. Two of the tests also run over
 * the typed-sentence table, which ties the question reading to the sentence reading. The amount
 * tests pin the clock first, and the category test changes the app language for each sentence and
 * sets it to System at the end.
 */
#include <gtest/gtest.h>

#include "Assistant/Agent/AgentExtraction.h"
#include "Assistant/FastActions/TypedSentences.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"

namespace {

using namespace AgentExtraction;

// A question's amount is read as the sentence reader reads a figure: years, counts of a period
// or a plan and the days it names are no amounts.
TEST(AgentExtraction, AmountsReadAsInASentenceSkippingPeriodsDaysAndYears)
{
    // The rows hold years and dates, so the moment and the zone are fixed for the whole loop.
    // Years near the present are passed over, as with 2026, while 2036 counts as an amount.
    const testing_support::PinnedClock clock { testing_support::typedSentencesNow(), QStringLiteral("America/Mexico_City") };
    // No amount is nullopt and not zero, so "000.00" gives nothing. The first figure left after
    // the skipping wins: "Pagar 500 y luego 3,000" gives 500, but "2 boletos de 450" gives 450. A
    // comma or dot before three digits groups thousands ("2.500" is 2500, "12.345" is 12345);
    // before two digits it marks decimals ("1,50" is 1.5).
    const std::pair<const char*, std::optional<double>> cases[] = {
        { "¿Me alcanza para un iPhone de $25,000?", 25000 },
        { "$ 1,250,000.50", 1250000.5 },
        { "12,500.00", 12500 },
        { "Quiero una laptop de 18,000 a 12 meses", 18000 },
        { "En 2026 quiero gastar 1800 en un viaje", 1800 },
        { "2030.50", std::nullopt },
        { "2036", 2036 },
        { "000.00", std::nullopt },
        { "Gasté 50 pesos", 50 },
        { "20 mil o 20k", 20000 },
        { "1,50", 1.5 },
        { "Pagar 500 y luego 3,000", 500 },
        { "15000MXN", 15000 },
        { "15000 MXN", 15000 },
        { "a 24 meses, 90 días y 12 años", std::nullopt },
        { "sin cifras", std::nullopt },
        { "¿gasté más de 2.500 en enero?", 2500 },
        { "¿cuánto me queda de los 1.234,50?", 1234.5 },
        { "¿me alcanza para 12,50 de café?", 12.5 },
        { "¿puedo pagar 1 250 de renta?", 1250 },
        { "¿me alcanza para una silla de $ 12.345?", 12345 },
        { "¿me alcanza para gastar mil doscientos en el súper?", 1200 },
        { "can I spend two hundred on dinner?", 200 },
        { "¿puedo gastar quinientos cincuenta en 2026?", 550 },
        { "¿cuánto gasté el 15 de enero?", std::nullopt },
        { "¿cuánto gasté el 1° de diciembre de 2026?", std::nullopt },
        { "¿cuánto gasté en los últimos 3 meses?", std::nullopt },
        { "¿qué pagué el 28/12?", std::nullopt },
        { "¿puedo comprar 2 boletos de 450?", 450 },
        { "¿cuánto gasté en los últimos treinta días?", std::nullopt },
        { "¿me alcanza una laptop de quince mil a doce meses?", 15000 },
    };
    // The comparison is between optionals, so a row with nullopt fails on a returned zero too.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(extractAmountFromQuery(QString::fromUtf8(text)), expected) << text;
}

// Every figure of the typed-sentence table reads in a question as it does in the sentence.
TEST(AgentExtraction, EveryTypedSentencesAmountReadsTheSame)
{
    // The sentences are read against the moment their table was written for, so the clock is set
    // to that one.
    const testing_support::PinnedClock clock { testing_support::typedSentencesNow(), QStringLiteral("America/Mexico_City") };
    // A sentence added to the shared table is tested here without further work, and a change to
    // how its amount reads must hold for questions as well.
    for (const testing_support::TypedSentence& c : testing_support::typedSentences)
        EXPECT_EQ(extractAmountFromQuery(QString::fromUtf8(c.input)), c.amount) << c.input;
}

// The result is a plain int in which 1 stands both for paying at once and for finding no usable
// count. A number outside the range is dropped, not clamped: "60 meses" gives 1 and not 48.
TEST(AgentExtraction, InstalmentCountsLieFromTwoToFortyEight)
{
    // "3meses" needs no space and "12 Meses" no lower case. "100 meses" must not pass as a shorter
    // number cut from its digits. "quincenas" is no accepted unit, and of two counts the first
    // wins, so "6 cuotas o 12 meses" gives 6.
    const std::pair<const char*, int> cases[] = { { "a 6 MSI", 6 }, { "3meses", 3 }, { "12 Meses sin intereses", 12 },
        { "1 mes", 1 }, { "0 meses", 1 }, { "60 meses", 1 }, { "100 meses", 1 }, { "12 quincenas", 1 },
        { "6 cuotas o 12 meses", 6 }, { "48 plazos", 48 }, { "nada", 1 } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(extractInstallmentsCount(QString::fromUtf8(text)), expected) << text;
}

TEST(AgentExtraction, PurchaseConceptsFromVerbOrDestination)
{
    // The article, the price and closing words such as "ahorita", "de contado" or "este mes" are
    // cut off, while a number within the name stays: "un iPhone 15 de $25,000" gives "iPhone 15".
    // With "gasto 5,000 en una tele" the concept comes from what follows "en". A generic "el gasto
    // de luz" gives nothing.
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        { "Quiero comprar un iPhone 15 de $25,000", "iPhone 15" },
        { "¿Me conviene comprar una laptop?", "Laptop" },
        { "comprar laptop", "Laptop" },
        { "¿Puedo pagar la renta ahorita?", "Renta" },
        { "Quiero comprar un coche de contado", "Coche" },
        { "Voy a comprar unos audífonos este mes", "Audífonos" },
        { "¿Me alcanza para pagar el gasto de luz?", std::nullopt },
        { "¿Qué tal si gasto 5,000 en una tele?", "Tele" },
        { "¿Puedo comprar unos airpods en mi situación?", "AirPods" },
    };
    for (const auto& [text, expected] : cases) {
        const auto got = extractPurchaseConcept(QString::fromUtf8(text));
        // Both branches have to become an optional QString. An empty string returned in place of
        // nullopt would fail the row, so callers can rely on an absent concept being truly absent.
        EXPECT_EQ(got, expected ? std::optional(QString::fromUtf8(*expected)) : std::nullopt) << text;
    }
}

TEST(AgentExtraction, GoalConceptsFromPhrasesOrTheEarlierConcept)
{
    const std::optional<QString> none;
    // The earlier concept steps in when the message names nothing usable: "Sí, hazlo" has no
    // object and "mi meta" merely repeats the goal word. It is capitalised as a fresh one is, so
    // "laptop gamer" becomes "Laptop gamer". With neither source the result is nullopt.
    const std::tuple<const char*, std::optional<QString>, std::optional<const char*>> cases[] = {
        { "Crea una meta para un viaje a Japón", none, "Viaje a Japón" },
        { "Quiero ahorrar para una moto en el futuro", none, "Moto" },
        { "Crea un objetivo llamado Fondo de emergencia", none, "Fondo de emergencia" },
        { "meta de ahorro para un viaje", none, "Ahorro para un viaje" },
        { "Sí, hazlo", QStringLiteral("laptop gamer"), "Laptop gamer" },
        { "Sí, hazlo", none, std::nullopt },
        { "Crea una meta para mi meta", QStringLiteral("consola"), "Consola" },
    };
    for (const auto& [text, previous, expected] : cases) {
        const auto got = extractGoalConcept(QString::fromUtf8(text), previous);
        EXPECT_EQ(got, expected ? std::optional(QString::fromUtf8(*expected)) : std::nullopt) << text;
    }
}

TEST(AgentExtraction, CapitalisationKeepsProductNames)
{
    // Product names match as whole words in whatever case, so "IPHONE" becomes "iPhone" but
    // "iphones" gets an ordinary capital. Blank text gives an empty string, and "ñandú" needs a
    // Unicode capital, not an ASCII one.
    const std::pair<const char*, const char*> cases[] = { { "macbook air", "MacBook air" },
        { "iphone 15 pro", "iPhone 15 pro" }, { "IPHONE", "iPhone" }, { "el iphone", "El iPhone" },
        { "iphones", "Iphones" }, { "  ", "" }, { "ñandú", "Ñandú" } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(smartCapitalizeConcept(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(AgentExtraction, GoalTargetsAndIconsComeFromSeparateTables)
{
    // The first argument wins when it is above zero; a zero counts as absent and the second takes
    // over.
    EXPECT_EQ(goalTargetAmount(30000, 5000, QStringLiteral("iPhone")), 30000);
    EXPECT_EQ(goalTargetAmount(0, 5000, QStringLiteral("iPhone")), 5000);
    // Price and icon don't follow from each other: iPad and Mac mini share an icon but cost 28000
    // and 15000, and Nintendo Switch has a price unlike Boda's yet the same "target" icon.
    const std::tuple<const char*, double, const char*> cases[] = { { "iPhone 16", 25000, "iphone" },
        { "Viaje a Cancún", 20000, "airplane" }, { "Auto usado", 150000, "car.fill" }, { "Reloj", 12000, "applewatch" },
        { "Casa", 15000, "house.fill" }, { "Mac mini", 15000, "laptopcomputer" }, { "iPad", 28000, "laptopcomputer" },
        { "Departamento", 15000, "house.fill" }, { "Boda", 15000, "target" }, { "Nintendo Switch", 12000, "target" } };
    for (const auto& [title, target, icon] : cases) {
        EXPECT_EQ(goalTargetAmount(std::nullopt, std::nullopt, QString::fromUtf8(title)), target) << title;
        EXPECT_EQ(goalIconName(QString::fromUtf8(title)), QLatin1String(icon)) << title;
    }
}

QList<AICategoryDTO> expenseCategories(const QStringList& names)
{
    // Name and type are set and the other fields keep their defaults, so a match in the tests
    // below has to come from the name.
    QList<AICategoryDTO> out;
    for (const QString& name : names) {
        AICategoryDTO c;
        c.name = name;
        c.type = QStringLiteral("Gasto");
        out.append(c);
    }
    return out;
}

// A purchase the assistant proposes is filed as the sentence reader files a typed expense: by
// its topic words in the user's own names, a flight under a trip's where the person keeps one.
TEST(AgentExtraction, APurchaseIsFiledAsATypedExpenseIs)
{
    // The same concept is tried against different lists, and the answer is the user's own name for
    // the topic. "Uber Eats comida" counts as food and not as a ride; "Recibo de gas" is a service
    // while "Gasolina" is transport.
    const std::tuple<const char*, QStringList, std::optional<const char*>> cases[] = {
        { "Vuelo a Cancún", { "Comida", "Viajes", "Transporte" }, "Viajes" },
        { "Vuelo a Cancún", { "Comida", "Transporte" }, "Transporte" },
        { "Uber al aeropuerto", { "Restaurantes", "Movilidad" }, "Movilidad" },
        { "Cena con amigos", { "Restaurantes", "Hogar" }, "Restaurantes" },
        { "Uber Eats comida", { "Despensa", "Ocio" }, "Despensa" },
        { "Café", { "Hogar", "Comida" }, "Comida" },
        { "Recibo de gas", { "Transporte", "Servicios" }, "Servicios" },
        { "Gasolina", { "Servicios", "Transporte" }, "Transporte" },
        // No topic word, or no name of the topic: no guess, the person picks.
        { "Regalo", { "Hogar", "Compras" }, std::nullopt },
        { "Regalo", {}, std::nullopt },
        { "Spotify", { "Alimentos", "Transporte" }, std::nullopt },
        { "Taxi al centro", { "Alimentos", "Hogar" }, std::nullopt },
        { "Taxi al centro", { "Alimentos", "Transporte" }, "Transporte" },
    };
    for (const auto& [conceptText, names, expected] : cases) {
        const std::optional<QString> want = expected ? std::optional(QString::fromUtf8(*expected)) : std::nullopt;
        EXPECT_EQ(purchaseCategory(QString::fromUtf8(conceptText), expenseCategories(names)), want) << conceptText;
    }
    // The typed sentences' expenses: what the reader files each one under, the assistant files
    // its concept under, in the app's and the message's languages.
    const QList<AICategoryDTO> categories = testing_support::typedSentenceCategoryDTOs();
    testing_support::TestLanguage appLanguage;
    for (const testing_support::TypedSentence& c : testing_support::typedSentences) {
        // Incomes and other types are passed over, because purchaseCategory is asked about
        // expenses here.
        if (QString::fromUtf8(c.type) != QLatin1String("Gasto"))
            continue;
        // Puts the sentence into the failure message, as the assertion below streams nothing
        // itself.
        SCOPED_TRACE(c.input);
        // Has to be set before the reading, and for each sentence, since the table mixes both
        // languages.
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        const std::optional<QString> want = c.category ? std::optional(QString::fromUtf8(*c.category)) : std::nullopt;
        // The title is the concept; the whole sentence goes along as the message, because a short
        // title need not show its language.
        EXPECT_EQ(purchaseCategory(QString::fromUtf8(c.title), categories, QString::fromUtf8(c.input)), want);
    }
    appLanguage.setLanguage(AppLanguage::System);
}

} // namespace
