#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include "StoreFixture.h"

#include "Engine/MovementIndexState.h"
#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncPayload.h"
#include "Sync/SyncPayloadStore.h"

// The dashboard's figures with a movement index kept between recomputes equal the figures of a
// fresh read after every saved change, and the kept index reads only what changed.
class MovementIndexStateTest : public StoreTest {
protected:
    MovementIndexStateTest()
    {
        debit = account(QStringLiteral("Nómina"), AccountType::debit, 5000);
        cash = account(QStringLiteral("Efectivo"), AccountType::cash, 300);
        dollars = account(QStringLiteral("Dólares"), AccountType::digital, 800);
        dollars->currencyCode = QStringLiteral("USD");
        oro = account(QStringLiteral("Oro"), AccountType::credit);
        oro->statementDay = 5;
        oro->paymentDay = 25;
        azul = account(QStringLiteral("Azul"), AccountType::credit);
        azul->statementDay = 20;
        azul->paymentDay = 10;
        places = { debit, cash, dollars, oro, azul };
        const Calendar c = Calendar::current();
        thisMonth = c.startOfMonth(Clock::now());
        // Categories with a variable estimate and a budget: the estimates read what the month
        // placed of them, card purchases on the cash basis among it.
        for (const QString& name : { QStringLiteral("Comida"), QStringLiteral("Gasolina"), QStringLiteral("Sueldo") })
            categories.append(ctx().insert(new TransactionCategory(name, name == QStringLiteral("Sueldo") ? TransactionType::income
                                                                                                         : TransactionType::expense)));
        variables.append(ctx().insert(new VariableRecurringExpense(QStringLiteral("Súper"), 2500, TransactionType::expense, categories[0])));
        variables.append(ctx().insert(new VariableRecurringExpense(QStringLiteral("Extra"), 900, TransactionType::income, categories[2])));
        budgets.append(ctx().insert(new Budget(categories[1], 1800)));
        for (MovementIndexState& shown : shownMonthStates)
            shown.follow(&ctx());
    }

    // A day within `months` of this month, at noon.
    Date someDay(int months)
    {
        const Calendar c = Calendar::current();
        const Date month = c.addingMonths(int(rng() % unsigned(2 * months + 1)) - months, thisMonth);
        return c.addingDays(int(rng() % 28), month).addingTimeInterval(12 * 3600.0);
    }
    FinanceAccount* somePlace() { return places[qsizetype(rng() % unsigned(places.size()))]; }
    TransactionType someType()
    {
        static const TransactionType types[] = { TransactionType::expense, TransactionType::expense, TransactionType::income,
            TransactionType::transfer };
        return types[rng() % 4];
    }
    FinanceTransaction* someMovement()
    {
        const TransactionList list = all();
        return list.isEmpty() ? nullptr : list[qsizetype(rng() % unsigned(list.size()))];
    }
    FinanceTransaction* someSpread()
    {
        TransactionList spread;
        for (FinanceTransaction* t : all())
            if ((t->isFixed || t->installments > 1) && !t->parentTransactionID)
                spread.append(t);
        return spread.isEmpty() ? nullptr : spread[qsizetype(rng() % unsigned(spread.size()))];
    }
    FinanceTransaction* oneOff()
    {
        const TransactionType type = someType();
        FinanceAccount* from = somePlace();
        FinanceAccount* to = type == TransactionType::transfer ? somePlace() : nullptr;
        TransactionCategory* category = rng() % 2 ? categories[qsizetype(rng() % unsigned(categories.size()))] : nullptr;
        return movement(QStringLiteral("Mov %1").arg(++made), double(1 + rng() % 90000) / 100, someDay(8), type, from, to, category);
    }
    FinanceTransaction* spreadMovement()
    {
        if (rng() % 2) {
            auto* s = series(QStringLiteral("Serie %1").arg(++made), double(100 + rng() % 2000), someDay(10), someType(),
                rng() % 3 ? RecurrenceFrequency::monthly : RecurrenceFrequency::weekly, somePlace());
            if (s->type() == TransactionType::transfer)
                s->destinationAccount = somePlace();
            return s;
        }
        auto* plan = movement(QStringLiteral("MSI %1").arg(++made), double(1200 + rng() % 6000), someDay(6), TransactionType::expense,
            rng() % 2 ? oro : azul);
        plan->installments = int(3 + rng() % 10);
        return plan;
    }
    // A confirmed occurrence of a series or plan; now and then without an account of its own.
    // One-offs, series and plans, then confirmed occurrences of them.
    void fill(int oneOffs, int spreads, int confirmations)
    {
        for (int i = 0; i < oneOffs; ++i)
            oneOff();
        for (int i = 0; i < spreads; ++i)
            spreadMovement();
        for (int i = 0; i < confirmations; ++i)
            confirmSome();
    }
    void confirmSome()
    {
        FinanceTransaction* parent = someSpread();
        if (!parent)
            return;
        const Date scheduled = someDay(3);
        auto* t = movement(parent->title, parent->installmentAmount(), scheduled.addingTimeInterval(86400.0 * double(rng() % 3)),
            parent->type(), rng() % 3 ? parent->account.get() : nullptr, parent->destinationAccount.get());
        t->isConfirmedOccurrence = true;
        t->parentTransactionID = parent->id;
        t->scheduledDate = scheduled;
    }

