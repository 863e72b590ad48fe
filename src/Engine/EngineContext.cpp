/*
 * Converts amounts between currency codes and closes an engine pass with a single save.
 * convertShown() builds on convert(), so a converter set on the context takes the place of the
 * exchange rates in both.
 */
#include "Engine/EngineContext.h"

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"

double EngineContext::convert(double amount, const QString& from, const QString& to) const
{
    // Equal codes reach neither the converter nor the rates, so the amount comes back unchanged.
    if (from == to)
        return amount;
    if (m_converter)
        return m_converter(amount, from, to);
    return m_rates.convert(amount, from, to);
}

double EngineContext::convertShown(double amount, const QString& from, const QString& to) const
{
    return Currency::roundedToMinorUnit(convert(amount, from, to), to);
}

bool EngineContext::saveAfterPass(ModelContext& context, const QString& pass) const
{
    StoreError error;
    if (context.save(&error))
        return true;
    // Without this the failed pass's changes would stay pending and could go out with a later
    // save.
    context.rollback();
    logLine(QStringLiteral("❌ %1: save failed: %2").arg(pass, error.description));
    return false;
}

AppSettings& EngineContext::settings() const
{
    return m_rates.settings();
}
