#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

#include <QScopeGuard>

#include <charconv>
#include <cmath>

#include <QSet>
#include <QTimeZone>

#include "Managers/Currency.h"
#include "Managers/EditorHooks.h"
#include "Managers/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/SpotlightManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/FormSnapshot.h"
#include "UI/HexColor.h"
#include "Views/Editors/EditorsLogging.h"

namespace {

const char* buttonName(AddAccountViewModel::ToolbarButton button)
{
    switch (button) {
    case AddAccountViewModel::ToolbarButton::hideAccount: return "hideAccount";
    case AddAccountViewModel::ToolbarButton::defaultAccount: return "defaultAccount";
    case AddAccountViewModel::ToolbarButton::yield: return "yield";
    case AddAccountViewModel::ToolbarButton::cashback: return "cashback";
    case AddAccountViewModel::ToolbarButton::reminders: return "reminders";
    }
    return "";
}

// Spaces and tabs only, not line breaks.
QString trimmedHorizontal(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// "%.2f" with a fraction, "%.0f" without, for any finite value.
QString plainAmount(double value)
{
    return fixed(value, std::fmod(value, 1.0) != 0 ? 2 : 0);
}

QString plannedPaymentTitle(const QString& name)
{
    return loc("Pago Planeado (%@)").replace(QStringLiteral("%@"), name);
}

} // namespace

AddAccountViewModel::AddAccountViewModel(ModelContext& context, Inputs inputs, QObject* parent)
    : QObject(parent)
    , loanStartDate(Date::now())
    , currencyCode(Currency::deviceCurrencyCode())
    , m_context(context)
    , m_inputs(std::move(inputs))
{
    m_labelDelay = m_inputs.delayFactory ? m_inputs.delayFactory() : std::make_unique<TimerDelay>();

    const FinanceAccount* a = m_inputs.accountToEdit;
    if (!m_inputs.initialName.isEmpty())
        name = m_inputs.initialName;
    else if (a)
        name = a->name;
    accountType = a ? a->type() : m_inputs.initialType;
    if (m_inputs.initialBalance > 0)
        initialBalance = m_inputs.initialBalance;
    else if (a)
        initialBalance = a->initialBalance;
    if (m_inputs.initialCreditLimit)
        creditLimit = *m_inputs.initialCreditLimit;
    else if (a)
        creditLimit = a->creditLimit.value_or(0);
    initialBalanceString = amountText(initialBalance);
    creditLimitString = amountText(creditLimit);
    loanTotalAmountString = amountText(a ? a->loanTotalAmount.value_or(0) : 0);
    if (a)
        annualInterestRate = a->annualInterestRate;
    if (m_inputs.initialColorHex)
        colorHex = *m_inputs.initialColorHex;
    else if (a)
        colorHex = a->colorHex;
    if (m_inputs.initialIcon)
        icon = *m_inputs.initialIcon;
    else if (a)
        icon = a->icon;
}

AddAccountViewModel::~AddAccountViewModel() = default;

QString AddAccountViewModel::amountText(double value)
{
    if (!(value > 0))
        return QStringLiteral("0");
    return plainAmount(value);
}

// --- Property accessors ---

void AddAccountViewModel::setAccountTypeRaw(const QString& raw)
{
    if (const auto type = AccountType::fromRawValue(raw))
        setAccountType(*type);
}

void AddAccountViewModel::setAccountType(AccountType type)
{
    if (type == accountType)
        return;
    accountType = type;
    restoreInitialZeroIfEmpty();
    emit formChanged();
}

QVariant AddAccountViewModel::annualInterestRateValue() const
{
    return annualInterestRate ? QVariant(*annualInterestRate) : QVariant();
}

void AddAccountViewModel::setAnnualInterestRateValue(const QVariant& value)
{
    bool ok = false;
    const double rate = value.toDouble(&ok);
    if (value.isValid() && !value.isNull() && ok && std::isfinite(rate))
        annualInterestRate = rate;
    else
        annualInterestRate.reset();
    emit formChanged();
}

QDateTime AddAccountViewModel::loanStartDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(loanStartDate.msecsSinceEpoch(), Qt::UTC);
}

void AddAccountViewModel::setLoanStartDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return;
    loanStartDate = Date::fromMSecsSinceEpoch(value.toMSecsSinceEpoch());
    emit formChanged();
}

