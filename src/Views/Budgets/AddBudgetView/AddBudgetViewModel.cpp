/*
 * Runs the form that creates or edits a budget, whose name field doubles as the choice of its
 * category. Typing a name, tapping a suggestion or the first appearance selects a category, which
 * brings its colour and icon along and discards the cached total spent this month. Changes in the
 * store rebuild the category list first, then the suggestions drawn from it. Saving reads
 * categories and budgets afresh, settles which category the name stands for, then which budget
 * record takes the values, and stores both together or rolls both back. The screen is dismissed
 * only after a successful save or delete.
 */
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "Engine/BudgetRules.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextOrder.h"
#include "UI/Emoji.h"
#include "UI/FormSnapshot.h"
#include "Views/Budgets/BudgetsLogging.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

const QString fallbackColor = QStringLiteral("#FF9F0A");
const QString fallbackSymbol = QStringLiteral("chart.pie.fill");
const QString fallbackEmoji = QStringLiteral("📊");

// Numbers the months in one running sequence, so equal months of different years differ. With
// months counted from 1, December 2024 gives 2024 * 12 + 12 = 24300 and January 2025 gives 24301.
qint64 monthKey(Date date)
{
    const Calendar calendar = Calendar::current();
    return qint64(calendar.component(CalendarComponent::Year, date)) * 12 + calendar.component(CalendarComponent::Month, date);
}

} // namespace

// The form counts as editing only when the given budget has a non-null id. The budget and category
// pointers in the inputs are read here and not kept: only their ids stay, and the records are
// looked up again when needed.
AddBudgetViewModel::AddBudgetViewModel(ModelContext& context, Inputs inputs, QObject* parent)
    : RecordEditorModel(inputs.budgetToEdit && !inputs.budgetToEdit->id.isNull(), parent)
    , m_context(context)
    , m_onBudgetSaved(std::move(inputs.onBudgetSaved))
{
    const Budget* budget = inputs.budgetToEdit;
    if (budget)
        m_budgetId = budget->id;
    if (inputs.initialCategory)
        m_initialCategoryId = inputs.initialCategory->id;
    // An initial category outranks the edited budget's own; with neither, the form starts without
    // a name or selection.
    const TransactionCategory* starting = inputs.initialCategory ? inputs.initialCategory : (budget ? budget->category.get() : nullptr);
    if (starting) {
        m_selectedCategoryId = starting->id;
        m_name = starting->name;
    }
    // A limit handed in by the opener outranks the stored one. With neither, the amount text stays
    // empty, which keeps the form from being saved until one is typed.
    m_initialLimit = inputs.initialMonthlyLimit ? inputs.initialMonthlyLimit
        : budget                                ? std::optional<double>(budget->monthlyLimit)
                                                : std::nullopt;
    m_amountText = m_initialLimit ? plainAmountText(*m_initialLimit) : QString();
    m_initialAmountString = m_amountText;
    // The budget's own colour and icon come before the starting category's, so a budget styled
    // differently from its category keeps its look.
    m_colorHex = budget ? budget->colorHex : (starting ? starting->colorHex : fallbackColor);
    m_icon = budget ? budget->icon : (starting ? starting->icon : fallbackSymbol);

    connect(&m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
        static const QStringList relevant { QStringLiteral("Budget"), QStringLiteral("TransactionCategory"),
            QStringLiteral("FinanceTransaction"), QStringLiteral("FinanceAccount") };
        if (std::any_of(names.cbegin(), names.cend(), [](const QString& n) { return relevant.contains(n); }))
            storeChanged();
    });
    // Announces the spent text again without dropping the cached total.
    ServicesLookup::followMasking(*this, [this] { emit spentChanged(); });
    // The order matters: the suggestions are filtered from the category list, and the snapshot
    // must come after every field has its starting value.
    m_categories = categoriesByName(m_context);
    refreshAvailable();
    m_openedForm = formValues();
}

AddBudgetViewModel::~AddBudgetViewModel() = default;

