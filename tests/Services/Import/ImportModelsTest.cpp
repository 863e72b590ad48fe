/*
 * Pins the import's small value types without reading a file: shared text blocks, entity types,
 * fields, raw-value enumerations, config defaults, identities and error texts. Expected Spanish
 * strings, counts and orders are written out here, so a reworded label or an added entity type or
 * field must be matched in these tests. Conversions from raw values are checked both ways: a known
 * value gives its case back, and an unknown one gives no value. The text-block test alone leans on
 * the shared fixture, which tells which texts share memory and changes them in place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QSet>

#include "Services/Import/ImportRowsFixture.h"
#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Models/TextBlocks.h"

namespace {

using F = ImportableField;
using E = ImportEntityType;
using import_fixture::blockOf;

// Texts made one after another share a few blocks, a long one gets its own; each keeps its
// characters and its null once the blocks object and its neighbours are gone, and a change to
// one, with the others held or as its block's last holder, leaves every other as it was.
TEST(TextBlocksTest, TextsShareBlocksOutliveThemAndChangeAlone)
{
    // Text 700 is five characters longer than TextBlocks::largest, so it is the one that cannot go
    // into a shared block. The rest are short, such as "texto 12 ñ".
    const auto expected = [](int i) {
        return i == 700 ? QString(TextBlocks::largest + 5, QLatin1Char('L')) : QStringLiteral("texto %1 ñ").arg(i);
    };
    // Hands back the texts alone: the TextBlocks object dies on return, so whatever the caller
    // reads has outlived it.
    const auto make = [&] {
        TextBlocks blocks;
        QStringList texts;
        for (int i = 0; i < 2000; ++i) {
            const QString text = expected(i);
            // Every third text goes through copy() and the others through make(), so both ways of
            // filling are mixed in one run. The callback writes the characters and no null, so the
            // null checked below has to come from the blocks.
            texts.append(i % 3 == 0 ? blocks.copy(text) : blocks.make(text.size(), [&](QChar* out) { std::copy(text.cbegin(), text.cend(), out); }));
        }
        return texts;
    };
    {
        const QStringList texts = make();
        QSet<const void*> blocks;
        for (int i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(texts[i], expected(i)) << i;
            // Index size() is one past the last character, where a reader of utf16() expects the
            // terminator.
            ASSERT_EQ(texts[i].utf16()[texts[i].size()], u'\0') << i;
            blocks.insert(blockOf(texts[i]));
        }
        // The bound covers the long text's own block too; texts that each had their own memory
        // would give 2000 addresses.
        EXPECT_LE(blocks.size(), 12) << "texts made in memory of their own";
        EXPECT_NE(blockOf(texts[700]), blockOf(texts[699]));
        EXPECT_NE(blockOf(texts[700]), blockOf(texts[701]));
    }
    TextBlocks blocks;
    // copy() keeps a null text apart from an empty one: isEmpty() is true for both, isNull() for
    // the first alone.
    EXPECT_TRUE(blocks.copy(QString()).isNull());
    const QString empty = blocks.copy(QLatin1String(""));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());

    QStringList all;
    for (int i = 0; i < 2000; ++i)
        all.append(expected(i));
    // The picks are a copied text (0), made ones at the start, middle and end (1, 500, 1999) and
    // the long one (700). With eight changes, each run with the others held and released, make()
    // is called 80 times.
    import_fixture::expectEachChangesAlone(make, all, { 0, 1, 500, 700, 1999 });
}

TEST(ImportEntityTypeTest, RawValuesIconsAndExactConversion)
{
    const QStringList raws { "Movimientos", "Cuentas", "Categorías", "Objetivos", "Presupuestos", "Gastos Variables" };
    const QStringList icons { "arrow.left.arrow.right", "creditcard", "tag", "target", "chart.pie",
        "questionmark.circle" };
    const auto cases = E::allCases();
    // Stops the test here if the count differs, because the loop uses the case's position as an
    // index into both lists.
    ASSERT_EQ(cases.size(), 6);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].rawValue(), raws[i]);
        EXPECT_EQ(cases[i].id(), raws[i]);
        EXPECT_EQ(cases[i].icon(), icons[i]);
        EXPECT_EQ(E::fromRawValue(raws[i]), cases[i]);
    }
    // The match is exact: neither a lower-case first letter nor a trailing space is forgiven.
    EXPECT_FALSE(E::fromRawValue("movimientos"));
    EXPECT_FALSE(E::fromRawValue("Movimientos "));
}

TEST(ImportEntityTypeTest, RequiredFieldsAreAvailableAndEveryFieldIsOffered)
{
    QSet<F> offered;
    for (E type : E::allCases()) {
        const auto available = type.availableFields();
        for (F field : type.requiredFields())
            EXPECT_TRUE(available.contains(field)) << type.rawValue().toStdString();
        for (F field : available)
            offered.insert(field);
    }
    // The set is the union over the entity types, so a field that none of them offers leaves it
    // short of caseCount.
    EXPECT_EQ(offered.size(), F::caseCount);
    EXPECT_EQ(E(E::transaction).requiredFields(), (QList<F> { F::title, F::amount, F::date }));
    EXPECT_EQ(E(E::budget).requiredFields(), (QList<F> { F::monthlyLimit }));
    EXPECT_EQ(E(E::account).availableFields().first(), F::accountName);
}

TEST(ImportableFieldTest, ClassificationAndRawValues)
{
    const auto fields = F::allCases();
    ASSERT_EQ(fields.size(), 25);
    int numeric = 0;
    int dates = 0;
    int booleans = 0;
    for (F field : fields) {
        // Each bool adds 0 or 1. The groups take 12, 2 and 1 of the 25 fields, so at least 10
        // belong to none of them.
        numeric += field.isNumeric();
        dates += field.isDate();
        booleans += field.isBoolean();
        EXPECT_EQ(F::fromRawValue(field.rawValue()), field);
    }
    EXPECT_EQ(numeric, 12);
    EXPECT_EQ(dates, 2);
    EXPECT_EQ(booleans, 1);
    EXPECT_TRUE(F(F::isFixed).isBoolean());
    EXPECT_TRUE(F(F::deadline).isDate());
    EXPECT_TRUE(F(F::statementDay).isNumeric());
    // The raw value puts Ingreso first, while the name displayed for a transaction puts Gasto
    // first. A displayed name therefore cannot stand in for the raw value.
    EXPECT_EQ(F::fromRawValue("Tipo (Ingreso/Gasto)"), F(F::type));
    EXPECT_FALSE(F::fromRawValue("Tipo (Gasto/Ingreso)"));
    EXPECT_FALSE(F::fromRawValue("Descripción"));
    EXPECT_TRUE(F(F::debitAmount).isNumeric() && F(F::creditAmount).isNumeric());
}

TEST(ImportableFieldTest, DisplayNamesAndHintsDependOnEntityType)
{
    struct Case {
        F field;
        E entity;
        const char* name;
    };
    // Pairs one field with several entity types: title has three names here, and accountName is
    // "Cuenta" for a category but "Nombre de la Cuenta" for an account.
    const Case cases[] {
        { F::title, E::objective, "Nombre del Objetivo" },
        { F::title, E::variableExpense, "Nombre del Gasto" },
        { F::title, E::account, "Descripción" },
        { F::accountName, E::transaction, "Cuenta de Origen" },
        { F::accountName, E::account, "Nombre de la Cuenta" },
        { F::accountName, E::category, "Cuenta" },
        { F::categoryName, E::category, "Nombre de la Categoría" },
        { F::categoryName, E::budget, "Categoría" },
        { F::type, E::transaction, "Tipo (Gasto/Ingreso)" },
        { F::isFixed, E::transaction, "Gasto Fijo" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.field.displayName(c.entity), QString::fromUtf8(c.name)) << c.name;

    for (E type : E::allCases())
        EXPECT_EQ(F(F::statementDay).helperHint(type), QStringLiteral("Día del mes (1-31)"));
    EXPECT_FALSE(F(F::title).helperHint(E::transaction));
    EXPECT_EQ(F(F::monthlyLimit).helperHint(E::budget), QStringLiteral("Presupuesto máximo asignado al mes"));
}

TEST(ImportValuesTest, EnumerationsRefuseUnknownRawValues)
{
    EXPECT_FALSE(ImportConfidence::fromRawValue(4));
    EXPECT_FALSE(ImportConfidence::fromRawValue(-1));
    EXPECT_EQ(ImportConfidence::fromRawValue(2), ImportConfidence(ImportConfidence::high));
    EXPECT_LT(ImportConfidence(ImportConfidence::medium), ImportConfidence(ImportConfidence::certain));
    EXPECT_FALSE(FileFormat::fromRawValue("CSV"));
    EXPECT_EQ(FileFormat::fromRawValue("xml"), FileFormat(FileFormat::xml));
    EXPECT_FALSE(DuplicateStatus::fromRawValue("duplicate"));
    EXPECT_EQ(DuplicateStatus::fromRawValue("potentialDuplicate"), DuplicateStatus(DuplicateStatus::potentialDuplicate));
    EXPECT_FALSE(ImportIssueSeverity::fromRawValue("Error"));
}

TEST(ImportValuesTest, DefaultsAndIdentities)
{
    const ImportConfig config;
    EXPECT_EQ(config.fileFormat, FileFormat::csv);
    EXPECT_FALSE(config.expectedDelimiter);
    EXPECT_TRUE(config.dateFormats.isEmpty());
    EXPECT_FALSE(config.targetCurrencyCode);
    EXPECT_FALSE(config.isDateAmbiguous);
    EXPECT_FALSE(config.isDecimalComma);

    const FieldMapping a { .sourceColumnIndex = 0, .sourceColumnName = "Fecha" };
    const FieldMapping b { .sourceColumnIndex = 0, .sourceColumnName = "Fecha" };
    // Neither mapping sets an id, yet each has its own, so two mappings of the same column can
    // still be told apart.
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.id.isNull());

    ImportedTransaction movement;
    movement.importHash = QString(64, QLatin1Char('a'));
    const ImportTransactionReviewState first { movement, true, DuplicateStatus::unique };
    const ImportTransactionReviewState repeat { movement, false, DuplicateStatus::potentialDuplicate };
    // The id follows the movement and not the selection or the duplicate status, so it is no
    // unique key when a file repeats a movement.
    EXPECT_EQ(first.id(), repeat.id());
}

TEST(ImportPipelineErrorTest, Descriptions)
{
    EXPECT_EQ(ImportPipelineError::emptyFile().errorDescription(),
        QStringLiteral("El archivo seleccionado está vacío o no contiene filas de datos."));
    EXPECT_EQ(ImportPipelineError::missingRequiredColumns("Falta: Monto").errorDescription(),
        QStringLiteral("No se pudieron identificar las columnas requeridas.\nFalta: Monto"));
    QList<ImportIssue> issues;
    // size() is read before the append, so the rows are numbered 1 to 4.
    for (const char* message : { "uno", "dos", "tres", "cuatro" })
        issues.append(ImportIssue { QUuid::createUuid(), int(issues.size()) + 1, QString::fromLatin1(message), ImportIssueSeverity::error });
    issues[2].sourceRowNumber.reset();
    const auto noRows = ImportPipelineError::noValidRows(issues);
    // The description stops after three issues, so "cuatro" is left out, and "tres", whose row
    // number was reset, has no "Fila" prefix. sampleIssues() still holds all four bare messages.
    EXPECT_EQ(noRows.errorDescription(),
        QStringLiteral("No se pudo interpretar ninguna transacción válida.\n• Fila 1: uno\n• Fila 2: dos\n• tres"));
    EXPECT_EQ(noRows.kind(), ImportPipelineError::Kind::noValidRows);
    EXPECT_EQ(noRows.sampleIssues(), (QStringList { "uno", "dos", "tres", "cuatro" }));
    EXPECT_EQ(ImportPipelineError::wrongFormat(QStringLiteral("XML")).kind(), ImportPipelineError::Kind::wrongFormat);
}

} // namespace
