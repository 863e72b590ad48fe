#pragma once

#include <QLoggingCategory>

// Messages of the movement detail area ("cofrelo.transactiondetail"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcTransactionDetail)
