/*
 * Drives the wallet card stack's model without any QML: each test creates accounts in the shared
 * fixture, takes a model from stack(progress), acts as the host or the finger, and reads back
 * frames, faces and signals. Accounts have to exist before stack() or be handed over later with
 * setData. Movements start as animations, and finishAnimations brings them to their end so that
 * settled values can be checked without waiting. Signal spies and the fixture's haptics counter
 * show what reached the host. The later tests count builds and writes, to keep the model from
 * redoing work when nothing visible changed.
 */
#include <gtest/gtest.h>

#include <random>

#include <QSignalSpy>
#include <QTest>

#include "Views/WalletCards/WalletCardsFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Supplies one fixed set of accounts to the tests that address cards by number. The number is the
// order of creation: 0 cash, 1 debit, 2 credit, 3 digital, 4 loan.
class WalletCardsStack : public WalletCardsFixture {
protected:
    // Has to run before stack(), because a model that already exists gets new accounts only
    // through setData.
    void makeFive()
    {
        account(QStringLiteral("Efectivo"), AccountType::cash, 500);
        account(QStringLiteral("Nómina"), AccountType::debit, 1200);
        account(QStringLiteral("Oro"), AccountType::credit);
        account(QStringLiteral("Ahorro"), AccountType::digital, 9000);
        account(QStringLiteral("Coche"), AccountType::loan, -5000);
    }
};

} // namespace

TEST_F(WalletCardsStack, MotionRuleAtItsBoundaries)
{
    makeFive();
    // Starts exactly on the limit, so the first check proves that -0.2 itself is still allowed.
    auto m = stack(-0.2);
    MotionObserver& motion = *m->motionObserver();
    // -0.2 passes; -0.21 and -1 stop the sensor.
    EXPECT_TRUE(motion.running());
    m->setCarouselProgress(-0.21);
    EXPECT_FALSE(motion.running());
    m->setCarouselProgress(-1);
    EXPECT_FALSE(motion.running());
    // A stop is not final: moving back to a card starts the same observer again.
    m->setCarouselProgress(1);
    EXPECT_TRUE(motion.running());

    // Each other test stops it, and it comes back when the test passes again.
    m->setMotionAllowed(false);
    EXPECT_FALSE(motion.running());
    m->setMotionAllowed(true);
    m->setScenePhaseActive(false);
    EXPECT_FALSE(motion.running());
    m->setScenePhaseActive(true);
    // This goes through the shared settings object and not through the model, so the model has to
    // notice the change by itself.
    settings.setEnableCardTiltEffect(false);
    EXPECT_FALSE(motion.running());
    // No sample is applied in this test, so 0.7 is the pitch the cards get without sensor data.
    EXPECT_DOUBLE_EQ(motion.pitch(), 0.7);
    settings.setEnableCardTiltEffect(true);
    EXPECT_TRUE(motion.running());
    // Leaving the screen stops the sensor although every other condition still holds; appearing
    // again is enough to restart it.
    m->disappeared();
    EXPECT_FALSE(motion.running());
    m->appeared();
    EXPECT_TRUE(motion.running());
}

TEST_F(WalletCardsStack, LowPowerTurnsTheTiltOffAndKeepsAStillShine)
{
    makeFive();
    // Set before the model exists, so the model has to read the profile at its start and not only
    // follow later changes.
    power.setActiveProfile(QStringLiteral("power-saver"));
    auto m = stack(1);
    EXPECT_TRUE(m->isLowPowerMode());
    EXPECT_FALSE(m->effectiveTiltEnabled());
    EXPECT_FALSE(m->motionObserver()->running());
    const auto& front = m->frame().cards[1];
    // The two weights part here: the tilt's weight drops to 0 while the shine keeps its full 1, so
    // the front card still shines but does not move.
    EXPECT_DOUBLE_EQ(front.activeWeight, 0);
    EXPECT_DOUBLE_EQ(front.shineWeight, 1);

    power.setActiveProfile(QStringLiteral("balanced"));
    EXPECT_FALSE(m->isLowPowerMode());
    EXPECT_TRUE(m->motionObserver()->running());
    // The frame is fetched again instead of going through `front`, so the check does not depend on
    // the earlier reference still describing the current frame.
    EXPECT_DOUBLE_EQ(m->frame().cards[1].activeWeight, 1);

    // Low power turns the settle of a tap into a short ease-in-out.
    power.setActiveProfile(QStringLiteral("power-saver"));
    // Card 3 is two places from the front card 1, so the tap pages to it.
    m->cardTapped(3);
    EXPECT_TRUE(m->isAnimating());
    m->finishAnimations();
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 3);
    // The way from 1 to 3 passes card 2, yet the whole move counts as one haptic.
    EXPECT_EQ(haptics, 1);
}

