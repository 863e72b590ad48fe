/*
 * Drives the payment simulation sheet's model as the screen would and checks which set of payments
 * each action changes. An edit lands in a draft of the shown month; stepping to another month or
 * saving folds the drafts into the sheet's local set; applyChanges() carries that set to the
 * shared simulation, while resetAllSimulations() clears the shared one at once. The tests share
 * two cards, oro owing 1000 and azul owing nothing in June 2026, and the counters light, medium
 * and heavy. A draft equal to the debt means paid in full and is not a simulation, which is what
 * most checks on hasModifications() turn on.
 */
#include <QSignalSpy>

#include "Engine/SimulatedAmounts.h"
#include "Platform/MonotonicClock.h"
#include "Views/Simulation/SimulationSheetFixture.h"

namespace {

using PaymentSimulationSheetModelTest = SimulationSheetFixture;

TEST_F(PaymentSimulationSheetModelTest, LoadsEachCardsDebtWithTheDebtAsDraftAndCardsWithDebtFirst)
{
    auto sheet = openSheet(at(2026, 6, 15));
    EXPECT_TRUE(sheet->isInitialized());
    EXPECT_DOUBLE_EQ(sheet->getOriginalDebt(oro), 1000);
    EXPECT_DOUBLE_EQ(sheet->getOriginalDebt(azul), 0);
    EXPECT_EQ(sheet->draftAmount(oro->id), 1000);
    EXPECT_EQ(sheet->textAmount(oro->id), QStringLiteral("1000"));
    // Azul is handed in second... and without debt it stays after Oro whatever the order.
    auto reversed = openSheet(at(2026, 6, 15), { azul, oro });
    // The cards are handed in the other way round here, so the result cannot come from keeping the
    // input order.
    EXPECT_EQ(reversed->sortedCreditCards(), (AccountList { oro, azul }));
    EXPECT_FALSE(sheet->hasModifications());
    EXPECT_FALSE(sheet->hasAnySimulation());
    EXPECT_EQ(sheet->cardCount(), 2);
}

TEST_F(PaymentSimulationSheetModelTest, AnEmptyCardListLoadsNothingAndNamesTheAverageRate)
{
    // Built by hand to pass an empty card list. Settings and services are handed over before
    // open(), and appear() comes last.
    auto sheet = std::make_unique<PaymentSimulationSheetModel>();
    ServicesLookup::hand(*sheet, settings);
    sheet->setServices(simulationServices);
    sheet->open(&simulation, {}, ctx().fetch<FinanceTransaction>(), at(2026, 6, 15));
    sheet->appear();
    EXPECT_TRUE(sheet->isInitialized());
    EXPECT_TRUE(sheet->cards().isEmpty());
    EXPECT_FALSE(sheet->hasModifications());
    // With no card to take a rate from, the note still has to name one.
    EXPECT_TRUE(sheet->interestRateNote().contains(QStringLiteral("65%")));
}

TEST_F(PaymentSimulationSheetModelTest, DraftsAcrossMonthsStartFromTheSharedSimulationAndApplyExactlyTheLocalSet)
{
    // Shared at opening: Oro June 800, Azul August 50, Oro September 812.5.
    simulation.setPayment(oro->id, 2026, 6, SimulatedAmounts::fromDouble(800));
    simulation.setPayment(azul->id, 2026, 8, SimulatedAmounts::fromDouble(50));
    simulation.setPayment(oro->id, 2026, 9, SimulatedAmounts::fromDouble(812.5));
    auto sheet = openSheet(at(2026, 6, 15));
    EXPECT_EQ(sheet->draftAmount(oro->id), 800);
    EXPECT_EQ(sheet->textAmount(oro->id), QStringLiteral("800"));
    // The inherited 800 is 200 short of the debt of 1000, so the month counts as modified before
    // any edit in this sheet.
    EXPECT_TRUE(sheet->hasModifications());

    // June: back to the debt (the key goes); July: a partial payment typed with a comma.
    sheet->typeAmount(idOf(oro), QStringLiteral("1000"));
    sheet->goToNextMonth();
    // Leaving June folded its draft in. 1000 equals the debt, so the inherited key is removed
    // instead of being stored as 1000.
    EXPECT_FALSE(sheet->localSimulatedPayments().contains(key(oro, 2026, 6)));
    EXPECT_DOUBLE_EQ(sheet->getOriginalDebt(oro), 0) << "June paid in full";
    // The comma is read as the decimal separator, so the entry checked after the apply is exactly
    // 1.5.
    sheet->typeAmount(idOf(oro), QStringLiteral("1,5"));
    // August and September only visited: their inherited entries stay.
    sheet->goToNextMonth();
    EXPECT_EQ(sheet->draftAmount(azul->id), 50);
    sheet->goToNextMonth();
    EXPECT_EQ(sheet->textAmount(oro->id), QStringLiteral("812.50"));
    sheet->goToPreviousMonth();

    sheet->applyChanges();
    const auto& shared = simulation.simulatedPayments();
    EXPECT_FALSE(shared.contains(key(oro, 2026, 6)));
    ASSERT_TRUE(shared.contains(key(oro, 2026, 7)));
    EXPECT_EQ(shared.value(key(oro, 2026, 7)), SimulatedAmount("1.5"));
    EXPECT_NEAR(amount(shared.value(key(azul, 2026, 8))), 50, 1e-12);
    EXPECT_NEAR(amount(shared.value(key(oro, 2026, 9))), 812.5, 1e-12);
    // July's typed entry plus the two inherited ones. June's is gone, and months that were only
    // visited add nothing for either card.
    EXPECT_EQ(shared.size(), 3);
    EXPECT_EQ(medium, 1);
    // Three steps forward and one back make four light ones; the single medium one above comes
    // with the apply.
    EXPECT_EQ(light, 4);
}

// Walks the draft across the limit on both sides of a debt of 1000: one cent off in either
// direction still counts as paid in full, two cents off is a simulation.
TEST_F(PaymentSimulationSheetModelTest, TheFullPaymentToleranceIsOneCent)
{
    auto sheet = openSheet(at(2026, 6, 15));
    sheet->typeAmount(idOf(oro), QStringLiteral("999.98"));
    EXPECT_TRUE(sheet->hasModifications()) << "0.02 away is a simulation";
    // Typed text keeps 2 decimals: 999.99, which in double precision is just under 0.01 away.
    sheet->typeAmount(idOf(oro), QStringLiteral("999.991"));
    EXPECT_EQ(sheet->draftAmount(oro->id), 999.99);
    EXPECT_FALSE(sheet->hasModifications());
    // Kept to two decimals this is 1000.01, one cent above the debt, so the tolerance holds for
    // overpaying too.
    sheet->typeAmount(idOf(oro), QStringLiteral("1000.011"));
    EXPECT_FALSE(sheet->hasModifications());
    sheet->typeAmount(idOf(oro), QStringLiteral("1000.02"));
    EXPECT_TRUE(sheet->hasModifications());
    sheet->typeAmount(idOf(oro), QStringLiteral("1000.00"));
    EXPECT_FALSE(sheet->hasModifications());
    // The last text equals the debt, so even an explicit save stores no entry.
    sheet->saveCurrentMonthDraftsToLocal();
    EXPECT_TRUE(sheet->localSimulatedPayments().isEmpty());
}

TEST_F(PaymentSimulationSheetModelTest, StoredDecimalsCarryNoBinaryTail)
{
    auto sheet = openSheet(at(2026, 6, 15));
    // The slider takes a fraction of the debt: 0.3337 of 1000 is 333.7. A decimal made from the
    // double's full binary value would not equal the one written out below.
    sheet->moveSlider(idOf(oro), 0.3337);
    sheet->saveCurrentMonthDraftsToLocal();
    const SimulatedAmount stored = sheet->localSimulatedPayments().value(key(oro, 2026, 6));
    EXPECT_EQ(stored, SimulatedAmount("333.7"));
    EXPECT_EQ(SimulatedAmounts::fromDouble(0.1), SimulatedAmount("0.1"));
}

TEST_F(PaymentSimulationSheetModelTest, APartialPaymentRaisesTheNextStatement)
{
    auto sheet = openSheet(at(2026, 6, 15));
    sheet->goToNextMonth();
    // July's debt with June paid in full is the reference for the comparison below.
    const double julyInFull = sheet->getOriginalDebt(oro);
    sheet->goToPreviousMonth();
    sheet->moveSlider(idOf(oro), 0.3);
    sheet->goToNextMonth();
    // Paying 0.3 of 1000 leaves 700 for the next statement. The bound of 690 sits a little below
    // that, so the check does not depend on the exact charges.
    EXPECT_GT(sheet->getOriginalDebt(oro), julyInFull + 690);
    // The month's own entry never changes its debt.
    sheet->typeAmount(idOf(oro), QStringLiteral("5"));
    // Going to August and back takes the typed 5 through the local set, and it must return as
    // July's draft.
    sheet->goToNextMonth();
    sheet->goToPreviousMonth();
    EXPECT_EQ(sheet->draftAmount(oro->id), 5);
}

TEST_F(PaymentSimulationSheetModelTest, TypedTextThatIsNoNumberKeepsTheDraft)
{
    auto sheet = openSheet(at(2026, 6, 15));
    // The steps run on one sheet, and each starts from the draft the one before left. A lone
    // separator shows as "." and keeps the draft, first 800, later 0.5 and then 0, while empty
    // text sets it to 0.
    const struct { const char* typed; const char* text; double draft; } steps[] = {
        { "800", "800", 800 },
        { ".", ".", 800 },
        { ".5", ".5", 0.5 },
        { ",", ".", 0.5 },
        { "", "", 0 },
        { ".", ".", 0 },
        { "12.", "12.", 12 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        sheet->typeAmount(idOf(oro), QString::fromLatin1(step.typed));
        EXPECT_EQ(sheet->textAmount(oro->id), QString::fromLatin1(step.text));
        // Compared as an optional, so a missing draft fails instead of passing for 0.
        EXPECT_EQ(sheet->draftAmount(oro->id), std::optional<double>(step.draft));
    }
}

TEST_F(PaymentSimulationSheetModelTest, ResettingTheMonthKeepsOtherMonthsAndResettingAllClearsTheSharedSetAtOnce)
{
    // An entry of the other card in a month the sheet never shows, to see that resetting one month
    // leaves it alone.
    simulation.setPayment(azul->id, 2026, 5, SimulatedAmounts::fromDouble(10));
    auto sheet = openSheet(at(2026, 6, 15));
    sheet->moveSlider(idOf(oro), 0.5);
    sheet->goToNextMonth();
    sheet->moveSlider(idOf(oro), 0.2);
    // Resets July alone. June's half payment was folded into the local set on leaving June and has
    // to survive.
    sheet->resetDraft();
    EXPECT_FALSE(sheet->hasModifications());
    EXPECT_TRUE(sheet->localSimulatedPayments().contains(key(oro, 2026, 6)));
    EXPECT_TRUE(sheet->localSimulatedPayments().contains(key(azul, 2026, 5)));
    EXPECT_TRUE(sheet->hasAnySimulation());
    EXPECT_EQ(medium, 1);

    sheet->resetAllSimulations();
    EXPECT_TRUE(sheet->localSimulatedPayments().isEmpty());
    EXPECT_FALSE(simulation.isSimulationActive()) << "cleared before any apply";
    EXPECT_FALSE(sheet->hasAnySimulation());
    // Both sets are empty now, yet the session still counts as changed, since the flag records
    // that something was done and not what is left.
    EXPECT_TRUE(sheet->hasUserMadeChangesInSession());
    EXPECT_EQ(heavy, 1);
    // Closing must not write an older local copy back over the cleared set.
    sheet->close();
    EXPECT_FALSE(simulation.isSimulationActive());
}

TEST_F(PaymentSimulationSheetModelTest, ASimulationOfAnotherMonthKeepsHasAnySimulation)
{
    simulation.setPayment(oro->id, 2026, 9, SimulatedAmounts::fromDouble(10));
    auto sheet = openSheet(at(2026, 6, 15));
    // hasModifications() looks at the shown month and hasAnySimulation() at the whole set, so
    // September's entry shows up only in the second.
    EXPECT_FALSE(sheet->hasModifications());
    EXPECT_TRUE(sheet->hasAnySimulation());
}

TEST_F(PaymentSimulationSheetModelTest, ClosingAsksOnlyAfterAChangeAndNeverWritesTheSharedSet)
{
    simulation.setPayment(oro->id, 2026, 6, SimulatedAmounts::fromDouble(800));
    auto sheet = openSheet(at(2026, 6, 15));
    QSignalSpy closed(sheet.get(), &PaymentSimulationSheetModel::closeRequested);
    // The inherited 800 differs from the debt, but the question depends on changes made in this
    // session, and there are none.
    sheet->attemptDismiss();
    EXPECT_EQ(closed.size(), 1) << "nothing edited yet: a swipe closes";

    sheet = openSheet(at(2026, 6, 15));
    // The reopened sheet is another object, so it needs a spy of its own.
    QSignalSpy closedAgain(sheet.get(), &PaymentSimulationSheetModel::closeRequested);
    sheet->moveSlider(idOf(oro), 0.1);
    // 0.8 of 1000 is the 800 the sheet opened with.
    sheet->moveSlider(idOf(oro), 0.8);     // undone: the session still counts as changed
    sheet->attemptDismiss();
    EXPECT_TRUE(sheet->showingDiscardAlert());
    sheet->keepEditing();
    EXPECT_FALSE(sheet->showingDiscardAlert());
    EXPECT_EQ(closedAgain.size(), 0);
    sheet->attemptDismiss();
    sheet->discardChanges();
    EXPECT_EQ(closedAgain.size(), 1);
    EXPECT_NEAR(amount(simulation.simulatedPayments().value(key(oro, 2026, 6))), 800, 1e-12);
}

TEST_F(PaymentSimulationSheetModelTest, CardRowsShowTheCardsOwnCurrencyAndTheInterestOfTheRest)
{
    // Currency and rate are set before the sheet opens, so it loads the card with them.
    oro->currencyCode = QStringLiteral("USD");
    oro->annualInterestRate = 45;
    auto sheet = openSheet(at(2026, 6, 15));
    // Pays 400 and leaves 600. The interest expected below is 600 * 0.45 / 12 = 22.5, times 1.16 =
    // 26.1, in the card's own currency.
    sheet->moveSlider(idOf(oro), 0.4);
    const QVariantMap row = sheet->cards().first().toMap();
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("Oro"));
    EXPECT_EQ(row.value("daysText").toString(), QStringLiteral("Corte día 5 • Pago día 25"));
    EXPECT_EQ(row.value("debtText").toString(), Currency::format(1000, QStringLiteral("USD")));
    EXPECT_EQ(row.value("currencySymbol").toString(), Currency::symbolFor(QStringLiteral("USD")));
    EXPECT_EQ(row.value("percentage").toInt(), 40);
    EXPECT_EQ(row.value("amountText").toString(), QStringLiteral("400"));
    EXPECT_EQ(row.value("interestText").toString(),
        QStringLiteral("+%1 de intereses").arg(Currency::format(600 * 0.45 / 12 * 1.16, QStringLiteral("USD"))));
    // Azul owes nothing and therefore comes last. There is no amount to slide over, so its slider
    // is off and the row reads as paid in full.
    const QVariantMap azulRow = sheet->cards().last().toMap();
    EXPECT_FALSE(azulRow.value("sliderEnabled").toBool());
    EXPECT_EQ(azulRow.value("stateWord").toString(), QStringLiteral("Total"));
    EXPECT_FALSE(azulRow.value("hasRemaining").toBool());
}

TEST_F(PaymentSimulationSheetModelTest, StepsCrossYearEndsAndMonthEnds)
{
    auto sheet = openSheet(at(2026, 12, 10));
    sheet->goToNextMonth();
    const Calendar cal = Calendar::current();
    EXPECT_EQ(cal.component(CalendarComponent::Year, sheet->currentSimMonth()), 2027);
    EXPECT_EQ(cal.component(CalendarComponent::Month, sheet->currentSimMonth()), 1);
    EXPECT_EQ(sheet->monthTransitionDirection(), 1);
    EXPECT_EQ(sheet->monthTitle(), QStringLiteral("Enero 2027"));

    // February 2027 has no 31st. The step back has to land in February and not run over into
    // March.
    sheet = openSheet(at(2027, 3, 31));
    sheet->goToPreviousMonth();
    EXPECT_EQ(cal.component(CalendarComponent::Month, sheet->currentSimMonth()), 2);
    EXPECT_EQ(sheet->monthTransitionDirection(), -1);
}

TEST_F(PaymentSimulationSheetModelTest, SwipesWaitForQuietSlidersAndAnUnfocusedField)
{
    testing_support::PinnedClock pinned;
    // Time moves only through advance(), so the waits are exact: a swipe at 1000.3 is refused and
    // one at 1000.5 accepted, which puts the quiet time above 0.3 s and at most 0.5 s.
    MonotonicClock::pin(1000);
    auto sheet = openSheet(at(2026, 6, 15));
    SimulationSliderTracker slider;
    slider.setServices(simulationServices);
    slider.setPressed(true);
    slider.setPressed(false);                 // released at 1000
    MonotonicClock::advance(0.3);
    sheet->handleHorizontalSwipe(-40, 0, -40);
    EXPECT_EQ(sheet->monthTransitionDirection(), 0) << "0.3 s after a slider: ignored";
    MonotonicClock::advance(0.2);
    sheet->setFocused(idOf(oro), true);
    sheet->handleHorizontalSwipe(-40, 0, -40);
    EXPECT_EQ(sheet->monthTransitionDirection(), 0) << "a focused field blocks it";
    // The clock has not moved since the refused swipe, so the focus alone was holding it back.
    sheet->setFocused(idOf(oro), false);
    sheet->handleHorizontalSwipe(-40, 0, -40);
    EXPECT_EQ(sheet->monthTransitionDirection(), 1);
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Month, sheet->currentSimMonth()), 7);
    sheet->setDragging(idOf(oro), true);
    // A swipe to the right would go back to June; the month stays at July because the card's
    // slider is being dragged.
    sheet->handleHorizontalSwipe(40, 0, 40);
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Month, sheet->currentSimMonth()), 7);
    // The pin is static state, so it is taken off before other tests read the clock.
    MonotonicClock::unpin();
}

