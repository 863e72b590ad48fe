#pragma once

#include <QString>

#include "Assistant/AIContextData.h"

class ExchangeRateService;

// The fixed contingency plan written without a model for an alert request: the context's
// liquidity, card debt and monthly burn, the active subscriptions to pause with the monthly
// amount that frees (converted into the base currency), then four sections of advice.
QString buildEmergencyAdviceFallback(const AIContextData& context, const ExchangeRateService& rates);
