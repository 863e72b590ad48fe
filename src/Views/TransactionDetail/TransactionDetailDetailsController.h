#pragma once

#include <optional>

#include <QString>
#include <QUuid>
#include <QVariantList>

#include "Views/TransactionDetail/TransactionDetailSection.h"

// The details card of the movement detail: one line per fact of the subject, and the category
// its "Editar categoría" menu hands to the category editor.
class TransactionDetailDetailsController : public TransactionDetailSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the movement detail")
    // In order: { id, label, value, icon, color, valueStyle, currencyCode, divider, hasCategoryMenu }.
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY detailRowsChanged)
    // The category the category editor should open on (its id), empty when none.
    Q_PROPERTY(QString categoryToEdit READ categoryToEditId NOTIFY categoryToEditChanged)
public:
    explicit TransactionDetailDetailsController(TransactionDetailViewModel& screen);

    QVariantList detailRows() const;
    std::optional<QUuid> categoryToEdit() const { return m_categoryToEdit; }
    QString categoryToEditId() const;
    // "Editar categoría": the shown category goes to the category editor.
    Q_INVOKABLE void editCategory();
    Q_INVOKABLE void clearCategoryToEdit();

signals:
    void detailRowsChanged();
    void categoryToEditChanged();

private:
    void figuresChanged() override { emit detailRowsChanged(); }

    std::optional<QUuid> m_categoryToEdit;
};
