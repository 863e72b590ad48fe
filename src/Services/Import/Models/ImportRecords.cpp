#include "Services/Import/Models/ImportRecords.h"

QString ImportIssueSeverity::rawValue() const
{
    return m_value == warning ? QStringLiteral("warning") : QStringLiteral("error");
}

std::optional<ImportIssueSeverity> ImportIssueSeverity::fromRawValue(const QString& text)
{
    for (ImportIssueSeverity severity : allCases())
        if (severity.rawValue() == text)
            return severity;
    return std::nullopt;
}

QList<ImportIssueSeverity> ImportIssueSeverity::allCases()
{
    return { warning, error };
}

QString DuplicateStatus::rawValue() const
{
    switch (m_value) {
    case unique:
        return QStringLiteral("unique");
    case potentialDuplicate:
        return QStringLiteral("potentialDuplicate");
    case exactDuplicate:
        break;
    }
    return QStringLiteral("exactDuplicate");
}

std::optional<DuplicateStatus> DuplicateStatus::fromRawValue(const QString& text)
{
    for (DuplicateStatus status : allCases())
        if (status.rawValue() == text)
            return status;
    return std::nullopt;
}

QList<DuplicateStatus> DuplicateStatus::allCases()
{
    return { unique, potentialDuplicate, exactDuplicate };
}
