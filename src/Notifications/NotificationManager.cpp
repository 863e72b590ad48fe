/*
 * Plans the pending reminders for movements and credit cards as a list of identifiers to withdraw
 * and a list of requests to put in their place, then hands both to the notification center in one
 * replace call. Card amounts come through a reader that must load a card before it is asked about
 * it. A full refresh can plan on a worker with its own store context; identifiers changed
 * meanwhile are noted and left out when its plan is applied. The user info written into a notice
 * is read back later to decide whether a late one is still owed.
 */
#include "Notifications/NotificationManager.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceManager.h"
#include "Engine/MovementIndexState.h"
#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AmountText.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace {

// Card reminders: two cut-offs are planned, indexes up to 4 are withdrawn.
constexpr int plannedCutoffs = 2;
// Must stay at least as large as plannedCutoffs: a cut-off notice planned under an index beyond
// this range would not be withdrawn when its card is cancelled or planned again.
constexpr int withdrawnCutoffs = 5;
// An unforced full refresh is skipped while less than this has passed since the last one; at
// exactly 300 seconds it runs.
constexpr double refreshIntervalSeconds = 300;

// Both card and movement notices are built here, so the sound and the time zone are set in one
// place. The zone is the one in force when the request is planned.
NotificationRequest calendarRequest(const QString& identifier, NotificationContent content, Date at)
{
    NotificationRequest request;
    request.identifier = identifier;
    content.defaultSound = true;
    request.content = std::move(content);
    request.calendarTrigger = CalendarTrigger::at(at, Clock::timeZoneId());
    return request;
}

// Gives six identifiers for an account, the payment one and cut-offs 0 to 4, whether or not such
// notices are pending. Withdrawing and noting touched identifiers both use this list, so a new
// kind of card notice has to be added here too.
QStringList accountIdentifiers(const QUuid& accountId)
{
    QStringList out { NotificationManager::paymentIdentifier(accountId) };
    for (int i = 0; i < withdrawnCutoffs; ++i)
        out.append(NotificationManager::cutoffIdentifier(accountId, i));
    return out;
}

// Whether the movement may get a reminder at `now` (its due day decides the rest): its switch
// as the movements' state reads it, so that a one-off dated today or earlier gets none.
bool wantsReminder(const FinanceTransaction& transaction, Date now, const Calendar& calendar)
{
    // A series branched from another carries its id too, and keeps its own reminders.
    return MovementStatus::remindsOf(transaction, now, calendar) && !transaction.isCompleted.get().value_or(false)
        && transaction.isActive.get().value_or(true);
}

// What the debt walks of the cards planned together read: one card's rows and the confirmed
// days of its series from a kept movement index when one is given and can be read, else from
// every movement, read once, when the first card that asks for reminders needs it.
class CardReads {
public:
    // Keeps a reference to the list and a plain pointer to the index, so both must outlive this
    // object; a temporary list must not be passed.
    explicit CardReads(const QList<FinanceTransaction*>& transactions, MovementIndexState* kept = nullptr)
        : m_transactions(transactions)
        , m_kept(kept)
    {
    }

    // Has to run before debt(), statement() or owed(), which dereference what it sets and answer
    // for the card read last. The environment is made on the first call and reused, so the cards
    // planned together are computed under the same one.
    void readCard(FinanceAccount* card)
    {
        if (!m_env)
            m_env = EngineState::Env::make();
        m_card = card;
        // On success the rows and confirmed days belong to this card alone, so m_confirmed is
        // pointed at the per-card map. On failure the code falls through to the full read below,
        // which sets both again.
        if (m_kept && m_kept->accountReads(*m_env, m_transactions, card->id, m_rows, m_cardConfirmed)) {
            m_confirmed = &m_cardConfirmed;
            return;
        }
        // The confirmed days and parent map cover the whole list and do not depend on the card, so
        // they are built once; just the rows are worked out again for a further card. With ten
        // cards the maps are still built a single time.
        if (!m_all) {
            m_all.emplace();
            m_all->confirmed = EngineOccurrences::confirmedMap(*m_env, m_transactions);
            m_all->parents = EngineMovements::referencedParentMap(m_transactions);
        }
        m_all->rows = EngineMovements::movementRows(m_transactions, m_all->parents, card);
        m_rows = EngineState::MovementRows(m_all->rows);
        m_confirmed = &m_all->confirmed;
    }
    // The card's debt at `now` and its statement amount due at `due`, as
    // CardDebt::creditCardDebt() and CardDebt::creditCardDebtAtCutoff() give them.
    double debt(Date now) const { return CardDebt::creditCardDebtIn(*m_env, m_card, m_rows, now, *m_confirmed); }
    double statement(Date due) const { return CardDebt::debtChainIn(*m_env, m_card, m_rows, due, false, nullptr, *m_confirmed).cutoffDebt; }
    // What the card asks to be paid now and what of it is late.
    OwedCardStatement owed() const { return CardDebt::owedStatementIn(*m_env, m_card, m_rows, *m_confirmed); }

private:
    struct AllMovements {
        ConfirmedOccurrenceMap confirmed;
        ParentMap parents;
        std::vector<EngineState::MovementRow> rows;
    };
    const QList<FinanceTransaction*>& m_transactions;
    MovementIndexState* m_kept;
    std::optional<EngineState::Env> m_env;
    std::optional<AllMovements> m_all;
    ConfirmedOccurrenceMap m_cardConfirmed;
    // Points at either m_cardConfirmed or the map inside m_all, depending on where the current
    // card was read from; null until readCard() has run.
    const ConfirmedOccurrenceMap* m_confirmed = nullptr;
    FinanceAccount* m_card = nullptr;
    EngineState::MovementRows m_rows;
};

QList<NotificationRequest> cardRequests(const FinanceAccount& account, CardReads& reads, Date now);

} // namespace

QString NotificationManager::dueDayText(Date date)
{
    return dueDayTexts({ date }).constFirst();
}

