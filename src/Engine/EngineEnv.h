#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QHash>
#include <QUuid>

#include "Engine/EngineAddressTable.h"
#include "Engine/FinanceModels.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class FinanceTransaction;
class SimulationEnvironment;

namespace EngineState {

struct AccountMovements;

// Calendar, now, today and the cut-over, taken once per operation.
struct Env {
    Calendar cal;
    Date now;
    Date today;
    Date cutover;
    static Env make();
    int monthIndex(Date date) const;
    Date startOfMonth(Date date) const { return cal.startOfMonth(date); }
    Date startOfDay(Date date) const { return cal.startOfDay(date); }
    // The two days a semi-monthly series falls on in the month starting at `monthStart`:
    // the 15th and the last day, each at its start.
    std::array<std::optional<Date>, 2> semiMonthlyDays(Date monthStart) const;

    // Answers already worked out in this operation, keyed by everything they depend on.
    struct CutoffKey {
        double targetMonth;
        int statementDay;
        int paymentDay;
        int shift;
        bool operator==(const CutoffKey&) const = default;
        friend size_t qHash(const CutoffKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.targetMonth, key.statementDay, key.paymentDay, key.shift);
        }
    };
    mutable QHash<CutoffKey, Date> cutoffs;
    // A card's cycle for a month, keyed as its cut-off is.
    mutable QHash<CutoffKey, CycleRange> cycles {};
    // The day `paymentDay` of a target month, empty when the calendar cannot form it.
    struct PaymentKey {
        double targetMonth;
        int paymentDay;
        bool operator==(const PaymentKey&) const = default;
        friend size_t qHash(const PaymentKey& key, size_t seed = 0) { return qHashMulti(seed, key.targetMonth, key.paymentDay); }
    };
    mutable QHash<PaymentKey, std::optional<Date>> paymentDays {};
    // A card's statement chain up to a month; the simulation is null when it has no payment.
    struct ChainKey {
        QUuid card;
        double targetMonth;
        bool includeUnconfirmed;
        const SimulationEnvironment* simulation;
        bool operator==(const ChainKey&) const = default;
        friend size_t qHash(const ChainKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.card, key.targetMonth, key.includeUnconfirmed, key.simulation);
        }
    };
    mutable QHash<ChainKey, CreditCardDebtChainResult> chains {};
    // A card's statement walk for a month, which several chains read.
    struct StatementKey {
        QUuid card;
        double month;
        bool includeUnconfirmed;
        bool operator==(const StatementKey&) const = default;
        friend size_t qHash(const StatementKey& key, size_t seed = 0) { return qHashMulti(seed, key.card, key.month, key.includeUnconfirmed); }
    };
    mutable QHash<StatementKey, RawUnpaidDebt> statements {};
    // The instalment dates of a card's plans, which every statement of the card reads:
    // EngineCalendar::addingMonths(cal, i, plan's date) for each instalment i.
    struct PlanDates {
        double from = 0;
        std::vector<std::optional<Date>> dates;
    };
    mutable EngineAddressTable<PlanDates> planDates {};
    const std::vector<std::optional<Date>>& instalmentDates(const FinanceTransaction* plan) const;
    // The grouping the operation reads, when its rows are kept between operations: walks
    // over an account's rows there may start from what was kept of them.
    const AccountMovements* keptRows = nullptr;
};

} // namespace EngineState
