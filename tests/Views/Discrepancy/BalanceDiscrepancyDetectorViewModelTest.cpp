/*
 * Drives the balance discrepancy view model through real accounts and movements kept in the
 * fixture's context. A test builds an account, types the bank's figure, and follows it through the
 * parsed value, the candidate analysis and the selection, down to what a confirm or an adjustment
 * writes. Typing analyses again, so the result and selection are read after the text is set. The
 * counters lightTaps and successHaptics add up over a whole test, so an expected count covers all
 * the actions before it. Closing the sheet and hiding the banner run on timers, which need the
 * event loop to turn.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "Language/Currency.h"
#include "Platform/Clock.h"
#include "Platform/TextTemplate.h"
#include "Views/Discrepancy/DiscrepancyFixture.h"
#include "Views/Styling/Styling.h"

namespace {

// Builds expected amounts with Currency::format, so a text check pins the wording around an amount
// and not the symbol or separators.
QString mxn(double amount)
{
    return Currency::format(amount, QStringLiteral("MXN"));
}

class Detector : public DiscrepancyFixture {};

TEST_F(Detector, AppFigureFollowsTheAccountType)
{
    struct Case {
        AccountType type;
        double initialBalance;
        double figure;
        bool liability;
    };
    // A liability holds its debt as a negative balance and shows it as a positive figure that
    // stops at zero: -1000 gives 1000, while 300 in favour gives 0 and not -300. The other types
    // keep their sign, so -20 on a debit account stays -20.
    const QList<Case> cases = {
        { AccountType::cash, 500, 500, false },
        { AccountType::debit, -20, -20, false },
        { AccountType::credit, -1000, 1000, true },
        { AccountType::credit, 300, 0, true },
        { AccountType::loan, -5000, 5000, true },
        { AccountType::loan, 20, 0, true },
        { AccountType::cashback, 300, 300, false },
    };
    for (const Case& c : cases) {
        auto vm = detector(account(QStringLiteral("Cuenta"), c.type, c.initialBalance));
        EXPECT_DOUBLE_EQ(vm->currentAppValue(), c.figure) << c.type.rawValue().toStdString() << " " << c.initialBalance;
        EXPECT_EQ(vm->isLiability(), c.liability);
        vm->setRealValueString(QStringLiteral("100"));
        // The difference is the typed value minus the app's figure. On the card that owes 1000,
        // typing 100 gives -900, so a negative difference on a liability means less debt in the
        // bank.
        EXPECT_DOUBLE_EQ(*vm->discrepancy(), 100 - c.figure);
    }

    // A card's purchases count as debt; a digital account shows its balance while its yield
    // of the day waits as a candidate.
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit);
    // The card gets no starting balance here, so the whole 400 of debt comes from this expense.
    movement(QStringLiteral("Cena"), 400, on(2026, 6, 10), TransactionType::expense, oro);
    EXPECT_DOUBLE_EQ(detector(oro)->currentAppValue(), 400);
    auto* nu = account(QStringLiteral("Nu"), AccountType::digital, 36000);
    nu->yieldEnabled = true;
    // At 10 percent, 36000 yields 10 a day over a year of 360 days (36000 × 0.10 / 360), which is
    // the gap between the 36010 typed below and the 36000 shown.
    nu->yieldRate = 10;
    auto vm = detector(nu);
    EXPECT_DOUBLE_EQ(vm->currentAppValue(), 36000);
    vm->setRealValueString(QStringLiteral("36010"));
    ASSERT_EQ(vm->analysisResult().exactMatches.size(), 1);
    EXPECT_EQ(vm->analysisResult().exactMatches[0].actionType, DiscrepancyActionType::applyPendingYield);
}

TEST_F(Detector, TypedValueIsReadLikeTheEditorsAndRefusesNonNumbers)
{
    auto vm = detector(account(QStringLiteral("Débito"), AccountType::debit, 1000));
    // A lone comma is a decimal mark in "1,5" but groups thousands in "1,500", where three digits
    // follow it. When both separators appear, the last one is the decimal mark, so "1,234.56" and
    // "1.234,56" agree. Exponents, hexadecimal, infinities and nan are refused although general
    // number parsers often take them.
    const QList<std::pair<QString, std::optional<double>>> cases = {
        { QStringLiteral("1,5"), 1.5 },
        { QStringLiteral(" 1500 "), 1500 },
        { QStringLiteral("-250"), -250 },
        { QStringLiteral("1,500"), 1500 },
        { QStringLiteral("1,234.56"), 1234.56 },
        { QStringLiteral("1.234,56"), 1234.56 },
        { QStringLiteral("$100"), 100 },
        { QString(), std::nullopt },
        { QStringLiteral("   "), std::nullopt },
        { QStringLiteral("12abc"), std::nullopt },
        { QStringLiteral("1e3"), std::nullopt },
        { QStringLiteral("inf"), std::nullopt },
        { QStringLiteral("-infinity"), std::nullopt },
        { QStringLiteral("nan"), std::nullopt },
        { QStringLiteral("0x1A"), std::nullopt },
        { QStringLiteral("1e400"), std::nullopt },
    };
    for (const auto& [text, value] : cases) {
        vm->setRealValueString(text);
        // The text is kept exactly as typed, spaces and refused input included; parsing never
        // rewrites the field.
        EXPECT_EQ(vm->realValueString(), text);
        EXPECT_EQ(vm->parsedRealValue(), value) << text.toStdString();
        // Refused text must count as no value. If it were read as 0, the account would show a
        // false difference of 1000.
        EXPECT_EQ(vm->hasDiscrepancy(), value.has_value()) << text.toStdString();
        if (!value) {
            EXPECT_FALSE(vm->canSaveOrAdjust()) << text.toStdString();
        }
    }
}

TEST_F(Detector, ThresholdOfOneCentDecidesVerdictAndSave)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 100);
    // While this expense waits for confirmation it stays out of the app's figure. It is the
    // candidate that gets chosen at the end of the test.
    auto* manual = movement(QStringLiteral("Café"), 30, on(2026, 6, 20), TransactionType::expense, debit);
    manual->requiresManualConfirmation = true;
    manual->isConfirmedOccurrence = false;
    auto vm = detector(debit);
    const double app = vm->currentAppValue();
    struct Case {
        double typed;
        bool balanced;
        bool canSave;
    };
    // The limit belongs to the discrepancy side: a gap of 0.009 is balanced in both directions,
    // and a gap of 0.01 already allows an adjustment.
    for (const Case& c : { Case { app + 0.009, true, false }, Case { app - 0.009, true, false }, Case { app + 0.01, false, true },
             Case { app - 0.01, false, true }, Case { app, true, false } }) {
        // Three decimals are needed. With two, a typed 100.009 would become 100.01 and land on the
        // other side of the limit.
        vm->setRealValueString(QString::number(c.typed, 'f', 3));
        EXPECT_EQ(vm->isBalanced(), c.balanced) << c.typed;
        EXPECT_EQ(vm->canSaveOrAdjust(), c.canSave) << c.typed;
        // The diagnosis is empty exactly when the verdict is balanced, so the sheet cannot show a
        // difference it also calls settled.
        EXPECT_EQ(vm->diagnosisMessage().isEmpty(), c.balanced) << c.typed;
    }
    // A chosen candidate allows Save with nothing typed.
    vm->clearRealValue();
    EXPECT_FALSE(vm->canSaveOrAdjust());
    // QList::value returns a default candidate when the list is empty, so a missing candidate
    // fails on the empty id below instead of reading out of range.
    const QString id = vm->analysisResult().otherCandidates.value(0).id;
    ASSERT_FALSE(id.isEmpty());
    vm->toggleCandidate(id);
    EXPECT_TRUE(vm->canSaveOrAdjust());
    // The one tap comes from toggleCandidate; typing values and clearing the text add none.
    EXPECT_EQ(lightTaps, 1);
}

TEST_F(Detector, AnalysisPreselectsMatchesKeepsHandSelectionAndNeverPicksADeletion)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    // These amounts can add up to 30, 50, 70, 80, 100, 120 or 150. A gap of 50 therefore has an
    // exact match, 100 needs 30 and 70 together, and 145 has no match.
    for (double amount : { 30.0, 50.0, 70.0 })
        movement(QString::number(amount), amount, on(2026, 6, 20), TransactionType::expense, debit)->requiresManualConfirmation = true;
    auto vm = detector(debit);
    // Nothing typed: every candidate waits in the other block, nothing chosen.
    EXPECT_EQ(vm->analysisResult().otherCandidates.size(), 3);
    EXPECT_TRUE(vm->selectedCandidateIds().isEmpty());
    // Holds with no value typed too, since the waiting movements are candidates whether or not
    // there is a gap to explain.
    EXPECT_TRUE(vm->hasMatchingCandidates());

    // Exact match (the app counts none of the three, which wait: 1000; the bank shows 50 less).
    vm->setRealValueString(QStringLiteral("950"));
    EXPECT_EQ(titles(vm->analysisResult().exactMatches), QStringList { QStringLiteral("50") });
    EXPECT_EQ(titles(vm->selectedCandidates()), QStringList { QStringLiteral("50") });
    // A row picked by hand in the other block, then an amount with no match: both stay.
    vm->toggleCandidate(vm->analysisResult().otherCandidates[0].id);
    // The gap becomes 1000 - 855 = 145, and the nearest sum is 150, so the analysis finds nothing
    // and has no selection to put in place of the current one.
    vm->setRealValueString(QStringLiteral("855"));
    EXPECT_TRUE(vm->analysisResult().exactMatches.isEmpty() && vm->analysisResult().combinationMatches.isEmpty());
    // The 50 preselected for the earlier gap, plus the row toggled by hand.
    EXPECT_EQ(vm->selectedCandidates().size(), 2);
    // Combination: replaces the selection, hand-picked rows included.
    vm->setRealValueString(QStringLiteral("900"));
    EXPECT_EQ(titles(vm->analysisResult().combinationMatches), (QStringList { QStringLiteral("30"), QStringLiteral("70") }));
    EXPECT_EQ(titles(vm->selectedCandidates()), (QStringList { QStringLiteral("30"), QStringLiteral("70") }));
    // Emptying the text analyses with 0 and keeps the choice.
    vm->clearRealValue();
    EXPECT_EQ(vm->analysisResult().otherCandidates.size(), 3);
    EXPECT_EQ(vm->selectedCandidates().size(), 2);
    // The selection keeps the result's order, not the order of the taps.
    EXPECT_EQ(titles(vm->selectedCandidates()), (QStringList { QStringLiteral("30"), QStringLiteral("70") }));

    // A card purchase that the bank may not have charged is offered, never chosen.
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit);
    movement(QStringLiteral("Tenis"), 250, on(2026, 6, 12), TransactionType::expense, oro);
    auto card = detector(oro);
    // The app counts 250 of debt and the bank shows none, so removing the purchase would close the
    // gap exactly.
    card->setRealValueString(QStringLiteral("0"));
    ASSERT_EQ(card->analysisResult().exactMatches.size(), 1);
    EXPECT_EQ(card->analysisResult().exactMatches[0].actionType, DiscrepancyActionType::deleteUnconfirmedTransaction);
    // Confirming this candidate deletes a recorded purchase, so unlike the other exact matches it
    // has to be picked by hand.
    EXPECT_TRUE(card->selectedCandidateIds().isEmpty());
}

TEST_F(Detector, SaveConfirmsTheMatchAndBooksNothingWhenNothingIsLeft)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    // The occurrence of 8 June is not counted until it is confirmed: the figure is 1000 before the
    // save and 1100 after it.
    monthly(QStringLiteral("Nómina"), 100, on(2026, 6, 8), TransactionType::income, debit);
    auto vm = detector(debit);
    EXPECT_DOUBLE_EQ(vm->currentAppValue(), 1000);
    vm->setRealValueString(QStringLiteral("1100"));
    ASSERT_EQ(titles(vm->selectedCandidates()), QStringList { QStringLiteral("Nómina") });
    vm->handlePrimaryAction();
    // Confirming the income raises the figure to the 1100 typed, so nothing is left to adjust.
    // Booking the original gap of 100 as well would count it twice.
    EXPECT_TRUE(adjustments(debit).isEmpty());
    EXPECT_DOUBLE_EQ(vm->currentAppValue(), 1100);
    EXPECT_EQ(vm->successMessage(), QStringLiteral("¡Movimientos confirmados! No quedó diferencia por ajustar."));
    EXPECT_TRUE(vm->showSuccessBanner());
    EXPECT_EQ(successHaptics, 1);
    // The view model stays busy after a successful save until the sheet closes, which keeps a
    // further tap from saving again.
    EXPECT_TRUE(vm->isProcessing());
    EXPECT_FALSE(vm->isDismissed());
    // qWaitFor runs the event loop while it polls, which the timer that closes the sheet needs in
    // order to fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->isDismissed(); }, 1000));
    // The saved file agrees.
    auto fresh = freshContext();
    // Reads the figure through a new context, so the 1100 has to come from what was stored and not
    // from objects still in memory.
    EXPECT_DOUBLE_EQ(BalanceDiscrepancyDetectorViewModel::appFigure(
                         fresh->fetch<FinanceAccount>().value(0), fresh->fetch<FinanceTransaction>()),
        1100);
}

TEST_F(Detector, SaveBooksWhatTheChosenCandidatesLeaveOnce)
{
    // Nothing chosen: one adjustment for the whole difference.
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    monthly(QStringLiteral("Nómina"), 100, on(2026, 6, 8), TransactionType::income, debit);
    auto vm = detector(debit);
    vm->setRealValueString(QStringLiteral("1150"));
    // The gap is 150 and the one candidate is worth 100, so it is no match and is not preselected.
    EXPECT_TRUE(vm->selectedCandidates().isEmpty());
    vm->handlePrimaryAction();
    ASSERT_EQ(adjustments(debit).size(), 1);
    EXPECT_EQ(adjustments(debit)[0]->totalAmount, 150);
    EXPECT_EQ(adjustments(debit)[0]->type(), TransactionType::income);
    EXPECT_EQ(vm->successMessage(), QStringLiteral("¡Movimiento de ajuste registrado exitosamente!"));
    // A second tap before the sheet closes books nothing more.
    vm->handlePrimaryAction();
    // The sheet has not closed yet, so this relies on the busy state and not on the view being
    // gone.
    EXPECT_EQ(adjustments(debit).size(), 1);

    // The occurrence chosen by hand: confirmed, and only the 50 left is booked.
    auto* other = account(QStringLiteral("Ahorro"), AccountType::debit, 1000);
    monthly(QStringLiteral("Renta cobrada"), 100, on(2026, 6, 8), TransactionType::income, other);
    auto second = detector(other);
    second->setRealValueString(QStringLiteral("1150"));
    // With the same gap of 150 the income is not preselected, so it has to be toggled before the
    // save can confirm it.
    second->toggleCandidate(second->analysisResult().otherCandidates.value(0).id);
    second->handlePrimaryAction();
    // The adjustment is dated now; a moment later it counts.
    Clock::advance(1);
    ASSERT_EQ(adjustments(other).size(), 1);
    // The confirmed income takes the figure from 1000 to 1100, and 1150 - 1100 leaves 50. Booking
    // 150 would end at 1250.
    EXPECT_EQ(adjustments(other)[0]->totalAmount, 50);
    EXPECT_DOUBLE_EQ(second->currentAppValue(), 1150);
    EXPECT_EQ(second->successMessage(), QStringLiteral("¡Movimientos confirmados y ajuste registrado exitosamente!"));
    // One for each of the two sheets; the repeated tap on the first gave none.
    EXPECT_EQ(successHaptics, 2);
}

TEST_F(Detector, CardAndLoanAdjustmentsAndTheDoubleTap)
{
    // A card whose bank shows less debt: income for the difference, no cashback.
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit, -1000);
    auto card = detector(oro);
    card->setRealValueString(QStringLiteral("800"));
    // The target is taken from the diagnosis map and handed back to applyDirectAdjustment, so the
    // map's value has to be the typed figure and not the difference.
    const double target = card->diagnosis().value(QStringLiteral("target")).toDouble();
    EXPECT_EQ(target, 800);
    card->applyDirectAdjustment(target);
    // The repeated call has to be ignored while the first one waits to close the sheet; one
    // adjustment and one haptic are expected in all.
    card->applyDirectAdjustment(target);
    ASSERT_EQ(adjustments(oro).size(), 1);
    EXPECT_EQ(adjustments(oro)[0]->type(), TransactionType::income);
    // The difference is 800 - 1000 = -200, but the amount is stored positive and the direction is
    // carried by the type: income lowers a debt.
    EXPECT_EQ(adjustments(oro)[0]->totalAmount, 200);
    EXPECT_FALSE(adjustments(oro)[0]->generatesCashback);
    EXPECT_DOUBLE_EQ(card->currentAppValue(), 800);
    EXPECT_EQ(successHaptics, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->isDismissed(); }, 1000));

    // A loan brought to zero with the zero-debt button.
    auto* loan = account(QStringLiteral("Auto"), AccountType::loan, -5000);
    auto vm = detector(loan);
    vm->fillZeroDebt();
    EXPECT_EQ(vm->realValueString(), QStringLiteral("0"));
    EXPECT_EQ(lightTaps, 1);
    // The gap is 0 - 5000 with no candidate to explain it, so the whole loan is booked as a single
    // income.
    vm->handlePrimaryAction();
    Clock::advance(1);
    ASSERT_EQ(adjustments(loan).size(), 1);
    EXPECT_EQ(adjustments(loan)[0]->totalAmount, 5000);
    EXPECT_EQ(adjustments(loan)[0]->type(), TransactionType::income);
    EXPECT_DOUBLE_EQ(vm->currentAppValue(), 0);

    // An adjustment with nothing to book says so and writes nothing.
    auto* cash = account(QStringLiteral("Cartera"), AccountType::cash, 10);
    auto none = detector(cash);
    // The gap of 0.0005 is under one cent. The call still ends as a success with its own message
    // and haptic, but no movement is created.
    none->applyDirectAdjustment(10.0005);
    EXPECT_TRUE(adjustments(cash).isEmpty());
    EXPECT_EQ(none->successMessage(), QStringLiteral("No había diferencia por ajustar."));
    EXPECT_EQ(successHaptics, 2);
}

TEST_F(Detector, ConfirmingAMatchKeepsTheSheetOpenAndAnalysesAgain)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    for (double amount : { 30.0, 50.0 })
        movement(QString::number(amount), amount, on(2026, 6, 20), TransactionType::expense, debit)->requiresManualConfirmation = true;
    auto vm = detector(debit);
    // The app counts neither expense, both waiting (1000); the bank shows 50 less.
    vm->setRealValueString(QStringLiteral("950"));
    ASSERT_EQ(titles(vm->selectedCandidates()), QStringList { QStringLiteral("50") });
    // Nothing chosen in the other block: its confirm does nothing.
    vm->confirmOther();
    EXPECT_FALSE(vm->showSuccessBanner());
    EXPECT_EQ(successHaptics, 0);
    vm->confirmMatching();
    EXPECT_EQ(vm->successMessage(), QStringLiteral("¡Movimientos confirmados exitosamente!"));
    EXPECT_EQ(successHaptics, 1);
    // Unlike the primary button, a block's confirm releases the busy state at once, because the
    // person goes on working in the same sheet.
    EXPECT_FALSE(vm->isProcessing());
    // The confirmed 50 is now counted and stops being a candidate. The app's figure reaches the
    // 950 typed, and the 30 goes on waiting.
    EXPECT_EQ(titles(vm->allCandidatesList()), QStringList { QStringLiteral("30") });
    // Lets the event loop run for a while, so that a close scheduled by mistake would have the
    // chance to show.
    QTest::qWait(150);
    EXPECT_FALSE(vm->isDismissed());
}

// A movement chosen on the sheet and deleted elsewhere before the confirm: the confirm (of the
// block or the primary button) writes nothing and says so, and the analysis starts again.
TEST_F(Detector, AConfirmWithAChosenMovementGoneWritesNothingAndSaysSo)
{
    // Both entry points take no arguments, so member pointers let one scenario run through each of
    // them under the same expectations.
    const QList<std::pair<const char*, void (BalanceDiscrepancyDetectorViewModel::*)()>> confirms {
        { "the block's confirm", &BalanceDiscrepancyDetectorViewModel::confirmMatching },
        { "the primary button", &BalanceDiscrepancyDetectorViewModel::handlePrimaryAction },
    };
    for (const auto& [name, confirm] : confirms) {
        SCOPED_TRACE(name);
        // Each round gets its own account, while the one from the round before stays in the
        // context. The candidate list checked at the end must therefore hold this account's 30
        // alone.
        auto* debit = account(QStringLiteral("Débito %1").arg(name), AccountType::debit, 1000);
        QList<FinanceTransaction*> waiting;
        for (double amount : { 30.0, 50.0 }) {
            waiting.append(movement(QString::number(amount), amount, on(2026, 6, 20), TransactionType::expense, debit));
            waiting.last()->requiresManualConfirmation = true;
        }
        auto vm = detector(debit);
        // The app counts neither expense, both waiting (1000); the bank shows 50 less, so the 50 is chosen.
        vm->setRealValueString(QStringLiteral("950"));
        ASSERT_EQ(titles(vm->selectedCandidates()), QStringList { QStringLiteral("50") });
        // Removes the 50, which is the preselected movement. The view model is not told, so its
        // selection still holds the id when the confirm runs.
        context().remove(waiting.last());
        ASSERT_TRUE(context().save());

        (vm.get()->*confirm)();
        EXPECT_EQ(vm->errorMessage(), QStringLiteral("Un movimiento elegido ya no existe: no se confirmó ninguno. Revisa la selección."));
        EXPECT_FALSE(vm->showSuccessBanner());
        EXPECT_EQ(successHaptics, 0);
        EXPECT_FALSE(vm->isProcessing());
        // The confirm is all or nothing: one missing movement stops it before anything else is
        // changed.
        EXPECT_TRUE(waiting.first()->requiresManualConfirmation) << "the other movement is left as it was";
        EXPECT_TRUE(adjustments(debit).isEmpty());
        // The analysis made after the refusal no longer lists the deleted 50, so a second attempt
        // does not trip over the same id.
        EXPECT_EQ(titles(vm->allCandidatesList()), QStringList { QStringLiteral("30") });
        vm->dismissError();
    }
}

TEST_F(Detector, DeletingPurchasesAsksFirstWithTheCount)
{
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit);
    auto* shoes = movement(QStringLiteral("Tenis"), 250, on(2026, 6, 12), TransactionType::expense, oro);
    movement(QStringLiteral("Cine"), 90, on(2026, 6, 11), TransactionType::expense, oro);
    auto vm = detector(oro);
    // The app counts 250 + 90 = 340 of debt against 0 in the bank, a gap that takes both purchases
    // to explain.
    vm->setRealValueString(QStringLiteral("0"));
    // Both purchases make up the gap; neither is chosen for the person.
    ASSERT_EQ(vm->analysisResult().combinationMatches.size(), 2);
    EXPECT_TRUE(vm->selectedCandidateIds().isEmpty());
    // Nothing was preselected, so toggling each candidate once leaves both chosen.
    for (const auto& c : vm->allCandidatesList())
        vm->toggleCandidate(c.id);
    // With deletions in the selection the confirm stops at a question and leaves the context
    // untouched until it is answered.
    vm->confirmMatching();
    EXPECT_FALSE(vm->pendingDeletionMessage().isEmpty());
    vm->cancelPendingDeletion();
    EXPECT_TRUE(vm->pendingDeletionMessage().isEmpty());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 2);

    // Cancelling dropped the question but not the selection, so the primary button asks again
    // about the same two purchases.
    vm->handlePrimaryAction();
    EXPECT_EQ(vm->pendingDeletionMessage(),
        QStringLiteral("Se eliminarán 2 movimientos registrados en la app que tu banco no muestra. ¿Continuar?"));
    // The other actions stay disabled while the question is open, so nothing can change the
    // selection that its count describes.
    EXPECT_FALSE(vm->actionsEnabled());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 2);
    // Carries on with the action that asked, here the primary button, which is why its closing
    // message and not the block's appears below.
    vm->confirmPendingDeletion();
    EXPECT_TRUE(shoes->isMarkedDeleted());
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(adjustments(oro).isEmpty());
    EXPECT_EQ(vm->successMessage(), QStringLiteral("¡Movimientos confirmados! No quedó diferencia por ajustar."));
}

TEST_F(Detector, AFailedSaveShowsAnErrorAndKeepsTheSheetOpen)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    monthly(QStringLiteral("Nómina"), 100, on(2026, 6, 8), TransactionType::income, debit);
    reopenReadOnly();
    // The account is fetched again because `debit` belongs to the context that was in use before
    // the store was reopened.
    FinanceAccount* stored = context().fetch<FinanceAccount>().value(0);
    // Built without the detector() helper, so the services and timings have to be set here by
    // hand.
    auto vm = std::make_unique<BalanceDiscrepancyDetectorViewModel>(engine, context(), stored);
    vm->setServices(discrepancyServices);
    vm->setTimings({ 200, 60, 80 });
    vm->setRealValueString(QStringLiteral("1100"));
    // Tries the three ways of writing in turn. At 1100 the income of 100 is an exact match, so the
    // confirm has something to save; at 1300 there is also a remainder to book. A failure has to
    // release the busy state, or the next call would be ignored and prove nothing.
    vm->confirmMatching();
    vm->setRealValueString(QStringLiteral("1300"));
    vm->handlePrimaryAction();
    vm->applyDirectAdjustment(1300);
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(successHaptics, 0);
    EXPECT_FALSE(vm->showSuccessBanner());
    EXPECT_FALSE(vm->isProcessing());
    QTest::qWait(150);
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_TRUE(adjustments(stored).isEmpty());
    // A failed save must leave no trace in memory either: the figure is back at 1000, with neither
    // the income nor an adjustment counted.
    EXPECT_DOUBLE_EQ(vm->currentAppValue(), 1000);
    vm->dismissError();
    EXPECT_TRUE(vm->errorMessage().isEmpty());
}

TEST_F(Detector, DiagnosisTemplatesAndButtonTexts)
{
    struct Case {
        AccountType type;
        double initialBalance;
        QString typed;
        QString message;
        QString pill;
    };
    // Every case differs from the app's figure by 250, so what varies is the direction and the
    // wording for the kind of account.
    const QList<Case> cases = {
        { AccountType::credit, -1000, QStringLiteral("750"), QStringLiteral("Debes %@ menos en tu banco de lo que registra la app."), QStringLiteral("-") },
        { AccountType::credit, -1000, QStringLiteral("1250"), QStringLiteral("Debes %@ más en tu banco de lo que registra la app."), QStringLiteral("+") },
        { AccountType::loan, -1000, QStringLiteral("750"), QStringLiteral("Debes %@ menos en tu préstamo respecto a lo registrado."), QStringLiteral("-") },
        { AccountType::loan, -1000, QStringLiteral("1250"), QStringLiteral("Debes %@ más en tu préstamo de lo registrado."), QStringLiteral("+") },
        { AccountType::debit, 1000, QStringLiteral("750"), QStringLiteral("Tienes %@ menos en la realidad respecto al saldo de la app."), QStringLiteral("-") },
        { AccountType::digital, 1000, QStringLiteral("1250"), QStringLiteral("Tienes %@ más en la realidad respecto al saldo de la app."), QStringLiteral("+") },
    };
    for (const Case& c : cases) {
        auto vm = detector(account(QStringLiteral("Cuenta"), c.type, c.initialBalance));
        vm->setRealValueString(c.typed);
        // The amount goes into the sentence without a sign, since "más" or "menos" already gives
        // the direction; the pill carries the sign instead.
        EXPECT_EQ(vm->diagnosisMessage(), Text::formatted(c.message, { mxn(250) }));
        EXPECT_EQ(vm->discrepancyPillText(), c.pill + mxn(250));
        // The flag follows the sign of typed minus app for liabilities too, so owing less counts
        // as negative.
        EXPECT_EQ(vm->diagnosis().value(QStringLiteral("negative")).toBool(), c.pill == QStringLiteral("-"));
        EXPECT_TRUE(vm->adjustmentExplanation().contains(c.pill + mxn(250) + QStringLiteral(" para igualar tus ") + mxn(c.typed.toDouble())))
            << vm->adjustmentExplanation().toStdString();
    }

    // Button texts with their counts and totals, each block on its own selection.
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    // Two sets add up to the gap of 100: 30 + 70 and 30 + 50 + 20. The checks below expect the
    // pair, which leaves 50 and 20 for the other block.
    for (double amount : { 30.0, 50.0, 70.0, 20.0 })
        movement(QString::number(amount), amount, on(2026, 6, 20), TransactionType::expense, debit)->requiresManualConfirmation = true;
    auto vm = detector(debit);
    // The app counts none of the four, which wait (1000); the bank shows 100 less.
    vm->setRealValueString(QStringLiteral("900"));
    QVariantMap matching = vm->matchingBlock();
    EXPECT_EQ(matching.value(QStringLiteral("heading")).toString(), QStringLiteral("Combinación encontrada que cuadra:"));
    EXPECT_EQ(matching.value(QStringLiteral("rows")).toList().size(), 2);
    EXPECT_EQ(matching.value(QStringLiteral("buttonText")).toString(), QStringLiteral("Confirmar seleccionados (%1)").arg(mxn(100)));
    QVariantMap other = vm->otherBlock();
    EXPECT_EQ(other.value(QStringLiteral("toggleText")).toString(), QStringLiteral("Otros movimientos sin confirmar (2)"));
    // With nothing chosen in the other block its button has no text, even though the matching
    // block has a selection.
    EXPECT_TRUE(other.value(QStringLiteral("buttonText")).toString().isEmpty());
    const QVariantList otherRows = other.value(QStringLiteral("rows")).toList();
    vm->toggleCandidate(otherRows[0].toMap().value(QStringLiteral("id")).toString());
    vm->toggleCandidate(otherRows[1].toMap().value(QStringLiteral("id")).toString());
    // The block is a map built at the time of the call, so it has to be asked for again to show
    // the two toggles.
    other = vm->otherBlock();
    EXPECT_EQ(other.value(QStringLiteral("buttonText")).toString(), QStringLiteral("Confirmar 2 movimientos (%1)").arg(mxn(70)));
    EXPECT_TRUE(other.value(QStringLiteral("rows")).toList()[0].toMap().value(QStringLiteral("selected")).toBool());
    // Unticking the match leaves a zero total, and the green button confirms nothing.
    for (const QVariant& row : vm->matchingBlock().value(QStringLiteral("rows")).toList())
        vm->toggleCandidate(row.toMap().value(QStringLiteral("id")).toString());
    EXPECT_EQ(vm->matchingBlock().value(QStringLiteral("buttonText")).toString(), QStringLiteral("Confirmar seleccionados (%1)").arg(mxn(0)));
    vm->confirmMatching();
    EXPECT_EQ(successHaptics, 0);
    // Medium date with the month capitalised, in the app's language.
    EXPECT_EQ(otherRows[0].toMap().value(QStringLiteral("dateText")).toString(),
        BalanceDiscrepancyDetectorViewModel::formatShortDate(on(2026, 6, 20)));
    EXPECT_TRUE(BalanceDiscrepancyDetectorViewModel::formatShortDate(on(2026, 6, 10)).contains(QStringLiteral("Jun")));
}

TEST_F(Detector, EntryButtonsColoursAndIcons)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, -20);
    // An icon made of spaces counts as no icon, so the default for the account type is expected
    // below.
    debit->icon = QStringLiteral("  ");
    debit->colorHex = QStringLiteral("#1C1C1E");
    auto vm = detector(debit);
    vm->copyFromApp();
    EXPECT_EQ(vm->realValueString(), QStringLiteral("-20.00"));
    vm->fillZeroDebt();
    // Zero debt has no meaning on a debit account, so the call leaves the copied text alone and
    // gives no tap.
    EXPECT_EQ(vm->realValueString(), QStringLiteral("-20.00"));
    EXPECT_EQ(lightTaps, 1);
    EXPECT_TRUE(vm->appValueIsAlert());
    EXPECT_EQ(vm->accountResolvedIcon(), QStringLiteral("dollarsign.circle.fill"));
    EXPECT_EQ(vm->currencySymbol(), QStringLiteral("$"));

    // The appearance and the account's colour both change after the view model was built, so the
    // colour getters have to read them at each call and not keep a copy.
    styling->setDarkAppearance(true);
    // The near-black accent would be lost on a dark background and is replaced by green; in the
    // light appearance the same colour is kept, as checked further down.
    EXPECT_EQ(vm->accountAccentColor(), QStringLiteral("#34C759"));
    EXPECT_EQ(vm->accountIconForeground(), QStringLiteral("#FFFFFF"));
    debit->colorHex = QStringLiteral("#FFD60A");
    EXPECT_EQ(vm->accountAccentColor(), QStringLiteral("#FFD60A"));
    EXPECT_TRUE(vm->accountColorIsLight());
    styling->setDarkAppearance(false);
    debit->colorHex = QStringLiteral("#1C1C1E");
    EXPECT_EQ(vm->accountAccentColor(), QStringLiteral("#1C1C1E"));
    debit->colorHex = QString();
    EXPECT_EQ(vm->accountIconForeground(), QStringLiteral("#34C759"));

    auto* card = account(QStringLiteral("Oro"), AccountType::credit, -1234.5);
    card->icon = QString();
    auto cardVm = detector(card);
    EXPECT_EQ(cardVm->accountResolvedIcon(), QStringLiteral("creditcard.fill"));
    cardVm->copyFromApp();
    // The debt is copied as the positive figure with two decimals and no thousands separator, and
    // reads back as balanced.
    EXPECT_EQ(cardVm->realValueString(), QStringLiteral("1234.50"));
    EXPECT_TRUE(cardVm->isBalanced());
    cardVm->clearRealValue();
    EXPECT_TRUE(cardVm->realValueString().isEmpty());
    // One tap from each copyFromApp; the refused fillZeroDebt and clearRealValue add none.
    EXPECT_EQ(lightTaps, 2);
}

TEST_F(Detector, ASecondToastLeavesWithTheFirstOnesTimer)
{
    auto vm = detector(account(QStringLiteral("Débito"), AccountType::debit));
    // The first toast is due to hide at 300 ms. The second appears at about 150 and would last
    // until 450 on a timer of its own, while the wait below gives up at about 400, so the banner
    // has to go with the first timer.
    vm->setTimings({ 300, 60, 80 });
    vm->showToast(QStringLiteral("uno"));
    QTest::qWait(150);
    vm->showToast(QStringLiteral("dos"));
    EXPECT_EQ(vm->successMessage(), QStringLiteral("dos"));
    // Hidden by the first one's timer, well before the second one's is due.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->showSuccessBanner(); }, 250));
    vm->showToast(QStringLiteral("tres"));
    EXPECT_TRUE(vm->showSuccessBanner());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->showSuccessBanner(); }, 1000));
    // Hiding the banner leaves its text in place, so the message can still be read after the
    // banner is gone.
    EXPECT_EQ(vm->successMessage(), QStringLiteral("tres"));
}

} // namespace
