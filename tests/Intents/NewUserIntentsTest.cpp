#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QTest>

#include "Engine/BudgetRules.h"
#include "Intents/AddTransactionIntent.h"
#include "Intents/AppIntent.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Language/Currency.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/NewUserFixture.h"

namespace {

// The new user's store as the intents' shared store.
class NewUserIntentsTest : public NewUserFixture {
protected:
    void SetUp() override
    {
        NewUserFixture::SetUp();
        sharedStore.adopt(container.get());
        reviewPosts = board.addObserver(
            QStringLiteral("OpenPendingWalletReviews"), [this](const Notification&) { ++openReviews; });
    }
    void TearDown() override
    {
        sharedStore.adopt(nullptr);
        notificationCenter.removeAllPendingRequests();
        NewUserFixture::TearDown();
    }

    // What another process reads from the store now.
    QList<FinanceTransaction*> storedMovements()
    {
        reader = container->makeContext();
        return reader->fetch<FinanceTransaction>();
    }
    static QString idText(const QUuid& id) { return Text::uuidString(id); }

    std::unique_ptr<ModelContext> reader;
    ObserverToken reviewPosts;
    int openReviews = 0;
};

TEST_F(NewUserIntentsTest, AddMovementUsesTheAccountAndCategoryItIsGivenByIdOrName)
{
    struct Case {
        QString account;
        QString category;
        FinanceAccount* bookedOn;
        TransactionCategory* filedUnder;
    };
    const Case cases[] = {
        { idText(banco->id), idText(alimentos->id), banco, alimentos },
        { idText(tarjeta->id).toLower(), idText(vivienda->id).toLower(), tarjeta, vivienda },
        { QStringLiteral("Banco Nómina"), QStringLiteral("Alimentos"), banco, alimentos },
        { QStringLiteral("  efectivo "), QStringLiteral("VIVIENDA"), efectivo, vivienda },
        // A whole word that only one name holds names it; part of a word names nothing.
        { QStringLiteral("Nómina"), QStringLiteral("Alim"), banco, nullptr },
        // Invalid ones: the choice is left to the review.
        { QString(), QString(), nullptr, nullptr },
        { idText(alimentos->id), idText(banco->id), nullptr, nullptr },
        { idText(QUuid::createUuid()), idText(QUuid::createUuid()), nullptr, nullptr },
        { QStringLiteral("Efectivo"), QStringLiteral("Sin categoría"), efectivo, nullptr },
    };
    for (const Case& c : cases) {
        const std::string label = (c.account + QStringLiteral(" / ") + c.category).toStdString();
        AddTransactionIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        ASSERT_TRUE(intent.setParameter(QStringLiteral("amount"), QStringLiteral("250")));
        ASSERT_TRUE(intent.setParameter(QStringLiteral("titleText"), QStringLiteral("Comida")));
        QString error;
        if (!c.account.isEmpty()) {
            ASSERT_TRUE(intent.setParameter(QStringLiteral("account"), c.account, &error)) << label << error.toStdString();
        }
        if (!c.category.isEmpty()) {
            ASSERT_TRUE(intent.setParameter(QStringLiteral("category"), c.category, &error)) << label << error.toStdString();
        }
        const IntentOutcome outcome = intent.perform();
        ASSERT_TRUE(outcome.ok()) << label << outcome.error.toStdString();

        FinanceTransaction* t = storedMovements().last();
        EXPECT_EQ(t->title, QStringLiteral("Comida"));
        EXPECT_EQ(t->account ? t->account->id : QUuid(), c.bookedOn ? c.bookedOn->id : QUuid()) << label;
        EXPECT_EQ(t->category ? t->category->id : QUuid(), c.filedUnder ? c.filedUnder->id : QUuid()) << label;
        EXPECT_EQ(t->needsAccountReview.value_or(false), c.bookedOn == nullptr) << label;
        EXPECT_EQ(t->needsCategoryReview.value_or(false), c.filedUnder == nullptr) << label;
        const bool reviewed = !c.bookedOn || !c.filedUnder;
        EXPECT_EQ(outcome.result->dialog.endsWith(QStringLiteral("Confírmalo en Cofrelo para elegir cuenta y categoría.")), reviewed) << label;
    }
}

TEST_F(NewUserIntentsTest, PurchasesWithoutAPositiveAmountAreRefusedAndWriteNothing)
{
    const QString wallet = RegistrarGastoInteligenteIntent::staticTypeName();
    const QString add = AddTransactionIntent::staticTypeName();
    const QString outOfRange = QStringLiteral("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.");
    const QString notANumber = QStringLiteral("«Monto» debe ser un número, como 12.5.");
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QString intent;
        // Set as the host sets them, then the amount as an in-process caller sets it.
        QStringList parameters;
        std::optional<double> amount;
        // Empty when the purchase is taken.
        QString refusal;
        double recorded = 0;
    };
    const Case cases[] = {
        { wallet, {}, std::nullopt, QStringLiteral("Falta el monto del gasto.") },
        { wallet, { QStringLiteral("merchant=Cafe Luna"), QStringLiteral("cardName=Oro") }, std::nullopt, QStringLiteral("Falta el monto del gasto.") },
        { wallet, { QStringLiteral("amount=0"), QStringLiteral("merchant=Cafe Luna") }, std::nullopt, outOfRange },
        { wallet, { QStringLiteral("amount=0"), QStringLiteral("merchant=Gate 0") }, std::nullopt, outOfRange },
        { wallet, { QStringLiteral("amount=-5"), QStringLiteral("merchant=Pago 250.00") }, std::nullopt, outOfRange },
        { wallet, { QStringLiteral("amount=nan") }, std::nullopt, notANumber },
        { wallet, { QStringLiteral("amount=inf") }, std::nullopt, notANumber },
        { wallet, { QStringLiteral("amount=doce") }, std::nullopt, notANumber },
        { wallet, { QStringLiteral("merchant=Cafe") }, nan, outOfRange },
        { wallet, { QStringLiteral("merchant=Cafe") }, inf, outOfRange },
        { wallet, { QStringLiteral("amount=0.00001"), QStringLiteral("merchant=Cafe") }, std::nullopt, outOfRange },
        { wallet, { QStringLiteral("amount=42.5"), QStringLiteral("merchant=Cafe Luna") }, std::nullopt, {}, 42.5 },
        { wallet, { QStringLiteral("merchant=Pago 250.00") }, std::nullopt, {}, 250 },
        { wallet, { QStringLiteral("amount=0"), QStringLiteral("merchant=Total 1500") }, std::nullopt, {}, 1500 },
        { add, { QStringLiteral("titleText=Pan") }, std::nullopt, QStringLiteral("Falta el monto del movimiento.") },
        { add, { QStringLiteral("titleText=Pan"), QStringLiteral("amount=0") }, std::nullopt, outOfRange },
        { add, { QStringLiteral("titleText=Pan"), QStringLiteral("amount=-1") }, std::nullopt, outOfRange },
        { add, { QStringLiteral("titleText=Pan"), QStringLiteral("amount=doce") }, std::nullopt, notANumber },
        { add, { QStringLiteral("titleText=Pan") }, nan, outOfRange },
        { add, { QStringLiteral("titleText=Pan") }, -inf, outOfRange },
        { add, { QStringLiteral("titleText=Pan"), QStringLiteral("amount=18.5") }, std::nullopt, {}, 18.5 },
    };
    for (const Case& c : cases) {
        const std::string label = (c.intent + QLatin1Char(' ') + c.parameters.join(QLatin1Char(' '))).toStdString();
        const qsizetype movementsBefore = storedMovements().size();
        const qsizetype accountsBefore = reader->fetch<FinanceAccount>().size();
        std::unique_ptr<AppIntent> intent = IntentRegistry::make(c.intent);
        intent->setEngine(engine);
        intent->setStore(sharedStore);
        intent->setNotificationCenter(notificationCenter);
        intent->setMessageBoard(board);
        QString refusal;
        for (const QString& assignment : c.parameters)
            if (!intent->setParameter(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1), &refusal))
                break;
        if (c.amount) {
            if (auto* w = dynamic_cast<RegistrarGastoInteligenteIntent*>(intent.get()))
                w->amount = c.amount;
            else
                static_cast<AddTransactionIntent*>(intent.get())->amount = c.amount;
        }
        std::optional<IntentOutcome> outcome;
        if (refusal.isEmpty()) {
            outcome = intent->perform();
            refusal = outcome->error;
        }
        EXPECT_EQ(refusal, c.refusal) << label;
        QTest::qWait(5);
        const QList<FinanceTransaction*> after = storedMovements();
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(outcome && outcome->ok()) << label;
            EXPECT_EQ(after.size(), movementsBefore) << label;
            EXPECT_EQ(reader->fetch<FinanceAccount>().size(), accountsBefore) << label; // no review account either
            EXPECT_TRUE(notificationCenter.pendingRequests().isEmpty()) << label;
            EXPECT_EQ(openReviews, 0) << label;
            continue;
        }
        ASSERT_TRUE(outcome && outcome->ok()) << label;
        ASSERT_EQ(after.size(), movementsBefore + 1) << label;
        EXPECT_EQ(after.last()->totalAmount, c.recorded) << label;
        // Leave no notice to the next case.
        notificationCenter.removeAllPendingRequests();
        openReviews = 0;
    }
}

