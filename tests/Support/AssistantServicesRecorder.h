#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "Views/Styling/AssistantServices.h"

// Wires the assistant's haptics to a list of what played ("light", "medium", "success",
// "rigid 0.30", "heavy") while it lives; unwired again afterwards.
struct AssistantServicesRecorder {
    QStringList played;

    AssistantServicesRecorder()
    {
        AssistantServices& s = AssistantServices::shared();
        s.lightImpact = [this] { played.append(QStringLiteral("light")); };
        s.mediumImpact = [this] { played.append(QStringLiteral("medium")); };
        s.successNotification = [this] { played.append(QStringLiteral("success")); };
        s.rigidImpact = [this](double intensity) { played.append(QStringLiteral("rigid ") + QString::number(intensity, 'f', 2)); };
        s.heavyImpact = [this] { played.append(QStringLiteral("heavy")); };
    }
    ~AssistantServicesRecorder()
    {
        AssistantServices& s = AssistantServices::shared();
        s.lightImpact = std::function<void()>();
        s.mediumImpact = std::function<void()>();
        s.successNotification = std::function<void()>();
        s.rigidImpact = std::function<void(double)>();
        s.heavyImpact = std::function<void()>();
    }
    AssistantServicesRecorder(const AssistantServicesRecorder&) = delete;
    AssistantServicesRecorder& operator=(const AssistantServicesRecorder&) = delete;
    // What played since the last call.
    QStringList take()
    {
        QStringList out = played;
        played.clear();
        return out;
    }
};
