// Recognised document text, read as the app reads it without a model: a text over the limit
// fails with a DocumentTextError and is read no further; any other is read as a receipt and as
// a statement. Every line has an amount above 0 (a receipt line may be 0) within the store's
// limit, as have the totals, and a title no longer than the text; reconciling changes types only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Assistant/Documents/DocumentTextGuard.h"
#include "Assistant/Documents/LocalDocumentParser.h"
#include "FuzzChecks.h"
#include "Platform/Text.h"

namespace {

// "Compra en " before a store name, a brand's display name, the fallback "Comercio".
constexpr qsizetype ownTextRoom = 32;

fuzz_checks::TextBound bound(0, ownTextRoom);

void requireBounded(const QString& text)
{
    bound.require(text);
}

void requireAmount(double amount, bool zeroAllowed)
{
    fuzz_checks::requireStorable(amount);
    if (amount < 0 || (amount == 0 && !zeroAllowed))
        std::abort();
}

void requireKnownType(TransactionType type)
{
    if (type != TransactionType::expense && type != TransactionType::income && type != TransactionType::transfer)
        std::abort();
}

void readTicket(const QString& text, const QStringList& categories, const QStringList& accounts)
{
    const ParsedTicketResult ticket = LocalDocumentParser::parseTicket(text, categories, accounts);
    requireBounded(ticket.storeName);
    for (const ParsedTransaction& line : ticket.items) {
        requireAmount(line.amount, true);
        requireKnownType(line.type);
        if (Text::trimmed(line.title).isEmpty() || line.installments < 1 || line.installments > 48)
            std::abort();
        requireBounded(line.title);
    }
}

void readStatement(const QString& text, const QStringList& categories, const QStringList& accounts)
{
    const ParsedStatementResult statement = LocalDocumentParser::parseStatement(text, categories, accounts);
    const ParsedStatementResult reconciled = LocalDocumentParser::reconcileStatementResult(statement, text);
    if (reconciled.items.size() != statement.items.size())
        std::abort();
    for (const auto& total : { reconciled.statementTotalCargos, reconciled.statementTotalAbonos })
        if (total)
            requireAmount(*total, true);
    for (qsizetype i = 0; i < statement.items.size(); ++i) {
        const ParsedStatementItem& line = reconciled.items[i];
        if (line.id != statement.items[i].id || line.amount != statement.items[i].amount || Text::characterCount(line.title) < 2)
            std::abort();
        requireAmount(line.amount, false);
        requireKnownType(line.type);
        requireBounded(line.title);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList categories { QStringLiteral("Despensa"), QStringLiteral("Salud y bienestar"), QString(),
        QStringLiteral("Café") };
    static const QStringList accounts { QStringLiteral("Tarjeta Oro"), QStringLiteral(" "), QStringLiteral("Monedero") };
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    bound = fuzz_checks::TextBound(text.size(), ownTextRoom);
    try {
        DocumentTextGuard::checkDocumentTextLength(text);
    } catch (const DocumentTextError& error) {
        if (error.message().isEmpty() || Text::characterCount(text) <= DocumentTextGuard::maxDocumentTextCharacterLimit)
            std::abort();
        return 0;
    }
    const QString type = LocalDocumentParser::detectDocumentType(text);
    if (type != QLatin1String("ticket") && type != QLatin1String("statement"))
        std::abort();
    readTicket(text, categories, accounts);
    readStatement(text, categories, accounts);
    // Without the user's names the readers fall back to their own.
    readTicket(text, {}, {});
    readStatement(text, {}, {});
    return 0;
}
