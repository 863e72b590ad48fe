#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/NextCommitmentTimelineProvider.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "Intents/BalanceSnippet.h"
#include "Intents/EntityTexts.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryIntents.h"
#include "Intents/InquirySnippets.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/HandedAssistantInput.h"
#include "App/PrivacyManager.h"
#include "Assistant/Agent/AutonomousAgent.h"
#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/OnDevice/GetAccountStatusTool.h"
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"
#include "Assistant/OnDevice/SearchTransactionsTool.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/ExchangeRateService.h"
#include "Assistant/RiskAnalysis.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/FinanceBalances.h"
#include "Intents/ShownDonations.h"
#include "Views/Home/Cards/DashboardCardsStackController.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesDashboardViewModel.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailDetailsController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"

// One store, one question, one figure on every screen that answers it.
class OneFigurePerQuestion : public NewUserHomeFixture, protected HandedAssistantInput {
protected:
    BalanceSnippet balanceSaid(bool includeEstimates, std::optional<Date> month = std::nullopt)
    {
        sharedStore.adopt(container.get());
        GetBalanceIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.includeEstimates = includeEstimates;
        intent.month = month;
        const IntentOutcome outcome = intent.perform();
        sharedStore.adopt(nullptr);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        return intent.lastSnippet().value_or(BalanceSnippet {});
    }
    // What the available-money inquiry says, checked to be the sum of the balances it lists.
    double availableSaid()
    {
        sharedStore.adopt(container.get());
        GetAvailableMoneyIntent available;
        available.setStore(sharedStore);
        available.setEngine(engine);
        const IntentOutcome outcome = available.perform();
        sharedStore.adopt(nullptr);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        const AvailableMoneySnippet said = AvailableMoneySnippet::fromValues(outcome.result->snippetValues);
        double listed = 0;
        for (const AvailableMoneySnippet::Row& row : said.accountBreakdown)
            listed += Currency::roundedToMinorUnit(row.amount, row.currencyCode);
        EXPECT_EQ(money(said.availableAmount), money(listed));
        return said.availableAmount;
    }
    // What the card widget shows for an account, Tarjeta Oro unless told.
    QString cardWidgetText() { return cardWidgetText(tarjeta); }
    QString cardWidgetText(const FinanceAccount* account)
    {
        FinanceCardTimelineProvider cardWidget(engine, container.get());
        FinanceCardWidgetIntent configuration;
        configuration.selectionMode = WidgetAccountSelectionMode::manual;
        configuration.account1 = WidgetAccountEntity { Text::uuidString(account->id), account->name };
        const CardWidgetEntry entry = cardWidget.snapshot(configuration);
        return entry.account1 ? entry.account1->valueText : QString();
    }
    // The home card's face of Tarjeta Oro.
    static std::optional<WalletCardFace> homeCardFace(FinanceDashboardViewModel& screen, const FinanceAccount* card)
    {
        DashboardCardsStackController cards;
        cards.setScreen(&screen);
        for (const WalletCardFace& f : cards.stack()->cardFaces())
            if (f.name == card->name)
                return f;
        return std::nullopt;
    }

    // The store without the rent, the budget and the card's movements, Tarjeta Oro cutting on
    // `statementDay` and paid by `paymentDay`.
    void startTheCardOver(int statementDay, int paymentDay)
    {
        for (FinanceTransaction* t : { renta, pago, despensa })
            ctx().remove(t);
        ctx().remove(budget);
        tarjeta->statementDay = statementDay;
        tarjeta->paymentDay = paymentDay;
    }

    // Tarjeta Oro cuts on the 20th and is paid by the 10th of the next month. Its statement of
    // 20 Dec bills 2,353.50 and is paid in full from Banco Nómina on 2 Jan, before its due day;
    // the next cycle (21 Dec - 20 Jan) holds only the confirmed first of six instalments of
    // 1,000 of "Refrigerador".
    void payTheStatementEarly()
    {
        startTheCardOver(20, 10);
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

    // The store of a new user in its first days of January, on 3 Jan: Tarjeta Oro cuts on the
    // 20th and is paid by the 10th; "Refrigerador", 6,000 in six monthly instalments on it from
    // 15 Dec, its first confirmed on 19 Dec and paid from Banco Nómina on 2 Jan (the statement
    // of 20 Dec, due 10 Jan); the rent of 4,000 waiting for 5 Jan and monthly after; 908.92 of
    // the 5,000 budgeted for Alimentos spent on 2 Jan.
    void startJanuary()
    {
        for (FinanceTransaction* t : { pago, despensa })
            ctx().remove(t);
        tarjeta->statementDay = 20;
        tarjeta->paymentDay = 10;
        renta->date = at(2027, 1, 5, 0);
        refrigerador = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Refrigerador"), .totalAmount = 6000,
            .date = at(2026, 12, 15), .type = TransactionType::expense, .category = vivienda, .account = tarjeta, .installments = 6 }));
        ASSERT_TRUE(ctx().save());
        ASSERT_TRUE(engine.automation().confirmOccurrence(refrigerador, refrigerador->date, at(2026, 12, 19), InstallmentInfo { 1, 6 }, ctx()));
        ASSERT_TRUE(ctx().save());
        Clock::pin(at(2027, 1, 2));
        ASSERT_TRUE(engine.automation().recordCardPayment(tarjeta, 1000, at(2027, 1, 2), banco, ctx()));
        ctx().insert(new FinanceTransaction(QStringLiteral("Súper"), 908.92, at(2027, 1, 2), TransactionType::expense, alimentos, banco));
        ASSERT_TRUE(ctx().save());
        Clock::pin(at(2027, 1, 3));
    }

    // January on 10 Jan: the rent of 4,000 monthly from 5 Jan and the gym of 600 monthly from
    // 2 Jan (each with its first occurrence confirmed), "Refrigerador" of 6,000 in six
    // instalments on Tarjeta Oro from 3 Jan (the first confirmed), groceries of 908.92 on 2 Jan,
    // the dentist of 350 on 25 Jan still to come, and the two captures moved to 4 Jan, still
    // waiting for their review. Spent by today: 4,000 + 600 + 1,000 + 908.92.
    void januaryWithASeries()
    {
        for (FinanceTransaction* t : { pago, despensa })
            ctx().remove(t);
        Clock::pin(at(2027, 1, 10));
        renta->date = at(2027, 1, 5, 0);
        cafe->date = at(2027, 1, 4, 9);
        kiosco->date = at(2027, 1, 4, 10);
        auto* gimnasio = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio"), .totalAmount = 600,
            .date = at(2027, 1, 2, 0), .type = TransactionType::expense, .category = vivienda, .account = banco, .isFixed = true,
            .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));
        refrigerador = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Refrigerador"), .totalAmount = 6000,
            .date = at(2027, 1, 3), .type = TransactionType::expense, .category = vivienda, .account = tarjeta, .installments = 6 }));
        ctx().insert(new FinanceTransaction(QStringLiteral("Súper"), 908.92, at(2027, 1, 2), TransactionType::expense, alimentos, banco));
        ctx().insert(new FinanceTransaction(QStringLiteral("Dentista"), 350, at(2027, 1, 25), TransactionType::expense, alimentos, banco));
        ASSERT_TRUE(ctx().save());
        ASSERT_TRUE(engine.automation().confirmOccurrence(renta, renta->date, at(2027, 1, 5, 9), std::nullopt, ctx()));
        ASSERT_TRUE(engine.automation().confirmOccurrence(gimnasio, gimnasio->date, at(2027, 1, 2, 8), std::nullopt, ctx()));
        ASSERT_TRUE(engine.automation().confirmOccurrence(refrigerador, refrigerador->date, at(2027, 1, 3, 13), InstallmentInfo { 1, 6 }, ctx()));
        ASSERT_TRUE(ctx().save());
    }
    // The assistant's verified answer to a question, over the context of the store.
    QString assistantSays(const QString& question)
    {
        const AIContextData context = AssistantContextBuilder::buildAIContextData(
            engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
        const OrvikFinancialHealthReport report = OrvikFinancialEngine::generateHealthReport(context, {});
        AutonomousAgent::Request request;
        request.actualUserMessage = question;
        request.context = &context;
        request.report = &report;
        request.registry = std::make_shared<SessionEntityRegistry>();
        request.todayString = Calendar::current().dayKey(Clock::now());
        request.langName = QStringLiteral("Español");
        return AutonomousAgent::run(request).verifiedResponse.value_or(QString());
    }
    static QString modelMoney(double amount) { return OrvikFinancialEngine::formatCurrency(amount, QStringLiteral("MXN")); }
    // Tarjeta Oro cuts on the 28th and is paid by the 18th of the next month, its notices on:
    // "Pantalla", 1,500 on 20 Dec, is the statement of 28 Dec, due 18 Jan; "Boletos", 1,595 on
    // 5 Jan, falls in the next cycle, whose statement cuts on 28 Jan, due 18 Feb.
    void leaveAStatementUnpaid()
    {
        startTheCardOver(28, 18);
        tarjeta->notifyStatementAndPayment = true;
        ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Pantalla"), .totalAmount = 1500, .date = at(2026, 12, 20),
            .type = TransactionType::expense, .category = vivienda, .account = tarjeta }));
        ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Boletos"), .totalAmount = 1595, .date = at(2027, 1, 5),
            .type = TransactionType::expense, .category = vivienda, .account = tarjeta }));
        ASSERT_TRUE(ctx().save());
    }
    // The card's notices planned now: when each shows and what it says, each text a line.
    QList<std::pair<Date, QString>> cardNoticesPlanned()
    {
        QList<std::pair<Date, QString>> said;
        for (const NotificationRequest& r : NotificationManager::accountRequests(*tarjeta, ctx().fetch<FinanceTransaction>(), Clock::now()))
            for (const QString& text : { r.content.body, r.content.lateBody })
                said.append({ r.calendarTrigger->fireDate().value_or(Date()), text });
        return said;
    }

    FinanceTransaction* refrigerador = nullptr;
};

