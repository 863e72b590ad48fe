#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/Import/ImportDataPreviewModel.h"
#include "Views/Import/ImportMappingModel.h"

// The column page of one kind: which kind is shown (the page's own state), its include
// switch, its required and optional field rows with their column menus, the chips of the
// other kinds and the preview. Every change goes straight into the shared mapping.
class ImportEntityDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ImportMappingModel* mappingModel READ mappingModel WRITE setMappingModel NOTIFY mappingModelChanged)
    Q_PROPERTY(QString activeEntityId READ activeEntityId WRITE setActiveEntityId NOTIFY activeEntityIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString activeIcon READ activeIcon NOTIFY titleChanged)
    Q_PROPERTY(bool showsChips READ showsChips NOTIFY mappingModelChanged)
    // One entry per kind: id, label, icon, active, selected, mark ("warning", "check" or "").
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(bool included READ included WRITE setIncluded NOTIFY includedChanged)
    // Field rows: id, label, hint, required (a required field other columns stand for is
    // not), assigned, assignedIndex, buttonText.
    Q_PROPERTY(QVariantList requiredRows READ requiredRows NOTIFY requiredRowsChanged)
    Q_PROPERTY(QVariantList optionalRows READ optionalRows NOTIFY optionalRowsChanged)
    // The menu's entries: index, label.
    Q_PROPERTY(QVariantList columnChoices READ columnChoices NOTIFY columnChoicesChanged)
    // "Faltan N", empty when not shown.
    Q_PROPERTY(QString missingCountText READ missingCountText NOTIFY missingCountTextChanged)
    // "complete", "warning" or "" (no footer).
    Q_PROPERTY(QString requiredFooter READ requiredFooter NOTIFY requiredFooterChanged)
    Q_PROPERTY(QString previewHeader READ previewHeader NOTIFY titleChanged)
    Q_PROPERTY(ImportDataPreviewModel* preview READ preview CONSTANT)
    // The file's dates read either day first or month first.
    Q_PROPERTY(bool asksDateOrder READ asksDateOrder NOTIFY asksDateOrderChanged)
    // The two readings for the segmented choice: value, text, objectName.
    Q_PROPERTY(QVariantList dateOrderOptions READ dateOrderOptions NOTIFY asksDateOrderChanged)
    Q_PROPERTY(int dateOrderIndex READ dateOrderIndex WRITE setDateOrderIndex NOTIFY dateOrderIndexChanged)
    // A card account's file: a positive amount is a charge.
    Q_PROPERTY(bool asksPositiveIsCharge READ asksPositiveIsCharge NOTIFY asksPositiveIsChargeChanged)
    Q_PROPERTY(bool positiveIsCharge READ positiveIsCharge WRITE setPositiveIsCharge NOTIFY positiveIsChargeChanged)
public:
    explicit ImportEntityDetailModel(QObject* parent = nullptr);

    ImportMappingModel* mappingModel() const { return m_mapping; }
    void setMappingModel(ImportMappingModel* mapping);
    ImportEntityType activeEntity() const { return m_active; }
    QString activeEntityId() const { return m_active.id(); }
    void setActiveEntityId(const QString& id);
    void setActiveEntity(ImportEntityType kind);

    QString title() const;
    QString activeIcon() const { return m_active.icon(); }
    bool showsChips() const { return m_mapping && m_mapping->availableEntities().size() >= 2; }
    QVariantList chips() const;
    bool included() const { return m_mapping && m_mapping->isSelected(m_active); }
    void setIncluded(bool included);
    QVariantList requiredRows() const { return fieldRows(true); }
    QVariantList optionalRows() const { return fieldRows(false); }
    QList<ImportableField> optionalFields() const;
    QVariantList columnChoices() const;
    QString missingCountText() const;
    QString requiredFooter() const;
    QString previewHeader() const;
    ImportDataPreviewModel* preview() const { return m_preview; }
    bool asksDateOrder() const;
    // The analysis's date pattern, then the other day/month order.
    QStringList dateOrderPatterns() const;
    QVariantList dateOrderOptions() const;
    int dateOrderIndex() const;
    void setDateOrderIndex(int index);
    bool asksPositiveIsCharge() const;
    bool positiveIsCharge() const { return m_mapping && m_mapping->importConfig().positiveIsCharge; }
    void setPositiveIsCharge(bool charge);

    Q_INVOKABLE void assign(const QString& fieldId, int columnIndex);
    Q_INVOKABLE void unassign(const QString& fieldId);

signals:
    void mappingModelChanged();
    void activeEntityIdChanged();
    void titleChanged();
    void chipsChanged();
    void includedChanged();
    void requiredRowsChanged();
    void optionalRowsChanged();
    void columnChoicesChanged();
    void missingCountTextChanged();
    void requiredFooterChanged();
    void asksDateOrderChanged();
    void dateOrderIndexChanged();
    void asksPositiveIsChargeChanged();
    void positiveIsChargeChanged();

private:
    QVariantList fieldRows(bool required) const;
    void mappingsMoved();
    void selectionMoved();
    void kindMoved();

    QPointer<ImportMappingModel> m_mapping;
    ImportEntityType m_active = ImportEntityType::transaction;
    ImportDataPreviewModel* m_preview = nullptr;
};