// The sliders' activity belongs to the screens' services the sheet shares with its sliders: a
// slider of other screens (another program's, another test's) leaves this sheet's swipe alone.
TEST_F(PaymentSimulationSheetModelTest, OnlyTheSlidersOfItsOwnScreensHoldTheSwipe)
{
    testing_support::PinnedClock pinned;
    MonotonicClock::pin(1000);
    auto sheet = openSheet(at(2026, 6, 15));
    // A second set of services, with its own slider state. The tracker that uses it is declared
    // after it and so destroyed first.
    SimulationServices others;
    SimulationSliderTracker elsewhere;
    elsewhere.setServices(others);
    elsewhere.setPressed(true);
    EXPECT_TRUE(others.sliders.anyTracking);
    EXPECT_FALSE(simulationServices.sliders.anyTracking);
    sheet->handleHorizontalSwipe(-40, 0, -40);
    EXPECT_EQ(sheet->monthTransitionDirection(), 1) << "another screens' drag";

    SimulationSliderTracker own;
    own.setServices(simulationServices);
    own.setPressed(true);
    sheet->handleHorizontalSwipe(-40, 0, -40);
    // The direction is already 1 from the first swipe and could not show a second step, so the
    // month is read: still July, not August.
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Month, sheet->currentSimMonth()), 7) << "its own slider's drag";
    own.setPressed(false);
    elsewhere.setPressed(false);
    MonotonicClock::unpin();
}

