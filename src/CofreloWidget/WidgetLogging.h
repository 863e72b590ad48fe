#pragma once

#include <QLoggingCategory>

// Messages of the widget area ("cofrelo.widget"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcWidget)
