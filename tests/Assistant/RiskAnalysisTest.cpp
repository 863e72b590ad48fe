/*
 * Checks the financial risk rules: which alerts come out of a given set of accounts, movements and
 * figures, in what order, and with what arguments and wording. The fixture tests fill one input
 * and one set of stub figures, run the analysis, change a value and run it again, so state carries
 * from step to step within a test. The word and template tests need no such state and call the
 * static helpers directly. The last test leaves the stub aside and compares the real figures
 * provider with the engine's own balance and debt functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QRegularExpression>

#include "Assistant/LiquidityAlert.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineFixture.h"
#include "Engine/FinanceBalances.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/TextLookup.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using Arg = LiquidityAlertArgument;
using testing_support::FormatLocale;

// Engine figures set by the test: balances and debts per account, one recurring summary, a
// rate of 20 from USD to MXN, and the occurrence dates the timing rule asked about.
class StubFigures : public RiskFigures {
public:
    // An account with no entry reads as 0, because QHash::value returns a default double for an
    // unknown id.
    double balance(FinanceAccount& a) const override { return balances.value(a.id); }
    double cardDebt(FinanceAccount& c) const override { return debts.value(c.id); }
    // Falls back to the full debt when no cut-off figure is set. A test that wants nothing due
    // must therefore insert an explicit 0, or the whole debt counts as due.
    double cardDebtAtCutoff(FinanceAccount& c) const override { return cutoffDebts.value(c.id, debts.value(c.id)); }
    // The flag is ignored and the same summary comes back either way, so whatever depends on it
    // has to be decided by the rules themselves.
    RecurringCalculationSummary recurringSummary(bool) const override { return summary; }
    // Notes the question before answering, so a test can see which date the rule worked out for a
    // series. Series are told apart by title alone, so titles within a test must differ.
    bool countsOccurrence(FinanceTransaction& series, Date date) const override
    {
        asked.append({ series.title, date });
        return !alreadyConfirmed.contains(series.title);
    }
    // Knows one pair of currencies: 100 USD become 2000 MXN, and any source other than USD is
    // divided by 20. A third currency would give a meaningless figure.
    double convert(double amount, const QString& from, const QString& to) const override
    {
        if (from == to)
            return amount;
        return from == QLatin1String("USD") ? amount * 20 : amount / 20;
    }

    QHash<QUuid, double> balances;
    QHash<QUuid, double> debts;
    QHash<QUuid, double> cutoffDebts;
    RecurringCalculationSummary summary;
    QSet<QString> alreadyConfirmed;
    // Mutable because countsOccurrence is const yet has to record its calls. It is never cleared,
    // so several runs in one test add up here.
    mutable QList<std::pair<QString, Date>> asked;
};

// Gives each test a fresh input and fresh figures around a fixed moment. The input holds raw
// pointers, while the records behind them belong to the owned list.
class RiskAnalysisTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The moment is noon on 15 June 2026, Mexico City time; day counts in the tests start from it
    // unless a test moves it. The calendar member is declared before the input, so it is ready
    // when the dates here are built.
    RiskAnalysisTest() : cal(QStringLiteral("America/Mexico_City"))
    {
        in.now = at(2026, 6, 15, 12);
        in.calendar = cal;
        in.baseCurrency = QStringLiteral("MXN");
        // One one-off expense: something to analyse.
        in.transactions.append(own(new FinanceTransaction(QStringLiteral("Café"), 50, at(2026, 6, 1), TransactionType::expense)));
    }
    // The masking hook outlives the fixture, so it is cleared here as well. This also covers a
    // test that stops early at a failed ASSERT before its own reset.
    ~RiskAnalysisTest() override { Currency::setPrivacyMaskingHook({}); }

    // Takes ownership of a new record and hands back the raw pointer, which stays valid until the
    // fixture goes. Taking a record out of the input does not delete it.
    template<class T>
    T* own(T* record)
    {
        owned.emplace_back(record);
        return record;
    }
    // The result is dereferenced without a check, so pass only dates and hours that exist in this
    // calendar.
    Date at(int y, int m, int d, int h = 0) const { return *cal.date(y, m, d, h); }
    // The balance is in the account's own currency, not the base one. The name is numbered by the
    // accounts already present, so the first is number 0.
    FinanceAccount* account(AccountType type, double balance, const QString& currency = QStringLiteral("MXN"))
    {
        auto* a = own(new FinanceAccount(QStringLiteral("Cuenta %1").arg(in.accounts.size()), type));
        a->currencyCode = currency;
        figures.balances.insert(a->id, balance);
        in.accounts.append(a);
        return a;
    }
    // The debt is given as a positive amount owed. The card goes to the end of the input's
    // accounts, which lets callers reach it through last().
    FinanceAccount* card(const QString& name, double debt, std::optional<double> limit, std::optional<int> paymentDay = std::nullopt)
    {
        auto* c = own(new FinanceAccount(name, AccountType::credit));
        c->creditLimit = limit;
        c->paymentDay = paymentDay;
        figures.debts.insert(c->id, debt);
        in.accounts.append(c);
        return c;
    }
    // Nothing is cached here: each call analyses the input and figures as they stand, which is
    // what lets a test change one value and ask again.
    QList<LiquidityAlert> run() const { return FinancialRiskAnalysisEngine::analyzeAllRisks(in, figures); }
    // Keeps the order of the alerts, so comparing with a list checks the sorting as well as the
    // set of rules that fired.
    QStringList keys() const
    {
        QStringList out;
        for (const LiquidityAlert& a : run())
            out << a.templateKey;
        return out;
    }

    Calendar cal;
    testing_support::PinnedClock clock;
    // Declared before the input and the figures, so it is destroyed after them and their raw
    // pointers never outlive the records.
    std::vector<std::unique_ptr<PersistentModel>> owned;
    FinancialRiskAnalysisEngine::Input in;
    StubFigures figures;
};

} // namespace

// The first run has a movement but no account, and gives nothing. The second has an account and a
// monthly expense but no movement, and a debt too small to count, so it gives nothing either.
TEST_F(RiskAnalysisTest, NothingWithoutAccountsOrWithoutAnythingToAnalyse)
{
    EXPECT_TRUE(run().isEmpty());
    account(AccountType::debit, 0);
    figures.summary.monthlyTotalExpense = 500;
    // No movement and a card debt of 0.01: nothing to analyse.
    in.transactions.clear();
    card(QStringLiteral("Oro"), 0.01, std::nullopt);
    EXPECT_TRUE(run().isEmpty());
    // One cent more makes the debt count, so the analysis goes ahead. Liquidity is 0 against an
    // expense of 500 with no income, which is the bankrupt case.
    figures.debts[in.accounts.last()->id] = 0.02;
    EXPECT_EQ(keys(), QStringList { QStringLiteral("runwayBankrupt") });
}

// Runs the runway rule over liquidity, monthly income and monthly expense, checking both sides of
// each limit. With no income, 2 months is still high, anything above it up to 5 months is medium,
// and 5.01 months gives no alert.
TEST_F(RiskAnalysisTest, RunwayThresholdsAndTexts)
{
    struct Case {
        double L, I, E;
        const char* key; // empty: no alert
        const char* runway;
        double burn;
    };
    // The span is liquidity divided by the monthly shortfall, with the fraction turned into days
    // of a 30-day month. 3000 / 2000 is 1.5, so 1 month and 15 days; 4067 / 2000 is 2.0335, so 2
    // months and 1 day. 20 / 2000 is 0.3 of a day and reads 1 day. 7980 / 2000 is 3.99, whose 29.7
    // days round to 30 without carrying into a fourth month.
    const Case cases[] = {
        { 3000, 0, 2000, "runwayNoIncomeHigh", "1 mes y 15 días", 2000 },
        { 0, 0.01, 0.5, "runwayBankrupt", "", 0 },
        { 100, 0, 0.01, "", "", 0 },
        { 4000, 0, 2000, "runwayNoIncomeHigh", "2 meses", 2000 },
        { 10000, 0, 2000, "runwayNoIncomeMedium", "5 meses", 2000 },
        { 10020, 0, 2000, "", "", 0 },
        { 20, 0, 2000, "runwayNoIncomeHigh", "1 día", 2000 },
        { 2067, 0, 2000, "runwayNoIncomeHigh", "1 mes y 1 día", 2000 },
        { 4067, 0, 2000, "runwayNoIncomeMedium", "2 meses y 1 día", 2000 },
        { 400, 0, 2000, "runwayNoIncomeHigh", "6 días", 2000 },
        { 7980, 0, 2000, "runwayNoIncomeMedium", "3 meses y 30 días", 2000 },
        // A deficit of 0.5 is divided as 1: the runway is the liquidity itself.
        { 1, 1000, 1000.5, "runwayDeficitHigh", "1 mes", 0.5 },
        { 3000, 1000, 2000, "runwayDeficitMedium", "3 meses", 1000 },
        { -50, 1000, 2000, "runwayDeficitHigh", "1 día", 1000 },
        { 3000, 2000, 2000, "", "", 0 },
    };
    FinanceAccount* debit = account(AccountType::debit, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.L);
        figures.balances[debit->id] = c.L;
        figures.summary.monthlyTotalIncome = c.I;
        figures.summary.monthlyTotalExpense = c.E;
        const QList<LiquidityAlert> alerts = run();
        // An empty key marks a row that must stay silent, so its remaining columns are not read.
        if (!*c.key) {
            EXPECT_TRUE(alerts.isEmpty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].templateKey, QLatin1String(c.key));
        // The severity is derived from the key's ending: Medium gives medium, and any other key in
        // the table, runwayBankrupt included, must be high.
        EXPECT_EQ(alerts[0].severity, QLatin1String(QByteArray(c.key).endsWith("Medium") ? "medium" : "high"));
        // The bankrupt row has no span, so its arguments are left unchecked.
        if (*c.runway) {
            ASSERT_EQ(alerts[0].arguments.size(), 2);
            // The amount is the net monthly loss: the whole expense when there is no income, and
            // 2000 - 1000 = 1000 in a deficit row. It stays 0.5 even where the division used 1.
            EXPECT_EQ(alerts[0].arguments[0], Arg::ofAmount(c.burn, QStringLiteral("MXN")));
            EXPECT_EQ(alerts[0].arguments[1].kind, Arg::Kind::duration);
            // The whole span, not the start of a longer one.
            const QRegularExpression span(QLatin1Char(' ') + QRegularExpression::escape(QString::fromUtf8(c.runway)) + QStringLiteral("(?! y )[ .]"));
            // The leading space stops a match inside a longer number. The lookahead rejects a span
            // that goes on, so an expected "1 mes" does not pass on a text saying "1 mes y 15
            // días".
            EXPECT_TRUE(alerts[0].message.contains(span)) << alerts[0].message.toStdString();
        }
    }
    figures.balances[debit->id] = 3000;
    figures.summary.monthlyTotalIncome = 0;
    figures.summary.monthlyTotalExpense = 2000;
    // One complete sentence is compared here, since the loop above looks only at the span inside
    // the text.
    EXPECT_EQ(run().at(0).message,
        QStringLiteral("Riesgo crítico de quiebra: Al no registrar ingresos y tener un gasto mensual de ") + Currency::format(2000, "MXN", true)
            + QStringLiteral(", tu liquidez se agotará en 1 mes y 15 días (quedarás en $0). Es prioritario recortar egresos o generar ingresos urgentes."));
}

// An income recorded this month counts in the month's income from its day on, at every hour of
// it; one dated on a later day has not come in yet.
TEST_F(RiskAnalysisTest, AnIncomeRecordedTodayCountsAtEveryHour)
{
    // The summary's monthly income stays 0, so the recorded movement is the only income the rule
    // can find. Without it, 3000 / 2000 is 1.5 months, a high alert.
    FinanceAccount* debit = account(AccountType::debit, 3000);
    figures.summary.monthlyTotalExpense = 2000;
    struct Case {
        const char* name;
        Date date;
        bool counted;
    };
    // The analysis runs at noon on the 15th, so the first two rows lie after that moment and must
    // still count. The limit is the end of the day, not the current time: the first instant of the
    // 16th is already out.
    const Case cases[] = {
        { "later today", at(2026, 6, 15, 20), true },
        { "in the last minute of today", at(2026, 6, 15, 23).addingTimeInterval(59 * 60), true },
        { "earlier today", at(2026, 6, 15, 8), true },
        { "on the first of the month", at(2026, 6, 1), true },
        { "tomorrow's first hour", at(2026, 6, 16), false },
        { "last month", at(2026, 5, 31, 20), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pay = own(new FinanceTransaction(QStringLiteral("Pago"), 2000, c.date, TransactionType::income));
        pay->account = debit;
        in.transactions.append(pay);
        // Counted, the income covers the month's expense: no runway alert.
        EXPECT_EQ(keys(), c.counted ? QStringList() : QStringList { QStringLiteral("runwayNoIncomeHigh") });
        // Each row must start from the same input; an income left behind would silence the rows
        // after it.
        in.transactions.removeAll(pay);
    }
}

// Only 1000 MXN and 100 USD may count, making 3000. Each of the other three accounts holds 50000,
// so letting in even one would push the runway far past 5 months and leave no alert at all.
TEST_F(RiskAnalysisTest, LiquidityCountsVisibleLiquidAccountsConverted)
{
    account(AccountType::debit, 1000);
    account(AccountType::digital, 100, QStringLiteral("USD")); // 2000 in MXN
    account(AccountType::loan, 50000);
    account(AccountType::cashback, 50000);
    account(AccountType::cash, 50000)->isHidden = true;
    figures.summary.monthlyTotalExpense = 1000; // runway 3 months: medium
    const QList<LiquidityAlert> alerts = run();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].arguments[1], Arg::ofDuration(3, 0));
}

// Checks use of the limit and closeness of the payment day, one card at a time. 700 of 1000 is 70
// % and alerts, 69.9 % does not; 90 % and exactly 100 % are critical; 1000 against 999 is over the
// limit by 1. The payment alert's last figure is the debt less the liquidity: 5000 - 100 = 4900. A
// payment day already past this month, the 10th, gives nothing.
TEST_F(RiskAnalysisTest, CardUseAndPaymentWindow)
{
    struct Case {
        double debt;
        std::optional<double> limit;
        std::optional<int> paymentDay;
        QStringList keys;
        // Arguments of the first alert only; a second one, as in the last row, is checked by key
        // alone.
        QList<Arg> firstArgs;
    };
    const QString name = QStringLiteral("Oro");
    const QList<Case> cases {
        { 1, 100, 15, {}, {} },
        { 1000, 1000, std::nullopt, { "cardCriticalUse" }, { Arg::ofText(name), Arg::ofNumber(100), Arg::ofAmount(1000, "MXN") } },
        { 1000, 999, std::nullopt, { "cardOverLimit" }, { Arg::ofText(name), Arg::ofAmount(1, "MXN") } },
        { 700, 1000, std::nullopt, { "cardHighUse" }, { Arg::ofText(name), Arg::ofNumber(70) } },
        { 699, 1000, std::nullopt, {}, {} },
        // Today is the 15th: a payment today reads 1 day; the 19th is 4 days away, the 20th 5.
        { 5000, std::nullopt, 15, { "cardPaymentSoon" }, { Arg::ofText(name), Arg::ofNumber(1), Arg::ofAmount(4900, "MXN") } },
        { 5000, std::nullopt, 19, { "cardPaymentSoon" }, { Arg::ofText(name), Arg::ofNumber(4), Arg::ofAmount(4900, "MXN") } },
        { 5000, std::nullopt, 20, {}, {} },
        { 5000, std::nullopt, 10, {}, {} },
        { 900, 1000, 16, { "cardCriticalUse", "cardPaymentSoon" }, { Arg::ofText(name), Arg::ofNumber(90), Arg::ofAmount(900, "MXN") } },
    };
    FinanceAccount* debit = account(AccountType::debit, 100);
    // With an expense of 0, this income leaves no deficit, so the runway rule adds nothing to the
    // lists.
    figures.summary.monthlyTotalIncome = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debt);
        // Drops the previous row's card, whose debt would otherwise add its own alerts to this
        // row.
        in.accounts = { debit };
        FinanceAccount* oro = card(name, c.debt, c.limit, c.paymentDay);
        figures.cutoffDebts.insert(oro->id, 0); // nothing due at the cut-off: no amount-due alert
        QStringList got;
        const QList<LiquidityAlert> alerts = run();
        for (const LiquidityAlert& a : alerts)
            got << a.templateKey;
        EXPECT_EQ(got, c.keys);
        if (!alerts.isEmpty()) {
            EXPECT_EQ(alerts[0].arguments, c.firstArgs);
        }
    }
}

// What is due is the smaller of the cut-off debt and the current debt, card by card: 800 for the
// first and 300 for the second. The 1100 exceed the liquidity of 1000 by 100.
TEST_F(RiskAnalysisTest, AmountDueAgainstLiquidity)
{
    FinanceAccount* debit = account(AccountType::debit, 1000);
    FinanceAccount* a = card(QStringLiteral("A"), 900, std::nullopt);
    FinanceAccount* b = card(QStringLiteral("B"), 300, std::nullopt);
    figures.cutoffDebts.insert(a->id, 800);
    figures.cutoffDebts.insert(b->id, 400); // the smaller of the two counts: 300
    figures.summary.monthlyTotalIncome = 5000;
    QList<LiquidityAlert> alerts = run();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].templateKey, QStringLiteral("cardsAmountDue"));
    EXPECT_EQ(alerts[0].arguments,
        (QList<Arg> { Arg::ofAmount(1100, "MXN"), Arg::ofAmount(1000, "MXN"), Arg::ofAmount(100, "MXN") }));
    // The shortfall is that of the figures the text shows, each to the cent.
    figures.balances[debit->id] = 1000.004;
    // The raw sums are 1100.006 and 1000.004, whose difference of 100.002 would show as 100.00.
    // Rounding first gives 1100.01 and 1000.00, so the shortfall shown is 100.01 and agrees with
    // the two figures beside it.
    figures.cutoffDebts[a->id] = 800.006;
    alerts = run();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].arguments,
        (QList<Arg> { Arg::ofAmount(1100.01, "MXN"), Arg::ofAmount(1000, "MXN"), Arg::ofAmount(1100.01 - 1000, "MXN") }));
    // No liquidity at all never gives it.
    figures.balances[debit->id] = 0;
    EXPECT_TRUE(run().isEmpty());
}

// The window starts on 28 June and runs into July. The charges that count are 80 + 40 + 10 = 130
// against a liquidity of 100, so the shortfall is 30.
TEST_F(RiskAnalysisTest, TimingWindowAcrossTheMonthEnd)
{
    in.now = at(2026, 6, 28, 12);
    account(AccountType::debit, 100);
    figures.summary.monthlyTotalIncome = 5000;
    // Puts the series in both summary lists but leaves the recurring total at 0, which keeps the
    // rules based on that total out of the result.
    const auto series = [&](const QString& title, int year, int month, int day, double amount) {
        auto* s = own(new FinanceTransaction(title, amount, at(year, month, day), TransactionType::expense));
        s->isFixed = true;
        figures.summary.recurringExpenses.append(s);
        figures.summary.allActiveFixedTransactions.append(s);
    };
    series(QStringLiteral("Renta"), 2026, 1, 3, 80); // day 3: 5 days away, July's occurrence
    series(QStringLiteral("Gym"), 2026, 1, 31, 40); // day 31: 3 days away, on the 28th
    series(QStringLiteral("Hoy"), 2026, 1, 28, 10); // today
    series(QStringLiteral("Lejos"), 2026, 1, 6, 999); // 8 days away
    series(QStringLiteral("Pagado"), 2026, 1, 29, 500);
    // Falls one day away, inside the window, and is left out only because the stub says its
    // occurrence no longer counts. Its 500 would otherwise swamp the total.
    figures.alreadyConfirmed = { QStringLiteral("Pagado") };
    const QList<LiquidityAlert> alerts = run();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].templateKey, QStringLiteral("timingWeek"));
    EXPECT_EQ(alerts[0].arguments, (QList<Arg> { Arg::ofAmount(130, "MXN"), Arg::ofAmount(30, "MXN") }));
    // Collapses the recorded questions to one date per title; a later question about the same
    // title replaces the earlier one.
    QHash<QString, Date> asked;
    for (const auto& [title, date] : figures.asked)
        asked.insert(title, date);
    EXPECT_EQ(asked.value(QStringLiteral("Renta")), at(2026, 7, 3));
    // June has no day 31, and the occurrence is asked about on the 28th. The date passed to
    // countsOccurrence is therefore not simply the last day of the month.
    EXPECT_EQ(asked.value(QStringLiteral("Gym")), at(2026, 6, 28));
    // The distance is tested before the occurrence, so a series beyond the window is never asked
    // about.
    EXPECT_FALSE(asked.contains(QStringLiteral("Lejos")));
}

// Walks the limits of four rules on commitments: subscriptions, fixed costs, cushion and
// instalments. Rows come in near pairs, so a moved limit breaks one of the two.
TEST_F(RiskAnalysisTest, CommitmentRuleThresholds)
{
    struct Case {
        double L, F, G, K, I, debt;
        bool installmentSeries;
        QStringList keys;
    };
    // For subscriptions, 301 against a liquidity of 1000 alerts and 300 does not, while 400
    // against 2000, exactly a fifth, stays silent: neither the amount nor the share decides alone.
    // Fixed costs alert at 650 / 1000 = 65 % but not at 64.9 %, nor when the recurring income is
    // only 100. The cushion alert needs liquidity below the recurring expense and some card debt,
    // even 0.01.
    const QList<Case> cases {
        { 1000, 300, 0, 0, 0, 0, false, {} },
        { 1000, 301, 0, 0, 0, 0, false, { "subscriptions" } },
        { 2000, 400, 0, 0, 0, 0, false, {} },
        { 100000, 650, 1000, 0, 0, 0, false, { "fixedCosts" } },
        { 100000, 649, 1000, 0, 0, 0, false, {} },
        { 100000, 650, 100, 0, 0, 0, false, {} },
        { 599, 600, 0, 0, 0, 0.01, false, { "subscriptions", "cushion" } },
        { 599, 600, 0, 0, 0, 0, false, { "subscriptions" } },
        { 100000, 0, 0, 300, 1000, 0, true, { "installments" } },
        { 100000, 0, 0, 300, 0, 0, true, {} },
        { 100000, 0, 0, 300, 1000, 0, false, {} },
    };
    FinanceAccount* debit = account(AccountType::debit, 0);
    FinanceAccount* oro = card(QStringLiteral("Oro"), 0, std::nullopt);
    auto* plan = own(new FinanceTransaction(QStringLiteral("Tele"), 3000, at(2026, 5, 1), TransactionType::expense));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.F);
        figures.balances[debit->id] = c.L;
        figures.debts[oro->id] = c.debt;
        // An explicit 0 keeps the stub from reporting the row's debt as due at the cut-off.
        figures.cutoffDebts[oro->id] = 0;
        // Starts from an empty summary, so an instalment plan listed for one row does not reach
        // the next.
        figures.summary = {};
        figures.summary.totalRecurringExpense = c.F;
        figures.summary.totalRecurringIncome = c.G;
        figures.summary.totalInstallmentExpense = c.K;
        // An income far above the expense keeps the runway rule quiet.
        figures.summary.monthlyTotalIncome = c.K > 0 ? c.I : 1e9;
        // The monthly instalment figure is not enough: the rows with 300 and an income of 1000
        // differ only in this list, and only the one with a plan alerts.
        if (c.installmentSeries)
            figures.summary.installmentTransactions = { plan };
        EXPECT_EQ(keys(), c.keys);
    }
    figures.summary = {};
    figures.summary.totalRecurringExpense = 650;
    figures.summary.totalRecurringIncome = 1000;
    figures.summary.monthlyTotalIncome = 1e9;
    // The argument is the percentage, 650 / 1000 = 65. The liquidity is still the 100000 of the
    // last row, which keeps the subscriptions and cushion rules silent.
    EXPECT_EQ(run().at(0).arguments, QList<Arg> { Arg::ofNumber(65) });
    // Long-term provisions count only when the preference says so.
    figures.summary.totalRecurringExpense = 600;
    // 600 + 50 = 650 reaches the 65 % limit again, while 600 alone is 60 %.
    figures.summary.longTermExpensesMonthlyProvision = 50;
    EXPECT_EQ(keys(), QStringList { QStringLiteral("fixedCosts") });
    // The summary still carries the 50, because the stub ignores its flag. The rule itself has to
    // drop the provision for the alert to go away.
    in.includeLongTerm = false;
    EXPECT_TRUE(keys().isEmpty());
}

// Housing, loans and card payments are commitments, not services to pause: the subscriptions'
// figure leaves them out, whatever else the month holds.
TEST_F(RiskAnalysisTest, TheSubscriptionsFigureLeavesOutHousingLoansAndCardPayments)
{
    FinanceAccount* debit = account(AccountType::debit, 10000);
    FinanceAccount* oro = card(QStringLiteral("Oro"), 0, std::nullopt);
    // Owned but not added to the input's accounts, so a charge has to be recognised as a loan
    // payment through its own link to this account.
    auto* loan = own(new FinanceAccount(QStringLiteral("Crédito auto"), AccountType::loan));
    auto* housing = own(new TransactionCategory(QStringLiteral("Vivienda"), TransactionType::expense, QStringLiteral("#8E8E93"), {}));
    auto* streaming = own(new TransactionCategory(QStringLiteral("Suscripciones"), TransactionType::expense, QStringLiteral("#AF52DE"), {}));
    // Builds a fixed monthly charge on the debit account. With no category given, only the title
    // or a link set afterwards can mark it as a commitment.
    const auto charge = [&](const QString& title, double amount, TransactionCategory* category = nullptr) {
        auto* t = own(new FinanceTransaction(title, amount, at(2026, 1, 3), TransactionType::expense, category, debit));
        t->isFixed = true;
        return t;
    };
    // This charge and the next two share one title and amount and differ only in their link: a
    // card as destination, a loan as destination, or a loan's id.
    auto* toCard = charge(QStringLiteral("Abono mensual"), 6500);
    toCard->destinationAccount = oro;
    auto* toLoan = charge(QStringLiteral("Abono mensual"), 6500);
    toLoan->destinationAccount = loan;
    auto* planned = charge(QStringLiteral("Abono mensual"), 6500);
    planned->loanAccountId = loan->id;
    struct Case {
        const char* name;
        QList<FinanceTransaction*> series;
        // Empty means that no subscriptions alert may appear; otherwise it is the amount the alert
        // must state.
        std::optional<double> subscriptions;
    };
    const QList<Case> cases {
        { "the rent by its title", { charge(QStringLiteral("Renta depa"), 6500) }, std::nullopt },
        { "a mortgage in its category", { charge(QStringLiteral("Pago casa"), 6500, housing) }, std::nullopt },
        { "a card's payment", { toCard }, std::nullopt },
        { "a loan's account", { toLoan }, std::nullopt },
        { "a loan's planned payment", { planned }, std::nullopt },
        { "a loan by its title", { charge(QStringLiteral("Préstamo personal"), 6500) }, std::nullopt },
        { "a service", { charge(QStringLiteral("Netflix"), 3000, streaming) }, 3000 },
        { "the rent and a service", { charge(QStringLiteral("Renta"), 6500), charge(QStringLiteral("Gimnasio"), 2600) }, 2600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures.summary = {};
        figures.summary.monthlyTotalIncome = 1e9;
        for (FinanceTransaction* t : c.series) {
            figures.summary.recurringExpenses.append(t);
            figures.summary.allActiveFixedTransactions.append(t);
            // The total includes the commitments too. In the last row it is 6500 + 2600 = 9100,
            // yet the alert must say 2600, so the rule cannot take this figure as it stands.
            figures.summary.totalRecurringExpense += t->totalAmount;
        }
        // Stays empty when the alert is absent. Other alerts may appear beside it, for instance
        // about the cushion, and are ignored here.
        std::optional<double> said;
        for (const LiquidityAlert& a : run())
            if (a.templateKey == QLatin1String("subscriptions"))
                said = a.arguments.value(0).amount;
        EXPECT_EQ(said, c.subscriptions);
    }
}

// Either the title or the category is enough, in Spanish or English and in capitals too.
// "Rentabilidad fondo" guards the whole-word rule: it begins with "Renta" but is no rent.
TEST(RiskAnalysisWords, CommitmentsAreNamedByWholeWordsInBothLanguages)
{
    struct Case {
        const char* title;
        const char* category;
        bool commitment;
    } cases[] = {
        { "Renta", "", true }, { "HIPOTECA", "", true }, { "Pago Tarjeta Oro", "", true }, { "Crédito auto", "", true },
        { "Abono", "Vivienda", true }, { "Rent", "", true }, { "Car loan", "", true }, { "Pago", "Housing", true },
        { "Netflix", "Suscripciones", false }, { "Rentabilidad fondo", "", false }, { "Gimnasio", "Salud y Bienestar", false },
        { "Internet", "Servicios", false }, { "Spotify", "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinancialRiskAnalysisEngine::namesCommitment(QString::fromUtf8(c.title), QString::fromUtf8(c.category)), c.commitment)
            << c.title << " / " << c.category;
}

// An objective alerts when its deadline is at least one whole day and at most 45 days away and too
// little is saved. The silent entries each break one condition: too far, complete, overdue, under
// a day, undated, or far enough along.
TEST_F(RiskAnalysisTest, ObjectivesBehindSchedule)
{
    account(AccountType::debit, 100000);
    figures.summary.monthlyTotalIncome = 1e9;
    const auto objective = [&](const QString& title, double target, double current, std::optional<Date> deadline) {
        auto* o = own(new FinanceObjective(title, target, current));
        o->deadline = deadline;
        in.objectives.append(o);
    };
    objective(QStringLiteral("Viaje"), 1000, 590, at(2026, 7, 30, 12)); // 45 days, 59 %
    objective(QStringLiteral("Lejos"), 1000, 0, at(2026, 7, 31, 12)); // 46 days
    objective(QStringLiteral("Lista"), 1000, 1000, at(2026, 7, 1, 12));
    objective(QStringLiteral("Vencida"), 1000, 0, at(2026, 6, 1));
    objective(QStringLiteral("Mañana temprano"), 1000, 0, at(2026, 6, 16, 6)); // under one whole day
    objective(QStringLiteral("Sin fecha"), 1000, 0, std::nullopt);
    // 600 of 1000 is 60 %, already enough to stay silent, while the 59 % of the first objective is
    // not.
    objective(QStringLiteral("Avanzada"), 1000, 600, at(2026, 7, 1, 12));
    objective(QStringLiteral("Chica"), 0.5, 0, at(2026, 7, 1, 12));
    const QList<LiquidityAlert> alerts = run();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0].severity, QStringLiteral("low"));
    EXPECT_EQ(alerts[0].arguments, (QList<Arg> { Arg::ofText("Viaje"), Arg::ofNumber(45), Arg::ofAmount(410, "MXN") }));
    // The amount is what is still to be saved, and a target as small as 0.5 is not skipped. Noon
    // on 15 June to noon on 1 July is 16 days. The two alerts follow the order in which the
    // objectives were added.
    EXPECT_EQ(alerts[1].arguments, (QList<Arg> { Arg::ofText("Chica"), Arg::ofNumber(16), Arg::ofAmount(0.5, "MXN") }));
    EXPECT_TRUE(alerts[0].message.startsWith(QStringLiteral("Meta \"Viaje\" en riesgo: Vence en 45 días")));
}

// Alerts are sorted by severity, and equal severities keep the order in which the rules ran. At
// first the card is high, the runway medium with 3000 / (2000 - 1000) = 3 months, and the
// objective low.
TEST_F(RiskAnalysisTest, SeverityOrderIsStable)
{
    FinanceAccount* debit = account(AccountType::debit, 3000);
    card(QStringLiteral("Oro"), 2000, 1000);
    // Without this 0, the debt of 2000 would count as due and exceed the liquidity of 1000 used in
    // the second half, adding one more alert.
    figures.cutoffDebts.insert(in.accounts.last()->id, 0);
    figures.summary.monthlyTotalIncome = 1000;
    figures.summary.monthlyTotalExpense = 2000; // runway 3 months: medium
    auto* o = own(new FinanceObjective(QStringLiteral("Viaje"), 1000, 0));
    o->deadline = at(2026, 7, 1, 12);
    in.objectives = { o };
    EXPECT_EQ(keys(), (QStringList { "cardOverLimit", "runwayDeficitMedium", "objectiveBehind" }));
    // Two high alerts keep the rules' order: runway before cards.
    figures.balances[debit->id] = 1000;
    EXPECT_EQ(keys(), (QStringList { "runwayDeficitHigh", "cardOverLimit", "objectiveBehind" }));
}

// Masking belongs to display, not to storage: the alerts and their encoded form are written with
// real amounts while the hook is on, and displayMessage masks them. Were the mask stored, turning
// masking off could not bring the amounts back.
TEST_F(RiskAnalysisTest, StoredAlertsHoldRealAmountsWhileMasked)
{
    Currency::setPrivacyMaskingHook([] { return true; });
    account(AccountType::debit, 3000);
    figures.summary.monthlyTotalExpense = 2000;
    auto* o = own(new FinanceObjective(QStringLiteral("Viaje"), 1000, 0));
    o->deadline = at(2026, 7, 1, 12);
    in.objectives = { o };
    const QList<LiquidityAlert> alerts = run();
    ASSERT_EQ(alerts.size(), 2);
    const QByteArray stored = LiquidityAlerts::encode(alerts);
    EXPECT_FALSE(QString::fromUtf8(stored).contains(Currency::mask));
    for (const LiquidityAlert& a : alerts) {
        EXPECT_FALSE(a.message.contains(Currency::mask));
        // The screen writes it again masked.
        EXPECT_TRUE(LiquidityAlerts::displayMessage(a).contains(Currency::mask));
    }
    // The hook is still on here, yet the message holds this text and no mask, so this form of the
    // call gives the real amount.
    EXPECT_TRUE(alerts[0].message.contains(Currency::format(2000, "MXN", true)));
    // The stored form keeps the template and the raw amounts for the screens.
    const auto read = LiquidityAlerts::decode(stored);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0).templateKey, alerts[0].templateKey);
    EXPECT_EQ(read->at(0).arguments, alerts[0].arguments);
    EXPECT_EQ(read->at(1).arguments, alerts[1].arguments);
    // With masking off, the decoded alert must read exactly like the message written during the
    // analysis.
    Currency::setPrivacyMaskingHook({});
    EXPECT_EQ(LiquidityAlerts::displayMessage(read->at(0)), alerts[0].message);
}

// A stored risk alert is written again in the language shown: its amounts in that language's
// money format and its runway in that language's words, whatever the language of the check.
// Alerts stored by older versions with the runway as Spanish text read the same way.
TEST_F(RiskAnalysisTest, StoredAlertsShowInTheCurrentLanguage)
{
    // Pins the number format, since the cases below compare grouped digits and the peso sign
    // literally.
    FormatLocale posix("en_US_POSIX");
    account(AccountType::debit, 3500);
    figures.summary.monthlyTotalExpense = 2000; // 1 month and 23 days
    // The check runs in English, so the Spanish row can only pass if the text is built again from
    // the template and its arguments. 3500 / 2000 is 1.75 months, and three quarters of 30 days,
    // 22.5, round to 23.
    appLanguage.setLanguage(AppLanguage::English);
    const QList<LiquidityAlert> checked = run();
    ASSERT_EQ(checked.size(), 1);
    const QByteArray stored = LiquidityAlerts::encode(checked);
    EXPECT_TRUE(checked[0].message.contains(QStringLiteral("MX$2,000.00")));
    // Here the runway is a plain text argument, put in at %1, instead of a duration. The stored
    // message is cut short, so the full sentences expected below can come only from the template.
    const QString olderForm = QStringLiteral(R"([{"severity":"high","message":"Riesgo crítico de quiebra: …","templateKey":"runwayNoIncomeHigh",)"
                                             R"("arguments":[{"amount":5000.0,"currencyCode":"MXN"},{"text":"%1"}]}])");
    struct Case {
        AppLanguage language;
        QByteArray data;
        QStringList shown;
        QStringList absent;
    };
    const QList<Case> cases {
        { AppLanguage::Spanish, stored, { "gasto mensual de $2,000.00,", "se agotará en 1 mes y 23 días (" }, { "MX$", "month" } },
        { AppLanguage::English, stored, { "spending of MX$2,000.00,", "run out in 1 month and 23 days (" }, { "meses", "días" } },
        { AppLanguage::Spanish, olderForm.arg(QStringLiteral("2 meses y 5 días")).toUtf8(), { "de $5,000.00,", "en 2 meses y 5 días (" }, { "MX$" } },
        { AppLanguage::English, olderForm.arg(QStringLiteral("2 meses y 5 días")).toUtf8(), { "of MX$5,000.00,", "in 2 months and 5 days (" }, { "meses" } },
        { AppLanguage::English, olderForm.arg(QStringLiteral("12 días")).toUtf8(), { "in 12 days (" }, { "días" } },
        { AppLanguage::English, olderForm.arg(QStringLiteral("3 meses")).toUtf8(), { "in 3 months (" }, { "meses" } },
        { AppLanguage::English, olderForm.arg(QStringLiteral("1 mes y 1 día")).toUtf8(), { "in 1 month and 1 day (" }, { "mes" } },
        { AppLanguage::Spanish, olderForm.arg(QStringLiteral("1 día")).toUtf8(), { "en 1 día (" }, { "días" } },
        // A text that is no span stays as it was.
        { AppLanguage::English, olderForm.arg(QStringLiteral("pronto")).toUtf8(), { "in pronto (" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        // Set before decoding and display, so each row reads its stored bytes under its own
        // language.
        appLanguage.setLanguage(c.language);
        const auto read = LiquidityAlerts::decode(c.data);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 1);
        const QString shown = LiquidityAlerts::displayMessage(read->at(0));
        for (const QString& part : c.shown)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString() << " lacks " << part.toStdString();
        // These are substring checks over the whole sentence, so "mes" also rules out "meses".
        // They catch a sentence translated only in part.
        for (const QString& part : c.absent)
            EXPECT_FALSE(shown.contains(part)) << shown.toStdString() << " has " << part.toStdString();
    }
    appLanguage.setLanguage(AppLanguage::Spanish);
}

// Every risk message has its English text, with the same values in the same order, so a
// change of language rewrites the alerts already on screen.
TEST(RiskAlertTexts, EveryTemplateHasItsEnglishTextWithTheSameSlots)
{
    // Matches the two value slots and the escaped percent sign, so a literal percent that was
    // dropped or not doubled in one language shows up too.
    static const QRegularExpression placeholder(QStringLiteral("%[@d%]"));
    // Lists the slots in the order they appear. Comparing the lists catches swapped slots of
    // different kinds, which would put a value in the wrong place.
    const auto slotsOf = [](const QString& text) {
        QStringList out;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            out.append(it.next().captured());
        return out;
    };
    // The keys are listed by hand, so a new template is covered only once its key is added here.
    for (const char* key : { "runwayBankrupt", "runwayNoIncomeHigh", "runwayNoIncomeMedium", "runwayDeficitHigh", "runwayDeficitMedium",
             "cardsAmountDue", "cardOverLimit", "cardCriticalUse", "cardHighUse", "cardPaymentSoon", "timingWeek", "subscriptions",
             "fixedCosts", "cushion", "installments", "objectiveBehind" }) {
        const QString spanish = LiquidityAlerts::templateText(QString::fromLatin1(key));
        ASSERT_FALSE(spanish.isEmpty()) << key;
        // The English text is looked up by the Spanish one, so any change to a Spanish template
        // needs the same change in the table's key.
        const QString english = TextLookup::tableText(QStringLiteral("en"), spanish);
        EXPECT_NE(english, spanish) << key;
        EXPECT_EQ(slotsOf(english), slotsOf(spanish)) << key;
    }
}

namespace {

// The engine's figures for the rules walk each account's movements from one grouping of them:
// every balance, debt and owed statement is the one the engine's own call over every movement
// gives, for accounts of every kind, transfers between them, a card's payment, a series with a
// confirmed occurrence and an instalment plan.
class EngineRiskFiguresTest : public EngineTest {};

// Expected values come from the engine's functions over the whole list of movements, so a movement
// put under the wrong account, or under one side of a transfer only, shows as a difference.
TEST_F(EngineRiskFiguresTest, EveryAccountsFiguresAreTheEnginesOwn)
{
    FinanceAccount* debit = account(QStringLiteral("Débito"), AccountType::debit, 5000);
    FinanceAccount* cash = account(QStringLiteral("Efectivo"), AccountType::cash, 300);
    FinanceAccount* savings = account(QStringLiteral("Ahorro"), AccountType::digital, 10000);
    FinanceAccount* oro = card(QStringLiteral("Oro"), 5, 25);
    FinanceAccount* plata = card(QStringLiteral("Plata"), 20, 10, -200);
    // Has no movement of its own, so it checks an account for which the grouping holds nothing.
    FinanceAccount* idle = card(QStringLiteral("Sin uso"), 1, 20);
    movement(QStringLiteral("Súper"), 1200, at(2026, 5, 20), TransactionType::expense, oro);
    movement(QStringLiteral("Cena"), 640.5, at(2026, 6, 8, 21), TransactionType::expense, oro);
    // A transfer touches two accounts at once: it lowers the debit balance and pays off the card,
    // and has to count in both walks.
    movement(QStringLiteral("Pago Oro"), 700, at(2026, 6, 10), TransactionType::transfer, debit, oro);
    movement(QStringLiteral("Retiro"), 1000, at(2026, 6, 2), TransactionType::transfer, debit, cash);
    movement(QStringLiteral("Nómina"), 9000, at(2026, 6, 1), TransactionType::income, debit);
    movement(QStringLiteral("Más tarde hoy"), 80, at(2026, 6, 15, 20), TransactionType::expense, cash);
    movement(QStringLiteral("Mañana"), 80, at(2026, 6, 16), TransactionType::expense, debit);
    FinanceTransaction* gym = series(QStringLiteral("Gimnasio"), 450, at(2026, 1, 12), TransactionType::expense, RecurrenceFrequency::monthly, plata);
    child(gym, at(2026, 5, 12), at(2026, 5, 13));
    installments(QStringLiteral("Laptop"), 12000, 6, at(2026, 3, 25), TransactionType::expense, plata);
    movement(QStringLiteral("Ahorro mensual"), 2000, at(2026, 6, 3), TransactionType::transfer, debit, savings);

    // One moment serves both sides of each comparison; two readings of the clock could cut the
    // movements differently.
    const Date now = Clock::now();
    const EngineRiskFigures figures(engine, transactions, {}, QStringLiteral("MXN"), now);
    for (FinanceAccount* a : { debit, cash, savings, oro, plata, idle }) {
        SCOPED_TRACE(a->name.get().toStdString());
        EXPECT_DOUBLE_EQ(figures.balance(*a), FinanceBalances::balance(a, transactions, now, nullptr, nullptr, false));
        // The debt figures are for cards, so the other kinds of account stop after the balance.
        if (a->type() != AccountType::credit)
            continue;
        EXPECT_DOUBLE_EQ(figures.cardDebt(*a), CardDebt::creditCardDebt(a, transactions, now));
        EXPECT_DOUBLE_EQ(figures.cardDebtAtCutoff(*a), CardDebt::statementDue(a, transactions, now));
    }
    // The figures are the walks', not zeros: the cards owe, the accounts hold money.
    EXPECT_GT(figures.cardDebt(*oro), 0);
    EXPECT_GT(figures.cardDebt(*plata), 0);
    EXPECT_GT(figures.balance(*debit), 0);
}

} // namespace
