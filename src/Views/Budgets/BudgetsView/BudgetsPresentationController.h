#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Platform/Store/ModelContext.h"

class Budget;

// The budgets screen's sheets and its delete alert: the new-budget and edit-budget editors,
// the detail sheet with its hand-over to the editor, and the confirmation before a budget
// is deleted. Budgets are held by id and fetched again when acted on.
class BudgetsPresentationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BudgetsViewModel")

    Q_PROPERTY(bool showingAddBudget READ showingAddBudget WRITE setShowingAddBudget NOTIFY changed)
    Q_PROPERTY(QString budgetToEditId READ budgetToEditId NOTIFY changed)
    Q_PROPERTY(QString selectedBudgetForDetailId READ selectedBudgetForDetailId NOTIFY changed)
    Q_PROPERTY(QString budgetToDeleteId READ budgetToDeleteId NOTIFY changed)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert NOTIFY changed)
    // The alert shows only while its budget is set.
    Q_PROPERTY(bool deleteAlertVisible READ deleteAlertVisible NOTIFY changed)
    // The category name of the budget in the editor or in the detail sheet.
    Q_PROPERTY(QString editorBudgetName READ editorBudgetName NOTIFY changed)
    Q_PROPERTY(QString detailBudgetName READ detailBudgetName NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    explicit BudgetsPresentationController(ModelContext* context, QObject* parent = nullptr);

    static constexpr int editHandOverDelayMs = 350;

    bool showingAddBudget() const { return m_showingAddBudget; }
    void setShowingAddBudget(bool showing);
    QString budgetToEditId() const;
    QString selectedBudgetForDetailId() const;
    QString budgetToDeleteId() const;
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    bool deleteAlertVisible() const { return m_showingDeleteAlert && !m_budgetToDelete.isNull(); }
    QString editorBudgetName() const;
    QString detailBudgetName() const;
    QString errorMessage() const { return m_errorMessage; }

    Budget* budgetToEdit() const { return find(m_budgetToEdit); }
    Budget* selectedBudgetForDetail() const { return find(m_selectedForDetail); }
    Budget* budgetToDelete() const { return find(m_budgetToDelete); }

    // The row actions and the "plus" buttons.
    Q_INVOKABLE void select(const QString& budgetId);
    Q_INVOKABLE void edit(const QString& budgetId);
    Q_INVOKABLE void requestDelete(const QString& budgetId);
    // Closing a sheet by any means clears what presented it.
    Q_INVOKABLE void closeEditor();
    Q_INVOKABLE void closeDetail();
    // The detail sheet's edit button: the detail closes now, the editor opens 0.35 s later.
    Q_INVOKABLE void editFromDetail();
    bool handOverPending() const { return m_handOver.isActive(); }

    // "Eliminar": the budget is fetched again, deleted and saved once. A failed save rolls
    // back and shows an error; the data-changed hook runs after a successful one.
    Q_INVOKABLE bool confirmDelete();
    // "Cancelar": the alert closes; the budget stays recorded until the next request.
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void clearError();

signals:
    void changed();

private:
    Budget* find(const QUuid& id) const;
    static QUuid parse(const QString& id);
    static QString nameOf(const Budget* budget);

    // Null once the context is gone.
    QPointer<ModelContext> m_context;
    bool m_showingAddBudget = false;
    QUuid m_budgetToEdit;
    QUuid m_selectedForDetail;
    QUuid m_budgetToDelete;
    QUuid m_pendingEdit;
    bool m_showingDeleteAlert = false;
    QString m_errorMessage;
    QTimer m_handOver;
};
