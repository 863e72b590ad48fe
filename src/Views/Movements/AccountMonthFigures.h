#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class FinanceAccount;

// One account's month as its detail shows it: the occurrences, the figure and the money in and
// out under their words. The home's summary of the account and its breakdown read the same.
namespace AccountDetail {

// One month of one account, as the engine gives it.
struct MonthFigures {
    // The month's occurrences whose record has the account as origin or destination, in
    // ascending date order. A card's month is read on the accrual basis (each charge on its
    // own day) and adds its instalment purchases whole on their purchase day.
    QList<VirtualTransaction> occurrences;
    // The account's figure for the month (FinanceBalances::accountMonthFigures): its balance
    // and, for a card, its debt (never below 0); `period` places the month against now.
    double balance = 0;
    double debt = 0;
    FinanceBalances::FigurePeriod period = FinanceBalances::FigurePeriod::current;
    // Money into and out of the account over the month: up to the current month what moved
    // (nothing waiting for confirmation or still to come), for a later month the projection.
    double income = 0;
    double expense = 0;
    // A card's instalment lines: what its statements bill of a purchase already charged whole.
    // Listed, but counted in neither total.
    QSet<QString> instalmentLines;
};

// The occurrences of `month` that belong to the account: its id on the record's origin or
// destination. Entries without a record are dropped.
QList<VirtualTransaction> accountOccurrences(const QList<VirtualTransaction>& month, const QUuid& accountId);
// A transfer whose record sends money into the account.
bool isIncomingTransfer(const VirtualTransaction& occurrence, const QUuid& accountId);
// Income, or a transfer into the account.
bool isPositive(const VirtualTransaction& occurrence, const QUuid& accountId);
// What the account receives of an incoming transfer (the destination amount when set), else
// the occurrence's amount.
double shownAmount(const VirtualTransaction& occurrence, const QUuid& accountId);
// Adds to a card's month its expense purchases in instalments dated in it, each at its whole
// amount (as the card's debt counts them), and marks the instalment lines of such purchases.
void addCardPurchases(MonthFigures& figures, const TransactionList& transactions, const QUuid& cardId, Date month);
// Income: every income occurrence plus incoming transfers at their shown amount. Expense:
// every expense occurrence plus outgoing transfers. A transfer to itself counts in both;
// instalment lines count in neither.
void addTotals(MonthFigures& figures, const QUuid& accountId);
// The occurrences the totals count on one side (income or expense), each at the amount it
// counts with; their sum is that total.
QList<VirtualTransaction> countedOccurrences(const MonthFigures& figures, const QUuid& accountId, TransactionType side);
// Everything above for the month containing `month`, from the whole list of movements.
MonthFigures compute(const FinanceManager& engine, FinanceAccount* account, const TransactionList& transactions, Date month);
// The words of the month's totals: the money that moved, or for a later month what is expected.
struct MoneyTitles {
    QString income;
    QString expense;
};
MoneyTitles moneyTitles(FinanceBalances::FigurePeriod period);

} // namespace AccountDetail
