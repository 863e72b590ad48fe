/*
 * Gives QML and C++ views their colours, icon sources, sheet measures and animation constants,
 * mostly by turning simple arguments into calls on the UI helpers and packing the results into
 * variants. One instance is attached to a QML engine as an area service; create() hands that same
 * instance to QML, and C++ objects reach it through of() or isDark(). Its state is the dark flag
 * and a reference to the settings, each with a change signal. Methods that take a `dark` argument
 * ignore the stored flag, so the caller has to pass a new value when the appearance changes.
 */
#include "Views/Styling/Styling.h"

#include <cmath>

#include <QJSEngine>
#include <QQmlEngine>

#include "Language/Currency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/AppSettings.h"
#include "Platform/Text.h"
#include "UI/ColorPalette.h"
#include "UI/DeviceDisplay.h"
#include "UI/Emoji.h"
#include "UI/GlassStyle.h"
#include "UI/HeroAmount.h"
#include "UI/HexColor.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/SymbolIcons.h"

namespace {

ColorScheme scheme(bool dark)
{
    return dark ? ColorScheme::dark : ColorScheme::light;
}

// One gradient stop as a map; QML reads it by the keys `position` and `color`, so renaming them
// breaks the gradients built from rimStops().
QVariantMap stop(double position, const QColor& color)
{
    return { { QStringLiteral("position"), position }, { QStringLiteral("color"), color } };
}

} // namespace

// The settings are kept by reference and read again at each request, so they must outlive this
// object.
Styling::Styling(const AppSettings& settings)
    : m_settings(settings)
{
    // Signal to signal: a theme change in the settings is passed on at once, and nothing has to be
    // refreshed here because no colour is cached.
    connect(&settings, &AppSettings::appThemeColorChanged, this, &Styling::themeColorHexChanged);
}

// The caller owns the result. ServicesLookup keeps a bare pointer to an attached area, so the
// instance must stay alive while lookups can still reach it.
std::unique_ptr<Styling> Styling::make(const AppSettings& settings)
{
    return std::unique_ptr<Styling>(new Styling(settings));
}

// QML's factory for the singleton. It builds no Styling of its own: one must have been attached to
// the engine before QML first uses the type, or the lookup stops the process.
Styling* Styling::create(QQmlEngine* engine, QJSEngine*)
{
    auto* instance = &of(engine);
    // The instance belongs to C++ code, so the QML engine must not delete it; without this it
    // could be destroyed twice.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    // The engine takes ownership of the provider. The check leaves one already registered under
    // this id in place instead of replacing it.
    if (engine && !engine->imageProvider(QString::fromLatin1(SymbolIcons::providerId)))
        engine->addImageProvider(QString::fromLatin1(SymbolIcons::providerId), new SymbolImageProvider());
    return instance;
}

Styling& Styling::of(const QObject* owner)
{
    return *ServicesLookup::area<Styling>(owner);
}

// Answers light when nothing reaches `owner` yet, for example in the constructor of an object QML
// is creating, where of() would stop the process.
bool Styling::isDark(const QObject* owner)
{
    const auto* styling = ServicesLookup::areaIfReachable<Styling>(owner);
    return styling && styling->darkAppearance();
}

// Calls `changed` at each switch of appearance while `owner` lives. When the styling is reachable
// already, the first call can come before this method returns; when it is still out of reach at
// the next turn of the event loop, `changed` is never called.
void Styling::followAppearance(QObject& owner, std::function<void()> changed)
{
    ServicesLookup::whenAreaReachable<Styling>(owner, [o = &owner, changed = std::move(changed)] {
        Styling& styling = of(o);
        QObject::connect(&styling, &Styling::darkAppearanceChanged, o, changed);
        // An owner is taken to start out light, so only a dark start needs a call to catch up.
        if (styling.darkAppearance())
            changed();
    });
}

QString Styling::themeColorHex() const
{
    return m_settings.appThemeColor();
}

QColor Styling::surfaceThemeColor() const
{
    return HexColor::fromHex(HexColor::surfaceThemeHex(themeColorHex()));
}

