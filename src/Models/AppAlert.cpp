/*
 * Builds alerts and describes their stored fields. The title-and-message constructor goes through
 * Params, while the default one relies on the initialisers in the class. entityDescriptor ties the
 * stored members to their names, so a new member needs an entry there as well as in the class.
 */
#include "Models/AppAlert.h"

AppAlert::AppAlert() = default;

AppAlert::AppAlert(const QString& title_, const QString& message_)
    : AppAlert(Params { .title = title_, .message = message_ })
{
}

AppAlert::AppAlert(const Params& p)
{
    id = p.id;
    title = p.title;
    message = p.message;
    severity = p.severity;
    date = p.date;
    accountId = p.accountId;
    accountName = p.accountName;
    accountColorHex = p.accountColorHex;
    isCutoff = p.isCutoff;
    amount = p.amount;
    formattedAmount = p.formattedAmount;
    isLiquidityAlert = p.isLiquidityAlert;
    // These last three are not in Params: a new alert is stamped with the time it is built,
    // whatever p.date says, and starts neither dismissed nor deleted.
    creationDate = Date::now();
    dismissedDate = std::nullopt;
    isDeleted = false;
}

const EntityDescriptor& AppAlert::entityDescriptor()
{
    using A = AppAlert;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const auto entity = EntityBuilder<A>("AppAlert")
                                   .field("id", &A::id)
                                   .field("title", &A::title)
                                   .field("message", &A::message)
                                   .field("severity", &A::severity)
                                   .field("date", &A::date)
                                   .field("creationDate", &A::creationDate)
                                   .field("dismissedDate", &A::dismissedDate)
                                   .field("isDeleted", &A::isDeleted)
                                   .field("accountId", &A::accountId)
                                   .field("accountName", &A::accountName)
                                   .field("accountColorHex", &A::accountColorHex)
                                   .field("isCutoff", &A::isCutoff)
                                   .field("amount", &A::amount)
                                   .field("formattedAmount", &A::formattedAmount)
                                   .field("isLiquidityAlert", &A::isLiquidityAlert)
                                   .build();
    return *entity;
}
