#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Validation/ImportPipeline.h"
#include "Views/Import/ImportAccountPicker.h"

// One column of the table a kind is read from.
struct FileColumnInfo {
    // Position in the header row, from 0.
    int index = 0;
    // The header exactly as the file gives it.
    QString name;
    // The first non-blank value of the column in the first rows, trimmed.
    std::optional<QString> sample;

    bool operator==(const FileColumnInfo&) const = default;
};

// The state the import screen and its column page share: the analysed file, which kinds are
// imported, and which column feeds which field of each kind. Everything derived is computed
// on each read; the page and the list both edit this one object.
class ImportMappingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the analysis of a picked file.")
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString summaryLine READ summaryLine CONSTANT)
    // The kinds listed, in import order (raw values).
    Q_PROPERTY(QStringList availableEntityIds READ availableEntityIds CONSTANT)
    // One entry per listed kind: id, name, icon, selected, warns, detail.
    Q_PROPERTY(QVariantList entityRows READ entityRows NOTIFY entityRowsChanged)
    Q_PROPERTY(bool showsSelectAll READ showsSelectAll CONSTANT)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY selectAllTextChanged)
    Q_PROPERTY(int totalSelectedRecordsCount READ totalSelectedRecordsCount NOTIFY totalSelectedRecordsCountChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY canImportChanged)
    // The file holds movements: the account they go into is asked.
    Q_PROPERTY(bool asksAccount READ asksAccount CONSTANT)
    Q_PROPERTY(ImportAccountPicker* accountPicker READ accountPicker CONSTANT)
    // Nothing in the file tells the direction and its positive amounts are not clearly the
    // fewer: the question, two rows of the file as each answer reads them, and the answer.
    Q_PROPERTY(bool asksAmountDirection READ asksAmountDirection CONSTANT)
    Q_PROPERTY(QString amountDirectionQuestion READ amountDirectionQuestion CONSTANT)
    Q_PROPERTY(QStringList chargeExamples READ chargeExamples NOTIFY examplesChanged)
    Q_PROPERTY(QStringList depositExamples READ depositExamples NOTIFY examplesChanged)
    Q_PROPERTY(bool amountsAreCharges READ amountsAreCharges WRITE setAmountsAreCharges NOTIFY importConfigChanged)
    // The file's dates read either day first or month first: the question, its two readings
    // (value, text, objectName) and the one chosen.
    Q_PROPERTY(bool asksDateOrder READ asksDateOrder CONSTANT)
    Q_PROPERTY(QVariantList dateOrderOptions READ dateOrderOptions CONSTANT)
    Q_PROPERTY(int dateOrderIndex READ dateOrderIndex WRITE setDateOrderIndex NOTIFY importConfigChanged)
