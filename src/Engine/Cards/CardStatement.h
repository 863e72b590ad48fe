#pragma once

#include <optional>

#include <QtGlobal>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class SimulationEnvironment;

// One card's statement for a month: what its cycle charged, what was paid and what earlier
// statements left unpaid, summed or listed line by line.
class CardStatement {
public:
    using Env = EngineState::Env;
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;

    static RawUnpaidDebt getRawUnpaidDebt(FinanceAccount* card, const TransactionList& transactions, Date month, bool includeUnconfirmed);
    // The statement line by line. `includeUnconfirmed` counts the occurrences of series not
    // yet confirmed; a plan's instalments count either way (billsInstalment()), and so do a
    // series' charges whose day has come (billsUnconfirmedCharge()).
    static TDCPaymentBreakdown getCreditCardCutoffBreakdown(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false, const SimulationEnvironment* simulation = nullptr);
    // Whether a statement whose cycle holds instalment `date` of `plan` bills it: confirmed
    // or still waiting for its confirmation (owed as much), but not once a confirmed
    // occurrence stands for it, which the statement bills as its own movement.
    static bool billsInstalment(const Env& env, FinanceTransaction* plan, Date date, const ConfirmedOccurrenceMap& confirmed);
    // Whether a statement whose cycle holds a charge of `movement` on `date` that no confirmed
    // occurrence stands for bills it: a one-off or a plan's instalment always, a series'
    // occurrence once its day has come (EngineOccurrences::seriesChargesBefore()).
    static bool billsUnconfirmedCharge(const Env& env, const FinanceTransaction* movement, Date date);
    // Whether the statement of `month` holds a charge of `movement` on `date` (its cycle, as
    // the movement's kind moves the cut-off).
    static bool holdsCharge(const FinanceAccount* card, Date month, const FinanceTransaction* movement, Date date);
    // What the card's charges made before `chargesBefore` still owe once the payments and
    // credits made before `creditsBefore` are taken off, never below nothing: each charge a
    // statement bills, waiting for its confirmation or confirmed, counted once until a payment
    // covers it; a plan's instalments each on its own date, a series' charges once their day
    // has come. A transfer from the card counts, as a credit does, once made.
    static double unpaidChargesIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date chargesBefore, Date creditsBefore,
        const ConfirmedOccurrenceMap& confirmed);
    // What instalment `index` of a plan bills in a card cycle, rounded to cents; the last one
    // billed takes the rounding remainder. Empty once advance payments cover the rest.
    static std::optional<double> cardInstallmentAmount(const FinanceTransaction* plan, qint64 index);

    static RawUnpaidDebt rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents);
    static RawUnpaidDebt rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date month,
        bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed);
    // rawUnpaidDebtIn() over the card's own rows, worked out once per operation.
    static RawUnpaidDebt statementIn(const Env& env, FinanceAccount* card, const MovementRows& own, Date month, bool includeUnconfirmed,
        const ConfirmedOccurrenceMap& confirmed);
};
