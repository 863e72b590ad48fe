/*
 * Drives the ticket preview sheet with simulated mouse and key input, then checks what reached the
 * view model and the stored transactions. Both tests build a view model through the fixture, pass
 * it to the QML as a property, show the loaded item in a window and tap controls looked up by
 * name. The first walks one sheet from pre-filled choices to saving, so its steps share state and
 * depend on their order. The second has no account to pay from and expects confirming to change
 * nothing.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Styling/Styling.h"

namespace {

class TicketPreviewSheet : public ReviewFixture {
protected:
    // The name is searched for under root, so passing a single card instead of the whole sheet
    // limits the tap to that card. A failed ASSERT returns from this helper only; the calling test
    // carries on.
    void tap(QQuickWindow& window, QQuickItem* root, const QString& name)
    {
        QQuickItem* target = testing_support::findItem(root, name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        // mouseClick takes window coordinates, so the item's centre is mapped to the scene first:
        // a 100 by 40 item at scene position (20, 300) is clicked at (70, 320).
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

TEST_F(TicketPreviewSheet, LoadsASmallReceiptAndItsControlsReachTheViewModel)
{
    FinanceAccount* card = account(QStringLiteral("Tarjeta Oro"), AccountType::credit, true);
    account(QStringLiteral("Puntos Soriana"), AccountType::cashback);
    // A second cashback account gives the points menu something else to pick later in the test.
    FinanceAccount* wallet = account(QStringLiteral("Monedero"), AccountType::cashback);
    category(QStringLiteral("Súper"));
    auto vm = sheet({ line("Leche", 32.5, TransactionType::expense, QStringLiteral("Súper")), line("Pan", 18),
                        line("Puntos", 10, TransactionType::transfer), line("Bono", 2, TransactionType::income) },
        QStringLiteral("Soriana"), false);

    // The QML receives a raw pointer, so vm is declared before loaded and is therefore destroyed
    // after it.
    auto loaded = testing_support::loadQml(QStringLiteral("Review/TicketPreviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // Coming on screen pre-filled the choices.
    EXPECT_EQ(vm->globalAccount(), card);
    EXPECT_TRUE(vm->canSaveTicket());
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("ticket-preview")));
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("ticket-preview-full"), QSizeF(390, 2000)));

    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("missingAccountBanner"))->isVisible());
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("summarySentence"))->isVisible());

    // Adding by hand, then deleting that card.
    tap(window, item, QStringLiteral("addLineButton"));
    ASSERT_EQ(vm->lineCount(), 5);
    // Lets the event loop run before the card for the new line is looked up.
    QTest::qWait(20);
    // Card names count from zero, so the fifth line is ticketItem4.
    QQuickItem* added = testing_support::findItem(item, QStringLiteral("ticketItem4"));
    ASSERT_NE(added, nullptr);
    tap(window, added, QStringLiteral("deleteLineButton"));
    EXPECT_EQ(vm->lineCount(), 4);

    // The points-spent menu: Escape closes the menu alone; a choice re-points the points line.
    tap(window, item, QStringLiteral("pointsSpentAccountChip"));
    QObject* menu = testing_support::findItem(item, QStringLiteral("pointsSpentAccountChip"))->findChild<QObject*>(QStringLiteral("pointsSpentAccountChipMenu"));
    ASSERT_NE(menu, nullptr);
    // Opening and closing take time, so each state is waited for before the next input is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    EXPECT_FALSE(vm->isDismissed());
    tap(window, item, QStringLiteral("pointsSpentAccountChip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    QQuickItem* option = testing_support::findItem(item, QStringLiteral("option_Monedero"));
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, option->mapToScene(QPointF(option->width() / 2, option->height() / 2)).toPoint());
    EXPECT_EQ(vm->pointsSpentAccount(), wallet);
    // Index 2 is still the "Puntos" transfer, because the line added and deleted above sat at the
    // end.
    EXPECT_EQ(vm->account(vm->lines().at(2).linkedAccountId), wallet);

    // Typed digits in the first amount field, confirmed with Enter.
    QQuickItem* first = testing_support::findItem(item, QStringLiteral("ticketItem0"));
    QQuickItem* amount = testing_support::findItem(first, QStringLiteral("lineAmountField"));
    ASSERT_NE(amount, nullptr);
    amount->forceActiveFocus();
    for (char c : { '4', '0', '.', '5' })
        QTest::keyClick(&window, c);
    QTest::keyClick(&window, Qt::Key_Return);
    // This holds only if the typed digits replace the original 32.5 rather than extend it. 40.5 is
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(vm->lines().at(0).amount, 40.5);
    // The field reformats the confirmed entry to two decimals, from 40.5 to 40.50.
    EXPECT_EQ(amount->property("text").toString(), QStringLiteral("40.50"));

    // Confirming saves and closes.
    tap(window, item, QStringLiteral("confirmTicketButton"));
    EXPECT_TRUE(vm->isDismissed());
    // One transaction for each of the four remaining lines.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 4);
    // Checked again at the end to catch QML warnings raised by the interactions, not just by
    // loading.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(TicketPreviewSheet, NoPayingAccountShowsTheBannerAndABlockedButton)
{
    // No account is created beforehand, so there is none to pre-fill as the paying one.
    auto vm = sheet({ line("Leche", 30) }, QString(), false);
    auto loaded = testing_support::loadQml(QStringLiteral("Review/TicketPreviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("ticket-preview-missing-account")));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("missingAccountBanner"))->isVisible());
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("missingAccountText"))->property("text").toString(),
        QStringLiteral("Selecciona una cuenta de cobro principal para continuar"));
    // Dark appearance draws the same sheet on its dark surfaces.
    loaded.styling->setDarkAppearance(true);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("ticket-preview-missing-account-dark")));
    // The blocked button must still be visible, since tap asserts that; the click itself must
    // neither close the sheet nor store anything.
    tap(window, item, QStringLiteral("confirmTicketButton"));
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
