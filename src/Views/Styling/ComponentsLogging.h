#pragma once

#include <QLoggingCategory>

// Messages of the components area ("cofrelo.components"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcComponents)
