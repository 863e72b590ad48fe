/*
 * Turns the model's raw text into the reply that is shown, using the analysis the agent run
 * produced. A strict run with a verified text bypasses the model's words. Otherwise the raw text
 * is cleaned of markup and internal tags, then tested against the verdict, the cash flag and the
 * expected figures. A reply that fails gives way to the verified text when there is one. Whichever
 * text wins, the required proposal blocks are added last, so cleaning and checking never touch
 * them.
 */
#include <QRegularExpression>

#include "Assistant/FinanceAIService.h"
#include "Platform/Text.h"

namespace {

using Analysis = FinanceAIService::AutonomousAgentAnalysis;

// Tags are stripped by pattern, so the order of the steps matters: line breaks are converted
// before tags are removed, and the text is trimmed again at the end because a removal can leave
// blanks at either edge.
QString cleanedReply(const QString& raw)
{
    QString text = raw;
    // Longest marker first: removing "```plain" before "```plaintext" would leave a stray "text"
    // in the reply.
    text.remove(QStringLiteral("```plaintext")).remove(QStringLiteral("```plain")).remove(QStringLiteral("```text"));
    // Must run before the tag pattern below, which would delete "<br>" and join two lines, and
    // which does not match "<br/>" at all.
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"), Qt::CaseInsensitive)
        .replace(QStringLiteral("<br />"), QStringLiteral("\n"), Qt::CaseInsensitive)
        .replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("[RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]"), Qt::CaseInsensitive)
        .remove(QStringLiteral("Las recompensas no se pueden usar para pagar deudas."), Qt::CaseInsensitive)
        .remove(QStringLiteral("Las recompensas no pueden usarse para pagar deudas."), Qt::CaseInsensitive);
    text = Text::trimmed(text);
    constexpr auto options = QRegularExpression::UseUnicodePropertiesOption;
    // The small-print pattern comes first because it drops the content too; the general tag
    // pattern would keep the inner text. The last one takes the blanks before a reference as well,
    // so "Comida [TX12]." becomes "Comida.".
    static const QRegularExpression removals[] = {
        QRegularExpression(QStringLiteral("(?i)<small>[\\s\\S]*?</small>"), options),
        QRegularExpression(QStringLiteral("(?i)</?[a-zA-Z0-9]+(?:\\s[^>]*)?>"), options),
        QRegularExpression(QStringLiteral("(?im)^\\s*etiquetas\\s+relevantes\\s*:.*$"), options),
        QRegularExpression(QStringLiteral("(?i)\\s*\\[(?:TX|OBJ|ACC)[0-9]+(?::[a-zA-Z]+)?\\]"), options),
    };
    for (const QRegularExpression& pattern : removals)
        text.remove(pattern);
    return Text::trimmed(text);
}

bool containsAnyOf(const QString& folded, std::initializer_list<const char*> phrases)
{
    return Text::containsAny(folded, phrases);
}

// The reply contradicts the analysis or is too short to be an answer.
bool needsRepair(const QString& cleaned, const Analysis& analysis)
{
    // The phrases below are lower-case and unaccented, so they can only match a folded copy; the
    // figures further down are looked up in the unfolded text.
    const QString folded = Text::foldingCaseAndDiacritics(cleaned);
    bool flagged = containsAnyOf(folded,
        { "saldo negativo en debito", "contacta a tu banco", "evitar sanciones",
            "superavit en debito de $3,276.97 mxn debido a gastos superiores", "no, es una mala idea" });
    // A cash purchase creates no debt, so wording that says it does contradicts the evaluation.
    if (analysis.isCashPurchaseEvaluation)
        flagged |= containsAnyOf(folded, { "deuda inmediata", "en deuda", "generaria deuda" });
    using Verdict = Analysis::ViabilityVerdict;
    if (analysis.verdict == Verdict::viableHolgado) {
        flagged |= containsAnyOf(folded,
            { "pondria en riesgo", "pone en riesgo", "peligra tu liquidez", "comprometeria", "poco margen",
                "margen estrecho", "margen ajustado", "no te alcanza", "no es recomendable", "riesgo tu liquidez",
                "riesgo de impago", "falta de liquidez" });
        // The question was whether the purchase is a risk, so opening with "sí" affirms a risk the
        // verdict denies. "Si haces" and "si bien" are the conjunction rather than a yes, and are
        // let through.
        if (analysis.isRiskFramedQuestion) {
            const QString opening = Text::prefixCharacters(folded, 25);
            flagged |= (opening.startsWith(QLatin1String("si,")) || opening.startsWith(QLatin1String("si ")))
                && !opening.contains(QLatin1String("si haces")) && !opening.contains(QLatin1String("si bien"));
        }
    } else if (analysis.verdict == Verdict::riesgoLiquidez) {
        flagged |= containsAnyOf(folded, { "no peligra", "sin problema", "de sobra", "es buena idea", "puedes realizar" });
    }
    // Figures are compared as text without the sign and the request's currency code.
    const QString codeSuffix = QLatin1Char(' ') + analysis.currencyCode;
    // Taken by value because the sign and code are cut from the copy. With MXN as the currency,
    // "$1,250.00 MXN" is looked up as "1,250.00"; one figure not found is enough to flag the
    // reply.
    for (QString figure : analysis.expectedNumbers) {
        figure.remove(QLatin1Char('$'));
        figure.remove(codeSuffix);
        if (!cleaned.contains(figure))
            flagged = true;
    }
    return flagged || Text::characterCount(cleaned) < 25;
}

// Each required block whose kind the text does not name yet, after a blank line.
QString withRequiredBlocks(QString text, const QStringList& blocks)
{
    // A block is matched to its kind by the tag it contains. One of no listed kind is not added,
    // and a second block of the same kind is skipped because the first has already put the tag in
    // the text.
    static const char* const kinds[] = { "transaction_proposals", "goal_proposals", "budget_proposals", "account_proposals" };
    for (const QString& block : blocks) {
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
            [&](const char* k) { return block.contains(QLatin1String(k)); });
        if (kind != std::end(kinds) && !text.contains(QLatin1String(*kind)))
            text += QStringLiteral("\n\n") + block;
    }
    return text;
}

} // namespace

QString FinanceAIService::verifyAndRepairAgentResponse(const QString& rawResponse, const AutonomousAgentAnalysis& analysis)
{
    const bool hasVerified = analysis.verifiedResponse && !analysis.verifiedResponse->isEmpty();
    if (analysis.useStrictVerifiedSynthesis && hasVerified)
        return withRequiredBlocks(*analysis.verifiedResponse, analysis.requiredProposalBlocks);
    const QString cleaned = cleanedReply(rawResponse);
    // Without a verified text there is nothing to put in its place, so even a flagged reply goes
    // on in its cleaned form.
    if (needsRepair(cleaned, analysis) && hasVerified)
        return withRequiredBlocks(*analysis.verifiedResponse, analysis.requiredProposalBlocks);
    return Text::trimmed(withRequiredBlocks(cleaned, analysis.requiredProposalBlocks));
}
