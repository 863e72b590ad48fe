#pragma once

#include <QLoggingCategory>

// Messages of the category expenses area ("cofrelo.categoryexpenses"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcCategoryExpenses)
