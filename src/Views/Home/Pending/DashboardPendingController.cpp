/*
 * Turns the pending occurrences into card maps for the view and carries a press on a card through
 * to a booking. Signals of the attached screen reach refresh(), which decides whether the list
 * must be taken again, and rebuildCards(), which compares a key before it builds. A press runs
 * through cardAction() and handlePendingConfirmation(), which books, opens an editor or stores a
 * dialog whose answer returns through chooseNativeAlertButton(). Bookings go through m_actions,
 * made when a screen with a model context attaches, and stay marked in m_booked until the next
 * recompute.
 */
#include "Views/Home/Pending/DashboardPendingController.h"

#include "Engine/Cards/CardStatement.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/ServicesLookup.h"

using namespace DashboardPending;

DashboardPendingController::DashboardPendingController(QObject* parent)
    : DashboardSection(parent)
{
    // The cards' texts follow the app language and the masking (both in the cards' environment).
    ServicesLookup::followLanguage(*this, [this] { rebuildCards(); });
    ServicesLookup::followMasking(*this, [this] { rebuildCards(); });
}

QObject* DashboardPendingController::actionsObject() const { return m_actions; }

void DashboardPendingController::screenAttached(DashboardState* screen)
{
    // Deleting the actions also ends the connections made from them; the pointer is nulled at once
    // because the getters test it.
    delete m_actions;
    m_actions = nullptr;
    m_booked.clear();
    // Without the reset, a new screen with the same data version and basis as the last one would
    // pass for already listed in refresh().
    m_listedFrom.reset();
    ++m_cardsInputRevision;
    if (screen && screen->modelContext()) {
        m_actions = new MovementListActions(*screen->modelContext(), this);
        connect(m_actions, &MovementListActions::errorMessageChanged, this, &DashboardPendingController::errorMessageChanged);
        // A booking from the custom date sheet: the haptic follows its save.
        connect(m_actions, &MovementListActions::storeChanged, this, [this] {
            // The signal does not say which action changed the store, so the flag limits this
            // haptic to bookings from the date sheet; confirmPendingTransaction() plays its own.
            if (!m_customDateBooking)
                return;
            m_customDateBooking = false;
            if (DashboardState* s = this->screen())
                s->services().mediumImpact();
        });
        // With neither the sheet showing nor an occurrence waiting for a date, no booking can
        // follow. Left up, the flag would give a haptic to some later, unrelated save.
        connect(m_actions, &MovementListActions::dialogsChanged, this, [this] {
            if (m_actions && !m_actions->showingCustomDatePicker() && !m_actions->hasPendingForCustomDate())
                m_customDateBooking = false;
        });
        connect(screen, &DashboardState::sheetsDismissed, m_actions, &MovementListActions::dismissAll);
        connect(screen, &DashboardState::recomputed, this, [this] {
            // The bookings go before refresh() runs, so the cards it builds are enabled again. The
            // revision moves only when there was a booking to clear.
            if (!m_booked.isEmpty()) {
                m_booked.clear();
                ++m_cardsInputRevision;
            }
            refresh();
        });
        // Several of these may fire for one change. That stays cheap, since refresh() keeps a list
        // taken at the same version and rebuildCards() stops at an equal key.
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::stateChanged, &DashboardState::pendingSectionExpandedChanged,
                 &DashboardState::preferencesChanged,
                 &DashboardState::carouselChanged, &DashboardState::periodChanged,
                 &DashboardState::presentationChanged })
            connect(screen, changed, this, &DashboardPendingController::refresh);
    }
    emit actionsChanged();
    refresh();
}

void DashboardPendingController::setPending(const QList<VirtualTransaction>& pending)
{
    // From the first call on, even with an empty list, refresh() no longer takes the screen's own
    // occurrences.
    m_hostList = true;
    m_ownListStale = false;
    m_pending = pending;
    // The revision moves even for an equal list. The memo then hands back the same cards and
    // cardsChanged stays silent.
    ++m_cardsInputRevision;
    emit sectionChanged();
    rebuildCards();
}

