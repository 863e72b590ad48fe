/*
 * Turns the context's accounts, transactions, instalments and spending into one report of figures
 * and ready-made text, all in the base currency. generateHealthReport drives it: it takes
 * liquidity first, then monthly commitments, then spending statistics that need the commitments
 * total, and passes these results to evaluateHealth before composing the instructions from the
 * filled report. The helpers above it fix how money is rounded, converted and printed, so that a
 * figure in a sentence agrees with the stored one. No state is kept between calls; results depend
 * on the arguments, the clock, and the separators and texts in use.
 */
#include "Assistant/OrvikFinancialEngine.h"

#include <cmath>

#include <QHash>

#include <unicode/locid.h>

#include "Assistant/AIContextData.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/EngineTexts.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

namespace {

// A point balance as a whole number, or 0 when it has none.
qint64 wholePoints(double balance)
{
    // The bound keeps the cast to qint64 in range, and the finite test must come first because
    // casting NaN or infinity is undefined. Halves round away from zero, so 12.5 gives 13.
    return std::isfinite(balance) && std::fabs(balance) < 9e15 ? qint64(std::round(balance)) : 0;
}

// Expects text already folded by Text::foldingCaseAndDiacritics, since both words are compared in
// lower case. Matching part of the text also accepts the plural and longer type names.
bool namesRewards(const QString& folded)
{
    return folded.contains(QLatin1String("cashback")) || folded.contains(QLatin1String("recompensa"));
}

} // namespace

