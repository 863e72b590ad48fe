/*
 * Loads the review sheet's QML over its view model and checks what a person sees and what the
 * buttons do. A test saves its purchases, builds the view model, hands it the engine and calls
 * show(), which loads the sheet into a window and captures it. Taps then run from a QML button to
 * the view model, and the outcome is read from its flags and from dataChanges. The last test also
 * takes in the banner's text and compares the wording in two languages.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Language/LocalizationManager.h"
#include "Platform/Text.h"
#include "Views/Review/PendingWalletReviews/PendingWalletBannerModel.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Holds the loaded sheet for the length of a test, with helpers to show it and to tap an item by
// name.
class WalletReviewSheet : public ReviewFixture {
protected:
    // The sheet loaded without warnings and shown in `window`, captured as `name`.
    QQuickItem* show(PendingWalletReviewsViewModel& vm, QQuickWindow& window, const QString& name)
    {
        // Emplacing into the optional destroys the sheet loaded before, so an item returned by an
        // earlier show() must not be used after the next one.
        loaded.emplace(testing_support::loadQml(QStringLiteral("Review/PendingWalletReviewsSheet.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } }));
        EXPECT_QML_LOADS_CLEANLY(*loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded->object.get());
        // A root that is no QQuickItem fails the expectation before any capture is tried, and the
        // caller gets nullptr.
        EXPECT_TRUE(item && testing_support::showAndCapture(window, item, name));
        return item;
    }
    // A member because show() returns a pointer into this result; held locally, the sheet would be
    // gone when show() returned.
    std::optional<testing_support::QmlLoadResult> loaded;
    // Taps the centre of a visible item. The name is added to the failure text, since an ASSERT
    // here ends the helper and not the test.
    void tap(QQuickWindow& window, QQuickItem* root, const QString& name)
    {
        QQuickItem* target = testing_support::findItem(root, name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

TEST_F(WalletReviewSheet, LoadsTwoPurchasesAndTheBarConfirmsThem)
{
    category(QStringLiteral("Comida"));
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AccountType::debit);
    // Both purchases wait for an account. The category flag is left unset, so picking an account
    // is enough to complete them.
    for (const char* merchant : { "Oxxo", "Uber" }) {
        auto* t = add(new FinanceTransaction(QString::fromUtf8(merchant), 25, on(2026, 6, 2), TransactionType::expense));
        t->rawMerchantName = QString::fromUtf8(merchant);
        t->rawCardName = QStringLiteral("BBVA Azul");
        t->needsAccountReview = true;
    }
    saveSetup();
    PendingWalletReviewsViewModel vm(context());
    ServicesLookup::hand(vm, engine);
    QQuickWindow window;
    QQuickItem* item = show(vm, window, QStringLiteral("pending-wallet-reviews"));
    ASSERT_NE(item, nullptr);
    // Coming on screen filled the drafts.
    EXPECT_EQ(vm.draft(vm.pendingTransactions().first()->id).amountText, QStringLiteral("25.00"));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("discardAllButton"))->isVisible());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("pendingWalletEmptyState"))->isVisible());

    // No account is guessed: the bar confirms once each card has one.
    tap(window, item, QStringLiteral("confirmAllButton"));
    EXPECT_FALSE(vm.isDismissed());
    // The refused tap wrote nothing, not even for one of the two.
    EXPECT_EQ(dataChanges, 0);
    // The ids go in as text, as the sheet passes them; the choices land in the drafts, and the
    // purchases stay pending until the second tap.
    for (const FinanceTransaction* t : vm.pendingTransactions())
        vm.chooseAccount(Text::uuidString(t->id), Text::uuidString(bbva->id));
    tap(window, item, QStringLiteral("confirmAllButton"));
    EXPECT_TRUE(vm.isDismissed());
    // Two purchases, one change: the bar confirms them together.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(vm.pendingCount(), 0);
}

// With nothing waiting, the confirm bar is hidden and the empty state's own button closes the
// sheet.
TEST_F(WalletReviewSheet, TheEmptyStateLoadsAndContinueCloses)
{
    saveSetup();
    PendingWalletReviewsViewModel vm(context());
    ServicesLookup::hand(vm, engine);
    QQuickWindow window;
    QQuickItem* item = show(vm, window, QStringLiteral("pending-wallet-empty"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("confirmAllBar"))->isVisible());
    tap(window, item, QStringLiteral("emptyStateContinue"));
    EXPECT_TRUE(vm.isDismissed());
}

// There is no phone wallet here: the banner, the sheet and its empty state speak of the purchases
// the shortcut captured, in either language.
TEST_F(WalletReviewSheet, ItsTextsNameTheShortcutsCaptureNotAPhoneWallet)
{
    auto* t = add(new FinanceTransaction(QStringLiteral("Oxxo"), 25, on(2026, 6, 2), TransactionType::expense));
    t->rawMerchantName = QStringLiteral("Oxxo");
    t->rawCardName = QStringLiteral("BBVA Azul");
    t->needsAccountReview = true;
    saveSetup();
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        SCOPED_TRACE(language == AppLanguage::Spanish ? "Spanish" : "English");
        appLanguage.setLanguage(language);
        PendingWalletBannerModel banner(context());
        // Starts with the banner's count text; the texts of the filled and the empty sheet are
        // added before the shared check at the end.
        QStringList texts { banner.countText() };
        {
            // The view model and the window live in this block alone, so the empty sheet below
            // starts with new ones.
            PendingWalletReviewsViewModel vm(context());
            ServicesLookup::hand(vm, engine);
            QQuickWindow window;
            ASSERT_NE(show(vm, window, QStringLiteral("pending-wallet-texts")), nullptr);
            texts += testing_support::textsBelow(window.contentItem());
            // Shows that the sheet's explanation was among the texts read, so the check for the
            // forbidden word covers it.
            EXPECT_TRUE(texts.contains(loc("Asigna la categoría y cuenta de tus compras capturadas con el atajo. ${applicationName} aprenderá tus reglas para futuros pagos.")));
        }
        // Clearing the purchase's one flag empties the sheet without deleting anything.
        t->needsAccountReview = false;
        saveSetup();
        {
            PendingWalletReviewsViewModel vm(context());
            ServicesLookup::hand(vm, engine);
            QQuickWindow window;
            ASSERT_NE(show(vm, window, QStringLiteral("pending-wallet-texts-empty")), nullptr);
            const QStringList empty = testing_support::textsBelow(window.contentItem());
            EXPECT_TRUE(empty.contains(loc("No tienes compras del atajo pendientes de clasificar."))) << empty.join(u'|').toStdString();
            texts += empty;
        }
        // Put back so that the next language again starts with one waiting purchase.
        t->needsAccountReview = true;
        saveSetup();
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("Wallet"), Qt::CaseInsensitive)) << text.toStdString();
    }
}

} // namespace