void DashboardPendingController::setPendingSource(DashboardDarkHeaderController* source)
{
    if (m_pendingSource == source)
        return;
    // Drops every connection from the old source to this section, so its later changes cannot
    // overwrite the new source's list.
    if (m_pendingSource)
        disconnect(m_pendingSource, nullptr, this, nullptr);
    m_pendingSource = source;
    if (source) {
        connect(source, &DashboardDarkHeaderController::pendingChanged, this, [this] {
            if (m_pendingSource)
                setPending(m_pendingSource->pendingList());
        });
        // The signal tells only of later changes, so the present list is taken here. A null source
        // just ends the link, and the list handed last stays shown.
        setPending(source->pendingList());
    }
    emit pendingSourceChanged();
}

void DashboardPendingController::refresh()
{
    DashboardState* s = screen();
    // A recompute is queued (a save, a change of month or basis), or the store changed and one
    // follows: its result replaces the occurrences listed now, and its signal lists them and
    // builds the cards again.
    if (s && (s->hasPendingRecompute() || s->figuresBehindStore())) {
        // The title, the expansion and the hidden estimates are announced all the same; only the
        // list and the cards wait.
        emit sectionChanged();
        emit hiddenChanged();
        return;
    }
    if (!m_hostList) {
        // The screen's occurrences move only with a recompute's result.
        const std::optional<std::pair<qint64, AccountingBasis>> listedFrom
            = s ? std::optional(std::pair<qint64, AccountingBasis>(s->dataVersion(), s->basis())) : std::nullopt;
        // Listed at version 7, a carousel signal still at version 7 and the same basis keeps the
        // list; version 8 or another basis drops it. Without a screen there is nothing to compare,
        // so each call empties the list.
        if (!(listedFrom && listedFrom == m_listedFrom)) {
            m_listedFrom = listedFrom;
            ++m_cardsInputRevision;
            // Must be emptied here, because pending() appends to the list and does not clear it.
            m_pending.clear();
            // Listed when first read: a section showing only the hidden estimates never does.
            m_ownListStale = s != nullptr;
        }
    }
    emit sectionChanged();
    rebuildCards();
    emit hiddenChanged();
}

// Fills the list on the first read after refresh() marked it stale, hence the mutable members. The
// reference shows the live list, which a later refresh() or setPending() replaces, so a caller
// that goes on to book must copy its occurrence first.
const QList<VirtualTransaction>& DashboardPendingController::pending() const
{
    if (m_ownListStale && !m_hostList) {
        m_ownListStale = false;
        if (const DashboardState* s = screen()) {
            const AccountingBasis basis = s->basis();
            for (const VirtualTransaction& occurrence : s->virtualTransactions()) {
                if (DashboardDerived::countsAsPending(occurrence, basis))
                    m_pending.append(occurrence);
            }
        }
    }
    return m_pending;
}

// --- Section ---

QString DashboardPendingController::title() const
{
    return sectionTitle(screen() ? screen()->basis() : AccountingBasis(AccountingBasis::cash));
}

bool DashboardPendingController::expanded() const
{
    const DashboardState* s = screen();
    // The stored choice may be absent, so the list and the day are passed along with it. Reading
    // this property therefore fills a stale list.
    return isExpanded(s ? s->isPendingSectionExpanded() : std::nullopt, pending(), Date::now(), Calendar::current());
}

void DashboardPendingController::toggleExpanded()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // Negates what is shown and not the stored choice: with no choice stored and the section open,
    // this stores false.
    s->setPendingSectionExpanded(!expanded());
}

QString DashboardPendingController::accentHex() const
{
    const DashboardState* s = screen();
    if (!s)
        return QStringLiteral("#34C759");
    // The active account's colour goes before the app theme's; the fixed colour above serves only
    // while no screen is attached.
    const FinanceAccount* active = s->activeDashboardAccount();
    return active ? active->colorHex.get() : s->appThemeColor();
}

CardContext DashboardPendingController::cardContext() const
{
    CardContext context;
    if (const DashboardState* s = screen()) {
        context.variableExpenses = s->variableExpenses();
        context.baseCurrencyCode = s->baseCurrencyCode();
        // The keys gathered here are account ids; buildCards() looks up the account an occurrence
        // pays among them.
        for (auto owed = s->currentOwed().constBegin(); owed != s->currentOwed().constEnd(); ++owed)
            if (owed->isLate())
                context.lateCards.insert(owed.key());
    }
    context.accentHex = accentHex();
    context.now = Date::now();
    return context;
}

