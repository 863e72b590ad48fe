/*
 * Holds the subject of the movement detail, either a stored movement or a variable expense shown
 * through a temporary movement, and the state its sections share. Sections read the figures from
 * here and write by editing records and then calling commit. A store change or a commit leads to
 * refetch, which looks the subject up again by id and makes the cache stale, and then to
 * figuresChanged, which makes the sections and the screen announce their properties. When the
 * subject can no longer be found, the screen dismisses itself.
 */
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

#include <QSet>

#include "Engine/EngineOccurrences.h"
#include "Engine/MovementDeletion.h"
#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailLogging.h"

using namespace TransactionDetailFigures;

// Copies just the fields the screen needs, so the detail does not depend on the engine's
// occurrence staying alive.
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
{
    if (transaction) {
        // The id is kept beside the pointer because refetch needs it to find the record again
        // after a store change.
        m_transactionId = transaction->id;
        m_transaction = transaction;
    }
    if (occurrence)
        m_occurrence = DetailOccurrence::from(*occurrence);
    // Sections connect to figuresChanged in their constructors, before connectServices does, so
    // their signals go out ahead of the screen's own.
    makeSections();
    connectServices();
}

TransactionDetailViewModel::TransactionDetailViewModel(ModelContext& context, VariableRecurringExpense* variableExpense, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    if (variableExpense) {
        m_variableExpenseId = variableExpense->id;
        m_variableExpense = variableExpense;
        // Built before the sections exist, so transaction() already has a subject when they are
        // first read.
        buildForecastMovement();
    }
    makeSections();
    connectServices();
}

void TransactionDetailViewModel::makeSections()
{
    m_header = new TransactionDetailHeaderController(*this);
    m_details = new TransactionDetailDetailsController(*this);
    m_actions = new TransactionDetailActionsController(*this);
    m_confirmation = new TransactionDetailConfirmationController(*this);
    m_removal = new TransactionDetailRemovalController(*this);
}

void TransactionDetailViewModel::connectServices()
{
    connect(m_context, &ModelContext::objectsDidChange, this, [this] {
        // The subject must be current before the signal goes out, since bindings read the getters
        // as soon as they are notified.
        refetch();
        emit figuresChanged();
    });
    // The screen can outlive the store; the null pointer is what refetch, cache and commit test
    // for.
    connect(m_context, &QObject::destroyed, this, [this] { m_context = nullptr; });
    ServicesLookup::followMasking(*this, [this] { emit figuresChanged(); });
    ServicesLookup::followLanguage(*this, [this] { emit figuresChanged(); });
    // The screen's own derived properties follow figuresChanged here, so emitting that one signal
    // is enough everywhere else.
    connect(this, &TransactionDetailViewModel::figuresChanged, this, [this] {
        emit kindChanged();
        emit appThemeColorChanged();
        emit isPaidThisMonthChanged();
        emit isPendingConfirmationChanged();
        emit isConfirmationDueOrPastChanged();
        emit targetOccurrenceDateStringChanged();
    });
}

// The forecast shown as a movement: the expense's values, never linked to stored records
// (a link would bring it into the store) and never inserted.
void TransactionDetailViewModel::buildForecastMovement()
{
    const VariableRecurringExpense* e = m_variableExpense;
    FinanceTransaction::Params p;
    p.title = e->name;
    p.totalAmount = e->estimatedMonthlyAmount;
    // An expense without a start date is dated now, and so moves to the current instant each time
    // the forecast is rebuilt.
    p.date = e->startDate.value_or(Clock::now());
    p.type = e->movementType();
    p.recurrenceFrequency = e->recurrenceFrequency();
    // Replaces the previous object, so a pointer obtained from transaction() for a forecast must
    // not be kept across a refetch.
    m_forecast = std::make_unique<FinanceTransaction>(p);
    m_forecast->endDate = e->endDate;
    m_forecast->hasReminders = e->hasReminders;
}

