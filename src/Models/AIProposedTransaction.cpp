/*
 * Decodes a proposed movement from JSON whose member names may vary, and writes it back. The work
 * rests on one table that pairs a field with its reader and, where it has them, its fallback and
 * synonyms. read adds no check of its own, so, unlike a goal, a movement with an amount of 0 gets
 * through.
 */
#include "Models/AIProposedTransaction.h"

#include "Platform/Calendar.h"
#include "Platform/Clock.h"

using namespace ProposalJson;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

namespace {

// The fallbacks are functions because the field table is constexpr and can hold their addresses;
// the text is made when one is called.
QString defaultTitle() { return QStringLiteral("Movimiento"); }
QString defaultType() { return QStringLiteral("Gasto"); }
// Worked out at each call, so an app left running overnight does not go on using the old day.
QString today() { return Calendar::current().dayKey(Clock::now()); }

constexpr const char* titleSynonyms[] = { "concepto", "nombre", "description", "descripcion", "item", "detalle" };
// "gasto" here is the name of a member that holds the amount; "Gasto" above is the default type.
constexpr const char* amountSynonyms[] = { "monto", "precio", "costo", "total", "valor", "gasto" };
constexpr const char* typeSynonyms[] = { "tipo" };
constexpr const char* categorySynonyms[] = { "categoria", "category", "categoriaNombre" };
constexpr const char* accountSynonyms[] = { "cuenta", "account", "metodo_pago", "metodoPago", "medio_pago" };

} // namespace

// {"concepto": "Café", "monto": 45, "categoryName": "", "categoria": "Comida"} gives the title
// "Café", the amount 45, the type "Gasto" and today's date. The category stays "", since a blank
// text under the main name still wins over the synonym. Only title, type and date have a fallback.
std::span<const SyncJson::LenientField<AIProposedTransaction>> AIProposedTransaction::lenientFields()
{
    using P = AIProposedTransaction;
    // A value under "amount" is taken whatever it says; synonyms only when it holds none. A
    // text under "categoryName" or "accountName" is taken even blank, a synonym only filled.
    static constexpr SyncJson::LenientField<P> list[] = {
        lenientField<&P::title, &lenient::filledText, &defaultTitle>("title", titleSynonyms),
        lenientField<&P::amount, &rules::amount, nullptr, &rules::positiveAmount>("amount", amountSynonyms),
        lenientField<&P::type, &lenient::filledText, &defaultType>("type", typeSynonyms),
        lenientField<&P::categoryName, &lenient::text, nullptr, &lenient::filledText>("categoryName", categorySynonyms),
        lenientField<&P::accountName, &lenient::text, nullptr, &lenient::filledText>("accountName", accountSynonyms),
        lenientField<&P::destinationAccountName, &lenient::text>("destinationAccountName"),
        lenientField<&P::date, &rules::filledDayText, &today>("date"),
        lenientField<&P::isFixed, &lenient::boolean>("isFixed"),
        lenientField<&P::recurrenceFrequency, &lenient::text>("recurrenceFrequency"),
        lenientField<&P::endDate, &rules::dayText>("endDate"),
        lenientField<&P::requiresManualConfirmation, &lenient::boolean>("requiresManualConfirmation"),
        lenientField<&P::installments, &lenient::wholeNumberOrText>("installments"),
        lenientField<&P::hasReminders, &lenient::boolean>("hasReminders"),
        lenientField<&P::countImmediately, &lenient::boolean>("countImmediately"),
        lenientField<&P::generatesCashback, &lenient::boolean>("generatesCashback"),
        lenientField<&P::reason, &lenient::text>("reason"),
        lenientField<&P::currency, &lenient::text>("currency"),
        lenientField<&P::seriesId, &lenient::filledText>("seriesId"),
        lenientField<&P::occurrenceDate, &rules::filledDayText>("occurrenceDate"),
    };
    return list;
}

AIProposedTransaction AIProposedTransaction::fromJson(const Json& value)
{
    return ProposalJson::read<AIProposedTransaction>(value);
}

AIProposedTransaction AIProposedTransaction::read(SyncJson::Reader& in)
{
    return SyncJson::readLenientRecord<AIProposedTransaction>(in);
}

Json AIProposedTransaction::toJson() const
{
    return SyncJson::writeLenientRecord(*this);
}
