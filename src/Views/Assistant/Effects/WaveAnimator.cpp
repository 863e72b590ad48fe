/*
 * Advances a wave's phase and intensity one frame at a time. The state setters only store values
 * and signal changes; frame() reads them through targets() and eases towards the result. Frames
 * are wanted while running and not paused, and changes in that are announced by setRunning() and
 * setPaused().
 */
#include "Views/Assistant/Effects/WaveAnimator.h"

#include <algorithm>
#include <chrono>

#include <QGuiApplication>

WaveAnimator::WaveAnimator(QObject* parent)
    : QObject(parent)
    , m_clock([] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); })
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Every state other than active counts as a pause, inactive included. Passing this as
        // context drops the connection when the animator is destroyed.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                resume();
            else
                pause();
        });
    }
}

WaveAnimator::Targets WaveAnimator::targets(bool speaking, bool processing, float audioLevel)
{
    const double level = double(audioLevel);
    // With a level of 0.5, speaking gives speed 3.8 + 1.1 = 4.9 and intensity 1.25 + 0.15 = 1.40.
    if (speaking)
        return { 3.8 + 2.2 * level, 1.25 + 0.3 * level };
    if (processing)
        return { 5.2, 1.35 };
    return { 1.3, 0.95 };
}

void WaveAnimator::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void WaveAnimator::setSpeaking(bool speaking)
{
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    emit isSpeakingChanged();
}

void WaveAnimator::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit isProcessingChanged();
}

void WaveAnimator::setAudioLevel(float level)
{
    if (m_level == level)
        return;
    m_level = level;
    emit audioLevelChanged();
}

void WaveAnimator::setRunning(bool running)
{
    if (m_running == running)
        return;
    // Taken before the write, because running while paused wants no frames and so must not signal
    // a change.
    const bool wanted = wantsFrames();
    m_running = running;
    emit runningChanged();
    if (wanted != wantsFrames())
        emit wantsFramesChanged();
}

void WaveAnimator::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    const bool wanted = wantsFrames();
    m_paused = paused;
    if (wanted != wantsFrames())
        emit wantsFramesChanged();
}

void WaveAnimator::start()
{
    if (m_running)
        return;
    m_seeded = false;
    m_paused = false;
    setRunning(true);
}

void WaveAnimator::stop()
{
    if (!m_running)
        return;
    m_seeded = false;
    // The frames stop with the clock; a later start begins unpaused.
    m_paused = false;
    setRunning(false);
}

void WaveAnimator::pause()
{
    if (m_running)
        setPaused(true);
    m_seeded = false;
}

void WaveAnimator::resume()
{
    if (!m_running)
        return;
    setPaused(false);
    m_seeded = false;
}

void WaveAnimator::frame()
{
    if (!wantsFrames())
        return;
    const double now = m_clock();
    if (!m_seeded) {
        m_seeded = true;
        m_lastTimestamp = now;
        return;
    }
    // The cap keeps a late frame from making the wave jump: a gap of 0.5 s counts as 0.06, so k is
    // 0.36. Heading from speed 2.1 to 5.2, that frame reaches 3.216 and adds about 0.193 to the
    // phase.
    const double dt = std::min(maxFrameInterval, now - m_lastTimestamp);
    m_lastTimestamp = now;
    const Targets target = targets(m_speaking, m_processing, m_level);
    const double k = std::min(1.0, dt * 6.0);
    m_speed += (target.speed - m_speed) * k;
    m_phase += dt * m_speed;
    emit phaseChanged();
    m_intensity += (target.intensity - m_intensity) * k;
    emit waveIntensityChanged();
}
