#pragma once

#include <QLoggingCategory>

// Messages of the settings screens ("cofrelo.settings"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
