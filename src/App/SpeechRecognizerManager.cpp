/*
 * The manager keeps the published state on its own thread and queues starts and stops to a worker,
 * which feeds audio blocks to the recogniser and posts levels, partial texts and the final text
 * back. Each recording has a number that travels with every message, so late results of an earlier
 * one are recognised and ignored. Partial texts arm a silence timer, and its expiry runs the
 * caller's action. A stop clears the state at once, but recordingFinished waits for the worker's
 * final text or its failure.
 */
#include "App/SpeechRecognizerManager.h"

#include <QTimer>

#include "Platform/MonotonicClock.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

// The recogniser and the audio, on the manager's thread. Every piece of work names the
// recording it belongs to; blocks of an older recording are dropped.
class SpeechRecognizerWorker : public QObject {
public:
    explicit SpeechRecognizerWorker(SpeechRecognizerManager& manager)
        : m_manager(&manager)
        , m_sources(manager.m_sources)
    {
    }

    // Loads the recogniser of `language` once; false (and the message) when it has none.
    bool ensureRecognizer(const QString& language, QString& error)
    {
        if (m_recognizer && m_language == language)
            return true;
        // A failed load leaves no recogniser behind, so the next call tries again even for the
        // same language.
        m_recognizer = m_sources.recognizer(language, error);
        m_language = language;
        return m_recognizer != nullptr;
    }

    void prewarm(const QString& language)
    {
        QString error;
        if (!ensureRecognizer(language, error))
            post([error](SpeechRecognizerManager& m) { m.recognizerUnavailable(error); });
    }

    void start(quint64 recording, const QString& language)
    {
        // An utterance still running is ended and its text dropped before the recogniser is
        // started again.
        finishRunning();
        QString error;
        if (!ensureRecognizer(language, error) || !m_recognizer->start(error)) {
            post([recording, error](SpeechRecognizerManager& m) { m.recordingFailed(recording, error); });
            return;
        }
        m_audio = m_sources.audio();
        // Set before the audio starts, because processBlock refuses blocks of any recording but
        // this one and would lose the first.
        m_running = recording;
        m_meter.reset();
        if (!m_audio || !m_audio->start([this, recording](std::span<const qint16> block) { processBlock(recording, block); }, error)) {
            m_audio.reset();
            m_running = 0;
            // The recogniser had already started, so its utterance is closed before the failure is
            // reported.
            m_recognizer->finish();
            if (error.isEmpty())
                error = loc("No se pudo abrir el micrófono.");
            post([recording, error](SpeechRecognizerManager& m) { m.recordingFailed(recording, error); });
        }
    }

    void stop(quint64 recording)
    {
        // A recording that failed to start has already reported its end through recordingFailed;
        // answering its stop too would finish it twice.
        if (m_running != recording)
            return;
        const QString text = finishRunning();
        post([recording, text](SpeechRecognizerManager& m) { m.finalArrived(recording, text); });
    }

private:
    // Stops the audio and ends the running utterance; its final text.
    QString finishRunning()
    {
        if (!m_running)
            return {};
        // Cleared before the audio stops, so that a block delivered during the stop is ignored and
        // cannot reach the recogniser.
        m_running = 0;
        if (m_audio)
            m_audio->stop();
        m_audio.reset();
        return m_recognizer ? m_recognizer->finish() : QString();
    }

    void processBlock(quint64 recording, std::span<const qint16> block)
    {
        if (m_running != recording || block.empty())
            return;
        const double now = MonotonicClock::seconds();
        if (const auto publish = m_meter.meter(SpeechLevelMeter::rootMeanSquare(block), now)) {
            // Read after the meter has taken this block, so that the time sent includes it.
            const double lastVoice = m_meter.lastVoiceDetectedTime();
            post([recording, p = *publish, lastVoice](SpeechRecognizerManager& m) { m.levelArrived(recording, p, lastVoice); });
        }
        if (const auto partial = m_recognizer->feed(block)) {
            // Recognised text counts as voice too, whatever the level of the block was.
            m_meter.noteVoice(now);
            post([recording, text = *partial, now](SpeechRecognizerManager& m) { m.partialArrived(recording, text, now); });
        }
    }

