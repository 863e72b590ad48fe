#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Assistant/AssistantContextSnapshots.h"
#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Assistant/FastActions/FastActionDeadline.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Assistant/FastActions/TypedSentences.h"
#include "Language/DayWords.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"

namespace {

using testing_support::TypedSentence;

QList<AIAccountDTO> sentenceAccounts(bool reversed)
{
    QList<AIAccountDTO> out;
    for (const auto& [name, type] : testing_support::typedSentenceAccounts) {
        AIAccountDTO a;
        a.name = QString::fromUtf8(name);
        a.type = QString::fromUtf8(type);
        out.append(a);
    }
    if (reversed)
        std::reverse(out.begin(), out.end());
    return out;
}

class FastActionSentences : public ::testing::Test {
protected:
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock { testing_support::typedSentencesNow(), QStringLiteral("America/Mexico_City") };
};

// Every sentence of the table, in the app's language, through the one reader and whatever the
// order of the accounts: kind, amount, currency, origin, destination, category, day and title.
TEST_F(FastActionSentences, EachSentenceReadsAsThePersonMeantIt)
{
    const QString today = Calendar::current().dayKey(Clock::now());
    for (const bool reversed : { false, true }) {
        const QList<AIAccountDTO> accounts = sentenceAccounts(reversed);
        for (const TypedSentence& c : testing_support::typedSentences) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), accounts, testing_support::typedSentenceCategoryDTOs(), {},
                MovementResolution::cashAccountName(accounts), today);
            ASSERT_TRUE(result && result->transactionProposal());
            const AIProposedTransaction& p = *result->transactionProposal();
            EXPECT_EQ(p.type.toStdString(), c.type);
            EXPECT_DOUBLE_EQ(p.amount, c.amount);
            EXPECT_EQ(p.currency.value_or(QString()).toStdString(), c.currency.value_or(""));
            const auto resolved = [&](const std::optional<QString>& name) {
                return name ? FastActionParser::accountNamed(*name, accounts).value_or(QString()).toStdString() : std::string();
            };
            EXPECT_EQ(resolved(p.accountName), c.origin);
            EXPECT_EQ(resolved(p.destinationAccountName), c.destination.value_or(""));
            EXPECT_EQ(p.categoryName.value_or(QString()).toStdString(), c.category.value_or(""));
            EXPECT_EQ(p.date.toStdString(), c.day);
            EXPECT_EQ(p.title.toStdString(), c.title);
            EXPECT_EQ(p.recurrenceFrequency.value_or(QString()).toStdString(), c.frequency);
            EXPECT_EQ(p.isFixed.value_or(false), *c.frequency != 0);
            EXPECT_EQ(p.installments.value_or(1), c.installments);
            // A kind no word tells, or a span of days, is asked, never proposed as it stands; the
            // question names the amount in the currency typed.
            EXPECT_EQ(result->asksForDetails, testing_support::asksFirst(c));
            // Only the kind alone or a day of a span is left to the editor to ask.
            EXPECT_EQ(result->asksForDetails && result->question != FastActionResult::Question::other, testing_support::editorAsks(c));
            EXPECT_TRUE(result->confirmationText.contains(FastActionText::currencyText(c.amount, QString::fromUtf8(c.currency.value_or("MXN")))))
                << result->confirmationText.toStdString();
        }
    }
}

QList<AIObjectiveDTO> sentenceObjectives(bool reversed)
{
    QList<AIObjectiveDTO> out;
    for (const testing_support::TypedObjective& o : testing_support::typedSentenceObjectives) {
        AIObjectiveDTO d;
        d.title = QString::fromUtf8(o.title);
        d.targetAmount = o.target;
        d.currentAmount = o.saved;
        out.append(d);
    }
    if (reversed)
        std::reverse(out.begin(), out.end());
    return out;
}

