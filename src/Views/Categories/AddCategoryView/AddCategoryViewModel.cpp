/*
 * Edits a copy of a category's name, type, icon and colour, and writes it to the store on request.
 * load() fills the copy from a stored category or from presets and records a snapshot, against
 * which unsaved changes are judged. A null m_categoryId means a new category; otherwise save() and
 * confirmDelete() look the category up again by that id. Setters emit only on a real change, and
 * the four form signals are forwarded as hasUnsavedChangesChanged. A successful save or deletion
 * ends with dismissRequested, a failed one with an error text and the editor still open.
 */
#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"

#include "Engine/EditorHooks.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreError.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/ColorPalette.h"
#include "UI/Emoji.h"
#include "UI/FormSnapshot.h"
#include "UI/HexColor.h"
#include "Views/Categories/AddCategoryView/CategoryRemoval.h"
#include "Views/Categories/CategoriesLogging.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// These are more than starting values: setType() treats an icon equal to the old type's default as
// not chosen by the user.
const QString incomeIcon = QStringLiteral("💰");
const QString expenseIcon = QStringLiteral("🛒");
const QString incomeColor = QStringLiteral("#34C759");
const QString expenseColor = QStringLiteral("#FF9F0A");

QString defaultIconFor(TransactionType type)
{
    // Types other than income, transfers included, get the expense icon.
    return type == TransactionType::income ? incomeIcon : expenseIcon;
}

} // namespace

AddCategoryViewModel::AddCategoryViewModel(QObject* parent)
    : QObject(parent)
{
}

void AddCategoryViewModel::classBegin()
{
    // With no opened store the context stays null: the form still works from presets, but save()
    // and confirmDelete() return false.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    // Connected before load(), so that the signals load() emits also refresh hasUnsavedChanges.
    watchForm();
    load({});
}

AddCategoryViewModel::AddCategoryViewModel(ModelContext& context, Inputs inputs, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    watchForm();
    load(std::move(inputs));
}

void AddCategoryViewModel::watchForm()
{
    // A new form field has to be added here, in formValues() and in load(), or changes to it go
    // unnoticed by hasUnsavedChanges.
    for (auto changed : { &AddCategoryViewModel::nameChanged, &AddCategoryViewModel::typeChanged, &AddCategoryViewModel::iconChanged,
             &AddCategoryViewModel::colorHexChanged })
        connect(this, changed, this, &AddCategoryViewModel::hasUnsavedChangesChanged);
}

QVariantList AddCategoryViewModel::formValues() const
{
    return formSnapshot(*this, { "name", "type", "icon", "colorHex" });
}

AddCategoryViewModel::~AddCategoryViewModel() = default;

void AddCategoryViewModel::open(const QString& categoryId, const QString& initialType)
{
    Inputs inputs;
    if (const std::optional<QUuid> id = Text::parseUuid(categoryId))
        inputs.categoryToEdit = *id;
    inputs.initialType = TransactionType::fromRawValue(initialType);
    load(std::move(inputs));
}

void AddCategoryViewModel::load(Inputs inputs)
{
    m_categoryId = {};
    // Replaced on every load, so open(), which passes no callback, drops one given to the
    // constructor.
    m_onCategoryCreated = std::move(inputs.onCategoryCreated);
    // The id is kept only if the category is found. An id that is no longer in the store therefore
    // opens the editor for a new category.
    const TransactionCategory* category = m_context ? m_context->fetchById<TransactionCategory>(inputs.categoryToEdit) : nullptr;
    if (category) {
        m_categoryId = category->id;
        m_type = category->type();
        m_name = category->name;
        m_icon = category->icon;
        m_colorHex = category->colorHex;
    } else {
        m_type = inputs.initialType.value_or(TransactionType::expense);
        m_name = inputs.initialName.value_or(QString());
        // Icon and colour fall back on the type, so it must be set first: income with no other
        // preset gives 💰 and #34C759.
        m_icon = inputs.initialIcon.value_or(defaultIconFor(m_type));
        m_colorHex = inputs.initialColorHex.value_or(m_type == TransactionType::income ? incomeColor : expenseColor);
    }
    m_nameFocused = false;
    m_emojiPresented = false;
    m_detent = compactDetent;
    m_showingDelete = false;
    m_errorMessage.clear();
    // Taken after the four fields are filled and before the signals, so listeners already read
    // hasUnsavedChanges as false. The fields were assigned without their setters, hence the full
    // round of signals below; the dark appearance belongs to the surroundings and is not reset.
    m_openedForm = formValues();
    emit nameChanged();
    emit typeChanged();
    emit iconChanged();
    emit colorHexChanged();
    emit modeChanged();
    emit schemeChanged();
    emit isNameFocusedChanged();
    emit isEmojiKeyboardPresentedChanged();
    emit selectedDetentChanged();
    emit showingDeleteConfirmationChanged();
    emit errorMessageChanged();
}

