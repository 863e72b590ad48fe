/*
 * Reads and writes a proposed budget through one table of members, JSON keys and reading rules. No
 * checks follow the table, so what is accepted or refused is decided by the rules named in its
 * entries.
 */
#include "Models/AIProposedBudget.h"

using namespace ProposalJson;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

namespace {
// A function and not a constant, because the table takes it as a template argument and a QString
// cannot be one.
QString generalCategory() { return QStringLiteral("General"); }
} // namespace

std::span<const SyncJson::LenientField<AIProposedBudget>> AIProposedBudget::lenientFields()
{
    using P = AIProposedBudget;
    // The two limits follow different rules: monthlyLimit goes through rules::amount,
    // previousLimit through the plain lenient number.
    static constexpr SyncJson::LenientField<P> list[] = {
        lenientField<&P::categoryName, &lenient::text, &generalCategory>("categoryName"),
        lenientField<&P::monthlyLimit, &rules::amount>("monthlyLimit"),
        lenientField<&P::action, &lenient::text>("action"),
        lenientField<&P::previousLimit, &lenient::number>("previousLimit"),
        lenientField<&P::icon, &lenient::text>("icon"),
        lenientField<&P::colorHex, &lenient::text>("colorHex"),
        lenientField<&P::reason, &lenient::text>("reason"),
    };
    return list;
}

AIProposedBudget AIProposedBudget::fromJson(const Json& value)
{
    return ProposalJson::read<AIProposedBudget>(value);
}

AIProposedBudget AIProposedBudget::read(SyncJson::Reader& in)
{
    return SyncJson::readLenientRecord<AIProposedBudget>(in);
}

Json AIProposedBudget::toJson() const
{
    return SyncJson::writeLenientRecord(*this);
}
