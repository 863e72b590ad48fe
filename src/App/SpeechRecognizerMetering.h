#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include <QtGlobal>

// The dictation's level meter and silence rule, on the monotonic clock's seconds. Not
// thread-safe: the audio thread meters, the main thread asks the silence rule through the
// manager.
class SpeechLevelMeter {
public:
    // Above this root mean square the microphone hears voice.
    static constexpr float voiceThreshold = 0.024f;
    // Levels are published strictly more than this apart.
    static constexpr double publishInterval = 0.04;
    // Voice heard within this long counts as speaking.
    static constexpr double speakingWindow = 0.38;
    // A silence check this soon after voice waits another round.
    static constexpr double recentVoice = 0.6;

    // Root mean square of 16-bit samples scaled to -1 ... 1; 0 for no samples.
    static float rootMeanSquare(std::span<const qint16> samples);
    // The shown level: (rms - 0.01) * 4.5 within 0 ... 1.
    static float normalisedLevel(float rms);

    struct Publish {
        float level = 0;
        bool speaking = false;
    };
    // One block's level at `now`; the values to publish when the throttle lets them through.
    std::optional<Publish> meter(float rms, double now);
    // Voice (a recognition result, or a level metered elsewhere) at `at`.
    void noteVoice(double at) { m_lastVoice = std::max(m_lastVoice, at); }
    // Back to "long ago" (each start and stop).
    void reset()
    {
        m_lastVoice = 0;
        m_lastPublish = 0;
    }

    enum class SilenceStep { rearm, fire };
    // What the silence timer does when it runs out at `now`.
    SilenceStep silenceStep(double now) const { return now - m_lastVoice < recentVoice ? SilenceStep::rearm : SilenceStep::fire; }

    double lastVoiceDetectedTime() const { return m_lastVoice; }

private:
    double m_lastVoice = 0;
    double m_lastPublish = 0;
};
