/*
 * Holds the choices made while one file is prepared for import: which column feeds which field,
 * which kinds are taken, how dates and signs are read, and the account. The constructor fills them
 * from the analysis, which is only read afterwards and so remains the reference for the file's
 * original reading. Edits of mappings and selection end in changed(), which sends the signals the
 * pages follow. Config edits go through setImportConfig, while the sign that follows from the
 * account or the direction answer is set by settleSign. Counts, warnings and readiness are worked
 * out from this state at each call.
 */
#include "Views/Import/ImportMappingModel.h"

#include <array>

#include <QFileInfo>

#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Inference/ColumnDetector.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Services/Import/Validation/UniversalImportValidator.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Services/Import/Parsing/DateParser.h"

namespace {

// Rows looked at for a column's sample.
constexpr int sampleRowCount = 15;

// A kind with no table and a kind with an empty one count alike.
bool tableHasRows(const ImportEntityTables& tables, ImportEntityType kind)
{
    const auto it = tables.find(kind);
    return it != tables.end() && !it->second.rows.isEmpty();
}

} // namespace

const QList<ImportEntityType>& ImportMappingModel::importOrder()
{
    // availableEntities and selectedEntityTypes walk this list, so it gives the order of their
    // results, and a kind left off it would not be found by its rows.
    static const QList<ImportEntityType> order { ImportEntityType::account, ImportEntityType::category, ImportEntityType::transaction,
        ImportEntityType::budget, ImportEntityType::objective, ImportEntityType::variableExpense };
    return order;
}