void AddAccountViewModel::setYieldFrequencyRaw(const QString& raw)
{
    if (const auto value = YieldFrequency::fromRawValue(raw)) {
        yieldFrequency = *value;
        emit formChanged();
    }
}

void AddAccountViewModel::setRewardUnitTypeRaw(const QString& raw)
{
    if (const auto value = RewardUnitType::fromRawValue(raw)) {
        rewardUnitType = *value;
        emit formChanged();
    }
}

QString AddAccountViewModel::cashbackDestinationText() const
{
    return cashbackDestinationAccountId ? Text::uuidString(*cashbackDestinationAccountId) : QString();
}

void AddAccountViewModel::setCashbackDestinationText(const QString& text)
{
    cashbackDestinationAccountId = Text::parseUuid(text);
    emit formChanged();
}

// --- Main amount ---

QString& AddAccountViewModel::mainAmountField()
{
    return const_cast<QString&>(mainAmountFieldConst());
}

const QString& AddAccountViewModel::mainAmountFieldConst() const
{
    switch (accountType) {
    case AccountType::credit: return creditLimitString;
    case AccountType::loan: return loanTotalAmountString;
    default: return initialBalanceString;
    }
}

QString AddAccountViewModel::mainAmountText() const
{
    return mainAmountFieldConst();
}

void AddAccountViewModel::setMainAmountText(const QString& text)
{
    mainAmountField() = text;
    emit formChanged();
}

void AddAccountViewModel::setMainAmountFocused(bool focused)
{
    if (focused == m_mainAmountFocused)
        return;
    m_mainAmountFocused = focused;
    if (focused)
        clearInitialZeroIfNeeded();
    else
        restoreInitialZeroIfEmpty();
    emit formChanged();
}

void AddAccountViewModel::clearInitialZeroIfNeeded()
{
    QString& text = mainAmountField();
    if (text == QLatin1String("0") || text == QLatin1String("0.00") || text == QLatin1String("0.0")) {
        text.clear();
        emit formChanged();
    }
}

void AddAccountViewModel::restoreInitialZeroIfEmpty()
{
    QString& text = mainAmountField();
    if (trimmedHorizontal(text).isEmpty()) {
        text = QStringLiteral("0");
        emit formChanged();
    }
}

// --- Derived values ---

QList<FinanceTransaction*> AddAccountViewModel::allTransactions() const
{
    return m_context.fetch<FinanceTransaction>();
}

bool AddAccountViewModel::hasTransactions() const
{
    const FinanceAccount* a = m_inputs.accountToEdit;
    if (!a || a->isMarkedDeleted())
        return false;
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
    if (trimmedHorizontal(name).isEmpty())
        return true;
    return accountType == AccountType::digital && yieldEnabled && yieldRate <= 0;
}

bool AddAccountViewModel::isDarkBackground() const
{
    return darkMode || !HexColor::isLight(colorHex);
}

QColor AddAccountViewModel::dynamicForegroundColor() const
{
    return isDarkBackground() ? QColor(Qt::white) : QColor(Qt::black);
}

QStringList AddAccountViewModel::accountTypes()
{
    QStringList out;
    for (AccountType type : AccountType::allCases())
        out.append(type.rawValue());
    return out;
}

QString AddAccountViewModel::accountTypeDisplayName(const QString& rawType)
{
    const auto type = AccountType::fromRawValue(rawType);
    return type ? accountTypeDisplayName(*type) : rawType;
}

QString AddAccountViewModel::accountTypeDisplayName(AccountType type)
{
    switch (type) {
    case AccountType::cash: return loc("Efectivo");
    case AccountType::debit: return loc("Débito");
    case AccountType::credit: return loc("Crédito");
    case AccountType::loan: return loc("Préstamo");
    case AccountType::digital: return loc("Digital");
    case AccountType::cashback: return loc("Cashback");
    }
    return {};
}

QString AddAccountViewModel::formatShortDate(const QDateTime& date)
{
    return formatShortDate(Date::fromMSecsSinceEpoch(date.toMSecsSinceEpoch()));
}

QString AddAccountViewModel::formatShortDate(Date date)
{
    return formatDate(date, QStringLiteral("d MMM"));
}

