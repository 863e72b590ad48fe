/*
 * Turns the accounts, movements, instalment plans and objectives of one context into debt, runway
 * and month-end figures, and into the texts that state them. The small functions select and order
 * records; evaluateHealth calls them, sums amounts in the base currency, and then builds the
 * verdicts and the three markdown answers from the same local figures and flags, so that the
 * answers agree with each other. Account groups, named accounts and charges are pointers into the
 * context, which must stay alive and unchanged while they are in use. The wording itself comes
 * from EngineTexts by key, and a missing reserve, yield or debt is handled by choosing another key
 * or passing an empty clause.
 */
#include <algorithm>
#include <cmath>

#include <QHash>

#include <unicode/locid.h>

#include "Assistant/AIContextData.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Engine/EngineTexts.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

namespace {

// One decimal with a point whatever the device locale, because asprintf does not follow it. The
// runway arrives here already rounded to tenths, so 4.3 prints as "4.3".
QString fixed1Text(double value)
{
    return QString::asprintf("%.1f", value);
}

// Runs the cheap tests first and looks at the account name last. The caller owns the cache and
// passes the same one for every movement of a count.
bool isDraftMovement(const AITransactionDTO& t, QHash<QString, bool>& reviewByAccount)
{
    // An amount below half a cent shows as $0.00: 0.004 counts as a draft, 0.01 does not. The test
    // is limited to expenses, so a zero movement of another type needs one of the reasons below.
    if (t.type == QLatin1String("Gasto") && std::fabs(t.amount) < 0.005)
        return true;
    if (t.needsAccountReview)
        return true;
    if (!t.accountName)
        return false;
    // The folded-name test is remembered under the name as written, so a name shared by hundreds
    // of movements is folded once. The iterator from insert is reused below, which saves a second
    // lookup.
    auto it = reviewByAccount.find(*t.accountName);
    if (it == reviewByAccount.end())
        it = reviewByAccount.insert(*t.accountName,
            Text::foldingCaseAndDiacritics(*t.accountName).contains(QLatin1String("por revisar")));
    return *it;
}

} // namespace