TEST_F(WalletCardsStack, TiltFollowsTheSensorOnTheFrontCardOnly)
{
    makeFive();
    auto m = stack(2);
    // Repeating one sample lets any smoothing in the observer die out, so the checks below can
    // compare with fixed numbers.
    for (int i = 0; i < 20; ++i)
        m->motionObserver()->applySample(-0.3, 1.0, 0, -1);
    const auto& f = m->frame();
    EXPECT_NEAR(f.pass.tiltOffsetX, 3, 1e-9);
    EXPECT_NEAR(f.cards[2].rotationY, 1.35, 1e-9);
    EXPECT_NEAR(f.cards[2].dx, -0.3, 1e-9);
    // 20 is the card's resting x, seen again at the end of this test, and 3 is the tilt offset
    // checked above: 20 + 3 = 23.
    EXPECT_NEAR(f.cards[2].x, 20 + 3, 1e-9);
    EXPECT_DOUBLE_EQ(f.cards[3].activeWeight, 0);
    // With a weight of 0 the tilt adds nothing, so the -16 comes from the card's place beside the
    // front one.
    EXPECT_NEAR(f.cards[3].rotationY, -16, 1e-9);
    // In the lists nothing tilts and the sensor stops.
    m->setShowExpandedCards(true);
    EXPECT_FALSE(m->motionObserver()->running());
    EXPECT_DOUBLE_EQ(m->frame().cards[2].rotationY, 0);
    EXPECT_DOUBLE_EQ(m->frame().cards[2].x, 20);
}

TEST_F(WalletCardsStack, PansWriteTheHostsValuesAndCountHaptics)
{
    makeFive();
    auto m = stack(2);
    QSignalSpy written(m.get(), &WalletCardsPreviewModel::carouselProgressWritten);
    // The pan begins sideways, which makes it a paging pan. The two later pans begin mostly
    // vertical and take the other branches.
    m->panBegan({ -10, 0 }, {});
    m->panChanged({ -160, 0 }, {});
    // Dragging left moves forward: 160 / 250 = 0.64 of a card on top of the starting 2.
    EXPECT_NEAR(m->carouselProgress(), 2.64, 1e-9);
    EXPECT_TRUE(m->isPanning());
    // A tap during the pan is dropped.
    QSignalSpy taps(m.get(), &WalletCardsPreviewModel::tapped);
    // Card 2 would answer a tap if no finger were down, so a count of 0 is due to the pan alone.
    m->cardTapped(2);
    EXPECT_EQ(taps.count(), 0);
    m->panEnded({ -160, 0 }, { -500, 0 });
    EXPECT_FALSE(m->isPanning());
    // A paging haptic belongs to the arrival and not to the release: it is still 0 here and
    // becomes 1 once the settle has ended.
    EXPECT_EQ(haptics, 0);
    m->finishAnimations();
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 3);
    EXPECT_EQ(haptics, 1);
    // The host must end up with the settled value, so the last write has to be 3 and not some
    // value on the way.
    EXPECT_DOUBLE_EQ(written.last().at(0).toDouble(), 3);

    // Pulled down: the front card moves with the finger, the release lets the account go.
    m->panBegan({ 2, 10 }, {});
    m->panChanged({ 2, 40 }, {});
    // The card follows with resistance: a finger 40 down moves it 18, from 16 to 34. The scale
    // shrinks with it, to 1 - 0.3 * 0.08 = 0.976.
    EXPECT_DOUBLE_EQ(m->frame().cards[3].y, 16 + 18);
    EXPECT_NEAR(m->frame().cards[3].scale, 1 - 18.0 / 60 * 0.08, 1e-12);
    m->panEnded({ 2, 40 }, {});
    // Unlike paging, letting the account go counts its haptic at the release, before the animation
    // has finished.
    EXPECT_EQ(haptics, 2);
    m->finishAnimations();
    // -1 is the place before the first card, where no account is selected.
    EXPECT_DOUBLE_EQ(m->carouselProgress(), -1);
    EXPECT_DOUBLE_EQ(m->panState().dragVerticalOffset, 0);

    // Up from a card opens the lists and resets the pan.
    m->setCarouselProgress(1);
    QSignalSpy expanded(m.get(), &WalletCardsPreviewModel::showExpandedCardsWritten);
    m->panBegan({ 1, -10 }, {});
    m->panChanged({ 1, -40 }, {});
    m->panEnded({ 1, -40 }, {});
    EXPECT_TRUE(m->showExpandedCards());
    // The host hears of the opening once, not for each step of the pan.
    ASSERT_EQ(expanded.count(), 1);
    // Five accounts are enough for the compressed form of the list.
    EXPECT_TRUE(m->isCompressedMode());
    m->finishAnimations();
    EXPECT_DOUBLE_EQ(m->panState().dragVerticalOffset, 0);
    // Opening the lists adds no haptic; the count is still that of the page and the release.
    EXPECT_EQ(haptics, 2);
}

