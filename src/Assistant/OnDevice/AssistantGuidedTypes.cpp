/*
 * Supplies the per-record data and the checks behind the Guided templates. Each record's property
 * list ties a JSON name and a Spanish description to a member, and schema, content and decode all
 * walk that same list. While decoding, each present value is first tested by holds and only then
 * written to its member; a failure becomes one of the two errors built here. The lists are made on
 * first use and shared afterwards.
 */
#include "Assistant/OnDevice/AssistantGuidedTypes.h"

#include <algorithm>
#include <limits>

#include "Assistant/OrvikFinancialEngine.h"

using Output = OrvikAssistantOutput;
using Search = SearchTransactionsArguments;

const QString OrvikAssistantOutput::typeName = QStringLiteral("OrvikAssistantOutput");
const QString SearchTransactionsArguments::typeName = QStringLiteral("SearchTransactionsArguments");
const QString GetAccountStatusArguments::typeName = QStringLiteral("GetAccountStatusArguments");
const QString GetObjectivesAndBudgetsArguments::typeName = QStringLiteral("GetObjectivesAndBudgetsArguments");
const QString GetMonthlyBreakdownArguments::typeName = QStringLiteral("GetMonthlyBreakdownArguments");

// List order is schema order, and also the order of the `arrived` flags in a partial reply, so
// code that reads those flags by index depends on it. None of these three members is optional: a
// full decode fails if one is missing, though an empty list is accepted. The maximums of 5 and 3
// are only told to the model; decoding does not count the tags.
const QList<GuidedProperty<Output>>& OrvikAssistantOutput::properties()
{
    static const QList<GuidedProperty<Output>> list {
        Guided::property(QStringLiteral("responseMarkdown"), &Output::responseMarkdown,
            QStringLiteral("Respuesta en español, directa y clara en Markdown. Usa EXCLUSIVAMENTE los montos y sumas exactas entregadas por ")
                + OrvikFinancialEngine::calculationEngineName() + QLatin1Char('.')),
        Guided::property(QStringLiteral("referencedTransactionTags"), &Output::referencedTransactionTags,
            QStringLiteral("Etiquetas cortas de movimientos relevantes encontrados, ej. ['TX1', 'TX2'] (máximo 5).")),
        Guided::property(QStringLiteral("referencedObjectiveTags"), &Output::referencedObjectiveTags,
            QStringLiteral("Etiquetas cortas de objetivos mencionados, ej. ['OBJ1'] (máximo 3).")),
    };
    return list;
}

// Every member is optional, so an empty object decodes to a search without filters. Defaults and
// allowed words in the descriptions are not applied on decoding: an omitted includeCashback stays
// absent rather than false, and `type` accepts any text.
const QList<GuidedProperty<Search>>& SearchTransactionsArguments::properties()
{
    static const QList<GuidedProperty<Search>> list {
        Guided::property(QStringLiteral("query"), &Search::query,
            QStringLiteral("Comercio o concepto a buscar en título o tienda (ej. 'pizza', 'uber', 'costco').")),
        Guided::property(QStringLiteral("categoryName"), &Search::categoryName, QStringLiteral("Categoría opcional para filtrar movimientos.")),
        Guided::property(QStringLiteral("accountName"), &Search::accountName, QStringLiteral("Cuenta o tarjeta opcional para filtrar movimientos.")),
        Guided::property(QStringLiteral("type"), &Search::type,
            QStringLiteral("Tipo de movimiento opcional: 'Gasto', 'Ingreso' o 'Transferencia'.")),
        Guided::property(QStringLiteral("includeCashback"), &Search::includeCashback,
            QStringLiteral("Si es true incluye cashback/recompensas; por defecto false.")),
    };
    return list;
}

// The description invites an empty text for "all accounts". That decodes to a present but empty
// string, which differs from an absent one, so whoever uses the arguments must handle both.
const QList<GuidedProperty<GetAccountStatusArguments>>& GetAccountStatusArguments::properties()
{
    static const QList<GuidedProperty<GetAccountStatusArguments>> list {
        Guided::property(QStringLiteral("accountName"), &GetAccountStatusArguments::accountName,
            QStringLiteral("Nombre de la cuenta o tarjeta a consultar (vacío para consultar todas).")),
    };
    return list;
}

const QList<GuidedProperty<GetObjectivesAndBudgetsArguments>>& GetObjectivesAndBudgetsArguments::properties()
{
    static const QList<GuidedProperty<GetObjectivesAndBudgetsArguments>> list {
        Guided::property(QStringLiteral("query"), &GetObjectivesAndBudgetsArguments::query,
            QStringLiteral("Nombre opcional del objetivo o presupuesto a consultar (vacío para todos).")),
    };
    return list;
}

// Only the kind is checked, not the range. The number -1 is stored as -1, while the text "-1" or
// the fraction -1.5 is reported as a value of the wrong kind.
const QList<GuidedProperty<GetMonthlyBreakdownArguments>>& GetMonthlyBreakdownArguments::properties()
{
    static const QList<GuidedProperty<GetMonthlyBreakdownArguments>> list {
        Guided::property(QStringLiteral("monthOffset"), &GetMonthlyBreakdownArguments::monthOffset,
            QStringLiteral("Desplazamiento del mes: 0 para el mes actual, -1 para el mes anterior.")),
    };
    return list;
}

namespace Guided {

QString decodingErrorDomain()
{
    return QStringLiteral("GeneratedContent");
}

// Shares its domain with wrongKind; the code tells them apart, 1 for missing and 2 for wrong kind.
DomainError missingProperty(const QString& name)
{
    return { decodingErrorDomain(), 1, QStringLiteral("Missing required property \"%1\".").arg(name) };
}

DomainError wrongKind(const QString& name, GenerationSchema::Kind kind)
{
    // Indexed by the numeric value of the kind, so the entries must follow the enum's order and a
    // new kind needs a new entry.
    static const char* const kinds[] = { "a text", "a list of texts", "a whole number", "a truth value" };
    return { decodingErrorDomain(), 2,
        QStringLiteral("Property \"%1\" is not %2.").arg(name, QLatin1String(kinds[int(kind)])) };
}

// Guards the write step: the typed JSON reads there throw on a value of another type, so nothing
// should be written before this returns true.
bool holds(const OrderedJson& value, GenerationSchema::Kind kind)
{
    switch (kind) {
    case GenerationSchema::Kind::text:
        return value.is_string();
    case GenerationSchema::Kind::textList:
        return value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); });
    case GenerationSchema::Kind::integer:
        // Non-negative integers may be held as unsigned 64-bit values. One above the signed
        // maximum, such as 9223372036854775808, would turn negative when read as qint64, so it is
        // refused here.
        return value.is_number_integer()
            && (!value.is_number_unsigned() || value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max()));
    case GenerationSchema::Kind::boolean:
        return value.is_boolean();
    }
    return false;
}

} // namespace Guided
