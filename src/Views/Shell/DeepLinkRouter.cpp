/*
 * Maps a link to a plain DeepLinkRoute value and touches no screen itself: the parser reads or
 * rejects the link, then one switch over its kind picks the tab, the delay and the notifications.
 * The caller selects the tab and posts the list in order once the delay has passed. Kinds that
 * name no tab of their own stay on home.
 */
#include "Views/Shell/DeepLinkRouter.h"

#include "Models/AppLinkParser.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using namespace ShellNotifications;

constexpr int tabHome = 0;
constexpr int tabRecurring = 1;
constexpr int tabObjectives = 2;
constexpr int shortDelayMs = 100;
constexpr int screenDelayMs = 300;

} // namespace

namespace DeepLinkRouter {

std::optional<DeepLinkRoute> route(const QString& link, QString* rejection)
{
    const std::optional<ParsedAppLink> parsed = AppLinkParser::parse(link, rejection);
    if (!parsed)
        return std::nullopt;

    DeepLinkRoute route;
    route.tab = tabHome;
    switch (parsed->kind) {
    case ParsedAppLink::Kind::account:
        route.delayMs = screenDelayMs;
        // Both posts carry the same id. MainTabViewModel answers the first by posting
        // selectAccountInDashboard 250 ms later, so about 300 + 250 = 550 ms after the link.
        route.posts = { { openAccountFromWidget, parsed->id, {} }, { openAccountFromSpotlight, parsed->id, {} } };
        break;
    case ParsedAppLink::Kind::recurring:
        route.tab = tabRecurring;
        break;
    case ParsedAppLink::Kind::budgets:
        route.delayMs = screenDelayMs;
        route.posts = { { openBudgetsFromWidget, {}, {} } };
        break;
    case ParsedAppLink::Kind::objectives:
        // With an id, the objectives list opens that objective.
        route.tab = tabObjectives;
        if (!parsed->id.isEmpty())
            route.posts = { { openObjectiveFromSpotlight, parsed->id, {} } };
        break;
    case ParsedAppLink::Kind::breakdown: {
        QVariantMap info { { QStringLiteral("accountId"), parsed->id } };
        // Without a date the key is left out, so a receiver can tell "no date" from a date.
        if (parsed->date)
            info.insert(QStringLiteral("dateTimestamp"), *parsed->date);
        route.delayMs = screenDelayMs;
        route.posts = { { openTDCPaymentBreakdown, {}, info } };
        break;
    }
    case ParsedAppLink::Kind::transaction:
        route.delayMs = screenDelayMs;
        route.posts = { { openTransactionDetail, parsed->id, {} } };
        break;
    case ParsedAppLink::Kind::overview:
        route.delayMs = shortDelayMs;
        route.posts = { { dismissAccountDetail, {}, {} }, { setAccountingBasis, parsed->basis, {} }, { resetSelectedAccount, {}, {} } };
        break;
    }
    return route;
}

} // namespace DeepLinkRouter