QVariantList AddBudgetViewModel::formValues() const
{
    // These fields decide whether there are unsaved changes; one left out of this list could be
    // altered without the form noticing.
    return formSnapshot(*this, { "name", "amountString", "selectedCategoryId", "icon", "colorHex" });
}

bool AddBudgetViewModel::hasUnsavedChanges() const
{
    return !isDismissed() && formValues() != m_openedForm;
}

QList<TransactionCategory*> AddBudgetViewModel::categoriesByName(ModelContext& context)
{
    QList<TransactionCategory*> all = context.fetch<TransactionCategory>();
    // The stable sort keeps categories of the same name in their fetched order, and the name
    // lookups take the first match in this list.
    std::stable_sort(all.begin(), all.end(),
        [](const TransactionCategory* a, const TransactionCategory* b) { return Text::compareCodePoints(a->name, b->name) < 0; });
    return all;
}

// --- Store ---

void AddBudgetViewModel::storeChanged()
{
    // The stored pointers are replaced before anything reads them, since the change may have
    // removed some of those categories.
    m_categories = categoriesByName(m_context);
    refreshAvailable();
    invalidateSpent();
}

// Offers the expense categories that have no budget yet, plus two exceptions: the category of the
// budget being edited and the one the form was opened with. With budgets on A and B, editing A's
// budget offers A and every unbudgeted expense category, but not B.
void AddBudgetViewModel::refreshAvailable()
{
    QSet<QUuid> budgeted;
    for (const Budget* budget : m_context.fetch<Budget>())
        if (const TransactionCategory* category = budget->category.get())
            budgeted.insert(category->id);
    const Budget* edited = budgetToEdit();
    // A null id stands for "no category of its own", so it is tested before the comparison below
    // and can't match by accident.
    const QUuid editedCategory = edited && edited->category.get() ? edited->category->id : QUuid();
    m_available.clear();
    for (TransactionCategory* category : std::as_const(m_categories)) {
        if (category->type() != TransactionType::expense)
            continue;
        const QUuid id = category->id;
        if (!budgeted.contains(id) || (!editedCategory.isNull() && id == editedCategory) || (!m_initialCategoryId.isNull() && id == m_initialCategoryId))
            m_available.append(category);
    }
    emit suggestionsChanged();
}

void AddBudgetViewModel::invalidateSpent()
{
    m_spent.reset();
    emit spentChanged();
}

TransactionCategory* AddBudgetViewModel::findCategory(const QUuid& id) const
{
    if (id.isNull())
        return nullptr;
    for (TransactionCategory* category : m_categories)
        if (category->id == id)
            return category;
    // Inserted since the last change notice.
    for (TransactionCategory* category : m_context.fetch<TransactionCategory>())
        if (category->id == id)
            return category;
    return nullptr;
}

Budget* AddBudgetViewModel::budgetToEdit() const
{
    // Looked up at each call, so a budget deleted elsewhere while the form is open comes back as
    // null; callers check for that before using it.
    return m_context.fetchById<Budget>(m_budgetId);
}

// --- Form ---

void AddBudgetViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Typing a category's name is enough to select it, with its colour and icon. A name that
    // matches nothing leaves the earlier selection in place.
    matchCategory();
    emit formChanged();
}

void AddBudgetViewModel::matchCategory()
{
    const QString key = Text::nameKey(m_name);
    for (const TransactionCategory* category : std::as_const(m_categories)) {
        if (Text::nameKey(category->name) == key) {
            selectCategory(category);
            return;
        }
    }
}

void AddBudgetViewModel::selectCategory(const TransactionCategory* category)
{
    // The cached total is dropped only when the category really changes, but the colour and icon
    // are taken over each time, even when the same category is chosen again. The name is left to
    // the caller.
    if (category->id != m_selectedCategoryId) {
        m_selectedCategoryId = category->id;
        invalidateSpent();
    }
    m_colorHex = category->colorHex;
    m_icon = category->icon;
    emit formChanged();
}

