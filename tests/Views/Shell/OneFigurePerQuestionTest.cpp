#include <gtest/gtest.h>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/NextCommitmentTimelineProvider.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "Intents/BalanceSnippet.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryIntents.h"
#include "Intents/InquirySnippets.h"
#include "Language/Currency.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/HandedAssistantInput.h"
#include "Views/Home/Cards/DashboardCardsStackController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"

// One store, one question, one figure on every screen that answers it.
class OneFigurePerQuestion : public NewUserHomeFixture, protected HandedAssistantInput {
protected:
    BalanceSnippet balanceSaid(bool includeEstimates)
    {
        sharedStore.adopt(container.get());
        GetBalanceIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.includeEstimates = includeEstimates;
        const IntentOutcome outcome = intent.perform();
        sharedStore.adopt(nullptr);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        return intent.lastSnippet().value_or(BalanceSnippet {});
    }
    IntentOutcome paymentInquiry()
    {
        sharedStore.adopt(container.get());
        GetCreditCardPaymentIntent inquiry;
        inquiry.setStore(sharedStore);
        inquiry.setEngine(engine);
        inquiry.card = CreditCardEntity { tarjeta->id, {}, {}, {}, {}, {}, {} };
        const IntentOutcome outcome = inquiry.perform();
        sharedStore.adopt(nullptr);
        return outcome;
    }

    // Tarjeta Oro cuts on the 20th and is paid by the 10th of the next month. Its statement of
    // 20 Dec bills 2,353.50 and is paid in full from Banco Nómina on 2 Jan, before its due day;
    // the next cycle (21 Dec - 20 Jan) holds only the confirmed first of six instalments of
    // 1,000 of "Refrigerador".
    void payTheStatementEarly()
    {
        for (FinanceTransaction* t : { renta, pago, despensa })
            ctx().remove(t);
        ctx().remove(budget);
        tarjeta->statementDay = 20;
        tarjeta->paymentDay = 10;
        ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Compras"), .totalAmount = 2353.50, .date = at(2026, 12, 15),
            .type = TransactionType::expense, .category = alimentos, .account = tarjeta }));
        ASSERT_TRUE(ctx().save());
        Clock::pin(at(2026, 12, 22));
        refrigerador = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Refrigerador"), .totalAmount = 6000,
            .date = at(2026, 12, 22), .type = TransactionType::expense, .category = vivienda, .account = tarjeta, .installments = 6 }));
        ASSERT_TRUE(ctx().save());
        ASSERT_TRUE(engine.automation().confirmOccurrence(refrigerador, refrigerador->date, at(2026, 12, 22), InstallmentInfo { 1, 6 }, ctx()));
        Clock::pin(at(2027, 1, 2));
        ASSERT_TRUE(engine.automation().recordCardPayment(tarjeta, 2353.50, at(2027, 1, 2), banco, ctx()));
        ASSERT_TRUE(ctx().save());
    }

    FinanceTransaction* refrigerador = nullptr;
};

// What the card asks to be paid is the statement that has cut and is still due, from the day
// after its cut to its due day: on 3 Jan the paid statement of 20 Dec (nothing), on 21 Jan the
// one of 20 Jan (2,353.50 - 2,353.50 + 1,000 = 1,000, due 10 Feb). The home's card, the payment
// inquiry and both widgets say it; the next-commitment widget names the 20 Jan cut with what
// that statement bills, not the card's whole debt.
TEST_F(OneFigurePerQuestion, AStatementPaidEarlyLeavesTheNextOneOwed)
{
    payTheStatementEarly();
    struct Case {
        const char* name;
        Date now;
        double owed;
        QString dialog;
    };
    const Case cases[] = {
        { "3 Jan, the paid statement", at(2027, 1, 3), 0, QStringLiteral("¡Buenas noticias! Tu tarjeta Oro no tiene pago pendiente este periodo.") },
        { "21 Jan, the statement of 20 Jan", at(2027, 1, 21), 1000,
            QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 10 para no generar intereses.").arg(money(1000)) },
        { "10 Feb, its due day", at(2027, 2, 10, 9), 1000,
            QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 10 para no generar intereses.").arg(money(1000)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::pin(c.now);
        FinanceDashboardViewModel& screen = openHome();
        DashboardCardsStackController cards;
        cards.setScreen(&screen);
        const std::vector<WalletCardFace>& faces = cards.stack()->cardFaces();
        const auto face = std::find_if(faces.begin(), faces.end(), [&](const WalletCardFace& f) { return f.name == tarjeta->name; });
        ASSERT_NE(face, faces.end());
        EXPECT_EQ(face->dueAmountText, money(c.owed));
        EXPECT_EQ(face->dueLabel, c.owed > 0 ? QStringLiteral("Para no generar intereses") : QStringLiteral("Corte Liquidado"));

        const IntentOutcome outcome = paymentInquiry();
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_DOUBLE_EQ(CreditCardDebtSnippet::fromValues(outcome.result->snippetValues).paymentDue, c.owed);
        EXPECT_EQ(outcome.result->dialog, c.dialog);

        FinanceCardTimelineProvider cardWidget(engine, container.get());
        FinanceCardWidgetIntent configuration;
        configuration.selectionMode = WidgetAccountSelectionMode::manual;
        configuration.account1 = WidgetAccountEntity { Text::uuidString(tarjeta->id), tarjeta->name };
        const CardWidgetEntry entry = cardWidget.snapshot(configuration);
        ASSERT_TRUE(entry.account1);
        EXPECT_EQ(entry.account1->valueText, c.owed > 0 ? money(c.owed) : QStringLiteral("Corte liquidado"));

        PendingItemsTimelineProvider pendingWidget(engine, container.get());
        PendingItemsWidgetIntent pendingConfiguration;
        pendingConfiguration.displayType = PendingWidgetDisplayType::allPending;
        EXPECT_DOUBLE_EQ(pendingWidget.snapshot(pendingConfiguration).payableAmount(), c.owed);
    }

    Clock::pin(at(2027, 1, 3));
    const NextCommitmentEntry next = NextCommitmentTimelineProvider(engine, container.get()).snapshot();
    ASSERT_TRUE(next.commitment);
    EXPECT_EQ(next.commitment->title, QStringLiteral("Corte Tarjeta Oro"));
    EXPECT_TRUE(Calendar::current().isSameDay(next.commitment->date, at(2027, 1, 20)));
    EXPECT_EQ(next.commitment->amount, std::optional<double>(1000));
}

// On the money-at-hand basis a payment into a card leaves the accounts: with nothing more to
// come this month, the balance intent says what the home's accounts hold, with and without
// estimates.
TEST_F(OneFigurePerQuestion, ACashForecastCountsTheMoneyThatLeavesForACard)
{
    payTheStatementEarly();
    Clock::pin(at(2027, 1, 21));
    FinanceDashboardViewModel& screen = openHome();
    const DashboardCalculationResult cash = engineDashboard(Calendar::current().startOfMonth(Clock::now()), AccountingBasis::cash);
    // 11,000 to start, +2,000 - 300 in December, - 2,353.50 for the card.
    EXPECT_DOUBLE_EQ(screen.currentLiquidity(), 10346.50);
    EXPECT_DOUBLE_EQ(cash.balance, 10346.50);
    for (const bool estimates : { false, true }) {
        SCOPED_TRACE(estimates ? "with estimates" : "without estimates");
        const BalanceSnippet said = balanceSaid(estimates);
        EXPECT_DOUBLE_EQ(said.balance, cash.balance);
        EXPECT_DOUBLE_EQ(said.expenses, 2353.50);
    }
}
