#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class QQmlEngine;
class QJSEngine;

// The styling toolkit as seen from QML: colours from hex text, theme accents, presets, icon and
// emoji decisions, hero amount parts, sheet measurements, rim and glass drawing values. Each
// program that shows screens (the app's window, the widget) builds one and gives it to its QML
// engines; controllers read the one handed to them or a parent, else their QML engine's.
class Styling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The theme colour setting as stored ("#34C759" when unset).
    Q_PROPERTY(QString themeColorHex READ themeColorHex NOTIFY themeColorHexChanged)
    // The theme colour for painting surfaces: the default green when the stored text is unreadable.
    Q_PROPERTY(QColor surfaceThemeColor READ surfaceThemeColor NOTIFY themeColorHexChanged)
    // The appearance the screens draw for; the appearance settings set it.
    Q_PROPERTY(bool darkAppearance READ darkAppearance WRITE setDarkAppearance NOTIFY darkAppearanceChanged)
    // Colour tokens shared by the screens.
    Q_PROPERTY(QColor defaultThemeColor READ defaultThemeColor CONSTANT)
    Q_PROPERTY(QColor primaryTextColor READ primaryTextColor CONSTANT)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor CONSTANT)
    Q_PROPERTY(QColor destructiveColor READ destructiveColor CONSTANT)
    // Money in, a goal reached, a check passed; and what asks for attention before it is late.
    Q_PROPERTY(QColor positiveColor READ positiveColor CONSTANT)
    Q_PROPERTY(QColor warningColor READ warningColor CONSTANT)
    Q_PROPERTY(QColor linkColor READ linkColor CONSTANT)
    Q_PROPERTY(QColor groupedBackgroundColor READ groupedBackgroundColor CONSTANT)
    // Window background and foreground text of the current appearance.
    Q_PROPERTY(QColor windowBackgroundColor READ windowBackgroundColor NOTIFY darkAppearanceChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor NOTIFY darkAppearanceChanged)
    // The shared controls (switch, stepper, segments, menus, text and search fields): the width of
    // the keyboard focus ring, the corner radius and the text size.
    Q_PROPERTY(double focusRingWidth READ focusRingWidth CONSTANT)
    Q_PROPERTY(double controlRadius READ controlRadius CONSTANT)
    Q_PROPERTY(double controlFontSize READ controlFontSize CONSTANT)
    // The stacking of menus and drop-down lists in the popup layer: above the sheets and
    // popups there (at 0), which may come up while one is open.
    Q_PROPERTY(double menuLayerZ READ menuLayerZ CONSTANT)
    Q_PROPERTY(QColor goldStart READ goldStart CONSTANT)
    Q_PROPERTY(QColor goldEnd READ goldEnd CONSTANT)
    Q_PROPERTY(QVariantList colorPresets READ colorPresets CONSTANT)
    Q_PROPERTY(QString emojiFontFamily READ emojiFontFamily CONSTANT)