// Money put into an objective of the person's is a contribution to it, found by its whole name
// (any case, no accents, the longest name first, whatever the order), with the amount typed and
// not the name's figures; near sentences add to none.
TEST_F(FastActionSentences, MoneyPutIntoAnObjectiveIsAContributionToIt)
{
    for (const bool reversed : { false, true }) {
        const QList<AIObjectiveDTO> objectives = sentenceObjectives(reversed);
        for (const testing_support::TypedContribution& c : testing_support::typedContributions) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), sentenceAccounts(reversed), testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"), QStringLiteral("MXN"), objectives);
            ASSERT_TRUE(result);
            const auto* goal = std::get_if<AIProposedGoal>(&result->proposal);
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->title.toStdString(), c.objective);
            ASSERT_TRUE(goal->contribution);
            EXPECT_DOUBLE_EQ(*goal->contribution, c.amount);
            EXPECT_FALSE(result->asksForDetails);
        }
        appLanguage.setLanguage(AppLanguage::Spanish);
        for (const char* text : testing_support::typedNoContributions) {
            SCOPED_TRACE(text);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(text), sentenceAccounts(reversed), testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"), QStringLiteral("MXN"), objectives);
            const auto* goal = result ? std::get_if<AIProposedGoal>(&result->proposal) : nullptr;
            EXPECT_FALSE(goal && goal->contribution);
        }
        // A word two objectives share asks which one, naming both, and proposes nothing.
        for (const auto& [text, english] : testing_support::typedContributionQuestions) {
            SCOPED_TRACE(text);
            appLanguage.setLanguage(english ? AppLanguage::English : AppLanguage::Spanish);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(text), sentenceAccounts(reversed), testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"), QStringLiteral("MXN"), objectives);
            ASSERT_TRUE(result);
            EXPECT_TRUE(result->asksForDetails);
            EXPECT_TRUE(result->confirmationText.contains(QStringLiteral("Laptop 2027")) && result->confirmationText.contains(QStringLiteral("Laptop gamer")))
                << result->confirmationText.toStdString();
            EXPECT_TRUE(FinanceAIParser::parseAllProposals(result->formattedReply()).proposals.isEmpty());
        }
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
}