TransactionCategory* AddCategoryViewModel::categoryToEdit() const
{
    return m_context ? m_context->fetchById<TransactionCategory>(m_categoryId) : nullptr;
}

void AddCategoryViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void AddCategoryViewModel::setType(TransactionType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    const bool creating = !isEditing();
    // A new expense with 🛒 switched to income gets 💰 and #34C759; with a picked 🎁 it keeps both
    // icon and colour. The symbol names count as defaults too. An edited category keeps its colour
    // in either case, and a switch to transfer matches neither branch.
    if (type == TransactionType::expense && (m_icon == QLatin1String("arrow.down.left") || m_icon == incomeIcon)) {
        setIcon(expenseIcon);
        if (creating)
            setColorHex(expenseColor);
    } else if (type == TransactionType::income && (m_icon == QLatin1String("cart.fill") || m_icon == expenseIcon)) {
        setIcon(incomeIcon);
        if (creating)
            setColorHex(incomeColor);
    }
}

void AddCategoryViewModel::setTypeRaw(const QString& raw)
{
    // Unknown text leaves the type as it is.
    if (const std::optional<TransactionType> type = TransactionType::fromRawValue(raw))
        setType(*type);
}

void AddCategoryViewModel::setIcon(const QString& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    emit iconChanged();
}

void AddCategoryViewModel::setColorHex(const QString& hex)
{
    if (hex == m_colorHex)
        return;
    m_colorHex = hex;
    emit colorHexChanged();
    // The colour is half of what decides the editor's scheme, so both signals are needed.
    emit schemeChanged();
}

QString AddCategoryViewModel::defaultIcon() const
{
    return defaultIconFor(m_type);
}

QString AddCategoryViewModel::saveButtonText() const
{
    return isEditing() ? loc("Guardar Cambios") : loc("Crear Categoría");
}

bool AddCategoryViewModel::canSave() const
{
    return !Text::trimmed(m_name).isEmpty();
}

QVariantList AddCategoryViewModel::palette() const
{
    return FinanceColorPalette::swatches(m_colorHex);
}

void AddCategoryViewModel::setDarkAppearance(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkAppearanceChanged();
    emit schemeChanged();
}

QString AddCategoryViewModel::effectiveForegroundScheme() const
{
    // A dark appearance gives "dark" whatever the colour; in a light one, only a light colour
    // gives "light".
    if (m_dark || !HexColor::isLight(m_colorHex))
        return QStringLiteral("dark");
    return QStringLiteral("light");
}

void AddCategoryViewModel::setNameFocused(bool focused)
{
    if (focused == m_nameFocused)
        return;
    m_nameFocused = focused;
    emit isNameFocusedChanged();
    // The sheet shrinks only when neither the name field nor the emoji keyboard needs the room. If
    // the emoji keyboard comes up before the name loses focus, the sheet stays large until that
    // keyboard closes too.
    if (focused)
        setSelectedDetent(largeDetent);
    else if (!m_emojiPresented)
        setSelectedDetent(compactDetent);
}

void AddCategoryViewModel::setEmojiKeyboardPresented(bool presented)
{
    if (presented == m_emojiPresented)
        return;
    m_emojiPresented = presented;
    emit isEmojiKeyboardPresentedChanged();
    if (presented)
        setSelectedDetent(largeDetent);
    else if (!m_nameFocused)
        setSelectedDetent(compactDetent);
}

