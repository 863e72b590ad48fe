/*
 * Runs the account editor: it creates one controller per part of the form, fills them, checks
 * their values and writes them to the store. The controllers hold the edited values, and the
 * stored account is touched only once saveAccount() has passed its checks. Every store write made
 * here goes through commit(), which saves the whole context or rolls it back, so an account, its
 * planned payment and the default flags succeed or fail together. refresh() announces changes for
 * the view model and then for each controller, and it is held back while the form is being filled.
 */
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/FormSnapshot.h"
#include "Views/Editors/AddAccountView/AccountAmountsController.h"
#include "Views/Editors/AddAccountView/AccountCardCycleController.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AccountPresentationController.h"
#include "Views/Editors/AddAccountView/AccountRemovalController.h"
#include "Views/Editors/AddAccountView/AccountRewardsController.h"
#include "Views/Editors/AddAccountView/AccountTermsController.h"
#include "Views/Editors/EditorsLogging.h"

namespace {

// With the Spanish text, a loan named "Auto" gives "Pago Planeado (Auto)". findPlannedPayment()
// builds its candidates with this function too, so a changed format would stop matching payments
// already titled in the old one.
QString plannedPaymentTitle(const QString& name)
{
    return loc("Pago Planeado (%@)").replace(QStringLiteral("%@"), name);
}

} // namespace