    // One random change of the records, saved, or of the clock.
    QString step()
    {
        const unsigned kind = rng() % 23;
        FinanceTransaction* t = someMovement();
        switch (kind) {
        case 0:
            oneOff();
            break;
        case 1:
            spreadMovement();
            break;
        case 2:
            confirmSome();
            break;
        case 3:
            if (t)
                t->totalAmount = double(1 + rng() % 90000) / 100;
            break;
        case 4:
            if (t)
                ctx().remove(t);
            break;
        case 5:
            // Moved to another account, or to none.
            if (t)
                t->account = rng() % 5 ? somePlace() : nullptr;
            break;
        case 6:
            // Another month, near or far.
            if (t)
                t->date = someDay(rng() % 2 ? 1 : 30);
            break;
        case 7:
            if (t) {
                t->setType(TransactionType::transfer);
                t->destinationAccount = somePlace();
                t->destinationAmount = t->totalAmount * 1.5;
            }
            break;
        case 8:
            if (FinanceTransaction* s = someSpread()) {
                // A series' accounts move its occurrences that have none of their own.
                s->account = somePlace();
                if (rng() % 2)
                    s->installments = int(2 + rng() % 10);
            }
            break;
        case 9:
            if (FinanceTransaction* s = someSpread())
                ctx().remove(s);
            break;
        case 10:
            if (t) {
                t->isFixed = !t->isFixed;
                t->setRecurrenceFrequency(RecurrenceFrequency::monthly);
            }
            break;
        case 11:
            // Several changes in one save.
            oneOff();
            if (t)
                t->totalAmount = t->totalAmount + 1;
            if (FinanceTransaction* u = someMovement(); u && u != t)
                ctx().remove(u);
            break;
        case 12:
            if (t) {
                t->needsAccountReview = rng() % 2 == 0;
                t->countImmediately = rng() % 2 == 0;
            }
            break;
        case 13:
            if (t && rng() % 2)
                t->isConfirmedOccurrence = !t->isConfirmedOccurrence;
            else if (t && someSpread())
                t->parentTransactionID = someSpread()->id;
            break;
        case 14:
            // Time passes, from minutes to days: movements dated ahead come due.
            Clock::pin(Clock::now().addingTimeInterval(double(60 + rng() % (4 * 86400))));
            return QStringLiteral("clock");
        case 15:
            if (FinanceAccount* a = somePlace())
                a->initialBalance = a->initialBalance + double(rng() % 5000) / 100;
            break;
        case 16:
            // A card that becomes a debit account and back.
            azul->setType(azul->type() == AccountType::credit ? AccountType::debit : AccountType::credit);
            break;
        case 17:
            // A card's cut-off or payment day moves: every statement of it closes elsewhere.
            if (rng() % 2)
                oro->statementDay = int(1 + rng() % 31);
            else
                oro->paymentDay = int(1 + rng() % 31);
            break;
        case 18:
            // A title that names an instalment moves a purchase near a cut-off to the next statement.
            if (t)
                t->title = rng() % 2 ? QStringLiteral("Compra MSI %1").arg(++made) : QStringLiteral("Compra %1").arg(++made);
            break;
        case 19:
            // A confirmed occurrence kept in another account than its series', or moved to another day:
            // the series' account counts another set of its occurrences with the same rows.
            if (FinanceTransaction* parent = someSpread()) {
                auto* o = movement(parent->title, parent->installmentAmount(), someDay(2), parent->type(), somePlace());
                o->isConfirmedOccurrence = true;
                o->parentTransactionID = parent->id;
                o->scheduledDate = someDay(3);
            }
            break;
        case 20:
            for (FinanceTransaction* o : all())
                if (o->isConfirmedOccurrence && rng() % 3 == 0) {
                    o->scheduledDate = someDay(3);
                    break;
                }
            break;
        case 21:
            // A series' own dates change: an occurrence hidden, an end, another step.
            if (FinanceTransaction* s = someSpread(); s && s->isFixed) {
                const Calendar c = Calendar::current();
                static const RecurrenceFrequency steps[] = { RecurrenceFrequency::monthly, RecurrenceFrequency::weekly,
                    RecurrenceFrequency::semiMonthly, RecurrenceFrequency::quarterly };
                switch (rng() % 3) {
                case 0:
                    s->hiddenDates = QStringList { c.dayKey(c.addingMonths(int(rng() % 12), s->date)) };
                    break;
                case 1:
                    s->endDate = someDay(4);
                    break;
                default:
                    s->setRecurrenceFrequency(steps[rng() % 4]);
                    break;
                }
            }
            break;
        case 22:
            // Onto another movement's instant, in another category or none: the month's list
            // orders the two as the movements stand, and the estimates count what it holds.
            if (FinanceTransaction* u = someMovement(); t && u) {
                t->date = u->date;
                t->category = rng() % 3 ? categories[qsizetype(rng() % unsigned(categories.size()))] : nullptr;
            }
            break;
        }
        EXPECT_TRUE(ctx().save());
        return QStringLiteral("kind %1").arg(kind);
    }

