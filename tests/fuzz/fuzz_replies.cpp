// Cloud model replies: the first byte picks the reader ('0' the reply object, '1' the JSON
// inside a text, '2' a title, '3' a receipt, '4' a statement, '5' a smart-entity record), the
// rest is the reply. Every reader gives a value or a failure with a message, never both, never a
// throw; its amounts are finite (within the store's limit where the reader checks them) and its
// texts no longer than the reply that held them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <variant>

#include "Assistant/Cloud/GeminiReplies.h"
#include "FuzzChecks.h"

namespace {

using fuzz_checks::requireFinite;
using fuzz_checks::requireStorable;

// Room for the texts a reader adds of its own (a confirmation's wording, say).
constexpr qsizetype ownTextRoom = 80;

fuzz_checks::TextBound bound(0, ownTextRoom);

void requireBounded(const auto& text)
{
    bound.require(text);
}

template<typename T> const T& requireOneOf(const GeminiReplies::Result<T>& result)
{
    if (result.value.has_value() == result.failure.has_value())
        std::abort();
    static const T none {};
    if (result.failure) {
        if (result.failure->message.isEmpty())
            std::abort();
        return none;
    }
    return *result.value;
}

void requireLine(const ParsedDocumentLine& line)
{
    requireStorable(line.amount);
    requireBounded(line.title);
    requireBounded(line.categoryName);
    requireBounded(line.linkedAccountName);
}

// A document the reader gave writes out and reads back to the same JSON.
template<typename T> void requireRoundTrip(const T& document)
{
    const std::string written = document.toJson().dump();
    try {
        const T back = parsed_document::decode<T>(QByteArray::fromStdString(written), parsed_document::dayDecoder());
        if (back.toJson().dump() != written)
            std::abort();
    } catch (const DecodingError&) {
        std::abort();
    }
}

void readTicket(const QString& text)
{
    const auto result = GeminiReplies::decodeTicket(text);
    if (!result.value) {
        requireOneOf(result);
        return;
    }
    requireBounded(result.value->storeName);
    for (const ParsedTransaction& line : result.value->items)
        requireLine(line);
    requireRoundTrip(*result.value);
}

void readStatement(const QString& text)
{
    const auto result = GeminiReplies::decodeStatement(text);
    if (!result.value) {
        requireOneOf(result);
        return;
    }
    for (const ParsedStatementItem& line : result.value->items)
        requireLine(line);
    for (const auto& total : { result.value->statementTotalCargos, result.value->statementTotalAbonos })
        requireStorable(total.value_or(0));
    requireRoundTrip(*result.value);
}

void readSmartEntity(const QString& text)
{
    const auto result = GeminiReplies::decodeSmartEntity(text);
    if (!result.value) {
        requireOneOf(result);
        if (result.failure->code != 204 && result.failure->code != 404 && result.failure->code != 422)
            std::abort();
        return;
    }
    requireBounded(result.value->confirmationText);
    std::visit(
        [](const auto& proposal) {
            using P = std::decay_t<decltype(proposal)>;
            if constexpr (std::is_same_v<P, AIProposedTransaction>) {
                requireStorable(proposal.amount);
                requireBounded(proposal.title);
            } else if constexpr (std::is_same_v<P, AIProposedGoal>) {
                requireStorable(proposal.targetAmount);
                requireFinite(proposal.currentAmount);
                requireBounded(proposal.title);
            } else if constexpr (std::is_same_v<P, AIProposedBudget>) {
                requireStorable(proposal.monthlyLimit);
                requireFinite(proposal.previousLimit);
                requireBounded(proposal.categoryName);
            } else {
                for (const auto amount : { proposal.initialBalance, proposal.creditLimit, proposal.annualInterestRate,
                         proposal.loanTotalAmount, proposal.yieldRate, proposal.yieldMaxAmount,
                         proposal.estimatedPointValueInCurrency, proposal.cashbackPercentage })
                    requireFinite(amount);
                requireBounded(proposal.name);
            }
        },
        result.value->proposal);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* reply = reinterpret_cast<const char*>(data + 1);
    const QString text = QString::fromUtf8(reply, qsizetype(size - 1));
    bound = fuzz_checks::TextBound(text.size(), ownTextRoom);
    switch (data[0] % 6) {
    case 0: {
        const auto object = GeminiReplies::Json::parse(reply, reply + size - 1, nullptr, false);
        if (!object.is_object())
            return 0;
        const auto found = GeminiReplies::extractText(object);
        requireBounded(requireOneOf(found));
        break;
    }
    case 1:
        requireBounded(GeminiReplies::extractJSON(text));
        break;
    case 2:
        if (const std::optional<QString> title = GeminiReplies::cleanTitle(text); title && (title->isEmpty() || title->contains(u'\n')))
            std::abort();
        else
            requireBounded(title);
        break;
    case 3:
        readTicket(text);
        break;
    case 4:
        readStatement(text);
        break;
    default:
        readSmartEntity(text);
        break;
    }
    return 0;
}
