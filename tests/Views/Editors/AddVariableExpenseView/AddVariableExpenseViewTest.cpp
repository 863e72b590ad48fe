/*
 * Runs the variable expense form with its real QML on top of the fixture's store. Each test builds
 * a view model, loads the view around it with show(), changes state through the view model,
 * signals or mouse clicks, and lets pending events run with settle() before checking. The checks
 * cover both sides: the items on screen, found by name, and the records read back with stored().
 * The view model is declared before the loaded view in each test, so the view that points at it is
 * destroyed first.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include "Platform/Calendar.h"
#include "Support/LocalHttpServer.h"
#include "Support/MonthGridCells.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseFixture.h"

namespace {

class AddVariableExpenseViewTest : public VariableExpenseFixture {
protected:
    // Members are destroyed in reverse order, so the window goes while the item is still alive.
    // The item is only a pointer into the object that result owns.
    struct Shown {
        testing_support::QmlLoadResult result;
        QQuickItem* item = nullptr;
        std::unique_ptr<QQuickWindow> window;
    };
    // Failures here are EXPECTs because gtest's ASSERT macros need a void function. A view that
    // fails to load comes back with a null item and no window, so callers assert on the item
    // before using either.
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
        // Waits only for an item to appear. One that is still fading out counts as shown, a
        // missing one returns false at once, and one that exists but stays hidden costs the full
        // second.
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
    AddVariableExpenseViewModel vm(context(), settings);
    Shown s = show(vm, QStringLiteral("variable-expense-new"));
    ASSERT_TRUE(s.item);
    settle();
    // The appearance ran: default category and account are on the chips.
    EXPECT_EQ(vm.selectedAccount(), bank);
    // Neither default is the first one inserted: Gasolina was added after Super, and Banco after
    // Dólares. Antigua comes before Banco by name, but it is hidden.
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

    // Emitting the signal runs the button's handler without hit testing or regard to its enabled
    // state, which is why isEnabled() is checked separately above.
    QMetaObject::invokeMethod(find(s, "saveButton"), "clicked");
    settle();
    EXPECT_TRUE(vm.isDismissed());
    ASSERT_EQ(stored().size(), 1);
}

// An amount typed in another currency than the one it is kept in shows the rate it will be
// converted at, "tasa aproximada" beside it unless the rates are today's for both currencies;
// rates that arrive while the editor is open are shown at once.
TEST_F(AddVariableExpenseViewTest, AForeignAmountShowsItsRateAndWhetherItIsTodays)
{
    auto vm = filled();
    Shown s = show(*vm, QStringLiteral("variable-expense-foreign-amount"));
    ASSERT_TRUE(s.item);
    // The account is kept in MXN and the amount is in pesos too, so there is nothing to convert
    // until the transaction currency changes.
    vm->setSelectedAccount(bank);
    settle();
    EXPECT_FALSE(find(s, "conversionLine")->isVisible()) << "pesos kept in pesos";
    vm->setTransactionCurrency(QStringLiteral("USD"));
    settle();
    QQuickItem* text = find(s, "conversionText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(find(s, "conversionLine")->isVisible());
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("1 USD ≈ 20.00 MXN · tasa aproximada"));
    EXPECT_FALSE(text->property("truncated").toBool());

    // Today's fetch without the dollar's partner leaves the rate approximate; with it, the
    // rate is today's.
    testing_support::LocalHttpServer server;
    ASSERT_TRUE(testing_support::fetchRates(rates, server, R"({"rates":{"USD":1,"EUR":0.9}})"));
    settle();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("1 USD ≈ 20.00 MXN · tasa aproximada"));
    // With the peso in the answer the rate becomes 18 / 1 = 18.00 and the approximate mark goes,
    // without reopening the editor.
    ASSERT_TRUE(testing_support::fetchRates(rates, server, R"({"rates":{"USD":1,"MXN":18}})"));
    settle();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("1 USD ≈ 18.00 MXN"));

    // What is saved is converted at that rate.
    vm->setAmountString(QStringLiteral("100"));
    ASSERT_TRUE(vm->save());
    ASSERT_EQ(stored().size(), 1);
    // 100 USD × 18 = 1800 MXN. The rate shown before the fetch would have given 2000, and the 1500
    // typed by filled() has been replaced.
    EXPECT_DOUBLE_EQ(stored()[0]->estimatedMonthlyAmount, 1800);
}

// A start day clicked in the date submenu's calendar is the forecast's start day, in whatever
// zone the process runs: a day of the month, days of the months before and after it drawn
// around it, the 31st and 1 January.
TEST_F(AddVariableExpenseViewTest, TheStartDayIsTheDayClicked)
{
    AddVariableExpenseViewModel vm(context(), settings);
    Shown s = show(vm, QStringLiteral("variable-expense-start-day"));
    ASSERT_TRUE(s.item);
    vm.setName(QStringLiteral("Despensa"));
    vm.setAmountString(QStringLiteral("2500"));
    vm.toggleDateSubmenu();
    vm.setHasStartDate(true);
    // Fixes the calendar on December 2026, whatever today is, so the days clicked below are among
    // those drawn.
    vm.pickStartDay(2026, 12, 15);
    settle();
    ASSERT_TRUE(shown(s, "startDatePicker"));
    // settle() handles only what is already pending. This keeps the event loop running for 300 ms,
    // so timed changes can finish before cell positions are used.
    QTest::qWait(300);
    QQuickItem* picker = find(s, "startDatePicker");
    QQuickItem* grid = testing_support::findItem(picker, QStringLiteral("dayPickerGrid"));
    ASSERT_NE(grid, nullptr);
    // A missing part reads as 0, which makes an invalid QDate that equals none of the days
    // clicked.
    const auto dayOf = [](const QVariantMap& parts) {
        return QDate(parts.value(QStringLiteral("year")).toInt(), parts.value(QStringLiteral("month")).toInt(),
            parts.value(QStringLiteral("day")).toInt());
    };
    for (const QDate& day : { QDate(2026, 12, 23), QDate(2026, 11, 29), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2027, 1, 1) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // Read again on every pass, since a click on a neighbouring month's day may change what
        // the grid draws.
        const testing_support::DrawnDays drawn = testing_support::drawnDays(grid);
        // Cells follow one another day by day, so the distance from the first is the index: if the
        // grid starts on 29 November, 23 December is cell 24 and 1 January is cell 33. The bounds
        // and the cell's text are checked before the click.
        const qint64 at = drawn.first.daysTo(day);
        ASSERT_TRUE(drawn.first.isValid() && at >= 0 && at < drawn.cells.size());
        QQuickItem* cell = drawn.cells[at];
        ASSERT_EQ(cell->property("text").toString(), QString::number(day.day()));
        // Clicks the centre of the cell, converted from its own coordinates to those of the
        // window.
        QTest::mouseClick(s.window.get(), Qt::LeftButton, {}, cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        settle();
        EXPECT_EQ(dayOf(vm.startDateParts()), day);
    }
    QMetaObject::invokeMethod(find(s, "saveButton"), "clicked");
    settle();
    ASSERT_EQ(stored().size(), 1);
    ASSERT_TRUE(stored().first()->startDate.get().has_value());
    // Split in the current calendar, so an instant saved for another zone's midnight could show up
    // here as a neighbouring day. The expected date is the last one clicked.
    const DateComponents saved = Calendar::current().components(*stored().first()->startDate.get());
    EXPECT_EQ(QDate(saved.year.value_or(0), saved.month.value_or(0), saved.day.value_or(0)), QDate(2027, 1, 1));
}

TEST_F(AddVariableExpenseViewTest, EditedForecastAndItsThreeSheets)
{
    auto* v = forecast({ .name = QStringLiteral("Ventas"), .estimatedMonthlyAmount = 8000, .movementType = TransactionType::income,
        .category = salary, .account = usd });
    AddVariableExpenseViewModel vm(context(), settings, v);
    // Set before the view is loaded, so the first capture is already drawn with it.
    vm.background()->setDarkAppearance(false);
    Shown s = show(vm, QStringLiteral("variable-expense-edit"));
    ASSERT_TRUE(s.item);
    settle();
    EXPECT_EQ(vm.name(), QStringLiteral("Ventas"));
    // Enabled without typing anything, unlike the new form: the stored name and amount are enough.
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

    // Deleting takes two steps: the request only raises the confirmation, and the record is gone
    // from the store once confirmDelete() has succeeded.
    vm.requestDelete();
    settle();
    EXPECT_TRUE(vm.showingDeleteConfirmation());
    EXPECT_TRUE(vm.confirmDelete());
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