// Returns the texts in the order of the dates, which callers rely on to look a text up by its
// date's position. The skeleton "MMMMd" lets ICU put day and full month name in the order the
// language wants. The language is the one of the calling thread, since this also runs on the
// refresh worker.
QStringList NotificationManager::dueDayTexts(const QList<Date>& dates)
{
    const icu::Locale locale = AmountText::languageLocale(TextLookup::installed()->languageOnThisThread());
    return formatDates(dates, bestDatePattern(locale, icu::UnicodeString(u"MMMMd"), icu::UnicodeString(u"d 'de' MMMM")), locale);
}

// Registers the categories at once, so that the actions exist before a notice is planned, and
// again at a language change through followLanguage().
NotificationManager::NotificationManager(UserNotificationCenter& center, LocalizationManager& language)
    : m_center(center)
{
    setupNotificationCategories();
    connect(&language, &LocalizationManager::languageChanged, this, [this] { followLanguage(); });
}

// The wait is needed because the worker holds a plain pointer to the store's container. The
// finished plan is not applied here, so what is pending in the center stays as it was.
NotificationManager::~NotificationManager()
{
    // Its worker reads the store; what it planned is dropped with the manager.
    m_refreshRun.waitForFinished();
}

// The button titles are translated when this is called, so the list must be built and registered
// again after a language change. The action and category identifiers do not depend on the
// language, which lets notices planned earlier still match.
QList<NotificationCategory> NotificationManager::categories()
{
    const QString check = QStringLiteral("checkmark.circle.fill");
    const NotificationAction snooze { NotificationActions::snooze1Hour, loc("Recordar en 1 hora"), QStringLiteral("clock.arrow.circlepath") };
    return {
        { NotificationCategories::creditExpenseReminder, { { NotificationActions::confirmCharge, loc("Confirmar cargo"), check }, snooze } },
        { NotificationCategories::expenseReminder, { { NotificationActions::confirmPayment, loc("Confirmar pago"), check }, snooze } },
        { NotificationCategories::incomeReminder, { { NotificationActions::confirmIncome, loc("Confirmar ingreso"), check }, snooze } },
        { NotificationCategories::accountPaymentReminder,
            { { NotificationActions::confirmAccountPayment, loc("Confirmar pago"), QStringLiteral("creditcard.fill") }, snooze } },
    };
}

void NotificationManager::setupNotificationCategories()
{
    m_center.setNotificationCategories(categories());
    m_center.setLateTitleFormat(loc("%@ (atrasado)"));
}

// Takes a function rather than a container, so the store is looked up at the moment of the
// language change. When it is unset or returns null, the categories are translated again but the
// pending reminders keep their old texts.
void NotificationManager::rewriteRemindersOnLanguageChange(std::function<ModelContainer*()> store)
{
    m_languageStore = std::move(store);
}

// Texts are fixed when a reminder is planned, so a new language means planning them all again,
// whatever the refresh interval says. On this thread that is a forced refresh; in background mode
// a new run starts, or a repeat is requested from the run in progress.
void NotificationManager::followLanguage()
{
    setupNotificationCategories();
    ModelContainer* store = m_languageStore ? m_languageStore() : nullptr;
    if (!store)
        return;
    if (!m_refreshInBackground) {
        refreshAllAccountReminders(store->mainContext(), true);
        return;
    }
    // Its texts may be half in the former language.
    if (m_refreshRunning) {
        m_refreshAgain = true;
        return;
    }
    startBackgroundRefresh(*store, Clock::now());
}

// One identifier per movement, not per due day: a series has one pending notice at a time, and
// planning it again replaces the former one.
QString NotificationManager::financeIdentifier(const QUuid& transactionId)
{
    return QStringLiteral("finance-") + Text::uuidString(transactionId);
}

QString NotificationManager::cutoffIdentifier(const QUuid& accountId, int index)
{
    return QStringLiteral("account-cutoff-") + Text::uuidString(accountId) + QLatin1Char('-') + QString::number(index);
}

QString NotificationManager::paymentIdentifier(const QUuid& accountId)
{
    return QStringLiteral("account-payment-") + Text::uuidString(accountId);
}

