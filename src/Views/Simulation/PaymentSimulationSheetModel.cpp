/*
 * Keeps one editing session of planned card payments: drafts for the month on screen, a local copy
 * of the plans by card and month, and the shared simulation that both start from. Inputs arrive
 * through setScreen or open, then appear copies the shared plans and loads the month; until that
 * load the row lists are empty. Slider and text edits touch only m_drafts and m_texts. Changing
 * month first folds those drafts into m_local, then rebuilds the per-card hashes from it. The
 * shared simulation is written by applyChanges and resetAllSimulations, and the closing paths meet
 * in finish.
 */
#include "Views/Simulation/PaymentSimulationSheetModel.h"

#include <cmath>

#include "Engine/SimulatedAmounts.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/MonotonicClock.h"
#include "Platform/Text.h"
#include "UI/DateWheels.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Simulation/SimulationRules.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/DashboardFormatters.h"

namespace {
// A null id becomes empty text, so draggingAccountId and focusedAccountId read as empty when no
// card is held or focused.
QString idText(const QUuid& id) { return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces); }

// Every word's first letter upper-case, the others lower-case.
QString capitalizedWords(const QString& text)
{
    // Lower-casing everything first leaves only the word starts to change: "marzo de 2025" becomes
    // "Marzo De 2025".
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            // Any non-letter ends a word, so a letter right after a digit is capitalized too.
            start = true;
        }
    }
    return out;
}

// The card's own currency; the base currency only when the card has none.
QString cardCurrency(const FinanceAccount* card, const QString& baseCurrencyCode)
{
    return card->currencyCode.isEmpty() ? baseCurrencyCode : card->currencyCode.get();
}
} // namespace

PaymentSimulationSheetModel::PaymentSimulationSheetModel(QObject* parent) : QObject(parent) {}

FinanceDashboardViewModel* PaymentSimulationSheetModel::screen() const { return m_screen; }

// Setting the same screen again returns early and keeps the drafts, while another screen starts a
// new session through open. Null only drops the screen; the session state stays as it was.
void PaymentSimulationSheetModel::setScreen(FinanceDashboardViewModel* screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    emit screenChanged();
    if (!screen)
        return;
    // The card list, movements and month are taken once, here. The rows go on reading the accounts
    // through m_cards, so those accounts must stay valid while the sheet is in use.
    open(&screen->simulation(), DashboardDerived::simulationCards(screen->allAccounts()), screen->allTransactions(), screen->selectedMonth());
}

// Starts a session from nothing: all state is replaced before the first signal goes out, so a
// binding that rereads a property never sees the old session mixed with the new one.
void PaymentSimulationSheetModel::open(SimulationEnvironment* simulation, const AccountList& cards,
    const TransactionList& transactions, Date month)
{
    Q_ASSERT_X(simulation, "PaymentSimulationSheetModel::open", "the sheet needs the shared simulation");
    m_simulation = simulation;
    m_cards = cards;
    m_transactions = transactions;
    m_currentMonth = month;
    m_pickerMonth = month;
    m_direction = 0;
    m_local.clear();
    m_debts.clear();
    m_drafts.clear();
    m_texts.clear();
    m_dragging = {};
    m_focused = {};
    // Makes cards, cardIds and cardRow answer empty, and lets the next appear copy the shared
    // plans again.
    m_initialized = false;
    m_changedInSession = false;
    m_showingDiscardAlert = false;
    m_showingPicker = false;
    // Forwards changes of the shared simulation because hasAnySimulation reads it. The unique
    // connection keeps a reopening with the same simulation from emitting twice per change.
    connect(simulation, &SimulationEnvironment::changed, this, &PaymentSimulationSheetModel::cardsChanged, Qt::UniqueConnection);
    emit monthChanged();
    emit sessionChanged();
    emit pickerChanged();
    emit cardOrderChanged();
    emit cardsChanged();
}

// Runs once per open: loadStateForMonth sets m_initialized, so a repeated showing returns here and
// keeps the edits made so far.
void PaymentSimulationSheetModel::appear()
{
    if (m_initialized || !m_simulation)
        return;
    // Must come before the load, which takes both the debts and the planned amounts from m_local.
    m_local = m_simulation->simulatedPayments();
    loadStateForMonth(m_currentMonth);
}