// The flag is stored before the signal goes out, so listeners that read the appearance back see
// the new value; setting the same value again emits nothing.
void Styling::setDarkAppearance(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkAppearanceChanged();
}

QColor Styling::defaultThemeColor() const
{
    return HexColor::fromHex(QString::fromLatin1(HexColor::defaultThemeHex));
}

QColor Styling::primaryTextColor() const
{
    return HexColor::fromHex(QString::fromLatin1(HexColor::primaryTextHex));
}

QColor Styling::secondaryTextColor() const
{
    return QColor(0x8E, 0x8E, 0x93);
}

QColor Styling::destructiveColor() const
{
    return QColor(0xFF, 0x3B, 0x30);
}

QColor Styling::positiveColor() const
{
    return QColor(0x34, 0xC7, 0x59);
}

QColor Styling::warningColor() const
{
    return QColor(0xFF, 0x95, 0x00);
}

QColor Styling::linkColor() const
{
    return QColor(0x00, 0x7A, 0xFF);
}

QColor Styling::groupedBackgroundColor() const
{
    return QColor(0xF2, 0xF2, 0xF7);
}

// Follows the stored flag, as foregroundColor() does, so both have to be read again after
// darkAppearanceChanged.
QColor Styling::windowBackgroundColor() const
{
    return m_dark ? QColor(Qt::black) : groupedBackgroundColor();
}

QColor Styling::foregroundColor() const
{
    return m_dark ? QColor(Qt::white) : primaryTextColor();
}

QColor Styling::controlFillColor(bool dark) const
{
    return dark ? QColor(0x39, 0x39, 0x3D) : QColor(0xE3, 0xE3, 0xE8);
}

QColor Styling::controlSurfaceColor(bool dark) const
{
    return dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white);
}

QColor Styling::cardColor(bool dark) const
{
    return dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(Qt::white);
}

// Differs from cardColor() in light only (grey against white); in dark the two are the same
// colour, so a fill on a card does not stand out there.
QColor Styling::fillColor(bool dark) const
{
    return dark ? QColor(0x1C, 0x1C, 0x1E) : groupedBackgroundColor();
}

QColor Styling::separatorColor(bool dark) const
{
    return dark ? QColor(0x54, 0x54, 0x58) : QColor(0xC6, 0xC6, 0xC8);
}

QColor Styling::focusRingColor(bool dark) const
{
    return dark ? QColor(0x0A, 0x84, 0xFF) : linkColor();
}

QColor Styling::goldStart() const
{
    return HexColor::fromHex(QString::fromLatin1(HexColor::goldStartHex));
}

QColor Styling::goldEnd() const
{
    return HexColor::fromHex(QString::fromLatin1(HexColor::goldEndHex));
}

QColor Styling::goldSoft(bool end) const
{
    return HexColor::withOpacity(end ? goldEnd() : goldStart(), HexColor::goldSoftOpacity);
}

// Keeps the palette's order. The list is built anew at each call, and QML reads the entries by
// `id`, `name` and `hex`.
QVariantList Styling::colorPresets() const
{
    QVariantList list;
    for (const auto& preset : FinanceColorPalette::standardAndCardColors())
        list.append(QVariantMap { { QStringLiteral("id"), preset.id }, { QStringLiteral("name"), preset.name },
            { QStringLiteral("hex"), preset.hex } });
    return list;
}

QString Styling::emojiFontFamily() const
{
    return Emoji::fontFamily();
}

QColor Styling::color(const QString& hex) const
{
    return HexColor::fromHex(hex);
}

QColor Styling::colorWithOpacity(const QColor& color, double opacity) const
{
    return HexColor::withOpacity(color, opacity);
}

double Styling::luminance(const QString& hex) const
{
    return HexColor::luminance(hex);
}

bool Styling::isLight(const QString& hex) const
{
    return HexColor::isLight(hex);
}

QColor Styling::themeAccent(const QString& hex, bool dark) const
{
    return HexColor::adaptiveThemeAccent(hex, scheme(dark));
}

QColor Styling::contrastText(const QString& hex, bool dark) const
{
    return HexColor::contrastText(hex, scheme(dark));
}

