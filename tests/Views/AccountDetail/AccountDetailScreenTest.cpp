/*
 * Loads the account detail QML over a real view model and drives it with mouse and keyboard,
 * checking both what is drawn and what the view model holds. SetUp fills the store, open() from
 * the base fixture builds the view model, and show() binds it to a loaded screen in a window of
 * the test. The steps inside a test build on each other: a menu, alert or cover left open by one
 * step would be in the way of the next click. Screenshots are saved along the way.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/AccountDetail/AccountDetailFixture.h"

namespace {

// The screen offscreen over a small store: a debit account with a receipt, a credit card and
// a points account.
class AccountDetailScreenView : public AccountDetailFixture {
protected:
    // Owns the loaded object through loaded, while item is a plain pointer to the same object. It
    // is null when the load gave no object or a root that is not a visual item, and it dangles
    // once loaded.object is reset.
    struct Shown {
        testing_support::QmlLoadResult loaded;
        QQuickItem* item = nullptr;
    };
    void SetUp() override
    {
        AccountDetailFixture::SetUp();
        TransactionCategory* food = category(QStringLiteral("Comida"), QStringLiteral("#FF9500"), QStringLiteral("fork.knife"));
        // Both purchases get the same ticketID, which makes them one receipt of 35 + 28.5 = 63.5
        // and not two separate rows.
        const QUuid ticket = QUuid::createUuid();
        for (const auto& [title, amount] : { std::pair { "Pan", 35.0 }, std::pair { "Leche", 28.5 } }) {
            FinanceTransaction* t = movement(QString::fromUtf8(title), amount, at(2026, 6, 10), TransactionType::expense, nomina, nullptr, food);
            t->ticketID = ticket;
            t->ticketStoreName = QStringLiteral("Súper Centro");
        }
        // For an income the account that receives the money is the destination, so this one counts
        // as money coming into nomina.
        movement(QStringLiteral("Sueldo"), 15000, at(2026, 6, 1), TransactionType::income, ahorro, nomina);
        movement(QStringLiteral("Transferencia a ahorro"), 2000, at(2026, 6, 12), TransactionType::transfer, nomina, ahorro);
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->creditLimit = 20000;
        card->statementDay = 20;
        card->paymentDay = 5;
        // With the statement day at 20, the purchase of 22 May falls just after a cut, and the
        // payment below is made on the payment day, 5 June.
        movement(QStringLiteral("Súper"), 1200, at(2026, 5, 22), TransactionType::expense, card, nullptr, food);
        movement(QStringLiteral("Pago tarjeta"), 500, at(2026, 6, 5), TransactionType::transfer, nomina, card);
        points = add(new FinanceAccount(QStringLiteral("Millas"), AccountType::cashback, 3200));
        points->setRewardUnitType(RewardUnitType::points);
        points->rewardUnitName = QStringLiteral("Millas");
        points->estimatedPointValueInCurrency = 0.25;
    }
    Shown show(AccountDetailViewModel& vm, QQuickWindow& window, const QString& name)
    {
        // The view model goes in as a plain pointer, so it has to outlive the loaded screen. The
        // tests declare it before the Shown value, which is therefore destroyed first.
        Shown s;
        s.loaded = testing_support::loadQml(QStringLiteral("AccountDetail/AccountDetailView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) },
                { QStringLiteral("accountId"), vm.accountId() }, { QStringLiteral("month"), vm.selectedMonthSeconds() },
                { QStringLiteral("width"), 390 }, { QStringLiteral("height"), 844 } });
        s.item = qobject_cast<QQuickItem*>(s.loaded.object.get());
        // After a failed load there is nothing to draw; the null item is returned and the caller's
        // ASSERT_NE ends the test.
        if (s.item) {
            EXPECT_TRUE(testing_support::showAndCapture(window, s.item, name));
        }
        return s;
    }
    static bool shown(QQuickItem* root, const char* name)
    {
        // An item that is not found counts as not shown, so a negative check holds for a hidden
        // item as well as for one that was not created. isVisible() takes the parents into
        // account, but opacity() is the item's own value.
        QQuickItem* item = testing_support::findItem(root, QString::fromLatin1(name));
        return item && item->isVisible() && item->opacity() > 0;
    }
    void capture(QQuickWindow& window, const char* name)
    {
        // Keeps the event loop running for half a second, so that running transitions can move on
        // before the window is grabbed.
        QTest::qWait(500);
        EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/") + QString::fromLatin1(name)
            + QStringLiteral(".png")));
    }
    void click(QQuickWindow& window, QQuickItem* item)
    {
        // A null item is a fatal failure, but the assertion returns from this helper and not from
        // the calling test.
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    FinanceAccount* card = nullptr;
    FinanceAccount* points = nullptr;
};

// Runs through one debit account in a fixed order: unfold the receipt, open its menu, swipe it, go
// to an empty month, use the picker, return to June and swipe a movement. Each block closes what
// it opened before the next begins.
TEST_F(AccountDetailScreenView, DebitAccountWithAReceiptMonthPickerAndDeleteAlert)
{
    auto vm = open(nomina, at(2026, 6, 15));
    QQuickWindow window;
    Shown s = show(*vm, window, QStringLiteral("accountdetail-debit"));
    EXPECT_QML_LOADS_CLEANLY(s.loaded);
    ASSERT_NE(s.item, nullptr);
    EXPECT_TRUE(shown(s.item, "accountStateCard"));
    EXPECT_TRUE(shown(s.item, "monthSelector"));
    EXPECT_TRUE(shown(s.item, "receiptHeader"));
    EXPECT_FALSE(shown(s.item, "redeemButton"));
    EXPECT_FALSE(shown(s.item, "emptyText"));
    // Shown: the screen described itself to the assistant.
    EXPECT_GE(vm->contextUpdates(), 1);

    // The loop has no break, so the key of the last day with a receipt is kept. June holds a
    // single ticket here, which leaves one candidate.
    QString key;
    for (const QVariant& day : vm->days())
        if (!day.toMap()["receipts"].toList().isEmpty())
            key = day.toMap()["receipts"].toList()[0].toMap()["key"].toString();
    ASSERT_FALSE(key.isEmpty());
    vm->toggleReceipt(key);
    capture(window, "accountdetail-debit-receipt-open");
    EXPECT_TRUE(shown(s.item, "receiptItem"));
    // A right click near the receipt's right end opens its menu where it was clicked, the app's
    // own and whole inside the window; it neither folds the receipt nor rebuilds its card.
    {
        // The guarded pointer turns null if the card is destroyed, so a rebuild shows up as a
        // failed check below instead of an access to a dead object. The search finds the header by
        // name, then climbs to the swipe delegate around it, which has the signals and the menu.
        // This local name hides the fixture's credit card.
        QPointer<QQuickItem> card = testing_support::findItem(s.item, QStringLiteral("receiptHeader"));
        while (card && !card->inherits("QQuickSwipeDelegate"))
            card = card->parentItem();
        ASSERT_NE(card, nullptr);
        // The signal is named as a string because the static type here is QQuickItem, which
        // declares no such signal in C++.
        QSignalSpy toggled(card, SIGNAL(toggled(QString)));
        // Six pixels from the right edge there is no room for a menu that simply opens to the
        // right of the pointer, which gives the containment check below something to catch.
        const QPoint at = card->mapToScene(QPointF(card->width() - 6, 24)).toPoint();
        QTest::mouseClick(&window, Qt::RightButton, {}, at);
        QTest::qWait(100);
        ASSERT_TRUE(card) << "the card was rebuilt under its menu";
        EXPECT_EQ(toggled.size(), 0) << "the right click folded the receipt";
        auto* menu = card->findChild<QObject*>(QStringLiteral("receiptMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
        EXPECT_EQ(testing_support::qtStyledControls(menu), QStringList()) << "a control of the receipt's menu drawn by Qt's own style";
        auto* surface = menu->property("background").value<QQuickItem*>();
        ASSERT_NE(surface, nullptr);
        const QRectF drawn(surface->mapToScene(QPointF(0, 0)), surface->size());
        EXPECT_TRUE(QRectF(0, 0, window.width(), window.height()).contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        // The click has to lie within the menu's height, with two pixels of tolerance. For a click
        // at y = 300, a menu starting at 302 passes and one starting at 303 fails.
        EXPECT_TRUE(drawn.top() <= at.y() + 2 && drawn.bottom() >= at.y() - 2) << "opened at " << drawn.y() << " for a click at " << at.y();
        capture(window, "accountdetail-receipt-menu");
        // Waits for visible and not for opened, because a popup stays visible while its closing
        // transition runs and could still take the next mouse press.
        QTest::keyClick(&window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    }

    // A short swipe on the receipt shows its delete action, drawn as the rows' own, which asks
    // to delete that receipt.
    {
        QQuickItem* card = testing_support::findItem(s.item, QStringLiteral("receiptHeader"));
        while (card && !card->inherits("QQuickSwipeDelegate"))
            card = card->parentItem();
        ASSERT_NE(card, nullptr);
        // Starts ten pixels inside the right edge and drags 140 pixels to the left, which uncovers
        // the action on that side.
        testing_support::dragHorizontally(window, card->mapToScene(QPointF(card->width() - 10, 24)).toPoint(), -140);
        QTest::qWait(400);
        QQuickItem* action = testing_support::findItem(card, QStringLiteral("swipeDeleteReceipt"));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isVisible());
        EXPECT_FALSE(action->inherits("QQuickAbstractButton")) << "Qt's default button instead of the rows' swipe action";
        EXPECT_EQ(testing_support::qtStyledControls(card), QStringList()) << "a control of the swiped card drawn by Qt's own style";
        EXPECT_GT(action->width(), 0);
        capture(window, "accountdetail-receipt-swiped");
        QSignalSpy asked(card, SIGNAL(deleteRequested(QString)));
        click(window, action);
        // Must be an assertion, since reading the first recorded signal from an empty spy would be
        // invalid.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().first().toString(), key);
        QObject* question = s.loaded.object->findChild<QObject*>(QStringLiteral("ticketAlert"));
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return question->property("opened").toBool(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !action->isVisible(); })) << "the action stays drawn over the closed card";
        // Escape leaves the question unanswered, so the receipt stays in the store for the steps
        // that follow. The pause after it gives the alert time to go before the next click.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !question->property("opened").toBool(); }));
        QTest::qWait(300);
    }
    // The store has no movements in July, so one step forward reaches the empty state. The day is
    // kept: 15 June becomes 15 July.
    click(window, testing_support::findItem(s.item, QStringLiteral("nextMonth")));
    EXPECT_EQ(vm->selectedMonth(), at(2026, 7, 15));
    EXPECT_TRUE(shown(s.item, "emptyText"));
    click(window, testing_support::findItem(s.item, QStringLiteral("monthTitle")));
    EXPECT_TRUE(vm->showingMonthPicker());
    capture(window, "accountdetail-month-picker");
    // Accepting without turning a wheel just closes the picker.
    click(window, testing_support::findItem(s.item, QStringLiteral("accountMonthAccept")));
    EXPECT_FALSE(vm->showingMonthPicker());

    // Back from July to June, where there are rows to swipe and an occurrence to delete.
    vm->stepMonth(-1);
    // A short swipe on a movement shows its delete action, which asks before deleting.
    {
        QTest::qWait(300);
        QQuickItem* row = testing_support::findItem(s.item, QStringLiteral("rowTitle"));
        // The title is only a part of the row; the drag and the action lookup need the delegate
        // around it, so the loop climbs until it finds one or runs out of parents.
        while (row && !row->inherits("QQuickSwipeDelegate"))
            row = row->parentItem();
        ASSERT_NE(row, nullptr);
        testing_support::dragHorizontally(window, row->mapToScene(QPointF(row->width() - 10, row->height() / 2)).toPoint(), -140);
        QTest::qWait(400);
        QQuickItem* action = testing_support::findItem(row, QStringLiteral("swipeDelete"));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isVisible());
        EXPECT_GT(action->width(), 0);
        capture(window, "accountdetail-row-swiped");
        click(window, action);
        QObject* asked = s.loaded.object->findChild<QObject*>(QStringLiteral("deleteAlert"));
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked->property("opened").toBool(); }));
        // Dismissed through the view model without confirming, so the movement is still there for
        // the request below.
        vm->setShowingDeleteAlert(false);
        QTest::qWait(300);
    }
    // Asks for the deletion directly, without a swipe, and must open the same alert. first() needs
    // a month with movements, which June is.
    vm->requestDelete(vm->figures().occurrences.first().id);
    capture(window, "accountdetail-delete-alert");
    QObject* alert = s.loaded.object->findChild<QObject*>(QStringLiteral("deleteAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->property("opened").toBool());
    vm->setShowingDeleteAlert(false);
    QTest::qWait(300);
    EXPECT_TRUE(s.loaded.warnings.isEmpty()) << s.loaded.warnings.join('\n').toStdString();
}

// Shows two accounts one after the other, each with its own view model and window, to cover the
// parts of the screen that a debit account does not have.
TEST_F(AccountDetailScreenView, CreditCardAndPointsAccountWithTheEditorCover)
{
    QQuickWindow window;
    auto cardVm = open(card, at(2026, 6, 15));
    Shown c = show(*cardVm, window, QStringLiteral("accountdetail-credit-card"));
    EXPECT_QML_LOADS_CLEANLY(c.loaded);
    ASSERT_NE(c.item, nullptr);
    EXPECT_TRUE(shown(c.item, "limitRow"));
    // Comparing the whole list checks the count too: a second donation while the screen is being
    // shown would make it two entries long.
    EXPECT_EQ(donations, QList<FinanceAccount*> { card });
    click(window, testing_support::findItem(c.item, QStringLiteral("addButton")));
    EXPECT_TRUE(cardVm->showingAddTransaction());
    capture(window, "accountdetail-editor");
    EXPECT_TRUE(shown(c.item, "editorCover"));
    cardVm->setShowingAddTransaction(false);
    // The cover may still be fading when the flag drops, and shown() accepts any opacity above
    // zero, so the check comes after a pause.
    QTest::qWait(400);
    EXPECT_FALSE(shown(c.item, "editorCover"));
    EXPECT_TRUE(c.loaded.warnings.isEmpty()) << c.loaded.warnings.join('\n').toStdString();
    // Destroys the first screen while its view model is still alive. From here on c.item must not
    // be used.
    c.loaded.object.reset();

    QQuickWindow second;
    auto pointsVm = open(points, at(2026, 6, 15));
    Shown p = show(*pointsVm, second, QStringLiteral("accountdetail-points"));
    EXPECT_QML_LOADS_CLEANLY(p.loaded);
    ASSERT_NE(p.item, nullptr);
    EXPECT_TRUE(shown(p.item, "pointsRow"));
    EXPECT_TRUE(shown(p.item, "redeemButton"));
    click(second, testing_support::findItem(p.item, QStringLiteral("redeemButton")));
    // Redeeming points opens the same editor as the add button, preset to a transfer.
    EXPECT_EQ(pointsVm->initialTransactionTypeRaw(), QStringLiteral("Transferencia"));
    pointsVm->setShowingAddTransaction(false);
    // On this screen the balance figure is itself a button, and it opens the discrepancy detector.
    click(second, testing_support::findItem(p.item, QStringLiteral("stateFigure")));
    EXPECT_TRUE(pointsVm->showingDiscrepancyDetector());
    capture(second, "accountdetail-discrepancy");
    EXPECT_TRUE(p.loaded.warnings.isEmpty()) << p.loaded.warnings.join('\n').toStdString();
}

} // namespace
