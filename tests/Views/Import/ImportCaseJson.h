#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// Reading tests/fixtures/import/cases.json's texts, for the tests that take its cases through the
// screens.
namespace import_cases {

inline QString text(const nlohmann::ordered_json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

inline QStringList texts(const nlohmann::ordered_json& list)
{
    QStringList out;
    for (const nlohmann::ordered_json& item : list)
        out.append(text(item));
    return out;
}

} // namespace import_cases
