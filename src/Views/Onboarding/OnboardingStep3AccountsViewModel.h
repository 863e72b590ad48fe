#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Store/LiveQueryModel.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Onboarding/OnboardingEditorSlot.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

class FinanceAccount;
class ModelContext;

// The values one account sheet opens the account editor with; a fresh id per tap.
struct AccountPreconfig {
    QUuid id = QUuid::createUuid();
    QString name;
    AccountType type = AccountType::debit;
    QString icon;
    QString colorHex;
};

// One quick-start chip of the accounts step: the same values, its own id.
using AccountChip = AccountPreconfig;

// The onboarding's accounts step: the registered accounts by name (store text order), the two
// add cards and the quick chips, each of which opens a new account editor prefilled; the
// step writes nothing itself, a saved account reaches it through the live list.
class OnboardingStep3AccountsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // accountId, name, icon, colorHex, typeText, amountText; by name.
    Q_PROPERTY(QAbstractItemModel* accounts READ accountsModel CONSTANT)
    Q_PROPERTY(int accountCount READ accountCount NOTIFY accountCountChanged)
    // "Cuentas Registradas (N)" in capitals; empty without accounts.
    Q_PROPERTY(QString countTitle READ countTitle NOTIFY accountCountChanged)
    // label and colorHex of each chip, in order.
    Q_PROPERTY(QVariantList quickChips READ quickChipItems NOTIFY textsChanged)
    // The open sheet's id (text form); empty while none is open.
    Q_PROPERTY(QString activeSheetId READ activeSheetId NOTIFY accountEditorChanged)
    Q_PROPERTY(QObject* accountEditor READ accountEditorObject NOTIFY accountEditorChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(double sheetCornerRadius READ sheetCornerRadius CONSTANT)

public:
    // The app's main context (its QML engine's store's); inert without one.
    explicit OnboardingStep3AccountsViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit OnboardingStep3AccountsViewModel(ModelContext& context, QObject* parent = nullptr);
    // The haptics it plays: those handed here, else those of the QML engine that created it.
    void setServices(OnboardingServices& services) { m_services.set(services); }
    ~OnboardingStep3AccountsViewModel() override;

    LiveQueryModel* accounts() const { return m_accounts; }
    QAbstractItemModel* accountsModel() const { return m_accounts; }
    QList<FinanceAccount*> accountList() const;
    int accountCount() const { return m_accounts->count(); }
    QString countTitle() const;
    const QList<AccountChip>& chips() const { return m_chips; }
    QVariantList quickChipItems() const;
    const std::optional<AccountPreconfig>& activeAccountSheet() const { return m_active; }
    QString activeSheetId() const;
    AddAccountViewModel* accountEditor() const { return m_sheet.editor(); }
    QObject* accountEditorObject() const;
    bool editorHasUnsavedChanges() const { return m_sheet.hasUnsavedChanges(); }
    static constexpr double sheetCornerRadius() { return 55; }

    // The row's amount: the account's figure now with its movements, as the home and the
    // accounts list show it (a card's debt, what a loan still owes), as points for a cashback
    // account counted in points, else as money in the account's currency; never masked.
    static QString amountText(const FinanceAccount& account, const FinanceBalances::AccountMonthFigure& figure);

    // "+ Agregar Débito / Efectivo" and "+ Agregar Tarjeta de Crédito".
    Q_INVOKABLE void addDebitOrCash();
    Q_INVOKABLE void addCreditCard();
    Q_INVOKABLE void tapChip(int index);
    Q_INVOKABLE void closeAccountSheet();
    // "Continuar": the container moves on.
    Q_INVOKABLE void continueTapped();

signals:
    void accountCountChanged();
    void textsChanged();
    void accountEditorChanged();
    void editorDraftChanged();
    void continueRequested();

private:
    void init();
    void open(AccountPreconfig preset);

    QPointer<ModelContext> m_context;
    LiveQuery<FinanceAccount>* m_accounts = nullptr;
    QList<AccountChip> m_chips;
    std::optional<AccountPreconfig> m_active;
    OnboardingEditorSlot<AddAccountViewModel> m_sheet;
    AreaServicesHandle<OnboardingServices> m_services { this };
};
