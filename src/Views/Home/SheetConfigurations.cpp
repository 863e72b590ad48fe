#include "Views/Home/SheetConfigurations.h"

TransactionConfig::TransactionConfig(TransactionType t, double a, const QString& ti)
    : TransactionConfig([&] {
        Params p;
        p.type = t;
        p.amount = a;
        p.title = ti;
        return p;
    }())
{
}

TransactionConfig::TransactionConfig(const Params& p)
    : type(p.type)
    , typeChosen(p.typeChosen)
    , amount(p.amount)
    , currency(p.currency)
    , destinationAccount(p.destinationAccount)
    , title(p.title)
    , originAccount(p.originAccount)
    , category(p.category)
    , date(p.date.value_or(Date::now()))
    , isFixed(p.isFixed)
    , recurrenceFrequency(p.recurrenceFrequency)
    , installments(p.installments)
    , asRead(p.asRead)
{
}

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
