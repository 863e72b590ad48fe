#pragma once

#include <QLoggingCategory>

// Messages of the backup area ("cofrelo.backup"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcBackup)
