#pragma once

#include <array>
#include <optional>
#include <utility>

#include <QString>

#include "Services/Import/Models/ImportableField.h"

// The column (from 0) found for each importable field; absent when none was found. One
// column may hold two fields (a "monto_objetivo" column is target amount and amount);
// consumers resolve such doubles by the order of `fieldOrder`.
struct DetectedColumns {
    using Index = std::optional<int>;

    Index dateIndex;
    Index titleIndex;
    Index amountIndex;
    Index currencyIndex;
    Index accountIndex;
    Index destinationAccountIndex;
    Index categoryIndex;
    Index typeIndex;
    Index accountTypeIndex;
    Index initialBalanceIndex;
    Index creditLimitIndex;
    Index statementDayIndex;
    Index paymentDayIndex;
    Index categoryTypeIndex;
    Index targetAmountIndex;
    Index currentAmountIndex;
    Index deadlineIndex;
    Index monthlyLimitIndex;
    Index estimatedAmountIndex;
    Index isFixedIndex;
    Index installmentsIndex;
    Index colorHexIndex;
    Index iconIndex;
    // A debit/credit pair: the column of charges and the column of deposits.
    Index debitIndex;
    Index creditIndex;
    // The title's header names a movement's text ("Descripción", "Concepto"), not a
    // reference or a note: it stays the title whatever its cells hold.
    bool titleNamed = false;
    // The currency the amount column's header names ("Importe (€)", "Amount (USD)"), or either
    // side's of a pair: the amounts' currency where their cells name none.
    std::optional<QString> amountCurrency;

    using Member = Index DetectedColumns::*;
    // Each index with the field it feeds, in the order mappings test them.
    static constexpr std::array<std::pair<Member, ImportableField::Value>, ImportableField::caseCount> fieldOrder { {
        { &DetectedColumns::dateIndex, ImportableField::date },
        { &DetectedColumns::titleIndex, ImportableField::title },
        { &DetectedColumns::amountIndex, ImportableField::amount },
        { &DetectedColumns::currencyIndex, ImportableField::currencyCode },
        { &DetectedColumns::accountIndex, ImportableField::accountName },
        { &DetectedColumns::destinationAccountIndex, ImportableField::destinationAccountName },
        { &DetectedColumns::categoryIndex, ImportableField::categoryName },
        { &DetectedColumns::typeIndex, ImportableField::type },
        { &DetectedColumns::accountTypeIndex, ImportableField::accountType },
        { &DetectedColumns::initialBalanceIndex, ImportableField::initialBalance },
        { &DetectedColumns::creditLimitIndex, ImportableField::creditLimit },
        { &DetectedColumns::statementDayIndex, ImportableField::statementDay },
        { &DetectedColumns::paymentDayIndex, ImportableField::paymentDay },
        { &DetectedColumns::categoryTypeIndex, ImportableField::categoryType },
        { &DetectedColumns::targetAmountIndex, ImportableField::targetAmount },
        { &DetectedColumns::currentAmountIndex, ImportableField::currentAmount },
        { &DetectedColumns::deadlineIndex, ImportableField::deadline },
        { &DetectedColumns::monthlyLimitIndex, ImportableField::monthlyLimit },
        { &DetectedColumns::estimatedAmountIndex, ImportableField::estimatedMonthlyAmount },
        { &DetectedColumns::isFixedIndex, ImportableField::isFixed },
        { &DetectedColumns::installmentsIndex, ImportableField::installments },
        { &DetectedColumns::colorHexIndex, ImportableField::colorHex },
        { &DetectedColumns::iconIndex, ImportableField::iconName },
        { &DetectedColumns::debitIndex, ImportableField::debitAmount },
        { &DetectedColumns::creditIndex, ImportableField::creditAmount },
    } };

    // The column found for `field`.
    Index index(ImportableField field) const
    {
        for (const auto& [member, value] : fieldOrder)
            if (value == ImportableField::Value(field))
                return this->*member;
        return std::nullopt;
    }

    bool operator==(const DetectedColumns&) const = default;
};
