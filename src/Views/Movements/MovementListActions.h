#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Styling/ServicesLookup.h"

class FinanceTransaction;
class ModelContext;

// A movement of the list as a dialog keeps it: the ids of the records behind it and the
// occurrence's own values. Actions fetch the records again when they run, so a record
// deleted meanwhile is skipped instead of touched.
struct OccurrenceRef {
    QString occurrenceId;
    std::optional<QUuid> transactionId;
    std::optional<QUuid> variableExpenseId;
    QString title;
    double amount = 0;
    Date date;
    std::optional<Date> scheduledDate;
    std::optional<int> currentInstallment;
    std::optional<int> totalInstallments;
    bool isVariableEstimate = false;
    bool isPendingConfirmation = false;
    // The stored movement was a fixed series / an instalment purchase when the ref was taken.
    bool isSeries = false;
    bool isPurchase = false;

    static OccurrenceRef from(const VirtualTransaction& occurrence);
};

// A receipt group as its deletion alert keeps it.
struct TicketRef {
    QUuid id;
    QString name;
    QList<OccurrenceRef> items;
};

// The hide, delete and confirm actions of the movements list and the state of their dialogs.
// Every action re-fetches its records, changes them through the context and saves once; a
// failed save rolls the context back, is logged and shown through errorMessage; reminders
// and the data-changed hook run only after a successful save. Main thread only.
class MovementListActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the list.")
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation WRITE setShowingDeleteConfirmation NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingFixedOptions READ showingFixedOptions WRITE setShowingFixedOptions NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingInstallmentOptions READ showingInstallmentOptions WRITE setShowingInstallmentOptions NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingTicketDeleteAlert READ showingTicketDeleteAlert WRITE setShowingTicketDeleteAlert NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingCustomDatePicker READ showingCustomDatePicker WRITE setShowingCustomDatePicker NOTIFY dialogsChanged)
    Q_PROPERTY(bool hasTransactionToDelete READ hasTransactionToDelete NOTIFY dialogsChanged)
    Q_PROPERTY(bool hasTicketToDelete READ hasTicketToDelete NOTIFY dialogsChanged)
    Q_PROPERTY(bool hasPendingForCustomDate READ hasPendingForCustomDate NOTIFY dialogsChanged)
    Q_PROPERTY(QString deleteAlertTitle READ deleteAlertTitle NOTIFY dialogsChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY dialogsChanged)
    Q_PROPERTY(QString deleteAlertButton READ deleteAlertButton NOTIFY dialogsChanged)
    Q_PROPERTY(QString ticketAlertMessage READ ticketAlertMessage NOTIFY dialogsChanged)
    Q_PROPERTY(QDateTime customConfirmationDate READ customConfirmationDateTime WRITE setCustomConfirmationDateTime NOTIFY dialogsChanged)
    Q_PROPERTY(QString customMonthTitle READ customMonthTitle NOTIFY dialogsChanged)
    Q_PROPERTY(QVariantList customMonthDays READ customMonthDays NOTIFY dialogsChanged)
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    enum class Result { done, skipped, failed };
    enum class DeleteDialog { movement, fixedOptions, installmentOptions };

    explicit MovementListActions(ModelContext& context, QObject* parent = nullptr);

    // --- Dialog state ---
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    bool showingFixedOptions() const { return m_showingFixedOptions; }
    bool showingInstallmentOptions() const { return m_showingInstallmentOptions; }
    bool showingTicketDeleteAlert() const { return m_showingTicketDeleteAlert; }
    bool showingCustomDatePicker() const { return m_showingCustomDatePicker; }
    void setShowingDeleteConfirmation(bool value);
    void setShowingFixedOptions(bool value);
    void setShowingInstallmentOptions(bool value);
    void setShowingTicketDeleteAlert(bool value);
    void setShowingCustomDatePicker(bool value);
    bool hasTransactionToDelete() const { return m_transactionToDelete.has_value(); }
    bool hasTicketToDelete() const { return m_ticketToDelete.has_value(); }
    bool hasPendingForCustomDate() const { return m_pendingForCustomDate.has_value(); }
    const std::optional<OccurrenceRef>& transactionToDelete() const { return m_transactionToDelete; }
    const std::optional<TicketRef>& ticketToDelete() const { return m_ticketToDelete; }
    const std::optional<OccurrenceRef>& pendingForCustomDate() const { return m_pendingForCustomDate; }
    Date customConfirmationDate() const { return m_customConfirmationDate; }
    void setCustomConfirmationDate(Date date);
    QDateTime customConfirmationDateTime() const;
    void setCustomConfirmationDateTime(const QDateTime& value);

    // The month calendar of the custom date sheet: the month shown, its days as
    // { day, selected, today } maps with leading blanks ({ day: 0 }) for a Monday-first grid.
    QString customMonthTitle() const;
    QVariantList customMonthDays() const;
    QStringList weekdaySymbols() const;
    Q_INVOKABLE void showCustomMonth(int delta);
    // Picks a day of the month shown; the time of day of the kept date stays.
    Q_INVOKABLE void pickCustomDay(int day);

    QString deleteAlertTitle() const;
    QString deleteAlertMessage() const;
    QString deleteAlertButton() const;
    QString ticketAlertMessage() const;
    QString errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void clearError();

    // The dialog a row's "Eliminar" (or an estimate's "Ocultar este mes") opens. A receipt line
    // that is a projected line of a series or purchase gets that kind's dialog, never the
    // plain alert, so it cannot delete the whole series in one tap.
    static DeleteDialog dialogFor(const OccurrenceRef& occurrence);
    // Keeps the movement and raises its dialog's flag.
    void requestDelete(const VirtualTransaction& occurrence);
    // The same for a row of the list's model (a MovementListModel): a single row's "Eliminar"
    // or "Ocultar este mes", a ticket row's "Eliminar ticket completo".
    Q_INVOKABLE void requestDeleteAt(QObject* model, int row);
    Q_INVOKABLE void requestTicketDeleteAt(QObject* model, int row);
    // Keeps the receipt group and raises its alert.
    void requestTicketDelete(const QUuid& ticketId, const QString& name, const QList<VirtualTransaction>& items);
    // Opens the custom registration date sheet on the occurrence's own date, or on `openOn`.
    void requestCustomDate(const VirtualTransaction& occurrence) { requestCustomDate(occurrence, occurrence.date); }
    void requestCustomDate(const VirtualTransaction& occurrence, Date openOn);
    // Closes every dialog (the return to the root); payloads stay.
    Q_INVOKABLE void dismissAll();

    // --- Dialog buttons (act on the kept payload) ---
    Q_INVOKABLE bool confirmDeleteAlert();          // "Eliminar" / "Ocultar"
    Q_INVOKABLE bool hideSelectedOccurrenceDay();   // "Ocultar solo este mes"
    Q_INVOKABLE bool endSelectedSeries();           // "Detener este y futuros"
    Q_INVOKABLE bool deleteSelectedPurchase();      // "Eliminar todos los registros"
    Q_INVOKABLE bool truncateSelectedPurchase();    // "Eliminar únicamente movimientos futuros"
    Q_INVOKABLE bool deleteSelectedTicket();        // "Eliminar ticket completo"
    Q_INVOKABLE void cancelCustomDate();
    Q_INVOKABLE bool confirmCustomDate();

    // --- Store actions ---
    Result hideEstimateMonth(const OccurrenceRef& occurrence);
    // Removes the first `monthKey` entry of the item's hidden months; nothing when none.
    Result showEstimateMonth(const QUuid& variableExpenseId, const QString& monthKey);
    Result deleteMovement(const OccurrenceRef& occurrence);
    Result hideOccurrenceDay(const OccurrenceRef& occurrence);
    Result endSeries(const OccurrenceRef& occurrence);
    Result deletePurchase(const OccurrenceRef& occurrence);
    Result truncateInstallments(const OccurrenceRef& occurrence);
    // The stored movements that carry the receipt's id, whatever the list shows; series and
    // instalment purchases are left to their own dialogs.
    QList<FinanceTransaction*> ticketMovements(const QUuid& ticketId);
    Result deleteTicket(const QUuid& ticketId);
    // Books the pending occurrence on `executionDate`, unless that occurrence (same parent and
    // scheduled day) is already confirmed.
    Result confirmOnDate(const OccurrenceRef& occurrence, Date executionDate);
    // "Pago no realizado": deletes the stored record of one confirmed payment with its cashback
    // and saves, without a dialog. A series or purchase itself, and a record that is not in the
    // store (a statement line the engine built), are left alone.
    Result undoPayment(const OccurrenceRef& occurrence);

signals:
    void dialogsChanged();
    void errorMessageChanged();
    // After a successful save of one of the actions.
    void storeChanged();

private:
    FinanceTransaction* findMovement(const std::optional<QUuid>& id);
    // Deletes the records with their dependents and saves once.
    Result deleteRecords(const QList<FinanceTransaction*>& records, const QString& what);
    Result commit(const QString& what);
    void setError(const QString& message);
    bool setFlag(bool& flag, bool value);

    ModelContext& m_context;
    EngineHandle m_engine { this };
    std::optional<OccurrenceRef> m_transactionToDelete;
    std::optional<TicketRef> m_ticketToDelete;
    std::optional<OccurrenceRef> m_pendingForCustomDate;
    Date m_customConfirmationDate;
    Date m_customMonth;
    bool m_showingDeleteConfirmation = false;
    bool m_showingFixedOptions = false;
    bool m_showingInstallmentOptions = false;
    bool m_showingTicketDeleteAlert = false;
    bool m_showingCustomDatePicker = false;
    QString m_errorMessage;
};
