#pragma once

#include <QString>
#include <QStringList>

#include "Platform/Json.h"

// Reading tests/fixtures/import/cases.json's texts, for the tests that take its cases through the
// screens.
namespace import_cases {

inline QString text(const OrderedJson& value)
{
    return QString::fromStdString(value.get<std::string>());
}

inline QStringList texts(const OrderedJson& list)
{
    QStringList out;
    for (const OrderedJson& item : list)
        out.append(text(item));
    return out;
}

} // namespace import_cases