// Builds the notice for the next due day, or gives nothing when the movement wants no reminder or
// has no day ahead. It changes nothing in the center, so it can run on the worker; callers
// withdraw the old identifier themselves.
std::optional<NotificationRequest> NotificationManager::financeRequest(const FinanceTransaction& transaction, Date now,
    const std::optional<QList<FinanceTransaction*>>& allTransactions, const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId)
{
    if (!wantsReminder(transaction, now, Calendar::current()))
        return std::nullopt;
    std::optional<QList<FinanceTransaction*>> list = allTransactions;
    // The movements are fetched here just when the caller gave neither a list nor confirmed days.
    // Batch planning passes both, which avoids one fetch per movement. After a failed read the
    // list stays unset, so a partial result is not taken for the whole store.
    if (!allTransactions && !confirmedDatesByParentId && transaction.modelContext()) {
        ModelContext& context = *transaction.modelContext();
        QList<FinanceTransaction*> fetched = context.fetch<FinanceTransaction>();
        if (context.readError().isNull())
            list = std::move(fetched);
    }
    const auto due = nextUpcomingDueDate(transaction, now, list, confirmedDatesByParentId);
    if (!due)
        return std::nullopt;

    const FinanceAccount* account = transaction.account;
    const QString accountName = account ? account->name.get() : QString();
    const QString code = account ? account->currencyCode.get() : QStringLiteral("MXN");
    const QString amount = Currency::format(transaction.installmentAmount(), code);
    const bool expense = transaction.type() == TransactionType::expense;
    const QString title = transaction.title;
    // A late delivery names the day instead of "today".
    const QString day = dueDayText(due->date);

    NotificationContent content;
    if (accountName.isEmpty())
        content.title = expense ? loc("Recordatorio de Pago") : loc("Recordatorio de Ingreso");
    else
        content.title = Text::formatted(expense ? loc("Recordatorio de Pago - %@") : loc("Recordatorio de Ingreso - %@"), { accountName });
    // The category decides which confirm button is shown. An income booked on a credit card is
    // still an income reminder, so the account type matters for expenses alone.
    if (expense && account && account->type() == AccountType::credit)
        content.categoryIdentifier = NotificationCategories::creditExpenseReminder;
    else
        content.categoryIdentifier = expense ? NotificationCategories::expenseReminder : NotificationCategories::incomeReminder;
    // stillOwed() reads notificationType, transactionId, scheduledDate and installmentCurrent back
    // from here, possibly in a later session. Renaming a key or changing its value type would make
    // it misjudge notices that are already pending.
    content.userInfo = { { QStringLiteral("notificationType"), QStringLiteral("financeTransaction") },
        { QStringLiteral("transactionId"), Text::uuidString(transaction.id) },
        { QStringLiteral("scheduledDate"), SyncJson::iso8601Text(due->date) }, { QStringLiteral("amount"), transaction.installmentAmount() },
        { QStringLiteral("title"), title }, { QStringLiteral("currencyCode"), code } };
    // The body is written for delivery on the due day and the late body for afterwards, so the
    // latter takes the day as an extra first argument. Arguments are matched to placeholders by
    // position: the third of twelve payments gives "3" and "12" ahead of the title, and the
    // numbers are passed as text.
    if (const auto& info = due->installmentInfo) {
        content.userInfo.insert(QStringLiteral("installmentCurrent"), info->current);
        content.userInfo.insert(QStringLiteral("installmentTotal"), info->total);
        const QString current = QString::number(info->current);
        const QString total = QString::number(info->total);
        const QString totalAmount = Currency::format(transaction.totalAmount, code);
        content.body = accountName.isEmpty()
            ? Text::formatted(loc("Hoy vence la cuota %d de %d de %@ por %@ (Total: %@)."), { current, total, title, amount, totalAmount })
            : Text::formatted(loc("Hoy vence la cuota %d de %d de %@ en %@ por %@ (Total: %@)."),
                  { current, total, title, accountName, amount, totalAmount });
        content.lateBody = accountName.isEmpty()
            ? Text::formatted(loc("El %@ venció la cuota %d de %d de %@ por %@ (Total: %@)."), { day, current, total, title, amount, totalAmount })
            : Text::formatted(loc("El %@ venció la cuota %d de %d de %@ en %@ por %@ (Total: %@)."),
                  { day, current, total, title, accountName, amount, totalAmount });
    } else if (!accountName.isEmpty()) {
        content.body = Text::formatted(loc("Hoy: %@ (%@) por %@"), { title, accountName, amount });
        content.lateBody = Text::formatted(loc("Previsto para el %@: %@ (%@) por %@"), { day, title, accountName, amount });
    } else {
        content.body = Text::formatted(loc("Hoy: %@ (%@)"), { title, amount });
        content.lateBody = Text::formatted(loc("Previsto para el %@: %@ (%@)"), { day, title, amount });
    }
    return calendarRequest(financeIdentifier(transaction.id), std::move(content), due->date);
}

// Replaces even when no request results, so a movement whose reminder was switched off or that has
// no day left loses its pending notice instead of keeping a stale one.
void NotificationManager::scheduleFinanceNotification(const FinanceTransaction& transaction,
    const std::optional<QList<FinanceTransaction*>>& allTransactions, const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId)
{
    QList<NotificationRequest> adds;
    if (auto request = financeRequest(transaction, Clock::now(), allTransactions, confirmedDatesByParentId))
        adds.append(std::move(*request));
    noteTouched({ financeIdentifier(transaction.id) });
    m_center.replacePendingRequests({ financeIdentifier(transaction.id) }, std::move(adds));
}

void NotificationManager::cancelFinanceNotification(const FinanceTransaction& transaction)
{
    cancelFinanceNotification(transaction.id);
}

// Needs just the id, so it also works once the movement itself is gone. Noting the identifier
// keeps a refresh that read the store before the cancellation from planning the notice again.
void NotificationManager::cancelFinanceNotification(const QUuid& transactionId)
{
    noteTouched({ financeIdentifier(transactionId) });
    m_center.removePendingRequests({ financeIdentifier(transactionId) });
}

// Plans one card without touching the center. With no movement index given, the reader goes
// through the whole list.
QList<NotificationRequest> NotificationManager::accountRequests(const FinanceAccount& account, const QList<FinanceTransaction*>& transactions, Date now)
{
    CardReads reads(transactions);
    return cardRequests(account, reads, now);
}