// Builds one card afresh, outside the memo and the build counters, so it reflects the present
// moment even when the shown card was built earlier in the day.
Card DashboardPendingController::cardFor(const VirtualTransaction& occurrence) const
{
    return card(occurrence, cardContext(), Calendar::current());
}

QVariantList DashboardPendingController::cards() const
{
    // From this read on, rebuildCards() builds at once instead of only marking the cards stale.
    // The getter itself emits nothing.
    m_cardsRead = true;
    if (m_cardsStale) {
        const QString environment = cardsEnvironment();
        // Stored with the cards, so that the next rebuildCards() finds an equal key and does not
        // build them a second time.
        m_cardsKey = cardsKey(environment);
        m_cards = buildCards(environment);
        m_cardsStale = false;
    }
    return m_cards;
}

QString DashboardPendingController::cardsEnvironment() const
{
    const DashboardState* s = screen();
    const DashboardState::StoreRevisions revisions = s ? s->storeRevisions() : DashboardState::StoreRevisions {};
    const Calendar cal = Calendar::current();
    // The day enters as its start: 9:00 and 21:00 give the same text, and the first build after
    // midnight a new one. The screen's address tells apart two screens whose revisions happen to
    // agree.
    return QStringList { accentHex(), s ? s->baseCurrencyCode() : QString(),
        QString::number(cal.startOfDay(Date::now()).timeIntervalSinceReferenceDate()), cal.timeZoneId(),
        appQtLocale().name(), TextLookup::installed()->currentLocaleIdentifier(),
        QString::number(Currency::isPrivacyMaskingEnabled()), QString::number(revisions.accounts), QString::number(revisions.categories),
        QString::number(revisions.variableExpenses), QString::number(quintptr(s)) }
        .join(QLatin1Char('|'));
}

QString DashboardPendingController::cardsKey(const QString& environment) const
{
    // The revision stands for the list and the bookings, which spares a walk through them. Code
    // that changes either must move it, or rebuildCards() takes the old cards for current.
    return QStringList { QString::number(m_cardsInputRevision), figureTextsKey(), environment }.join(QLatin1Char('|'));
}

QVariantList DashboardPendingController::buildCards(const QString& environment, bool* unchanged) const
{
    ++m_cardBuilds;
    CardContext context = cardContext();
    context.dayTexts = &m_dayTexts;
    const Calendar cal = Calendar::current();
    // The memo holds the cards last built, in their order (the cards shown).
    const QList<VirtualTransaction>& listed = pending();
    // The count is compared here because the loop below cannot notice cards dropped from the end:
    // with A, B, C built and A, B listed, both are found in place.
    bool same = environment == m_cardMemoEnvironment && listed.size() == qsizetype(m_cardMemo.size());
    if (environment != m_cardMemoEnvironment) {
        // The inputs hold accounts and categories by address, so a changed record would still
        // compare equal. A new environment therefore discards every kept card.
        m_cardMemo.clear();
        m_cardMemoEnvironment = environment;
    }
    // The cards come in the same order as last time but for the ones that moved: each is
    // looked for at its own place first, else by its id.
    std::vector<CardMemo> memo;
    memo.reserve(size_t(listed.size()));
    // Filled only when a card is not at its old place, so an unchanged list never pays for the
    // hash. With A, B, C kept and A, C listed, A is found at 0, while C misses at 1 and is found
    // through the hash at 2.
    std::optional<QHash<QString, size_t>> byId;
    QVariantList out;
    out.reserve(listed.size());
    for (const VirtualTransaction& occurrence : listed) {
        CardInputs inputs(occurrence);
        // CardInputs drops the movement's address, so the fields the card shows are copied out
        // here; a change in one of them would otherwise go unseen.
        if (const FinanceTransaction* record = occurrence.originalTransaction) {
            inputs.account = record->account.get();
            inputs.destination = record->destinationAccount.get();
            inputs.category = record->category.get();
            inputs.currencyCode = record->currencyCode.get();
        }
        inputs.booked = m_booked.contains(occurrence.id);
        const FinanceAccount* paid = inputs.destination ? inputs.destination : occurrence.mockDestinationAccount;
        inputs.late = paid && context.lateCards.contains(paid->id);
        const CardMemo* kept = nullptr;
        // One entry is pushed per pass, so the size of the new memo is the position of the
        // occurrence at hand.
        if (const size_t at = memo.size(); at < m_cardMemo.size() && m_cardMemo[at].inputs.occurrence.id == occurrence.id) {
            kept = &m_cardMemo[at];
        } else {
            if (!byId) {
                byId.emplace();
                for (size_t i = 0; i < m_cardMemo.size(); ++i)
                    byId->insert(m_cardMemo[i].inputs.occurrence.id, i);
            }
            if (const auto found = byId->constFind(occurrence.id); found != byId->constEnd())
                kept = &m_cardMemo[*found];
        }
        QVariant built;
        // The id only finds a candidate; the card is reused when all its inputs are equal too. In
        // the line after, the index stays in range because `same` can be true only when both lists
        // have the same length.
        if (kept && kept->inputs == inputs) {
            built = kept->card;
            same = same && kept == &m_cardMemo[memo.size()];
        } else {
            same = false;
            ++m_cardWrites;
            QVariantMap map = card(occurrence, context, cal).toVariant();
            // The booking is known to this section and not to card(), so it is added to the
            // finished map.
            map.insert(QStringLiteral("booked"), inputs.booked);
            built = map;
        }
        out.append(built);
        memo.push_back(CardMemo { std::move(inputs), std::move(built) });
    }
    // Replaced only after the loop, since `kept` points into the old memo.
    m_cardMemo = std::move(memo);
    if (unchanged)
        *unchanged = same;
    return out;
}

