#include <gtest/gtest.h>

#include <QMap>
#include <QQuickItem>

#include "Gui/DrawnDays.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/ParsedStatementResult.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"

using testing_support::GuiDriver;

namespace {

class StatementReviewJourney : public ::testing::Test {
protected:
    void seed()
    {
        auto* debit = gui.store().insert(new FinanceAccount(QStringLiteral("BBVA Débito"), AccountType::debit));
        debit->isDefault = true;
        gui.store().insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
        gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        gui.store().insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
        ASSERT_TRUE(gui.store().save());
    }
    // The home's documents hold a read statement and ask for its review, as a finished reading does.
    StatementPreviewViewModel* openReview()
    {
        QQuickItem* home = gui.waitForItem(QStringLiteral("financeDashboardView"));
        auto* screen = home ? qobject_cast<FinanceDashboardViewModel*>(home->property("viewModel").value<QObject*>()) : nullptr;
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        const Date day = Calendar::current().date(2026, 6, 3).value();
        screen->documents()->setParsedStatement({ ParsedStatementItem(QStringLiteral("Súper"), 850, day, TransactionType::expense,
                                                      QStringLiteral("Comida"), std::nullopt),
                                                    ParsedStatementItem(QStringLiteral("Nómina"), 15000, day, TransactionType::income,
                                                        std::nullopt, std::nullopt),
                                                    ParsedStatementItem(QStringLiteral("Traspaso"), 2000, day, TransactionType::transfer,
                                                        std::nullopt, QStringLiteral("cuenta 1234")) },
            850, 15000);
        screen->documents()->setShowingStatementPreview(true);
        QQuickItem* sheet = gui.waitForItem(QStringLiteral("statementPreviewView"));
        EXPECT_NE(sheet, nullptr) << "the statement review did not open";
        GuiDriver::settle();
        return sheet ? qobject_cast<StatementPreviewViewModel*>(sheet->property("viewModel").value<QObject*>()) : nullptr;
    }
    // A control of a line, looked up again each time: the list may rebuild its rows.
    QQuickItem* lineControl(int line, const QString& name) const
    {
        QQuickItem* row = gui.waitForItem(QStringLiteral("statementLine%1").arg(line));
        return row ? testing_support::findItem(row, name) : nullptr;
    }
    // Turns the wheel over the lines until the control can be clicked; the control, or null.
    QQuickItem* wheelIntoReach(int line, const QString& name)
    {
        return testing_support::wheelIntoReach(gui, QStringLiteral("statementScroll"), [&] { return lineControl(line, name); });
    }
    GuiDriver gui;
};

// A read statement opens its review on the default account; the transfer's account is picked
// from its menu, an amount typed, and saving writes every line and closes the sheet.
TEST_F(StatementReviewJourney, AReadStatementIsReviewedAndSaved)
{
    seed();
    gui.open();
    StatementPreviewViewModel* vm = openReview();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->lineCount(), 3);
    ASSERT_NE(vm->selectedAccount(), nullptr);
    EXPECT_EQ(QString(vm->selectedAccount()->name), QStringLiteral("BBVA Débito"));
    EXPECT_FALSE(vm->canSaveStatement());
    gui.screenshot(QStringLiteral("statement-review-open"));

