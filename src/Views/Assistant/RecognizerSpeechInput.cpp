#include "Views/Assistant/RecognizerSpeechInput.h"

#include "App/SpeechRecognizerManager.h"

RecognizerSpeechInput::RecognizerSpeechInput(SpeechRecognizerManager& recognizer, QObject* parent)
    : AssistantSpeechInput(parent)
    , m_recognizer(recognizer)
{
    connect(&m_recognizer, &SpeechRecognizerManager::transcriptChanged, this, [this] { setTranscript(m_recognizer.transcript()); });
    connect(&m_recognizer, &SpeechRecognizerManager::audioLevelChanged, this, &AssistantSpeechInput::audioLevelChanged);
    connect(&m_recognizer, &SpeechRecognizerManager::recordingFinished, this, [this](const QString& text) {
        setTranscript(text);
        emit finalResult();
    });
    connect(&m_recognizer, &SpeechRecognizerManager::isAuthorizedChanged, this, &AssistantSpeechInput::availabilityChanged);
    connect(&m_recognizer, &SpeechRecognizerManager::errorChanged, this, &AssistantSpeechInput::availabilityChanged);
    m_recognizer.checkPermissions();
}

bool RecognizerSpeechInput::isAvailable() const
{
    return m_recognizer.isAuthorized();
}

QString RecognizerSpeechInput::unavailableMessage() const
{
    return m_recognizer.isAuthorized() ? QString() : m_recognizer.error();
}

void RecognizerSpeechInput::prewarm()
{
    m_recognizer.checkPermissions();
    m_recognizer.prewarm();
}

void RecognizerSpeechInput::startRecording()
{
    setTranscript({});
    m_recognizer.startRecording();
}

void RecognizerSpeechInput::finishRecording()
{
    m_recognizer.stopRecording();
}

void RecognizerSpeechInput::setTranscript(const QString& text)
{
    if (m_transcript == text)
        return;
    m_transcript = text;
    emit transcriptChanged();
}

double RecognizerSpeechInput::audioLevel() const
{
    return m_recognizer.audioLevel();
}

#include "moc_RecognizerSpeechInput.cpp"