QString AddBudgetViewModel::selectedCategoryId() const
{
    return m_selectedCategoryId.isNull() ? QString() : Text::uuidString(m_selectedCategoryId);
}

TransactionCategory* AddBudgetViewModel::selectedCategory() const
{
    return findCategory(m_selectedCategoryId);
}

// --- Modes ---

void AddBudgetViewModel::setModes(bool nameFocused, bool colorExpanded)
{
    if (nameFocused == m_isNameFocused && colorExpanded == m_isColorPickerExpanded)
        return;
    // Compared before the fields are overwritten. The suggestions are announced again when focus
    // moves, not when only the colour picker opens or closes.
    const bool focusChanged = nameFocused != m_isNameFocused;
    m_isNameFocused = nameFocused;
    m_isColorPickerExpanded = colorExpanded;
    emit modesChanged();
    if (focusChanged)
        emit suggestionsChanged();
}

void AddBudgetViewModel::setNameFocused(bool focused)
{
    setModes(focused, m_isColorPickerExpanded);
}

void AddBudgetViewModel::setEmojiKeyboardPresented(bool presented)
{
    if (presented == m_isEmojiKeyboardPresented)
        return;
    m_isEmojiKeyboardPresented = presented;
    emit modesChanged();
}

void AddBudgetViewModel::setShowingCurrencyPicker(bool showing)
{
    if (showing == m_showingCurrencyPicker)
        return;
    m_showingCurrencyPicker = showing;
    emit modesChanged();
}

void AddBudgetViewModel::setShowingDeleteAlert(bool showing)
{
    if (storeDeleteAlert(showing))
        emit modesChanged();
}

void AddBudgetViewModel::returnKeyPressed()
{
    setNameFocused(false);
}

void AddBudgetViewModel::iconTapped()
{
    setModes(false, false);
    setEmojiKeyboardPresented(true);
}

void AddBudgetViewModel::limitTapped()
{
    setModes(false, false);
}

void AddBudgetViewModel::currencyTapped()
{
    // Unlike the icon and limit taps, this closes the colour picker but leaves the name focus as
    // it was.
    setModes(m_isNameFocused, false);
    setShowingCurrencyPicker(true);
}

void AddBudgetViewModel::backgroundTapped()
{
    setModes(false, false);
}

void AddBudgetViewModel::colorDotTapped()
{
    setModes(false, true);
}

void AddBudgetViewModel::presetTapped(const QString& hex)
{
    EditorHooks::lightImpact();
    setColorHex(hex);
    setModes(m_isNameFocused, false);
}

void AddBudgetViewModel::suggestionTapped(const QString& categoryId)
{
    // Text that is no valid id, or an id whose category is gone, makes the tap do nothing.
    const std::optional<QUuid> id = Text::parseUuid(categoryId);
    const TransactionCategory* category = id ? findCategory(*id) : nullptr;
    if (!category)
        return;
    EditorHooks::lightImpact();
    // Must be computed before the name is overwritten on the next line, or it would always be
    // false.
    const bool nameChanged = category->name != m_name;
    m_name = category->name;
    selectCategory(category);
    setNameFocused(false);
    // The new name runs the match too, which takes the first category of that name.
    if (nameChanged)
        matchCategory();
}

// --- Derived ---

void AddBudgetViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, [this] {
        emit currencyChanged();
        // The cached total is expressed in the base currency, so a new base makes it stale. The
        // automatic flag below changes no amount and leaves the cache alone.
        invalidateSpent();
    });
    connect(&settings, &AppSettings::isCurrencyAutomaticChanged, this, &AddBudgetViewModel::currencyChanged);
}

QString AddBudgetViewModel::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
}

bool AddBudgetViewModel::isCurrencyAutomatic() const
{
    return m_settings.get().isCurrencyAutomatic();
}

QString AddBudgetViewModel::currencySymbol() const
{
    return listedCurrencySymbol(baseCurrencyCode());
}

