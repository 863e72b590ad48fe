#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Views/Editors/AddTransactionView/EditorDelay.h"

class AddTransactionViewModel;

// The chips that can show their label for a moment.
enum class RightToolbarButton { recurring, installments, reminder, cashback };

// The editor's toolbar: the recurrence, instalment, cashback and reminder chips (which exist,
// which are tinted, which shows its label), their taps and the two conflict alerts, the
// label's 2.5 s and the cashback line's 2.6 s, and the cashback line's text. The reminder
// chip always shows its label, which says whether the movement reminds.
class TransactionEditorChips : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddTransactionViewModel.")
    Q_PROPERTY(bool showsChips READ showsChips NOTIFY changed)
    Q_PROPERTY(bool showsInstallmentChip READ showsInstallmentChip NOTIFY changed)
    Q_PROPERTY(bool showsCashbackChip READ showsCashbackChip NOTIFY changed)
    Q_PROPERTY(bool recurringActive READ recurringActive NOTIFY changed)
    Q_PROPERTY(bool recurringExpanded READ recurringExpanded NOTIFY changed)
    Q_PROPERTY(QString recurringIcon READ recurringIcon NOTIFY changed)
    Q_PROPERTY(QString recurringLabel READ recurringLabel NOTIFY changed)
    Q_PROPERTY(bool installmentsActive READ installmentsActive NOTIFY changed)
    Q_PROPERTY(bool installmentsExpanded READ installmentsExpanded NOTIFY changed)
    Q_PROPERTY(bool cashbackActive READ cashbackActive NOTIFY changed)
    Q_PROPERTY(bool cashbackExpanded READ cashbackExpanded NOTIFY changed)
    Q_PROPERTY(bool reminderActive READ reminderActive NOTIFY changed)
    Q_PROPERTY(bool reminderExpanded READ reminderExpanded NOTIFY changed)
    Q_PROPERTY(QString reminderIcon READ reminderIcon NOTIFY changed)
    Q_PROPERTY(QString reminderLabel READ reminderLabel NOTIFY changed)
    Q_PROPERTY(bool showCashbackToast READ showCashbackToast NOTIFY changed)
    Q_PROPERTY(QString cashbackLineText READ cashbackLineText NOTIFY changed)
    Q_PROPERTY(bool showingRecurringConflictAlert READ showingRecurringConflictAlert NOTIFY changed)
    Q_PROPERTY(bool showingInstallmentsConflictAlert READ showingInstallmentsConflictAlert NOTIFY changed)

public:
    static constexpr int labelMilliseconds = 2500;
    static constexpr int cashbackLineMilliseconds = 2600;

    explicit TransactionEditorChips(AddTransactionViewModel& editor);
    ~TransactionEditorChips() override;

    // Replaces both delays (tests hand in delays they fire themselves).
    void setDelayFactory(const EditorDelayFactory& factory);

    bool showsChips() const;
    bool showsInstallmentChip() const;
    bool showsCashbackChip() const;
    bool recurringActive() const;
    bool recurringExpanded() const;
    QString recurringIcon() const;
    QString recurringLabel() const;
    bool installmentsActive() const;
    bool installmentsExpanded() const;
    bool cashbackActive() const;
    bool cashbackExpanded() const;
    bool reminderActive() const;
    bool reminderExpanded() const;
    QString reminderIcon() const;
    // "Recordatorio" while on, "Sin recordatorio" while off.
    QString reminderLabel() const;
    bool showCashbackToast() const { return m_showCashbackToast; }
    QString cashbackLineText() const;
    bool showingRecurringConflictAlert() const { return m_recurringConflict; }
    bool showingInstallmentsConflictAlert() const { return m_installmentsConflict; }
    std::optional<RightToolbarButton> temporaryExpandedButton() const { return m_expanded; }
    bool isCashbackLinePending() const { return m_toastDelay->isActive(); }

    Q_INVOKABLE void tapRecurring();
    Q_INVOKABLE void tapInstallments();
    Q_INVOKABLE void tapCashback();
    Q_INVOKABLE void tapReminder();
    // "Cambiar" of each conflict alert; any other answer only lowers the flag.
    Q_INVOKABLE void confirmRecurringConflict();
    Q_INVOKABLE void confirmInstallmentsConflict();
    Q_INVOKABLE void dismissConflictAlerts();
    // Shows the chip's label now and hides it 2.5 s after the last call.
    void triggerButtonFeedback(RightToolbarButton button);
    // The editor left the screen: the cashback line's pending hide is dropped.
    void cancelCashbackLine();
    // Width of a toolbar chip showing its symbol and a label of `labelWidth` points.
    Q_INVOKABLE static double expandedChipWidth(double labelWidth);

signals:
    void changed();

private:
    void collapseLabel();
    void switchRecurrenceOn();

    AddTransactionViewModel& m_editor;
    std::optional<RightToolbarButton> m_expanded;
    bool m_showCashbackToast = false;
    bool m_recurringConflict = false;
    bool m_installmentsConflict = false;
    std::unique_ptr<EditorDelay> m_labelDelay;
    std::unique_ptr<EditorDelay> m_toastDelay;
};
