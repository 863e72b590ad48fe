#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Platform/ConnectionGroup.h"
#include "Views/Styling/ServicesLookup.h"

class DashboardAssistantController;
class SpeechRecognizerManager;

// The home screen's assistant button: a press dictates a command through the program's speech
// service (or opens the keyboard bar when that is the user's default input), a second press
// or a pause in speech ends it, and the dictated text goes to the command routing. Without a
// recogniser for the app language it shows its unavailable state and says why.
class VoiceAIAssistantButtonModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(DashboardAssistantController* assistant READ assistant WRITE setAssistant NOTIFY assistantChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY stateChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY availabilityChanged)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY availabilityChanged)
    Q_PROPERTY(bool showingUnavailableMessage READ showingUnavailableMessage WRITE setShowingUnavailableMessage NOTIFY showingUnavailableMessageChanged)
public:
    explicit VoiceAIAssistantButtonModel(QObject* parent = nullptr);
    // Created by QML: dictates through the speech recogniser of the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}

    DashboardAssistantController* assistant() const { return m_assistant; }
    void setAssistant(DashboardAssistantController* assistant);
    // The speech service it dictates with (tests hand in their own); none: no dictation.
    void setSpeech(SpeechRecognizerManager* speech);

    // "idle", "listening" or "processing".
    QString state() const;
    QString symbol() const;
    bool isAvailable() const;
    QString unavailableMessage() const;
    bool showingUnavailableMessage() const { return m_showingUnavailableMessage; }
    void setShowingUnavailableMessage(bool showing);

    // Idle: dictates, or opens the keyboard bar in keyboard mode; listening: ends the
    // dictation; processing: back to idle (the command goes on).
    Q_INVOKABLE void press();
    // The button's menu.
    Q_INVOKABLE void chooseMicrophone() { startListening(); }
    Q_INVOKABLE void chooseKeyboard();

signals:
    void assistantChanged();
    void stateChanged();
    void availabilityChanged();
    void showingUnavailableMessageChanged();

private:
    void startListening();
    void stopListening();
    void setListening(bool listening);
    void recordingFinished(const QString& transcript);

    QPointer<DashboardAssistantController> m_assistant;
    // Where the default input is read: the settings handed to it or a parent, else its QML engine's.
    SettingsHandle m_settings { this };
    QPointer<SpeechRecognizerManager> m_speech;
    ConnectionGroup m_connections;
    ConnectionGroup m_speechConnections;
    bool m_listening = false;
    bool m_awaitingFinal = false;
    bool m_showingUnavailableMessage = false;
};