// ---- month state ----

double PaymentSimulationSheetModel::computeDebt(const FinanceAccount* card, Date month, const SimulationEnvironment& draft) const
{
    // The cast only fits the callee's non-const parameter. Handing over `draft` makes the figure
    // rest on the plans given by the caller and not on the shared simulation.
    return CardDebt::creditCardDebtAtCutoff(const_cast<FinanceAccount*>(card), m_transactions, month, false, &draft);
}

// The key holds only year and month number, so any day of March 2025 gives the same key for a
// card. It reads m_currentMonth, so plans have to be saved before the month changes.
SimulationKey PaymentSimulationSheetModel::keyFor(const FinanceAccount* card) const
{
    const Calendar cal = Calendar::current();
    return { card->id, cal.component(CalendarComponent::Year, m_currentMonth), cal.component(CalendarComponent::Month, m_currentMonth) };
}

// The debt cached by the last load wins, which gives edits a fixed baseline to be compared with.
// Without a cached value it is worked out from m_local in a throwaway environment.
double PaymentSimulationSheetModel::getOriginalDebt(const FinanceAccount* card) const
{
    if (const auto it = m_debts.constFind(card->id); it != m_debts.cend())
        return it.value();
    SimulationEnvironment draft;
    draft.setSimulatedPayments(m_local);
    return computeDebt(card, m_currentMonth, draft);
}

// A card without a draft counts as paid in full, hence the fallback to its debt.
double PaymentSimulationSheetModel::getCurrentSimulatedPayment(const FinanceAccount* card, double originalDebt) const
{
    return m_drafts.value(card->id, originalDebt);
}

std::optional<double> PaymentSimulationSheetModel::draftAmount(const QUuid& cardId) const
{
    if (const auto it = m_drafts.constFind(cardId); it != m_drafts.cend())
        return it.value();
    return std::nullopt;
}

QString PaymentSimulationSheetModel::textAmount(const QUuid& cardId) const { return m_texts.value(cardId); }

// Replaces the debts, drafts and texts of all cards with those of `month`. Unsaved drafts are
// lost, so callers that leave a month run saveCurrentMonthDraftsToLocal first. It doesn't set
// m_currentMonth; moveTo does that beforehand.
void PaymentSimulationSheetModel::loadStateForMonth(Date month)
{
    const Calendar cal = Calendar::current();
    const int year = cal.component(CalendarComponent::Year, month);
    const int monthNumber = cal.component(CalendarComponent::Month, month);
    SimulationEnvironment draft;
    draft.setSimulatedPayments(m_local);
    QHash<QUuid, double> debts;
    QHash<QUuid, double> drafts;
    QHash<QUuid, QString> texts;
    for (const FinanceAccount* card : std::as_const(m_cards)) {
        const double debt = computeDebt(card, month, draft);
        debts.insert(card->id, debt);
        // The key is built from the `month` argument, as keyFor would use m_currentMonth.
        const auto it = m_local.constFind(SimulationKey { card->id, year, monthNumber });
        // No stored plan means full payment: a debt of 1500 without an entry starts with a draft
        // of 1500 and the text "1500".
        const double planned = it != m_local.cend() ? it.value().convert_to<double>() : debt;
        drafts.insert(card->id, planned);
        texts.insert(card->id, SimulationRules::amountText(planned));
    }
    m_debts = debts;
    m_drafts = drafts;
    m_texts = texts;
    m_initialized = true;
    // Slider and text edits emit only cardsChanged. The order signal is kept for loads and
    // openings, so the row items survive an edit.
    emit cardOrderChanged();
    emit cardsChanged();
}

