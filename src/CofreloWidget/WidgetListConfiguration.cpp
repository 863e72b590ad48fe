/*
 * Reads one bounded text from stored JSON and picks record entities by id, for the list widgets'
 * configuration.
 */
#include "CofreloWidget/WidgetListConfiguration.h"

#include <QSet>

namespace {
// Stored texts come from a file anyone of this user may edit.
constexpr qsizetype maximumStoredText = 500;
} // namespace

std::optional<QString> widgetStoredText(const OrderedJson& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>());
    // A longer text is refused, not cut: 500 UTF-16 units pass, 501 give none.
    if (text.size() > maximumStoredText)
        return std::nullopt;
    for (const QChar c : text) {
        // Tabs and line breaks are in this category too, so a single one rejects the whole text.
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return text;
}

QList<WidgetRecordEntity> widgetEntitiesWithIds(const QList<WidgetRecordEntity>& all, const QStringList& identifiers)
{
    // A set, so repeated identifiers collapse and their order is lost; the result follows `all`.
    const QSet<QString> wanted(identifiers.begin(), identifiers.end());
    QList<WidgetRecordEntity> out;
    for (const WidgetRecordEntity& entity : all) {
        if (wanted.contains(entity.id))
            out.append(entity);
    }
    return out;
}
