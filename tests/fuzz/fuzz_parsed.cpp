// Parsed receipts and statements: any JSON value either decodes or fails with a DecodingError.
#include <cstddef>
#include <cstdint>

#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Platform/DecodingError.h"

namespace {

template<class T>
void decodeDocument(const OrderedJson& value)
{
    // Only DecodingError counts as a refusal; any other exception leaves the entry point uncaught
    // and ends the run as a crash.
    try {
        (void)T::fromJson(value);
    } catch (const DecodingError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw, so the decoders see only well-formed JSON.
    const auto value = OrderedJson::parse(data, data + size, nullptr, false);
    if (value.is_discarded())
        return 0;
    decodeDocument<ParsedTicketResult>(value);
    decodeDocument<ParsedTransaction>(value);
    decodeDocument<ParsedStatementResult>(value);
    decodeDocument<ParsedStatementItem>(value);
    return 0;
}
