/*
 * Drives the movements breakdown sheet's view model against a stored set of movements and checks
 * what it lists, counts, colours and opens. The fixture saves categories and movements, inputs()
 * turns them into occurrences plus engine-style entries, and a test then changes a field or two
 * before building a sheet from them. Text set through setSearchText() decides the visible rows,
 * the count pill, the remaining budgets and the empty state. Row looks are checked through the
 * static rowLook(), which needs no sheet. The last test loads the QML view over the same model and
 * repeats the search and the opening of a row on screen.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Views/Home/Breakdowns/DashboardMovementsBreakdownSheetViewModel.h"
#include "Views/Movements/DashboardDerivedFixture.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using Sheet = DashboardMovementsBreakdownSheetViewModel;

// The breakdown sheet over a real store: movements with and without category and account,
// a variable item's forecast, statement-payment estimates and budget entries.
class MovementsBreakdownSheetTest : public FinanceDashboardFixture {
protected:
    // The base set-up must run first, because the movements below use its debit and cash accounts
    // and its context. Spanish is chosen since the expected labels, such as "5 movimientos" and
    // "Pendiente", are written in it.
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        // Counts haptics only in tests that pass dashboardServices to their sheet with
        // setServices(); in the others the counter stays at 0.
        dashboardServices.lightImpact = [this] { ++haptics; };
        treats = add(new TransactionCategory(QStringLiteral("Antojos"), TransactionType::expense, QStringLiteral("#FF2D55"), QStringLiteral("☕")));
        health = add(new TransactionCategory(QStringLiteral("Salud"), TransactionType::expense, QStringLiteral("#30D158"), QStringLiteral("heart.fill")));
        coffee = add(new FinanceTransaction(QStringLiteral("Café Starbucks"), 12.5, at(2026, 6, 10), TransactionType::expense, treats, debit));
        tip = add(new FinanceTransaction(QStringLiteral("Mi café"), 3, at(2026, 6, 9), TransactionType::expense, nullptr, cash));
        big = add(new FinanceTransaction(QStringLiteral("Laptop"), 1234, at(2026, 6, 8), TransactionType::expense, nullptr, nullptr));
        gym = add(new VariableRecurringExpense(QStringLiteral("Gimnasio"), 400, TransactionType::expense, health, nullptr));
        ASSERT_TRUE(context().save());
    }
    // The masking hook is set through a static call and would outlive the test, so it is cleared
    // here and not at the end of a test body. GoogleTest runs TearDown() even after a failed
    // ASSERT stops the body.
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // Wraps a stored movement on its own date, so the item keeps its record and can be opened or
    // edited. The pending flag is what turns the row's tag from "Confirmado" into "Pendiente".
    VirtualTransaction occurrence(FinanceTransaction* record, bool pending = false)
    {
        return VirtualTransaction(record, record->date, std::nullopt, pending);
    }
    // An entry the engine builds, with no stored movement behind it.
    VirtualTransaction entry(const QString& id, const QString& title, double amount = 10)
    {
        // Built from big only to have a movement to start from, so it works only after SetUp().
        // Clearing the pointer afterwards is what makes the row count as having no record; type,
        // id, title and amount are then overwritten so that big's values don't show through.
        VirtualTransaction item(big, Date::now(), std::nullopt);
        item.originalTransaction = nullptr;
        item.type = TransactionType::expense;
        item.id = id;
        item.title = title;
        item.amount = amount;
        return item;
    }
    // The order of the items matters, because tests address them by index: 0 is coffee, 1 is tip
    // (pending), 2 is big, 3 is the gym forecast. The four entries after them probe the rule that
    // hides budget entries: one by its id, two by their title, and a last one that must stay.
    Sheet::Inputs inputs(DashboardBreakdownType type = DashboardBreakdownType::expense)
    {
        Sheet::Inputs in;
        in.type = type;
        in.basis = AccountingBasis::accrual;
        in.periodTitle = QStringLiteral("Junio 2026");
        // The sum of the three movements and the forecast: 12.5 + 3 + 1234 + 400 = 1649.5. The
        // engine-style entries of 10 are left out, and the sheet shows this figure as given.
        in.totalAmount = 1649.5;
        in.baseCurrencyCode = QStringLiteral("MXN");
        in.items = { occurrence(coffee), occurrence(tip, true), occurrence(big), VirtualTransaction(gym, 400, at(2026, 6, 20)),
            entry(QStringLiteral("budget-1"), QStringLiteral("Comida")), entry(QStringLiteral("x"), QStringLiteral("Presupuesto: Comida")),
            entry(QStringLiteral("y"), QStringLiteral("PRESUPUESTO comida")), entry(QStringLiteral("z"), QStringLiteral("Presupuestos extra")) };
        // A forecast titled apart from its variable item's name and category.
        in.items[3].title = QStringLiteral("Cuota mensual");
        return in;
    }
    // Derives the unspent part as limit minus spent, so 500 with 120 spent gives 380. Spending
    // above the limit would give a negative figure, as nothing is clamped here.
    BudgetUnspentItem budget(TransactionCategory* category, double limit, double spent)
    {
        return { QStringLiteral("budget-") + category->id.toString(QUuid::WithoutBraces), category, limit, spent, limit - spent };
    }

    int haptics = 0;
    // Raw pointers to the objects that add() returns in SetUp(); this class never deletes them.
    TransactionCategory* treats = nullptr;
    TransactionCategory* health = nullptr;
    FinanceTransaction* coffee = nullptr;
    FinanceTransaction* tip = nullptr;
    FinanceTransaction* big = nullptr;
    VariableRecurringExpense* gym = nullptr;
};

// Of the eight inputs five remain. "budget-1" is dropped for its id although its title is plain,
// and the two titles with the word "presupuesto" are dropped whatever their case. "Presupuestos
// extra" stays, so a title that merely begins with the same letters is not enough.
TEST_F(MovementsBreakdownSheetTest, BudgetEntriesNeverListAndTheSearchReadsEachField)
{
    Sheet sheet(context(), inputs());
    const QString gymForecast = QStringLiteral("Cuota mensual");
    const QStringList base { "Café Starbucks", "Mi café", "Laptop", gymForecast, "Presupuestos extra" };
    EXPECT_EQ(titles(sheet.filteredItems()), base);

    // An occurrence that is not a forecast is never looked up among the variable items.
    Sheet::Inputs in = inputs();
    // Gives tip, a stored movement, the id of the gym's variable item. If the search followed that
    // id without first checking for a forecast, "gimnasio" would also find "Mi café".
    in.items[1].variableExpenseID = gym->id;
    Sheet notForecast(context(), in);

    // Queries are matched as substrings of title, category, account and amount. A query of blanks
    // alone lists everything, but otherwise spaces count: " café" finds only "Mi café", where a
    // space precedes the word, and "café " only "Café Starbucks". Amounts are matched in their
    // plain two-decimal form, so "12.5" finds 12.50 while "1,234" finds nothing, as there is no
    // grouping separator. The forecast is found by its variable item's name and category, neither
    // of which appears in its title.
    const QList<std::pair<QString, QStringList>> cases {
        { "", base },
        { "   ", base },
        { "café", { "Café Starbucks", "Mi café" } },
        { "CAFÉ", { "Café Starbucks", "Mi café" } },
        { " café", { "Mi café" } },
        { "café ", { "Café Starbucks" } },
        // Case and accents (precomposed or not) count for nothing, as in every name search.
        { "cafe", { "Café Starbucks", "Mi café" } },
        { "CAFE", { "Café Starbucks", "Mi café" } },
        { "Cafe\u0301", { "Café Starbucks", "Mi café" } },
        { " cafe", { "Mi café" } },
        { "cafe starbucks", { "Café Starbucks" } },
        { "debito", { "Café Starbucks" } },
        { "cafes", {} },
        { "antojos", { "Café Starbucks" } },
        { "débito", { "Café Starbucks" } },
        { "efectivo", { "Mi café" } },
        { "gimnasio", { gymForecast } },
        { "salud", { gymForecast } },
        { "12.5", { "Café Starbucks" } },
        { "12.50", { "Café Starbucks" } },
        { "1234.00", { "Laptop" } },
        { "1,234", {} },
        { "presupuesto", { "Presupuestos extra" } },
    };
    for (const auto& [query, expected] : cases) {
        sheet.setSearchText(query);
        EXPECT_EQ(titles(sheet.filteredItems()), expected) << query.toStdString();
        notForecast.setSearchText(query);
        if (query == QLatin1String("gimnasio")) {
            EXPECT_EQ(titles(notForecast.filteredItems()), QStringList { gymForecast });
        }
    }
    // The searchable form has two decimals, no currency and no grouping. The last case shows that
    // rounding keeps the sign: -0.005 becomes -0.01.
    EXPECT_EQ(Sheet::searchableAmount(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(Sheet::searchableAmount(1234), QStringLiteral("1234.00"));
    EXPECT_EQ(Sheet::searchableAmount(-0.005), QStringLiteral("-0.01"));
}

// The search result is kept between reads: asking for the count, the rows or the empty state must
// not filter again. searchRuns() makes this visible, since a repeated search would give the same
// rows and go unnoticed.
TEST_F(MovementsBreakdownSheetTest, CountPillFollowsTheSearchAndIsComputedOncePerChange)
{
    Sheet sheet(context(), inputs());
    EXPECT_EQ(sheet.countText(), QStringLiteral("5 movimientos"));
    // Taken after the first countText(), so a run needed for that first read is already included
    // and later differences come from the search text alone.
    const int runs = sheet.searchRuns();
    (void)sheet.movementRows();
    (void)sheet.showsEmptyState();
    EXPECT_EQ(sheet.searchRuns(), runs);
    sheet.setSearchText(QStringLiteral("laptop"));
    EXPECT_EQ(sheet.countText(), QStringLiteral("1 movimiento"));
    EXPECT_EQ(sheet.searchRuns(), runs + 1);
    sheet.setSearchText(QStringLiteral("nada"));
    EXPECT_EQ(sheet.countText(), QStringLiteral("0 movimientos"));
    // A store change runs the search again (a renamed category now matches).
    treats->name = QStringLiteral("Nada especial");
    // The query is still "nada", which found nothing a moment ago. After the save and settle()
    // coffee matches through its category's new name, so the kept result must be dropped on a
    // store change as well as on new text.
    ASSERT_TRUE(context().save());
    settle();
    EXPECT_EQ(titles(sheet.filteredItems()), QStringList { "Café Starbucks" });
}

TEST_F(MovementsBreakdownSheetTest, RemainingBudgetsShowOnlyForCommitmentExpensesOfAllAccounts)
{
    Sheet::Inputs in = inputs();
    // With no movements left, the empty state depends on the budgets alone, which lets the checks
    // below tie the two together.
    in.items.clear();
    in.budgetItems = { budget(treats, 500, 120), budget(health, 300, 0), budget(food, 200, 50) };

    EXPECT_EQ(Sheet(context(), in).visibleBudgetItems().size(), 3);
    EXPECT_TRUE(Sheet(context(), in).showsEmptyState() == false);
    Sheet::Inputs income = in;
    income.type = DashboardBreakdownType::income;
    EXPECT_TRUE(Sheet(context(), income).visibleBudgetItems().isEmpty());
    Sheet::Inputs cashBasis = in;
    cashBasis.basis = AccountingBasis::cash;
    EXPECT_TRUE(Sheet(context(), cashBasis).visibleBudgetItems().isEmpty());
    // Setting an account name makes this a sheet for one account. The budgets disappear, the
    // account line shows, and because there are no movements either, the empty state takes over.
    Sheet::Inputs oneAccount = in;
    oneAccount.accountName = QString();
    Sheet accountSheet(context(), oneAccount);
    EXPECT_TRUE(accountSheet.visibleBudgetItems().isEmpty());
    EXPECT_TRUE(accountSheet.showsAccountLine());
    EXPECT_TRUE(accountSheet.showsEmptyState());

    Sheet sheet(context(), in);
    // The remaining amounts are added up, not the limits: 500 - 120, 300 - 0 and 200 - 50 make
    // 830. Once a search narrows the list, the total covers only the budgets still visible.
    EXPECT_EQ(sheet.budgetTotalText(), Currency::format(380 + 300 + 150, QStringLiteral("MXN")));
    for (const char* query : { "SALÚD", "salu\u0301d" }) {
        sheet.setSearchText(QString::fromUtf8(query));
        ASSERT_EQ(sheet.visibleBudgetItems().size(), 1) << query;
        EXPECT_EQ(sheet.visibleBudgetItems()[0].category, health) << query;
    }
    // The budget search trims the query, unlike the movement search, where a leading or trailing
    // space has to match. Here "  SAL  " still finds "Salud".
    sheet.setSearchText(QStringLiteral("  SAL  "));
    ASSERT_EQ(sheet.visibleBudgetItems().size(), 1);
    EXPECT_EQ(sheet.visibleBudgetItems()[0].category, health);
    EXPECT_EQ(sheet.budgetTotalText(), Currency::format(300, QStringLiteral("MXN")));
    EXPECT_FALSE(sheet.showsEmptyState());
    const QVariantMap row = sheet.budgetRows()[0].toMap();
    EXPECT_EQ(row.value(QStringLiteral("spentLine")).toString(),
        QStringLiteral("Gastado %1 de %2").arg(Currency::format(0, QStringLiteral("MXN")), Currency::format(300, QStringLiteral("MXN"))));

    // The engine's list: first budget of a name wins, zero limits and forecasts are left out.
    auto* twin = add(new TransactionCategory(QStringLiteral(" antojos "), TransactionType::expense));
    auto* zero = add(new TransactionCategory(QStringLiteral("Cero"), TransactionType::expense));
    QList<Budget*> budgets { add(new Budget(treats, 500)), add(new Budget(twin, 900)), add(new Budget(zero, 0)), add(new Budget(health, 1000)) };
    ASSERT_TRUE(context().save());
    // The forecast of 400 belongs to the health category, whose budget must still come out with
    // its full 1000 unspent: only the real movement reduces a budget.
    const QList<VirtualTransaction> spent { occurrence(coffee), VirtualTransaction(gym, 400, at(2026, 6, 20)) };
    const QList<BudgetUnspentItem> items = engine.summaries().calculateUnspentBudgets(budgets, spent, Date::now(), false);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].category, treats);
    EXPECT_DOUBLE_EQ(items[0].unspent, 487.5);
    EXPECT_EQ(items[1].category, health);
    EXPECT_DOUBLE_EQ(items[1].unspent, 1000);
}

// Checks the order of fallbacks for a row's look. The category's icon and colour come first, then
// the account's colour, and last a default icon and a default colour.
TEST_F(MovementsBreakdownSheetTest, RowIconAccentAndTagChains)
{
    auto* card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
    card->colorHex = QStringLiteral("#123456");
    auto* noCategory = add(new VariableRecurringExpense(QStringLiteral("Bono"), 100, TransactionType::income, nullptr, nullptr));
    auto* withAccount = add(new VariableRecurringExpense(QStringLiteral("Luz"), 100, TransactionType::expense, nullptr, card));
    auto* accountOnly = add(new FinanceTransaction(QStringLiteral("Super"), 50, at(2026, 6, 5), TransactionType::expense, nullptr, card));
    ASSERT_TRUE(context().save());
    // Fetched after the save so that the list holds the gym, "Bono" and "Luz"; rowLook() resolves
    // a forecast's id against this list.
    const QList<VariableRecurringExpense*> variables = context().fetch<VariableRecurringExpense>();

    VirtualTransaction statement = entry(QStringLiteral("consolidado-oro"), QStringLiteral("Pago Oro"));
    VirtualTransaction forecast(gym, 400, Date::now());
    // Marked as pending on purpose: the expected tag is still "Previsión variable", so being a
    // forecast outranks being pending.
    forecast.isPendingConfirmation = true;
    VirtualTransaction lostForecast = forecast;
    // A fresh id matches no variable item, as when the item is gone. The row must then use the
    // defaults instead of the gym's heart and green.
    lostForecast.variableExpenseID = QUuid::createUuid();
    VirtualTransaction incomeForecast(noCategory, 100, Date::now());
    VirtualTransaction accountForecast(withAccount, 100, Date::now());
    // A statement id on an item that has a stored movement: the tag becomes "Pago estimado", but
    // the icon, the colour and the record still come from coffee.
    VirtualTransaction categorisedStatement = occurrence(coffee);
    categorisedStatement.id = QStringLiteral("consolidado-x");

    struct Case {
        VirtualTransaction item;
        DashboardBreakdownType sheet;
        QString icon, accent, tag, tagColor;
        bool ring, record;
    };
    const auto E = DashboardBreakdownType::expense;
    const auto I = DashboardBreakdownType::income;
    // The defaults come from two sources. For big on the income sheet the icon is the downward
    // arrow, after the movement's own type, while the accent is the green of the income sheet. The
    // dashed ring marks forecasts only; a pending movement shares their orange tag colour but has
    // no ring.
    const QList<Case> cases {
        { statement, E, "creditcard.fill", "#BF5AF2", "Pago estimado", "#AF52DE", false, false },
        { forecast, E, "heart.fill", "#30D158", "Previsión variable", "#FF9500", true, false },
        { lostForecast, E, "chart.line.uptrend.xyaxis", "#FF453A", "Previsión variable", "#FF9500", true, false },
        { incomeForecast, I, "arrow.up.circle.fill", "#34C759", "Previsión variable", "#FF9500", true, false },
        { accountForecast, E, "chart.line.uptrend.xyaxis", "#123456", "Previsión variable", "#FF9500", true, false },
        { occurrence(tip, true), E, "arrow.down.circle.fill", cash->colorHex, "Pendiente", "#FF9500", false, true },
        { occurrence(coffee, true), E, "☕", "#FF2D55", "Pendiente", "#FF9500", false, true },
        { occurrence(accountOnly), E, "arrow.down.circle.fill", "#123456", "Confirmado", "", false, true },
        { occurrence(big), I, "arrow.down.circle.fill", "#34C759", "Confirmado", "", false, true },
        { categorisedStatement, E, "☕", "#FF2D55", "Pago estimado", "#AF52DE", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.title.toStdString());
        const Sheet::RowLook look = Sheet::rowLook(c.item, c.sheet, variables);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.accentHex, c.accent);
        EXPECT_EQ(look.tagText, c.tag);
        EXPECT_EQ(look.tagColor, c.tagColor);
        EXPECT_EQ(look.dashedRing, c.ring);
        EXPECT_EQ(look.hasRecord, c.record);
    }
    const QString date = Sheet::formatDate(at(2026, 6, 10));
    // The day is followed by one space, so index 3 is the first letter of the month, which must be
    // a capital.
    EXPECT_TRUE(date.startsWith(QStringLiteral("10 "))) << date.toStdString();
    EXPECT_TRUE(date.at(3).isUpper()) << date.toStdString();
}

TEST_F(MovementsBreakdownSheetTest, RowsUseTheirMovementsCurrencyAndOpenDetailOrEditorAfterAHaptic)
{
    // Coffee is paid from debit and so must show in USD. Big has no account and falls back to the
    // base currency, MXN, as does the sheet's total.
    debit->currencyCode = QStringLiteral("USD");
    ASSERT_TRUE(context().save());
    Sheet sheet(context(), inputs());
    sheet.setServices(dashboardServices);
    ServicesLookup::hand(sheet, settings);
    const QVariantList rows = sheet.movementRows();
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("amountText")).toString(), Currency::format(12.5, QStringLiteral("USD")));
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("amountText")).toString(), Currency::format(1234, QStringLiteral("MXN")));
    EXPECT_EQ(sheet.totalText(), Currency::format(1649.5, QStringLiteral("MXN")));

    sheet.openDetail(3); // the forecast: no record, nothing happens
    EXPECT_EQ(haptics, 0);
    EXPECT_EQ(sheet.detailModel(), nullptr);
    sheet.openDetail(0);
    EXPECT_EQ(haptics, 1);
    ASSERT_NE(sheet.detailModel(), nullptr);
    sheet.closeDetail();
    EXPECT_EQ(sheet.detailModel(), nullptr);
    // Row 1 is tip, whose title is checked below. The count rises to 2 because opening the editor
    // gives a haptic of its own.
    sheet.editRow(1);
    EXPECT_EQ(haptics, 2);
    ASSERT_NE(sheet.editorModel(), nullptr);
    EXPECT_EQ(sheet.editorModel()->property("isEditing").toBool() || sheet.editorModel()->property("title").toString() == tip->title, true);
    sheet.closeEditor();

    // Set after the sheet was built, so the amount text has to be made when the rows are read.
    // Masking covers only what is shown: the search for "12.5" must still find coffee by its real
    // amount.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(sheet.movementRows()[0].toMap().value(QStringLiteral("amountText")).toString(), Currency::mask);
    sheet.setSearchText(QStringLiteral("12.5"));
    EXPECT_EQ(sheet.filteredItems().size(), 1);
}

TEST_F(MovementsBreakdownSheetTest, SheetLoadsWithRowsBudgetsAndTheEmptyState)
{
    Sheet::Inputs in = inputs();
    in.budgetItems = { budget(treats, 500, 120) };
    Sheet sheet(context(), in);
    sheet.setServices(dashboardServices);
    // The movement's detail it opens reads the theme colour.
    ServicesLookup::hand(sheet, settings);
    auto loaded = testing_support::loadQml(QStringLiteral("Home/DashboardMovementsBreakdownSheetView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&sheet) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("movements-breakdown")));
    // Rows are numbered from 0, so this is the fifth and last of the listed movements; finding it
    // shows that the whole list was created.
    EXPECT_NE(testing_support::findItem(item, QStringLiteral("breakdownRow4")), nullptr);
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("budgetSection"))->isVisible());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("breakdownEmptyState"))->isVisible());

    // Matches neither a movement nor the "Antojos" budget, so the budget section has to go and the
    // empty state has to appear in its place.
    sheet.setSearchText(QStringLiteral("zzz"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("breakdownEmptyState"))->isVisible());
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("budgetSection"))->isVisible());

    sheet.setSearchText(QString());
    sheet.openDetail(0);
    // Waiting runs the event loop with the detail open, then again with the editor, so that QML
    // problems in either one reach the warnings checked at the end.
    QTest::qWait(100);
    sheet.closeDetail();
    sheet.editRow(0);
    QTest::qWait(100);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
