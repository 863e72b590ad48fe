/*
 * GoogleTest finds these overloads by argument-dependent lookup and calls them to show Qt values
 * as text in failed assertions.
 */
#pragma once

#include <ostream>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

// Readable test failure messages for Qt values.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

// An invalid date would format as an empty string, hence the placeholder.
inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(no day)"));
}
