/*
 * Loads the real QML screens of the categories list and editor over the test's store and drives
 * them with mouse events. A screen receives a C++ view model as its `viewModel` property, is shown
 * in a window and captured; the tests then find items by object name and compare them with the
 * view model. The store has to be adopted as the shared one before loading, and the view model has
 * to outlive the screen that uses it. After input the event loop must run before anything is
 * checked, and QML warnings count as failures.
 */
#include <memory>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/FinanceContainerProvider.h"
#include "Support/QmlTesting.h"
#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"
#include "Views/Categories/CategoriesListView/CategoriesFixture.h"
#include "Views/Categories/CategoriesListView/CategoriesListViewModel.h"
#include "Views/Styling/Styling.h"

namespace {

class CategoriesScreens : public CategoriesFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the container that is adopted next.
        CategoriesFixture::SetUp();
        sharedStore.adopt(container.get());
    }
    void TearDown() override
    {
        // The shared store lets go of the container before the base takes it down; the other way
        // round it would keep a pointer to a destroyed object.
        sharedStore.adopt(nullptr);
        CategoriesFixture::TearDown();
    }
    // Creates Sueldo, Comida and Transporte in this order, and tests rely on it: index 1 of a
    // fetch is Comida. The ASSERT leaves only this function, not the calling test.
    void fill()
    {
        category(QStringLiteral("Sueldo"), TransactionType::income, QStringLiteral("💰"), QStringLiteral("#34C759"));
        category(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("🍔"), QStringLiteral("#FF3B30"));
        category(QStringLiteral("Transporte"), TransactionType::expense, QStringLiteral("car.fill"), QStringLiteral("#007AFF"));
        ASSERT_TRUE(context().save());
    }
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        // The centre is mapped to scene coordinates because the event goes to the window, not the
        // item. The item therefore has to lie within the visible area.
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }
    static void wait()
    {
        // Waits in real time with the event loop running, so that sheet and swipe movements can
        // finish; settle() handles only what is already queued.
        QTest::qWait(600);
    }
    // Keeps alive what a shown screen needs. `item` is not owned: it points into the object held
    // by `loaded` and is valid only as long as that is. The window sits behind a pointer because a
    // QQuickWindow can be neither copied nor moved, and this struct is returned by value.
    struct ShownList {
        testing_support::QmlLoadResult loaded;
        std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
        QQuickItem* item = nullptr;
    };
    // The list screen over `vm`, loaded without warnings and shown (saved as `screenshot`); no
    // item when it did not load.
    ShownList showList(CategoriesListViewModel& vm, const QString& screenshot, QSizeF size = QSizeF(390, 844))
    {
        ShownList shown;
        shown.loaded = testing_support::loadQmlOver(sharedStore.opened(), QStringLiteral("Categories/CategoriesListView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
        EXPECT_QML_LOADS_CLEANLY(shown.loaded);
        // Gives null when loading failed or the root is no visual item; `item` then stays null,
        // and callers have to check it before use.
        auto* item = qobject_cast<QQuickItem*>(shown.loaded.object.get());
        if (item && testing_support::showAndCapture(*shown.window, item, screenshot, size))
            shown.item = item;
        return shown;
    }
};

TEST_F(CategoriesScreens, ListLoadsAndARowTapOpensTheEditorSheet)
{
    fill();
    // Declared before `shown`, so the screen is destroyed first and never refers to a dead view
    // model.
    CategoriesListViewModel vm(context());
    ShownList shown = showList(vm, QStringLiteral("categories-list"));
    ASSERT_NE(shown.item, nullptr);
    QQuickItem* item = shown.item;
    QQuickWindow& window = *shown.window;
    const testing_support::QmlLoadResult& loaded = shown.loaded;

    auto* income = testing_support::findItem(item, QStringLiteral("categorySection_Ingreso"));
    auto* expense = testing_support::findItem(item, QStringLiteral("categorySection_Gasto"));
    ASSERT_NE(income, nullptr);
    ASSERT_NE(expense, nullptr);
    EXPECT_LT(income->y(), expense->y());

    const QList<TransactionCategory*> all = context().fetch<TransactionCategory>();
    auto* row = testing_support::findItem(item, QStringLiteral("categoryRow_") + id(all.at(1)));
    ASSERT_NE(row, nullptr);
    click(window, row);
    EXPECT_EQ(vm.categoryToEdit(), id(all.at(1)));
    // The sheet needs time to come up before it is captured and searched.
    wait();
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("categories-list-editor")));
    auto* sheet = testing_support::findItem(item, QStringLiteral("categoryEditorSheet"));
    ASSERT_NE(sheet, nullptr);
    // The sheet makes its own editor view model and exposes it as a property. The test sets values
    // there directly instead of typing into the fields.
    auto* editor = sheet->property("editor").value<AddCategoryViewModel*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->name(), QStringLiteral("Comida"));
    EXPECT_EQ(sheet->property("detent").toString(), QStringLiteral("height:410"));

    // Focusing the name raises the sheet; saving closes it and the list shows the new name.
    editor->setNameFocused(true);
    settle();
    EXPECT_EQ(sheet->property("detent").toString(), QStringLiteral("large"));
    editor->setName(QStringLiteral("Restaurantes"));
    ASSERT_TRUE(editor->save());
    settle();
    // No closeEditor() is called in this test: the screen itself has to pass the editor's save on
    // to the list.
    EXPECT_FALSE(vm.editorPresented());
    // "Restaurantes" sorts before "Transporte", so the renamed category is the first row.
    EXPECT_EQ(vm.expenseRows().first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Restaurantes"));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// A row dragged to the left shows its "Eliminar", made as the swipe begins; nothing is deleted yet.
TEST_F(CategoriesScreens, ASwipedRowShowsItsDeleteButton)
{
    fill();
    CategoriesListViewModel vm(context());
    ShownList shown = showList(vm, QStringLiteral("categories-list-swipe"));
    ASSERT_NE(shown.item, nullptr);
    QQuickItem* item = shown.item;
    QQuickWindow& window = *shown.window;
    const QList<TransactionCategory*> all = context().fetch<TransactionCategory>();
    auto* row = testing_support::findItem(item, QStringLiteral("categoryRow_") + id(all.at(1)));
    ASSERT_NE(row, nullptr);

    // Starts 20 pixels inside the right edge, which leaves room for a drag to the left within the
    // row.
    const QPoint start = row->mapToScene(QPointF(row->width() - 20, row->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    // Ten moves of 15 pixels, 16 ms apart, reach 150 pixels. The steps imitate a finger's path, as
    // drag handling needs movement and not a single jump; the release happens at the last point.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&window, start - QPoint(step * 15, 0), 16);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(150, 0), 16);
    wait();
    // Searched for only now and beneath this row, because the button does not exist before the
    // swipe begins.
    auto* button = testing_support::findItem(row, QStringLiteral("swipeDelete"));
    ASSERT_NE(button, nullptr) << "the swipe made no delete button";
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->width(), 0);
    // Revealing the button is not pressing it: no question is asked and every category is still
    // there.
    EXPECT_FALSE(vm.showingDeleteAlert());
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), all.size());
    EXPECT_TRUE(shown.loaded.warnings.isEmpty()) << shown.loaded.warnings.join('\n').toStdString();
}

