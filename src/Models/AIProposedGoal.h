#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QUuid>

#include "Models/ProposalDecoding.h"

// A savings objective the assistant proposes. Needs a title and an amount above 0; its icon
// is always an emoji after construction or decoding.
struct AIProposedGoal {
    QUuid id = QUuid::createUuid();
    QString title;
    double targetAmount = 0;
    std::optional<double> currentAmount;
    std::optional<QString> deadline;
    std::optional<QString> icon;
    std::optional<QString> colorHex;
    std::optional<QString> reason;
    // A contribution of this amount to the stored objective of this title: its target and
    // deadline stay as they are.
    std::optional<double> contribution;

    AIProposedGoal() = default;
    // The icon is normalised; nothing else is checked.
    AIProposedGoal(QString title, double targetAmount, std::optional<double> currentAmount,
        std::optional<QString> deadline, std::optional<QString> icon, std::optional<QString> colorHex,
        std::optional<QString> reason, QUuid id = QUuid::createUuid());

    bool operator==(const AIProposedGoal&) const = default;

    // The JSON members, read and written from this one list.
    static std::span<const SyncJson::LenientField<AIProposedGoal>> lenientFields();

    // Throws ProposalJson::DecodingError: not an object, no usable title, or no amount above 0.
    // The proposal at the reader, with the same checks.
    static AIProposedGoal read(SyncJson::Reader& in);
    static AIProposedGoal fromJson(const ProposalJson::Json& value);
    ProposalJson::Json toJson() const;

    // A system symbol name to its emoji; an emoji is kept; anything else is "🎯".
    static QString normalizeGoalEmojiIcon(const std::optional<QString>& icon);
};