QString AddBudgetViewModel::screenTitle() const
{
    return isEditing() ? loc("Editar Presupuesto") : loc("Nuevo Presupuesto");
}

bool AddBudgetViewModel::canSave() const
{
    if (Text::trimmed(m_name).isEmpty())
        return false;
    const double limit = limitToSave();
    // Zero is an acceptable limit. The finite test is needed besides the sign test because NaN is
    // not less than zero and would slip through.
    if (limit < 0 || !std::isfinite(limit))
        return false;
    return !m_amountText.isEmpty();
}

double AddBudgetViewModel::limitToSave() const
{
    // An untouched limit text keeps the opener's limit exactly, unrounded.
    if (m_initialLimit && m_amountText == m_initialAmountString)
        return *m_initialLimit;
    return Currency::parseAmount(m_amountText);
}

const QList<TransactionCategory*>& AddBudgetViewModel::availableCategories() const
{
    return m_available;
}

// Sums this month's expenses of the selected category and keeps the result until it is invalidated
// or the month changes. A form left open from 31 January into 1 February therefore recomputes on
// its next read. Without a selected category the total is 0, and that is cached as well.
double AddBudgetViewModel::currentMonthSpent() const
{
    const Date now = Clock::now();
    const qint64 key = monthKey(now);
    if (m_spent && key == m_spentMonthKey)
        return *m_spent;
    double total = 0;
    if (const TransactionCategory* category = selectedCategory()) {
        const Calendar calendar = Calendar::current();
        const QString base = baseCurrencyCode();
        const FinanceManager& engine = m_engine.get();
        for (const FinanceTransaction* t : category->safeTransactions()) {
            if (t->type() != TransactionType::expense || !calendar.isSameMonth(t->date, now))
                continue;
            // Each amount is converted to the base currency before it is added, so transactions in
            // different currencies can share one total.
            total += engine.convert(t->totalAmount, FinanceBalances::amountCurrency(t, base), base);
        }
    }
    m_spent = total;
    m_spentMonthKey = key;
    return total;
}

QString AddBudgetViewModel::spentText() const
{
    if (!isEditing())
        return {};
    const double spent = currentMonthSpent();
    // Written as a negation so that NaN is turned away together with zero and negative totals.
    if (!(spent > 0))
        return {};
    return filled(loc("Gastado este mes: %@"), Currency::format(spent, baseCurrencyCode()));
}

QVariantList AddBudgetViewModel::suggestions() const
{
    QVariantList out;
    for (const TransactionCategory* category : m_available)
        out.append(QVariantMap { { QStringLiteral("id"), Text::uuidString(category->id) }, { QStringLiteral("name"), category->name },
            { QStringLiteral("icon"), category->icon }, { QStringLiteral("colorHex"), category->colorHex } });
    return out;
}

// --- Actions ---

void AddBudgetViewModel::appear()
{
    // Only an empty name is filled in, from the selected category or else the first one offered; a
    // name that is already there is never replaced.
    if (m_name.isEmpty()) {
        const TransactionCategory* category = selectedCategory();
        if (!category && !m_available.isEmpty())
            category = m_available.first();
        if (category) {
            selectCategory(category);
            // Setting the name also runs the match, so among categories sharing that name the
            // first in the list ends up selected.
            setName(category->name);
        }
    }
    // Comes after the category was chosen, because choosing one overwrites the icon. A symbol name
    // such as "chart.pie.fill" is not an emoji and is replaced here, in the form only until it is
    // saved.
    if (!Emoji::isSingleEmoji(m_icon))
        m_icon = fallbackEmoji;
    // What the appearance fills in is where the form starts.
    m_openedForm = formValues();
    emit formChanged();
}

