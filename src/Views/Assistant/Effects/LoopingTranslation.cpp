/*
 * Keeps a loop position as a fraction of one pass, which advance() moves and offset() maps onto
 * the distance.
 */
#include "Views/Assistant/Effects/LoopingTranslation.h"

#include <cmath>

LoopingTranslation::LoopingTranslation(QObject* parent)
    : QObject(parent)
{
}

void LoopingTranslation::setFrom(double value)
{
    if (m_from == value)
        return;
    m_from = value;
    emit distanceChanged();
    reset();
}

void LoopingTranslation::setTo(double value)
{
    if (m_to == value)
        return;
    m_to = value;
    emit distanceChanged();
    reset();
}

void LoopingTranslation::setDuration(double seconds)
{
    if (m_duration == seconds)
        return;
    m_duration = seconds;
    emit durationChanged();
}

void LoopingTranslation::setSpeed(double speed)
{
    if (m_speed == speed)
        return;
    m_speed = speed;
    emit speedChanged();
}

void LoopingTranslation::advance(double seconds)
{
    if (!(m_duration > 0) || !std::isfinite(seconds) || !std::isfinite(m_speed))
        return;
    const double next = m_progress + seconds * m_speed / m_duration;
    // Subtracting the floor wraps both ways: 0.9 plus 0.25 becomes 0.15, and with a negative speed
    // 0.1 minus 0.25 becomes 0.85.
    m_progress = next - std::floor(next);
    emit offsetChanged();
}

void LoopingTranslation::reset()
{
    m_progress = 0;
    emit offsetChanged();
}