// A paying verb naming one of the person's credit cards, in either language and whatever the
// order of the accounts: a transfer into that card of the amount typed or its statement due, from
// the account named or none (the person chooses), travelling in the reply as it reads; several
// cards the words fit, or nothing due and no amount, are asked and propose nothing; a card that
// paid for something is no card payment.
TEST_F(FastActionSentences, APayingVerbNamingACardProposesThatCardsPayment)
{
    for (const bool reversed : { false, true }) {
        QList<AIAccountDTO> accounts = sentenceAccounts(reversed);
        for (AIAccountDTO& a : accounts)
            if (a.type == QStringLiteral("Tarjeta de Crédito"))
                a.pagoExigible = a.name == QLatin1String("Tarjeta Oro") ? testing_support::typedCardDue : 0;
        QList<AIAccountDTO> oneCard = accounts;
        oneCard.removeIf([](const AIAccountDTO& a) { return a.name == QLatin1String("Tarjeta Azul"); });
        for (const testing_support::TypedCardPayment& c : testing_support::typedCardPayments) {
            SCOPED_TRACE(std::string(c.input) + (c.oneCard ? " (one card)" : "") + (reversed ? " (list reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), c.oneCard ? oneCard : accounts,
                testing_support::typedSentenceCategoryDTOs(), {}, QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->asksForDetails, !*c.card) << result->confirmationText.toStdString();
            if (!*c.card) {
                EXPECT_TRUE(FinanceAIParser::parseAllProposals(result->formattedReply()).proposals.isEmpty());
                continue;
            }
            const AIProposedTransaction* p = result->transactionProposal();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->type, QStringLiteral("Transferencia"));
            EXPECT_EQ(p->destinationAccountName.value_or(QString()).toStdString(), c.card);
            EXPECT_EQ(p->accountName.value_or(QString()).toStdString(), c.origin);
            EXPECT_DOUBLE_EQ(p->amount, c.amount);
            EXPECT_EQ(p->title.toStdString(), std::string("Pago ") + c.card);
            EXPECT_EQ(p->date.toStdString(), c.day);
            EXPECT_FALSE(p->seriesId);
            const auto decoded = FinanceAIParser::parseAllProposals(result->formattedReply()).proposals;
            ASSERT_EQ(decoded.transactions.size(), 1);
            EXPECT_EQ(decoded.transactions.first().destinationAccountName, p->destinationAccountName);
            EXPECT_DOUBLE_EQ(decoded.transactions.first().amount, c.amount);
        }
        appLanguage.setLanguage(AppLanguage::Spanish);
        for (const char* text : testing_support::typedNoCardPayments) {
            SCOPED_TRACE(text);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(text), accounts, testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"));
            const AIProposedTransaction* p = result ? result->transactionProposal() : nullptr;
            EXPECT_FALSE(p && p->type == QLatin1String("Transferencia")) << p->destinationAccountName.value_or(QString()).toStdString();
            EXPECT_FALSE(result && result->confirmationText.contains(QStringLiteral("tarjetas de crédito")));
        }
        // Without a card kept, paying "the card" is answered as such and proposes nothing.
        QList<AIAccountDTO> noCard = accounts;
        noCard.removeIf([](const AIAccountDTO& a) { return a.pagoExigible.has_value(); });
        for (const char* text : { "pagué la tarjeta", "paid my credit card", "pagué 500 de la tarjeta de crédito" }) {
            SCOPED_TRACE(text);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(text), noCard, testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"));
            ASSERT_TRUE(result);
            EXPECT_TRUE(result->asksForDetails);
            EXPECT_TRUE(FinanceAIParser::parseAllProposals(result->formattedReply()).proposals.isEmpty());
        }
    }
}

