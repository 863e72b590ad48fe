#pragma once

#include <QLoggingCategory>

// The shared movement parts' messages ("cofrelo.movements").
Q_DECLARE_LOGGING_CATEGORY(lcMovements)
