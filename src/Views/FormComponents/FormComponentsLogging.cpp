/*
 * Holds the single definition behind the header's logging category declaration.
 */
#include "Views/FormComponents/FormComponentsLogging.h"

Q_LOGGING_CATEGORY(lcFormComponents, "cofrelo.formcomponents")
