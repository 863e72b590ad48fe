#pragma once

#include <optional>

#include <QColor>
#include <QObject>

// A glass surface: regular or clear, optionally tinted and interactive. Without platform glass
// it is drawn as a translucent material in the caller's shape with a tint layer above it.
class AppGlassStyle {
    Q_GADGET
    Q_PROPERTY(StyleType type MEMBER type)
    Q_PROPERTY(bool isInteractive MEMBER isInteractive)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(bool hasTint READ hasTint)
    Q_PROPERTY(QColor tintColor READ tintOrTransparent)
    Q_PROPERTY(double materialOpacity READ materialOpacity)
    Q_PROPERTY(double tintOpacity READ tintOpacity)
public:
    enum class StyleType { regular, clear };
    Q_ENUM(StyleType)

    StyleType type = StyleType::regular;
    std::optional<QColor> tintColor;
    bool isInteractive = false;
    double opacity = 1.0;

    AppGlassStyle() = default;
    AppGlassStyle(StyleType type, std::optional<QColor> tint = std::nullopt, bool interactive = false,
        std::optional<double> opacity = std::nullopt);

    static AppGlassStyle regular() { return AppGlassStyle(StyleType::regular); }
    static AppGlassStyle clear() { return AppGlassStyle(StyleType::clear); }

    AppGlassStyle tint(std::optional<QColor> color) const;
    AppGlassStyle interactive(bool value = true) const;
    AppGlassStyle withOpacity(double value) const;

    bool hasTint() const { return tintColor.has_value(); }
    QColor tintOrTransparent() const { return tintColor.value_or(QColor(Qt::transparent)); }
    // The drawing without platform glass: the material layer's opacity and the tint layer's.
    double materialOpacity() const;
    double tintOpacity() const;

    bool operator==(const AppGlassStyle& other) const;
};
