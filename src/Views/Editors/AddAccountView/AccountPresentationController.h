#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Views/Editors/AddAccountView/AccountEditorSection.h"
#include "Views/Editors/AddTransactionView/EditorDelay.h"

// How the account editor is laid out and what it shows over the form: the details block and
// the sheet's heights for the type, the toggle chips with the label of the last tapped one,
// the colour strip, and the currency, icon, card-dates and loan-date sheets.
class AccountPresentationController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker WRITE setShowingCurrencyPicker NOTIFY showingCurrencyPickerChanged)
    Q_PROPERTY(bool showingCatalogSheet READ showingCatalogSheet WRITE setShowingCatalogSheet NOTIFY showingCatalogSheetChanged)
    Q_PROPERTY(bool showingCreditDaysPicker READ showingCreditDaysPicker WRITE setShowingCreditDaysPicker NOTIFY showingCreditDaysPickerChanged)
    Q_PROPERTY(bool showingLoanDatePicker READ showingLoanDatePicker WRITE setShowingLoanDatePicker NOTIFY showingLoanDatePickerChanged)
    Q_PROPERTY(bool isColorPickerExpanded READ isColorPickerExpanded WRITE setColorPickerExpanded NOTIFY isColorPickerExpandedChanged)
    Q_PROPERTY(QString temporaryExpandedButton READ temporaryExpandedButtonName NOTIFY temporaryExpandedButtonChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(bool hasDetailsSection READ hasDetailsSection NOTIFY hasDetailsSectionChanged)
    // "card", "loan", "yield", "rewards" or empty.
    Q_PROPERTY(QString detailsKind READ detailsKind NOTIFY detailsKindChanged)
    Q_PROPERTY(QStringList sheetDetents READ sheetDetents NOTIFY sheetDetentsChanged)

public:
    enum class ToolbarButton { hideAccount, defaultAccount, yield, cashback, reminders };

    // The chip label's delay comes from `delayFactory`, a QTimer when it is empty.
    AccountPresentationController(AddAccountViewModel& editor, const EditorDelayFactory& delayFactory);
    ~AccountPresentationController() override;

    bool showingCurrencyPicker() const { return m_showingCurrencyPicker; }
    void setShowingCurrencyPicker(bool shown);
    bool showingCatalogSheet() const { return m_showingCatalogSheet; }
    void setShowingCatalogSheet(bool shown);
    bool showingCreditDaysPicker() const { return m_showingCreditDaysPicker; }
    void setShowingCreditDaysPicker(bool shown);
    bool showingLoanDatePicker() const { return m_showingLoanDatePicker; }
    void setShowingLoanDatePicker(bool shown);
    bool isColorPickerExpanded() const { return m_colorPickerExpanded; }
    void setColorPickerExpanded(bool expanded);

    bool hasDetailsSection() const;
    QString detailsKind() const;
    QStringList sheetDetents() const;
    QVariantList chips() const;

    // Shows the chip's label now and hides it 2.5 s after the last call.
    void triggerButtonFeedback(ToolbarButton button);
    Q_INVOKABLE void triggerButtonFeedback(const QString& buttonName);
    std::optional<ToolbarButton> temporaryExpandedButton() const { return m_expanded; }
    QString temporaryExpandedButtonName() const;

    // A chip's tap: flips its value, closes the colour strip, asks for notification permission
    // when reminders turn on, taps the haptic engine and shows the chip's label.
    Q_INVOKABLE void toggleChip(const QString& chipName);
    Q_INVOKABLE void openColorStrip();
    Q_INVOKABLE void pickSwatch(const QString& hex);
    // The currency chip: only while the account has no movements.
    Q_INVOKABLE void openCurrencyPicker();
    // The currency sheet's pick: the account's currency only, never the app's base currency.
    Q_INVOKABLE void chooseCurrency(const QString& code);

signals:
    void showingCurrencyPickerChanged();
    void showingCatalogSheetChanged();
    void showingCreditDaysPickerChanged();
    void showingLoanDatePickerChanged();
    void isColorPickerExpandedChanged();
    void temporaryExpandedButtonChanged();
    void chipsChanged();
    void hasDetailsSectionChanged();
    void detailsKindChanged();
    void sheetDetentsChanged();

private:
    bool m_showingCurrencyPicker = false;
    bool m_showingCatalogSheet = false;
    bool m_showingCreditDaysPicker = false;
    bool m_showingLoanDatePicker = false;
    bool m_colorPickerExpanded = false;
    std::optional<ToolbarButton> m_expanded;
    std::unique_ptr<EditorDelay> m_labelDelay;
};