bool AddBudgetViewModel::saveBudget()
{
    const QString name = Text::trimmed(m_name);
    const double limit = limitToSave();
    // Repeats the conditions of canSave(), so a call that arrives while the form is incomplete
    // changes nothing and sets no error.
    if (name.isEmpty() || limit < 0 || !std::isfinite(limit) || m_amountText.isEmpty())
        return false;
    const QString key = Text::nameKey(name);

    Budget* edited = nullptr;
    if (isEditing()) {
        edited = budgetToEdit();
        if (!edited) {
            setError(loc("Este presupuesto ya no existe."));
            return false;
        }
    }
    // Fetched anew instead of using the list held by the form, so the decisions below rest on the
    // store's present content.
    const QList<TransactionCategory*> categories = categoriesByName(m_context);
    TransactionCategory* matched = nullptr;
    for (TransactionCategory* category : categories) {
        if (Text::nameKey(category->name) == key) {
            matched = category;
            break;
        }
    }
    const QList<Budget*> budgets = m_context.fetch<Budget>();
    // Moving a budget onto a category that has a budget of its own would leave two.
    if (edited && matched && matched != edited->category.get()) {
        const bool taken = std::any_of(budgets.cbegin(), budgets.cend(),
            [&](const Budget* other) { return other != edited && other->category.get() == matched; });
        if (taken) {
            setError(loc("Ya existe un presupuesto para esta categoría."));
            return false;
        }
    }

    TransactionCategory* target = matched;
    // Three cases. A category already matching the name is used and takes the typed spelling,
    // keeping its colour and icon. Otherwise an edited budget's own category is renamed and
    // restyled in place, which shows wherever that category is used. Otherwise a new expense
    // category is created.
    if (target) {
        target->name = name;
    } else if (edited && edited->category.get()) {
        target = edited->category.get();
        target->name = name;
        target->colorHex = m_colorHex;
        target->icon = m_icon;
    } else {
        target = m_context.insert(new TransactionCategory(name, TransactionType::expense, m_colorHex, m_icon));
    }

    Budget* saved = edited;
    if (saved) {
        saved->category = target;
        saved->monthlyLimit = limit;
        saved->colorHex = m_colorHex;
        saved->icon = m_icon;
    } else {
        // A new budget for a category that already has one updates that record instead of adding a
        // second. If "Comida" has a budget of 200 and the form says 300, the existing budget
        // becomes 300 and the number of budgets stays the same.
        for (Budget* budget : budgets) {
            const TransactionCategory* category = budget->category.get();
            if (category && (category == target || Text::nameKey(category->name) == key)) {
                saved = budget;
                break;
            }
        }
        if (saved) {
            saved->monthlyLimit = limit;
            saved->colorHex = m_colorHex;
            saved->icon = m_icon;
            saved->category = target;
        } else {
            saved = m_context.insert(new Budget(target, limit, m_colorHex, m_icon));
        }
    }

    StoreError error;
    if (!m_context.save(&error)) {
        // Inserted records leave with the rollback; changed ones get their stored values back.
        m_context.rollback();
        qCWarning(lcBudgets).noquote() << QStringLiteral("Saving budget: %1").arg(error.toString());
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    setError({});
    // The callback gets the record only once it is stored, and before the screen is dismissed.
    if (m_onBudgetSaved)
        m_onBudgetSaved(*saved);
    dismiss();
    return true;
}

bool AddBudgetViewModel::deleteBudget()
{
    // The confirmation is lowered first, so it closes whether or not the deletion succeeds; a
    // store failure then shows as the form's error with the budget restored.
    setShowingDeleteAlert(false);
    Budget* budget = budgetToEdit();
    if (!budget)
        return false;
    m_context.remove(budget);
    StoreError error;
    if (!m_context.save(&error)) {
        m_context.rollback();
        qCWarning(lcBudgets).noquote() << QStringLiteral("Deleting budget: %1").arg(error.toString());
        setError(loc("No se pudo eliminar el presupuesto. Inténtalo de nuevo."));
        return false;
    }
    setError({});
    dismiss();
    return true;
}

void AddBudgetViewModel::dismiss()
{
    // Guards against marking the screen dismissed twice. From then on the form reports no unsaved
    // changes.
    if (!isDismissed())
        markDismissed();
}

#include "moc_AddBudgetViewModel.cpp"
