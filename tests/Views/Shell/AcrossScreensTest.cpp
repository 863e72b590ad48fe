#include <map>

#include <gtest/gtest.h>

#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "Intents/BalanceSnippet.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryIntents.h"
#include "Intents/InquirySnippets.h"
#include "Language/Currency.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Text.h"
#include "Support/HandedAssistantInput.h"
#include "Views/AccountDetail/AccountDetailViewModel.h"
#include "Views/Accounts/AccountsListViewModel.h"
#include "Views/Budgets/BudgetsView/BudgetsViewModel.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesDashboardViewModel.h"
#include "Views/Home/Breakdowns/DashboardMovementsBreakdownSheetViewModel.h"
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"
#include "Views/Home/Cards/DashboardCardsStackController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/TransactionDetail/TransactionDetailDetailsController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"
#include "Platform/PowerState.h"
#include "Views/Styling/ServicesLookup.h"

// Each screen that shows a figure of the new user's records shows the engine's one value for
// it, on both bases and in this month and the next.
class AcrossScreens : public NewUserHomeFixture, protected HandedAssistantInput {
protected:
    struct Case {
        const char* name;
        AccountingBasis basis;
        bool next;
    };
    // The cash basis shows the current month only.
    static constexpr Case cases[] = { { "cash, this month", AccountingBasis::cash, false },
        { "accrual, this month", AccountingBasis::accrual, false }, { "accrual, next month", AccountingBasis::accrual, true } };

    FinanceSummaries::Spending engineSpending(Date month)
    {
        return engine.summaries().spending(ctx().fetch<FinanceTransaction>(), month, QStringLiteral("MXN"));
    }
};

TEST_F(AcrossScreens, TheHomeShowsTheEnginesFigures)
{
    FinanceDashboardViewModel& screen = openHome();
    DashboardHeroController hero;
    hero.setScreen(&screen);
    std::map<bool, BalanceSnippet> intentSaid; // by month
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Date month = c.next ? nextMonth() : thisMonth();
        screen.setBasis(c.basis);
        if (!Calendar::current().isSameMonth(screen.selectedMonth(), month))
            screen.stepMonth(month > screen.selectedMonth() ? 1 : -1);
        settleHome();
        ASSERT_TRUE(Calendar::current().isSameMonth(screen.selectedMonth(), month));
        const DashboardCalculationResult engine = engineDashboard(month, c.basis);
        EXPECT_EQ(hero.title(), engine.header.mainTitle);
        EXPECT_DOUBLE_EQ(hero.amount(), engine.header.mainAmount);
        ASSERT_EQ(hero.buttons().size(), 2);
        EXPECT_EQ(hero.buttons()[0].toMap().value("caption").toString(), engine.header.incomeTitle);
        EXPECT_EQ(hero.buttons()[0].toMap().value("text").toString(), money(engine.header.incomeAmount));
        EXPECT_EQ(hero.buttons()[1].toMap().value("caption").toString(), engine.header.expenseTitle);
        EXPECT_EQ(hero.buttons()[1].toMap().value("text").toString(), money(engine.header.expenseAmount));
        // Each button's breakdown sheet: its total is the button's figure, and what it lists
        // (the movements, and the budgets' reserve under the expenses) adds up to it.
        for (const DashboardBreakdownType type : { DashboardBreakdownType::income, DashboardBreakdownType::expense }) {
            SCOPED_TRACE(type == DashboardBreakdownType::income ? "income breakdown" : "expense breakdown");
            const auto in = DashboardMovementsBreakdownSheetViewModel::inputsFrom(screen, type);
            const double figure = type == DashboardBreakdownType::income ? engine.header.incomeAmount : engine.header.expenseAmount;
            EXPECT_DOUBLE_EQ(in.totalAmount, figure);
            double listed = 0;
            for (const VirtualTransaction& v : in.items)
                listed += v.amount;
            for (const BudgetUnspentItem& item : in.budgetItems)
                listed += item.unspent;
            EXPECT_DOUBLE_EQ(listed, figure);
        }
        // The balance intent counts on a basis of its own: the basis the home shows changes
        // nothing it says.
        sharedStore.adopt(container.get());
        GetBalanceIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(this->engine);
        intent.month = month;
        const IntentOutcome outcome = intent.perform();
        sharedStore.adopt(nullptr);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        const BalanceSnippet said = *intent.lastSnippet();
        const auto first = intentSaid.try_emplace(c.next, said).first->second;
        EXPECT_EQ(said.values(), first.values());

        for (FinanceAccount* account : { efectivo, banco, tarjeta }) {
            SCOPED_TRACE(account->name.toStdString());
            EXPECT_DOUBLE_EQ(screen.cachedCardData().value(account->id).balance, engine.cards.data.value(account->id).balance);
        }

        // The summary cards' spending and budget figures are the engine's spending.
        const FinanceSummaries::Spending spent = engineSpending(month);
        double shown = 0;
        for (const CategoryExpenseData& entry : screen.transactionsWidgetCategoryExpenses())
            shown += entry.amount;
        EXPECT_DOUBLE_EQ(shown, spent.total);
        EXPECT_DOUBLE_EQ(screen.totalBudgetSpentAmount(), spent.of(alimentos));
    }
}

