/*
 * Defines the log category under which failed category deletions are reported.
 */
#include "Views/Categories/CategoriesLogging.h"

Q_LOGGING_CATEGORY(lcCategories, "cofrelo.categories")
