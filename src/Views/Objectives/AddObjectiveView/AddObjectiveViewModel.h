#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"
#include "Views/FormComponents/RecordEditorModel.h"
#include "Views/Objectives/AddObjectiveView/ObjectiveInputModes.h"

class AppSettings;
class FinanceObjective;
class ModelContext;
class QTimer;

// What the opener passes; every field has the default of a plain "add".
struct AddObjectiveInputs {
    FinanceObjective* objectiveToEdit = nullptr;
    QString initialTitle {};
    double initialTargetAmount = 0;
    std::optional<Date> initialDeadline {};
    std::function<void(FinanceObjective&)> onObjectiveSaved {};
};

// The objective editor: its form, how it opens (new, with presets, or on a stored objective),
// the input modes, saving and deleting. One object per presentation of the editor.
class AddObjectiveViewModel : public RecordEditorModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the screens that show objectives")

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY formChanged)
    Q_PROPERTY(QString targetAmountString READ targetAmountString WRITE setTargetAmountString NOTIFY formChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY formChanged)
    Q_PROPERTY(bool hasDeadline READ hasDeadline WRITE setHasDeadline NOTIFY formChanged)
    Q_PROPERTY(QDateTime deadline READ deadlineDateTime WRITE setDeadlineDateTime NOTIFY formChanged)
    // {year, month (1-12), day} of the deadline in the user's calendar.
    Q_PROPERTY(QVariantMap deadlineParts READ deadlineParts NOTIFY formChanged)
    Q_PROPERTY(bool deadlineInPast READ deadlineInPast NOTIFY formChanged)
    Q_PROPERTY(QString activeKeyboard READ activeKeyboardName NOTIFY modesChanged)
    Q_PROPERTY(bool isTitleFocused READ isTitleFocused WRITE setTitleFocused NOTIFY modesChanged)
    Q_PROPERTY(bool isEmojiKeyboardPresented READ isEmojiKeyboardPresented WRITE setEmojiKeyboardPresented NOTIFY modesChanged)
    Q_PROPERTY(bool isColorPickerExpanded READ isColorPickerExpanded NOTIFY modesChanged)
    Q_PROPERTY(bool isShowingDatePicker READ isShowingDatePicker NOTIFY modesChanged)
    Q_PROPERTY(bool showsNumberPad READ showsNumberPad NOTIFY modesChanged)
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker WRITE setShowingCurrencyPicker NOTIFY modesChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert WRITE setShowingDeleteAlert NOTIFY presentationChanged)
    Q_PROPERTY(bool presentingDark READ presentingDark WRITE setPresentingDark NOTIFY presentationChanged)
    // The user changed the form since it opened and it is not saved.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formChanged)
    // Derived.
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY formChanged)
    Q_PROPERTY(QString savedAmountText READ savedAmountText NOTIFY formChanged)
    Q_PROPERTY(QString deadlineChipText READ deadlineChipText NOTIFY formChanged)
    Q_PROPERTY(bool effectiveForegroundDark READ effectiveForegroundDark NOTIFY formChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY presentationChanged)