void DashboardPendingController::rebuildCards()
{
    // Nobody has read the cards, so they are only marked; cards() builds them on the first read.
    if (!m_cardsRead) {
        m_cardsStale = true;
        return;
    }
    // Signals that move nothing the cards read build none.
    const QString environment = cardsEnvironment();
    QString key = cardsKey(environment);
    if (key == m_cardsKey)
        return;
    m_cardsKey = std::move(key);
    bool unchanged = false;
    QVariantList out = buildCards(environment, &unchanged);
    // The flag spares the comparison when each card came from the memo at its own place. The
    // comparison catches cards written anew with equal content, as after a change of environment
    // that alters no text.
    if (unchanged || out == m_cards)
        return;
    // Stored before the signal, because its receivers read cards() while handling it.
    m_cards = std::move(out);
    emit cardsChanged();
}

// --- Confirmation ---

void DashboardPendingController::cardAction(int index)
{
    const QList<VirtualTransaction>& listed = pending();
    // The position comes from the view and may no longer exist. A booked card takes no second
    // press while it waits for the recompute.
    if (index < 0 || index >= listed.size() || m_booked.contains(listed[index].id))
        return;
    // A copy, because a booking can lead to a refresh that empties the list the reference points
    // into.
    const VirtualTransaction occurrence = listed[index];
    const Card c = cardFor(occurrence);
    if (c.action == CardAction::settled)
        return;
    handlePendingConfirmation(occurrence, c.action == CardAction::advance);
}

void DashboardPendingController::tapCard(int index)
{
    // A booked card still answers a tap on its body; only its button is blocked.
    if (const QList<VirtualTransaction>& listed = pending(); index >= 0 && index < listed.size())
        handlePendingCardTap(listed[index]);
}

void DashboardPendingController::handlePendingConfirmation(const VirtualTransaction& occurrence, bool isFuture)
{
    DashboardState* s = screen();
    if (!s)
        return;
    // One moment serves the decision and the dialog, so the two cannot fall on different days
    // around midnight.
    const Date now = Date::now();
    switch (decide(occurrence, isFuture, now, Calendar::current())) {
    case Decision::editCardPayment:
        openCardPayment(occurrence);
        break;
    case Decision::editEstimate:
        s->openAddTransactionForVariable(occurrence);
        break;
    case Decision::advanceDialog:
        present(advanceDialog(occurrence, now), occurrence);
        break;
    case Decision::confirmNow:
        // Books on the scheduled day and not at the present moment: an occurrence dated the 5th
        // and confirmed on the 7th is booked on the 5th.
        confirmPendingTransaction(occurrence, occurrence.date);
        break;
    case Decision::dateDialog:
        present(confirmationDateDialog(occurrence, now), occurrence);
        break;
    }
}