    QQuickItem* save = gui.waitForItem(QStringLiteral("saveStatementButton"));
    ASSERT_NE(save, nullptr);
    // On a busy machine the sheet may still be rising: its button is checked once it rests.
    GuiDriver::waitFor([&] { return bool(testing_support::clearOfTabBar(gui, save)); });
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, save));
    EXPECT_TRUE(testing_support::reachable(gui, save));
    // The blocked button takes the click and writes nothing.
    gui.click(save);
    EXPECT_FALSE(vm->isDismissed());

    // The wheel brings the transfer's row into reach.
    QQuickItem* chip = wheelIntoReach(2, QStringLiteral("lineLinkedAccountChip"));
    ASSERT_NE(chip, nullptr) << "the transfer's account menu cannot be clicked";
    EXPECT_GT(gui.item(QStringLiteral("statementScroll"))->property("contentY").toDouble(), 0);
    gui.click(chip);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineLinkedAccountChipMenu")) != nullptr; }));
    // Escape closes the menu alone.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineLinkedAccountChipMenu")) == nullptr; }));
    GuiDriver::settle();
    ASSERT_NE(gui.item(QStringLiteral("statementPreviewView")), nullptr) << "Escape closed the sheet with the menu";
    gui.click(chip);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineLinkedAccountChipMenu")) != nullptr; }));
    gui.click(gui.waitForItem(QStringLiteral("option_Ahorro")));
    ASSERT_NE(vm->account(vm->lines().at(2).linkedAccountId), nullptr);
    EXPECT_EQ(QString(vm->account(vm->lines().at(2).linkedAccountId)->name), QStringLiteral("Ahorro"));
    EXPECT_TRUE(vm->canSaveStatement());

    // Typed digits in the transfer's amount, confirmed with Enter.
    // Looked up again: the choice may have rebuilt the row.
    QQuickItem* transfer = gui.waitForItem(QStringLiteral("statementLine2"));
    ASSERT_NE(transfer, nullptr);
    QQuickItem* amount = testing_support::findItem(transfer, QStringLiteral("lineAmountField"));
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(testing_support::reachable(gui, amount));
    gui.click(amount);
    gui.type(QStringLiteral("2500"));
    gui.key(Qt::Key_Return);
    EXPECT_EQ(vm->lines().at(2).amount, 2500);
    gui.screenshot(QStringLiteral("statement-review-ready"));

    gui.click(save);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("statementPreviewView")) == nullptr; })) << "the sheet stayed open";
    QStringList titles;
    for (const FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        titles << t->title;
    titles.sort();
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Nómina"), QStringLiteral("Súper"), QStringLiteral("Traspaso") }));
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("statement-review-saved"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A line's day is the day clicked in its calendar, each time it opens, across the month's edges
// (the last of May drawn before June, the first of July drawn after it).
TEST_F(StatementReviewJourney, ALinesDayIsTheDayClicked)
{
    seed();
    gui.open();
    StatementPreviewViewModel* vm = openReview();
    ASSERT_NE(vm, nullptr);
    const auto line = [&] { return gui.waitForItem(QStringLiteral("statementLine0")); };
    const auto picker = [&]() -> QQuickItem* {
        QQuickItem* row = line();
        return row ? testing_support::findItem(row, QStringLiteral("lineDatePicker")) : nullptr;
    };
    for (const QDate& day : { QDate(2026, 5, 31), QDate(2026, 6, 30), QDate(2026, 7, 1), QDate(2026, 6, 1), QDate(2026, 6, 3) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const auto button = [&]() -> QQuickItem* {
            QQuickItem* row = line();
            return row ? testing_support::findItem(row, QStringLiteral("lineDateButton")) : nullptr;
        };
        drawn_days::pickInScrolledForm(gui, QStringLiteral("statementScroll"), button, picker, day);
        EXPECT_EQ(drawn_days::dayOf(vm->lines().at(0).date), day);
        EXPECT_EQ(drawn_days::dayOf(picker()->property("parts")), day);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A line's category is chosen with the mouse in its menu: the menu closes, the row shows the
// choice, and saving files the movements under the categories clicked.
TEST_F(StatementReviewJourney, ALinesCategoryIsChosenInItsMenu)
{
    seed();
    gui.store().insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
    gui.store().insert(new TransactionCategory(QStringLiteral("Bonos"), TransactionType::income));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    StatementPreviewViewModel* vm = openReview();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->lineCount(), 3);
    const auto categoryOf = [&](int line) {
        const TransactionCategory* c = vm->category(vm->lines().at(line).categoryId);
        return c ? QString(c->name) : QString();
    };
    ASSERT_EQ(categoryOf(0), QStringLiteral("Comida"));
    ASSERT_EQ(categoryOf(1), QString()) << "the credit with no category read starts uncategorised";

    // The expense's read category changed for another, then the credit's first one chosen.
    const struct {
        int line;
        const char* option;
    } picks[] = { { 0, "Transporte" }, { 1, "Bonos" } };
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.option);
        QQuickItem* chip = wheelIntoReach(pick.line, QStringLiteral("lineCategoryChip"));
        ASSERT_NE(chip, nullptr) << "the line's category menu cannot be clicked";
        gui.click(chip);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineCategoryChipMenu")) != nullptr; }));
        GuiDriver::settle();
        QQuickItem* option = gui.waitForItem(QStringLiteral("option_") + QLatin1String(pick.option));
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(testing_support::reachable(gui, option)) << "the option is covered";
        gui.click(option);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineCategoryChipMenu")) == nullptr; }))
            << "the menu stayed open";
        EXPECT_EQ(categoryOf(pick.line), QLatin1String(pick.option));
        QQuickItem* shown = lineControl(pick.line, QStringLiteral("lineCategoryChip"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("title").toString(), QLatin1String(pick.option));
    }
    gui.screenshot(QStringLiteral("statement-review-categories"));

    // The transfer's account, then save: every movement keeps the category clicked.
    QQuickItem* linked = wheelIntoReach(2, QStringLiteral("lineLinkedAccountChip"));
    ASSERT_NE(linked, nullptr);
    gui.click(linked);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineLinkedAccountChipMenu")) != nullptr; }));
    gui.click(gui.waitForItem(QStringLiteral("option_Ahorro")));
    ASSERT_TRUE(vm->canSaveStatement());
    gui.click(gui.waitForItem(QStringLiteral("saveStatementButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("statementPreviewView")) == nullptr; })) << "the sheet stayed open";
    QMap<QString, QString> saved;
    for (const FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        saved.insert(t->title, t->category.get() ? QString(t->category->name) : QString());
    EXPECT_EQ(saved.value(QStringLiteral("Súper")), QStringLiteral("Transporte"));
    EXPECT_EQ(saved.value(QStringLiteral("Nómina")), QStringLiteral("Bonos"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Escape with no menu open closes the sheet, which saves nothing.
TEST_F(StatementReviewJourney, EscapeClosesTheSheetWithoutSaving)
{
    seed();
    gui.open();
    ASSERT_NE(openReview(), nullptr);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("statementPreviewView")) == nullptr; }));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

} // namespace