TEST_F(NewUserIntentsTest, BalanceSaysTheHomesFiguresForTheStoredBasis)
{
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 150, TransactionType::expense, vivienda, banco));
    ASSERT_TRUE(ctx().save());
    const QString mxn = QStringLiteral("MXN");
    // The request the home's recompute builds from the store and its settings.
    const auto homeFigures = [&](AccountingBasis basis, Date month, bool estimates) {
        FinanceManager::DashboardRequest request;
        request.transactions = ctx().fetch<FinanceTransaction>();
        request.accounts = ctx().fetch<FinanceAccount>();
        request.variableExpenses = ctx().fetch<VariableRecurringExpense>();
        request.budgets = BudgetRules::uniqueBudgets(ctx().fetch<Budget>());
        request.month = month;
        request.showVariableEstimates = estimates;
        request.includeVariableIncomeInAccrual = settings.includeVariableIncomeInAccrual();
        request.basis = basis;
        request.baseCurrencyCode = mxn;
        return engine.calculateDashboardData(request);
    };
    struct Case {
        AccountingBasis basis;
        Date month;
        bool monthGiven;
        bool estimatesSetting;
        QString monthTitle;
    };
    const Case cases[] = {
        { AccountingBasis::cash, thisMonth(), false, true, QStringLiteral("diciembre 2026") },
        { AccountingBasis::cash, nextMonth(), true, true, QStringLiteral("enero 2027") },
        { AccountingBasis::accrual, thisMonth(), false, true, QStringLiteral("diciembre 2026") },
        { AccountingBasis::accrual, nextMonth(), true, true, QStringLiteral("enero 2027") },
        { AccountingBasis::accrual, thisMonth(), true, false, QStringLiteral("diciembre 2026") },
        { AccountingBasis::cash, nextMonth(), true, false, QStringLiteral("enero 2027") },
    };
    QList<double> balances;
    for (const Case& c : cases) {
        const std::string label = (c.basis.rawValue() + QLatin1Char(' ') + c.monthTitle + (c.estimatesSetting ? "" : " sin previsiones")).toStdString();
        settings.setDashboardAccountingBasis(c.basis.rawValue());
        settings.setShowVariableEstimates(c.estimatesSetting);
        GetBalanceIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        if (c.monthGiven)
            intent.month = c.month.addingTimeInterval(9 * 86400.0); // any day of the month
        const IntentOutcome outcome = intent.perform();
        ASSERT_TRUE(outcome.ok()) << label << outcome.error.toStdString();
        const DashboardCalculationResult home = homeFigures(c.basis, c.month, c.estimatesSetting);
        const BalanceSnippet& said = *intent.lastSnippet();
        EXPECT_EQ(said.balance, home.header.mainAmount) << label;
        EXPECT_EQ(said.incomes, home.header.incomeAmount) << label;
        EXPECT_EQ(said.expenses, home.header.expenseAmount) << label;
        EXPECT_EQ(said.currencyCode, mxn);
        EXPECT_EQ(outcome.result->dialog,
            QStringLiteral("Tu balance previsto para %1 es de %2.").arg(c.monthTitle, Currency::format(home.header.mainAmount, mxn)))
            << label;
        // The value names the month as the dialog does.
        EXPECT_TRUE(outcome.result->value.contains(QStringLiteral(" ") + c.monthTitle + QStringLiteral(" "))) << label << outcome.result->value.toStdString();
        EXPECT_EQ(outcome.result->snippet, said.text());
        balances.append(said.balance);
    }
    // Cash in the current month is the money in the accounts now: Efectivo 1,000 + 1,000 and
    // Banco Nómina 10,000 - 300 + 2,000 - 1,000 - 500; Kiosco waits for its review and Renta for
    // its confirmation.
    EXPECT_EQ(balances[0], 12200);
    // The basis and the estimates setting each change what is said.
    EXPECT_NE(balances[0], balances[2]);
    EXPECT_NE(balances[1], balances[3]);
    EXPECT_NE(balances[2], balances[4]);
    EXPECT_NE(balances[1], balances[5]);
}

} // namespace