    static QString text(double v) { return QString::number(v, 'g', 17); }
    QString text(const QList<VirtualTransaction>& list, const TransactionList& stored) const
    {
        QStringList out;
        for (const VirtualTransaction& v : list) {
            const bool isStored = stored.contains(v.originalTransaction);
            out.append(QStringList { v.id, v.title, text(v.amount), text(v.date.timeIntervalSinceReferenceDate()), QString::number(int(v.type)),
                QString::number(v.currentInstallment.value_or(-1)), v.isPendingConfirmation ? QStringLiteral("p") : QString(),
                isStored ? Text::uuidString(v.originalTransaction->id) : QStringLiteral("own"), text(v.settledInAdvance),
                v.mockDestinationAccount ? v.mockDestinationAccount->name : QString() }
                    .join(QLatin1Char('|')));
        }
        return out.join(QLatin1Char('\n'));
    }
    template<class Map, class Show>
    static QString text(const Map& map, Show show)
    {
        QStringList out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.append(Text::uuidString(it.key()) + QLatin1Char('=') + show(it.value()));
        out.sort();
        return out.join(QLatin1Char(' '));
    }
    // Every figure of the result, as text that shows which one differs.
    QString figures(const DashboardCalculationResult& r, const TransactionList& stored) const
    {
        QStringList out;
        for (const double v : { r.header.mainAmount, r.currentLiquidity, r.currentPatrimonio, r.balance, r.projectedPatrimonio,
                 r.consumptionLiquidity, r.libreDeDeudaAmount, r.deudaAcumuladaTDCs, r.total.income, r.total.expense, r.completed.income,
                 r.completed.expense, r.devengado.income, r.devengado.expense, r.pending.income, r.pending.expense, r.pendingAtToday.income,
                 r.pendingAtToday.expense, r.cards.statementsOwed, r.totalVariableEstimate })
            out.append(text(v));
        QStringList sorted;
        for (const FinanceAccount* a : r.sortedDashboardAccounts)
            sorted.append(a->name);
        out.append(sorted.join(QLatin1Char(',')));
        out.append(text(r.cachedAccountBalances, [](double v) { return text(v); }));
        out.append(text(r.cards.currentDebts, [](double v) { return text(v); }));
        out.append(text(r.cards.currentStatementDebts, [](double v) { return text(v); }));
        out.append(text(r.cards.data, [](const CardFinancialData& c) {
            return QStringList { text(c.balance), text(c.totalDebt), text(c.available), text(c.pagoExigible), text(c.cutoffDebt),
                text(c.endOfMonthBalance.value_or(-1)) }
                .join(QLatin1Char(','));
        }));
        out.append(text(r.virtualTransactions, stored));
        out.append(text(r.accrualMonthOccurrences.value_or(QList<VirtualTransaction> {}), stored));
        out.append(text(r.pendingConfirmations.value_or(QList<VirtualTransaction> {}), stored));
        return out.join(QLatin1Char('\n'));
    }
    // Forty one-offs, a series or plan and some confirmations saved, then followed and read once.
    void followFortyMovements()
    {
        for (int i = 0; i < 40; ++i)
            oneOff();
        spreadMovement();
        confirmSome();
        ASSERT_TRUE(ctx().save());
        state.follow(&ctx());
        expectSameFigures(QStringLiteral("first read"));
        ASSERT_EQ(state.rebuilds(), 1);
    }
    // The requests the home makes: this month, a later one, an earlier one and a range, on both bases.
    void expectSameFigures(const QString& where)
    {
        const TransactionList stored = all();
        const Calendar c = Calendar::current();
        for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual })
            for (const int shift : { 0, 2, -3, 100 }) {
                FinanceManager::DashboardRequest request;
                request.transactions = stored;
                request.accounts = allAccounts();
                request.variableExpenses = variables;
                request.budgets = budgets;
                request.basis = basis;
                request.month = c.addingMonths(shift == 100 ? 0 : shift, thisMonth);
                request.projectAccrualMonth = basis == AccountingBasis::cash;
                request.listPendingConfirmations = true;
                if (shift == 100) {
                    request.isDateRangeMode = true;
                    request.startDate = c.addingMonths(-2, thisMonth);
                    request.endDate = c.addingDays(40, thisMonth);
                }
                const QString fresh = figures(engine.calculateDashboardData(request), stored);
                request.movementState = &state;
                const QString kept = figures(engine.calculateDashboardData(request), stored);
                ASSERT_EQ(kept.toStdString(), fresh.toStdString())
                    << where.toStdString() << ", basis " << int(basis) << ", month shift " << shift;
                // Asked again with nothing changed: what the first answer kept is handed out.
                const QString again = figures(engine.calculateDashboardData(request), stored);
                ASSERT_EQ(again.toStdString(), fresh.toStdString())
                    << where.toStdString() << ", again, basis " << int(basis) << ", month shift " << shift;
                // As the home asks: one month on one basis after each change.
                if (shift == 0) {
                    request.movementState = &shownMonthStates[basis == AccountingBasis::accrual ? 1 : 0];
                    const QString shown = figures(engine.calculateDashboardData(request), stored);
                    ASSERT_EQ(shown.toStdString(), fresh.toStdString())
                        << where.toStdString() << ", shown month, basis " << int(basis);
                }
            }
    }

    std::mt19937 rng { 20260105 };
    QList<TransactionCategory*> categories;
    QList<VariableRecurringExpense*> variables;
    QList<Budget*> budgets;
    FinanceAccount* debit = nullptr;
    FinanceAccount* cash = nullptr;
    FinanceAccount* dollars = nullptr;
    FinanceAccount* oro = nullptr;
    FinanceAccount* azul = nullptr;
    AccountList places;
    Date thisMonth;
    int made = 0;
    MovementIndexState state;
    // Each asked only for this month, on the cash and the accrual basis.
    MovementIndexState shownMonthStates[2];
};

TEST_F(MovementIndexStateTest, EverySavedChangeKeepsTheFiguresOfAFreshRead)
{
    fill(120, 12, 10);
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    ASSERT_EQ(state.rebuilds(), 1);

    for (int i = 0; i < 220; ++i) {
        const int rebuildsBefore = state.rebuilds();
        const QString what = step();
        expectSameFigures(QStringLiteral("step %1, %2").arg(i).arg(what));
        if (HasFatalFailure())
            return;
        // A saved change is applied, never read again in full.
        EXPECT_EQ(state.rebuilds(), rebuildsBefore) << "step " << i << ", " << what.toStdString();
    }
    EXPECT_GT(state.updates(), 100);
}

