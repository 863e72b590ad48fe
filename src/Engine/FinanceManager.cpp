#include "Engine/FinanceManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QtGlobal>

#include "Engine/EngineAccounts.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineMovementGrouping.h"
#include "Engine/Series/FinanceSeries.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

QString discrepancyActionRawValue(DiscrepancyActionType type)
{
    switch (type) {
    case DiscrepancyActionType::confirmOccurrence: return QStringLiteral("confirmOccurrence");
    case DiscrepancyActionType::confirmInstallment: return QStringLiteral("confirmInstallment");
    case DiscrepancyActionType::deleteUnconfirmedTransaction: return QStringLiteral("deleteUnconfirmedTransaction");
    case DiscrepancyActionType::applyPendingYield: return QStringLiteral("applyPendingYield");
    }
    return {};
}

std::optional<DiscrepancyActionType> discrepancyActionFromRawValue(const QString& text)
{
    for (auto type : { DiscrepancyActionType::confirmOccurrence, DiscrepancyActionType::confirmInstallment,
             DiscrepancyActionType::deleteUnconfirmedTransaction, DiscrepancyActionType::applyPendingYield })
        if (discrepancyActionRawValue(type) == text)
            return type;
    return std::nullopt;
}

size_t qHash(const DiscrepancyCandidateItem& item, size_t seed)
{
    return qHash(item.id, seed);
}

bool TDCPaymentBreakdownItem::operator==(const TDCPaymentBreakdownItem& other) const
{
    const auto identity = [](const FinanceTransaction* t) { return t ? std::optional<QUuid>(t->id) : std::nullopt; };
    return id == other.id && title == other.title && subtitle == other.subtitle && date == other.date && amount == other.amount
        && isIncomeOrPayment == other.isIncomeOrPayment && categoryIcon == other.categoryIcon
        && categoryColorHex == other.categoryColorHex && identity(originalTransaction) == identity(other.originalTransaction);
}

size_t qHash(const TDCPaymentBreakdownItem& item, size_t seed)
{
    return qHashMulti(seed, item.id, item.title, item.subtitle.value_or(QString()), item.subtitle.has_value(),
        item.date.timeIntervalSinceReferenceDate(), item.amount, item.isIncomeOrPayment, item.categoryIcon, item.categoryColorHex,
        item.originalTransaction ? item.originalTransaction->id : QUuid());
}

QString TDCPaymentBreakdown::id() const
{
    return (account ? Text::uuidString(account->id) : QString()) + QLatin1Char('-')
        + Text::shortestDouble(targetMonth.timeIntervalSince1970());
}

// ---- service ----

double FinanceManager::roundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString FinanceManager::categoryKey(const TransactionCategory* category)
{
    return category ? Text::matchKey(category->name) : QString();
}

FinanceManager::BudgetPlaces::BudgetPlaces(const QStringList& keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_places.insert(keys[i], int(i));
}

int FinanceManager::BudgetPlaces::of(const TransactionCategory* category)
{
    if (!category)
        return -1;
    if (const int* known = m_ofRecord.find(category))
        return *known;
    const QString key = categoryKey(category);
    return m_ofRecord.insert(category, key.isEmpty() ? -1 : m_places.value(key, -1));
}

double FinanceManager::convert(double amount, const QString& from, const QString& to) const
{
    if (from == to)
        return amount;
    if (m_converter)
        return m_converter(amount, from, to);
    return m_rates.convert(amount, from, to);
}

bool FinanceManager::saveAfterPass(ModelContext& context, const QString& pass) const
{
    StoreError error;
    if (context.save(&error))
        return true;
    context.rollback();
    logLine(QStringLiteral("❌ %1: save failed: %2").arg(pass, error.description));
    return false;
}

AppSettings& FinanceManager::settings() const
{
    return m_rates.settings();
}