namespace {

// Plans up to two cut-off notices and at most one payment notice. An account that is not a credit
// card, has its notices switched off or lacks a statement or payment day gives an empty list;
// callers withdraw its identifiers regardless, so old notices disappear.
QList<NotificationRequest> cardRequests(const FinanceAccount& account, CardReads& reads, Date now)
{
    using Manager = NotificationManager;
    QList<NotificationRequest> out;
    if (account.type() != AccountType::credit || !account.notifyStatementAndPayment || !account.statementDay || !account.paymentDay)
        return out;
    // The engine reads the card only.
    auto* card = const_cast<FinanceAccount*>(&account);
    const Calendar cal = Calendar::current();
    const int statementDay = *account.statementDay;
    const int paymentDay = *account.paymentDay;
    const QString name = account.name;
    const QString said = EngineAccounts::nameAfterCardWord(name);
    const QString code = account.currencyCode;
    reads.readCard(card);
    const double debt = std::max(0.0, reads.debt(now));
    QHash<double, double> statementByDue;
    // The amount of a statement is capped by the whole debt, and both are held at zero or more. A
    // statement of 500 on a card that now owes 300 asks for 300. Several notices ask about the
    // same due date, so the debt walk behind it is done once and kept by the date's exact time.
    auto amountToPay = [&](Date due) {
        auto it = statementByDue.constFind(due.timeIntervalSinceReferenceDate());
        if (it == statementByDue.constEnd())
            it = statementByDue.insert(due.timeIntervalSinceReferenceDate(), std::max(0.0, reads.statement(due)));
        return std::min(*it, debt);
    };

    // What is late when a notice shows if nothing more is paid (a payment plans them again).
    // The statements due on payment days still ahead now are read as if each were paid in full:
    // those whose day is gone by then are all late, since the first of them (which carries what
    // is late now), and what a later statement asks is shown with them added. Without one, what
    // is late now.
    const OwedCardStatement owed = reads.owed();
    const QList<Date> cutoffs = Manager::upcomingCutoffDates(statementDay, now, plannedCutoffs);
    // The payment day follows its cut-off, so a statement already cut can still have its payment
    // ahead. The recent cut-offs are therefore needed here, while the cut-off notices use upcoming
    // ones alone.
    const QList<Date> paymentCutoffs = Manager::recentAndUpcomingCutoffDates(statementDay, now);
    struct Late {
        double amount = 0;
        std::optional<Date> since;
        bool ahead = false;
    };
    // Say today is 10 March, 100 is late since 25 February and a statement of 400 is due on 25
    // March. For a notice on 5 April the late amount is 400, not 500, as that statement already
    // carries the 100; the date stays 25 February. For a notice on 20 March nothing ahead has
    // passed, so it is 100.
    const auto lateAt = [&](Date at) {
        Late late { owed.lateAmount, owed.lateSince, false };
        for (const Date cutoff : paymentCutoffs) {
            const Date due = Manager::paymentDueDate(cutoff, statementDay, paymentDay);
            const Date day = cal.startOfDay(due);
            // Days are compared, not times. A payment due before today is left to the amounts in
            // `owed`, one due today counts as late for a notice on a later day, and one due on the
            // notice's own day is not late yet.
            if (day < cal.startOfDay(now) || !(day < cal.startOfDay(at)) || !(amountToPay(due) > 0.01))
                continue;
            // The first statement found replaces the starting amount and later ones are added,
            // which makes the order of paymentCutoffs matter: the earliest due must come first.
            late.amount = late.ahead ? late.amount + amountToPay(due) : amountToPay(due);
            if (!late.since)
                late.since = due;
            late.ahead = true;
        }
        return late;
    };
    // Every day the texts may name, written with one formatter.
    QList<Date> named = cutoffs;
    // Due days of both lists are added because a payment notice and a late date can come from a
    // cut-off that is not among the two planned. Repeated dates do no harm, as the lookup takes
    // the first match.
    for (const QList<Date>* list : { &cutoffs, &paymentCutoffs })
        for (const Date cutoff : *list)
            named.append(Manager::paymentDueDate(cutoff, statementDay, paymentDay));
    if (owed.isLate())
        named.append(*owed.lateSince);
    const QStringList namedTexts = Manager::dueDayTexts(named);
    // Requires the date to be in `named`: indexOf() gives -1 for a missing one, which is not a
    // valid position for at(). A text that names a new date needs that date added to the list
    // above first.
    const auto dayText = [&named, &namedTexts](Date date) { return namedTexts.at(named.indexOf(date)); };
    // What a notice at `at` asks for the statement due on `due`, the late amount in it.
    const auto owedAt = [&](Date at, Date due) {
        const Late late = lateAt(at);
        const double next = amountToPay(due);
        // With a passed statement counted, the next one is added: 400 late and 250 due ask for
        // 650. Without one, the next statement already includes what is late, so 100 late and 400
        // due ask for 400, and the larger of the two is taken.
        return std::pair { late, late.amount > 0.01 ? (late.ahead ? next + late.amount : std::max(next, late.amount)) : next };
    };
    // The position in the list becomes the identifier's index, so the nearest cut-off is 0 and the
    // next is 1. After a cut-off passes, the following one moves to index 0 when the card is
    // planned again.
    for (qsizetype n = 0; n < cutoffs.size(); ++n) {
        const Date due = Manager::paymentDueDate(cutoffs[n], statementDay, paymentDay);
        const auto [late, amount] = owedAt(cutoffs[n], due);
        NotificationContent content;
        content.title = Text::formatted(loc("Fecha de Corte - %@"), { name });
        if (late.amount > 0.01) {
            const QString money = Currency::format(amount, code);
            const QString lateMoney = Currency::format(late.amount, code);
            content.body = Text::formatted(
                loc("Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@."),
                { said, money, dayText(due), lateMoney, dayText(*late.since) });
            content.lateBody = Text::formatted(
                loc("El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@."),
                { dayText(cutoffs[n]), said, money, dayText(due), lateMoney, dayText(*late.since) });
            out.append(calendarRequest(Manager::cutoffIdentifier(account.id, int(n)), std::move(content), cutoffs[n]));
            continue;
        }
        // A cut-off notice is planned even when nothing is owed, and then states a zero balance.
        // The limit just under one cent keeps rounding remains such as 0.004 from being asked for
        // as a payment.
        content.body = amount > 0.009
            ? Text::formatted(loc("Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@)."),
                  { said, Currency::format(amount, code), dayText(due) })
            : Text::formatted(loc("Hoy es la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo)."),
                  { said, Currency::format(0, code) });
        content.lateBody = amount > 0.009
            ? Text::formatted(loc("El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@)."),
                  { dayText(cutoffs[n]), said, Currency::format(amount, code), dayText(due) })
            : Text::formatted(loc("El %@ fue la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo)."),
                  { dayText(cutoffs[n]), said, Currency::format(0, code) });
        out.append(calendarRequest(Manager::cutoffIdentifier(account.id, int(n)), std::move(content), cutoffs[n]));
    }

    // Takes the first payment whose reminder is still ahead and that asks for more than a cent,
    // then stops, since there is a single payment identifier per card. A statement already paid is
    // passed over, so the notice goes to the next one.
    for (const Date cutoff : paymentCutoffs) {
        const Date due = Manager::paymentDueDate(cutoff, statementDay, paymentDay);
        // The reminder shows one calendar day before the due day, to match "Mañana" in its body.
        // If that moment has come or gone, this statement gets no payment notice.
        const Date remindAt = cal.addingDays(-1, due);
        if (!(remindAt > now))
            continue;
        const auto [late, amount] = owedAt(remindAt, due);
        if (amount <= 0.01)
            continue;
        NotificationContent content;
        content.title = Text::formatted(loc("Recordatorio de Pago - %@"), { name });
        if (late.amount > 0.01) {
            const QString lateMoney = Currency::format(late.amount, code);
            content.body = Text::formatted(loc("Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses."),
                { said, Currency::format(amount, code), lateMoney, dayText(*late.since) });
            content.lateBody = Text::formatted(loc("Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses."),
                { said, dayText(due), Currency::format(amount, code), lateMoney, dayText(*late.since) });
        } else {
            content.body = Text::formatted(
                loc("Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses."),
                { said, Currency::format(amount, code) });
            content.lateBody = Text::formatted(
                loc("Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses."),
                { said, dayText(due), Currency::format(amount, code) });
        }
        // Payment notices alone carry a category and user info here. A cut-off notice has neither,
        // which is why noticeCard() must find its card in the identifier.
        content.categoryIdentifier = NotificationCategories::accountPaymentReminder;
        content.userInfo = { { QStringLiteral("notificationType"), QStringLiteral("accountPayment") },
            { QStringLiteral("accountId"), Text::uuidString(account.id) }, { QStringLiteral("accountName"), name },
            { QStringLiteral("pendingAmount"), amount }, { QStringLiteral("currencyCode"), code } };
        out.append(calendarRequest(Manager::paymentIdentifier(account.id), std::move(content), remindAt));
        break;
    }
    return out;
}

} // namespace

