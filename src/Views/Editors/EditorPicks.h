#pragma once

#include <QList>
#include <QString>

#include "Platform/Text.h"

namespace EditorPicks {

// The record among `records` that a picker's row names by its id; null for text that is no id
// or an id none of them has.
template<class Record>
Record* recordWithId(const QList<Record*>& records, const QString& idText)
{
    const std::optional<QUuid> id = Text::parseUuid(idText);
    if (!id)
        return nullptr;
    for (Record* r : records)
        if (r->id == *id)
            return r;
    return nullptr;
}

} // namespace EditorPicks
