#pragma once

#include <functional>

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The clock of the rainbow wave background: on every frame it advances a wave phase at a
// speed that follows the state (idle, processing, speaking with a live level) and eases an
// intensity towards the state's level. A QML FrameAnimation calls frame() while
// `wantsFrames`; the app leaving the foreground pauses it and coming back resumes it. The
// first frame after start, pause or resume only seeds the clock.
class WaveAnimator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double waveIntensity READ waveIntensity NOTIFY waveIntensityChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking WRITE setSpeaking NOTIFY isSpeakingChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing WRITE setProcessing NOTIFY isProcessingChanged)
    // Used as given: not clamped.
    Q_PROPERTY(float audioLevel READ audioLevel WRITE setAudioLevel NOTIFY audioLevelChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool wantsFrames READ wantsFrames NOTIFY wantsFramesChanged)

public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit WaveAnimator(QObject* parent = nullptr);

    struct Targets {
        double speed = 0;
        double intensity = 0;
        bool operator==(const Targets&) const = default;
    };
    // Speaking first, then processing, then idle.
    static Targets targets(bool speaking, bool processing, float audioLevel);
    static constexpr double maxFrameInterval = 0.06;
    static constexpr double initialSpeed = 2.1;

    void setClock(Clock clock);

    double phase() const { return m_phase; }
    double waveIntensity() const { return m_intensity; }
    double currentSpeed() const { return m_speed; }
    bool isSpeaking() const { return m_speaking; }
    void setSpeaking(bool speaking);
    bool isProcessing() const { return m_processing; }
    void setProcessing(bool processing);
    float audioLevel() const { return m_level; }
    void setAudioLevel(float level);
    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    bool wantsFrames() const { return m_running && !m_paused; }

    // Does nothing while running (also while paused).
    Q_INVOKABLE void start();
    // Keeps the phase and intensity; does nothing while stopped.
    Q_INVOKABLE void stop();
    void pause();
    // Un-pauses a running animator; nothing while stopped.
    void resume();
    // One displayed frame, at the clock's time.
    Q_INVOKABLE void frame();

signals:
    void phaseChanged();
    void waveIntensityChanged();
    void isSpeakingChanged();
    void isProcessingChanged();
    void audioLevelChanged();
    void runningChanged();
    void wantsFramesChanged();

private:
    void setRunning(bool running);
    void setPaused(bool paused);

    Clock m_clock;
    double m_phase = 0;
    double m_intensity = 1.0;
    double m_speed = initialSpeed;
    bool m_speaking = false;
    bool m_processing = false;
    float m_level = 0;
    bool m_running = false;
    bool m_paused = false;
    bool m_seeded = false;
    double m_lastTimestamp = 0;
};
