#include <gtest/gtest.h>

#include <QMap>
#include <QQuickItem>
#include <QTemporaryDir>

#include "Gui/DrawnDays.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Gui/ReceiptPictures.h"
#include "Support/GuiDriver.h"
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"

using testing_support::GuiDriver;

namespace {

// A small photographed receipt: the store, two purchases and points spent, in large print.
QString writeReceipt(const QTemporaryDir& dir)
{
    return writeReceiptPicture(dir, QStringLiteral("ticket.png"), 420,
        { "SORIANA", "", "LECHE ENTERA 32.50", "PAN BLANCO 18.00", "CANJE PUNTOS 10.00", "", "TOTAL 40.50" });
}

// Picks the receipt through the home's "+" menu and waits for its review.
TicketPreviewViewModel* openReview(GuiDriver& gui, const QString& receipt)
{
    gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
    gui.click(gui.waitForText(QStringLiteral("Escanear Ticket")));
    QQuickItem* fileEntry = gui.waitForItem(QStringLiteral("menuDocument"));
    EXPECT_NE(fileEntry, nullptr);
    if (!fileEntry)
        return nullptr;
    gui.click(fileEntry);
    QObject* dialog = gui.object(QStringLiteral("ticketFileDialog"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); })) << "the receipt file dialog did not open";
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(receipt);
    gui.key(Qt::Key_Return);
    // Reading the picture takes a moment.
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("ticketPreviewView"), 60000);
    EXPECT_NE(sheet, nullptr) << "the receipt review did not open";
    // The sheet slides in.
    GuiDriver::settle();
    return sheet ? qobject_cast<TicketPreviewViewModel*>(sheet->property("viewModel").value<QObject*>()) : nullptr;
}

void seed(GuiDriver& gui)
{
    auto* card = gui.store().insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit));
    card->isDefault = true;
    gui.store().insert(new FinanceAccount(QStringLiteral("Puntos Soriana"), AccountType::cashback));
    gui.store().insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
    ASSERT_TRUE(gui.store().save());
}

// The store seeded, the window open and the receipt written in `dir` picked into its review.
TicketPreviewViewModel* openSeededReview(GuiDriver& gui, const QTemporaryDir& dir)
{
    seed(gui);
    const QString receipt = writeReceipt(dir);
    gui.open();
    return openReview(gui, receipt);
}

// Opens the window and the review of a clean receipt from OXXO whose three prices stand in a
// right-aligned column; null unless it opens with its three lines.
TicketPreviewViewModel* openColumnsReceipt(GuiDriver& gui, const QTemporaryDir& dir)
{
    const QString receipt = writeColumnReceiptPicture(dir, QStringLiteral("columns.png"), "OXXO",
        { { "Coca Cola 600ml", "$18.50" }, { "Sabritas Original", "$17.00" }, { "Pan Blanco Grande", "$45.90" },
            { "TOTAL", "$81.40" } });
    gui.open();
    TicketPreviewViewModel* vm = openReview(gui, receipt);
    EXPECT_TRUE(vm && vm->lineCount() == 3) << "the receipt's three lines were not read";
    return vm && vm->lineCount() == 3 ? vm : nullptr;
}

// A cash account as the default, an income category first and two expense ones.
struct CashStore {
    FinanceAccount* cash = nullptr;
    TransactionCategory* food = nullptr;
    TransactionCategory* grocery = nullptr;
};
CashStore seedCash(GuiDriver& gui)
{
    CashStore out;
    out.cash = gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    out.cash->isDefault = true;
    gui.store().insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    out.food = gui.store().insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    out.grocery = gui.store().insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
    EXPECT_TRUE(gui.store().save());
    return out;
}

} // namespace

