#pragma once

#include <QLoggingCategory>

// Messages of the recurring commitments area ("cofrelo.recurring"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcRecurring)