// The cast just fits the account into the list type; planning does not change it.
void NotificationManager::scheduleAccountNotifications(const FinanceAccount& account, const QList<FinanceTransaction*>& transactions)
{
    scheduleAccountNotifications(QList<FinanceAccount*> { const_cast<FinanceAccount*>(&account) }, transactions);
}

// The cards share one reader, so the movements are read in full at most once, and one replace call
// covers them together. An empty list returns before the center is touched.
void NotificationManager::scheduleAccountNotifications(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions,
    MovementIndexState* kept)
{
    if (accounts.isEmpty())
        return;
    const Date now = Clock::now();
    CardReads reads(transactions, kept);
    QStringList withdrawn;
    QList<NotificationRequest> planned;
    for (const FinanceAccount* account : accounts) {
        withdrawn.append(accountIdentifiers(account->id));
        planned.append(cardRequests(*account, reads, now));
    }
    noteTouched(withdrawn);
    m_center.replacePendingRequests(withdrawn, std::move(planned));
}

// Counts as a refresh even when there is no credit card among the accounts. It leaves
// m_lastRefresh alone, so it does not delay the next full refresh.
void NotificationManager::refreshCardReminders(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions,
    MovementIndexState* kept)
{
    ++m_refreshes;
    QList<FinanceAccount*> cards;
    for (FinanceAccount* account : accounts)
        if (account->type() == AccountType::credit)
            cards.append(account);
    scheduleAccountNotifications(cards, transactions, kept);
}

void NotificationManager::cancelAccountNotifications(const FinanceAccount& account)
{
    cancelAccountNotifications(account.id);
}

void NotificationManager::cancelAccountNotifications(const QUuid& accountId)
{
    noteTouched(accountIdentifiers(accountId));
    m_center.removePendingRequests(accountIdentifiers(accountId));
}

// Unforced calls obey the interval and, in background mode, start a run or leave the current one
// to finish. A forced call plans on this thread even in background mode, so its reminders are in
// place when it returns.
void NotificationManager::refreshAllAccountReminders(ModelContext& context, bool force)
{
    const Date now = Clock::now();
    if (!force && m_lastRefresh && now.timeIntervalSince(*m_lastRefresh) < refreshIntervalSeconds)
        return;
    if (m_refreshInBackground && !force) {
        if (!m_refreshRunning)
            startBackgroundRefresh(context.container(), now);
        return;
    }
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    // Checked before anything is recorded or replaced: planning from a partial read would withdraw
    // valid reminders, and setting m_lastRefresh would hold back the next attempt.
    if (!context.readError().isNull())
        return;
    m_lastRefresh = now;
    ++m_refreshes;
    // Newer than what a background refresh read.
    supersedeBackgroundRefresh();
    RefreshPlan plan = planRefresh(accounts, transactions, now);
    m_center.replacePendingRequests(plan.withdrawn, std::move(plan.planned));
}

// Runs on the worker as well as on the main thread, so it must not use the manager's state. The
// withdrawn list names the accounts and movements that were read; notices of deleted ones are not
// in it and have to be cancelled at deletion.
NotificationManager::RefreshPlan NotificationManager::planRefresh(const QList<FinanceAccount*>& accounts,
    const QList<FinanceTransaction*>& transactions, Date now)
{
    RefreshPlan plan;
    CardReads reads(transactions);
    for (const FinanceAccount* account : accounts) {
        plan.withdrawn.append(accountIdentifiers(account->id));
        plan.planned.append(cardRequests(*account, reads, now));
    }
    planFinanceRequests(transactions, transactions, now, plan.withdrawn, plan.planned);
    return plan;
}

// Switching it off first finishes and applies a run in progress, so no background plan arrives
// after this returns.
void NotificationManager::setRefreshesInBackground(bool on)
{
    if (!on)
        waitForRefresh();
    m_refreshInBackground = on;
}