// With many rows to an account, a walk after a change runs on from the rows before it: the
// figures stay those of a fresh read through edits, removals, insertions and the clock.
TEST_F(MovementIndexStateTest, WalksOfManyRowsRunOnFromBeforeAChange)
{
    fill(400, 12, 10);
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    for (int i = 0; i < 90; ++i) {
        const QString what = step();
        expectSameFigures(QStringLiteral("step %1, %2").arg(i).arg(what));
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(state.rebuilds(), 1);
}

// Walks kept from one recompute answer a later one only while nothing they count has come due:
// a movement dated ahead, a series' next occurrence, a card purchase of the next statement, a
// payment to the card and money drawn from it.
TEST_F(MovementIndexStateTest, KeptBalancesFollowTheClock)
{
    const Date start = Clock::now();
    const Calendar c = Calendar::current();
    movement(QStringLiteral("Mañana"), 100, start.addingTimeInterval(86400.0), TransactionType::expense, debit);
    movement(QStringLiteral("Cena"), 500, start.addingTimeInterval(-3600.0), TransactionType::expense, oro);
    movement(QStringLiteral("Pago Oro"), 300, start.addingTimeInterval(2 * 3600.0), TransactionType::transfer, debit, oro);
    movement(QStringLiteral("Retiro"), 80, start.addingTimeInterval(50 * 3600.0), TransactionType::transfer, oro, cash);
    movement(QStringLiteral("Abono"), 40, start.addingTimeInterval(3 * 86400.0), TransactionType::transfer, debit, cash);
    series(QStringLiteral("Renta"), 1000, c.addingMonths(-1, start).addingTimeInterval(2 * 86400.0), TransactionType::expense,
        RecurrenceFrequency::monthly, cash);
    movement(QStringLiteral("Compra"), 250, c.addingMonths(1, thisMonth).addingTimeInterval(86400.0), TransactionType::expense, oro);
    for (int i = 0; i < 30; ++i)
        oneOff();
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    for (const double hours : { 0.0, 1.0, 3.0, 30.0, 60.0, 80.0, 24.0 * 20, 24.0 * 45 }) {
        Clock::pin(start.addingTimeInterval(hours * 3600));
        expectSameFigures(QStringLiteral("%1 hours on").arg(hours));
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(state.rebuilds(), 1);
}

// A series' balance moves with its confirmed occurrences and the calendar while its account's
// rows stay as they were: the walks kept at the same instant are not taken unchecked.
TEST_F(MovementIndexStateTest, KeptWalksFollowConfirmationsElsewhereAndTheTimeZone)
{
    const Calendar c = Calendar::current();
    FinanceTransaction* rent = series(QStringLiteral("Renta"), 1000, c.addingMonths(-5, thisMonth).addingTimeInterval(86400.0 * 3 + 3600),
        TransactionType::expense, RecurrenceFrequency::monthly, debit);
    FinanceTransaction* plan = movement(QStringLiteral("MSI"), 1200, c.addingMonths(-3, thisMonth).addingTimeInterval(86400.0 * 2),
        TransactionType::expense, oro);
    plan->installments = 6;
    for (int i = 0; i < 20; ++i)
        oneOff();
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    expectSameFigures(QStringLiteral("read again"));

    // Confirmed into cash: the debit and card rows stay, their walks do not.
    const auto confirm = [&](FinanceTransaction* parent, int monthsAgo) {
        auto* o = movement(parent->title, parent->installmentAmount(), c.addingMonths(-monthsAgo, parent->date), parent->type(), cash);
        o->isConfirmedOccurrence = true;
        o->parentTransactionID = parent->id;
        o->scheduledDate = c.addingMonths(-monthsAgo, parent->date);
        return o;
    };
    FinanceTransaction* paidRent = confirm(rent, -2);
    FinanceTransaction* paidInstalment = confirm(plan, -1);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("confirmed elsewhere"));
    paidRent->scheduledDate = c.addingMonths(3, rent->date);
    paidInstalment->scheduledDate = c.addingMonths(2, plan->date);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("confirmed day moved"));
    paidRent->isConfirmedOccurrence = false;
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("no longer confirmed"));
    ctx().remove(paidInstalment);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("confirmation deleted"));

    // Another time zone moves the starts of day the occurrences are matched on.
    const QString zone = Clock::timeZoneId();
    for (const QString& other : { QStringLiteral("Asia/Tokyo"), QStringLiteral("Pacific/Honolulu"), zone }) {
        Clock::pinTimeZone(other);
        expectSameFigures(QStringLiteral("zone ") + other);
        if (HasFatalFailure())
            break;
    }
    Clock::pinTimeZone(zone);
    EXPECT_EQ(state.rebuilds(), 1);
}

TEST_F(MovementIndexStateTest, ChangesItIsNotToldOfReadEveryMovementAgain)
{
    followFortyMovements();
    if (HasFatalFailure())
        return;

    // A rollback puts back values no save told of.
    FinanceTransaction* t = all().first();
    t->totalAmount = t->totalAmount + 500;
    t->account = azul;
    ctx().rollback();
    expectSameFigures(QStringLiteral("rollback"));
    EXPECT_EQ(state.rebuilds(), 2);

    // A movement inserted and not saved makes the list longer than told.
    oneOff();
    expectSameFigures(QStringLiteral("unsaved insert"));
    EXPECT_EQ(state.rebuilds(), 3);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("saved insert"));
    EXPECT_EQ(state.rebuilds(), 3);

    // An account whose id changes regroups its movements.
    cash->id = QUuid::createUuid();
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("account id"));
    EXPECT_EQ(state.rebuilds(), 4);

    // A card that becomes a debit account is no longer a card, without a regroup.
    azul->setType(AccountType::debit);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("account type"));
    EXPECT_EQ(state.rebuilds(), 4);

    // Another list than the one told of.
    TransactionList other = all();
    other.removeLast();
    FinanceManager::DashboardRequest request;
    request.transactions = other;
    request.accounts = allAccounts();
    request.month = thisMonth;
    request.movementState = &state;
    const DashboardCalculationResult kept = engine.calculateDashboardData(request);
    request.movementState = nullptr;
    EXPECT_EQ(figures(kept, other).toStdString(), figures(engine.calculateDashboardData(request), other).toStdString());
    EXPECT_EQ(state.rebuilds(), 5);
}

