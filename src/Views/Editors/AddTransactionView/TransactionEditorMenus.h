#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

class AddTransactionViewModel;
class RecurrenceFrequency;

// The editor's three submenus: the date (chip text, calendar day), the recurrence (kind,
// frequency, end date, manual confirmation, switching off) and the instalment plan (count,
// frequency, estimated payment, last payment, switching off), with the custom-frequency
// sheet of each.
class TransactionEditorMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddTransactionViewModel.")
    Q_PROPERTY(QString dateChipText READ dateChipText NOTIFY changed)
    Q_PROPERTY(QVariantMap dateParts READ dateParts NOTIFY changed)
    Q_PROPERTY(QString recurrenceTitle READ recurrenceTitle NOTIFY changed)
    Q_PROPERTY(QString recurringKind READ recurringKind WRITE setRecurringKind NOTIFY changed)
    Q_PROPERTY(QString recurrenceFrequencyTitle READ recurrenceFrequencyTitle NOTIFY changed)
    Q_PROPERTY(QVariantList recurrenceFrequencyItems READ recurrenceFrequencyItems NOTIFY changed)
    Q_PROPERTY(bool hasEndDate READ hasEndDate WRITE setHasEndDate NOTIFY changed)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY changed)
    Q_PROPERTY(QVariantMap endDateParts READ endDateParts NOTIFY changed)
    Q_PROPERTY(bool requiresManualConfirmation READ requiresManualConfirmation WRITE setRequiresManualConfirmation NOTIFY changed)
    Q_PROPERTY(int installmentsCount READ installmentsCount WRITE setInstallmentsCount NOTIFY changed)
    Q_PROPERTY(QString installmentCountText READ installmentCountText NOTIFY changed)
    Q_PROPERTY(QString installmentFrequencyTitle READ installmentFrequencyTitle NOTIFY changed)
    Q_PROPERTY(QVariantList installmentFrequencyItems READ installmentFrequencyItems NOTIFY changed)
    Q_PROPERTY(QString estimatedPaymentText READ estimatedPaymentText NOTIFY changed)
    Q_PROPERTY(QString lastPaymentText READ lastPaymentText NOTIFY changed)
    Q_PROPERTY(bool showingCustomFrequencySheet READ showingCustomFrequencySheet NOTIFY changed)
    Q_PROPERTY(bool showingCustomInstallmentSheet READ showingCustomInstallmentSheet NOTIFY changed)
    Q_PROPERTY(QVariantMap customSheetSeed READ customSheetSeed NOTIFY changed)
    // The stored text of the frequency the open custom sheet edits.
    Q_PROPERTY(QString customSheetFrequency READ customSheetFrequency NOTIFY changed)

public:
    explicit TransactionEditorMenus(AddTransactionViewModel& editor);

    QString dateChipText() const;
    QVariantMap dateParts() const;
    // The movement's day; an end that follows the start moves with it.
    Q_INVOKABLE void pickDay(int year, int month, int day);

    QString recurrenceTitle() const;
    QString recurringKind() const;
    void setRecurringKind(const QString& kind);
    QString recurrenceFrequencyTitle() const;
    QVariantList recurrenceFrequencyItems() const;
    Q_INVOKABLE void chooseRecurrenceFrequency(int index);
    bool hasEndDate() const;
    void setHasEndDate(bool value);
    QString endDateText() const;
    QVariantMap endDateParts() const;
    Q_INVOKABLE void pickEndDay(int year, int month, int day);
    bool requiresManualConfirmation() const;
    void setRequiresManualConfirmation(bool value);
    Q_INVOKABLE void disableRecurrence();

    int installmentsCount() const;
    void setInstallmentsCount(int count);
    QString installmentCountText() const;
    QString installmentFrequencyTitle() const;
    QVariantList installmentFrequencyItems() const;
    Q_INVOKABLE void chooseInstallmentFrequency(int index);
    QString estimatedPaymentText() const;
    QString lastPaymentText() const;
    Q_INVOKABLE void disableInstallments();

    // The custom-frequency sheets: index 5 of a frequency menu opens one; the sheet starts from
    // {count, unit} and its "Guardar" writes a count and a unit (0 day .. 3 year).
    bool showingCustomFrequencySheet() const { return m_customRecurrence; }
    bool showingCustomInstallmentSheet() const { return m_customInstallments; }
    QVariantMap customSheetSeed() const;
    QString customSheetFrequency() const;
    Q_INVOKABLE void saveCustomFrequency(int count, int unit);
    // "Guardar" of the sheet with a stored frequency text.
    Q_INVOKABLE void applyCustomFrequency(const QString& frequencyRaw);
    Q_INVOKABLE void cancelCustomFrequency();

    // What a count and a unit of the custom sheet stand for: a preset for a count of 1.
    static RecurrenceFrequency customFrequency(int count, int unit);

signals:
    void changed();

private:
    void notify();
    const RecurrenceFrequency& customSheetTarget() const;

    AddTransactionViewModel& m_editor;
    // The end the switch proposed and the person has not chosen: it stays the day after the
    // start when the start moves.
    bool m_endFollowsStart = false;
    // The person picked an end day, or turned off an end that did not follow the start (a
    // stored one): turned on again, it stays.
    bool m_endChosen = false;
    bool m_customRecurrence = false;
    bool m_customInstallments = false;
};