    template<typename F> void post(F f)
    {
        // The raw pointer holds because the manager's destructor waits for the worker's deletion;
        // messages still queued for the manager are discarded with it.
        SpeechRecognizerManager* manager = m_manager;
        QMetaObject::invokeMethod(manager, [manager, f] { f(*manager); }, Qt::QueuedConnection);
    }

    SpeechRecognizerManager* m_manager;
    SpeechRecognizerManager::Sources m_sources;
    std::unique_ptr<SpeechRecognizer> m_recognizer;
    QString m_language;
    std::unique_ptr<SpeechAudioSource> m_audio;
    SpeechLevelMeter m_meter;
    quint64 m_running = 0;
};

SpeechRecognizerManager::SpeechRecognizerManager(Sources sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
{
    m_thread.setObjectName(QStringLiteral("SpeechRecognizer"));
    m_worker = new SpeechRecognizerWorker(*this);
    // Moving needs an object without a parent, so the worker has none and the destructor deletes
    // it by hand.
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    checkPermissions();
}

SpeechRecognizerManager::~SpeechRecognizerManager()
{
    // The worker is deleted on its own thread, after the work queued before it. Blocking here
    // keeps the manager whole until then; only afterwards may the event loop quit.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { delete w; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

SpeechRecognizerManager::Sources SpeechRecognizerManager::deviceSources()
{
    return {
        &SpeechRecognizer::forLanguage,
        &SpeechAudioSource::microphone,
        [] { return TextLookup::installed()->effectiveLanguageCode(); },
    };
}

void SpeechRecognizerManager::checkPermissions()
{
    m_unavailableReason = SpeechRecognizer::unavailableReason(m_sources.language());
    setAuthorized(m_unavailableReason.isEmpty());
    if (!m_unavailableReason.isEmpty())
        setError(m_unavailableReason);
}

void SpeechRecognizerManager::prewarm()
{
    if (!m_isAuthorized)
        return;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, language = m_sources.language()] { w->prewarm(language); },
        Qt::QueuedConnection);
}

void SpeechRecognizerManager::startRecording(std::function<void()> onSilenceDetected)
{
    if (!m_isAuthorized) {
        setError(m_unavailableReason.isEmpty() ? QStringLiteral("No hay permisos de reconocimiento de voz.") : m_unavailableReason);
        return;
    }
    if (m_isRecording) {
        // A second start acts as a toggle: it stops the running recording, and the action passed
        // with it is dropped.
        stopRecording();
        return;
    }
    setTranscript(QString());
    setError(QString());
    m_voice.reset();
    m_hasDetectedVoiceInSession = false;
    ++m_silenceArm;
    // From here on, messages of the previous recording no longer match, including a final text
    // that has not arrived yet.
    const quint64 recording = ++m_recording;
    m_onSilenceDetected = std::move(onSilenceDetected);
    setSpeaking(false);
    setAudioLevel(0);
    // Shown as recording before the microphone is open; if opening fails, recordingFailed takes it
    // back.
    setRecording(true);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, recording, language = m_sources.language()] { w->start(recording, language); },
        Qt::QueuedConnection);
}

// m_recording keeps its number, so finalArrived still accepts the closing text, while late
// partials and levels are refused because m_isRecording is false. Advancing m_silenceArm outdates
// a pending silence timer.
void SpeechRecognizerManager::stopRecording()
{
    ++m_silenceArm;
    m_hasDetectedVoiceInSession = false;
    m_voice.reset();
    m_onSilenceDetected = nullptr;
    const bool wasRecording = m_isRecording;
    setRecording(false);
    setSpeaking(false);
    setAudioLevel(0);
    if (wasRecording)
        QMetaObject::invokeMethod(m_worker, [w = m_worker, recording = m_recording] { w->stop(recording); }, Qt::QueuedConnection);
}

void SpeechRecognizerManager::restartSilenceTimer()
{
    // Timers are not cancelled but outdated. With the threshold at 1.3 s, partials at 0 s and 0.5
    // s start two timers: the first fires at 1.3 s with an old arm and returns, the second acts at
    // 1.8 s.
    const quint64 arm = ++m_silenceArm;
    if (!m_isRecording || !m_hasDetectedVoiceInSession)
        return;
    const quint64 recording = m_recording;
    QTimer::singleShot(int(m_silenceThreshold * 1000), this, [this, recording, arm] { silenceTimerFired(recording, arm); });
}

