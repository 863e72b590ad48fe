#pragma once

#include <memory>

#include <QQmlEngine>

#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

// The assistant input a test's screens report to: handed to the controllers it builds, given to
// the QML engines it loads.
struct HandedAssistantInput {
    void handInput(QObject& controller) const { AreaServicesHandle<AssistantInputState>(&controller).set(*assistantInput); }
    // A loadQml() preparation.
    void giveInput(QQmlEngine& engine) const { ServicesLookup::attachArea(engine, assistantInput.get()); }

    const std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
};