// What the card asks to be paid is the statement that has cut and is still due, from the day
// after its cut to its due day: on 3 Jan the paid statement of 20 Dec (nothing), on 21 Jan the
// one of 20 Jan (2,353.50 - 2,353.50 + 1,000 = 1,000, due 10 Feb). The home's card, the payment
// inquiry and both widgets say it; the next-commitment widget names the 20 Jan cut with what
// that statement bills, not the card's whole debt. The pending widget also counts the
// refrigerator's second instalment, of 22 Jan, which waits for its confirmation from its day on
// (in the next statement, so not in this one), in January and after it.
TEST_F(OneFigurePerQuestion, AStatementPaidEarlyLeavesTheNextOneOwed)
{
    payTheStatementEarly();
    struct Case {
        const char* name;
        Date now;
        double owed;
        QString dialog;
        double waiting = 0;
    };
    const Case cases[] = {
        { "3 Jan, the paid statement", at(2027, 1, 3), 0, QStringLiteral("¡Buenas noticias! Tu tarjeta Oro no tiene pago pendiente este periodo.") },
        { "21 Jan, the statement of 20 Jan", at(2027, 1, 21), 1000,
            QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 10 para no generar intereses.").arg(money(1000)) },
        { "22 Jan, the second instalment's day", at(2027, 1, 22), 1000,
            QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 10 para no generar intereses.").arg(money(1000)), 1000 },
        { "10 Feb, its due day", at(2027, 2, 10, 9), 1000,
            QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 10 para no generar intereses.").arg(money(1000)), 1000 },
        { "11 Feb, the day after its due day", at(2027, 2, 11, 9), 1000,
            QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 10 de febrero. Págalo cuanto antes para limitar los intereses.")
                .arg(money(1000)),
            1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::pin(c.now);
        const std::optional<WalletCardFace> face = homeCardFace(openHome(), tarjeta);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->dueAmountText, money(c.owed));
        const bool late = c.dialog.contains(QStringLiteral("atrasado"));
        EXPECT_EQ(face->dueLabel, late ? QStringLiteral("Pago atrasado")
                : c.owed > 0           ? QStringLiteral("Para no generar intereses")
                                       : QStringLiteral("Corte Liquidado"));

        const IntentOutcome outcome = paymentInquiry();
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_DOUBLE_EQ(CreditCardDebtSnippet::fromValues(outcome.result->snippetValues).paymentDue, c.owed);
        EXPECT_EQ(outcome.result->dialog, c.dialog);

        EXPECT_EQ(cardWidgetText(), c.owed > 0 ? money(c.owed) : QStringLiteral("Corte liquidado"));

        // The card as the shortcuts suggest it.
        FinanceIntentDonationManager suggested;
        suggested.donateCreditCard(*tarjeta, ctx().fetch<FinanceTransaction>());
        ASSERT_EQ(suggested.donations().size(), 1);
        EXPECT_EQ(suggested.donations().first().statusLine,
            c.owed > 0 ? QStringLiteral("Por pagar: %1").arg(EntityTexts::dollars(c.owed)) : QStringLiteral("Sin pago pendiente"));

        PendingItemsTimelineProvider pendingWidget(engine, container.get());
        PendingItemsWidgetIntent pendingConfiguration;
        pendingConfiguration.displayType = PendingWidgetDisplayType::allPending;
        EXPECT_DOUBLE_EQ(pendingWidget.snapshot(pendingConfiguration).payableAmount(), c.owed + c.waiting);
    }

    Clock::pin(at(2027, 1, 3));
    const NextCommitmentEntry next = NextCommitmentTimelineProvider(engine, container.get()).snapshot();
    ASSERT_TRUE(next.commitment);
    EXPECT_EQ(next.commitment->title, QStringLiteral("Corte Tarjeta Oro"));
    EXPECT_TRUE(Calendar::current().isSameDay(next.commitment->date, at(2027, 1, 20)));
    EXPECT_EQ(next.commitment->amount, std::optional<double>(1000));
}

// A statement left unpaid is late from the day after its due day, and stays late after the
// next cut, which carries it into a larger statement, until a payment covers it. The home's
// card, the expanded cards ("Cuentas"), the payment inquiry and the card's notices and alerts
// say so alike; none says "para no generar intereses" while something is late, and each says it
// again once a payment covers the late part.
TEST_F(OneFigurePerQuestion, ALateAmountStaysLateAfterTheNextCutUntilPaid)
{
    leaveAStatementUnpaid();
    const QString onTime = QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 18 para no generar intereses.");
    struct Case {
        const char* name;
        Date now;
        // Paid from Banco Nómina on 2 Feb.
        double paid;
        double owed;
        double late;
        QString dialog;
        // The first payment day whose statement is unpaid now.
        Date unpaidDueDay = Date();
    };
    const Case cases[] = {
        { "10 Jan, before its due day", at(2027, 1, 10), 0, 1500, 0, onTime.arg(money(1500)), at(2027, 1, 18) },
        { "18 Jan, its due day", at(2027, 1, 18, 20), 0, 1500, 0, onTime.arg(money(1500)), at(2027, 1, 18) },
        { "19 Jan, the day after", at(2027, 1, 19, 9), 0, 1500, 1500,
            QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 18 de enero. Págalo cuanto antes para limitar los intereses.")
                .arg(money(1500)) },
        { "4 Feb, after the next cut", at(2027, 2, 4), 0, 3095, 1500,
            QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 18 de enero. Con el corte nuevo debes pagar %2 antes del día "
                           "18; págalo cuanto antes para limitar los intereses.")
                .arg(money(1500), money(3095)) },
        { "4 Feb, 1,000 paid on 2 Feb", at(2027, 2, 4), 1000, 2095, 500,
            QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 18 de enero. Con el corte nuevo debes pagar %2 antes del día "
                           "18; págalo cuanto antes para limitar los intereses.")
                .arg(money(500), money(2095)) },
        { "4 Feb, 1,500 paid on 2 Feb", at(2027, 2, 4), 1500, 1595, 0, onTime.arg(money(1595)), at(2027, 2, 18) },
    };
    FinanceTransaction* payment = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::pin(c.now);
        if (payment) {
            ctx().remove(payment);
            payment = nullptr;
        }
        if (c.paid > 0)
            payment = engine.automation().recordCardPayment(tarjeta, c.paid, at(2027, 2, 2), banco, ctx());
        ASSERT_TRUE(ctx().save());
        const bool late = c.late > 0;

        const OwedCardStatement owed = CardDebt::owedStatement(tarjeta, ctx().fetch<FinanceTransaction>());
        EXPECT_EQ(money(owed.amount), money(c.owed));
        EXPECT_EQ(money(owed.lateAmount), money(c.late));

        FinanceDashboardViewModel& screen = openHome();
        const std::optional<WalletCardFace> face = homeCardFace(screen, tarjeta);
        ASSERT_TRUE(face);
        const QString label = late ? QStringLiteral("Pago atrasado") : QStringLiteral("Para no generar intereses");
        EXPECT_EQ(face->dueAmountText, money(c.owed));
        EXPECT_EQ(face->dueLabel, label);
        EXPECT_EQ(face->compactFigureLabel, label);

        // The expanded cards, under "Cuentas".
        DashboardCardsStackController cards;
        cards.setScreen(&screen);
        cards.stack()->setShowExpandedCards(true);
        QVariantMap expanded;
        for (int i = 0; i < cards.stack()->cardCount(); ++i)
            if (cards.stack()->faceAt(i).value(QStringLiteral("name")).toString() == tarjeta->name)
                expanded = cards.stack()->faceAt(i);
        EXPECT_EQ(expanded.value(QStringLiteral("dueLabel")).toString(), label);
        EXPECT_EQ(expanded.value(QStringLiteral("dueAmountText")).toString(), money(c.owed));

        // The statement's payment among what is pending this month.
        screen.setBasis(AccountingBasis::cash);
        settleHome();
        DashboardDarkHeaderController header;
        header.setScreen(&screen);
        DashboardPendingController pendingSection;
        pendingSection.setScreen(&screen);
        pendingSection.setPendingSource(&header);
        QStringList statementSubtitles;
        for (const QVariant& card : pendingSection.cards())
            if (card.toMap().value(QStringLiteral("id")).toString().startsWith(QLatin1String("consolidado-")))
                statementSubtitles << card.toMap().value(QStringLiteral("subtitle")).toString();
        EXPECT_EQ(statementSubtitles, QStringList { late ? QStringLiteral("Pago atrasado") : QStringLiteral("Pago para no generar intereses") });
        pendingSection.setScreen(nullptr);

        const IntentOutcome outcome = paymentInquiry();
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_DOUBLE_EQ(CreditCardDebtSnippet::fromValues(outcome.result->snippetValues).paymentDue, c.owed);
        EXPECT_EQ(outcome.result->dialog, c.dialog);

        // The in-app alerts say what is late now.
        bool alertSaysLate = false;
        for (const AccountInAppAlert& alert : screen.alerts().accountInAppAlerts()) {
            SCOPED_TRACE(alert.message.toStdString());
            if (late) {
                EXPECT_FALSE(alert.message.contains(QStringLiteral("no generar intereses")));
                EXPECT_FALSE(alert.message.contains(QStringLiteral("evitar intereses")));
            } else
                EXPECT_FALSE(alert.message.contains(QStringLiteral("atrasad")));
            alertSaysLate = alertSaysLate
                || alert.message.startsWith(QStringLiteral("Tu pago de %1 de la tarjeta Oro está atrasado: venció el 18 de enero.").arg(money(c.late)));
        }
        EXPECT_EQ(alertSaysLate, late);
        // A notice planned now that shows after a payment day left unpaid says what is late by
        // then, never that paying avoids interest; one before it, while nothing is late, does not.
        const QList<std::pair<Date, QString>> notices = cardNoticesPlanned();
        ASSERT_FALSE(notices.isEmpty());
        for (const auto& [shows, text] : notices) {
            SCOPED_TRACE(text.toStdString());
            if (late || cal.startOfDay(shows) > cal.startOfDay(c.unpaidDueDay)) {
                EXPECT_TRUE(text.contains(QStringLiteral(" están atrasados desde el ")));
                EXPECT_FALSE(text.contains(QStringLiteral("no generar intereses")));
                EXPECT_FALSE(text.contains(QStringLiteral("evitar intereses")));
            } else {
                EXPECT_FALSE(text.contains(QStringLiteral("atrasad")));
            }
        }
        if (late) {
            EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [&](const auto& notice) {
                return notice.second.contains(QStringLiteral("de los que %1 están atrasados desde el 18 de enero").arg(money(c.late)));
            }));
        }

        // The assistant's account list, in its tool and in the context it is handed.
        const auto data = std::make_shared<const AIContextData>(AssistantContextBuilder::buildAIContextData(
            engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt));
        auto registry = std::make_shared<SessionEntityRegistry>();
        const QString status
            = GetAccountStatusTool(AssistantToolScope::make(data, registry, ExchangeRateService::builtInRates())).run({ QStringLiteral("Oro") });
        const QString rich = FinanceAIService::buildGeminiRichContext(QStringLiteral("¿cuánto debo?"), data.get(), nullptr, *registry, {});
        const QString latePart = QStringLiteral("Pago exigible este ciclo: %1 MXN, del que %2 MXN está atrasado desde el 2027-01-18 y ya genera intereses")
                                     .arg(money(c.owed), money(c.late));
        for (const QString& text : { status, rich }) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(text.contains(latePart), late);
            if (late) {
                EXPECT_FALSE(text.contains(QStringLiteral("no generar intereses")));
            }
        }
        EXPECT_EQ(status.contains(QStringLiteral("Pago para no generar intereses: %1 MXN").arg(money(c.owed))), !late);
        EXPECT_EQ(rich.contains(QStringLiteral("Exigible: %1 MXN").arg(money(c.owed))), !late);
    }
}

