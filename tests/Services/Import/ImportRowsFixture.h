#pragma once

#include <functional>
#include <optional>
#include <vector>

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

// The memory a text holds (null for none): texts that share it hold the same.
inline const void* blockOf(QString text)
{
    return text.data_ptr().d_ptr();
}

// Every way a caller changes a text in place, for texts that share memory with others.
inline const std::vector<std::function<void(QString&)>>& textChanges()
{
    static const std::vector<std::function<void(QString&)>> changes {
        [](QString& v) { v.append(QStringLiteral("+appended past the row's end")); },
        [](QString& v) { v.append(QLatin1Char('!')); },
        [](QString& v) { v.prepend(QStringLiteral("before ")); },
        [](QString& v) { v.replace(0, 1, QStringLiteral("XYZ")); },
        [](QString& v) { v.resize(v.size() + 3, QLatin1Char('_')); },
        [](QString& v) { v = std::move(v).trimmed().toUpper(); },
        [](QString& v) { v.insert(1, QStringLiteral(", ")); },
        [](QString& v) { v.truncate(2); },
    };
    return changes;
}

// Each text of `read()` at `picked` changed in every way: it reads as the same change of its
// `expected` text and ends in a null, with the other texts held (which stay as expected) and as
// its memory's last holder.
inline void expectEachChangesAlone(const std::function<QStringList()>& read, const QStringList& expected, const QList<qsizetype>& picked)
{
    const auto& changes = textChanges();
    for (size_t change = 0; change < changes.size(); ++change) {
        for (const qsizetype changed : picked) {
            QString want = expected[changed];
            changes[change](want);
            for (const bool othersKept : { true, false }) {
                QStringList texts = read();
                QString value = texts[changed];
                if (!othersKept)
                    texts.clear();
                changes[change](value);
                EXPECT_EQ(value, want) << "change " << change << ", text " << changed;
                EXPECT_EQ(value.utf16()[value.size()], u'\0');
                for (qsizetype i = 0; i < texts.size(); ++i)
                    ASSERT_EQ(texts[i], expected[i]) << "change " << change << " of " << changed << " reached " << i;
            }
        }
    }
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
