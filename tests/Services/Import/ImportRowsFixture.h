#pragma once

#include <optional>

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportRecords.h"

namespace import_fixture {

// A mapping that feeds column i into columns[i] (absent: not imported).
inline MappingConfiguration mappingOf(ImportEntityType type, const QList<std::optional<ImportableField>>& columns, bool decimalComma = false)
{
    MappingConfiguration mapping;
    mapping.entityType = type;
    mapping.importConfig.isDecimalComma = decimalComma;
    for (int i = 0; i < columns.size(); ++i)
        mapping.fieldMappings.append(FieldMapping { QUuid::createUuid(), i, QStringLiteral("c%1").arg(i), columns[i], false });
    return mapping;
}

// "row: message" per issue, for comparing whole lists.
inline QStringList messages(const QList<ImportIssue>& issues)
{
    QStringList out;
    for (const ImportIssue& issue : issues)
        out.append(QStringLiteral("%1: %2").arg(issue.sourceRowNumber.value_or(-1)).arg(issue.message));
    return out;
}

// Every movement `context` reads and its account hold `currency`, the amount as the file reads
// it: none converted from another currency.
inline void expectHeldIn(ModelContext& context, const QString& currency)
{
    for (const FinanceTransaction* movement : context.fetch<FinanceTransaction>()) {
        SCOPED_TRACE(movement->title.toStdString());
        EXPECT_EQ(movement->currencyCode.value_or(QString()), currency);
        ASSERT_NE(movement->account.get(), nullptr);
        EXPECT_EQ(movement->account.get()->currencyCode, currency);
        EXPECT_FALSE(movement->originalAmount.has_value()) << *movement->originalAmount;
        EXPECT_FALSE(movement->originalCurrency.has_value()) << movement->originalCurrency->toStdString();
        EXPECT_FALSE(movement->exchangeRateUsed.has_value());
    }
}

} // namespace import_fixture
