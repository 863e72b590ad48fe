/*
 * Defines the logging category that the recurring screen's code writes its warnings to.
 */
#include "Views/Recurring/RecurringLogging.h"

Q_LOGGING_CATEGORY(lcRecurring, "cofrelo.recurring")