// The in-app card alerts and the assistant's context ask the same question as the home's card:
// from the day after the cut of 20 Jan to its due day they state that statement, 1,000, due on
// 10 Feb, not the paid one of 20 Dec due in January.
TEST_F(OneFigurePerQuestion, TheAlertsAndTheAssistantSayTheStatementTheCardAsksFor)
{
    payTheStatementEarly();
    tarjeta->notifyStatementAndPayment = true;
    ASSERT_TRUE(ctx().save());
    const Calendar cal = Calendar::current();
    struct Case {
        const char* name;
        Date now;
        QString alertId;
    };
    const Case cases[] = {
        { "21 Jan, the day after the cut", at(2027, 1, 21), QStringLiteral("cutoff-%1-2027-1").arg(Text::uuidString(tarjeta->id)) },
        { "9 Feb, the day before its due day", at(2027, 2, 9), QStringLiteral("payment-%1-2027-2").arg(Text::uuidString(tarjeta->id)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::pin(c.now);
        FinanceDashboardViewModel& screen = openHome();
        const std::optional<WalletCardFace> face = homeCardFace(screen, tarjeta);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->dueAmountText, money(1000));

        bool alerted = false;
        for (const AccountInAppAlert& alert : screen.alerts().accountInAppAlerts()) {
            if (alert.id != c.alertId)
                continue;
            alerted = true;
            EXPECT_DOUBLE_EQ(alert.amount, 1000);
            EXPECT_TRUE(alert.message.contains(money(1000))) << alert.message.toStdString();
            if (!alert.isCutoff) {
                EXPECT_TRUE(cal.isSameDay(alert.date, at(2027, 2, 10)));
            }
        }
        EXPECT_TRUE(alerted);

        const AIContextData context = AssistantContextBuilder::buildAIContextData(
            engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
        bool listed = false;
        for (const AIAccountDTO& account : context.accounts) {
            if (account.id != tarjeta->id)
                continue;
            listed = true;
            EXPECT_EQ(account.pagoExigible, std::optional<double>(1000));
            EXPECT_EQ(account.paymentDay, std::optional<qint64>(10));
        }
        EXPECT_TRUE(listed);
        EXPECT_TRUE(context.summaryString.contains(QStringLiteral("(Exigible este ciclo): ") + Currency::format(1000, QStringLiteral("MXN"), true)))
            << context.summaryString.toStdString();
    }
}

// On the money-at-hand basis a payment into a card leaves the accounts: with nothing more to
// come this month, the balance intent without estimates says what the home's accounts hold;
// with them it says the home's "Proyección de cierre", which also counts what the card still
// owes: the refrigerator's first instalment (confirmed on 22 Dec, billed on 20 Jan, unpaid) and
// its second of 22 Jan, still to be confirmed.
TEST_F(OneFigurePerQuestion, ACashForecastCountsTheMoneyThatLeavesForACard)
{
    payTheStatementEarly();
    Clock::pin(at(2027, 1, 21));
    FinanceDashboardViewModel& screen = openHome();
    const Date month = Calendar::current().startOfMonth(Clock::now());
    const DashboardCalculationResult cash = engineDashboard(month, AccountingBasis::cash);
    const DashboardCalculationResult commitments = engineDashboard(month, AccountingBasis::accrual);
    // 11,000 to start, +2,000 - 300 in December, - 2,353.50 for the card.
    EXPECT_DOUBLE_EQ(screen.currentLiquidity(), 10346.50);
    EXPECT_DOUBLE_EQ(cash.balance, 10346.50);
    EXPECT_DOUBLE_EQ(commitments.balance, 10346.50 - 1000 - 1000);
    struct Case {
        bool estimates;
        double balance;
        double expenses;
    };
    // With estimates the expenses are the home's "Gastos previstos".
    for (const Case& c : { Case { false, cash.balance, 2353.50 }, Case { true, commitments.balance, commitments.header.expenseAmount } }) {
        SCOPED_TRACE(c.estimates ? "with estimates" : "without estimates");
        const BalanceSnippet said = balanceSaid(c.estimates);
        EXPECT_DOUBLE_EQ(said.balance, c.balance);
        EXPECT_DOUBLE_EQ(said.expenses, c.expenses);
    }
}

// The home's "Proyección de cierre" and the balance intent with estimates are one forecast:
// with the refrigerator's second instalment and a budget's remainder still to come, before and
// after that instalment is confirmed. Confirming it changes no figure: the money in the
// accounts less the budget's remainder and what the card still owes, the first instalment
// of 22 Dec (billed on 20 Jan, unpaid) and the second, waiting or confirmed.
TEST_F(OneFigurePerQuestion, TheBalanceIntentSaysTheHomesClosingProjection)
{
    payTheStatementEarly();
    Clock::pin(at(2027, 1, 21));
    ctx().insert(new Budget(alimentos, 1500));
    ASSERT_TRUE(ctx().save());
    for (const bool confirmed : { false, true }) {
        SCOPED_TRACE(confirmed ? "the instalment confirmed" : "the instalment waiting");
        if (confirmed) {
            ASSERT_TRUE(engine.automation().confirmOccurrence(refrigerador, at(2027, 1, 22), Clock::now(), InstallmentInfo { 2, 6 }, ctx()));
            ASSERT_TRUE(ctx().save());
        }
        FinanceDashboardViewModel& screen = openHome();
        screen.setBasis(AccountingBasis::accrual);
        settleHome();
        DashboardHeroController hero;
        hero.setScreen(&screen);
        ASSERT_EQ(hero.title(), QStringLiteral("Proyección de cierre"));
        EXPECT_EQ(money(hero.amount()), money(10346.50 - 1500 - 1000 - 1000));
        EXPECT_EQ(money(balanceSaid(true).balance), money(hero.amount()));
    }
}

// The store of a new user in its first days of January: the December statement of Tarjeta Oro
// (the first of six instalments of 1,000 of "Refrigerador") paid from Banco Nómina on 2 Jan,
// the rent of 4,000 waiting for 5 Jan, 908.92 of the 5,000 budgeted for Alimentos spent. On
// the commitments basis the month closes with the money in the accounts less the rent, the
// budget's remainder and what the card still owes: each charge on it not yet paid, the second
// instalment (15 Jan) waiting or confirmed, and what is bought on it, once. Confirming what
// was expected or paying the card from the bank moves no forecast, "Gastos previstos" and the
// next month's forecast included; the home's hero and the balance intent say the same figure.
TEST_F(OneFigurePerQuestion, ConfirmingOrPayingACardChargeMovesNoForecast)
{
    startJanuary();

    const auto buy = [&](const char* title, double amount, Date date, TransactionCategory* category) {
        ctx().insert(new FinanceTransaction(QString::fromUtf8(title), amount, date, TransactionType::expense, category, tarjeta));
        ASSERT_TRUE(ctx().save());
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        // The money in the accounts, the budget's remainder and what the card still owes.
        double money;
        double remainder;
        double cardOwes;
        double expenses;
    };
    const Step steps[] = {
        { "the second instalment waiting", [] {}, 10791.08, 4091.08, 1000, 10000 },
        { "the second instalment confirmed",
            [&] {
                ASSERT_TRUE(engine.automation().confirmOccurrence(refrigerador, at(2027, 1, 15), Clock::now(), InstallmentInfo { 2, 6 }, ctx()));
                ASSERT_TRUE(ctx().save());
            },
            10791.08, 4091.08, 1000, 10000 },
        { "the card paid from the bank",
            [&] {
                ASSERT_TRUE(engine.automation().recordCardPayment(tarjeta, 1000, at(2027, 1, 3, 9), banco, ctx()));
                ASSERT_TRUE(ctx().save());
            },
            9791.08, 4091.08, 0, 10000 },
        { "a dinner bought on the card today", [&] { buy("Cena", 300, at(2027, 1, 3, 10), vivienda); }, 9791.08, 4091.08, 300, 10300 },
        { "groceries bought on the card today", [&] { buy("Mercado", 150, at(2027, 1, 3, 11), alimentos); }, 9791.08, 3941.08, 450, 10300 },
        { "a gift on the card later this month", [&] { buy("Regalo", 200, at(2027, 1, 25), vivienda); }, 9791.08, 3941.08, 650, 10500 },
    };
    const Date february = Calendar::current().startOfMonth(at(2027, 2, 10));
    std::optional<double> firstForecast;
    std::optional<double> firstFebruary;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const double forecast = step.money - 4000 - step.remainder - step.cardOwes;
        FinanceDashboardViewModel& screen = openHome();
        DashboardHeroController hero;
        hero.setScreen(&screen);
        // The cash basis shows the money in the accounts.
        screen.setBasis(AccountingBasis::cash);
        settleHome();
        ASSERT_EQ(hero.title(), QStringLiteral("Disponible en cuentas"));
        EXPECT_EQ(money(hero.amount()), money(step.money));
        // Without estimates the intent closes the month on that basis: the rent waits for 5 Jan.
        EXPECT_EQ(money(balanceSaid(false).balance), money(step.money - 4000));

        screen.setBasis(AccountingBasis::accrual);
        settleHome();
        ASSERT_EQ(hero.title(), QStringLiteral("Proyección de cierre"));
        EXPECT_EQ(money(hero.amount()), money(forecast));
        EXPECT_EQ(money(balanceSaid(true).balance), money(forecast));
        ASSERT_EQ(hero.buttons().size(), 2);
        EXPECT_EQ(hero.buttons()[1].toMap().value("caption").toString(), QStringLiteral("Gastos previstos"));
        EXPECT_EQ(hero.buttons()[1].toMap().value("text").toString(), money(step.expenses));

        // February's forecast moves as January's does.
        const double nextForecast = engineDashboard(february, AccountingBasis::accrual).header.mainAmount;
        EXPECT_EQ(money(balanceSaid(true, february).balance), money(nextForecast));
        if (!firstForecast) {
            firstForecast = forecast;
            firstFebruary = nextForecast;
        }
        EXPECT_EQ(money(nextForecast - *firstFebruary), money(forecast - *firstForecast));
    }
}

// A card's balance on a day counts what was bought by that day, as a debit account's does; its
// debt still counts the whole month's charges.
TEST_F(OneFigurePerQuestion, ACardsBalanceOnADayCountsWhatWasBoughtByThen)
{
    Clock::pin(at(2027, 1, 10, 12));
    const auto buy = [&](const char* title, double amount, Date date, FinanceAccount* account) {
        ctx().insert(new FinanceTransaction({ .title = QString::fromUtf8(title), .totalAmount = amount, .date = date,
            .type = TransactionType::expense, .category = alimentos, .account = account }));
    };
    buy("Taxi", 150, at(2027, 1, 5, 12), tarjeta);
    buy("Cena", 400, at(2027, 1, 25, 20), tarjeta);
    buy("Pan", 50, at(2027, 1, 5, 12), banco);
    buy("Cine", 200, at(2027, 1, 25, 20), banco);
    ASSERT_TRUE(ctx().save());
    const TransactionList all = ctx().fetch<FinanceTransaction>();
    const Date before = at(2027, 1, 4, 12);
    const double cardBefore = FinanceBalances::balance(tarjeta, all, before, nullptr, nullptr);
    const double bankBefore = FinanceBalances::balance(banco, all, before, nullptr, nullptr);
    struct Case {
        const char* name;
        Date day;
        double cardBought;
        double bankBought;
    };
    const Case cases[] = {
        { "today, 10 Jan", Clock::now(), 150, 50 },
        { "the day before the dinner", at(2027, 1, 24, 23), 150, 50 },
        { "the dinner's day", at(2027, 1, 25, 23), 550, 250 },
        { "the month's last day", at(2027, 1, 31, 23), 550, 250 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(tarjeta, all, c.day, nullptr, nullptr), cardBefore - c.cardBought);
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(banco, all, c.day, nullptr, nullptr), bankBefore - c.bankBought);
        const QList<double> both = FinanceBalances::balances({ tarjeta, banco }, all, c.day);
        EXPECT_DOUBLE_EQ(both[0], cardBefore - c.cardBought);
        EXPECT_DOUBLE_EQ(both[1], bankBefore - c.bankBought);
    }
    // The debt keeps its own rule: the month's charges, the dinner's included.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(tarjeta, all, Clock::now()), CardDebt::creditCardDebt(tarjeta, all, at(2027, 1, 31, 23)));
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(tarjeta, all, Clock::now()), -cardBefore + 550);
}

