/*
 * Shows the first rows of an import table under the columns mapped to a field, with the required
 * fields leftmost. setTable() copies the rows, filters and sorts the mappings, and resets the
 * model; cells are then read through value(), which goes from the shown column to its source
 * column in the file. Validity only marks a cell for display: validateValue() judges its text and
 * changes nothing. Every mapping in m_active has a target field, which the sort and columnsList()
 * rely on.
 */
#include "Views/Import/ImportDataPreviewModel.h"

#include <charconv>

#include <QTextBoundaryFinder>

#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"

namespace {

// Spaces of every kind but line breaks.
bool isBlankButNotBreak(QChar c)
{
    return c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029) && c != QChar(0x85) && c != u'\v' && c != u'\f'
        && c.isSpace();
}

// Accepts text only when from_chars consumes all of it: "$1,234.50" becomes "1234.50" and passes,
// while "12abc" stops at the "a" and fails.
bool readsAsNumber(QString text)
{
    text.remove(u',');
    text.remove(u'$');
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankButNotBreak(text[start]))
        ++start;
    while (end > start && isBlankButNotBreak(text[end - 1]))
        --end;
    const QByteArray ascii = text.mid(start, end - start).toLatin1();
    // toLatin1() can put '?' in place of characters outside Latin-1, so a '?' here means the text
    // is no number.
    if (ascii.isEmpty() || ascii.contains('?'))
        return false;
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    // from_chars takes no leading '+'.
    if (*first == '+') {
        // Once the plus sign is skipped, from_chars would take the "-5" of "+-5", so that form is
        // refused here along with a lone "+".
        ++first;
        if (first == last || *first == '-')
            return false;
    }
    double parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    // A number too large for a double, such as 1e999, is still a number in form and passes.
    return ptr == last && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

// Counts what a reader sees as characters: a letter followed by a combining accent is one.
// toNextBoundary() returns -1 past the end, which stops the loop.
int perceivedLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

ImportDataPreviewModel::ImportDataPreviewModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ImportDataPreviewModel::setTable(const ImportTable& table, const QList<FieldMapping>& mappings, ImportEntityType entityType)
{
    beginResetModel();
    m_entityType = entityType;
    // The full count is kept for counterText(), as m_rows holds at most maxPreviewRows.
    m_totalRows = int(table.rows.size());
    m_rows = table.rows.mid(0, maxPreviewRows);
    m_active.clear();
    for (const FieldMapping& mapping : mappings)
        if (mapping.targetField)
            m_active.append(mapping);
    const QList<ImportableField> required = entityType.requiredFields();
    const QList<ImportableField> available = entityType.availableFields();
    const auto position = [&](ImportableField field) {
        const qsizetype at = available.indexOf(field);
        return at < 0 ? 99 : int(at);
    };
    // Required fields come first even when listed late: a required field at position 4 precedes an
    // optional one at 0. Equal ranks keep the order of the mappings, as the sort is stable.
    std::stable_sort(m_active.begin(), m_active.end(), [&](const FieldMapping& a, const FieldMapping& b) {
        const bool aRequired = required.contains(*a.targetField);
        const bool bRequired = required.contains(*b.targetField);
        if (aRequired != bRequired)
            return aRequired;
        return position(*a.targetField) < position(*b.targetField);
    });
    endResetModel();
    emit columnsChanged();
    emit counterTextChanged();
}

double ImportDataPreviewModel::columnWidth(const FieldMapping& mapping)
{
    if (!mapping.targetField)
        return 100;
    if (mapping.targetField->isDate())
        return 140;
    if (mapping.targetField->isNumeric())
        return 100;
    return 150;
}

bool ImportDataPreviewModel::validateValue(const QString& value, std::optional<ImportableField> field)
{
    if (!field || value.isEmpty())
        return true;
    if (field->isNumeric())
        return readsAsNumber(value);
    // A date is judged by length alone: "1/2/24" has six characters and passes, "1/2/3" has five
    // and fails.
    if (field->isDate())
        return perceivedLength(value) > 5;
    return true;
}

int ImportDataPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ImportDataPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_active.size());
}

QString ImportDataPreviewModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_active.size())
        return {};
    const QStringList& cells = m_rows[row];
    const int source = m_active[column].sourceColumnIndex;
    // A row too short to reach the source column reads as an empty cell.
    return source >= 0 && source < cells.size() ? cells[source] : QString();
}

QVariant ImportDataPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Empty cells are shown as a dash, while EmptyRole and InvalidRole judge this raw text, so the
    // dash never counts as a value.
    const QString text = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case ValueRole:
        return cellText(index.row(), index.column());
    case EmptyRole:
        return text.isEmpty();
    case InvalidRole:
        return !validateValue(text, m_active[index.column()].targetField);
    case StripedRole:
        return index.row() % 2 == 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> ImportDataPreviewModel::roleNames() const
{
    return { { ValueRole, "value" }, { EmptyRole, "empty" }, { InvalidRole, "invalid" }, { StripedRole, "striped" } };
}

QVariantList ImportDataPreviewModel::columnsList() const
{
    QVariantList columns;
    for (const FieldMapping& mapping : m_active)
        columns.append(QVariantMap {
            { QStringLiteral("label"), mapping.targetField->displayName(m_entityType) },
            { QStringLiteral("source"), mapping.sourceColumnName },
            { QStringLiteral("width"), columnWidth(mapping) },
        });
    return columns;
}

double ImportDataPreviewModel::totalWidth() const
{
    double total = 0;
    for (const FieldMapping& mapping : m_active)
        total += columnWidth(mapping);
    return total;
}

QString ImportDataPreviewModel::counterText() const
{
    // With 10 of 25 rows shown, %@ stands for the 10 and # for the 25, as in "10 de 25 filas"; the
    // total picks the plural form.
    return Text::formatted(Text::counted(loc("{count, plural, one {%@ de # fila} other {%@ de # filas}}"), m_totalRows), { QString::number(m_rows.size()) });
}

QString ImportDataPreviewModel::cellText(int row, int column) const
{
    const QString text = value(row, column);
    return text.isEmpty() ? QStringLiteral("—") : text;
}

double ImportDataPreviewModel::widthOf(int column) const
{
    return column >= 0 && column < m_active.size() ? columnWidth(m_active[column]) : 0;
}

#include "moc_ImportDataPreviewModel.cpp"
