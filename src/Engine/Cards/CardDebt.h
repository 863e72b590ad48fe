#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/KeptWalks.h"
#include "Engine/MovementRows.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class EngineContext;
class FinanceTransaction;
class SimulationEnvironment;

// A card's debt: owed now and at a month's cut-off, projected with simulated payments and
// interest, the statement chain that carries it from month to month, whether a purchase is
// paid off, the instalment plans still running and the account a payment comes from.
class CardDebt {
public:
    using Env = EngineState::Env;
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;
    using KeptWalks = EngineState::KeptWalks;

    // `engine` converts amounts between currencies.
    explicit CardDebt(const EngineContext& engine) : m_engine(engine) {}

    static double creditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        AccountingBasis basis = AccountingBasis::cash, const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr,
        const ParentMap* precalculatedParents = nullptr);
    static double projectedCreditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed = true, AccountingBasis basis = AccountingBasis::cash, const SimulationEnvironment* simulation = nullptr);
    static double creditCardDebtAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false, const SimulationEnvironment* simulation = nullptr,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, const ParentMap* precalculatedParents = nullptr);
    // What `card` asks to be paid at `now`: the debt at the cut-off of the statement that has cut
    // and is still due (CardCycles::owedStatementMonth), as the home's card reads it.
    static double statementDue(FinanceAccount* card, const TransactionList& transactions, Date now,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, const ParentMap* precalculatedParents = nullptr);
    // What a card asks to be paid now, as the home's card, the payment inquiry and the card's
    // notices all say it: the statement that has cut and is still due
    // (CardCycles::owedStatementMonth) with its payment day, and the part of the card's debt
    // that is late: what statements whose payment day is gone billed and no payment made by now
    // covers. A late amount stays late through the next cut, until a payment covers it.
    using OwedStatement = OwedCardStatement;
    // At the operation's now, over the card's own rows.
    static OwedStatement owedStatementIn(const Env& env, FinanceAccount* card, const MovementRows& rows, const ConfirmedOccurrenceMap& confirmed);
    static OwedStatement owedStatement(FinanceAccount* card, const TransactionList& transactions,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, const ParentMap* precalculatedParents = nullptr);
    static double accumulatedSimulatedInterest(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        const SimulationEnvironment* simulation);
    static double simulatedInterestAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        const SimulationEnvironment* simulation);
    static CreditCardDebtChainResult simulateCreditCardDebtChain(FinanceAccount* card, const TransactionList& transactions,
        Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation);
    static CreditCardInterest calculateCreditCardInterest(const FinanceAccount* card, double unpaidBalance);
    static double creditCardMSIAmortizationAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false);
    static bool isCreditCardPurchasePaidOff(FinanceTransaction* purchase, const TransactionList& allTransactions);
    // The paid-off test of a card purchase over `cardTransactions`: every movement of the list
    // whose own origin or destination is `card`, in list order (other movements are ignored).
    static bool purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const TransactionList& cardTransactions);
    // The same over rows whose movements hold the card's own, in list order.
    static bool purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const MovementRows& cardRows);
    static TransactionList getActiveInstallmentTransactions(const TransactionList& transactions);
    // The same over a movement index (FinanceProjections::indexMovements()): its plans, its
    // confirmed occurrences and its cards' rows, with the debt walks and paid-off tests of a kept
    // index kept with them.
    static TransactionList activeInstallmentsIn(const Env& env, const EngineState::MovementIndex& index);
    // The account a payment of `amount` (in the card's currency) into `card` is proposed from:
    // of the accounts that hold money (cash, debit, digital) other than the card, the first in
    // the order given whose balance at `now` covers the amount, else the one with the most
    // money (the first of equals); both compared in `baseCurrency`. Null when there is none.
    FinanceAccount* cardPaymentOrigin(const FinanceAccount* card, double amount, const AccountList& accounts,
        const TransactionList& transactions, Date now, const QString& baseCurrency) const;

    // What the statement due in a month still asks to be paid on its payment day: the debt at
    // its cut-off less what was paid since (`cutoffDebt`), or the simulated payment when one is
    // set. None for a card without a payment day or with nothing left to pay. On the cash basis
    // it is money leaving the accounts that month (the home's month and the balance intent).
    struct StatementPayment {
        FinanceAccount* card = nullptr;
        double amount = 0;
        Date payDay;
    };
    static std::optional<StatementPayment> statementPaymentIn(
        const Env& env, FinanceAccount* card, Date month, double cutoffDebt, std::optional<double> simulated);
    // statementPaymentIn() of each card among `accounts`, in their order, without simulation.
    static QList<StatementPayment> statementPaymentsOwed(const AccountList& accounts, const TransactionList& transactions, Date month);

    static double creditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents);
    // `kept`, when given, holds earlier walks of rows kept unchanged since (MovementIndex::keptWalks).
    static double creditCardDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, KeptWalks* kept = nullptr);
    // What the card owes at the end of `day`: the charges and credits dated by then, where the
    // debt counts the whole month's (a card's balance on a day is minus this).
    static double debtOnDayIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date day, const ConfirmedOccurrenceMap& confirmed);
    // `transactions` may be just the card's own movements, in list order; `rows`, when given,
    // are the card's rows.
    static double projectedCreditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents, const MovementRows* rows = nullptr);
    static CreditCardDebtChainResult debtChainIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
        Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents);
    // The same over the card's own movements (the rows of its list), in list order.
    static CreditCardDebtChainResult debtChainIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed);

private:
    using KeptWalk = EngineState::KeptWalk;
    using BalanceEffect = EngineState::BalanceEffect;
    using AccountMovements = EngineState::AccountMovements;

    // What one row adds to a card's charges and credits up to the month of `upToMonth`, added
    // into them as the debt walk adds it; returns how many additions it made.
    static int addDebtRow(const Env& env, const FinanceAccount* card, const MovementRow& row, int targetMonth, Date seriesLimit,
        Date nextMonth, const ConfirmedOccurrenceMap& confirmed, double& charges, double& credits);
    static double accumulatedSimulatedInterestIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
        Date upToMonth, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
        const MovementRows* rows = nullptr);
    // Both purchasePaidOff(): `movements` are movements or rows.
    template<class Movements>
    static bool paidOffOver(const FinanceTransaction* purchase, const FinanceAccount* card, const Movements& movements);
    static Env::ChainKey chainKey(
        const Env& env, const FinanceAccount* card, Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation);
    // debtChainIn() without the operation's memo; `target` is a month's start.
    static CreditCardDebtChainResult debtChainWalk(const Env& env, FinanceAccount* card, const MovementRows& own, Date target,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed);

    const EngineContext& m_engine;
};
