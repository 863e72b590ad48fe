#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Engine/EngineAddressTable.h"
#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/FinanceSummaries.h"
#include "Engine/KeptWalks.h"
#include "Engine/MovementRows.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class Budget;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class MovementIndexState;
class SimulationEnvironment;
class TransactionCategory;
class VariableRecurringExpense;

// The financial engine: turns stored accounts, movements, variable items, budgets and
// simulated card payments into every figure the app shows. It keeps no financial data;
// each operation works on the records it is given. Main thread only.
//
// The operations are implemented by concern: occurrences and balances (FinanceManager.cpp,
// FinanceBalances.cpp), projections (FinanceProjections.cpp), card calendar and debt
// (FinanceCreditCards.cpp), dashboard figures (DashboardCalculation), summaries
// (FinanceSummaries), discrepancies (FinanceDiscrepancy) and the automatic writers
// (FinanceAutomation); the classes are made per call and this one forwards to them.
class FinanceManager {
public:
    static FinanceManager& shared();
    FinanceManager() = default;
    virtual ~FinanceManager() = default;
    FinanceManager(const FinanceManager&) = delete;
    FinanceManager& operator=(const FinanceManager&) = delete;

    // Start of the confirmation cut-over day: unconfirmed occurrences before it count.
    static Date confirmationCutoverDate(const Calendar& calendar);
    static bool isMonthGranular(const RecurrenceFrequency& frequency);

    // Effective accounts: the movement's own, else its parent's (one level).
    virtual FinanceAccount* effectiveAccount(FinanceTransaction* transaction, const TransactionList& allTransactions) const;
    virtual FinanceAccount* effectiveDestinationAccount(FinanceTransaction* transaction, const TransactionList& allTransactions) const;

    // Occurrence rules.
    virtual ConfirmedOccurrenceMap getConfirmedOccurrences(const TransactionList& transactions) const;
    // The parent map limited to the movements some child names: for look-ups by a child's
    // parent id (the effective accounts, balances, debts) it answers as the full map does.
    static ParentMap referencedParentMap(const TransactionList& transactions);
    virtual bool shouldCountParentOccurrence(FinanceTransaction* parent, Date date, const TransactionList& allTransactions,
        const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed = false) const;
    virtual QList<Date> validOccurrenceDates(FinanceTransaction* series, Date upToDate, const TransactionList& allTransactions,
        const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed = false) const;