// Folds the month on screen into m_local, keeping only plans that differ from the debt. The key
// comes from m_currentMonth, so this has to run before moveTo.
void PaymentSimulationSheetModel::saveCurrentMonthDraftsToLocal()
{
    for (const FinanceAccount* card : std::as_const(m_cards)) {
        const double original = getOriginalDebt(card);
        const double planned = m_drafts.value(card->id, original);
        const SimulationKey key = keyFor(card);
        // A plan that matches the debt within the tolerance is erased, not stored: with a debt of
        // 1500, a draft moved back to 1500 drops its entry. applyChanges relies on this, as it
        // removes shared plans whose key is gone from m_local.
        if (std::abs(planned - original) < SimulationRules::fullPaymentTolerance)
            m_local.remove(key);
        else
            m_local.insert(key, SimulatedAmounts::fromDouble(planned));
    }
}

// Puts cards with debt first and keeps the opener's order inside both groups. It looks at the
// debt, not the draft, so rows don't jump while a payment is edited.
AccountList PaymentSimulationSheetModel::sortedCreditCards() const
{
    AccountList withDebt;
    AccountList without;
    for (FinanceAccount* card : m_cards)
        (getOriginalDebt(card) > SimulationRules::noDebt ? withDebt : without).append(card);
    return withDebt + without;
}

// Uses the same test as saveCurrentMonthDraftsToLocal, so it is true when saving now would store a
// plan for at least one card of this month.
bool PaymentSimulationSheetModel::hasModifications() const
{
    for (const FinanceAccount* card : m_cards) {
        const double original = getOriginalDebt(card);
        if (std::abs(m_drafts.value(card->id, original) - original) >= SimulationRules::fullPaymentTolerance)
            return true;
    }
    return false;
}

bool PaymentSimulationSheetModel::hasAnySimulation() const
{
    // Covers three places a plan can live: the drafts on screen, the local plans and the shared
    // simulation, which may be gone by now.
    return hasModifications() || !m_local.isEmpty() || (m_simulation && m_simulation->isSimulationActive());
}

QString PaymentSimulationSheetModel::interestRateNote() const
{
    QList<std::optional<double>> rates;
    // Missing rates are passed on as well, because the note depends on whether every card has one.
    for (const FinanceAccount* card : m_cards)
        rates.append(card->annualInterestRate);
    return SimulationRules::interestRateNote(rates);
}

// ---- card rows ----

QVariantList PaymentSimulationSheetModel::cards() const
{
    QVariantList rows;
    if (!m_initialized)
        return rows;
    for (const FinanceAccount* card : sortedCreditCards())
        rows.append(rowFor(card));
    return rows;
}

QStringList PaymentSimulationSheetModel::cardIds() const
{
    QStringList ids;
    if (!m_initialized)
        return ids;
    for (const FinanceAccount* card : sortedCreditCards())
        ids.append(idText(card->id));
    return ids;
}

QVariantMap PaymentSimulationSheetModel::cardRow(const QString& cardId) const
{
    // Text that is no valid UUID gives a null id and so, like an unknown id, normally finds no
    // card.
    const FinanceAccount* card = cardFor(cardId);
    return card && m_initialized ? rowFor(card) : QVariantMap();
}

