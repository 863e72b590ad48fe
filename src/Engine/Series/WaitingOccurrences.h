#pragma once

#include <optional>

#include "Engine/EngineEnv.h"
#include "Engine/FinanceModels.h"
#include "Platform/Date.h"

class FinanceTransaction;
class ModelContext;

// The occurrence of a series that waits for the person to say it was paid: what "pagué la
// renta" confirms, on every road.
namespace WaitingOccurrences {

// The date of the occurrence of `series` that waits for its confirmation at `env.now`: the
// oldest one due by the end of today since the start of the previous month (never before the
// confirmation cut-over), else the next one due within the coming week (paid a few days ahead).
// None for a record that is no live series, and when every such occurrence is confirmed or
// hidden or the series has ended: a later one is no payment the person can have made yet.
std::optional<Date> waitingDate(const EngineState::Env& env, FinanceTransaction* series, const ConfirmedOccurrenceMap& confirmed);

// Whether the occurrence of `series` on the day of `scheduled` still waits: an occurrence of the
// series from the cut-over on, not hidden and with no confirmed one standing for it. Its date,
// as the series places it, when it does.
std::optional<Date> waitingOn(const EngineState::Env& env, FinanceTransaction* series, Date scheduled,
    const ConfirmedOccurrenceMap& confirmed);

// The same at this instant, over the movements `context` holds.
std::optional<Date> waitingOn(FinanceTransaction* series, Date scheduled, ModelContext& context);

} // namespace WaitingOccurrences
