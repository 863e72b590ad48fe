#pragma once

#include <QLoggingCategory>

// Messages of the shell area ("cofrelo.shell"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