    // Projections.
    virtual QList<VirtualTransaction> generateProjections(const TransactionList& transactions, const DateRange& dateRange,
        const QList<VariableRecurringExpense*>& variableExpenses = {}, bool includeVariableEstimates = true,
        AccountingBasis basis = AccountingBasis::cash) const;
    virtual QList<VirtualTransaction> generateProjections(const TransactionList& transactions, Date month,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap* precalculatedConfirmed, const CardDebtMap* precalculatedDebts) const;
    // This month's occurrences of every account, in either basis, that wait for a confirmation
    // and fall due by the end of today (in `cal`), oldest first: what the bell and the pending
    // widget list.
    QList<VirtualTransaction> pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal) const;
    // Those of the occurrences a projection of the month of `now` placed on the accrual basis.
    static QList<VirtualTransaction> dueConfirmations(const QList<VirtualTransaction>& monthOccurrences, Date now, const Calendar& cal);
    virtual double adjustedVariableAmount(VariableRecurringExpense* item, const QList<VirtualTransaction>& realTransactions,
        Date month, const TransactionList& allTransactions) const;

    // Balances.
    virtual double accumulatedBalance(Date before, const TransactionList& transactions, const AccountList& accounts = {}) const;
    // The same with every amount converted into `baseCurrency` first: an account's opening
    // balance from its currency, a movement's from the currency of the account it counts on
    // (none: taken as the base currency). An empty code converts nothing.
    double accumulatedBalanceInBase(
        Date before, const TransactionList& transactions, const AccountList& accounts, const QString& baseCurrency) const;
    // The currency a movement's totalAmount is in, for every reader: the account it counts on
    // (its origin, else its destination, else its series' ones), else its own currencyCode,
    // else `fallback`. originalCurrency only records what was typed and never is it.
    static QString amountCurrency(const FinanceTransaction* transaction, const QString& fallback, const FinanceTransaction* series = nullptr);
    // What every writer stores for an amount typed or read in `typedCurrency` on a movement
    // whose amount is in `accountCurrency`: the amount converted once with `rates` (units per
    // US dollar) into totalAmount, currencyCode set to `accountCurrency`, and the typed amount,
    // its currency and the rate kept as the original (cleared when the codes are equal). An
    // empty `typedCurrency` is `accountCurrency`. False, changing nothing, when `rates` has no
    // rate for the pair.
    static bool storeTypedAmount(FinanceTransaction& transaction, double typed, const QString& typedCurrency,
        const QString& accountCurrency, const std::map<QString, double>& rates);
    // The same for an occurrence: its movement's (the series looked up in `parents`), else the
    // account an engine entry names, else `fallback`.
    static QString occurrenceCurrency(const VirtualTransaction& occurrence, const ParentMap& parents, const QString& fallback);
    virtual double balance(FinanceAccount* account, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents,
        bool includeUnconfirmed = false) const;
    // balance() of each account, in the order given, reading the movements once.
    virtual QList<double> balances(const AccountList& accounts, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, bool includeUnconfirmed = false) const;
    virtual double projectedBalance(FinanceAccount* account, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed = true, const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr) const;
    virtual double projectedEndOfMonthBalance(FinanceAccount* account, const TransactionList& transactions, Date targetMonth) const;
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
    QList<AccountMonthFigure> accountMonthFigures(const AccountList& accounts, const TransactionList& transactions, Date month,
        const SimulationEnvironment* simulation = nullptr) const;

    // Ends `original` at the start of the modification month and stores a new series from
    // that month with the new amount and title. Returns the new series, or empty with
    // `error` set when the save failed.
    virtual FinanceTransaction* branchFixedTransaction(ModelContext& context, FinanceTransaction* original, Date modificationMonth,
        double newAmount, const QString& newTitle, QString* error = nullptr);

    // Dashboard.
    struct DashboardRequest {
        TransactionList transactions;
        AccountList accounts;
        QList<VariableRecurringExpense*> variableExpenses;
        QList<Budget*> budgets;
        Date month;
        bool isDateRangeMode = false;
        std::optional<Date> startDate;
        std::optional<Date> endDate;
        bool showVariableEstimates = true;
        bool includeVariableIncomeInAccrual = false;
        AccountingBasis basis = AccountingBasis::cash;
        QString baseCurrencyCode = QStringLiteral("MXN");
        const SimulationEnvironment* simulation = nullptr;
        // Also place `month` on the accrual basis without variable estimates.
        bool projectAccrualMonth = false;
        // Also list what pendingConfirmations() lists now, from the same pass.
        bool listPendingConfirmations = false;
        // What the caller keeps of `transactions` between requests, told of every change to
        // them since the last one (none: every movement is read).
        MovementIndexState* movementState = nullptr;
    };
    DashboardCalculationResult calculateDashboardData(const DashboardRequest& request) const;
    // The words of the month's income and expense figures: money in and out on the cash basis;
    // on the accrual basis the month's income and expenses, "previstos" until the month is over.
    struct MovementTotalsTitles {
        QString income;
        QString expense;
    };
    static MovementTotalsTitles movementTotalsTitles(AccountingBasis basis, ComparisonResult targetMonth);
    static int accountPriority(AccountType type, double value);
    SharedCardMetrics cardMetrics(FinanceAccount* account, const std::optional<CardFinancialData>& cachedData,
        const TransactionList& allTransactions = {}, std::optional<Date> evaluatedTargetDate = std::nullopt) const;
    RecurringCalculationSummary calculateRecurringSummary(const TransactionList& transactions,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly, const QString& baseCurrencyCode) const;
    ActiveAccountSummary computeActiveAccountSummary(FinanceAccount* account, const QList<VirtualTransaction>& virtualTransactions,
        bool showVariableEstimates = true) const;
    // What was spent in a period, by category (FinanceSummaries).
    using CategorySpending = FinanceSummaries::CategorySpending;
    using Spending = FinanceSummaries::Spending;
    Spending spending(const TransactionList& transactions, Date month, const QString& baseCurrency) const;
    Spending spending(const TransactionList& transactions, const DateRange& days, const QString& baseCurrency) const;
    // The same over occurrences already projected on the accrual basis from `transactions`.
    Spending spendingOf(const QList<VirtualTransaction>& accrualOccurrences, const TransactionList& transactions,
        const QString& baseCurrency) const;
    // `parents`: the series and plans the movements name (DashboardCalculationResult::parents).
    Spending spendingOf(const QList<VirtualTransaction>& accrualOccurrences, const ParentMap& parents, const QString& baseCurrency) const;
    QList<BudgetUnspentItem> calculateUnspentBudgets(const QList<Budget*>& budgets, const QList<VirtualTransaction>& virtualTransactions,
        Date month, bool isDateRangeMode = false) const;

    // Discrepancies between an account's figure and the bank's.
    DiscrepancyAnalysisResult detectDiscrepancyCandidates(FinanceAccount* account, const TransactionList& transactions, double discrepancy) const;
    bool applyDirectBalanceAdjustment(FinanceAccount* account, double targetRealValue, const TransactionList& transactions, ModelContext& context);
    bool resolveDiscrepancyCandidates(const QList<DiscrepancyCandidateItem>& candidates, FinanceAccount* account,
        const TransactionList& allTransactions, ModelContext& context);

    // Automation.
    bool processAutoConfirmations(const TransactionList& transactions, ModelContext& context);
    FinanceTransaction* confirmOccurrence(FinanceTransaction* parent, Date scheduledDate, std::optional<Date> executionDate,
        std::optional<InstallmentInfo> installmentInfo, ModelContext& context);
    bool checkAndApplyPendingYields(const AccountList& accounts, const TransactionList& transactions, ModelContext& context);
    void handleCashback(FinanceTransaction* purchase, ModelContext& context);
    FinanceTransaction* recordCardPayment(FinanceAccount* card, double amount, std::optional<Date> date, FinanceAccount* originAccount,
        ModelContext& context);
    // The account a payment of `amount` (in the card's currency) into `card` is proposed from:
    // of the accounts that hold money (cash, debit, digital) other than the card, the first in
    // the order given whose balance at `now` covers the amount, else the one with the most
    // money (the first of equals); both compared in `baseCurrency`. Null when there is none.
    FinanceAccount* cardPaymentOrigin(const FinanceAccount* card, double amount, const AccountList& accounts,
        const TransactionList& transactions, Date now, const QString& baseCurrency) const;
    bool cleanAndDeduplicateBudgetsAndCategories(ModelContext& context);

    // Card calendar.
    static bool isInstallmentStyle(const FinanceTransaction* transaction);
    Date getCutoffDate(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction) const;
    CycleRange getCycleRange(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction) const;
    Date getTargetMonthForTransaction(Date date, const FinanceAccount* account, const FinanceTransaction* transaction) const;
    Date getPaymentDate(Date targetMonth, const FinanceAccount* account) const;
    Date getStatementDate(const FinanceAccount* account, Date baseDate) const;
    Date getEffectiveDate(const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis = AccountingBasis::cash) const;

    // Card debt.
    double creditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        AccountingBasis basis = AccountingBasis::cash, const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr,
        const ParentMap* precalculatedParents = nullptr) const;
    double projectedCreditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed = true, AccountingBasis basis = AccountingBasis::cash, const SimulationEnvironment* simulation = nullptr) const;
    double creditCardDebtAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false, const SimulationEnvironment* simulation = nullptr,
        const ConfirmedOccurrenceMap* precalculatedConfirmed = nullptr, const ParentMap* precalculatedParents = nullptr) const;
    double accumulatedSimulatedInterest(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        const SimulationEnvironment* simulation) const;
    bool isCreditCardPurchasePaidOff(FinanceTransaction* purchase, const TransactionList& allTransactions) const;
    double creditCardMSIAmortizationAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false) const;
    RawUnpaidDebt getRawUnpaidDebt(FinanceAccount* card, const TransactionList& transactions, Date month, bool includeUnconfirmed) const;
    CreditCardDebtChainResult simulateCreditCardDebtChain(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation) const;
    static CreditCardInterest calculateCreditCardInterest(const FinanceAccount* card, double unpaidBalance);
    double simulatedInterestAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
        const SimulationEnvironment* simulation) const;
    TransactionList getActiveInstallmentTransactions(const TransactionList& transactions) const;
    // One card's statement for a target month, line by line.
    TDCPaymentBreakdown getCreditCardCutoffBreakdown(FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed = false, const SimulationEnvironment* simulation = nullptr) const;

    // Amount conversion between currency codes: the exchange-rate service's table, unless a
    // converter is set (tests pin rates with one).
    using CurrencyConverter = std::function<double(double amount, const QString& from, const QString& to)>;
    void setCurrencyConverter(CurrencyConverter converter) { m_converter = std::move(converter); }
    double convert(double amount, const QString& from, const QString& to) const;

    // Rounds to cents, halves away from zero.
    static double roundToCents(double value);
    static QString categoryKey(const TransactionCategory* category);
    // The place of a category's key among `keys` (-1: none), by category record: each record's
    // key is made once.
    class BudgetPlaces {
    public:
        explicit BudgetPlaces(const QStringList& keys);
        int of(const TransactionCategory* category);

    private:
        QHash<QString, int> m_places;
        EngineAddressTable<int> m_ofRecord;
    };

    // Reads and keeps the movement index between requests.
    friend class MovementIndexState;
    // Works out one dashboard request.
    friend class DashboardCalculation;
    // Places one month's entries.
    friend class MonthProjection;
    // Sums one card's statement for a month.
    friend class CardStatementWalk;
    // The classes the operations are split into read the engine's walks and rules.
    friend class FinanceAutomation;
    friend class FinanceDiscrepancy;
    friend class FinanceSummaries;
    // A kept month list reads which entries leave it and which count toward an estimate.
    friend struct EngineState::KeptMonth;

