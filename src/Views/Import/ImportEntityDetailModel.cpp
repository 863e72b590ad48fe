#include "Views/Import/ImportEntityDetailModel.h"

#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Parsing/DateParser.h"

namespace {

bool hasDateField(ImportEntityType kind)
{
    const QList<ImportableField> fields = kind.availableFields();
    return std::any_of(fields.begin(), fields.end(), [](ImportableField field) { return field.isDate(); });
}

} // namespace

ImportEntityDetailModel::ImportEntityDetailModel(QObject* parent)
    : QObject(parent)
    , m_preview(new ImportDataPreviewModel(this))
{
}

void ImportEntityDetailModel::setMappingModel(ImportMappingModel* mapping)
{
    if (m_mapping == mapping)
        return;
    if (m_mapping)
        m_mapping->disconnect(this);
    m_mapping = mapping;
    if (m_mapping) {
        connect(m_mapping, &ImportMappingModel::mappingsChanged, this, &ImportEntityDetailModel::mappingsMoved);
        connect(m_mapping, &ImportMappingModel::selectionChanged, this, &ImportEntityDetailModel::selectionMoved);
        connect(m_mapping, &ImportMappingModel::importConfigChanged, this, [this] {
            emit dateOrderIndexChanged();
            emit positiveIsChargeChanged();
        });
    }
    emit mappingModelChanged();
    kindMoved();
}

void ImportEntityDetailModel::setActiveEntityId(const QString& id)
{
    if (const auto kind = ImportEntityType::fromRawValue(id))
        setActiveEntity(*kind);
}

void ImportEntityDetailModel::setActiveEntity(ImportEntityType kind)
{
    if (m_active == kind)
        return;
    m_active = kind;
    emit activeEntityIdChanged();
    kindMoved();
}

QVariantList ImportEntityDetailModel::chips() const
{
    QVariantList chips;
    if (!m_mapping)
        return chips;
    for (ImportEntityType kind : m_mapping->availableEntities()) {
        const bool selected = m_mapping->isSelected(kind);
        QString mark;
        if (selected)
            mark = m_mapping->missingRequiredFields(kind).isEmpty() ? QStringLiteral("check") : QStringLiteral("warning");
        chips.append(QVariantMap {
            { QStringLiteral("id"), kind.id() },
            { QStringLiteral("label"), loc(kind.rawValue()) + QStringLiteral(" (") + QString::number(m_mapping->recordCount(kind)) + u')' },
            { QStringLiteral("icon"), kind.icon() },
            { QStringLiteral("active"), kind == m_active },
            { QStringLiteral("selected"), selected },
            { QStringLiteral("mark"), mark },
        });
    }
    return chips;
}

void ImportEntityDetailModel::setIncluded(bool included)
{
    if (m_mapping)
        m_mapping->setSelected(m_active, included);
}

QList<ImportableField> ImportEntityDetailModel::optionalFields() const
{
    const QList<ImportableField> required = m_active.requiredFields();
    QList<ImportableField> optional;
    for (ImportableField field : m_active.availableFields())
        if (!required.contains(field))
            optional.append(field);
    return optional;
}

QVariantList ImportEntityDetailModel::fieldRows(bool required) const
{
    QVariantList rows;
    if (!m_mapping)
        return rows;
    for (ImportableField field : required ? m_active.requiredFields() : optionalFields()) {
        const std::optional<FileColumnInfo> column = m_mapping->assignedColumn(m_active, field);
        QString buttonText = column ? column->name : required ? loc("Seleccionar columna...") : loc("Sin asignar");
        rows.append(QVariantMap {
            { QStringLiteral("id"), field.id() },
            { QStringLiteral("label"), field.displayName(m_active) },
            { QStringLiteral("hint"), field.helperHint(m_active).value_or(QString()) },
            { QStringLiteral("required"), required },
            { QStringLiteral("assigned"), column.has_value() },
            { QStringLiteral("assignedIndex"), column ? column->index : -1 },
            { QStringLiteral("buttonText"), buttonText },
        });
    }
    return rows;
}

QVariantList ImportEntityDetailModel::columnChoices() const
{
    QVariantList choices;
    if (!m_mapping)
        return choices;
    for (const FileColumnInfo& column : m_mapping->fileColumns(m_active)) {
        const QString label = column.sample && !column.sample->isEmpty() ? column.name + QStringLiteral(" (") + *column.sample + u')' : column.name;
        choices.append(QVariantMap { { QStringLiteral("index"), column.index }, { QStringLiteral("label"), label } });
    }
    return choices;
}

QString ImportEntityDetailModel::title() const
{
    return loc(m_active.rawValue());
}

QString ImportEntityDetailModel::missingCountText() const
{
    if (!m_mapping || !included())
        return {};
    const qsizetype missing = m_mapping->missingRequiredFields(m_active).size();
    return missing > 0 ? Text::formatted(loc("Faltan %lld"), { QString::number(missing) }) : QString();
}

QString ImportEntityDetailModel::requiredFooter() const
{
    if (!m_mapping)
        return {};
    if (m_mapping->missingRequiredFields(m_active).isEmpty())
        return QStringLiteral("complete");
    return included() ? QStringLiteral("warning") : QString();
}