namespace OrvikFinancialEngine {

bool hasYield(const AIAccountDTO& account)
{
    // A missing rate counts as 0, so an account switched on without a rate has no yield. A true
    // result also means yieldRate holds a value, and evaluateHealth relies on that when it
    // dereferences the rate.
    return account.yieldEnabled && account.yieldRate.value_or(0) > 0;
}

QString yieldAwareText(const char* key, bool accountYields, const QStringList& values)
{
    // The joined key is a temporary that lives until the end of this full expression, which covers
    // the call. Storing its constData() in a variable first would leave a dangling pointer.
    return EngineTexts::text(accountYields ? key : (QByteArray(key) + "NoYield").constData(), values);
}

AccountGroups accountGroups(const QList<AIAccountDTO>& accounts)
{
    // Holds addresses of elements of the caller's list, so that list must outlive the groups and
    // must not be modified meanwhile.
    AccountGroups out;
    for (const AIAccountDTO& a : accounts) {
        if (a.isHidden)
            continue;
        // Folding drops case and accents, so a type written "TARJETA DE DEBITO" still matches. The
        // three tests below are independent: a type containing both "debito" and "digital" is put
        // in both groups.
        const QString type = Text::foldingCaseAndDiacritics(a.type);
        if (a.type == QStringLiteral("Tarjeta de Débito") || type.contains(QLatin1String("debito")))
            out.debit.append(&a);
        if (a.type == QLatin1String("Cuenta Digital") || type.contains(QLatin1String("digital")))
            out.digital.append(&a);
        if (a.type == QStringLiteral("Tarjeta de Crédito") || type.contains(QLatin1String("credito")))
            out.credit.append(&a);
    }
    return out;
}

// Sorts the visible liquid accounts once, richest first, so that each "richest account that fits"
// is simply the first match in the list.
AdviceAccounts adviceAccounts(const AIContextData& context, const ExchangeRateService::Table& rates)
{
    QList<const AIAccountDTO*> liquid;
    for (const AIAccountDTO& a : context.accounts)
        if (!a.isHidden && liquidAccountTypes().contains(a.type))
            liquid.append(&a);
    const auto base = [&](const AIAccountDTO* a) { return inBaseCurrency(a->balance, a->currencyCode, context.baseCurrencyCode, rates); };
    // Balances are compared after conversion, so accounts in different currencies rank by worth
    // and not by their bare numbers. The stable sort keeps the context's order among equal
    // balances, which makes the choice repeatable.
    std::stable_sort(liquid.begin(), liquid.end(), [&](const AIAccountDTO* a, const AIAccountDTO* b) { return base(a) > base(b); });
    const auto first = [&](const auto& fits) -> const AIAccountDTO* {
        for (const AIAccountDTO* a : liquid)
            if (fits(*a))
                return a;
        return nullptr;
    };
    AdviceAccounts out;
    // This is an exact match on the stored type, narrower than the folded match in accountGroups.
    out.payer = first([](const AIAccountDTO& a) { return a.type == QStringLiteral("Tarjeta de Débito"); });
    if (!out.payer && !liquid.isEmpty())
        out.payer = liquid.first();
    // The payer is excluded by address, which works because the predicate receives a reference to
    // the very element the list points to. With cash of 500 and a yielding digital account of
    // 2,000, the digital account becomes the payer; the cash account is then the reserve only if
    // it has a yield itself, otherwise there is none.
    out.reserve = first([&](const AIAccountDTO& a) { return &a != out.payer && hasYield(a); });
    if (!out.reserve)
        out.reserve = first([&](const AIAccountDTO& a) { return &a != out.payer && a.type == QLatin1String("Cuenta Digital"); });
    return out;
}

QList<const AITransactionDTO*> highImpactCharges(const AIContextData& context, const ExchangeRateService::Table& rates)
{
    const Calendar cal = Calendar::current();
    // Counting from the start of tomorrow leaves out everything dated today, whatever its hour,
    // while a movement at tomorrow's first instant is included.
    const Date tomorrow = cal.addingDays(1, cal.startOfDay(Clock::now()));
    QList<const AITransactionDTO*> out;
    // The limit applies to the converted amount and is strict: exactly 1000 in the base currency
    // is left out, 1000.01 is included.
    for (const AITransactionDTO& t : context.transactions)
        if (!t.isFixed && !(t.date < tomorrow)
            && inBaseCurrency(t.amount, t.currencyCode, context.baseCurrencyCode, rates) > 1000)
            out.append(&t);
    std::stable_sort(out.begin(), out.end(), [](const AITransactionDTO* a, const AITransactionDTO* b) { return a->date < b->date; });
    return out;
}

qsizetype draftMovementCount(const AIContextData& context)
{
    QHash<QString, bool> reviewByAccount;
    qsizetype drafts = 0;
    for (const AITransactionDTO& t : context.transactions)
        if (isDraftMovement(t, reviewByAccount))
            ++drafts;
    return drafts;
}

// The money totals passed in must already be in the base currency, since they are combined here
// with converted balances without another conversion. The steps build on each other: sums, then
// card lines, then the month-end projection, then the flags, and the texts last.
HealthEvaluation evaluateHealth(const AIContextData& context, double realLiquidityTotal, double totalMonthlyCommitments,
    double nonMSIMonthlyCommitments, double plannedMonthlyFixedIncome, const QStringList& atomicCommitmentsLines,
    const ExchangeRateService::Table& rates)
{
    const QString& code = context.baseCurrencyCode;
    const auto money = [&](double x) { return formatCurrency(x, code); };
    const auto base = [&](double x, const QString& from) { return inBaseCurrency(x, from, code, rates); };
    HealthEvaluation out;

    // Accounts, names and sums.
    // The texts name only the payer and the reserve the records hold; without one they say
    // what to do without naming an account.
    const AccountGroups groups = accountGroups(context.accounts);
    const AdviceAccounts named = adviceAccounts(context, rates);
    // Without a payer a generic wording stands in for the name. Without a reserve the name stays
    // empty, so a text that would mention it has to be chosen through hasReserve or reserveKey.
    const QString debitName = named.payer ? named.payer->name : EngineTexts::text("evaluation_noPayerName");
    const QString digitalName = named.reserve ? named.reserve->name : QString();
    const bool hasReserve = named.reserve != nullptr;
    const bool digitalYields = named.reserveYields();
    // Text keys for an answer with a reserve, with a reserve without a yield, and with none.
    const auto reserveKey = [&](const char* key) -> QByteArray {
        // "advice_keepFund" becomes "advice_keepFundNoReserve" without a reserve and
        // "advice_keepFundNoYield" with one that earns nothing. Each key passed here therefore
        // needs all three texts. The result is returned by value, so the caller must keep it alive
        // while using constData().
        return !hasReserve ? QByteArray(key) + "NoReserve" : digitalYields ? QByteArray(key) : QByteArray(key) + "NoYield";
    };
    double debitBalance = 0, passiveYield = 0, creditDebt = 0, amountDue = 0;
    for (const AIAccountDTO* a : groups.debit)
        debitBalance += base(a->balance, a->currencyCode);
    // With no debit account the projection starts from the payer's own balance, for example the
    // cash account's, so that the amount belongs to the account the text names.
    if (groups.debit.isEmpty() && named.payer)
        debitBalance = base(named.payer->balance, named.payer->currencyCode);
    // One twelfth of the yearly rate, without compounding: 12,000 at 10 % adds 100 a month.
    // hasYield is tested first because the rate is dereferenced, and an overdrawn balance adds
    // nothing instead of lowering the estimate.
    for (const AIAccountDTO* a : groups.digital)
        if (hasYield(*a) && a->balance > 0)
            passiveYield += base(a->balance, a->currencyCode) * (*a->yieldRate / 100.0) / 12.0;
    for (const AIAccountDTO* a : groups.credit) {
        // A negative debt counts as 0 for its card, so a balance in the user's favour on one card
        // does not reduce what another card owes.
        creditDebt += std::max(0.0, base(a->debt.value_or(0), a->currencyCode));
        amountDue += std::max(0.0, base(a->pagoExigible.value_or(0), a->currencyCode));
    }
    // Rounding comes after the sums, so fractions from currency conversion do not build up account
    // by account. The comparisons further down rely on these rounded values.
    debitBalance = roundedToCents(debitBalance);
    out.passiveYieldMonthlyEstimate = roundedToCents(passiveYield);
    out.totalCreditDebt = roundedToCents(creditDebt);
    amountDue = roundedToCents(amountDue);

    // Future charges, with their dates written once.
    const QList<const AITransactionDTO*> charges = highImpactCharges(context, rates);
    QList<Date> chargeDates;
    for (const AITransactionDTO* t : charges)
        chargeDates.append(t->date);
    // All dates are formatted in one call, and the texts line up with the charges by index.
    // value() yields an empty text if an index has no entry.
    const QStringList chargeDateTexts = formatDates(chargeDates, icu::UnicodeString(u"d MMM yyyy"), icu::Locale("es_MX"));
    // Keyed by the movement's address, so any later loop over the same charge pointers finds its
    // date text without formatting it again.
    const QHash<const AITransactionDTO*, QString> dateText = [&] {
        QHash<const AITransactionDTO*, QString> h;
        for (qsizetype i = 0; i < charges.size(); ++i)
            h.insert(charges[i], chargeDateTexts.value(i));
        return h;
    }();

    // One debt entry and one markdown line per card.
    QStringList breakdownEntries;
    QStringList cardLines;
    for (const AIAccountDTO* card : groups.credit) {
        const double debt = roundedToCents(base(card->debt.value_or(0), card->currencyCode));
        // Plans and charges are tied to a card by account name, so both sides must go through
        // nameKey for the comparison to hold.
        const QString key = Text::nameKey(card->name);
        // The debt is already rounded, so the smallest amount listed as owed is 0.02.
        if (debt > 0.01) {
            QStringList parts;
            for (const AIInstallmentDTO& p : context.installments) {
                if (Text::nameKey(p.accountName.value_or(QString())) != key)
                    continue;
                // The current instalment still counts as pending: at number 3 of 12 there are 12 -
                // 3 + 1 = 10 left. A plan past its last instalment gives 0 rather than a negative
                // count.
                const qint64 pending = std::max<qint64>(0, p.totalInstallments - p.currentInstallment + 1);
                parts.append(EngineTexts::text("evaluation_planPart", { QString::number(pending), p.title,
                    formatShortCurrency(p.monthlyAmount), formatShortCurrency(p.remainingAmount) }));
            }
            for (const AITransactionDTO* t : charges)
                if (Text::nameKey(t->accountName.value_or(QString())) == key)
                    parts.append(EngineTexts::text("evaluation_chargePart",
                        { t->title, formatShortCurrency(base(t->amount, t->currencyCode)), dateText.value(t) }));
            // A debt that no plan or charge explains gets the wording for current purchases, so
            // the detail is not left blank.
            const QString detail
                = parts.isEmpty() ? EngineTexts::text("evaluation_currentPurchases") : parts.join(QStringLiteral(" + "));
            breakdownEntries.append(EngineTexts::text("evaluation_cardDebtEntry", { card->name, formatShortCurrency(debt), detail }));
            cardLines.append(EngineTexts::text("evaluation_cardDebtLine", { card->name, money(debt), detail }));
        } else {
            const QString rate = card->annualInterestRate.value_or(0) > 0
                ? EngineTexts::text("evaluation_cardRate", { QString::asprintf("%.0f%%", *card->annualInterestRate) })
                : QString();
            breakdownEntries.append(EngineTexts::text("evaluation_cardClearEntry", { card->name, rate }));
            cardLines.append(EngineTexts::text("evaluation_cardClearLine", { card->name, code, rate }));
        }
    }
    out.creditDebtBreakdown = breakdownEntries.join(QStringLiteral(" | "));

    // May be negative: 5,000 at hand against 8,000 of card debt gives -3,000. The sign is kept for
    // the texts, and only the runway below treats it as 0.
    out.netFreeLiquidityAfterDebt = roundedToCents(realLiquidityTotal - out.totalCreditDebt);
    // Rounded to tenths: 30,000 free over 7,000 a month is 4.2857, times ten 42.857, rounded 43,
    // hence 4.3 months. The divisor is at least 1, which prevents a division by zero; with no
    // commitments the quotient means nothing as a time span, and statesRunway keeps it out of the
    // texts.
    out.runwayMonthsWithoutIncome = out.netFreeLiquidityAfterDebt > 0
        ? std::round(out.netFreeLiquidityAfterDebt / std::max(nonMSIMonthlyCommitments, 1.0) * 10.0) / 10.0
        : 0.0;

    // The debit account's month end.
    const double remainingThisMonth = std::max(roundedToCents(context.pendingExpenseCash), amountDue);
    // With 5,000 in the account, 4,500 still to pay and monthly commitments of 8,000, the month
    // closes at 500, a full month would end at -3,000 and next month needs a transfer of 7,500. If
    // the close is negative, the transfer also covers that gap: a close of -200 makes it 8,200.
    const double debitCloseBalance = roundedToCents(debitBalance - remainingThisMonth);
    const double fullMonthDebitBalance = roundedToCents(debitBalance - totalMonthlyCommitments);
    const double nextMonthTransfer = std::max(0.0, totalMonthlyCommitments - debitCloseBalance);
    out.monthShortfall = debitCloseBalance < 0 ? std::fabs(debitCloseBalance) : 0.0;
    // A close of exactly zero counts as covered, in line with monthShortfall, which is above 0
    // only for a negative close.
    const QString first = debitCloseBalance >= 0
        ? EngineTexts::text("evaluation_closesWith", { money(debitCloseBalance), debitName, formatShortCurrency(debitBalance),
              formatShortCurrency(remainingThisMonth) })
        : EngineTexts::text("evaluation_deficit", { debitName, money(std::fabs(debitCloseBalance)) });
    const QString second = fullMonthDebitBalance < 0
        ? EngineTexts::text(hasReserve ? "evaluation_fullMonthShort" : "evaluation_fullMonthShortNoReserve", { money(totalMonthlyCommitments), debitName,
              formatShortCurrency(debitBalance), digitalName })
        : EngineTexts::text("evaluation_fullMonthCovered", { money(totalMonthlyCommitments) });
    out.debitClosingProjection = EngineTexts::text("evaluation_projection", { first, second });

    const double monthlyNetFlow = roundedToCents(context.accrualIncome - context.accrualExpense);
    // Selects between two families of wording in the verdicts, status, detail and advice. A
    // planned income of one cent or less counts as none.
    const bool hasFixedIncome = plannedMonthlyFixedIncome > 0.01;
    // Free money and card debt are said only when they show in cents.
    const bool freeMoney = out.netFreeLiquidityAfterDebt > 0 && !roundsToNoCents(out.netFreeLiquidityAfterDebt);
    const bool cardDebt = !roundsToNoCents(out.totalCreditDebt);

    const qsizetype drafts = draftMovementCount(context);

    // The texts leave out a flow, a yield and a runway that show as nothing.
    const bool runwayShows = statesRunway(out.runwayMonthsWithoutIncome, nonMSIMonthlyCommitments);
    const QString runway = fixed1Text(out.runwayMonthsWithoutIncome);
    // The runway is the first value of the text and the values in `more` follow it. The empty
    // result can be passed on as a value, so callers need no test of their own.
    const auto runwayClause = [&](const char* key, const QStringList& more = {}) {
        return runwayShows ? EngineTexts::text(key, QStringList { runway } + more) : QString();
    };
    // The key follows the sign of the flow, while the amount is formatted by the caller from the
    // signed figure, so a negative flow reaches its text with the minus sign.
    const auto flowClause = [&](const char* negative, const char* other, const QString& amount) {
        return roundsToNoCents(monthlyNetFlow) ? QString()
            : monthlyNetFlow < 0               ? EngineTexts::text(negative, { amount })
                                               : EngineTexts::text(other, { amount });
    };

    // Verdicts.
    if (!hasFixedIncome) {
        const QString yield = roundsToNoCents(out.passiveYieldMonthlyEstimate)
            ? QString()
            : EngineTexts::text("verdict_yield", { formatShortCurrency(out.passiveYieldMonthlyEstimate) });
        out.verdicts.append(EngineTexts::text("verdict_noFixedIncome",
            { yield, flowClause("verdict_flowNegative", "verdict_flow", formatShortCurrency(monthlyNetFlow)) }));
    }
    out.verdicts.append(EngineTexts::text("verdict_netLiquidity", { formatShortCurrency(realLiquidityTotal),
        formatShortCurrency(out.totalCreditDebt), money(out.netFreeLiquidityAfterDebt),
        runwayClause("verdict_runway", { formatShortCurrency(nonMSIMonthlyCommitments) }) }));
    if (!charges.isEmpty()) {
        QStringList items;
        // Charges are sorted by date, so these are the two nearest ones; mid() simply returns
        // fewer when there is only one.
        for (const AITransactionDTO* t : charges.mid(0, 2))
            items.append(EngineTexts::text("verdict_chargeItem",
                { t->accountName.value_or(EngineTexts::text("commitments_noAccount")), t->title,
                    formatShortCurrency(base(t->amount, t->currencyCode)), dateText.value(t) }));
        out.verdicts.append(EngineTexts::text("verdict_charges", { items.join(QStringLiteral(" | ")) }));
    }
    QStringList objectiveLines;
    if (!context.objectives.isEmpty()) {
        QStringList parts;
        for (const AIObjectiveDTO& o : context.objectives) {
            // A target of 0 gives 0 % instead of a division by zero. The share is not capped, so
            // 1,200 saved of 1,000 shows 120.0%, while the remainder stops at 0.
            const double pct = o.targetAmount > 0 ? o.currentAmount / o.targetAmount * 100.0 : 0.0;
            const double remainder = std::max(0.0, o.targetAmount - o.currentAmount);
            const QString pctText = QString::asprintf("%.1f%%", pct);
            parts.append(EngineTexts::text("verdict_objectiveItem",
                { o.title, formatShortCurrency(o.currentAmount), formatShortCurrency(o.targetAmount), pctText }));
            // Objectives are written in their own currency without conversion, so the objective's
            // code goes with these amounts and not the base one.
            objectiveLines.append(EngineTexts::text("evaluation_objectiveLine", { o.title,
                formatCurrency(o.currentAmount, o.currencyCode), formatCurrency(o.targetAmount, o.currencyCode), pctText,
                formatCurrency(remainder, o.currencyCode) }));
        }
        out.verdicts.append(EngineTexts::text("verdict_objectives", { parts.join(QStringLiteral(" | ")) }));
    }
    if (drafts > 0)
        out.verdicts.append(EngineTexts::text("verdict_drafts", { QString::number(drafts) }));

    // The verified answers.
    const AITransactionDTO* earliest = charges.isEmpty() ? nullptr : charges.first();
    const QString earliestCard
        = earliest ? earliest->accountName.value_or(EngineTexts::text("commitments_planNoAccount")) : QString();

    QStringList statusLines;
    if (hasFixedIncome) {
        // Three exclusive cases: something is left after the cards, the cards take all there is,
        // or there is neither free money nor card debt.
        if (freeMoney)
            statusLines.append(EngineTexts::text("status_cushionFixedIncome", { money(out.netFreeLiquidityAfterDebt) }));
        else if (cardDebt)
            statusLines.append(EngineTexts::text("status_cushionFixedIncomeCardsTakeAll", { money(out.totalCreditDebt), money(realLiquidityTotal) }));
        else
            statusLines.append(EngineTexts::text("status_cushionFixedIncomeNoLiquidity"));
    } else {
        const QString note = earliest
            ? EngineTexts::text("status_chargeNote", { earliest->title, earliestCard, dateText.value(earliest) })
            : QString();
        // Money is said to be held for the cards only when they owe some.
        if (!cardDebt)
            statusLines.append(EngineTexts::text("status_cushionNoCardDebt", { runwayClause("status_cushionRunwayNoCardDebt") }));
        else
            statusLines.append(EngineTexts::text("status_cushionNoFixedIncome", { note, runwayClause("status_cushionRunway") }));
    }
    // When the close already covers next month's commitments, no transfer is needed and neither
    // branch adds a line.
    if (debitCloseBalance >= 0 && nextMonthTransfer > 0)
        statusLines.append(EngineTexts::text(
            hasReserve ? "status_closeCalm" : "status_closeCalmNoReserve", { debitName, money(nextMonthTransfer), digitalName }));
    else if (debitCloseBalance < 0)
        statusLines.append(EngineTexts::text(hasReserve ? "status_closeShort" : "status_closeShortNoReserve",
            { debitName, money(std::fabs(debitCloseBalance)), digitalName }));

    QStringList advice;
    // Reads the list's size at the moment of the call. Arguments are evaluated before append runs,
    // so the first entry gets 1, and skipped entries leave no gap in the numbering.
    const auto number = [&] { return QString::number(advice.size() + 1); };
    if (!hasFixedIncome) {
        const QString note = earliest
            ? EngineTexts::text("advice_chargeNote",
                  { formatDate(earliest->date, icu::UnicodeString(u"MMMM"), icu::Locale("es_MX")).toLower(), earliestCard })
            : QString();
        // The fund is said to back the cards only when they owe some or a charge is scheduled.
        const QByteArray keepFund = reserveKey("advice_keepFund") + (cardDebt || earliest ? "" : "NoCards");
        // The key combines the three reserve variants with an optional "NoCards", for example
        // "advice_keepFundNoYieldNoCards", so six texts must exist. The named QByteArray keeps the
        // characters alive for this call.
        advice.append(EngineTexts::text(keepFund.constData(), { number(), digitalName, note }));
        if (hasReserve && nextMonthTransfer > 0)
            advice.append(yieldAwareText("advice_moveOnlyNeeded", digitalYields, { number(), debitName, digitalName }));
        advice.append(EngineTexts::text("advice_pause", { number() }));
    } else if (freeMoney) {
        advice.append(EngineTexts::text(reserveKey("advice_keepSurplus").constData(), { number(), digitalName }));
    } else {
        advice.append(EngineTexts::text("advice_noSurplus", { number() }));
    }
    if (drafts > 0)
        advice.append(EngineTexts::text("advice_drafts", { number(), QString::number(drafts) }));

    // The headline follows the free money and the month's close the lines below state.
    const char* headline = !hasFixedIncome ? "status_headlineNoFixedIncome"
        : !freeMoney                       ? "status_headlineFixedIncomeNoFree"
        : out.monthShortfall > 0           ? "status_headlineFixedIncomeShort"
                                           : "status_headlineFixedIncome";
    out.verifiedStatusMarkdown = EngineTexts::text("status_frame",
        { EngineTexts::text(headline),
            statusLines.join(QLatin1Char('\n')), advice.join(QLatin1Char('\n')) });

    QStringList liquidListing;
    for (const AIAccountDTO& a : context.accounts) {
        if (a.isHidden || !liquidAccountTypes().contains(a.type))
            continue;
        // Leaves out empty accounts still marked for review by name. An empty account with another
        // name is listed, and so is a marked one that holds money.
        if (std::fabs(a.balance) < 0.005 && a.name.toLower().contains(QLatin1String("por revisar")))
            continue;
        const QString yield = a.yieldEnabled
            ? EngineTexts::text("detail_liquidYield", { QString::asprintf("%.0f%%", a.yieldRate.value_or(0)) })
            : QString();
        liquidListing.append(EngineTexts::text("detail_liquidAccount", { a.name, money(base(a.balance, a.currencyCode)), yield }));
    }
    QStringList sections;
    // A figure that shows as $0.00 is left out with its clause, in the headings as in the lines.
    // No money at hand is said as such, never as "$0.00 of" it.
    const bool noLiquidity = roundsToNoCents(realLiquidityTotal);
    if (hasFixedIncome && noLiquidity) {
        sections.append(EngineTexts::text("detail_introFixedIncomeNoLiquidity"));
    } else if (hasFixedIncome) {
        sections.append(EngineTexts::text("detail_introFixedIncome",
            { money(realLiquidityTotal),
                freeMoney ? EngineTexts::text("detail_freeFixedIncome", { money(out.netFreeLiquidityAfterDebt) })
                          : EngineTexts::text("detail_noFreeFixedIncome") }));
    } else {
        const QString cards = cardDebt ? EngineTexts::text("detail_introCards", { money(out.totalCreditDebt) }) : QString();
        // The text takes its values by position, so a clause with nothing to say stays in the list
        // as an empty string instead of being removed.
        QStringList clauses { flowClause("detail_flowNegative", "detail_flow", money(monthlyNetFlow)), cards,
            freeMoney ? EngineTexts::text("detail_free", { money(out.netFreeLiquidityAfterDebt) }) : EngineTexts::text("detail_noFree"),
            runwayClause("detail_introRunway") };
        // Prepending the total moves the other clauses one position on. The two introductions
        // therefore number their values differently, and the key chosen below must follow the same
        // noLiquidity test.
        if (!noLiquidity)
            clauses.prepend(money(realLiquidityTotal));
        sections.append(EngineTexts::text(noLiquidity ? "detail_introNoFixedIncomeNoLiquidity" : "detail_introNoFixedIncome", clauses));
    }
    // The three variants receive the same four values in the same order, so a variant can leave
    // one out without any change to the call.
    const char* liquidityKey = !cardDebt ? "detail_liquidityNoCardDebt" : freeMoney ? "detail_liquidity" : "detail_liquidityNoFree";
    sections.append(EngineTexts::text(liquidityKey, { money(realLiquidityTotal), liquidListing.join(QStringLiteral(" | ")),
        money(out.netFreeLiquidityAfterDebt), money(out.totalCreditDebt) }));
    const QString cardBlock = cardLines.isEmpty() ? EngineTexts::text("detail_noCards") : cardLines.join(QLatin1Char('\n'));
    sections.append(cardDebt ? EngineTexts::text("detail_cards", { money(out.totalCreditDebt), cardBlock })
                             : EngineTexts::text("detail_cardsNoDebt", { cardBlock }));
    QStringList commitmentBullets;
    for (const QString& line : atomicCommitmentsLines)
        commitmentBullets.append(QStringLiteral("- ") + line);
    const bool commitments = !roundsToNoCents(totalMonthlyCommitments);
    const QString close = roundsToNoCents(remainingThisMonth)
        ? EngineTexts::text("detail_closeNothingLeft", { debitName, money(debitCloseBalance) })
        : EngineTexts::text("detail_close", { debitName, money(remainingThisMonth), money(debitCloseBalance) });
    // Three outcomes: nothing to say without commitments, covered when the transfer shows as
    // $0.00, and otherwise the amount to move, with or without a reserve to move it from.
    const QString nextMonth = !commitments ? QString()
        : roundsToNoCents(nextMonthTransfer)
        ? EngineTexts::text("detail_nextMonthCovered", { money(totalMonthlyCommitments) })
        : EngineTexts::text(hasReserve ? "detail_nextMonth" : "detail_nextMonthNoReserve",
              { money(totalMonthlyCommitments), money(nextMonthTransfer), digitalName, debitName });
    // The last two values are finished sentences built above. nextMonth is empty exactly when the
    // "None" key is used.
    sections.append(EngineTexts::text(commitments ? "detail_commitments" : "detail_commitmentsNone",
        { money(totalMonthlyCommitments),
            commitmentBullets.isEmpty() ? EngineTexts::text("detail_noCommitments") : commitmentBullets.join(QLatin1Char('\n')),
            debitName, money(debitBalance), close, nextMonth }));
    if (!objectiveLines.isEmpty() || drafts > 0) {
        QString pending = EngineTexts::text("detail_pendingHeading");
        if (!objectiveLines.isEmpty())
            pending += objectiveLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (drafts > 0)
            pending += EngineTexts::text("detail_drafts", { QString::number(drafts) });
        // The line break after the objectives separates them from the drafts line. With no drafts
        // it would be left hanging at the end, and trimming removes it before the sections are
        // joined with blank lines.
        sections.append(Text::trimmed(pending));
    }
    out.verifiedDetailedStatusMarkdown = sections.join(QStringLiteral("\n\n"));

    // The reason agrees with the month's close the status states, and speaks of card
    // commitments only when the records hold some.
    const QString month = out.monthShortfall > 0 ? EngineTexts::text("advice_whyMonthShort", { money(out.monthShortfall) })
                                                 : EngineTexts::text("advice_whyMonthCovered");
    const QString cardCommitments = cardDebt || earliest ? EngineTexts::text("advice_whyCardCommitments") : QString();
    // Reuses the numbered advice of the status, here with a blank line between entries. With a
    // fixed income but no free money a single fixed reason is given, and the runway, month and
    // card clauses are not used; otherwise the reason's key follows both the income and the
    // reserve.
    out.verifiedAdviceMarkdown = EngineTexts::text("advice_frame", { advice.join(QStringLiteral("\n\n")),
        hasFixedIncome && !freeMoney
            ? EngineTexts::text("advice_whyNoFree")
            : EngineTexts::text(reserveKey(hasFixedIncome ? "advice_whyFixedIncome" : "advice_whyNoFixedIncome").constData(),
                  { digitalName, runwayClause("advice_whyRunway"), month, cardCommitments }) });
    return out;
}

} // namespace OrvikFinancialEngine
