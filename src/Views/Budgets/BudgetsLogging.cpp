/*
 * Defines the lcBudgets category once; other files only declare it.
 */
#include "Views/Budgets/BudgetsLogging.h"

Q_LOGGING_CATEGORY(lcBudgets, "cofrelo.budgets")
