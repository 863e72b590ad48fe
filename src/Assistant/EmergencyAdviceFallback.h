#pragma once

#include <QString>

#include "Assistant/AIContextData.h"

class ExchangeRateService;

// The fixed contingency plan written without a model for an alert request: the context's
// liquidity, card debt and monthly burn, the active recurring charges to pause (those that are
// no commitment) with the monthly amount that frees (converted into the base currency), then
// four sections of advice. With only commitments recurring, nothing is told to be paused.
QString buildEmergencyAdviceFallback(const AIContextData& context, const ExchangeRateService& rates);
