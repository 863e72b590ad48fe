#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Managers/AIChatTaskManager.h"

// The plain input under the conversation: a submitted prompt and the stop button reach the
// conversation screen as the assistant input's notifications.
class AssistantInputBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // The task manager the stop button cancels; the shared one when none is set.
    void setTaskManager(AIChatTaskManager* tasks) { m_tasks = tasks; }

    // Posts "SendChatMessageFromGlobalInput" with the trimmed text; false for a blank one.
    Q_INVOKABLE bool submit(const QString& text);
    // Stops the active conversation's reply and posts "CancelAIChatGeneration" with its id.
    Q_INVOKABLE void stop();

private:
    QPointer<AIChatTaskManager> m_tasks;
};
