#include "Support/NewUserFixture.h"
#include "Views/AccountDetail/AccountDetailViewModel.h"
#include "Views/Home/Assistant/DashboardScreenContext.h"

// The account detail of a new user's first week: the figure and its heading for each month
// against the home's, a card's charges, and transfers among an account's money in and out.
namespace {

class AccountMonthFigures : public NewUserFixture {
protected:
    std::unique_ptr<AccountDetailViewModel> detail(FinanceAccount* account, Date month)
    {
        auto vm = std::make_unique<AccountDetailViewModel>(ctx());
        vm->setAccount(account);
        vm->setInitialMonth(month);
        return vm;
    }
    // The home's card figure of the account for the month, as the dashboard computes it.
    CardFinancialData homeCard(FinanceAccount* account, Date month)
    {
        FinanceManager::DashboardRequest request;
        request.transactions = ctx().fetch<FinanceTransaction>();
        request.accounts = ctx().fetch<FinanceAccount>();
        request.month = month;
        return FinanceManager::shared().calculateDashboardData(request).cachedCardData.value(account->id);
    }
    QString money(const AccountDetailViewModel& vm, double amount) const { return vm.money(amount); }
    Date endOf(Date month) const { return cal.addingMonths(1, cal.startOfMonth(month)).addingTimeInterval(-1); }
    // Every row of the list: title, instalment text, amount text, counted.
    static QList<QVariantMap> rows(const AccountDetailViewModel& vm)
    {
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
        std::optional<double> figure;
    };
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
        SCOPED_TRACE(c.account);
        auto vm = detail(c.record, c.month);
        const CardFinancialData home = homeCard(c.record, c.month);
        const bool card = c.record->type() == AccountType::credit;
        const double homeFigure = card ? home.totalDebt : home.balance;
        if (c.figure) {
            EXPECT_DOUBLE_EQ(homeFigure, *c.figure);
        }
        const QVariantMap state = vm->stateCard();
        EXPECT_EQ(state.value(QStringLiteral("heading")).toString(), QString::fromUtf8(c.heading));
        EXPECT_EQ(state.value(QStringLiteral("figureText")).toString(), money(*vm, homeFigure));
        if (card) {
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
        ASSERT_NE(found, lines.cend());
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
        double charges;
        double payments;
    };
    const QString despensa = QStringLiteral("Despensa anual");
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
            const auto match = std::find_if(c.rows.cbegin(), c.rows.cend(), [&](const auto& e) { return money(*vm, std::get<2>(e)) == text; });
            shown.emplace_back(row.value(QStringLiteral("title")).toString(), row.value(QStringLiteral("installmentText")).toString(),
                match == c.rows.cend() ? -1 : std::get<2>(*match), row.value(QStringLiteral("counted")).toBool());
        }
        auto sorted = [](auto list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        EXPECT_EQ(sorted(shown), sorted(c.rows));
        EXPECT_EQ(vm->expenseText(), money(*vm, c.charges));
        EXPECT_EQ(vm->incomeText(), money(*vm, c.payments));
        // What goes out less what comes in is what the debt moved over the month.
        const TransactionList all = ctx().fetch<FinanceTransaction>();
        const double moved = FinanceManager::shared().creditCardDebt(tarjeta, all, endOf(c.month))
            - FinanceManager::shared().creditCardDebt(tarjeta, all, endOf(cal.addingMonths(-1, c.month)));
        EXPECT_DOUBLE_EQ(vm->figures().expense - vm->figures().income, moved);
    }
}

TEST_F(AccountMonthFigures, TransfersCountAmongEachSidesMoneyInAndOut)
{
    struct Case {
        FinanceAccount* record;
        double in;
        double out;
        QStringList directions;
    };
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
    EXPECT_DOUBLE_EQ(january->figures().expense, 4000);
}

TEST_F(AccountMonthFigures, ARewardsAccountListsItsOwnMovements)
{
    auto* puntos = ctx().insert(new FinanceAccount(QStringLiteral("Puntos"), AccountType::cashback, 100));
    ctx().insert(new FinanceTransaction(QStringLiteral("Bonificación"), 30, at(2026, 12, 3), TransactionType::income, nullptr, puntos));
    ctx().insert(new FinanceTransaction(QStringLiteral("Canje"), 20, at(2026, 12, 11), TransactionType::expense, nullptr, puntos));
    ctx().insert(new FinanceTransaction(QStringLiteral("A puntos"), 5, at(2026, 12, 12), TransactionType::transfer, nullptr, banco, puntos));
    ASSERT_TRUE(ctx().save());
    auto vm = detail(puntos, thisMonth());
    QStringList titles;
    for (const QVariantMap& row : rows(*vm))
        titles << row.value(QStringLiteral("title")).toString();
    titles.sort();
    EXPECT_EQ(titles, (QStringList { QStringLiteral("A puntos"), QStringLiteral("Bonificación"), QStringLiteral("Canje") }));
    EXPECT_DOUBLE_EQ(vm->figures().income, 30 + 5);
    EXPECT_DOUBLE_EQ(vm->figures().expense, 20);
}

} // namespace
