/*
 * Defines the logging category once, so its users link to one.
 */
#include "Views/Objectives/ObjectivesLogging.h"

Q_LOGGING_CATEGORY(lcObjectives, "cofrelo.objectives")
