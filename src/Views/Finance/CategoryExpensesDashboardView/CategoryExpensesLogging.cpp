/*
 * Defines the log category that messages of cofrelo.categoryexpenses are filtered by.
 */
#include "Views/Finance/CategoryExpensesDashboardView/CategoryExpensesLogging.h"

Q_LOGGING_CATEGORY(lcCategoryExpenses, "cofrelo.categoryexpenses")
