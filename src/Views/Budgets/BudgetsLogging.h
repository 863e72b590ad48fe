#pragma once

#include <QLoggingCategory>

// Messages of the budgets area ("cofrelo.budgets"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcBudgets)