// One store holding each case at once, on 21 Jan: the card paid early with one charge in its
// next cycle, paid from Banco Nómina; 15 euros of books converted into pesos; the first of
// three instalments of "Lavadora" waiting for its confirmation; an income saved today. Each
// question gets one figure to the cent on every screen, and every total shown is the sum of
// the figures it lists.
TEST_F(OneFigurePerQuestion, EveryScreenGivesOneFigurePerQuestion)
{
    payTheStatementEarly();
    Clock::pin(at(2027, 1, 20));
    const std::map<QString, double> rates { { QStringLiteral("USD"), 1 }, { QStringLiteral("MXN"), 20 }, { QStringLiteral("EUR"), 0.92 } };
    auto* libros = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Libros"), .date = at(2027, 1, 20),
        .type = TransactionType::expense, .category = alimentos, .account = banco }));
    ASSERT_TRUE(FinanceBalances::storeTypedAmount(*libros, 15, QStringLiteral("EUR"), QStringLiteral("MXN"), rates));
    auto* lavadora = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Lavadora"), .totalAmount = 3000, .date = at(2027, 1, 15),
        .type = TransactionType::expense, .category = vivienda, .account = banco, .installments = 3 }));
    ASSERT_TRUE(ctx().save());
    Clock::pin(at(2027, 1, 21));
    FinanceDashboardViewModel& screen = openHome();
    ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Nómina"), .totalAmount = 5000, .date = at(2027, 1, 21, 9),
        .type = TransactionType::income, .category = salario, .account = banco }));
    ASSERT_TRUE(ctx().save());
    settleHome();

    // The books are stored to the cent, the euros and the rate kept.
    EXPECT_DOUBLE_EQ(libros->totalAmount, 326.09);
    EXPECT_EQ(libros->originalAmount.get(), std::optional<double>(15));

    // The home on the money-at-hand basis: Efectivo 1,000 + 1,000 withdrawn; Banco Nómina
    // 10,000 + 2,000 - 300 - 1,000 - 2,353.50 - 326.09 + 5,000; the waiting instalment to pay.
    screen.setBasis(AccountingBasis::cash);
    settleHome();
    const double efectivoShown = 2000;
    const double bancoShown = 13020.41;
    EXPECT_EQ(money(screen.cachedAccountBalances().value(efectivo->id)), money(efectivoShown));
    EXPECT_EQ(money(screen.cachedAccountBalances().value(banco->id)), money(bancoShown));
    EXPECT_EQ(money(screen.currentLiquidity()), money(efectivoShown + bancoShown));
    const DashboardCalculationResult cash = engineDashboard(Calendar::current().startOfMonth(Clock::now()), AccountingBasis::cash);
    EXPECT_DOUBLE_EQ(cash.currentLiquidity, 15020.41);
    EXPECT_DOUBLE_EQ(cash.pending.expense, 1000);
    EXPECT_EQ(money(cash.balance), money(cash.currentLiquidity + cash.pending.income - cash.pending.expense));
    EXPECT_DOUBLE_EQ(cash.balance, 14020.41);
    // "Libre de deuda": the accounts less what the card owes (the whole purchase).
    EXPECT_EQ(money(cash.currentPatrimonio), money(15020.41 - 6000));

    // The balance intent: with estimates the home's "Proyección de cierre" (the card still owes
    // the refrigerator's first instalment, confirmed and unpaid, and its second of 22 Jan
    // waits); without, the home's month on the money-at-hand basis, the waiting instalment in it.
    const DashboardCalculationResult commitments = engineDashboard(Calendar::current().startOfMonth(Clock::now()), AccountingBasis::accrual);
    EXPECT_DOUBLE_EQ(commitments.balance, cash.balance - 1000 - 1000);
    EXPECT_DOUBLE_EQ(balanceSaid(true).balance, commitments.balance);
    EXPECT_DOUBLE_EQ(balanceSaid(false).balance, cash.balance);

    // The card: the statement of 20 Jan on the home's card, the inquiry and the card widget.
    const std::optional<WalletCardFace> face = homeCardFace(screen, tarjeta);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->dueAmountText, money(1000));
    const IntentOutcome inquiry = paymentInquiry();
    ASSERT_TRUE(inquiry.ok());
    EXPECT_DOUBLE_EQ(CreditCardDebtSnippet::fromValues(inquiry.result->snippetValues).paymentDue, 1000);
    EXPECT_EQ(cardWidgetText(), money(1000));

    // The instalments: the recurring list says what the purchase's detail says.
    PrivacyManager privacy { settings };
    RecurringTransactionsViewModel recurring(engine, ShownDonations(donations), ctx(), board);
    handInput(recurring);
    ServicesLookup::hand(recurring, privacy);
    QHash<QString, QStringList> listed;
    for (const QVariantMap& row : recurring.installmentRows()->rows()) {
        QStringList lines;
        for (const QVariant& line : row.value(QStringLiteral("detailLines")).toList())
            lines << line.toMap().value(QStringLiteral("text")).toString();
        listed.insert(row.value(QStringLiteral("title")).toString(), lines);
    }
    struct Plan {
        FinanceTransaction* purchase;
        QStringList row;
        QString progress;
    };
    const Plan plans[] = {
        { lavadora, { QStringLiteral("0 de 3"), QStringLiteral("Total: ") + money(3000), QStringLiteral("Resta: ") + money(3000) },
            QStringLiteral("0 de 3 cuotas pagadas") },
        { refrigerador, { QStringLiteral("1 de 6"), QStringLiteral("Total: ") + money(6000), QStringLiteral("Resta: ") + money(5000) },
            QStringLiteral("1 de 6 cuotas pagadas") },
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.purchase->title.get().toStdString());
        EXPECT_EQ(listed.value(plan.purchase->title), plan.row);
        TransactionDetailViewModel detail(ctx(), plan.purchase, std::nullopt);
        ServicesLookup::hand(detail, engine);
        QString progress;
        for (const QVariant& row : detail.details()->detailRows())
            if (row.toMap().value(QStringLiteral("id")).toString() == QLatin1String("installmentProgress"))
                progress = row.toMap().value(QStringLiteral("value")).toString();
        EXPECT_EQ(progress, plan.progress);
    }

    // The risk rules count the income saved today: no runway alert for want of income.
    for (const LiquidityAlert& alert : FinancialRiskAnalysisEngine::analyzeStore(engine, ctx(), QStringLiteral("MXN")))
        EXPECT_FALSE(alert.templateKey.startsWith(QLatin1String("runway"))) << alert.message.toStdString();
}