// Many long-named rows settle without a binding loop as the list narrows and widens in both
// themes, as its rows are rebuilt on screen and as a category is added.
TEST_F(CategoriesScreens, RowsSettleWhenNarrowedWidenedAndRethemed)
{
    // Every third row from 0 is income, which makes 8 income and 16 expense rows, enough to fill
    // both sections with wrapping names.
    for (int i = 0; i < 24; ++i)
        category(QStringLiteral("Gastos de la escuela y las actividades de los niños %1").arg(i),
            i % 3 == 0 ? TransactionType::income : TransactionType::expense, QStringLiteral("🎒"), QStringLiteral("#FF9500"));
    ASSERT_TRUE(context().save());
    CategoriesListViewModel vm(context());
    auto loaded = testing_support::loadQmlOver(sharedStore.opened(), QStringLiteral("Categories/CategoriesListView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("categories-list-long"), QSizeF(320, 844)));
    // The first callback switches the theme. The second emits the list's change signal by name
    // although no data changed, which makes the screen build its rows again.
    testing_support::resizeAcrossWidthsAndThemes(window, item, [&](bool dark) { loaded.styling->setDarkAppearance(dark); },
        [&] { QMetaObject::invokeMethod(&vm, "rowsChanged"); });
    // Added while the screen is showing, so the new row is laid out among existing ones.
    category(QStringLiteral("Otra categoría con un nombre que no cabe en una línea"), TransactionType::expense, QStringLiteral("🐾"),
        QStringLiteral("#34C759"));
    ASSERT_TRUE(context().save());
    // Layout runs in later frames, so the wait gives a late warning the chance to arrive before
    // the check.
    QTest::qWait(100);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(CategoriesScreens, EditorLoadsForANewAndAnEditedCategory)
{
    fill();
    const QUuid food = context().fetch<TransactionCategory>().at(1)->id;
    for (const bool editing : { false, true }) {
        // Both rounds start with a new view model, so the tap on a pill in the first cannot affect
        // the second.
        AddCategoryViewModel vm(context(), editing ? AddCategoryInputs { .categoryToEdit = food } : AddCategoryInputs {});
        auto loaded = testing_support::loadQmlOver(sharedStore.opened(), QStringLiteral("Categories/AddCategoryView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item,
            editing ? QStringLiteral("category-editor-edit") : QStringLiteral("category-editor-new"), QSizeF(390, 410)));
        auto* options = testing_support::findItem(item, QStringLiteral("optionsButton"));
        ASSERT_NE(options, nullptr);
        // The button exists in both modes and is only hidden for a new category, so it can be
        // found either way and visibility is what differs.
        EXPECT_EQ(options->isVisible(), editing);
        auto* saveText = testing_support::findItem(item, QStringLiteral("saveButtonText"));
        ASSERT_NE(saveText, nullptr);
        EXPECT_EQ(saveText->property("text").toString(), editing ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Categoría"));
        auto* save = testing_support::findItem(item, QStringLiteral("saveButton"));
        ASSERT_NE(save, nullptr);
        // A new category has no name and cannot be saved yet, so its button is dimmed; an opened
        // one already has a valid name.
        EXPECT_DOUBLE_EQ(save->opacity(), editing ? 1.0 : 0.45);

        // The pills: income then expense; a tap on income switches a new category's defaults.
        auto* incomePill = testing_support::findItem(item, QStringLiteral("typeSegment_Ingreso"));
        ASSERT_NE(incomePill, nullptr);
        // Transfer is a valid type in the view model but has no pill, so it cannot be chosen on
        // this screen.
        EXPECT_EQ(testing_support::findItem(item, QStringLiteral("typeSegment_Transferencia")), nullptr);
        click(window, incomePill);
        EXPECT_EQ(vm.typeRaw(), QStringLiteral("Ingreso"));
        // Checked only for a new category: when editing, the stored colour #FF3B30 would stay, so
        // the second expectation would not hold.
        if (!editing) {
            EXPECT_EQ(vm.icon(), QStringLiteral("💰"));
            EXPECT_EQ(vm.colorHex(), QStringLiteral("#34C759"));
        }
        // Read again at the end, because the tap may cause warnings that the check after loading
        // could not see.
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }
}

} // namespace
