/*
 * Drives the app's real window through two journeys over Apple-like wallet cards: linking a card
 * by hand in the settings, and confirming one captured purchase. Both tests begin with the
 * fixture's seed(), which saves its records before the window opens, so the screens start from a
 * stored state. Input goes through GuiDriver by item name, while results are read from the page's
 * view model or straight from the store. Sheets move and lists can be rebuilt, so the steps wait
 * for a state before acting on it, and each test ends by requiring that the run left no warnings.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Review/LinkedCardsSettings/LinkedCardsSettingsViewModel.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"

using testing_support::GuiDriver;

namespace {

class WalletSettingsJourney : public ::testing::Test {
protected:
    void seed()
    {
        // The pointer is kept because the mapping below links to this account. "Amex" gets no
        // mapping, which leaves it free for the first test to link.
        auto* bbva = gui.store().insert(new FinanceAccount(QStringLiteral("BBVA"), AccountType::debit));
        gui.store().insert(new FinanceAccount(QStringLiteral("Amex"), AccountType::credit));
        gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        // One mapping exists from the start, so the first test counts from 1 to 2 and the second
        // must find its new card beside this one.
        gui.store().insert(new WalletCardMapping(QStringLiteral("BBVA Azul"), bbva, Calendar::current().date(2026, 6, 1).value()));
        ASSERT_TRUE(gui.store().save());
    }
    GuiDriver gui;
};

// The settings tab's row opens the page; "plus" adds a card typed and linked in its sheet,
// the rules segment shows its empty row, and Escape leaves the page.
TEST_F(WalletSettingsJourney, TheSettingsRowOpensThePageAndACardIsAdded)
{
    seed();
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = gui.waitForItem(QStringLiteral("walletSettingsRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, row));
    gui.click(row);
    QQuickItem* page = gui.waitForItem(QStringLiteral("linkedCardsSettingsView"));
    ASSERT_NE(page, nullptr);
    GuiDriver::settle(400);
    // The page hands out its view model as a plain QObject, so the cast gives null if the property
    // is missing or holds another type.
    auto* vm = qobject_cast<LinkedCardsSettingsViewModel*>(page->property("viewModel").value<QObject*>());
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->mappingRows().size(), 1);
    gui.screenshot(QStringLiteral("wallet-settings-cards"));

    QQuickItem* plus = gui.waitForItem(QStringLiteral("linkedCardsAddButton"));
    ASSERT_TRUE(testing_support::reachable(gui, plus));
    gui.click(plus);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("addCardSheet"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle(400);
    // Searched inside the sheet rather than the whole window, so a field of the same name
    // elsewhere cannot be picked up.
    QQuickItem* field = testing_support::findItem(sheet, QStringLiteral("sheetNameField"));
    ASSERT_NE(field, nullptr);
    gui.click(field);
    gui.type(QStringLiteral("Mi Amex"));
    gui.click(testing_support::findItem(sheet, QStringLiteral("sheetChoiceButton")));
    // The menu is a popup that opens after the click, so its choices are looked for only once it
    // is open.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("sheetChoiceMenu")) != nullptr; }));
    gui.click(gui.waitForItem(QStringLiteral("choice_Amex")));
    gui.screenshot(QStringLiteral("wallet-settings-add-card"));
    gui.click(testing_support::findItem(sheet, QStringLiteral("sheetSaveButton")));
    // Saving closes the sheet through the view model's flag. Waiting for that flag keeps the row
    // count below from being read before the save has been handled.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !vm->showingAddCardSheet(); }));
    ASSERT_EQ(vm->mappingRows().size(), 2);
    // The new card is expected at the head of the list, ahead of the seeded "BBVA Azul".
    const QVariantMap added = vm->mappingRows().first().toMap();
    EXPECT_EQ(added.value(QStringLiteral("title")).toString(), QStringLiteral("Mi Amex"));
    EXPECT_EQ(added.value(QStringLiteral("accountName")).toString(), QStringLiteral("Amex"));

    gui.click(gui.waitForItem(QStringLiteral("segmentRules")));
    QQuickItem* empty = gui.waitForItem(QStringLiteral("rulesEmptyRow"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, empty));
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("wallet-settings-rules"));

    gui.key(Qt::Key_Escape);
    // item() is compared with null here because the page has to be gone, not merely covered; the
    // settings row must then be there again.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("linkedCardsSettingsView")) == nullptr; }));
    EXPECT_NE(gui.waitForItem(QStringLiteral("walletSettingsRow")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A captured purchase of an unknown card waits on the review sheet: its card takes a typed
// amount and "Confirmar y Guardar" files it, learns the card and closes the sheet.
TEST_F(WalletSettingsJourney, TheCardConfirmsOnePurchase)
{
    seed();
    // Stored with amount 0, so the amount has to come from the field on the review card. The two
    // review flags set below leave the account and the category open as well.
    auto* t = gui.store().insert(new FinanceTransaction(QStringLiteral("Oxxo"), 0, Calendar::current().date(2026, 6, 14, 9).value(),
        TransactionType::expense));
    t->rawMerchantName = QStringLiteral("Oxxo");
    t->rawCardName = QStringLiteral("Visa Nueva");
    t->needsAccountReview = true;
    t->needsCategoryReview = true;
    // A category the merchant's known word finds.
    gui.store().insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
    // The purchase and the extra category are saved before open(), so the home screen can show its
    // banner from the first load.
    ASSERT_TRUE(gui.store().save());
    gui.open();
    QQuickItem* banner = gui.waitForItem(QStringLiteral("walletBanner"));
    ASSERT_NE(banner, nullptr);
    gui.click(banner);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle();
    auto* vm = qobject_cast<PendingWalletReviewsViewModel*>(sheet->property("viewModel").value<QObject*>());
    ASSERT_NE(vm, nullptr);
    QQuickItem* amount = gui.waitForItem(QStringLiteral("purchaseAmountField"));
    ASSERT_NE(amount, nullptr);
    gui.click(amount);
    // Typed with a decimal comma; the stored amount is compared with 42.5 at the end. Tab then
    // moves the focus out of the field.
    gui.type(QStringLiteral("42,5"));
    gui.key(Qt::Key_Tab);
    // The unknown card's account is the person's choice: none is proposed.
    QQuickItem* chip = gui.waitForItem(QStringLiteral("purchaseAccountChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->property("selectedId").toString(), QString());
    // Turns the wheel over the sheet at most ten times, stopping as soon as the chip can be
    // clicked. The chip is fetched again after each turn, and a null result ends the loop before
    // reachable() is asked.
    for (int i = 0; i < 10 && chip && !testing_support::reachable(gui, chip); ++i) {
        gui.wheel(GuiDriver::rect(sheet).center(), -120, 50);
        GuiDriver::settle(100);
        chip = gui.waitForItem(QStringLiteral("purchaseAccountChip"));
    }
    ASSERT_TRUE(testing_support::reachable(gui, chip));
    gui.click(chip);
    QQuickItem* option = gui.waitForItem(QStringLiteral("option_BBVA"));
    ASSERT_NE(option, nullptr);
    gui.click(option);
    GuiDriver::settle();
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmPurchaseButton"));
    ASSERT_NE(confirm, nullptr);
    // Looked up again after each turn: the cards' list may rebuild it.
    for (int i = 0; i < 10 && confirm && !testing_support::reachable(gui, confirm); ++i) {
        gui.wheel(GuiDriver::rect(sheet).center(), -120, 50);
        GuiDriver::settle(100);
        confirm = gui.waitForItem(QStringLiteral("confirmPurchaseButton"));
    }
    GuiDriver::settle();
    // Fetched once more after the settling, since the pointer from the loop may belong to a card
    // the list has replaced.
    confirm = gui.waitForItem(QStringLiteral("confirmPurchaseButton"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(testing_support::reachable(gui, confirm));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, confirm));
    gui.screenshot(QStringLiteral("wallet-card-before-confirm"));
    gui.click(confirm);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("pendingWalletReviewsSheet")) == nullptr; }))
        << "the last purchase did not close the sheet";
    // Read back from the store by id, so the checks below see the record the store holds and not
    // just what the sheet displayed.
    FinanceTransaction* stored = gui.store().fetchById<FinanceTransaction>(t->id);
    ASSERT_NE(stored, nullptr);
    // An exact comparison works because 42.5 has an exact binary form.
    EXPECT_EQ(stored->totalAmount, 42.5);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*stored));
    ASSERT_NE(stored->account.get(), nullptr);
    EXPECT_EQ(stored->account->name.get(), QStringLiteral("BBVA"));
    // Collects the names of the linked cards. The seeded "BBVA Azul" is among them too, hence the
    // test for containment and not for a full list.
    QStringList links;
    for (const WalletCardMapping* m : gui.store().fetch<WalletCardMapping>())
        links << m->rawCardName;
    EXPECT_TRUE(links.contains(QStringLiteral("Visa Nueva")));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

} // namespace
