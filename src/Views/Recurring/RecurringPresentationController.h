#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Platform/Store/ModelContext.h"

class FinanceTransaction;
class RecurringTransactionsViewModel;
class VariableRecurringExpense;

// The recurring screen's sheets and confirmations: the new-item editor, the movement and
// variable details, the variable editor and the advance payment, and the stop, delete,
// instalment and variable-delete confirmations with their writes and the undoing of a
// payment. Records are held by id and fetched again when acted on; every write is one save,
// a failed one rolls back and is shown, and the follow-ups run only after a success.
class RecurringPresentationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RecurringTransactionsViewModel")

    Q_PROPERTY(bool showingAddTransaction READ showingAddTransaction WRITE setShowingAddTransaction NOTIFY changed)
    Q_PROPERTY(bool showingAddVariable READ showingAddVariable WRITE setShowingAddVariable NOTIFY changed)
    Q_PROPERTY(QString selectedTransactionId READ selectedTransactionId NOTIFY changed)
    Q_PROPERTY(QString selectedVariableExpenseId READ selectedVariableExpenseId NOTIFY changed)
    Q_PROPERTY(QString variableToEditId READ variableToEditId NOTIFY changed)
    Q_PROPERTY(QString transactionToAdvanceId READ transactionToAdvanceId NOTIFY changed)
    // The editor for a new item, the detail (movement or variable), the variable's editor and
    // the advance payment: each present while its sheet is up.
    Q_PROPERTY(QObject* newItemEditor READ newItemEditor NOTIFY changed)
    Q_PROPERTY(QObject* detail READ detail NOTIFY changed)
    Q_PROPERTY(QObject* variableEditor READ variableEditor NOTIFY changed)
    // The open editor (a new item's or a variable expense's) holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(QObject* advancePayment READ advancePayment NOTIFY changed)
    // The new-item editor's identity: scope and type filter.
    Q_PROPERTY(QString newItemIdentity READ newItemIdentity NOTIFY changed)
    Q_PROPERTY(bool showingTransactionDeleteAlert READ showingTransactionDeleteAlert NOTIFY changed)
    Q_PROPERTY(bool showingInstallmentOptions READ showingInstallmentOptions NOTIFY changed)
    Q_PROPERTY(bool showingVariableDeleteAlert READ showingVariableDeleteAlert NOTIFY changed)
    Q_PROPERTY(QString transactionAlertTitle READ transactionAlertTitle NOTIFY changed)
    Q_PROPERTY(QString transactionAlertMessage READ transactionAlertMessage NOTIFY changed)
    Q_PROPERTY(QString transactionAlertButton READ transactionAlertButton NOTIFY changed)
    Q_PROPERTY(QString variableAlertMessage READ variableAlertMessage NOTIFY changed)
    // A stop that would leave the series no occurrence deletes it: the question asked first.
    Q_PROPERTY(bool showingSeriesDeleteConfirmation READ showingSeriesDeleteConfirmation NOTIFY showingSeriesDeleteConfirmationChanged)
    Q_PROPERTY(QString seriesDeleteMessage READ seriesDeleteMessage NOTIFY seriesDeleteMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    RecurringPresentationController(ModelContext* context, RecurringTransactionsViewModel* screen, QObject* parent = nullptr);
    ~RecurringPresentationController() override;

    bool showingAddTransaction() const { return m_showingAddTransaction; }
    void setShowingAddTransaction(bool showing);
    bool showingAddVariable() const { return m_showingAddVariable; }
    void setShowingAddVariable(bool showing);
    QString selectedTransactionId() const;
    QString selectedVariableExpenseId() const;
    QString variableToEditId() const;
    QString transactionToAdvanceId() const;
    QObject* newItemEditor() const;
    QObject* detail() const;
    QObject* variableEditor() const;
    bool editorHasUnsavedChanges() const;
    QObject* advancePayment() const;
    QString newItemIdentity() const;
    bool showingTransactionDeleteAlert() const { return m_showingTransactionDeleteAlert && transactionToDelete(); }
    bool showingInstallmentOptions() const { return m_showingInstallmentOptions && transactionToDelete(); }
    bool showingVariableDeleteAlert() const { return m_showingVariableDeleteAlert && variableToDelete(); }
    QString transactionAlertTitle() const;
    QString transactionAlertMessage() const;
    QString transactionAlertButton() const;
    QString variableAlertMessage() const;
    bool showingSeriesDeleteConfirmation() const { return m_showingSeriesDeleteConfirmation && transactionToDelete(); }
    QString seriesDeleteMessage() const;
    QString errorMessage() const { return m_errorMessage; }

    FinanceTransaction* selectedTransaction() const { return findTransaction(m_selectedTransaction); }
    VariableRecurringExpense* selectedVariableExpense() const { return findVariable(m_selectedVariable); }
    VariableRecurringExpense* variableToEdit() const { return findVariable(m_variableToEdit); }
    FinanceTransaction* transactionToAdvance() const { return findTransaction(m_transactionToAdvance); }
    FinanceTransaction* transactionToDelete() const { return findTransaction(m_transactionToDelete); }
    VariableRecurringExpense* variableToDelete() const { return findVariable(m_variableToDelete); }

    // --- Row actions ---
    // A tap or "Editar" on a series or purchase: its detail.
    Q_INVOKABLE void openTransaction(const QString& id);
    // A tap or "Ver Detalle" on a variable row.
    Q_INVOKABLE void openVariable(const QString& id);
    Q_INVOKABLE void editVariable(const QString& id);
    Q_INVOKABLE void advance(const QString& id);
    // "Eliminar": the instalment dialog for a purchase of 2 or more instalments that is not a
    // series, else the stop or delete alert.
    Q_INVOKABLE void requestDelete(const QString& id);
    Q_INVOKABLE void requestVariableDelete(const QString& id);
    // "Pago no realizado": deletes the first confirmed occurrence of the item in the current
    // period, in store order. False when there was none or the save failed.
    Q_INVOKABLE bool unpay(const QString& id);

    // --- Confirmations ---
    // The movement alert's destructive button: stop a series from today, else delete. A
    // series that would keep no occurrence asks the series delete question instead.
    Q_INVOKABLE bool confirmTransactionAlert();
    // The series delete question's "Eliminar Movimiento": the series goes with its payments.
    Q_INVOKABLE bool confirmSeriesDelete();
    // "Eliminar todos los registros".
    Q_INVOKABLE bool deleteAllInstallments();
    // "Eliminar únicamente movimientos futuros".
    Q_INVOKABLE bool keepElapsedInstallments();
    Q_INVOKABLE bool confirmVariableDelete();
    // "Cancelar" or any other close: the flag goes down, the record stays held.
    Q_INVOKABLE void dismissConfirmations();
    Q_INVOKABLE void clearError();

    // --- Sheets closing ---
    Q_INVOKABLE void closeNewItemEditor();
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void closeVariableEditor();
    Q_INVOKABLE void closeAdvancePayment();
    // The tab's return to its root: every sheet closes; the confirmations stay as they are.
    void resetToRoot();

signals:
    void changed();
    void editorDraftChanged();
    void showingSeriesDeleteConfirmationChanged();
    void seriesDeleteMessageChanged();

private:
    FinanceTransaction* findTransaction(const QUuid& id) const;
    VariableRecurringExpense* findVariable(const QUuid& id) const;
    static QUuid parse(const QString& id);
    // One save: rolls back and shows an error on failure.
    bool commit(const char* what);
    // Closes the confirmations and deletes the held movement with its dependents, in one save.
    bool deleteHeldTransaction(const char* what);
    void replaceSheet(QPointer<QObject>& slot, QObject* next);

    QPointer<ModelContext> m_context;
    RecurringTransactionsViewModel* m_screen;
    bool m_showingAddTransaction = false;
    bool m_showingAddVariable = false;
    QUuid m_selectedTransaction;
    QUuid m_selectedVariable;
    QUuid m_variableToEdit;
    QUuid m_transactionToAdvance;
    QUuid m_transactionToDelete;
    QUuid m_variableToDelete;
    bool m_showingTransactionDeleteAlert = false;
    bool m_showingInstallmentOptions = false;
    bool m_showingVariableDeleteAlert = false;
    bool m_showingSeriesDeleteConfirmation = false;
    QString m_errorMessage;
    QPointer<QObject> m_newItemEditor;
    QPointer<QObject> m_detail;
    QPointer<QObject> m_variableEditor;
    QPointer<QObject> m_advancePayment;
};
