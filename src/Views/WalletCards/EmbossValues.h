#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The embossed look of a text or an icon: a faint dark shadow on one side and a faint light
// edge on the other, shifted by the card's tilt. Inputs in, offsets and opacities out.
class EmbossValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double xPos READ xPos WRITE setXPos NOTIFY changed)
    Q_PROPERTY(double yPos READ yPos WRITE setYPos NOTIFY changed)
    Q_PROPERTY(double dx READ dx WRITE setDx NOTIFY changed)
    Q_PROPERTY(double dy READ dy WRITE setDy NOTIFY changed)
    Q_PROPERTY(double depthScale READ depthScale WRITE setDepthScale NOTIFY changed)
    Q_PROPERTY(double darkX READ darkX NOTIFY changed)
    Q_PROPERTY(double darkY READ darkY NOTIFY changed)
    Q_PROPERTY(double darkOpacity READ darkOpacity NOTIFY changed)
    Q_PROPERTY(double lightX READ lightX NOTIFY changed)
    Q_PROPERTY(double lightY READ lightY NOTIFY changed)
    Q_PROPERTY(double lightOpacity READ lightOpacity NOTIFY changed)

public:
    explicit EmbossValues(QObject* parent = nullptr);

    double xPos() const { return m_xPos; }
    void setXPos(double v) { set(m_xPos, v); }
    double yPos() const { return m_yPos; }
    void setYPos(double v) { set(m_yPos, v); }
    double dx() const { return m_dx; }
    void setDx(double v) { set(m_dx, v); }
    double dy() const { return m_dy; }
    void setDy(double v) { set(m_dy, v); }
    double depthScale() const { return m_depth; }
    void setDepthScale(double v) { set(m_depth, v); }
    double darkX() const;
    double darkY() const;
    double darkOpacity() const;
    double lightX() const;
    double lightY() const;
    double lightOpacity() const;

signals:
    void changed();

private:
    void set(double& field, double value);

    double m_xPos = -1;
    double m_yPos = -1;
    double m_dx = 0;
    double m_dy = 0;
    double m_depth = 1;
};
