/*
 * Reads hex colour text through one shared parser, and each public function picks its own result
 * for text the parser rejects.
 */
#include "UI/ColorHex.h"

#include <optional>

namespace {

std::optional<QColor> parse(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && !text.at(start).isLetterOrNumber())
        ++start;
    while (end > start && !text.at(end - 1).isLetterOrNumber())
        --end;
    const QString digits = text.mid(start, end - start);
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The digit count, not the value, picks the layout, so leading zeros matter.
    switch (digits.size()) {
    case 3:
        // Multiplying a digit by 17 repeats it: F gives 15 * 17 = 255 and 8 gives 136, so F80
        // reads like FF8800.
        return QColor(int((value >> 8) & 0xF) * 17, int((value >> 4) & 0xF) * 17, int(value & 0xF) * 17);
    case 6:
        return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    case 8:
        return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), int((value >> 24) & 0xFF));
    default:
        return std::nullopt;
    }
}

} // namespace

namespace ColorHex {

QColor color(const QString& hex)
{
    return parse(hex).value_or(QColor(1, 1, 0, 1));
}

bool isLight(const QString& hex)
{
    const auto c = parse(hex);
    if (!c)
        return false;
    return 0.299 * c->redF() + 0.587 * c->greenF() + 0.114 * c->blueF() > 0.6;
}

} // namespace ColorHex