// A receipt picked from the home's "+" menu opens its review with the lines read; the sheet
// sits clear of the tab bar, and confirming adds its lines to the movements list.
TEST(ReceiptReviewJourney, APickedReceiptIsReviewedAndItsLinesBecomeMovements)
{
    GuiDriver gui;
    QTemporaryDir dir;
    TicketPreviewViewModel* vm = openSeededReview(gui, dir);
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->lineCount(), 3);
    EXPECT_EQ(vm->lines().at(0).amount, 32.5);
    EXPECT_EQ(vm->lines().at(2).type, TransactionType::transfer);
    ASSERT_NE(vm->globalAccount(), nullptr);
    EXPECT_EQ(QString(vm->globalAccount()->name), QStringLiteral("Tarjeta Oro"));
    EXPECT_EQ(QString(vm->pointsSpentAccount()->name), QStringLiteral("Puntos Soriana"));
    EXPECT_TRUE(vm->canSaveTicket());
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("receipt-review-open"));

    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmTicketButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, confirm));
    EXPECT_TRUE(testing_support::reachable(gui, confirm));
    QQuickItem* summary = gui.waitForItem(QStringLiteral("ticketSummaryCard"));
    EXPECT_TRUE(testing_support::insideWindow(summary));
    EXPECT_TRUE(testing_support::apart(summary, confirm));

    // The wheel scrolls the lines; a card's amount takes typed digits.
    QQuickItem* scroll = gui.waitForItem(QStringLiteral("ticketScroll"));
    const QPointF middle = GuiDriver::rect(scroll).center();
    for (int i = 0; i < 3; ++i)
        gui.wheel(middle, -120, 50);
    GuiDriver::settle();
    EXPECT_GT(scroll->property("contentY").toDouble(), 0);
    int edited = -1;
    QQuickItem* amount = nullptr;
    for (int i = 0; i < 3 && !amount; ++i) {
        QQuickItem* card = gui.waitForItem(QStringLiteral("ticketItem%1").arg(i));
        QQuickItem* field = card ? testing_support::findItem(card, QStringLiteral("lineAmountField")) : nullptr;
        if (field && testing_support::reachable(gui, field)) {
            edited = i;
            amount = field;
        }
    }
    ASSERT_NE(amount, nullptr) << "no amount field can be clicked after scrolling";
    gui.click(amount);
    gui.type(QStringLiteral("25"));
    gui.key(Qt::Key_Return);
    EXPECT_EQ(vm->lines().at(edited).amount, 25);
    gui.screenshot(QStringLiteral("receipt-review-scrolled"));

    gui.click(confirm);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }))
        << "the sheet stayed open";
    QList<FinanceTransaction*> saved;
    for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        if (t->ticketID)
            saved.append(t);
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.at(edited)->totalAmount, 25);
    EXPECT_EQ(saved.at(0)->ticketID, saved.at(2)->ticketID);
    // The list folds the receipt's lines into one card under the store name.
    QQuickItem* row = gui.waitForText(QStringLiteral("Soriana"), 5000);
    ASSERT_NE(row, nullptr) << "the movements list does not show the receipt";
    // The panel's first row shows whole above the bars at rest, and still after a turn of the
    // wheel over the home screen.
    GuiDriver::settle(600);
    row = gui.itemWithText(QStringLiteral("Soriana"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, row));
    gui.wheel(GuiDriver::rect(row).center() - QPointF(0, 250), -240);
    // The list may rebuild the row's item while it moves: it is looked up again each time.
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        row = gui.itemWithText(QStringLiteral("Soriana"));
        return row && testing_support::clearOfTabBar(gui, row);
    }));
    row = gui.itemWithText(QStringLiteral("Soriana"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, row));
    gui.screenshot(QStringLiteral("receipt-review-saved"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The receipt's day is the day clicked in its calendar, across the month's edges, and every
// movement saved from it is on that day.
TEST(ReceiptReviewJourney, TheReceiptsDayIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1798740000.0)); // 31 Dec 2026, noon in Mexico City
    GuiDriver gui;
    QTemporaryDir dir;
    TicketPreviewViewModel* vm = openSeededReview(gui, dir);
    ASSERT_NE(vm, nullptr);
    const auto picker = [&] { return gui.item(QStringLiteral("ticketDatePicker")); };
    for (const QDate& day : { QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 30) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const auto button = [&] { return gui.item(QStringLiteral("ticketDateButton")); };
        drawn_days::pickInScrolledForm(gui, QStringLiteral("ticketScroll"), button, picker, day);
        EXPECT_EQ(drawn_days::dayOf(vm->globalDateParts()), day);
    }
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmTicketButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }));
    QList<FinanceTransaction*> saved;
    for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        if (t->ticketID)
            saved.append(t);
    ASSERT_EQ(saved.size(), 3);
    for (const FinanceTransaction* t : saved)
        EXPECT_EQ(drawn_days::dayOf(t->date), QDate(2026, 12, 30)) << t->title.get().toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Escape closes an open menu of the sheet alone; the next one closes the sheet, which saves nothing.
