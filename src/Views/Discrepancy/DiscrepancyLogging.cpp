/*
 * Defines the logging category that the header only declares.
 */
#include "Views/Discrepancy/DiscrepancyLogging.h"

Q_LOGGING_CATEGORY(lcDiscrepancy, "cofrelo.discrepancy")