// Clears the marks left by the former run before the worker starts, so that they describe changes
// made during this run. The previous refresh time is kept aside to be restored if the run fails.
void NotificationManager::startBackgroundRefresh(ModelContainer& container, Date now)
{
    m_refreshRunning = true;
    m_refreshSuperseded = false;
    m_touchedDuringRefresh.clear();
    m_lastRefreshBeforeRun = m_lastRefresh;
    // Counted from the start, so that the saves made meanwhile do not start another.
    m_lastRefresh = now;
    // Tells this run from later ones: a completion that arrives with an older number is ignored by
    // applyBackgroundRefresh().
    const quint64 sequence = ++m_refreshSequence;
    bool ranHere = false;
    // Captures the container and the time, not the manager, so the worker touches none of its
    // members. It reads through its own context, and that context must live until planRefresh()
    // returns, because the models it fetched are used there.
    QFuture<std::optional<RefreshPlan>> run = m_refreshThread.run<std::optional<RefreshPlan>>(
        [store = &container, now]() -> std::optional<RefreshPlan> {
            try {
                StoreError error;
                const std::unique_ptr<ModelContext> reader = store->makeContext(&error);
                if (!reader) {
                    logLine(QStringLiteral("⚠️ The reminders could not be planned: %1; tried again later").arg(error.description));
                    return std::nullopt;
                }
                const QList<FinanceAccount*> accounts = reader->fetch<FinanceAccount>();
                const QList<FinanceTransaction*> transactions = reader->fetch<FinanceTransaction>();
                // An empty optional means the run failed, which is different from a plan with
                // nothing in it: the first leaves pending reminders untouched, the second would be
                // applied.
                if (!reader->readError().isNull())
                    return std::nullopt;
                return planRefresh(accounts, transactions, now);
            } catch (const std::bad_alloc&) {
                // Planned again at the next refresh.
                logLine(QStringLiteral("⚠️ There is not enough memory to plan the reminders; tried again later"));
                return std::nullopt;
            }
        },
        &ranHere);
    if (ranHere)
        logLine(QStringLiteral("⚠️ No room for another thread: the reminders were planned on this one"));
    m_refreshRun = run;
    // A plan made on this thread is applied before `then` returns; one made on the thread at
    // a later turn, even when it was ready before this line ran.
    run.then(this, [this, sequence, ranHere](const std::optional<RefreshPlan>& plan) {
        if (ranHere)
            applyBackgroundRefresh(sequence, plan);
        else
            QMetaObject::invokeMethod(this, [this, sequence, plan] { applyBackgroundRefresh(sequence, plan); }, Qt::QueuedConnection);
    });
}

// Ends a run in one of four ways: it is ignored as stale, restarted for a new language, dropped as
// superseded or failed, or applied. The running flag is cleared before a restart, which sets it
// again for the new run.
void NotificationManager::applyBackgroundRefresh(quint64 sequence, const std::optional<RefreshPlan>& plan)
{
    // Applied already (waitForRefresh) or replaced by a newer run.
    if (!m_refreshRunning || sequence != m_refreshSequence)
        return;
    m_refreshRunning = false;
    // The plan at hand is discarded when a repeat was asked for and the store is there, since its
    // texts may mix languages. Without a store the code goes on and treats the plan as usual.
    if (std::exchange(m_refreshAgain, false)) {
        if (ModelContainer* store = m_languageStore ? m_languageStore() : nullptr) {
            startBackgroundRefresh(*store, Clock::now());
            return;
        }
    }
    const QSet<QString> touched = std::exchange(m_touchedDuringRefresh, {});
    // A newer foreground refresh or a removal of every notice has overtaken this plan. Applying it
    // would bring back old or removed reminders.
    if (m_refreshSuperseded)
        return;
    if (!plan) {
        // Gives back the time of the last refresh that counted, so the interval does not block the
        // retry for five minutes.
        m_lastRefresh = m_lastRefreshBeforeRun;
        return;
    }
    ++m_refreshes;
    // Touched identifiers are taken out of both lists. If a movement was rescheduled while the
    // worker was reading, withdrawing its identifier would delete the newer notice, and adding the
    // planned one would overwrite it with old data.
    QStringList withdrawn;
    for (const QString& id : plan->withdrawn)
        if (!touched.contains(id))
            withdrawn.append(id);
    QList<NotificationRequest> planned;
    for (const NotificationRequest& request : plan->planned)
        if (!touched.contains(request.identifier))
            planned.append(request);
    m_center.replacePendingRequests(withdrawn, std::move(planned));
}

// Applies the result directly instead of waiting for the queued call. When that call comes later
// it finds no run in progress, or a newer number, and does nothing.
void NotificationManager::waitForRefresh()
{
    // Applying one may start the run a language change asked for.
    while (m_refreshRunning) {
        m_refreshRun.waitForFinished();
        applyBackgroundRefresh(m_refreshSequence, m_refreshRun.result());
    }
}

// Has to be called by whatever changes single pending notices, or a running refresh would undo the
// change. Outside a run nothing is collected.
void NotificationManager::noteTouched(const QStringList& identifiers)
{
    if (m_refreshRunning)
        m_touchedDuringRefresh.unite(QSet<QString>(identifiers.begin(), identifiers.end()));
}

void NotificationManager::supersedeBackgroundRefresh()
{
    if (m_refreshRunning)
        m_refreshSuperseded = true;
}

// Groups confirmed occurrences by the series they belong to; a null `series` means no restriction.
// The planned day is used, falling back to the movement's date: a payment planned for the 5th but
// made on the 7th settles the 5th. Days are starts of day in the current calendar, and lookups
// must use the same form.
QHash<QUuid, QSet<Date>> NotificationManager::confirmedDaysByParent(const QList<FinanceTransaction*>& allTransactions, const QSet<QUuid>* series)
{
    const Calendar cal = Calendar::current();
    QHash<QUuid, QSet<Date>> confirmed;
    for (const FinanceTransaction* t : allTransactions)
        if (t->isConfirmedOccurrence && t->parentTransactionID && (!series || series->contains(*t->parentTransactionID.get())))
            confirmed[*t->parentTransactionID.get()].insert(cal.startOfDay(t->scheduledDate.get().value_or(t->date)));
    return confirmed;
}