public:
    using Inputs = AddObjectiveInputs;
    using Keyboard = ObjectiveInputModes::Keyboard;

    // A new objective is kept in the base currency of `settings`.
    AddObjectiveViewModel(ModelContext& context, AppSettings& settings, Inputs inputs = {}, QObject* parent = nullptr);
    ~AddObjectiveViewModel() override;

    // The appearance step's delayed focus is multiplied by this (tests use 0).
    void setDelayScale(double scale) { m_delayScale = scale; }

    // --- Form ---
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString targetAmountString() const { return m_amountText; }
    void setTargetAmountString(const QString& text) { setAmountText(text); }
    QString currencyCode() const { return m_currencyCode; }
    bool hasDeadline() const { return m_modes.hasDeadline; }
    // The deadline toggle: switching it on lowers every keyboard.
    void setHasDeadline(bool on);
    Date deadline() const { return m_deadline; }
    void setDeadline(Date deadline);
    QDateTime deadlineDateTime() const;
    void setDeadlineDateTime(const QDateTime& value);
    QVariantMap deadlineParts() const;
    // A day picked in the calendar (month 1-12); the deadline keeps its time of day. A day
    // before today is not taken.
    Q_INVOKABLE void pickDeadlineDay(int year, int month, int day);
    // Today or later: a deadline can fall on that day (month 1-12).
    Q_INVOKABLE bool isDeadlineDayChoosable(int year, int month, int day) const;
    // The deadline is on and falls before today, and is not the stored one left as it was.
    bool deadlineInPast() const;

    // --- Input modes ---
    const ObjectiveInputModes& modes() const { return m_modes; }
    Keyboard activeKeyboard() const { return m_modes.activeKeyboard; }
    QString activeKeyboardName() const;
    bool isTitleFocused() const { return m_modes.isTitleFocused; }
    // The name field's focus, both ways; gaining it switches to text input.
    void setTitleFocused(bool focused);
    bool isEmojiKeyboardPresented() const { return m_modes.isEmojiKeyboardPresented; }
    // The emoji keyboard closed (or opened) by itself.
    void setEmojiKeyboardPresented(bool presented);
    bool isColorPickerExpanded() const { return m_modes.isColorPickerExpanded; }
    bool isShowingDatePicker() const { return m_modes.isShowingDatePicker; }
    bool showsNumberPad() const { return m_modes.showsNumberPad(); }
    bool showingCurrencyPicker() const { return m_modes.showingCurrencyPicker; }
    void setShowingCurrencyPicker(bool showing);

    Q_INVOKABLE void returnKeyPressed();
    Q_INVOKABLE void amountTapped();
    Q_INVOKABLE void iconTapped();
    Q_INVOKABLE void currencyChipTapped();
    Q_INVOKABLE void backgroundTapped();
    Q_INVOKABLE void deadlineChipTapped();
    Q_INVOKABLE void colorButtonTapped();
    Q_INVOKABLE void swatchTapped(const QString& hex);
    Q_INVOKABLE void panelCloseTapped();

    // --- Pickers ---
    // Sets only the objective's currency; no preference is written.
    Q_INVOKABLE void pickCurrency(const QString& code);

    // --- Presentation ---
    void setShowingDeleteAlert(bool showing);
    bool presentingDark() const { return m_presentingDark; }
    void setPresentingDark(bool dark);
    bool hasUnsavedChanges() const;

    // --- Derived ---
    FinanceObjective* objectiveToEdit() const { return m_inputs.objectiveToEdit; }
    QString screenTitle() const override;
    // A trimmed title, an amount above 0 and no deadline in the past.
    bool canSave() const override;
    QString currencySymbol() const;
    // "Ahorrado: …" while editing an objective with savings, else empty.
    QString savedAmountText() const;
    QString deadlineChipText() const;
    bool effectiveForegroundDark() const;
    QString deleteAlertMessage() const;

    // "%.0f" for a whole amount, "%.2f" otherwise, a point as separator; empty when not above 0.
    static QString presetAmountText(double amount);
    // The title trimmed of spaces and tabs at both ends (line breaks stay).
    static QString trimmedTitle(const QString& title);

    // --- Actions ---
    // Loads the form (record, then presets), makes the icon an emoji and, shortly after,
    // focuses the name field. Runs once per presentation.
    Q_INVOKABLE void appear();
    // False, with the editor still open, when the input is incomplete or the store refused
    // the save (then errorMessage says so and nothing is kept).
    Q_INVOKABLE bool saveObjective();
    // Deletes the edited objective with its contributions. False when the store refused.
    Q_INVOKABLE bool deleteObjective();
    Q_INVOKABLE void dismiss();

signals:
    // The focused field should give up its keyboard.
    void endEditingRequested();

private:
    QVariantList formValues() const;
    QVariantList m_openedForm;
    void applyModes(const std::function<void(ObjectiveInputModes&)>& change);
    // A field or panel the person picks before the name takes the focus keeps it: the name's
    // delayed first focus is dropped.
    void applyChosenModes(const std::function<void(ObjectiveInputModes&)>& change);
    FinanceObjective* storedObjective() const;

    ModelContext& m_context;
    AppSettings& m_settings;
    Inputs m_inputs;
    QUuid m_editedId;
    QString m_title;
    QString m_currencyCode;
    Date m_deadline;
    // The edited objective's deadline as it was opened.
    std::optional<Date> m_storedDeadline;
    ObjectiveInputModes m_modes;
    bool m_presentingDark = false;
    bool m_appeared = false;
    double m_delayScale = 1.0;
    QTimer* m_focusTimer = nullptr;
};
