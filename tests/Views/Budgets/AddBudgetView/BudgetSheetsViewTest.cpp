/*
 * Loads the budget editor and the budgets screen as real QML over a seeded store and checks which
 * controls are visible as their view models change. SetUp fills the store, show() loads a QML file
 * around a view model and captures the window, and shown() looks items up by name in the resulting
 * tree. followWarnings() must run right after show(), on the caller's own variable, so that
 * warnings raised by later steps reach the final checks. The tests drive the view models directly
 * and let the event loop run before reading the items.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Budgets/BudgetDetailSheet/BudgetDetailSheetModel.h"
#include "Views/Budgets/BudgetsView/BudgetsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A small store: three budgets under, at and over their limits, with a few movements.
class BudgetSheetsView : public BudgetsAndRecurringFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the adds below rely on what the base fixture prepares.
        BudgetsAndRecurringFixture::SetUp();
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF9F0A"), QStringLiteral("🍔")));
        auto* car = add(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense, QStringLiteral("#0F52BA"), QStringLiteral("🚗")));
        auto* fun = add(new TransactionCategory(QStringLiteral("Ocio"), TransactionType::expense, QStringLiteral("#34C759"), QStringLiteral("🎬")));
        // The only category left without a budget, so a new budget's editor has just one candidate
        // to start from.
        add(new TransactionCategory(QStringLiteral("Mascotas"), TransactionType::expense, QStringLiteral("#7A288A"), QStringLiteral("🐶")));
        // Spending against the limits added below: 300 of 1000 is under, 800 of 800 is exactly at,
        // 700 of 500 is over.
        add(new FinanceTransaction(QStringLiteral("Súper"), 300, at(2026, 6, 10, 12), TransactionType::expense, food, pesos));
        add(new FinanceTransaction(QStringLiteral("Gasolina"), 800, at(2026, 6, 11, 12), TransactionType::expense, car, pesos));
        add(new FinanceTransaction(QStringLiteral("Cine"), 700, at(2026, 6, 12, 12), TransactionType::expense, fun, pesos));
        foodBudget = add(new Budget(food, 1000));
        add(new Budget(car, 800));
        add(new Budget(fun, 500));
        EXPECT_TRUE(context().save());
    }
    // Keeps the load result together with a plain pointer into it: item is the loaded object
    // itself and is valid only as long as loaded holds it. It stays null when loading fails or the
    // root is not a QQuickItem.
    struct Shown {
        testing_support::QmlLoadResult loaded;
        QQuickItem* item = nullptr;
    };
    // The view model and the window are used by the loaded item, so callers declare both before
    // the Shown. Locals are destroyed in reverse order, which takes the item down first.
    Shown show(const QString& file, QObject* vm, QQuickWindow& window, const QString& name)
    {
        Shown s;
        s.loaded = testing_support::loadQml(file, {}, { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm) } });
        s.item = qobject_cast<QQuickItem*>(s.loaded.object.get());
        // A failed load skips the capture; the caller's ASSERT_NE on item then ends the test
        // before anything dereferences it.
        if (s.item) {
            EXPECT_TRUE(testing_support::showAndCapture(window, s.item, name));
        }
        return s;
    }
    // Warnings printed after loading land in this result (the loader's own hook points at
    // the object it returned, which has moved since).
    static void followWarnings(Shown& s)
    {
        QQmlEngine* engine = s.loaded.engine.get();
        // Null receiver and method drop every connection to this signal, the loader's hook
        // included, so nothing writes through its old address.
        QObject::disconnect(engine, &QQmlEngine::warnings, nullptr, nullptr);
        // The lambda holds a reference to s, so the Shown must not be moved or copied elsewhere
        // and expected to keep collecting. Using the engine as context ends the connection
        // together with the engine.
        QObject::connect(engine, &QQmlEngine::warnings, engine, [&s](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                s.loaded.warnings.append(e.toString());
        });
    }
    // isVisible() already takes hidden parents into account, while opacity() is the item's own
    // value. A name that is not found counts as not shown, so a false result covers hidden items
    // and ones that were never created.
    static bool shown(QQuickItem* root, const char* name)
    {
        QQuickItem* item = testing_support::findItem(root, QString::fromLatin1(name));
        return item && item->isVisible() && item->opacity() > 0;
    }

    TransactionCategory* food = nullptr;
    Budget* foodBudget = nullptr;
};

TEST_F(BudgetSheetsView, EditorLoadsNewAndEditing)
{
    AddBudgetViewModel creating(context());
    ServicesLookup::hand(creating, engine);
    QQuickWindow window;
    Shown s = show(QStringLiteral("Budgets/AddBudgetView.qml"), &creating, window, QStringLiteral("budget-editor-new"));
    followWarnings(s);
    EXPECT_QML_LOADS_CLEANLY(s.loaded);
    ASSERT_NE(s.item, nullptr);
    // The appearance ran: the one category without a budget.
    EXPECT_EQ(creating.name(), QStringLiteral("Mascotas"));
    EXPECT_TRUE(shown(s.item, "numberPad"));
    EXPECT_FALSE(shown(s.item, "optionsButton"));
    EXPECT_FALSE(shown(s.item, "spentLine"));
    // The palette takes the dot's place; the wait gives bindings and transitions time to settle
    // before both are read.
    creating.colorDotTapped();
    QTest::qWait(100);
    EXPECT_TRUE(shown(s.item, "colorPalette"));
    EXPECT_FALSE(shown(s.item, "colorDot"));
    EXPECT_TRUE(s.loaded.warnings.isEmpty()) << s.loaded.warnings.join('\n').toStdString();

    // Passing a budget in the second argument is what puts the editor in editing mode, which
    // brings the options button and the spent line.
    AddBudgetViewModel editing(context(), { foodBudget, nullptr, std::nullopt, {} });
    ServicesLookup::hand(editing, engine);
    QQuickWindow window2;
    Shown e = show(QStringLiteral("Budgets/AddBudgetView.qml"), &editing, window2, QStringLiteral("budget-editor-edit"));
    followWarnings(e);
    EXPECT_QML_LOADS_CLEANLY(e.loaded);
    ASSERT_NE(e.item, nullptr);
    EXPECT_TRUE(shown(e.item, "optionsButton"));
    EXPECT_TRUE(shown(e.item, "spentLine"));
    // Focus in the name field swaps the number pad for the suggestions.
    editing.setNameFocused(true);
    QTest::qWait(100);
    EXPECT_FALSE(shown(e.item, "numberPad"));
    EXPECT_TRUE(shown(e.item, "suggestions"));
    EXPECT_TRUE(e.loaded.warnings.isEmpty()) << e.loaded.warnings.join('\n').toStdString();
}

TEST_F(BudgetSheetsView, DetailSheetAndRowsLoadThroughTheScreen)
{
    BudgetsViewModel vm(engine, ShownDonations(donations), context());
    handInput(vm);
    // The seeded movements are all in June 2026, so the screen has to stand on that month for the
    // food budget to have any spending.
    vm.setInitialMonth(at(2026, 6, 1));
    QQuickWindow window;
    Shown s = show(QStringLiteral("Budgets/BudgetsView.qml"), &vm, window, QStringLiteral("budgets-rows"));
    followWarnings(s);
    EXPECT_QML_LOADS_CLEANLY(s.loaded);
    ASSERT_NE(s.item, nullptr);
    // Rows are named after their budget's id. The temporary byte array lives until the full
    // expression ends, so the pointer is still valid inside shown().
    EXPECT_TRUE(shown(s.item, QStringLiteral("budgetRow-%1").arg(Text::uuidString(foodBudget->id)).toLatin1().constData()));

    vm.presentation()->select(Text::uuidString(foodBudget->id));
    ASSERT_NE(vm.detail(), nullptr);
    // Only the 300 movement belongs to the food category; the other two count for other budgets.
    EXPECT_EQ(vm.detail()->filteredTransactions().size(), 1);
    // Gives the sheet time to open, so that the image shows it in place.
    QTest::qWait(500);
    // save() returns false when the file cannot be written, so the screenshots folder must exist
    // for this to pass.
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budget-detail.png")));
    // Sheets live in the window's overlay.
    EXPECT_TRUE(shown(window.contentItem(), "detailSummary"));
    EXPECT_TRUE(shown(window.contentItem(), "detailMovements"));

    // A row opens the movement's detail over the sheet.
    vm.detail()->selectOccurrence(vm.detail()->filteredTransactions().first().id);
    QTest::qWait(300);
    EXPECT_TRUE(shown(window.contentItem(), "movementDetailSheet"));
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budget-detail-movement.png")));
    vm.detail()->closeDetail();

    // The edit button hands over to the editor on the same budget.
    vm.detail()->edit();
    // The detail is gone as soon as edit() returns, while the editor is looked for only after the
    // wait.
    EXPECT_EQ(vm.detail(), nullptr);
    QTest::qWait(500);
    ASSERT_NE(vm.editor(), nullptr);
    EXPECT_EQ(vm.editor()->budgetToEdit(), foodBudget);
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budget-editor-from-detail.png")));
    EXPECT_TRUE(shown(window.contentItem(), "addBudgetView"));
    vm.editor()->dismiss();
    QTest::qWait(100);
    EXPECT_EQ(vm.editor(), nullptr);
    EXPECT_TRUE(s.loaded.warnings.isEmpty()) << s.loaded.warnings.join('\n').toStdString();
}

} // namespace
