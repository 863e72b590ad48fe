#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceSyncManager;

// The appearance screen: the theme colour (the standard suite's "appThemeColor"), the strip of
// swatches it is picked from (the device finishes while one of them is chosen, else the
// standard colours), the catalogue sheet's flag and the card tilt switch. Every change of the
// colour while the screen lives is copied to the app group's "appThemeColor" for the widgets
// and followed by one data-changed hook (coalesced by the sync manager).
class AppearanceSettingsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool isIPhoneColorSelected READ isIPhoneColorSelected NOTIFY appThemeColorChanged)
    // The strip's swatches: {name (translated), hex, selected}.
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY appThemeColorChanged)
    // The strip's selected swatch, or -1 when the colour is none of them.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY appThemeColorChanged)
    // The two tables: {name, hex, selected} each.
    Q_PROPERTY(QVariantList standardPresets READ standardPresets NOTIFY appThemeColorChanged)
    Q_PROPERTY(QVariantList iPhonePresets READ iPhonePresets NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool enableCardTiltEffect READ enableCardTiltEffect WRITE setEnableCardTiltEffect NOTIFY enableCardTiltEffectChanged)
    Q_PROPERTY(bool showingAllColors READ showingAllColors WRITE setShowingAllColors NOTIFY showingAllColorsChanged)
    // The catalogue's tab when it opens: 1 (device) while a device finish is chosen, else 0.
    Q_PROPERTY(int initialCatalogueTab READ initialCatalogueTab NOTIFY appThemeColorChanged)
public:
    // Reads the settings and syncs through the watch sync of the QML engine that created it.
    explicit AppearanceSettingsViewModel(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    AppearanceSettingsViewModel(AppSettings& settings, FinanceSyncManager& sync, QObject* parent = nullptr);

    QString appThemeColor() const;
    bool isIPhoneColorSelected() const;
    QVariantList swatches() const;
    int selectedIndex() const;
    QVariantList standardPresets() const;
    QVariantList iPhonePresets() const;
    bool enableCardTiltEffect() const;
    void setEnableCardTiltEffect(bool enabled);
    bool showingAllColors() const { return m_showingAllColors; }
    void setShowingAllColors(bool showing);
    int initialCatalogueTab() const;

    // Makes `hex` the theme colour, unchanged.
    Q_INVOKABLE void chooseColor(const QString& hex);

signals:
    void appThemeColorChanged();
    void enableCardTiltEffectChanged();
    void showingAllColorsChanged();

private:
    void themeColorDidChange();
    void followSettings(AppSettings& settings);

    FinanceSyncManager& sync() const;

    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    FinanceSyncManager* m_sync = nullptr;
    bool m_showingAllColors = false;
};
