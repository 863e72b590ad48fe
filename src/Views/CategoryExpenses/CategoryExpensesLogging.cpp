/*
 * Defines the logging category that the area's code writes to.
 */
#include "Views/CategoryExpenses/CategoryExpensesLogging.h"

Q_LOGGING_CATEGORY(lcCategoryExpenses, "cofrelo.categoryexpenses")