public:
    // The import order, which the list and the run follow.
    static const QList<ImportEntityType>& importOrder();

    ImportMappingModel(QString filePath, UniversalAnalysisResult analysis, QObject* parent = nullptr);

    const QString& filePath() const { return m_filePath; }
    const UniversalAnalysisResult& analysis() const { return m_analysis; }
    const ImportConfig& importConfig() const { return m_config; }
    // Changed only by the page's choices (date order, sign of card amounts).
    void setImportConfig(const ImportConfig& config);

    // The picked file's name, else the copy's.
    QString fileName() const;
    void setPickedName(const QString& name) { m_pickedName = name; }
    QString summaryLine() const;
    QList<ImportEntityType> availableEntities() const;
    QStringList availableEntityIds() const;
    // The selected kinds, in import order.
    QList<ImportEntityType> selectedEntityTypes() const;
    bool isSelected(ImportEntityType kind) const { return m_selected.contains(kind); }
    void setSelected(ImportEntityType kind, bool selected);
    const std::map<ImportEntityType, QList<FieldMapping>>& entityMappings() const { return m_mappings; }
    QList<FieldMapping> mappings(ImportEntityType kind) const;

    // Rows of the kind's own table, else of the file's main table.
    int recordCount(ImportEntityType kind) const;
    int totalAvailableRecordsCount() const;
    int totalSelectedRecordsCount() const;
    QList<ImportableField> missingRequiredFields(ImportEntityType kind) const;
    QList<ImportEntityType> entitiesWithMissingRequiredFieldsInSelection() const;
    bool canImport() const;

    // The table a kind is read from: its own, else the file's main table.
    ImportTable activeTable(ImportEntityType kind) const;
    QList<FileColumnInfo> fileColumns(ImportEntityType kind) const;
    // The column the field is read from, or none.
    std::optional<FileColumnInfo> assignedColumn(ImportEntityType kind, ImportableField field) const;
    // Moves the field onto the column, off every other column.
    void assign(ImportEntityType kind, const FileColumnInfo& column, ImportableField field);
    void unassign(ImportEntityType kind, ImportableField field);

    QVariantList entityRows() const;
    bool showsSelectAll() const { return availableEntities().size() >= 2; }
    bool allSelected() const;
    QString selectAllText() const;

    bool asksAccount() const;
    ImportAccountPicker* accountPicker() const { return m_accountPicker; }
    // The chosen account into the batch that writes the file, when movements are imported.
    void applyAccount(ImportBatch& batch) const;

    bool asksAmountDirection() const { return m_analysis.config.asksAmountDirection; }
    QString amountDirectionQuestion() const;
    QStringList chargeExamples() const { return directionExamples(true); }
    QStringList depositExamples() const { return directionExamples(false); }
    bool amountsAreCharges() const { return m_config.positiveIsCharge; }
    void setAmountsAreCharges(bool charges);

    // Whether the analysis left the day/month order open for a file with dates.
    bool asksDateOrder() const;
    // The analysis's date pattern, then the other day/month order; empty when not asked.
    QStringList dateOrderPatterns() const;
    // Each reading shown by the same two different dates of the kind's date column (of the
    // movements, or the first kind with one, by default) written out; the segments are named
    // `names` and their value.
    QVariantList dateOrderOptions(std::optional<ImportEntityType> kind, const QString& names = QStringLiteral("importDateOrder_")) const;
    QVariantList dateOrderOptions() const { return dateOrderOptions(std::nullopt, QStringLiteral("importMainDateOrder_")); }
    int dateOrderIndex() const;
    void setDateOrderIndex(int index);

    Q_INVOKABLE void toggleSelection(const QString& kindId);
    Q_INVOKABLE void toggleSelectAll();

signals:
    void entityRowsChanged();
    void selectAllTextChanged();
    void totalSelectedRecordsCountChanged();
    void canImportChanged();
    // A kind's selection or mapping changed (the page follows this).
    void selectionChanged();
    void mappingsChanged();
    void importConfigChanged();
    // The direction question's rows, read under the mappings and the settings (their dates'
    // order among them) and shown in the chosen account's currency, changed with any of them.
    void examplesChanged();

private:
    void changed(bool selection);
    // The movements' currency column, as the account picker proposes a new account's currency.
    void noteFileCurrencies();
    // The new account's kind the question's answer, else the file's own convention, proposes.
    void proposeAccountKind();
    // The sign convention the chosen account and the question's answer give.
    void settleSign();
    // Two rows of the file whose sign tells their type, as read with positive amounts as
    // charges or as deposits.
    QStringList directionExamples(bool charges) const;

    QString m_filePath;
    UniversalAnalysisResult m_analysis;
    QSet<ImportEntityType> m_selected;
    std::map<ImportEntityType, QList<FieldMapping>> m_mappings;
    ImportConfig m_config;
    QString m_pickedName;
    ImportAccountPicker* m_accountPicker = nullptr;
    // The question's answer, once the person has given one.
    std::optional<bool> m_directionAnswer;
};
