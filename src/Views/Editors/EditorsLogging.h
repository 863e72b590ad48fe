#pragma once

#include <QLoggingCategory>

// Messages of the editors area ("cofrelo.editors"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcEditors)
