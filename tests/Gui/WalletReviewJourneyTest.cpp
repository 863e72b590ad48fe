#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Calendar.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/WindowFit.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"

using testing_support::GuiDriver;

namespace {

// Every visible item under `root` with this object name, in tree order.
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            out.append(child);
        collect(child, name, out);
    }
}

class WalletReviewJourney : public ::testing::Test {
protected:
    void seed()
    {
        gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        // What the merchants' known words find: no purchase waits for a category.
        gui.store().insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
        gui.store().insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
        for (const char* merchant : { "Oxxo", "Uber" }) {
            auto* t = gui.store().insert(new FinanceTransaction(QString::fromUtf8(merchant), 0,
                Calendar::current().date(2026, 6, 14, 9).value(), TransactionType::expense));
            t->rawMerchantName = QString::fromUtf8(merchant);
            t->rawCardName = QStringLiteral("BBVA Azul");
            t->needsAccountReview = true;
            t->needsCategoryReview = true;
        }
        ASSERT_TRUE(gui.store().save());
    }
    // The app opened on the home, and the review sheet opened from its banner.
    QQuickItem* openFromBanner()
    {
        gui.open();
        gui.click(gui.waitForItem(QStringLiteral("walletBanner")));
        QQuickItem* sheet = gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet"));
        GuiDriver::settle();
        return sheet;
    }
    PendingWalletReviewsViewModel* sheetModel(QQuickItem* sheet)
    {
        return sheet ? qobject_cast<PendingWalletReviewsViewModel*>(sheet->property("viewModel").value<QObject*>()) : nullptr;
    }
    GuiDriver gui;
};