TEST(ReceiptReviewJourney, EscapeClosesTheMenuThenTheSheetWithoutSaving)
{
    GuiDriver gui;
    seed(gui);
    QTemporaryDir dir;
    const QString receipt = writeReceipt(dir);
    gui.open();
    ASSERT_NE(openReview(gui, receipt), nullptr);
    gui.click(gui.waitForItem(QStringLiteral("payingAccountChip")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("payingAccountChipMenu")) != nullptr; }));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("payingAccountChipMenu")) == nullptr; }));
    GuiDriver::settle();
    ASSERT_NE(gui.item(QStringLiteral("ticketPreviewView")), nullptr) << "Escape closed the sheet with the menu";
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A clean receipt whose prices stand in a right-aligned column is read into its items; each
// starts with an expense category (the store's guess, never the income one that comes first),
// the cash purchase is not called a card's, and it is saved into the cash account.
TEST(ReceiptReviewJourney, ARightAlignedReceiptIsReadIntoItemsAndSavedIntoCash)
{
    GuiDriver gui;
    const CashStore store = seedCash(gui);
    QTemporaryDir dir;
    TicketPreviewViewModel* vm = openColumnsReceipt(gui, dir);
    ASSERT_NE(vm, nullptr);
    const double prices[] = { 18.5, 17.0, 45.9 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vm->lines().at(i).amount, prices[i]) << vm->lines().at(i).title.toStdString();
        EXPECT_EQ(vm->lines().at(i).type, TransactionType::expense);
        EXPECT_EQ(vm->lines().at(i).categoryId, QUuid(store.grocery->id)) << vm->lines().at(i).title.toStdString();
    }
    EXPECT_TRUE(vm->lines().at(0).title.startsWith(QStringLiteral("Coca Cola"))) << vm->lines().at(0).title.toStdString();
    ASSERT_NE(vm->globalCategory(), nullptr);
    EXPECT_EQ(vm->globalCategory(), store.grocery);
    ASSERT_EQ(vm->globalAccount(), store.cash);
    // Paid in cash: no card words on the sheet.
    GuiDriver::settle();
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Cobro a Tarjeta")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Gasto con Tarjeta")), nullptr);
    EXPECT_NE(gui.waitForText(QStringLiteral("Cargo a la Cuenta")), nullptr);
    gui.screenshot(QStringLiteral("receipt-columns-open"));

    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmTicketButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }))
        << "the sheet stayed open";
    QList<FinanceTransaction*> saved;
    for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        if (t->ticketID)
            saved.append(t);
    ASSERT_EQ(saved.size(), 3);
    for (const FinanceTransaction* t : saved) {
        EXPECT_EQ(t->account.get(), store.cash);
        EXPECT_EQ(t->category.get(), store.grocery);
        EXPECT_EQ(t->type(), TransactionType::expense);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// With one category per line, a line's category is chosen with the mouse in its menu: the menu
// closes, the line shows the choice, and the saved movement keeps it while the others keep theirs.
TEST(ReceiptReviewJourney, ALinesCategoryIsChosenInItsMenu)
{
    GuiDriver gui;
    const CashStore store = seedCash(gui);
    QTemporaryDir dir;
    TicketPreviewViewModel* vm = openColumnsReceipt(gui, dir);
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->lines().at(1).categoryId, QUuid(store.grocery->id));

    // One category per line: the switch off.
    QQuickItem* perLine = testing_support::wheelIntoReach(gui, QStringLiteral("ticketScroll"),
        [&] { return gui.waitForItem(QStringLiteral("globalCategorySwitch")); });
    ASSERT_NE(perLine, nullptr) << "the category switch cannot be clicked";
    gui.click(perLine);
    ASSERT_FALSE(vm->enableGlobalCategory());

    // The second line's menu, back up the list.
    const auto lineChip = [&]() -> QQuickItem* {
        QQuickItem* line = gui.waitForItem(QStringLiteral("ticketItem1"));
        return line ? testing_support::findItem(line, QStringLiteral("lineCategoryChip")) : nullptr;
    };
    QQuickItem* chip = testing_support::wheelIntoReach(gui, QStringLiteral("ticketScroll"), lineChip, 120);
    ASSERT_TRUE(testing_support::reachable(gui, lineChip())) << "the line's category menu cannot be clicked";
    gui.click(chip);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineCategoryChipMenu")) != nullptr; }));
    QQuickItem* option = gui.waitForItem(QStringLiteral("option_Alimentos"));
    ASSERT_TRUE(testing_support::reachable(gui, option)) << "the option is covered";
    gui.click(option);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("lineCategoryChipMenu")) == nullptr; }))
        << "the menu stayed open";
    EXPECT_EQ(vm->lines().at(1).categoryId, QUuid(store.food->id));
    EXPECT_EQ(vm->lines().at(0).categoryId, QUuid(store.grocery->id));
    ASSERT_NE(lineChip(), nullptr);
    EXPECT_EQ(lineChip()->property("title").toString(), QStringLiteral("Alimentos"));
    gui.screenshot(QStringLiteral("receipt-line-category"));

    gui.click(gui.waitForItem(QStringLiteral("confirmTicketButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }))
        << "the sheet stayed open";
    QMap<QString, const TransactionCategory*> saved;
    for (const FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        if (t->ticketID)
            saved.insert(t->title, t->category.get());
    ASSERT_EQ(saved.size(), 3);
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        EXPECT_EQ(it.value(), it.key().startsWith(QStringLiteral("Sabritas")) ? store.food : store.grocery) << it.key().toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
