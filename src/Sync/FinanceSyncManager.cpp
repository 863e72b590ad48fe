/*
 * Exchanges data with the watch in both directions. Outgoing, syncToWatch restarts a timer whose
 * timeout runs performSyncToWatch, which reloads the widgets and sends a payload built from the
 * model context. Incoming, the session's delegate methods check or decode what arrived and queue
 * the work on the manager's thread, where handleWatchAction changes the store, saves once and asks
 * for a new sync, so the watch receives the result. The model context is read only in that queued
 * or timed work, and until setModelContext has supplied one no payload is built and no command is
 * applied.
 */
#include "Sync/FinanceSyncManager.h"

#include <cmath>

#include <QCoreApplication>
#include <QThread>

#include "Engine/InputBounds.h"
#include "Engine/MovementDeletion.h"
#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Sync/SyncPayloadStore.h"

namespace {

const QString syncRequestType = QStringLiteral("request_sync");

// Sane bounds for values a watch sends (amounts and texts shared with the intents).
constexpr double maxAmount = InputBounds::maxAmount;
constexpr int maxInstallments = InputBounds::maxInstallments;
constexpr int maxTitleLength = InputBounds::maxTextLength;

void log(const QString& text) { logLine(QStringLiteral("FinanceSync: ") + text); }

// Checks the form only, three capitals from A to Z: "MXN" passes, "mxn" and "US" do not, and "ZZZ"
// passes although nothing here looks it up.
bool isCurrencyCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

// Why a movement record from the watch cannot be taken, or empty when it can.
QString refusalOf(const TransactionDTO& r)
{
    if (r.title.size() > maxTitleLength)
        return QStringLiteral("title longer than %1 characters").arg(maxTitleLength);
    // The finite test has to be there: NaN compares false with everything, so neither range test
    // would stop it. Zero is refused, the maximum itself is accepted.
    if (!std::isfinite(r.totalAmount) || r.totalAmount <= 0 || r.totalAmount > maxAmount)
        return QStringLiteral("amount out of range");
    if (!InputBounds::isDateInRange(r.date))
        return QStringLiteral("date out of range");
    if (r.installments < 1 || r.installments > maxInstallments)
        return QStringLiteral("instalment count out of range");
    if (!TransactionType::fromRawValue(r.typeRaw))
        return QStringLiteral("unknown movement type \"%1\"").arg(r.typeRaw);
    // A missing frequency or currency is no reason to refuse; only a value that is present must be
    // a known or well-formed one.
    if (r.recurrenceFrequencyRaw && !RecurrenceFrequency::fromRawValue(*r.recurrenceFrequencyRaw))
        return QStringLiteral("unknown recurrence \"%1\"").arg(*r.recurrenceFrequencyRaw);
    if (r.currencyCode && !isCurrencyCode(*r.currencyCode))
        return QStringLiteral("invalid currency code");
    return {};
}

} // namespace

