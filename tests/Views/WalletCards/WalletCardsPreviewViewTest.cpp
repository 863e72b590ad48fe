/*
 * Loads the real QML stack over a model from the shared fixture and drives it with mouse events in
 * a window. Each test prepares the model, calls show(), then clicks or drags at scene positions
 * and checks the model's signals and progress, or looks up items and sizes. This covers the wiring
 * between the items and the model, while the rules themselves are tested on the model alone. The
 * click positions assume the 390 wide window that show() sets up.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/WalletCards/WalletCardsFixture.h"

namespace {

// Starts each test with three accounts, credit, debit and digital, so card 0 is the credit card
// with cached figures. Tests that need another set change `accounts` themselves.
class WalletCardsView : public WalletCardsFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the accounts and figures below are added to what it prepares.
        WalletCardsFixture::SetUp();
        auto* card = account(QStringLiteral("Oro"), AccountType::credit);
        card->creditLimit = 30000;
        card->statementDay = 12;
        card->paymentDay = 2;
        card->colorHex = QStringLiteral("#1C3D7A");
        CardFinancialData figures;
        figures.totalDebt = 4200;
        figures.available = 25800;
        figures.pagoExigible = 2100.5;
        figures.exigibleLabel = QStringLiteral("Por Pagar");
        cached.insert(card->id, figures);
        account(QStringLiteral("Nómina"), AccountType::debit, 12850.75)->colorHex = QStringLiteral("#2E7D32");
        auto* saving = account(QStringLiteral("Ahorro"), AccountType::digital, 40000);
        saving->colorHex = QStringLiteral("#6A1B9A");
        saving->yieldEnabled = true;
        saving->yieldRate = 10;
    }

    // Loads the stack over `m` and shows it; `name` names the screenshot.
    testing_support::QmlLoadResult show(WalletCardsPreviewModel& m, QQuickWindow& window, const QString& name, double height = 844)
    {
        // The model is passed in as the `stack` property when the component is created, so the
        // bindings have it from the start.
        auto loaded = testing_support::loadQml(QStringLiteral("WalletCards/WalletCardsPreview.qml"), {},
            { { QStringLiteral("stack"), QVariant::fromValue<QObject*>(&m) }, { QStringLiteral("width"), 390 } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        EXPECT_NE(item, nullptr);
        // The expectation above does not end the function, and a fatal assertion cannot be used in
        // one that returns a value, so a null item has to be skipped by hand.
        if (item) {
            EXPECT_TRUE(testing_support::showAndCapture(window, item, name, QSizeF(390, height)));
        }
        // The result owns the loaded item, so the caller must keep it while using the window. The
        // tests declare the window first, which destroys the item before its window.
        return loaded;
    }
};

} // namespace

TEST_F(WalletCardsView, CarouselLoadsAndATapOnTheNextCardPagesToIt)
{
    auto m = stack(0);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-carousel"));
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->implicitHeight(), 216);
    QQuickItem* second = testing_support::findItem(item, QStringLiteral("accountCard1"));
    ASSERT_NE(second, nullptr);
    // The item takes its place from the model's frame and does no layout of its own.
    EXPECT_NEAR(second->x(), m->frame().cards[1].x, 1e-6);

    // The next card peeks on the right (d = -1): a tap there opens the lists through the host.
    QSignalSpy taps(m.get(), &WalletCardsPreviewModel::tapped);
    // x = 370 is only 20 from the right edge, on the strip where card 1 shows beside the front
    // card.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(370, 120));
    EXPECT_EQ(taps.count(), 1);
    // The tap is only reported; the progress stays at 0 until the host decides.
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 0);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(WalletCardsView, ACardsMenuIsBuiltWhenFirstAskedForAndItsEntriesReachTheHost)
{
    auto m = stack(0);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-menu"));
    EXPECT_EQ(testing_support::findItem(window.contentItem(), QStringLiteral("editMenuItem")), nullptr) << "no menu before it is asked for";

    // A right click on the front card opens its menu; its entries name that card's account.
    QSignalSpy edits(m.get(), &WalletCardsPreviewModel::accountToEditRequested);
    QSignalSpy checks(m.get(), &WalletCardsPreviewModel::accountForDiscrepancyRequested);
    // Opens the menu on the front card and picks one entry. The entry is looked up anew at each
    // poll, since the menu may not exist yet, and it is clicked only when visible, sized and fully
    // opaque, as a click during the opening could miss.
    const auto choose = [&](const QString& entry) {
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(200, 120));
        QQuickItem* item = nullptr;
        EXPECT_TRUE(testing_support::serveUntil([&] {
            item = testing_support::findItem(window.contentItem(), entry);
            return item && item->isVisible() && item->width() > 0 && item->opacity() == 1;
        })) << entry.toStdString();
        if (item)
            QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };
    choose(QStringLiteral("editMenuItem"));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).value<FinanceAccount*>(), accounts.first());
    // The next choice starts with another right click, which should not meet a menu that is still
    // closing. Both a removed and a hidden entry count as closed.
    EXPECT_TRUE(testing_support::serveUntil([&] {
        QQuickItem* edit = testing_support::findItem(window.contentItem(), QStringLiteral("editMenuItem"));
        return !edit || !edit->isVisible();
    })) << "the menu closes after its choice";
    choose(QStringLiteral("discrepancyMenuItem"));
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks.at(0).at(0).value<FinanceAccount*>(), accounts.first());
    // The second choice must not fire the first entry again.
    EXPECT_EQ(edits.count(), 1);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(WalletCardsView, AMouseDragPagesThroughTheCards)
{
    auto m = stack(0);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-drag"));
    // Press, moves and release are sent separately, with 10 ms before each move, so the view sees
    // a drag and not a click.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 120));
    for (int x = 195; x >= 20; x -= 15)
        QTest::mouseMove(&window, QPoint(x, 121), 10);
    // The last move is at x = 30, 170 left of the press, which is past half a card while the
    // button is still down.
    EXPECT_GT(m->carouselProgress(), 0.5);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(20, 121), 10);
    m->finishAnimations();
    // However far the drag went, the release settles on a whole card, the next one.
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 1);
    EXPECT_EQ(haptics, 1);
    EXPECT_FALSE(m->isAnimating());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(WalletCardsView, ExpandedListLoads)
{
    auto m = stack(0);
    // Opened before loading, so the list is the first thing the view lays out and no transition
    // runs.
    m->setShowExpandedCards(true);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-expanded"), 900);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // Four places of 220 for three accounts, 880 in all; the window is 900 high to show them
    // whole.
    EXPECT_DOUBLE_EQ(item->implicitHeight(), 4 * 220);
    // With three accounts the list stays in its full form, which has no type headers.
    EXPECT_EQ(testing_support::findItem(item, QStringLiteral("typeHeader")), nullptr);
}

TEST_F(WalletCardsView, CompressedListLoadsWithTypeHeaders)
{
    auto m = stack(0);
    m->setShowExpandedCards(true);
    account(QStringLiteral("Cartera"), AccountType::cash, 320)->colorHex = QStringLiteral("#8D6E63");
    auto* loan = account(QStringLiteral("Coche"), AccountType::loan, -5000);
    loan->colorHex = QStringLiteral("#B71C1C");
    // The model was made with three accounts. The two new ones reach it here, under a higher
    // revision, and five accounts switch the list to its compressed form.
    m->setData(accounts, {}, Clock::now(), cached, 2);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-compressed"), 1100);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(m->isCompressedMode());
    // The height comes from the model's frame, because compressed cards and headers do not add up
    // to a fixed step per card.
    EXPECT_DOUBLE_EQ(item->implicitHeight(), m->frame().stackHeight);
    EXPECT_NE(testing_support::findItem(item, QStringLiteral("typeHeader")), nullptr);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(WalletCardsView, NoAccountsShowsTheAddCardAlone)
{
    // Removes the three accounts from SetUp before the model is made, so it starts empty.
    accounts.clear();
    auto m = stack(-1);
    QSignalSpy adds(m.get(), &WalletCardsPreviewModel::addTapped);
    QQuickWindow window;
    auto loaded = show(*m, window, QStringLiteral("wallet-cards-empty"));
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickItem* add = testing_support::findItem(item, QStringLiteral("addAccountCard"));
    // Checked before the click, whose position is worked out from this item: 40 in from its left
    // edge, where it is inside the window.
    ASSERT_NE(add, nullptr);
    // Only its left part shows at the right edge.
    QTest::mouseClick(&window, Qt::LeftButton, {}, add->mapToScene(QPointF(40, add->height() / 2)).toPoint());
    EXPECT_EQ(adds.count(), 1);
}
