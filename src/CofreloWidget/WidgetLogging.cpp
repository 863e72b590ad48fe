/*
 * Defines the category once; the header only declares it for users.
 */
#include "CofreloWidget/WidgetLogging.h"

Q_LOGGING_CATEGORY(lcWidget, "cofrelo.widget")