QVariantMap PaymentSimulationSheetModel::rowFor(const FinanceAccount* card) const
{
    const double debt = getOriginalDebt(card);
    const double planned = getCurrentSimulatedPayment(card, debt);
    // The percentage is rounded while hasRemaining compares the amounts: 1995 of 2000 is 99.75,
    // which already shows as 100 and "Total".
    const int percent = SimulationRules::percentage(planned, debt);
    const bool remaining = SimulationRules::hasRemaining(debt, planned);
    const QString currency = cardCurrency(card, m_settings.get().baseCurrencyCode());
    QString text = m_texts.value(card->id);
    // Tests for the entry, not for empty text: a field the user has just cleared holds an empty
    // string, and filling in the amount there would undo the deletion.
    if (!m_texts.contains(card->id))
        text = planned == 0 ? QStringLiteral("0") : SimulationRules::amountText(planned);
    QString days;
    if (card->statementDay)
        days = loc("Corte día %d").replace(QLatin1String("%d"), QString::number(*card->statementDay));
    if (card->statementDay && card->paymentDay)
        days += QStringLiteral(" • ");
    if (card->paymentDay)
        days += loc("Pago día %d").replace(QLatin1String("%d"), QString::number(*card->paymentDay));
    // With a debt of 2000, a draft of 500 and a yearly rate of 60, the row gets percentage 25,
    // slider position 0.25 and interest of 87 on the remaining 1500. A card without debt gets 100,
    // a slider at its full end that is disabled, and no interest text.
    QVariantMap row {
        { QStringLiteral("id"), idText(card->id) },
        { QStringLiteral("name"), card->name },
        { QStringLiteral("icon"), card->icon },
        { QStringLiteral("colorHex"), card->colorHex },
        { QStringLiteral("daysText"), days },
        { QStringLiteral("debtText"), Currency::format(debt, currency) },
        { QStringLiteral("currencySymbol"), Currency::symbolFor(currency) },
        { QStringLiteral("percentage"), percent },
        { QStringLiteral("statusColor"), SimulationRules::statusColor(percent) },
        { QStringLiteral("stateWord"), percent == 100 ? loc("Total") : percent == 0 ? loc("Sin Pago") : QString() },
        { QStringLiteral("sliderPosition"), SimulationRules::sliderPosition(planned, debt) },
        { QStringLiteral("sliderEnabled"), debt > SimulationRules::noDebt },
        { QStringLiteral("amountText"), text },
        { QStringLiteral("hasRemaining"), remaining },
        { QStringLiteral("interestText"), remaining
                ? loc("+%@ de intereses").replace(QLatin1String("%@"),
                      Currency::format(SimulationRules::monthlyInterest(SimulationRules::remainingBalance(debt, planned),
                                           card->annualInterestRate), currency))
                : QString() },
        { QStringLiteral("dragging"), card->id == m_dragging },
        { QStringLiteral("focused"), card->id == m_focused },
    };
    return row;
}

FinanceAccount* PaymentSimulationSheetModel::cardFor(const QString& cardId) const
{
    const QUuid id(cardId);
    for (FinanceAccount* card : m_cards)
        if (card->id == id)
            return card;
    return nullptr;
}

// The flag stays set until the next open, even when an edit is taken back, and sessionChanged is
// emitted for the first edit only.
void PaymentSimulationSheetModel::markChanged()
{
    if (m_changedInSession)
        return;
    m_changedInSession = true;
    emit sessionChanged();
}

void PaymentSimulationSheetModel::moveSlider(const QString& cardId, double position)
{
    const FinanceAccount* card = cardFor(cardId);
    if (!card)
        return;
    markChanged();
    // The slider position is a share of the debt, not of the current draft, so repeated moves
    // don't compound.
    const double amount = SimulationRules::amountForSlider(position, getOriginalDebt(card));
    m_drafts.insert(card->id, amount);
    // Text and draft are written together so the amount field follows the slider.
    m_texts.insert(card->id, SimulationRules::sliderText(amount));
    emit cardsChanged();
}

// The filtered text is kept as typed while the draft takes its value: "12." stays in the field and
// the draft becomes 12, and an empty field means 0. The amount isn't capped at the debt;
// percentage, sliderPosition and remainingBalance limit their own results.
void PaymentSimulationSheetModel::typeAmount(const QString& cardId, const QString& text)
{
    const FinanceAccount* card = cardFor(cardId);
    if (!card)
        return;
    markChanged();
    const QString filtered = SimulationRules::filterTypedAmount(text);
    m_texts.insert(card->id, filtered);
    // Text that is no number leaves the draft as it was.
    if (const auto value = SimulationRules::typedValue(filtered))
        m_drafts.insert(card->id, *value);
    emit cardsChanged();
}

void PaymentSimulationSheetModel::setDragging(const QString& cardId, bool dragging)
{
    // One card at most is being dragged. Ending a drag clears the held id whichever card reports
    // it.
    const QUuid next = dragging ? QUuid(cardId) : QUuid();
    if (next == m_dragging)
        return;
    m_dragging = next;
    emit cardsChanged();
}

void PaymentSimulationSheetModel::setFocused(const QString& cardId, bool focused)
{
    const QUuid id(cardId);
    QUuid next = m_focused;
    if (focused)
        next = id;
    else if (m_focused == id)
        next = {};
    if (next == m_focused)
        return;
    m_focused = next;
    emit cardsChanged();
}