// Appends to the two lists, so a caller can collect cards and movements for one replace call.
// Every movement given is withdrawn, but those without a reminder add no request, which clears
// their old notices.
void NotificationManager::planFinanceRequests(const QList<FinanceTransaction*>& movements, const QList<FinanceTransaction*>& allTransactions,
    Date now, QStringList& withdrawn, QList<NotificationRequest>& planned)
{
    // Only the confirmed days of the movements that may get a reminder are read.
    QSet<QUuid> reminded;
    const Calendar calendar = Calendar::current();
    for (const FinanceTransaction* t : movements)
        if (wantsReminder(*t, now, calendar))
            reminded.insert(t->id);
    // The map is passed on even when empty, which tells financeRequest() that the confirmed days
    // are known and no fetch is needed.
    const QHash<QUuid, QSet<Date>> confirmed = reminded.isEmpty() ? QHash<QUuid, QSet<Date>>() : confirmedDaysByParent(allTransactions, &reminded);
    for (const FinanceTransaction* t : movements) {
        withdrawn.append(financeIdentifier(t->id));
        if (auto request = financeRequest(*t, now, allTransactions, confirmed))
            planned.append(std::move(*request));
    }
}

namespace {

std::optional<QUuid> uuidText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? SyncJson::parseStrictUuid(value.toString()) : std::nullopt;
}

// The card a card notice names: in its user info, or after its identifier's prefix.
std::optional<QUuid> noticeCard(const NotificationRequest& request)
{
    if (const auto id = uuidText(request.content.userInfo.value(QStringLiteral("accountId"))))
        return id;
    const QString prefix = QStringLiteral("account-cutoff-");
    if (!request.identifier.startsWith(prefix))
        return std::nullopt;
    // Takes the 36 characters of the UUID after the prefix and leaves out the trailing hyphen and
    // index, as in "-1". A malformed id gives nothing.
    return SyncJson::parseStrictUuid(request.identifier.mid(prefix.size(), 36));
}

bool isCardNotice(const NotificationRequest& request)
{
    return request.identifier.startsWith(QLatin1String("account-payment-")) || request.identifier.startsWith(QLatin1String("account-cutoff-"));
}

} // namespace

// Returns the identifiers of the overdue notices that still hold, judged by the present data and
// not by the amounts they state. A card notice holds while the card owes anything above a cent; a
// movement's notice holds while that particular occurrence is unpaid.
QSet<QString> NotificationManager::stillOwed(const QList<NotificationRequest>& overdue, const QList<FinanceAccount*>& accounts,
    const QList<FinanceTransaction*>& transactions, Date now)
{
    const Calendar cal = Calendar::current();
    QHash<QUuid, FinanceTransaction*> movements;
    for (FinanceTransaction* t : transactions)
        movements.insert(t->id, t);
    // Filled when the first series occurrence needs it and reused for the rest, so a check with
    // card notices alone does not build it.
    std::optional<QHash<QUuid, QSet<Date>>> confirmed;
    QSet<QString> owed;
    for (const NotificationRequest& request : overdue) {
        const QVariantMap& info = request.content.userInfo;
        if (isCardNotice(request)) {
            const auto id = noticeCard(request);
            FinanceAccount* card = nullptr;
            for (FinanceAccount* a : accounts)
                if (id && a->id == *id)
                    card = a;
            if (card && card->type() == AccountType::credit && CardDebt::creditCardDebt(card, transactions, now) > 0.01)
                owed.insert(request.identifier);
            continue;
        }
        // A notice of a kind not known here cannot be judged, so it is kept rather than hidden.
        if (info.value(QStringLiteral("notificationType")).toString() != QLatin1String("financeTransaction")) {
            owed.insert(request.identifier);
            continue;
        }
        const auto id = uuidText(info.value(QStringLiteral("transactionId")));
        const FinanceTransaction* t = id ? movements.value(*id) : nullptr;
        const QVariant scheduledText = info.value(QStringLiteral("scheduledDate"));
        const std::optional<Date> scheduled
            = scheduledText.typeId() == QMetaType::QString ? SyncJson::parseIso8601(scheduledText.toString()) : std::nullopt;
        // A deleted movement, an unreadable id or date, or a reminder since switched off drops the
        // notice.
        if (!t || !scheduled || !wantsReminder(*t, now, cal))
            continue;
        const Date day = cal.startOfDay(*scheduled);
        if (MovementStatus::isOneOff(*t)) {
            // One that still waits is owed on the day the notice names; confirmed in place, its
            // day moved.
            if (cal.startOfDay(t->date) == day)
                owed.insert(request.identifier);
            continue;
        }
        // The occurrence must still belong to the series. The end day is exclusive: with an end on
        // 1 June, 31 May is kept and 1 June is dropped. Days before the start or hidden by the
        // user no longer count, which also covers a series whose start was moved later.
        if (day < cal.startOfDay(t->date) || (t->endDate && day >= cal.startOfDay(*t->endDate))
            || (t->hiddenDates && t->hiddenDates->contains(cal.dayKey(day))))
            continue;
        if (!confirmed)
            confirmed = confirmedDaysByParent(transactions);
        if (confirmed->value(t->id).contains(day))
            continue;
        // Earlier instalments are taken as paid and advance payments are added. For the fourth of
        // twelve at 100 with 900 paid ahead, 300 + 900 reaches the total of 1200, so nothing is
        // owed. The half-cent margin absorbs rounding, and a missing number reads as 0 and counts
        // no earlier instalments.
        if (t->installments > 1 && !t->isFixed) {
            const double current = info.value(QStringLiteral("installmentCurrent")).toDouble();
            const double paidBefore = std::max(0.0, current - 1) * t->installmentAmount() + t->advancedPaymentsTotal.value_or(0);
            if (paidBefore >= t->totalAmount - 0.005)
                continue;
        }
        owed.insert(request.identifier);
    }
    return owed;
}

