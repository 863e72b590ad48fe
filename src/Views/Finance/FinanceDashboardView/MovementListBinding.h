#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FinanceDashboardViewModel;
Q_MOC_INCLUDE("Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h")
class MovementListActions;
class MovementListModel;

// Joins the movements list to the home screen's view-model: the list model follows
// movementListChanged(), and the dialog flags and payloads of the list's actions stay in step
// with the view-model's fields both ways (so the return to the root closes them, and rows
// elsewhere can open them).
//   MovementListBinding { id: list; viewModel: root.viewModel }
//   MovementsListView { listModel: list.listModel; actions: list.actions }
class MovementListBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FinanceDashboardViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QObject* listModel READ listModel NOTIFY viewModelChanged)
    Q_PROPERTY(QObject* actions READ actions NOTIFY viewModelChanged)
public:
    explicit MovementListBinding(QObject* parent = nullptr);
    ~MovementListBinding() override;

    FinanceDashboardViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(FinanceDashboardViewModel* viewModel);
    MovementListModel* model() const { return m_model; }
    MovementListActions* listActions() const { return m_actions; }
    QObject* listModel() const;
    QObject* actions() const;

    // Opens the detail of a tapped movement row through the view-model (which opens nothing for
    // an occurrence without a stored movement).
    Q_INVOKABLE void openRow(int row);

signals:
    void viewModelChanged();

private:
    void refreshList();
    void pullDialogs();
    void pushDialogs();

    QPointer<FinanceDashboardViewModel> m_viewModel;
    MovementListModel* m_model = nullptr;
    MovementListActions* m_actions = nullptr;
    bool m_syncing = false;
};