public:
    // The name a missing styling is reported by.
    static constexpr const char* name = "styling";

    // A new styling over `settings`, which outlive it; QML never makes one (create() gives it the
    // program's).
    static std::unique_ptr<Styling> make(const AppSettings& settings);
    // The styling given to `engine` (C++ owned), with the symbol images it draws.
    static Styling* create(QQmlEngine* engine, QJSEngine*);
    // The styling handed to `owner` or its nearest parent, else the one of its QML engine.
    static Styling& of(const QObject* owner);
    // Whether `owner` draws for the dark appearance: that of the styling handed to it or a parent,
    // else of its QML engine's; the light one while none reaches it yet (a controller QML is still
    // making, or one a test built and handed none).
    static bool isDark(const QObject* owner);
    // Calls `changed` each time the appearance `owner` draws for changes, while it lives: once
    // its styling is known (ServicesLookup::whenAreaReachable), on each change, and at once then
    // when that styling is dark.
    static void followAppearance(QObject& owner, std::function<void()> changed);

    QString themeColorHex() const;
    QColor surfaceThemeColor() const;
    bool darkAppearance() const { return m_dark; }
    void setDarkAppearance(bool dark);
    QColor defaultThemeColor() const;
    QColor primaryTextColor() const;
    QColor secondaryTextColor() const;
    QColor destructiveColor() const;
    QColor positiveColor() const;
    QColor warningColor() const;
    QColor linkColor() const;
    QColor groupedBackgroundColor() const;
    QColor windowBackgroundColor() const;
    QColor foregroundColor() const;
    double focusRingWidth() const { return 2; }
    double controlRadius() const { return 10; }
    double controlFontSize() const { return 16; }
    double menuLayerZ() const { return 100; }
    QColor goldStart() const;
    QColor goldEnd() const;
    QVariantList colorPresets() const;
    QString emojiFontFamily() const;

    // Colours.
    Q_INVOKABLE QColor color(const QString& hex) const;
    Q_INVOKABLE QColor colorWithOpacity(const QColor& color, double opacity) const;
    Q_INVOKABLE double luminance(const QString& hex) const;
    Q_INVOKABLE bool isLight(const QString& hex) const;
    Q_INVOKABLE QColor themeAccent(const QString& hex, bool dark) const;
    Q_INVOKABLE QColor contrastText(const QString& hex, bool dark) const;
    Q_INVOKABLE QColor darker(const QColor& color, double amount = 0.25) const;
    Q_INVOKABLE QColor lighter(const QColor& color, double amount = 0.25) const;
    Q_INVOKABLE QColor blend(const QColor& color, const QColor& other, double fraction) const;
    Q_INVOKABLE QColor goldSoft(bool end) const;
    // The shared controls' colours in an appearance: the fill of a track or field, the surface of
    // a menu or list, the separators between entries, the keyboard focus ring.
    Q_INVOKABLE QColor controlFillColor(bool dark) const;
    Q_INVOKABLE QColor controlSurfaceColor(bool dark) const;
    // A card or sheet laid on the window's background, and the quieter fill of a field, a stripe
    // or a notice.
    Q_INVOKABLE QColor cardColor(bool dark) const;
    Q_INVOKABLE QColor fillColor(bool dark) const;
    Q_INVOKABLE QColor separatorColor(bool dark) const;
    Q_INVOKABLE QColor focusRingColor(bool dark) const;
    // Sheet backgrounds and rims.
    Q_INVOKABLE QColor sheetDarkBackground(const QColor& theme) const;
    // The rim gradient: a list of {position, color} from the rounded edge across the panel.
    Q_INVOKABLE QVariantList rimStops(const QColor& theme, bool dark) const;
    // Settings rows: the two gradient colours.
    Q_INVOKABLE QVariantList settingsRowColors(const QString& themeHex, bool dark) const;

    // Icons: {kind: "symbol", source} or {kind: "emoji", text}.
    Q_INVOKABLE QVariantMap iconContent(const QString& icon, const QString& defaultIcon, const QColor& tint) const;
    Q_INVOKABLE QString symbolSource(const QString& name, const QColor& tint) const;
    Q_INVOKABLE bool hasSymbol(const QString& name) const;
    Q_INVOKABLE bool isSingleEmoji(const QString& text) const;
    // The emoji, or an empty text when there is none.
    Q_INVOKABLE QString singleEmojiOrEmpty(const QString& text) const;

    // Hero amounts: {integer, decimal, decimalSize}.
    Q_INVOKABLE QVariantMap heroParts(const QString& amount, double integerSize, double decimalScale = 0.74) const;

    // Sheet measurements for a window of that size.
    Q_INVOKABLE double standardSheetCornerRadius(double windowWidth, double windowHeight) const;
    // A negative requested radius means none.
    Q_INVOKABLE double adaptSheetCornerRadius(double requested, double windowWidth, double windowHeight) const;
    Q_INVOKABLE double sheetTopPadding(double windowWidth, double windowHeight) const;
    Q_INVOKABLE double sheetHorizontalPadding(double windowWidth, double windowHeight) const;
    // {leading, trailing, top, bottom}.
    Q_INVOKABLE QVariantMap contentInsets(double windowWidth, double windowHeight, double safeTop, double safeBottom) const;

    // Glass drawing: {materialOpacity, tintOpacity, hasTint}. Type "clear" or "regular".
    Q_INVOKABLE QVariantMap glassLayers(const QString& type, bool tinted, double opacity = -1) const;
    Q_INVOKABLE QColor glassMaterial(bool dark) const;

    // The colour of a theme text for painting a surface: the default green when unreadable.
    Q_INVOKABLE QColor surfaceColor(const QString& hex) const;
    // The override when it has visible characters (kept as given), else the stored theme colour.
    Q_INVOKABLE QString resolvedThemeHex(const QString& overrideHex) const;
    // The other accounting basis ("Caja" <-> "Devengado"): what a tap on the basis switch writes.
    Q_INVOKABLE QString toggledBasis(const QString& basis) const;
    // A spring of the given response (seconds) and damping fraction as SpringAnimation values:
    // {spring, damping, mass}.
    Q_INVOKABLE QVariantMap spring(double response, double dampingFraction) const;

signals:
    void themeColorHexChanged();
    void darkAppearanceChanged();

private:
    explicit Styling(const AppSettings& settings);

    const AppSettings& m_settings;
    bool m_dark = false;
};