// The host's own progress, set while a tap's change runs (Escape, "‹", a tap on the card in
// front), stands over what the change was heading for.
TEST_F(WalletCardsStack, AProgressTheHostSetsDuringAChangeStands)
{
    makeFive();
    // Both values differ from the tap's target of 1. The first is also where the change started,
    // the second lies beyond its target.
    const std::pair<const char*, double> hostSets[] = { { "all accounts", -1 }, { "another card", 3 } };
    for (const auto& [road, progress] : hostSets) {
        SCOPED_TRACE(road);
        // A new model for each value keeps the first run's state out of the second.
        auto m = stack(-1);
        m->setShowExpandedCards(true);
        m->cardTapped(1);
        ASSERT_TRUE(m->isAnimating());
        // The change is under way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->carouselProgress() > -0.5; }, 1000));
        // Checked again after the wait: had the change already ended, the host's value would meet
        // no running change and the test would prove nothing.
        ASSERT_TRUE(m->isAnimating());
        m->setShowExpandedCards(false);
        m->setCarouselProgress(progress);
        // A change that was still alive would write its target here and leave the progress at 1.
        m->finishAnimations();
        EXPECT_DOUBLE_EQ(m->carouselProgress(), progress);
        EXPECT_FALSE(m->showExpandedCards());
    }
    // Left alone, the tap's change ends on the card.
    auto m = stack(-1);
    m->setShowExpandedCards(true);
    m->cardTapped(1);
    m->finishAnimations();
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 1);
}

TEST_F(WalletCardsStack, TapsAndTheMenuReachTheHost)
{
    makeFive();
    auto m = stack(2);
    QSignalSpy taps(m.get(), &WalletCardsPreviewModel::tapped);
    QSignalSpy adds(m.get(), &WalletCardsPreviewModel::addTapped);
    QSignalSpy edits(m.get(), &WalletCardsPreviewModel::accountToEditRequested);
    QSignalSpy checks(m.get(), &WalletCardsPreviewModel::accountForDiscrepancyRequested);
    // Card 2 is in front and card 3 is next to it. Both taps go to the host as `tapped` and leave
    // the progress alone.
    m->cardTapped(2);
    m->cardTapped(3);
    EXPECT_EQ(taps.count(), 2);
    // Card 0 is two places away, so the model pages to it.
    m->cardTapped(0);
    m->finishAnimations();
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 0);
    EXPECT_EQ(haptics, 1);

    // The last account is in front, which makes the add card its neighbour; a tap on it then asks
    // the host to add.
    m->setCarouselProgress(4);
    m->addCardTapped();
    EXPECT_EQ(adds.count(), 1);
    m->setShowExpandedCards(true);
    // From the lists the same tap only closes them and brings the add card to the front, at 5,
    // right after cards 0 to 4. The count of addTapped therefore stays at 1.
    m->addCardTapped();
    m->finishAnimations();
    EXPECT_FALSE(m->showExpandedCards());
    EXPECT_DOUBLE_EQ(m->carouselProgress(), 5);
    EXPECT_EQ(adds.count(), 1);

    m->editAccount(1);
    m->detectDiscrepancy(2);
    ASSERT_EQ(edits.count(), 1);
    ASSERT_EQ(checks.count(), 1);
    // The call takes an index but the signal carries the account itself, so the host needs no
    // knowledge of the order.
    EXPECT_EQ(edits.at(0).at(0).value<FinanceAccount*>(), accounts[1]);
    EXPECT_EQ(checks.at(0).at(0).value<FinanceAccount*>(), accounts[2]);
}

