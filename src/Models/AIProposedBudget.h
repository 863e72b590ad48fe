#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QUuid>

#include "Models/ProposalDecoding.h"

// A monthly budget the assistant proposes: a new one ("create") or a new limit ("update").
// Decoding never rejects an object.
struct AIProposedBudget {
    QUuid id = QUuid::createUuid();
    QString categoryName;
    double monthlyLimit = 0;
    std::optional<QString> action;
    std::optional<double> previousLimit;
    std::optional<QString> icon;
    std::optional<QString> colorHex;
    std::optional<QString> reason;

    bool operator==(const AIProposedBudget&) const = default;

    // The JSON members, read and written from this one list.
    static std::span<const SyncJson::LenientField<AIProposedBudget>> lenientFields();

    // Throws ProposalJson::DecodingError only when the value is not an object.
    // The proposal at the reader, with the same checks.
    static AIProposedBudget read(SyncJson::Reader& in);
    static AIProposedBudget fromJson(const ProposalJson::Json& value);
    ProposalJson::Json toJson() const;
};
