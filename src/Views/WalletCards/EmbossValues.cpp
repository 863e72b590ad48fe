/*
 * Feeds five stored inputs to WalletCardEffects::emboss and exposes its results as properties.
 * Nothing is cached: each getter recomputes, and one shared signal tells bindings to read again.
 */
#include "Views/WalletCards/EmbossValues.h"

#include <cmath>

#include "Views/WalletCards/WalletCardEffects.h"

EmbossValues::EmbossValues(QObject* parent)
    : QObject(parent)
{
}

void EmbossValues::set(double& field, double value)
{
    // Dropping NaN and infinity keeps the last usable input, and skipping equal values avoids
    // waking every binding that listens to the shared signal.
    if (!std::isfinite(value) || field == value)
        return;
    field = value;
    emit changed();
}

double EmbossValues::darkX() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).darkX; }
double EmbossValues::darkY() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).darkY; }
double EmbossValues::darkOpacity() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).darkOpacity; }
double EmbossValues::lightX() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).lightX; }
double EmbossValues::lightY() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).lightY; }
double EmbossValues::lightOpacity() const { return WalletCardEffects::emboss(m_xPos, m_yPos, m_dx, m_dy, m_depth).lightOpacity; }

#include "moc_EmbossValues.cpp"
