/*
 * Checks the view model behind the movement list of one category, first by its rows and selection
 * and then through its QML screen. Each test hands it the settings, fills it through setContent
 * and reads back rows() or the selected movement. The occurrences come in two kinds: occurrence()
 * wraps a stored FinanceTransaction, while bare() builds on a recurring expense and has no
 * movement record. That difference decides whether a row may open the detail.
 */
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/CategoryExpenses/CategoryDetailView/CategoryDetailViewModel.h"

namespace {

// Movements of "Comida" in a real store, the base currency MXN.
class CategoryDetailTest : public EditorFixture {
protected:
    // The base fixture goes first, because the lines after it write to the settings and the store
    // it prepares.
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        food->icon = QStringLiteral("fork.knife");
        pesos = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 0));
        euros = add(new FinanceAccount(QStringLiteral("Viaje"), AccountType::debit, 0));
        // The only account given an explicit code: a movement here without its own code must show
        // EUR, while one in the peso account shows MXN.
        euros->currencyCode = QStringLiteral("EUR");
        // The source bare() needs to build an occurrence that has no movement record.
        variable = add(new VariableRecurringExpense(QStringLiteral("Luz"), 10, TransactionType::expense, food));
    }
    // Puts the language back to the system's, so that Spanish does not outlast the test.
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // The result is dereferenced unchecked, so d must be a day that June 2026 has.
    static Date on(int d) { return *Calendar::current().date(2026, 6, d); }
    // Stores the movement before wrapping it, so the occurrence has a record to open. Leaving code
    // out stores no currency on the movement, and the account then decides: 20 in the euro account
    // is shown as EUR.
    VirtualTransaction occurrence(const QString& title, double amount, int day, FinanceAccount* account,
        std::optional<QString> code = std::nullopt)
    {
        auto* t = add(new FinanceTransaction(title, amount, on(day), TransactionType::expense, food, account));
        t->currencyCode = code;
        return VirtualTransaction(t, on(day), std::nullopt);
    }
    // An occurrence without a stored record.
    VirtualTransaction bare(const QString& id, const QString& title, int day)
    {
        VirtualTransaction v(variable, 10, on(day));
        // Id and title are overwritten because the budget filter goes by them; the tests choose
        // values just inside and just outside its rules.
        v.id = id;
        v.title = title;
        // Starts as an ordinary entry. Tests that want a forecast switch the flag on afterwards,
        // before setContent.
        v.isVariableEstimate = false;
        return v;
    }
    // Keeps the order of the rows, so one comparison covers both what was filtered out and how the
    // rest was sorted.
    static QStringList titles(const CategoryDetailViewModel& vm)
    {
        QStringList out;
        for (const QVariant& row : vm.rows())
            out << row.toMap().value(QStringLiteral("title")).toString();
        return out;
    }

    // Raw pointers to what add() returned; this class does not delete them.
    TransactionCategory* food = nullptr;
    FinanceAccount* pesos = nullptr;
    FinanceAccount* euros = nullptr;
    VariableRecurringExpense* variable = nullptr;
};

TEST_F(CategoryDetailTest, LeavesOutBudgetEntriesAndListsNewestFirst)
{
    CategoryDetailViewModel vm;
    ServicesLookup::hand(vm, settings);
    // Three entries must go: budget-1 by its id, x1 and x2 by titles that start with the budget
    // word in any case. The near misses stay: an id with a capital B, a title with a leading
    // space, and the word with nothing after it.
    vm.setContent(QStringLiteral("Comida"), QStringLiteral("#FF9500"), {
                                                                           occurrence(QStringLiteral("Súper"), 100, 3, pesos),
                                                                           bare(QStringLiteral("budget-1"), QStringLiteral("Comida"), 20),
                                                                           bare(QStringLiteral("Budget-2"), QStringLiteral("Mayúsculas en el id"), 19),
                                                                           bare(QStringLiteral("x1"), QStringLiteral("Presupuesto: Comida"), 18),
                                                                           bare(QStringLiteral("x2"), QStringLiteral("PRESUPUESTO mensual"), 17),
                                                                           bare(QStringLiteral("x3"), QStringLiteral(" presupuesto: con espacio"), 16),
                                                                           bare(QStringLiteral("x4"), QStringLiteral("presupuesto"), 15),
                                                                           occurrence(QStringLiteral("Tacos"), 80, 10, pesos),
                                                                       });
    // Days 19, 16, 15, 10 and 3, although the movement of day 3 was handed over first.
    EXPECT_EQ(titles(vm), (QStringList { QStringLiteral("Mayúsculas en el id"), QStringLiteral(" presupuesto: con espacio"),
                              QStringLiteral("presupuesto"), QStringLiteral("Tacos"), QStringLiteral("Súper") }));
    EXPECT_FALSE(vm.showsEmptyMessage());

    // A second call replaces the rows instead of adding to them, so an empty list brings up the
    // message.
    vm.setContent(QStringLiteral("Comida"), QStringLiteral("#FF9500"), {});
    EXPECT_TRUE(vm.showsEmptyMessage());
    EXPECT_TRUE(vm.rows().isEmpty());
}

