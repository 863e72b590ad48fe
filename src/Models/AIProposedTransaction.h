#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QUuid>

#include "Models/ProposalDecoding.h"

// A movement the assistant proposes; travels as JSON inside a reply and is never stored by
// itself. Every construction and decoding gets a new id, which JSON never carries.
struct AIProposedTransaction {
    QUuid id = QUuid::createUuid();
    QString title;
    double amount = 0;
    QString type;
    std::optional<QString> categoryName;
    std::optional<QString> accountName;
    std::optional<QString> destinationAccountName;
    QString date;
    std::optional<bool> isFixed;
    std::optional<QString> recurrenceFrequency;
    std::optional<QString> endDate;
    std::optional<bool> requiresManualConfirmation;
    std::optional<qint64> installments;
    std::optional<bool> hasReminders;
    std::optional<bool> countImmediately;
    std::optional<bool> generatesCashback;
    std::optional<QString> reason;
    // The currency code the amount was said in; absent: the account's.
    std::optional<QString> currency;
    // A payment of the person's stored series of this id: it confirms the series' occurrence
    // that waits on `occurrenceDate` ("yyyy-MM-dd"), for `amount`, dated `date`; it stores no
    // other movement.
    std::optional<QString> seriesId;
    std::optional<QString> occurrenceDate;

    bool operator==(const AIProposedTransaction&) const = default;

    // The JSON members, read and written from this one list.
    static std::span<const SyncJson::LenientField<AIProposedTransaction>> lenientFields();

    // Lenient: Spanish synonyms, amounts as numbers or text, fallbacks for every field.
    // Throws ProposalJson::DecodingError when the value is not an object, and for a date whose
    // year or a count whose size no plan can mean.
    // The proposal at the reader, with the same checks.
    static AIProposedTransaction read(SyncJson::Reader& in);
    static AIProposedTransaction fromJson(const ProposalJson::Json& value);
    // Absent fields are left out; the id is never written.
    ProposalJson::Json toJson() const;
};
