/*
 * Defines the logging category object that users of the header log through.
 */
#include "Views/AccountDetail/AccountDetailLogging.h"

Q_LOGGING_CATEGORY(lcAccountDetail, "cofrelo.accountdetail")
