#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Views/TransactionDetail/TransactionDetailSection.h"

// The actions card of the movement detail and the sheets it and the toolbar open: the movement
// or forecast editor and the advance payment of a purchase.
class TransactionDetailActionsController : public TransactionDetailSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the movement detail")
    // In order: { kind, action, text, detail, icon, style, destructive, enabled }.
    Q_PROPERTY(QVariantList actionButtons READ actionButtons NOTIFY actionButtonsChanged)
    Q_PROPERTY(bool showingEditSheet READ showingEditSheet WRITE setShowingEditSheet NOTIFY showingEditSheetChanged)
    Q_PROPERTY(QObject* editor READ editor NOTIFY editorChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(bool showingAdvancePaymentSheet READ showingAdvancePaymentSheet WRITE setShowingAdvancePaymentSheet NOTIFY showingAdvancePaymentSheetChanged)
    Q_PROPERTY(QObject* advancePayment READ advancePayment NOTIFY advancePaymentChanged)
public:
    explicit TransactionDetailActionsController(TransactionDetailViewModel& screen);

    QVariantList actionButtons() const;
    // An action button's tap ("advance", "confirm", "unpay", "editForecast", "deleteForecast",
    // "resume", "deleteHistory", "stop", "delete", "installmentOptions").
    Q_INVOKABLE void runAction(const QString& action);

    bool showingEditSheet() const { return m_showingEditSheet; }
    // Opening makes a new editor on the subject; closing drops it.
    void setShowingEditSheet(bool value);
    QObject* editor() const { return m_editor.data(); }
    bool editorHasUnsavedChanges() const;
    bool showingAdvancePaymentSheet() const { return m_showingAdvancePaymentSheet; }
    // Only a purchase opens the advance payment sheet.
    void setShowingAdvancePaymentSheet(bool value);
    QObject* advancePayment() const { return m_advancePayment.data(); }

signals:
    void actionButtonsChanged();
    void showingEditSheetChanged();
    void editorChanged();
    void editorDraftChanged();
    void showingAdvancePaymentSheetChanged();
    void advancePaymentChanged();

private:
    void figuresChanged() override { emit actionButtonsChanged(); }
    void openEditor();
    void dropEditor();
    void openAdvancePayment();
    void dropAdvancePayment();

    bool m_showingEditSheet = false;
    bool m_showingAdvancePaymentSheet = false;
    QPointer<QObject> m_editor;
    QPointer<QObject> m_advancePayment;
};