// A payment of one of the person's series, in either language, whatever the order of the
// accounts and series: its waiting occurrence (overdue, or due within the week) is proposed with
// the series' account and the amount typed or its own; two series the words fit equally, or one
// with nothing waiting and no amount, are asked about and propose nothing; with an amount typed
// and nothing waiting it is a movement of its own. A question about a series stays a question.
TEST_F(FastActionSentences, APaymentOfASeriesConfirmsItsWaitingOccurrence)
{
    std::vector<std::unique_ptr<FinanceAccount>> accountRecords;
    for (const auto& [name, type] : testing_support::typedSentenceAccounts)
        accountRecords.emplace_back(new FinanceAccount(QString::fromUtf8(name), *AccountType::fromRawValue(QString::fromUtf8(type)), 1000));
    const auto account = [&](const QString& name) {
        for (const auto& a : accountRecords)
            if (QString(a->name) == name)
                return a.get();
        return static_cast<FinanceAccount*>(nullptr);
    };
    std::vector<std::unique_ptr<FinanceTransaction>> seriesRecords;
    QList<FinanceTransaction*> movements;
    for (const testing_support::TypedSeries& s : testing_support::typedSentenceSeries) {
        seriesRecords.emplace_back(testing_support::typedSeriesRecord(s, account));
        movements.append(seriesRecords.back().get());
    }
    for (const bool reversed : { false, true }) {
        QList<AISeriesDTO> series = AssistantContextSnapshots::series(movements);
        ASSERT_EQ(series.size(), std::ssize(testing_support::typedSentenceSeries));
        if (reversed)
            std::reverse(series.begin(), series.end());
        for (const testing_support::TypedSeriesPayment& c : testing_support::typedSeriesPayments) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (lists reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), sentenceAccounts(reversed), testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"), QStringLiteral("MXN"), {}, series);
            ASSERT_TRUE(result);
            const AIProposedTransaction* p = result->transactionProposal();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(result->asksForDetails, c.asks);
            if (c.asks) {
                EXPECT_TRUE(FinanceAIParser::parseAllProposals(result->formattedReply()).proposals.isEmpty());
                continue;
            }
            EXPECT_DOUBLE_EQ(p->amount, c.amount);
            if (!*c.series) {
                EXPECT_FALSE(p->seriesId);
                EXPECT_EQ(p->type, QStringLiteral("Gasto"));
                continue;
            }
            const auto named = std::find_if(seriesRecords.cbegin(), seriesRecords.cend(),
                [&](const auto& t) { return QString(t->title) == QString::fromUtf8(c.series); });
            ASSERT_NE(named, seriesRecords.cend());
            EXPECT_EQ(p->seriesId.value_or(QString()), Text::uuidString((*named)->id));
            EXPECT_EQ(p->title.toStdString(), c.series);
            EXPECT_EQ(p->occurrenceDate.value_or(QString()).toStdString(), c.occurrence);
            EXPECT_EQ(p->date.toStdString(), testing_support::typedPaymentDay(c));
            EXPECT_EQ(p->accountName, std::optional<QString>((*named)->account->name));
            EXPECT_EQ(p->type, QStringLiteral("Gasto"));
            // The proposal travels in the reply and reads back the same.
            const auto decoded = FinanceAIParser::parseAllProposals(result->formattedReply()).proposals;
            ASSERT_EQ(decoded.transactions.size(), 1);
            EXPECT_EQ(decoded.transactions.first().seriesId, p->seriesId);
            EXPECT_EQ(decoded.transactions.first().occurrenceDate, p->occurrenceDate);
        }
        appLanguage.setLanguage(AppLanguage::Spanish);
        for (const char* text : { "¿cuánto pagué de renta?", "tengo que pagar la renta", "pagué 300 en el súper" }) {
            SCOPED_TRACE(text);
            const auto result = FastActionParser::tryParse(QString::fromUtf8(text), sentenceAccounts(reversed), testing_support::typedSentenceCategoryDTOs(), {},
                QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"), QStringLiteral("MXN"), {}, series);
            const AIProposedTransaction* p = result ? result->transactionProposal() : nullptr;
            EXPECT_FALSE(p && p->seriesId);
        }
    }
}

// The accounts' names never choose a recogniser: "Ahorro", "Mis Metas" and "Fondo Presupuesto"
// hold the objective and budget keywords.
TEST_F(FastActionSentences, NoAccountNameChoosesTheKindOfRecord)
{
    appLanguage.setLanguage(AppLanguage::Spanish);
    for (const char* text : { "mandé 250 de ahorro para efectivo", "pasé 300 de Gastos a Mis Metas", "transferí 1000 de fondo presupuesto a ahorro" }) {
        SCOPED_TRACE(text);
        const auto result = FastActionParser::tryParse(QString::fromUtf8(text), sentenceAccounts(false), testing_support::typedSentenceCategoryDTOs(), {},
            QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->transactionProposal());
        EXPECT_FALSE(result->confirmationText.contains(QStringLiteral("meta de ahorro")));
    }
    // Without such accounts the same words still create an objective.
    const auto goal = FastActionParser::tryParse(QStringLiteral("ahorro para un viaje de 5000"), {}, {}, {}, QStringLiteral("Efectivo"),
        QStringLiteral("2027-01-06"));
    ASSERT_TRUE(goal);
    EXPECT_TRUE(std::holds_alternative<AIProposedGoal>(goal->proposal));
}

