/*
 * Drives the statement preview sheet with mouse clicks and key presses in a window, and checks the
 * effects both in the view model and in the items on screen. A test builds the view model from
 * parsed lines, hands it over through ServicesLookup, loads the QML with it as the viewModel
 * property and shows the loaded root item in a window. The long test is one running scenario: its
 * later steps depend on the accounts, kinds and amounts left by the earlier ones, so the order of
 * its steps matters.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Models/ParsedStatementResult.h"
#include "Support/QmlTesting.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

class StatementPreviewSheet : public ReviewFixture {
protected:
    static ParsedStatementItem item(const QString& title, double amount, TransactionType type = TransactionType::expense,
        std::optional<QString> linkedAccountName = std::nullopt)
    {
        return ParsedStatementItem(title, amount, on(2026, 6, 3), type, std::nullopt, linkedAccountName);
    }
    // Clicks the centre of the target, mapped to scene coordinates because mouseClick takes a
    // position in the window: an item of 100 by 40 at (20, 300) is clicked at (70, 320). A failed
    // ASSERT leaves this helper alone; the test that called it carries on.
    void tap(QQuickWindow& window, QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // Taps the button, looks for the menu among the button's QObject descendants, and returns it
    // once it is open and a frame has been drawn. It returns a value, so it has to use EXPECT
    // instead of ASSERT, and it can return null; callers that use the menu assert on it first.
    QObject* openMenu(QQuickWindow& window, QQuickItem* root, const QString& button, const QString& menuName)
    {
        QQuickItem* chip = testing_support::findItem(root, button);
        tap(window, chip);
        // A failed check inside tap does not stop this method, so chip can still be null here.
        QObject* menu = chip ? chip->findChild<QObject*>(menuName) : nullptr;
        EXPECT_NE(menu, nullptr) << menuName.toStdString();
        if (menu) {
            // A person clicks what is drawn: a frame with the menu open lays its entries out.
            // On a loaded machine the click's own event processing may already have drawn the
            // only frame the opening asked for, so one is asked for once the menu is open.
            EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 20000));
            // The spy starts after the menu is open, so earlier frames do not count, and before
            // update(), so the frame asked for cannot be missed.
            QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
            window.update();
            EXPECT_TRUE(QTest::qWaitFor([&] { return frames.count() > 0; }, 20000)) << "the menu was never drawn";
        }
        return menu;
    }
};

// Walks one statement from loading to saving. Its three lines start as a charge of 5000, an income
// of 20000 and a transfer of 1000 whose linked name, "cuenta X", fits none of the three accounts.
// That leaves the transfer without an account and blocks the save until one is chosen.
TEST_F(StatementPreviewSheet, LoadsASmallStatementAndItsControlsReachTheViewModel)
{
    FinanceAccount* debit = account(QStringLiteral("BBVA Débito"), AccountType::debit, true);
    FinanceAccount* savings = account(QStringLiteral("Ahorro"), AccountType::debit);
    account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
    category(QStringLiteral("Comida"));
    category(QStringLiteral("Sueldo"), TransactionType::income);
    EXPECT_TRUE(context().save());
    StatementPreviewViewModel vm(context(),
        { item("Renta", 5000), item("Nómina", 20000, TransactionType::income), item("Traspaso", 1000, TransactionType::transfer, QStringLiteral("cuenta X")) },
        5000, 20000);
    ServicesLookup::hand(vm, engine);
    auto loaded = testing_support::loadQml(QStringLiteral("Review/StatementPreviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    // From here on this local pointer hides the fixture's item() helper, which is why the parsed
    // lines are built above it.
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // Coming on screen picked the default account.
    EXPECT_EQ(vm.selectedAccount(), debit);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("statement-preview")));
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("statement-preview-full"), QSizeF(390, 1500)));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("officialSummaryBanner"))->isVisible());
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("statementMissingText"))->property("text").toString(),
        QStringLiteral("Asigna la cuenta vinculada en las transferencias para continuar"));
    QQuickItem* transfer = testing_support::findItem(item, QStringLiteral("statementLine2"));
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(testing_support::findItem(transfer, QStringLiteral("lineSuggestion"))->property("text").toString(),
        QStringLiteral("Sugerencia IA: cuenta X"));
    EXPECT_FALSE(testing_support::findItem(transfer, QStringLiteral("lineCategoryChip"))->isVisible());

    // The blocked button does nothing.
    tap(window, testing_support::findItem(item, QStringLiteral("saveStatementButton")));
    // The same tap on the same button closes the sheet at the end of the test, so staying open
    // here shows that the save was refused.
    EXPECT_FALSE(vm.isDismissed());

    // The linked-account menu: Escape closes it alone; a choice links the transfer.
    QObject* menu = openMenu(window, transfer, QStringLiteral("lineLinkedAccountChip"), QStringLiteral("lineLinkedAccountChipMenu"));
    ASSERT_NE(menu, nullptr);
    // A transfer needs a second account, so the one the statement belongs to must be absent from
    // the choices. The lookup runs while the menu is open.
    EXPECT_EQ(testing_support::findItem(transfer, QStringLiteral("option_BBVA Débito")), nullptr) << "the statement account is offered";
    QTest::keyClick(&window, Qt::Key_Escape);
    // Dismissal is checked after the menu has gone, when the Escape key has had its effect; a key
    // that also reached the sheet would show up there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    EXPECT_FALSE(vm.isDismissed());
    openMenu(window, transfer, QStringLiteral("lineLinkedAccountChip"), QStringLiteral("lineLinkedAccountChipMenu"));
    tap(window, testing_support::findItem(transfer, QStringLiteral("option_Ahorro")));
    // Rows count from zero: the transfer is the third parsed line, so it is statementLine2 on
    // screen and index 2 in the view model.
    EXPECT_EQ(vm.account(vm.lines().at(2).linkedAccountId), savings);
    EXPECT_TRUE(vm.canSaveStatement());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("statementMissingNote"))->isVisible());

    // The type segments of the first row: a credit now.
    QQuickItem* first = testing_support::findItem(item, QStringLiteral("statementLine0"));
    tap(window, testing_support::findItem(first, QStringLiteral("segment_Ingreso")));
    EXPECT_EQ(vm.lines().at(0).type, TransactionType::income);
    // No credit category was read: the row asks for one, and the person's choice is kept.
    EXPECT_TRUE(vm.lines().at(0).categoryId.isNull());
    EXPECT_EQ(testing_support::findItem(first, QStringLiteral("lineCategoryChip"))->property("title").toString(),
        QStringLiteral("Seleccionar categoría"));
    QObject* categoryMenu = openMenu(window, first, QStringLiteral("lineCategoryChip"), QStringLiteral("lineCategoryChipMenu"));
    ASSERT_NE(categoryMenu, nullptr);
    tap(window, testing_support::findItem(first, QStringLiteral("option_Sueldo")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !categoryMenu->property("visible").toBool(); })) << "the menu stayed open";
    // Stops the test before the next line reads through a null category.
    ASSERT_NE(vm.category(vm.lines().at(0).categoryId), nullptr);
    EXPECT_EQ(QString(vm.category(vm.lines().at(0).categoryId)->name), QStringLiteral("Sueldo"));

    // Typed digits in the first amount, confirmed with Enter.
    QQuickItem* amount = testing_support::findItem(first, QStringLiteral("lineAmountField"));
    ASSERT_NE(amount, nullptr);
    // The field held 5000 before. The expected 40.5 means the typed digits replace the old text
    // instead of joining it. 40.5 is exact in binary, so the amount can be compared with ==.
    amount->forceActiveFocus();
    for (char c : { '4', '0', '.', '5' })
        QTest::keyClick(&window, c);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(vm.lines().at(0).amount, 40.5);

    // The bulk menu's first entry.
    openMenu(window, item, QStringLiteral("statementBulkButton"), QStringLiteral("statementBulkMenu"));
    tap(window, testing_support::findItem(item, QStringLiteral("markAllCargos")));
    // Just before this step the kinds were income, income and transfer, so the count goes from 0
    // to 3 and the entry must reach both other kinds.
    EXPECT_EQ(vm.countCargos(), 3);

    // The account menu lists every account and moves the statement.
    openMenu(window, item, QStringLiteral("statementAccountButton"), QStringLiteral("statementAccountMenu"));
    tap(window, testing_support::findItem(item, QStringLiteral("option_Tarjeta Oro")));
    EXPECT_EQ(QString(vm.selectedAccount()->name), QStringLiteral("Tarjeta Oro"));
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("statementAccountName"))->property("text").toString(), QStringLiteral("Tarjeta Oro"));

    loaded.styling->setDarkAppearance(true);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("statement-preview-dark")));

    tap(window, testing_support::findItem(item, QStringLiteral("saveStatementButton")));
    EXPECT_TRUE(vm.isDismissed());
    // The first line held the income category "Sueldo" before the bulk change. The loop below
    // therefore also shows that this category is dropped when the line becomes a charge, and that
    // "Comida" is not put in its place.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 3);
    // Every line became a charge with no category read or chosen: saved uncategorised.
    for (const FinanceTransaction* t : context().fetch<FinanceTransaction>())
        EXPECT_EQ(t->category.get(), nullptr) << QString(t->title).toStdString();
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// With an empty store there is no account to pick, so the sheet opens with the placeholder name
// and asks for one. Cancelling must still close it, although the statement has no account.
TEST_F(StatementPreviewSheet, NoAccountsShowsTheMessageAndNoBanner)
{
    StatementPreviewViewModel vm(context(), { item("Renta", 10) }, 10, std::nullopt);
    ServicesLookup::hand(vm, engine);
    auto loaded = testing_support::loadQml(QStringLiteral("Review/StatementPreviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("statement-preview-no-account")));
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("officialSummaryBanner"))->isVisible());
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("statementAccountName"))->property("text").toString(),
        QStringLiteral("Seleccionar cuenta..."));
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("statementMissingText"))->property("text").toString(),
        QStringLiteral("Selecciona la cuenta del estado de cuenta para continuar"));
    tap(window, testing_support::findItem(item, QStringLiteral("statementCancelButton")));
    EXPECT_TRUE(vm.isDismissed());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
