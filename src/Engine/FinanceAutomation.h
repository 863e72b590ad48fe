#pragma once

#include <optional>

#include <QString>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Platform/Date.h"

class FinanceAccount;
class EngineContext;
class FinanceTransaction;
class ModelContext;

// The engine's automatic writers: due occurrences of series confirmed, yields posted,
// cashback kept with its purchase, card payments recorded, a series branched at a month and
// duplicate budgets and categories folded. Each pass writes into the context it is given and
// saves once through the engine. Made per call; main thread only.
class FinanceAutomation {
public:
    explicit FinanceAutomation(const EngineContext& engine) : m_engine(engine) {}

    // Also mends stored records: a confirmed child takes its series' accounts, a converted
    // amount stored unrounded takes its currency's minor unit.
    bool processAutoConfirmations(const TransactionList& transactions, ModelContext& context) const;
    // Confirms a one-off that waits, in place: it is dated `executionDate` and reminds no more,
    // and the cashback it earned moves with it. Changes nothing of one that is done (dated on
    // or before the day of `now`). The caller saves.
    bool confirmOneOff(FinanceTransaction* movement, Date executionDate, Date now, ModelContext& context) const;
    // `amount`, when given, is what was paid instead of the series' amount.
    FinanceTransaction* confirmOccurrence(FinanceTransaction* parent, Date scheduledDate, std::optional<Date> executionDate,
        std::optional<InstallmentInfo> installmentInfo, ModelContext& context, std::optional<double> amount = std::nullopt) const;
    // Confirms the occurrence of `series` on the day of `scheduledDay` while it waits
    // (WaitingOccurrences::waitingOn over the context's movements): one record, dated
    // `executionDate`, for `amount` when given. Null, writing nothing, when it no longer waits.
    FinanceTransaction* confirmWaitingOccurrence(FinanceTransaction* series, Date scheduledDay, Date executionDate,
        std::optional<double> amount, ModelContext& context) const;
    bool checkAndApplyPendingYields(const AccountList& accounts, const TransactionList& transactions, ModelContext& context) const;
    void handleCashback(FinanceTransaction* purchase, ModelContext& context) const;
    // A transfer of `amount`, in the card's currency, from `originAccount` into `card`; from an
    // account in another currency it takes the amount converted with the exchange rates. Null,
    // writing nothing, when there is no rate for the pair. The caller saves.
    FinanceTransaction* recordCardPayment(FinanceAccount* card, double amount, std::optional<Date> date, FinanceAccount* originAccount,
        ModelContext& context) const;
    // Ends `original` at the start of the modification month and stores a new series from
    // that month; empty with `error` set when the save failed.
    FinanceTransaction* branchFixedTransaction(ModelContext& context, FinanceTransaction* original, Date modificationMonth,
        double newAmount, const QString& newTitle, QString* error = nullptr) const;
    bool cleanAndDeduplicateBudgetsAndCategories(ModelContext& context) const;

private:
    // Dates the cashback linked to `purchase`, if any, on the purchase's day.
    void keepCashbackWithPurchase(const FinanceTransaction& purchase, ModelContext& context) const;
    using Env = EngineState::Env;

    const EngineContext& m_engine;
};
