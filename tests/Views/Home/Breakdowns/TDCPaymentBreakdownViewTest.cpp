/*
 * Checks the view model behind a credit card's payment breakdown, then its QML sheet. The fixture
 * fills one breakdown with a card, two charges, a payment and totals that agree, and tests alter
 * it before building a view model on it. From there they read sections, labels and rows, call
 * pay() and openLine(), and watch the signals that ask to close or to pay. Charges and payments
 * may point to a stored movement, and only such a line can open a detail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"

namespace {

// Holds one consistent example: charges of 120 + 500 = 620, less payments of 500, plus an older
// unpaid balance of 300, leave 420 due. Tests that change one figure don't recompute the others,
// so the totals then stop adding up; the view model is expected to take them as given.
class BreakdownTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        // Given USD so that the amount checks show the card's own currency is used. The icon is
        // cleared below so that accountIcon() has to fall back to "creditcard.fill".
        card->currencyCode = QStringLiteral("USD");
        card->icon = QString();
        coffee = add(new FinanceTransaction(QStringLiteral("Café"), 120, Date::now(), TransactionType::expense, nullptr, card));
        ASSERT_TRUE(context().save());
        const Calendar cal = Calendar::current();
        breakdown.account = card;
        breakdown.cycleStartDate = *cal.date(2026, 5, 16);
        breakdown.cutoffDate = *cal.date(2026, 6, 15);
        breakdown.paymentDueDate = *cal.date(2026, 7, 5);
        // The first charge is backed by the stored coffee movement, the second has none and
        // carries an instalment subtitle instead. Tests rely on this order when they address rows
        // 0 and 1.
        breakdown.currentPeriodCharges = {
            { QStringLiteral("single-1"), QStringLiteral("Café"), std::nullopt, Date::now(), 120, false, QStringLiteral("cup.and.saucer.fill"), QStringLiteral("#FF9500"), coffee },
            { QStringLiteral("inst-2"), QStringLiteral("Laptop"), QStringLiteral("MSI 3/12"), Date::now(), 500, false, QStringLiteral("💻"), QStringLiteral("#007AFF"), nullptr },
        };
        breakdown.currentPeriodPayments = {
            { QStringLiteral("transfer-3"), QStringLiteral("Pago"), std::nullopt, Date::now(), 500, true, QStringLiteral("arrow.down"), QStringLiteral("#34C759"), nullptr },
        };
        breakdown.totalCurrentCharges = 620;
        breakdown.totalPayments = 500;
        breakdown.pastUnpaidBalance = 300;
        breakdown.finalPaymentDue = 420;
    }
    // Clears the masking hook and the language even when a test stops at a failed ASSERT, so
    // neither carries over into the next test.
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // Keeps the order of the pills, so a comparison with the result also checks their sequence.
    static QStringList metricNames(const TDCPaymentBreakdownViewModel& vm)
    {
        QStringList out;
        for (const QVariant& m : vm.metrics())
            out.append(m.toMap().value(QStringLiteral("name")).toString());
        return out;
    }

    FinanceAccount* card = nullptr;
    FinanceTransaction* coffee = nullptr;
    TDCPaymentBreakdown breakdown;
};

TEST_F(BreakdownTest, ThresholdsDecideSectionsPillsAndThePayBar)
{
    struct Case {
        double due, past, payments;
        bool payBar, pastSection;
        QStringList pills;
    };
    // The limit is 0.001 and must be exceeded: exactly 0.001 still counts as nothing, while 0.0011
    // brings up the pay bar, the past debt section and both extra pills. Negative amounts behave
    // like zero. The charges pill is present in every case.
    const QList<Case> cases = {
        { 0.001, 0.001, 0.001, false, false, { QStringLiteral("charges") } },
        { 0.0011, 0.0011, 0.0011, true, true, { QStringLiteral("charges"), QStringLiteral("pastBalance"), QStringLiteral("payments") } },
        { 0, 0, 0, false, false, { QStringLiteral("charges") } },
        { -5, -1, -1, false, false, { QStringLiteral("charges") } },
    };
    for (const Case& c : cases) {
        breakdown.finalPaymentDue = c.due;
        breakdown.pastUnpaidBalance = c.past;
        breakdown.totalPayments = c.payments;
        // Built anew in each round, after the fields are set, so that no result from the previous
        // amounts can be reused.
        TDCPaymentBreakdownViewModel vm(context(), breakdown);
        EXPECT_EQ(vm.showsPayBar(), c.payBar) << c.due;
        EXPECT_EQ(vm.showsPastDebt(), c.pastSection) << c.past;
        EXPECT_EQ(metricNames(vm), c.pills) << c.payments;
    }
    breakdown.currentPeriodPayments.clear();
    breakdown.currentPeriodCharges.clear();
    TDCPaymentBreakdownViewModel empty(context(), breakdown);
    EXPECT_FALSE(empty.showsPayments());
    EXPECT_TRUE(empty.chargeRows().isEmpty());
    EXPECT_EQ(empty.chargesCountText(), QStringLiteral("0 mov."));
}

// The charges' count says "1 mov." for one charge and the plural for any other count, in
// Spanish and English.
TEST_F(BreakdownTest, TheChargesCountTakesTheLanguagesPlural)
{
    struct Case {
        AppLanguage language;
        qsizetype charges;
        const char* text;
    };
    const Case cases[] = { { AppLanguage::Spanish, 1, "1 mov." }, { AppLanguage::Spanish, 2, "2 mov." },
        { AppLanguage::English, 1, "1 txn" }, { AppLanguage::English, 2, "2 txns" }, { AppLanguage::English, 0, "0 txns" } };
    // A copy of the full list, because the loop overwrites the breakdown's own charges. Taking
    // from this copy lets a case with 2 charges follow one with 1.
    const QList<TDCPaymentBreakdownItem> all = breakdown.currentPeriodCharges;
    ASSERT_EQ(all.size(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The language is switched before the view model exists, so the text is built in the
        // language under test.
        appLanguage.setLanguage(c.language);
        breakdown.currentPeriodCharges = all.mid(0, c.charges);
        TDCPaymentBreakdownViewModel vm(context(), breakdown);
        EXPECT_EQ(vm.chargesCountText(), QString::fromUtf8(c.text));
    }
}

TEST_F(BreakdownTest, AmountsAreInTheCardsCurrencyAndMaskedPayStillHandsTheRealAmount)
{
    TDCPaymentBreakdownViewModel vm(context(), breakdown);
    EXPECT_EQ(vm.finalPaymentDueText(), Currency::format(420, QStringLiteral("USD")));
    EXPECT_EQ(vm.accountIcon(), QStringLiteral("creditcard.fill"));
    const QVariantList payments = vm.paymentRows();
    // The payment is stored as a positive 500; the minus sign is added in front of the formatted
    // text.
    EXPECT_EQ(payments[0].toMap().value(QStringLiteral("amountText")).toString(), QStringLiteral("-") + Currency::format(500, QStringLiteral("USD")));
    EXPECT_TRUE(vm.chargeRows()[1].toMap().value(QStringLiteral("subtitleIsInstalment")).toBool());
    // A simulated payment of zero is still a simulation, so its note must not vanish as it would
    // if the amount were tested for being above zero.
    breakdown.customSimulatedPayment = 0;
    EXPECT_FALSE(TDCPaymentBreakdownViewModel(context(), breakdown).simulationNote().isEmpty());

    // Set while the view model already exists, so the labels must be made when read. Only the
    // texts are masked: pay() below still sends 420, along with the card's id.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(vm.payLabel(), QStringLiteral("Pagar Tarjeta • ••••••"));
    EXPECT_EQ(vm.paymentsTotalText(), QStringLiteral("-••••••"));
    QSignalSpy closed(&vm, &TDCPaymentBreakdownViewModel::closeRequested);
    QSignalSpy paid(&vm, &TDCPaymentBreakdownViewModel::payRequested);
    vm.pay();
    EXPECT_EQ(closed.count(), 1);
    ASSERT_EQ(paid.count(), 1);
    EXPECT_EQ(paid[0][0].toUuid(), card->id);
    EXPECT_EQ(paid[0][1].toDouble(), 420);

    // A card deleted while the sheet is open: pay only closes.
    context().remove(card);
    vm.pay();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(paid.count(), 1);
}

TEST_F(BreakdownTest, LinesOpenOnlyTheirStoredMovementFetchedAgain)
{
    // With false as its first argument, openLine() takes an index into the charge rows. Row 1 has
    // no movement, so opening it must leave the detail closed.
    TDCPaymentBreakdownViewModel vm(context(), breakdown);
    EXPECT_TRUE(vm.chargeRows()[0].toMap().value(QStringLiteral("hasMovement")).toBool());
    EXPECT_FALSE(vm.chargeRows()[1].toMap().value(QStringLiteral("hasMovement")).toBool());
    vm.openLine(false, 1);
    EXPECT_FALSE(vm.showingItemDetail());
    vm.openLine(false, 0);
    EXPECT_TRUE(vm.showingItemDetail());
    EXPECT_EQ(vm.selectedMovementId(), coffee->id);
    // Closed before the movement is deleted, so that the last check can't be satisfied or spoiled
    // by the detail opened earlier. The row is still listed after the deletion, but the lookup by
    // openLine() finds nothing to show.
    vm.closeItemDetail();
    context().remove(coffee);
    vm.openLine(false, 0);
    EXPECT_FALSE(vm.showingItemDetail());
}

TEST_F(BreakdownTest, SheetLoadsCleanlyAndTheButtonsReachTheViewModel)
{
    TDCPaymentBreakdownViewModel vm(context(), breakdown);
    ServicesLookup::hand(vm, settings);
    auto loaded = testing_support::loadQml(QStringLiteral("Home/TDCPaymentBreakdownView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    window.resize(390, 844);
    // The loaded item needs a window before it can be drawn or clicked. The wait after show()
    // gives it time to appear before the picture is taken.
    item->setParentItem(window.contentItem());
    window.show();
    QTest::qWait(200);
    // Saving an image doesn't create missing folders, so the directory is made first.
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/tdc-payment-breakdown.png")));

    QSignalSpy paid(&vm, &TDCPaymentBreakdownViewModel::payRequested);
    // Repeater rows are visual children only, so search the item tree.
    std::function<QQuickItem*(QQuickItem*, const QString&)> find = [&](QQuickItem* from, const QString& name) -> QQuickItem* {
        // Searches depth first, starting with the item itself, and returns the first match or
        // null. It is held in a std::function because the lambda has to call itself by name.
        if (from->objectName() == name)
            return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* hit = find(child, name))
                return hit;
        return nullptr;
    };
    const auto tap = [&](const char* name) {
        // A failed ASSERT inside this lambda leaves only the lambda: the test is marked as failed
        // but goes on with the next tap.
        QQuickItem* target = find(item, QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        // The click goes to the item's centre, converted from its own coordinates to the scene's,
        // as the mouse event is sent to the window.
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    };
    tap("chargesLine0");
    EXPECT_TRUE(vm.showingItemDetail());
    tap("payButton");
    EXPECT_EQ(paid.count(), 1);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
