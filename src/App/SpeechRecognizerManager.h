#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QThread>

#include "App/SpeechRecognizerMetering.h"
#include "Platform/SpeechRecognizer.h"

class SpeechRecognizerWorker;

// The program's speech-to-text service: records the microphone, publishes the running
// transcript, a 0 ... 1 level and whether the user is speaking, and calls the recording's
// silence action after a pause in speech. Published state changes on the main thread; the
// recogniser and the audio run on one worker thread, where starts and stops run in the order
// they were asked for.
class SpeechRecognizerManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY isAuthorizedChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(float audioLevel READ audioLevel NOTIFY audioLevelChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY isSpeakingChanged)
public:
    struct Sources {
        // The recogniser of a language, or none with the user's message.
        std::function<std::unique_ptr<SpeechRecognizer>(const QString& languageCode, QString& error)> recognizer;
        std::function<std::unique_ptr<SpeechAudioSource>()> audio;
        // The app's effective language ("es", "en").
        std::function<QString()> language;
    };
    explicit SpeechRecognizerManager(Sources sources, QObject* parent = nullptr);
    ~SpeechRecognizerManager() override;

    // The device's recognisers and microphone, in the app's language.
    static Sources deviceSources();

    QString transcript() const { return m_transcript; }
    bool isRecording() const { return m_isRecording; }
    bool isAuthorized() const { return m_isAuthorized; }
    // The last message for the user; empty when none.
    QString error() const { return m_error; }
    float audioLevel() const { return m_audioLevel; }
    bool isSpeaking() const { return m_isSpeaking; }

    double silenceThreshold() const { return m_silenceThreshold; }
    void setSilenceThreshold(double seconds) { m_silenceThreshold = seconds; }

    // Whether the app language has a recogniser: unavailable at once (with its message) when
    // not, and no audio is opened.
    Q_INVOKABLE void checkPermissions();
    // Loads the recogniser ahead of the first start.
    Q_INVOKABLE void prewarm();
    // Starts a recording, or stops the running one. `onSilenceDetected` belongs to this
    // recording only: it is called on the main thread after a pause in speech (the recording
    // goes on) and dropped when the recording stops.
    void startRecording(std::function<void()> onSilenceDetected);
    Q_INVOKABLE void startRecording() { startRecording(nullptr); }
    // Ends the utterance; its final text replaces the transcript shortly after and
    // `recordingFinished` follows. Harmless when nothing runs.
    Q_INVOKABLE void stopRecording();

signals:
    void transcriptChanged();
    void isRecordingChanged();
    void isAuthorizedChanged();
    void errorChanged();
    void audioLevelChanged();
    void isSpeakingChanged();
    // The final text of a stopped recording has arrived (it is `transcript`).
    void recordingFinished(const QString& transcript);

private:
    friend class SpeechRecognizerWorker;
    void setTranscript(const QString& text);
    void setRecording(bool recording);
    void setAuthorized(bool authorized);
    void setError(const QString& message);
    void setAudioLevel(float level);
    void setSpeaking(bool speaking);
    void restartSilenceTimer();
    void silenceTimerFired(quint64 recording, quint64 arm);

    // From the worker, each naming its recording.
    void partialArrived(quint64 recording, const QString& text, double at);
    void levelArrived(quint64 recording, SpeechLevelMeter::Publish publish, double lastVoice);
    void finalArrived(quint64 recording, const QString& text);
    void recordingFailed(quint64 recording, const QString& message);
    void recognizerUnavailable(const QString& message);

    Sources m_sources;
    QThread m_thread;
    SpeechRecognizerWorker* m_worker = nullptr;

    QString m_transcript;
    bool m_isRecording = false;
    bool m_isAuthorized = false;
    QString m_error;
    float m_audioLevel = 0;
    bool m_isSpeaking = false;
    QString m_unavailableReason;

    double m_silenceThreshold = 1.3;
    SpeechLevelMeter m_voice;
    bool m_hasDetectedVoiceInSession = false;
    quint64 m_recording = 0;
    quint64 m_silenceArm = 0;
    std::function<void()> m_onSilenceDetected;
};
