/*
 * Defines the logging category lcEditors, which its header only declares.
 */
#include "Views/Editors/EditorsLogging.h"

Q_LOGGING_CATEGORY(lcEditors, "cofrelo.editors")
