#include "Views/TransactionDetail/TransactionDetailViewModel.h"

#include <QSet>

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "UI/DateWheels.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"

using namespace TransactionDetailFigures;

namespace {

QVariantMap dayParts(Date date)
{
    const DateComponents parts = Calendar::current().components(date);
    return {
        { QStringLiteral("year"), parts.year.value_or(2001) },
        { QStringLiteral("month"), parts.month.value_or(1) },
        { QStringLiteral("day"), parts.day.value_or(1) },
    };
}

// The day picked, at the time of day `kept` had.
std::optional<Date> withDay(Date kept, int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents time = calendar.components(kept);
    return calendar.date(year, month, day, time.hour.value_or(0), time.minute.value_or(0), time.second.value_or(0));
}

} // namespace

DetailOccurrence DetailOccurrence::from(const VirtualTransaction& occurrence)
{
    DetailOccurrence o;
    o.amount = occurrence.amount;
    o.date = occurrence.date;
    o.scheduledDate = occurrence.scheduledDate;
    o.currentInstallment = occurrence.currentInstallment;
    o.totalInstallments = occurrence.totalInstallments;
    o.isPendingConfirmation = occurrence.isPendingConfirmation;
    o.isVariableEstimate = occurrence.isVariableEstimate;
    return o;
}

