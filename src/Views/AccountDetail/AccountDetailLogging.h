#pragma once

#include <QLoggingCategory>

// Messages of the account detail area ("cofrelo.accountdetail"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcAccountDetail)
