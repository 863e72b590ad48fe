/*
 * Builds a fixed table of named colours on first use and derives the plain hex list and the
 * selectable swatches from it. Both derived lists keep the table's order, so an index means the
 * same colour in each.
 */
#include "UI/ColorPalette.h"

#include <QHash>
#include <QVariantMap>

// Hashes the same three fields the defaulted equality compares, so equal presets have equal
// hashes, as QHash and QSet require.
size_t qHash(const FinanceColorPreset& preset, size_t seed)
{
    return qHashMulti(seed, preset.id, preset.name, preset.hex);
}

namespace FinanceColorPalette {

const QList<FinanceColorPreset>& standardAndCardColors()
{
    static const QList<FinanceColorPreset> palette = [] {
        const std::pair<const char*, const char*> entries[] = {
            { "Azul Marino", "#1A365D" },
            { "Azul Zafiro", "#0F52BA" },
            { "Azul Claro", "#00A4E4" },
            { "Turquesa", "#00A896" },
            { "Verde Esmeralda", "#005F4B" },
            { "Verde", "#34C759" },
            { "Negro Carbón", "#191919" },
            { "Grafito", "#3A3D40" },
            { "Plateado", "#B0B7C0" },
            { "Dorado", "#C5A059" },
            { "Oro Rosa", "#B76E79" },
            { "Morado", "#7A288A" },
            { "Índigo", "#5E17EB" },
            { "Vino Tinto", "#7B1113" },
            { "Rojo", "#FF3B30" },
            { "Naranja", "#FF9500" },
            { "Amarillo", "#E5A910" },
            { "Blanco Perla", "#E8E6E1" },
        };
        QList<FinanceColorPreset> list;
        // The hex text fills both id and hex, so ids stay distinct only while no hex repeats.
        // Names are decoded as UTF-8 because some carry accents.
        for (const auto& [name, hex] : entries)
            list.append({ QString::fromLatin1(hex), QString::fromUtf8(name), QString::fromLatin1(hex) });
        return list;
    }();
    return palette;
}

QStringList hexList()
{
    QStringList list;
    for (const auto& preset : standardAndCardColors())
        list.append(preset.hex);
    return list;
}

QVariantList swatches(const QString& selectedHex)
{
    QVariantList out;
    // Upper-cased once for the loop: "#34c759" marks "#34C759", while text without the number sign
    // marks nothing.
    const QString selected = selectedHex.toUpper();
    for (const FinanceColorPreset& preset : standardAndCardColors())
        out.append(QVariantMap { { QStringLiteral("id"), preset.id }, { QStringLiteral("hex"), preset.hex },
            { QStringLiteral("selected"), preset.hex.toUpper() == selected } });
    return out;
}

} // namespace FinanceColorPalette
