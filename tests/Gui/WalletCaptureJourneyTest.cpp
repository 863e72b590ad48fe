#include <functional>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Views/Review/LinkedCardsSettings/LinkedCardsSettingsViewModel.h"
#include "Views/Review/PendingWalletReviews/PendingPurchasesModel.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"
#include "Views/Shell/CofreloApp.h"

using testing_support::GuiDriver;

namespace {

// The Wallet trigger as a person's phone fires it: the real intent host, in its own process,
// on the app's data folder, handing its notices to the running window.
class WalletCaptureJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&app, &SingleInstance::argumentsReceived, &gui.app(), &CofreloApp::handleArguments);
        ASSERT_TRUE(app.listen());
    }

    void capture(const QString& amount, const QString& merchant, const QString& card)
    {
        QProcess process;
        QProcessEnvironment env = testing_support::childEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/no-bus"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(COFRELO_SHORTCUTS_BINARY),
            { QStringLiteral("run"), QStringLiteral("RegistrarGastoInteligenteIntent"), QStringLiteral("amount=") + amount,
                QStringLiteral("merchant=") + merchant, QStringLiteral("cardName=") + card });
        process.closeWriteChannel();
        // The window answers the host's hand-offs while it waits.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        GuiDriver::settle();
    }

    PendingWalletReviewsViewModel* sheetModel(QQuickItem* sheet)
    {
        return sheet ? qobject_cast<PendingWalletReviewsViewModel*>(sheet->property("viewModel").value<QObject*>()) : nullptr;
    }

    QList<FinanceTransaction*> capturesOf(const QString& card)
    {
        QList<FinanceTransaction*> out;
        for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
            if (t->rawCardName == card)
                out.append(t);
        return out;
    }

    GuiDriver gui;
    SingleInstance app { SingleInstance::defaultServerName() };
};