TEST_F(CategoryDetailTest, RowsShowTheMovementsCurrencyWithACodeMarkAwayFromTheBase)
{
    CategoryDetailViewModel vm;
    ServicesLookup::hand(vm, settings);
    VirtualTransaction forecast = bare(QStringLiteral("var-1"), QStringLiteral("Luz (previsión)"), 1);
    forecast.isVariableEstimate = true;
    // The days run from 5 down to 1, so sorting leaves this order alone and index i matches the
    // tables below.
    vm.setContent(QStringLiteral("Comida"), QStringLiteral("#FF9500"), {
                                                                           occurrence(QStringLiteral("Own code"), 10, 5, pesos, QStringLiteral("USD")),
                                                                           occurrence(QStringLiteral("Account code"), 20, 4, euros),
                                                                           occurrence(QStringLiteral("Lower case"), 30, 3, pesos, QStringLiteral("mxn")),
                                                                           occurrence(QStringLiteral("Base"), 40, 2, pesos),
                                                                           forecast,
                                                                       });
    const QVariantList rows = vm.rows();
    ASSERT_EQ(rows.size(), 5);
    // A movement's own code comes before its account's, hence USD in the peso account. The mark
    // compares codes exactly: "mxn" gets one although the base is MXN. The forecast has no
    // movement account and falls back to the base.
    const struct { const char* code; const char* mark; } expected[] = {
        { "USD", "USD" }, { "EUR", "EUR" }, { "mxn", "mxn" }, { "MXN", "" }, { "MXN", "" },
    };
    const double amounts[] = { 10, 20, 30, 40, 10 };
    for (int i = 0; i < 5; ++i) {
        const QVariantMap row = rows.at(i).toMap();
        EXPECT_EQ(row.value("amountText").toString(), Currency::format(amounts[i], QString::fromLatin1(expected[i].code))) << i;
        EXPECT_EQ(row.value("currencyMark").toString(), QString::fromLatin1(expected[i].mark)) << i;
    }
    // A stored movement shows the icon of its category, while the forecast in the last row has a
    // fixed one.
    EXPECT_EQ(rows.first().toMap().value("icon").toString(), QStringLiteral("fork.knife"));
    const QVariantMap last = rows.last().toMap();
    EXPECT_TRUE(last.value("isForecast").toBool());
    EXPECT_EQ(last.value("icon").toString(), QStringLiteral("dollarsign.circle.fill"));
    EXPECT_FALSE(last.value("opensDetail").toBool());
}

TEST_F(CategoryDetailTest, OnlyRowsWithARecordSelectTheMovementDetail)
{
    CategoryDetailViewModel vm;
    ServicesLookup::hand(vm, settings);
    // Both selections go by id, so the occurrences are kept in variables instead of being built
    // inside the call.
    const VirtualTransaction stored = occurrence(QStringLiteral("Súper"), 100, 3, pesos);
    VirtualTransaction forecast = bare(QStringLiteral("var-1"), QStringLiteral("Luz (previsión)"), 1);
    forecast.isVariableEstimate = true;
    vm.setContent(QStringLiteral("Comida"), QStringLiteral("#FF9500"), { stored, forecast });
    vm.selectRow(forecast.id);
    EXPECT_FALSE(vm.showingDetail()) << "a forecast has nothing to show";
    vm.selectRow(stored.id);
    // Must stop the test on failure, as the next line dereferences the selection.
    ASSERT_TRUE(vm.showingDetail());
    // Compares record pointers: the detail has to open the stored movement itself.
    EXPECT_EQ(vm.selectedVirtualTransaction()->originalTransaction, stored.originalTransaction);
    vm.clearSelection();
    EXPECT_FALSE(vm.showingDetail());
}

TEST_F(CategoryDetailTest, LoadsOffscreenAndATapSelectsTheRow)
{
    CategoryDetailViewModel vm;
    ServicesLookup::hand(vm, settings);
    const VirtualTransaction stored = occurrence(QStringLiteral("Súper"), 100, 3, pesos, QStringLiteral("USD"));
    // Day 9 is later than the stored movement's day 3, which makes the forecast row 0 and the
    // stored one row 1.
    VirtualTransaction forecast = bare(QStringLiteral("var-1"), QStringLiteral("Luz (previsión)"), 9);
    forecast.isVariableEstimate = true;
    vm.setContent(QStringLiteral("Comida"), QStringLiteral("#FF9500"), { stored, forecast });
    // The screen gets a plain pointer to vm. As vm is declared first, it is destroyed after the
    // loaded object that uses it.
    auto loaded = testing_support::loadQml(QStringLiteral("CategoryExpenses/CategoryDetailView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    // Only borrowed: loaded keeps owning the object.
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("category-detail")));
    // Clicks the forecast and then the stored row; only the second may leave a selection.
    for (const char* name : { "categoryDetailRow0", "categoryDetailRow1" }) {
        QQuickItem* row = testing_support::findItem(item, QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        // mouseClick expects window coordinates, so the centre of the row is mapped from the row's
        // own coordinates to the scene.
        QTest::mouseClick(&window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    }
    ASSERT_TRUE(vm.showingDetail());
    EXPECT_EQ(vm.selectedId(), stored.id) << "the forecast row (first, newest) is inert";
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