TEST_F(AcrossScreens, SpendingReadsTheSameOnTransaccionesBudgetsAndTheHome)
{
    // This month only the groceries have happened: the rent waits for confirmation, the
    // card's first instalment is not yet confirmed, the two captured purchases wait for review
    // and the withdrawal and the card payment are transfers.
    const FinanceSummaries::Spending december = engineSpending(thisMonth());
    EXPECT_DOUBLE_EQ(december.total, 300);
    EXPECT_DOUBLE_EQ(december.of(alimentos), 300);
    EXPECT_DOUBLE_EQ(december.of(vivienda), 0);

    FinanceIntentDonationManager donations;
    for (const bool next : { false, true }) {
        SCOPED_TRACE(next ? "next month" : "this month");
        const Date month = next ? nextMonth() : thisMonth();
        const FinanceSummaries::Spending spent = engineSpending(month);

        CategoryExpensesDashboardViewModel transacciones(engine, ctx());
        handInput(transacciones);
        transacciones.setInitialMonthSeconds(month.timeIntervalSince1970());
        EXPECT_DOUBLE_EQ(transacciones.totalExpenses(), spent.total);
        EXPECT_EQ(transacciones.totalText(), money(spent.total));
        for (const auto& entry : transacciones.expensesByCategory())
            EXPECT_DOUBLE_EQ(entry.amount, spent.of(entry.category));

        BudgetsViewModel budgets(engine, ShownDonations(donations), ctx());
        handInput(budgets);
        budgets.setInitialMonthSeconds(month.timeIntervalSince1970());
        EXPECT_DOUBLE_EQ(budgets.totalSpent(), spent.of(alimentos));
        EXPECT_EQ(budgets.totalSpentText(), money(spent.of(alimentos)));
    }

    // The assistant's spending of this month ("¿cuánto gasté este mes?") counts no capture
    // still waiting for its review, as the breakdown's "TOTAL GASTADO" does not.
    const AIContextData context = AssistantContextBuilder::buildAIContextData(
        engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
    EXPECT_DOUBLE_EQ(OrvikFinancialEngine::generateHealthReport(context, {}).currentMonthTotalExpenseSoFar, december.total);
}

TEST_F(AcrossScreens, TheWidgetShowsTheHomesHeadline)
{
    FinanceCardTimelineProvider provider(engine, container.get());
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        SCOPED_TRACE(basis == AccountingBasis::accrual ? "accrual" : "cash");
        FinanceCardWidgetIntent configuration;
        configuration.metric = basis == AccountingBasis::accrual ? WidgetMetricType::balanceReal : WidgetMetricType::dineroDisponible;
        configuration.selectionMode = WidgetAccountSelectionMode::manual;
        configuration.account1 = WidgetAccountEntity { Text::uuidString(banco->id), banco->name };
        const CardWidgetEntry entry = provider.snapshot(configuration);
        const DashboardCalculationResult engine = engineDashboard(thisMonth(), basis);
        EXPECT_DOUBLE_EQ(entry.mainAmount, engine.header.mainAmount);
        ASSERT_TRUE(entry.account1);
        EXPECT_EQ(entry.account1->valueText, money(engine.cards.data.value(banco->id).balance));
    }
}

