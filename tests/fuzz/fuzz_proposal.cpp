// Proposals a language model wrote: any JSON value either decodes into each proposal kind or
// fails with a DecodingError.
#include <cstddef>
#include <cstdint>

#include "Models/AIProposedAccount.h"
#include "Models/AIProposedBudget.h"
#include "Models/AIProposedCategory.h"
#include "Models/AIProposedGoal.h"
#include "Models/AIProposedTransaction.h"
#include "Models/AIProvider.h"

namespace {

template<class T>
void decode(const ProposalJson::Json& value)
{
    try {
        // Writing the result out as well runs toJson on whatever was accepted; the text is
        // dropped, not compared.
        const T proposal = T::fromJson(value);
        (void)proposal.toJson().dump();
    } catch (const DecodingError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A cut-off {"a": is discarded, while a bare 5 or [] is valid JSON and goes on, so fromJson
    // also meets values that are not objects.
    const auto value = ProposalJson::Json::parse(data, data + size, nullptr, false);
    if (value.is_discarded())
        return 0;
    decode<AIProposedTransaction>(value);
    decode<AIProposedAccount>(value);
    decode<AIProposedBudget>(value);
    decode<AIProposedCategory>(value);
    decode<AIProposedGoal>(value);
    // Only the read is tried here; decode would also call toJson on the result.
    try {
        (void)AIProviders::fromJson(value);
    } catch (const DecodingError&) {
    }
    return 0;
}
