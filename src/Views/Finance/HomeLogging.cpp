/*
 * Defines the lcHome logging category once, for sources including its header.
 */
#include "Views/Finance/HomeLogging.h"

Q_LOGGING_CATEGORY(lcHome, "cofrelo.home")
