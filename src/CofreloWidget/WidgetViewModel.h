#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// What every widget view model shares: the appearance, the rendering state (full colour with
// its container background here; the other modes stay testable) and the requests a tap or a
// long press makes.
class WidgetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A widget's own view model.")
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // "fullColor", "accented" or "vibrant".
    Q_PROPERTY(QString renderingMode READ renderingMode WRITE setRenderingMode NOTIFY renderingModeChanged)
    Q_PROPERTY(bool showsContainerBackground READ showsContainerBackground WRITE setShowsContainerBackground NOTIFY
            showsContainerBackgroundChanged)
    Q_PROPERTY(bool isAccentedOrLiquidGlass READ isAccentedOrLiquidGlass NOTIFY accentedOrLiquidGlassChanged)
    // The size the widget is placed in ("systemMedium", ...).
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY familyChanged)
public:
    // The texts follow the language `settings` hold.
    explicit WidgetViewModel(const AppSettings& settings, QObject* parent = nullptr)
        : QObject(parent)
        , m_settings(settings)
    {
    }

    const AppSettings& settings() const { return m_settings; }

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QString renderingMode() const { return m_renderingMode; }
    void setRenderingMode(const QString& mode);
    bool showsContainerBackground() const { return m_showsContainerBackground; }
    void setShowsContainerBackground(bool shows);
    // True unless the widget renders in full colour with its container background shown.
    bool isAccentedOrLiquidGlass() const;
    QString family() const { return m_family; }
    void setFamily(const QString& family);

    // The platform's primary and secondary text colours in the current appearance.
    QColor primaryColor(double opacity = 1.0) const;
    QColor secondaryColor() const;

    // A long press or secondary click: edit the widget.
    Q_INVOKABLE void requestConfiguration() { emit configurationRequested(); }

signals:
    void darkChanged();
    void renderingModeChanged();
    void showsContainerBackgroundChanged();
    void accentedOrLiquidGlassChanged();
    void familyChanged();
    // A "cofrelo://" link for the app.
    void linkRequested(const QString& link);
    void configurationRequested();

private:
    const AppSettings& m_settings;
    bool m_dark = false;
    QString m_renderingMode = QStringLiteral("fullColor");
    bool m_showsContainerBackground = true;
    QString m_family;
};
