/*
 * Turns a result into reply text: the confirmation alone for a question, otherwise the
 * confirmation followed by the proposal as indented JSON, fenced under a tag chosen by the type
 * the variant holds.
 */
#include "Models/FastActionResult.h"

QString FastActionResult::formattedReply() const
{
    if (asksForDetails)
        return confirmationText;
    const auto [tag, object] = std::visit(
        [](const auto& p) -> std::pair<const char*, ProposalJson::Json> {
            using P = std::decay_t<decltype(p)>;
            // The last branch takes whatever type the others leave, so a fifth alternative would
            // be tagged as a budget unless it gets its own branch.
            if constexpr (std::is_same_v<P, AIProposedTransaction>)
                return { "transaction_proposals", p.toJson() };
            else if constexpr (std::is_same_v<P, AIProposedAccount>)
                return { "account_proposals", p.toJson() };
            else if constexpr (std::is_same_v<P, AIProposedGoal>)
                return { "goal_proposals", p.toJson() };
            else
                return { "budget_proposals", p.toJson() };
        },
        proposal);
    QString body;
    try {
        body = QString::fromStdString(ProposalJson::Json::array({ object }).dump(2));
    } catch (const ProposalJson::Json::exception&) {
        // Text that is not UTF-8 leaves the block empty; the reply still stands.
    }
    return confirmationText + QStringLiteral("\n\n```") + QLatin1String(tag) + u'\n' + body + QStringLiteral("\n```");
}