// Amounts converted before they were rounded when made stay in the store until the app's
// maintenance pass rounds them (the home runs it when it opens). Before it the inquiry already
// reads each as rounded, its total the sum of the balances it lists; after it, the home, the
// card widget and the inquiry read the same cents. Two lots of 15 euros of books (326.0869...
// each, 326.09 rounded) on each account.
TEST_F(OneFigurePerQuestion, AmountsStoredUnroundedReadTheSameCentsEverywhere)
{
    payTheStatementEarly();
    Clock::pin(at(2027, 1, 20));
    for (FinanceAccount* account : { banco, efectivo })
        for (int i = 0; i < 2; ++i) {
            auto* libros = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Libros"), .totalAmount = 326.086956521739,
                .date = at(2027, 1, 20), .type = TransactionType::expense, .category = alimentos, .account = account }));
            libros->originalAmount = 15;
            libros->originalCurrency = QStringLiteral("EUR");
            libros->exchangeRateUsed = 21.7391304347826;
            libros->currencyCode = QStringLiteral("MXN");
        }
    ASSERT_TRUE(ctx().save());
    Clock::pin(at(2027, 1, 21));
    {
        SCOPED_TRACE("before the maintenance pass");
        // 8,346.50 - 2 x 326.09 = 7,694.32 and 2,000 - 2 x 326.09 = 1,347.82, as after it.
        EXPECT_EQ(money(availableSaid()), money(7694.32 + 1347.82));
        EXPECT_EQ(cardWidgetText(banco), money(7694.32));
        EXPECT_EQ(cardWidgetText(efectivo), money(1347.82));
    }

    FinanceDashboardViewModel& screen = openHome();
    screen.setBasis(AccountingBasis::cash);
    settleHome();
    double listed = 0;
    for (FinanceAccount* account : { banco, efectivo }) {
        SCOPED_TRACE(account->name.get().toStdString());
        const QString shown = money(screen.cachedAccountBalances().value(account->id));
        EXPECT_EQ(cardWidgetText(account), shown);
        listed += Currency::roundedToMinorUnit(screen.cachedAccountBalances().value(account->id), QStringLiteral("MXN"));
    }
    EXPECT_EQ(money(screen.currentLiquidity()), money(listed));
    EXPECT_EQ(money(availableSaid()), money(screen.currentLiquidity()));
    EXPECT_EQ(money(screen.currentLiquidity()), money(7694.32 + 1347.82));
}

