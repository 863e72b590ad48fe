/*
 * Ties the screen's state to the movements list shown on it: the rows are rebuilt from the
 * screen's groups when it reports a list or preference change, and taps and menu choices on a row
 * go back to the screen or to the dialogs. Rows are named by index, so each handler that takes a
 * row looks it up in the model and does nothing when it finds no match. The dialogs object exists
 * only while a screen with a store is attached; the list model and the statement sheet's view
 * model are created once, with the controller.
 */
#include "Views/Home/Movements/MovementListController.h"

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/ServicesLookup.h"

MovementListController::MovementListController(QObject* parent)
    : DashboardSection(parent)
    , m_model(new MovementListModel(this))
    , m_breakdown(new TDCPaymentBreakdownViewModel(this))
{
    // Closing goes through the screen, which holds the selected breakdown. m_showingBreakdown is
    // left to followSelectedBreakdown, so the flag and its signal change in one place.
    connect(m_breakdown, &TDCPaymentBreakdownViewModel::closeRequested, this, [this] {
        if (screen())
            screen()->details()->closePaymentBreakdown();
    });
    // The sheet's pay button: the card (fetched again) and the amount due, into the editor.
    connect(m_breakdown, &TDCPaymentBreakdownViewModel::payRequested, this, [this](const QUuid& accountId, double amount) {
        if (!screen())
            return;
        // The signal carries only an id, so the card is looked up again; an id that matches no
        // account opens nothing.
        for (FinanceAccount* card : screen()->allAccounts()) {
            if (card->id == accountId) {
                screen()->openCardPayment(card, amount, QStringLiteral("Pago ") + card->name);
                screen()->notifyPresentationChanged();
                return;
            }
        }
    });
    // Amounts and chips are masked or shown again at once.
    ServicesLookup::followMasking(*this, [this] { refreshList(); });
}

MovementListController::~MovementListController() = default;

// These conversions to QObject* need the complete classes, which the header only forward declares,
// so they cannot be inline there.
QObject* MovementListController::listModel() const { return m_model; }
QObject* MovementListController::actionsObject() const { return m_actions; }
QObject* MovementListController::breakdownObject() const { return m_breakdown; }

void MovementListController::screenAttached(DashboardState* screen)
{
    // The dialogs are tied to one store, so they are rebuilt for each screen. Deleting the old
    // object also drops the signal connections made to it. m_actions stays null without a screen
    // or store, and the handlers test for that.
    delete m_actions;
    m_actions = nullptr;
    if (screen && screen->modelContext()) {
        m_actions = new MovementListActions(*screen->modelContext(), this);
        connect(screen, &DashboardState::movementListChanged, this, &MovementListController::refreshList);
        connect(screen, &DashboardState::sheetsDismissed, m_actions, &MovementListActions::dismissAll);
        connect(screen, &DashboardState::presentationChanged, this, &MovementListController::followSelectedBreakdown);
        connect(screen, &DashboardState::preferencesChanged, this, &MovementListController::refreshList);
    }
    // Both run even without a screen: the first then empties the rows, the second takes the sheet
    // down. actionsChanged comes last, once m_actions has its final value.
    refreshList();
    followSelectedBreakdown();
    emit actionsChanged();
}

void MovementListController::refreshList()
{
    if (!screen()) {
        m_model->setList({}, {});
        return;
    }
    // Null at the overview position, hence the test on active below: the flag is set only with a
    // credit card in front and the cash basis chosen.
    const FinanceAccount* active = MovementList::activeAccount(screen()->carouselProgress(), screen()->sortedDashboardAccounts());
    MovementListContext context;
    context.cashBasisOnCreditCard = screen()->basis() == AccountingBasis::cash && active && active->type() == AccountType::credit;
    context.selectedMonth = screen()->selectedMonth();
    context.todayStart = Calendar::current().startOfDay(Clock::now());
    context.baseCurrencyCode = screen()->baseCurrencyCode();
    context.engine = &screen()->engine();
    context.expandedTickets = screen()->expandedTickets();
    m_model->setList(screen()->sortedGroups(), context);
}

void MovementListController::followSelectedBreakdown()
{
    // Points at the screen's optional: null without a screen or store, and possibly empty
    // otherwise. Both are tested before the double dereference below.
    const auto* selected = screen() && screen()->modelContext() ? &screen()->details()->selectedTDCPaymentBreakdown() : nullptr;
    const bool showing = selected && selected->has_value();
    // The sheet is filled only on the change from hidden to shown, and before the signal, so that
    // its content is there when it appears.
    if (showing && !m_showingBreakdown)
        m_breakdown->setBreakdown(*screen()->modelContext(), **selected);
    if (showing != m_showingBreakdown) {
        m_showingBreakdown = showing;
        emit showingBreakdownChanged();
    }
}

