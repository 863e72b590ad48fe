#pragma once

#include <QList>

class FinanceAccount;
class FinanceTransaction;

// The record lists every engine operation is given.
using TransactionList = QList<FinanceTransaction*>;
using AccountList = QList<FinanceAccount*>;