// The home banner opens the review; the amounts are typed, a zero one stops the confirmation,
// and the bar confirms both purchases, which leave the banner.
TEST_F(WalletReviewJourney, TheBannerOpensTheReviewAndTheBarConfirmsEveryPurchase)
{
    seed();
    gui.open();
    QQuickItem* banner = gui.waitForItem(QStringLiteral("walletBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->property("model").value<QObject*>()->property("count").toInt(), 2);
    gui.click(banner);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle();
    PendingWalletReviewsViewModel* vm = sheetModel(sheet);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->pendingCount(), 2);
    EXPECT_TRUE(testing_support::insideWindow(sheet));
    gui.screenshot(QStringLiteral("wallet-review-open"));

    // Both stored amounts are zero: the bar asks for an amount and writes nothing.
    QQuickItem* bar = gui.waitForItem(QStringLiteral("confirmAllButton"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, bar));
    gui.click(bar);
    EXPECT_TRUE(vm->showingZeroAmountAlert());
    EXPECT_EQ(vm->editor(), nullptr);
    gui.screenshot(QStringLiteral("wallet-review-alert"));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !vm->showingZeroAmountAlert(); }));
    gui.screenshot(QStringLiteral("wallet-review-sheet"));

    // Typed amounts in each card's field.
    const QList<FinanceTransaction*> purchases = vm->pendingTransactions();
    // The fields are looked up again after each step: the cards' list may rebuild them.
    const auto amountField = [&](int index) -> QQuickItem* {
        QList<QQuickItem*> fields;
        collect(sheet, QStringLiteral("purchaseAmountField"), fields);
        return fields.size() == 2 ? fields.at(index) : nullptr;
    };
    ASSERT_NE(amountField(0), nullptr);
    const double barTop = GuiDriver::rect(bar).top();
    for (int index = 0; index < 2; ++index) {
        QQuickItem* field = amountField(index);
        ASSERT_NE(field, nullptr);
        // The wheel brings a field under the bar up into view.
        for (int turns = 0; turns < 30 && field && GuiDriver::rect(field).bottom() > barTop - 20; ++turns) {
            gui.wheel(GuiDriver::rect(sheet).center(), -120, 80);
            field = amountField(index);
        }
        ASSERT_NE(field, nullptr);
        ASSERT_LT(GuiDriver::rect(field).bottom(), barTop);
        gui.click(field);
        gui.type(QStringLiteral("42,5"));
    }
    for (const FinanceTransaction* t : purchases)
        EXPECT_EQ(vm->draft(t->id).amountText, QStringLiteral("42,5"));

    // No account was guessed for the card: the bar writes nothing and links nothing, and each
    // card says what it lacks.
    const auto shown = [&](const QString& name) {
        QList<QQuickItem*> items;
        collect(sheet, name, items);
        return items;
    };
    for (QQuickItem* chip : shown(QStringLiteral("purchaseAccountChip")))
        EXPECT_EQ(chip->property("selectedId").toString(), QString());
    gui.click(bar);
    GuiDriver::settle();
    EXPECT_NE(gui.object(QStringLiteral("pendingWalletReviewsSheet")), nullptr);
    const QList<QQuickItem*> lacks = shown(QStringLiteral("purchaseAccountLack"));
    ASSERT_EQ(lacks.size(), 2);
    for (QQuickItem* lack : lacks)
        EXPECT_EQ(lack->property("text").toString(), QStringLiteral("Falta la cuenta"));
    EXPECT_TRUE(gui.store().fetch<WalletCardMapping>().isEmpty());
    for (const FinanceTransaction* t : purchases)
        EXPECT_TRUE(PendingWalletReviewsViewModel::isPending(*t));
    EXPECT_FALSE(gui.store().hasChanges());
    gui.screenshot(QStringLiteral("wallet-review-lacks-account"));
    // What each card lacks is drawn beside its label, not over it, and the chip's text is whole.
    EXPECT_EQ(testing_support::windowFaults(gui), QStringList());

    // The account picked from each card's menu.
    for (int index = 0; index < 2; ++index) {
        const auto chip = [&] {
            const QList<QQuickItem*> chips = shown(QStringLiteral("purchaseAccountChip"));
            return chips.size() == 2 ? chips.at(index) : nullptr;
        };
        ASSERT_NE(chip(), nullptr);
        for (int turns = 0; turns < 30 && !testing_support::reachable(gui, chip()); ++turns)
            gui.wheel(GuiDriver::rect(sheet).center(), GuiDriver::rect(chip()).top() < barTop ? 120 : -120, 80);
        gui.click(chip());
        QQuickItem* option = gui.waitForItem(QStringLiteral("option_Nómina"));
        ASSERT_NE(option, nullptr);
        gui.click(option);
        GuiDriver::settle();
    }
    EXPECT_TRUE(GuiDriver::waitFor([&] { return shown(QStringLiteral("purchaseAccountLack")).isEmpty(); }));
    gui.click(gui.waitForItem(QStringLiteral("confirmAllButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.object(QStringLiteral("pendingWalletReviewsSheet")) == nullptr; }))
        << "the sheet stays open";
    for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>()) {
        EXPECT_EQ(t->totalAmount, 42.5);
        EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*t));
        EXPECT_EQ(t->account ? t->account->name.get() : QString(), QStringLiteral("Nómina"));
    }
    // Looked up again each time: the home may have rebuilt the banner meanwhile.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("walletBanner")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A purchase booked on its account with no category (as the add-movement intent books it): the
