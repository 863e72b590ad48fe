#pragma once

#include <optional>

#include <QString>

// What one "cofrelo://" link names, read and checked: the place it opens and the record it points
// at (the links AppLinks writes, and those of widgets and notifications). The shell turns it into a
// tab and the posts of that place; the screens read the same bounds.
struct ParsedAppLink {
    enum class Kind {
        account,
        recurring,
        budgets,
        objectives,
        breakdown,
        transaction,
        overview
    };
    Kind kind = Kind::overview;
    // The record's UUID in canonical text: the account (account, breakdown), the objective
    // (objectives; empty when the link names none) or the movement (transaction).
    QString id;
    // breakdown: the statement's date in seconds since 1970, when the link gives one.
    std::optional<double> date;
    // overview: "cash" or "accrual".
    QString basis;
};

namespace AppLinkParser {

inline constexpr int maximumLinkLength = 2048;
// Dates in links are seconds since 1970 in [0, latestLinkDate]: nothing past 2100 is a date
// a widget makes.
inline constexpr double latestLinkDate = 4102444800.0;

// Reads a link. Empty, with `rejection` set to the reason, when the link is not ours or
// does not hold: another scheme, a host outside the grammar, an id that is not a UUID, a
// date that is not a finite number of seconds since 1970 in a sane range, an unknown
// accounting basis.
std::optional<ParsedAppLink> parse(const QString& link, QString* rejection = nullptr);

} // namespace AppLinkParser
