#pragma once

#include <optional>

#include <QtGlobal>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class FinanceTransaction;

// Which occurrences of a series or instalment plan count: the confirmation cut-over, the
// confirmed occurrences and the instalments an account's walk adds.
class EngineOccurrences {
public:
    using Env = EngineState::Env;

    // Start of the confirmation cut-over day: unconfirmed occurrences before it count.
    static Date confirmationCutoverDate(const Calendar& calendar);
    static bool isMonthGranular(const RecurrenceFrequency& frequency);

    static ConfirmedOccurrenceMap getConfirmedOccurrences(const TransactionList& transactions);
    static ConfirmedOccurrenceMap confirmedMap(const Env& env, const TransactionList& transactions);
    static bool shouldCountParentOccurrence(FinanceTransaction* parent, Date date, const TransactionList& allTransactions,
        const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed = false);
    // How one instalment of a plan stands on its date: a confirmed occurrence stands for it
    // (that movement is the charge), it counts by itself (dated before the cut-over), or it
    // waits for its confirmation. One that waits is owed all the same: a card's statement
    // bills it, and it is never counted as paid.
    enum class InstalmentStanding { confirmed, counted, awaitingConfirmation };
    static InstalmentStanding instalmentStanding(const Env& env, FinanceTransaction* plan, Date date, const ConfirmedOccurrenceMap& confirmed);
    // A series' occurrences that no confirmed one stands for are charges before this instant:
    // those before the cut-over count by themselves, and one whose day has come waits for its
    // confirmation and is owed all the same. Later ones are not charged yet.
    static Date seriesChargesBefore(const Env& env);
    // How many of the instalments 0...lastIndex of a plan, those advance payments left owed,
    // wait for their confirmation among `transactions`.
    static int instalmentsAwaitingConfirmation(FinanceTransaction* plan, qint64 lastIndex, const TransactionList& transactions);
    // A plan's instalments paid of the first `elapsed`: those that do not wait for their
    // confirmation; and what they and the advance payments leave of the total. Every screen
    // that says how much of a plan is paid reads this.
    struct InstalmentProgress {
        int paid = 0;
        double remaining = 0;
    };
    static InstalmentProgress instalmentProgress(const FinanceTransaction& plan, int elapsed, int awaitingConfirmation);
    // Sum of the instalments 0...lastIndex that the counting rule accepts, each cut to what
    // advance payments leave of it; stops at the first instalment dated at or after `stopAt`.
    static double countedInstallments(const Env& env, FinanceTransaction* purchase, qint64 lastIndex, std::optional<Date> stopAt,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed);
};