// Another context's saves, merged into the one followed, are applied as its own saves are: an
// amount, a movement moved onto a card, a new movement and a deletion made elsewhere regroup
// nothing. A save of many movements at once is read in full.
TEST_F(MovementIndexStateTest, MergedSavesAreAppliedAndManyChangesAtOnceReadInFull)
{
    followFortyMovements();
    if (HasFatalFailure())
        return;

    const std::unique_ptr<ModelContext> other = container->makeContext();
    const auto mine = [&](const FinanceAccount* account) { return other->fetchById<FinanceAccount>(account->id); };
    const auto merged = [&](const QString& what, const std::function<void()>& change) {
        const int updates = state.updates();
        change();
        ASSERT_TRUE(other->save());
        for (int i = 0; i < 50 && state.updates() == updates; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // A use brings the state up to date with what it was told.
            expectSameFigures(what);
        }
        EXPECT_EQ(state.rebuilds(), 1) << what.toStdString();
        EXPECT_GT(state.updates(), updates) << what.toStdString();
    };
    merged(QStringLiteral("an amount"), [&] { other->fetch<FinanceTransaction>().first()->totalAmount += 250; });
    merged(QStringLiteral("onto a card"), [&] {
        for (FinanceTransaction* t : other->fetch<FinanceTransaction>())
            if (t->account && t->account->type() != AccountType::credit && !t->parentTransactionID) {
                t->account = mine(azul);
                return;
            }
    });
    merged(QStringLiteral("a new movement"), [&] {
        other->insert(new FinanceTransaction(QStringLiteral("Otro"), 75, Clock::now(), TransactionType::expense, nullptr, mine(cash)));
    });
    merged(QStringLiteral("a deletion"), [&] { other->remove(other->fetch<FinanceTransaction>()[3]); });

    for (int i = 0; i < 300; ++i)
        oneOff();
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("many at once"));
    EXPECT_EQ(state.rebuilds(), 2);
}

// A month's lists are handed out again, shared, only while every movement they hold is as it was
// when they were made: a reader may keep what it worked out of the very same list.
TEST_F(MovementIndexStateTest, AListHandedOutAgainHoldsOnlyUnchangedMovements)
{
    const Calendar c = Calendar::current();
    const Date midMonth = c.addingDays(14, thisMonth).addingTimeInterval(12 * 3600.0);
    for (int i = 0; i < 30; ++i)
        movement(QStringLiteral("Mov %1").arg(i), 10 + i, c.addingDays(i % 27, thisMonth).addingTimeInterval(9 * 3600.0),
            TransactionType::expense, debit, nullptr, categories[0]);
    FinanceTransaction* monthly = series(QStringLiteral("Renta"), 700, midMonth, TransactionType::expense, RecurrenceFrequency::monthly, debit);
    FinanceTransaction* plan = movement(QStringLiteral("MSI"), 1200, midMonth, TransactionType::expense, oro);
    plan->installments = 6;
    FinanceTransaction* elsewhere = movement(QStringLiteral("Lejos"), 50, c.addingMonths(-7, midMonth), TransactionType::expense, cash);
    FinanceTransaction* inMonth = all().first();
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());

    FinanceManager::DashboardRequest request;
    request.accounts = allAccounts();
    request.variableExpenses = variables;
    request.month = thisMonth;
    request.projectAccrualMonth = true;
    request.movementState = &state;
    const auto lists = [&] {
        request.transactions = all();
        const DashboardCalculationResult r = engine.calculateDashboardData(request);
        return std::make_pair(r.virtualTransactions, *r.accrualMonthOccurrences);
    };
    auto last = lists();
    const auto expectShared = [&](bool shared, const char* what) {
        const auto now = lists();
        EXPECT_EQ(now.first.constData() == last.first.constData(), shared) << what;
        EXPECT_EQ(now.second.constData() == last.second.constData(), shared) << what;
        last = now;
    };
    expectShared(true, "nothing changed");
    elsewhere->totalAmount = 51;
    ASSERT_TRUE(ctx().save());
    expectShared(true, "a movement of another month");
    // Changes that leave every entry's own fields as they were, but not what is read through them.
    for (FinanceTransaction* changed : { monthly, plan, inMonth }) {
        changed->category = categories[1];
        ASSERT_TRUE(ctx().save());
        expectShared(false, qPrintable(changed->title));
    }
    ctx().remove(monthly);
    ASSERT_TRUE(ctx().save());
    expectShared(false, "a series deleted");
}

// On the cash basis a card's own purchases count toward an estimate on the card's payment day:
// the kept month follows the card's days, which move no movement, and edits of its purchases.
TEST_F(MovementIndexStateTest, CardPurchasesFollowTheCardsDays)
{
    const Calendar c = Calendar::current();
    std::vector<FinanceTransaction*> purchases;
    for (int month = -2; month <= 1; ++month)
        for (const int day : { 1, 3, 4, 5, 6, 9, 19, 20, 21, 27 })
            purchases.push_back(movement(QStringLiteral("Compra %1 %2").arg(month).arg(day), 100 + day,
                c.addingDays(day - 1, c.addingMonths(month, thisMonth)).addingTimeInterval(10 * 3600.0), TransactionType::expense,
                day % 2 ? oro : azul, nullptr, categories[0]));
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    struct Days {
        int statement;
        int payment;
    };
    for (const Days days : { Days { 2, 25 }, Days { 20, 10 }, Days { 5, 3 }, Days { 28, 28 }, Days { 5, 25 } }) {
        oro->statementDay = days.statement;
        oro->paymentDay = days.payment;
        ASSERT_TRUE(ctx().save());
        expectSameFigures(QStringLiteral("days %1/%2").arg(days.statement).arg(days.payment));
        if (HasFatalFailure())
            return;
        // A purchase moved across a cut-off, and one that grew.
        purchases[size_t(days.payment) % purchases.size()]->date = c.addingDays(days.statement, thisMonth);
        purchases[size_t(days.statement) % purchases.size()]->totalAmount += 7;
        ASSERT_TRUE(ctx().save());
        expectSameFigures(QStringLiteral("edited after days %1/%2").arg(days.statement).arg(days.payment));
        if (HasFatalFailure())
            return;
    }
}

