/*
 * Defines the home area's logging category once for the whole program.
 */
#include "Views/Home/HomeLogging.h"

Q_LOGGING_CATEGORY(lcHome, "cofrelo.home")
