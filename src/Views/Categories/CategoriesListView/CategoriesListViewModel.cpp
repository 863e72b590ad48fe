/*
 * Keeps the income and expense rows in step with the store and holds the state of the editor and
 * of the delete confirmation. Store notifications lead to rebuild(), which fetches, sorts and
 * turns the records into plain maps, and signals only when these differ from the last ones.
 * Deletion takes two steps: deleteCategories() turns a row position into an id, and
 * confirmDelete() hands that id to CategoryRemoval. The context has to be set before init()
 * connects to it, by the constructor that receives it or by classBegin() for QML.
 */
#include "Views/Categories/CategoriesListView/CategoriesListViewModel.h"

#include <algorithm>

#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextOrder.h"
#include "Platform/TextTemplate.h"
#include "Views/Categories/AddCategoryView/CategoryRemoval.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Rows carry copied values and no record pointers, so they stay usable after a category is deleted
// and can be compared by value in rebuild(). Of three rows only the one at index 2 gets `isLast`;
// an empty list gives no rows.
QVariantList rowsOf(const QList<TransactionCategory*>& categories)
{
    QVariantList rows;
    rows.reserve(categories.size());
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const TransactionCategory* c = categories.at(i);
        rows.append(QVariantMap { { QStringLiteral("id"), Text::uuidString(c->id) }, { QStringLiteral("name"), c->name },
            { QStringLiteral("icon"), c->icon }, { QStringLiteral("colorHex"), c->colorHex },
            { QStringLiteral("isLast"), i == categories.size() - 1 } });
    }
    return rows;
}

} // namespace

CategoriesListViewModel::CategoriesListViewModel(QObject* parent)
    : QObject(parent)
{
}

void CategoriesListViewModel::classBegin()
{
    // With no opened store m_context stays null; init() still runs and both lists stay empty.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

CategoriesListViewModel::CategoriesListViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

CategoriesListViewModel::~CategoriesListViewModel() = default;

void CategoriesListViewModel::init()
{
    if (m_context) {
        const auto changed = [this](const QStringList& names) {
            // Notifications that do not name this record type are dropped before the fetch and the
            // sort.
            if (names.contains(QLatin1String("TransactionCategory")))
                rebuild();
        };
        connect(m_context, &ModelContext::objectsDidChange, this, changed);
        connect(m_context, &ModelContext::didSave, this, changed);
    }
    rebuild();
}

CategoriesListViewModel::Sections CategoriesListViewModel::sectionsOf(ModelContext& context)
{
    QList<TransactionCategory*> all = context.fetch<TransactionCategory>();
    // Stable, so categories with the same name keep the order in which the store returned them.
    std::stable_sort(all.begin(), all.end(),
        [](const TransactionCategory* a, const TransactionCategory* b) { return Text::compareCodePoints(a->name, b->name) < 0; });
    Sections sections;
    for (TransactionCategory* category : all) {
        switch (category->type()) {
        case TransactionType::income: sections.income.append(category); break;
        case TransactionType::expense: sections.expense.append(category); break;
        case TransactionType::transfer: break;
        }
    }
    return sections;
}

CategoriesListViewModel::Sections CategoriesListViewModel::sections() const
{
    return m_context ? sectionsOf(*m_context) : Sections {};
}

void CategoriesListViewModel::rebuild()
{
    const Sections s = sections();
    QVariantList income = rowsOf(s.income);
    QVariantList expense = rowsOf(s.expense);
    // One change can arrive through both connected signals; the comparison keeps the second from
    // making the views reload identical rows.
    if (income == m_incomeRows && expense == m_expenseRows)
        return;
    m_incomeRows = std::move(income);
    m_expenseRows = std::move(expense);
    emit rowsChanged();
}

QString CategoriesListViewModel::categoryToEdit() const
{
    return m_editId.isNull() ? QString() : Text::uuidString(m_editId);
}

QString CategoriesListViewModel::deleteAlertMessage() const
{
    // Fetched on each read, so the name and the budget count are those of the moment; a category
    // that has gone gives an empty message.
    const TransactionCategory* category = m_context ? m_context->fetchById<TransactionCategory>(m_deleteId) : nullptr;
    if (!category)
        return {};
    const QString message = Text::formatted(loc("¿Estás seguro de que deseas eliminar la categoría '%@'? Esta acción no se puede deshacer y los movimientos asociados quedarán sin categoría."),
        { category->name });
    return CategoryRemoval::withBudgetNote(message, *category);
}

void CategoriesListViewModel::addCategory()
{
    // The id is cleared because categoryToEdit() would otherwise still name the category edited
    // before while a new one is being added.
    m_editId = {};
    m_showingAdd = true;
    emit editorChanged();
}

void CategoriesListViewModel::editCategory(const QString& categoryId)
{
    const std::optional<QUuid> id = Text::parseUuid(categoryId);
    // A malformed id, a missing context or a category already deleted leaves the editor state as
    // it was.
    if (!id || !m_context || !m_context->fetchById<TransactionCategory>(*id))
        return;
    m_showingAdd = false;
    m_editId = *id;
    emit editorChanged();
}

void CategoriesListViewModel::closeEditor()
{
    if (!editorPresented())
        return;
    m_showingAdd = false;
    m_editId = {};
    emit editorChanged();
}

void CategoriesListViewModel::deleteCategories(const QVariantList& positions, const QString& type)
{
    if (positions.isEmpty())
        return;
    // The order of the positions does not matter: 4, 1, 3 selects position 1.
    int first = positions.first().toInt();
    for (const QVariant& p : positions)
        first = std::min(first, p.toInt());
    const std::optional<TransactionType> t = TransactionType::fromRawValue(type);
    // Transfers have no section; without this test the choice below would take them for expenses.
    if (!t || *t == TransactionType::transfer)
        return;
    const Sections s = sections();
    const QList<TransactionCategory*>& list = *t == TransactionType::income ? s.income : s.expense;
    // The position is looked up in a list fetched now, in the same order as the rows, and may lie
    // past its end if the section has become shorter.
    if (first < 0 || first >= list.size())
        return;
    m_deleteId = list.at(first)->id;
    m_showingDeleteAlert = true;
    emit deleteAlertChanged();
}

bool CategoriesListViewModel::confirmDelete()
{
    // Copied before the alert closes, because handlers of deleteAlertChanged run inside
    // cancelDelete() and may choose another category.
    const QUuid id = m_deleteId;
    cancelDelete();
    if (!m_context)
        return false;
    QString error;
    // A category already gone returns false with an empty text, which clears any earlier error and
    // raises no alert.
    if (!CategoryRemoval::remove(*m_context, id, &error)) {
        setError(error);
        return false;
    }
    setError({});
    // If a store notification has already refreshed the rows, this finds them equal and emits
    // nothing.
    rebuild();
    return true;
}

void CategoriesListViewModel::cancelDelete()
{
    if (!m_showingDeleteAlert)
        return;
    // m_deleteId keeps its value; only the flag tells whether a confirmation is open.
    m_showingDeleteAlert = false;
    emit deleteAlertChanged();
}

void CategoriesListViewModel::clearError()
{
    setError({});
}

void CategoriesListViewModel::setError(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

#include "moc_CategoriesListViewModel.cpp"
