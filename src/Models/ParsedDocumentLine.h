#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QString>
#include <QUuid>

#include "Models/ParsedDocumentDecoding.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Platform/Json.h"

class FinanceAccount;
class TransactionCategory;

// What every line of a parsed receipt or statement has. Equal when the ids are equal.
struct ParsedDocumentLine {
    QUuid id = QUuid::createUuid();
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    std::optional<QString> categoryName;
    std::optional<QString> linkedAccountName;
    // Picks of the review screen; never in the JSON.
    TransactionCategory* selectedCategory = nullptr;
    FinanceAccount* selectedLinkedAccount = nullptr;

    bool operator==(const ParsedDocumentLine& other) const { return id == other.id; }
};

inline size_t qHash(const ParsedDocumentLine& line, size_t seed = 0) { return qHash(line.id, seed); }

namespace parsed_document {

// The members every parsed line has, in their order (the ones writeLine writes), with the line
// kind's rule for its type, then the line kind's own members.
template<class L, auto TypeRule, std::size_t N = 0>
constexpr std::array<SyncJson::LenientField<L>, 6 + N> lineFields(const std::array<SyncJson::LenientField<L>, N>& own = {})
{
    namespace lenient = SyncJson::lenient;
    using SyncJson::lenientFieldOf;
    using B = ParsedDocumentLine;
    return SyncJson::joinedFields(
        std::array {
            lenientFieldOf<L, &B::title, &lenient::present<QString>, SyncJson::required>("title"),
            lenientFieldOf<L, &B::amount, &lenient::present<double>, SyncJson::required>("amount"),
            lenientFieldOf<L, &B::date, &day, SyncJson::required>("date"),
            lenientFieldOf<L, &B::type, TypeRule>("type"),
            lenientFieldOf<L, &B::categoryName, &lenient::present<QString>>("categoryName"),
            lenientFieldOf<L, &B::linkedAccountName, &lenient::present<QString>>("linkedAccountName"),
        },
        own);
}

// Writes the keys every parsed line has, in their order.
void writeLine(OrderedJson& json, const ParsedDocumentLine& line, const Calendar& calendar);

} // namespace parsed_document
