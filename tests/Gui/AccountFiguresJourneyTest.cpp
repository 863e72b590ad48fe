#include <gtest/gtest.h>

#include <QQuickItem>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Support/QmlTesting.h"

using testing_support::GuiDriver;

namespace {

// The account detail on top of the settings stack.
QObject* openDetailFromRow(GuiDriver& gui, const FinanceAccount* account)
{
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(account->id));
    if (!row)
        return nullptr;
    // The push that showed the list has finished before the row takes a click.
    GuiDriver::settle(1200);
    // Looked up again: the list may have rebuilt the row meanwhile.
    row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(account->id));
    if (!row)
        return nullptr;
    gui.click(row);
    QQuickItem* view = gui.waitForItem(QStringLiteral("accountDetailView"), 6000);
    EXPECT_NE(view, nullptr) << "no account detail after the row's click";
    const QString id = Text::uuidString(account->id);
    GuiDriver::waitFor([view, id] { return view && view->property("accountId").toString() == id; });
    return view ? view->property("vm").value<QObject*>() : nullptr;
}

} // namespace

// From the home to the accounts list and into two accounts: the balance reads the same on
// the home's card, the list's row and the detail, and the card lists its instalment purchase.
TEST(AccountFiguresJourney, BalanceReadsTheSameEverywhereAndTheCardListsItsPurchase)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1797703200.0));
    LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    ModelContext& store = gui.store();
    const Calendar cal = Calendar::current();
    const auto day = [&cal](int d, int h = 12) { return *cal.date(2026, 12, d, h, 0, 0); };
    auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    auto* tarjeta = store.insert(new FinanceAccount(
        { .name = QStringLiteral("Tarjeta Oro"), .type = AccountType::credit, .creditLimit = 50000, .statementDay = 5, .paymentDay = 25 }));
    store.insert(new FinanceTransaction(QStringLiteral("Súper"), 300, day(10), TransactionType::expense, nullptr, banco));
    // Due today and waiting for confirmation: only the projection counts it.
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000, .date = day(19, 0),
        .type = TransactionType::expense, .account = banco, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly,
        .requiresManualConfirmation = true }));
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Despensa anual"), .totalAmount = 6000, .date = day(8),
        .type = TransactionType::expense, .account = tarjeta, .installments = 6 }));
    FinanceManager::shared().recordCardPayment(tarjeta, 500, day(18), banco, store);
    ASSERT_TRUE(store.save());
    gui.open();

    ASSERT_TRUE(GuiDriver::waitFor([&] { return !testing_support::homeAccountFace(gui, banco->name).isEmpty(); }));
    const QVariantMap home = testing_support::homeAccountFace(gui, banco->name);
    EXPECT_EQ(home.value(QStringLiteral("heroLabel")).toString(), QStringLiteral("Balance Actual"));
    const QString homeFigure = testing_support::figureDigits(home.value(QStringLiteral("heroAmountText")).toString());
    EXPECT_EQ(homeFigure, QStringLiteral("920000"));
    gui.screenshot(QStringLiteral("account-figures-home"));

    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* accountsRow = gui.waitForItem(QStringLiteral("accountsRow"));
    ASSERT_NE(accountsRow, nullptr);
    gui.click(accountsRow);
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(banco->id));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, row));
    auto* rowAmount = row->findChild<QQuickItem*>(QStringLiteral("accountAmount"));
    ASSERT_NE(rowAmount, nullptr);
    EXPECT_EQ(testing_support::figureDigits(rowAmount->property("text").toString()), homeFigure);
    gui.screenshot(QStringLiteral("account-figures-list"));

    QObject* detail = openDetailFromRow(gui, banco);
    ASSERT_NE(detail, nullptr);
    const QVariantMap state = detail->property("stateCard").toMap();
    EXPECT_EQ(state.value(QStringLiteral("heading")).toString(), QStringLiteral("Saldo Actual"));
    EXPECT_EQ(testing_support::figureDigits(state.value(QStringLiteral("figureText")).toString()), homeFigure);
    ASSERT_NE(gui.waitForText(QStringLiteral("Saldo Actual")), nullptr);
    ASSERT_NE(gui.waitForText(QStringLiteral("Salidas de dinero")), nullptr);
    gui.screenshot(QStringLiteral("account-figures-detail"));

    GuiDriver::settle(1200);
    gui.click(gui.waitForItem(QStringLiteral("accountDetailBack")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("accountDetailView")) == nullptr; }, 4000));
    QObject* card = openDetailFromRow(gui, tarjeta);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("stateCard").toMap().value(QStringLiteral("heading")).toString(), QStringLiteral("Deuda Actual"));
    QQuickItem* purchase = gui.waitForText(QStringLiteral("Despensa anual"));
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(purchase));
    EXPECT_EQ(testing_support::figureDigits(card->property("expenseText").toString()), QStringLiteral("600000"));
    gui.screenshot(QStringLiteral("account-figures-card"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A movement editor opened from an account's detail keeps what was typed: Esc or a tap beside
// the sheet asks first, Esc on the question keeps the draft, and "Descartar cambios" drops it.
TEST(AccountFiguresJourney, TheDetailsEditorAsksBeforeDroppingADraft)
{
    LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    auto* banco = gui.store().insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("accountsRow")));
    QObject* detail = openDetailFromRow(gui, banco);
    ASSERT_NE(detail, nullptr);
    const auto editorOpen = [&] { return detail->property("editor").value<QObject*>() != nullptr; };
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    // The detail's own "+" (other screens of the stack have one too), once its push is over.
    GuiDriver::settle(1200);
    const auto addButton = [&] {
        QQuickItem* view = gui.waitForItem(QStringLiteral("accountDetailView"));
        return view ? testing_support::findItem(view, QStringLiteral("addButton")) : nullptr;
    };

    // With nothing typed, Esc closes the editor at once.
    gui.click(addButton());
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); }));
    EXPECT_FALSE(asking());

    gui.click(addButton());
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Cafe"));
    testing_support::expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, QStringLiteral("Cafe"));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
