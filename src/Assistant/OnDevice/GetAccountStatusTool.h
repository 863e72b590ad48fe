#pragma once

#include "Assistant/OnDevice/AssistantToolSupport.h"

// The accounts' balances, card terms and rewards from the request's context copy, narrowed by
// an optional account name (a name that matches nothing reports every visible account).
// Hidden accounts appear only when the name given is part of theirs. Every account listed
// gets its "ACC" tag in the request's registry.
class GetAccountStatusTool final : public AssistantTool<GetAccountStatusArguments> {
public:
    using AssistantTool::AssistantTool;
    static QString toolName() { return QStringLiteral("GetAccountStatusTool"); }
    QString name() const override { return toolName(); }
    QString description() const override;
    QString run(const GetAccountStatusArguments& arguments) const override;
};