TransactionDetailViewModel::TransactionDetailViewModel(ModelContext& context, FinanceTransaction* transaction,
    const std::optional<VirtualTransaction>& occurrence, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_customStopFixedDate(Clock::now())
    , m_customConfirmationDate(Clock::now())
{
    if (transaction) {
        m_transactionId = transaction->id;
        m_transaction = transaction;
    }
    if (occurrence)
        m_occurrence = DetailOccurrence::from(*occurrence);
    connectServices();
}

TransactionDetailViewModel::TransactionDetailViewModel(ModelContext& context, VariableRecurringExpense* variableExpense, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_customStopFixedDate(Clock::now())
    , m_customConfirmationDate(Clock::now())
{
    if (variableExpense) {
        m_variableExpenseId = variableExpense->id;
        m_variableExpense = variableExpense;
        buildForecastMovement();
    }
    connectServices();
}

TransactionDetailViewModel::~TransactionDetailViewModel()
{
    dropEditor();
    dropAdvancePayment();
}

void TransactionDetailViewModel::connectServices()
{
    connect(m_context, &ModelContext::objectsDidChange, this, [this] {
        refetch();
        emit figuresChanged();
    });
    connect(m_context, &QObject::destroyed, this, [this] { m_context = nullptr; });
    connect(&PrivacyMaskingSignal::shared(), &PrivacyMaskingSignal::maskingChanged, this, &TransactionDetailViewModel::figuresChanged);
    connect(&LocalizationManager::shared(), &LocalizationManager::languageChanged, this, &TransactionDetailViewModel::figuresChanged);
    connect(&AppSettings::shared(), &AppSettings::appThemeColorChanged, this, &TransactionDetailViewModel::figuresChanged);
    connect(&AppSettings::shared(), &AppSettings::baseCurrencyCodeChanged, this, &TransactionDetailViewModel::figuresChanged);
}

// The forecast shown as a movement: the expense's values, never linked to stored records
// (a link would bring it into the store) and never inserted.
void TransactionDetailViewModel::buildForecastMovement()
{
    const VariableRecurringExpense* e = m_variableExpense;
    FinanceTransaction::Params p;
    p.title = e->name;
    p.totalAmount = e->estimatedMonthlyAmount;
    p.date = e->startDate.value_or(Clock::now());
    p.type = e->movementType();
    p.recurrenceFrequency = e->recurrenceFrequency();
    m_forecast = std::make_unique<FinanceTransaction>(p);
    m_forecast->endDate = e->endDate;
    m_forecast->hasReminders = e->hasReminders;
}

void TransactionDetailViewModel::refetch()
{
    ++m_revision;
    if (!m_context)
        return;
    if (m_transactionId)
        m_transaction = m_context->fetchById<FinanceTransaction>(*m_transactionId);
    if (m_variableExpenseId) {
        m_variableExpense = m_context->fetchById<VariableRecurringExpense>(*m_variableExpenseId);
        if (m_variableExpense)
            buildForecastMovement();
    }
    // What the screen showed is gone (deleted here or elsewhere): nothing is left to show.
    if (!transaction())
        dismiss();
}

const TransactionDetailViewModel::StoreCache& TransactionDetailViewModel::cache() const
{
    if (m_cache.revision != m_revision && m_context) {
        m_cache.transactions = m_context->fetch<FinanceTransaction>();
        m_cache.confirmed = indexConfirmedChildren(m_cache.transactions);
        QSet<QString> codes;
        for (const FinanceAccount* a : m_context->fetch<FinanceAccount>())
            codes.insert(a->currencyCode);
        m_cache.multipleCurrencies = codes.size() > 1;
        m_cache.revision = m_revision;
    }
    return m_cache;
}

// --- Subject ---

FinanceTransaction* TransactionDetailViewModel::transaction() const
{
    if (m_variableExpenseId)
        return m_variableExpense ? m_forecast.get() : nullptr;
    return m_transaction;
}

bool TransactionDetailViewModel::isSeries() const
{
    const FinanceTransaction* t = transaction();
    return !isForecast() && t && t->isFixed;
}

bool TransactionDetailViewModel::isPurchase() const
{
    const FinanceTransaction* t = transaction();
    return !isForecast() && t && !t->isFixed && t->installments >= 2;
}

QString TransactionDetailViewModel::kind() const
{
    if (isForecast())
        return QStringLiteral("forecast");
    if (isSeries())
        return QStringLiteral("series");
    if (isPurchase())
        return QStringLiteral("purchase");
    return QStringLiteral("oneOff");
}

FinanceAccount* TransactionDetailViewModel::subjectAccount() const
{
    if (isForecast())
        return m_variableExpense ? m_variableExpense->account.get() : nullptr;
    return m_transaction ? m_transaction->account.get() : nullptr;
}

void TransactionDetailViewModel::close() { dismiss(); }

void TransactionDetailViewModel::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit dismissedChanged();
}

// --- Figures ---

double TransactionDetailViewModel::displayAmount() const
{
    const FinanceTransaction* t = transaction();
    if (!t)
        return 0;
    return t->installments > 1 ? t->installmentAmount() : t->totalAmount;
}

Date TransactionDetailViewModel::displayDate() const
{
    if (m_occurrence)
        return m_occurrence->date;
    const FinanceTransaction* t = transaction();
    return t ? t->date : Clock::now();
}

QString TransactionDetailViewModel::displayTitle() const
{
    const FinanceTransaction* t = transaction();
    if (!t)
        return {};
    if (m_occurrence && m_occurrence->currentInstallment && m_occurrence->totalInstallments)
        return t->title + QStringLiteral(" (")
            + Text::formatted(loc("Cuota %d/%d"), { QString::number(*m_occurrence->currentInstallment), QString::number(*m_occurrence->totalInstallments) }) + QStringLiteral(")");
    if (t->installments > 1)
        return t->title + QStringLiteral(" (") + Text::formatted(loc("%d Cuotas"), { QString::number(t->installments) }) + QStringLiteral(")");
    return t->title;
}

// The amounts shown come from totalAmount, which is kept in the account's currency.
QString TransactionDetailViewModel::effectiveCurrency() const
{
    if (const FinanceAccount* account = subjectAccount())
        return account->currencyCode;
    const FinanceTransaction* t = transaction();
    if (t && t->currencyCode && !t->currencyCode->isEmpty())
        return *t->currencyCode;
    return Currency::baseCurrencyCode();
}

bool TransactionDetailViewModel::hasMultipleCurrencies() const { return cache().multipleCurrencies; }

bool TransactionDetailViewModel::shouldShowCurrencyBadge() const
{
    if (effectiveCurrency() != Currency::baseCurrencyCode())
        return true;
    return hasMultipleCurrencies();
}

InstallmentMetrics TransactionDetailViewModel::installmentMetrics() const
{
    const FinanceTransaction* t = transaction();
    return t ? TransactionDetailFigures::installmentMetrics(*t, Clock::now(), Calendar::current()) : InstallmentMetrics {};
}

std::optional<FixedMetrics> TransactionDetailViewModel::fixedMetrics() const
{
    const FinanceTransaction* t = transaction();
    return t ? TransactionDetailFigures::fixedMetrics(*t, Clock::now(), Calendar::current()) : std::nullopt;
}

Date TransactionDetailViewModel::targetOccurrenceDate() const { return displayDate(); }

QList<QUuid> TransactionDetailViewModel::paidThisMonthIds() const
{
    QList<QUuid> ids;
    const FinanceTransaction* t = transaction();
    if (!t || isForecast())
        return ids;
    const auto found = cache().confirmed.constFind(t->id);
    if (found == cache().confirmed.constEnd())
        return ids;
    const Calendar calendar = Calendar::current();
    const Date target = targetOccurrenceDate();
    for (const ConfirmedChild& child : *found) {
        if (calendar.isSameMonth(child.settles, target))
            ids.append(child.id);
    }
    return ids;
}

bool TransactionDetailViewModel::isPaidThisMonth() const
{
    const FinanceTransaction* t = transaction();
    if (!t)
        return false;
    if (t->isConfirmedOccurrence)
        return true;
    return !paidThisMonthIds().isEmpty();
}

bool TransactionDetailViewModel::isPendingConfirmation() const
{
    const FinanceTransaction* t = transaction();
    if (!t || isPaidThisMonth() || t->isConfirmedOccurrence)
        return false;
    if (m_occurrence)
        return m_occurrence->isPendingConfirmation;
    return t->isFixed || t->needsManualConfirmation();
}

bool TransactionDetailViewModel::isConfirmationDueOrPast() const
{
    const Calendar calendar = Calendar::current();
    return calendar.startOfDay(targetOccurrenceDate()) <= calendar.startOfDay(Clock::now());
}

QString TransactionDetailViewModel::targetOccurrenceDateString() const { return formattedCapitalizedMonth(targetOccurrenceDate()); }

StatusBadge TransactionDetailViewModel::statusBadge() const
{
    const FinanceTransaction* t = transaction();
    if (!t)
        return StatusBadge::none;
    const bool forecast = isForecast() || (m_occurrence && m_occurrence->isVariableEstimate);
    return TransactionDetailFigures::statusBadge(forecast, isPendingConfirmation(), t->isFixed, t->installments, t->isAutomated);
}

QString TransactionDetailViewModel::statusBadgeText() const
{
    switch (statusBadge()) {
    case StatusBadge::forecast:
        return loc("Previsión variable");
    case StatusBadge::pending:
        return loc("Por confirmar");
    case StatusBadge::recurring:
        return loc("Recurrente");
    case StatusBadge::automatic:
        return loc("Automático");
    case StatusBadge::installments:
        return Text::formatted(loc("%d Cuotas"), { QString::number(transaction()->installments) });
    case StatusBadge::none:
        break;
    }
    return {};
}

QString TransactionDetailViewModel::formatCurrency(double amount, const std::optional<QString>& currencyCode) const
{
    QString code = QStringLiteral("MXN");
    if (currencyCode)
        code = *currencyCode;
    else if (const FinanceAccount* account = subjectAccount())
        code = account->currencyCode;
    return Currency::format(amount, code);
}

QString TransactionDetailViewModel::amountText() const { return formatCurrency(displayAmount(), effectiveCurrency()); }

QString TransactionDetailViewModel::typePillText() const
{
    const FinanceTransaction* t = transaction();
    return t ? loc(t->type().rawValue()).toUpper() : QString();
}

QString TransactionDetailViewModel::typeIconName() const
{
    const FinanceTransaction* t = transaction();
    switch (t ? TransactionType::Value(t->type()) : TransactionType::expense) {
    case TransactionType::income:
        return QStringLiteral("arrow.up.circle.fill");
    case TransactionType::transfer:
        return QStringLiteral("arrow.left.arrow.right.circle.fill");
    case TransactionType::expense:
        break;
    }
    return QStringLiteral("arrow.down.circle.fill");
}

QString TransactionDetailViewModel::typeColorName() const
{
    const FinanceTransaction* t = transaction();
    switch (t ? TransactionType::Value(t->type()) : TransactionType::expense) {
    case TransactionType::income:
        return QStringLiteral("green");
    case TransactionType::transfer:
        return QStringLiteral("blue");
    case TransactionType::expense:
        break;
    }
    return QStringLiteral("red");
}

QString TransactionDetailViewModel::appThemeColor() const
{
    const QString hex = AppSettings::shared().appThemeColor();
    return hex.isEmpty() ? QStringLiteral("#34C759") : hex;
}

QString TransactionDetailViewModel::dateText() const { return formattedCapitalizedMonth(displayDate(), DateTextStyle::Abbreviated); }

void TransactionDetailViewModel::runAction(const QString& action)
{
    if (action == QLatin1String("advance"))
        setShowingAdvancePaymentSheet(true);
    else if (action == QLatin1String("confirm"))
        handleConfirmAction();
    else if (action == QLatin1String("unpay"))
        unpayThisMonth();
    else if (action == QLatin1String("editForecast"))
        setShowingEditSheet(true);
    else if (action == QLatin1String("deleteForecast"))
        setShowingVariableDeleteAlert(true);
    else if (action == QLatin1String("resume"))
        resumeRecurrence();
    else if (action == QLatin1String("deleteHistory") || action == QLatin1String("delete"))
        setShowingDeleteConfirmation(true);
    else if (action == QLatin1String("stop"))
        setShowingStopFixedAlert(true);
    else if (action == QLatin1String("installmentOptions"))
        setShowingInstallmentDeleteOptions(true);
}

void TransactionDetailViewModel::clearError() { setError({}); }

void TransactionDetailViewModel::setError(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void TransactionDetailViewModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit figuresChanged();
}

// --- Presentations ---

bool TransactionDetailViewModel::setFlag(bool& flag, bool value)
{
    if (flag == value)
        return false;
    flag = value;
    emit dialogsChanged();
    return true;
}

void TransactionDetailViewModel::setShowingEditSheet(bool value)
{
    if (value && !transaction())
        return;
    if (!setFlag(m_showingEditSheet, value))
        return;
    if (value)
        openEditor();
    else
        dropEditor();
    emit dialogsChanged();
}

void TransactionDetailViewModel::setShowingDeleteConfirmation(bool value) { setFlag(m_showingDeleteConfirmation, value); }

void TransactionDetailViewModel::setShowingVariableDeleteAlert(bool value)
{
    // Never shown without a forecast.
    setFlag(m_showingVariableDeleteAlert, value && m_variableExpense);
}

void TransactionDetailViewModel::setShowingInstallmentDeleteOptions(bool value) { setFlag(m_showingInstallmentDeleteOptions, value); }
void TransactionDetailViewModel::setShowingStopFixedAlert(bool value) { setFlag(m_showingStopFixedAlert, value); }
void TransactionDetailViewModel::setShowingCustomStopFixedDatePicker(bool value) { setFlag(m_showingCustomStopFixedDatePicker, value); }

void TransactionDetailViewModel::setShowingAdvancePaymentSheet(bool value)
{
    if (value && !isPurchase())
        return;
    if (!setFlag(m_showingAdvancePaymentSheet, value))
        return;
    if (value)
        openAdvancePayment();
    else
        dropAdvancePayment();
    emit dialogsChanged();
}

void TransactionDetailViewModel::setShowingConfirmDateDialog(bool value) { setFlag(m_showingConfirmDateDialog, value); }
void TransactionDetailViewModel::setShowingAdvanceConfirmAlert(bool value) { setFlag(m_showingAdvanceConfirmAlert, value); }
void TransactionDetailViewModel::setShowingCustomDatePicker(bool value) { setFlag(m_showingCustomDatePicker, value); }

QVariantMap TransactionDetailViewModel::customStopFixedDay() const { return dayParts(m_customStopFixedDate); }
QVariantMap TransactionDetailViewModel::customConfirmationDay() const { return dayParts(m_customConfirmationDate); }

void TransactionDetailViewModel::pickCustomStopFixedDay(int year, int month, int day)
{
    if (const auto date = withDay(m_customStopFixedDate, year, month, day)) {
        m_customStopFixedDate = *date;
        emit dialogsChanged();
    }
}

void TransactionDetailViewModel::pickCustomConfirmationDay(int year, int month, int day)
{
    if (const auto date = withDay(m_customConfirmationDate, year, month, day)) {
        m_customConfirmationDate = *date;
        emit dialogsChanged();
    }
}

QString TransactionDetailViewModel::monthTitle(int year, int month) const { return DateWheels::monthTitle(year, month); }

QObject* TransactionDetailViewModel::editor() const { return m_editor.data(); }
QObject* TransactionDetailViewModel::advancePayment() const { return m_advancePayment.data(); }

void TransactionDetailViewModel::openEditor()
{
    dropEditor();
    if (!m_context)
        return;
    AddTransactionInputs inputs;
    if (isForecast()) {
        inputs.variableExpenseToEdit = m_variableExpense;
        // A saved forecast closes the detail too.
        inputs.onSaved = [this] { dismiss(); };
    } else {
        inputs.transactionToEdit = m_transaction;
    }
    auto* editor = new AddTransactionViewModel(*m_context, inputs, this);
    connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
        if (editor->isDismissed() && m_editor == editor)
            setShowingEditSheet(false);
    });
    m_editor = editor;
}

void TransactionDetailViewModel::dropEditor()
{
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
}

void TransactionDetailViewModel::openAdvancePayment()
{
    dropAdvancePayment();
    if (!m_context || !m_transaction)
        return;
    auto* sheet = new AdvancePaymentViewModel(*m_context, m_transaction, this);
    connect(sheet, &AdvancePaymentViewModel::dismissedChanged, this, [this, sheet] {
        if (m_advancePayment == sheet)
            setShowingAdvancePaymentSheet(false);
    });
    m_advancePayment = sheet;
}

void TransactionDetailViewModel::dropAdvancePayment()
{
    if (m_advancePayment)
        m_advancePayment->deleteLater();
    m_advancePayment = nullptr;
}

#include "moc_TransactionDetailViewModel.cpp"
