/*
 * Checks what an account's detail screen shows for a month: its heading, balance or debt, money in
 * and out, and listed rows. Records go into the fixture's store, a view model is built for one
 * account and month, and its figures and texts are compared with hand-worked numbers and with what
 * the engine, CardDebt and FinanceBalances compute from the same records. Most tests run a table
 * of cases in a loop. A movement can be listed without being counted, so rows and totals are
 * checked separately.
 */
#include <functional>

#include "Support/NewUserFixture.h"
#include "Views/AccountDetail/AccountDetailViewModel.h"
#include "Views/Movements/DashboardScreenContext.h"

// The account detail of a new user's first week: the figure and its heading for each month
// against the home's, a card's charges, and transfers among an account's money in and out.
namespace {

// Holds no state of its own: the store, engine, calendar, pinned months and the accounts banco,
// efectivo and tarjeta come from NewUserFixture. The expected numbers below depend on the records
// that fixture creates, so changing them there changes the sums here.
class AccountMonthFigures : public NewUserFixture {
protected:
    // Builds a new view model on each call, owned by the caller, so no account or month carries
    // over from one case to the next.
    std::unique_ptr<AccountDetailViewModel> detail(FinanceAccount* account, Date month)
    {
        auto vm = std::make_unique<AccountDetailViewModel>(engine, ctx());
        vm->setAccount(account);
        vm->setInitialMonth(month);
        return vm;
    }
    // The home's card figure of the account for the month, as the dashboard computes it.
    CardFinancialData homeCard(FinanceAccount* account, Date month)
    {
        // The request takes the whole store, not just this account's records, and the account's
        // entry is then picked out by id.
        FinanceManager::DashboardRequest request;
        request.transactions = ctx().fetch<FinanceTransaction>();
        request.accounts = ctx().fetch<FinanceAccount>();
        request.month = month;
        return engine.calculateDashboardData(request).cards.data.value(account->id);
    }
    // Formats through the view model itself, so expected texts follow its own currency format. The
    // tests therefore compare amounts, not the way they are written.
    QString money(const AccountDetailViewModel& vm, double amount) const { return vm.money(amount); }
    // The last moment of the month: any date in December goes to 1 December, then 1 January, then
    // one step back into 31 December. Debt measured at this point includes the month's last day.
    Date endOf(Date month) const { return cal.addingMonths(1, cal.startOfMonth(month)).addingTimeInterval(-1); }
    // Every row of the list: title, instalment text, amount text, counted.
    static QList<QVariantMap> rows(const AccountDetailViewModel& vm)
    {
        // Flattens the days in the order the view model gives them. A day without a "singles" list
        // adds nothing, since a missing key reads as an empty list, so a renamed key would show up
        // here as missing rows.
        QList<QVariantMap> out;
        for (const QVariant& day : vm.days())
            for (const QVariant& row : day.toMap().value(QStringLiteral("singles")).toList())
                out.append(row.toMap());
        return out;
    }
};

TEST_F(AccountMonthFigures, HeadingAndFigureFollowTheMonthAsOnTheHome)
{
    const Date past = cal.startOfMonth(at(2026, 11, 10));
    struct Case {
        const char* account;
        FinanceAccount* record;
        Date month;
        const char* heading;
        // Left empty where no hand-worked number is given; the screen is then held only to the
        // home's figure.
        std::optional<double> figure;
    };
    // Banco starts at 10000, gains 2000 and loses 300, 1000 and 500, which leaves 10200. Two
    // Rentas of 4000 then bring January to 2200. Tarjeta owes the 6000 purchase less the 500
    // payment, so 5500.
    const std::vector<Case> cases {
        // Before the month's records: the balance at November's close.
        { "Banco past", banco, past, "Saldo al Cierre", 10000 },
        // Now: the unconfirmed Renta is not counted yet.
        { "Banco now", banco, thisMonth(), "Saldo Actual", 10200 },
        // January: the projection counts December's and January's Renta.
        { "Banco future", banco, nextMonth(), "Saldo Previsto", 2200 },
        { "Efectivo past", efectivo, past, "Saldo al Cierre", 1000 },
        // Kiosco waits for review and counts nowhere.
        { "Efectivo now", efectivo, thisMonth(), "Saldo Actual", 2000 },
        { "Efectivo future", efectivo, nextMonth(), "Saldo Previsto", 2000 },
        { "Tarjeta past", tarjeta, past, "Deuda al Cierre", 0 },
        // The whole purchase less the payment.
        { "Tarjeta now", tarjeta, thisMonth(), "Deuda Actual", 5500 },
        // After the statements due by then are paid: the home's figure.
        { "Tarjeta future", tarjeta, nextMonth(), "Deuda Prevista", std::nullopt },
    };
    for (const Case& c : cases) {
        // A failed EXPECT does not stop the loop, so the trace is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.account);
        auto vm = detail(c.record, c.month);
        const CardFinancialData home = homeCard(c.record, c.month);
        const bool card = c.record->type() == AccountType::credit;
        // A credit account is judged by what it owes, the others by what they hold. Both the
        // expected number and the screen are compared with this one value, which ties the two
        // screens together.
        const double homeFigure = card ? home.totalDebt : home.balance;
        if (c.figure) {
            EXPECT_DOUBLE_EQ(homeFigure, *c.figure);
        }
        const QVariantMap state = vm->stateCard();
        EXPECT_EQ(state.value(QStringLiteral("heading")).toString(), QString::fromUtf8(c.heading));
        EXPECT_EQ(state.value(QStringLiteral("figureText")).toString(), money(*vm, homeFigure));
        if (card) {
            // 50000 is the card's limit, so a debt of 5500 leaves 44500 available. The text must
            // move with the month's debt, the projected one included.
            EXPECT_EQ(state.value(QStringLiteral("availableText")).toString(), money(*vm, 50000 - homeFigure));
            EXPECT_EQ(vm->figures().debt, homeFigure);
        } else {
            EXPECT_DOUBLE_EQ(vm->figures().balance, homeFigure);
        }
    }
}

TEST_F(AccountMonthFigures, AssistantTextNamesTheMonthsFigure)
{
    struct Case {
        FinanceAccount* record;
        Date month;
        // The start of the expected line, with its bullet or indent and the colon; the amount is
        // appended when comparing.
        QString line;
    };
    const std::vector<Case> cases {
        { banco, thisMonth(), QStringLiteral("• Saldo actual en cuenta: ") },
        { banco, nextMonth(), QStringLiteral("• Saldo previsto en cuenta: ") },
        { banco, cal.startOfMonth(at(2026, 11, 1)), QStringLiteral("• Saldo al cierre en cuenta: ") },
        { tarjeta, thisMonth(), QStringLiteral("  - Deuda actual: ") },
        { tarjeta, nextMonth(), QStringLiteral("  - Deuda prevista: ") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        auto vm = detail(c.record, c.month);
        const AccountDetail::MonthFigures& f = vm->figures();
        const double figure = c.record->type() == AccountType::credit ? f.debt : f.balance;
        const QStringList lines = vm->contextText().split(QLatin1Char('\n'));
        const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(c.line); });
        // Must stop the test here: the next check reads through the iterator, which is not valid
        // to read when no line matched.
        ASSERT_NE(found, lines.cend());
        // The whole line is compared, so nothing may follow the amount. The amount is written by
        // the dashboard's context formatter, not by the view model's money().
        EXPECT_EQ(*found, c.line + DashboardScreenContext::amountText(figure, QStringLiteral("MXN")));
    }
}