QColor Styling::darker(const QColor& color, double amount) const
{
    return HexColor::darker(color, amount);
}

QColor Styling::lighter(const QColor& color, double amount) const
{
    return HexColor::lighter(color, amount);
}

QColor Styling::blend(const QColor& color, const QColor& other, double fraction) const
{
    return HexColor::blend(color, other, fraction);
}

// Starts from black whatever the stored appearance is, with the theme blended in at a fraction of
// 0.045.
QColor Styling::sheetDarkBackground(const QColor& theme) const
{
    return HexColor::blend(QColor(Qt::black), theme, 0.045);
}

// The rim fades along the gradient: in dark the theme's opacity goes 0.28, 0.12, 0.03 and is gone
// at 0.75. Positions must stay in ascending order.
QVariantList Styling::rimStops(const QColor& theme, bool dark) const
{
    const double o1 = dark ? 0.28 : 0.35;
    const double o2 = dark ? 0.12 : 0.16;
    const double o3 = dark ? 0.03 : 0.05;
    return { stop(0, HexColor::withOpacity(theme, o1)), stop(0.15, HexColor::withOpacity(theme, o2)),
        stop(0.45, HexColor::withOpacity(theme, o3)), stop(0.75, QColor(Qt::transparent)) };
}

// Two gradient colours, start then end. In dark they are white veils and `themeHex` is not used.
QVariantList Styling::settingsRowColors(const QString& themeHex, bool dark) const
{
    if (dark)
        return { HexColor::withOpacity(QColor(Qt::white), 0.12), HexColor::withOpacity(QColor(Qt::white), 0.04) };
    const QColor theme = HexColor::fromHex(themeHex);
    return { HexColor::withOpacity(theme, 0.12), HexColor::withOpacity(theme, 0.05) };
}

// Tells QML how to draw a stored icon: `kind` says whether to read `source` (a symbol) or `text`
// (an emoji).
QVariantMap Styling::iconContent(const QString& icon, const QString& defaultIcon, const QColor& tint) const
{
    const QString t = Text::trimmed(icon);
    // Symbol names are tried first, so a known name is never taken for text.
    if (!t.isEmpty() && SymbolIcons::hasSymbol(t))
        return { { QStringLiteral("kind"), QStringLiteral("symbol") },
            { QStringLiteral("source"), SymbolIcons::imageSource(t, tint) } };
    // The looser emoji test is skipped for text with a dot, so an unknown dotted name such as
    // "foo.bar" is not accepted by it and can reach the default icon.
    if (Emoji::isSingleEmoji(t) || (!t.contains(u'.') && Emoji::hasEmojiPresentation(t)))
        return { { QStringLiteral("kind"), QStringLiteral("emoji") }, { QStringLiteral("text"), t } };
    return { { QStringLiteral("kind"), QStringLiteral("symbol") },
        { QStringLiteral("source"), SymbolIcons::imageSource(defaultIcon, tint) } };
}

QString Styling::symbolSource(const QString& name, const QColor& tint) const
{
    return SymbolIcons::imageSource(name, tint);
}

bool Styling::hasSymbol(const QString& name) const
{
    return SymbolIcons::hasSymbol(name);
}

bool Styling::isSingleEmoji(const QString& text) const
{
    return Emoji::isSingleEmoji(text);
}

// No single emoji gives an empty string, as the caller gets a plain string and not an optional.
QString Styling::singleEmojiOrEmpty(const QString& text) const
{
    return Emoji::singleEmojiOrNil(text).value_or(QString());
}

QVariantMap Styling::heroParts(const QString& amount, double integerSize, double decimalScale) const
{
    const auto parts = Currency::splitFormatted(amount);
    return { { QStringLiteral("integer"), parts.integerPart }, { QStringLiteral("decimal"), parts.decimalPart },
        { QStringLiteral("decimalSize"), HeroAmount::decimalSize(integerSize, decimalScale) } };
}