TEST_F(WalletCardsStack, FacesPerAccountTypeInTheirOwnCurrency)
{
    // The only account in another currency, so a face that used a common currency would fail on
    // it.
    account(QStringLiteral("Cartera"), AccountType::cash, -250, QStringLiteral("USD"));
    account(QStringLiteral("Coche"), AccountType::loan, -5000);
    auto* card = account(QStringLiteral("Oro"), AccountType::credit);
    card->creditLimit = 20000;
    card->statementDay = 15;
    card->paymentDay = 5;
    auto* points = account(QStringLiteral("Millas"), AccountType::cashback, 1250);
    points->rewardUnitTypeRaw = RewardUnitType(RewardUnitType::points).rawValue();
    points->estimatedPointValueInCurrency = 0.5;
    auto* digital = account(QStringLiteral("Ahorro"), AccountType::digital, 9000);
    digital->yieldEnabled = true;
    digital->yieldRate = 7.5;
    CardFinancialData figures;
    figures.balance = -3200;
    figures.totalDebt = 3200;
    figures.available = -50;
    figures.pagoExigible = 1800;
    figures.exigibleLabel = QStringLiteral("Por Pagar");
    figures.isSimulated = true;
    // Figures are looked up by account id. The other accounts have none, and their faces come from
    // the account's own fields.
    cached.insert(card->id, figures);

    auto m = stack(0);
    const auto& faces = m->cardFaces();
    ASSERT_EQ(faces.size(), 5u);
    // An overdrawn account shows its signed balance, compact and full, in its currency.
    EXPECT_EQ(faces[0].compactFigureText, faces[0].heroAmountText);
    EXPECT_TRUE(faces[0].compactFigureText.contains(QLatin1Char('-'))) << faces[0].compactFigureText.toStdString();
    EXPECT_EQ(faces[0].compactFigureText, Currency::format(-250, QStringLiteral("USD")));
    EXPECT_EQ(faces[0].rightColumn, WalletCardFace::RightColumn::none);
    EXPECT_TRUE(faces[0].compactDetailText.isEmpty());
    // A loan of -5000 is shown as the amount owed, without its sign.
    EXPECT_EQ(faces[1].compactFigureText, Currency::format(5000, QStringLiteral("MXN")));

    const WalletCardFace& c = faces[2];
    EXPECT_TRUE(c.isSimulated);
    EXPECT_FALSE(c.isSettled);
    EXPECT_EQ(c.cutoffLine, QStringLiteral("Corte: 15 | Pago: 5"));
    // The compact figure is the payment due, 1800, and not the total debt of 3200.
    EXPECT_EQ(c.compactFigureText, Currency::format(1800, QStringLiteral("MXN")));
    EXPECT_EQ(c.compactDetailText, QStringLiteral("Lím: ") + Currency::format(20000, QStringLiteral("MXN")));
    // The label in the figures, "Por Pagar", is not shown as it stands; the face has its own
    // wording.
    EXPECT_EQ(c.dueLabel, QStringLiteral("Para no generar intereses"));
    // The card's compact figure is named; a balance needs no name.
    EXPECT_EQ(c.compactFigureLabel, c.dueLabel);
    for (const int other : { 0, 1, 3, 4 })
        EXPECT_TRUE(faces[size_t(other)].compactFigureLabel.isEmpty()) << other;
    EXPECT_EQ(c.debtLabel, QStringLiteral("Deuda actual"));
    // An available amount of -50 is shown as 0.
    EXPECT_EQ(c.availableText, Currency::format(0, QStringLiteral("MXN")));

    EXPECT_EQ(faces[3].compactDetailText, QStringLiteral("1,250 Pts"));
    EXPECT_EQ(faces[3].pointsLabel, QStringLiteral("Puntos"));
    // Points are valued in money: 1250 * 0.5 = 625.
    EXPECT_EQ(faces[3].compactFigureText, Currency::format(625, QStringLiteral("MXN")));
    EXPECT_EQ(faces[4].compactDetailText, QStringLiteral("Tasa: 7.5%"));
    EXPECT_EQ(faces[4].rateText, QStringLiteral("7.5%"));
    EXPECT_EQ(faces[4].endOfMonthText, Currency::format(9000, QStringLiteral("MXN")));

    // Masking: amounts and points hidden, names and rates kept; the faces follow at once.
    Currency::setPrivacyMaskingHook([] { return true; });
    // Setting the hook tells the model nothing. This signal is what makes it write the faces
    // again.
    emit privacy.hideMonetaryValuesChanged();
    const auto& masked = m->cardFaces();
    EXPECT_EQ(masked[0].compactFigureText, Currency::mask);
    // Only the number is masked; the unit stays readable.
    EXPECT_EQ(masked[3].compactDetailText, Currency::mask + QStringLiteral(" Pts"));
    EXPECT_EQ(masked[4].rateText, QStringLiteral("7.5%"));
    EXPECT_EQ(masked[2].cutoffLine, QStringLiteral("Corte: 15 | Pago: 5"));
}