// A movement's account on either side may change type: which movements a card moves to its
// payment day, and which the cash basis leaves out of the month's list, follow it.
TEST_F(MovementIndexStateTest, MovementsFollowTheTypeOfEitherAccount)
{
    const Calendar c = Calendar::current();
    FinanceAccount* spare = account(QStringLiteral("Reserva"), AccountType::debit, 100);
    for (int day = 1; day < 28; day += 4) {
        const Date when = c.addingDays(day, thisMonth).addingTimeInterval(9 * 3600.0);
        // Income and expenses that name a destination as well (kept when a transfer's type is changed).
        movement(QStringLiteral("Hacia %1").arg(day), 40 + day, when, day % 8 == 1 ? TransactionType::income : TransactionType::expense,
            debit, day % 3 ? oro : spare, categories[0]);
        movement(QStringLiteral("Desde %1").arg(day), 60 + day, when, TransactionType::expense, spare, nullptr, categories[1]);
        movement(QStringLiteral("Pago %1").arg(day), 25 + day, when, TransactionType::transfer, debit, spare);
    }
    series(QStringLiteral("Cuota"), 120, c.addingMonths(-1, thisMonth).addingTimeInterval(86400.0 * 6 + 3600), TransactionType::expense,
        RecurrenceFrequency::weekly, debit, spare);
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    struct Change {
        const char* what;
        FinanceAccount* account;
        AccountType type;
    };
    const Change changes[] = {
        { "a destination card becomes a debit account", oro, AccountType::debit },
        { "a destination account becomes a card", spare, AccountType::credit },
        { "it becomes a cashback card", spare, AccountType::cashback },
        { "and a debit account again", spare, AccountType::debit },
        { "a debit account becomes a card again", oro, AccountType::credit },
    };
    for (const Change& change : changes) {
        change.account->setType(change.type);
        if (change.type == AccountType::credit || change.type == AccountType::cashback) {
            change.account->statementDay = 12;
            change.account->paymentDay = 2;
        }
        ASSERT_TRUE(ctx().save());
        expectSameFigures(QString::fromUtf8(change.what));
        if (HasFatalFailure())
            return;
    }
}

// The days of the shown month keep their sums from one recompute to the next only while their
// entries and what the sums read stay: each change below, saved or not, is followed by the
// figures of a fresh read.
TEST_F(MovementIndexStateTest, DaysOfTheMonthKeepTheirSumsWhileWhatTheyReadStays)
{
    const Calendar c = Calendar::current();
    double rate = 17;
    engine.setCurrencyConverter([&rate](double amount, const QString& from, const QString& to) {
        return from == to ? amount : from == QStringLiteral("USD") ? amount * rate : amount / rate;
    });
    struct ConverterReset {
        FinanceManager& engine;
        ~ConverterReset() { engine.setCurrencyConverter({}); }
    } converterReset { engine };
    std::vector<FinanceTransaction*> made;
    for (int day = 0; day < 28; day += 3)
        for (FinanceAccount* a : { debit, dollars, oro })
            made.push_back(movement(QStringLiteral("Día %1 %2").arg(day).arg(a->name), 100 + day,
                c.addingDays(day, thisMonth).addingTimeInterval(15 * 3600.0), day % 9 == 0 ? TransactionType::income : TransactionType::expense,
                a, nullptr, categories[qsizetype(day % 2)]));
    FinanceTransaction* rent = series(QStringLiteral("Renta"), 900, c.addingMonths(-2, thisMonth).addingTimeInterval(86400.0 * 4 + 3600),
        TransactionType::expense, RecurrenceFrequency::weekly, debit);
    rent->category = categories[1];
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    const int keptBefore = shownMonthStates[1].keptDaySums();
    expectSameFigures(QStringLiteral("read again"));
    EXPECT_GT(shownMonthStates[1].keptDaySums(), keptBefore) << "no day kept its sums";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        { "an amount", [&] { made[4]->totalAmount += 5; } },
        { "a movement to another day", [&] { made[7]->date = c.addingDays(20, thisMonth); } },
        { "a movement into a budget", [&] { made[9]->category = categories[1]; } },
        { "an account's currency", [&] { debit->currencyCode = QStringLiteral("USD"); } },
        { "the rate, told to no one", [&] { rate = 19; } },
        { "a category named as the budgeted one", [&] { categories[0]->name = categories[1]->name; } },
        { "a budget more", [&] { budgets.append(ctx().insert(new Budget(categories[2], 700))); } },
        { "a budget's category", [&] { budgets[0]->category = categories[0]; } },
        { "an estimate's category", [&] { variables[0]->category = categories[1]; } },
        { "a series' account", [&] { rent->account = cash; } },
        { "a series' category", [&] { rent->category = nullptr; } },
        { "a series' step", [&] { rent->setRecurrenceFrequency(RecurrenceFrequency::monthly); } },
        { "a card that becomes a debit account", [&] { oro->setType(AccountType::debit); } },
        { "a day later", [&] { Clock::pin(Clock::now().addingTimeInterval(86400.0)); } },
        { "a movement removed", [&] { ctx().remove(made[10]); } },
    };
    for (const Change& change : changes) {
        change.make();
        ASSERT_TRUE(ctx().save());
        expectSameFigures(QString::fromUtf8(change.what));
        if (HasFatalFailure())
            break;
    }
}

