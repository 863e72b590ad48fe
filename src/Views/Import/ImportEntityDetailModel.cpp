/*
 * Presents one kind's share of the import mapping to the column page and passes the page's edits
 * back. It keeps little of its own: the kind shown, a pointer to the shared mapping and the
 * preview, so rows, chips and texts are built anew at each read. An edit is written to the
 * mapping, whose signals then return through mappingsMoved or selectionMoved and tell the page
 * what to read again. A change of kind or of mapping goes through kindMoved, which announces
 * everything that depends on either.
 */
#include "Views/Import/ImportEntityDetailModel.h"

#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"

ImportEntityDetailModel::ImportEntityDetailModel(QObject* parent)
    : QObject(parent)
    , m_preview(new ImportDataPreviewModel(this))
{
}

void ImportEntityDetailModel::setMappingModel(ImportMappingModel* mapping)
{
    if (m_mapping == mapping)
        return;
    // Without this, the earlier mapping would go on refreshing the page after another has taken
    // its place.
    if (m_mapping)
        m_mapping->disconnect(this);
    m_mapping = mapping;
    if (m_mapping) {
        connect(m_mapping, &ImportMappingModel::mappingsChanged, this, &ImportEntityDetailModel::mappingsMoved);
        connect(m_mapping, &ImportMappingModel::selectionChanged, this, &ImportEntityDetailModel::selectionMoved);
        // Only the chosen values are announced. Whether either question is asked depends on the
        // analysis and the kind, which a config change leaves alone.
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
    // An id that names no kind is ignored, and the page stays on the kind it shows.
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
    // The mapping offers at least the detected kind, so the list is empty only without a mapping.
    for (ImportEntityType kind : m_mapping->availableEntities()) {
        const bool selected = m_mapping->isSelected(kind);
        QString mark;
        // A kind that is left out carries no mark, even when it lacks required fields.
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
    // No signal is sent from here: the mapping reports a real change through selectionChanged,
    // which reaches selectionMoved.
    if (m_mapping)
        m_mapping->setSelected(m_active, included);
}

QList<ImportableField> ImportEntityDetailModel::optionalFields() const
{
    const QList<ImportableField> required = m_active.requiredFields();
    QList<ImportableField> optional;
    // What is left keeps the order of availableFields.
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
    const QList<ImportableField> missing = m_mapping->missingRequiredFields(m_active);
    for (ImportableField field : required ? m_active.requiredFields() : optionalFields()) {
        const std::optional<FileColumnInfo> column = m_mapping->assignedColumn(m_active, field);
        // A required field that other columns stand for (the amount, by a charge and deposit
        // pair) is not needed: it is neither flagged nor counted missing.
        const bool replaced = required && !column && !missing.contains(field);
        // An assigned column's name comes first, so "No se necesita" shows only while the replaced
        // field has no column of its own. Giving it one brings the normal row back.
        QString buttonText = column ? column->name
            : replaced              ? loc("No se necesita")
            : required              ? loc("Seleccionar columna...")
                                    : loc("Sin asignar");
        // An assignedIndex of -1 stands for no column, as file columns count from 0.
        rows.append(QVariantMap {
            { QStringLiteral("id"), field.id() },
            { QStringLiteral("label"), field.displayName(m_active) },
            { QStringLiteral("hint"), replaced ? loc("Lo dan las columnas de cargo y abono.") : field.helperHint(m_active).value_or(QString()) },
            { QStringLiteral("required"), required && !replaced },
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
        // A column "Importe" whose first filled cell is 12,50 reads "Importe (12,50)". One with no
        // sample shows its name alone.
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
    // A kind that is left out holds up nothing, so its gaps are not counted on the page.
    if (!m_mapping || !included())
        return {};
    const qsizetype missing = m_mapping->missingRequiredFields(m_active).size();
    return missing > 0 ? Text::formatted(loc("Faltan %lld"), { QString::number(missing) }) : QString();
}

QString ImportEntityDetailModel::requiredFooter() const
{
    if (!m_mapping)
        return {};
    // Completeness is tested before inclusion: a fully mapped kind shows "complete" even when left
    // out, while the warning needs the kind to be included.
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
    // The mapping answers for the whole file, so the kind's own date field is tested too. A true
    // result also means m_mapping is set, which the methods below rely on when they use it without
    // a test.
    return m_mapping && m_active.hasDateField() && m_mapping->asksDateOrder();
}

QVariantList ImportEntityDetailModel::dateOrderOptions() const
{
    return asksDateOrder() ? m_mapping->dateOrderOptions(m_active) : QVariantList {};
}

QStringList ImportEntityDetailModel::dateOrderPatterns() const
{
    return asksDateOrder() ? m_mapping->dateOrderPatterns() : QStringList {};
}

int ImportEntityDetailModel::dateOrderIndex() const
{
    return m_mapping ? m_mapping->dateOrderIndex() : 0;
}

void ImportEntityDetailModel::setDateOrderIndex(int index)
{
    if (asksDateOrder())
        m_mapping->setDateOrderIndex(index);
}

bool ImportEntityDetailModel::asksPositiveIsCharge() const
{
    // Reads the analysis and not the current config. Otherwise turning the switch off would make
    // the question itself vanish, with no way to turn it on again.
    return m_mapping && m_active == ImportEntityType::transaction && m_mapping->analysis().config.positiveIsCharge;
}

void ImportEntityDetailModel::setPositiveIsCharge(bool charge)
{
    if (!asksPositiveIsCharge() || charge == positiveIsCharge())
        return;
    // The config is replaced as a whole, so the change is made on a copy that keeps the other
    // settings, such as the chosen date order.
    ImportConfig config = m_mapping->importConfig();
    config.positiveIsCharge = charge;
    m_mapping->setImportConfig(config);
}

void ImportEntityDetailModel::assign(const QString& fieldId, int columnIndex)
{
    const auto field = ImportableField::fromRawValue(fieldId);
    if (!m_mapping || !field)
        return;
    // The index must belong to a column of this kind's table: -1 or one past the end matches
    // nothing and leaves the mapping as it was.
    for (const FileColumnInfo& column : m_mapping->fileColumns(m_active))
        if (column.index == columnIndex)
            return m_mapping->assign(m_active, column, *field);
}

void ImportEntityDetailModel::unassign(const QString& fieldId)
{
    if (const auto field = ImportableField::fromRawValue(fieldId); m_mapping && field)
        m_mapping->unassign(m_active, *field);
}

// Inclusion and the column menu are not announced here, as neither depends on which field a column
// is assigned to.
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

// The field rows and the preview read the same whether the kind is included or not, so they are
// left out.
void ImportEntityDetailModel::selectionMoved()
{
    emit chipsChanged();
    emit includedChanged();
    emit missingCountTextChanged();
    emit requiredFooterChanged();
}

void ImportEntityDetailModel::kindMoved()
{
    // The icon and the preview's header are also notified by this signal, so they need none of
    // their own.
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
