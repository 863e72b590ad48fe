/*
 * Turns blocks of 16-bit samples into a level and a speaking flag, handed out at a throttled rate.
 */
#include "App/SpeechRecognizerMetering.h"

#include <algorithm>
#include <cmath>

float SpeechLevelMeter::rootMeanSquare(std::span<const qint16> samples)
{
    if (samples.empty())
        return 0;
    float sum = 0;
    for (const qint16 s : samples) {
        const float v = float(s) / 32768.0f;
        sum += v * v;
    }
    return std::sqrt(sum / float(samples.size()));
}

float SpeechLevelMeter::normalisedLevel(float rms)
{
    return std::clamp((rms - 0.01f) * 4.5f, 0.0f, 1.0f);
}

std::optional<SpeechLevelMeter::Publish> SpeechLevelMeter::meter(float rms, double now)
{
    if (rms > voiceThreshold)
        m_lastVoice = now;
    // The voice time above is updated even for blocks dropped here, so a short peak between two
    // publishes still counts as speaking.
    if (!(now - m_lastPublish > publishInterval))
        return std::nullopt;
    m_lastPublish = now;
    return Publish { normalisedLevel(rms), now - m_lastVoice < speakingWindow };
}
