/*
 * Defines the logging category that the movement code writes its messages to.
 */
#include "Views/Movements/MovementsLogging.h"

Q_LOGGING_CATEGORY(lcMovements, "cofrelo.movements")
