#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include "UI/PropertyChangeTracker.h"

class AddVariableExpenseViewModel;

// The variable forecast editor's three sheets and the category editor over the category sheet:
// their flags, their rows and what a tap writes into the form. Only the form changes here;
// the category editor writes the store itself and reports back by id.
class VariableExpenseSheets : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showingAccountSheet READ showingAccountSheet NOTIFY showingAccountSheetChanged)
    Q_PROPERTY(bool showingCategorySheet READ showingCategorySheet NOTIFY showingCategorySheetChanged)
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker NOTIFY showingCurrencyPickerChanged)
    // The category editor for a new category, preset with `newCategoryType`.
    Q_PROPERTY(bool showingAddCategorySheet READ showingAddCategorySheet NOTIFY showingAddCategorySheetChanged)
    Q_PROPERTY(QString newCategoryType READ newCategoryType NOTIFY newCategoryTypeChanged)
    // Id of the category open in the category editor; empty for none.
    Q_PROPERTY(QString categoryToEdit READ categoryToEdit NOTIFY categoryToEditChanged)
    // Visible accounts by name: {id, name, icon, colorHex, currencyCode, checked}.
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY accountOptionsChanged)
    Q_PROPERTY(bool noAccountChecked READ noAccountChecked NOTIFY noAccountCheckedChanged)
    // Categories of the form's type by name: {id, name, icon, colorHex, checked}.
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY categoryOptionsChanged)
    Q_PROPERTY(bool noCategoryChecked READ noCategoryChecked NOTIFY noCategoryCheckedChanged)

public:
    explicit VariableExpenseSheets(AddVariableExpenseViewModel& editor);

    bool showingAccountSheet() const { return m_accountSheet; }
    bool showingCategorySheet() const { return m_categorySheet; }
    bool showingCurrencyPicker() const { return m_currencyPicker; }
    bool showingAddCategorySheet() const { return m_addCategorySheet; }
    QString newCategoryType() const { return m_newCategoryType; }
    QString categoryToEdit() const { return m_categoryToEdit; }
    QVariantList accountOptions() const;
    bool noAccountChecked() const;
    QVariantList categoryOptions() const;
    bool noCategoryChecked() const;

    // --- Account sheet ---
    Q_INVOKABLE void openAccountSheet();
    Q_INVOKABLE void chooseNoAccount();
    // An account of the list by id; the currency follows a non-empty code; the sheet closes.
    Q_INVOKABLE void chooseAccount(const QString& accountId);

    // --- Category sheet ---
    // Drops the description's focus first.
    Q_INVOKABLE void openCategorySheet();
    Q_INVOKABLE void chooseNoCategory();
    Q_INVOKABLE void chooseCategory(const QString& categoryId);
    Q_INVOKABLE void openNewCategory();
    Q_INVOKABLE void editCategory(const QString& categoryId);
    // The category editor saved `categoryId`: a new category becomes the selection and both
    // sheets close; an edit of the selected one refreshes it and the type rule runs again.
    Q_INVOKABLE void categoryEditorSaved(const QString& categoryId);
    // The category editor deleted `categoryId`: the selection lets go of it.
    Q_INVOKABLE void categoryEditorDeleted(const QString& categoryId);
    // The category editor closed without saving.
    Q_INVOKABLE void closeCategoryEditor();

    // --- Currency sheet: the forecast's currency only, never a preference ---
    Q_INVOKABLE void openCurrencyPicker();
    Q_INVOKABLE void chooseCurrency(const QString& code);

    // A sheet dragged down: nothing is written.
    Q_INVOKABLE void closeSheets();

    void refresh() { m_tracker.emitChanges(*this); }

signals:
    void showingAccountSheetChanged();
    void showingCategorySheetChanged();
    void showingCurrencyPickerChanged();
    void showingAddCategorySheetChanged();
    void newCategoryTypeChanged();
    void categoryToEditChanged();
    void accountOptionsChanged();
    void noAccountCheckedChanged();
    void categoryOptionsChanged();
    void noCategoryCheckedChanged();

private:
    AddVariableExpenseViewModel& m_editor;
    bool m_accountSheet = false;
    bool m_categorySheet = false;
    bool m_currencyPicker = false;
    bool m_addCategorySheet = false;
    QString m_newCategoryType;
    QString m_categoryToEdit;
    PropertyChangeTracker m_tracker;
};