// Paying a card early moves money from the accounts to the card: no month's forecast changes,
// on either basis. On 3 Jan the accounts hold 10,791.08 (Efectivo 2,000, Banco Nómina 8,791.08).
// On the money-at-hand basis a later month's forecast is that money less every rent up to it
// and every statement due by then: the one of 20 Jan (the second instalment) due 10 Feb, that
// of 20 Feb due 10 Mar, that of 20 Mar due 10 Apr. On the commitments basis it is that money
// less the rents, the budgets' remainders (4,091.08 in January, 5,000 after) and every
// instalment charged by the month's end. Paying 1,000 more on 3 Jan takes it from the accounts
// and from the statement of 20 Jan, which it covers once.
TEST_F(OneFigurePerQuestion, PayingACardEarlyMovesNoMonthsForecast)
{
    startJanuary();
    struct Month {
        int month;
        double cash;
        double commitments;
    };
    // The current month's money-at-hand figure is what the accounts hold.
    const auto months = [](double money) {
        return std::vector<Month> {
            { 1, money, 10791.08 - 4000 - 4091.08 - 1000 },
            { 2, 10791.08 - 2 * 4000 - 1000, 10791.08 - 2 * 4000 - 4091.08 - 5000 - 2 * 1000 },
            { 3, 10791.08 - 3 * 4000 - 2 * 1000, 10791.08 - 3 * 4000 - 4091.08 - 2 * 5000 - 3 * 1000 },
            { 4, 10791.08 - 4 * 4000 - 3 * 1000, 10791.08 - 4 * 4000 - 4091.08 - 3 * 5000 - 4 * 1000 },
        };
    };
    for (const bool paid : { false, true }) {
        SCOPED_TRACE(paid ? "after paying 1,000 on 3 Jan" : "before");
        if (paid) {
            ASSERT_TRUE(engine.automation().recordCardPayment(tarjeta, 1000, at(2027, 1, 3, 9), banco, ctx()));
            ASSERT_TRUE(ctx().save());
        }
        for (const Month& m : months(paid ? 9791.08 : 10791.08)) {
            SCOPED_TRACE(m.month);
            const Date month = Calendar::current().startOfMonth(at(2027, m.month, 10));
            EXPECT_EQ(money(engineDashboard(month, AccountingBasis::cash).header.mainAmount), money(m.cash));
            EXPECT_EQ(money(engineDashboard(month, AccountingBasis::accrual).header.mainAmount), money(m.commitments));
            EXPECT_EQ(money(balanceSaid(true, month).balance), money(m.commitments));
        }
    }
}