TEST_F(WalletCardsStack, FaceTextsEdgeCases)
{
    EXPECT_EQ(WalletCardTexts::rate(5), QStringLiteral("5%"));
    // Dropping the zero decimals must not eat the zero of the whole number: 10 stays "10%" and
    // does not become "1%".
    EXPECT_EQ(WalletCardTexts::rate(10), QStringLiteral("10%"));
    EXPECT_EQ(WalletCardTexts::rate(4.5), QStringLiteral("4.5%"));

    auto* settled = account(QStringLiteral("Plata"), AccountType::credit);
    // Only one of the two days is set. The cutoff line needs both, so it stays empty.
    settled->statementDay = 15;
    auto* noRate = account(QStringLiteral("Digital"), AccountType::digital, 10);
    // Yield is switched on without a rate, which leaves nothing to show in the right column.
    noRate->yieldEnabled = true;
    auto* money = account(QStringLiteral("Cash back"), AccountType::cashback, 40);
    // Rewards kept as money need no points column, since the balance already says it.
    money->rewardUnitTypeRaw = RewardUnitType(RewardUnitType::currency).rawValue();
    auto m = stack(0);
    const auto& f = m->cardFaces();
    EXPECT_TRUE(f[0].isSettled);
    EXPECT_TRUE(f[0].cutoffLine.isEmpty());
    EXPECT_EQ(f[0].compactDetailText, QStringLiteral("Lím: ") + Currency::format(0, QStringLiteral("MXN")));
    EXPECT_EQ(f[1].rightColumn, WalletCardFace::RightColumn::none);
    EXPECT_TRUE(f[1].compactDetailText.isEmpty());
    EXPECT_EQ(f[2].rightColumn, WalletCardFace::RightColumn::none);

    // Another month than the current one: the debt at the close.
    const Date nextMonth = *Calendar::current().date(2027, 3, 1);
    // The revision goes up with the new month, because data handed over again under a known
    // revision need not build faces.
    m->setData(accounts, {}, nextMonth, cached, 2);
    EXPECT_EQ(m->cardFaces()[0].debtLabel, QStringLiteral("Deuda al cierre"));
}