// The month's entries besides the one-offs, read as a fresh list reads them: plans of either
// type in the categories of estimates of either type count only toward their own, and many
// entries at one instant keep the order of their movements.
TEST_F(MovementIndexStateTest, EstimatesAndTiesAmongTheMonthsPlansReadAsAFreshList)
{
    const Calendar c = Calendar::current();
    const Date sameInstant = c.addingMonths(-1, thisMonth).addingTimeInterval(86400.0 * 9 + 10 * 3600.0);
    const TransactionType types[] = { TransactionType::income, TransactionType::expense };
    for (int i = 0; i < 24; ++i) {
        auto* plan = movement(QStringLiteral("Plan %1").arg(i), 600 + 10 * i, i < 20 ? sameInstant : c.addingDays(-i, thisMonth),
            types[i % 2], i % 3 ? debit : oro, nullptr, i % 5 == 4 ? nullptr : categories[qsizetype(i % 3)]);
        plan->installments = 3 + i % 4;
    }
    // A series in an estimated category counts toward no estimate.
    series(QStringLiteral("Despensa"), 400, sameInstant, TransactionType::expense, RecurrenceFrequency::monthly, debit)->category = categories[0];
    for (int i = 0; i < 15; ++i)
        oneOff();
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    expectSameFigures(QStringLiteral("first read"));
    for (FinanceTransaction* t : all())
        if (t->installments > 1 && t->title.endsWith(QLatin1Char('3')))
            t->setType(TransactionType::income);
    oneOff();
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("a plan of the other type"));
}

TEST_F(MovementIndexStateTest, MovementsSharingAnIdAreReadAsTheyStand)
{
    oneOff();
    FinanceTransaction* a = oneOff();
    FinanceTransaction* b = oneOff();
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());
    b->id = a->id;
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("shared id"));
    b->id = QUuid::createUuid();
    b->totalAmount = b->totalAmount + 3;
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("ids apart again"));
}

// The generated backup's exact balances hold through the kept index, before and after edits.
TEST_F(MovementIndexStateTest, RestoredBalancesStayExactThroughEdits)
{
    QFile backup(testing_support::fixturePath(QStringLiteral("restore-balances/backup.json")));
    QFile balances(testing_support::fixturePath(QStringLiteral("restore-balances/expected_balances.json")));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly) && balances.open(QIODevice::ReadOnly));
    const auto expected = nlohmann::json::parse(balances.readAll().toStdString());
    QHash<QUuid, qint64> cents;
    for (const auto& a : expected.at("accounts"))
        cents.insert(QUuid::fromString(QString::fromStdString(a.at("id").get<std::string>())), a.at("balanceCents").get<qint64>());
    for (FinanceAccount* a : allAccounts())
        ctx().remove(a);
    ASSERT_TRUE(ctx().save());
    SyncPayloadStore::insertPayloadRecords(SyncPayload::decodeBackup(backup.readAll()), ctx());
    ASSERT_TRUE(ctx().save());
    state.follow(&ctx());

    const auto keptCents = [&] {
        FinanceManager::DashboardRequest request;
        request.transactions = all();
        request.accounts = allAccounts();
        request.month = thisMonth;
        request.movementState = &state;
        const DashboardCalculationResult r = engine.calculateDashboardData(request);
        QHash<QUuid, qint64> out;
        for (FinanceAccount* a : request.accounts)
            out.insert(a->id, std::llround(r.cachedAccountBalances.value(a->id) * 100));
        return out;
    };
    ASSERT_EQ(keptCents(), cents);

    // An expense 12.34 larger, moved to another account, then put back.
    FinanceTransaction* expense = nullptr;
    for (FinanceTransaction* t : all())
        if (t->type() == TransactionType::expense && t->account) {
            expense = t;
            break;
        }
    ASSERT_TRUE(expense);
    FinanceAccount* first = expense->account.get();
    FinanceAccount* second = nullptr;
    for (FinanceAccount* a : allAccounts())
        if (a != first && a->currencyCode == first->currencyCode)
            second = a;
    ASSERT_TRUE(second);
    const double amount = expense->totalAmount;
    expense->totalAmount = amount + 12.34;
    ASSERT_TRUE(ctx().save());
    QHash<QUuid, qint64> edited = cents;
    edited[first->id] -= 1234;
    EXPECT_EQ(keptCents(), edited);
    expense->account = second;
    ASSERT_TRUE(ctx().save());
    edited = cents;
    edited[first->id] += std::llround(amount * 100);
    edited[second->id] -= std::llround(amount * 100) + 1234;
    EXPECT_EQ(keptCents(), edited);
    expense->account = first;
    expense->totalAmount = amount;
    ASSERT_TRUE(ctx().save());
    EXPECT_EQ(keptCents(), cents);
    EXPECT_EQ(state.rebuilds(), 1);
}