QString ImportEntityDetailModel::previewHeader() const
{
    return Text::formatted(loc("Vista Previa (%@)"), { loc(m_active.rawValue()) });
}

bool ImportEntityDetailModel::asksDateOrder() const
{
    if (!m_mapping || !hasDateField(m_active))
        return false;
    const ImportConfig& analysed = m_mapping->analysis().config;
    return analysed.isDateAmbiguous && !analysed.dateFormats.isEmpty() && !analysed.alternativeDateFormats.isEmpty();
}

QVariantList ImportEntityDetailModel::dateOrderOptions() const
{
    QVariantList options;
    const QStringList patterns = dateOrderPatterns();
    if (patterns.isEmpty())
        return options;
    // Each reading shown by the first two dates of the column written out ("3 mar 2024").
    const ImportConfig& analysed = m_mapping->analysis().config;
    const QStringList readings[] = { analysed.dateFormats, analysed.alternativeDateFormats };
    const std::optional<FileColumnInfo> column = m_mapping->assignedColumn(m_active, ImportableField::date);
    const ImportTable table = m_mapping->activeTable(m_active);
    const DateParser dates;
    for (int i = 0; i < patterns.size(); ++i) {
        QStringList examples;
        for (qsizetype r = 0; column && r < table.rows.size() && examples.size() < 2; ++r) {
            if (column->index >= table.rows[r].size())
                continue;
            const auto parsed = dates.parse(table.rows[r][column->index].trimmed(), readings[i]);
            if (parsed.isSuccess())
                examples.append(formattedDate(parsed.date(), DateTextStyle::Abbreviated));
        }
        options.append(QVariantMap { { QStringLiteral("value"), i },
            { QStringLiteral("text"), examples.isEmpty() ? patterns[i] : examples.join(QStringLiteral(", ")) },
            { QStringLiteral("objectName"), QStringLiteral("importDateOrder_%1").arg(i) } });
    }
    return options;
}

QStringList ImportEntityDetailModel::dateOrderPatterns() const
{
    if (!asksDateOrder())
        return {};
    const ImportConfig& analysed = m_mapping->analysis().config;
    return { analysed.dateFormats.first(), analysed.alternativeDateFormats.first() };
}

int ImportEntityDetailModel::dateOrderIndex() const
{
    if (!m_mapping)
        return 0;
    return m_mapping->importConfig().dateFormats == m_mapping->analysis().config.dateFormats ? 0 : 1;
}

void ImportEntityDetailModel::setDateOrderIndex(int index)
{
    if (!asksDateOrder() || index == dateOrderIndex() || index < 0 || index > 1)
        return;
    const ImportConfig& analysed = m_mapping->analysis().config;
    ImportConfig config = m_mapping->importConfig();
    config.dateFormats = index == 0 ? analysed.dateFormats : analysed.alternativeDateFormats;
    config.alternativeDateFormats = index == 0 ? analysed.alternativeDateFormats : analysed.dateFormats;
    m_mapping->setImportConfig(config);
}

bool ImportEntityDetailModel::asksPositiveIsCharge() const
{
    return m_mapping && m_active == ImportEntityType::transaction && m_mapping->analysis().config.positiveIsCharge;
}

void ImportEntityDetailModel::setPositiveIsCharge(bool charge)
{
    if (!asksPositiveIsCharge() || charge == positiveIsCharge())
        return;
    ImportConfig config = m_mapping->importConfig();
    config.positiveIsCharge = charge;
    m_mapping->setImportConfig(config);
}

void ImportEntityDetailModel::assign(const QString& fieldId, int columnIndex)
{
    const auto field = ImportableField::fromRawValue(fieldId);
    if (!m_mapping || !field)
        return;
    for (const FileColumnInfo& column : m_mapping->fileColumns(m_active))
        if (column.index == columnIndex)
            return m_mapping->assign(m_active, column, *field);
}

void ImportEntityDetailModel::unassign(const QString& fieldId)
{
    if (const auto field = ImportableField::fromRawValue(fieldId); m_mapping && field)
        m_mapping->unassign(m_active, *field);
}

void ImportEntityDetailModel::mappingsMoved()
{
    emit chipsChanged();
    emit requiredRowsChanged();
    emit optionalRowsChanged();
    emit missingCountTextChanged();
    emit requiredFooterChanged();
    if (m_mapping)
        m_preview->setTable(m_mapping->activeTable(m_active), m_mapping->mappings(m_active), m_active);
}

void ImportEntityDetailModel::selectionMoved()
{
    emit chipsChanged();
    emit includedChanged();
    emit missingCountTextChanged();
    emit requiredFooterChanged();
}

void ImportEntityDetailModel::kindMoved()
{
    emit titleChanged();
    emit columnChoicesChanged();
    emit asksDateOrderChanged();
    emit dateOrderIndexChanged();
    emit asksPositiveIsChargeChanged();
    emit positiveIsChargeChanged();
    selectionMoved();
    mappingsMoved();
}

#include "moc_ImportEntityDetailModel.cpp"