void AddCategoryViewModel::setSelectedDetent(const QString& detent)
{
    // Heights other than the two known ones are ignored, so m_detent always holds one of them.
    if (detent == m_detent || (detent != compactDetent && detent != largeDetent))
        return;
    m_detent = detent;
    emit selectedDetentChanged();
}

QString AddCategoryViewModel::deleteConfirmationTitle() const
{
    const TransactionCategory* category = categoryToEdit();
    // If the category has gone meanwhile, the title is built with an empty name.
    return Text::formatted(loc("¿Eliminar categoría '%@'?"), { category ? category->name.get() : QString() });
}

QString AddCategoryViewModel::deleteConfirmationMessage() const
{
    const QString message = loc("Los movimientos asociados quedarán sin categoría.");
    const TransactionCategory* category = categoryToEdit();
    return category ? CategoryRemoval::withBudgetNote(message, *category) : message;
}

void AddCategoryViewModel::setError(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void AddCategoryViewModel::pickColor(const QString& hex)
{
    EditorHooks::lightImpact();
    setColorHex(hex);
}

void AddCategoryViewModel::pickEmoji(const QString& emoji)
{
    // Text that isn't exactly one emoji is dropped and the current icon stays.
    if (Emoji::isSingleEmoji(emoji))
        setIcon(emoji);
}

void AddCategoryViewModel::iconTapped()
{
    setEmojiKeyboardPresented(true);
}

void AddCategoryViewModel::backgroundTapped()
{
    setNameFocused(false);
}

bool AddCategoryViewModel::save()
{
    if (!canSave() || !m_context)
        return false;
    // The trimmed name is stored, while the field keeps the text as typed.
    const QString name = Text::trimmed(m_name);
    TransactionCategory* category = nullptr;
    if (isEditing()) {
        category = categoryToEdit();
        // The category may have been removed since the editor opened; this returns before anything
        // is changed.
        if (!category) {
            setError(loc("Esta categoría ya no existe."));
            return false;
        }
        category->name = name;
        category->setType(m_type);
        category->icon = m_icon;
        category->colorHex = m_colorHex;
    } else {
        category = m_context->insert(new TransactionCategory(name, m_type, m_colorHex, m_icon));
    }
    StoreError error;
    if (!m_context->save(&error)) {
        // A new category leaves with the rollback; an edited one gets its stored values back.
        m_context->rollback();
        qCWarning(lcCategories).noquote() << QStringLiteral("Saving category: %1").arg(error.toString());
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    setError({});
    // The id text is made before the callback runs, because the callback gets a modifiable
    // category and saved() should not depend on what it does with it. Listeners hear of the save
    // before the request to close.
    const QString id = Text::uuidString(category->id);
    if (m_onCategoryCreated)
        m_onCategoryCreated(*category);
    emit saved(id);
    emit dismissRequested();
    return true;
}

void AddCategoryViewModel::requestDelete()
{
    if (!isEditing() || m_showingDelete)
        return;
    m_showingDelete = true;
    emit showingDeleteConfirmationChanged();
}

void AddCategoryViewModel::cancelDelete()
{
    if (!m_showingDelete)
        return;
    m_showingDelete = false;
    emit showingDeleteConfirmationChanged();
}

bool AddCategoryViewModel::confirmDelete()
{
    // The confirmation closes first, whatever the outcome, so an error is not shown beneath it.
    cancelDelete();
    if (!m_context || !isEditing())
        return false;
    QString error;
    if (!CategoryRemoval::remove(*m_context, m_categoryId, &error)) {
        // A failure without a text is reported as a category that no longer exists.
        setError(error.isEmpty() ? loc("Esta categoría ya no existe.") : error);
        return false;
    }
    setError({});
    // m_categoryId is the editor's own copy, so the id can still be reported after the removal.
    emit deleted(Text::uuidString(m_categoryId));
    emit dismissRequested();
    return true;
}

void AddCategoryViewModel::clearError()
{
    setError({});
}

#include "moc_AddCategoryViewModel.cpp"