// A state built over the movements on another thread and offered is what the context's first
// follower takes, with the changes saved between the offer and the follow: its first use reads
// nothing in full again. The offer is taken once, and only by a follower of its own context.
TEST_F(MovementIndexStateTest, AnOfferedStateIsTakenWithTheChangesSavedSince)
{
    fill(60, 6, 4);
    ASSERT_TRUE(ctx().save());
    auto built = std::make_unique<MovementIndexState>();
    const TransactionList stored = all();
    std::thread worker([&] { built->build(ctx(), stored); });
    worker.join();
    ASSERT_EQ(built->rebuilds(), 1);

    // Not taken by a follower of another context.
    MovementIndexState::offer(std::move(built), ctx());
    auto otherContainer = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("other"), dir.filePath(QStringLiteral("Other.sqlite")) });
    ASSERT_NE(otherContainer, nullptr);
    MovementIndexState elsewhere;
    elsewhere.follow(&otherContainer->mainContext());

    for (int i = 0; i < 12; ++i)
        step();
    state.follow(&ctx());
    ASSERT_EQ(state.rebuilds(), 1) << "the offered state, with its own read";
    expectSameFigures(QStringLiteral("taken"));
    EXPECT_EQ(state.rebuilds(), 1);
    EXPECT_GE(state.updates(), 1);

    // Taken once: the next follower reads in full.
    MovementIndexState second;
    second.follow(&ctx());
    FinanceManager::DashboardRequest request;
    request.transactions = all();
    request.accounts = allAccounts();
    request.month = thisMonth;
    request.movementState = &second;
    engine.calculateDashboardData(request);
    EXPECT_EQ(second.rebuilds(), 1);
}

// Edits that move a movement to other lists or months (onto a card and off it, from card to
// card, across a month or a cut-off, to another currency or kind, a card's own days, a
// confirmed occurrence moved) leave the kept figures of both bases those of a fresh read,
// without reading every movement again. A card's one-off leaves the cash basis' list: the
// entry it placed before the edit is dropped as it was, not as the movement now stands.
TEST_F(MovementIndexStateTest, AMovementMovedToOtherListsOrMonthsReadsAsAFreshRead)
{
    followFortyMovements();
    if (HasFatalFailure())
        return;
    const Calendar c = Calendar::current();
    const auto on = [&](int months, int day) { return c.addingDays(day - 1, c.addingMonths(months, thisMonth)).addingTimeInterval(11 * 3600.0); };
    FinanceTransaction* first = nullptr;
    for (FinanceTransaction* t : all())
        if (t->title == QStringLiteral("Mov 1"))
            first = t;
    ASSERT_TRUE(first);
    ASSERT_NE(first->account.get(), azul);
    FinanceTransaction* lunch = movement(QStringLiteral("Comida"), 310.5, on(0, 8), TransactionType::expense, debit);
    FinanceTransaction* fuel = movement(QStringLiteral("Gasolina"), 845, on(2, 3), TransactionType::expense, oro, nullptr, categories[1]);
    FinanceTransaction* pay = movement(QStringLiteral("Sueldo"), 1200, on(-3, 14), TransactionType::income, debit);
    FinanceTransaction* gift = movement(QStringLiteral("Regalo"), 230, on(2, 16), TransactionType::expense, debit, nullptr, categories[0]);
    FinanceTransaction* toCard = movement(QStringLiteral("Abono"), 500, on(0, 21), TransactionType::transfer, debit, azul);
    FinanceTransaction* rent = series(QStringLiteral("Renta"), 2000, on(-4, 2), TransactionType::expense, RecurrenceFrequency::monthly, cash);
    FinanceTransaction* paidRent = movement(rent->title, 2000, on(0, 3), TransactionType::expense, cash);
    paidRent->isConfirmedOccurrence = true;
    paidRent->parentTransactionID = rent->id;
    paidRent->scheduledDate = on(0, 2);
    ASSERT_TRUE(ctx().save());
    expectSameFigures(QStringLiteral("set up"));
    if (HasFatalFailure())
        return;

    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const Edit edits[] = {
        { "a one-off two months ahead onto a card", [&] { first->account = azul; } },
        { "a one-off of this month onto a card", [&] { lunch->account = azul; } },
        { "from one card to another", [&] { lunch->account = oro; } },
        { "back from a card onto a debit account", [&] { first->account = debit; } },
        { "a card purchase to another month", [&] { lunch->date = on(2, 10); } },
        { "a card purchase across its cut-off day", [&] { fuel->date = on(2, 7); } },
        { "a card purchase back to this month, onto the other card", [&] {
             fuel->date = on(0, 27);
             fuel->account = azul;
         } },
        { "an expense that names a card as its destination", [&] { gift->destinationAccount = azul; } },
        { "a transfer to a card that becomes an expense", [&] { toCard->setType(TransactionType::expense); } },
        { "a card purchase that becomes a transfer", [&] {
             lunch->setType(TransactionType::transfer);
             lunch->destinationAccount = cash;
         } },
        { "an income onto a card", [&] { pay->account = oro; } },
        { "onto an account of another currency", [&] { fuel->account = dollars; } },
        { "onto no account", [&] { fuel->account = nullptr; } },
        { "a card's cut-off and payment days", [&] {
             azul->statementDay = 3;
             azul->paymentDay = 28;
         } },
        { "a confirmed occurrence onto a card", [&] { paidRent->account = oro; } },
        { "a confirmed occurrence to another month", [&] {
             paidRent->date = on(2, 4);
             paidRent->scheduledDate = on(2, 2);
         } },
        { "a series onto a card", [&] { rent->account = azul; } },
        { "an account's currency", [&] { dollars->currencyCode = QStringLiteral("MXN"); } },
        { "a card that becomes a cashback card", [&] { oro->setType(AccountType::cashback); } },
        { "two movements that swap accounts", [&] {
             FinanceAccount* was = first->account.get();
             first->account = gift->account.get();
             gift->account = was;
             gift->date = on(-3, 25);
         } },
    };
    // Each edit is followed from a state just read in full, so that one edit's fault does not
    // hide behind another's.
    for (const Edit& edit : edits) {
        const QString what = QString::fromUtf8(edit.what);
        state.invalidate();
        for (MovementIndexState& shown : shownMonthStates)
            shown.invalidate();
        expectSameFigures(QStringLiteral("before ") + what);
        const int rebuilds = state.rebuilds();
        edit.make();
        ASSERT_TRUE(ctx().save());
        expectSameFigures(what);
        EXPECT_EQ(state.rebuilds(), rebuilds) << edit.what;
    }
}
