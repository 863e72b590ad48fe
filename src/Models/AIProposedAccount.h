#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QUuid>

#include "Models/ProposalDecoding.h"

// An account the assistant proposes; optional fields mirror the account record's. Needs a
// type; the name is not the placeholder "Nueva Cuenta", and a blank one reads as empty: the
// card asks the person for it before it can be confirmed.
struct AIProposedAccount {
    QUuid id = QUuid::createUuid();
    QString name;
    QString type;
    std::optional<double> initialBalance;
    std::optional<double> creditLimit;
    std::optional<qint64> statementDay;
    std::optional<qint64> paymentDay;
    // Annual interest rate in percent, as the model writes it for cards and loans.
    std::optional<double> annualInterestRate;
    std::optional<QString> colorHex;
    std::optional<QString> icon;
    std::optional<double> loanTotalAmount;
    std::optional<qint64> loanMonths;
    std::optional<bool> yieldEnabled;
    std::optional<double> yieldRate;
    std::optional<double> yieldMaxAmount;
    std::optional<QString> yieldFrequency;
    std::optional<QString> rewardUnitType;
    std::optional<QString> rewardUnitName;
    std::optional<double> estimatedPointValueInCurrency;
    std::optional<bool> hasCashbackEnabled;
    std::optional<double> cashbackPercentage;
    std::optional<QString> cashbackDestinationAccountName;
    std::optional<QString> reason;

    bool operator==(const AIProposedAccount&) const = default;

    // The JSON members, read and written from this one list.
    static std::span<const SyncJson::LenientField<AIProposedAccount>> lenientFields();

    // The proposal at the reader, with the same checks.
    static AIProposedAccount read(SyncJson::Reader& in);
    static AIProposedAccount fromJson(const ProposalJson::Json& value);
    ProposalJson::Json toJson() const;
};
