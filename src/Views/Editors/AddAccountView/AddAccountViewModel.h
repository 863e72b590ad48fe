#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Models/StoredEnumerations.h"
#include "UI/PropertyChangeTracker.h"
#include "Views/Editors/AddTransactionView/EditorDelay.h"

class AccountAmountsController;
class AccountCardCycleController;
class AccountEditorSection;
class AccountIdentityController;
class AccountPresentationController;
class AccountRemovalController;
class AccountRewardsController;
class AccountTermsController;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// What the opener passes; every field has the default of a plain "add".
struct AddAccountInputs {
    FinanceAccount* accountToEdit = nullptr;
    QString initialName {};
    AccountType initialType = AccountType::debit;
    std::optional<double> initialCreditLimit {};
    double initialBalance = 0;
    std::optional<QString> initialIcon {};
    std::optional<QString> initialColorHex {};
    std::function<void(FinanceAccount&)> onAccountSaved {};
    // The delay that hides a chip's label; a QTimer unless a test hands in its own.
    EditorDelayFactory delayFactory {};
};

// The account editor: how it opens (new, prefilled or on a stored account), what the whole
// form decides (whether it can be saved, whether it changed) and saving. Its sections hold the
// form: the account's identity, its amounts, its terms, its rewards, a card's cycle, the
// layout and sheets, and the delete dialog. Choices reach QML as flags (an account type as its
// stored text, which QML only hands back).
class AddAccountViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the editor.")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountAmountsController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountCardCycleController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountIdentityController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountPresentationController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountRemovalController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountRewardsController.h")
    Q_MOC_INCLUDE("Views/Editors/AddAccountView/AccountTermsController.h")
    Q_PROPERTY(AccountIdentityController* identity READ identity CONSTANT)
    Q_PROPERTY(AccountAmountsController* amounts READ amounts CONSTANT)
    Q_PROPERTY(AccountTermsController* terms READ terms CONSTANT)
    Q_PROPERTY(AccountRewardsController* rewards READ rewards CONSTANT)
    Q_PROPERTY(AccountCardCycleController* cardCycle READ cardCycle CONSTANT)
    Q_PROPERTY(AccountPresentationController* presentation READ presentation CONSTANT)
    Q_PROPERTY(AccountRemovalController* removal READ removal CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(bool hasTransactions READ hasTransactions NOTIFY hasTransactionsChanged)
    Q_PROPERTY(bool isSaveDisabled READ isSaveDisabled NOTIFY isSaveDisabledChanged)
    // The user changed the form since it opened and it is not saved.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)

public:
    using Inputs = AddAccountInputs;

    AddAccountViewModel(ModelContext& context, Inputs inputs = {}, QObject* parent = nullptr);
    ~AddAccountViewModel() override;

    AccountIdentityController* identity() const { return m_identity; }
    AccountAmountsController* amounts() const { return m_amounts; }
    AccountTermsController* terms() const { return m_terms; }
    AccountRewardsController* rewards() const { return m_rewards; }
    AccountCardCycleController* cardCycle() const { return m_cardCycle; }
    AccountPresentationController* presentation() const { return m_presentation; }
    AccountRemovalController* removal() const { return m_removal; }

    ModelContext& context() const { return m_context; }
    const Inputs& inputs() const { return m_inputs; }
    FinanceAccount* accountToEdit() const { return m_inputs.accountToEdit; }
    bool isEditing() const { return m_inputs.accountToEdit != nullptr; }

    // --- Derived values ---
    QString title() const;
    bool hasTransactions() const;
    bool isSaveDisabled() const;
    // The form's values that cannot be stored, as the message the save shows; empty when fine.
    QString validationMessage() const;
    bool hasUnsavedChanges() const;

    // --- Actions ---
    // Fills the form from the stored account, or a new account from the opener's values.
    Q_INVOKABLE void fillFormOnAppear();
    // False (with errorMessage set and the editor still open) when an amount is not a
    // number or the store refused the save; nothing is written then.
    Q_INVOKABLE bool saveAccount();
    // Clears the default mark of every other account (no save).
    void updateDefaults(const FinanceAccount& account);
    // Saves the context; a refusal rolls it back, is logged under `action` and shown.
    bool commit(const QString& action);
    // Shows `message` as the editor's error.
    void fail(const QString& message);
    Q_INVOKABLE void dismiss();

    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }

    // Re-reads every property of the editor and its sections and tells QML what changed.
    void refresh();

signals:
    void titleChanged();
    void hasTransactionsChanged();
    void isSaveDisabledChanged();
    void hasUnsavedChangesChanged();
    void errorMessageChanged();
    void isDismissedChanged();
    // The editor is done (saved, hidden, deleted or cancelled): the sheet closes.
    void dismissRequested();
    // The new focus the main amount field should take (0.3 s after a prefilled new account appears).
    void focusMainAmountRequested();

private:
    QVariantList formValues() const;
    FinanceTransaction* findPlannedPayment(const FinanceAccount& loan, const QString& formerName) const;
    QList<FinanceTransaction*> allTransactions() const;

    ModelContext& m_context;
    Inputs m_inputs;
    AccountIdentityController* m_identity = nullptr;
    AccountAmountsController* m_amounts = nullptr;
    AccountTermsController* m_terms = nullptr;
    AccountRewardsController* m_rewards = nullptr;
    AccountCardCycleController* m_cardCycle = nullptr;
    AccountPresentationController* m_presentation = nullptr;
    AccountRemovalController* m_removal = nullptr;
    QList<AccountEditorSection*> m_sections;
    QVariantList m_openedForm;
    QString m_errorMessage;
    bool m_dismissed = false;
    // While the form is being filled nothing is re-read; one refresh follows.
    bool m_filling = false;
    PropertyChangeTracker m_tracker;
};
