#pragma once

#include "Assistant/OnDevice/AssistantToolSupport.h"

// Income, expense, net saving and the five largest expense categories of one calendar month
// (the current one moved by `monthOffset`), from the request's context copy. The expenses are
// what was spent in the month up to today, as the breakdown counts them (AIContextData::
// spending); of the incomes, series records, rewards movements and amounts of 0.001 or less do
// not count. Amounts count in the base currency.
class GetMonthlyBreakdownTool final : public AssistantTool<GetMonthlyBreakdownArguments> {
public:
    using AssistantTool::AssistantTool;
    static QString toolName() { return QStringLiteral("GetMonthlyBreakdownTool"); }
    QString name() const override { return toolName(); }
    QString description() const override;
    QString run(const GetMonthlyBreakdownArguments& arguments) const override;
};
