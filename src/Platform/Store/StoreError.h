#pragma once

#include <QString>

// An error of the store or of the code that opens it: a domain, a code and a description.
struct StoreError {
    QString domain;
    int code = 0;
    QString description;

    bool isNull() const { return domain.isEmpty() && code == 0 && description.isEmpty(); }
    QString toString() const { return QStringLiteral("%1 (%2): %3").arg(domain).arg(code).arg(description); }
};
