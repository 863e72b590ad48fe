#pragma once

#include <QLoggingCategory>

// Messages of the onboarding area ("cofrelo.onboarding"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
