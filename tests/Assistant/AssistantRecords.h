#pragma once

#include <QString>
#include <QUuid>

#include "Assistant/AIContextData.h"

// Context records the assistant tests build.
namespace assistant_records {

// A fixed id per number: 00000000-0000-0000-0000-00000000000n.
inline QUuid uuid(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline AIAccountDTO account(int n, const QString& name, const QString& type, double balance)
{
    AIAccountDTO a;
    a.id = uuid(n);
    a.name = name;
    a.type = type;
    a.balance = balance;
    return a;
}

} // namespace assistant_records
