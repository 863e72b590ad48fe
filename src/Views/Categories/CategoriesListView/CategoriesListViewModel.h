#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class TransactionCategory;

// The categories screen: income and expense categories by name in the store's text order
// (transfer categories in neither; an unknown type counts as expense), the editor sheet for a
// new or a tapped category, and the delete confirmation of a swiped row. Follows the store
// live. Dialogs keep category ids and fetch the record again before acting.
class CategoriesListViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // {id, name, icon, colorHex, isLast} per row.
    Q_PROPERTY(QVariantList incomeRows READ incomeRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList expenseRows READ expenseRows NOTIFY rowsChanged)
    Q_PROPERTY(bool showingAddCategory READ showingAddCategory NOTIFY editorChanged)
    // Id of the category open in the editor; empty for none.
    Q_PROPERTY(QString categoryToEdit READ categoryToEdit NOTIFY editorChanged)
    Q_PROPERTY(bool editorPresented READ editorPresented NOTIFY editorChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert NOTIFY deleteAlertChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY deleteAlertChanged)
    // Non-empty while the alert of a failed delete is up.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    struct Sections {
        QList<TransactionCategory*> income;
        QList<TransactionCategory*> expense;
    };

    // The app's main context (its QML engine's store's), for QML; inert without one.
    explicit CategoriesListViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit CategoriesListViewModel(ModelContext& context, QObject* parent = nullptr);
    ~CategoriesListViewModel() override;

    static Sections sectionsOf(ModelContext& context);
    Sections sections() const;
    QVariantList incomeRows() const { return m_incomeRows; }
    QVariantList expenseRows() const { return m_expenseRows; }

    bool showingAddCategory() const { return m_showingAdd; }
    QString categoryToEdit() const;
    bool editorPresented() const { return m_showingAdd || !m_editId.isNull(); }
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    QUuid categoryToDeleteId() const { return m_deleteId; }
    QString deleteAlertMessage() const;
    QString errorMessage() const { return m_errorMessage; }

    // The toolbar's "plus": a new category with the editor's own defaults.
    Q_INVOKABLE void addCategory();
    // A row tap.
    Q_INVOKABLE void editCategory(const QString& categoryId);
    // The editor closed (saved, deleted or swiped down).
    Q_INVOKABLE void closeEditor();
    // A swipe on the rows at `positions` of the section of `type` ("Ingreso" or "Gasto"): the
    // lowest position's category goes to the confirmation; nothing is written.
    Q_INVOKABLE void deleteCategories(const QVariantList& positions, const QString& type);
    // "Eliminar".
    Q_INVOKABLE bool confirmDelete();
    // "Cancelar".
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void clearError();

signals:
    void rowsChanged();
    void editorChanged();
    void deleteAlertChanged();
    void errorMessageChanged();

private:
    void init();
    void rebuild();
    void setError(const QString& message);

    QPointer<ModelContext> m_context;
    QVariantList m_incomeRows;
    QVariantList m_expenseRows;
    bool m_showingAdd = false;
    QUuid m_editId;
    QUuid m_deleteId;
    bool m_showingDeleteAlert = false;
    QString m_errorMessage;
};
