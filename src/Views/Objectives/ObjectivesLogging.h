#pragma once

#include <QLoggingCategory>

// Messages of the objectives area ("cofrelo.objectives"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcObjectives)
