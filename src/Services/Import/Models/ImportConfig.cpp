/*
 * Converts file formats to text and back, and confidence levels from their numbers, and lists the
 * cases of both.
 */
#include "Services/Import/Models/ImportConfig.h"

#include "Services/Import/Models/RawValueCase.h"

QString FileFormat::rawValue() const
{
    switch (m_value) {
    case csv:
        return QStringLiteral("csv");
    case json:
        return QStringLiteral("json");
    case xml:
        return QStringLiteral("xml");
    case unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<FileFormat> FileFormat::fromRawValue(const QString& text)
{
    return caseWithRawValue<FileFormat>(text);
}

QList<FileFormat> FileFormat::allCases()
{
    return { csv, json, xml, unknown };
}

std::optional<ImportConfidence> ImportConfidence::fromRawValue(int raw)
{
    // Tested before the cast: 3 gives certain, 4 and -1 give nullopt. This relies on low and
    // certain staying the two ends of a run without gaps.
    if (raw < int(low) || raw > int(certain))
        return std::nullopt;
    return ImportConfidence(Value(raw));
}

QList<ImportConfidence> ImportConfidence::allCases()
{
    return { low, medium, high, certain };
}