QString AddAccountViewModel::deleteConfirmationTitle() const
{
    const QString accountName = m_inputs.accountToEdit ? m_inputs.accountToEdit->name : QString();
    return Text::formatted(loc("¿Eliminar cuenta '%@'?"), { accountName });
}

// --- Appearance ---

QVariantList AddAccountViewModel::formValues() const
{
    return formSnapshot(*this, { "name", "accountType", "statementDay", "paymentDay", "annualInterestRate", "loanMonths",
        "loanStartDate", "yieldEnabled", "yieldRate", "yieldFrequency", "colorHex", "icon", "isDefault", "isHidden",
        "currencyCode", "rewardUnitType", "rewardUnitName", "estimatedPointValue", "hasCashbackEnabled",
        "cashbackPercentage", "cashbackDestinationAccountId", "notifyStatementAndPayment", "initialBalanceString",
        "creditLimitString", "loanTotalAmountString", "yieldMaxAmountString" });
}

bool AddAccountViewModel::hasUnsavedChanges() const
{
    return !isDismissed() && formValues() != m_openedForm;
}

void AddAccountViewModel::fillFormOnAppear()
{
    // What the appearance fills in is where the form starts.
    const auto opened = qScopeGuard([this] {
        m_openedForm = formValues();
        emit formChanged();
    });
    if (const FinanceAccount* a = m_inputs.accountToEdit) {
        name = a->name;
        accountType = a->type();
        initialBalance = a->initialBalance;
        initialBalanceString = initialBalance != 0 ? plainAmount(initialBalance) : QStringLiteral("0");
        creditLimit = a->creditLimit.value_or(0);
        creditLimitString = amountText(creditLimit);
        statementDay = a->statementDay.value_or(1);
        paymentDay = a->paymentDay.value_or(15);
        colorHex = a->colorHex;
        icon = a->icon;
        isDefault = a->isDefault;
        isHidden = a->isHidden;
        currencyCode = a->currencyCode;
        loanTotalAmount = a->loanTotalAmount.value_or(0);
        loanTotalAmountString = amountText(loanTotalAmount);
        loanMonths = a->loanMonths.value_or(12);
        loanStartDate = a->loanStartDate.value_or(Date::now());
        yieldEnabled = a->yieldEnabled;
        yieldRate = a->yieldRate.value_or(0);
        yieldMaxAmount = a->yieldMaxAmount.value_or(0);
        yieldMaxAmountString = yieldMaxAmount > 0 ? plainAmount(yieldMaxAmount) : QString();
        yieldFrequency = a->yieldFrequency();
        if (const auto unit = a->rewardUnitType())
            rewardUnitType = *unit;
        rewardUnitName = a->rewardUnitName.value_or(QString());
        estimatedPointValue = a->estimatedPointValueInCurrency.value_or(0);
        hasCashbackEnabled = a->hasCashbackEnabled.value_or(false);
        cashbackPercentage = a->cashbackPercentage.value_or(1);
        cashbackDestinationAccountId = a->cashbackDestinationAccountId;
        // A destination whose account is gone is no destination.
        if (cashbackDestinationAccountId) {
            bool exists = false;
            for (const FinanceAccount* other : m_context.fetch<FinanceAccount>())
                exists = exists || (other->id == *cashbackDestinationAccountId && !other->isMarkedDeleted());
            if (!exists)
                cashbackDestinationAccountId.reset();
        }
        notifyStatementAndPayment = a->notifyStatementAndPayment;
        annualInterestRate = a->annualInterestRate;
    } else {
        currencyCode = Currency::baseCurrencyCode();
        if (!m_inputs.initialName.isEmpty())
            name = m_inputs.initialName;
        accountType = m_inputs.initialType;
        initialBalance = m_inputs.initialBalance;
        initialBalanceString = amountText(initialBalance);
        creditLimit = m_inputs.initialCreditLimit.value_or(0);
        creditLimitString = amountText(creditLimit);
        loanTotalAmountString = QStringLiteral("0");
        yieldMaxAmountString.clear();
        notifyStatementAndPayment = false;
        if (m_inputs.initialIcon && !m_inputs.initialIcon->isEmpty())
            icon = *m_inputs.initialIcon;
        if (m_inputs.initialColorHex && !m_inputs.initialColorHex->isEmpty())
            colorHex = *m_inputs.initialColorHex;
        if (!m_inputs.initialName.isEmpty()) {
            QTimer::singleShot(300, this, [this] {
                setMainAmountFocused(true);
                emit focusMainAmountRequested();
            });
        }
    }
    emit formChanged();
}