// The config is copied from the member, since the parameter has been moved from by then. Members
// are initialised in the order they are declared, so m_analysis has to be declared before
// m_config.
ImportMappingModel::ImportMappingModel(QString filePath, UniversalAnalysisResult analysis, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_analysis(std::move(analysis))
    , m_config(m_analysis.config)
    , m_accountPicker(new ImportAccountPicker(this))
{
    // The account decides three things here: whether the import is ready, which sign convention
    // applies until the direction question is answered, and the currency of the examples.
    connect(m_accountPicker, &ImportAccountPicker::changed, this, [this] {
        emit canImportChanged();
        settleSign();
        // Rows that name no currency are shown in the account's.
        emit examplesChanged();
    });
    connect(this, &ImportMappingModel::mappingsChanged, this, &ImportMappingModel::examplesChanged);
    connect(this, &ImportMappingModel::importConfigChanged, this, &ImportMappingModel::examplesChanged);
    const ColumnDetector detector;
    for (const auto& [kind, table] : m_analysis.availableEntityTables) {
        // What the headers suggest is passed on to the look at the rows, and the mappings are made
        // from the joint result.
        const DetectedColumns columns = detector.detectFromData(table.rows, detector.detect(table.headers));
        m_mappings[kind] = detector.generateMappings(table.headers, columns, kind);
    }
    // A file may give no table for its detected kind. The analysis's suggested mappings then stand
    // in, so the kind does not start with no columns at all.
    if (!m_mappings.contains(m_analysis.detectedEntityType))
        m_mappings[m_analysis.detectedEntityType] = m_analysis.suggestedMappings;
    for (const auto& [kind, table] : m_analysis.availableEntityTables)
        if (!table.rows.isEmpty())
            m_selected.insert(kind);
    // With no filled table the detected kind is taken, so the model never starts with nothing
    // selected.
    if (m_selected.isEmpty())
        m_selected.insert(m_analysis.detectedEntityType);
    // This comes last because it looks up the currency and amount columns in the mappings made
    // above.
    noteFileCurrencies();
}

void ImportMappingModel::noteFileCurrencies()
{
    if (!asksAccount())
        return;
    // The sources are tried in order: the row's currency cell, then the way its amount is written,
    // then the amounts' header.
    const std::optional<FileColumnInfo> column = assignedColumn(ImportEntityType::transaction, ImportableField::currencyCode);
    // A row without a currency cell is in the currency its amount is written with ("-12,50 €").
    // Else the one the amounts' header names ("Importe (€)").
    QList<int> amounts;
    std::optional<QString> headerCurrency;
    // The first of these headers to name a currency wins. In a file without a header row the
    // column names are not asked.
    for (const ImportableField field : { ImportableField::amount, ImportableField::debitAmount, ImportableField::creditAmount })
        if (const std::optional<FileColumnInfo> amount = assignedColumn(ImportEntityType::transaction, field)) {
            amounts.append(amount->index);
            if (!headerCurrency && m_analysis.config.hasHeaderRow)
                headerCurrency = ImportValueRules::currencyOfHeader(amount->name);
        }
    QStringList cells;
    const ImportTable table = activeTable(ImportEntityType::transaction);
    cells.reserve(table.rows.size());
    for (const QStringList& row : table.rows) {
        // A row may be shorter than the header, so the index is checked before each read. A
        // missing cell counts as blank.
        QString cell = column && column->index < row.size() ? row[column->index] : QString();
        // The first amount cell that is not blank, as the rows are read.
        bool read = false;
        // With a blank charge cell and "30 €" in the deposit cell, the first is passed over and
        // the second is read. The search ends there even if the amount names no currency.
        for (qsizetype i = 0; i < amounts.size() && !read && cell.trimmed().isEmpty(); ++i)
            if (amounts[i] < row.size() && !Text::trimmedView(row[amounts[i]]).isEmpty()) {
                cell = ImportValueRules::amountCurrency(row[amounts[i]], headerCurrency).code.value_or(QString());
                read = true;
            }
        // Covers rows whose amount cells are all blank. Where an amount was read, the header's
        // currency was already given to amountCurrency, and its result stands.
        if (cell.trimmed().isEmpty() && headerCurrency && !read)
            cell = *headerCurrency;
        // Every row adds an entry, blank or not, so the list is as long as the table.
        cells.append(cell);
    }
    m_accountPicker->setFileCurrencies(cells);
}

void ImportMappingModel::setImportConfig(const ImportConfig& config)
{
    // A sign convention the page switched answers the direction question.
    if (asksAmountDirection() && config.positiveIsCharge != m_config.positiveIsCharge)
        m_directionAnswer = config.positiveIsCharge;
    // The comparison above needs the old config: after this line both signs would be equal and the
    // switch would go unnoticed.
    m_config = config;
    emit importConfigChanged();
    // Only the proposal for a new account is renewed. settleSign could, with no answer stored, put
    // the account's or the file's sign back over the one just set.
    proposeAccountKind();
}

bool ImportMappingModel::asksAccount() const
{
    // This asks whether the file has transactions to offer, not whether they are taken. Callers
    // that care about the latter test isSelected as well.
    return availableEntities().contains(ImportEntityType::transaction);
}

void ImportMappingModel::applyAccount(ImportBatch& batch) const
{
    if (asksAccount() && isSelected(ImportEntityType::transaction))
        m_accountPicker->applyTo(batch);
}

QString ImportMappingModel::amountDirectionQuestion() const
{
    return loc("¿Los montos positivos de este archivo son cargos o abonos?");
}

// Reads the same rows under both conventions and shows up to two whose side depends on the answer,
// in the reading that was asked for.
QStringList ImportMappingModel::directionExamples(bool charges) const
{
    if (!asksAmountDirection())
        return {};
    using F = ImportableField;
    const ImportRows rows = m_analysis.dataRows.mid(0, sampleRowCount);
    // Works on a copy of the current config with just the sign replaced, so trying a reading
    // leaves the model's own setting alone.
    const auto read = [&](bool positiveIsCharge) {
        MappingConfiguration mapping { ImportEntityType::transaction, mappings(ImportEntityType::transaction), m_config };
        mapping.importConfig.positiveIsCharge = positiveIsCharge;
        return UniversalImportValidator(ServicesLookup::get<ImportCrew>(this)).validate(rows, mapping).records;
    };
    const QList<ImportedRecord> asCharges = read(true);
    const QList<ImportedRecord> asDeposits = read(false);
    // A field the record lacks gives an empty text. As an amount that converts to 0, so such a row
    // is dropped by the zero test below.
    const auto value = [](const ImportedRecord& record, F field) {
        const auto it = record.fieldValues.find(field);
        return it == record.fieldValues.end() ? QString() : it->second;
    };
    QStringList lines;
    // The two lists are compared by position. A row that reads "Gasto" both ways, say because its
    // type does not come from the sign, is skipped, since the answer would change nothing in it.
    for (qsizetype i = 0; i < asCharges.size() && i < asDeposits.size() && lines.size() < 2; ++i) {
        // A positive amount, which the answer turns; a zero shows no side.
        if (value(asCharges[i], F::type) != QStringLiteral("Gasto") || value(asDeposits[i], F::type) != QStringLiteral("Ingreso")
            || value(asCharges[i], F::amount).toDouble() == 0)
            continue;
        const ImportedRecord& record = charges ? asCharges[i] : asDeposits[i];
        const std::optional<Date> date = SyncJson::parseIso8601(value(record, F::date));
        lines.append(ImportReviewRowsModel::example(value(record, F::title), date.value_or(Date()),
            TransactionType::fromRawValue(value(record, F::type)).value_or(TransactionType::expense),
            value(record, F::amount).toDouble(), value(record, F::currencyCode), m_accountPicker->chosenCurrency()));
    }
    return lines;
}

void ImportMappingModel::setAmountsAreCharges(bool charges)
{
    if (!asksAmountDirection() || charges == amountsAreCharges())
        return;
    // Once stored, the answer outranks both account and file in settleSign, so choosing another
    // account later does not turn the sign back.
    m_directionAnswer = charges;
    settleSign();
}

void ImportMappingModel::proposeAccountKind()
{
    // The fallback is the file's own sign. m_config would not do, as settleSign may already have
    // set it from the chosen account.
    m_accountPicker->proposeNewAccountIsCard(m_directionAnswer.value_or(m_analysis.config.positiveIsCharge));
}

void ImportMappingModel::settleSign()
{
    proposeAccountKind();
    // Until the question is answered, the chosen account's convention, else the file's.
    const ImportConfig& file = m_analysis.config;
    // An answer of false is still an answer: value_or looks at whether one was given, not at its
    // value. If the file says false and the account reads positives as charges, the result is true
    // until the user answers.
    const bool charge = m_directionAnswer.value_or(
        asksAccount() ? m_accountPicker->readsPositivesAsCharges(file.positiveIsCharge, file.namesCard) : file.positiveIsCharge);
    // Most account changes need not touch the sign, and without this test each would announce a
    // new config.
    if (charge == m_config.positiveIsCharge)
        return;
    // Set directly, because setImportConfig would take the change for the user's own and store it
    // as the direction answer.
    m_config.positiveIsCharge = charge;
    emit importConfigChanged();
}

QString ImportMappingModel::fileName() const
{
    // The picked name goes before the last part of the path.
    return m_pickedName.isEmpty() ? QFileInfo(m_filePath).fileName() : m_pickedName;
}

QString ImportMappingModel::summaryLine() const
{
    const QString format = m_config.fileFormat.rawValue().toUpper();
    const QList<ImportEntityType> kinds = availableEntities();
    const QString records = QString::number(totalAvailableRecordsCount()) + QLatin1Char(' ') + loc("registros");
    // Two kinds with 120 records give "2 tipos de datos · 120 registros" and the format. A single
    // kind shows its number of columns in place of the kinds.
    if (kinds.size() > 1)
        return QString::number(kinds.size()) + QStringLiteral(" tipos de datos · ") + records + QStringLiteral(" · ") + format;
    const auto table = m_analysis.availableEntityTables.find(m_analysis.detectedEntityType);
    const qsizetype columns = table != m_analysis.availableEntityTables.end() ? table->second.headers.size() : m_analysis.headers.size();
    return records + QStringLiteral(" · ") + QString::number(columns) + QLatin1Char(' ') + loc("columnas") + QStringLiteral(" · ") + format;
}

QList<ImportEntityType> ImportMappingModel::availableEntities() const
{
    QList<ImportEntityType> kinds;
    for (ImportEntityType kind : importOrder())
        if (tableHasRows(m_analysis.availableEntityTables, kind))
            kinds.append(kind);
    // The result is never empty: a file without filled tables still offers its detected kind.
    if (kinds.isEmpty())
        kinds.append(m_analysis.detectedEntityType);
    return kinds;
}

QStringList ImportMappingModel::availableEntityIds() const
{
    QStringList ids;
    for (ImportEntityType kind : availableEntities())
        ids.append(kind.id());
    return ids;
}

QList<ImportEntityType> ImportMappingModel::selectedEntityTypes() const
{
    QList<ImportEntityType> kinds;
    // m_selected is a hash set without a dependable order, so the kinds are collected along
    // importOrder.
    for (ImportEntityType kind : importOrder())
        if (m_selected.contains(kind))
            kinds.append(kind);
    return kinds;
}

void ImportMappingModel::setSelected(ImportEntityType kind, bool selected)
{
    // Setting the same state again sends no signals.
    if (m_selected.contains(kind) == selected)
        return;
    if (selected)
        m_selected.insert(kind);
    else
        m_selected.remove(kind);
    changed(true);
}

// Gives a copy, empty for an unknown kind. An edit takes effect only when the list is written back
// to m_mappings, as assign and unassign do.
QList<FieldMapping> ImportMappingModel::mappings(ImportEntityType kind) const
{
    const auto it = m_mappings.find(kind);
    return it != m_mappings.end() ? it->second : QList<FieldMapping> {};
}

int ImportMappingModel::recordCount(ImportEntityType kind) const
{
    const auto it = m_analysis.availableEntityTables.find(kind);
    // A kind without a table of its own is counted by the file's plain rows, the same ones
    // activeTable gives for it.
    return int(it != m_analysis.availableEntityTables.end() ? it->second.rows.size() : m_analysis.dataRows.size());
}

int ImportMappingModel::totalAvailableRecordsCount() const
{
    // The plain rows count only when there are no tables. Otherwise the tables alone make up the
    // total.
    if (m_analysis.availableEntityTables.empty())
        return int(m_analysis.dataRows.size());
    qsizetype total = 0;
    for (const auto& [kind, table] : m_analysis.availableEntityTables)
        total += table.rows.size();
    return int(total);
}

int ImportMappingModel::totalSelectedRecordsCount() const
{
    if (m_analysis.availableEntityTables.empty())
        return m_selected.contains(m_analysis.detectedEntityType) ? int(m_analysis.dataRows.size()) : 0;
    qsizetype total = 0;
    // A selected kind that has no table adds nothing once other kinds have theirs.
    for (ImportEntityType kind : m_selected) {
        const auto it = m_analysis.availableEntityTables.find(kind);
        if (it != m_analysis.availableEntityTables.end())
            total += it->second.rows.size();
    }
    return int(total);
}

QList<ImportableField> ImportMappingModel::missingRequiredFields(ImportEntityType kind) const
{
    QList<ImportableField> mapped;
    for (const FieldMapping& mapping : mappings(kind))
        if (mapping.targetField)
            mapped.append(*mapping.targetField);
    // The kind judges the whole set of mapped fields, since some required fields can be replaced
    // by others, as the amount is by a charge and deposit pair.
    return kind.missingRequiredFields(mapped);
}

QList<ImportEntityType> ImportMappingModel::entitiesWithMissingRequiredFieldsInSelection() const
{
    QList<ImportEntityType> kinds;
    // Kinds that are left out may have gaps without holding up the import.
    for (ImportEntityType kind : availableEntities())
        if (m_selected.contains(kind) && !missingRequiredFields(kind).isEmpty())
            kinds.append(kind);
    return kinds;
}

bool ImportMappingModel::canImport() const
{
    // A new account needs its name.
    const bool accountReady = !asksAccount() || !isSelected(ImportEntityType::transaction) || m_accountPicker->isReady();
    // A selection alone is not enough: a kind with every field mapped but no rows gives 0 records,
    // and the import stays closed.
    return !m_selected.isEmpty() && totalSelectedRecordsCount() > 0 && entitiesWithMissingRequiredFieldsInSelection().isEmpty()
        && accountReady;
}

ImportTable ImportMappingModel::activeTable(ImportEntityType kind) const
{
    const auto it = m_analysis.availableEntityTables.find(kind);
    if (it != m_analysis.availableEntityTables.end())
        return it->second;
    return ImportTable { m_analysis.headers, m_analysis.dataRows };
}

QList<FileColumnInfo> ImportMappingModel::fileColumns(ImportEntityType kind) const
{
    const ImportTable table = activeTable(kind);
    const qsizetype sampled = std::min<qsizetype>(table.rows.size(), sampleRowCount);
    QList<FileColumnInfo> columns;
    columns.reserve(table.headers.size());
    // Columns follow the headers, so a cell beyond the last header belongs to no column here. The
    // position becomes the index that mappings store as sourceColumnIndex.
    for (int i = 0; i < table.headers.size(); ++i) {
        FileColumnInfo column { i, table.headers[i], std::nullopt };
        // The first filled cell is the sample: "", then blanks, then "Café" gives "Café". The
        // column has no sample if the first rows hold nothing in it.
        for (qsizetype r = 0; r < sampled && !column.sample; ++r) {
            const QStringList& row = table.rows[r];
            if (i >= row.size())
                continue;
            const QString cell = row[i].trimmed();
            if (!cell.isEmpty())
                column.sample = cell;
        }
        columns.append(column);
    }
    return columns;
}

// The first mapping aimed at the field decides. If its source index matches no column of the
// table, the field counts as having none, and no later mapping is tried.
std::optional<FileColumnInfo> ImportMappingModel::assignedColumn(ImportEntityType kind, ImportableField field) const
{
    for (const FieldMapping& mapping : mappings(kind)) {
        if (mapping.targetField != field)
            continue;
        for (const FileColumnInfo& column : fileColumns(kind))
            if (column.index == mapping.sourceColumnIndex)
                return column;
        return std::nullopt;
    }
    return std::nullopt;
}

void ImportMappingModel::assign(ImportEntityType kind, const FileColumnInfo& column, ImportableField field)
{
    QList<FieldMapping> list = mappings(kind);
    // A field has one column, so whichever held it is released first. The entry stays in the list
    // without a target, where a later assign to that column finds it again.
    for (FieldMapping& mapping : list) {
        if (mapping.targetField == field) {
            mapping.targetField.reset();
            mapping.isAutoDetected = false;
        }
    }
    auto target = std::find_if(list.begin(), list.end(), [&](const FieldMapping& m) { return m.sourceColumnIndex == column.index; });
    // A column also feeds one field. Moving the amount from column 2 to column 4, which held the
    // title, leaves column 2 free and the title without a column.
    if (target != list.end()) {
        target->targetField = field;
        target->isAutoDetected = false;
    } else {
        list.append(FieldMapping { QUuid::createUuid(), column.index, column.name, field, false });
    }
    // Stored before changed() runs, because the listeners read the mappings again while the
    // signals are being sent.
    m_mappings[kind] = list;
    changed(false);
}

void ImportMappingModel::unassign(ImportEntityType kind, ImportableField field)
{
    QList<FieldMapping> list = mappings(kind);
    for (FieldMapping& mapping : list) {
        if (mapping.targetField == field) {
            mapping.targetField.reset();
            mapping.isAutoDetected = false;
        }
    }
    m_mappings[kind] = list;
    changed(false);
}

QVariantList ImportMappingModel::entityRows() const
{
    QVariantList rows;
    for (ImportEntityType kind : availableEntities()) {
        const bool selected = m_selected.contains(kind);
        const QList<ImportableField> missing = missingRequiredFields(kind);
        // Missing fields turn into a warning for selected kinds alone. The others show their
        // number of records.
        const bool warns = selected && !missing.isEmpty();
        QString detail;
        if (warns) {
            QStringList labels;
            for (ImportableField field : missing)
                labels.append(field.displayName(kind));
            detail = Text::formatted(loc("Faltan campos requeridos en %@"), { labels.join(QStringLiteral(", ")) });
        } else {
            detail = Text::counted(loc("{count, plural, one {# registro detectado} other {# registros detectados}}"), recordCount(kind));
        }
        rows.append(QVariantMap {
            { QStringLiteral("id"), kind.id() },
            { QStringLiteral("name"), loc(kind.rawValue()) },
            { QStringLiteral("icon"), kind.icon() },
            { QStringLiteral("selected"), selected },
            { QStringLiteral("warns"), warns },
            { QStringLiteral("detail"), detail },
        });
    }
    return rows;
}

bool ImportMappingModel::allSelected() const
{
    // Comparing sizes is enough as long as the selection holds only available kinds.
    return m_selected.size() == availableEntities().size();
}

QString ImportMappingModel::selectAllText() const
{
    return allSelected() ? loc("Deseleccionar todos") : loc("Seleccionar todos");
}

void ImportMappingModel::toggleSelection(const QString& kindId)
{
    if (const auto kind = ImportEntityType::fromRawValue(kindId))
        setSelected(*kind, !m_selected.contains(*kind));
}

void ImportMappingModel::toggleSelectAll()
{
    // Both branches change the set directly, so the pages get one round of signals and not one per
    // kind. Clearing it leaves nothing selected, which closes the import.
    if (allSelected()) {
        m_selected.clear();
    } else {
        const QList<ImportEntityType> kinds = availableEntities();
        m_selected = QSet<ImportEntityType>(kinds.begin(), kinds.end());
    }
    changed(true);
}

// Common end of each edit of selection or mappings. The flag tells which it was, so listeners
// rebuild only what depends on it.
void ImportMappingModel::changed(bool selection)
{
    emit entityRowsChanged();
    emit selectAllTextChanged();
    emit totalSelectedRecordsCountChanged();
    emit canImportChanged();
    if (selection) {
        emit selectionChanged();
    } else {
        // The picker must know the currencies under the new mapping before mappingsChanged goes
        // out, since that signal also has the examples read again.
        noteFileCurrencies();
        emit mappingsChanged();
    }
}

// MARK: Date order

bool ImportMappingModel::asksDateOrder() const
{
    // The analysis is asked and not the current config, so the question stays on the page after
    // the other order has been chosen.
    const ImportConfig& analysed = m_analysis.config;
    if (!analysed.isDateAmbiguous || analysed.dateFormats.isEmpty() || analysed.alternativeDateFormats.isEmpty())
        return false;
    const QList<ImportEntityType> kinds = availableEntities();
    return std::any_of(kinds.begin(), kinds.end(), [](ImportEntityType kind) { return kind.hasDateField(); });
}

QStringList ImportMappingModel::dateOrderPatterns() const
{
    if (!asksDateOrder())
        return {};
    // Neither list can be empty here, as asksDateOrder has just ruled that out.
    return { m_analysis.config.dateFormats.first(), m_analysis.config.alternativeDateFormats.first() };
}

QVariantList ImportMappingModel::dateOrderOptions(std::optional<ImportEntityType> kind, const QString& names) const
{
    const QStringList patterns = dateOrderPatterns();
    if (patterns.isEmpty())
        return {};
    if (!kind) {
        // Transactions are preferred: they replace a dated kind found earlier, and no later kind
        // replaces them. Without them the first dated kind is used.
        for (ImportEntityType candidate : availableEntities())
            if (candidate.hasDateField() && (!kind || candidate == ImportEntityType::transaction))
                kind = candidate;
    }
    const ImportConfig& analysed = m_analysis.config;
    // Position 0 is the analysis's reading and 1 the other, the same numbering dateOrderIndex
    // uses.
    const QStringList readings[] = { analysed.dateFormats, analysed.alternativeDateFormats };
    const std::optional<FileColumnInfo> column = kind ? assignedColumn(*kind, ImportableField::date) : std::nullopt;
    const ImportTable table = kind ? activeTable(*kind) : ImportTable {};
    const DateParser dates;
    // Each different date cell under both readings, until two of them tell the readings apart.
    QList<std::array<Date, 2>> pairs;
    QSet<QString> seen;
    int telling = 0;
    // With no date column the loop does not run, and the options are made without sample dates.
    for (qsizetype r = 0; column && r < table.rows.size() && telling < 2; ++r) {
        if (column->index >= table.rows[r].size())
            continue;
        const QString cell = table.rows[r][column->index].trimmed();
        if (cell.isEmpty() || seen.contains(cell))
            continue;
        seen.insert(cell);
        const auto first = dates.parse(cell, readings[0]);
        const auto second = dates.parse(cell, readings[1]);
        // A cell that fits one order only, such as one with 25 in the day's place, cannot be shown
        // both ways and is passed over.
        if (!first.isSuccess() || !second.isSuccess())
            continue;
        pairs.append({ first.date(), second.date() });
        // Adds 1 when the readings differ. A cell read as 3 April or 4 March counts, while 5 May
        // reads the same both ways: its pair is kept, but the search goes on.
        telling += first.date() != second.date();
    }
    return ImportReviewRowsModel::dateOrderOptions(pairs, patterns, names);
}

int ImportMappingModel::dateOrderIndex() const
{
    // The index is not stored but found by comparing formats, so it follows any config that is
    // set.
    return m_config.dateFormats == m_analysis.config.dateFormats ? 0 : 1;
}

void ImportMappingModel::setDateOrderIndex(int index)
{
    if (!asksDateOrder() || index == dateOrderIndex() || index < 0 || index > 1)
        return;
    const ImportConfig& analysed = m_analysis.config;
    ImportConfig config = m_config;
    // Both lists come from the analysis and trade places, so going from 0 to 1 and back restores
    // the first state exactly.
    config.dateFormats = index == 0 ? analysed.dateFormats : analysed.alternativeDateFormats;
    config.alternativeDateFormats = index == 0 ? analysed.alternativeDateFormats : analysed.dateFormats;
    setImportConfig(config);
}

#include "moc_ImportMappingModel.cpp"
