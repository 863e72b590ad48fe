/*
 * Checks what a tap, a menu choice or a deletion on a row of the movement list does, from the list
 * controller through the view model to the store. The fixture adds accounts, a series with a
 * payment, an instalment purchase and a receipt to the dashboard's store, saves, shows the screen
 * and borrows its view model and list actions. Two short codes, opened() for the tap targets and
 * flags() for the delete dialogs, let one comparison show what was set and that the rest stayed
 * clear. The checks of drag times and dates need a clock that stands still. The last test draws
 * the rows in a window and opens a menu there.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include "App/AppServices.h"
#include "Engine/Cards/CardStatement.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "App/AppServices.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace Rows = MovementRowPresenter;
using Rows::MenuAction;

namespace {

// The home screen over a store with a credit card, a variable expense, a fixed series with one
// confirmed payment (and its cashback), an instalment purchase and a receipt of two lines.
class MovementRowActionsTest : public FinanceDashboardFixture {
protected:
    // The base fixture supplies rent, lunch, food, cash and debit, so it has to run first. The
    // save comes before showWith(), and screen and actions are taken after it, because they belong
    // to the screen being shown.
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->paymentDay = 20;
        // One expense has a category and an account, the other has neither. The prefill test uses
        // the pair to tell an expense's own account from the one the carousel shows.
        light = add(new VariableRecurringExpense(QStringLiteral("Luz"), 300, TransactionType::expense, food, cash));
        bare = add(new VariableRecurringExpense(QStringLiteral("Agua"), 100));
        // Created before the payment, which stores its id. Undoing the payment follows that link:
        // payment and cashback go, while the series named as the payment's parent stays.
        cashback = add(new FinanceTransaction(QStringLiteral("Cashback"), 5, at(2026, 6, 3), TransactionType::income, nullptr, debit));
        paid = add(new FinanceTransaction(QStringLiteral("Renta"), 500, at(2026, 6, 3), TransactionType::expense, nullptr, debit));
        paid->parentTransactionID = rent->id;
        paid->isConfirmedOccurrence = true;
        paid->linkedCashbackTransactionId = cashback->id;
        // Twelve instalments from 1 May put the second one on 1 June, the occurrence that the menu
        // and undo tests build by hand.
        phone = add(new FinanceTransaction(QStringLiteral("Teléfono"), 1200, at(2026, 5, 1), TransactionType::expense, nullptr, debit));
        phone->installments = 12;
        receipt = QUuid::createUuid();
        for (const char* title : { "Leche", "Pan" }) {
            auto* item = add(new FinanceTransaction(QString::fromUtf8(title), 30, at(2026, 6, 12), TransactionType::expense, food, debit));
            item->ticketID = receipt;
            item->ticketStoreName = QStringLiteral("Soriana");
        }
        ASSERT_TRUE(context().save());
        showWith(list);
        screen = vm.get();
        actions = list.actions();
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }

    // Amount and date are fixed at 300 and 25 June, and the prefill test expects exactly these in
    // the editor. The title is replaced because its suffix is what the cases vary.
    VirtualTransaction estimate(VariableRecurringExpense* expense, const QString& title)
    {
        VirtualTransaction v(expense, 300, at(2026, 6, 25));
        v.title = title;
        return v;
    }
    VirtualTransaction statement(const QString& id, FinanceAccount* mock, FinanceTransaction* record = nullptr)
    {
        // An occurrence has to be built from a transaction, so a local one serves when there is no
        // record. Its address must not outlive this function, which is why originalTransaction is
        // set to record, null or not, right after.
        FinanceTransaction scratch(QStringLiteral("Pago Oro"), 900, at(2026, 6, 20), TransactionType::transfer);
        VirtualTransaction v(record ? record : &scratch, at(2026, 6, 20), std::nullopt, true);
        v.originalTransaction = record;
        v.id = id;
        v.amount = 900;
        v.type = TransactionType::transfer;
        v.mockDestinationAccount = mock;
        return v;
    }
    // Which of the three tap targets are set.
    QString opened() const
    {
        // One letter for each target: B for the card breakdown, D for the occurrence detail, C for
        // the editor, and a dash where nothing is set. An exact match such as -D- therefore also
        // proves that the other two stayed closed.
        return QString::fromLatin1(screen->details()->selectedTDCPaymentBreakdown() ? "B" : "-")
            + (screen->details()->selectedVirtualTransactionForDetail() ? "D" : "-") + (screen->presentation()->transactionConfig() ? "C" : "-");
    }
    // The targets live in two parts of the screen, so each is cleared through its owner. Without
    // this, a target left by one tap would show up in the code read after the next.
    void clearTargets()
    {
        screen->details()->closePaymentBreakdown();
        screen->details()->closeOccurrenceDetail();
        screen->presentation()->setTransactionConfig(std::nullopt);
        settle();
    }
    QString flags() const
    {
        return QString::fromLatin1(actions->showingDeleteConfirmation() ? "D" : "-") + (actions->showingFixedOptions() ? "F" : "-")
            + (actions->showingInstallmentOptions() ? "I" : "-");
    }
    int rowTitled(const QString& title) const
    {
        const MovementListModel& model = *list.model();
        // A day header answers the title role as well, so headers are passed over. The result is a
        // movement or receipt row, or -1 when no such row has the title.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row), MovementListModel::TitleRole).toString() == title
                && model.kindAt(row) != MovementListModel::RowKind::header)
                return row;
        return -1;
    }
    static QList<MenuAction> actionsOf(const VirtualTransaction& v)
    {
        QList<MenuAction> out;
        for (const Rows::MenuEntry& e : Rows::menuFor(v))
            out.append(e.action);
        return out;
    }

    MovementListController list;
    // Borrowed from vm, as actions is from list. Once a test resets vm this points to a destroyed
    // object and must not be used.
    FinanceDashboardViewModel* screen = nullptr;
    MovementListActions* actions = nullptr;
    FinanceAccount* card = nullptr;
    VariableRecurringExpense* light = nullptr;
    VariableRecurringExpense* bare = nullptr;
    FinanceTransaction* cashback = nullptr;
    FinanceTransaction* paid = nullptr;
    FinanceTransaction* phone = nullptr;
    QUuid receipt;
};

// Visible items of that name in the visual tree.
int countVisible(QQuickItem* item, const QString& name)
{
    // isVisible() is false for an item inside a hidden parent, so items in hidden branches are not
    // counted. The starting item counts too if it has the name.
    int n = item->objectName() == name && item->isVisible() ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        n += countVisible(child, name);
    return n;
}

// Objects named `name` under `from`, through its children and its child items.
QList<QObject*> objectsNamed(QObject* from, const QString& name)
{
    QList<QObject*> out;
    // An object can be reached both as a child and as a child item, so seen keeps it from being
    // listed twice. Work is taken from the end of pending, so the result follows no screen order
    // and a caller must compare positions itself.
    QSet<QObject*> seen;
    QList<QObject*> pending { from };
    while (!pending.isEmpty()) {
        QObject* o = pending.takeLast();
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        if (o->objectName() == name)
            out.append(o);
        pending.append(o->children());
        if (auto* item = qobject_cast<QQuickItem*>(o))
            for (QQuickItem* child : item->childItems())
                pending.append(child);
    }
    return out;
}

} // namespace

TEST_F(MovementRowActionsTest, TheTapGuardHoldsWhileDraggingAndUntilStrictlyAfterTheWindow)
{
    const VirtualTransaction movement(lunch, lunch->date, std::nullopt);
    // No swipe since the screen was created: the first tap routes.
    screen->handleTransactionTap(movement);
    EXPECT_EQ(opened(), "-D-");
    clearTargets();

    screen->frame()->setDraggingHorizontally(true);
    // The last drag lies in the distant past, so the time window cannot be the cause: the running
    // drag alone blocks the tap.
    screen->frame()->setLastHorizontalDragTime(Date::distantPast());
    screen->handleTransactionTap(movement);
    EXPECT_EQ(opened(), "---");
    screen->frame()->setDraggingHorizontally(false);
    // The drag is over and exactly 0.35 seconds have passed, which still blocks; 0.3501 lets the
    // tap through, so the comparison is strict. This relies on the clock giving the same time here
    // and in the handler.
    screen->frame()->setLastHorizontalDragTime(Clock::now().addingTimeInterval(-0.35));
    screen->handleTransactionTap(movement);
    EXPECT_EQ(opened(), "---");
    screen->frame()->setLastHorizontalDragTime(Clock::now().addingTimeInterval(-0.3501));
    screen->handleTransactionTap(movement);
    EXPECT_EQ(opened(), "-D-");
    EXPECT_EQ(screen->details()->selectedVirtualTransactionForDetail()->id, movement.id);
}

TEST_F(MovementRowActionsTest, EachRoutingRuleWritesExactlyOneTarget)
{
    // A projected line of a series opens its detail with the occurrence; an engine line
    // without record opens nothing.
    VirtualTransaction projected(rent, at(2026, 6, 3), std::nullopt);
    projected.isFixed = true;
    screen->handleTransactionTap(projected);
    EXPECT_EQ(opened(), "-D-");
    EXPECT_EQ(screen->details()->selectedVirtualTransactionForDetail()->date, at(2026, 6, 3));
    clearTargets();
    VirtualTransaction orphan = projected;
    orphan.originalTransaction = nullptr;
    screen->handleTransactionTap(orphan);
    EXPECT_EQ(opened(), "---");

    // A statement payment: its own month even when the screen shows another, else the screen's.
    const QString cardId = Text::uuidString(card->id);
    VirtualTransaction withMonth = statement("consolidado-" + cardId + "-6", card);
    // April is the payment's own month and has to win over the one selected on the screen. The
    // expected month is computed by the card statement's own function, so the test does not repeat
    // the cut-off rules.
    withMonth.targetCutoffMonth = *Calendar::current().date(2026, 4, 1);
    withMonth.isVariableEstimate = true; // rule 1 comes first
    screen->handleTransactionTap(withMonth);
    EXPECT_EQ(opened(), "B--");
    EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown()->account, card);
    EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown()->targetMonth,
        CardStatement::getCreditCardCutoffBreakdown(card, screen->allTransactions(), *withMonth.targetCutoffMonth).targetMonth);
    clearTargets();
    // The card found by its identifier text in the id, upper case only.
    screen->handleTransactionTap(statement("consolidado-" + cardId + "-6", nullptr));
    EXPECT_EQ(opened(), "B--");
    EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown()->account, card);
    // This payment carries no month of its own, so the breakdown falls back to the month selected
    // on the screen.
    EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown()->targetMonth,
        CardStatement::getCreditCardCutoffBreakdown(card, screen->allTransactions(), screen->selectedMonth()).targetMonth);
    clearTargets();
    // In lower case the identifier is not recognised, and neither a card nor a record is attached,
    // so the tap falls through to the editor with a transfer of 900 titled Pago.
    screen->handleTransactionTap(statement("consolidado-" + cardId.toLower() + "-6", nullptr));
    EXPECT_EQ(opened(), "--C");
    const TransactionConfig pay = *screen->presentation()->transactionConfig();
    EXPECT_EQ(pay.type, TransactionType::transfer);
    EXPECT_EQ(pay.title, "Pago");
    EXPECT_EQ(pay.amount, 900);
    // Neither account covers 900: "Efectivo" (200) holds the most, the rent, the phone and the
    // receipt took "Débito" below zero.
    EXPECT_LT(FinanceBalances::balance(debit, screen->allTransactions(), Clock::now(), nullptr, nullptr), 0);
    EXPECT_EQ(pay.originAccount, cash);
    EXPECT_EQ(pay.destinationAccount, nullptr);
    EXPECT_EQ(pay.date, Clock::now());
    clearTargets();
    // Without card but with a record: the record's (empty) title and destination, and an
    // origin that is not that destination.
    auto* built = add(new FinanceTransaction(QString(), 900, at(2026, 6, 20), TransactionType::transfer, nullptr, nullptr, debit));
    screen->handleTransactionTap(statement("consolidado-none", nullptr, built));
    EXPECT_EQ(screen->presentation()->transactionConfig()->title, "");
    EXPECT_EQ(screen->presentation()->transactionConfig()->destinationAccount, debit);
    EXPECT_EQ(screen->presentation()->transactionConfig()->originAccount, cash);
    context().remove(built);
}

TEST_F(MovementRowActionsTest, EstimatePrefillsStripTheSuffixAndPickTheirAccount)
{
    // The suffix is removed together with the blank before it: Luz(previsión) without a blank
    // stays whole, while a doubled suffix goes completely and leaves Luz. The carousel position
    // varies so that an expense with an account and one without are both tried at different
    // positions.
    const struct {
        VariableRecurringExpense* expense;
        const char* title;
        double carousel;
        const char* expectedTitle;
    } cases[] = {
        { light, "Luz (previsión)", 1, "Luz" },
        { light, "Luz(previsión)", -1, "Luz(previsión)" },
        { light, "Luz (previsión) (previsión)", -1, "Luz" },
        { bare, "Agua (previsión)", 0, "Agua" },
        { bare, "Agua (previsión)", -1, "Agua" },
    };
    for (const auto& c : cases) {
        screen->setCarouselProgress(c.carousel);
        // Cleared first, so that the code --C below must come from this tap and not from the
        // previous case.
        screen->presentation()->setTransactionConfig(std::nullopt);
        screen->handleTransactionTap(estimate(c.expense, QString::fromUtf8(c.title)));
        ASSERT_EQ(opened(), "--C") << c.title;
        const TransactionConfig& config = *screen->presentation()->transactionConfig();
        EXPECT_EQ(config.title, QString::fromUtf8(c.expectedTitle));
        EXPECT_EQ(config.type, TransactionType::expense);
        EXPECT_EQ(config.amount, 300);
        EXPECT_EQ(config.date, at(2026, 6, 25));
        // An estimate is entered as one plain movement, neither a series nor a purchase in
        // instalments.
        EXPECT_FALSE(config.isFixed);
        EXPECT_EQ(config.installments, 1);
        EXPECT_EQ(config.category, c.expense == light ? food : nullptr);
        // The expense's own account wins over the carousel's; without one, the carousel's (or none).
        EXPECT_EQ(config.originAccount, c.expense == light ? cash : screen->activeDashboardAccount()) << c.title;
    }
    // Read at the position left by the last case, -1. Cash is not the active account there, so the
    // Luz cases at that position got it from the expense itself.
    EXPECT_NE(screen->activeDashboardAccount(), cash);
    // A deleted expense: still the editor, without category.
    VirtualTransaction lost = estimate(light, QStringLiteral("Gas (previsión)"));
    // A new random id belongs to no stored expense. The editor still opens with the shortened
    // title, and the changed configuration id shows that it was opened anew.
    lost.variableExpenseID = QUuid::createUuid();
    const QUuid before = screen->presentation()->transactionConfigId();
    screen->openAddTransactionForVariable(lost);
    EXPECT_EQ(screen->presentation()->transactionConfig()->category, nullptr);
    EXPECT_EQ(screen->presentation()->transactionConfig()->title, "Gas");
    EXPECT_NE(screen->presentation()->transactionConfigId(), before);
}

TEST_F(MovementRowActionsTest, MenusByKindAndTheDialogEliminarOpens)
{
    VirtualTransaction projected(rent, at(2026, 6, 3), std::nullopt);
    projected.isFixed = true;
    VirtualTransaction instalment(phone, at(2026, 6, 1), 2);
    instalment.totalInstallments = 12;
    // Fixed and in instalments at the same time. The expected code -F- shows that being fixed
    // takes precedence when the delete dialog is chosen.
    auto* fixedPurchase = add(new FinanceTransaction(QStringLiteral("Gym"), 600, at(2026, 1, 1), TransactionType::expense));
    fixedPurchase->isFixed = true;
    fixedPurchase->installments = 6;
    VirtualTransaction fixedWithInstalments(fixedPurchase, at(2026, 6, 1), 6);
    fixedWithInstalments.totalInstallments = 6;
    // It has a parent but is fixed itself, so it counts as a series of its own: no undo entry, and
    // the fixed options on deletion.
    auto* branched = add(new FinanceTransaction(QStringLiteral("Renta nueva"), 550, at(2026, 6, 1), TransactionType::expense));
    branched->isFixed = true;
    branched->parentTransactionID = rent->id;
    // Having a parent without being fixed is enough to count as a payment. isConfirmedOccurrence
    // is not set here, yet the undo entry is expected.
    auto* oldPaid = add(new FinanceTransaction(QStringLiteral("Renta abril"), 500, at(2026, 4, 3), TransactionType::expense));
    oldPaid->parentTransactionID = rent->id;
    using A = MenuAction;
    // A null code marks the statement payment, whose menu has no delete entry, so no delete
    // request is made for it.
    const struct {
        VirtualTransaction occurrence;
        QList<MenuAction> menu;
        const char* flags;
    } cases[] = {
        { statement("consolidado-x", card), { A::showBreakdown }, nullptr },
        { estimate(light, "Luz (previsión)"), { A::hideEstimate }, "D--" },
        { projected, { A::edit, A::remove }, "-F-" },
        { VirtualTransaction(paid, paid->date, std::nullopt), { A::undoPayment, A::edit, A::remove }, "D--" },
        { VirtualTransaction(oldPaid, oldPaid->date, std::nullopt), { A::undoPayment, A::edit, A::remove }, "D--" },
        { VirtualTransaction(branched, at(2026, 6, 3), std::nullopt), { A::edit, A::remove }, "-F-" },
        { instalment, { A::edit, A::remove }, "--I" },
        { fixedWithInstalments, { A::edit, A::remove }, "-F-" },
        { VirtualTransaction(lunch, lunch->date, std::nullopt), { A::edit, A::remove }, "D--" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionsOf(c.occurrence), c.menu) << c.occurrence.title.toStdString();
        // The last entry is destructive exactly when it removes the movement. Hiding an estimate
        // and showing a breakdown also come last in their menus, but are not marked so.
        EXPECT_TRUE(Rows::menuFor(c.occurrence).last().destructive == (c.menu.last() == A::remove));
        if (!c.flags)
            continue;
        // A flag raised by the previous case would otherwise still be part of the code read below.
        actions->dismissAll();
        actions->requestDelete(c.occurrence);
        EXPECT_EQ(flags(), c.flags) << c.occurrence.title.toStdString();
        EXPECT_EQ(actions->transactionToDelete()->occurrenceId, c.occurrence.id);
    }
    EXPECT_EQ(Rows::menuFor(VirtualTransaction(paid, paid->date, std::nullopt)).first().text, "Pago no realizado");
}

TEST_F(MovementRowActionsTest, RowMenusAndReceiptsActThroughTheController)
{
    MovementListModel& model = *list.model();
    const int lunchRow = rowTitled(QStringLiteral("Comida"));
    ASSERT_GE(lunchRow, 0);

    // "Editar" opens the record's detail and touches no delete state; "Eliminar" keeps the
    // payload and raises one flag; an entry the row does not offer does nothing.
    list.chooseMenu(lunchRow, int(MenuAction::edit));
    EXPECT_EQ(screen->details()->selectedTransaction(), lunch);
    EXPECT_FALSE(actions->hasTransactionToDelete());
    // Lunch is an ordinary purchase without an undo entry. Store and context still hold the same
    // number of records afterwards, so the choice was ignored.
    list.chooseMenu(lunchRow, int(MenuAction::undoPayment));
    EXPECT_EQ(freshContext()->fetch<FinanceTransaction>().size(), context().fetch<FinanceTransaction>().size());
    list.chooseMenu(lunchRow, int(MenuAction::remove));
    EXPECT_EQ(flags(), "D--");
    EXPECT_EQ(actions->transactionToDelete()->title, "Comida");
    actions->dismissAll();

    // The receipt card: the guard holds its expand tap; the next taps expand and collapse it.
    const int card = rowTitled(QStringLiteral("Soriana"));
    ASSERT_GE(card, 0);
    screen->frame()->setLastHorizontalDragTime(Clock::now());
    list.toggleTicket(card);
    EXPECT_TRUE(screen->expandedTickets().isEmpty());
    screen->frame()->setLastHorizontalDragTime(Date::distantPast());
    list.toggleTicket(card);
    EXPECT_TRUE(screen->expandedTickets().contains(receipt));
    QVariantMap view = model.data(model.index(card), MovementListModel::ViewRole).toMap();
    EXPECT_TRUE(view.value("expanded").toBool());
    EXPECT_EQ(view.value("items").toList().size(), 2);
    EXPECT_EQ(view.value("itemCountText").toString(), "2 artículos");

    // Items: tap routes, "Editar" selects the record, "Eliminar" uses the row's own dialog.
    list.openTicketItem(card, 1);
    EXPECT_EQ(screen->details()->selectedVirtualTransactionForDetail()->title, "Pan");
    list.chooseTicketItemMenu(card, 0, int(MenuAction::edit));
    EXPECT_EQ(screen->details()->selectedTransaction()->title, "Leche");
    list.chooseTicketItemMenu(card, 0, int(MenuAction::remove));
    EXPECT_EQ(flags(), "D--");
    EXPECT_EQ(actions->transactionToDelete()->title, "Leche");
    actions->dismissAll();
    // The series borrows the receipt's id for a moment. A fixed line still gets the fixed options,
    // so its own kind decides and not the receipt it belongs to. The id is taken off again before
    // the whole receipt is tried.
    rent->ticketID = receipt;
    VirtualTransaction seriesLine(rent, at(2026, 6, 3), std::nullopt);
    seriesLine.isFixed = true;
    actions->requestDelete(seriesLine);
    EXPECT_EQ(flags(), "-F-");
    rent->ticketID = std::nullopt;
    actions->dismissAll();

    // "Eliminar ticket completo" keeps the receipt and raises its alert; the card stays expanded.
    list.chooseMenu(card, int(MenuAction::remove));
    ASSERT_TRUE(actions->ticketToDelete().has_value());
    EXPECT_EQ(actions->ticketToDelete()->id, receipt);
    EXPECT_EQ(actions->ticketToDelete()->name, "Soriana");
    EXPECT_EQ(actions->ticketToDelete()->items.size(), 2);
    EXPECT_TRUE(actions->showingTicketDeleteAlert());
    // The first call collapses the card and the second expands it again, so the raised alert does
    // not keep the card from being toggled.
    list.toggleTicket(card);
    list.toggleTicket(card);
    EXPECT_TRUE(screen->expandedTickets().contains(receipt));
}

TEST_F(MovementRowActionsTest, PagoNoRealizadoRemovesThePaymentAndItsCashbackAndKeepsTheSeries)
{
    // Counts the notifications of changed data. The three refused calls must leave it as it is,
    // and the accepted one raises it by one although two records are deleted.
    const int before = dataChanges;
    // The series itself, a purchase and an engine-built record are refused.
    EXPECT_EQ(actions->undoPayment(OccurrenceRef::from(VirtualTransaction(rent, at(2026, 6, 3), std::nullopt))),
        MovementListActions::Result::skipped);
    EXPECT_EQ(actions->undoPayment(OccurrenceRef::from(VirtualTransaction(phone, at(2026, 6, 1), 2))),
        MovementListActions::Result::skipped);
    // Marked as confirmed, but it is a local object that was not added to the context, so there is
    // no stored payment to undo and the action skips it.
    FinanceTransaction unsaved(QStringLiteral("Pago Oro"), 900, at(2026, 6, 20), TransactionType::transfer);
    unsaved.isConfirmedOccurrence = true;
    EXPECT_EQ(actions->undoPayment(OccurrenceRef::from(VirtualTransaction(&unsaved, unsaved.date, std::nullopt))),
        MovementListActions::Result::skipped);
    EXPECT_EQ(dataChanges, before);

    const QUuid paidId = paid->id;
    const QUuid cashbackId = cashback->id;
    // The confirmed payment's own row of the list.
    int row = -1;
    // Matched by record and not by title, because the payment is called Renta just like its
    // series.
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (const VirtualTransaction* shown = list.model()->occurrenceAt(r); shown && shown->originalTransaction == paid)
            row = r;
    ASSERT_GE(row, 0);
    list.chooseMenu(row, int(MenuAction::undoPayment));
    EXPECT_EQ(dataChanges, before + 1);
    QStringList left;
    const auto file = freshContext();
    // The deleted ids are marked instead of listed by title. A Renta found here can therefore not
    // be the removed payment; it is the series, read through a fresh context and so from the
    // store.
    for (const FinanceTransaction* t : file->fetch<FinanceTransaction>())
        left.append(t->id == paidId || t->id == cashbackId ? QStringLiteral("gone?") : t->title.get());
    EXPECT_FALSE(left.contains(QStringLiteral("gone?")));
    EXPECT_TRUE(left.contains(QStringLiteral("Renta")));
}

TEST_F(MovementRowActionsTest, AFailedSaveOfPagoNoRealizadoRollsBackAndShowsTheListsError)
{
    const QUuid paidId = paid->id;
    // The list lets go of the screen before the view model is destroyed. After reopening, the test
    // looks the payment up again by its id and makes its own actions, instead of using pointers
    // taken from the earlier context.
    list.setScreen(nullptr);
    vm.reset();
    reopenReadOnly();
    MovementListActions readOnly(context());
    ServicesLookup::hand(readOnly, engine);
    FinanceTransaction* again = nullptr;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->id == paidId)
            again = t;
    ASSERT_NE(again, nullptr);
    const int before = dataChanges;
    EXPECT_EQ(readOnly.undoPayment(OccurrenceRef::from(VirtualTransaction(again, again->date, std::nullopt))),
        MovementListActions::Result::failed);
    EXPECT_FALSE(readOnly.errorMessage().isEmpty());
    // The failed save sends no notification and leaves no pending change in the context. The
    // payment is therefore found again below, and a later save would not delete it by surprise.
    EXPECT_EQ(dataChanges, before);
    EXPECT_FALSE(context().hasChanges());
    bool stillThere = false;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        stillThere = stillThere || t->id == paidId;
    EXPECT_TRUE(stillThere);
}

TEST_F(MovementRowActionsTest, MoneyTextUsesTheBaseCurrencyAndMasking)
{
    // The yen has no decimals, so 56 vanishes from 1234.56; with the peso it comes back. The
    // screen is not rebuilt between the two settings, so the currency has to be looked up when a
    // text is made.
    prefs().setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("JPY"));
    EXPECT_EQ(screen->formatCurrency(1234.56), Currency::format(1234.56, QStringLiteral("JPY")));
    EXPECT_FALSE(screen->formatCurrency(1234.56).contains(QStringLiteral("56")));
    prefs().setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
    EXPECT_TRUE(screen->formatCurrency(1234.56).contains(QStringLiteral("56")));
    // Amounts too small for the decimals must look exactly like zero, so -0.0004 shows no minus
    // sign.
    EXPECT_EQ(screen->formatCurrency(0.0004), screen->formatCurrency(0));
    EXPECT_EQ(screen->formatCurrency(-0.0004), screen->formatCurrency(0));
    // The hook is set on Currency and not on the screen, so it is emptied again below; otherwise
    // the masking would reach the tests that follow.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(screen->formatCurrency(50), Currency::mask);
    Currency::setPrivacyMaskingHook({});
}

TEST_F(MovementRowActionsTest, TheListRendersRowsEstimateStatementAndAnExpandedReceipt)
{
    // Rows of every kind: a receipt (expanded), an estimate, a statement payment and a day of one.
    const Calendar cal = Calendar::current();
    // The helpers' dates are replaced, 25 June by the 15th and 20 June by the 14th. Both rows then
    // stand above the receipt of the 12th in a list that runs from newest to oldest.
    VirtualTransaction light15 = estimate(light, QStringLiteral("Luz (previsión)"));
    light15.date = at(2026, 6, 15, 9);
    VirtualTransaction pay = statement("consolidado-" + Text::uuidString(card->id) + "-6", card);
    pay.date = at(2026, 6, 14);
    QList<VirtualTransaction> lines { light15, pay, VirtualTransaction(lunch, lunch->date, std::nullopt) };
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->ticketID)
            lines.append(VirtualTransaction(t, t->date, std::nullopt));
    // A separate model filled by hand, so today, the currency and the expanded receipts have to be
    // set here. They are set before setList(), so the receipt is already open when the window
    // first draws it.
    MovementListModel model;
    MovementListContext rows;
    rows.todayStart = cal.startOfDay(Clock::now());
    rows.baseCurrencyCode = QStringLiteral("MXN");
    rows.expandedTickets = { receipt };
    model.setList(TransactionGroups::buildDailyGroups(lines, cal, Clock::now(), 1), rows);

    // What the screens draw with, and the test program's services, whose masking they follow.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine engine;
    ServicesLookup::attach(engine, *services);
    ServicesLookup::attachArea(engine, styling.get());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const auto& e : errors)
            warnings.append(e.toString());
    });
    engine.rootContext()->setContextProperty(QStringLiteral("movementModel"), &model);
    engine.rootContext()->setContextProperty(QStringLiteral("rowController"), &list);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Cofrelo.Home
        Window {
            width: 390; height: 844; visible: true; color: "white"
            MovementsListView {
                anchors.fill: parent
                listModel: movementModel
                rowActions: rowController
            }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    QTest::qWait(300);
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/movement-rows.png")));
    // Two visible item rows in the expanded card; the statement row's badge is shown.
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("receiptItemRow")), 2);
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("statusBadge")), 1);
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("estimateRing")), 1);

    // No row builds its menu until it is opened; a right click opens the row's own.
    EXPECT_TRUE(objectsNamed(window->contentItem(), QStringLiteral("rowMenu")).isEmpty());
    EXPECT_TRUE(objectsNamed(window->contentItem(), QStringLiteral("receiptMenu")).isEmpty());
    QQuickItem* tap = nullptr;
    // objectsNamed() gives no screen order, so the loop picks the topmost tap area by its
    // position. Areas that are hidden or partly outside the window are passed over, because a
    // click at their centre might not reach them.
    for (QObject* o : objectsNamed(window->contentItem(), QStringLiteral("movementTapArea"))) {
        auto* area = qobject_cast<QQuickItem*>(o);
        const QRectF box = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        if (area->isVisible() && box.top() >= 0 && box.bottom() <= window->height() && (!tap || box.top() < tap->mapToScene({}).y()))
            tap = area;
    }
    ASSERT_NE(tap, nullptr);
    const QPoint at = tap->mapToScene(QPointF(tap->width() / 2, tap->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    // The menu may appear after the click has returned, so the test polls for up to two seconds
    // instead of pausing for a fixed time. One menu in the whole window means that the other rows
    // built none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return objectsNamed(window->contentItem(), QStringLiteral("rowMenu")).size() == 1; }, 2000));
    QObject* menu = objectsNamed(window->contentItem(), QStringLiteral("rowMenu")).first();
    // opened turns true once the opening is complete, and visible turns false once the closing is,
    // so each step starts from a settled menu.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    EXPECT_GT(menu->property("count").toInt(), 0) << "the menu has its entries";
    QMetaObject::invokeMethod(menu, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000));
    // Opened again, it is the same menu.
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    // menu still points to the object from the first click. It has to open again, and the count of
    // one shows that no second menu was built.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    EXPECT_EQ(objectsNamed(window->contentItem(), QStringLiteral("rowMenu")).size(), 1);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