// A one-off dated today is done whatever its hour: a dinner paid from Banco Nómina at 17:00
// (23:00 in UTC) of 3 Jan, seen at any hour of that day, is in the accounts' money, in "Salidas
// de dinero" and in the forecast once, on the home, the available-money inquiry and the card
// widget alike. On 3 Jan the accounts hold 10,791.08, Banco Nómina 8,791.08; 1,000 paid to the
// card and 908.92 spent have left them this month.
TEST_F(OneFigurePerQuestion, AOneOffOfTodayCountsWhateverItsHour)
{
    startJanuary();
    ctx().insert(new FinanceTransaction(QStringLiteral("Cena"), 300, at(2027, 1, 3, 17), TransactionType::expense, vivienda, banco));
    ASSERT_TRUE(ctx().save());

    for (const Date now : { at(2027, 1, 3, 0), at(2027, 1, 3, 16, 59), at(2027, 1, 3, 23, 59), at(2027, 1, 3, 9) }) {
        SCOPED_TRACE(cal.dayKey(now).toStdString() + " " + std::to_string(cal.components(now).hour.value_or(-1)));
        Clock::pin(now);
        FinanceDashboardViewModel& screen = openHome();
        DashboardHeroController hero;
        hero.setScreen(&screen);
        screen.setBasis(AccountingBasis::cash);
        settleHome();
        ASSERT_EQ(hero.title(), QStringLiteral("Disponible en cuentas"));
        EXPECT_EQ(money(hero.amount()), money(10491.08));
        ASSERT_EQ(hero.buttons().size(), 2);
        EXPECT_EQ(hero.buttons()[1].toMap().value("caption").toString(), QStringLiteral("Salidas de dinero"));
        EXPECT_EQ(hero.buttons()[1].toMap().value("text").toString(), money(1000 + 908.92 + 300));
        EXPECT_EQ(money(screen.cachedAccountBalances().value(banco->id)), money(8491.08));
        EXPECT_EQ(money(availableSaid()), money(10491.08));
        EXPECT_EQ(cardWidgetText(banco), money(8491.08));
        // The balance inquiry closes the month as the home's cash figures do: less the rent that waits.
        EXPECT_EQ(money(balanceSaid(false).balance), money(10491.08 - 4000));

        // The forecast: the money less the rent, the budget's remainder and the second instalment.
        screen.setBasis(AccountingBasis::accrual);
        settleHome();
        ASSERT_EQ(hero.title(), QStringLiteral("Proyección de cierre"));
        EXPECT_EQ(money(hero.amount()), money(10491.08 - 4000 - 4091.08 - 1000));
        EXPECT_EQ(money(balanceSaid(true).balance), money(hero.amount()));
    }

    // Paying the card's second instalment at 18:00 takes it from the accounts and from what the
    // card owes at once: the forecast stays.
    DashboardHeroController hero;
    hero.setScreen(screen.get());
    ASSERT_TRUE(engine.automation().recordCardPayment(tarjeta, 1000, at(2027, 1, 3, 18), banco, ctx()));
    ASSERT_TRUE(ctx().save());
    settleHome();
    EXPECT_EQ(money(hero.amount()), money(10491.08 - 4000 - 4091.08 - 1000));
    EXPECT_EQ(money(balanceSaid(true).balance), money(hero.amount()));
    EXPECT_EQ(money(availableSaid()), money(9491.08));
}

