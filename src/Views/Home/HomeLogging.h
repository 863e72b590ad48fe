#pragma once

#include <QLoggingCategory>

// Messages of the home area ("cofrelo.home"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcHome)
