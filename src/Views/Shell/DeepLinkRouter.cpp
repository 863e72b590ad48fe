#include "Views/Shell/DeepLinkRouter.h"

#include <charconv>
#include <cmath>

#include <QUrl>

#include "Platform/Text.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using namespace ShellNotifications;

constexpr int tabHome = 0;
constexpr int tabRecurring = 1;
constexpr int tabObjectives = 2;
constexpr int shortDelayMs = 100;
constexpr int screenDelayMs = 300;

struct QueryItem {
    QString name;
    std::optional<QString> value; // empty when the item has no "="
};

QList<QueryItem> queryItems(const QUrl& url)
{
    QList<QueryItem> items;
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return items;
    for (const QString& part : query.split(QLatin1Char('&'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        QueryItem item;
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
std::optional<QString> firstValue(const QList<QueryItem>& items, std::initializer_list<QLatin1String> names)
{
    for (const auto& item : items)
        for (const auto& name : names)
            if (item.name == name)
                return item.value;
    return std::nullopt;
}

std::optional<QString> uuidText(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    const auto uuid = Text::parseUuid(text);
    if (!uuid)
        return std::nullopt;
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
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > DeepLinkRouter::latestLinkDate)
        return std::nullopt;
    return value;
}

std::optional<DeepLinkRoute> reject(QString* rejection, const QString& reason)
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

namespace DeepLinkRouter {

std::optional<DeepLinkRoute> route(const QString& link, QString* rejection)
{
    if (link.size() > maximumLinkLength)
        return reject(rejection, QStringLiteral("link too long"));
    if (!link.startsWith(QLatin1String("cofrelo:")))
        return reject(rejection, QStringLiteral("not a cofrelo link"));
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return reject(rejection, QStringLiteral("malformed link"));

    const QString host = Text::lowercased(url.host(QUrl::FullyDecoded));
    const QList<QueryItem> items = queryItems(url);

    DeepLinkRoute route;
    route.tab = tabHome;

    if (host == QLatin1String("account")) {
        std::optional<QString> id = firstValue(items, { QLatin1String("id") });
        if (!id || id->isEmpty())
            id = trimmedSlashes(url.path(QUrl::FullyDecoded));
        const auto uuid = uuidText(*id);
        if (!uuid)
            return reject(rejection, QStringLiteral("account link without an account id"));
        route.delayMs = screenDelayMs;
        route.posts = { { openAccountFromWidget, *uuid, {} }, { openAccountFromSpotlight, *uuid, {} } };
        return route;
    }
    if (host == QLatin1String("commitments") || host == QLatin1String("recurring")) {
        route.tab = tabRecurring;
        return route;
    }
    if (host == QLatin1String("budgets")) {
        route.delayMs = screenDelayMs;
        route.posts = { { openBudgetsFromWidget, {}, {} } };
        return route;
    }
    if (host == QLatin1String("objectives")) {
        // With an id, the objectives list opens that objective.
        const auto id = firstValue(items, { QLatin1String("id") });
        std::optional<QString> uuid;
        if (id && !(uuid = uuidText(*id)))
            return reject(rejection, QStringLiteral("objectives link with an id that is not a UUID"));
        route.tab = tabObjectives;
        if (uuid)
            route.posts = { { openObjectiveFromSpotlight, *uuid, {} } };
        return route;
    }
    if (host == QLatin1String("breakdown")) {
        const auto id = firstValue(items, { QLatin1String("accountId"), QLatin1String("id") });
        const auto uuid = id ? uuidText(*id) : std::nullopt;
        if (!uuid)
            return reject(rejection, QStringLiteral("breakdown link without an account id"));
        QVariantMap info { { QStringLiteral("accountId"), *uuid } };
        if (const auto dateText = firstValue(items, { QLatin1String("date") })) {
            const auto date = linkDate(*dateText);
            if (!date)
                return reject(rejection, QStringLiteral("breakdown link with a date that is not seconds since 1970"));
            info.insert(QStringLiteral("dateTimestamp"), *date);
        }
        route.delayMs = screenDelayMs;
        route.posts = { { openTDCPaymentBreakdown, {}, info } };
        return route;
    }
    if (host == QLatin1String("transaction")) {
        const auto id = firstValue(items, { QLatin1String("id") });
        const auto uuid = id ? uuidText(*id) : std::nullopt;
        if (!uuid)
            return reject(rejection, QStringLiteral("transaction link without a movement id"));
        route.delayMs = screenDelayMs;
        route.posts = { { openTransactionDetail, *uuid, {} } };
        return route;
    }
    if (host == QLatin1String("overview") || host == QLatin1String("filter")) {
        const QString basis = firstValue(items, { QLatin1String("filter"), QLatin1String("basis") }).value_or(QStringLiteral("cash"));
        if (basis != QLatin1String("cash") && basis != QLatin1String("accrual"))
            return reject(rejection, QStringLiteral("unknown accounting basis"));
        route.delayMs = shortDelayMs;
        route.posts = { { dismissAccountDetail, {}, {} }, { setAccountingBasis, basis, {} }, { resetSelectedAccount, {}, {} } };
        return route;
    }
    return reject(rejection, QStringLiteral("unknown link"));
}

} // namespace DeepLinkRouter