// What was spent in a month with a confirmed series and a later one-off is one figure: the
// breakdown's "TOTAL GASTADO", the assistant's "¿cuánto gasté en enero?" and "¿cuánto gasté este
// mes?" (up to today), the search tool's sum and the figures the model is handed. A series counts
// by its occurrences, a plan by its instalments, never the purchase beside them; the dentist of
// 25 Jan, still to come, and the captures waiting for review count nowhere.
TEST_F(OneFigurePerQuestion, WhatWasSpentIsOneFigureOnTheBreakdownTheAssistantAndTheSearch)
{
    januaryWithASeries();
    const double spent = 4000 + 600 + 1000 + 908.92;
    const Date january = Calendar::current().startOfMonth(Clock::now());
    EXPECT_EQ(money(engine.summaries().spending(ctx().fetch<FinanceTransaction>(), january, QStringLiteral("MXN")).total), money(spent));
    CategoryExpensesDashboardViewModel breakdown(engine, ctx());
    handInput(breakdown);
    breakdown.setInitialMonthSeconds(january.timeIntervalSince1970());
    EXPECT_EQ(breakdown.totalText(), money(spent));

    const QString inJanuary = assistantSays(QStringLiteral("¿cuánto gasté en enero?"));
    EXPECT_TRUE(inJanuary.contains(QStringLiteral("un total de **") + modelMoney(spent) + QStringLiteral("**"))) << inJanuary.toStdString();
    EXPECT_TRUE(inJanuary.contains(QStringLiteral("a través de **4 movimientos**"))) << inJanuary.toStdString();
    const QString thisMonth = assistantSays(QStringLiteral("¿cuánto gasté este mes?"));
    EXPECT_TRUE(thisMonth.contains(QStringLiteral("3. **Lo que llevas en el mes actual (enero 2027): ") + modelMoney(spent) + QStringLiteral("**")))
        << thisMonth.toStdString();

    const AIContextData context = AssistantContextBuilder::buildAIContextData(
        engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
    EXPECT_EQ(modelMoney(OrvikFinancialEngine::generateHealthReport(context, {}).currentMonthTotalExpenseSoFar), modelMoney(spent));
    // The search tool over every expense: what was spent, the month before's groceries (300) too.
    SearchTransactionsArguments expenses;
    expenses.type = QStringLiteral("Gasto");
    const AssistantToolScope scope { std::make_shared<const AIContextData>(context), std::make_shared<SessionEntityRegistry>(),
        std::make_shared<const ExchangeRateService::Table>() };
    EXPECT_TRUE(SearchTransactionsTool(scope).run(expenses).contains(
        QStringLiteral("5 movimientos encontrados | SUMA EXACTA: ") + modelMoney(spent + 300)));
    // The month's figures the tools and the model's context state.
    EXPECT_TRUE(GetMonthlyBreakdownTool(scope).run({}).contains(QStringLiteral("Gastos Totales: ") + modelMoney(spent)));
    SessionEntityRegistry registry;
    const OrvikFinancialHealthReport report = OrvikFinancialEngine::generateHealthReport(context, {});
    EXPECT_TRUE(FinanceAIService::buildGeminiRichContext(QStringLiteral("¿cuánto gasté este mes?"), &context, &report, registry, {})
            .contains(QStringLiteral("(Fijos + Variables hasta hoy): ") + modelMoney(spent)));
    // A purchase of years ago is still found, once.
    ctx().insert(new FinanceTransaction(QStringLiteral("Pizza"), 250, at(2024, 3, 10), TransactionType::expense, alimentos, efectivo));
    ASSERT_TRUE(ctx().save());
    const QString pizza = assistantSays(QStringLiteral("¿cuánto gasté en pizza?"));
    EXPECT_TRUE(pizza.startsWith(QStringLiteral("Registras **1 movimiento** de **Pizza** por **") + modelMoney(250)
        + QStringLiteral("** el **10 de marzo de 2024**"))) << pizza.toStdString();
    // A purchase named: the instalment once, not the purchase beside it.
    const QString fridge = assistantSays(QStringLiteral("¿cuánto gasté en el refrigerador en enero?"));
    EXPECT_TRUE(fridge.startsWith(QStringLiteral("Registras **1 movimiento** de **Refrigerador** por **") + modelMoney(1000))) << fridge.toStdString();
}

// The balance intent's arrows are the home's figures of the month on each basis: with
// estimates its "Ingresos previstos" and "Gastos previstos" beside its "Proyección de cierre";
// without, what the accounts of "Disponible en cuentas" held when the month began plus its
// incomes less its expenses, a rewards account's money left out as the home leaves it out.
TEST_F(OneFigurePerQuestion, TheBalanceIntentsArrowsAreTheHomes)
{
    januaryWithASeries();
    ctx().insert(new FinanceAccount({ .name = QStringLiteral("Recompensas"), .type = AccountType::cashback, .initialBalance = 200,
        .rewardUnitType = RewardUnitType::currency }));
    ASSERT_TRUE(ctx().save());
    const Date january = Calendar::current().startOfMonth(Clock::now());
    const DashboardCalculationResult commitments = engineDashboard(january, AccountingBasis::accrual);
    const BalanceSnippet forecast = balanceSaid(true);
    EXPECT_EQ(money(forecast.balance), money(commitments.balance));
    EXPECT_EQ(money(forecast.incomes), money(commitments.header.incomeAmount));
    EXPECT_EQ(money(forecast.expenses), money(commitments.header.expenseAmount));

    // Without estimates: the money the accounts held at the month's start (the home's closing
    // figure of December: 1,000 + 10,000 + 2,000 - 300) plus the month's incomes less its
    // expenses, as the home's month on the money-at-hand basis sums them.
    const DashboardCalculationResult december = engineDashboard(Calendar::current().addingMonths(-1, january), AccountingBasis::cash);
    EXPECT_EQ(money(december.currentLiquidity), money(12700));
    const BalanceSnippet cash = balanceSaid(false);
    EXPECT_EQ(money(cash.balance), money(12700 + cash.incomes - cash.expenses));
    const DashboardCalculationResult home = engineDashboard(january, AccountingBasis::cash);
    EXPECT_EQ(money(cash.incomes), money(home.total.income));
    EXPECT_EQ(money(cash.expenses), money(home.total.expense));
}

// With something waiting in the month (the internet's occurrence of 7 Jan, not confirmed, and the
// dentist of 25 Jan) and a hidden account holding money, the balance intent says the home's
// figures on both bases, and the home, the money inquiry and the widget count one set of
// accounts: a hidden account keeps its money.
TEST_F(OneFigurePerQuestion, TheBalanceIntentAndTheMoneyCountWhatWaitsAndAHiddenAccountAsTheHome)
{
    januaryWithASeries();
    ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Internet"), .totalAmount = 500, .date = at(2027, 1, 7, 0),
        .type = TransactionType::expense, .category = vivienda, .account = banco, .isFixed = true,
        .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));
    auto* guardado = ctx().insert(new FinanceAccount({ .name = QStringLiteral("Guardadito"), .type = AccountType::debit, .initialBalance = 1500 }));
    guardado->isHidden = true;
    ctx().insert(new FinanceTransaction(QStringLiteral("Papelería"), 100, at(2027, 1, 6), TransactionType::expense, alimentos, guardado));
    ASSERT_TRUE(ctx().save());

    FinanceDashboardViewModel& screen = openHome();
    DashboardHeroController hero;
    hero.setScreen(&screen);
    for (const bool estimates : { false, true }) {
        SCOPED_TRACE(estimates ? "with estimates" : "without estimates");
        screen.setBasis(estimates ? AccountingBasis::accrual : AccountingBasis::cash);
        settleHome();
        const BalanceSnippet said = balanceSaid(estimates);
        EXPECT_EQ(money(said.incomes), money(screen.totalIncome()));
        EXPECT_EQ(money(said.expenses), money(screen.totalExpense()));
        // The month's close: the hero's "Proyección de cierre", or the money now and what is to come.
        const double close = estimates ? hero.amount() : screen.currentLiquidity() + screen.pendingIncome() - screen.pendingExpense();
        EXPECT_EQ(money(said.balance), money(close));
    }
    // What waits counts in the money-at-hand month: the internet and the dentist among its expenses.
    screen.setBasis(AccountingBasis::cash);
    settleHome();
    EXPECT_EQ(money(balanceSaid(false).expenses), money(4000 + 600 + 1000 + 908.92 + 350 + 500 + 100));

    // "Disponible en cuentas": 1,000 + 10,000 + 2,000 - 300 in December, this month's spending
    // from the bank, and the hidden account's 1,400.
    const double available = 12700 - 4000 - 600 - 908.92 + 1400;
    EXPECT_EQ(money(screen.currentLiquidity()), money(available));
    EXPECT_EQ(money(availableSaid()), money(available));
    FinanceCardTimelineProvider widget(engine, container.get());
    FinanceCardWidgetIntent headline;
    headline.metric = WidgetMetricType::dineroDisponible;
    EXPECT_EQ(money(widget.snapshot(headline).mainAmount), money(available));
}

// "Libre de deuda" counts the accounts "Disponible en cuentas" counts, less "Deuda acumulada",
// the cards' and loans' debt; a rewards account's money is in neither.
TEST_F(OneFigurePerQuestion, TheDebtIsWhatTheCardsOweAndDebtFreeCountsTheAccountsAvailable)
{
    for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
        ctx().remove(t);
    efectivo->initialBalance = 7000;
    ctx().insert(new FinanceAccount({ .name = QStringLiteral("Recompensas"), .type = AccountType::cashback, .initialBalance = 200,
        .rewardUnitType = RewardUnitType::currency }));
    ASSERT_TRUE(ctx().save());
    struct Step {
        const char* name;
        double cardOwes;
    };
    for (const Step& step : { Step { "before any purchase", 0 }, Step { "the card owing 9,000", 9000 } }) {
        SCOPED_TRACE(step.name);
        if (step.cardOwes > 0) {
            ctx().insert(new FinanceTransaction(QStringLiteral("Pantalla"), step.cardOwes, Clock::now(), TransactionType::expense, vivienda, tarjeta));
            ASSERT_TRUE(ctx().save());
        }
        FinanceDashboardViewModel& screen = openHome();
        screen.setBasis(AccountingBasis::cash);
        settleHome();
        DashboardHeroController hero;
        hero.setScreen(&screen);
        ASSERT_EQ(hero.title(), QStringLiteral("Disponible en cuentas"));
        EXPECT_EQ(hero.amountText(), money(17000));
        QHash<QString, QString> figures;
        for (const QVariant& f : hero.figures())
            figures.insert(f.toMap().value(QStringLiteral("title")).toString(), f.toMap().value(QStringLiteral("text")).toString());
        EXPECT_EQ(figures.value(QStringLiteral("Libre de deuda")), money(17000 - step.cardOwes));
        EXPECT_EQ(figures.value(QStringLiteral("Deuda acumulada")), money(step.cardOwes));
        const DashboardCalculationResult engineSays = engineDashboard(Calendar::current().startOfMonth(Clock::now()), AccountingBasis::cash);
        EXPECT_EQ(money(engineSays.libreDeDeudaAmount), money(17000 - step.cardOwes));
        EXPECT_EQ(money(engineSays.deudaAcumuladaTDCs), money(step.cardOwes));
    }
}