void TransactionDetailViewModel::refetch()
{
    // Makes the cache stale; it is filled again on its next use, not here.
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

// Reads the store at most once per revision, however many getters ask. Without a context the last
// contents are returned as they are. The lists hold pointers to store records, so they are to be
// used within one revision.
const TransactionDetailViewModel::StoreCache& TransactionDetailViewModel::cache() const
{
    if (m_cache.revision != m_revision && m_context) {
        m_cache.transactions = m_context->fetch<FinanceTransaction>();
        m_cache.confirmed = indexConfirmedChildren(m_cache.transactions);
        QSet<QString> codes;
        for (const FinanceAccount* a : m_context->fetch<FinanceAccount>())
            codes.insert(a->currencyCode);
        // Distinct codes are counted: three accounts in two currencies give true, three in the
        // same one give false.
        m_cache.multipleCurrencies = codes.size() > 1;
        m_cache.revision = m_revision;
    }
    return m_cache;
}

// --- Subject ---

FinanceTransaction* TransactionDetailViewModel::transaction() const
{
    // The test is on the id, not the pointer: once the expense is deleted the old forecast object
    // still exists, but null is returned so that the screen dismisses.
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
    // A fixed movement is a series even when it carries instalments, so the two kinds never
    // overlap.
    return !isForecast() && t && !t->isFixed && t->installments >= 2;
}

// Exactly one name applies. A missing subject that is not a forecast also ends up as "oneOff".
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
    // The forecast movement has no account link of its own, so the account comes from the expense.
    if (isForecast())
        return m_variableExpense ? m_variableExpense->account.get() : nullptr;
    return m_transaction ? m_transaction->account.get() : nullptr;
}

void TransactionDetailViewModel::close() { dismiss(); }

void TransactionDetailViewModel::dismiss()
{
    // After a delete both refetch and the section's close can arrive here; the flag keeps
    // dismissedChanged to a single emission.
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
    // A purchase in instalments shows the amount of one instalment, not its price.
    return t->installments > 1 ? t->installmentAmount() : t->totalAmount;
}

Date TransactionDetailViewModel::displayDate() const
{
    // The opened occurrence decides the date, as a series or purchase stores only its first day.
    // This date is also the target for confirming and stopping.
    if (m_occurrence)
        return m_occurrence->date;
    const FinanceTransaction* t = transaction();
    return t ? t->date.get() : Clock::now();
}

void TransactionDetailViewModel::followSettings(AppSettings& settings)
{
    // Signal connected to signal: a settings change makes everything be read again without a
    // refetch, as the records are the same.
    connect(&settings, &AppSettings::appThemeColorChanged, this, &TransactionDetailViewModel::figuresChanged);
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &TransactionDetailViewModel::figuresChanged);
}

// The amounts shown come from totalAmount, which is kept in the account's currency.
QString TransactionDetailViewModel::effectiveCurrency() const
{
    if (const FinanceAccount* account = subjectAccount())
        return account->currencyCode;
    const FinanceTransaction* t = transaction();
    // An empty stored code counts as none and falls through to the base currency.
    if (t && t->currencyCode && !t->currencyCode->isEmpty())
        return *t->currencyCode;
    return m_settings.get().baseCurrencyCode();
}

bool TransactionDetailViewModel::hasMultipleCurrencies() const { return cache().multipleCurrencies; }

bool TransactionDetailViewModel::shouldShowCurrencyBadge() const
{
    // A foreign amount needs the badge in any case; the accounts are looked at only when the
    // amount is already in the base currency.
    if (effectiveCurrency() != m_settings.get().baseCurrencyCode())
        return true;
    return hasMultipleCurrencies();
}

InstallmentMetrics TransactionDetailViewModel::installmentMetrics() const
{
    FinanceTransaction* t = transaction();
    if (!t)
        return {};
    // Instant and calendar are taken once, so the elapsed count here and the one computed again
    // inside the plain function agree, even around midnight at a month's end.
    const Date now = Clock::now();
    const Calendar calendar = Calendar::current();
    // The instalments still waiting for their confirmation, by the engine's rule.
    const int elapsed = TransactionDetailFigures::installmentsElapsed(*t, now, calendar);
    const int waiting = isPurchase() ? EngineOccurrences::instalmentsAwaitingConfirmation(t, elapsed - 1, cache().transactions) : 0;
    return TransactionDetailFigures::installmentMetrics(*t, now, calendar, waiting);
}

std::optional<FixedMetrics> TransactionDetailViewModel::fixedMetrics() const
{
    const FinanceTransaction* t = transaction();
    // Empty both without a subject and for a movement without an end date.
    return t ? TransactionDetailFigures::fixedMetrics(*t, Clock::now(), Calendar::current()) : std::nullopt;
}

Date TransactionDetailViewModel::targetOccurrenceDate() const { return displayDate(); }

