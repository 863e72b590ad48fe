#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

namespace {

// Turns the wheel over `scroll` until `name` can be clicked clear of the tab bar.
QQuickItem* reach(GuiDriver& gui, const QString& name, const QString& scroll)
{
    return testing_support::wheelIntoReach(gui, scroll, [&] {
        QQuickItem* item = gui.item(name);
        return item && testing_support::clearOfTabBar(gui, item) ? item : nullptr;
    });
}

// Types `text` into the field with that object name of the open editor.
void typeInto(GuiDriver& gui, const QString& field, const QString& text)
{
    QQuickItem* item = gui.waitForItem(field);
    ASSERT_NE(item, nullptr) << field.toStdString();
    gui.click(item);
    gui.type(text);
}

// Clicks the editor's save button and waits for the editor to go. The driver fails the test on
// any disconnect from nothing printed on the way.
void saveAndWaitGone(GuiDriver& gui, const QString& editor)
{
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->property("enabledState").toBool()) << editor.toStdString() << " cannot save";
    gui.click(save);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(editor) == nullptr; })) << editor.toStdString() << " stays open";
    GuiDriver::settle(600);
}

} // namespace

// The budget, objective and category editors save with their button and close, and an
// account's discrepancy detector closes with its cancel, each from a tap on its own sheet.
TEST(EditorSaveJourney, EachEditorSavesWithItsButtonAndCloses)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    auto* food = store.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    store.insert(new Budget(food, 4000));
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);

    // A budget from the budgets screen.
    QQuickItem* budgets = reach(gui, QStringLiteral("budgetCard"), QStringLiteral("financeDashboardView"));
    ASSERT_NE(budgets, nullptr);
    gui.click(budgets);
    ASSERT_NE(gui.waitForItem(QStringLiteral("budgetsView")), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForItem(QStringLiteral("budgetsAdd")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addBudgetView")), nullptr);
    GuiDriver::settle(800);
    const qsizetype budgetsBefore = store.fetch<Budget>().size();
    typeInto(gui, QStringLiteral("nameField"), QStringLiteral("Viajes"));
    typeInto(gui, QStringLiteral("amountDisplay"), QStringLiteral("1500"));
    saveAndWaitGone(gui, QStringLiteral("addBudgetView"));
    EXPECT_EQ(store.fetch<Budget>().size(), budgetsBefore + 1);
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(600);

    // An objective from its tab.
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("addObjectiveButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addObjectiveView")), nullptr);
    GuiDriver::settle(800);
    const qsizetype objectivesBefore = store.fetch<FinanceObjective>().size();
    typeInto(gui, QStringLiteral("nameField"), QStringLiteral("Viaje"));
    typeInto(gui, QStringLiteral("amountDisplay"), QStringLiteral("30000"));
    saveAndWaitGone(gui, QStringLiteral("addObjectiveView"));
    EXPECT_EQ(store.fetch<FinanceObjective>().size(), objectivesBefore + 1);

    // A category from the settings.
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* categories = reach(gui, QStringLiteral("categoriesRow"), QStringLiteral("settingsScroll"));
    ASSERT_NE(categories, nullptr);
    gui.click(categories);
    GuiDriver::settle(800);
    gui.click(gui.waitForItem(QStringLiteral("addCategoryButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addCategoryView")), nullptr);
    GuiDriver::settle(800);
    const qsizetype categoriesBefore = store.fetch<TransactionCategory>().size();
    typeInto(gui, QStringLiteral("nameField"), QStringLiteral("Mascotas"));
    saveAndWaitGone(gui, QStringLiteral("addCategoryView"));
    EXPECT_EQ(store.fetch<TransactionCategory>().size(), categoriesBefore + 1);
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(600);

    // The discrepancy detector of an account, from the account row's menu, left with cancel.
    QQuickItem* accounts = reach(gui, QStringLiteral("accountsRow"), QStringLiteral("settingsScroll"));
    ASSERT_NE(accounts, nullptr);
    gui.click(accounts);
    ASSERT_NE(gui.waitForItem(QStringLiteral("accountsListView")), nullptr);
    GuiDriver::settle(800);
    QQuickItem* row = gui.waitForText(QStringLiteral("Nómina"));
    ASSERT_NE(row, nullptr);
    gui.rightClick(row);
    QQuickItem* detect = gui.waitForText(QStringLiteral("Detectar y ajustar desfase"));
    ASSERT_NE(detect, nullptr);
    gui.click(detect);
    ASSERT_NE(gui.waitForItem(QStringLiteral("balanceDiscrepancyDetectorView")), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForItem(QStringLiteral("cancelButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("balanceDiscrepancyDetectorView")) == nullptr; }))
        << "the detector stays open";
    GuiDriver::settle(600);

    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
