#pragma once

#include "Assistant/OnDevice/AssistantToolSupport.h"

// The savings objectives and monthly budgets of the request's context copy, narrowed by an
// optional name; the totals count every objective in the base currency, each objective's own
// line keeps its currency. Every objective listed gets its "OBJ" tag in the registry.
class GetObjectivesAndBudgetsTool final : public AssistantTool<GetObjectivesAndBudgetsArguments> {
public:
    using AssistantTool::AssistantTool;
    static QString toolName() { return QStringLiteral("GetObjectivesAndBudgetsTool"); }
    QString name() const override { return toolName(); }
    QString description() const override;
    QString run(const GetObjectivesAndBudgetsArguments& arguments) const override;
};