TEST_F(WalletCardsStack, FacesAreBuiltPerDataRevisionNotPerFrame)
{
    makeFive();
    auto m = stack(0);
    const int builds = m->faceBuilds();
    // Runs the progress from 0 to 2.9 and asks for a frame each time, as a swipe would.
    for (int i = 0; i < 30; ++i) {
        m->setCarouselProgress(i / 10.0);
        (void)m->frame();
    }
    // Revision 1 is the one the model already holds, so this call builds nothing, and neither did
    // the thirty frames before it.
    m->setData(accounts, {}, Clock::now(), cached, 1);
    EXPECT_EQ(m->faceBuilds(), builds);
    m->setData(accounts, {}, Clock::now(), cached, 2);
    EXPECT_EQ(m->faceBuilds(), builds + 1);
}

TEST_F(WalletCardsStack, ANewRevisionWithTheSameFiguresMovesNothingOnScreen)
{
    makeFive();
    auto m = stack(0);
    QSignalSpy faces(m.get(), &WalletCardsPreviewModel::facesChanged);
    QSignalSpy frame(m.get(), &WalletCardsPreviewModel::frameChanged);
    const int revision = m->facesRevision();
    // Only the number is new. The faces come out equal to the kept ones, so neither signal may
    // fire.
    m->setData(accounts, {}, Clock::now(), cached, 7);
    EXPECT_EQ(faces.count(), 0);
    EXPECT_EQ(frame.count(), 0);
    EXPECT_EQ(m->facesRevision(), revision);

    // A renamed account rewrites the faces; the placements stay.
    accounts[0]->name = QStringLiteral("Cartera");
    m->setData(accounts, {}, Clock::now(), cached, 8);
    EXPECT_EQ(faces.count(), 1);
    // A name has no part in where a card lies, so the frame is not announced again.
    EXPECT_EQ(frame.count(), 0);
    EXPECT_NE(m->facesRevision(), revision);

    // One account fewer moves the placements too.
    AccountList fewer = accounts;
    fewer.removeLast();
    m->setData(fewer, {}, Clock::now(), cached, 9);
    EXPECT_EQ(faces.count(), 2);
    EXPECT_EQ(frame.count(), 1);
    EXPECT_EQ(m->cardCount(), 4);
}

// A first long list builds the cards that can be on screen, then one more per frame or
// step; later changes of an all-built list build or drop only the cards that changed.
TEST_F(WalletCardsStack, ALongFirstListIsBuiltInSteps)
{
    for (int i = 0; i < 30; ++i)
        account(QStringLiteral("Cuenta %1").arg(i), AccountType::debit, 100 + i);
    auto m = stack(-1);
    WalletCardSlots& built = *m->builtCards();
    // cardCount is the full number of accounts at once, while the built list grows towards it.
    EXPECT_EQ(m->cardCount(), 30);
    EXPECT_EQ(built.count(), 10);
    EXPECT_EQ(built.rowCount(), 10);

    // A front card further on builds up to it at once.
    m->setCarouselProgress(12.5);
    // Cards 0 to 22 are built, ten of them after card 12.
    EXPECT_EQ(built.count(), 23);
    m->frameShown();
    EXPECT_EQ(built.count(), 24) << "one card a frame";
    m->frameShown();
    EXPECT_EQ(built.count(), 25);
    // With no frame, the last step still comes.
    ASSERT_TRUE(QTest::qWaitFor([&built] { return built.count() == 30; }, 2000));

    // Rows are only added or removed at the end.
    QSignalSpy inserted(&built, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&built, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&built, &QAbstractItemModel::modelReset);
    account(QStringLiteral("Nueva"), AccountType::cash, 5);
    m->setData(accounts, {}, Clock::now(), cached, 2);
    // The list was complete before, so the new card is built at once and not in a later step.
    EXPECT_EQ(built.count(), 31);
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row: 30, right behind rows 0 to 29.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 30);
    AccountList fewer = accounts.mid(0, 3);
    m->setData(fewer, {}, Clock::now(), cached, 3);
    EXPECT_EQ(built.count(), 3);
    ASSERT_EQ(removed.count(), 1);
    // Rows 3 to 30 go in one removal, which leaves the first three untouched.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);
    // A reset would make a view throw away and create all its delegates again.
    EXPECT_EQ(reset.count(), 0);
}

