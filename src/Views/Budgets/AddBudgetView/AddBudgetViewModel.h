#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/FormComponents/RecordEditorModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class Budget;
class ModelContext;
class TransactionCategory;

// What the opener passes; every field has the default of a plain "new budget".
struct AddBudgetInputs {
    Budget* budgetToEdit = nullptr;
    TransactionCategory* initialCategory = nullptr;
    std::optional<double> initialMonthlyLimit {};
    std::function<void(Budget&)> onBudgetSaved {};
};

// The budget editor: a category name, a monthly limit, an icon and a colour. Saving finds,
// renames or creates the category by the typed name, then updates or inserts the budget.
// Nothing is written to the context before saveBudget() or deleteBudget(). One object per
// presentation of the editor; records are held by id and fetched again when acted on.
class AddBudgetViewModel : public RecordEditorModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the budgets screen and the assistant")

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString amountString READ amountString WRITE setAmountString NOTIFY formChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY formChanged)
    Q_PROPERTY(bool isNameFocused READ isNameFocused WRITE setNameFocused NOTIFY modesChanged)
    Q_PROPERTY(bool isColorPickerExpanded READ isColorPickerExpanded NOTIFY modesChanged)
    Q_PROPERTY(bool isEmojiKeyboardPresented READ isEmojiKeyboardPresented WRITE setEmojiKeyboardPresented NOTIFY modesChanged)
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker WRITE setShowingCurrencyPicker NOTIFY modesChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert WRITE setShowingDeleteAlert NOTIFY modesChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY currencyChanged)
    Q_PROPERTY(bool isCurrencyAutomatic READ isCurrencyAutomatic NOTIFY currencyChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY currencyChanged)
    // "Gastado este mes: …" while editing and the month's spending is above 0, else empty.
    Q_PROPERTY(QString spentText READ spentText NOTIFY spentChanged)
    // {id, name, icon, colorHex} per offered category, in name order.
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsSuggestions READ showsSuggestions NOTIFY suggestionsChanged)
    // The form differs from what it held once shown: closing it asks first.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formChanged)

public:
    using Inputs = AddBudgetInputs;

    AddBudgetViewModel(ModelContext& context, Inputs inputs = {}, QObject* parent = nullptr);
    ~AddBudgetViewModel() override;

    // Every category by name in the store's text order (code points, as SQLite's BINARY
    // collation sorts), ties in insertion order: the order every "first match" rule here uses.
    static QList<TransactionCategory*> categoriesByName(ModelContext& context);

    // --- Form ---
    QString name() const { return m_name; }
    // Every change matches a category by name (the selection, colour and icon follow it).
    void setName(const QString& name);
    QString amountString() const { return m_amountText; }
    void setAmountString(const QString& text) { setAmountText(text); }
    QString selectedCategoryId() const;
    TransactionCategory* selectedCategory() const;

    // --- Modes ---
    bool isNameFocused() const { return m_isNameFocused; }
    void setNameFocused(bool focused);
    bool isColorPickerExpanded() const { return m_isColorPickerExpanded; }
    bool isEmojiKeyboardPresented() const { return m_isEmojiKeyboardPresented; }
    void setEmojiKeyboardPresented(bool presented);
    bool showingCurrencyPicker() const { return m_showingCurrencyPicker; }
    void setShowingCurrencyPicker(bool showing);
    void setShowingDeleteAlert(bool showing);

    Q_INVOKABLE void returnKeyPressed();
    Q_INVOKABLE void iconTapped();
    Q_INVOKABLE void limitTapped();
    Q_INVOKABLE void currencyTapped();
    Q_INVOKABLE void backgroundTapped();
    Q_INVOKABLE void colorDotTapped();
    Q_INVOKABLE void presetTapped(const QString& hex);
    Q_INVOKABLE void suggestionTapped(const QString& categoryId);

    // --- Derived ---
    QString baseCurrencyCode() const;
    bool isCurrencyAutomatic() const;
    QString currencySymbol() const;
    QString screenTitle() const override;
    // A trimmed name, a limit text that is not empty and does not read below 0.
    bool canSave() const override;
    // Expense categories in name order without a budget, plus the edited budget's and the
    // initial one.
    const QList<TransactionCategory*>& availableCategories() const;
    // The selected category's expenses of the current calendar month, each converted into
    // the base currency.
    double currentMonthSpent() const;
    QString spentText() const;
    QVariantList suggestions() const;
    bool showsSuggestions() const { return m_isNameFocused && !availableCategories().isEmpty(); }
    Budget* budgetToEdit() const;
    bool hasUnsavedChanges() const;

    // --- Actions ---
    // Completes the form when the name is empty (the selected or the first offered category)
    // and makes the icon an emoji.
    Q_INVOKABLE void appear();
    // False, with the editor still open, when the input is incomplete, the name's category
    // already has another budget, or the store refused the save (errorMessage says so).
    Q_INVOKABLE bool saveBudget();
    // Deletes the edited budget (its category stays). False when the store refused.
    Q_INVOKABLE bool deleteBudget();
    Q_INVOKABLE void dismiss();

signals:
    void currencyChanged();
    void spentChanged();
    void suggestionsChanged();

private:
    void storeChanged();
    void refreshAvailable();
    void invalidateSpent();
    void matchCategory();
    void selectCategory(const TransactionCategory* category);
    void setModes(bool nameFocused, bool colorExpanded);
    TransactionCategory* findCategory(const QUuid& id) const;
    double limitToSave() const;
    QVariantList formValues() const;

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ModelContext& m_context;
    std::function<void(Budget&)> m_onBudgetSaved;
    QUuid m_budgetId;
    QUuid m_initialCategoryId;
    QUuid m_selectedCategoryId;
    QString m_initialAmountString;
    // The form as the person first saw it.
    QVariantList m_openedForm;
    std::optional<double> m_initialLimit;
    QString m_name;
    bool m_isNameFocused = false;
    bool m_isColorPickerExpanded = false;
    bool m_isEmojiKeyboardPresented = false;
    bool m_showingCurrencyPicker = false;
    // Computed once per store change.
    QList<TransactionCategory*> m_categories;
    QList<TransactionCategory*> m_available;
    mutable std::optional<double> m_spent;
    mutable qint64 m_spentMonthKey = -1;
};