TEST_F(PaymentSimulationSheetModelTest, ThePickerNormalisesToTheFirstOfTheMonthAndSetsTheDirection)
{
    // Opened on the 31st on purpose. Choosing February from there gives a valid date only because
    // the picker works from the first of the month.
    auto sheet = openSheet(at(2027, 1, 31));
    sheet->openMonthPicker();
    EXPECT_TRUE(sheet->showingMonthPicker());
    EXPECT_EQ(sheet->pickerMonth(), 1);
    sheet->setPickerMonth(2);
    EXPECT_EQ(sheet->tempPickerMonth(), at(2027, 2, 1));
    sheet->setPickerYear(2029);
    EXPECT_EQ(sheet->tempPickerMonth(), at(2029, 2, 1));
    // There is no month 13, so the earlier choice stays and does not roll over into the next year.
    sheet->setPickerMonth(13);
    EXPECT_EQ(sheet->tempPickerMonth(), at(2029, 2, 1));
    // The list runs five years to either side of 2026, not of the 2027 the sheet was opened on.
    EXPECT_EQ(sheet->pickerYears().first().toInt(), 2021);
    EXPECT_EQ(sheet->pickerYears().last().toInt(), 2031);
    // The names are indexed from 0 while pickerMonth() counts from 1, so index 2 is month 3.
    EXPECT_EQ(sheet->monthNames().at(2), QStringLiteral("Marzo"));
    sheet->acceptPickedMonth();
    EXPECT_FALSE(sheet->showingMonthPicker());
    EXPECT_EQ(sheet->currentSimMonth(), at(2029, 2, 1));
    EXPECT_EQ(sheet->monthTransitionDirection(), 1);
    // June is reached from February 2029, so going to today is a step back.
    sheet->pickToday();
    EXPECT_EQ(sheet->monthTransitionDirection(), -1);
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Month, sheet->currentSimMonth()), 6);
    // Accepting with the wheels untouched keeps the month and counts as forward.
    sheet->openMonthPicker();
    sheet->acceptPickedMonth();
    EXPECT_EQ(sheet->monthTransitionDirection(), 1);
}

} // namespace
