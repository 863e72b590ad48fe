#pragma once

#include <QString>

#include "Platform/Date.h"
#include "Views/TransactionDetail/TransactionDetailDatePicker.h"
#include "Views/TransactionDetail/TransactionDetailSection.h"

// Deleting the movement or forecast of the detail, keeping only a purchase's instalments
// already due, stopping a series (from today, the target occurrence or a chosen day) and
// resuming it: the confirmations, their texts and the sheet of the stop day.
class TransactionDetailRemovalController : public TransactionDetailSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the movement detail")
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation WRITE setShowingDeleteConfirmation NOTIFY showingDeleteConfirmationChanged)
    Q_PROPERTY(bool showingVariableDeleteAlert READ showingVariableDeleteAlert WRITE setShowingVariableDeleteAlert NOTIFY showingVariableDeleteAlertChanged)
    Q_PROPERTY(bool showingInstallmentDeleteOptions READ showingInstallmentDeleteOptions WRITE setShowingInstallmentDeleteOptions NOTIFY showingInstallmentDeleteOptionsChanged)
    Q_PROPERTY(bool showingStopFixedAlert READ showingStopFixedAlert WRITE setShowingStopFixedAlert NOTIFY showingStopFixedAlertChanged)
    // "Elegir fecha de cancelación...": the first day the series no longer runs.
    Q_PROPERTY(TransactionDetailDatePicker* stopDate READ stopDate CONSTANT)
    Q_PROPERTY(QString deleteConfirmationMessage READ deleteConfirmationMessage NOTIFY deleteConfirmationMessageChanged)
    Q_PROPERTY(QString variableDeleteMessage READ variableDeleteMessage NOTIFY variableDeleteMessageChanged)
    // Empty when the target occurrence falls today: the button is not offered then.
    Q_PROPERTY(QString stopFromTargetText READ stopFromTargetText NOTIFY stopFromTargetTextChanged)
public:
    explicit TransactionDetailRemovalController(TransactionDetailViewModel& screen);

    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    void setShowingDeleteConfirmation(bool value);
    bool showingVariableDeleteAlert() const { return m_showingVariableDeleteAlert; }
    // Never shown without a forecast.
    void setShowingVariableDeleteAlert(bool value);
    bool showingInstallmentDeleteOptions() const { return m_showingInstallmentDeleteOptions; }
    void setShowingInstallmentDeleteOptions(bool value);
    bool showingStopFixedAlert() const { return m_showingStopFixedAlert; }
    void setShowingStopFixedAlert(bool value);
    TransactionDetailDatePicker* stopDate() const { return m_stopDate; }

    QString deleteConfirmationMessage() const;
    QString variableDeleteMessage() const;
    QString stopFromTargetText() const;

    // "Eliminar Movimiento", "Eliminar todos los registros", "Eliminar todo por completo".
    Q_INVOKABLE bool deleteTransactionRecord();
    // "Eliminar únicamente movimientos futuros".
    Q_INVOKABLE bool deleteOnlyFuture();
    Q_INVOKABLE bool stopFromToday();
    Q_INVOKABLE bool stopFromTarget();
    Q_INVOKABLE void chooseStopDate();
    Q_INVOKABLE bool confirmStopDate();
    // Ends the series before `date`'s day. A day on or before the series' first day asks for
    // the whole-series delete confirmation instead. True when saved.
    bool stopRecurring(Date date);
    Q_INVOKABLE bool resumeRecurrence();
    Q_INVOKABLE bool deleteVariableExpenseRecord();

signals:
    void showingDeleteConfirmationChanged();
    void showingVariableDeleteAlertChanged();
    void showingInstallmentDeleteOptionsChanged();
    void showingStopFixedAlertChanged();
    void deleteConfirmationMessageChanged();
    void variableDeleteMessageChanged();
    void stopFromTargetTextChanged();

private:
    void figuresChanged() override;

    bool m_showingDeleteConfirmation = false;
    bool m_showingVariableDeleteAlert = false;
    bool m_showingInstallmentDeleteOptions = false;
    bool m_showingStopFixedAlert = false;
    TransactionDetailDatePicker* m_stopDate = nullptr;
};