// A purchase from a card the app has never seen reaches the review with its amount and merchant;
// confirmed into an account with the link kept, the card shows as linked (and the merchant is no
// card), and the card's next purchase lands in that account without a review.
TEST_F(WalletCaptureJourney, AnUnknownCardIsReviewedLinkedAndRemembered)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    auto* payroll = gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    gui.store().insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    auto* transport = gui.store().insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
    ASSERT_TRUE(gui.store().save());
    gui.open();

    capture(QStringLiteral("640"), QStringLiteral("Gasolinera Pemex"), QStringLiteral("BBVA Azul"));
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet"), 20000);
    ASSERT_NE(sheet, nullptr) << "the review did not open";
    GuiDriver::settle();
    PendingWalletReviewsViewModel* vm = sheetModel(sheet);
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return vm->pendingCount() == 1; }));
    QQuickItem* amount = gui.waitForItem(QStringLiteral("purchaseAmountField"));
    QQuickItem* title = gui.waitForItem(QStringLiteral("purchaseTitleField"));
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return amount->property("text").toString() == QStringLiteral("640.00"); }))
        << amount->property("text").toString().toStdString();
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Gasolinera Pemex"));
    const QVariantMap card = vm->purchasesModel()->index(0, 0).data(PendingPurchasesModel::CardRole).toMap();
    EXPECT_EQ(card.value(QStringLiteral("cardName")).toString(), QStringLiteral("BBVA Azul"));
    gui.screenshot(QStringLiteral("wallet-capture-review"));

    // Another unknown card's purchase arrives while the review is open: its card shows its
    // amount and merchant too.
    capture(QStringLiteral("99.5"), QStringLiteral("Farmacia Guadalajara"), QStringLiteral("Nu Morada"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return vm->pendingCount() == 2; }));
    bool shown = false;
    for (int row = 0; row < vm->purchasesModel()->rowCount(); ++row) {
        const QVariantMap other = vm->purchasesModel()->index(row, 0).data(PendingPurchasesModel::CardRole).toMap();
        if (other.value(QStringLiteral("cardName")).toString() != QStringLiteral("Nu Morada"))
            continue;
        shown = true;
        EXPECT_EQ(other.value(QStringLiteral("amountText")).toString(), QStringLiteral("99.50"));
        EXPECT_EQ(other.value(QStringLiteral("title")).toString(), QStringLiteral("Farmacia Guadalajara"));
    }
    EXPECT_TRUE(shown) << "the second purchase is not on the sheet";
    // The list makes the new card's fields when it next lays out.
    QStringList texts;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->isVisible() && child->objectName() == QStringLiteral("purchaseAmountField"))
                texts << child->property("text").toString();
            collect(child);
        }
    };
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        texts.clear();
        collect(sheet);
        return texts.contains(QStringLiteral("99.50"));
    })) << texts.join(QLatin1Char(' ')).toStdString();
    // Discarded, so that the card of this journey is the only one left.
    FinanceTransaction* second = capturesOf(QStringLiteral("Nu Morada")).value(0);
    ASSERT_NE(second, nullptr);
    vm->askDiscard(second->id.toString(QUuid::WithoutBraces).toUpper());
    ASSERT_TRUE(vm->discardAsked());
    for (WalletCardMapping* m : gui.store().fetch<WalletCardMapping>())
        if (m->rawCardName == QStringLiteral("Nu Morada"))
            gui.store().remove(m);
    ASSERT_TRUE(gui.store().save());
    GuiDriver::settle();

    // The fuel merchant is a known word: its category is guessed. The account is picked with
    // the mouse from the chip's menu.
    QQuickItem* accountChip = gui.waitForItem(QStringLiteral("purchaseAccountChip"));
    ASSERT_NE(accountChip, nullptr);
    // The unknown card proposes no account.
    EXPECT_EQ(accountChip->property("selectedId").toString(), QString());
    gui.click(accountChip);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("purchaseAccountChipMenu")) != nullptr; }));
    QQuickItem* option = gui.waitForItem(QStringLiteral("option_Nómina"));
    ASSERT_NE(option, nullptr);
    gui.click(option);
    GuiDriver::settle();
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmPurchaseButton"));
    ASSERT_NE(confirm, nullptr);
    // Looked up again after each turn: the cards' list may rebuild it.
    for (int turns = 0; turns < 20 && confirm && !testing_support::reachable(gui, confirm); ++turns) {
        gui.wheel(GuiDriver::rect(sheet).center(), -120, 80);
        confirm = gui.waitForItem(QStringLiteral("confirmPurchaseButton"));
    }
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("pendingWalletReviewsSheet")) == nullptr; }))
        << "the sheet stayed open";

    QList<FinanceTransaction*> first = capturesOf(QStringLiteral("BBVA Azul"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]->totalAmount, 640);
    EXPECT_EQ(first[0]->account.get(), payroll);
    EXPECT_EQ(first[0]->category.get(), transport);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*first[0]));

    // "Wallet y Atajos": the card is linked to the account; the merchant is not a card.
    LinkedCardsSettingsViewModel settings(gui.store());
    const QVariantList rows = settings.mappingRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("BBVA Azul"));
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("linked")).toBool());
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("accountName")).toString(), QStringLiteral("Nómina"));

    // The card's next purchase goes straight to the account.
    capture(QStringLiteral("300"), QStringLiteral("Gasolinera Pemex"), QStringLiteral("BBVA Azul"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return capturesOf(QStringLiteral("BBVA Azul")).size() == 2; }));
    FinanceTransaction* next = nullptr;
    for (FinanceTransaction* t : capturesOf(QStringLiteral("BBVA Azul")))
        if (t != first[0])
            next = t;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->totalAmount, 300);
    EXPECT_EQ(next->account.get(), payroll);
    EXPECT_EQ(next->category.get(), transport);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*next));
    GuiDriver::settle(500);
    EXPECT_EQ(gui.item(QStringLiteral("pendingWalletReviewsSheet")), nullptr) << "a known card opened the review";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

} // namespace
