#pragma once

#include "Assistant/OnDevice/AssistantToolSupport.h"

// Movements of the request's context copy (expenses as what was spent, AIContextData::spending)
// that fit a free-text query and optional category,
// account, type and rewards filters, newest first: the exact count, sum and average of every
// match (per movement type when the types are mixed, in the base currency), then the 25
// newest, each with its "TX" tag in the registry.
class SearchTransactionsTool final : public AssistantTool<SearchTransactionsArguments> {
public:
    using AssistantTool::AssistantTool;
    static QString toolName() { return QStringLiteral("SearchTransactionsTool"); }
    static constexpr qsizetype listedMovements = 25;
    QString name() const override { return toolName(); }
    QString description() const override;
    QString run(const SearchTransactionsArguments& arguments) const override;
    // Every movement of the context that fits the arguments, newest first.
    static QList<const AITransactionDTO*> matches(const AIContextData& context, const SearchTransactionsArguments& arguments);
};
