#pragma once

#include <map>

#include <QList>
#include <QStringList>

#include "Services/Import/Models/ImportEntityType.h"

// Rows of text cells read from an import file, header row excluded.
using ImportRows = QList<QStringList>;

// One table of an import file: its header row and its data rows.
struct ImportTable {
    QStringList headers;
    ImportRows rows;
};

// The tables of one file by kind of record, in declaration order of the kinds.
using ImportEntityTables = std::map<ImportEntityType, ImportTable>;
