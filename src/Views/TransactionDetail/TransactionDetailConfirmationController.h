#pragma once

#include <QString>

#include "Platform/Date.h"
#include "Views/TransactionDetail/TransactionDetailDatePicker.h"
#include "Views/TransactionDetail/TransactionDetailSection.h"

// Confirming the target occurrence of the movement detail and undoing this month's payment:
// the dialog of a due or past occurrence, the alert of an advance, their texts and the sheet
// of a chosen date.
class TransactionDetailConfirmationController : public TransactionDetailSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the movement detail")
    Q_PROPERTY(bool showingConfirmDateDialog READ showingConfirmDateDialog WRITE setShowingConfirmDateDialog NOTIFY showingConfirmDateDialogChanged)
    Q_PROPERTY(bool showingAdvanceConfirmAlert READ showingAdvanceConfirmAlert WRITE setShowingAdvanceConfirmAlert NOTIFY showingAdvanceConfirmAlertChanged)
    // "Personalizar fecha...": the day the occurrence is stored as paid on.
    Q_PROPERTY(TransactionDetailDatePicker* customDate READ customDate CONSTANT)
    Q_PROPERTY(QString confirmDateTitle READ confirmDateTitle NOTIFY confirmDateTitleChanged)
    Q_PROPERTY(QString confirmDateMessage READ confirmDateMessage NOTIFY confirmDateMessageChanged)
    Q_PROPERTY(QString todayButtonText READ todayButtonText NOTIFY todayButtonTextChanged)
    Q_PROPERTY(QString scheduledButtonText READ scheduledButtonText NOTIFY scheduledButtonTextChanged)
    Q_PROPERTY(QString advanceAlertTitle READ advanceAlertTitle NOTIFY advanceAlertTitleChanged)
    Q_PROPERTY(QString advanceAlertMessage READ advanceAlertMessage NOTIFY advanceAlertMessageChanged)
public:
    explicit TransactionDetailConfirmationController(TransactionDetailViewModel& screen);

    bool showingConfirmDateDialog() const { return m_showingConfirmDateDialog; }
    void setShowingConfirmDateDialog(bool value);
    bool showingAdvanceConfirmAlert() const { return m_showingAdvanceConfirmAlert; }
    void setShowingAdvanceConfirmAlert(bool value);
    TransactionDetailDatePicker* customDate() const { return m_customDate; }

    QString confirmDateTitle() const;
    QString confirmDateMessage() const;
    QString todayButtonText() const;
    QString scheduledButtonText() const;
    QString advanceAlertTitle() const;
    QString advanceAlertMessage() const;

    // The "confirm" button: the advance alert for a future occurrence, the date dialog for a
    // past one, or today's occurrence confirmed at once.
    Q_INVOKABLE void handleConfirmAction();
    // Stores the target occurrence as paid on `executionDate`; refused when that occurrence
    // (same parent, same scheduled day) is already confirmed. True when saved.
    bool confirmPayment(Date executionDate);
    Q_INVOKABLE bool confirmToday();
    Q_INVOKABLE bool confirmScheduled();
    Q_INVOKABLE void chooseConfirmationDate();
    Q_INVOKABLE void chooseAdvanceDate();
    Q_INVOKABLE bool confirmCustomDate();
    Q_INVOKABLE bool unpayThisMonth();

signals:
    void showingConfirmDateDialogChanged();
    void showingAdvanceConfirmAlertChanged();
    void confirmDateTitleChanged();
    void confirmDateMessageChanged();
    void todayButtonTextChanged();
    void scheduledButtonTextChanged();
    void advanceAlertTitleChanged();
    void advanceAlertMessageChanged();

private:
    void figuresChanged() override;

    bool m_showingConfirmDateDialog = false;
    bool m_showingAdvanceConfirmAlert = false;
    TransactionDetailDatePicker* m_customDate = nullptr;
};
