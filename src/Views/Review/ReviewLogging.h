#pragma once

#include <QLoggingCategory>

// Messages of the review sheets ("cofrelo.review"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcReview)
