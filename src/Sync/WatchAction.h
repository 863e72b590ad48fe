#pragma once

#include <QByteArray>
#include <QUuid>

#include "Sync/SyncPayload.h"

// One command from the companion watch: {"<case>": {"_0": …, "_1": …}}.
struct WatchAction {
    enum class Kind { addTransaction, addObjectiveProgress, deleteTransaction, editTransaction };

    Kind kind = Kind::addTransaction;
    // addTransaction, editTransaction.
    TransactionDTO transaction;
    // addObjectiveProgress: the objective; deleteTransaction: the movement.
    QUuid id;
    // addObjectiveProgress.
    double amount = 0;

    static WatchAction addTransaction(TransactionDTO record);
    static WatchAction addObjectiveProgress(const QUuid& objectiveId, double amount);
    static WatchAction deleteTransaction(const QUuid& transactionId);
    static WatchAction editTransaction(TransactionDTO record);

    static QString caseName(Kind kind);

    // Throws SyncJson::DecodeError; dates inside movement records are seconds since 2001.
    static WatchAction decode(const QByteArray& bytes);
    SyncJson::Json toJson() const;
    QByteArray encoded() const;
};
