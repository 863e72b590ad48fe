/*
 * Defines the logging category under which failed account writes are reported.
 */
#include "Views/Accounts/AccountsLogging.h"

Q_LOGGING_CATEGORY(lcAccounts, "cofrelo.accounts")