// bar refuses it, its card says "Falta la categoría" and nothing is linked; once a category is
// picked from the card's menu the bar confirms it whole.
TEST_F(WalletReviewJourney, AConfirmationWithoutTheCategoryNamesItAndLinksNothing)
{
    FinanceAccount* cash = gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    gui.store().insert(new TransactionCategory(QStringLiteral("Vivienda"), TransactionType::expense));
    auto* t = gui.store().insert(new FinanceTransaction(QStringLiteral("Café"), 35, Calendar::current().date(2026, 6, 14, 9).value(),
        TransactionType::expense, nullptr, cash));
    t->rawMerchantName = QStringLiteral("Café");
    t->ticketStoreName = QStringLiteral("Café");
    t->needsAccountReview = false;
    t->needsCategoryReview = true;
    ASSERT_TRUE(gui.store().save());
    QQuickItem* sheet = openFromBanner();
    ASSERT_NE(sheet, nullptr);
    PendingWalletReviewsViewModel* vm = sheetModel(sheet);
    ASSERT_NE(vm, nullptr);
    const auto lackShown = [&] {
        QQuickItem* lack = gui.item(QStringLiteral("purchaseCategoryLack"));
        return lack && lack->isVisible();
    };
    EXPECT_FALSE(lackShown());
    // No card paid it: nothing offers to link one.
    EXPECT_NE(gui.object(QStringLiteral("purchaseRememberCardSwitch")), nullptr);
    EXPECT_EQ(gui.item(QStringLiteral("purchaseRememberCardSwitch")), nullptr);

    QQuickItem* bar = gui.waitForItem(QStringLiteral("confirmAllButton"));
    ASSERT_NE(bar, nullptr);
    gui.click(bar);
    GuiDriver::settle();
    EXPECT_NE(gui.object(QStringLiteral("pendingWalletReviewsSheet")), nullptr);
    ASSERT_TRUE(lackShown());
    QQuickItem* lack = gui.item(QStringLiteral("purchaseCategoryLack"));
    EXPECT_EQ(lack->property("text").toString(), QStringLiteral("Falta la categoría"));
    EXPECT_TRUE(testing_support::insideWindow(lack));
    EXPECT_TRUE(gui.store().fetch<WalletCardMapping>().isEmpty());
    EXPECT_TRUE(t->needsCategoryReview.value_or(false));
    EXPECT_FALSE(gui.store().hasChanges());
    gui.screenshot(QStringLiteral("wallet-review-lacks-category"));

    QQuickItem* chip = gui.waitForItem(QStringLiteral("purchaseCategoryChip"));
    ASSERT_NE(chip, nullptr);
    for (int turns = 0; turns < 30 && !testing_support::reachable(gui, chip); ++turns)
        gui.wheel(GuiDriver::rect(sheet).center(), -120, 80);
    gui.click(chip);
    QQuickItem* option = gui.waitForItem(QStringLiteral("option_Vivienda"));
    ASSERT_NE(option, nullptr);
    gui.click(option);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !lackShown(); }));
    gui.click(gui.waitForItem(QStringLiteral("confirmAllButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.object(QStringLiteral("pendingWalletReviewsSheet")) == nullptr; }))
        << "the sheet stays open";
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*t));
    EXPECT_EQ(t->category ? t->category->name.get() : QString(), QStringLiteral("Vivienda"));
    EXPECT_TRUE(gui.store().fetch<WalletCardMapping>().isEmpty()) << "no card, no link";
    EXPECT_EQ(t->account.get(), cash);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The movement editor opened on one purchase: a changed title is not dropped without asking,
// and "Descartar cambios" leaves the purchase as it was, still waiting.
TEST_F(WalletReviewJourney, ThePurchasesEditorAsksBeforeDroppingAnEdit)
{
    seed();
    QQuickItem* sheet = openFromBanner();
    ASSERT_NE(sheet, nullptr);
    PendingWalletReviewsViewModel* vm = sheetModel(sheet);
    ASSERT_NE(vm, nullptr);
    const auto editButton = [&]() -> QQuickItem* {
        QList<QQuickItem*> edits;
        collect(sheet, QStringLiteral("editPurchaseButton"), edits);
        return edits.isEmpty() ? nullptr : edits.first();
    };
    ASSERT_NE(editButton(), nullptr);
    // The wheel brings the button out from under the confirm bar.
    for (int turns = 0; turns < 30 && !testing_support::reachable(gui, editButton()); ++turns)
        gui.wheel(GuiDriver::rect(sheet).center(), -120, 80);
    ASSERT_TRUE(testing_support::reachable(gui, editButton()));
    gui.click(editButton());
    const auto editorOpen = [&] { return vm->editor() != nullptr; };
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, editorOpen);
    EXPECT_EQ(vm->pendingCount(), 2);
    for (const FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
        EXPECT_TRUE(t->title.get() == QStringLiteral("Oxxo") || t->title.get() == QStringLiteral("Uber")) << t->title.get().toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// "OpenPendingWalletReviews" opens the same sheet; "Descartar todos" asks, then deletes both.
TEST_F(WalletReviewJourney, TheNoticeOpensTheSheetAndDiscardAllEmptiesIt)
{
    seed();
    gui.open();
    gui.messageBoard().post(QStringLiteral("OpenPendingWalletReviews"));
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle();
    PendingWalletReviewsViewModel* vm = sheetModel(sheet);
    ASSERT_NE(vm, nullptr);
    gui.click(gui.waitForItem(QStringLiteral("discardAllButton")));
    EXPECT_TRUE(vm->showingDiscardAllAlert());
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("discardAllAlertDestructive"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.object(QStringLiteral("pendingWalletReviewsSheet")) == nullptr; }));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

} // namespace
