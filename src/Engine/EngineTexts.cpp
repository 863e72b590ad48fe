/*
 * Loads the engine's texts from a JSON resource into a table on the first request, then looks up
 * and fills them by key.
 */
#include "Engine/EngineTexts.h"

#include <QFile>
#include <QHash>

#include <nlohmann/json.hpp>

#include "Platform/AppIdentity.h"
#include "Platform/Log.h"
#include "Platform/TextTemplate.h"

namespace {

QHash<QString, QString> loadEngineTexts()
{
    QHash<QString, QString> out;
    QFile file(QStringLiteral(":/qt/qml/Cofrelo/Engine/engine-texts.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("❌ [EngineTexts] Missing engine-texts.json"));
        return out;
    }
    // Parsing runs without exceptions: malformed JSON gives a discarded value, which fails the
    // object check below.
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object()) {
        logLine(QStringLiteral("❌ [EngineTexts] engine-texts.json is not an object"));
        return out;
    }
    for (const auto& [key, value] : json.items())
        if (value.is_string())
            out.insert(QString::fromStdString(key), AppIdentity::withApplicationName(QString::fromStdString(value.get<std::string>())));
    return out;
}

} // namespace

namespace EngineTexts {

QString text(const char* key, const QStringList& values)
{
    // Initialised once, on the first call. A failed load leaves the table empty for the rest of
    // the run, and each request then logs an unknown key.
    static const QHash<QString, QString> table = loadEngineTexts();
    const auto it = table.constFind(QLatin1String(key));
    if (it == table.cend()) {
        logLine(QStringLiteral("❌ [EngineTexts] Unknown key ") + QLatin1String(key));
        return {};
    }
    return Text::formatted(*it, values);
}

} // namespace EngineTexts
