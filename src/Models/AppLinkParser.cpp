/*
 * Reads a "cofrelo:" link into a place and a checked record id. parse tests length, scheme and URL
 * form, splits the query into items, then lets the host decide which items count. The helpers give
 * an empty result for text that does not hold, and parse turns that into a rejection with its
 * reason. A link is taken whole or refused: no half-filled result is returned.
 */
#include "Models/AppLinkParser.h"

#include <charconv>
#include <cmath>

#include <QList>
#include <QUrl>

#include "Platform/Text.h"

namespace {

// "id=" gives a value that is set but blank, "id" gives none; parse treats the two differently.
struct LinkQueryItem {
    QString name;
    std::optional<QString> value; // empty when the item has no "="
};

QList<LinkQueryItem> linkQueryItems(const QUrl& url)
{
    QList<LinkQueryItem> items;
    // Kept encoded until it is split, so that an escaped separator stays data: "id=a%26b" is one
    // item with the value "a&b". Decoding first would make two items of it.
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return items;
    for (const QString& part : query.split(QLatin1Char('&'))) {
        // Only the first "=" separates: "a=b=c" is the name "a" with the value "b=c".
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        LinkQueryItem item;
        if (eq < 0) {
            item.name = QUrl::fromPercentEncoding(part.toUtf8());
        } else {
            item.name = QUrl::fromPercentEncoding(part.left(eq).toUtf8());
            item.value = QUrl::fromPercentEncoding(part.mid(eq + 1).toUtf8());
        }
        items.append(item);
    }
    return items;
}

// The value of the first item bearing one of `names`; missing when that item has no value.
std::optional<QString> firstValue(const QList<LinkQueryItem>& items, std::initializer_list<QLatin1String> names)
{
    // Items form the outer loop, so the order in the link decides, not the order of `names`: with
    // "id=X&accountId=Y" a search for accountId or id gives X.
    for (const auto& item : items)
        for (const auto& name : names)
            if (item.name == name)
                return item.value;
    return std::nullopt;
}

std::optional<QString> uuidText(const QString& text)
{
    // 32 hex digits and 4 hyphens. A UUID in braces (38) or without hyphens (32) is refused before
    // parsing.
    if (text.size() != 36)
        return std::nullopt;
    const auto uuid = Text::parseUuid(text);
    if (!uuid)
        return std::nullopt;
    // Written out again from the parsed value, so the same id in capitals or small letters ends up
    // as one text.
    return Text::uuidString(*uuid);
}

std::optional<double> linkDate(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size())
        return std::nullopt;
    double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    // The number must use up the whole text, so "1700000000s" is refused. from_chars also reads
    // "inf" and "nan", hence the test for a finite value. Both bounds are included: 4102444800
    // passes, 4102444801 does not.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > AppLinkParser::latestLinkDate)
        return std::nullopt;
    return value;
}

// Lets parse set the reason and return the empty result in one statement; a caller that wants no
// reason passes null.
std::optional<ParsedAppLink> rejectLink(QString* rejection, const QString& reason)
{
    if (rejection)
        *rejection = reason;
    return std::nullopt;
}

QString trimmedSlashes(QString path)
{
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

namespace AppLinkParser {

// `rejection` is written only on failure and is not cleared on success, so callers should go by
// the result and not by the text.
std::optional<ParsedAppLink> parse(const QString& link, QString* rejection)
{
    // Checked first, so that an overlong text is never parsed; exactly 2048 UTF-16 units still
    // pass.
    if (link.size() > maximumLinkLength)
        return rejectLink(rejection, QStringLiteral("link too long"));
    // Case counts here, and the slashes are not required yet: "cofrelo:account" passes but has no
    // host, so it ends as an unknown link.
    if (!link.startsWith(QLatin1String("cofrelo:")))
        return rejectLink(rejection, QStringLiteral("not a cofrelo link"));
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return rejectLink(rejection, QStringLiteral("malformed link"));

    const QString host = Text::lowercased(url.host(QUrl::FullyDecoded));
    const QList<LinkQueryItem> items = linkQueryItems(url);

    ParsedAppLink parsed;
    if (host == QLatin1String("account")) {
        std::optional<QString> id = firstValue(items, { QLatin1String("id") });
        if (!id || id->isEmpty())
            id = trimmedSlashes(url.path(QUrl::FullyDecoded));
        const auto uuid = uuidText(*id);
        if (!uuid)
            return rejectLink(rejection, QStringLiteral("account link without an account id"));
        parsed.kind = ParsedAppLink::Kind::account;
        parsed.id = *uuid;
        return parsed;
    }
    if (host == QLatin1String("commitments") || host == QLatin1String("recurring")) {
        parsed.kind = ParsedAppLink::Kind::recurring;
        return parsed;
    }
    if (host == QLatin1String("budgets")) {
        parsed.kind = ParsedAppLink::Kind::budgets;
        return parsed;
    }
    if (host == QLatin1String("objectives")) {
        // The id is optional; one that is given must be a UUID.
        const auto id = firstValue(items, { QLatin1String("id") });
        std::optional<QString> uuid;
        // The assignment inside the condition is intended: it runs only when an id was given and
        // keeps the result for below. "id=" is refused, while a bare "id" counts as none.
        if (id && !(uuid = uuidText(*id)))
            return rejectLink(rejection, QStringLiteral("objectives link with an id that is not a UUID"));
        parsed.kind = ParsedAppLink::Kind::objectives;
        parsed.id = uuid.value_or(QString());
        return parsed;
    }
    if (host == QLatin1String("breakdown")) {
        const auto id = firstValue(items, { QLatin1String("accountId"), QLatin1String("id") });
        const auto uuid = id ? uuidText(*id) : std::nullopt;
        if (!uuid)
            return rejectLink(rejection, QStringLiteral("breakdown link without an account id"));
        // No date, or "date" without "=", leaves the field empty; a date that cannot be read
        // refuses the link and is not dropped silently.
        if (const auto dateText = firstValue(items, { QLatin1String("date") })) {
            parsed.date = linkDate(*dateText);
            if (!parsed.date)
                return rejectLink(rejection, QStringLiteral("breakdown link with a date that is not seconds since 1970"));
        }
        parsed.kind = ParsedAppLink::Kind::breakdown;
        parsed.id = *uuid;
        return parsed;
    }
    if (host == QLatin1String("transaction")) {
        const auto id = firstValue(items, { QLatin1String("id") });
        const auto uuid = id ? uuidText(*id) : std::nullopt;
        if (!uuid)
            return rejectLink(rejection, QStringLiteral("transaction link without a movement id"));
        parsed.kind = ParsedAppLink::Kind::transaction;
        parsed.id = *uuid;
        return parsed;
    }
    if (host == QLatin1String("overview") || host == QLatin1String("filter")) {
        // "cash" stands in when neither name has a value. "filter=" does have one, a blank one,
        // and is refused below, as is "Cash" with a capital.
        const QString basis = firstValue(items, { QLatin1String("filter"), QLatin1String("basis") }).value_or(QStringLiteral("cash"));
        if (basis != QLatin1String("cash") && basis != QLatin1String("accrual"))
            return rejectLink(rejection, QStringLiteral("unknown accounting basis"));
        parsed.kind = ParsedAppLink::Kind::overview;
        parsed.basis = basis;
        return parsed;
    }
    return rejectLink(rejection, QStringLiteral("unknown link"));
}

} // namespace AppLinkParser
