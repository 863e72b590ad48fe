/*
 * Checks how the analysis of an import file becomes a mapping of columns to fields, and what lets
 * the import start. The usual path takes an analysis, built in memory by csvAnalysis or read from
 * disk by ImportPipeline, passes it to an ImportMappingModel, hands that model its services
 * straight after construction, and then drives it and reads its state. An ImportEntityDetailModel
 * is given the mapping model's address, so an edit made through either shows in the other.
 * ImportReviewViewModel is the second road to the same questions about amounts, and its answers
 * are compared with the mapping model's. The preview model and the account notes kept in
 * AppSettings are tested on their own, without a mapping model.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTextBoundaryFinder>

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Views/Styling/ServicesLookup.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportDataPreviewModel.h"
#include "Views/Import/ImportEntityDetailModel.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportReviewViewModel.h"

namespace {

using Kind = ImportEntityType;
using Field = ImportableField;

// Builds a table whose cells are the header followed by the row number, so an expected sample can
// be worked out by hand: under "Monto" row 0 holds "Monto0" and row 2 holds "Monto2". The cells
// are not real amounts or dates, so tests that depend on values must supply their own rows. With
// rowCount 0 the headers stay and the row list is empty.
ImportTable table(QStringList headers, int rowCount)
{
    ImportTable t { std::move(headers), {} };
    for (int i = 0; i < rowCount; ++i) {
        QStringList row;
        // The loop must read t.headers, because the parameter was moved from when t was built.
        for (const QString& header : t.headers)
            row.append(header + QString::number(i));
        t.rows.append(row);
    }
    return t;
}

// The detector maps these three to date, title and amount, which are the required fields of a
// movement; tests that start from csvAnalysis therefore begin with nothing missing and unassign
// what they want to lack.
const QStringList movementHeaders { QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Monto") };
const QStringList accountHeaders { QStringLiteral("Nombre"), QStringLiteral("Tipo"), QStringLiteral("Moneda"), QStringLiteral("Saldo Inicial") };
const QStringList categoryHeaders { QStringLiteral("Nombre"), QStringLiteral("Tipo") };

// The analysis of a one-table file: its only table under the detected kind.
UniversalAnalysisResult csvAnalysis(int rows, FileFormat format = FileFormat::csv)
{
    // The same rows go into the analysis itself and into its one table. Tests that clear the
    // tables still have headers and dataRows to fall back on, while tests that add tables for
    // other kinds leave the file's own row count at `rows`.
    const ImportTable t = table(movementHeaders, rows);
    UniversalAnalysisResult a;
    a.config.fileFormat = format;
    a.headers = t.headers;
    a.dataRows = t.rows;
    a.detectedEntityType = Kind::transaction;
    a.availableEntityTables = { { Kind::transaction, t } };
    return a;
}

// Keeps the order of the mapping list and any duplicates, and passes over entries whose column has
// no field. Comparing the result with a list therefore checks the order of the columns too.
QList<Field> mappedFields(const QList<FieldMapping>& mappings)
{
    QList<Field> fields;
    for (const FieldMapping& m : mappings)
        if (m.targetField)
            fields.append(*m.targetField);
    return fields;
}

// GoogleTest builds a new fixture for each test, so files and databases written under home.path()
// are not shared between tests. The fixture outlives the test body, so a container or file opened
// as a local there is closed before the TempHome goes away.
class ImportMapping : public ::testing::Test {
protected:
    testing_support::TempHome home;
};

} // namespace

// The plain case: one table, 120 rows and three headers, so the summary reads 120 records and 3
// columns. The model is given a full path and shows its last part as the file name. With a single
// kind to choose there is no "select all".
TEST_F(ImportMapping, OneTableFileIsItsKindAloneMappedByTheDetector)
{
    ImportMappingModel model(QStringLiteral("/tmp/x/extracto.csv"), csvAnalysis(120));
    ServicesLookup::hand(model, testing_support::importCrew());
    EXPECT_EQ(model.availableEntities(), QList<ImportEntityType> { Kind::transaction });
    EXPECT_EQ(model.selectedEntityTypes(), QList<ImportEntityType> { Kind::transaction });
    EXPECT_EQ(model.totalAvailableRecordsCount(), 120);
    EXPECT_EQ(model.totalSelectedRecordsCount(), 120);
    EXPECT_EQ(mappedFields(model.mappings(Kind::transaction)), (QList<Field> { Field::date, Field::title, Field::amount }));
    EXPECT_TRUE(model.missingRequiredFields(Kind::transaction).isEmpty());
    // The cells are texts such as "Monto0", so being ready to import depends here on mapped fields
    // and record counts, not on whether the values can be read. No list of accounts was set
    // either, and the account picker does not hold the import back.
    EXPECT_TRUE(model.canImport());
    EXPECT_EQ(model.fileName(), QStringLiteral("extracto.csv"));
    EXPECT_EQ(model.summaryLine(), QStringLiteral("120 registros · 3 columnas · CSV"));
    EXPECT_FALSE(model.showsSelectAll());
}

// The tables are added in the order movements, category, account, budget, yet they are listed as
// account, category, movements. The total is 4 + 2 + 3 = 9 records.
TEST_F(ImportMapping, SeveralTablesListInImportOrderAndSkipEmptyOnes)
{
    UniversalAnalysisResult a = csvAnalysis(3, FileFormat::json);
    a.availableEntityTables[Kind::category] = table(categoryHeaders, 2);
    a.availableEntityTables[Kind::account] = table(accountHeaders, 4);
    // Headers but no rows: mapped, never listed, adds nothing.
    a.availableEntityTables[Kind::budget] = table({ QStringLiteral("Límite Mensual") }, 0);
    ImportMappingModel model(QStringLiteral("datos.json"), a);
    ServicesLookup::hand(model, testing_support::importCrew());

    EXPECT_EQ(model.availableEntities(), (QList<ImportEntityType> { Kind::account, Kind::category, Kind::transaction }));
    EXPECT_EQ(model.selectedEntityTypes(), model.availableEntities());
    EXPECT_TRUE(model.entityMappings().contains(Kind::budget));
    EXPECT_EQ(model.totalAvailableRecordsCount(), 9);
    EXPECT_EQ(model.summaryLine(), QStringLiteral("3 tipos de datos · 9 registros · JSON"));
    // A table that exists counts its own rows even when there are none; the file's 3 rows stand in
    // only for a kind that has no table, as the next check shows.
    EXPECT_EQ(model.recordCount(Kind::budget), 0);
    // A kind without a table counts the file's rows.
    EXPECT_EQ(model.recordCount(Kind::objective), 3);

    // The text names what the next toggle will do, so with everything selected it offers to
    // deselect.
    EXPECT_EQ(model.selectAllText(), QStringLiteral("Deseleccionar todos"));
    model.toggleSelectAll();
    EXPECT_TRUE(model.selectedEntityTypes().isEmpty());
    EXPECT_EQ(model.totalSelectedRecordsCount(), 0);
    EXPECT_FALSE(model.canImport());
    EXPECT_EQ(model.selectAllText(), QStringLiteral("Seleccionar todos"));
    model.toggleSelection(Kind(Kind::category).id());
    EXPECT_EQ(model.totalSelectedRecordsCount(), 2);
    // With one of three kinds selected, the toggle selects the rest instead of clearing the one;
    // it clears only from the state where all are selected.
    model.toggleSelectAll();
    EXPECT_EQ(model.selectedEntityTypes().size(), 3);
}

// With no tables at all, the detected kind is the only one on offer, its records are the file's
// data rows, and the analysis's suggested mappings are used as they came instead of new ones.
TEST_F(ImportMapping, WithoutTablesTheSuggestedMappingAndTheFileRowsServe)
{
    UniversalAnalysisResult a = csvAnalysis(7, FileFormat::unknown);
    a.availableEntityTables.clear();
    // The fourth header is what makes the summary say 4 columns. The rows still have three cells
    // each, so the column count is taken from the headers.
    a.headers.append(QStringLiteral("Notas"));
    // The values are, in order, the entry's id, the column's index, its name, the field it feeds
    // and whether it was detected automatically.
    a.suggestedMappings = { FieldMapping { QUuid::createUuid(), 1, QStringLiteral("Descripción"), Field::title, true } };
    ImportMappingModel model(QStringLiteral("f.txt"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    EXPECT_EQ(model.availableEntities(), QList<ImportEntityType> { Kind::transaction });
    EXPECT_EQ(model.mappings(Kind::transaction).size(), 1);
    // The same id shows that the suggested entry itself was kept, not an equal one built again.
    EXPECT_EQ(model.mappings(Kind::transaction).first().id, a.suggestedMappings.first().id);
    EXPECT_EQ(model.totalAvailableRecordsCount(), 7);
    EXPECT_EQ(model.totalSelectedRecordsCount(), 7);
    EXPECT_EQ(model.summaryLine(), QStringLiteral("7 registros · 4 columnas · UNKNOWN"));
    // Only the title is mapped, so the other two required fields of a movement are left, in the
    // order the kind lists them: title, amount, date.
    EXPECT_EQ(model.missingRequiredFields(Kind::transaction), (QList<Field> { Field::amount, Field::date }));
    EXPECT_FALSE(model.canImport());
    // Deselecting the detected kind leaves nothing to count.
    model.setSelected(Kind::transaction, false);
    EXPECT_EQ(model.totalSelectedRecordsCount(), 0);
}

// Here a table exists but has no rows, and the detected kind has no table. The detected kind is
// still listed and selected so that the page has something to show, but unlike the case with no
// tables at all, the file's 2 data rows are not counted and nothing can be imported.
TEST_F(ImportMapping, TablesWithoutRowsLeaveTheDetectedKindWithNothingToImport)
{
    UniversalAnalysisResult a = csvAnalysis(2);
    a.availableEntityTables = { { Kind::account, table(accountHeaders, 0) } };
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    EXPECT_EQ(model.availableEntities(), QList<ImportEntityType> { Kind::transaction });
    EXPECT_EQ(model.selectedEntityTypes(), QList<ImportEntityType> { Kind::transaction });
    EXPECT_EQ(model.totalSelectedRecordsCount(), 0);
    EXPECT_FALSE(model.canImport());
}

// A required field without a column stops the import only while its kind is selected. The test
// walks category through lacking its field, being switched off, and being switched on again and
// mapped, and movements stay complete until the end.
TEST_F(ImportMapping, MissingFieldsBlockOnlySelectedKinds)
{
    UniversalAnalysisResult a = csvAnalysis(3);
    a.availableEntityTables[Kind::category] = table({ QStringLiteral("xyz") }, 2);
    ImportMappingModel model(QStringLiteral("f.json"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    // Index, header and sample as the model would offer them: the sample is the first cell of the
    // column, "xyz" followed by row 0.
    const FileColumnInfo only { 0, QStringLiteral("xyz"), QStringLiteral("xyz0") };
    // Clears whatever the detector made of the header "xyz", so the checks below start from a
    // known state.
    model.unassign(Kind::category, Field::categoryName);
    EXPECT_EQ(model.missingRequiredFields(Kind::category), QList<Field> { Field::categoryName });
    EXPECT_EQ(model.entitiesWithMissingRequiredFieldsInSelection(), QList<ImportEntityType> { Kind::category });
    EXPECT_FALSE(model.canImport());
    // Row 0 is the category, since categories come before movements in import order; movements are
    // row 1, as used at the end of the test.
    const QVariantMap row = model.entityRows().at(0).toMap();
    EXPECT_EQ(row.value(QStringLiteral("detail")).toString(), QStringLiteral("Faltan campos requeridos en Nombre de la Categoría"));
    EXPECT_TRUE(row.value(QStringLiteral("warns")).toBool());

    model.setSelected(Kind::category, false);
    EXPECT_TRUE(model.canImport());
    // Switched off, the same row goes back to its record count in place of the warning, although
    // the field is still unmapped.
    EXPECT_EQ(model.entityRows().at(0).toMap().value(QStringLiteral("detail")).toString(), QStringLiteral("2 registros detectados"));

    model.setSelected(Kind::category, true);
    model.assign(Kind::category, only, Field::categoryName);
    EXPECT_TRUE(model.canImport());
    // A kind with no mapping at all lacks every required field.
    EXPECT_EQ(model.missingRequiredFields(Kind::objective), (QList<Field> { Field::title, Field::targetAmount }));

    // Movements with nothing mapped name their three fields in order.
    for (Field f : { Field::title, Field::amount, Field::date })
        model.unassign(Kind::transaction, f);
    EXPECT_EQ(model.entityRows().at(1).toMap().value(QStringLiteral("detail")).toString(),
        QStringLiteral("Faltan campos requeridos en Descripción, Monto, Fecha"));
}

// Keeps the rule that a field has one column and a column has one field after an assignment. The
// suggested list breaks it on purpose, with the amount on columns 2 and 4, to show that an edit
// clears every earlier holder. Entries are emptied in place, not removed, so positions and ids in
// the list stay stable.
TEST_F(ImportMapping, AssignMovesAFieldAndUnassignClearsEveryCopy)
{
    UniversalAnalysisResult a = csvAnalysis(1);
    a.availableEntityTables.clear();
    a.headers = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f") };
    a.dataRows = { { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6") } };
    a.suggestedMappings = {
        FieldMapping { QUuid::createUuid(), 2, QStringLiteral("c"), Field::amount, true },
        FieldMapping { QUuid::createUuid(), 5, QStringLiteral("f"), Field::title, true },
        FieldMapping { QUuid::createUuid(), 4, QStringLiteral("e"), Field::amount, true },
    };
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    // There is one entry for each of the six headers, in file order, so columns[5] is the column
    // "f" with index 5.
    const QList<FileColumnInfo> columns = model.fileColumns(Kind::transaction);

    // The first of two entries for a field is its column.
    EXPECT_EQ(model.assignedColumn(Kind::transaction, Field::amount)->index, 2);

    // Column 5 takes the amount: column 2 and column 4 lose it, column 5 loses its title.
    model.assign(Kind::transaction, columns[5], Field::amount);
    // A copy taken at this moment; it does not follow later edits, so it has to be fetched again
    // after the next assignment.
    QList<FieldMapping> list = model.mappings(Kind::transaction);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].sourceColumnIndex, 2);
    EXPECT_FALSE(list[0].targetField.has_value());
    // An entry touched by an edit no longer counts as detected, even when the edit only took its
    // field away.
    EXPECT_FALSE(list[0].isAutoDetected);
    EXPECT_EQ(list[1].targetField, Field::amount);
    EXPECT_FALSE(list[1].isAutoDetected);
    EXPECT_EQ(list[1].id, a.suggestedMappings[1].id);
    EXPECT_FALSE(list[2].targetField.has_value());
    // Column 5 was the only one with the title, so moving the amount there leaves the title
    // without a column.
    EXPECT_TRUE(model.missingRequiredFields(Kind::transaction).contains(Field::title));

    // A column without an entry gains one at the end, named by its header.
    model.assign(Kind::transaction, columns[0], Field::date);
    list = model.mappings(Kind::transaction);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[3].sourceColumnIndex, 0);
    EXPECT_EQ(list[3].sourceColumnName, QStringLiteral("a"));
    EXPECT_EQ(list[3].targetField, Field::date);

    model.unassign(Kind::transaction, Field::amount);
    EXPECT_FALSE(model.assignedColumn(Kind::transaction, Field::amount).has_value());
    // Unassigning empties the entry's field and keeps the entry, so the count stays at 4.
    EXPECT_EQ(model.mappings(Kind::transaction).size(), 4);

    // Unassigning on a kind without a list gives it an empty one.
    model.unassign(Kind::budget, Field::monthlyLimit);
    EXPECT_TRUE(model.entityMappings().contains(Kind::budget));
    EXPECT_TRUE(model.mappings(Kind::budget).isEmpty());
}

// A column's sample is its first cell that is not blank among the first 15 rows, trimmed, while
// the header is kept exactly as written. A column with nothing to show in those rows has no sample
// at all, not an empty text.
TEST_F(ImportMapping, SamplesComeFromTheFirstFifteenRowsTrimmed)
{
    UniversalAnalysisResult a = csvAnalysis(1);
    a.availableEntityTables.clear();
    a.headers = { QStringLiteral("  Monto "), QStringLiteral("Vacía"), QStringLiteral("Corta") };
    a.dataRows.clear();
    // Each of these 15 rows has only two cells, so the third column is past their end. The first
    // column is blank except in row 3, whose "  42 " and line break must come out as "42".
    for (int i = 0; i < 15; ++i)
        a.dataRows.append({ i == 3 ? QStringLiteral("  42 \n") : QStringLiteral(" "), QStringLiteral("\t") });
    // This is the sixteenth row. It has text for the second and third columns, and if the search
    // went one row further their samples would be "tarde" instead of none.
    a.dataRows.append({ QStringLiteral("1"), QStringLiteral("tarde"), QStringLiteral("tarde") });
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    // No tables are present, so a kind that was not detected is offered the file's own columns
    // too.
    const QList<FileColumnInfo> columns = model.fileColumns(Kind::account);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0], (FileColumnInfo { 0, QStringLiteral("  Monto "), QStringLiteral("42") }));
    EXPECT_EQ(columns[1].sample, std::nullopt);
    EXPECT_EQ(columns[2].sample, std::nullopt);

    // A kind whose own table is empty offers no columns.
    a.availableEntityTables = { { Kind::category, ImportTable {} } };
    // A new model is needed for the changed analysis. An empty table of the kind's own wins over
    // the file's headers: the file has three columns, and none of them is offered.
    ImportMappingModel withEmpty(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(withEmpty, testing_support::importCrew());
    EXPECT_TRUE(withEmpty.fileColumns(Kind::category).isEmpty());
}

// The preview drops entries without a field, puts required fields first in the kind's own order,
// then the optional ones, and shows at most the first 5 rows. It needs only a table, a mapping
// list and a kind, so it is driven here without a mapping model.
TEST_F(ImportMapping, PreviewOrdersColumnsAndSizesThem)
{
    const ImportTable budgets = table({ QStringLiteral("Categoría"), QStringLiteral("Límite") }, 120);
    ImportDataPreviewModel preview;
    preview.setTable(budgets,
        { FieldMapping { QUuid::createUuid(), 0, QStringLiteral("Categoría"), Field::categoryName, true },
            FieldMapping { QUuid::createUuid(), 1, QStringLiteral("Límite"), Field::monthlyLimit, true },
            FieldMapping { QUuid::createUuid(), 1, QStringLiteral("Límite"), std::nullopt, false } },
        Kind::budget);
    // Three entries go in and two stay: the third has no field. That it shares column 1 with the
    // monthly limit does not matter.
    ASSERT_EQ(preview.activeMappings().size(), 2);
    // The budget's one required field first, although its field list names the category first.
    EXPECT_EQ(preview.activeMappings()[0].targetField, Field::monthlyLimit);
    EXPECT_EQ(preview.rowCount(), 5);
    EXPECT_EQ(preview.counterText(), QStringLiteral("5 de 120 filas"));

    // One header and three rows, the middle one without any cells, to reach both ways a cell can
    // be absent.
    const ImportTable movements { { QStringLiteral("a") }, { { QStringLiteral("x") }, {}, { QStringLiteral("y") } } };
    QList<FieldMapping> mappings;
    // The fields are given in reverse, so the order checked below can come only from sorting. The
    // title reads column 0, and the others column 3, which the one-column table does not have.
    for (Field f : { Field::currencyCode, Field::isFixed, Field::date, Field::type, Field::amount, Field::title })
        mappings.append(FieldMapping { QUuid::createUuid(), f == Field::title ? 0 : 3, QStringLiteral("a"), f, true });
    preview.setTable(movements, mappings, Kind::transaction);
    QList<Field> order;
    for (const FieldMapping& m : preview.activeMappings())
        order.append(*m.targetField);
    EXPECT_EQ(order, (QList<Field> { Field::title, Field::amount, Field::date, Field::type, Field::isFixed, Field::currencyCode }));
    // With fewer rows than the limit of 5, the counter names the rows there are.
    EXPECT_EQ(preview.counterText(), QStringLiteral("3 de 3 filas"));
    // A short row and a column past its end read as empty.
    EXPECT_EQ(preview.cellText(1, 0), QStringLiteral("—"));
    EXPECT_EQ(preview.cellText(0, 1), QStringLiteral("—"));
    EXPECT_EQ(preview.cellText(2, 0), QStringLiteral("y"));
    // A cell that is absent is marked empty but not invalid, so a short row does not look like a
    // wrong value.
    EXPECT_TRUE(preview.data(preview.index(1, 0), ImportDataPreviewModel::EmptyRole).toBool());
    EXPECT_FALSE(preview.data(preview.index(1, 0), ImportDataPreviewModel::InvalidRole).toBool());
    // Rows are counted from 0 and the odd ones are striped.
    EXPECT_TRUE(preview.data(preview.index(1, 0), ImportDataPreviewModel::StripedRole).toBool());
    EXPECT_FALSE(preview.data(preview.index(2, 0), ImportDataPreviewModel::StripedRole).toBool());

    // Only the field varies between these calls; the id, column index and name are left blank
    // because the width does not need them here.
    const auto width = [](std::optional<ImportableField> f) { return ImportDataPreviewModel::columnWidth(FieldMapping { {}, 0, {}, f, false }); };
    EXPECT_EQ(width(std::nullopt), 100);
    EXPECT_EQ(width(Field::deadline), 140);
    EXPECT_EQ(width(Field::statementDay), 100);
    EXPECT_EQ(width(Field::isFixed), 150);
    EXPECT_EQ(width(Field::categoryName), 150);

    // Whether there are columns depends on the mapping and not on the rows: 120 rows without a
    // mapping have none, and a mapped header without rows has one.
    ImportDataPreviewModel none;
    none.setTable(budgets, {}, Kind::budget);
    EXPECT_FALSE(none.hasColumns());
    none.setTable(ImportTable { { QStringLiteral("Límite") }, {} },
        { FieldMapping { QUuid::createUuid(), 0, QStringLiteral("Límite"), Field::monthlyLimit, true } }, Kind::budget);
    EXPECT_TRUE(none.hasColumns());
    EXPECT_EQ(none.counterText(), QStringLiteral("0 de 0 filas"));
}

// A light check for marking preview cells, one row of the table for each rule. An unmapped column
// accepts its value, and so do the type and fixed fields here.
TEST_F(ImportMapping, PreviewValueChecks)
{
    struct Case {
        const char* value;
        std::optional<ImportableField> field;
        bool accepted;
    };
    // For amounts, a dollar sign, commas, a leading sign, an exponent and outer spaces pass, while
    // other symbols, words, parentheses and inner spaces do not. The empty text passes but three
    // spaces fail, so emptiness is judged before the spaces are removed; a trailing line break is
    // not removed with them. The date rows do not require a date that can be read: "abcdef" passes
    // as a deadline, while the five characters of "marzo" fail as a date.
    const Case cases[] = {
        { "$1,234.56", Field::amount, true },
        { "  -12.5  ", Field::amount, true },
        { "1e3", Field::amount, true },
        { "1,5", Field::amount, true },
        { "+7", Field::amount, true },
        { "10%", Field::amount, false },
        { "€12", Field::amount, false },
        { "12 MXN", Field::amount, false },
        { "3 pesos", Field::amount, false },
        { "(12.00)", Field::amount, false },
        { "1 234", Field::amount, false },
        { "   ", Field::amount, false },
        { "12\n", Field::amount, false },
        { "", Field::amount, true },
        { "01/02/26", Field::date, true },
        { "01/02", Field::date, false },
        { "marzo", Field::date, false },
        { "abcdef", Field::deadline, true },
        { "anything at all", Field::type, true },
        { "no", Field::isFixed, true },
        { "x", std::nullopt, true },
    };
    // The values are decoded as UTF-8 because the euro sign takes more than one byte. Each failure
    // prints its value, since the loop gives one line for the whole table.
    for (const Case& c : cases)
        EXPECT_EQ(ImportDataPreviewModel::validateValue(QString::fromUtf8(c.value), c.field), c.accepted) << c.value;
}

// The column page keeps no mapping of its own: an edit made on it is read back from the model, and
// its chips, footer, counts and preview are recomputed from there. The test removes the amount,
// switches the kind off and on, and maps the amount again.
TEST_F(ImportMapping, ColumnPageFollowsTheSharedMapping)
{
    UniversalAnalysisResult a = csvAnalysis(3, FileFormat::json);
    a.availableEntityTables[Kind::account] = table(accountHeaders, 2);
    ImportMappingModel model(QStringLiteral("f.json"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    ImportEntityDetailModel page;
    page.setMappingModel(&model);
    page.setActiveEntity(Kind::transaction);
    EXPECT_TRUE(page.showsChips());
    EXPECT_EQ(page.title(), QStringLiteral("Movimientos"));
    EXPECT_EQ(page.previewHeader(), QStringLiteral("Vista Previa (Movimientos)"));
    // One chip for each kind that has records, in import order, so accounts are chip 0 and
    // movements chip 1. The label carries the kind's record count.
    const QVariantList chips = page.chips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Cuentas (2)"));
    EXPECT_FALSE(chips[0].toMap().value(QStringLiteral("active")).toBool());
    EXPECT_TRUE(chips[1].toMap().value(QStringLiteral("active")).toBool());
    EXPECT_EQ(chips[1].toMap().value(QStringLiteral("mark")).toString(), QStringLiteral("check"));
    EXPECT_EQ(page.requiredFooter(), QStringLiteral("complete"));
    // One preview column for each mapped field: three now, and two once the amount is cleared
    // below.
    EXPECT_EQ(page.preview()->columnCount(), 3);

    // Clearing the amount on the page is the screen's state at once.
    page.unassign(Field(Field::amount).id());
    EXPECT_EQ(model.missingRequiredFields(Kind::transaction), QList<Field> { Field::amount });
    EXPECT_EQ(page.missingCountText(), QStringLiteral("Faltan 1"));
    EXPECT_EQ(page.requiredFooter(), QStringLiteral("warning"));
    EXPECT_EQ(page.chips()[1].toMap().value(QStringLiteral("mark")).toString(), QStringLiteral("warning"));
    EXPECT_EQ(page.preview()->columnCount(), 2);
    // The required rows follow the order title, amount, date, so row 1 is the amount. It stays in
    // the list without a column, so that the person can choose one.
    const QVariantMap amountRow = page.requiredRows()[1].toMap();
    EXPECT_FALSE(amountRow.value(QStringLiteral("assigned")).toBool());
    EXPECT_EQ(amountRow.value(QStringLiteral("buttonText")).toString(), QStringLiteral("Seleccionar columna..."));

    // Switched off: no count, no warning footer, no mark; the mapping stays.
    page.setIncluded(false);
    EXPECT_FALSE(model.isSelected(Kind::transaction));
    EXPECT_TRUE(page.missingCountText().isEmpty());
    EXPECT_TRUE(page.requiredFooter().isEmpty());
    EXPECT_TRUE(page.chips()[1].toMap().value(QStringLiteral("mark")).toString().isEmpty());
    page.setIncluded(true);

    // The page is given the field's id and a column index; index 2 is the header "Monto".
    page.assign(Field(Field::amount).id(), 2);
    EXPECT_TRUE(model.missingRequiredFields(Kind::transaction).isEmpty());
    const QVariantList choices = page.columnChoices();
    // A choice shows the header with the column's sample in parentheses, here the cell "Monto0" of
    // row 0.
    EXPECT_EQ(choices[2].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Monto (Monto0)"));
    EXPECT_EQ(page.requiredRows()[1].toMap().value(QStringLiteral("buttonText")).toString(), QStringLiteral("Monto"));
    // The kind's fields in their order, without the required ones.
    EXPECT_EQ(page.optionalFields().size(), Kind(Kind::transaction).availableFields().size() - 3);
    EXPECT_EQ(page.optionalFields().first(), Field::type);
    EXPECT_EQ(page.optionalRows()[0].toMap().value(QStringLiteral("buttonText")).toString(), QStringLiteral("Sin asignar"));

    page.setActiveEntityId(Kind(Kind::account).id());
    EXPECT_EQ(page.title(), QStringLiteral("Cuentas"));
    // The choices come from the active kind's own table, and the accounts table has four headers
    // where movements have three.
    EXPECT_EQ(page.columnChoices().size(), 4);
}

// The page asks about the date order only when the analysis found it ambiguous, and about positive
// amounts only when the analysis read them as charges; both questions belong to movements. The
// answers are written to the model's import settings, not kept on the page.
TEST_F(ImportMapping, ColumnPageAsksWhatTheAnalysisLeftOpen)
{
    UniversalAnalysisResult a = csvAnalysis(3);
    a.config.isDateAmbiguous = true;
    a.config.dateFormats = { QStringLiteral("MM/dd/yyyy") };
    a.config.alternativeDateFormats = { QStringLiteral("dd/MM/yyyy") };
    a.config.positiveIsCharge = true;
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    ImportEntityDetailModel page;
    page.setMappingModel(&model);
    // No kind was set on this page, yet it already asks what it asks for movements.
    EXPECT_TRUE(page.asksDateOrder());
    EXPECT_EQ(page.dateOrderPatterns(), (QStringList { QStringLiteral("MM/dd/yyyy"), QStringLiteral("dd/MM/yyyy") }));
    EXPECT_EQ(page.dateOrderIndex(), 0);
    page.setDateOrderIndex(1);
    // Choosing the second reading swaps the two lists in the settings, so the rejected pattern
    // remains as the alternative and can be chosen again. The index still says 1 afterwards: the
    // choices keep the order in which they were first offered, and do not follow the swap.
    EXPECT_EQ(model.importConfig().dateFormats, QStringList { QStringLiteral("dd/MM/yyyy") });
    EXPECT_EQ(model.importConfig().alternativeDateFormats, QStringList { QStringLiteral("MM/dd/yyyy") });
    EXPECT_EQ(page.dateOrderIndex(), 1);
    EXPECT_TRUE(page.asksPositiveIsCharge());
    page.setPositiveIsCharge(false);
    EXPECT_FALSE(model.importConfig().positiveIsCharge);
    // Neither is asked where it means nothing.
    page.setActiveEntity(Kind::category);
    EXPECT_FALSE(page.asksDateOrder());
    EXPECT_FALSE(page.asksPositiveIsCharge());

    ImportMappingModel plain(QStringLiteral("f.csv"), csvAnalysis(3));

    ServicesLookup::hand(plain, testing_support::importCrew());
    // The same page is moved to another model. Its kind is set again because it was left on
    // categories, where neither question would be asked whatever the model holds.
    page.setMappingModel(&plain);
    page.setActiveEntity(Kind::transaction);
    EXPECT_FALSE(page.asksDateOrder());
    EXPECT_FALSE(page.asksPositiveIsCharge());
}

// A charge column and a deposit column give the amount: "Monto" is not asked for, on the list
// nor on the column page; either side alone does too, and neither leaves it missing.
TEST_F(ImportMapping, AChargeAndDepositPairStandsForTheAmount)
{
    const ImportTable t = table({ QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Cargo"), QStringLiteral("Abono") }, 4);
    UniversalAnalysisResult a;
    a.headers = t.headers;
    a.dataRows = t.rows;
    a.availableEntityTables = { { Kind::transaction, t } };
    ImportMappingModel model(QStringLiteral("banco.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    const FileColumnInfo charges { 2, QStringLiteral("Cargo"), std::nullopt };
    const FileColumnInfo deposits { 3, QStringLiteral("Abono"), std::nullopt };
    // The sample is not needed to assign a column; the index and name are enough.
    model.assign(Kind::transaction, { 0, QStringLiteral("Fecha"), std::nullopt }, Field::date);
    model.assign(Kind::transaction, { 1, QStringLiteral("Concepto"), std::nullopt }, Field::title);
    // Clears whatever the detector did with "Cargo" and "Abono", so that the amount starts out
    // missing in all three of its forms.
    model.unassign(Kind::transaction, Field::amount);
    model.unassign(Kind::transaction, Field::debitAmount);
    model.unassign(Kind::transaction, Field::creditAmount);
    EXPECT_EQ(model.missingRequiredFields(Kind::transaction), QList<ImportableField> { Field::amount });
    EXPECT_FALSE(model.canImport());

    model.assign(Kind::transaction, charges, Field::debitAmount);
    model.assign(Kind::transaction, deposits, Field::creditAmount);
    EXPECT_TRUE(model.missingRequiredFields(Kind::transaction).isEmpty());
    EXPECT_TRUE(model.canImport());
    ImportEntityDetailModel page;
    page.setMappingModel(&model);
    EXPECT_EQ(page.requiredFooter(), QStringLiteral("complete"));
    EXPECT_TRUE(page.missingCountText().isEmpty());
    // The page's rows say the same as its footer: the amount is not needed, nor flagged.
    const auto amountRow = [&page] {
        for (const QVariant& row : page.requiredRows())
            if (row.toMap().value(QStringLiteral("id")) == Field(Field::amount).id())
                return row.toMap();
        return QVariantMap {};
    };
    // An empty map would read false here as well; the button text checked next is what proves that
    // the row is there.
    EXPECT_FALSE(amountRow().value(QStringLiteral("required")).toBool());
    EXPECT_EQ(amountRow().value(QStringLiteral("buttonText")).toString(), QStringLiteral("No se necesita"));
    // Without the title, one field is flagged and one is counted.
    model.unassign(Kind::transaction, Field::title);
    // Counts the rows that are required and have no column. The amount has none either, but it is
    // not required while the pair stands for it, so only the title adds to the sum.
    int flagged = 0;
    for (const QVariant& row : page.requiredRows())
        flagged += row.toMap().value(QStringLiteral("required")).toBool() && !row.toMap().value(QStringLiteral("assigned")).toBool();
    EXPECT_EQ(flagged, 1);
    EXPECT_EQ(page.missingCountText(), QStringLiteral("Faltan 1"));
    model.assign(Kind::transaction, { 1, QStringLiteral("Concepto"), std::nullopt }, Field::title);

    // Leaves the charge column alone, which is enough for the import to go ahead.
    model.unassign(Kind::transaction, Field::creditAmount);
    EXPECT_TRUE(model.canImport());
    // Other kinds keep their own amounts.
    EXPECT_EQ(Kind(Kind::objective).missingRequiredFields({ Field::title, Field::debitAmount }),
        QList<ImportableField> { Field::targetAmount });
}

// The account a movements file goes into: the stored accounts then "Crear cuenta"; a card
// account reads positive amounts as charges; a new account needs its name.
TEST_F(ImportMapping, TheFileGoesIntoThePickedAccount)
{
    ImportMappingModel model(QStringLiteral("f.csv"), csvAnalysis(3));
    ServicesLookup::hand(model, testing_support::importCrew());
    const QUuid debit = QUuid::createUuid();
    const QUuid card = QUuid::createUuid();
    // A reference to the picker the model itself uses, so each choice made through it shows in the
    // model's settings and in canImport without a further call.
    ImportAccountPicker& picker = *model.accountPicker();
    picker.setAccounts({ { debit, QStringLiteral("Nómina"), AccountType::debit }, { card, QStringLiteral("Oro"), AccountType::credit } });
    EXPECT_TRUE(model.asksAccount());
    // The entry that creates an account follows the stored ones, so with two accounts it is index
    // 2.
    EXPECT_EQ(picker.options(), (QStringList { QStringLiteral("Nómina"), QStringLiteral("Oro"), QStringLiteral("Crear cuenta") }));
    // Nothing is chosen until the person picks.
    EXPECT_EQ(picker.index(), -1);
    // The mapping is complete; what holds the import back is that the accounts are known and none
    // has been chosen.
    EXPECT_FALSE(model.canImport());
    ImportBatch batch;
    model.applyAccount(batch);
    // Applying without a choice leaves the batch as it was, with neither an account nor a name for
    // a new one.
    EXPECT_FALSE(batch.accountID || batch.newAccountName);
    picker.setIndex(0);
    EXPECT_TRUE(model.canImport());
    EXPECT_FALSE(model.importConfig().positiveIsCharge);
    model.applyAccount(batch);
    EXPECT_EQ(batch.accountID, debit);

    picker.setIndex(1);
    EXPECT_TRUE(model.importConfig().positiveIsCharge);
    // The batch is emptied before each use, so that an account from the previous choice cannot
    // pass for the result of this one.
    batch = {};
    model.applyAccount(batch);
    EXPECT_EQ(batch.accountID, card);

    picker.setIndex(2);
    EXPECT_TRUE(picker.createsAccount());
    // Until it is said to be a card, a new account reads positive amounts as money in, even right
    // after a credit account was chosen.
    EXPECT_FALSE(model.importConfig().positiveIsCharge);
    // A name of spaces alone counts as no name. The next name shows why: outer spaces are trimmed
    // before the name reaches the batch.
    picker.setNewAccountName(QStringLiteral("  "));
    EXPECT_FALSE(model.canImport());
    picker.setNewAccountName(QStringLiteral(" Visa "));
    picker.setNewAccountIsCard(true);
    EXPECT_TRUE(model.canImport());
    EXPECT_TRUE(model.importConfig().positiveIsCharge);
    batch = {};
    model.applyAccount(batch);
    // A batch carries either the id of a stored account or the name and type of a new one, not
    // both.
    EXPECT_FALSE(batch.accountID);
    EXPECT_EQ(batch.newAccountName, QStringLiteral("Visa"));
    EXPECT_EQ(batch.newAccountType, AccountType::credit);

    // Out of range changes nothing; without movements selected no account is given.
    picker.setIndex(7);
    EXPECT_EQ(picker.index(), 2);
    model.setSelected(Kind::transaction, false);
    batch = {};
    model.applyAccount(batch);
    EXPECT_FALSE(batch.accountID || batch.newAccountName);
}

// Amounts that are all positive with nothing to tell their direction: asked as a question,
// charges until answered, and the answer holds whatever account is picked.
TEST_F(ImportMapping, AllPositiveAmountsAreAskedAbout)
{
    UniversalAnalysisResult a = csvAnalysis(3);
    // Set by hand because the cells made by the helper are texts without a sign, and no analysis
    // runs in this test.
    a.config.amountsMostlyPositive = true;
    a.config.asksAmountDirection = true;
    a.config.positiveIsCharge = true;
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    model.accountPicker()->setAccounts({ { QUuid::createUuid(), QStringLiteral("Oro"), AccountType::credit } });
    EXPECT_TRUE(model.asksAmountDirection());
    EXPECT_EQ(model.amountDirectionQuestion(), QStringLiteral("¿Los montos positivos de este archivo son cargos o abonos?"));
    EXPECT_TRUE(model.amountsAreCharges());
    model.setAmountsAreCharges(false);
    EXPECT_FALSE(model.importConfig().positiveIsCharge);
    // There is one stored account, so index 1 is "Crear cuenta". The choice arrives after an
    // answer was given and must not change it.
    model.accountPicker()->setIndex(1);
    EXPECT_FALSE(model.amountsAreCharges());
    model.setAmountsAreCharges(true);
    EXPECT_TRUE(model.importConfig().positiveIsCharge);

    ImportMappingModel signedFile(QStringLiteral("g.csv"), csvAnalysis(3));

    ServicesLookup::hand(signedFile, testing_support::importCrew());
    EXPECT_FALSE(signedFile.asksAmountDirection());
}

// Until the person answers, the direction question's answer is the chosen account's on both
// roads, and follows the account picked: a card's positive amounts are charges; a debit, cash or
// digital account's are money in, unless the file names a card. Once "Abonos" is clicked it stays
// whatever account is picked, and each example column shows the sign it will store.
TEST_F(ImportMapping, TheDirectionFollowsTheChosenAccountUntilItIsAnswered)
{
    const QString file = home.path() + QStringLiteral("/nomina.csv");
    const QString cardFile = home.path() + QStringLiteral("/tarjeta.csv");
    // Both files hold the same two payments; the second has one more column, whose header names a
    // card. Each QFile goes out of scope at the end of its turn, which closes it and writes its
    // contents out before the files are analysed.
    for (const auto& [path, header] : { std::pair { file, "Date,Description,Amount" }, std::pair { cardFile, "Date,Description,Card Number,Amount" } }) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(header);
        out.write(path == file ? "\n2026-04-03,PAYROLL ACME,1200.00\n2026-04-17,SALARY BONUS,300.00\n"
                               : "\n2026-04-03,PAYROLL ACME,4111,1200.00\n2026-04-17,SALARY BONUS,4111,300.00\n");
    }
    AppSettings settings;
    auto container = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    // The name is also the key used to find the account in each picker. The first flag is the
    // answer expected for the plain file and the second for the file that names a card, where
    // every type expects charges.
    const struct {
        const char* name;
        AccountType type;
        bool charges;
        // Into the file whose header names a card.
        bool cardFileCharges;
    } accounts[] {
        { "Gastos Casa", AccountType::debit, false, true },
        { "Efectivo", AccountType::cash, false, true },
        { "Ahorro", AccountType::digital, false, true },
        { "Oro", AccountType::credit, true, true },
    };
    QList<ImportAccountChoice> choices;
    for (const auto& a : accounts) {
        auto* account = container->mainContext().make<FinanceAccount>(QString::fromUtf8(a.name), a.type);
        account->currencyCode = QStringLiteral("USD");
        choices.append({ account->id, account->name, a.type, QStringLiteral("USD") });
    }
    // The review model is given the container and not the list of choices, so the accounts have to
    // be stored before it is built.
    ASSERT_TRUE(container->mainContext().save());
    const QString date = QStringLiteral("PAYROLL ACME · 3 abr 2026 · ");
    // The sign is followed by U+2060, a character without width that forbids a line break, so the
    // sign stays with its amount. The deposit has no sign and needs none.
    const QString charge = date + Currency::format(-1200, QStringLiteral("USD")).replace(u'-', QStringLiteral("-\u2060"));
    const QString deposit = date + Currency::format(1200, QStringLiteral("USD"));

    for (const QString& path : { file, cardFile }) {
        SCOPED_TRACE(path.toStdString());
        // The same file by both roads: analysed and then mapped, or processed in one step and then
        // reviewed. The checks below put the same questions to both.
        ImportMappingModel mapped(path, ImportPipeline(testing_support::importCrew()).analyzeFile(path));
        ServicesLookup::hand(mapped, testing_support::importCrew());
        mapped.accountPicker()->setAccounts(choices);
        ImportReviewViewModel onboarding(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *container, settings, testing_support::importCrew());
        ServicesLookup::hand(onboarding, testing_support::importCrew());
        ASSERT_TRUE(mapped.asksAmountDirection());
        ASSERT_TRUE(onboarding.asksAmountDirection());
        for (const auto& a : accounts) {
            SCOPED_TRACE(a.name);
            const bool charges = path == file ? a.charges : a.cardFileCharges;
            // The position is looked up by name in each picker, because one list is set by hand
            // and the other comes from the store, and the two need not share an order.
            mapped.accountPicker()->setIndex(int(mapped.accountPicker()->options().indexOf(QString::fromUtf8(a.name))));
            onboarding.accountPicker()->setIndex(int(onboarding.accountPicker()->options().indexOf(QString::fromUtf8(a.name))));
            EXPECT_EQ(mapped.amountsAreCharges(), charges);
            EXPECT_EQ(mapped.importConfig().positiveIsCharge, charges);
            EXPECT_EQ(onboarding.amountsAreCharges(), charges);
        }
        // The steps that follow need an answer that differs from the account's own. They run once,
        // on the plain file, where a card and a cash account give opposite answers.
        if (path != file)
            continue;
        // On the card, "Abonos" clicked: it stays on a cash account, and each column keeps its sign.
        mapped.accountPicker()->setIndex(int(mapped.accountPicker()->options().indexOf(QStringLiteral("Oro"))));
        onboarding.accountPicker()->setIndex(int(onboarding.accountPicker()->options().indexOf(QStringLiteral("Oro"))));
        mapped.setAmountsAreCharges(false);
        onboarding.setAmountsAreCharges(false);
        // The two lists show what each answer would store, whichever is chosen: with deposits
        // chosen, the charge example still has its minus sign.
        EXPECT_EQ(mapped.chargeExamples().value(0), charge);
        EXPECT_EQ(mapped.depositExamples().value(0), deposit);
        EXPECT_EQ(onboarding.chargeExamples().value(0), charge);
        EXPECT_EQ(onboarding.depositExamples().value(0), deposit);
        // Cash would answer deposits by itself too; what this adds is that changing the account
        // disturbs neither the answer nor the signs in the examples.
        mapped.accountPicker()->setIndex(int(mapped.accountPicker()->options().indexOf(QStringLiteral("Efectivo"))));
        onboarding.accountPicker()->setIndex(int(onboarding.accountPicker()->options().indexOf(QStringLiteral("Efectivo"))));
        EXPECT_FALSE(mapped.amountsAreCharges());
        EXPECT_FALSE(onboarding.amountsAreCharges());
        EXPECT_EQ(mapped.chargeExamples().value(0), charge);
        EXPECT_EQ(mapped.depositExamples().value(0), deposit);
        EXPECT_EQ(onboarding.chargeExamples().value(0), charge);
        EXPECT_EQ(onboarding.depositExamples().value(0), deposit);
    }
}

// The direction question of a real file writes out two of its rows under each answer, as the
// validator reads them under that answer.
TEST_F(ImportMapping, TheDirectionQuestionWritesOutTwoRowsUnderEachAnswer)
{
    const QString file = testing_support::fixturePath(QStringLiteral("import/mx-card-signed-padded.csv"));
    ImportMappingModel model(file, ImportPipeline(testing_support::importCrew()).analyzeFile(file));
    ServicesLookup::hand(model, testing_support::importCrew());
    ASSERT_TRUE(model.asksAmountDirection());
    EXPECT_TRUE(model.amountsAreCharges());
    // Both lists hold the same two rows of the file in the same order, and differ only in the
    // sign. The minus is followed by the zero-width joiner here as well.
    EXPECT_EQ(model.chargeExamples(), (QStringList { QStringLiteral("SUPERMERCADO LA COMER · 3 mar 2024 · -\u2060$845.30"),
                                          QStringLiteral("CINEPOLIS PERISUR · 7 mar 2024 · -\u2060$198.00") }));
    EXPECT_EQ(model.depositExamples(), (QStringList { QStringLiteral("SUPERMERCADO LA COMER · 3 mar 2024 · $845.30"),
                                           QStringLiteral("CINEPOLIS PERISUR · 7 mar 2024 · $198.00") }));
    model.setAmountsAreCharges(false);
    // The answer was changed just before; the list of charges must still have its two rows and
    // still show them as charges.
    EXPECT_EQ(model.chargeExamples().size(), 2) << "the examples do not follow the answer";
    EXPECT_TRUE(model.chargeExamples().first().endsWith(QStringLiteral("-\u2060$845.30")));
}

// The direction question's rows are read on the days the date order the person answers reads,
// and the page hears of it; on both roads each row keeps its amount's sign with the amount
// where the line wraps, and shows it in the chosen account's currency.
TEST_F(ImportMapping, TheDirectionQuestionsRowsFollowTheDateOrderAndTheAccountAndKeepTheirSigns)
{
    const QString file = home.path() + QStringLiteral("/tarjeta.csv");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Both dates can be read in either order: 02/01/2026 is 2 January or 1 February. The block
        // around the file closes it before it is analysed.
        out.write("Fecha,Descripcion,Monto\n02/01/2026,APPLE STORE,899.00\n03/01/2026,SU PAGO GRACIAS,-2000.00\n");
    }
    // No line of `lines` breaks between an amount's sign and its last digit.
    const auto expectSignsKept = [](const QStringList& lines) {
        for (const QString& line : lines) {
            // The last hyphen in the line is taken as the sign, since the amount is written last
            // and a description could have hyphens of its own. A line without any is a deposit and
            // has nothing to keep together.
            const qsizetype sign = line.lastIndexOf(QLatin1Char('-'));
            if (sign < 0)
                continue;
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
            // Checks each position after the sign up to the last character. The end of the text is
            // left out, as a boundary there is no break inside the amount.
            for (qsizetype at = sign + 1; at < line.size(); ++at) {
                breaks.setPosition(at);
                EXPECT_FALSE(breaks.isAtBoundary()) << line.toStdString() << " breaks at " << at;
            }
        }
    };
    ImportMappingModel model(file, ImportPipeline(testing_support::importCrew()).analyzeFile(file));
    ServicesLookup::hand(model, testing_support::importCrew());
    ASSERT_TRUE(model.asksDateOrder());
    ASSERT_TRUE(model.asksAmountDirection());
    ASSERT_EQ(model.dateOrderIndex(), 0);
    EXPECT_TRUE(model.chargeExamples().value(0).startsWith(QStringLiteral("APPLE STORE · 2 ene 2026 · -")))
        << model.chargeExamples().value(0).toStdString();
    expectSignsKept(model.chargeExamples() + model.depositExamples());
    const QMetaObject& meta = *model.metaObject();
    // The signals are found through the properties themselves, so the test listens to what a page
    // bound to them would hear. The spies must exist before the order changes, or the signal would
    // be missed.
    QSignalSpy charges(&model, meta.property(meta.indexOfProperty("chargeExamples")).notifySignal());
    QSignalSpy deposits(&model, meta.property(meta.indexOfProperty("depositExamples")).notifySignal());
    model.setDateOrderIndex(1);
    // At least one signal, not exactly one: a repeated notice does no harm, but none would leave
    // old days on the page.
    EXPECT_GE(charges.count(), 1) << "the page still shows the days first read";
    EXPECT_GE(deposits.count(), 1);
    EXPECT_TRUE(model.chargeExamples().value(0).startsWith(QStringLiteral("APPLE STORE · 1 feb 2026 · -")))
        << model.chargeExamples().value(0).toStdString();
    EXPECT_TRUE(model.depositExamples().value(0).startsWith(QStringLiteral("APPLE STORE · 1 feb 2026 · $")))
        << model.depositExamples().value(0).toStdString();
    // Currency and number are joined by U+00A0, a space where no line may break. The examples are
    // compared by their ending, so the same text serves for charges, whose sign comes before the
    // currency, and for deposits.
    const QString inEuros = QStringLiteral("EUR\u00A0899.00");
    model.accountPicker()->setAccounts({ ImportAccountChoice { QUuid::createUuid(), QStringLiteral("Cuenta Euro"), AccountType::debit,
        QStringLiteral("EUR") } });
    // Forgets the signals of the date order, so that the count below comes from choosing the
    // account alone.
    charges.clear();
    model.accountPicker()->setIndex(0);
    EXPECT_GE(charges.count(), 1);
    EXPECT_TRUE(model.chargeExamples().value(0).endsWith(inEuros)) << model.chargeExamples().value(0).toStdString();
    expectSignsKept(model.chargeExamples());

    // From here the review road is checked on the same file, with a euro account that it reads
    // from the store.
    AppSettings settings;
    auto container = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    auto* euros = container->mainContext().make<FinanceAccount>(QStringLiteral("Cuenta Euro"), AccountType::debit);
    euros->currencyCode = QStringLiteral("EUR");
    ASSERT_TRUE(container->mainContext().save());
    ImportReviewViewModel review(ImportPipeline(testing_support::importCrew()).process(file, {}), file, *container, settings, testing_support::importCrew());
    ASSERT_TRUE(review.asksAmountDirection());
    ASSERT_FALSE(review.chargeExamples().isEmpty());
    expectSignsKept(review.chargeExamples() + review.depositExamples());
    QSignalSpy reviewed(&review, review.metaObject()->property(review.metaObject()->indexOfProperty("chargeExamples")).notifySignal());
    review.accountPicker()->setIndex(int(review.accountPicker()->options().indexOf(QStringLiteral("Cuenta Euro"))));
    EXPECT_GE(reviewed.count(), 1);
    EXPECT_TRUE(review.chargeExamples().value(0).endsWith(inEuros)) << review.chargeExamples().value(0).toStdString();
    EXPECT_TRUE(review.depositExamples().value(0).endsWith(inEuros)) << review.depositExamples().value(0).toStdString();
}

// The date order choice shows each reading by the column's first two dates written out.
TEST_F(ImportMapping, EachDateReadingShowsTwoDatesWrittenOut)
{
    // No generated rows: their cells could not be read as dates, so the test puts its own rows in
    // both the analysis and the table.
    UniversalAnalysisResult a = csvAnalysis(0);
    const ImportTable t { movementHeaders,
        { { QStringLiteral("05/03/2024"), QStringLiteral("Súper"), QStringLiteral("-10") },
            { QStringLiteral("09/03/2024"), QStringLiteral("Gas"), QStringLiteral("-20") },
            { QStringLiteral("11/03/2024"), QStringLiteral("Cine"), QStringLiteral("-30") } } };
    a.dataRows = t.rows;
    a.availableEntityTables = { { Kind::transaction, t } };
    a.config.isDateAmbiguous = true;
    a.config.dateFormats = { QStringLiteral("dd/MM/yyyy") };
    a.config.alternativeDateFormats = { QStringLiteral("MM/dd/yyyy") };
    ImportMappingModel model(QStringLiteral("f.csv"), a);
    ServicesLookup::hand(model, testing_support::importCrew());
    ImportEntityDetailModel page;
    page.setMappingModel(&model);
    const QVariantList options = page.dateOrderOptions();
    ASSERT_EQ(options.size(), 2);
    // Two of the three dates are written out; 11/03/2024 is not needed.
    EXPECT_EQ(options[0].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("5 mar 2024, 9 mar 2024"));
    // Month first, 05/03 becomes 3 May and 09/03 becomes 3 September. Only the start is compared,
    // so how the month's short name ends is left open.
    EXPECT_TRUE(options[1].toMap().value(QStringLiteral("text")).toString().startsWith(QStringLiteral("3 may 2024, 3 sep")))
        << options[1].toMap().value(QStringLiteral("text")).toString().toStdString();
}

// The date order is asked on the main page too, with one verdict for both pages, and each
// reading shows two different dates of the file: a repeated day and one that reads the same
// either way are passed over.
TEST_F(ImportMapping, TheDateOrderIsAskedOnTheMainPageWithTwoDifferentDates)
{
    struct Case {
        QStringList cells;
        QString dayFirst;
        QString monthFirst;
    };
    const Case cases[] = {
        { { "05/03/2024", "05/03/2024", "07/03/2024" }, "5 mar 2024, 7 mar 2024", "3 may 2024, 3 jul 2024" },
        { { "03/03/2024", "03/03/2024", "04/03/2024", "04/03/2024", "06/03/2024" }, "4 mar 2024, 6 mar 2024", "3 abr 2024, 3 jun 2024" },
        // Only days that read the same either way: those are shown.
        { { "03/03/2024", "03/03/2024", "04/04/2024" }, "3 mar 2024, 4 abr 2024", "3 mar 2024, 4 abr 2024" },
    };
    for (const Case& c : cases) {
        UniversalAnalysisResult a = csvAnalysis(0);
        ImportRows rows;
        for (const QString& cell : c.cells)
            rows.append({ cell, QStringLiteral("Súper"), QStringLiteral("-10") });
        a.dataRows = rows;
        a.availableEntityTables = { { Kind::transaction, ImportTable { movementHeaders, rows } } };
        a.config.isDateAmbiguous = true;
        a.config.dateFormats = { QStringLiteral("dd/MM/yyyy") };
        a.config.alternativeDateFormats = { QStringLiteral("MM/dd/yyyy") };
        ImportMappingModel model(QStringLiteral("f.csv"), a);
        ServicesLookup::hand(model, testing_support::importCrew());
        ASSERT_TRUE(model.asksDateOrder());
        const QVariantList options = model.dateOrderOptions();
        ASSERT_EQ(options.size(), 2);
        EXPECT_EQ(options[0].toMap().value(QStringLiteral("text")).toString(), c.dayFirst) << c.cells.join(' ').toStdString();
        EXPECT_EQ(options[1].toMap().value(QStringLiteral("text")).toString(), c.monthFirst) << c.cells.join(' ').toStdString();
        // The name ends in the option's index, so each choice on the main page can be found by its
        // own name.
        EXPECT_EQ(options[1].toMap().value(QStringLiteral("objectName")).toString(), QStringLiteral("importMainDateOrder_1"));

        // Chosen on the main page, the column page reads it, and back.
        ImportEntityDetailModel page;
        page.setMappingModel(&model);
        // The index is set once on each side and read on the other, which would fail if either
        // page kept a copy of the answer.
        model.setDateOrderIndex(1);
        EXPECT_EQ(model.importConfig().dateFormats, QStringList { QStringLiteral("MM/dd/yyyy") });
        EXPECT_EQ(page.dateOrderIndex(), 1);
        page.setDateOrderIndex(0);
        EXPECT_EQ(model.dateOrderIndex(), 0);
    }
    EXPECT_FALSE(ImportMappingModel(QStringLiteral("g.csv"), csvAnalysis(3)).asksDateOrder());
}

// Each file layout notes the account it went into last; the notes stay bounded by forgetting
// the layouts used longest ago, whatever an older file held.
TEST_F(ImportMapping, TheMostRecentLayoutsKeepTheirAccount)
{
    AppSettings settings;
    const QUuid older = QUuid::createUuid();
    // Notes of the older form, the account's text alone, far past the bound.
    QVariantMap notes;
    // Three times the bound, so the first new note has to remove far more than one entry to come
    // back within it.
    for (int i = 0; i < 3 * int(ImportAccountPicker::maxRememberedLayouts); ++i)
        notes.insert(ImportAccountPicker::layoutKey({ QStringLiteral("old %1").arg(i) }), older.toString(QUuid::WithoutBraces));
    settings.setImportAccountsByLayout(notes);
    const QString oldKey = ImportAccountPicker::layoutKey({ QStringLiteral("old 7") });
    EXPECT_EQ(ImportAccountPicker::rememberedAccount(settings, oldKey), older) << "an older note is still read";

    QList<QUuid> accounts;
    const auto key = [](int i) { return ImportAccountPicker::layoutKey({ QStringLiteral("Fecha"), QStringLiteral("Monto %1").arg(i) }); };
    for (int i = 0; i < int(ImportAccountPicker::maxRememberedLayouts) + 50; ++i) {
        accounts.append(QUuid::createUuid());
        // Once a note is added the total is checked on every turn, so the bound must hold from the
        // first call and not just when the loop ends.
        ImportAccountPicker::remember(settings, key(i), accounts.back());
        EXPECT_LE(settings.importAccountsByLayout().size(), ImportAccountPicker::maxRememberedLayouts);
        // The first layout is used again now and then: it stays the most recent of them.
        if (i % 40 == 39)
            ImportAccountPicker::remember(settings, key(0), accounts.front());
    }
    EXPECT_EQ(settings.importAccountsByLayout().size(), ImportAccountPicker::maxRememberedLayouts);
    EXPECT_FALSE(ImportAccountPicker::rememberedAccount(settings, oldKey)) << "the older notes went first";
    EXPECT_EQ(ImportAccountPicker::rememberedAccount(settings, key(0)), accounts.front());
    // With a bound of N the loop notes N + 50 layouts. Layout 0 keeps one place because it was
    // used again, which leaves N - 1 for the latest: 51 to N + 49. So 1 and 50 are gone and 52 is
    // kept.
    EXPECT_FALSE(ImportAccountPicker::rememberedAccount(settings, key(1)));
    EXPECT_FALSE(ImportAccountPicker::rememberedAccount(settings, key(50)));
    EXPECT_EQ(ImportAccountPicker::rememberedAccount(settings, key(52)), accounts[52]);
    // Index 249 exists only if the loop makes at least 250 accounts, so the bound has to be 200 or
    // more; a lower one would need other numbers here.
    EXPECT_EQ(ImportAccountPicker::rememberedAccount(settings, key(249)), accounts[249]);
    // Noted again, a layout takes its new account.
    ImportAccountPicker::remember(settings, key(52), accounts[3]);
    EXPECT_EQ(ImportAccountPicker::rememberedAccount(settings, key(52)), accounts[3]);
    EXPECT_EQ(settings.importAccountsByLayout().size(), ImportAccountPicker::maxRememberedLayouts);
}
