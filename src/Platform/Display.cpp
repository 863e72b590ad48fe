/*
 * Looks at the environment only; a variable that is set but empty counts as missing.
 */
#include "Platform/Display.h"

#include <QtGlobal>

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