namespace OrvikFinancialEngine {

QString calculationEngineName()
{
    return QStringLiteral("TALVEN");
}

// Ends in a colon and a space, so the figures can be appended directly after it.
QString verifiedFiguresMarker()
{
    return QStringLiteral("[CÁLCULO OFICIAL ") + calculationEngineName() + QStringLiteral(" - NO RECALCULAR]: ");
}

// These are the exact spellings, accent included. computeLiquidityAndRewards also accepts their
// folded forms, so a type added here needs its folded twin there to be recognised in both ways.
// The set is built once and shared by reference.
const QSet<QString>& liquidAccountTypes()
{
    static const QSet<QString> types { QStringLiteral("Tarjeta de Débito"), QStringLiteral("Efectivo"),
        QStringLiteral("Cuenta Digital") };
    return types;
}

QString formatCurrency(double amount, const QString& currencyCode)
{
    return formatCurrency(amount, currencyCode, Currency::groupingSeparator(), Currency::decimalSeparator());
}

// Works in whole cents taken from the absolute value and puts the sign back at the end. With a
// comma and a point as separators, -1234.5 becomes 123450 cents, then "1,234" and "50", and prints
// as "-$1,234.50" followed by a space and the code.
QString formatCurrency(double amount, const QString& currencyCode, const QString& groupingSeparator,
    const QString& decimalSeparator)
{
    // An amount that is not finite or is too large prints as zero. Below this bound the
    // multiplication by 100 stays under 9e17, which fits in a long long.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9e15)
        amount = 0;
    const long long cents = std::llround(std::fabs(amount) * 100.0);
    // The sign depends on the rounded cents too: -0.004 rounds to 0 cents and prints as "$0.00",
    // not "-$0.00".
    const bool negative = amount < 0 && cents > 0;
    const QString whole = Currency::formatGrouping(QString::number(cents / 100), groupingSeparator);
    const QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + whole + decimalSeparator + fraction
        + QLatin1Char(' ') + currencyCode;
}

QString formatShortCurrency(double amount)
{
    QString text = formatCurrency(amount, QString());
    // With an empty code the long form ends in the space that would precede it; this removes that
    // one character.
    text.chop(1);
    return text;
}

// Rounds as formatCurrency does, so it tells whether an amount would print as zero: 0.004 does,
// 0.006 does not. A value that is not finite counts as nothing.
bool roundsToNoCents(double amount)
{
    return !std::isfinite(amount) || std::llround(std::fabs(amount) * 100.0) == 0;
}

bool roundsToNoTenth(double months)
{
    return !std::isfinite(months) || QString::asprintf("%.1f", std::fabs(months)) == QLatin1String("0.0");
}

// A runway is worth stating only when both figures survive rounding: without commitments to divide
// by, a number of months means nothing.
bool statesRunway(double runwayMonths, double monthlyCommitments)
{
    return !roundsToNoTenth(runwayMonths) && !roundsToNoCents(monthlyCommitments);
}

// Turns NaN and infinity into 0, so that one bad amount does not spoil a whole sum.
double roundedToCents(double value)
{
    return std::isfinite(value) ? std::round(value * 100.0) / 100.0 : 0.0;
}

// An empty currency code means the amount is already in the base currency, so it is returned
// unchanged and the rates are not consulted.
double inBaseCurrency(double amount, const QString& currencyCode, const QString& baseCurrencyCode,
    const ExchangeRateService::Table& rates)
{
    if (currencyCode.isEmpty() || currencyCode == baseCurrencyCode)
        return amount;
    return ExchangeRateService::convert(rates, amount, currencyCode, baseCurrencyCode);
}

// Each visible account is tested as liquid first and as rewards second; an account that is neither
// adds nothing to the totals or the text. Balances are rounded in their own currency before
// conversion, so the listed item and the amount added to the total start from the same cents.
LiquidityAndRewards computeLiquidityAndRewards(const QList<AIAccountDTO>& accounts, const QString& currencyCode,
    const ExchangeRateService::Table& rates)
{
    // The code is printed only when it differs from the report's currency, which keeps the list
    // short without hiding a foreign amount.
    const auto ownMoney = [&](double amount, const QString& code) {
        return code.isEmpty() || code == currencyCode ? formatShortCurrency(amount) : formatCurrency(amount, code);
    };
    LiquidityAndRewards out;
    QStringList liquid;
    QStringList rewards;
    for (const AIAccountDTO& a : accounts) {
        if (a.isHidden)
            continue;
        const QString type = Text::foldingCaseAndDiacritics(a.type);
        const QString name = Text::withoutLineBreaks(a.name);
        if (liquidAccountTypes().contains(a.type) || type == QLatin1String("tarjeta de debito")
            || type == QLatin1String("efectivo") || type == QLatin1String("cuenta digital")) {
            const double amount = roundedToCents(a.balance);
            out.realLiquidityTotal += inBaseCurrency(amount, a.currencyCode, currencyCode, rates);
            // Comes after the addition to the total, so it affects only the listing: an empty
            // account whose name marks it as pending is left out of the text. The amount is
            // already in cents, so the test holds only for zero.
            if (std::fabs(amount) < 0.005 && Text::foldingCaseAndDiacritics(a.name).contains(QLatin1String("por revisar")))
                continue;
            QString item = name + QStringLiteral(": ") + ownMoney(amount, a.currencyCode);
            // The rate is printed as it stands, without decimals, so it is read as percentage
            // points: 14 gives "14%". A missing rate prints as 0%.
            if (a.yieldEnabled)
                item += EngineTexts::text("liquidity_yield", { QString::asprintf("%.0f%%", a.yieldRate.value_or(0)) });
            liquid.append(item);
        } else if (a.type == QLatin1String("Cashback / Recompensas") || namesRewards(type)) {
            // Without a unit type the balance is taken as money rather than points.
            const bool points = a.rewardUnitTypeRaw
                && (*a.rewardUnitTypeRaw == QLatin1String("Puntos")
                    || Text::foldingCaseAndDiacritics(*a.rewardUnitTypeRaw).contains(QLatin1String("punto")));
            // Points are worth balance times value per point: 1500 points at 0.10 give 150.00.
            // Without a value per point the account is still listed, at zero.
            const double value = roundedToCents(points ? a.balance * a.estimatedPointValueInCurrency.value_or(0) : a.balance);
            out.rewardsTotalInCurrency += inBaseCurrency(value, a.currencyCode, currencyCode, rates);
            if (points) {
                rewards.append(EngineTexts::text("rewards_points", { name, QString::number(wholePoints(a.balance)),
                    Text::withoutLineBreaks(a.rewardUnitName.value_or(EngineTexts::text("rewards_unit"))),
                    ownMoney(value, a.currencyCode) }));
            } else {
                rewards.append(name + QStringLiteral(": ") + ownMoney(value, a.currencyCode));
            }
        }
    }
    out.realLiquidityTotal = roundedToCents(out.realLiquidityTotal);
    out.rewardsTotalInCurrency = roundedToCents(out.rewardsTotalInCurrency);
    // Accounts left off the list have a zero balance, so the zero printed for an empty list agrees
    // with the total.
    out.realLiquidityBreakdown = liquid.isEmpty()
        ? EngineTexts::text("liquidity_none", { formatCurrency(0, currencyCode) })
        : EngineTexts::text("liquidity_total", { formatCurrency(out.realLiquidityTotal, currencyCode), liquid.join(QStringLiteral(" | ")) });
    out.rewardsBreakdown = rewards.isEmpty()
        ? EngineTexts::text("rewards_none", { currencyCode })
        : EngineTexts::text("rewards_total", { formatCurrency(out.rewardsTotalInCurrency, currencyCode), rewards.join(QStringLiteral(" | ")) });
    return out;
}

// Collects fixed expenses, instalment plans and variable expenses as monthly amounts, with one
// text line for each. Every item is rounded to cents before it is added, so the lines shown add up
// to the totals.
AtomicCommitments computeAtomicCommitments(const QList<AITransactionDTO>& transactions,
    const QList<AIInstallmentDTO>& installments, const QList<AIVariableExpenseDTO>& variableExpenses,
    const QString& currencyCode, const ExchangeRateService::Table& rates)
{
    AtomicCommitments out;
    // A missing or unrecognised frequency is treated as monthly, so the item still counts.
    const auto frequencyOf = [](const AITransactionDTO& t) {
        const auto parsed = t.recurrenceFrequency ? RecurrenceFrequency::fromRawValue(*t.recurrenceFrequency) : std::nullopt;
        return parsed.value_or(RecurrenceFrequency(RecurrenceFrequency::monthly));
    };
    double income = 0;
    for (const AITransactionDTO& t : transactions)
        if (t.isFixed && t.isActiveRecurring && t.type == QLatin1String("Ingreso"))
            income += inBaseCurrency(t.amount, t.currencyCode, currencyCode, rates) * frequencyOf(t).monthlyMultiplier();
    out.plannedMonthlyIncome = roundedToCents(income);

    // Long-term charges and instalments stay out of nonMSI, which gathers only the shorter-cycle
    // fixed expenses and the variable ones.
    double fixed = 0, longTerm = 0, msi = 0, variable = 0, nonMSI = 0;
    for (const AITransactionDTO& t : transactions) {
        if (!t.isFixed || !t.isActiveRecurring || t.type != QLatin1String("Gasto"))
            continue;
        const RecurrenceFrequency frequency = frequencyOf(t);
        const double amount = inBaseCurrency(t.amount, t.currencyCode, currencyCode, rates);
        const double monthly = roundedToCents(amount * frequency.monthlyMultiplier());
        QString label;
        // The line shows only the monthly share of a long-term charge, so the label for an annual
        // one carries the whole amount as well.
        if (frequency.isLongTerm()) {
            longTerm += monthly;
            label = frequency.kind() == RecurrenceFrequency::annual
                ? EngineTexts::text("commitments_annual", { formatShortCurrency(amount) })
                : EngineTexts::text("commitments_longTerm", { frequency.shortDisplayName() });
        } else {
            fixed += monthly;
            nonMSI += monthly;
            label = frequency.kind() == RecurrenceFrequency::semiMonthly ? EngineTexts::text("commitments_semiMonthly")
                                                                         : frequency.shortDisplayName();
        }
        out.lines.append(EngineTexts::text("commitments_fixedLine",
            { t.accountName.value_or(EngineTexts::text("commitments_noAccount")), t.title, label,
                formatShortCurrency(monthly) }));
    }
    for (const AIInstallmentDTO& p : installments) {
        // A plan with fewer than two instalments is not a repeating commitment. The amounts below
        // are added without conversion, so they must already be in currencyCode.
        if (p.totalInstallments < 2)
            continue;
        const double monthly = roundedToCents(p.monthlyAmount);
        msi += monthly;
        out.lines.append(EngineTexts::text("commitments_planLine",
            { p.accountName.value_or(EngineTexts::text("commitments_planNoAccount")), p.title,
                QString::number(p.currentInstallment), QString::number(p.totalInstallments), formatShortCurrency(monthly) }));
    }
    for (const AIVariableExpenseDTO& v : variableExpenses) {
        // Written as a negated comparison so that NaN is skipped along with zero and negative
        // estimates.
        if (!(v.estimatedMonthlyAmount > 0))
            continue;
        const double monthly = roundedToCents(v.estimatedMonthlyAmount);
        variable += monthly;
        nonMSI += monthly;
        out.lines.append(EngineTexts::text("commitments_variableLine", { v.name, formatShortCurrency(monthly) }));
    }
    out.fixedMonthlyOnly = roundedToCents(fixed);
    out.msiMonthlyOnly = roundedToCents(msi);
    out.longTermProvisionMonthly = roundedToCents(longTerm);
    out.nonMSIMonthly = roundedToCents(nonMSI);
    // With 5000 fixed, 800 in instalments, 1200 variable and 100 long-term, this gives 7000, the
    // total below 7100, and nonMSIMonthly 6200.
    out.directMonthlyWithoutLongTerm = roundedToCents(out.fixedMonthlyOnly + out.msiMonthlyOnly + roundedToCents(variable));
    out.totalMonthly = roundedToCents(out.directMonthlyWithoutLongTerm + out.longTermProvisionMonthly);
    // The text quotes the first nine lines at most, while the totals cover all of them and
    // out.lines keeps the full list.
    out.summary = out.lines.isEmpty()
        ? EngineTexts::text("commitments_none", { formatCurrency(0, currencyCode) })
        : EngineTexts::text("commitments_summary", { formatCurrency(out.totalMonthly, currencyCode),
              formatCurrency(out.directMonthlyWithoutLongTerm, currencyCode), out.lines.mid(0, 9).join(QStringLiteral(" ; ")) });
    return out;
}

// Sorts spending into the current month and the three before it, then estimates a typical month
// from the commitments plus the average of non-recurring spending.
MonthlySpendingStats computeHistoricalMonthlySpendingStats(const AIContextData& context, double totalMonthlyCommitments,
    const ExchangeRateService::Table& rates)
{
    const Calendar cal = Calendar::current();
    const Date now = Clock::now();
    const icu::Locale mexico("es_MX");

    // What was spent, as the breakdown counts it: a series by its occurrences, a plan by its
    // instalments, nothing waiting for its review, nothing after today.
    struct Spent {
        Date date;
        double amount;
        bool recurring;
    };
    // Amounts are converted once here because the window function below goes through the list four
    // times.
    QList<Spent> spending;
    spending.reserve(context.spending.size());
    for (const AITransactionDTO& t : context.spending)
        spending.append({ t.date, inBaseCurrency(t.amount, t.currencyCode, context.baseCurrencyCode, rates), t.isConfirmedOccurrence });
    const auto window = [&](Date from, Date to) {
        double recurring = 0, other = 0;
        for (const Spent& s : spending) {
            // The range includes its start and excludes its end, so a movement at midnight on the
            // first belongs to the new month only.
            if (s.date < from || !(s.date < to))
                continue;
            (s.recurring ? recurring : other) += s.amount;
        }
        ClosedMonthSpendingBreakdown month;
        // The parts are rounded separately, so they can differ from the total by a cent: 10.004
        // and 5.004 become 10.00 and 5.00, but their total is 15.01.
        month.recurringSpent = roundedToCents(recurring);
        month.nonRecurringSpent = roundedToCents(other);
        // The total to the cent of the whole, as the breakdown's.
        month.totalSpent = roundedToCents(recurring + other);
        return month;
    };

    MonthlySpendingStats out;
    const Date start = cal.startOfMonth(now);
    out.currentMonthLabel = formatDate(now, icu::UnicodeString(u"MMMM yyyy"), mexico);
    // The window runs to the end of the month, not to the present moment, so it relies on
    // context.spending holding no later movements.
    const ClosedMonthSpendingBreakdown current = window(start, cal.startOfNextMonth(start));
    out.currentMonthRecurring = current.recurringSpent;
    out.currentMonthNonRecurring = current.nonRecurringSpent;
    out.currentMonthTotal = current.totalSpent;
    // Goes from the latest month backwards, so closedMonths is ordered newest first;
    // generateHealthReport relies on that when it names the first one.
    for (int k = 1; k <= 3; ++k) {
        const Date monthStart = cal.addingMonths(-k, start);
        ClosedMonthSpendingBreakdown month = window(monthStart, cal.startOfNextMonth(monthStart));
        // Months with practically no spending are left out, so they do not pull the averages down:
        // 3000, 0 and 5000 average to 4000 over two months.
        if (!(month.totalSpent > 0.01))
            continue;
        month.monthLabel = formatDate(monthStart, icu::UnicodeString(u"MMMM"), mexico).toLower();
        month.monthYearLabel = formatDate(monthStart, icu::UnicodeString(u"MMMM yyyy"), mexico).toLower();
        out.closedMonths.append(month);
    }
    // Without closed months there is nothing to divide by, so this month's non-recurring spending
    // so far stands in for the average, and the commitments stand in for the recurring part.
    if (out.closedMonths.isEmpty()) {
        out.avgNonRecurringMonthly = out.currentMonthNonRecurring;
        out.avgClosedMonthTotal = totalMonthlyCommitments + out.currentMonthNonRecurring;
    } else {
        double other = 0, total = 0;
        for (const ClosedMonthSpendingBreakdown& m : out.closedMonths) {
            other += m.nonRecurringSpent;
            total += m.totalSpent;
        }
        out.avgNonRecurringMonthly = roundedToCents(other / double(out.closedMonths.size()));
        out.avgClosedMonthTotal = roundedToCents(total / double(out.closedMonths.size()));
    }
    // Only the non-recurring average is added, because the commitments already stand for recurring
    // spending and would otherwise be counted twice. Commitments of 7100 and months with 2000 and
    // 3000 of other spending give 9600.
    out.estimatedRealMonthlyTotal = roundedToCents(totalMonthlyCommitments + out.avgNonRecurringMonthly);
    return out;
}

OrvikFinancialHealthReport generateHealthReport(const AIContextData& context, const ExchangeRateService::Table& rates)
{
    const QString& code = context.baseCurrencyCode;
    OrvikFinancialHealthReport r;
    r.dateString = formatDate(Clock::now(), icu::UnicodeString(u"d 'de' MMMM 'de' yyyy"), icu::Locale("es_MX"));

    const LiquidityAndRewards liquidity = computeLiquidityAndRewards(context.accounts, code, rates);
    r.realLiquidityTotal = liquidity.realLiquidityTotal;
    r.realLiquidityBreakdown = liquidity.realLiquidityBreakdown;
    r.rewardsTotalInCurrency = liquidity.rewardsTotalInCurrency;
    r.rewardsBreakdown = liquidity.rewardsBreakdown;

    const AtomicCommitments commitments
        = computeAtomicCommitments(context.transactions, context.installments, context.variableExpenses, code, rates);
    r.atomicCommitmentsLines = commitments.lines;
    r.atomicCommitmentsSummary = commitments.summary;
    r.totalMonthlyCommitments = commitments.totalMonthly;
    r.directMonthlyCommitmentsWithoutLongTerm = commitments.directMonthlyWithoutLongTerm;
    r.fixedMonthlyExpensesOnly = commitments.fixedMonthlyOnly;
    r.msiMonthlyExpensesOnly = commitments.msiMonthlyOnly;
    r.longTermMonthlyProvision = commitments.longTermProvisionMonthly;
    r.nonMSIMonthlyCommitments = commitments.nonMSIMonthly;
    r.plannedMonthlyFixedIncome = commitments.plannedMonthlyIncome;

    const MonthlySpendingStats stats = computeHistoricalMonthlySpendingStats(context, commitments.totalMonthly, rates);
    r.averageMonthlyNonRecurringExpense = stats.avgNonRecurringMonthly;
    r.closedMonthsWithSpending = int(stats.closedMonths.size());
    // The list is empty when no earlier month had spending, so the label is then left unset.
    if (!stats.closedMonths.isEmpty())
        r.latestClosedMonthLabel = stats.closedMonths.first().monthYearLabel;
    r.averageClosedMonthTotalExpense = stats.avgClosedMonthTotal;
    r.estimatedRealMonthlyTotalExpense = stats.estimatedRealMonthlyTotal;
    r.currentMonthTotalExpenseSoFar = stats.currentMonthTotal;
    r.currentMonthRecurringSoFar = stats.currentMonthRecurring;
    r.currentMonthNonRecurringSoFar = stats.currentMonthNonRecurring;

    // Not const, so that its texts can be moved into the report. Once moved they must be read from
    // r, as the joined alerts below are.
    HealthEvaluation health = evaluateHealth(context, liquidity.realLiquidityTotal, commitments.totalMonthly,
        commitments.nonMSIMonthly, commitments.plannedMonthlyIncome, commitments.lines, rates);
    r.passiveYieldMonthlyEstimate = health.passiveYieldMonthlyEstimate;
    r.totalCreditDebt = health.totalCreditDebt;
    r.creditDebtBreakdown = std::move(health.creditDebtBreakdown);
    r.netFreeLiquidityAfterDebt = health.netFreeLiquidityAfterDebt;
    r.runwayMonthsWithoutIncome = health.runwayMonthsWithoutIncome;
    r.monthShortfall = health.monthShortfall;
    r.debitClosingProjection = std::move(health.debitClosingProjection);
    r.preVerifiedVerdicts = std::move(health.verdicts);
    r.alertsSummary = r.preVerifiedVerdicts.join(QStringLiteral(" || "));
    r.verifiedStatusMarkdown = std::move(health.verifiedStatusMarkdown);
    r.verifiedDetailedStatusMarkdown = std::move(health.verifiedDetailedStatusMarkdown);
    r.verifiedAdviceMarkdown = std::move(health.verifiedAdviceMarkdown);

    // An average only over two or more closed months; one is named, and without any the
    // figures are this month's so far.
    const char* spendingKey = r.averagesSpending() ? "instructions_spendingAveraged"
        : r.closedMonthsWithSpending == 1          ? "instructions_spendingOneMonth"
                                                   : "instructions_spendingThisMonth";
    // All three texts receive the same arguments in the same order; the month label is empty when
    // no closed month has spending.
    const QString spending = EngineTexts::text(spendingKey, { formatCurrency(r.estimatedRealMonthlyTotalExpense, code),
        formatCurrency(r.averageMonthlyNonRecurringExpense, code), r.latestClosedMonthLabel });
    // Built last because it reads fields set above. Each long text is cut to its own limit to
    // bound the length of the instructions, while the report keeps the full versions. The order of
    // the arguments must match the placeholders in the text.
    r.systemInstructions = EngineTexts::text("instructions",
        { r.dateString, Text::prefixCharacters(r.realLiquidityBreakdown, 200),
            Text::prefixCharacters(r.atomicCommitmentsSummary, 280), spending,
            Text::prefixCharacters(r.debitClosingProjection, 220),
            Text::prefixCharacters(r.alertsSummary, 380) });
    return r;
}

} // namespace OrvikFinancialEngine
