/*
 * Defines the category once for all sources that log through it.
 */
#include "Views/Onboarding/OnboardingLogging.h"

Q_LOGGING_CATEGORY(lcOnboarding, "cofrelo.onboarding")