void DashboardPendingController::openCardPayment(const VirtualTransaction& occurrence)
{
    // Relies on the caller having checked that a screen is attached.
    DashboardState* s = screen();
    const FinanceTransaction* record = occurrence.originalTransaction;
    FinanceAccount* card = occurrence.mockDestinationAccount ? occurrence.mockDestinationAccount
                                                             : (record ? record->destinationAccount.get() : nullptr);
    s->openCardPayment(card, occurrence.amount, record ? record->title.get() : QStringLiteral("Pago"));
    s->notifyPresentationChanged();
}

void DashboardPendingController::handlePendingCardTap(const VirtualTransaction& occurrence)
{
    DashboardState* s = screen();
    if (!s)
        return;
    if (MovementRowPresenter::isStatementPayment(occurrence)) {
        FinanceAccount* card = occurrence.mockDestinationAccount;
        // When the occurrence names no card, the card is the first account whose id text occurs in
        // the occurrence's id.
        for (FinanceAccount* account : s->allAccounts()) {
            if (card)
                break;
            if (occurrence.id.contains(Text::uuidString(account->id)))
                card = account;
        }
        if (card) {
            // The breakdown is for the occurrence's own cutoff month; the month selected on screen
            // serves only when it has none.
            const Date month = occurrence.targetCutoffMonth.value_or(s->selectedMonth());
            s->details()->setSelectedTDCPaymentBreakdown(
                CardStatement::getCreditCardCutoffBreakdown(card, s->allTransactions(), month, false, &s->simulation()));
        }
        // A statement payment ends here even when no card was found, so it never opens the
        // movement detail.
        return;
    }
    // Estimates are tested first, so one that also has a movement opens the editor. An occurrence
    // with neither does nothing.
    if (occurrence.isVariableEstimate)
        s->openAddTransactionForVariable(occurrence);
    else if (occurrence.originalTransaction)
        s->details()->selectOccurrenceForDetail(occurrence);
}

bool DashboardPendingController::confirmPendingTransaction(const VirtualTransaction& occurrence, Date executionDate)
{
    // Without a movement there is nothing to book, and an id already marked must not be booked
    // twice.
    if (!m_actions || !occurrence.originalTransaction || m_booked.contains(occurrence.id))
        return false;
    const MovementListActions::Result result = m_actions->confirmOnDate(OccurrenceRef::from(occurrence), executionDate);
    // The card is left unmarked, so its button can be pressed again.
    if (result == MovementListActions::Result::failed)
        return false;
    // Booked now, or found booked before: the card stays disabled until the next recompute.
    m_booked.insert(occurrence.id);
    // Must move before rebuildCards(), whose key would otherwise match and leave the button
    // enabled.
    ++m_cardsInputRevision;
    emit sectionChanged();
    rebuildCards();
    // An occurrence found booked before disables its card too, but gives no haptic and returns
    // false: true means this call booked it.
    if (result != MovementListActions::Result::done)
        return false;
    if (DashboardState* s = screen())
        s->services().mediumImpact();
    return true;
}

void DashboardPendingController::present(NativeAlert alert, const VirtualTransaction& occurrence)
{
    m_alert = std::move(alert);
    // The occurrence is kept beside the dialog, because the list may have changed by the time a
    // button is chosen.
    m_alertOccurrence = occurrence;
    emit nativeAlertChanged();
}

QVariantList DashboardPendingController::nativeAlertButtons() const
{
    return m_alert ? buttonsToVariant(m_alert->buttons) : QVariantList {};
}

void DashboardPendingController::dismissNativeAlert()
{
    if (!m_alert)
        return;
    // Dialog and occurrence are set and cleared together; chooseNativeAlertButton() needs both.
    m_alert.reset();
    m_alertOccurrence.reset();
    emit nativeAlertChanged();
}

