#pragma once

#include <QList>
#include <QStringList>

// Rows of text cells read from an import file, header row excluded.
using ImportRows = QList<QStringList>;

// One table of an import file: its header row and its data rows.
struct ImportTable {
    QStringList headers;
    ImportRows rows;
};