FinanceSyncManager::FinanceSyncManager(WatchSession* session, WidgetCenter& widgets, const AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_widgets(widgets)
    , m_settings(settings)
{
    m_pending.setSingleShot(true);
    m_pending.setInterval(debounceMilliseconds);
    connect(&m_pending, &QTimer::timeout, this, &FinanceSyncManager::performSyncToWatch);
    if (m_session) {
        // The delegate is set before activation so that the outcome of activate() has somewhere to
        // arrive.
        m_session->setDelegate(this);
        m_session->activate();
    }
}

FinanceSyncManager::~FinanceSyncManager()
{
    // Another object may have become the delegate since; only this manager's own registration is
    // taken back.
    if (m_session && m_session->delegate() == this)
        m_session->setDelegate(nullptr);
}

ModelContext* FinanceSyncManager::modelContext() const
{
    return m_modelContext;
}

void FinanceSyncManager::setModelContext(ModelContext* context)
{
    m_modelContext = context;
    // The delegate methods test this flag before queuing work and leave the pointer alone; the
    // queued work then tests the pointer itself on the manager's thread.
    m_hasModelContext = context != nullptr;
}

void FinanceSyncManager::syncToWatch()
{
    // Restarting the single-shot timer drops the run it had scheduled.
    m_pending.start();
    // Emitted for each request, including those the timer merges: three calls in quick succession
    // give three signals and one run.
    emit syncRequested();
}

QString FinanceSyncManager::themeColor() const
{
    return m_settings.appThemeColor();
}

QString FinanceSyncManager::baseCurrencyCode() const
{
    return m_settings.baseCurrencyCode();
}

QVariantMap FinanceSyncManager::contextFor(const QByteArray& payload) const
{
    return { { QStringLiteral("payload"), payload }, { QStringLiteral("appThemeColor"), themeColor() },
        { QStringLiteral("baseCurrencyCode"), baseCurrencyCode() } };
}

void FinanceSyncManager::performSyncToWatch()
{
    // Counts every run, also those that stop below because there is no watch or no payload. The
    // widgets are reloaded in all of them.
    ++m_runs;
    m_widgets.reloadAllTimelines();
    if (!m_session || !m_session->isPaired() || !m_session->isWatchAppInstalled())
        return;
    const std::optional<QByteArray> payload = buildPayloadData();
    if (!payload)
        return;
    QString error;
    // The two deliveries are independent: a refused context is logged and the direct message is
    // still tried. The context adds the colour and the currency to the payload, while the message
    // carries the payload bytes alone.
    if (!m_session->updateApplicationContext(contextFor(*payload), &error))
        log(QStringLiteral("applicationContext error (non-critical): ") + error);
    if (m_session->isReachable()) {
        m_session->sendMessageData(*payload, [](const QString& message) {
            log(QStringLiteral("sendMessageData error (non-critical): ") + message);
        });
    }
}

std::optional<QByteArray> FinanceSyncManager::buildPayloadData()
{
    if (!m_modelContext)
        return std::nullopt;
    SyncPayloadStore::BuildOptions options;
    options.appThemeColor = themeColor();
    options.baseCurrencyCode = baseCurrencyCode();
    options.timestamp = Clock::now();
    try {
        // The read error is looked at after the build, because the build is what reads the store.
        const SyncPayload payload = SyncPayloadStore::buildPayload(*m_modelContext, options);
        // What a context that could not read the store lists is not the person's data.
        if (!m_modelContext->readError().isNull()) {
            log(QStringLiteral("Error building payload: the store could not be read: ") + m_modelContext->readError().description);
            return std::nullopt;
        }
        return payload.encodedCompact();
    } catch (const SyncJson::EncodeError& e) {
        log(QStringLiteral("Error building payload: ") + e.message());
    } catch (const std::exception& e) {
        // Covers other standard exceptions such as std::bad_alloc. Both callers take an empty
        // result as "nothing to send", and no such exception escapes into the event loop that
        // called them.
        log(QStringLiteral("Error building payload: ") + QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

// Each case either returns false before changing anything or falls through to the single save at
// the end. True means that the save succeeded, not that a record was found: a contribution to an
// unknown objective or an edit of an unknown movement also ends in true.
bool FinanceSyncManager::handleWatchAction(const WatchAction& action, ModelContext& context)
{
    auto refuse = [](const QString& why) {
        log(QStringLiteral("watch command refused: ") + why);
        return false;
    };

    switch (action.kind) {
    case WatchAction::Kind::addTransaction: {
        const TransactionDTO& r = action.transaction;
        if (const QString why = refusalOf(r); !why.isEmpty())
            return refuse(why);
        // A command delivered twice must not add the movement twice; the second one is dropped
        // here with no save and no sync.
        if (context.fetchById<FinanceTransaction>(r.id)) {
            log(QStringLiteral("watch add ignored, a movement with id %1 already exists").arg(SyncJson::uuidText(r.id)));
            return false;
        }
        FinanceTransaction::Params p;
        p.title = InputBounds::withoutBidirectionalControls(r.title);
        p.totalAmount = r.totalAmount;
        p.date = r.date;
        // refusalOf has already turned away unknown types, so the optional holds a value here.
        p.type = *TransactionType::fromRawValue(r.typeRaw);
        // An identifier the store does not know leaves that link empty, and the movement is still
        // added. An edit is stricter, see below.
        p.category = r.categoryId ? context.fetchById<TransactionCategory>(*r.categoryId) : nullptr;
        p.account = r.accountId ? context.fetchById<FinanceAccount>(*r.accountId) : nullptr;
        p.destinationAccount = r.destinationAccountId ? context.fetchById<FinanceAccount>(*r.destinationAccountId) : nullptr;
        p.isFixed = r.isFixed;
        p.installments = r.installments;
        p.hasReminders = r.hasReminders;
        p.recurrenceFrequency = RecurrenceFrequency::fromRawValue(r.recurrenceFrequencyRaw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
        p.isAutomated = r.isAutomated;
        p.linkedCashbackTransactionId = r.linkedCashbackTransactionId;
        p.generatesCashback = r.generatesCashback.value_or(true);
        auto* movement = new FinanceTransaction(p);
        // The watch's identifier replaces the new object's own, so that later edits and deletions
        // from the watch find this record and a repeated add is recognised.
        movement->id = r.id;
        movement->currencyCode = r.currencyCode;
        context.insert(movement);
        break;
    }
    case WatchAction::Kind::addObjectiveProgress: {
        if (!std::isfinite(action.amount) || action.amount <= 0 || action.amount > maxAmount)
            return refuse(QStringLiteral("contribution amount out of range"));
        if (FinanceObjective* objective = context.fetchById<FinanceObjective>(action.id)) {
            // Dated by this device's clock when the command is handled, not by the watch. The
            // entry goes in before the recalculation so that the total can take it in.
            context.insert(new ObjectiveProgressEntry(action.amount, Clock::now(), objective));
            objective->recalculateCurrentAmount();
        }
        break;
    }
    case WatchAction::Kind::deleteTransaction:
        MovementDeletion::deleteWithDependents(context, context.fetchById<FinanceTransaction>(action.id));
        break;
    case WatchAction::Kind::editTransaction: {
        const TransactionDTO& r = action.transaction;
        if (const QString why = refusalOf(r); !why.isEmpty())
            return refuse(why);
        FinanceTransaction* movement = context.fetchById<FinanceTransaction>(r.id);
        // The movement may be gone by the time the edit arrives. Nothing is changed, but the sync
        // that follows sends the watch the current state.
        if (!movement)
            break;
        TransactionCategory* category = r.categoryId ? context.fetchById<TransactionCategory>(*r.categoryId) : nullptr;
        FinanceAccount* account = r.accountId ? context.fetchById<FinanceAccount>(*r.accountId) : nullptr;
        FinanceAccount* destination = r.destinationAccountId ? context.fetchById<FinanceAccount>(*r.destinationAccountId) : nullptr;
        // Tested before the first assignment, so a refused edit leaves the movement as it was. An
        // identifier that is absent is different from one that is unknown: with no categoryId the
        // edit goes through and clears the category.
        if ((r.categoryId && !category) || (r.accountId && !account) || (r.destinationAccountId && !destination))
            return refuse(QStringLiteral("edit names a category or account that is not in the store"));
        // An edit covers the fields assigned here. Recurrence, reminders, the fixed and automated
        // marks and the cashback values in the record are not applied, so the movement keeps its
        // own.
        movement->title = InputBounds::withoutBidirectionalControls(r.title);
        movement->totalAmount = r.totalAmount;
        movement->date = r.date;
        movement->typeRaw = r.typeRaw;
        movement->category = category;
        movement->account = account;
        movement->destinationAccount = destination;
        movement->installments = r.installments;
        movement->currencyCode = r.currencyCode;
        break;
    }
    }

    StoreError error;
    if (!context.save(&error)) {
        // Without the rollback the unsaved change would stay in the context and could be written
        // by a later, unrelated save.
        context.rollback();
        log(QStringLiteral("watch command not saved: ") + error.toString());
        return false;
    }
    emit watchActionApplied();
    syncToWatch();
    return true;
}

void FinanceSyncManager::onMainThread(std::function<void(FinanceSyncManager&)> work)
{
    QPointer<FinanceSyncManager> self(this);
    QMetaObject::invokeMethod(this, [self, work = std::move(work)] {
        if (self)
            work(*self);
    }, Qt::QueuedConnection);
}

bool FinanceSyncManager::isSyncRequest(const QVariantMap& message)
{
    // The type is checked as well as the text, so a value that merely converts to the same string
    // is not taken. A missing key gives an invalid variant and therefore false.
    const QVariant type = message.value(QStringLiteral("type"));
    return type.typeId() == QMetaType::QString && type.toString() == syncRequestType;
}

void FinanceSyncManager::activationDidComplete(WatchSession&, WatchActivationState state, const QString&)
{
    if (state != WatchActivationState::Activated)
        return;
    onMainThread([](FinanceSyncManager& m) {
        QPointer<FinanceSyncManager> self(&m);
        // Runs from queued work because the timer needs the event loop of the manager's thread.
        // The payload leaves after this delay plus the debounce interval that syncToWatch adds.
        QTimer::singleShot(m.m_activationSyncDelay, &m, [self] {
            if (self)
                self->syncToWatch();
        });
    });
}

void FinanceSyncManager::sessionDidBecomeInactive(WatchSession&) {}

// Activated again at once; when that succeeds, activationDidComplete schedules a fresh sync.
void FinanceSyncManager::sessionDidDeactivate(WatchSession& session) { session.activate(); }

void FinanceSyncManager::didReceiveMessageWithReply(WatchSession&, const QVariantMap& message, ReplyHandler reply)
{
    // Unknown messages are answered directly in the delegate call, since that needs neither the
    // context nor the settings.
    if (!isSyncRequest(message)) {
        reply({ { QStringLiteral("status"), QStringLiteral("unknown") } });
        return;
    }
    onMainThread([reply = std::move(reply)](FinanceSyncManager& m) {
        if (const std::optional<QByteArray> payload = m.buildPayloadData())
            reply(m.contextFor(*payload));
        else
            reply({ { QStringLiteral("status"), QStringLiteral("error") } });
        // Asked for after either answer, so the widgets and the application context are refreshed
        // too, and a payload that failed just now gets another attempt.
        m.syncToWatch();
    });
}

void FinanceSyncManager::didReceiveMessage(WatchSession&, const QVariantMap& message)
{
    if (isSyncRequest(message))
        onMainThread([](FinanceSyncManager& m) { m.syncToWatch(); });
}

void FinanceSyncManager::didReceiveMessageData(WatchSession&, const QByteArray& data)
{
    if (!m_hasModelContext)
        return;
    try {
        // Decoded in the delegate call, so only a complete command is queued. The result of
        // handleWatchAction is not sent back; the watch learns of a change through the sync that
        // follows it.
        WatchAction action = WatchAction::decode(data);
        onMainThread([action = std::move(action)](FinanceSyncManager& m) {
            // The context may have been taken away between the flag test above and this moment;
            // the command is then dropped.
            if (m.m_modelContext)
                m.handleWatchAction(action, *m.m_modelContext);
        });
    } catch (const SyncJson::DecodeError&) {
        // Not a command: dropped without an answer.
    }
}

void FinanceSyncManager::didReceiveUserInfo(WatchSession& session, const QVariantMap& userInfo)
{
    if (!m_hasModelContext)
        return;
    if (isSyncRequest(userInfo)) {
        onMainThread([](FinanceSyncManager& m) { m.syncToWatch(); });
        return;
    }
    const QVariant action = userInfo.value(QStringLiteral("action"));
    // An entry that is missing or is not a byte array is ignored. A real one takes the same path
    // as message data, so both ways of sending a command obey the same checks.
    if (action.typeId() != QMetaType::QByteArray)
        return;
    didReceiveMessageData(session, action.toByteArray());
}

#include "moc_FinanceSyncManager.cpp"