// Random changes of the accounts' fields and figures, their order, the month, the masking and
// the language: the kept faces are a fresh stack's, and only the cards whose inputs moved are
// written again.
TEST_F(WalletCardsStack, KeptFacesMatchAFreshStackAfterRandomChanges)
{
    makeFive();
    auto* points = account(QStringLiteral("Millas"), AccountType::cashback, 1250);
    points->rewardUnitTypeRaw = RewardUnitType(RewardUnitType::points).rawValue();
    points->estimatedPointValueInCurrency = 0.5;
    accounts[2]->creditLimit = 20000;
    accounts[2]->statementDay = 15;
    accounts[2]->paymentDay = 5;
    accounts[3]->yieldEnabled = true;
    accounts[3]->yieldRate = 7.5;
    auto m = stack(0);
    // The fixed seed gives the same sequence on each run, so a failing step can be repeated.
    std::mt19937 rng(7);
    const Calendar cal = Calendar::current();
    Date month = Clock::now();
    qint64 revision = 1;
    bool masked = false;
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        FinanceAccount* a = accounts[qsizetype(rng() % accounts.size())];
        const int op = int(rng() % 10);
        switch (op) {
        case 0: a->name = a->name.get() + u'+'; break;
        case 1: a->colorHex = rng() % 2 ? QStringLiteral("#FF0000") : QStringLiteral("#00FF00"); break;
        case 2: a->currencyCode = rng() % 2 ? QStringLiteral("USD") : QStringLiteral("MXN"); break;
        case 3: a->paymentDay = rng() % 2 ? std::optional<int>(1 + int(rng() % 28)) : std::nullopt; break;
        // Gives rates from 1 to 5.5 in halves, so both whole and decimal texts occur.
        case 4: a->yieldRate = 1 + int(rng() % 10) / 2.0; break;
        case 5: {
            CardFinancialData figures;
            figures.balance = -double(rng() % 5000);
            figures.totalDebt = -figures.balance;
            figures.available = 20000 + figures.balance;
            figures.pagoExigible = double(rng() % 3) * 600;
            figures.exigibleLabel = rng() % 2 ? QStringLiteral("Por Pagar") : QString();
            figures.isSimulated = rng() % 3 == 0;
            figures.endOfMonthBalance = rng() % 2 ? std::optional<double>(double(rng() % 9000)) : std::nullopt;
            cached.insert(a->id, figures);
            break;
        }
        // The second index can be 0 as well; such a step changes nothing and must still match.
        case 6: std::swap(accounts[0], accounts[qsizetype(rng() % accounts.size())]); break;
        case 7: month = cal.addingMonths(rng() % 2 ? 1 : -1, month); break;
        case 8:
            masked = !masked;
            Currency::setPrivacyMaskingHook([masked] { return masked; });
            emit privacy.hideMonetaryValuesChanged();
            break;
        default:
            appLanguage.setLanguage(rng() % 2 ? AppLanguage::English : AppLanguage::Spanish);
            break;
        }
        // Read after the operation, so writes caused directly by the masking signal are not
        // counted against setData.
        const int writesBefore = m->faceWrites();
        m->setData(accounts, {}, month, cached, ++revision);
        // Built from nothing with the same inputs, this model has no kept faces that could be
        // stale, which makes it the reference.
        WalletCardsPreviewModel fresh;
        ServicesLookup::hand(fresh, engine);
        fresh.setPowerState(power);
        fresh.setNow(Clock::now());
        fresh.setData(accounts, {}, month, cached, 1);
        ASSERT_TRUE(m->cardFaces() == fresh.cardFaces()) << "op " << op;
        // A change of one account's fields or figures writes that card only.
        if (op <= 5) {
            // At most one and not exactly one: an operation may set the value already there, or a
            // field this type of card does not show.
            ASSERT_LE(m->faceWrites() - writesBefore, 1) << "op " << op;
        }
    }
    // The steps may end in English, while the face texts expected in this file are Spanish.
    appLanguage.setLanguage(AppLanguage::Spanish);
}
