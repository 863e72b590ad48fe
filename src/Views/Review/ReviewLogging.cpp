#include "Views/Review/ReviewLogging.h"

Q_LOGGING_CATEGORY(lcReview, "cofrelo.review")
