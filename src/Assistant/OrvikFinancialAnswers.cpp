/*
 * Composes ready-made answers about financial status, a planned purchase, monthly spending, an
 * alert and the use of the app. Each builder reads figures already worked out in the report, asks
 * shared helpers which accounts may be named, and picks text keys from EngineTexts to match the
 * facts. Clauses that do not apply are passed as empty strings or not added, so a sentence's
 * arguments must keep the order its text expects. The functions keep no state between calls; the
 * wording of earlier answers reaches the status builder as an argument.
 */
#include "Assistant/OrvikFinancialAnswers.h"

#include <algorithm>
#include <cmath>

#include <unicode/locid.h>

#include "Assistant/AIContextData.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/EngineTexts.h"
#include "Language/LocalizationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Text.h"

namespace {

// Gives one decimal, so 3.46 months reads "3.5"; the builders share it so that the same span is
// written alike in each answer.
QString answerRunway(double months)
{
    return QString::asprintf("%.1f", months);
}

// The text must already be folded, and the words written in lower case without accents. Parts of
// words count, so "preocup" covers both "preocupado" and "preocupación".
bool foldedHasAny(const QString& folded, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (folded.contains(QLatin1String(w)))
            return true;
    return false;
}

// The accounts and the charge an answer may name; each is empty when the data has none.
struct AnswerNames {
    std::optional<QString> debit;
    std::optional<QString> digital;
    // Means something only when digital is set; it selects between wordings with and without a
    // yield.
    bool digitalYields = false;
    // The earliest future charge that names its account, with its month ("marzo").
    std::optional<QString> chargeCard;
    QString chargeMonth;
};

// Copies names out of the accounts and charges found by the engine, so the result does not depend
// on the context staying alive. Missing data leaves a field empty, and the builders then omit the
// sentence that needs it.
AnswerNames answerNames(const AIContextData& context, const ExchangeRateService::Table& rates)
{
    AnswerNames out;
    const OrvikFinancialEngine::AdviceAccounts named = OrvikFinancialEngine::adviceAccounts(context, rates);
    if (named.payer)
        out.debit = named.payer->name;
    if (named.reserve) {
        out.digital = named.reserve->name;
        out.digitalYields = named.reserveYields();
    }
    // The first charge with a non-blank account wins, so the result depends on the order in which
    // highImpactCharges lists them. Charges without an account are passed over, not treated as the
    // end of the search.
    for (const AITransactionDTO* t : OrvikFinancialEngine::highImpactCharges(context, rates)) {
        if (!t->accountName || Text::trimmed(*t->accountName).isEmpty())
            continue;
        out.chargeCard = *t->accountName;
        out.chargeMonth = formatDate(t->date, icu::UnicodeString(u"MMMM"), icu::Locale("es_MX")).toLower();
        break;
    }
    return out;
}

// A movement with no stored frequency counts as monthly. A text that is not recognised gives no
// value, and callers then treat the charge as not long-term, with a monthly factor of 1.
std::optional<RecurrenceFrequency> answerFrequency(const AITransactionDTO& t)
{
    return RecurrenceFrequency::fromRawValue(t.recurrenceFrequency.value_or(QStringLiteral("Mensual")));
}

} // namespace

