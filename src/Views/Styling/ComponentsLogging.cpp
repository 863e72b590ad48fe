/*
 * Defines the category once for all users of its declaration.
 */
#include "Views/Styling/ComponentsLogging.h"

Q_LOGGING_CATEGORY(lcComponents, "cofrelo.components")
