/*
 * Tests the view model behind the categories list: how it sorts categories into sections, follows
 * changes in the store and deletes only after a confirmation. Rows come back as variant maps,
 * which two small helpers reduce to one column for comparison. Deletions are asked for by position
 * within a section, so a test has to know the sorted order, not the order of creation. Most
 * results are checked twice, in the rows the view model shows and in the records of the store.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"
#include "Views/Categories/CategoriesListView/CategoriesFixture.h"
#include "Views/Categories/CategoriesListView/CategoriesListViewModel.h"

namespace {

class CategoriesList : public CategoriesFixture {
protected:
    // Keeps the order of the rows, so comparing the result checks sorting as well as content. A
    // row without the key yields an empty text and shows up as a mismatch.
    static QStringList names(const QVariantList& rows)
    {
        QStringList out;
        for (const QVariant& r : rows)
            out << r.toMap().value(QStringLiteral("name")).toString();
        return out;
    }
    // A row without the key reads as false here, so a missing mark fails only where true is
    // expected.
    static QList<bool> lasts(const QVariantList& rows)
    {
        QList<bool> out;
        for (const QVariant& r : rows)
            out << r.toMap().value(QStringLiteral("isLast")).toBool();
        return out;
    }
};

TEST_F(CategoriesList, SectionsByTypeInTheStoresTextOrder)
{
    CategoriesListViewModel empty(context());
    EXPECT_TRUE(empty.incomeRows().isEmpty());
    EXPECT_TRUE(empty.expenseRows().isEmpty());

    category(QStringLiteral("súper"), TransactionType::expense);
    category(QStringLiteral("Zapatos"), TransactionType::expense);
    category(QStringLiteral("Renta"), TransactionType::expense);
    category(QStringLiteral("Sueldo"), TransactionType::income);
    category(QStringLiteral("Ahorro"), TransactionType::transfer);
    category(QStringLiteral("Éxito"), TransactionType::expense);
    // The second "Renta" gets another icon because the name alone could not show which of the two
    // comes first.
    category(QStringLiteral("Renta"), TransactionType::expense)->icon = QStringLiteral("🏠");
    // Set on the record afterwards, since the type parameter accepts only known types.
    category(QStringLiteral("Misterio"), TransactionType::expense)->typeRaw = QStringLiteral("Otra cosa");
    ASSERT_TRUE(context().save());

    CategoriesListViewModel vm(context());
    EXPECT_EQ(names(vm.incomeRows()), QStringList { QStringLiteral("Sueldo") });
    EXPECT_EQ(lasts(vm.incomeRows()), QList<bool> { true });
    // Code point order: upper case before lower case, "É" after every ASCII letter; equal
    // names keep the store's order; the transfer is in neither section, the unknown type
    // counts as expense.
    EXPECT_EQ(names(vm.expenseRows()), (QStringList { QStringLiteral("Misterio"), QStringLiteral("Renta"), QStringLiteral("Renta"),
                                           QStringLiteral("Zapatos"), QStringLiteral("súper"), QStringLiteral("Éxito") }));
    // The mark belongs to the section: one true at the end of six rows, and a lone income row is
    // its own last.
    EXPECT_EQ(lasts(vm.expenseRows()), (QList<bool> { false, false, false, false, false, true }));
    EXPECT_EQ(vm.expenseRows().at(1).toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("tag.fill"));
    EXPECT_EQ(vm.expenseRows().at(2).toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("🏠"));
}

TEST_F(CategoriesList, FollowsTheStoreLiveAndOpensTheEditor)
{
    TransactionCategory* rent = category(QStringLiteral("Renta"), TransactionType::expense);
    ASSERT_TRUE(context().save());
    CategoriesListViewModel vm(context());

    vm.addCategory();
    EXPECT_TRUE(vm.showingAddCategory());
    EXPECT_TRUE(vm.editorPresented());
    EXPECT_TRUE(vm.categoryToEdit().isEmpty());
    // This editor is not connected to the list's view model. The new row can reach the list only
    // through the shared store, which is the path under test.
    AddCategoryViewModel editor(context(), {});
    editor.setName(QStringLiteral("Bono"));
    editor.setType(TransactionType::income);
    ASSERT_TRUE(editor.save());
    vm.closeEditor();
    // The list is read only after the queued events have run, so a refresh that is not immediate
    // is also accepted.
    settle();
    EXPECT_FALSE(vm.editorPresented());
    EXPECT_EQ(names(vm.incomeRows()), QStringList { QStringLiteral("Bono") });

    vm.editCategory(id(rent));
    EXPECT_EQ(vm.categoryToEdit(), id(rent));
    // Adding and editing are separate states that both present the editor; a set category id means
    // editing, so the add flag has to be off.
    EXPECT_FALSE(vm.showingAddCategory());
    AddCategoryViewModel rename(context(), { .categoryToEdit = rent->id });
    rename.setName(QStringLiteral("Alquiler"));
    ASSERT_TRUE(rename.save());
    settle();
    EXPECT_EQ(names(vm.expenseRows()), QStringList { QStringLiteral("Alquiler") });

    // An id that is no category opens nothing.
    vm.closeEditor();
    // The editor was closed just before, so a false flag shows that this call opened nothing.
    vm.editCategory(QStringLiteral("not-an-id"));
    EXPECT_FALSE(vm.editorPresented());
}

TEST_F(CategoriesList, SwipeAsksFirstAndCancelKeepsEverything)
{
    // Created in reverse order: in the sorted section "A" is position 0 and "B" is position 1.
    category(QStringLiteral("B"), TransactionType::expense);
    category(QStringLiteral("A"), TransactionType::expense);
    category(QStringLiteral("Sueldo 50% fijo %@"), TransactionType::income);
    ASSERT_TRUE(context().save());
    CategoriesListViewModel vm(context());

    vm.deleteCategories({}, QStringLiteral("Gasto"));
    EXPECT_FALSE(vm.showingDeleteAlert());
    // The alert names a single category. Positions 1 and 0 are passed and the text shows 'A', the
    // row at position 0, although 1 is listed first.
    vm.deleteCategories({ 1, 0 }, QStringLiteral("Gasto"));
    ASSERT_TRUE(vm.showingDeleteAlert());
    EXPECT_EQ(vm.deleteAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar la categoría 'A'? Esta acción no se puede deshacer y los movimientos asociados quedarán sin categoría."));
    vm.cancelDelete();
    EXPECT_FALSE(vm.showingDeleteAlert());
    EXPECT_EQ(census().categories, 3);

    // The name is the format's argument, never part of the format.
    vm.deleteCategories({ 0 }, QStringLiteral("Ingreso"));
    EXPECT_TRUE(vm.deleteAlertMessage().contains(QStringLiteral("'Sueldo 50% fijo %@'")));
    // Positions past the end and the transfer type ask nothing.
    vm.cancelDelete();
    // The alert has been cancelled before these calls, so the check at the end speaks for both of
    // them. Position 5 lies beyond the two expense rows, and transfers have no section to take a
    // row from.
    vm.deleteCategories({ 5 }, QStringLiteral("Gasto"));
    vm.deleteCategories({ 0 }, QStringLiteral("Transferencia"));
    EXPECT_FALSE(vm.showingDeleteAlert());
}

// One routine for the list and the editor: records stay without a category, budgets go in
// the same save, and the message says so.
TEST_F(CategoriesList, DeletionKeepsRecordsAndRemovesBudgetsFromListAndEditor)
{
    // The number of budgets and the sentence it adds to the message: none for 0, the singular for
    // 1 and the plural with its number for 2.
    struct Case {
        int budgets;
        const char* note;
    };
    const Case cases[] = {
        { 0, "" },
        { 1, " También se eliminará su presupuesto." },
        { 2, " También se eliminarán sus 2 presupuestos." },
    };
    for (const Case& c : cases) {
        // Three budget counts times two entry points make six runs, each on its own empty store.
        for (const bool fromEditor : { false, true }) {
            SCOPED_TRACE(testing::Message() << c.budgets << " budgets, " << (fromEditor ? "editor" : "list"));
            // The fixture is restarted by hand because GoogleTest sets it up once per test, not
            // per loop round. The files may go only after the store is closed and before it opens
            // again. The -wal and -shm files are SQLite's companions of the database and have to
            // go with it, or an old log could meet a new file.
            TearDown();
            for (const char* suffix : { "", "-wal", "-shm" })
                QFile::remove(storePath() + QString::fromLatin1(suffix));
            SetUp();
            TransactionCategory* used = usedCategory(QStringLiteral("Súper"), c.budgets);
            category(QStringLiteral("Otra"), TransactionType::expense);
            ASSERT_TRUE(context().save());
            // The runs are compared by difference, so the counter need not start at zero after the
            // restart.
            const int hooksBefore = dataChanges;
            const QString note = QString::fromUtf8(c.note);
            if (fromEditor) {
                AddCategoryViewModel editor(context(), { .categoryToEdit = used->id });
                // An unsaved name, to show that the confirmation quotes the stored 'Súper' and not
                // what is being typed.
                editor.setName(QStringLiteral("sin guardar"));
                editor.requestDelete();
                ASSERT_TRUE(editor.showingDeleteConfirmation());
                EXPECT_EQ(editor.deleteConfirmationTitle(), QStringLiteral("¿Eliminar categoría 'Súper'?"));
                EXPECT_EQ(editor.deleteConfirmationMessage(), QStringLiteral("Los movimientos asociados quedarán sin categoría.") + note);
                ASSERT_TRUE(editor.confirmDelete());
            } else {
                CategoriesListViewModel vm(context());
                // "Otra" sorts before "Súper", so the used category is at position 1 although it
                // was created first.
                vm.deleteCategories({ 1 }, QStringLiteral("Gasto"));
                EXPECT_TRUE(vm.deleteAlertMessage().endsWith(QStringLiteral("quedarán sin categoría.") + note));
                ASSERT_TRUE(vm.confirmDelete());
                EXPECT_EQ(names(vm.expenseRows()), QStringList { QStringLiteral("Otra") });
            }
            // Of two categories "Otra" remains. The movement, forecast and rule all survive but
            // have lost their link, so `linked` falls from 3 to 0.
            const Census after = census();
            EXPECT_EQ(after.categories, 1);
            EXPECT_EQ(after.movements, 1);
            EXPECT_EQ(after.forecasts, 1);
            EXPECT_EQ(after.rules, 1);
            EXPECT_EQ(after.linked, 0);
            EXPECT_EQ(after.budgets, 0);
            // Exactly one report, however many budgets went along: category and budgets leave in
            // one save.
            EXPECT_EQ(dataChanges, hooksBefore + 1);
        }
    }
}

TEST_F(CategoriesList, AFailedDeleteRollsBackAndShowsAnError)
{
    usedCategory(QStringLiteral("Súper"), 1);
    reopenReadOnly();
    CategoriesListViewModel vm(context());
    // The store holds a single expense category, hence position 0.
    vm.deleteCategories({ 0 }, QStringLiteral("Gasto"));
    EXPECT_FALSE(vm.confirmDelete());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    // The alert closes even when the deletion fails; the error message takes its place.
    EXPECT_FALSE(vm.showingDeleteAlert());
    EXPECT_EQ(names(vm.expenseRows()), QStringList { QStringLiteral("Súper") });
    // The budget and the movement's link must return together with the category. If only the
    // category were restored, the context would disagree with the file, and a later save could
    // write that state.
    EXPECT_EQ(context().fetch<Budget>().size(), 1);
    EXPECT_EQ(context().fetch<FinanceTransaction>().first()->category.get(), context().fetch<TransactionCategory>().first());
    EXPECT_EQ(dataChanges, 0);
    // The message was still there after the checks above; it goes away when it is cleared.
    vm.clearError();
    EXPECT_TRUE(vm.errorMessage().isEmpty());
}

} // namespace
