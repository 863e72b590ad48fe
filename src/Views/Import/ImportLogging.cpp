/*
 * Defines, once for the program, the logging category its header declares.
 */
#include "Views/Import/ImportLogging.h"

Q_LOGGING_CATEGORY(lcImport, "cofrelo.import")
