/*
 * Defines the logging category that receives the movement detail's failed saves.
 */
#include "Views/TransactionDetail/TransactionDetailLogging.h"

Q_LOGGING_CATEGORY(lcTransactionDetail, "cofrelo.transactiondetail")
