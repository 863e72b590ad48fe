/*
 * Runs the add-movement, wallet purchase and balance intents against a new user's store and checks
 * both what they answer and what they leave stored. Each test builds an intent, hands it the
 * shared store and the engine, sets its parameters as text or directly on its members, calls
 * perform() and compares the outcome with a table of cases. Stored results are read back through a
 * context made afresh from the container. That works only between SetUp, which has the shared
 * store adopt the container, and TearDown, which releases it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QTest>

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
        // The base goes first because the container it provides is what the shared store adopts
        // next.
        NewUserFixture::SetUp();
        sharedStore.adopt(container.get());
        // The lambda captures this and counts into openReviews, which the purchase test uses to
        // show that a refused purchase asks for no review.
        reviewPosts = board.addObserver(
            QStringLiteral("OpenPendingWalletReviews"), [this](const Notification&) { ++openReviews; });
    }
    void TearDown() override
    {
        // The store was given a raw pointer, so it lets go of the container before the base tears
        // its own things down; the other way round it could be left pointing at a destroyed
        // container.
        sharedStore.adopt(nullptr);
        notificationCenter.removeAllPendingRequests();
        NewUserFixture::TearDown();
    }

    // What another process reads from the store now.
    QList<FinanceTransaction*> storedMovements()
    {
        // Assigning reader destroys the context of the previous call, so movements returned
        // earlier must not be used after a new call. The tests take a count, or finish with the
        // objects, before they call again.
        reader = container->makeContext();
        return reader->fetch<FinanceTransaction>();
    }
    // Gives an id in the text form in which a parameter carries it.
    static QString idText(const QUuid& id) { return Text::uuidString(id); }

    // A member rather than a local so that the context outlives storedMovements() and its results
    // stay usable. It is null until the first call.
    std::unique_ptr<ModelContext> reader;
    ObserverToken reviewPosts;
    // Googletest makes a new fixture object for each test, so this starts at 0 there; cases
    // looping inside one test have to reset it themselves.
    int openReviews = 0;
};

TEST_F(NewUserIntentsTest, AddMovementUsesTheAccountAndCategoryItIsGivenByIdOrName)
{
    // A null bookedOn or filedUnder means that the movement must still be stored, but without that
    // link and marked for review.
    struct Case {
        QString account;
        QString category;
        FinanceAccount* bookedOn;
        TransactionCategory* filedUnder;
    };
    // Matching ignores case and outer spaces: "  efectivo " finds efectivo and "VIVIENDA" finds
    // vivienda. In the row with the ids swapped both ids exist but belong to the other kind of
    // object, so neither is matched.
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
        // An empty text in the table stands for a parameter that is never set, not for one set to
        // an empty string.
        if (!c.account.isEmpty()) {
            // Success is asserted for unmatched texts too: an unknown account is not a parameter
            // error, and shows only in the review flag and the dialog after perform().
            ASSERT_TRUE(intent.setParameter(QStringLiteral("account"), c.account, &error)) << label << error.toStdString();
        }
        if (!c.category.isEmpty()) {
            ASSERT_TRUE(intent.setParameter(QStringLiteral("category"), c.category, &error)) << label << error.toStdString();
        }
        const IntentOutcome outcome = intent.perform();
        ASSERT_TRUE(outcome.ok()) << label << outcome.error.toStdString();

        // Movements of earlier cases stay in the store, so the one just added is taken as the last
        // of the fetch.
        FinanceTransaction* t = storedMovements().last();
        EXPECT_EQ(t->title, QStringLiteral("Comida"));
        // Ids are compared, not pointers, because t comes from another context than the fixture's
        // objects. A missing link becomes a null QUuid on both sides, so "none expected, none
        // stored" compares equal.
        EXPECT_EQ(t->account ? t->account->id : QUuid(), c.bookedOn ? c.bookedOn->id : QUuid()) << label;
        EXPECT_EQ(t->category ? t->category->id : QUuid(), c.filedUnder ? c.filedUnder->id : QUuid()) << label;
        // A flag that was never set counts as false, so a movement with its account may leave it
        // empty.
        EXPECT_EQ(t->needsAccountReview.value_or(false), c.bookedOn == nullptr) << label;
        EXPECT_EQ(t->needsCategoryReview.value_or(false), c.filedUnder == nullptr) << label;
        // Only what is missing is left to choose.
        const QString missing = !c.bookedOn && !c.filedUnder ? QStringLiteral(" para elegir cuenta y categoría.")
            : !c.bookedOn                                    ? QStringLiteral(" para elegir la cuenta.")
            : !c.filedUnder                                  ? QStringLiteral(" para elegir la categoría.")
                                                             : QString();
        const QString& dialog = outcome.result->dialog;
        // With nothing missing the dialog must not ask for confirmation at all. For "Nómina" with
        // "Alim" the account is found and the category is not, so it must end in "Confírmalo en
        // Cofrelo para elegir la categoría."
        EXPECT_EQ(dialog.contains(QStringLiteral("Confírmalo")), !missing.isEmpty()) << label << dialog.toStdString();
        if (!missing.isEmpty()) {
            EXPECT_TRUE(dialog.endsWith(QStringLiteral("Confírmalo en Cofrelo") + missing)) << label << dialog.toStdString();
        }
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
        // When set, this is written straight to the member after the parameters, bypassing the
        // text parsing; nullopt leaves whatever the parameters set.
        std::optional<double> amount;
        // Empty when the purchase is taken.
        QString refusal;
        // Read only for purchases that are taken.
        double recorded = 0;
    };
    // A wallet amount of 0 falls back on a number in the merchant, so "Total 1500" records 1500,
    // while "Gate 0" still yields nothing positive. A negative amount does not fall back: -5 with
    // "Pago 250.00" is refused. The text "nan" fails as not a number, but a NaN placed on the
    // member gets past parsing and is refused by perform() as out of range.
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
        // Uses the context that storedMovements() made on the line above, so the two lines cannot
        // change places: in the first case reader would still be null.
        const qsizetype accountsBefore = reader->fetch<FinanceAccount>().size();
        std::unique_ptr<AppIntent> intent = IntentRegistry::make(c.intent);
        intent->setEngine(engine);
        intent->setStore(sharedStore);
        intent->setNotificationCenter(notificationCenter);
        intent->setMessageBoard(board);
        QString refusal;
        // Splits at the first '=' only, so "merchant=Pago 250.00" gives the name "merchant" and
        // the rest as value. The loop stops at the first refused parameter, leaving its message in
        // refusal.
        for (const QString& assignment : c.parameters)
            if (!intent->setParameter(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1), &refusal))
                break;
        if (c.amount) {
            // The registry returns the base type, so the cast finds which intent holds the amount.
            // The static_cast relies on the table naming just these two types; a third would need
            // its own branch.
            if (auto* w = dynamic_cast<RegistrarGastoInteligenteIntent*>(intent.get()))
                w->amount = c.amount;
            else
                static_cast<AddTransactionIntent*>(intent.get())->amount = c.amount;
        }
        // Stays empty when a parameter was refused, since perform() is then skipped; the checks
        // below therefore test outcome before using it.
        std::optional<IntentOutcome> outcome;
        if (refusal.isEmpty()) {
            outcome = intent->perform();
            refusal = outcome->error;
        }
        EXPECT_EQ(refusal, c.refusal) << label;
        // Runs the event loop for 5 ms so that queued notices and posts can arrive before the
        // checks that there are none.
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
        // Exact comparison holds because the recorded amounts, such as 42.5 and 18.5, have exact
        // binary values.
        EXPECT_EQ(after.last()->totalAmount, c.recorded) << label;
        // Leave no notice to the next case.
        notificationCenter.removeAllPendingRequests();
        openReviews = 0;
    }
}

// The projected balance counts on its own basis: the home left on either basis, with or
// without its estimates, gives one figure per value of includeEstimates, and the rent waiting
// for its confirmation counts either way, as on the home.
TEST_F(NewUserIntentsTest, BalanceIsTheSameWhateverTheHomeShows)
{
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 150, TransactionType::expense, vivienda, banco));
    // Saved before any intent runs, as the intents read through the shared store and not through
    // this context.
    ASSERT_TRUE(ctx().save());
    const QString mxn = QStringLiteral("MXN");
    // December, carried in: Efectivo 1,000 + Banco Nómina 10,000. In it: Sueldo 2,000 in, Súper
    // 300 out, Renta 4,000 waiting, Luz's forecast 150, the card payment of 500 leaves the bank;
    // the withdrawal stays in the accounts, the card's purchase is paid in January, the two
    // captures wait for review. With estimates, as the home's "Proyección de cierre": 11,000 +
    // 2,000 - 300 - 500 - 4,000 - 150, less what the Alimentos budget has left (5,000 - 300 -
    // the card's first instalment of 1,000) and what the card payment left of that instalment
    // (500) = 3,850, its expenses the home's "Gastos previstos" (300 + 4,000 + 150 + 3,700 +
    // 500, the card payment a transfer on that basis); without, the month on the money-at-hand
    // basis: 8,200, 4,800 leaving (300 + 4,000 + 500). January
    // says one figure each way, with the rent waiting again.
    const double december[] = { 3850, 8200 };
    // The defaulted comparison is exact on all three doubles, so January's figures must be
    // identical between runs, not merely close.
    struct Said {
        double balance, incomes, expenses;
        bool operator==(const Said&) const = default;
    };
    // One reference per value of includeEstimates, indexed like december: 0 with estimates, 1
    // without. The first run that reaches a slot fills it.
    std::optional<Said> january[2];
    for (const AccountingBasis basis : { AccountingBasis(AccountingBasis::cash), AccountingBasis(AccountingBasis::accrual) }) {
        for (const bool homeEstimates : { true, false }) {
            // The home's settings change before each group of intents is built, so a figure that
            // depended on them would differ between rounds.
            settings.setDashboardAccountingBasis(basis.rawValue());
            settings.setShowVariableEstimates(homeEstimates);
            for (const Date month : { thisMonth(), nextMonth() }) {
                // 1 and 0 set includeEstimates to true and false; -1 leaves the member untouched
                // to test its default.
                for (const int estimates : { 1, 0, -1 }) {
                    const std::string label = (basis.rawValue() + (homeEstimates ? QStringLiteral(" con previsiones ") : QStringLiteral(" sin previsiones "))
                        + GetBalanceIntent::monthText(month) + QStringLiteral(" includeEstimates=") + QString::number(estimates))
                                                  .toStdString();
                    GetBalanceIntent intent;
                    intent.setStore(sharedStore);
                    intent.setEngine(engine);
                    intent.month = month.addingTimeInterval(9 * 86400.0); // any day of the month
                    if (estimates >= 0)
                        intent.includeEstimates = estimates == 1;
                    const IntentOutcome outcome = intent.perform();
                    ASSERT_TRUE(outcome.ok()) << label << outcome.error.toStdString();
                    const BalanceSnippet& said = *intent.lastSnippet();
                    EXPECT_EQ(said.currencyCode, mxn);
                    // The expected sentence is built from the snippet's own balance, so this
                    // checks that words and snippet agree; the figure itself is checked below.
                    EXPECT_EQ(outcome.result->dialog,
                        QStringLiteral("Tu balance previsto para %1 es de %2.").arg(GetBalanceIntent::monthText(month), Currency::format(said.balance, mxn)))
                        << label;
                    const int without = estimates == 0 ? 1 : 0; // absent counts the estimates
                    if (month == thisMonth()) {
                        EXPECT_DOUBLE_EQ(said.balance, december[without]) << label;
                        // With estimates 300 + 4,000 + 150 + 3,700 + 500 = 8,650, where 3,700 is
                        // 5,000 - 300 - 1,000 left of the budget; without them 300 + 4,000 + 500 =
                        // 4,800.
                        EXPECT_DOUBLE_EQ(said.expenses, without ? 4800 : 8650) << label;
                        continue;
                    }
                    const Said figures { said.balance, said.incomes, said.expenses };
                    // The run that fills a slot then compares with itself and passes; the later
                    // ones do the real checking. Slot 0 gets eight runs, as 1 and -1 both lead
                    // there, and slot 1 gets four.
                    if (!january[without])
                        january[without] = figures;
                    EXPECT_EQ(figures, *january[without]) << label;
                }
            }
        }
    }
    // Both slots must be filled before they are dereferenced below.
    ASSERT_TRUE(january[0] && january[1]);
    EXPECT_LT(january[0]->balance, january[1]->balance) << "January's rent waits for its confirmation too";
}

} // namespace