AddAccountViewModel::AddAccountViewModel(ModelContext& context, Inputs inputs, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_inputs(std::move(inputs))
{
    // All the controllers must exist before seeding and before refresh(), which walks m_sections.
    // A new controller has to be added to that list too, or refresh() will pass it by.
    m_identity = new AccountIdentityController(*this);
    m_amounts = new AccountAmountsController(*this);
    m_terms = new AccountTermsController(*this);
    m_rewards = new AccountRewardsController(*this);
    m_cardCycle = new AccountCardCycleController(*this);
    m_presentation = new AccountPresentationController(*this, m_inputs.delayFactory);
    m_removal = new AccountRemovalController(*this);
    m_sections = { m_identity, m_amounts, m_terms, m_rewards, m_cardCycle, m_presentation, m_removal };
    m_identity->seed(m_inputs);
    m_amounts->seed(m_inputs);
    m_terms->seed(m_inputs);
    refresh();
}

AddAccountViewModel::~AddAccountViewModel() = default;

void AddAccountViewModel::refresh()
{
    // While fillFormOnAppear() runs, the form is only partly loaded, so notifications wait; the
    // guard there calls refresh() once at the end.
    if (m_filling)
        return;
    m_tracker.emitChanges(*this);
    for (AccountEditorSection* section : m_sections)
        section->refresh();
}

// --- Derived values ---

QString AddAccountViewModel::title() const { return isEditing() ? loc("Editar Cuenta") : loc("Nueva Cuenta"); }

// Fetches on each call, so callers that need the list twice, such as findPlannedPayment(), keep
// the result.
QList<FinanceTransaction*> AddAccountViewModel::allTransactions() const
{
    return m_context.fetch<FinanceTransaction>();
}

bool AddAccountViewModel::hasTransactions() const
{
    const FinanceAccount* a = m_inputs.accountToEdit;
    if (!a || a->isMarkedDeleted())
        return false;
    // The account's own list answers quickest. If it is empty, all movements are scanned, which
    // also finds those that merely enter the account as a transfer's destination. The result
    // decides whether saveAccount() may change the currency.
    if (!a->transactions.isEmpty())
        return true;
    for (const FinanceTransaction* t : allTransactions()) {
        if ((t->account && t->account->id == a->id) || (t->destinationAccount && t->destinationAccount->id == a->id))
            return true;
    }
    return false;
}

bool AddAccountViewModel::isSaveDisabled() const
{
    // A name of only spaces or tabs counts as empty. The trimmed text is used just for this test;
    // the name is saved as typed.
    if (AccountEditorLayout::trimmedSpacesAndTabs(m_identity->name()).isEmpty())
        return true;
    return m_identity->accountType() == AccountType::digital && m_terms->yieldEnabled() && m_terms->yieldRate() <= 0;
}

// Returns the first problem found, or an empty string when there is none. Each check is tied to
// the account type that uses the value, so something left over from another type cannot block a
// save: a rate of -1 entered for a card is ignored once the type is changed to loan, and
// saveAccount() then stores no rate.
QString AddAccountViewModel::validationMessage() const
{
    const AccountType type = m_identity->accountType();
    const bool isCredit = type == AccountType::credit;
    if (type == AccountType::loan && m_terms->loanMonths() < 1)
        return loc("El plazo del préstamo debe ser de al menos 1 mes.");
    if (isCredit && m_terms->annualInterestRate() && *m_terms->annualInterestRate() < 0)
        return loc("La tasa de interés no puede ser negativa.");
    if (isCredit && m_rewards->hasCashbackEnabled() && m_rewards->cashbackPercentage() < 0)
        return loc("El porcentaje de cashback no puede ser negativo.");
    if (type == AccountType::cashback && m_rewards->rewardUnitType() == RewardUnitType::points && m_rewards->estimatedPointValue() < 0)
        return loc("El valor del punto no puede ser negativo.");
    if (type == AccountType::digital && m_terms->yieldEnabled() && m_terms->yieldRate() < 0)
        return loc("La tasa de rendimiento no puede ser negativa.");
    return {};
}

// --- Appearance ---

QVariantList AddAccountViewModel::formValues() const
{
    // The order and the set of names must be the same at opening and at comparison, which is why
    // both go through this function. The presentation and removal controllers are left out, so
    // opening the delete dialog does not count as an edit.
    return formSnapshot(*m_identity, { "name", "accountType", "colorHex", "icon", "isDefault", "isHidden", "currencyCode" })
        + formSnapshot(*m_cardCycle, { "statementDay", "paymentDay", "notifyStatementAndPayment" })
        + formSnapshot(*m_terms, { "annualInterestRate", "loanMonths", "loanStartDate", "yieldEnabled", "yieldRate", "yieldFrequency" })
        + formSnapshot(*m_rewards, { "rewardUnitType", "rewardUnitName", "estimatedPointValue", "hasCashbackEnabled",
              "cashbackPercentage", "cashbackDestinationAccountId" })
        + formSnapshot(*m_amounts, { "initialBalanceString", "creditLimitString", "loanTotalAmountString", "yieldMaxAmountString" });
}

bool AddAccountViewModel::hasUnsavedChanges() const
{
    // A dismissed editor has nothing left to lose, so it reports no unsaved changes even though
    // the form may differ from its opening values.
    return !isDismissed() && formValues() != m_openedForm;
}

void AddAccountViewModel::fillFormOnAppear()
{
    // What the appearance fills in is where the form starts.
    m_filling = true;
    // Runs when the function ends, after all the loads. m_filling has to be cleared first, or
    // refresh() would return at once, and m_openedForm has to be taken before refresh(), so that
    // what is announced is compared with the new starting point.
    const auto opened = qScopeGuard([this] {
        m_filling = false;
        m_openedForm = formValues();
        refresh();
    });
    if (const FinanceAccount* a = m_inputs.accountToEdit) {
        m_identity->load(*a);
        m_amounts->load(*a);
        m_cardCycle->load(*a);
        m_terms->load(*a);
        m_rewards->load(*a);
    } else {
        m_identity->loadNew(m_inputs);
        m_amounts->loadNew(m_inputs);
        m_cardCycle->loadNew();
        if (!m_inputs.initialName.isEmpty()) {
            // Only a new account that arrives with a name moves on to the amount, 300 ms later.
            // Passing this as the context drops the call if the view model is destroyed before
            // then.
            QTimer::singleShot(300, this, [this] {
                m_amounts->setMainAmountFocused(true);
                emit focusMainAmountRequested();
            });
        }
    }
}

// --- Saving ---

void AddAccountViewModel::updateDefaults(const FinanceAccount& account)
{
    // Changes the objects in the context without saving; the caller's commit() stores them.
    // Accounts are compared by id, so the given one keeps its flag.
    for (FinanceAccount* other : m_context.fetch<FinanceAccount>()) {
        if (other->id != account.id)
            other->isDefault = false;
    }
}

// Looks for the loan's payment by link first, since the link survives a renamed title. Titles are
// tried only when no movement carries the loan's id, and the first match in fetch order wins.
FinanceTransaction* AddAccountViewModel::findPlannedPayment(const FinanceAccount& loan, const QString& formerName) const
{
    const QList<FinanceTransaction*> transactions = allTransactions();
    for (FinanceTransaction* t : transactions) {
        if (t->loanAccountId == loan.id)
            return t;
    }
    // Planned payments written before the link existed are found by their title, among
    // the movements that no loan claims yet.
    QSet<QString> candidates;
    // Both names are needed because saveAccount() has already renamed the loan when it calls this.
    // After renaming "Auto" to "Coche", the old payment is still titled "Pago Planeado (Auto)".
    // The fixed Spanish and English forms find titles written while the app was in another
    // language.
    for (const QString& n : { formerName, loan.name.get() }) {
        candidates.insert(plannedPaymentTitle(n));
        candidates.insert(QStringLiteral("Pago Planeado (") + n + QLatin1Char(')'));
        candidates.insert(QStringLiteral("Planned Payment (") + n + QLatin1Char(')'));
    }
    for (FinanceTransaction* t : transactions) {
        // All conditions must hold, so that an ordinary movement with a similar title is not taken
        // over: no loan link, no account and more than one installment.
        if (!t->loanAccountId && !t->account && t->installments > 1 && candidates.contains(t->title))
            return t;
    }
    return nullptr;
}

void AddAccountViewModel::fail(const QString& message)
{
    m_errorMessage = message;
    refresh();
}

// Saves everything pending in the context, not just the latest change. On success it clears an
// earlier error, refreshing only if there was one. On failure the rollback comes before the
// message, so the objects no longer carry the refused changes when the form is refreshed.
bool AddAccountViewModel::commit(const QString& action)
{
    StoreError error;
    if (m_context.save(&error)) {
        if (!m_errorMessage.isEmpty()) {
            m_errorMessage.clear();
            refresh();
        }
        return true;
    }
    m_context.rollback();
    qCCritical(lcEditors).noquote() << QStringLiteral("%1: %2").arg(action, error.toString());
    fail(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    return false;
}

bool AddAccountViewModel::saveAccount()
{
    // All the checks come before the first write, because an edited account is the live stored
    // object: returning after some fields were set would leave pending changes for a later save to
    // pick up.
    if (isSaveDisabled())
        return false;
    if (const QString problem = validationMessage(); !problem.isEmpty()) {
        fail(problem);
        return false;
    }
    // Runs before the amounts are used below, so one that it refuses never reaches the account. A
    // non-empty result is the message to show.
    if (const QString problem = m_amounts->readAmounts(); !problem.isEmpty()) {
        fail(problem);
        return false;
    }
    const AccountType type = m_identity->accountType();
    const bool yieldEnabled = m_terms->yieldEnabled();
    const double yieldMaxAmount = m_amounts->yieldMaxAmount();
    if (type == AccountType::digital && yieldEnabled && yieldMaxAmount < 0) {
        fail(loc("El tope de rendimiento no puede ser negativo."));
        return false;
    }

    const bool editing = m_inputs.accountToEdit != nullptr;
    // Movements already recorded against the account fix its currency, so for such an account the
    // form's choice is not written further down.
    const bool keepsCurrency = editing && hasTransactions();
    FinanceAccount* account = editing ? m_inputs.accountToEdit : new FinanceAccount();
    // Taken before the name is overwritten, since findPlannedPayment() needs the old one.
    const QString formerName = account->name;
    const QString name = m_identity->name();
    const bool isCredit = type == AccountType::credit;
    const bool isLoan = type == AccountType::loan;
    const bool isDigital = type == AccountType::digital;
    const bool isRewards = type == AccountType::cashback;
    const bool hasCashback = m_rewards->hasCashbackEnabled();
    const bool cardCashback = isCredit && hasCashback;
    const RewardUnitType rewardUnit = m_rewards->rewardUnitType();
    const double loanTotalAmount = m_amounts->loanTotalAmount();
    const int loanMonths = m_terms->loanMonths();
    const Date loanStartDate = m_terms->loanStartDate();

    account->name = name;
    account->setType(type);
    // A loan is stored as money owed: a total of 10000 gives an initial balance of -10000. A new
    // card starts at 0 and an edited card keeps its stored balance; the form's balance is used for
    // the other types only.
    if (isLoan)
        account->initialBalance = -loanTotalAmount;
    else if (isCredit)
        account->initialBalance = editing ? account->initialBalance : 0;
    else
        account->initialBalance = m_amounts->initialBalance();
    // From here on, fields that do not belong to the chosen type are emptied, so a change of type
    // leaves nothing behind: a card turned into a loan loses its limit, its days and its interest
    // rate.
    account->creditLimit = isCredit ? std::optional(m_amounts->creditLimit()) : std::nullopt;
    account->statementDay = isCredit ? std::optional(m_cardCycle->statementDay()) : std::nullopt;
    account->paymentDay = isCredit ? std::optional(m_cardCycle->paymentDay()) : std::nullopt;
    account->colorHex = m_identity->colorHex();
    account->icon = m_identity->icon();
    account->isDefault = m_identity->isDefault();
    account->isHidden = m_identity->isHidden();
    if (!keepsCurrency)
        account->currencyCode = m_identity->currencyCode();
    account->loanTotalAmount = isLoan ? std::optional(loanTotalAmount) : std::nullopt;
    account->loanMonths = isLoan ? std::optional(loanMonths) : std::nullopt;
    account->loanStartDate = isLoan ? std::optional(loanStartDate) : std::nullopt;
    account->yieldEnabled = isDigital && yieldEnabled;
    account->yieldRate = (isDigital && yieldEnabled) ? std::optional(m_terms->yieldRate()) : std::nullopt;
    // A cap of 0 is stored as no cap; negative caps were refused above.
    account->yieldMaxAmount = (isDigital && yieldEnabled && yieldMaxAmount > 0) ? std::optional(yieldMaxAmount) : std::nullopt;
    account->setYieldFrequency(m_terms->yieldFrequency());
    account->setRewardUnitType(isRewards ? std::optional(rewardUnit) : std::nullopt);
    account->rewardUnitName = isRewards ? std::optional(m_rewards->rewardUnitName()) : std::nullopt;
    account->estimatedPointValueInCurrency = (isRewards && rewardUnit == RewardUnitType::points)
        ? std::optional(m_rewards->estimatedPointValue())
        : std::nullopt;
    // Three states are stored: on or off for a card, absent for other types. With cashback off,
    // the percentage and destination are dropped, so the form shows the default of 1 the next time
    // it is opened.
    account->hasCashbackEnabled = isCredit ? std::optional(hasCashback) : std::nullopt;
    account->cashbackPercentage = cardCashback ? std::optional(m_rewards->cashbackPercentage()) : std::nullopt;
    account->cashbackDestinationAccountId = cardCashback ? m_rewards->cashbackDestinationAccountId() : std::nullopt;
    account->notifyStatementAndPayment = isCredit && m_cardCycle->notifyStatementAndPayment();
    account->annualInterestRate = isCredit ? m_terms->annualInterestRate() : std::nullopt;
    // Yield starts counting from the beginning of today when it is switched on for a new account
    // or for one that has no date yet. An existing date is kept, so saving an unrelated edit does
    // not restart the count.
    if (isDigital && yieldEnabled && (!editing || !account->lastYieldCalculationDate))
        account->lastYieldCalculationDate = Calendar::current().startOfDay(Date::now());
    else if (!editing)
        account->lastYieldCalculationDate = std::nullopt;

    if (editing) {
        if (isLoan) {
            if (FinanceTransaction* planned = findPlannedPayment(*account, formerName)) {
                planned->title = plannedPaymentTitle(name);
                planned->totalAmount = loanTotalAmount;
                planned->date = loanStartDate;
                planned->installments = loanMonths;
                // Links a payment that was found by its title, so the next edit finds it by id
                // whatever its title is by then.
                planned->loanAccountId = account->id;
            }
        }
    } else {
        m_context.insert(account);
        // The account and its payment are inserted before the same commit, so neither is stored
        // without the other. A loan with a total of 0 gets no planned payment.
        if (isLoan && loanMonths >= 1 && loanTotalAmount > 0) {
            auto* planned = new FinanceTransaction(FinanceTransaction::Params {
                .title = plannedPaymentTitle(name),
                .totalAmount = loanTotalAmount,
                .date = loanStartDate,
                .type = TransactionType::expense,
                .installments = loanMonths });
            planned->loanAccountId = account->id;
            m_context.insert(planned);
        }
    }
    // Has to come before the commit, so the other accounts lose their default flag in the same
    // save that gives it to this one.
    if (m_identity->isDefault())
        updateDefaults(*account);

    // A new account leaves the context with the rollback of a failed save.
    const QUuid accountId = account->id;
    if (!commit(QStringLiteral("Saving account ") + Text::uuidString(accountId)))
        return false;

    // Called only once the save has succeeded and before the editor is dismissed, so the receiver
    // gets an account that is already stored.
    if (m_inputs.onAccountSaved)
        m_inputs.onAccountSaved(*account);
    dismiss();
    return true;
}

void AddAccountViewModel::dismiss()
{
    // Set before refresh(), so that hasUnsavedChanges() already reads false when the changes are
    // announced; the request to close goes out last.
    m_dismissed = true;
    refresh();
    emit dismissRequested();
}

#include "moc_AddAccountViewModel.cpp"
