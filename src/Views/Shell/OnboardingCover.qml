import QtQuick
import Cofrelo.Onboarding

// The first-run cover, loaded by its URL when it is shown, so that its pages' QML is not
// compiled with the window's content.
OnboardingCarouselView {}
