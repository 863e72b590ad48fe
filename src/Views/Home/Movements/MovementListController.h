#pragma once

#include "Views/Home/DashboardSection.h"

class FinanceTransaction;
class MovementListActions;
class MovementListModel;
class TDCPaymentBreakdownViewModel;
struct VirtualTransaction;

// The home screen's movements list: its rows follow the screen's movementListChanged(), and its
// hide, delete and confirm dialogs (flags and payloads) live only in its actions. The return to
// the root closes those dialogs; the custom registration date sheet can be opened from other rows.
//   MovementListController { id: list; screen: root.viewModel }
//   MovementsListView { listModel: list.listModel; actions: list.actions }
class MovementListController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* listModel READ listModel CONSTANT)
    Q_PROPERTY(QObject* actions READ actionsObject NOTIFY actionsChanged)
    // The card statement sheet of the screen's selected breakdown.
    Q_PROPERTY(QObject* breakdown READ breakdownObject CONSTANT)
    Q_PROPERTY(bool showingBreakdown READ showingBreakdown NOTIFY showingBreakdownChanged)
public:
    explicit MovementListController(QObject* parent = nullptr);
    ~MovementListController() override;

    MovementListModel* model() const { return m_model; }
    QObject* listModel() const;
    // Null until a screen with a store is set.
    MovementListActions* actions() const { return m_actions; }
    QObject* actionsObject() const;

    // A tap on a movement row, routed by the screen (statement, prefilled editor, detail or nothing).
    Q_INVOKABLE void openRow(int row);
    // An entry of a row's context menu (MovementRowPresenter::MenuAction): a movement row's
    // entries, or for a receipt row "Eliminar ticket completo" (any action).
    Q_INVOKABLE void chooseMenu(int row, int action);
    // The receipt card's header tap: expands or collapses it, outside the swipe guard only.
    Q_INVOKABLE void toggleTicket(int row);
    // A receipt item's tap and its "Editar" / "Eliminar".
    Q_INVOKABLE void openTicketItem(int row, int item);
    Q_INVOKABLE void chooseTicketItemMenu(int row, int item, int action);
    // The custom registration date sheet for a pending occurrence: on today for an advance, on
    // the occurrence's own date otherwise.
    void requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance);

    TDCPaymentBreakdownViewModel* breakdown() const { return m_breakdown; }
    QObject* breakdownObject() const;
    bool showingBreakdown() const { return m_showingBreakdown; }

signals:
    void actionsChanged();
    void showingBreakdownChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refreshList();
    void followSelectedBreakdown();
    const VirtualTransaction* ticketItemAt(int row, int item) const;
    // "Editar": the record's detail, for a record of the screen's store only.
    void editRecord(FinanceTransaction* record);

    MovementListModel* m_model = nullptr;
    MovementListActions* m_actions = nullptr;
    TDCPaymentBreakdownViewModel* m_breakdown = nullptr;
    bool m_showingBreakdown = false;
};
