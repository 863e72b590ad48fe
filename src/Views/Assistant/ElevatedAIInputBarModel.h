#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

class AIChatTaskManager;
class AssistantInputState;
struct AssistantServices;

// The raised text bar in which a prompt is typed from any tab. Its field edits the shared
// promptText; its one trailing button is stop (the addressed reply is being written), send
// (there is text) or close.
class ElevatedAIInputBarModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY displayChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY displayChanged)
    Q_PROPERTY(QString trailingButton READ trailingButton NOTIFY displayChanged)
public:
    static constexpr double swipeDownDistance = 15;

    // Created by QML: follows the input state and the task manager of the QML engine that made
    // it.
    explicit ElevatedAIInputBarModel(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    // Prompts go to the message board handed to it or a parent, else its QML engine's.
    ElevatedAIInputBarModel(AssistantInputState& input, AIChatTaskManager& tasks, QObject* parent = nullptr);

    QString placeholderText() const;
    bool hasText() const;
    // "stop", "send" or "close".
    QString trailingButton() const;

    // Enter and the send button: routes the trimmed prompt; a blank one does nothing.
    Q_INVOKABLE void submitCommand();
    Q_INVOKABLE void stop();
    // The close button: a light haptic, then as a swipe down.
    Q_INVOKABLE void close();
    // A drag over the bar moved by `translationY` (down is positive): more than 15 points down
    // closes it, without a haptic, while no floating chat is open.
    Q_INVOKABLE void dragged(double translationY);

signals:
    void displayChanged();
    // The field takes the keyboard focus (a prompt sent into the floating chat).
    void focusRequested();
    // The field lets the focus go and text editing ends.
    void endEditingRequested();

private:
    void followInput(AssistantInputState& input);
    void followTasks(AIChatTaskManager& tasks);
    void putAway();

    AssistantInputState* m_input = nullptr;
    QPointer<AIChatTaskManager> m_tasks;
    // Its haptics: handed to it or its parent, else its QML engine's.
    AreaServicesHandle<AssistantServices> m_haptics { this };
};
