#pragma once

#include <QLoggingCategory>

// Messages of the categories list and the category editor ("cofrelo.categories"), written by
// the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcCategories)
