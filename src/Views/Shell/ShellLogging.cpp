/*
 * Holds the single definition of lcShell that files including the header link to.
 */
#include "Views/Shell/ShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "cofrelo.shell")