// A word of a known topic tells the kind of movement even when the person keeps no category of
// that topic; only words of no topic leave the kind to the person.
TEST_F(FastActionSentences, ATopicsWordTellsTheKindWithoutItsCategory)
{
    appLanguage.setLanguage(AppLanguage::Spanish);
    const QList<AICategoryDTO> onlyTransport { { QStringLiteral("Transporte"), QStringLiteral("Gasto") } };
    struct Case {
        const char* text;
        const char* type;
    };
    for (const Case& c : { Case { "café 40 en efectivo", "Gasto" }, Case { "pizza 120", "Gasto" }, Case { "farmacia 85", "Gasto" },
             Case { "luz 300", "Gasto" }, Case { "quincena 8000", "Ingreso" }, Case { "25 libros", "" } }) {
        SCOPED_TRACE(c.text);
        for (const QList<AICategoryDTO>& categories : { onlyTransport, QList<AICategoryDTO> {} }) {
            const auto result = FastActionParser::tryParse(
                QString::fromUtf8(c.text), sentenceAccounts(false), categories, {}, QStringLiteral("Efectivo"), QStringLiteral("2027-01-06"));
            ASSERT_TRUE(result);
            ASSERT_TRUE(result->transactionProposal());
            EXPECT_EQ(result->transactionProposal()->type, QString::fromUtf8(c.type));
        }
    }
}

// Questions in either language are left to the assistant, figures or not.
TEST_F(FastActionSentences, QuestionsInEitherLanguageAreNoOrders)
{
    for (const char* text : { "how much is 20 usd in pesos", "What did I spend on uber", "can i spend 500 this week", "¿cuánto gasté ayer?",
             "cuanto me queda de 3000", "Tell me my balance of 2026" }) {
        EXPECT_TRUE(FastActionParser::readsAsQuestion(QString::fromUtf8(text), sentenceAccounts(false))) << text;
        EXPECT_FALSE(FastActionParser::tryParse(QString::fromUtf8(text), sentenceAccounts(false), testing_support::typedSentenceCategoryDTOs(), {},
            QStringLiteral("Efectivo"), QStringLiteral("2027-01-06")))
            << text;
    }
    for (const char* text : { "spent 12 usd on uber", "whatsapp 50", "somewhere 20 comida" })
        EXPECT_FALSE(FastActionParser::readsAsQuestion(QString::fromUtf8(text), sentenceAccounts(false))) << text;
}

// Day words by the calendar's own names in both languages; the latest such day not after today,
// and for a day something is due the earliest not before today.
TEST_F(FastActionSentences, DayWordsNameTheLatestDayNotAfterToday)
{
    const Calendar calendar = Calendar::current();
    for (const testing_support::TypedDay& c : testing_support::typedDays) {
        for (const DayWords::Side side : { DayWords::Side::past, DayWords::Side::ahead }) {
            const bool ahead = side == DayWords::Side::ahead;
            SCOPED_TRACE(std::string(c.text) + (ahead ? " (due)" : ""));
            const QString text = QString::fromUtf8(c.text);
            const std::optional<const char*>& day = ahead ? c.due : c.past;
            const auto found = DayWords::find(text, Clock::now(), calendar, side);
            ASSERT_EQ(found.has_value(), day.has_value());
            if (!found)
                continue;
            EXPECT_EQ(calendar.dayKey(found->day).toStdString(), *day);
            EXPECT_EQ(text.mid(found->start, found->length).toStdString(), c.words);
            EXPECT_FALSE(found->period);
        }
    }
}

