/*
 * Reads and writes a proposed account through one table that ties each member to its JSON key and
 * reading rule. The table does the field-by-field work in both directions, and read then applies
 * the checks that concern the name and the type. Writing applies none of these checks, so a
 * proposal changed in memory is written as it stands.
 */
#include "Models/AIProposedAccount.h"

using namespace ProposalJson;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

std::span<const SyncJson::LenientField<AIProposedAccount>> AIProposedAccount::lenientFields()
{
    using P = AIProposedAccount;
    // A member takes part in the JSON only if it has an entry here. The id has none, so it is not
    // part of the document, although operator== does compare it. The array is static because the
    // returned span only points at it.
    static constexpr SyncJson::LenientField<P> list[] = {
        lenientField<&P::name, &lenient::text>("name"),
        lenientField<&P::type, &lenient::text>("type"),
        lenientField<&P::initialBalance, &lenient::number>("initialBalance"),
        lenientField<&P::creditLimit, &lenient::number>("creditLimit"),
        lenientField<&P::statementDay, &lenient::wholeNumber>("statementDay"),
        lenientField<&P::paymentDay, &lenient::wholeNumber>("paymentDay"),
        lenientField<&P::annualInterestRate, &lenient::number>("annualInterestRate"),
        lenientField<&P::colorHex, &lenient::text>("colorHex"),
        lenientField<&P::icon, &lenient::text>("icon"),
        lenientField<&P::loanTotalAmount, &lenient::number>("loanTotalAmount"),
        lenientField<&P::loanMonths, &lenient::wholeNumber>("loanMonths"),
        lenientField<&P::yieldEnabled, &lenient::boolean>("yieldEnabled"),
        lenientField<&P::yieldRate, &lenient::number>("yieldRate"),
        lenientField<&P::yieldMaxAmount, &lenient::number>("yieldMaxAmount"),
        lenientField<&P::yieldFrequency, &lenient::text>("yieldFrequency"),
        lenientField<&P::rewardUnitType, &lenient::text>("rewardUnitType"),
        lenientField<&P::rewardUnitName, &lenient::text>("rewardUnitName"),
        lenientField<&P::estimatedPointValueInCurrency, &lenient::number>("estimatedPointValueInCurrency"),
        lenientField<&P::hasCashbackEnabled, &lenient::boolean>("hasCashbackEnabled"),
        lenientField<&P::cashbackPercentage, &lenient::number>("cashbackPercentage"),
        lenientField<&P::cashbackDestinationAccountName, &lenient::text>("cashbackDestinationAccountName"),
        lenientField<&P::reason, &lenient::text>("reason"),
    };
    return list;
}

AIProposedAccount AIProposedAccount::fromJson(const Json& value)
{
    return ProposalJson::read<AIProposedAccount>(value);
}

AIProposedAccount AIProposedAccount::read(SyncJson::Reader& in)
{
    // The table fills the record first, since the checks below need the decoded values.
    AIProposedAccount p = SyncJson::readLenientRecord<AIProposedAccount>(in);
    // A blank name is one the person writes on the card before confirming; the placeholder is
    // no name at all.
    if (p.name == QStringLiteral("Nueva Cuenta"))
        failCorrupted(QStringLiteral("AIProposedAccount requires a valid name"));
    // A name of only spaces becomes empty, so later code can test for a missing name with a plain
    // empty check. The placeholder test above is an exact comparison, so other spellings of it
    // pass.
    if (isBlank(p.name))
        p.name.clear();
    // Unlike the name, a blank type is not left for the person to fill in; it fails the whole
    // proposal.
    if (isBlank(p.type))
        failCorrupted(QStringLiteral("AIProposedAccount requires a valid type"));
    return p;
}

Json AIProposedAccount::toJson() const
{
    return SyncJson::writeLenientRecord(*this);
}