// --- Saving ---

bool AddAccountViewModel::parseAmounts()
{
    // The texts the chosen type uses must read as amounts; a blank one counts as 0.
    const bool usesBalance = accountType != AccountType::credit && accountType != AccountType::loan;
    const bool usesYieldCap = accountType == AccountType::digital && yieldEnabled;
    struct Entry {
        const QString& text;
        double& number;
        bool required;
    };
    const Entry entries[] = {
        { initialBalanceString, initialBalance, usesBalance },
        { creditLimitString, creditLimit, accountType == AccountType::credit },
        { loanTotalAmountString, loanTotalAmount, accountType == AccountType::loan },
        { yieldMaxAmountString, yieldMaxAmount, usesYieldCap },
    };
    for (const Entry& entry : entries) {
        const QString text = trimmedHorizontal(entry.text);
        if (text.isEmpty()) {
            if (entry.required || &entry.number == &yieldMaxAmount)
                entry.number = 0;
            continue;
        }
        if (const auto value = Currency::tryParseAmount(text))
            entry.number = *value;
        else if (entry.required) {
            m_errorMessage = loc("El monto «%@» no es un número válido.").replace(QStringLiteral("%@"), text);
            emit formChanged();
            return false;
        }
    }
    return true;
}

void AddAccountViewModel::updateDefaults(const FinanceAccount& account)
{
    for (FinanceAccount* other : m_context.fetch<FinanceAccount>()) {
        if (other->id != account.id)
            other->isDefault = false;
    }
}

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
    for (const QString& n : { formerName, loan.name }) {
        candidates.insert(plannedPaymentTitle(n));
        candidates.insert(QStringLiteral("Pago Planeado (") + n + QLatin1Char(')'));
        candidates.insert(QStringLiteral("Planned Payment (") + n + QLatin1Char(')'));
    }
    for (FinanceTransaction* t : transactions) {
        if (!t->loanAccountId && !t->account && t->installments > 1 && candidates.contains(t->title))
            return t;
    }
    return nullptr;
}

bool AddAccountViewModel::commit(const QString& action)
{
    StoreError error;
    if (m_context.save(&error)) {
        if (!m_errorMessage.isEmpty()) {
            m_errorMessage.clear();
            emit formChanged();
        }
        return true;
    }
    m_context.rollback();
    qCCritical(lcEditors).noquote() << QStringLiteral("%1: %2").arg(action, error.toString());
    m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
    emit formChanged();
    return false;
}