QString PaymentSimulationSheetModel::draggingAccountId() const { return idText(m_dragging); }

QString PaymentSimulationSheetModel::focusedAccountId() const { return idText(m_focused); }

// ---- applying and resetting ----

void PaymentSimulationSheetModel::applyChanges()
{
    m_services.get().mediumImpact();
    // The edits on screen exist only in the drafts until this call, so it has to precede the
    // comparison with the shared plans.
    saveCurrentMonthDraftsToLocal();
    if (m_simulation) {
        // keys() returns a separate list, so removing plans in the loop doesn't disturb the
        // iteration.
        const QList<SimulationKey> shared = m_simulation->simulatedPayments().keys();
        // Plans that were set back to full payment or reset have no key in m_local. Without this
        // pass they would survive in the shared simulation.
        for (const SimulationKey& key : shared)
            if (!m_local.contains(key))
                m_simulation->removeSimulation(key.accountId, key.year, key.month);
        for (auto it = m_local.cbegin(); it != m_local.cend(); ++it)
            m_simulation->setPayment(it.key().accountId, it.key().year, it.key().month, it.value());
    }
    finish();
}

// Affects the month on screen only, and only the local copy: shared plans stay until applyChanges
// removes them. Drafts go back to the cached debts, so no reload is needed.
void PaymentSimulationSheetModel::resetDraft()
{
    markChanged();
    m_dragging = {};
    m_services.get().mediumImpact();
    for (const FinanceAccount* card : std::as_const(m_cards)) {
        m_local.remove(keyFor(card));
        const double original = getOriginalDebt(card);
        m_drafts.insert(card->id, original);
        m_texts.insert(card->id, SimulationRules::amountText(original));
    }
    emit cardsChanged();
}

// Takes effect on the shared simulation at once, without waiting for applyChanges, so closing or
// discarding afterwards doesn't bring the plans back. The sheet stays open.
void PaymentSimulationSheetModel::resetAllSimulations()
{
    markChanged();
    m_dragging = {};
    m_services.get().heavyImpact();
    m_local.clear();
    if (m_simulation)
        m_simulation->reset();
    // Loads after the clearing, so debts are worked out again without any plan and all drafts
    // return to full payment.
    loadStateForMonth(m_currentMonth);
}

// ---- months ----

QString PaymentSimulationSheetModel::monthTitle() const
{
    return capitalizedWords(DashboardFormatters::format(DashboardFormatters::Kind::monthYear, m_currentMonth));
}

// Expects the old month's drafts to be saved already. Month and direction are set before the load
// because its signals make bindings read them; monthChanged follows once the new rows are ready.
void PaymentSimulationSheetModel::moveTo(Date month, int direction)
{
    m_direction = direction;
    m_currentMonth = month;
    loadStateForMonth(month);
    emit monthChanged();
}

// Takes 1 for the next month and -1 for the previous one. Saving comes first, while m_currentMonth
// still names the month the drafts belong to.
void PaymentSimulationSheetModel::step(int direction)
{
    m_dragging = {};
    saveCurrentMonthDraftsToLocal();
    m_services.get().lightImpact();
    moveTo(Calendar::current().addingMonths(direction, m_currentMonth), direction);
}

void PaymentSimulationSheetModel::goToNextMonth() { step(1); }

void PaymentSimulationSheetModel::goToPreviousMonth() { step(-1); }

void PaymentSimulationSheetModel::handleHorizontalSwipe(double width, double height, double predictedWidth)
{
    const SimulationServices::SliderActivity& sliders = m_services.get().sliders;
    // lastInteraction has to come from the same monotonic clock for this difference to mean
    // seconds.
    const double quiet = MonotonicClock::seconds() - sliders.lastInteraction;
    if (!SimulationRules::swipeAllowed(!m_dragging.isNull(), sliders.anyTracking, quiet, !m_focused.isNull()))
        return;
    // A step of 0 means the gesture was too short or too vertical, and the month stays.
    if (const int direction = SimulationRules::swipeStep(width, height, predictedWidth))
        step(direction);
}