// A span of days is read alike in an order and in a question: the order's day is its first,
// left to the person; the question counts every day of it. A "quincena" is the first or the
// second half of a month.
TEST_F(FastActionSentences, ASpanOfDaysReadsAlikeInAnOrderAndInAQuestion)
{
    const Calendar calendar = Calendar::current();
    const auto expectSpan = [&](const QString& words, const char* first, const char* end) {
        for (const QString& text : { words, QStringLiteral("gaste 520 en despensa ") + words, QStringLiteral("¿cuanto gaste ") + words + u'?' }) {
            SCOPED_TRACE(text.toStdString());
            const auto found = DayWords::find(text, Clock::now(), calendar);
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->period);
            EXPECT_EQ(calendar.dayKey(found->day).toStdString(), first);
            EXPECT_EQ(text.mid(found->start, found->length), words);
            const auto span = DayWords::findSpan(text, Clock::now(), calendar);
            ASSERT_TRUE(span);
            EXPECT_EQ(calendar.dayKey(span->first).toStdString(), first);
            EXPECT_EQ(calendar.dayKey(span->end).toStdString(), end);
            EXPECT_EQ(text.mid(span->start, span->length), words);
        }
    };
    for (const testing_support::TypedSpan& c : testing_support::typedSpans)
        expectSpan(QString::fromUtf8(c.text), c.first, c.end);
    // A span named beside a day is the question's.
    const auto month = DayWords::findSpan(QStringLiteral("¿cuanto gaste este mes hasta hoy?"), Clock::now(), calendar);
    ASSERT_TRUE(month);
    EXPECT_EQ(calendar.dayKey(month->first).toStdString(), "2027-01-01");
    EXPECT_EQ(calendar.dayKey(month->end).toStdString(), "2027-02-01");
    // In a month's second half.
    const testing_support::PinnedClock late { testing_support::mexicoCity(2027, 1, 20), QStringLiteral("America/Mexico_City") };
    expectSpan(QStringLiteral("la quincena pasada"), "2027-01-01", "2027-01-16");
    expectSpan(QStringLiteral("esta quincena"), "2027-01-16", "2027-02-01");
    // A single day is a span of one.
    const auto day = DayWords::findSpan(QStringLiteral("¿cuanto gaste hace 2 dias?"), Clock::now(), calendar);
    ASSERT_TRUE(day);
    EXPECT_EQ(calendar.dayKey(day->first).toStdString(), "2027-01-18");
    EXPECT_EQ(calendar.dayKey(day->end).toStdString(), "2027-01-19");
}

// A deadline typed on the home bar and one a model writes in the chat name the same day: the
// objective parser reads the words after "para", "antes de" or "by" as every due day is read.
TEST_F(FastActionSentences, ADeadlineTypedMeansTheDueDayTheChatReads)
{
    for (const testing_support::TypedDueDay& c : testing_support::typedDueDays) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const std::optional<Date> due = MovementResolution::dueDay(text);
        ASSERT_EQ(due.has_value(), c.due.has_value());
        if (due) {
            EXPECT_EQ(Calendar::current().dayKey(*due).toStdString(), *c.due);
        }
        for (const char* before : { "meta de 5000 para ", "ahorrar 5000 antes de ", "save 5000 by " }) {
            SCOPED_TRACE(before);
            const FastActionParser::Deadline d = FastActionParser::parseDeadline(QString::fromUtf8(before) + text);
            EXPECT_EQ(d.deadlineStr, c.due ? std::optional(QString::fromUtf8(*c.due)) : std::nullopt);
        }
    }
}