void MovementListController::openRow(int row)
{
    if (!screen())
        return;
    // The pointer leads into the model's rows, so a copy is passed that outlives a list rebuilt
    // during the tap.
    if (const VirtualTransaction* occurrence = m_model->occurrenceAt(row))
        screen()->handleTransactionTap(VirtualTransaction(*occurrence));
}

// Needs an attached screen: both menu handlers test for one before calling.
void MovementListController::editRecord(FinanceTransaction* record)
{
    // A statement line's record was built by the engine and is not in the store: nothing opens.
    if (record && record->modelContext() == screen()->modelContext())
        screen()->details()->setSelectedTransaction(record);
}

void MovementListController::chooseMenu(int row, int action)
{
    using MovementRowPresenter::MenuAction;
    if (!screen() || !m_actions)
        return;
    if (const TransactionGroupItem::Ticket* ticket = m_model->ticketAt(row)) {
        m_actions->requestTicketDelete(ticket->ticketID, ticket->storeName, ticket->transactions);
        return;
    }
    const VirtualTransaction* shown = m_model->occurrenceAt(row);
    if (!shown)
        return;
    // The entry acts on the row's occurrence as it was drawn, even if the list changes meanwhile.
    const VirtualTransaction occurrence = *shown;
    // The action arrives as a plain int. It is cast to MenuAction only after matching an entry
    // offered for this occurrence, so a number outside the enum, or an entry the row does not
    // have, ends here.
    bool offered = false;
    for (const MovementRowPresenter::MenuEntry& entry : MovementRowPresenter::menuFor(occurrence))
        offered = offered || int(entry.action) == action;
    if (!offered)
        return;
    switch (MenuAction(action)) {
    case MenuAction::showBreakdown:
        screen()->handleTransactionTap(occurrence);
        break;
    case MenuAction::hideEstimate:
    case MenuAction::remove:
        m_actions->requestDelete(occurrence);
        break;
    case MenuAction::undoPayment:
        m_actions->undoPayment(OccurrenceRef::from(occurrence));
        break;
    case MenuAction::edit:
        editRecord(occurrence.originalTransaction);
        break;
    }
}

void MovementListController::toggleTicket(int row)
{
    const TransactionGroupItem::Ticket* ticket = m_model->ticketAt(row);
    if (!screen() || !ticket || !screen()->tapGuardPasses())
        return;
    // The expanded state is kept by ticket ID in the screen, not by row, so it does not depend on
    // the row's position. A collapsed ticket is not in the set: contains gives false and true is
    // passed. refreshList then reads the set again and resets the model, so ticket must not be
    // used after it.
    screen()->setTicketExpanded(ticket->ticketID, !screen()->expandedTickets().contains(ticket->ticketID));
    refreshList();
}

const VirtualTransaction* MovementListController::ticketItemAt(int row, int item) const
{
    // The result points into the model's receipt and holds only until the list is set again. In a
    // receipt of 3 items, 0 to 2 are valid; -1 and 3 give null, as does a row that is no receipt.
    const TransactionGroupItem::Ticket* ticket = m_model->ticketAt(row);
    if (!ticket || item < 0 || item >= ticket->transactions.size())
        return nullptr;
    return &ticket->transactions.at(item);
}

void MovementListController::openTicketItem(int row, int item)
{
    if (const VirtualTransaction* occurrence = ticketItemAt(row, item); occurrence && screen())
        screen()->handleTransactionTap(VirtualTransaction(*occurrence));
}

void MovementListController::chooseTicketItemMenu(int row, int item, int action)
{
    using MovementRowPresenter::MenuAction;
    const VirtualTransaction* shown = ticketItemAt(row, item);
    if (!shown || !screen() || !m_actions)
        return;
    const VirtualTransaction occurrence = *shown;
    // Only these two entries act on a receipt item; another action does nothing.
    if (MenuAction(action) == MenuAction::edit)
        editRecord(occurrence.originalTransaction);
    else if (MenuAction(action) == MenuAction::remove)
        // The row's own dialog: a line of a series or purchase never gets the plain alert.
        m_actions->requestDelete(occurrence);
}

void MovementListController::requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance)
{
    if (m_actions)
        m_actions->requestCustomDate(occurrence, fromAdvance ? Date::now() : occurrence.date);
}

#include "moc_MovementListController.cpp"