QList<QUuid> TransactionDetailViewModel::paidThisMonthIds() const
{
    QList<QUuid> ids;
    const FinanceTransaction* t = transaction();
    if (!t || isForecast())
        return ids;
    // The two cache() calls return the same hash because the revision does not change in between,
    // so the iterators can be compared.
    const auto found = cache().confirmed.constFind(t->id);
    if (found == cache().confirmed.constEnd())
        return ids;
    const Calendar calendar = Calendar::current();
    const Date target = targetOccurrenceDate();
    for (const ConfirmedChild& child : *found) {
        // The month is that of the target occurrence, not of today: a March occurrence opened in
        // April looks for what settled March.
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
    // A confirmed occurrence is itself the payment, so no child is searched for.
    if (t->isConfirmedOccurrence)
        return true;
    return !paidThisMonthIds().isEmpty();
}

bool TransactionDetailViewModel::isPendingConfirmation() const
{
    const FinanceTransaction* t = transaction();
    // Being paid outranks the other rules, so a confirmed month never shows as pending. After the
    // one-off rule, the opened occurrence's own flag decides; only without one does the movement's
    // kind.
    if (!t || isPaidThisMonth() || t->isConfirmedOccurrence)
        return false;
    // A one-off waits only while its day is ahead; from its day on it is done.
    if (!isForecast() && MovementStatus::isOneOff(*t))
        return MovementStatus::isWaitingOneOff(*t, Clock::now(), Calendar::current());
    if (m_occurrence)
        return m_occurrence->isPendingConfirmation;
    return t->isFixed || t->needsManualConfirmation();
}

bool TransactionDetailViewModel::isConfirmationDueOrPast() const
{
    const Calendar calendar = Calendar::current();
    // Compared by day, so an occurrence later today already counts as due.
    return calendar.startOfDay(targetOccurrenceDate()) <= calendar.startOfDay(Clock::now());
}

QString TransactionDetailViewModel::targetOccurrenceDateString() const { return formattedDate(targetOccurrenceDate(), DateTextStyle::Abbreviated); }

QString TransactionDetailViewModel::formatCurrency(double amount, const std::optional<QString>& currencyCode) const
{
    // A code passed in wins, then the subject's account, and this default serves only when neither
    // exists.
    QString code = QStringLiteral("MXN");
    if (currencyCode)
        code = *currencyCode;
    else if (const FinanceAccount* account = subjectAccount())
        code = account->currencyCode;
    return Currency::format(amount, code);
}

QString TransactionDetailViewModel::appThemeColor() const
{
    const QString hex = m_settings.get().appThemeColor();
    return hex.isEmpty() ? QStringLiteral("#34C759") : hex;
}

void TransactionDetailViewModel::clearError() { setError({}); }

void TransactionDetailViewModel::setError(const QString& message)
{
    // A repeated identical message emits nothing; an empty message means there is no error.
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
    emit busyChanged();
    // The action buttons are disabled while busy.
    emit figuresChanged();
}

// The occurrence's own total comes first; a movement that is not split gives 1, never 0.
int TransactionDetailViewModel::installmentCount() const
{
    if (m_occurrence && m_occurrence->totalInstallments)
        return *m_occurrence->totalInstallments;
    const FinanceTransaction* t = transaction();
    return t && t->installments >= 2 ? t->installments : 1;
}

bool TransactionDetailViewModel::isOnCreditCard() const
{
    const FinanceTransaction* t = transaction();
    if (!t || isForecast())
        return false;
    // A card on either side counts, so a transfer into a credit card qualifies as well as a
    // purchase on one.
    if (t->account && t->account->type() == AccountType::credit)
        return true;
    return t->destinationAccount && t->destinationAccount->type() == AccountType::credit;
}

// --- Writes ---

bool TransactionDetailViewModel::commit(const QString& what)
{
    // Callers edit the records first and then call this, so its result decides whether those edits
    // stay. Without a context it returns false and sets no error message.
    if (!m_context)
        return false;
    StoreError error;
    if (!m_context->save(&error)) {
        // The rollback comes before the refetch, so the screen shows the stored values again and
        // not the edits that could not be saved.
        m_context->rollback();
        qCCritical(lcTransactionDetail).noquote() << what + QStringLiteral(": ") + error.toString();
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        refetch();
        emit figuresChanged();
        return false;
    }
    // A successful save also clears the message left by an earlier failure.
    setError({});
    refetch();
    emit figuresChanged();
    return true;
}

bool TransactionDetailViewModel::deleteWithDependents(FinanceTransaction* record, const QString& what)
{
    if (!m_context || !record)
        return false;
    // The removal becomes lasting only through the commit below, which also rolls it back if the
    // save fails. The record must not be used after this call.
    MovementDeletion::deleteWithDependents(*m_context, record);
    return commit(what);
}

#include "moc_TransactionDetailViewModel.cpp"
