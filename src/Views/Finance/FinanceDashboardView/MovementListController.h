#pragma once

#include "Views/Finance/FinanceDashboardView/DashboardSection.h"

class MovementListActions;
class MovementListModel;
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
public:
    explicit MovementListController(QObject* parent = nullptr);
    ~MovementListController() override;

    MovementListModel* model() const { return m_model; }
    QObject* listModel() const;
    // Null until a screen with a store is set.
    MovementListActions* actions() const { return m_actions; }
    QObject* actionsObject() const;

    // Opens the detail of a tapped movement row through the screen (which opens nothing for an
    // occurrence without a stored movement).
    Q_INVOKABLE void openRow(int row);
    // The custom registration date sheet for a pending occurrence: on today for an advance, on
    // the occurrence's own date otherwise.
    void requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance);

signals:
    void actionsChanged();

private:
    void screenAttached(FinanceDashboardViewModel* screen) override;
    void refreshList();

    MovementListModel* m_model = nullptr;
    MovementListActions* m_actions = nullptr;
};