TEST_F(AccountMonthFigures, CardListsItsChargesAndTheirInstalments)
{
    struct Case {
        const char* name;
        Date month;
        // The rows expected: title, instalment text, amount, counted.
        std::vector<std::tuple<QString, QString, double, bool>> rows;
        // Totals of the month. A purchase in instalments counts once, whole, in the month it is
        // made; its instalment rows are listed with counted false, as adding December's 500 to the
        // 6000 would count part of the purchase twice.
        double charges;
        double payments;
    };
    const QString despensa = QStringLiteral("Despensa anual");
    // 6000 in 6 instalments is 1000 each. The 500 payment leaves 500 of the first to show in
    // December, while January shows the second at its full 1000.
    const std::vector<Case> cases {
        { "December", thisMonth(),
            // The payment already settles half of the first instalment.
            { { QStringLiteral("Pago Tarjeta Oro"), QString(), 500, true }, { despensa, QStringLiteral("Cuota 1/6"), 500, false },
                { despensa, QStringLiteral("En 6 cuotas"), 6000, true } },
            6000, 500 },
        // January's statement bills the second instalment; nothing new is charged.
        { "January", nextMonth(), { { despensa, QStringLiteral("Cuota 2/6"), 1000, false } }, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto vm = detail(tarjeta, c.month);
        std::vector<std::tuple<QString, QString, double, bool>> shown;
        for (const QVariantMap& row : rows(*vm)) {
            const QString text = row.value(QStringLiteral("amountText")).toString();
            // A row carries its amount only as text, so the number is recovered by finding an
            // expected row that formats to the same text. December has two rows of 500, and either
            // gives the same number. An amount nobody expects becomes -1, which makes the
            // comparison below fail.
            const auto match = std::find_if(c.rows.cbegin(), c.rows.cend(), [&](const auto& e) { return money(*vm, std::get<2>(e)) == text; });
            shown.emplace_back(row.value(QStringLiteral("title")).toString(), row.value(QStringLiteral("installmentText")).toString(),
                match == c.rows.cend() ? -1 : std::get<2>(*match), row.value(QStringLiteral("counted")).toBool());
        }
        // Takes the list by value, so the const expected rows can be sorted as a copy. Sorting
        // both sides leaves the order of rows unchecked but still catches a missing, extra or
        // repeated row.
        auto sorted = [](auto list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        EXPECT_EQ(sorted(shown), sorted(c.rows));
        EXPECT_EQ(vm->expenseText(), money(*vm, c.charges));
        EXPECT_EQ(vm->incomeText(), money(*vm, c.payments));
        // What goes out less what comes in is what the debt moved over the month.
        const TransactionList all = ctx().fetch<FinanceTransaction>();
        // Debt at the month's end less debt at the previous month's end. December goes from 0 to
        // 5500, matching 6000 charged less 500 paid; January moves by 0, because an instalment
        // falling due adds no new debt.
        const double moved = CardDebt::creditCardDebt(tarjeta, all, endOf(c.month))
            - CardDebt::creditCardDebt(tarjeta, all, endOf(cal.addingMonths(-1, c.month)));
        EXPECT_DOUBLE_EQ(vm->figures().expense - vm->figures().income, moved);
    }
}

TEST_F(AccountMonthFigures, TransfersCountAmongEachSidesMoneyInAndOut)
{
    struct Case {
        FinanceAccount* record;
        double in;
        double out;
        // Written in alphabetical order, because the directions found are sorted before comparing.
        QStringList directions;
    };
    // One transfer shows on both sides: the 1000 Retiro is money out of Banco and into Efectivo,
    // and the 500 payment leaves Banco and enters Tarjeta. Banco's 2000 in less 1800 out is the
    // 200 its balance rises by in December.
    const std::vector<Case> cases {
        // Sueldo in; Súper, Retiro and the card payment out. The Renta due today waits for
        // confirmation: listed, not yet money out.
        { banco, 2000, 300 + 1000 + 500, { QStringLiteral("Hacia Efectivo"), QStringLiteral("Hacia Tarjeta Oro") } },
        { efectivo, 1000, 0, { QStringLiteral("Desde Banco Nómina") } },
        { tarjeta, 500, 6000, { QStringLiteral("Desde Banco Nómina") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record->name.toStdString());
        auto vm = detail(c.record, thisMonth());
        EXPECT_DOUBLE_EQ(vm->figures().income, c.in);
        EXPECT_DOUBLE_EQ(vm->figures().expense, c.out);
        EXPECT_EQ(vm->incomeText(), money(*vm, c.in));
        EXPECT_EQ(vm->expenseText(), money(*vm, c.out));
        EXPECT_EQ(vm->incomeTitle(), QStringLiteral("Entradas de dinero"));
        EXPECT_EQ(vm->expenseTitle(), QStringLiteral("Salidas de dinero"));
        QStringList directions;
        // Only transfers are expected to carry a direction; rows with an empty one, such as Sueldo
        // or Súper, are skipped.
        for (const QVariantMap& row : rows(*vm))
            if (const QString d = row.value(QStringLiteral("directionText")).toString(); !d.isEmpty())
                directions << d;
        directions.sort();
        EXPECT_EQ(directions, c.directions);
    }
    // A later month counts what is expected, and says so: January's Renta.
    auto january = detail(banco, nextMonth());
    EXPECT_EQ(january->expenseTitle(), QStringLiteral("Salidas previstas"));
    EXPECT_EQ(january->incomeTitle(), QStringLiteral("Entradas previstas"));
    // One Renta only. December's unconfirmed Renta lowers January's projected balance but is not
    // part of January's money out.
    EXPECT_DOUBLE_EQ(january->figures().expense, 4000);
}

// Each kind of movement of an account of its own: listed in the month, and counted in the
// money in and out once it has moved (dated up to today, nothing waiting for confirmation).
// The breakdown lists what the figure counts, and what came in less what went out is what the
// balance moved over the month.
TEST_F(AccountMonthFigures, EachKindOfMovementCountsOnceItHasMoved)
{
    struct Case {
        const char* name;
        // Adds the case's movements to a fresh debit account of 5,000.
        std::function<void(FinanceAccount*)> add;
        double in;
        double out;
        // Rows expected in the month, counted or not; a movement still waiting gives one row with
        // 0 in and 0 out.
        int listed;
    };
    // Inserts without saving; the loop saves once the case has added everything. The case lambdas
    // capture this helper by reference, so they may only run while the test body is alive.
    const auto movement = [this](FinanceTransaction::Params p) { return ctx().insert(new FinanceTransaction(p)); };
    // The flag picks how the occurrence gets confirmed: left unset it stays waiting here, with
    // true the case confirms it by hand, and with false processAutoConfirmations does.
    const auto rent = [&](FinanceAccount* a, std::optional<bool> manual) {
        return movement({ .title = QStringLiteral("Gimnasio"), .totalAmount = 950, .date = at(2026, 12, 5), .type = TransactionType::expense,
            .account = a, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = manual });
    };
    const std::vector<Case> cases {
        { "one-off expense", [&](FinanceAccount* a) { movement({ .title = QStringLiteral("Súper"), .totalAmount = 300, .date = at(2026, 12, 10),
                                  .type = TransactionType::expense, .account = a }); },
            0, 300, 1 },
        { "one-off expense later this month", [&](FinanceAccount* a) { movement({ .title = QStringLiteral("Cena"), .totalAmount = 300,
                                                   .date = at(2026, 12, 28), .type = TransactionType::expense, .account = a }); },
            0, 0, 1 },
        { "fixed expense not confirmed yet", [&](FinanceAccount* a) { rent(a, std::nullopt); }, 0, 0, 1 },
        { "fixed expense confirmed",
            [&](FinanceAccount* a) { engine.automation().confirmOccurrence(rent(a, true), at(2026, 12, 5), at(2026, 12, 6), std::nullopt, ctx()); }, 0,
            950, 1 },
        { "fixed expense confirming itself",
            [&](FinanceAccount* a) {
                rent(a, false);
                // Inside a lambda a failed ASSERT leaves only the lambda, so the loop would still
                // go on to its own save and checks.
                ASSERT_TRUE(ctx().save());
                engine.automation().processAutoConfirmations(ctx().fetch<FinanceTransaction>(), ctx());
            },
            0, 950, 1 },
        { "instalments, the first confirmed",
            [&](FinanceAccount* a) {
                // The plan starts on 8 November, so December's occurrence is number 2 of 3 and
                // counts 3000 / 3 = 1000. On a debit account each instalment counts when
                // confirmed, unlike a card, where the whole purchase counts at once.
                FinanceTransaction* plan = movement({ .title = QStringLiteral("Muebles"), .totalAmount = 3000, .date = at(2026, 11, 8),
                    .type = TransactionType::expense, .account = a, .installments = 3 });
                engine.automation().confirmOccurrence(plan, at(2026, 12, 8), at(2026, 12, 8), InstallmentInfo { 2, 3 }, ctx());
            },
            0, 1000, 1 },
        { "instalment waiting", [&](FinanceAccount* a) { movement({ .title = QStringLiteral("Muebles"), .totalAmount = 3000,
                                     .date = at(2026, 11, 8), .type = TransactionType::expense, .account = a, .installments = 3 }); },
            0, 0, 1 },
        { "transfer out", [&](FinanceAccount* a) { movement({ .title = QStringLiteral("Retiro"), .totalAmount = 700, .date = at(2026, 12, 12),
                               .type = TransactionType::transfer, .account = a, .destinationAccount = efectivo }); },
            0, 700, 1 },
        { "transfer in", [&](FinanceAccount* a) { movement({ .title = QStringLiteral("Ahorro"), .totalAmount = 400, .date = at(2026, 12, 12),
                              .type = TransactionType::transfer, .account = banco, .destinationAccount = a }); },
            400, 0, 1 },
        { "card payment", [&](FinanceAccount* a) { engine.automation().recordCardPayment(tarjeta, 250, at(2026, 12, 14), a, ctx()); }, 0, 250, 1 },
        { "income, and a fixed income not confirmed yet",
            [&](FinanceAccount* a) {
                movement({ .title = QStringLiteral("Venta"), .totalAmount = 800, .date = at(2026, 12, 3), .type = TransactionType::income, .account = a });
                // Listed beside the sale but still waiting, so two rows appear while money in
                // stays at 800 rather than 2300.
                movement({ .title = QStringLiteral("Quincena"), .totalAmount = 1500, .date = at(2026, 12, 15), .type = TransactionType::income,
                    .account = a, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly });
            },
            800, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own account, because the store keeps the records of earlier cases.
        // Transfers and card payments also touch the fixture's accounts, which is why only the new
        // one is checked.
        auto* ahorro = ctx().insert(new FinanceAccount(QString::fromUtf8(c.name), AccountType::debit, 5000));
        c.add(ahorro);
        ASSERT_TRUE(ctx().save());
        auto vm = detail(ahorro, thisMonth());
        const AccountDetail::MonthFigures& f = vm->figures();
        EXPECT_EQ(rows(*vm).size(), c.listed);
        EXPECT_DOUBLE_EQ(f.income, c.in);
        EXPECT_DOUBLE_EQ(f.expense, c.out);
        EXPECT_EQ(vm->expenseText(), money(*vm, c.out));
        EXPECT_EQ(vm->expenseTitle(), QStringLiteral("Salidas de dinero"));
        // The type names a side of the account here, not the kind of record: the 700 transfer out
        // must be found under expense and the 400 transfer in under income.
        for (const TransactionType side : { TransactionType::income, TransactionType::expense }) {
            double listed = 0;
            for (const VirtualTransaction& v : AccountDetail::countedOccurrences(f, ahorro->id, side))
                listed += v.amount;
            EXPECT_DOUBLE_EQ(listed, side == TransactionType::income ? c.in : c.out);
        }
        // The previous month's closing balance serves as this month's opening one. Only one
        // account is passed in, so the first entry is its own.
        const double opening = FinanceBalances::accountMonthFigures({ ahorro }, ctx().fetch<FinanceTransaction>(), cal.addingMonths(-1, thisMonth()))
                                   .constFirst()
                                   .balance;
        // With 300 spent, the balance goes from 5000 to 4700, and 0 - 300 gives the same -300. A
        // movement counted in the totals but not in the balance, or the reverse, fails here.
        EXPECT_DOUBLE_EQ(f.balance - opening, c.in - c.out);
    }
}

TEST_F(AccountMonthFigures, ARewardsAccountListsItsOwnMovements)
{
    auto* puntos = ctx().insert(new FinanceAccount(QStringLiteral("Puntos"), AccountType::cashback, 100));
    ctx().insert(new FinanceTransaction(QStringLiteral("Bonificación"), 30, at(2026, 12, 3), TransactionType::income, nullptr, puntos));
    ctx().insert(new FinanceTransaction(QStringLiteral("Canje"), 20, at(2026, 12, 11), TransactionType::expense, nullptr, puntos));
    // Puntos is the destination, so the 5 is money in for it, giving 35 with the 30 of
    // Bonificación.
    ctx().insert(new FinanceTransaction(QStringLiteral("A puntos"), 5, at(2026, 12, 12), TransactionType::transfer, nullptr, banco, puntos));
    ASSERT_TRUE(ctx().save());
    auto vm = detail(puntos, thisMonth());
    QStringList titles;
    for (const QVariantMap& row : rows(*vm))
        titles << row.value(QStringLiteral("title")).toString();
    // Sorted so that the check does not depend on the order of days in the list.
    titles.sort();
    EXPECT_EQ(titles, (QStringList { QStringLiteral("A puntos"), QStringLiteral("Bonificación"), QStringLiteral("Canje") }));
    EXPECT_DOUBLE_EQ(vm->figures().income, 30 + 5);
    EXPECT_DOUBLE_EQ(vm->figures().expense, 20);
}

} // namespace