namespace OrvikFinancialEngine {

// Decides in stages: a request for detail returns the detailed status, an ordinary question
// returns the verified status, and only a follow-up or a worried question without fixed income
// gets a tailored answer. Those have three forms, tried from the most specific: a worried
// follow-up, a plain follow-up, and a first worried question.
QString buildTailoredStatusResponse(const QString& query, const QStringList& previousAssistantMessages,
    const AIContextData& context, const OrvikFinancialHealthReport& report, bool wantsDetailedNumbers,
    const ExchangeRateService::Table& rates)
{
    if (wantsDetailedNumbers)
        return report.verifiedDetailedStatusMarkdown;
    const QString q = Text::foldingCaseAndDiacritics(query);
    const QString p = Text::foldingCaseAndDiacritics(previousAssistantMessages.join(QLatin1Char('\n')));
    // A follow-up is recognised by phrases found in earlier assistant messages, written here in
    // folded form ("colchon" for "colchón"). If the wording of those messages changes, these
    // phrases must change too, or a repeated question is taken for a first one.
    const bool followUp = foldedHasAny(p, { "lo que debes tener en mente", "colchon de alrededor de", "margen real es mas ajustado" });
    const bool worried = foldedHasAny(q, { "preocup", "riesgo", "peligr", "mal", "alarma", "urgente" });
    // Planned income of one cent or less counts as none, which absorbs rounding residue.
    const bool noFixedIncome = report.plannedMonthlyFixedIncome <= 0.01;
    // Worry alone is not enough: a worried first question from someone with fixed income still
    // gets the verified status.
    if (!followUp && !(worried && noFixedIncome))
        return report.verifiedStatusMarkdown;

    const qsizetype pending = draftMovementCount(context);
    const QString count = QString::number(pending);
    // The span of months is mentioned only if statesRunway accepts it; the text in runway is
    // prepared regardless and must not be used without this flag.
    const bool runwayShows = statesRunway(report.runwayMonthsWithoutIncome, report.nonMSIMonthlyCommitments);
    const QString runway = answerRunway(report.runwayMonthsWithoutIncome);
    const AnswerNames names = answerNames(context, rates);
    // The month's close is the one the status states.
    const bool monthShort = report.monthShortfall > 0;
    const QString shortfall = formatCurrency(report.monthShortfall, context.baseCurrencyCode);

    if (followUp && worried) {
        QStringList reasons;
        if (noFixedIncome)
            reasons.append(EngineTexts::text("tailored_reason_noFixedIncome"));
        if (names.chargeCard)
            reasons.append(EngineTexts::text("tailored_reason_charge", { names.chargeMonth, *names.chargeCard }));
        // A month that closes short takes precedence: its shortfall is stated even when there is a
        // reserve account that could be named.
        const QString resolved = monthShort ? EngineTexts::text("tailored_followUpWorried_short", { shortfall })
            : names.digital
            ? yieldAwareText("tailored_followUpWorried_resolvedWithFund", names.digitalYields, { *names.digital })
            : EngineTexts::text("tailored_followUpWorried_resolved");
        const QString because = reasons.join(EngineTexts::text("tailored_reason_and"));
        // Money is said to be held for the cards only when they owe some.
        const QString reserved = roundsToNoCents(report.totalCreditDebt) ? EngineTexts::text("tailored_reservedSavings")
                                                                         : EngineTexts::text("tailored_reservedForCards");
        // Four wordings cover the combinations of having reasons and having a span to state. Each
        // takes a different number of arguments, so a key and its argument list have to be changed
        // together.
        const QString care = reasons.isEmpty()
            ? (runwayShows ? EngineTexts::text("tailored_followUpWorried_careNoReason", { runway, reserved })
                           : EngineTexts::text("tailored_followUpWorried_careNoReasonNoRunway", { reserved }))
            : (runwayShows ? EngineTexts::text("tailored_followUpWorried_care", { because, runway, reserved })
                           : EngineTexts::text("tailored_followUpWorried_careNoRunway", { because, reserved }));
        return EngineTexts::text(monthShort ? "tailored_followUpWorried_headlineShort" : "tailored_followUpWorried_headline")
            + QStringLiteral("\n\n") + resolved + QLatin1Char('\n')
            + care + QLatin1Char('\n')
            + (pending > 0 ? EngineTexts::text("tailored_followUpWorried_pending", { count }) : QString());
    }
    if (followUp) {
        QStringList lines;
        // Without a paying account neither this line nor the next is added, and the answer keeps
        // just its headline and any note on pending drafts.
        if (names.debit)
            lines.append(monthShort ? EngineTexts::text("tailored_followUp_thisMonthShort", { *names.debit, shortfall })
                                    : EngineTexts::text("tailored_followUp_thisMonth", { *names.debit }));
        // Advice on moving money needs both ends of the transfer, the reserve and the paying
        // account.
        if (names.debit && names.digital)
            lines.append(yieldAwareText("tailored_followUp_nextMonth", names.digitalYields, { *names.digital, *names.debit }));
        return EngineTexts::text(monthShort ? "tailored_followUp_headlineShort" : "tailored_followUp_headline") + QStringLiteral("\n\n")
            + lines.join(QLatin1Char('\n'))
            + QLatin1Char('\n') + (pending > 0 ? EngineTexts::text("tailored_followUp_pending", { count }) : QString());
    }
    // Reaching this point means a worried first question with no fixed income, so the texts below
    // can take that as given.
    QStringList todo { EngineTexts::text("tailored_worried_todo") };
    if (names.debit && names.digital)
        todo.append(EngineTexts::text("tailored_worried_keepFund", { *names.digital, *names.debit }));
    todo.append(EngineTexts::text("tailored_worried_stop"));
    // Money is said to be held for the cards only when they owe some.
    const bool cardDebt = !roundsToNoCents(report.totalCreditDebt);
    const QString note = names.chargeCard ? EngineTexts::text("tailored_worried_chargeNote", { *names.chargeCard }) : QString();
    // An empty margin fills its place in the sentence when there is no span to state.
    const QString margin = !runwayShows ? QString()
        : cardDebt                      ? EngineTexts::text("tailored_worried_runway", { runway })
                                        : EngineTexts::text("tailored_worried_runwayNoCardDebt", { runway });
    const QString free = cardDebt ? EngineTexts::text("tailored_worried_free", { note, margin })
                                  : EngineTexts::text("tailored_worried_freeNoCardDebt", { margin });
    const QString headline = monthShort ? EngineTexts::text("tailored_worried_headlineShort", { shortfall })
                                        : EngineTexts::text("tailored_worried_headline");
    return headline + QStringLiteral("\n\n") + EngineTexts::text("tailored_worried_savings")
        + QLatin1Char('\n') + free + QStringLiteral("\n\n")
        + todo.join(QLatin1Char('\n')) + QLatin1Char('\n')
        + (pending > 0 ? EngineTexts::text("tailored_worried_pending", { count }) : QString());
}

// Settles an amount first, given or guessed, then the verdict, and only then the wording. A viable
// purchase returns at once with the margin left; an at-risk one goes on to a short answer or, if
// numbers were asked for, to a numbered explanation. The amount and the verdict are returned
// beside the text so callers need not read them out of it.
PurchaseViability buildPurchaseViabilityResponse(const QString& purchaseConcept, std::optional<double> explicitAmount,
    int installmentsCount, bool isMalaIdeaFramed, bool isRiskFramed, bool wantsDetailedNumbers,
    const AIContextData& context, const OrvikFinancialHealthReport& report, const ExchangeRateService::Table& rates)
{
    const QString& code = context.baseCurrencyCode;
    const auto money = [&](double x) { return formatCurrency(x, code); };
    PurchaseViability out;
    // A missing, zero or negative amount is treated as not given, and a typical price is guessed
    // from the concept instead.
    const bool isExplicit = explicitAmount && *explicitAmount > 0;
    if (isExplicit) {
        out.evaluatedAmount = *explicitAmount;
    } else {
        const QString folded = Text::foldingCaseAndDiacritics(purchaseConcept);
        // The order of the groups matters because parts of words match: "macbook" has to be tested
        // before "mac". "macbook air" gives 25000 and "mac mini" 12000, while a concept in no
        // group gives 5000.
        if (foldedHasAny(folded, { "iphone", "macbook", "ipad pro", "galaxy" }))
            out.evaluatedAmount = 25000.0;
        else if (foldedHasAny(folded, { "mac", "laptop", "computadora", "viaje", "vuelo", "tele", "pantalla", "consola", "ps5",
                     "xbox", "switch", "reloj", "apple watch" }))
            out.evaluatedAmount = 12000.0;
        else if (foldedHasAny(folded, { "coche", "auto", "carro", "moto" }))
            out.evaluatedAmount = 150000.0;
        else
            out.evaluatedAmount = 5000.0;
    }
    const double amount = out.evaluatedAmount;
    const bool inInstalments = installmentsCount > 1;
    // Used only in the wording: 12000 in 12 instalments is told as 1000 a month. Requiring more
    // than one instalment also keeps a count of zero away from the division.
    const double monthlyInstalment = inInstalments ? roundedToCents(amount / installmentsCount) : amount;
    // The full price is deducted even for a purchase in instalments, so splitting the payments
    // does not change the verdict.
    const double freeAfter = roundedToCents(report.netFreeLiquidityAfterDebt - amount);
    const bool noFixedIncome = report.plannedMonthlyFixedIncome <= 0.01;
    // Free money and card debt are said only when they show in cents.
    const bool freeMoney = report.netFreeLiquidityAfterDebt > 0 && !roundsToNoCents(report.netFreeLiquidityAfterDebt);
    const bool cardDebt = !roundsToNoCents(report.totalCreditDebt);
    // Without fixed income, 500 or more is at risk whatever the savings. Otherwise two months of
    // commitments must remain: with 30000 free and a price of 12000, 18000 is left, which is too
    // little for commitments of 10000 a month (20000) but enough for 8000 (16000).
    const bool atRisk = (noFixedIncome && amount >= 500) || freeAfter < 2 * report.totalMonthlyCommitments;
    out.verdictIsViable = !atRisk;

    const char* headline = nullptr;
    // The way the question was framed changes the headline but never the verdict. If both framings
    // are set, the bad-idea one is used.
    if (out.verdictIsViable)
        headline = isMalaIdeaFramed ? "purchase_viable_badIdea" : isRiskFramed ? "purchase_viable_risk" : "purchase_viable_neutral";
    else
        headline = isMalaIdeaFramed ? "purchase_atRisk_badIdea" : isRiskFramed ? "purchase_atRisk_risk" : "purchase_atRisk_neutral";
    const QString head = EngineTexts::text(headline, { purchaseConcept }) + QStringLiteral("\n\n");
    if (out.verdictIsViable) {
        out.markdown = head + EngineTexts::text("purchase_viable_margin", { money(freeAfter) });
        return out;
    }
    const bool runwayShows = statesRunway(report.runwayMonthsWithoutIncome, report.nonMSIMonthlyCommitments);
    const QString runway = answerRunway(report.runwayMonthsWithoutIncome);
    const AnswerNames names = answerNames(context, rates);
    // The short answer gathers every reason that holds, so several may appear together; the margin
    // is a fallback for when none does.
    if (!wantsDetailedNumbers) {
        QStringList reasons;
        if (noFixedIncome)
            reasons.append(EngineTexts::text("purchase_short_savings"));
        if (cardDebt)
            reasons.append(EngineTexts::text("purchase_short_cards"));
        if (runwayShows)
            reasons.append(EngineTexts::text("purchase_short_runway", { runway }));
        // Without any of those the reason is the margin the purchase would leave.
        if (reasons.isEmpty())
            reasons.append(freeMoney ? EngineTexts::text("purchase_short_noMargin", { money(report.netFreeLiquidityAfterDebt) })
                                     : EngineTexts::text("purchase_short_noFree"));
        QStringList option;
        // The advice to keep the reserve needs a named account; the suggestion to make the
        // purchase an objective is given in any case.
        if (names.digital)
            option.append(yieldAwareText("purchase_short_keepFund", names.digitalYields, { *names.digital }));
        option.append(EngineTexts::text("purchase_short_objective", { purchaseConcept }));
        out.markdown = head + EngineTexts::text("purchase_short_reasonPrefix") + reasons.join(QLatin1Char(' ')) + QLatin1Char('\n')
            + EngineTexts::text("purchase_short_optionPrefix") + option.join(QLatin1Char(' '));
        return out;
    }
    QString amountPhrase;
    // Only an amount the user gave is repeated, with its instalments. A guessed one is worded as
    // an estimate without its figure, though the verdict did rest on it.
    if (isExplicit) {
        amountPhrase = EngineTexts::text("purchase_detail_explicit", { money(amount) });
        if (inInstalments)
            amountPhrase += EngineTexts::text("purchase_detail_instalments",
                { QString::number(installmentsCount), formatShortCurrency(monthlyInstalment) });
    } else {
        amountPhrase = EngineTexts::text("purchase_detail_guessed");
    }
    QStringList points;
    if (noFixedIncome) {
        // A yield or a flow that shows as $0.00 is left unsaid.
        const QString yield = names.digital && names.digitalYields && !roundsToNoCents(report.passiveYieldMonthlyEstimate)
            ? EngineTexts::text("purchase_detail_yield", { money(report.passiveYieldMonthlyEstimate), *names.digital })
            : QString();
        // The sign selects the wording, and a negative flow is passed with its sign kept. A yield
        // and a flow may both be empty, in which case the sentence is left with the amount phrase.
        const QString flow = roundsToNoCents(context.accrualNet) ? QString()
            : context.accrualNet < 0                             ? EngineTexts::text("purchase_detail_flowNegative", { money(context.accrualNet) })
                                                                 : EngineTexts::text("purchase_detail_flow", { money(context.accrualNet) });
        points.append(EngineTexts::text("purchase_detail_noIncome", { yield, flow, amountPhrase }));
    } else if (roundsToNoCents(report.totalMonthlyCommitments)) {
        // With fixed income but no commitments that show in cents, the sentence leaves commitments
        // out instead of quoting $0.00.
        points.append(EngineTexts::text("purchase_detail_incomeNoCommitments", { money(report.plannedMonthlyFixedIncome), amountPhrase }));
    } else {
        points.append(EngineTexts::text("purchase_detail_income",
            { money(report.plannedMonthlyFixedIncome), amountPhrase, money(report.totalMonthlyCommitments) }));
    }
    // Turns the one-line breakdown into sub-items indented under their numbered point. The copy is
    // needed because replace edits the string in place and the report is const.
    const QString cardDebts = QString(report.creditDebtBreakdown).replace(QStringLiteral(" | "), QStringLiteral("\n   - "));
    if (!cardDebt)
        points.append(freeMoney ? EngineTexts::text("purchase_detail_freeNoCardDebt", { money(report.netFreeLiquidityAfterDebt) })
                                : EngineTexts::text("purchase_detail_noFreeNoCardDebt"));
    else if (freeMoney)
        points.append(EngineTexts::text("purchase_detail_free",
            { money(report.netFreeLiquidityAfterDebt), money(report.realLiquidityTotal), money(report.totalCreditDebt), cardDebts }));
    else
        points.append(EngineTexts::text("purchase_detail_noFree", { money(report.realLiquidityTotal), money(report.totalCreditDebt), cardDebts }));
    // Without fixed monthly charges there is no span of months to state.
    const QString chargeNote = names.chargeCard ? EngineTexts::text("purchase_detail_chargeNote", { *names.chargeCard }) : QString();
    // If no span can be stated, the point falls back to the commitments, with or without free
    // money. When the commitments outside instalment plans show as $0.00 as well, the point is
    // dropped altogether.
    if (runwayShows)
        points.append(EngineTexts::text("purchase_detail_runway", { runway, money(report.totalMonthlyCommitments),
            money(report.nonMSIMonthlyCommitments), money(report.netFreeLiquidityAfterDebt), purchaseConcept, chargeNote }));
    else if (!roundsToNoCents(report.nonMSIMonthlyCommitments) && freeMoney)
        points.append(EngineTexts::text("purchase_detail_noRunway",
            { money(report.netFreeLiquidityAfterDebt), money(report.totalMonthlyCommitments), purchaseConcept, chargeNote }));
    else if (!roundsToNoCents(report.nonMSIMonthlyCommitments))
        points.append(EngineTexts::text("purchase_detail_noRunwayNoFree", { money(report.totalMonthlyCommitments), purchaseConcept, chargeNote }));
    QStringList numbered;
    // Numbers are given after the points have been chosen, so an omitted point leaves no gap in
    // the sequence.
    for (qsizetype i = 0; i < points.size(); ++i)
        numbered.append(QString::number(i + 1) + QStringLiteral(". ") + points[i]);
    out.markdown = head + EngineTexts::text("purchase_detail_intro") + QStringLiteral("\n\n") + numbered.join(QLatin1Char('\n'));
    return out;
}

// Produces three paragraphs: the planned commitments with their parts, the real spending judged
// from closed months, and the current month so far. Planned figures come from the report and real
// ones from the spending statistics, which receive the report's commitments so that both parts
// rest on the same total.
QString buildMonthlySpendingResponse(const AIContextData& context, const OrvikFinancialHealthReport& report,
    const ExchangeRateService::Table& rates)
{
    const QString& code = context.baseCurrencyCode;
    const auto money = [&](double x) { return formatCurrency(x, code); };
    const MonthlySpendingStats s = computeHistoricalMonthlySpendingStats(context, report.totalMonthlyCommitments, rates);
    QStringList fixedNames, longTermNames, planNames;
    for (const AITransactionDTO& t : context.transactions) {
        // Only active fixed expenses are named; the type is compared with the exact stored word.
        if (!t.isFixed || !t.isActiveRecurring || t.type != QLatin1String("Gasto"))
            continue;
        const QString title = Text::trimmed(t.title);
        const auto frequency = answerFrequency(t);
        // Long-term charges are listed with amount and frequency because their line states a
        // monthly provision, not what is paid each time. A charge with an unrecognised frequency
        // falls among the fixed names.
        if (frequency && frequency->isLongTerm())
            longTermNames.append(EngineTexts::text("spending_longTermName",
                { title, formatShortCurrency(t.amount), t.recurrenceFrequency.value_or(QString()).toLower() }));
        else
            fixedNames.append(QLatin1Char('`') + title + QLatin1Char('`'));
    }
    // A plan with a single payment is not presented as instalments.
    for (const AIInstallmentDTO& p : context.installments)
        if (p.totalInstallments > 1)
            planNames.append(EngineTexts::text("spending_planName",
                { Text::trimmed(p.title), QString::number(p.currentInstallment), QString::number(p.totalInstallments) }));
    // An empty list gives an empty string, so a line never ends in a pair of empty parentheses.
    const auto suffix = [](const QStringList& names) {
        return names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    QStringList lines;
    // Each part is added only when its figure is positive. The collected lines go into the
    // introduction, so they appear only when the total of commitments shows in cents.
    if (report.fixedMonthlyExpensesOnly > 0)
        lines.append(EngineTexts::text("spending_fixed", { money(report.fixedMonthlyExpensesOnly), suffix(fixedNames) }));
    if (report.msiMonthlyExpensesOnly > 0)
        lines.append(EngineTexts::text("spending_msi", { money(report.msiMonthlyExpensesOnly), suffix(planNames) }));
    if (report.longTermMonthlyProvision > 0)
        lines.append(EngineTexts::text("spending_longTerm", { money(report.longTermMonthlyProvision), suffix(longTermNames),
            money(report.directMonthlyCommitmentsWithoutLongTerm) }));
    QStringList months;
    for (const ClosedMonthSpendingBreakdown& m : s.closedMonths)
        months.append(EngineTexts::text("spending_closedMonth",
            { m.monthLabel, formatShortCurrency(m.totalSpent), formatShortCurrency(m.nonRecurringSpent) }));
    // A figure that shows as $0.00 is left out with its clause.
    const QString intro = roundsToNoCents(report.totalMonthlyCommitments)
        ? EngineTexts::text("spending_introNoCommitments")
        : EngineTexts::text("spending_intro", { money(report.totalMonthlyCommitments), lines.join(QLatin1Char('\n')) });
    // Averages are told only over two or more closed months that hold spending; one is named.
    QString real;
    if (months.isEmpty()) {
        // With no closed month the estimate is the sole figure available. It is dropped if it
        // shows as $0.00, and the loose spending is left out of its wording if only that does.
        const QString estimate = roundsToNoCents(s.estimatedRealMonthlyTotal) ? QString()
            : roundsToNoCents(s.currentMonthNonRecurring)
            ? EngineTexts::text("spending_estimateNoLoose", { money(s.estimatedRealMonthlyTotal) })
            : EngineTexts::text("spending_estimate", { money(s.estimatedRealMonthlyTotal), money(s.currentMonthNonRecurring) });
        real = EngineTexts::text("spending_noHistory", { estimate });
    } else if (s.closedMonths.size() == 1) {
        const ClosedMonthSpendingBreakdown& only = s.closedMonths.first();
        real = EngineTexts::text("spending_oneMonth",
            { money(s.estimatedRealMonthlyTotal), only.monthYearLabel, money(only.nonRecurringSpent), money(only.totalSpent) });
    } else {
        const QString closed = EngineTexts::text("spending_closedMonths", { months.join(QStringLiteral(", ")) });
        // At least two closed months are present here, so the choice is between the wording for
        // exactly two and that for three or more.
        const char* averaged = months.size() >= 3 ? "spending_averagedMonths3" : "spending_averagedMonths2";
        real = EngineTexts::text("spending_averaged",
            { money(s.estimatedRealMonthlyTotal), money(s.avgNonRecurringMonthly), closed, money(s.avgClosedMonthTotal), EngineTexts::text(averaged) });
    }
    // The month's total is stated only if at least one of its two parts shows in cents; otherwise
    // the month is described as having no spending yet.
    QStringList spentSoFar;
    if (!roundsToNoCents(s.currentMonthRecurring))
        spentSoFar.append(EngineTexts::text("spending_currentRecurring", { money(s.currentMonthRecurring) }));
    if (!roundsToNoCents(s.currentMonthNonRecurring))
        spentSoFar.append(EngineTexts::text("spending_currentLoose", { money(s.currentMonthNonRecurring) }));
    const QString current = spentSoFar.isEmpty()
        ? EngineTexts::text("spending_currentMonthNone", { s.currentMonthLabel })
        : EngineTexts::text("spending_currentMonth",
              { s.currentMonthLabel, money(s.currentMonthTotal), spentSoFar.join(EngineTexts::text("spending_currentAnd")) });
    return intro + QStringLiteral("\n\n") + real + QStringLiteral("\n\n") + current;
}

// Fills one answer template with three sections (charges, cards and loans) followed by closing
// advice on transfers, pauses and the reserve. Amounts in other currencies are converted to the
// base one before being compared or added. Every section has a wording for missing data, so the
// template always receives all its arguments.
QString buildAlertSolutionResponse(const QString& alertPrompt, const AIContextData& context,
    const OrvikFinancialHealthReport& report, const ExchangeRateService::Table& rates)
{
    const QString& code = context.baseCurrencyCode;
    const auto money = [&](double x) { return formatCurrency(x, code); };
    const auto base = [&](double x, const QString& from) { return inBaseCurrency(x, from, code, rates); };

    QString alert = Text::trimmed(alertPrompt);
    const QString header = EngineTexts::text("alert_header");
    // If the prompt contains the known header, the alert is the text from its end up to the next
    // double quote. Without the header or a closing quote the whole trimmed prompt is used, so the
    // answer still quotes something.
    if (const qsizetype at = alertPrompt.indexOf(header); at >= 0) {
        const qsizetype from = at + header.size();
        if (const qsizetype close = alertPrompt.indexOf(QLatin1Char('"'), from); close >= 0)
            alert = Text::trimmed(alertPrompt.mid(from, close - from));
    }

    // The paying account and the reserve kept apart from it; only an account with a yield is
    // said to earn one.
    const AdviceAccounts named = adviceAccounts(context, rates);
    const AIAccountDTO* debit = named.payer;
    const AIAccountDTO* fund = named.reserve;
    // Null both when there is no reserve and when the reserve earns nothing, so one test is enough
    // before mentioning a yield.
    const AIAccountDTO* yieldingFund = named.reserveYields() ? fund : nullptr;

    QStringList charges;
    double total = 0;
    // Housing, loans and card payments are commitments: only other charges can be paused.
    bool pausable = false;
    for (const AITransactionDTO& t : context.transactions) {
        if (!t.isFixed || !t.isActiveRecurring || t.type != QLatin1String("Gasto"))
            continue;
        const auto frequency = answerFrequency(t);
        const double amount = base(t.amount, t.currencyCode);
        // Each share is rounded before it is added, so the total equals the sum of the amounts the
        // reader sees listed. An unrecognised frequency uses a factor of 1, which leaves 350 at
        // 350.
        const double monthly = roundedToCents(amount * (frequency ? frequency->monthlyMultiplier() : 1.0));
        const QString title = Text::trimmed(t.title);
        // A long-term charge shows both its full amount and its monthly share; for the others the
        // monthly figure is enough.
        if (frequency && frequency->isLongTerm())
            charges.append(EngineTexts::text("alert_chargeLong", { title, formatShortCurrency(amount),
                Text::foldingCaseAndDiacritics(t.recurrenceFrequency.value_or(QStringLiteral("Mensual"))), money(monthly) }));
        else
            charges.append(EngineTexts::text("alert_chargeShort", { title, money(monthly) }));
        total += monthly;
        // One charge that is not a commitment is enough to select the text that speaks of pausing;
        // the flag never returns to false.
        pausable = pausable || !FinancialRiskAnalysisEngine::isCommitment(t);
    }
    // An average only over two or more complete months; one is named, and with none the
    // unfinished month is "este mes". Spending of $0.00 is left unsaid, as are MSI of $0.00.
    const double spent = report.averageMonthlyNonRecurringExpense;
    // The caller supplies the averaged and one-month keys because the clause is worded differently
    // with and without fixed charges; the choice between them is made here, in one place.
    const auto spending = [&](const char* averaged, const char* oneMonth) {
        if (roundsToNoCents(spent))
            return QString();
        if (report.averagesSpending())
            return EngineTexts::text(averaged, { money(spent) });
        if (report.closedMonthsWithSpending == 1)
            return EngineTexts::text(oneMonth, { report.latestClosedMonthLabel, money(spent) });
        return EngineTexts::text("alert_spendingThisMonth", { money(spent) });
    };
    const QString msi = roundsToNoCents(report.msiMonthlyExpensesOnly)
        ? QString()
        : EngineTexts::text("alert_msi", { money(report.msiMonthlyExpensesOnly) });
    const QString section1 = charges.isEmpty()
        ? EngineTexts::text("alert_noCharges", { spending("alert_variableAveraged", "alert_variableOneMonth") })
        : EngineTexts::text(pausable ? "alert_charges" : "alert_chargesCommitments", { charges.join(QStringLiteral(", ")), money(roundedToCents(total)), msi,
              spending("alert_looseAveraged", "alert_looseOneMonth") });

    QStringList cards;
    for (const AIAccountDTO& a : context.accounts) {
        // Hidden accounts are left out of the advice even if they owe money.
        if (a.isHidden || a.type != QStringLiteral("Tarjeta de Crédito"))
            continue;
        const double debt = std::max(0.0, base(a.debt.value_or(0), a.currencyCode));
        // The amount due now is kept between zero and the debt: with a debt of 800 and 1000
        // recorded as due, 800 is stated. Missing values count as zero, so a card without data is
        // reported as clear.
        const double payable = std::min(debt, std::max(0.0, base(a.pagoExigible.value_or(0), a.currencyCode)));
        // The cases run from most to least pressing: something due now, then debt that can wait,
        // then no debt. Debt that can wait mentions the reserve only if it earns a yield. A card
        // with no payment day is given day 15.
        if (debt > 0.01 && payable > 0.01)
            cards.append(EngineTexts::text("alert_cardDebt",
                { a.name, money(payable), QString::number(a.paymentDay.value_or(15)), money(debt) }));
        else if (debt > 0.01 && yieldingFund)
            cards.append(EngineTexts::text("alert_cardDeferred", { a.name, code, money(debt), yieldingFund->name }));
        else if (debt > 0.01)
            cards.append(EngineTexts::text("alert_cardDeferredNoYield", { a.name, code, money(debt) }));
        else
            cards.append(EngineTexts::text("alert_cardClear", { a.name, code }));
    }
    // With no visible card the section still says something, naming the paying account when there
    // is one.
    const QString section2 = !cards.isEmpty() ? cards.join(QLatin1Char('\n'))
        : debit                               ? EngineTexts::text("alert_noCards", { debit->name })
                                              : EngineTexts::text("alert_noCardsNoAccount");

    const double free = report.netFreeLiquidityAfterDebt;
    const bool cardDebt = !roundsToNoCents(report.totalCreditDebt);
    // Free money is said to be left only when it shows in cents.
    QString section3;
    // The cents test keeps residue out of the negative case: -0.004 is treated as no free money,
    // while -250 is told as 250 missing, without the sign.
    if (free < 0 && !roundsToNoCents(free))
        section3 = EngineTexts::text("alert_avoidLoans", { money(std::fabs(free)) });
    else if (roundsToNoCents(free))
        section3 = cardDebt ? EngineTexts::text("alert_noLoanNoFree", { money(report.realLiquidityTotal), money(report.totalCreditDebt) })
                            : EngineTexts::text("alert_noLoanNoFreeNoCardDebt");
    else if (!cardDebt)
        section3 = yieldingFund ? EngineTexts::text("alert_noLoanNoCardDebt", { money(free), yieldingFund->name })
                                : EngineTexts::text("alert_noLoanNoCardDebtNoYield", { money(free) });
    else
        section3 = yieldingFund
            ? EngineTexts::text("alert_noLoan", { money(report.realLiquidityTotal), money(report.totalCreditDebt), money(free), yieldingFund->name })
            : EngineTexts::text("alert_noLoanNoYield", { money(report.realLiquidityTotal), money(report.totalCreditDebt), money(free) });

    // A transfer only between two different accounts; a yield only when it shows in cents.
    const QString direct = roundsToNoCents(report.directMonthlyCommitmentsWithoutLongTerm)
        ? QString()
        : EngineTexts::text("alert_directCharges", { money(report.directMonthlyCommitmentsWithoutLongTerm) });
    // Requires both an account that earns and an estimate that shows in cents, so that a yield of
    // $0.00 is not advertised.
    const bool showsYield = yieldingFund && !roundsToNoCents(report.passiveYieldMonthlyEstimate);
    // Tried from the fullest advice down: reserve with yield, reserve alone, one account, no
    // account. The first two also name the paying account, so they rely on a reserve being given
    // only together with a payer.
    const QString roadmap = showsYield
        ? EngineTexts::text("alert_roadmapYield", { yieldingFund->name, money(report.passiveYieldMonthlyEstimate), debit->name, direct })
        : fund  ? EngineTexts::text("alert_roadmapReserve", { fund->name, debit->name, direct })
        : debit ? EngineTexts::text("alert_roadmapOneAccount", { debit->name, direct })
                : EngineTexts::text("alert_roadmapNoAccount", { direct });
    // A registered income series counts as the income the pause waits for.
    const QString pause = report.plannedMonthlyFixedIncome > 0.01
        ? EngineTexts::text("alert_pauseWithIncome", { money(report.plannedMonthlyFixedIncome) })
        : EngineTexts::text("alert_pauseNoIncome");
    // An empty string removes the advice to keep a reserve of so many months when no span can be
    // stated.
    const QString runway = !statesRunway(report.runwayMonthsWithoutIncome, report.nonMSIMonthlyCommitments)
        ? QString()
        : EngineTexts::text("alert_keepRunway", { answerRunway(report.runwayMonthsWithoutIncome) });
    const QString lastStep = cardDebt ? EngineTexts::text("alert_lastStepCards") : EngineTexts::text("alert_lastStepNoCardDebt");
    // The arguments are matched to the template by position, so their order is part of the
    // contract with "alert_answer".
    return EngineTexts::text("alert_answer", { alert, section1, section2, section3, roadmap, pause, runway, lastStep });
}

// Chooses one help text by keywords in the folded question; no financial data is consulted.
QString buildAppHelpResponse(const QString& query)
{
    const QString q = Text::foldingCaseAndDiacritics(query);
    const bool accountWord = foldedHasAny(q, { "cuenta", "tarjeta" });
    const bool looksWord = foldedHasAny(q, { "icono", "color" });
    const bool editWord = foldedHasAny(q, { "edito", "editar", "modifico", "modificar" });
    // The general answer, kept when no test below matches.
    const char* key = "help_15";
    // The first match wins, so specific combinations stand before single words. "registrar un
    // gasto con tarjeta" gives help_01 although it names a card, and "editar el color de la
    // cuenta" gives help_03, since looks are tested before edits. A new topic placed too early
    // would take questions away from those after it.
    if (foldedHasAny(q, { "creo", "crear", "registro", "registrar", "agrego", "agregar" })
        && foldedHasAny(q, { "movimiento", "transaccion", "gasto", "ingreso", "transferencia" }))
        key = "help_01";
    else if (foldedHasAny(q, { "creo", "crear", "agrego", "agregar", "nueva", "nuevo" })
        && foldedHasAny(q, { "cuenta", "tarjeta", "debito", "credito", "efectivo" }))
        key = "help_02";
    else if (looksWord && accountWord)
        key = "help_03";
    else if (looksWord)
        key = "help_04";
    else if (editWord && q.contains(QLatin1String("categoria")))
        key = "help_05";
    else if (editWord && accountWord)
        key = "help_06";
    else if (foldedHasAny(q, { "recurrente", "recurrentes" })
        || (q.contains(QLatin1String("fijo")) && foldedHasAny(q, { "movimiento", "gasto", "ingreso" })))
        key = "help_07";
    else if (q.contains(QLatin1String("presupuesto")))
        key = "help_08";
    else if (foldedHasAny(q, { "objetivo", "meta" }))
        key = "help_09";
    else if (foldedHasAny(q, { "compromiso", "dinero en mano", "criterio", "pantalla de inicio", "pantalla inicio" }))
        key = "help_10";
    else if (q.contains(QLatin1String("simul")))
        key = "help_11";
    else if (foldedHasAny(q, { "apple pay", "atajo", "shortcut", "wallet" }))
        key = "help_12";
    else if (foldedHasAny(q, { "desfase", "descuadre", "ajuste de saldo", "conciliar" }))
        key = "help_13";
    else if (foldedHasAny(q, { "ticket", "recibo", "estado de cuenta", "pdf", "escanear" }))
        key = "help_14";
    return EngineTexts::text(key);
}

} // namespace OrvikFinancialEngine
