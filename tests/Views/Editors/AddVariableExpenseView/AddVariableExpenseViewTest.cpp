#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include "Support/QmlTesting.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseFixture.h"

namespace {

class AddVariableExpenseViewTest : public VariableExpenseFixture {
protected:
    struct Shown {
        testing_support::QmlLoadResult result;
        QQuickItem* item = nullptr;
        std::unique_ptr<QQuickWindow> window;
    };
    Shown show(AddVariableExpenseViewModel& vm, const QString& screenshot)
    {
        Shown s;
        s.result = testing_support::loadQml(QStringLiteral("Editors/AddVariableExpenseView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
        EXPECT_QML_LOADS_CLEANLY(s.result);
        s.item = qobject_cast<QQuickItem*>(s.result.object.get());
        if (!s.item)
            return s;
        s.window = std::make_unique<QQuickWindow>();
        EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, screenshot));
        return s;
    }
    static QQuickItem* find(const Shown& s, const char* name) { return testing_support::findItem(s.item, QString::fromLatin1(name)); }
    // Whether the item shows once its fade has run (up to a second).
    static bool shown(const Shown& s, const char* name)
    {
        QElapsedTimer timer;
        timer.start();
        QQuickItem* item = find(s, name);
        while (item && !item->isVisible() && timer.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return item && item->isVisible();
    }
};

TEST_F(AddVariableExpenseViewTest, NewForecastLoadsAndSavesThroughTheForm)
{
    AddVariableExpenseViewModel vm(context());
    Shown s = show(vm, QStringLiteral("variable-expense-new"));
    ASSERT_TRUE(s.item);
    settle();
    // The appearance ran: default category and account are on the chips.
    EXPECT_EQ(vm.selectedAccount(), bank);
    EXPECT_EQ(vm.selectedCategory(), fuel);
    EXPECT_TRUE(shown(s, "numberPad"));
    EXPECT_FALSE(shown(s, "dateSubmenu"));
    EXPECT_FALSE(find(s, "saveButton")->isEnabled());

    vm.setName(QStringLiteral("Despensa"));
    vm.setAmountString(QStringLiteral("2500"));
    settle();
    EXPECT_TRUE(find(s, "saveButton")->isEnabled());
    EXPECT_EQ(find(s, "amountText")->property("text").toString(), QStringLiteral("2500"));

    vm.toggleDateSubmenu();
    vm.setHasStartDate(true);
    settle();
    EXPECT_TRUE(shown(s, "dateSubmenu"));
    EXPECT_TRUE(shown(s, "startDatePicker"));
    EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, QStringLiteral("variable-expense-date-submenu")));

    QMetaObject::invokeMethod(find(s, "saveButton"), "clicked");
    settle();
    EXPECT_TRUE(vm.isDismissed());
    ASSERT_EQ(stored().size(), 1);
}

TEST_F(AddVariableExpenseViewTest, EditedForecastAndItsThreeSheets)
{
    auto* v = forecast({ .name = QStringLiteral("Ventas"), .estimatedMonthlyAmount = 8000, .movementType = TransactionType::income,
        .category = salary, .account = usd });
    AddVariableExpenseViewModel vm(context(), v);
    vm.background()->setDarkAppearance(false);
    Shown s = show(vm, QStringLiteral("variable-expense-edit"));
    ASSERT_TRUE(s.item);
    settle();
    EXPECT_EQ(vm.name(), QStringLiteral("Ventas"));
    EXPECT_TRUE(find(s, "saveButton")->isEnabled());

    vm.sheets()->openAccountSheet();
    settle();
    EXPECT_TRUE(shown(s, "accountSheet"));
    EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, QStringLiteral("variable-expense-account-sheet")));
    vm.sheets()->closeSheets();
    vm.sheets()->openCategorySheet();
    settle();
    EXPECT_TRUE(shown(s, "categorySheet"));
    EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, QStringLiteral("variable-expense-category-sheet")));
    // "Nueva Categoría" opens the category editor preset with the form's type.
    vm.sheets()->openNewCategory();
    settle();
    EXPECT_TRUE(find(s, "categoryEditorSheet")->property("presented").toBool());
    EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, QStringLiteral("variable-expense-category-editor")));
    vm.sheets()->closeCategoryEditor();
    vm.sheets()->closeSheets();
    vm.sheets()->openCurrencyPicker();
    settle();
    EXPECT_TRUE(shown(s, "currencySheet"));
    EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, QStringLiteral("variable-expense-currency-sheet")));
    vm.sheets()->closeSheets();

    vm.requestDelete();
    settle();
    EXPECT_TRUE(vm.showingDeleteConfirmation());
    EXPECT_TRUE(vm.confirmDelete());
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
