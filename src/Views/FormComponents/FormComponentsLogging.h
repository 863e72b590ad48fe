#pragma once

#include <QLoggingCategory>

// Messages of the shared form components ("cofrelo.formcomponents").
Q_DECLARE_LOGGING_CATEGORY(lcFormComponents)