bool AddAccountViewModel::saveAccount()
{
    if (isSaveDisabled())
        return false;
    if (const QString problem = validationMessage(); !problem.isEmpty()) {
        m_errorMessage = problem;
        emit formChanged();
        return false;
    }
    if (!parseAmounts())
        return false;
    if (accountType == AccountType::digital && yieldEnabled && yieldMaxAmount < 0) {
        m_errorMessage = loc("El tope de rendimiento no puede ser negativo.");
        emit formChanged();
        return false;
    }

    const QList<FinanceTransaction*> transactions = allTransactions();
    const bool editing = m_inputs.accountToEdit != nullptr;
    const bool keepsCurrency = editing && hasTransactions();
    FinanceAccount* account = editing ? m_inputs.accountToEdit : new FinanceAccount();
    const QString formerName = account->name;
    const bool isCredit = accountType == AccountType::credit;
    const bool isLoan = accountType == AccountType::loan;
    const bool isDigital = accountType == AccountType::digital;
    const bool isRewards = accountType == AccountType::cashback;
    const bool cardCashback = isCredit && hasCashbackEnabled;

    account->name = name;
    account->setType(accountType);
    if (isLoan)
        account->initialBalance = -loanTotalAmount;
    else if (isCredit)
        account->initialBalance = editing ? account->initialBalance : 0;
    else
        account->initialBalance = initialBalance;
    account->creditLimit = isCredit ? std::optional(creditLimit) : std::nullopt;
    account->statementDay = isCredit ? std::optional(statementDay) : std::nullopt;
    account->paymentDay = isCredit ? std::optional(paymentDay) : std::nullopt;
    account->colorHex = colorHex;
    account->icon = icon;
    account->isDefault = isDefault;
    account->isHidden = isHidden;
    if (!keepsCurrency)
        account->currencyCode = currencyCode;
    account->loanTotalAmount = isLoan ? std::optional(loanTotalAmount) : std::nullopt;
    account->loanMonths = isLoan ? std::optional(loanMonths) : std::nullopt;
    account->loanStartDate = isLoan ? std::optional(loanStartDate) : std::nullopt;
    account->yieldEnabled = isDigital && yieldEnabled;
    account->yieldRate = (isDigital && yieldEnabled) ? std::optional(yieldRate) : std::nullopt;
    account->yieldMaxAmount = (isDigital && yieldEnabled && yieldMaxAmount > 0) ? std::optional(yieldMaxAmount) : std::nullopt;
    account->setYieldFrequency(yieldFrequency);
    account->setRewardUnitType(isRewards ? std::optional(rewardUnitType) : std::nullopt);
    account->rewardUnitName = isRewards ? std::optional(rewardUnitName) : std::nullopt;
    account->estimatedPointValueInCurrency = (isRewards && rewardUnitType == RewardUnitType::points) ? std::optional(estimatedPointValue) : std::nullopt;
    account->hasCashbackEnabled = isCredit ? std::optional(hasCashbackEnabled) : std::nullopt;
    account->cashbackPercentage = cardCashback ? std::optional(cashbackPercentage) : std::nullopt;
    account->cashbackDestinationAccountId = cardCashback ? cashbackDestinationAccountId : std::nullopt;
    account->notifyStatementAndPayment = isCredit && notifyStatementAndPayment;
    account->annualInterestRate = isCredit ? annualInterestRate : std::nullopt;
    if (isDigital && yieldEnabled && (!editing || !account->lastYieldCalculationDate))
        account->lastYieldCalculationDate = Calendar::current().startOfDay(Date::now());
    else if (!editing)
        account->lastYieldCalculationDate.reset();

    if (editing) {
        if (isLoan) {
            if (FinanceTransaction* planned = findPlannedPayment(*account, formerName)) {
                planned->title = plannedPaymentTitle(name);
                planned->totalAmount = loanTotalAmount;
                planned->date = loanStartDate;
                planned->installments = loanMonths;
                planned->loanAccountId = account->id;
            }
        }
    } else {
        m_context.insert(account);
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
    if (isDefault)
        updateDefaults(*account);

    // A new account leaves the context with the rollback of a failed save.
    const QUuid accountId = account->id;
    if (!commit(QStringLiteral("Saving account ") + Text::uuidString(accountId)))
        return false;

    SpotlightManager::shared().indexAccount(*account);
    NotificationManager::shared().scheduleAccountNotifications(*account, transactions);
    EditorHooks::dataChanged();
    if (m_inputs.onAccountSaved)
        m_inputs.onAccountSaved(*account);
    dismiss();
    return true;
}

// --- Feedback ---

void AddAccountViewModel::triggerButtonFeedback(ToolbarButton button)
{
    m_labelDelay->cancel();
    m_expanded = button;
    m_labelDelay->start(2500, [this, button] {
        if (m_expanded != button)
            return;
        m_expanded.reset();
        emit formChanged();
    });
    emit formChanged();
}

void AddAccountViewModel::triggerButtonFeedback(const QString& name_)
{
    for (ToolbarButton b : { ToolbarButton::hideAccount, ToolbarButton::defaultAccount, ToolbarButton::yield,
             ToolbarButton::cashback, ToolbarButton::reminders }) {
        if (name_ == QLatin1String(buttonName(b))) {
            triggerButtonFeedback(b);
            return;
        }
    }
}

QString AddAccountViewModel::temporaryExpandedButtonName() const
{
    return m_expanded ? QString::fromLatin1(buttonName(*m_expanded)) : QString();
}

void AddAccountViewModel::dismiss()
{
    m_dismissed = true;
    emit formChanged();
    emit dismissRequested();
}

#include "moc_AddAccountViewModel.cpp"
