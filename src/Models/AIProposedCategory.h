#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QUuid>

#include "Models/ProposalDecoding.h"

// A movement category the assistant proposes. Needs a usable name; the placeholder
// "Nueva Categoría" is refused.
struct AIProposedCategory {
    QUuid id = QUuid::createUuid();
    QString name;
    QString type = QStringLiteral("Gasto");
    std::optional<QString> icon;
    std::optional<QString> colorHex;
    std::optional<QString> reason;

    bool operator==(const AIProposedCategory&) const = default;

    // The JSON members, read and written from this one list.
    static std::span<const SyncJson::LenientField<AIProposedCategory>> lenientFields();

    // The proposal at the reader, with the same checks.
    static AIProposedCategory read(SyncJson::Reader& in);
    static AIProposedCategory fromJson(const ProposalJson::Json& value);
    ProposalJson::Json toJson() const;
};
