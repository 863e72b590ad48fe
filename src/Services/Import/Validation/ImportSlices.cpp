#include "Services/Import/Validation/ImportSlices.h"

#include <optional>

#include "Platform/Date.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Models/ImportDecimal.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"

void ImportSlices::prepareThread()
{
    // Trivially destroyed: asking for it registers nothing.
    thread_local bool prepared = false;
    if (prepared)
        return;
    // Once each what reading a row may set up for this thread: the date readers (numeric,
    // by pattern and in the user's time zone), the text folding and case rules, the random
    // source of new ids, the number reader and the hasher.
    const DateParser dates;
    dates.parse(QStringLiteral("02/01/2023"), DateParser::fixedFormats());
    dates.parse(QStringLiteral("2 Jan 2023 10:30"), { QStringLiteral("d MMM yyyy HH:mm") });
    Text::foldingDiacritics(QStringLiteral("Crédito"));
    Text::normalized(Text::lowercased(QStringLiteral("Ñandú")));
    Text::newUuid();
    const std::optional<ImportDecimal> amount = NumberParser().parse(QStringLiteral("-1.234,56"), true);
    TransactionHasher().hash(Date(700000000.0), amount.value_or(ImportDecimal()), QStringLiteral("Café"), QStringLiteral("MXN"),
        QStringLiteral("Débito"), std::nullopt);
    prepared = true;
}
