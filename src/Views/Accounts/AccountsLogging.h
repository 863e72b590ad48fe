#pragma once

#include <QLoggingCategory>

// Messages of the accounts list ("cofrelo.accounts"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcAccounts)
