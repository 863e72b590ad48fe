#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// One named colour an editor offers; in the palette its id is its hex text.
struct FinanceColorPreset {
    QString id;
    QString name;
    QString hex;

    bool operator==(const FinanceColorPreset&) const = default;
};

size_t qHash(const FinanceColorPreset& preset, size_t seed = 0);

namespace FinanceColorPalette {
// The eighteen named colours, built once.
const QList<FinanceColorPreset>& standardAndCardColors();
QStringList hexList();
// {id, hex, selected} per colour for an editor's strip; `selectedHex` marks the colour whose
// hex equals it ignoring letter case only.
QVariantList swatches(const QString& selectedHex);
} // namespace FinanceColorPalette