// A kind of account over smaller stores: the one account of that kind takes it, never an
// account of another kind that a word of it names ("tarjeta" in "Tarjeta Oro"); several, or a
// kind the person keeps none of, are asked by naming the accounts that fit. Money someone paid
// in lands in the one debit or digital account, else it is asked; never in cash unasked.
TEST_F(FastActionSentences, AKindOfAccountIsTheOneAccountOfThatKindOrIsAsked)
{
    const auto store = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
        QList<AIAccountDTO> out;
        for (const auto& [name, type] : rows) {
            AIAccountDTO a;
            a.name = QString::fromUtf8(name);
            a.type = QString::fromUtf8(type);
            out.append(a);
        }
        return out;
    };
    const QList<AIAccountDTO> oneDebit = store({ { "Puntos", "Cashback / Recompensas" }, { "Efectivo", "Efectivo" },
        { "Tarjeta Oro", "Tarjeta de Crédito" }, { "Nómina", "Tarjeta de Débito" } });
    const QList<AIAccountDTO> noDebit
        = store({ { "Efectivo", "Efectivo" }, { "Tarjeta Oro", "Tarjeta de Crédito" }, { "Mis Metas", "Cuenta Digital" } });
    const QList<AIAccountDTO> debitAndDigital
        = store({ { "Efectivo", "Efectivo" }, { "Nómina", "Tarjeta de Débito" }, { "Mis Metas", "Cuenta Digital" } });
    const QList<AIAccountDTO> twoFunds
        = store({ { "Efectivo", "Efectivo" }, { "Fondo Casa", "Tarjeta de Débito" }, { "Fondo Viaje", "Cuenta Digital" } });
    struct Case {
        const QList<AIAccountDTO>* accounts;
        const char* input;
        bool english;
        const char* type;
        // Empty when it is asked.
        const char* origin;
        const char* destination;
        const char* title;
        // The accounts the question names, in store order.
        QStringList asked;
    };
    const Case cases[] = {
        { &oneDebit, "pagué 95 de papelería con tarjeta de débito", false, "Gasto", "Nómina", "", "Papelería", {} },
        { &oneDebit, "pagué 95 de papelería con la tarjeta de crédito", false, "Gasto", "Tarjeta Oro", "", "Papelería", {} },
        { &oneDebit, "compré pan por 40 del débito", false, "Gasto", "Nómina", "", "Pan", {} },
        { &oneDebit, "paid 45 for lunch with my debit card", true, "Gasto", "Nómina", "", "Lunch", {} },
        { &oneDebit, "pasé 300 de la tarjeta de débito a Efectivo", false, "Transferencia", "Nómina", "Efectivo", "Transferencia", {} },
        { &oneDebit, "saqué 200 del banco", false, "Transferencia", "Nómina", "Efectivo", "Transferencia", {} },
        // A word of one account's name is that account.
        { &oneDebit, "pagué 50 de uber con la tarjeta", false, "Gasto", "Tarjeta Oro", "", "Uber", {} },
        { &oneDebit, "me depositaron 2.000", false, "Ingreso", "Nómina", "", "Ingreso", {} },
        { &oneDebit, "me transfirieron 800 del aguinaldo", false, "Ingreso", "Nómina", "", "Aguinaldo", {} },
        { &oneDebit, "someone deposited 500", true, "Ingreso", "Nómina", "", "Income", {} },
        { &noDebit, "gasté 50 en café con débito", false, "Gasto", "", "", "Café", { "Efectivo", "Tarjeta Oro", "Mis Metas" } },
        { &noDebit, "me depositaron 2.000", false, "Ingreso", "Mis Metas", "", "Ingreso", {} },
        { &debitAndDigital, "me depositaron 2.000", false, "Ingreso", "", "", "Ingreso", { "Nómina", "Mis Metas" } },
        { &debitAndDigital, "got a deposit of 300", true, "Ingreso", "", "", "Income", { "Nómina", "Mis Metas" } },
        { &debitAndDigital, "deposité 500 en la cuenta bancaria", false, "Transferencia", "", "", "Transferencia", { "Nómina", "Mis Metas" } },
        // A word two names hold, after "del", is asked too.
        { &twoFunds, "pasé 300 del fondo a Efectivo", false, "Transferencia", "", "Efectivo", "Transferencia", { "Fondo Casa", "Fondo Viaje" } },
        { &twoFunds, "saqué 200 del fondo", false, "Transferencia", "", "Efectivo", "Transferencia", { "Fondo Casa", "Fondo Viaje" } },
        { &twoFunds, "me depositaron 900 en el fondo", false, "Ingreso", "", "", "Ingreso", { "Fondo Casa", "Fondo Viaje" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        const QList<AIAccountDTO>& accounts = *c.accounts;
        const auto result = FastActionParser::tryParse(QString::fromUtf8(c.input), accounts, testing_support::typedSentenceCategoryDTOs(), {},
            MovementResolution::cashAccountName(accounts), QStringLiteral("2027-01-06"));
        ASSERT_TRUE(result && result->transactionProposal());
        const AIProposedTransaction& p = *result->transactionProposal();
        EXPECT_EQ(p.type.toStdString(), c.type);
        EXPECT_EQ(p.title.toStdString(), c.title);
        const auto resolved = [&](const std::optional<QString>& name) {
            return name ? FastActionParser::accountNamed(*name, accounts).value_or(QString()).toStdString() : std::string();
        };
        EXPECT_EQ(resolved(p.accountName), c.origin);
        EXPECT_EQ(resolved(p.destinationAccountName), c.destination);
        EXPECT_EQ(result->asksForDetails, !c.asked.isEmpty());
        const QString text = result->confirmationText;
        if (!c.asked.isEmpty()) {
            EXPECT_TRUE(text.contains(c.asked.join(QStringLiteral(", ")) + QLatin1Char('?'))) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.origin))) << text.toStdString();
        }
    }
    appLanguage.setLanguage(AppLanguage::Spanish);
    // The income's title is its kind's own word: it is not said twice.
    const auto deposit = FastActionParser::tryParse(QStringLiteral("me depositaron 2.000"), oneDebit, {}, {},
        MovementResolution::cashAccountName(oneDebit), QStringLiteral("2027-01-06"));
    ASSERT_TRUE(deposit);
    EXPECT_EQ(deposit->confirmationText,
        QStringLiteral("Preparé el ingreso por %1 en Nómina. Aún no está registrado: confírmalo para registrarlo.")
            .arg(FastActionText::currencyText(2000, QStringLiteral("MXN"))));
    // Each question asks on the side the money moved.
    const struct {
        const char* input;
        const char* question;
    } questions[] = {
        { "me depositaron 2.000", "¿En qué cuenta recibiste %1: Nómina, Mis Metas? Dímelo con su nombre." },
        { "deposité 2.000 en la cuenta bancaria", "¿En qué cuenta depositaste %1: Nómina, Mis Metas? Dímelo con su nombre." },
        { "saqué 2.000 del banco", "¿Desde qué cuenta fue la transferencia de %1: Nómina, Mis Metas? Dímelo con su nombre." },
        { "pagué 2.000 con la cuenta bancaria", "¿Con qué cuenta pagaste %1: Nómina, Mis Metas? Dímelo con su nombre." },
        { "pagué 2.000 de renta con la cuenta bancaria", "¿Con qué cuenta fue Renta por %1: Nómina, Mis Metas? Dímelo con su nombre." },
    };
    for (const auto& q : questions) {
        const auto asked = FastActionParser::tryParse(QString::fromUtf8(q.input), debitAndDigital, {}, {},
            MovementResolution::cashAccountName(debitAndDigital), QStringLiteral("2027-01-06"));
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->confirmationText, QString::fromUtf8(q.question).arg(FastActionText::currencyText(2000, QStringLiteral("MXN"))));
    }
}

// The resolver reads a kind of account given as a name (a model's "Tarjeta de Débito") as the one
// account of that kind, or none when several fit; never an account of another kind.
TEST(FastActionAccountNames, AKindGivenAsANameIsTheOneAccountOfThatKind)
{
    const auto account = [](const char* name, const char* type) {
        AIAccountDTO a;
        a.name = QString::fromUtf8(name);
        a.type = QString::fromUtf8(type);
        return a;
    };
    QList<AIAccountDTO> accounts = { account("Efectivo", "Efectivo"), account("Tarjeta Oro", "Tarjeta de Crédito"),
        account("Nómina", "Tarjeta de Débito") };
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("Tarjeta de Débito"), accounts), QStringLiteral("Nómina"));
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("debit card"), accounts), QStringLiteral("Nómina"));
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("TDC"), accounts), QStringLiteral("Tarjeta Oro"));
    accounts.append(account("Ahorro", "Tarjeta de Débito"));
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("tarjeta de débito"), accounts), std::nullopt);
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("cuenta bancaria"), accounts), std::nullopt);
    EXPECT_EQ(FastActionParser::accountNamed(QStringLiteral("Ahorro"), accounts), QStringLiteral("Ahorro"));
}

} // namespace