TEST_F(AcrossScreens, AnAccountsFigureReadsTheSameOnTheHomeTheListAndItsDetail)
{
    FinanceDashboardViewModel& screen = openHome();
    // Later months are reached on the commitments basis.
    screen.setBasis(AccountingBasis::accrual);
    settleHome();
    for (const bool next : { false, true }) {
        SCOPED_TRACE(next ? "next month" : "this month");
        const Date month = next ? nextMonth() : thisMonth();
        if (next) {
            screen.goToNextMonth();
            settleHome();
        }
        ASSERT_TRUE(Calendar::current().isSameMonth(screen.selectedMonth(), month));
        const AccountList accounts { efectivo, banco, tarjeta };
        const QList<FinanceBalances::AccountMonthFigure> engine
            = FinanceBalances::accountMonthFigures(accounts, ctx().fetch<FinanceTransaction>(), month);
        AccountsListViewModel list(ctx(), month);
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            FinanceAccount* account = accounts.at(i);
            SCOPED_TRACE(account->name.toStdString());
            const bool card = account->type() == AccountType::credit;
            const double figure = card ? engine.at(i).cardDebt : engine.at(i).balance;
            EXPECT_DOUBLE_EQ(screen.cachedCardData().value(account->id).balance, engine.at(i).balance);
            EXPECT_EQ(list.rowFor(*account).amountText, money(figure));
            AccountDetailViewModel detail(this->engine, ctx());
            handInput(detail);
            detail.setAccount(account);
            detail.setInitialMonth(month);
            EXPECT_EQ(detail.stateCard().value(QStringLiteral("figureText")).toString(), money(figure));
        }
    }
}

// A rewards account in points with no unit name of its own: the list, its detail and its card
// name the unit in the app's language, and a name the person gave stays as typed.
TEST_F(AcrossScreens, APointsAccountsUnitReadsInTheAppsLanguageOnTheListItsDetailAndItsCard)
{
    FinanceAccount* puntos = ctx().insert(new FinanceAccount({ .name = QStringLiteral("Recompensas"),
        .type = AccountType::cashback,.initialBalance = 1200,.rewardUnitType = RewardUnitType::points }));
    FinanceAccount* millas = ctx().insert(new FinanceAccount({ .name = QStringLiteral("Viajes"),
        .type = AccountType::cashback,.initialBalance = 300,.rewardUnitType = RewardUnitType::points,
        .rewardUnitName = QStringLiteral("Millas") }));
    ASSERT_TRUE(ctx().save());
    PowerState power;
    const struct {
        AppLanguage language;
        const char* unit;
    } languages[] = { { AppLanguage::Spanish, "Puntos" }, { AppLanguage::English, "Points" } };
    for (const auto& language : languages) {
        appLanguage.setLanguage(language.language);
        for (FinanceAccount* account : { puntos, millas }) {
            const QString unit = account == millas ? QStringLiteral("Millas") : QString::fromLatin1(language.unit);
            SCOPED_TRACE((unit + QLatin1Char(' ') + account->name).toStdString());
            AccountsListViewModel list(ctx(), thisMonth());
            const QStringList lines = list.rowFor(*account).extraLines;
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(unit + QLatin1Char(':'))) << lines.first().toStdString();
            AccountDetailViewModel detail(engine, ctx());
            handInput(detail);
            detail.setAccount(account);
            detail.setInitialMonth(thisMonth());
            EXPECT_EQ(detail.stateCard().value(QStringLiteral("pointsLabel")).toString(), unit + QLatin1Char(':'));
            WalletCardsPreviewModel cards;
            ServicesLookup::hand(cards, engine);
            cards.setPowerState(power);
            cards.setNow(at(2026, 12, 19));
            cards.setData({ account }, {}, thisMonth(), {}, 1);
            ASSERT_EQ(cards.cardFaces().size(), 1u);
            EXPECT_EQ(cards.cardFaces().front().pointsLabel, unit);
        }
    }
}