double Styling::standardSheetCornerRadius(double windowWidth, double windowHeight) const
{
    return DeviceDisplay::standardSheetCornerRadius(DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

// A negative `requested` means no wish, since a double cannot be left out; 0 is a real request for
// square corners.
double Styling::adaptSheetCornerRadius(double requested, double windowWidth, double windowHeight) const
{
    return DeviceDisplay::adaptSheetCornerRadius(requested < 0 ? std::nullopt : std::optional<double>(requested),
        DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

double Styling::sheetTopPadding(double windowWidth, double windowHeight) const
{
    return DeviceDisplay::standardSheetTopPadding(DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

double Styling::sheetHorizontalPadding(double windowWidth, double windowHeight) const
{
    return DeviceDisplay::standardSheetHorizontalPadding(DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

// Only the top and bottom safe areas are passed in; the leading and trailing ones keep the
// defaults of Insets.
QVariantMap Styling::contentInsets(double windowWidth, double windowHeight, double safeTop, double safeBottom) const
{
    DeviceDisplay::Insets proxy;
    proxy.top = safeTop;
    proxy.bottom = safeBottom;
    const auto insets = DeviceDisplay::horizontalContentInsets(
        DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)), proxy);
    return { { QStringLiteral("leading"), insets.leading }, { QStringLiteral("trailing"), insets.trailing },
        { QStringLiteral("top"), insets.top }, { QStringLiteral("bottom"), insets.bottom } };
}

// Only the exact string "clear" selects the clear style; other values, an empty one too, give the
// regular one. A negative `opacity` means none was given, while 0 is passed on.
QVariantMap Styling::glassLayers(const QString& type, bool tinted, double opacity) const
{
    const auto kind = type == QLatin1String("clear") ? AppGlassStyle::StyleType::clear : AppGlassStyle::StyleType::regular;
    // White only marks that a tint is present: the map returns opacities and no colour, so the
    // caller supplies the tint's colour.
    AppGlassStyle style(kind, tinted ? std::optional<QColor>(QColor(Qt::white)) : std::nullopt, false,
        opacity < 0 ? std::nullopt : std::optional<double>(opacity));
    return { { QStringLiteral("materialOpacity"), style.materialOpacity() },
        { QStringLiteral("tintOpacity"), style.tintOpacity() }, { QStringLiteral("hasTint"), tinted } };
}

QColor Styling::glassMaterial(bool dark) const
{
    // The ultra-thin material without a blur: a faint veil of the appearance's base colour.
    return dark ? QColor::fromRgbF(0.16f, 0.16f, 0.18f, 0.62f) : QColor::fromRgbF(0.98f, 0.98f, 0.99f, 0.62f);
}

QColor Styling::surfaceColor(const QString& hex) const
{
    return HexColor::fromHex(HexColor::surfaceThemeHex(hex));
}

// A blank override, spaces included, falls back to the settings' theme; another one is returned as
// given, untrimmed.
QString Styling::resolvedThemeHex(const QString& overrideHex) const
{
    if (!Text::trimmed(overrideHex).isEmpty())
        return overrideHex;
    return themeColorHex();
}

// Accrual turns into cash; whatever else the text is read as turns into accrual.
QString Styling::toggledBasis(const QString& basis) const
{
    const auto current = AccountingBasis::fromRawValue(basis);
    const AccountingBasis next = current == AccountingBasis::accrual ? AccountingBasis::cash : AccountingBasis::accrual;
    return next.rawValue();
}

QVariantMap Styling::spring(double response, double dampingFraction) const
{
    // SpringAnimation advances in fixed 16 ms steps; its constants are taken as the physical
    // stiffness and damping of a unit mass times that step, which gives about the same settling.
    constexpr double step = 0.016;
    // The floor of 0.01 keeps a zero or negative response from dividing by zero or reversing the
    // sign. With response 0.5 and damping fraction 0.8, omega is about 12.57, which gives a spring
    // of about 2.53 and a damping of about 0.32.
    const double omega = 2 * M_PI / std::max(response, 0.01);
    return { { QStringLiteral("spring"), omega * omega * step },
        { QStringLiteral("damping"), 2 * omega * dampingFraction * step }, { QStringLiteral("mass"), 1.0 } };
}

#include "moc_Styling.cpp"
