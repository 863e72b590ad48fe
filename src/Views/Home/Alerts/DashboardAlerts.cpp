#include "Views/Home/Alerts/DashboardAlerts.h"

#include <algorithm>
#include <cmath>

#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include "Engine/Cards/CardCycles.h"
#include "Engine/FinanceManager.h"
#include "Engine/MovementIndexState.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardSignatures.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/HomeLogging.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

double nowSince1970() { return Date::now().timeIntervalSince1970(); }

} // namespace

// A thread of the risk check's own, with a reader context of the screen's store made on it and
// kept from one check to the next: the saves of the store's other contexts reach that reader as
// they are made (its thread runs an event loop), so a check after a save reads the rows the save
// changed, not the whole store again. The reader's movements are indexed by a state that follows
// its notices (MovementIndexState), which the analysis finds beside it: each account's rows, the
// confirmed occurrences, the series and plans and the walks over them are kept from one check
// to the next and brought up to date by what each save changed. Checks run on the thread in the
// order they are asked for, each after the saves made before it.
class DashboardAlerts::RiskReader {
public:
    explicit RiskReader(ModelContainer& container)
        : m_container(container)
    {
        m_thread.setObjectName(QStringLiteral("Risk check"));
        m_home = new QObject;
        m_home->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_home, &QObject::deleteLater);
        m_thread.start();
    }
    RiskReader(const RiskReader&) = delete;
    RiskReader& operator=(const RiskReader&) = delete;
    // The reader goes on its own thread, after any check asked for before.
    ~RiskReader()
    {
        QMetaObject::invokeMethod(m_home, [this] {
            m_index.reset();
            m_reader.reset();
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    const ModelContainer& container() const { return m_container; }
    // Runs `check` on the thread with the reader brought up to date, or null when none could be
    // had (the reason in `error`); its outcome is `future`'s.
    template<class Result, class Check>
    QFuture<Result> run(Check check)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(m_home, [this, promise, check] {
            StoreError error;
            ModelContext* reader = upToDate(error);
            promise->addResult(check(reader, error, m_movements));
            promise->finish();
        }, Qt::QueuedConnection);
        return future;
    }

private:
    // On the thread: the kept reader with what other processes wrote merged, or a new one when
    // it fell behind the store (a merge that ran out of memory) or none was made yet.
    ModelContext* upToDate(StoreError& error)
    {
        if (m_reader) {
            m_reader->refreshIfStoreChanged();
            if (m_reader->isBehindStore()) {
                m_index.reset();
                m_reader.reset();
            }
        }
        if (!m_reader) {
            m_movements = {};
            m_reader = m_container.makeContext(&error);
            if (m_reader) {
                QObject::connect(m_reader.get(), &ModelContext::recordsChanged, m_reader.get(),
                    [this](const RecordChanges& changes) { m_movements.note(changes); });
                m_index = std::make_unique<MovementIndexState>();
                m_index->build(*m_reader, m_reader->fetch<FinanceTransaction>());
            }
        }
        return m_reader.get();
    }

    ModelContainer& m_container;
    QThread m_thread;
    // Lives on the thread: what the checks are posted to.
    QObject* m_home = nullptr;
    // Made, used and dropped on the thread only.
    std::unique_ptr<ModelContext> m_reader;
    // Follows the reader; made, used and dropped on the thread only.
    std::unique_ptr<MovementIndexState> m_index;
    // The reader's movements' signature, following its change notices.
    DashboardSignatures::KeptTransactions m_movements;
};

AppSettings& DashboardAlerts::prefs() const
{
    return ServicesLookup::settings(&m_screen);
}

DashboardAlerts::DashboardAlerts(DashboardState& screen)
    : QObject(&screen)
    , m_screen(screen)
{
    // The card alerts' stored titles and messages are written again in the new language.
    ServicesLookup::followLanguage(*this, [this] { syncAlertsToDB(); });
}

DashboardAlerts::~DashboardAlerts()
{
    // The reader goes on its thread after the checks asked for before, the running one included.
    m_reader.reset();
}

DashboardAlertRules::StateFlags DashboardAlerts::flags() const
{
    const DashboardDerivedInput in = m_screen.derivedInput();
    DashboardAlertRules::StateFlags f;
    f.hasAnyCreditCard = DashboardDerived::hasAnyCreditCard(in);
    f.hasActiveCreditCardWithDebt = DashboardDerived::hasActiveCreditCardWithDebt(in);
    f.hasAnyCreditCardOverLimit = DashboardDerived::hasAnyCreditCardOverLimit(in);
    f.hasAnyCreditCardHighUtilization = DashboardDerived::hasAnyCreditCardHighUtilization(in);
    f.hasPeriodCreditPaymentShortfall = DashboardDerived::hasPeriodCreditPaymentShortfall(in);
    f.isUserInInitialSetupOrMissingIncome = DashboardDerived::isUserInInitialSetupOrMissingIncome(in);
    return f;
}

bool DashboardAlerts::isAlertValidForCurrentState(const LiquidityAlert& alert) const
{
    return DashboardAlertRules::isAlertValidForCurrentState(alert, flags());
}

QList<LiquidityAlert> DashboardAlerts::liquidityAlerts() const
{
    return liquidityAlerts(flags());
}

QList<LiquidityAlert> DashboardAlerts::liquidityAlerts(const DashboardAlertRules::StateFlags& flags) const
{
    if (flags.isUserInInitialSetupOrMissingIncome)
        return {};
    const QByteArray data = prefs().liquidityAlertsData();
    if (data.isNull() || data != m_liquidityData) {
        m_liquidityDecoded = LiquidityAlerts::decode(data).value_or(QList<LiquidityAlert> {});
        m_liquidityData = data;
    }
    return DashboardAlertRules::validLiquidityAlerts(m_liquidityDecoded, flags);
}

QSet<QString> DashboardAlerts::dismissedAlertIds() const
{
    const QByteArray data = prefs().dismissedAlertIds();
    if (data.isNull() || data != m_dismissedData) {
        m_dismissedDecoded = DashboardAlertRules::dismissedAlertIds(data);
        m_dismissedData = data;
    }
    return m_dismissedDecoded;
}

QSet<QString> DashboardAlerts::dismissedAlertIdsToKeep() const
{
    const QList<LiquidityAlert> stored = LiquidityAlerts::decode(prefs().liquidityAlertsData()).value_or(QList<LiquidityAlert> {});
    return DashboardAlertRules::keptDismissedAlertIds(dismissedAlertIds(), DashboardAlertRules::liquidityAlertIds(stored), Date::now());
}

NotificationManager::CardFigures DashboardAlerts::cardFigures() const
{
    // The recompute values every card now and the statement it asks for now (the one that has
    // cut and is still due), whatever month it shows; the figures hold until the store or the
    // day changes.
    NotificationManager::CardFigures known;
    const Calendar cal = Calendar::current();
    const Date now = Date::now();
    if (m_figures.dataVersion != m_screen.dataVersion() || m_figures.storeRevision != m_screen.storeRevision()
        || !cal.isSameDay(m_figures.day, now))
        return known;
    // One memo of the cards' days for every card.
    const CardCycles::Env env = CardCycles::Env::make();
    for (const FinanceAccount* account : m_screen.allAccounts()) {
        if (account->type() != AccountType::credit)
            continue;
        const auto debt = m_screen.currentCardDebts().constFind(account->id);
        const auto statement = m_screen.currentStatementDebts().constFind(account->id);
        if (debt == m_screen.currentCardDebts().constEnd() || statement == m_screen.currentStatementDebts().constEnd())
            continue;
        known.debts.insert(account->id, *debt);
        known.statementMonths.insert(account->id, CardCycles::owedStatementMonthIn(env, m_figures.day, account));
        known.statementDebts.insert(account->id, *statement);
        if (const auto owed = m_screen.currentOwed().constFind(account->id); owed != m_screen.currentOwed().constEnd())
            known.owed.insert(account->id, *owed);
    }
    return known;
}

QList<AccountInAppAlert> DashboardAlerts::accountInAppAlerts() const
{
    // The alerts turn on the clock at whole minutes (a day's start, 09:00) and hold for the
    // minute, as the recompute's result does.
    const DashboardState::StoreRevisions& revisions = m_screen.storeRevisions();
    KeptCardAlerts key { revisions.transactions, revisions.accounts, qint64(std::floor(Date::now().timeIntervalSinceReferenceDate() / 60)),
        TextLookup::installed()->languageOnThisThread(), Clock::timeZoneId(), Currency::isPrivacyMaskingEnabled(), cardFigures(), {} };
    const std::optional<KeptCardAlerts>& kept = m_cardAlerts;
    if (kept && kept->transactions == key.transactions && kept->accounts == key.accounts && kept->minute == key.minute
        && kept->language == key.language && kept->zone == key.zone && kept->masked == key.masked && kept->figures == key.figures)
        return kept->alerts;
    ++m_cardAlertRuns;
    key.alerts = NotificationManager::generateInAppAlerts(m_screen.allAccounts(), m_screen.allTransactions(), key.figures);
    m_cardAlerts = std::move(key);
    return m_cardAlerts->alerts;
}

void DashboardAlerts::setError(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void DashboardAlerts::clearError() { setError({}); }

bool DashboardAlerts::save(const char* what, bool showError)
{
    ModelContext* context = m_screen.modelContext();
    if (!context)
        return false;
    StoreError error;
    if (context->save(&error)) {
        if (showError)
            setError({});
        return true;
    }
    context->rollback();
    qCCritical(lcHome).noquote() << QString::fromLatin1(what) + QStringLiteral(": ") + error.toString();
    if (showError)
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    return false;
}

AppAlert* DashboardAlerts::firstRecord(const QString& id) const
{
    for (AppAlert* record : m_screen.storedAlerts()) {
        if (record->id == id)
            return record;
    }
    return nullptr;
}

bool DashboardAlerts::syncAlertsToDB()
{
    return syncAlertsToDB(flags());
}

bool DashboardAlerts::syncAlertsToDB(const DashboardAlertRules::StateFlags& flags)
{
    ModelContext* context = m_screen.modelContext();
    if (!context)
        return false;
    // A failed save's rollback asks for a recompute, which mirrors again: wait for another
    // change of the store before trying once more.
    if (m_mirrorFailedAtRevision == m_screen.storeRevision())
        return false;
    DashboardAlertRules::MirrorInput in;
    in.flags = flags;
    in.dismissed = dismissedAlertIds();
    in.cardAlerts = accountInAppAlerts();
    for (const FinanceAccount* account : m_screen.allAccounts()) {
        if (account->type() == AccountType::credit && !account->isHidden)
            in.visibleCreditCardIds.insert(account->id);
    }
    in.liquidity = liquidityAlerts(in.flags);
    in.lastLiquidityCheckDate = prefs().lastLiquidityCheckDate();
    in.liquidityTitle = loc("Alerta de Liquidez");
    in.now = Date::now();
    const DashboardAlertRules::MirrorResult result = DashboardAlertRules::mirror(m_screen.storedAlerts(), in, Calendar::current());
    if (!result.changed)
        return true;
    for (AppAlert* record : result.deleted)
        context->remove(record);
    for (AppAlert* record : result.inserted)
        context->insert(record);
    if (save("Mirroring the alerts", false)) {
        m_mirrorFailedAtRevision.reset();
        return true;
    }
    m_mirrorFailedAtRevision = m_screen.storeRevision();
    return false;
}

int DashboardAlerts::totalAlertsCount() const
{
    return DashboardAlertRules::totalAlertsCount(m_screen.storedAlerts(), DashboardAlertRules::liquidityAlertIds(liquidityAlerts()),
        Date::now(), Calendar::current());
}

void DashboardAlerts::dismissAlert(const QString& id)
{
    if (!prefs().hasSeenFirstAlertDismissalTutorial()) {
        prefs().setHasSeenFirstAlertDismissalTutorial(true);
        m_screen.setShowingFirstAlertDismissalTutorial(true);
    }
    if (AppAlert* record = firstRecord(id)) {
        record->dismissedDate = Date::now();
        if (!save("Dismissing an alert", true))
            return;
    }
    QSet<QString> ids = dismissedAlertIdsToKeep();
    ids.insert(id);
    prefs().setDismissedAlertIds(DashboardAlertRules::encodeDismissedAlertIds(ids));
}

void DashboardAlerts::restoreAlert(const QString& id)
{
    if (AppAlert* record = firstRecord(id)) {
        record->dismissedDate = std::nullopt;
        if (!save("Restoring an alert", true))
            return;
    }
    QSet<QString> ids = dismissedAlertIdsToKeep();
    ids.remove(id);
    prefs().setDismissedAlertIds(DashboardAlertRules::encodeDismissedAlertIds(ids));
}

bool DashboardAlerts::markAllRead(const QList<AppAlert*>& records)
{
    const Date now = Date::now();
    QSet<QString> ids = dismissedAlertIdsToKeep();
    for (AppAlert* record : records) {
        if (!record->dismissedDate)
            record->dismissedDate = now;
        ids.insert(record->id);
    }
    if (!save("Marking every alert read", true))
        return false;
    prefs().setDismissedAlertIds(DashboardAlertRules::encodeDismissedAlertIds(ids));
    return true;
}

bool DashboardAlerts::deleteAlerts(const QList<AppAlert*>& records)
{
    for (AppAlert* record : records)
        record->isDeleted = true;
    return save("Deleting alerts", true);
}

bool DashboardAlerts::shouldRunAutomaticLiquidityCheck() const
{
    return shouldRunAutomaticLiquidityCheck(DashboardDerived::isUserInInitialSetupOrMissingIncome(m_screen.derivedInput()), false);
}

bool DashboardAlerts::shouldRunAutomaticLiquidityCheck(bool initialSetupOrMissingIncome, bool storedData) const
{
    DashboardAlertRules::ScheduleInput in;
    in.isUserInInitialSetupOrMissingIncome = initialSetupOrMissingIncome;
    in.liquidityAlertsData = prefs().liquidityAlertsData();
    in.lastLiquidityModelUsed = prefs().lastLiquidityModelUsed();
    in.lastUserFinancialEditDate = prefs().lastUserFinancialEditDate();
    in.lastLiquidityCheckDate = prefs().lastLiquidityCheckDate();
    in.now = nowSince1970();
    // The data's stamp is hashed only when the answer turns on it.
    in.hasLiquidityChanges = false;
    const bool unchanged = DashboardAlertRules::shouldRunAutomaticLiquidityCheck(in);
    in.hasLiquidityChanges = true;
    if (unchanged == DashboardAlertRules::shouldRunAutomaticLiquidityCheck(in))
        return unchanged;
    return dataChangedSinceCheck(storedData);
}

DashboardAlerts::RecordRevisions DashboardAlerts::revisionsNow() const
{
    const DashboardState::StoreRevisions& r = m_screen.storeRevisions();
    return { r.transactions, r.accounts, r.variableExpenses };
}

void DashboardAlerts::noteChecked(const RecordRevisions& revisions, const QString& signature) const
{
    m_checked = Checked { revisions, signature };
}

bool DashboardAlerts::dataChangedSinceCheck(bool storedData) const
{
    if (prefs().lastLiquidityCheckDate() == 0)
        return true;
    const QString stored = prefs().lastLiquidityCheckHash();
    if (m_checked && m_checked->signature == stored)
        return m_checked->revisions != revisionsNow();
    // A stamp this screen did not store (the last run's, another window's): the records are
    // hashed once, and while they match it their revisions say when they change.
    if ((storedData ? m_screen.storedLiquidityDataSignature() : m_screen.liquidityDataSignature()) != stored)
        return true;
    noteChecked(revisionsNow(), stored);
    return false;
}

void DashboardAlerts::refreshAndScheduleCheck()
{
    // The recompute calls this right after applying its result: the first call that sees a new
    // data version is the one whose card figures are those of now.
    if (m_figures.dataVersion != m_screen.dataVersion())
        m_figures = { m_screen.dataVersion(), m_screen.storeRevision(), Date::now() };
    // One look at the state for the whole pass.
    const DashboardAlertRules::StateFlags state = flags();
    syncAlertsToDB(state);
    if (!m_isChecking && shouldRunAutomaticLiquidityCheck(state.isUserInInitialSetupOrMissingIncome, true))
        queueAutomaticCheck();
}

void DashboardAlerts::firstAppearanceCheck()
{
    if (nowSince1970() - prefs().lastLiquidityCheckDate() > 86400 || dataChangedSinceCheck(false))
        checkLiquidity(false);
}

void DashboardAlerts::sectionAppeared()
{
    if (prefs().firstFinancialActivityDate() == 0 && (!m_screen.allAccounts().isEmpty() || !m_screen.allTransactions().isEmpty()))
        prefs().setFirstFinancialActivityDate(nowSince1970());
    refreshAndScheduleCheck();
}

QString DashboardAlerts::displayedMessage(const AppAlert& alert) const
{
    if (alert.isLiquidityAlert) {
        const QList<LiquidityAlert> risks = liquidityAlerts();
        const qsizetype at = LiquidityAlerts::keys(risks).indexOf(alert.id);
        if (at >= 0)
            return LiquidityAlerts::displayMessage(risks[at]);
    }
    return alert.message;
}

QString DashboardAlerts::displayedAmount(const AppAlert& alert) const
{
    const QString stored = alert.formattedAmount.value_or(QString());
    if (!alert.amount || !alert.accountId)
        return stored;
    for (const FinanceAccount* account : m_screen.allAccounts()) {
        if (account->id == *alert.accountId)
            return Currency::format(*alert.amount, account->currencyCode);
    }
    return stored;
}

void DashboardAlerts::cleanObsoleteLiquidityAlerts(const QSet<QString>& activeIds)
{
    ModelContext* context = m_screen.modelContext();
    if (!context)
        return;
    bool deleted = false;
    for (AppAlert* record : m_screen.storedAlerts()) {
        if (record->isLiquidityAlert && !activeIds.contains(record->id)) {
            context->remove(record);
            deleted = true;
        }
    }
    if (deleted)
        save("Cleaning risk alerts", false);
}

void DashboardAlerts::checkLiquidity(bool)
{
    ModelContext* context = m_screen.modelContext();
    if (m_isChecking || !context)
        return;
    m_isChecking = true;
    emit checkingChanged();

    const RecordRevisions started = revisionsNow();
    if (m_screen.allAccounts().isEmpty() || !hasCommitments() || DashboardDerived::isUserInInitialSetupOrMissingIncome(m_screen.derivedInput())) {
        storeOutcome({}, m_screen.liquidityDataSignature(), started);
        m_isChecking = false;
        emit checkingChanged();
        emit checkFinished();
        return;
    }

    // The analysis reads the risk thread's context; the outcome comes back here.
    ModelContainer& container = context->container();
    if (!m_reader || &m_reader->container() != &container)
        m_reader = std::make_unique<RiskReader>(container);
    const QString baseCurrency = m_screen.baseCurrencyCode();
    const auto analyze = m_screen.services().analyzeRisks;
    using Found = std::optional<Outcome>;
    auto* watcher = new QFutureWatcher<Found>(this);
    connect(watcher, &QFutureWatcher<Found>::finished, this, [this, watcher, started] {
        const Found found = watcher->result();
        watcher->deleteLater();
        finishCheck(found, started);
    });
    m_check = m_reader->run<Found>([baseCurrency, analyze](
                                       ModelContext* reader, const StoreError& error, DashboardSignatures::KeptTransactions& movements) -> Found {
        if (!reader) {
            // The alerts shown stay; the next check tries again.
            qCWarning(lcHome).noquote() << "the liquidity alerts could not be checked:" << error.description;
            return std::nullopt;
        }
        Outcome outcome { analyze(*reader, baseCurrency), {} };
        // The stamp of the records the analysis read, hashed here rather than on the main thread.
        outcome.signature = DashboardSignatures::liquidityData(
            movements.of(reader->fetch<FinanceTransaction>()), reader->fetch<FinanceAccount>(), reader->fetch<VariableRecurringExpense>());
        return outcome;
    });
    watcher->setFuture(m_check);
}

void DashboardAlerts::finishCheck(const std::optional<Outcome>& outcome, const RecordRevisions& started)
{
    if (!outcome) {
        m_isChecking = false;
        emit checkingChanged();
        return;
    }
    const DashboardAlertRules::StateFlags state = flags();
    QList<LiquidityAlert> kept;
    for (const LiquidityAlert& alert : outcome->found) {
        if (DashboardAlertRules::isAlertValidForCurrentState(alert, state))
            kept.append(alert);
    }
    storeOutcome(kept, outcome->signature, started);
    m_isChecking = false;
    emit checkingChanged();
    emit checkFinished();
    // A save while the check ran: the alerts follow it too.
    if (revisionsNow() != started && shouldRunAutomaticLiquidityCheck(state.isUserInInitialSetupOrMissingIncome, true))
        queueAutomaticCheck();
}

void DashboardAlerts::storeOutcome(const QList<LiquidityAlert>& kept, const QString& signature, const RecordRevisions& started)
{
    const QByteArray data = kept.isEmpty() ? QByteArray() : LiquidityAlerts::encode(kept);
    const bool changed = data != prefs().liquidityAlertsData();
    m_screen.writePreferencesTogether([&] {
        // Only what changed, with the file's next batch, as a person's switch is not: a check
        // whose outcome is lost is only made again.
        QList<std::pair<AppSettings::Key, QVariant>> values;
        if (changed)
            values.append({ AppSettings::Key::liquidityAlertsData, data });
        if (!kept.isEmpty() && prefs().lastLiquidityModelUsed() != loc(DashboardAlertRules::riskEngineName))
            values.append({ AppSettings::Key::lastLiquidityModelUsed, loc(DashboardAlertRules::riskEngineName) });
        if (!values.isEmpty())
            prefs().setValuesDeferred(values);
        if (kept.isEmpty())
            cleanObsoleteLiquidityAlerts({});
        // Alerts the check did not change were mirrored by the recompute, and a recompute that
        // follows a save made meanwhile mirrors them with its own figures.
        if (changed && !m_screen.figuresBehindStore())
            syncAlertsToDB();
        prefs().setValuesDeferred(
            { { AppSettings::Key::lastLiquidityCheckDate, nowSince1970() }, { AppSettings::Key::lastLiquidityCheckHash, signature } });
    });
    noteChecked(started, signature);
}

void DashboardAlerts::queueAutomaticCheck()
{
    ++m_automaticStarts;
    QMetaObject::invokeMethod(this, [this] { checkLiquidity(false); }, Qt::QueuedConnection);
}

bool DashboardAlerts::hasCommitments() const
{
    if (!m_screen.variableExpenses().isEmpty()
        || std::any_of(m_screen.allTransactions().begin(), m_screen.allTransactions().end(), [](const FinanceTransaction* t) {
               return t->type() == TransactionType::expense || t->isFixed || t->installments > 1;
           }))
        return true;
    // A visible card's debt is one too: the recompute's while it holds, else walked here, only
    // for a store with nothing else to commit.
    const Date now = Date::now();
    const NotificationManager::CardFigures known = cardFigures();
    double cardDebt = 0;
    for (FinanceAccount* account : m_screen.allAccounts()) {
        if (account->type() != AccountType::credit || account->isHidden)
            continue;
        const auto figure = known.debts.constFind(account->id);
        cardDebt += std::max(0.0, figure != known.debts.cend() ? *figure
                                                               : CardDebt::creditCardDebt(account, m_screen.allTransactions(), now));
    }
    return cardDebt > 0.01;
}

bool DashboardAlerts::handleAnalyzeAlertSolutions(const AppAlert& alert)
{
    ModelContext* context = m_screen.modelContext();
    if (!context)
        return false;
    const QString prompt = DashboardAlertRules::buildAlertSolutionPrompt(alert.message);
    auto* session = context->insert(new AIChatSession(DashboardAlertRules::alertSolutionTitle(alert.title, alert.isLiquidityAlert)));
    AIChatMessage::Params p;
    p.text = prompt;
    p.isUser = true;
    p.isSystem = true;
    p.isError = false;
    auto* message = new AIChatMessage(p);
    session->appendMessage(message);
    session->updatedAt = Date::now();
    if (!save("Storing an alert request", true))
        return false;
    DashboardServices& services = m_screen.services();
    services.startAssistantAnswer(*session, prompt, services.buildDashboardAIContext(m_screen), *context, {});
    m_screen.presentation()->setShowingAlertsModal(false);
    m_screen.notifyPresentationChanged();
    m_screen.messageBoard().post(ShellNotifications::openAIChatSession, QVariant::fromValue(session),
        { { QStringLiteral("sessionId"), QVariant::fromValue(session->id.get()) } });
    return true;
}

#include "moc_DashboardAlerts.cpp"
