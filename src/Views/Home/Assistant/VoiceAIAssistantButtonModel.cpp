/*
 * Turns button presses into dictation and passes the transcript to the assistant. Two flags carry
 * a dictation through its stages: m_listening while the recording runs, then m_awaitingFinal from
 * its stop until the transcript arrives. While either is up it hides the assistant's own state.
 * The speech service and the assistant are held as weak pointers, each with its own connection
 * group, so either can be replaced without touching the other's connections.
 */
#include "Views/Home/Assistant/VoiceAIAssistantButtonModel.h"

#include "App/SpeechRecognizerManager.h"
#include "Platform/AppSettings.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Styling/ServicesLookup.h"

VoiceAIAssistantButtonModel::VoiceAIAssistantButtonModel(QObject* parent)
    : QObject(parent)
{
}

void VoiceAIAssistantButtonModel::classBegin()
{
    // QML calls this before it sets the object's properties, so the service is in place when the
    // first bindings are evaluated.
    setSpeech(&ServicesLookup::speech(this));
}

void VoiceAIAssistantButtonModel::setSpeech(SpeechRecognizerManager* speech)
{
    // The old service's connections go first, so it can no longer end a dictation or deliver a
    // transcript here.
    m_speechConnections.reset();
    m_speech = speech;
    if (m_speech) {
        m_speechConnections.reset({
            connect(m_speech, &SpeechRecognizerManager::isAuthorizedChanged, this, &VoiceAIAssistantButtonModel::availabilityChanged),
            connect(m_speech, &SpeechRecognizerManager::errorChanged, this, &VoiceAIAssistantButtonModel::availabilityChanged),
            // A recording that ended by itself (a failure) ends the dictation too.
            connect(m_speech, &SpeechRecognizerManager::isRecordingChanged, this, [this] {
                if (!m_speech->isRecording() && m_listening)
                    stopListening();
            }),
            connect(m_speech, &SpeechRecognizerManager::recordingFinished, this, &VoiceAIAssistantButtonModel::recordingFinished),
        });
    }
    emit availabilityChanged();
}

void VoiceAIAssistantButtonModel::setAssistant(DashboardAssistantController* assistant)
{
    if (m_assistant == assistant)
        return;
    m_connections.reset();
    m_assistant = assistant;
    if (m_assistant) {
        m_connections.reset({
            connect(m_assistant, &DashboardAssistantController::voiceAssistantStateChanged, this, &VoiceAIAssistantButtonModel::stateChanged),
            // The keyboard bar's hand-over to dictation.
            connect(m_assistant, &DashboardAssistantController::triggerVoiceRecordingChanged, this, [this] {
                if (!m_assistant->triggerVoiceRecording())
                    return;
                // The request is lowered before dictation starts, so a later one counts as a
                // change again. If lowering it raises the signal, the nested call returns at the
                // test above.
                m_assistant->setTriggerVoiceRecording(false);
                startListening();
            }),
        });
    }
    emit assistantChanged();
    emit stateChanged();
}

QString VoiceAIAssistantButtonModel::state() const
{
    if (m_listening)
        return QStringLiteral("listening");
    if (m_awaitingFinal)
        return QStringLiteral("processing");
    return m_assistant ? m_assistant->voiceAssistantState() : QStringLiteral("idle");
}

QString VoiceAIAssistantButtonModel::symbol() const
{
    const QString s = state();
    if (s == QLatin1String("listening"))
        return QStringLiteral("mic.fill");
    if (s == QLatin1String("processing"))
        return QStringLiteral("waveform.circle.fill");
    return QStringLiteral("sparkles");
}

bool VoiceAIAssistantButtonModel::isAvailable() const
{
    return m_speech && m_speech->isAuthorized();
}

QString VoiceAIAssistantButtonModel::unavailableMessage() const
{
    // Empty both when the service is authorized and when there is none, so an empty message does
    // not mean that dictation is available.
    return m_speech && !m_speech->isAuthorized() ? m_speech->error() : QString();
}

void VoiceAIAssistantButtonModel::setShowingUnavailableMessage(bool showing)
{
    if (m_showingUnavailableMessage == showing)
        return;
    m_showingUnavailableMessage = showing;
    emit showingUnavailableMessageChanged();
}

void VoiceAIAssistantButtonModel::press()
{
    const QString s = state();
    if (s == QLatin1String("listening")) {
        stopListening();
    } else if (s == QLatin1String("processing")) {
        // With the flag down, recordingFinished() drops a transcript that arrives later. A command
        // already sent is not recalled; only the displayed state returns to idle.
        m_awaitingFinal = false;
        if (m_assistant)
            m_assistant->setVoiceAssistantState(QStringLiteral("idle"));
        emit stateChanged();
    } else if (m_settings.get().aiDefaultInputMode() == QLatin1String("keyboard")) {
        chooseKeyboard();
    } else {
        startListening();
    }
}

void VoiceAIAssistantButtonModel::chooseKeyboard()
{
    if (m_assistant)
        m_assistant->openAIKeyboard();
}

void VoiceAIAssistantButtonModel::startListening()
{
    if (!m_speech)
        return;
    m_speech->checkPermissions();
    if (!m_speech->isAuthorized()) {
        setShowingUnavailableMessage(true);
        return;
    }
    // Raised before the recording starts, because stopListening() does nothing while the flag is
    // down and a pause reported early would be lost.
    setListening(true);
    // The recording may pause after this button is gone.
    QPointer<VoiceAIAssistantButtonModel> self(this);
    m_speech->startRecording([self] {
        if (self && self->m_listening)
            self->stopListening();
    });
}

void VoiceAIAssistantButtonModel::stopListening()
{
    if (!m_listening)
        return;
    // Both flags change before stopRecording(): the recording signal then finds m_listening down
    // and does not enter here again, and a transcript delivered during the call is accepted.
    setListening(false);
    m_awaitingFinal = true;
    emit stateChanged();
    m_speech->stopRecording();
}

void VoiceAIAssistantButtonModel::recordingFinished(const QString& transcript)
{
    if (!m_awaitingFinal)
        return;
    // Lowered before the command is sent, so state() shows the assistant's own progress from here
    // on.
    m_awaitingFinal = false;
    if (m_assistant)
        m_assistant->sendCommand(transcript);
    emit stateChanged();
}

void VoiceAIAssistantButtonModel::setListening(bool listening)
{
    if (m_listening == listening)
        return;
    m_listening = listening;
    emit stateChanged();
}

#include "moc_VoiceAIAssistantButtonModel.cpp"
