#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ServicesLookup.h"

// The assistant's haptics, recording what played ("light", "medium", "success", "rigid 0.30",
// "heavy"): handed to the controllers a test builds (hand()) and, while it lives, to the input
// state given to it.
struct AssistantServicesRecorder {
    QStringList played;
    AssistantServices services;

    explicit AssistantServicesRecorder(AssistantInputState* input = nullptr)
        : m_input(input)
    {
        services.lightImpact = [this] { played.append(QStringLiteral("light")); };
        services.mediumImpact = [this] { played.append(QStringLiteral("medium")); };
        services.successNotification = [this] { played.append(QStringLiteral("success")); };
        services.rigidImpact = [this](double intensity) { played.append(QStringLiteral("rigid ") + QString::number(intensity, 'f', 2)); };
        services.heavyImpact = [this] { played.append(QStringLiteral("heavy")); };
        if (m_input)
            m_input->setHaptics(services);
    }
    ~AssistantServicesRecorder()
    {
        if (m_input)
            m_input->takeHaptics(services);
    }
    AssistantServicesRecorder(const AssistantServicesRecorder&) = delete;
    AssistantServicesRecorder& operator=(const AssistantServicesRecorder&) = delete;
    // `controller` (and its children) play these.
    void hand(QObject& controller) { AreaServicesHandle<AssistantServices>(&controller).set(services); }
    // What played since the last call.
    QStringList take()
    {
        QStringList out = played;
        played.clear();
        return out;
    }

private:
    AssistantInputState* m_input = nullptr;
};
