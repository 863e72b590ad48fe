/*
 * Pins the exact texts under which the enumerations are stored, since saved data can be read back
 * only while these stay the same. Parsing returns an empty optional for an unknown text, whereas
 * JSON decoding throws. The record accessors that fall back to a default build on this strictness.
 */
#include <gtest/gtest.h>

#include "Models/StoredEnumerations.h"
#include "Platform/DecodingError.h"

namespace {

TEST(StoredEnumerations, ParsingIsExact)
{
    EXPECT_EQ(AccountType::fromRawValue(QStringLiteral("Tarjeta de Débito")), AccountType::debit);
    // The decomposed accent is the same text.
    EXPECT_EQ(AccountType::fromRawValue(QStringLiteral("Tarjeta de De\u0301bito")), AccountType::debit);
    // Each text differs in a single respect: case, a missing accent, a leading space, or the
    // spaces around the slash.
    for (const char* wrong : { "tarjeta de débito", "Tarjeta de Debito", " Tarjeta de Débito", "Cashback/Recompensas" })
        EXPECT_FALSE(AccountType::fromRawValue(QString::fromUtf8(wrong)).has_value()) << wrong;
    EXPECT_EQ(AccountType::fromRawValue(QStringLiteral("Cashback / Recompensas")), AccountType::cashback);
    EXPECT_EQ(AccountingBasis::fromRawValue(QStringLiteral("Caja")), AccountingBasis::cash);
    EXPECT_EQ(AccountingBasis::fromRawValue(QStringLiteral("Devengado")), AccountingBasis::accrual);
    // The English enumerator names are not stored texts and must not parse.
    EXPECT_FALSE(AccountingBasis::fromRawValue(QStringLiteral("cash")).has_value());
    EXPECT_FALSE(AccountingBasis::fromRawValue(QStringLiteral("accrual")).has_value());
}

// Works for a type that offers allCases, rawValue and fromRawValue. Two cases sharing one text
// would fail here, because the parse can return only one of them.
template<class E>
void expectRoundTrip()
{
    for (const E& value : E::allCases())
        EXPECT_EQ(E::fromRawValue(value.rawValue()), value) << value.rawValue().toStdString();
}

TEST(StoredEnumerations, EveryCaseRoundTripsInDeclarationOrder)
{
    expectRoundTrip<AccountType>();
    expectRoundTrip<TransactionType>();
    expectRoundTrip<AccountingBasis>();
    expectRoundTrip<RewardUnitType>();
    expectRoundTrip<YieldFrequency>();
    expectRoundTrip<RecurringScope>();
    // The list comparison also fixes order and completeness, which the round trip alone would not
    // notice.
    EXPECT_EQ(AccountType::allCases(),
        (QList<AccountType> { AccountType::cash, AccountType::debit, AccountType::credit, AccountType::loan, AccountType::digital, AccountType::cashback }));
    EXPECT_EQ(TransactionType::allCases(), (QList<TransactionType> { TransactionType::income, TransactionType::expense, TransactionType::transfer }));
    EXPECT_EQ(AccountType(AccountType::loan).rawValue(), QStringLiteral("Préstamo"));
    EXPECT_EQ(RecurringScope(RecurringScope::longTerm).localizedName(), QStringLiteral("A largo plazo"));
}

TEST(StoredEnumerations, JsonDecodingFailsOnUnknownTexts)
{
    EXPECT_EQ(OrderedJson("Gasto").get<TransactionType>(), TransactionType::expense);
    EXPECT_THROW(OrderedJson("gasto").get<TransactionType>(), DecodingError);
    // A number is refused even though it could be taken for a case index; only the stored text
    // decodes.
    EXPECT_THROW(OrderedJson(1).get<AccountType>(), DecodingError);
    OrderedJson json = YieldFrequency(YieldFrequency::monthly);
    EXPECT_EQ(json.get<std::string>(), "Mensual");
}

} // namespace