// Paying the card from the bank moves money between two of the person's own accounts: on the
// commitments basis the closing projection stays where it was, the payment settling part of
// the instalment that waits.
TEST_F(AcrossScreens, APaymentToTheCardCountsOnceInTheCommitments)
{
    const DashboardCalculationResult paid = engineDashboard(thisMonth(), AccountingBasis::accrual);
    ctx().remove(pago);
    ASSERT_TRUE(ctx().save());
    const DashboardCalculationResult unpaid = engineDashboard(thisMonth(), AccountingBasis::accrual);
    EXPECT_DOUBLE_EQ(paid.currentLiquidity, unpaid.currentLiquidity - 500);
    EXPECT_DOUBLE_EQ(paid.pendingAtToday.expense, unpaid.pendingAtToday.expense - 500);
    EXPECT_DOUBLE_EQ(paid.header.mainAmount, unpaid.header.mainAmount);
    // The rent and what is left of the first instalment wait today.
    EXPECT_DOUBLE_EQ(paid.pendingAtToday.expense, 4000 + 500);
}

// The account in front of the home: its summary reads the account detail's money in and out
// under the detail's words, on either basis; its breakdown lists what that figure counts and
// totals it. The pending widget counts what the bell lists.
TEST_F(AcrossScreens, TheActiveAccountsSummaryAndBreakdownReadItsDetailAndThePendingWidgetTheBell)
{
    FinanceDashboardViewModel& screen = openHome();
    DashboardDarkHeaderController header;
    header.setScreen(&screen);
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        SCOPED_TRACE(basis == AccountingBasis::accrual ? "accrual" : "cash");
        screen.setBasis(basis);
        settleHome();
        for (FinanceAccount* account : { banco, efectivo }) {
            SCOPED_TRACE(account->name.toStdString());
            const int index = int(screen.sortedDashboardAccounts().indexOf(account));
            ASSERT_GE(index, 0);
            screen.setCarouselProgress(index);
            settleHome();
            AccountDetailViewModel detail(engine, ctx());
            handInput(detail);
            detail.setAccount(account);
            detail.setInitialMonth(thisMonth());
            ASSERT_EQ(header.summaryColumns().size(), 2);
            const QVariantMap in = header.summaryColumns()[0].toMap();
            const QVariantMap out = header.summaryColumns()[1].toMap();
            EXPECT_EQ(in.value("title").toString(), detail.incomeTitle());
            EXPECT_EQ(in.value("text").toString(), detail.incomeText());
            EXPECT_EQ(out.value("title").toString(), detail.expenseTitle());
            EXPECT_EQ(out.value("text").toString(), detail.expenseText());
            for (const DashboardBreakdownType type : { DashboardBreakdownType::income, DashboardBreakdownType::expense }) {
                const bool income = type == DashboardBreakdownType::income;
                SCOPED_TRACE(income ? "income breakdown" : "expense breakdown");
                const auto sheet = DashboardMovementsBreakdownSheetViewModel::inputsFrom(screen, type);
                const double figure = income ? detail.figures().income : detail.figures().expense;
                EXPECT_DOUBLE_EQ(sheet.totalAmount, figure);
                double listed = 0;
                for (const VirtualTransaction& v : sheet.items)
                    listed += v.amount;
                EXPECT_DOUBLE_EQ(listed, figure);
                EXPECT_EQ(sheet.heading.value_or(QString()), income ? detail.incomeTitle() : detail.expenseTitle());
            }
        }
        screen.setCarouselProgress(-1);
        settleHome();
    }

    // The bell lists the rent due today and what is left of the card's first instalment.
    const QList<DashboardBell::Entry> bell = screen.bellEntries();
    double owed = 0;
    int confirmations = 0;
    for (const DashboardBell::Entry& entry : bell) {
        if (entry.kind != DashboardBell::Kind::confirmation)
            continue;
        ++confirmations;
        owed += screen.bellConfirmation(entry.id)->amount;
    }
    EXPECT_EQ(confirmations, 2);
    PendingItemsTimelineProvider widget(engine, container.get());
    PendingItemsWidgetIntent intent;
    intent.displayType = PendingWidgetDisplayType::allPending;
    const PendingWidgetEntry pending = widget.snapshot(intent);
    EXPECT_EQ(pending.totalPendingCount, confirmations);
    EXPECT_DOUBLE_EQ(pending.expensesAmount + pending.paymentsAmount + pending.incomesAmount, owed);
}

