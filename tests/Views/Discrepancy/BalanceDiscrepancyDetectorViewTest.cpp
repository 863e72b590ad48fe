/*
 * Runs the balance-discrepancy sheet as one continuous session: store an account with movements,
 * type a real balance, then click and type on the rendered items and read the result from the
 * view-model. The blocks share one view-model and one window, so each starts from the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Discrepancy/DiscrepancyFixture.h"

namespace {

class DetectorSheet : public DiscrepancyFixture {
protected:
    // Clicks the centre of the named item in scene coordinates, so the item has to lie inside the
    // window. A failed ASSERT leaves only this helper; the calling test goes on.
    void tap(QQuickWindow& window, QQuickItem* root, const char* name)
    {
        QQuickItem* target = testing_support::findItem(root, QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        QTest::mouseClick(&window, Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

TEST_F(DetectorSheet, LoadsWithATypedValueAndItsButtonsReachTheViewModel)
{
    auto* debit = account(QStringLiteral("Nómina BBVA"), AccountType::debit, 1000);
    monthly(QStringLiteral("Nómina"), 100, on(2026, 6, 8), TransactionType::income, debit);
    for (double amount : { 30.0, 45.0 })
        movement(QStringLiteral("Compra %1").arg(amount), amount, on(2026, 6, 20), TransactionType::expense, debit)
            ->requiresManualConfirmation = true;
    auto vm = detector(debit);
    // 1100 typed against the app's 1000 leaves a gap of 100, the amount of the monthly income. The
    // two purchases, 30 and 45, reach only 75 together.
    vm->setRealValueString(QStringLiteral("1100"));

    auto loaded = testing_support::loadQml(QStringLiteral("Discrepancy/BalanceDiscrepancyDetectorView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("balance-discrepancy-detector")));
    // Taller, so that every card can be tapped without scrolling.
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("balance-discrepancy-detector-full"), QSizeF(390, 1500)));

    // The verdict pieces follow the figure.
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("discrepancyDiagnosisCard"))->isVisible());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("perfectlyBalancedCard"))->isVisible());
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("matchingBlock"))->isVisible());

    // A row tap unticks the preselected match; the other block opens.
    ASSERT_EQ(vm->selectedCandidates().size(), 1);
    tap(window, item, "matchingRow0");
    EXPECT_TRUE(vm->selectedCandidates().isEmpty());
    // The count runs from the start of the test, so this also shows that setting the figure raised
    // no light tap.
    EXPECT_EQ(lightTaps, 1);
    tap(window, item, "otherToggle");
    EXPECT_TRUE(vm->showAllOtherCandidates());

    // Copy fills the field with the app's figure: balanced.
    tap(window, item, "copyButton");
    EXPECT_EQ(vm->realValueString(), QStringLiteral("1000.00"));
    // Lets the event loop run for a moment, so that pending updates are handled before visibility
    // is read.
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("perfectlyBalancedCard"))->isVisible());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("directAdjustmentSection"))->isVisible());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("balance-discrepancy-balanced"), QSizeF(390, 1500)));

    // Typing into the field runs the analysis; the adjustment button books the typed figure.
    tap(window, item, "clearButton");
    EXPECT_TRUE(vm->realValueString().isEmpty());
    QQuickItem* field = testing_support::findItem(item, QStringLiteral("realValueField"));
    // Key clicks are sent to the window, which passes them to its focus item; without this the
    // digits would miss the field.
    field->forceActiveFocus();
    for (char c : { '1', '2', '0', '0' })
        QTest::keyClick(&window, c);
    EXPECT_EQ(vm->realValueString(), QStringLiteral("1200"));
    QTest::qWait(50);
    tap(window, item, "adjustButton");
    ASSERT_EQ(adjustments(debit).size(), 1);
    // 1200 typed minus the app's 1000: the booked movement carries the difference, not the whole
    // figure.
    EXPECT_EQ(adjustments(debit)[0]->totalAmount, 200);
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("successToast"))->isVisible());
    // Checked again at the end, so warnings raised by the taps and typing count too.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
