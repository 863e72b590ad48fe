#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// A JSON document that does not have the expected shape or values.
class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
