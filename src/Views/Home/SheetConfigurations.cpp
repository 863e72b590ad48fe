/*
 * The constructors store the prefilled editor values as given; the id comes from the member
 * initializer, so a copy keeps its source's id.
 */
#include "Views/Home/SheetConfigurations.h"

AccountConfig::AccountConfig(const QString& n, AccountType t, std::optional<double> limit, double balance,
    std::optional<QString> i, std::optional<QString> color)
    : name(n)
    , type(t)
    , creditLimit(limit)
    , initialBalance(balance)
    , icon(std::move(i))
    , colorHex(std::move(color))
{
}

ObjectiveConfig::ObjectiveConfig(const QString& t, double target, std::optional<Date> d)
    : title(t)
    , targetAmount(target)
    , deadline(d)
{
}
