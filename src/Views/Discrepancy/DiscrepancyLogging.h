#pragma once

#include <QLoggingCategory>

// Messages of the discrepancy detector ("cofrelo.discrepancy"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcDiscrepancy)
