/*
 * Defines the logging category that the settings code writes to.
 */
#include "Views/Settings/SettingsLogging.h"

Q_LOGGING_CATEGORY(lcSettings, "cofrelo.settings")
