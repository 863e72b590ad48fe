/*
 * Passes raw replies through the reply check and compares the exact text that comes out. The
 * analysis beside the reply steers the path: the strict flag returns the verified answer at once;
 * otherwise the reply is cleaned and then tested for wording against the verdict, for length and
 * for its expected figures, and a failed test swaps in the verified answer. On either path the
 * proposal blocks still lacking are appended last. Each test starts from a default analysis and
 * sets the fields its rule reads.
 */
#include <gtest/gtest.h>

#include "Assistant/FinanceAIService.h"

namespace {

using Analysis = FinanceAIService::AutonomousAgentAnalysis;
using Verdict = Analysis::ViabilityVerdict;

QString check(const QString& raw, const Analysis& a)
{
    return FinanceAIService::verifyAndRepairAgentResponse(raw, a);
}

const QString verified = QStringLiteral("Respuesta verificada con sus cifras.");
// Long enough and free of figures and refusals, so with a default analysis it comes back
// unchanged.
const QString goodReply = QStringLiteral("Tu compra cabe sin problemas en tu mes, con margen para tus pagos.");

TEST(AgentReplyCheck, TheStrictShortcutReturnsTheVerifiedAnswer)
{
    Analysis a;
    a.useStrictVerifiedSynthesis = true;
    // The outer spaces show that the shortcut hands the text over as it is, without the trimming a
    // reply gets.
    a.verifiedResponse = QStringLiteral("  Verificada  ");
    EXPECT_EQ(check(goodReply, a), QStringLiteral("  Verificada  "));
    // The optional now holds an empty string. The strict flag is still on, but with no text to
    // show the reply is kept.
    a.verifiedResponse = QString();
    EXPECT_EQ(check(goodReply, a), goodReply);
}

TEST(AgentReplyCheck, CleaningRemovesMarkersTagsAndLabels)
{
    Analysis a;
    a.expectedNumbers = { QStringLiteral("$1,200.00 MXN") };
    // The opening fence goes, the bold tags go but leave their content, and the label is cut
    // together with the marker after it. The space and break left at the end are trimmed.
    EXPECT_EQ(check(QStringLiteral("```plaintext\nTu saldo disponible es <b>$1,200.00</b> [TX4]<BR>Etiquetas relevantes: [TX4]"), a),
        QStringLiteral("Tu saldo disponible es $1,200.00"));
    a.expectedNumbers.clear();
    // The opening fence is removed and the closing one stays.
    EXPECT_EQ(check(QStringLiteral("```plaintext\nUna frase suficientemente larga aquí.\n```"), a),
        QStringLiteral("Una frase suficientemente larga aquí.\n```"));
    // The fence word is matched in lower case, so this one is left alone.
    EXPECT_EQ(check(QStringLiteral("```PLAINTEXT una frase suficientemente larga"), a),
        QStringLiteral("```PLAINTEXT una frase suficientemente larga"));
    // Unlike bold, a small tag takes its content with it. "[tx3:edit]" is a marker in spite of its
    // case and suffix; "[TX]" has no number and stays.
    EXPECT_EQ(check(QStringLiteral("Hola <small>Fuente: datos</small>mundo [tx3:edit] y [TX] sigue aquí, bien."), a),
        QStringLiteral("Hola mundo y [TX] sigue aquí, bien."));
    EXPECT_EQ(check(QStringLiteral("Texto largo de respuesta. [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]"), a),
        QStringLiteral("Texto largo de respuesta."));
}

TEST(AgentReplyCheck, EachTestFiresAndPasses)
{
    // One row is one reply with the inputs the tests look at; replaced says whether the verified
    // answer must take its place.
    struct Case {
        const char* reply;
        Verdict verdict;
        bool cash;
        bool riskFramed;
        bool replaced;
    };
    // Most replies appear next to a near twin in which one input differs, so each rule is seen
    // both firing and resting. The banner in small tags is gone before the tests run. "Sí"
    // confirms a risk the verdict denies, while "Si" merely means "if" and passes. The length
    // limit lies between the last two rows: 25 characters pass, 24 do not.
    const Case cases[] = {
        { "Todo bien, pero no, es una mala idea ahora mismo.", Verdict::viableAjustado, false, false, true }, // T1
        { "<small>Contacta a tu banco</small> Todo en orden con tu compra hoy.", Verdict::notApplicable, false, false, false },
        { "Con esta compra quedarías en deuda por un tiempo.", Verdict::notApplicable, true, false, true }, // T2
        { "Con esta compra quedarías en deuda por un tiempo.", Verdict::notApplicable, false, false, false },
        { "No, no pone en riesgo tu liquidez este mes.", Verdict::viableHolgado, false, false, true }, // T3a
        { "Sí, esta compra te deja un buen margen libre.", Verdict::viableHolgado, false, true, true }, // T3b
        { "Si haces esta compra te queda un buen margen libre.", Verdict::viableHolgado, false, true, false },
        { "Sí, esta compra te deja un buen margen libre.", Verdict::viableHolgado, false, false, false },
        { "Puedes comprarlo sin problema este mismo mes.", Verdict::riesgoLiquidez, false, false, true }, // T3c
        { "Puedes comprarlo sin problema este mismo mes.", Verdict::viableAjustado, false, false, false },
        { "Demasiado corto.", Verdict::notApplicable, false, false, true }, // T5
        { "Exactamente veinticinco!!", Verdict::notApplicable, false, false, false },
        { "Veinticuatro caracteres!", Verdict::notApplicable, false, false, true },
    };
    for (const Case& c : cases) {
        Analysis a;
        a.verdict = c.verdict;
        a.isCashPurchaseEvaluation = c.cash;
        a.isRiskFramedQuestion = c.riskFramed;
        // Set for each row, so a fired test shows as exactly this text.
        a.verifiedResponse = verified;
        const QString out = check(QString::fromUtf8(c.reply), a);
        EXPECT_EQ(out == verified, c.replaced) << c.reply;
    }
}

TEST(AgentReplyCheck, FiguresAreSoughtWithoutTheBaseCurrencyCode)
{
    Analysis a;
    a.verifiedResponse = verified;
    a.expectedNumbers = { QStringLiteral("$1,234.56 MXN") };
    EXPECT_EQ(check(QStringLiteral("Tienes $1,234.56 disponibles para este mes."), a), QStringLiteral("Tienes $1,234.56 disponibles para este mes."));
    // The figure is sought as text and not as a number: without the thousands comma it counts as
    // missing, and the answer is replaced.
    EXPECT_EQ(check(QStringLiteral("Tienes $1234.56 disponibles para este mes."), a), verified);
    // The code left out of the search follows the analysis's own currency.
    a.currencyCode = QStringLiteral("USD");
    a.expectedNumbers = { QStringLiteral("$1,234.56 USD") };
    EXPECT_EQ(check(QStringLiteral("Tienes $1,234.56 disponibles para este mes."), a),
        QStringLiteral("Tienes $1,234.56 disponibles para este mes."));
}

TEST(AgentReplyCheck, MissingProposalBlocksAreAppendedOnEveryPath)
{
    const QString budgetA = QStringLiteral("```budget_proposals\n[{\"categoryName\":\"A\"}]\n```");
    const QString budgetB = QStringLiteral("```budget_proposals\n[{\"categoryName\":\"B\"}]\n```");
    const QString goal = QStringLiteral("```goal_proposals\n[{\"title\":\"Moto\"}]\n```");
    Analysis a;
    // One block for each type: once budgetA is in, budgetB finds its type present and is skipped.
    // An entry without a typed fence is not appended.
    a.requiredProposalBlocks = { budgetA, budgetB, goal, QStringLiteral("sin tipo") };
    EXPECT_EQ(check(goodReply, a), goodReply + QStringLiteral("\n\n") + budgetA + QStringLiteral("\n\n") + goal);
    // The bare type name in the reply is enough for the budget block to count as present, so the
    // goal block alone is added.
    EXPECT_EQ(check(goodReply + QStringLiteral(" budget_proposals"), a),
        goodReply + QStringLiteral(" budget_proposals\n\n") + goal);
    // Replaced by the verified answer, which lacks the goal block.
    a.verifiedResponse = verified + QStringLiteral("\n\n") + budgetA;
    EXPECT_EQ(check(QStringLiteral("Corto."), a), *a.verifiedResponse + QStringLiteral("\n\n") + goal);
    // The strict path skips the tests but not the appending.
    a.useStrictVerifiedSynthesis = true;
    EXPECT_EQ(check(goodReply, a), *a.verifiedResponse + QStringLiteral("\n\n") + goal);
}

} // namespace