void DashboardPendingController::chooseNativeAlertButton(int index)
{
    if (!m_alert || !m_alertOccurrence || index < 0 || index >= m_alert->buttons.size())
        return;
    // Action and occurrence are copied out before the dialog closes, since closing clears both.
    // The number of buttons tells the two dialogs apart, so a change to either's buttons must keep
    // three for the advance dialog alone.
    const DialogAction action = m_alert->buttons[index].action;
    const VirtualTransaction occurrence = *m_alertOccurrence;
    // The advance dialog starts the custom date now; the date dialog on the scheduled day.
    const bool advance = m_alert->buttons.size() == 3;
    // Closed before the action runs, so a repeated press finds no dialog and does nothing.
    dismissNativeAlert();
    const Date now = Date::now();
    switch (action) {
    case DialogAction::confirmToday:
        confirmPendingTransaction(occurrence, now);
        break;
    case DialogAction::confirmScheduled:
        confirmPendingTransaction(occurrence, occurrence.date);
        break;
    case DialogAction::customDate:
        if (m_actions) {
            // Raised before the request, so that signals sent during it already find the flag up.
            m_customDateBooking = true;
            m_actions->requestCustomDate(occurrence, advance ? now : occurrence.date);
        }
        break;
    case DialogAction::cancel:
        break;
    }
}

// --- Hidden variable estimates ---

QString DashboardPendingController::monthKey() const
{
    return screen() ? Calendar::current().monthKey(screen()->selectedMonth()) : QString();
}

bool DashboardPendingController::showsHiddenEstimates() const
{
    const DashboardState* s = screen();
    // Needs both the preference for estimates and at least one item hidden for the shown month.
    return s && s->showVariableEstimates() && !hiddenItems(s->variableExpenses(), monthKey()).isEmpty();
}

QString DashboardPendingController::hiddenCountText() const
{
    const DashboardState* s = screen();
    // The qualifier is needed: inside the class, the plain name finds this method and not the
    // function of the namespace.
    return DashboardPending::hiddenCountText(s ? int(hiddenItems(s->variableExpenses(), monthKey()).size()) : 0);
}

QVariantList DashboardPendingController::hiddenEstimates() const
{
    QVariantList out;
    if (const DashboardState* s = screen()) {
        // The order here is what showHiddenEstimate() indexes into, so both must list with the
        // same call.
        for (const VariableRecurringExpense* item : hiddenItems(s->variableExpenses(), monthKey()))
            out.append(QVariantMap { { QStringLiteral("id"), item->id.toString(QUuid::WithoutBraces) }, { QStringLiteral("name"), item->name } });
    }
    return out;
}

bool DashboardPendingController::showingHiddenVariables() const { return screen() && screen()->presentation()->showingHiddenVariables(); }

void DashboardPendingController::setShowingHiddenVariables(bool showing)
{
    DashboardState* s = screen();
    // An unchanged value stops here and announces nothing.
    if (!s || s->presentation()->showingHiddenVariables() == showing)
        return;
    s->presentation()->setShowingHiddenVariables(showing);
    s->notifyPresentationChanged();
    emit hiddenChanged();
}

bool DashboardPendingController::showHiddenEstimate(int index)
{
    const DashboardState* s = screen();
    if (!s || !m_actions)
        return false;
    const QString key = monthKey();
    // Listed anew at the press, so the position is checked against the items hidden now. The one
    // key serves the list and the request, which keeps both on the same month.
    const QList<VariableRecurringExpense*> items = hiddenItems(s->variableExpenses(), key);
    if (index < 0 || index >= items.size())
        return false;
    return m_actions->showEstimateMonth(items[index]->id, key) == MovementListActions::Result::done;
}

bool DashboardPendingController::hideVariableEstimate(const VirtualTransaction& occurrence)
{
    // False without actions, as for any result other than done.
    return m_actions && m_actions->hideEstimateMonth(OccurrenceRef::from(occurrence)) == MovementListActions::Result::done;
}

QString DashboardPendingController::errorMessage() const { return m_actions ? m_actions->errorMessage() : QString(); }

void DashboardPendingController::clearError()
{
    if (m_actions)
        m_actions->clearError();
}

#include "moc_DashboardPendingController.cpp"
