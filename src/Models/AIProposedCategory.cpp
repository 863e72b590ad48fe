/*
 * Decodes a proposed category from JSON and writes it back through one field table; read first
 * fills the record leniently and only then checks the name.
 */
#include "Models/AIProposedCategory.h"

using namespace ProposalJson;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

std::span<const SyncJson::LenientField<AIProposedCategory>> AIProposedCategory::lenientFields()
{
    using P = AIProposedCategory;
    // Static because the returned span only points at the list and does not own it.
    static constexpr SyncJson::LenientField<P> list[] = {
        lenientField<&P::name, &lenient::text>("name"),
        lenientField<&P::type, &lenient::text>("type"),
        lenientField<&P::icon, &lenient::text>("icon"),
        lenientField<&P::colorHex, &lenient::text>("colorHex"),
        lenientField<&P::reason, &lenient::text>("reason"),
    };
    return list;
}

AIProposedCategory AIProposedCategory::fromJson(const Json& value)
{
    return ProposalJson::read<AIProposedCategory>(value);
}

AIProposedCategory AIProposedCategory::read(SyncJson::Reader& in)
{
    AIProposedCategory p = SyncJson::readLenientRecord<AIProposedCategory>(in);
    // The placeholder is matched exactly, so "nueva categoría" in lower case passes.
    if (isBlank(p.name) || p.name == QStringLiteral("Nueva Categoría"))
        failCorrupted(QStringLiteral("AIProposedCategory requires a valid name"));
    return p;
}

Json AIProposedCategory::toJson() const
{
    return SyncJson::writeLenientRecord(*this);
}
