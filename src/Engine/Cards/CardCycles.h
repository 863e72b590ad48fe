#pragma once

#include "Engine/EngineEnv.h"
#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;

// A card's calendar: the cut-off and payment days of its cycles, the cycle a movement falls
// in and the day it is paid. Reads the card's days and the operation's calendar, keeping
// what it works out in the operation's memo.
class CardCycles {
public:
    using Env = EngineState::Env;

    // A movement made in instalments or by a series: its cut-off is one day later.
    static bool isInstallmentStyle(const FinanceTransaction* transaction);
    static Date cutoffDateIn(const Env& env, Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction);
    // The same for a movement whose cut-off moves `shift` days: 1 an instalment, -1 another movement, 0 none.
    static Date cutoffDateIn(const Env& env, Date targetMonth, const FinanceAccount* account, int shift);
    static CycleRange cycleRangeIn(const Env& env, Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction);
    static Date targetMonthIn(const Env& env, Date date, const FinanceAccount* account, const FinanceTransaction* transaction);
    static Date paymentDateIn(const Env& env, Date targetMonth, const FinanceAccount* account);
    static Date effectiveDateIn(const Env& env, const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis);
    // effectiveDateIn() gives every date of the movement back unchanged: the accrual basis, a
    // transfer, or a movement not made on a card.
    static bool keepsItsDates(const FinanceTransaction* transaction, AccountingBasis basis);
    // The month whose statement a card asks to be paid at `now` (months as paymentDateIn()
    // takes them): the statement that has cut and is still due, from the day after its cut to
    // its payment day; otherwise the one due in the month of `now` (paid, or late).
    static Date owedStatementMonthIn(const Env& env, Date now, const FinanceAccount* account);
    static Date owedStatementMonth(Date now, const FinanceAccount* account);
    // Whether the payment of the statement of `statementMonth` is late at `now`: the card has a
    // payment day and the day it fell on is gone.
    static bool isPaymentLateIn(const Env& env, Date statementMonth, Date now, const FinanceAccount* account);
    // The statement day on or after `baseDate`.
    static Date statementDate(const FinanceAccount* account, Date baseDate);

    // The same read with today's calendar.
    static Date getCutoffDate(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction);
    static CycleRange getCycleRange(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction);
    static Date getTargetMonthForTransaction(Date date, const FinanceAccount* account, const FinanceTransaction* transaction);
    static Date getPaymentDate(Date targetMonth, const FinanceAccount* account);
    static Date getEffectiveDate(const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis = AccountingBasis::cash);
};
