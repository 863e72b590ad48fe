#pragma once

#include <QLoggingCategory>

// Messages of the import area ("cofrelo.import"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcImport)