// ---- month picker ----

void PaymentSimulationSheetModel::setShowingMonthPicker(bool showing)
{
    if (m_showingPicker == showing)
        return;
    m_showingPicker = showing;
    emit pickerChanged();
}

// Starts from the month on screen, so a pick abandoned earlier is forgotten. It emits even when
// the picker is already showing, because the picker's month may have changed.
void PaymentSimulationSheetModel::openMonthPicker()
{
    m_pickerMonth = m_currentMonth;
    m_showingPicker = true;
    emit pickerChanged();
}

int PaymentSimulationSheetModel::pickerMonth() const { return Calendar::current().component(CalendarComponent::Month, m_pickerMonth); }

int PaymentSimulationSheetModel::pickerYear() const { return Calendar::current().component(CalendarComponent::Year, m_pickerMonth); }

// The part not given is taken from the current pick. Day 1 exists in every month, so going from
// the 31st to February still yields a date; if none can be built the pick stays.
void PaymentSimulationSheetModel::setPickerParts(std::optional<int> year, std::optional<int> month)
{
    const Calendar cal = Calendar::current();
    const auto date = cal.date(year.value_or(pickerYear()), month.value_or(pickerMonth()), 1);
    if (!date || *date == m_pickerMonth)
        return;
    m_pickerMonth = *date;
    emit pickerChanged();
}

void PaymentSimulationSheetModel::setPickerMonth(int month)
{
    // A month outside 1 to 12 is ignored and never reaches the calendar.
    if (month >= 1 && month <= 12)
        setPickerParts(std::nullopt, month);
}

void PaymentSimulationSheetModel::setPickerYear(int year) { setPickerParts(year, std::nullopt); }

QVariantList PaymentSimulationSheetModel::pickerYears() const
{
    // The choices follow today's year, not the picked one.
    return DateWheels::yearChoices(Calendar::current().component(CalendarComponent::Year, Clock::now()));
}

QStringList PaymentSimulationSheetModel::monthNames() const { return DateWheels::monthNames(); }

// Jumps straight to today and ignores the wheels' pick. The direction is worked out before moveTo
// overwrites m_currentMonth.
void PaymentSimulationSheetModel::pickToday()
{
    saveCurrentMonthDraftsToLocal();
    const Date now = Clock::now();
    moveTo(now, now >= m_currentMonth ? 1 : -1);
    setShowingMonthPicker(false);
}

void PaymentSimulationSheetModel::acceptPickedMonth()
{
    saveCurrentMonthDraftsToLocal();
    // An untouched picker holds the same date as m_currentMonth, which counts as forward (1) and
    // reloads the month.
    moveTo(m_pickerMonth, m_pickerMonth >= m_currentMonth ? 1 : -1);
    setShowingMonthPicker(false);
}

// ---- closing ----

void PaymentSimulationSheetModel::setShowingDiscardAlert(bool showing)
{
    if (m_showingDiscardAlert == showing)
        return;
    m_showingDiscardAlert = showing;
    emit sessionChanged();
}

// Common end of applying, closing and discarding. It leaves the drafts in place; the next open
// clears them.
void PaymentSimulationSheetModel::finish()
{
    setShowingDiscardAlert(false);
    emit closeRequested();
    // A sheet filled through open has no screen, so closeRequested is then its only sign to the
    // host.
    if (m_screen && m_screen->presentation()->showSimulationSheet()) {
        m_screen->presentation()->setShowSimulationSheet(false);
        m_screen->notifyPresentationChanged();
    }
}

void PaymentSimulationSheetModel::close() { finish(); }

void PaymentSimulationSheetModel::attemptDismiss()
{
    // Goes by the session flag, not by hasModifications, so a slider moved and put back still
    // brings up the question.
    if (m_changedInSession)
        setShowingDiscardAlert(true);
    else
        finish();
}

// Nothing has to be undone for the drafts, as they never left this object.
void PaymentSimulationSheetModel::discardChanges() { finish(); }

void PaymentSimulationSheetModel::keepEditing() { setShowingDiscardAlert(false); }

#include "moc_PaymentSimulationSheetModel.cpp"
