/*
 * Checks the view model that explains how a month's closing balance comes about, and the sheet
 * that shows it. Plain input figures go in; the model derives the settled income and expense and
 * the starting money, then writes them into sentences, a formula and three clarification rows. The
 * tests follow those figures through clamping, language changes and privacy masking, and end by
 * loading the QML on top of the same model. Language and masking are settings shared by the whole
 * process, so the fixture sets the one and restores both.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "App/PrivacyManager.h"
#include "Platform/AppSettings.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Home/Breakdowns/CalculationExplanationViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using Inputs = CalculationExplanationViewModel::Inputs;

class CalculationExplanationTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    // The masking hook is static and would outlive the test that installs it, turning the amounts
    // of later tests into masks. It is cleared here, not at the end of that test, so that an early
    // exit from a failed ASSERT cannot skip it.
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
    }
    // Expected amounts go through the same formatter as the model, so the tests fix which figure
    // is shown and not how currency is written.
    static QString money(double v) { return Currency::format(v); }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
};

TEST_F(CalculationExplanationTest, DerivedFiguresWithAndWithoutClamps)
{
    // Settled income is the total less its pending part, never below 0, and expense likewise; the
    // start is liquidity minus settled income plus settled expense. In the first case that is 800
    // - 300 = 500, 500 - 200 = 300 and 1000 - 500 + 300 = 800.
    struct Case {
        Inputs in;
        double processedIncome, processedExpense, starting;
    };
    const QList<Case> cases {
        // liquidity, pendingIn, pendingOut, variable, show, balance, totalIn, totalOut
        { { 1000, 300, 200, 0, true, 1100, 800, 500 }, 500, 300, 800 },
        // Income total below its pending part: clamped at 0.
        { { 1000, 300, 200, 0, true, 1100, 100, 500 }, 0, 300, 1300 },
        // Expense total below its pending part: clamped at 0.
        { { 1000, 300, 200, 0, true, 1100, 800, 50 }, 500, 0, 500 },
        { { -50, 0, 0, 0, true, -50, 0, 100 }, 0, 100, 50 },
        { {}, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        CalculationExplanationViewModel vm(c.in);
        EXPECT_DOUBLE_EQ(vm.processedIncome(), c.processedIncome);
        EXPECT_DOUBLE_EQ(vm.processedExpense(), c.processedExpense);
        EXPECT_DOUBLE_EQ(vm.startingLiquidity(), c.starting);
        // Holds in the clamped cases too, because the start is worked out from the figures after
        // clamping: in the second case 1300 + 0 - 300 is still 1000.
        EXPECT_DOUBLE_EQ(vm.startingLiquidity() + vm.processedIncome() - vm.processedExpense(), c.in.currentLiquidity);
        EXPECT_EQ(vm.processedIncomeText(), QStringLiteral("+ ") + money(c.processedIncome));
        EXPECT_EQ(vm.processedExpenseText(), QStringLiteral("- ") + money(c.processedExpense));
        EXPECT_EQ(vm.startingLiquidityText(), money(c.starting));
        EXPECT_EQ(vm.liquiditySentence(),
            QStringLiteral("Resultado exacto de tu dinero en efectivo, cuentas de débito y cuentas digitales en este instante (") + money(c.starting)
                + QStringLiteral(" + ") + money(c.processedIncome) + QStringLiteral(" - ") + money(c.processedExpense) + QStringLiteral(")."));
        // The formula always ends with the balance handed in, even when the parts do not add up.
        EXPECT_TRUE(vm.formulaText().endsWith(QStringLiteral(" = ") + money(c.in.balance))) << vm.formulaText().toStdString();
        const QVariantList rows = vm.clarificationItems();
        // An ASSERT, because the next check indexes row 2 and must not run on a shorter list.
        ASSERT_EQ(rows.size(), 3);
        // The last row repeats the balance it was given and does not recompute it. In the second
        // case 1300 + 100 - 500 makes 900, yet the text must end in 1100.
        EXPECT_EQ(rows[2].toMap().value(QStringLiteral("description")).toString(),
            QStringLiteral("Saldo Inicial (") + money(c.starting) + QStringLiteral(") + Ingresos Totales (") + money(c.in.totalIncome)
                + QStringLiteral(") - Gastos Totales (") + money(c.in.totalExpense) + QStringLiteral(") = Balance a Fin de Mes (")
                + money(c.in.balance) + QStringLiteral(")."));
    }
}

// Every text of the clarifications comes from the text tables.
TEST_F(CalculationExplanationTest, ClarificationsFollowTheLanguage)
{
    // Built while the language is still Spanish and then read in English, which shows that the
    // texts are written when asked for and not when the model is made.
    CalculationExplanationViewModel vm(Inputs { 1000, 300, 200, 0, true, 1100, 800, 500 });
    appLanguage.setLanguage(AppLanguage::English);
    const QVariantList rows = vm.clarificationItems();
    ASSERT_EQ(rows.size(), 3);
    const auto text = [&](int row, const char* key) { return rows[row].toMap().value(QString::fromLatin1(key)).toString(); };
    EXPECT_EQ(text(0, "title"), QStringLiteral("Total Income for the Month (%1)").arg(money(800)));
    // The first amount is the settled part, 800 - 300 = 500, and the second the pending 300, so
    // the two add up to the total in the title.
    EXPECT_EQ(text(0, "description"),
        QStringLiteral("Sum of the %1 received so far + the %2 still to receive in the rest of the month.").arg(money(500), money(300)));
    EXPECT_EQ(text(1, "title"), QStringLiteral("Total Expenses for the Month (%1)").arg(money(500)));
    EXPECT_EQ(text(1, "description"),
        QStringLiteral("Sum of the %1 paid so far + the %2 still to pay in the rest of the month.").arg(money(300), money(200)));
    EXPECT_EQ(text(2, "title"), QStringLiteral("The Month's Perfect Equation"));
    EXPECT_EQ(text(2, "description"),
        QStringLiteral("Initial Balance (%1) + Total Income (%2) - Total Expenses (%3) = Month-End Balance (%4).")
            .arg(money(800), money(800), money(500), money(1100)));
    appLanguage.setLanguage(AppLanguage::Spanish);
    // The rows are asked for again because the list read earlier is a copy that keeps its English
    // texts.
    EXPECT_EQ(vm.clarificationItems()[0].toMap().value(QStringLiteral("title")).toString(),
        QStringLiteral("Ingresos Totales del Mes (%1)").arg(money(800)));
}

TEST_F(CalculationExplanationTest, NoteThresholdAndResultColour)
{
    struct Case {
        bool show;
        double estimate;
        bool note;
    };
    // The estimate must be more than 0.001 away from zero, on either side: exactly 0.001 gives no
    // note, 0.0011 and -250 do. With estimates switched off, even 500 gives none.
    for (const Case& c : QList<Case> { { true, 0.001, false }, { true, 0.0011, true }, { true, -250, true }, { false, 500, false }, { true, 0, false } }) {
        Inputs in;
        in.showVariableEstimates = c.show;
        in.totalVariableEstimate = c.estimate;
        EXPECT_EQ(CalculationExplanationViewModel(in).showsVariableNote(), c.note) << c.estimate;
    }
    // A balance of exactly zero takes the same colour as a positive one; a single cent below zero
    // changes it.
    for (const auto& [balance, colour] : QList<std::pair<double, QString>> { { 0, "#34C759" }, { -0.01, "#FF3B30" }, { 5, "#34C759" } }) {
        Inputs in;
        in.balance = balance;
        EXPECT_EQ(CalculationExplanationViewModel(in).resultColor(), colour) << balance;
    }
    Inputs zero;
    CalculationExplanationViewModel vm(zero);
    // The sign in front is fixed text, so it stays even when the pending amount is zero.
    EXPECT_EQ(vm.pendingIncomeText(), QStringLiteral("+ ") + money(0));
    EXPECT_EQ(vm.pendingExpenseText(), QStringLiteral("- ") + money(0));
}

TEST_F(CalculationExplanationTest, MaskingHidesEveryAmountAndRedraws)
{
    // The balance is negative so that the colour check at the end means something: the colour has
    // to come from the number, which masking leaves alone.
    Inputs in { 1000, 300, 200, 0, true, -10, 800, 500 };
    CalculationExplanationViewModel vm(in);
    AppSettings settings;
    PrivacyManager privacy { settings };
    // The model must be given the privacy manager before the signal is emitted, or it would have
    // nothing to hear the change from. The spy is attached afterwards, so whatever handing it over
    // may emit is not counted.
    ServicesLookup::hand(vm, privacy);
    QSignalSpy redraws(&vm, &CalculationExplanationViewModel::contentChanged);
    // Installed before the signal, so that a text read in answer to the redraw is already masked.
    Currency::setPrivacyMaskingHook([] { return true; });
    emit privacy.hideMonetaryValuesChanged();
    // At least one redraw is required; how many there are is left open.
    EXPECT_GE(redraws.count(), 1);
    const QString m = Currency::mask;
    EXPECT_EQ(vm.startingLiquidityText(), m);
    EXPECT_EQ(vm.currentLiquidityText(), m);
    EXPECT_EQ(vm.processedIncomeText(), QStringLiteral("+ ") + m);
    EXPECT_EQ(vm.pendingExpenseText(), QStringLiteral("- ") + m);
    // Three masks, one each for the start, the settled income and the settled expense in the
    // brackets.
    EXPECT_EQ(vm.liquiditySentence().count(m), 3);
    EXPECT_EQ(vm.formulaText(),
        QStringLiteral("Saldo Inicial (%1) + Ingresos Totales (%1) - Gastos Totales (%1) = %1").arg(m));
    EXPECT_EQ(vm.resultColor(), QStringLiteral("#FF3B30"));
}

TEST_F(CalculationExplanationTest, SheetLoadsAndUnderstoodDismisses)
{
    // An estimate of 120 with estimates switched on passes the note's threshold, which the
    // visibility check further down relies on. The model is declared before the loaded sheet, so
    // it is destroyed after the QML object that points to it.
    CalculationExplanationViewModel vm(Inputs { 1000, 300, 200, 120, true, 1100, 800, 500 });
    auto loaded = testing_support::loadQml(QStringLiteral("Home/CalculationExplanationView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("calculation-explanation")));
    // The cards are looked up by these names, so a renamed card in the QML fails here even if the
    // sheet looks the same.
    for (const char* card : { "historyOriginCard", "liquidityCard", "pendingMovementsCard", "resultCard", "whyDifferenceCard" })
        EXPECT_NE(testing_support::findItem(item, QString::fromLatin1(card)), nullptr) << card;
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("variableEstimatesNote"))->isVisible());
    QSignalSpy dismissed(&vm, &CalculationExplanationViewModel::isDismissedChanged);
    vm.dismiss();
    EXPECT_TRUE(vm.isDismissed());
    EXPECT_EQ(dismissed.count(), 1);
    // Checked again after showing and dismissing, since bindings can also warn once the sheet has
    // loaded.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