void SpeechRecognizerManager::silenceTimerFired(quint64 recording, quint64 arm)
{
    if (arm != m_silenceArm || recording != m_recording || !m_isRecording || !m_hasDetectedVoiceInSession)
        return;
    if (Text::trimmed(m_transcript).isEmpty())
        return;
    // The text may have paused while the level still showed voice; on rearm another whole
    // threshold is waited.
    if (m_voice.silenceStep(MonotonicClock::seconds()) == SpeechLevelMeter::SilenceStep::rearm) {
        restartSilenceTimer();
        return;
    }
    // Runs on a copy, because the action may call stopRecording, which clears the member while it
    // is being called. No timer is armed afterwards, so the action can run again only once new
    // text arrives.
    if (const auto action = m_onSilenceDetected)
        action();
}

void SpeechRecognizerManager::partialArrived(quint64 recording, const QString& text, double at)
{
    if (recording != m_recording || !m_isRecording)
        return;
    setTranscript(text);
    // `at` is the worker's time for the block, so a delay in the queue does not make the voice
    // look more recent.
    m_voice.noteVoice(at);
    if (!Text::trimmed(text).isEmpty()) {
        m_hasDetectedVoiceInSession = true;
        restartSilenceTimer();
    }
    setSpeaking(true);
}

void SpeechRecognizerManager::levelArrived(quint64 recording, SpeechLevelMeter::Publish publish, double lastVoice)
{
    if (recording != m_recording || !m_isRecording)
        return;
    // Blocks are metered on the worker; m_voice only receives the times of voice, for the silence
    // check on this thread.
    m_voice.noteVoice(lastVoice);
    setSpeaking(publish.speaking);
    setAudioLevel(publish.level);
}

void SpeechRecognizerManager::finalArrived(quint64 recording, const QString& text)
{
    if (recording != m_recording)
        return;
    // An empty final text keeps the last partial one, and recordingFinished then carries that.
    if (!text.isEmpty())
        setTranscript(text);
    emit recordingFinished(m_transcript);
}

void SpeechRecognizerManager::recordingFailed(quint64 recording, const QString& message)
{
    if (recording != m_recording)
        return;
    setError(message);
    // The stop this queues finds nothing running on the worker and brings no final text, so
    // recordingFinished is emitted here.
    stopRecording();
    emit recordingFinished(m_transcript);
}

void SpeechRecognizerManager::recognizerUnavailable(const QString& message)
{
    // Kept so that later starts, refused while unauthorised, repeat this message until
    // checkPermissions runs again.
    m_unavailableReason = message;
    setAuthorized(false);
    setError(message);
}

// Like the setters below, it stores the value before emitting, so a handler reads the new state,
// and an equal value emits nothing.
void SpeechRecognizerManager::setTranscript(const QString& text)
{
    if (m_transcript == text)
        return;
    m_transcript = text;
    emit transcriptChanged();
}

void SpeechRecognizerManager::setRecording(bool recording)
{
    if (m_isRecording == recording)
        return;
    m_isRecording = recording;
    emit isRecordingChanged();
}

void SpeechRecognizerManager::setAuthorized(bool authorized)
{
    if (m_isAuthorized == authorized)
        return;
    m_isAuthorized = authorized;
    emit isAuthorizedChanged();
}

void SpeechRecognizerManager::setError(const QString& message)
{
    if (m_error == message)
        return;
    m_error = message;
    emit errorChanged();
}

void SpeechRecognizerManager::setAudioLevel(float level)
{
    if (m_audioLevel == level)
        return;
    m_audioLevel = level;
    emit audioLevelChanged();
}

void SpeechRecognizerManager::setSpeaking(bool speaking)
{
    if (m_isSpeaking == speaking)
        return;
    m_isSpeaking = speaking;
    emit isSpeakingChanged();
}

#include "moc_SpeechRecognizerManager.cpp"