// Gives the center a check that needs no manager, just the store. If the store cannot be opened or
// read, all the overdue notices are returned, so a failure shows a reminder too many instead of
// hiding one.
void NotificationManager::checkLateNoticesAgainstStore(UserNotificationCenter& center)
{
    center.setLateCheck([](const QList<NotificationRequest>& overdue) {
        QSet<QString> all;
        for (const NotificationRequest& r : overdue)
            all.insert(r.identifier);
        // A reader of its own: the program may not have opened the store yet.
        FinanceContainerProvider reader(true);
        StoreError error;
        ModelContainer* store = reader.container(&error);
        if (!store) {
            logLine(QStringLiteral("⚠️ The late reminders are shown unchecked: ") + error.toString());
            return all;
        }
        ModelContext& context = store->mainContext();
        const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
        const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
        // The verdict is worked out before the reader is closed, because the models it uses belong
        // to that store. What is returned is plain identifiers, which outlive it.
        QSet<QString> owed = context.readError().isNull() ? stillOwed(overdue, accounts, transactions, Clock::now()) : all;
        reader.close();
        return owed;
    });
}

// Plans a batch with one pass over the confirmed days and one replace call. `allTransactions` must
// hold the confirmed occurrences too, not just the movements to be planned, or settled days would
// be offered again.
void NotificationManager::scheduleFinanceNotifications(const QList<FinanceTransaction*>& movements, const QList<FinanceTransaction*>& allTransactions)
{
    QStringList withdrawn;
    QList<NotificationRequest> planned;
    planFinanceRequests(movements, allTransactions, Clock::now(), withdrawn, planned);
    noteTouched(withdrawn);
    m_center.replacePendingRequests(withdrawn, std::move(planned));
}

QStringList NotificationManager::pendingIdentifiers() const
{
    QStringList out;
    for (const NotificationRequest& r : m_center.pendingRequests())
        out.append(r.identifier);
    std::sort(out.begin(), out.end());
    return out;
}

// A run in progress is marked first; otherwise its plan would put reminders back after the
// removal.
void NotificationManager::removeAllNotifications()
{
    supersedeBackgroundRefresh();
    m_center.removeAllPendingRequests();
}

// The answer arrives through the callback, so callers cannot rely on permission when this returns.
// Once granted, the categories are registered again.
void NotificationManager::requestAuthorization()
{
    ++m_authorizationRequests;
    m_center.requestAuthorization([this](bool granted) {
        if (!granted) {
            qCInfo(lcCore) << "Notification permission denied";
            return;
        }
        qCInfo(lcCore) << "Notification permission granted";
        setupNotificationCategories();
    });
}

QString NotificationManager::aiChatIdentifierPrefix(const QUuid& sessionId)
{
    return QStringLiteral("aichat-") + Text::uuidString(sessionId) + QLatin1Char('-');
}

// Asks for permission if the user has not decided yet, but adds the request without waiting for
// the answer; an error is just logged.
void NotificationManager::sendAIChatResponseNotification(const QUuid& sessionId, const QString& sessionTitle, const QString& responseText)
{
    if (m_center.authorizationStatus() == NotificationAuthorization::notDetermined)
        requestAuthorization();
    QString body = responseText;
    // Strips the common Markdown marks, so "# **Hola**" shows as "Hola". Trimming comes after,
    // since removing the marks can leave spaces at the start, and the length is measured on the
    // result: 150 characters become the first 140 plus three dots.
    body.remove(QLatin1Char('#')).remove(QLatin1Char('*')).remove(QLatin1Char('`'));
    body = Text::trimmed(body);
    if (body.isEmpty())
        body = loc("Tu consulta financiera ha sido respondida.");
    else if (Text::characterCount(body) > 140)
        body = Text::prefixCharacters(body, 140) + QStringLiteral("...");
    NotificationRequest request;
    // The random part keeps two answers of the same session from replacing each other, while the
    // shared prefix still allows the notices of one session to be recognised.
    request.identifier = aiChatIdentifierPrefix(sessionId) + Text::uuidString(QUuid::createUuid());
    request.content.title = sessionTitle.isEmpty() ? loc("Asistente ${applicationName}") : sessionTitle;
    request.content.subtitle = loc("Respuesta de IA lista");
    request.content.body = body;
    request.content.defaultSound = true;
    request.content.userInfo = { { QStringLiteral("chatSessionId"), Text::uuidString(sessionId) } };
    request.timeInterval = 0.5;
    m_center.add(request, [](const QString& error) {
        if (!error.isEmpty())
            logLine(QStringLiteral("❌ Error scheduling AI chat notification: ") + error);
    });
}

// Returns true when the tap was turned into a message on the board, false when it is left to
// others. A chat session is tried first; an id that does not parse falls through to the action.
// Movement and card reminders carry neither key, so they give false.
bool NotificationManager::userNotificationCenterDidReceive(const QVariantMap& userInfo, NotificationCenter& board)
{
    auto postLater = [&board](const QString& name, const QVariantMap& info) { board.postLater(300, { name, QVariant(), info }); };
    const QVariant session = userInfo.value(QStringLiteral("chatSessionId"));
    if (session.typeId() == QMetaType::QString) {
        if (const auto id = SyncJson::parseStrictUuid(session.toString())) {
            postLater(QStringLiteral("OpenAIChatSession"), { { QStringLiteral("sessionId"), QVariant::fromValue(*id) } });
            return true;
        }
    }
    const QVariant action = userInfo.value(QStringLiteral("action"));
    if (action.typeId() != QMetaType::QString)
        return false;
    const QString text = action.toString();
    if (text != QLatin1String("open_pending_wallet_reviews") && text != QLatin1String("link_wallet_card"))
        return false;
    postLater(QStringLiteral("OpenPendingWalletReviews"), {});
    return true;
}