protected:
    using AccountMovements = EngineState::AccountMovements;
    using Env = EngineState::Env;

    static ParentMap buildParentMap(const TransactionList& transactions);
    // What instalment `index` of a plan bills in a card cycle, rounded to cents; the last one
    // billed takes the rounding remainder. Empty once advance payments cover the rest.
    static std::optional<double> cardInstallmentAmount(const FinanceTransaction* plan, qint64 index);
    // The movement's own accounts, else its parent's (looked up in the parent map).
    struct EffectiveAccounts {
        FinanceAccount* origin = nullptr;
        FinanceAccount* destination = nullptr;
    };
    static EffectiveAccounts effectiveAccounts(const FinanceTransaction* transaction, const ParentMap& parents);
    // The same with the movement's series already looked up (none for a movement of its own).
    static EffectiveAccounts effectiveAccounts(const FinanceTransaction* transaction, const FinanceTransaction* parent);
    // Sum of the instalments 0...lastIndex that the counting rule accepts, each cut to what
    // advance payments leave of it; stops at the first instalment dated at or after `stopAt`.
    double countedInstallments(const Env& env, FinanceTransaction* purchase, qint64 lastIndex, std::optional<Date> stopAt,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const;
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;
    // Defined inline where the rows are made (FinanceManager.cpp).
    static inline MovementRow movementRow(FinanceTransaction* transaction, const FinanceTransaction* parent);
    // The same, for the kept index.
    static MovementRow rowOf(FinanceTransaction* transaction, const FinanceTransaction* parent);
    // The rows of the movements whose effective origin or destination is `account`, in list order.
    static std::vector<MovementRow> movementRows(const TransactionList& transactions, const ParentMap& parents, const FinanceAccount* account);
    // The movements of the rows, in their order.
    static TransactionList movementsOf(const MovementRows& rows);
    using KeptWalks = EngineState::KeptWalks;
    static AccountMovements groupByAccount(const TransactionList& transactions, const ParentMap& parents);
    // The cards movements name as their own origin or destination: the first record of each
    // id, in the order the movements name them. Each account record is looked at once.
    class NamedCards {
    public:
        // Notes a movement's own origin or destination.
        void note(FinanceAccount* account)
        {
            // A record seen before adds nothing: its type and id are what they were then.
            if (account && !m_seen.find(account))
                noteFirstSight(account);
        }
        QList<FinanceAccount*> take() { return std::move(m_cards); }

    private:
        void noteFirstSight(FinanceAccount* account);
        EngineAddressTable<bool> m_seen;
        QSet<QUuid> m_ids;
        QList<FinanceAccount*> m_cards;
    };
    // Groups the movements' rows by account: note() each movement in list order, then
    // finish() once their series are known. Each row is made once, in its account's place.
    class MovementGrouping {
    public:
        explicit MovementGrouping(qsizetype movements);
        ~MovementGrouping();
        MovementGrouping(const MovementGrouping&) = delete;
        MovementGrouping& operator=(const MovementGrouping&) = delete;
        // Defined in EngineMovementGrouping.h.
        inline void note(FinanceTransaction* transaction);
        // `movements` are the movements noted, in order; `parents` resolve the occurrences'
        // series; only the named cards' rows when `namedCardsOnly`.
        AccountMovements finish(const TransactionList& movements, const ParentMap& parents, bool namedCardsOnly);

    private:
        struct State;
        std::unique_ptr<State> m;
    };
    using BalanceEffect = EngineState::BalanceEffect;
    using KeptWalk = EngineState::KeptWalk;
    using KeptStatement = EngineState::KeptStatement;
    using KeptPlacement = EngineState::KeptPlacement;
    using DayBlock = EngineState::DayBlock;
    using KeptMonthEntry = EngineState::KeptMonthEntry;
    using KeptMonth = EngineState::KeptMonth;
    using MonthOthers = EngineState::MonthOthers;
    using MovementIndex = EngineState::MovementIndex;
    // `cardRowsOnly`: `grouped` holds only the named cards' rows (all that card debts read).
    // `state`, when given and usable, is brought up to date and read instead of every movement.
    MovementIndex indexMovements(const Env& env, const TransactionList& transactions, Date month, bool cardRowsOnly = false,
        const std::optional<DateRange>& candidateRange = std::nullopt, MovementIndexState* state = nullptr) const;
    // The index from `state` (MovementIndexState.cpp); false when the state cannot be read.
    static bool indexFromState(const Env& env, MovementIndexState& state, const TransactionList& transactions, Date month,
        const std::optional<DateRange>& candidateRange, MovementIndex& index);
    // Stable by date, as std::stable_sort by date orders them; each date is read once.
    static void sortByDate(QList<VirtualTransaction>& list);
    // Account id -> the movements whose own origin or destination is that account, in list order.
    static QHash<QUuid, TransactionList> directTransactionsByAccount(const TransactionList& transactions);
    // The paid-off test of a card purchase over `cardTransactions`: every movement of the list
    // whose own origin or destination is `card`, in list order (other movements are ignored).
    static bool purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const TransactionList& cardTransactions);
    // The same over rows whose movements hold the card's own, in list order.
    static bool purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const MovementRows& cardRows);
    // Both of the above: `movements` are movements or rows.
    template<class Movements>
    static bool paidOffOver(const FinanceTransaction* purchase, const FinanceAccount* card, const Movements& movements);
    ConfirmedOccurrenceMap confirmedMap(const Env& env, const TransactionList& transactions) const;
    double balanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date upToDate,
        const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents, bool includeUnconfirmed) const;
    // `kept`, when given, holds earlier walks of rows kept unchanged since (MovementIndex::keptWalks).
    double balanceIn(const Env& env, FinanceAccount* account, const MovementRows& rows, Date upToDate,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed, KeptWalks* kept = nullptr) const;
    // What one row moves in an account's balance at `upToDate`, as the balance walk applies it.
    BalanceEffect balanceEffect(const Env& env, const FinanceAccount* account, bool accountIsCard, const MovementRow& row, Date upToDate,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const;
    double projectedBalanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const;
    double creditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents) const;
    // `kept` as for balanceIn().
    double creditCardDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
        const ConfirmedOccurrenceMap& confirmed, KeptWalks* kept = nullptr) const;
    // What one row adds to a card's charges and credits up to the month of `upToMonth`, added
    // into them as the debt walk adds it; returns how many additions it made.
    int addDebtRow(const Env& env, const FinanceAccount* card, const MovementRow& row, int targetMonth, Date seriesLimit, Date nextMonth,
        const ConfirmedOccurrenceMap& confirmed, double& charges, double& credits) const;
    // accountMonthFigures() of one account; `transactions` may be just its own movements.
    // `rows`, when given, are the account's rows (movementRows() of it): the walks read them
    // instead of picking them from `transactions` again.
    AccountMonthFigure accountMonthFigureIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date month,
        const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents, const SimulationEnvironment* simulation,
        const MovementRows* rows = nullptr) const;
    // `transactions` may be just the card's own movements, in list order; `rows` as above.
    double projectedCreditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents, const MovementRows* rows = nullptr) const;
    double accumulatedSimulatedInterestIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
        const MovementRows* rows = nullptr) const;
    // `candidates`, when given, are the movements of `transactions` to place, in list order: a
    // subset holding every movement that can fall in the month. `grouped`, when given, is the
    // grouping of `transactions`: a card's movements are read from it. `candidateSeqs`, when
    // given with a kept grouping, are the candidates' places in its index (MovementIndex::
    // monthCandidateSeqsOn() for this month): the month's list is kept and patched.
    QList<VirtualTransaction> projectMonth(const Env& env, const TransactionList& transactions, Date month,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap& confirmed, CardDebtMap debts, const TransactionList* candidates = nullptr,
        const AccountMovements* grouped = nullptr, const std::vector<quint64>* candidateSeqs = nullptr, MonthOthers others = {}) const;
    // Whether the entry counts as spending of a variable estimate of the category and type.
    static bool countsTowardEstimate(const VirtualTransaction& v, const QUuid& category, TransactionType type);
    // Whether a month's list on the cash basis leaves the entry out: a card's own income or expense.
    static bool leavesCashList(const VirtualTransaction& v);
    // The months of the range, each with the card debts as they stand now, keeping the
    // entries whose day lies in the range. `candidates`, when given, are the movements that can
    // fall in the range's months, as MovementIndex::rangeCandidates holds them.
    QList<VirtualTransaction> projectRange(const Env& env, const TransactionList& transactions, const DateRange& dateRange,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap& confirmed, const CardDebtMap& debts, const TransactionList* candidates = nullptr,
        const AccountMovements* grouped = nullptr) const;
    // The dates of the one-off movements that can be placed in a month from `monthStart` to
    // `nextMonthStart`: a movement's effective date lies at most two months before its date
    // and seven after it (a card statement's payment day).
    class OneOffWindow {
    public:
        OneOffWindow(Date monthStart, Date nextMonthStart)
            : m_from(monthStart.addingTimeInterval(-220 * 86400.0))
            , m_before(nextMonthStart.addingTimeInterval(62 * 86400.0))
        {
        }
        bool holds(Date date) const { return date < m_before && !(date < m_from); }
        // The dates held: from `from()` to before `before()`.
        Date from() const { return m_from; }
        Date before() const { return m_before; }

    private:
        Date m_from;
        Date m_before;
    };
    // `grouped`, when given, is groupByAccount(transactions, parents).
    CardDebtMap buildCardDebts(const Env& env, const TransactionList& transactions, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents, const AccountMovements* grouped = nullptr) const;
    RawUnpaidDebt rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date month,
        bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents) const;
    RawUnpaidDebt rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date month, bool includeUnconfirmed,
        const ConfirmedOccurrenceMap& confirmed) const;
    CreditCardDebtChainResult debtChainIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents) const;
    // The same over the card's own movements (the rows of its list), in list order.
    CreditCardDebtChainResult debtChainIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed) const;
    static Env::ChainKey chainKey(
        const Env& env, const FinanceAccount* card, Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation);
    // rawUnpaidDebtIn() over the card's own rows, worked out once per operation.
    RawUnpaidDebt statementIn(const Env& env, FinanceAccount* card, const MovementRows& own, Date month, bool includeUnconfirmed,
        const ConfirmedOccurrenceMap& confirmed) const;
    // debtChainIn() without the operation's memo; `target` is a month's start.
    CreditCardDebtChainResult debtChainWalk(const Env& env, FinanceAccount* card, const MovementRows& own, Date target,
        bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed) const;
    // Saves once at the end of a pass; a failed save rolls the context back and is logged.
    bool saveAfterPass(ModelContext& context, const QString& pass) const;

private:
    CurrencyConverter m_converter;
};

// Calendar steps with overflow guards: empty when the count cannot be formed.
namespace EngineCalendar {
// Beyond these the calendar is asked for dates no record can mean; treat as unformable.
inline constexpr qint64 maxMonthSteps = 12 * 20000;
inline constexpr qint64 maxDaySteps = 366 * 20000;
std::optional<Date> addingMonths(const Calendar& cal, qint64 months, Date date);
std::optional<Date> addingDays(const Calendar& cal, qint64 days, Date date);
// k * step, empty on overflow.
std::optional<qint64> product(qint64 k, qint64 step);
}
