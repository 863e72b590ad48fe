#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>

#include "UI/HexColor.h"
#include "UI/PropertyChangeTracker.h"

class AddVariableExpenseViewModel;

// The variable forecast editor's look: the theme colour behind the form, the colour scheme
// forced on the form's content, the sheen that slides with the device's roll, the accent of
// the forecast label and the tilt of the embossed amount.
class VariableExpenseBackground : public QObject {
    Q_OBJECT
    // The appearance the screen is drawn in; the screen hands it in.
    Q_PROPERTY(bool darkAppearance READ darkAppearance WRITE setDarkAppearance NOTIFY darkAppearanceChanged)
    Q_PROPERTY(QString themeHex READ themeHex NOTIFY themeHexChanged)
    Q_PROPERTY(QColor themeColor READ themeColor NOTIFY themeColorChanged)
    // Bottom layer (black in dark mode, else the theme colour) and the theme layer's opacity
    // over it (0.35 in dark mode, else none drawn).
    Q_PROPERTY(QColor baseColor READ baseColor NOTIFY baseColorChanged)
    Q_PROPERTY(double themeLayerOpacity READ themeLayerOpacity NOTIFY themeLayerOpacityChanged)
    // "light" or "dark": the scheme of the form's content.
    Q_PROPERTY(QString effectiveForegroundScheme READ effectiveForegroundSchemeName NOTIFY effectiveForegroundSchemeChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor NOTIFY foregroundColorChanged)
    Q_PROPERTY(QColor secondaryForegroundColor READ secondaryForegroundColor NOTIFY secondaryForegroundColorChanged)
    // Sheen ends in unit coordinates of the background, and its stops {position, color}.
    Q_PROPERTY(QPointF sheenStart READ sheenStart NOTIFY sheenStartChanged)
    Q_PROPERTY(QPointF sheenEnd READ sheenEnd NOTIFY sheenEndChanged)
    Q_PROPERTY(QVariantList sheenStops READ sheenStops NOTIFY sheenStopsChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY accentColorChanged)
    // The embossed amount's shift from the device's tilt.
    Q_PROPERTY(double tiltX READ tiltX NOTIFY tiltXChanged)
    Q_PROPERTY(double tiltY READ tiltY NOTIFY tiltYChanged)

public:
    explicit VariableExpenseBackground(AddVariableExpenseViewModel& editor);

    bool darkAppearance() const { return m_dark; }
    void setDarkAppearance(bool dark);
    QString themeHex() const;
    QColor themeColor() const;
    QColor baseColor() const;
    double themeLayerOpacity() const { return m_dark ? 0.35 : 0.0; }
    ColorScheme effectiveForegroundScheme() const;
    QString effectiveForegroundSchemeName() const;
    QColor foregroundColor() const;
    QColor secondaryForegroundColor() const;
    QPointF sheenStart() const;
    QPointF sheenEnd() const;
    QVariantList sheenStops() const;
    QColor accentColor() const;
    double tiltX() const;
    double tiltY() const;

    void refresh() { m_tracker.emitChanges(*this); }

signals:
    void darkAppearanceChanged();
    void themeHexChanged();
    void themeColorChanged();
    void baseColorChanged();
    void themeLayerOpacityChanged();
    void effectiveForegroundSchemeChanged();
    void foregroundColorChanged();
    void secondaryForegroundColorChanged();
    void sheenStartChanged();
    void sheenEndChanged();
    void sheenStopsChanged();
    void accentColorChanged();
    void tiltXChanged();
    void tiltYChanged();

private:
    double tilt() const;

    AddVariableExpenseViewModel& m_editor;
    bool m_dark = false;
    PropertyChangeTracker m_tracker;
};
