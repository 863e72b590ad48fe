/*
 * Tests the texts shown for cards, budgets, objectives and recurring expenses, and the queries
 * that turn stored records into these entities. The first tests call the text builders and
 * entities directly; the rest fill the shared store through the fixture, save, and then ask the
 * queries for suggestions, for ids, for spoken or typed text and for a default. Across the
 * queries, a lookup answers in listing order whatever order was asked, and the default is the
 * first suggestion, or nothing when there is none. Expected values rest on the fixture's pinned
 * day, 15 June 2026, and its pinned rates. The last test checks date stepping alone, without the
 * store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Intents/EntityTexts.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/InquiryFixture.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

namespace {

// Lists the display names in result order, so one comparison checks content and order together.
template<class Entity>
QStringList namesOf(const QList<Entity>& entities)
{
    QStringList out;
    for (const Entity& e : entities) {
        // Objectives have a title and no name. The choice must be made at compile time, because
        // the branch that does not fit the entity would otherwise fail to compile.
        if constexpr (std::is_same_v<Entity, FinanceObjectiveEntity>)
            out.append(e.title);
        else
            out.append(e.name);
    }
    return out;
}

template<class Entity>
QStringList subtitlesOf(const QList<Entity>& entities)
{
    QStringList out;
    for (const Entity& e : entities)
        out.append(e.displayRepresentation().subtitle.value_or(QStringLiteral("<none>")));
    return out;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The due phrases need the date only from two days on, so 0 and 1 get an empty one; the last
// argument decides whether the count of days is added. Objectives take their symbol from the
// currency code and never show less than zero missing: 1000 - 1500 gives $0.00. An amount of
// -0.004 rounds to zero and loses its sign.
TEST(EntityTexts, SubtitlesKeepTheirCentsAndNeverFailOnOddAmounts)
{
    struct Case {
        QString got;
        QString expected;
    };
    // A card shows limit minus use, held at zero: 50000 - 12345.67 = 37,654.33, but 1000 - 5000
    // gives $0.00. A limit that is absent, zero or negative drops that part, leaving the cut day
    // or, without one, the generic card text. Budgets switch to the exceeded text as soon as
    // spending passes the limit, even by 0.40; a NaN limit ends up there too. Amounts that cannot
    // be printed become a dash, which includes 1e300 although it is finite.
    const Case cases[] = {
        { EntityTexts::cardStatus(50000, 12345.67, 20), QStringLiteral("Disponible $37,654.33 • Corte: día 20") },
        { EntityTexts::cardStatus(1000, 5000, 7), QStringLiteral("Disponible $0.00 • Corte: día 7") },
        { EntityTexts::cardStatus(10000.99, 0, std::nullopt), QStringLiteral("Disponible $10,000.99") },
        { EntityTexts::cardStatus(0, 0, 5), QStringLiteral("Fecha de corte: día 5") },
        { EntityTexts::cardStatus(-10, 0, 5), QStringLiteral("Fecha de corte: día 5") },
        { EntityTexts::cardStatus(std::nullopt, 0, std::nullopt), QStringLiteral("Tarjeta de Crédito") },
        { EntityTexts::cardStatus(inf, 0, std::nullopt), QStringLiteral("Disponible $—") },
        { EntityTexts::cardStatus(1000, nan, std::nullopt), QStringLiteral("Disponible $0.00") },
        { EntityTexts::budgetStatus(3000, 1250.50), QStringLiteral("Disponible: $1,749.50 de $3,000.00") },
        { EntityTexts::budgetStatus(3000, 3000), QStringLiteral("Disponible: $0.00 de $3,000.00") },
        { EntityTexts::budgetStatus(3000, 3200.75), QStringLiteral("Excedido por $200.75") },
        { EntityTexts::budgetStatus(3000, 3000.4), QStringLiteral("Excedido por $0.40") },
        { EntityTexts::budgetStatus(2999.99, 0), QStringLiteral("Disponible: $2,999.99 de $2,999.99") },
        { EntityTexts::budgetStatus(nan, 0), QStringLiteral("Excedido por $—") },
        { EntityTexts::budgetStatus(1e300, 0), QStringLiteral("Disponible: $— de $—") },
        { EntityTexts::objectiveStatus(10000, 2500.75, QStringLiteral("MXN")), QStringLiteral("Faltan $7,499.25 • Meta: $10,000.00 (MXN)") },
        { EntityTexts::objectiveStatus(1000, 1500, QStringLiteral("MXN")), QStringLiteral("Faltan $0.00 • Meta: $1,000.00 (MXN)") },
        { EntityTexts::objectiveStatus(999.99, 0, QStringLiteral("EUR")), QStringLiteral("Faltan €999.99 • Meta: €999.99 (EUR)") },
        { EntityTexts::objectiveFallback(500, 100), QStringLiteral("Faltan $400.00 • Meta: $500.00") },
        { EntityTexts::dollars(1401.5), QStringLiteral("$1,401.50") },
        { EntityTexts::dollars(1234567.891), QStringLiteral("$1,234,567.89") },
        { EntityTexts::dollars(-1401.5), QStringLiteral("-$1,401.50") },
        { EntityTexts::dollars(-0.004), QStringLiteral("$0.00") },
        { EntityTexts::amountWithSymbol(QStringLiteral("€"), 0.5), QStringLiteral("€0.50") },
        { EntityTexts::duePhrase(0, Date(), true), QStringLiteral("Vence hoy") },
        { EntityTexts::duePhrase(1, Date(), true), QStringLiteral("Vence mañana") },
        { EntityTexts::duePhrase(12, InquiryFixture::day(2026, 3, 27), true), QStringLiteral("Vence el 27 de marzo (en 12 días)") },
        { EntityTexts::duePhrase(200, InquiryFixture::day(2026, 10, 3), false), QStringLiteral("Vence el 3 de octubre") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(EntityTexts, DisplayFallbacksAndKeywords)
{
    testing_support::TempHome home;
    const QUuid id = QUuid::createUuid();
    // The fields are filled by position. The detail is present but empty, and a card then still
    // falls back to its limit and cut day.
    EXPECT_EQ((CreditCardEntity { id, QStringLiteral("Oro"), 8000, 3, {}, QString(), {} }).displayRepresentation(),
        (EntityDisplayRepresentation { QStringLiteral("Oro"), QStringLiteral("Límite: $8,000.00 • Corte: día 3"), QStringLiteral("creditcard.fill") }));
    // The last field replaces the name as title whenever it is present, even if it is empty.
    EXPECT_EQ((CreditCardEntity { id, QStringLiteral("Oro"), {}, {}, {}, {}, QString() }).displayRepresentation().title, QString());
    EXPECT_EQ((BudgetCategoryEntity { id, QStringLiteral("Comida"), 3000, {} }).displayRepresentation().subtitle, QStringLiteral("Límite: $3,000.00/mes"));
    // Unlike the card, a budget shows a detail that is present as it is, even when empty; only an
    // absent one falls back to the monthly limit.
    EXPECT_EQ((BudgetCategoryEntity { id, QStringLiteral("Comida"), 3000, QString() }).displayRepresentation().subtitle, QString());
    EXPECT_EQ((FinanceObjectiveEntity { id, QStringLiteral("Viaje"), 1000, 250, {} }).displayRepresentation().subtitle,
        QStringLiteral("Faltan $750.00 • Meta: $1,000.00"));
    RecurringExpenseEntity gym { Text::uuidString(id), QStringLiteral("Gym"), 1500.75, QStringLiteral("Mensual"), QString(), {} };
    EXPECT_EQ(gym.displayRepresentation().subtitle, QStringLiteral("$1,500.75/mes (Mensual)"));
    // Once there is a due date, the fallback text names that day and drops the monthly wording and
    // the frequency.
    gym.dueDate = InquiryFixture::day(2026, 3, 5);
    EXPECT_EQ(gym.displayRepresentation().subtitle, QStringLiteral("Vence el 5 de marzo • $1,500.75"));
    EXPECT_EQ(gym.displayRepresentation().image, QStringLiteral("repeat.circle"));

    // The name comes first, followed by fixed words for the kind of entity. An empty name keeps
    // its place in the list.
    EXPECT_EQ(EntityTexts::accountKeywords(QStringLiteral("Nómina")),
        (QStringList { QStringLiteral("Nómina"), QStringLiteral("Cofrelo"), QStringLiteral("Cuenta"), QStringLiteral("Finanzas") }));
    EXPECT_EQ(EntityTexts::objectiveKeywords(QString()),
        (QStringList { QString(), QStringLiteral("Cofrelo"), QStringLiteral("Objetivo"), QStringLiteral("Meta"), QStringLiteral("Ahorro") }));
}

using QueryTest = InquiryFixture;

// Suggestions and text search see only visible credit cards, while a lookup by id also returns a
// hidden one, so a card hidden after it was chosen can still be found.
TEST_F(QueryTest, CardsListVisibleOnesAndFindHiddenOnesById)
{
    FinanceAccount* oro = card(QStringLiteral("Tarjeta Oro"), 50000, 20);
    FinanceAccount* hidden = card(QStringLiteral("Guardada"), 1000, std::nullopt);
    hidden->isHidden = true;
    // Has neither name nor limit: it is still suggested, with only its cut day as subtitle, but no
    // search text may match it.
    FinanceAccount* blank = card(QString(), std::nullopt, 5);
    FinanceAccount* debit = account(QStringLiteral("Nómina"));
    account(QStringLiteral("Rara"))->typeRaw = QStringLiteral("Otra cosa"); // reads as cash
    expense(QStringLiteral("Súper"), 12345.67, june(1), oro);
    save();

    EXPECT_EQ(namesOf(CreditCardQuery::suggestedEntities(sharedStore)), (QStringList { QStringLiteral("Tarjeta Oro"), QString() }));
    EXPECT_EQ(CreditCardQuery::allEntities(sharedStore), CreditCardQuery::suggestedEntities(sharedStore));
    EXPECT_EQ(subtitlesOf(CreditCardQuery::suggestedEntities(sharedStore)),
        (QStringList { QStringLiteral("Disponible $37,654.33 • Corte: día 20"), QStringLiteral("Fecha de corte: día 5") }));
    // The ids are asked for as hidden, oro, oro, but the answer follows listing order and holds
    // each card once. The debit account and the unknown id are skipped without an error.
    EXPECT_EQ(namesOf(CreditCardQuery::entities(sharedStore, QList<QUuid> { hidden->id, oro->id, oro->id, debit->id, QUuid::createUuid() })),
        (QStringList { QStringLiteral("Tarjeta Oro"), QStringLiteral("Guardada") }));
    EXPECT_EQ(CreditCardQuery::entities(sharedStore, QList<QUuid> { blank->id }).first().paymentDay, std::nullopt);
    EXPECT_EQ(CreditCardQuery::defaultResult(sharedStore)->name, QStringLiteral("Tarjeta Oro"));

    struct Case {
        QString text;
        QStringList expected;
    };
    // The text is trimmed and compared without regard to case. A match works both ways: "oro" is
    // part of the card's name, and the longer sentence contains the whole name "tarjeta oro".
    // Blank text returns all the suggestions. Blank names need to be left out of the second way,
    // since an empty string is contained in every text.
    const Case cases[] = {
        { QStringLiteral("  ORO \n"), { QStringLiteral("Tarjeta Oro") } },
        { QStringLiteral("pagar mi tarjeta oro hoy"), { QStringLiteral("Tarjeta Oro") } },
        { QStringLiteral("   "), { QStringLiteral("Tarjeta Oro"), QString() } },
        { QStringLiteral("guardada"), {} }, // hidden cards are never matched
        { QStringLiteral("nomina"), {} }, // a debit account is no card; a blank name matches nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(CreditCardQuery::entities(sharedStore, c.text)), c.expected) << c.text.toStdString();
}

// Only expenses from this month up to today count, turned into pesos and matched by the category's
// name rather than by its record.
TEST_F(QueryTest, BudgetsCountTheMonthAsTheBudgetsScreenDoes)
{
    TransactionCategory* comida = category(QStringLiteral("Comida y Bebidas"));
    TransactionCategory* twin = category(QStringLiteral(" comida y bebidas ")); // the same key, another record
    TransactionCategory* casa = category(QStringLiteral("Casa"));
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AccountType::debit, QStringLiteral("USD"));
    auto* food = ctx().insert(new Budget(comida, 3000));
    // Two budgets may share a category; each one is listed and measures the same spending against
    // its own limit.
    auto* foodAgain = ctx().insert(new Budget(comida, 1000));
    auto* general = ctx().insert(new Budget(nullptr, 500));
    auto* home = ctx().insert(new Budget(casa, 2999.99));
    expense(QStringLiteral("Tacos"), 1000, june(2), pesos, comida);
    expense(QStringLiteral("Cena"), 10, june(3), dollars, twin); // 170 MXN, matched by name
    // Has no category, so it counts for the general budget alone: 500 - 80.5 = 419.50.
    expense(QStringLiteral("Café"), 80.5, june(4), pesos);
    expense(QStringLiteral("Mayo"), 999, day(2026, 5, 20), pesos, comida);
    expense(QStringLiteral("Mañana"), 50, june(20), pesos, comida); // not spent yet
    // Income is left out altogether and does not lower the spending; otherwise the food total
    // would be 770 instead of 1170.
    ctx().insert(new FinanceTransaction(QStringLiteral("Reembolso"), 400, june(5), TransactionType::income, comida, pesos));
    save();

    const QList<BudgetCategoryEntity> all = BudgetCategoryQuery::suggestedEntities(sharedStore, engine);
    EXPECT_EQ(namesOf(all), (QStringList { QStringLiteral("Comida y Bebidas"), QStringLiteral("Comida y Bebidas"), QStringLiteral("General"),
                                QStringLiteral("Casa") }));
    // Food spending is 1000 + 10 * 17 = 1170, which leaves 1830 of 3000 and is 170 over the limit
    // of 1000. Casa has no spending and keeps its full 2,999.99.
    EXPECT_EQ(subtitlesOf(all), (QStringList { QStringLiteral("Disponible: $1,830.00 de $3,000.00"), QStringLiteral("Excedido por $170.00"),
                                    QStringLiteral("Disponible: $419.50 de $500.00"), QStringLiteral("Disponible: $2,999.99 de $2,999.99") }));
    EXPECT_EQ(namesOf(BudgetCategoryQuery::entities(sharedStore, engine, QList<QUuid> { home->id, QUuid::createUuid(), general->id })),
        (QStringList { QStringLiteral("General"), QStringLiteral("Casa") }));
    EXPECT_TRUE(BudgetCategoryQuery::entities(sharedStore, engine, QList<QUuid> { QUuid::createUuid() }).isEmpty());
    // Both food budgets contain the word, so both are returned. The next line matches the other
    // way round, with the name "casa" inside the longer text.
    EXPECT_EQ(namesOf(BudgetCategoryQuery::entities(sharedStore, engine, QStringLiteral("  COMIDA "))).size(), 2);
    EXPECT_EQ(namesOf(BudgetCategoryQuery::entities(sharedStore, engine, QStringLiteral("gastos de casa"))), QStringList { QStringLiteral("Casa") });
    EXPECT_EQ(BudgetCategoryQuery::defaultResult(sharedStore, engine)->id, food->id);

    // The donation manager says the same of each budget.
    FinanceIntentDonationManager donations;
    // Gets every stored movement, including those of May and of 20 June, so the manager has to
    // apply the month and today's limit itself. The budgets go in listing order, because the texts
    // are compared one by one.
    donations.donateBudgets(engine, { food, foodAgain, general, home }, ctx().fetch<FinanceTransaction>());
    QStringList lines;
    for (const auto& d : donations.donations())
        lines.append(d.statusLine);
    EXPECT_EQ(lines, subtitlesOf(all));
}

TEST_F(QueryTest, ObjectivesAndEmptyStores)
{
    // Asked before anything is inserted: a store without records gives empty lists and no default,
    // not an error.
    EXPECT_TRUE(FinanceObjectiveQuery::suggestedEntities(sharedStore).isEmpty());
    EXPECT_FALSE(FinanceObjectiveQuery::defaultResult(sharedStore));
    EXPECT_FALSE(BudgetCategoryQuery::defaultResult(sharedStore, engine));
    EXPECT_FALSE(CreditCardQuery::defaultResult(sharedStore));
    EXPECT_FALSE(RecurringExpenseQuery::defaultResult(sharedStore));
    auto* viaje = ctx().insert(new FinanceObjective(QStringLiteral("Viaje a Japón"), 10000, 2500.75));
    auto* euros = ctx().insert(new FinanceObjective(QStringLiteral("Viaje"), 999.99, 0));
    euros->currencyCode = QStringLiteral("EUR");
    // Has no name, so it appears only when the search text is blank.
    ctx().insert(new FinanceObjective(QString(), 10, 20));
    save();
    // The euro objective is asked for first but comes second, as in the listing. Each amount keeps
    // its own currency and is not converted.
    EXPECT_EQ(subtitlesOf(FinanceObjectiveQuery::entities(sharedStore, QList<QUuid> { euros->id, viaje->id, QUuid::createUuid() })),
        (QStringList { QStringLiteral("Faltan $7,499.25 • Meta: $10,000.00 (MXN)"), QStringLiteral("Faltan €999.99 • Meta: €999.99 (EUR)") }));
    struct Case {
        QString text;
        QStringList expected;
    };
    // "viaje" is part of both names, so it finds both. "ahorro para viaje" contains the whole of
    // "Viaje" but not of "Viaje a Japón", so it finds only the shorter one. "japon" matches
    // because accents are ignored.
    const Case cases[] = {
        { QStringLiteral(" VIAJE "), { QStringLiteral("Viaje a Japón"), QStringLiteral("Viaje") } },
        { QStringLiteral("ahorro para viaje"), { QStringLiteral("Viaje") } },
        { QStringLiteral("japon"), { QStringLiteral("Viaje a Japón") } },
        { QStringLiteral(""), { QStringLiteral("Viaje a Japón"), QStringLiteral("Viaje"), QString() } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(FinanceObjectiveQuery::entities(sharedStore, c.text)), c.expected) << c.text.toStdString();

    // No store at all: empty lists, no default.
    FinanceContainerProvider readOnly(true);
    EXPECT_TRUE(FinanceObjectiveQuery::suggestedEntities(readOnly).isEmpty());
    EXPECT_TRUE(CreditCardQuery::entities(readOnly, QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(BudgetCategoryQuery::defaultResult(readOnly, engine));
    EXPECT_TRUE(RecurringExpenseQuery::suggestedEntities(readOnly).isEmpty());
}

// The records cover each reason to be listed or left out: due today, due later, beyond the window,
// paused, completed, ended, income, installments and forecasts.
TEST_F(QueryTest, RecurringSuggestionsComeSoonestFirstThenTheSteppedSeries)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    series(QStringLiteral("Renta"), 499.90, day(2026, 1, 15), RecurrenceFrequency::monthly, pesos); // due today
    series(QStringLiteral("Luz"), 300, day(2026, 5, 16), RecurrenceFrequency::monthly, pesos); // tomorrow
    // Counting by weeks from 1 June gives the 8th and then the 15th, which is today.
    series(QStringLiteral("Gimnasio Sur"), 100, day(2026, 6, 1), RecurrenceFrequency::weekly, pesos); // every Monday
    // Falls on 2, 9 and 16 June, so tomorrow. Its title equals the one above once trimmed and
    // lowercased, and only the sooner of the two is kept.
    series(QStringLiteral("  gimnasio sur "), 90, day(2026, 6, 2), RecurrenceFrequency::weekly, pesos); // a later twin title
    series(QStringLiteral("Seguro"), 1200, day(2026, 1, 1), RecurrenceFrequency::annual, pesos); // next January: fallback
    series(QStringLiteral("Pausado"), 50, june(1), RecurrenceFrequency::weekly, pesos)->isActive = false;
    series(QStringLiteral("Hecho"), 50, june(1), RecurrenceFrequency::weekly, pesos)->isCompleted = true;
    // The end date was yesterday, so this daily series is over, while the next one ends today and
    // still counts.
    series(QStringLiteral("Acabó"), 50, june(1), RecurrenceFrequency::daily, pesos)->endDate = june(14);
    series(QStringLiteral("Acaba hoy"), 70, june(1), RecurrenceFrequency::daily, pesos)->endDate = june(15);
    // Its type becomes income on the next line, and that alone keeps it off the list of expenses.
    FinanceTransaction* sueldo = series(QStringLiteral("Sueldo"), 9000, june(1), RecurrenceFrequency::biweekly, pesos);
    sueldo->setType(TransactionType::income);
    // Not a fixed series, but its three installments make it recurring: 1500 / 3 = 500 each, the
    // next one on 20 June. The purchase below has a single installment and is therefore left out.
    FinanceTransaction* tv = expense(QStringLiteral("Televisión"), 1500, day(2026, 5, 20), pesos);
    tv->installments = 3;
    FinanceTransaction* once = expense(QStringLiteral("Un pago"), 800, june(20), pesos);
    once->installments = 1;
    // A forecast without a date of its own; it does not appear among the suggestions.
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Súper"), 2000, TransactionType::expense, nullptr, pesos));
    save();

    // The entries with a coming occurrence stand first, ordered by day. Those found by stepping
    // are put after them and not merged by date, which is why Seguro, due in January, stands
    // before Acaba hoy, due today.
    const QList<RecurringExpenseEntity> all = RecurringExpenseQuery::suggestedEntities(sharedStore);
    QStringList lines;
    for (const RecurringExpenseEntity& e : all)
        lines.append(e.name + QStringLiteral(": ") + e.subtitleDetail.value_or(QString()));
    // The series ending today at noon has no occurrence left in the window: the stepped pass
    // lists it after the upcoming ones.
    EXPECT_EQ(lines, (QStringList { QStringLiteral("Renta: Vence hoy • $499.90"), QStringLiteral("Gimnasio Sur: Vence hoy • $100.00"),
                         QStringLiteral("Luz: Vence mañana • $300.00"), QStringLiteral("Televisión: Vence el 20 de junio (en 5 días) • $500.00"),
                         QStringLiteral("Seguro: Vence el 1 de enero • $1,200.00"), QStringLiteral("Acaba hoy: Vence hoy • $70.00") }))
        << lines.join(QLatin1Char('\n')).toStdString();
    const RecurringExpenseEntity& gym = all[1];
    // Here the field holds the amount of one charge. The donation manager instead turns a weekly
    // 100 into 433.33 a month.
    EXPECT_EQ(gym.estimatedMonthlyAmount, 100);
    EXPECT_EQ(gym.frequencyName, QStringLiteral("Semanal"));
    // The installment purchase is identified by its own transaction id, written as text.
    EXPECT_EQ(all[3].id, Text::uuidString(tv->id));
    EXPECT_EQ(RecurringExpenseQuery::defaultResult(sharedStore)->name, QStringLiteral("Renta"));

    // Text that is not a UUID is ignored, a repeated id gives one entity, and the answer follows
    // listing order: Renta before Luz, although Luz was asked for first.
    EXPECT_EQ(namesOf(RecurringExpenseQuery::entities(sharedStore, QStringList { all[2].id, QStringLiteral("no-es-id"), all[0].id, all[0].id })),
        (QStringList { QStringLiteral("Renta"), QStringLiteral("Luz") }));
    struct Case {
        QString text;
        QStringList expected;
    };
    // As with cards, blank text lists everything, and a sentence finds a series whose whole name
    // it contains, such as "renta" in "pago renta junio".
    const Case cases[] = {
        { QStringLiteral("   "), namesOf(all) },
        { QStringLiteral("MI GYM"), { QStringLiteral("Gimnasio Sur") } }, // the synonym finds the name
        { QStringLiteral("pago renta junio"), { QStringLiteral("Renta") } },
        { QStringLiteral("television"), { QStringLiteral("Televisión") } },
        { QStringLiteral("televisíon"), { QStringLiteral("Televisión") } }, // a misplaced accent is folded away
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(RecurringExpenseQuery::entities(sharedStore, c.text)), c.expected) << c.text.toStdString();
}

// Checks the first date on or after today that is reached by stepping from the start of a series.
TEST(RecurringStepping, MonthEndsAndSemiMonthlySteps)
{
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    // Builds a series with nothing but a first date and a frequency. Today is cut to the start of
    // the day, so an occurrence later the same day still counts as not yet past.
    const auto stepped = [](Date first, RecurrenceFrequency frequency, Date today) {
        FinanceTransaction series(QStringLiteral("S"), 10, first, TransactionType::expense);
        series.setRecurrenceFrequency(frequency);
        return RecurringExpenseQuery::nextSteppedDate(series, InquiryFixture::calendar().startOfDay(today));
    };
    // Midnight in 2026, so expected dates can be compared directly with results cut to the start
    // of the day.
    const auto d = [](int m, int day) { return InquiryFixture::day(2026, m, day, 0); };
    struct Case {
        Date first;
        RecurrenceFrequency frequency;
        Date today;
        Date expected;
    };
    // Semi-monthly steps go to the 15th and to the last day of the month: from 10 January they
    // reach 15 January, 31 January and 15 February. Monthly steps start from the previous date,
    // not from the first one, so 31 January leads to 28 February and then to 28 March and 28
    // April. A first date that is today is returned itself. Every three days from 1 June gives the
    // 4th, the 7th and the 10th.
    const Case cases[] = {
        { d(1, 10), RecurrenceFrequency::semiMonthly, d(1, 12), d(1, 15) },
        { d(1, 10), RecurrenceFrequency::semiMonthly, d(1, 20), d(1, 31) },
        { d(1, 10), RecurrenceFrequency::semiMonthly, d(2, 1), d(2, 15) },
        { d(1, 31), RecurrenceFrequency::monthly, d(3, 1), d(3, 28) }, // the clamped day carries on
        { d(1, 31), RecurrenceFrequency::monthly, d(4, 20), d(4, 28) },
        { d(1, 31), RecurrenceFrequency::monthly, d(1, 31), d(1, 31) },
        { d(6, 1), RecurrenceFrequency::customEvery(3, RecurrenceUnit::day), d(6, 8), d(6, 10) },
    };
    // The series starts at nine in the morning, so the result is cut back to midnight before
    // comparing. If no date is found, the empty one makes the check fail without stopping the
    // remaining cases.
    for (const Case& c : cases)
        EXPECT_EQ(InquiryFixture::calendar().startOfDay(stepped(InquiryFixture::calendar().settingTime(9, 0, 0, c.first), c.frequency, c.today).value_or(Date())),
            c.expected)
            << c.first.isoString().toStdString() << " → " << c.today.isoString().toStdString();
}

} // namespace
