#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QString>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/KeptWalks.h"
#include "Engine/MovementRows.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class FinanceAccount;
class EngineContext;
class FinanceTransaction;
class SimulationEnvironment;

// An account's balance: walked over its movements up to a day, projected to a month's end,
// summed over accounts, and the figure each screen shows for a month; and the currency a
// movement's amount is in. Main thread only.
class FinanceBalances {
public:
    using Env = EngineState::Env;
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;
    using BalanceEffect = EngineState::BalanceEffect;
    using KeptWalks = EngineState::KeptWalks;

    // `engine` converts amounts between currencies.
    explicit FinanceBalances(const EngineContext& engine) : m_engine(engine) {}

    // A card's balance is minus what it owes by `upToDate` (CardDebt::debtOnDayIn()).
    static double balance(FinanceAccount* account, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents, bool includeUnconfirmed = false);
    // balance() of each account, in the order given, reading the movements once.
    static QList<double> balances(const AccountList& accounts, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, bool includeUnconfirmed = false);
    static double projectedBalance(FinanceAccount* account, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed = true, const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr);
    static double projectedEndOfMonthBalance(FinanceAccount* account, const TransactionList& transactions, Date targetMonth);
    static double accumulatedBalance(Date before, const TransactionList& transactions, const AccountList& accounts = {});
    // The same with every amount converted into `baseCurrency` first: an account's opening
    // balance from its currency, a movement's from the currency of the account it counts on
    // (none: taken as the base currency). An empty code converts nothing.
    double accumulatedBalanceInBase(
        Date before, const TransactionList& transactions, const AccountList& accounts, const QString& baseCurrency) const;

    // An account's figure for the month holding `month`, the one the home, the accounts list
    // and the account detail show: for an earlier month the balance at that month's end, for
    // the current month the balance now (as balance() counts it), for a later month the
    // projection with unconfirmed occurrences. A card's debt follows the same rule (a later
    // month with the simulated payments when given), and its balance is minus that debt.
    enum class FigurePeriod { past, current, future };
    struct AccountMonthFigure {
        double balance = 0;
        double cardDebt = 0;
        FigurePeriod period = FigurePeriod::current;
    };
    // One figure per account, in the order given, reading the movements once.
    static QList<AccountMonthFigure> accountMonthFigures(const AccountList& accounts, const TransactionList& transactions, Date month,
        const SimulationEnvironment* simulation = nullptr);
    // accountMonthFigures() of one account; `transactions` may be just its own movements.
    // `rows`, when given, are the account's rows (EngineMovements::movementRows() of it): the
    // walks read them instead of picking them from `transactions` again.
    static AccountMonthFigure accountMonthFigureIn(const Env& env, FinanceAccount* account, const TransactionList& transactions,
        Date month, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents, const SimulationEnvironment* simulation,
        const MovementRows* rows = nullptr);

    static double balanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents, bool includeUnconfirmed);
    // `kept`, when given, holds earlier walks of rows kept unchanged since (MovementIndex::keptWalks).
    // Valued now or later today, every movement of its own dated today counts, whatever its hour.
    static double balanceIn(const Env& env, FinanceAccount* account, const MovementRows& rows, Date upToDate,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed, KeptWalks* kept = nullptr);
    // What one row moves in an account's balance at `upToDate`, as the balance walk applies it;
    // a stored movement of its own counts when dated before `storedBefore`
    // (MovementStatus::storedCountedBefore() of `upToDate`).
    static BalanceEffect balanceEffect(const Env& env, const FinanceAccount* account, bool accountIsCard, const MovementRow& row,
        Date upToDate, Date storedBefore, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed);
    // `transactions` may be just the account's own movements, in their original order.
    static double projectedBalanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed);

    // The currency a movement's totalAmount is in, for every reader: the account it counts on
    // (its origin, else its destination, else its series' ones), else its own currencyCode,
    // else `fallback`. originalCurrency only records what was typed and never is it.
    static QString amountCurrency(const FinanceTransaction* transaction, const QString& fallback, const FinanceTransaction* series = nullptr);
    // What every writer stores for an amount typed or read in `typedCurrency` on a movement
    // whose amount is in `accountCurrency`: the amount converted once with `rates` (units per
    // US dollar) and rounded to that currency's minor unit into totalAmount, currencyCode set to `accountCurrency`, and the typed amount,
    // its currency and the rate kept as the original (cleared when the codes are equal). An
    // empty `typedCurrency` is `accountCurrency`. False, changing nothing, when `rates` has no
    // rate for the pair.
    static bool storeTypedAmount(FinanceTransaction& transaction, double typed, const QString& typedCurrency,
        const QString& accountCurrency, const std::map<QString, double>& rates);
    // An amount converted once from `from` into `to` with `rates` and rounded to `to`'s minor
    // unit, as every writer stores it; nullopt without a rate or for a result that is not finite.
    static std::optional<double> convertedAmount(const std::map<QString, double>& rates, double amount, const QString& from, const QString& to);
    // A converted movement's totalAmount as one made now reads it: rounded to the minor unit of
    // its amountCurrency(). Amounts stored before conversions were rounded read so everywhere.
    static double roundedConvertedAmount(const FinanceTransaction* converted, const FinanceTransaction* series = nullptr);
    // The same for an occurrence: its movement's (the series looked up in `parents`), else the
    // account an engine entry names, else `fallback`.
    static QString occurrenceCurrency(const VirtualTransaction& occurrence, const ParentMap& parents, const QString& fallback);

private:
    // accumulatedBalanceInBase() converting with `engine`; none converts nothing.
    static double accumulated(Date before, const TransactionList& transactions, const AccountList& accounts, const QString& baseCurrency,
        const EngineContext* engine);

    using KeptWalk = EngineState::KeptWalk;
    using AccountMovements = EngineState::AccountMovements;

    const EngineContext& m_engine;
};