// The card's open cycle holds a charge waiting for its confirmation, the same charge
// confirmed, or none: the first instalment, 1,000, of a purchase in 6, or the day's
// occurrence, 199, of a monthly subscription. Whatever says what the card owes says one
// amount: the home's card on either basis, the payment breakdown it opens, the card and
// pending widgets, the commitments and the payment inquiry; the pending widget and the
// commitments count a waiting charge once. A waiting occurrence past the cut-off belongs to
// the next statement: nothing is owed now, though the list still waits for it. The
// purchase's detail counts an instalment that waits as owed, not paid.
TEST_F(AcrossScreens, WhatACardOwesIsOneAmountWhileItsChargeWaitsAndOnceConfirmed)
{
    // Only the charge moves the card, paid by the 30th; nothing else waits and no budget
    // reserves the month.
    for (FinanceTransaction* t : { renta, pago, despensa })
        ctx().remove(t);
    ctx().remove(budget);
    tarjeta->statementDay = 20;
    tarjeta->paymentDay = 30;
    ASSERT_TRUE(ctx().save());

    enum class Charge { instalment, subscription, none };
    enum class Standing { waiting, confirmed };
    struct Case {
        const char* name;
        Charge charge;
        Standing standing;
        // The card's statement day: the 20th keeps the 15th and 8th in the open cycle.
        int statementDay;
        // What the statement asks, what the card owes in all, what waits to be paid (the
        // statement's rest and what the list waits for) and what of it waits today.
        double owed;
        double debt;
        double payable;
        double payableToday;
        const char* progress;
    };
    const Case cases[] = {
        { "instalment waiting", Charge::instalment, Standing::waiting, 20, 1000, 6000, 1000, 1000, "0 de 6 cuotas pagadas" },
        { "instalment confirmed", Charge::instalment, Standing::confirmed, 20, 1000, 6000, 1000, 0, "1 de 6 cuotas pagadas" },
        { "subscription waiting", Charge::subscription, Standing::waiting, 20, 199, 199, 199, 199, nullptr },
        { "subscription confirmed", Charge::subscription, Standing::confirmed, 20, 199, 199, 199, 0, nullptr },
        { "subscription waiting after the cut-off", Charge::subscription, Standing::waiting, 10, 0, 199, 199, 199, nullptr },
        { "none", Charge::none, Standing::waiting, 20, 0, 0, 0, 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tarjeta->statementDay = c.statementDay;
        FinanceTransaction* charge = nullptr;
        if (c.charge == Charge::instalment) {
            charge = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Pantalla"), .totalAmount = 6000,
                .date = at(2026, 12, 8), .type = TransactionType::expense, .category = vivienda, .account = tarjeta, .installments = 6 }));
        } else if (c.charge == Charge::subscription) {
            charge = ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Streaming"), .totalAmount = 199,
                .date = at(2026, 12, 15), .type = TransactionType::expense, .category = vivienda, .account = tarjeta, .isFixed = true,
                .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));
        }
        ASSERT_TRUE(ctx().save());
        if (c.standing == Standing::confirmed) {
            const std::optional<InstallmentInfo> instalment
                = c.charge == Charge::instalment ? std::optional(InstallmentInfo { 1, 6 }) : std::nullopt;
            ASSERT_TRUE(engine.automation().confirmOccurrence(charge, charge->date, at(2026, 12, 19), instalment, ctx()));
        }
        const QString owed = money(c.owed);

        FinanceDashboardViewModel& screen = openHome();
        DashboardCardsStackController cards;
        cards.setScreen(&screen);
        DashboardHeroController hero;
        hero.setScreen(&screen);
        for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
            const bool accrual = basis == AccountingBasis::accrual;
            SCOPED_TRACE(accrual ? "accrual" : "cash");
            screen.setBasis(basis);
            settleHome();
            // The home's card.
            const std::vector<WalletCardFace>& faces = cards.stack()->cardFaces();
            const auto face = std::find_if(faces.begin(), faces.end(), [&](const WalletCardFace& f) { return f.name == tarjeta->name; });
            ASSERT_NE(face, faces.end());
            EXPECT_EQ(face->dueAmountText, owed);
            EXPECT_EQ(face->dueLabel, c.owed > 0 ? QStringLiteral("Para no generar intereses") : QStringLiteral("Corte Liquidado"));
            EXPECT_EQ(face->isSettled, c.owed == 0);
            EXPECT_EQ(face->debtText, money(c.debt));
            // The widgets, as the widget program reads the store on the basis the home was left on.
            FinanceCardTimelineProvider cardWidget(engine, container.get());
            FinanceCardWidgetIntent configuration;
            configuration.selectionMode = WidgetAccountSelectionMode::manual;
            configuration.account1 = WidgetAccountEntity { Text::uuidString(tarjeta->id), tarjeta->name };
            const CardWidgetEntry entry = cardWidget.snapshot(configuration);
            ASSERT_TRUE(entry.account1);
            EXPECT_EQ(entry.account1->valueText, c.owed > 0 ? owed : QStringLiteral("Corte liquidado"));
            EXPECT_EQ(entry.account1->isLiquidated, c.owed == 0);
            PendingItemsTimelineProvider pendingWidget(engine, container.get());
            PendingItemsWidgetIntent pendingConfiguration;
            pendingConfiguration.displayType = PendingWidgetDisplayType::allPending;
            const PendingWidgetEntry pending = pendingWidget.snapshot(pendingConfiguration);
            EXPECT_DOUBLE_EQ(pending.payableAmount(), c.payable);
            EXPECT_EQ(pending.totalPendingCount, c.payable > 0 ? 1 : 0);
            if (!accrual) {
                // The statement's payment in the list opens the breakdown, which lists what it totals.
                const QList<VirtualTransaction> list = screen.virtualTransactions();
                const auto row = std::find_if(list.begin(), list.end(), [&](const VirtualTransaction& v) {
                    return MovementRowPresenter::isStatementPayment(v) && v.mockDestinationAccount == tarjeta;
                });
                EXPECT_EQ(row != list.end(), c.owed > 0);
                if (row == list.end())
                    continue;
                EXPECT_DOUBLE_EQ(row->amount, c.owed);
                screen.handleTransactionTap(*row);
                ASSERT_TRUE(screen.details()->selectedTDCPaymentBreakdown());
                TDCPaymentBreakdownViewModel sheet(ctx(), *screen.details()->selectedTDCPaymentBreakdown());
                EXPECT_EQ(sheet.finalPaymentDueText(), owed);
                ASSERT_EQ(sheet.chargeRows().size(), 1);
                EXPECT_EQ(sheet.chargeRows().first().toMap().value(QStringLiteral("amountText")).toString(), owed);
                screen.details()->closePaymentBreakdown();
                continue;
            }
            // The commitments count it among the month's payments to come; "Por pagar hoy" holds
            // it while it waits to be confirmed today.
            EXPECT_DOUBLE_EQ(screen.pendingExpense(), c.payable);
            ASSERT_EQ(hero.figures().size(), 2);
            const QVariantMap today = hero.figures()[1].toMap();
            EXPECT_EQ(today.value(QStringLiteral("title")).toString(), QStringLiteral("Por pagar hoy"));
            EXPECT_EQ(today.value(QStringLiteral("text")).toString(), money(c.payableToday));
        }

        // The payment inquiry, as the intent host runs it.
        const IntentOutcome outcome = paymentInquiry();
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        const CreditCardDebtSnippet said = CreditCardDebtSnippet::fromValues(outcome.result->snippetValues);
        EXPECT_DOUBLE_EQ(said.paymentDue, c.owed);
        EXPECT_DOUBLE_EQ(said.totalDebt, c.debt);
        EXPECT_EQ(outcome.result->dialog, c.owed > 0
                ? QStringLiteral("Debes pagar %1 de tu tarjeta Oro antes del día 30 para no generar intereses.").arg(owed)
                : QStringLiteral("¡Buenas noticias! Tu tarjeta Oro no tiene pago pendiente este periodo."));

        if (c.charge == Charge::instalment) {
            TransactionDetailViewModel detail(ctx(), charge, std::nullopt);
            ServicesLookup::hand(detail, engine);
            QString progress;
            for (const QVariant& row : detail.details()->detailRows())
                if (row.toMap().value(QStringLiteral("id")).toString() == QLatin1String("installmentProgress"))
                    progress = row.toMap().value(QStringLiteral("value")).toString();
            EXPECT_EQ(progress, QString::fromUtf8(c.progress));
        }
        if (charge) {
            // The next case starts from a card without it.
            for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
                if (t == charge || t->parentTransactionID.get() == charge->id)
                    ctx().remove(t);
            ASSERT_TRUE(ctx().save());
        }
    }
}
