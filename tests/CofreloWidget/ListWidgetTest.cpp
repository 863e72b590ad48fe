/*
 * Checks the budget and objective list widgets from stored models to what is drawn: building
 * items, choosing and ordering them, row and card presentation, configuration per placed widget,
 * and reload timing. The plain tests work mainly on hand-made or placeholder items. The fixtures
 * insert models through ctx(), call save(), and then let a provider, query or host read through
 * reader(). Provider entries reach a view model through setEntry, while language, currency and
 * theme come from the settings, so several tests change a setting between two reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <QSignalSpy>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"
#include "CofreloWidget/WidgetConfigurationStore.h"
#include "CofreloWidget/WidgetHost.h"
#include "CofreloWidget/WidgetListConfigurationModel.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Text.h"
#include "Platform/WidgetCenter.h"
#include "WidgetFixture.h"

namespace {

using Key = AppSettings::Key;

// Each call makes a new random id, so two items with equal names stay distinct. Icon and currency
// are fixed because the tests that use this helper look at names, arithmetic and colours.
WidgetBudgetItem budgetItem(const char* name, double limit, double spent, const char* colorHex = "#34C759")
{
    return { QUuid::createUuid(), QString::fromUtf8(name), QStringLiteral("cart.fill"), QString::fromLatin1(colorHex), limit, spent,
        QStringLiteral("MXN") };
}

QStringList budgetNames(const QList<WidgetBudgetItem>& items)
{
    QStringList out;
    for (const WidgetBudgetItem& item : items)
        out.append(item.categoryName);
    return out;
}

QStringList objectiveTitles(const QList<WidgetObjectiveItem>& items)
{
    QStringList out;
    for (const WidgetObjectiveItem& item : items)
        out.append(item.title);
    return out;
}

// The id goes through Text::uuidString, the same text form the queries return, so the result can
// be put in a slot or compared with a query's entity.
WidgetRecordEntity entityOf(const QUuid& id, const QString& name)
{
    return { Text::uuidString(id), name };
}

// A store with three categories, four budgets (one without a category) and this month's
// movements of every kind; USD converts at 20 MXN.
class BudgetWidgetTest : public WidgetStoreTest {
protected:
    void SetUp() override
    {
        // Only the pair USD and MXN makes sense here: from USD multiplies by 20, and any other
        // differing pair divides by 20. So 10 USD become 200 MXN.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            if (from == to)
                return amount;
            return from == QLatin1String("USD") ? amount * 20 : amount / 20;
        });
        settings.setValue(Key::baseCurrencyCode, QStringLiteral("MXN"));
        pesos = account(QStringLiteral("Nómina"));
        dollars = account(QStringLiteral("Dólares"));
        dollars->currencyCode = QStringLiteral("USD");
        food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF9F0A"),
            QStringLiteral("cart.fill")));
        travel = ctx().insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
        fun = ctx().insert(new TransactionCategory(QStringLiteral("Ocio"), TransactionType::expense));
        // These budgets are given no colour or icon of their own, unlike the last one, which has
        // no category to take them from. That lets the tests tell the two sources apart.
        foodBudget = ctx().insert(new Budget(food, 1000));
        travelBudget = ctx().insert(new Budget(travel, 100));
        funBudget = ctx().insert(new Budget(fun, 400));
        loose = ctx().insert(new Budget(nullptr, 50, QStringLiteral("#123456"), QStringLiteral("star.fill")));
        // Each movement probes one rule: a plain expense, an income in the same category, an
        // expense in a foreign currency, one without a category, and one dated in the next month.
        spend(300, food, pesos);
        spend(999, food, pesos, TransactionType::income);
        spend(10, travel, dollars);
        // This movement and the last budget both lack a category, which must not count as a match:
        // the spending test expects 0 for that budget, not 60.
        spend(60, nullptr, pesos);
        spend(1000, food, pesos, TransactionType::expense, at(2026, 7, 2));
        save();
    }
    void TearDown() override { engine.setCurrencyConverter({}); }

    // Without a date the movement falls on 10 June 2026, inside the month these tests treat as
    // current. It is only inserted here; SetUp saves once, after the last call.
    void spend(double amount, TransactionCategory* category, FinanceAccount* from, TransactionType type = TransactionType::expense,
        std::optional<Date> date = std::nullopt)
    {
        ctx().insert(new FinanceTransaction(QStringLiteral("Gasto"), amount, date.value_or(at(2026, 6, 10)), type, category, from));
    }
    // Makes a new provider for each call, so a test can change a setting and see the effect in the
    // next entry.
    BudgetListEntry entryFor(const BudgetListWidgetIntent& configuration)
    {
        return BudgetListTimelineProvider(engine, reader()).snapshot(configuration);
    }

    // Models created and inserted by SetUp. Nothing in the fixture deletes them; the tests use the
    // pointers mainly to get at ids.
    FinanceAccount* pesos = nullptr;
    FinanceAccount* dollars = nullptr;
    TransactionCategory* food = nullptr;
    TransactionCategory* travel = nullptr;
    TransactionCategory* fun = nullptr;
    Budget* foodBudget = nullptr;
    Budget* travelBudget = nullptr;
    Budget* funBudget = nullptr;
    Budget* loose = nullptr;
};

} // namespace

TEST(BudgetWidgetItems, ArithmeticAndAutomaticOrder)
{
    // Progress is spent divided by limit, as in 900 / 2000 = 0.45, but 0 when the limit is not
    // positive or an amount is not finite. Remaining counts a non-finite amount as 0, so a NaN
    // limit with 100 spent leaves -100. Spending exactly the limit is not over budget; only more
    // than the limit is.
    const struct {
        double limit, spent, progress, remaining;
        bool over;
    } cases[] = {
        { 0, 500, 0, -500, true },
        { 2500, 2500, 1, 0, false },
        { 2000, 900, 0.45, 1100, false },
        { -10, 0, 0, -10, true },
        { std::numeric_limits<double>::quiet_NaN(), 100, 0, -100, true },
        { 100, std::numeric_limits<double>::infinity(), 0, 100, false },
    };
    for (const auto& c : cases) {
        const WidgetBudgetItem item = budgetItem("x", c.limit, c.spent);
        EXPECT_DOUBLE_EQ(item.progress(), c.progress) << c.limit << " " << c.spent;
        EXPECT_DOUBLE_EQ(item.remaining(), c.remaining) << c.limit << " " << c.spent;
        EXPECT_EQ(item.isOverBudget(), c.over) << c.limit << " " << c.spent;
    }

    // The placeholder's samples stay unsorted; the automatic order puts the one over budget
    // first, then by progress; a limit of 0 with spending still counts as over.
    const BudgetListEntry placeholder = BudgetListEntry::placeholder();
    EXPECT_EQ(budgetNames(placeholder.budgets), QStringList({ "Alimentación", "Transporte", "Entretenimiento", "Servicios" }));
    EXPECT_EQ(placeholder.monthName, QStringLiteral("Mes actual"));
    // Each placeholder gets new ids, so items of one cannot be looked up in another by id. The
    // checks here therefore keep working on a single copy.
    EXPECT_NE(placeholder.budgets.first().id, BudgetListEntry::placeholder().budgets.first().id);
    EXPECT_EQ(budgetNames(BudgetListTimelineProvider::choose(placeholder.budgets, {})),
        QStringList({ "Transporte", "Alimentación", "Entretenimiento", "Servicios" }));
    const QList<WidgetBudgetItem> zeroLimit { budgetItem("Mitad", 100, 50), budgetItem("Cero", 0, 10), budgetItem("Igual", 10, 5) };
    // Mitad and Igual are both at 0.5, and the tie keeps the order in which they were given.
    EXPECT_EQ(budgetNames(BudgetListTimelineProvider::choose(zeroLimit, {})), QStringList({ "Cero", "Mitad", "Igual" }));
}

TEST(BudgetWidgetItems, ManualSlotsInSlotOrder)
{
    const QList<WidgetBudgetItem> items { budgetItem("A", 10, 1), budgetItem("B", 10, 9), budgetItem("C", 10, 5) };
    // A slot points to its item by id. It is wrapped in an optional because an empty slot is a
    // valid state of its own.
    const auto slot = [&items](int i) { return std::optional(entityOf(items.at(i).id, items.at(i).categoryName)); };
    BudgetListWidgetIntent manual;
    // A default intent is in automatic mode with all its slots empty, so the mode has to be set
    // before slots have an effect.
    manual.selectionMode = WidgetBudgetSelectionMode::manual;
    // No slot set: every item in store order, unsorted.
    EXPECT_EQ(budgetNames(BudgetListTimelineProvider::choose(items, manual)), QStringList({ "A", "B", "C" }));
    // Empty, B, A, B: repeats kept, empty slots skipped.
    manual.choices = { std::nullopt, slot(1), slot(0), slot(1) };
    EXPECT_EQ(budgetNames(BudgetListTimelineProvider::choose(items, manual)), QStringList({ "B", "A", "B" }));
    // Only deleted budgets and texts that are no ids: nothing, not every budget.
    manual.choices = { entityOf(QUuid::createUuid(), QStringLiteral("Borrado")), WidgetRecordEntity { QStringLiteral("nope"), {} },
        std::nullopt, std::nullopt };
    EXPECT_TRUE(BudgetListTimelineProvider::choose(items, manual).isEmpty());
    // In automatic mode the slots are not read.
    manual.selectionMode = WidgetBudgetSelectionMode::automatic;
    manual.choices = { slot(0), std::nullopt, std::nullopt, std::nullopt };
    // Progress is 0.1, 0.9 and 0.5 for A, B and C, so the order is B, C, A although the first slot
    // names A.
    EXPECT_EQ(budgetNames(BudgetListTimelineProvider::choose(items, manual)), QStringList({ "B", "C", "A" }));
}

TEST(BudgetWidgetRow, LuminanceAndBarGeometry)
{
    // The first two greens lie close together on either side of the threshold. The hash is
    // optional and blanks around the text are ignored. Eight digits carry the alpha first, so
    // 80FFD700 is judged like FFD700, and three digits are a short form. A wrong length or a digit
    // that is not hexadecimal counts as not light.
    const struct {
        const char* hex;
        bool light;
    } colours[] = {
        { "#30D158", true }, { "#34C759", false }, { "#FFD700", true }, { "FFD700", true }, { " #FFD700 ", true },
        { "80FFD700", true }, { "#FFF", true }, { "", false }, { "#12345", false }, { "#GGGGGG", false },
    };
    for (const auto& c : colours)
        EXPECT_EQ(BudgetListWidgetViewModel::isLightColor(QString::fromLatin1(c.hex)), c.light) << c.hex;

    using Layout = BudgetListWidgetViewModel::BarLayout;
    // W 332, H 32: R = 332 - F - 8; inside when p > 0.42 or R < 110.
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(0, 332, 32), (Layout { 32, 292, false }));
    // At 0.42 the fill is 139.44 wide and leaves 184.56 beside it, well above 110, so progress
    // alone decides in this pair. The bound itself still keeps the amounts beside the fill.
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(0.42, 332, 32).amountsInside, false);
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(0.4201, 332, 32).amountsInside, true);
    // Progress is limited to 1 before the width is computed, so 1.8 fills the whole 332. The room
    // beside it is not limited: 332 - 332 - 8 gives -8.
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(1.8, 332, 32), (Layout { 332, -8, true }));
    // The fill is never narrower than the bar is high, so progress below zero still draws 32.
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(-1, 332, 32).fillWidth, 32);
    // A narrow bar: R below 110 puts the amounts inside even at progress 0; R of exactly 110
    // keeps them beside.
    EXPECT_TRUE(BudgetListWidgetViewModel::barLayout(0, 149, 32).amountsInside);
    // 150 - 32 - 8 is exactly 110, while the width of 149 above leaves 109.
    EXPECT_FALSE(BudgetListWidgetViewModel::barLayout(0, 150, 32).amountsInside);
    // NaN is treated as no progress; without that it would spread into the width.
    EXPECT_EQ(BudgetListWidgetViewModel::barLayout(std::nan(""), 332, 32).fillWidth, 32);
}

TEST(BudgetWidgetRow, ColoursPerRenderingMode)
{
    AppSettings settings;
    BudgetListWidgetViewModel model { settings };
    const WidgetBudgetItem lightOver = budgetItem("Over", 100, 150, "#FFD700");
    const WidgetBudgetItem light = budgetItem("Light", 100, 50, "#FFD700");
    // Being over budget overrides the item's own colour. The same #FFD700 gets a dark icon when
    // within budget, because it is light, but a white one here on the red fill.
    auto colours = model.rowColors(lightOver);
    EXPECT_EQ(colours.fill, QColor::fromRgb(255, 59, 48));
    EXPECT_EQ(colours.icon, QColor(Qt::white));
    EXPECT_EQ(colours.besideRemaining, QColor::fromRgb(255, 59, 48));
    // QColor keeps its channels as integers, so a fraction such as 0.12 does not come back exactly
    // and needs a tolerance.
    EXPECT_NEAR(colours.track.alphaF(), 0.12, 0.01);
    EXPECT_EQ(model.rowColors(light).icon, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(model.rowColors(light).fill, QColor(QStringLiteral("#FFD700")));

    // The mode changes what rowColors returns for the same item, so the colours must be fetched
    // again after it is set.
    model.setRenderingMode(QStringLiteral("accented"));
    colours = model.rowColors(lightOver);
    EXPECT_NEAR(colours.track.alphaF(), 0.10, 0.01);
    // In accented mode the parts are told apart by opacity: a track of 0.10, a fill of 0.4 and an
    // outline of 0.7. The icon is black even for an item over budget, where it was white before.
    EXPECT_NEAR(colours.fill.alphaF(), 0.4, 0.01);
    EXPECT_NEAR(colours.fillOutline.alphaF(), 0.7, 0.01);
    EXPECT_EQ(colours.icon, QColor(Qt::black));
    EXPECT_NEAR(colours.insideSpent.alphaF(), 0.75, 0.01);
}

TEST_F(BudgetWidgetTest, SpendingFromTheMonthsOccurrences)
{
    const BudgetListEntry entry = entryFor({});
    // Comida: 300 (the income and July's movement count for nothing); Transporte: 10 USD at
    // 20 = 200 MXN, over its 100; the budget without a category spends nothing.
    ASSERT_EQ(budgetNames(entry.budgets), QStringList({ "Transporte", "Comida", "Ocio", "Sin Categoría" }));
    // The names are asserted first, since the checks by index below rely on four items in this
    // order. Transporte leads with 200 of 100, then comes Comida with 300 of 1000, and the two
    // without spending keep their order.
    EXPECT_DOUBLE_EQ(entry.budgets.at(0).spent, 200);
    EXPECT_DOUBLE_EQ(entry.budgets.at(1).spent, 300);
    EXPECT_DOUBLE_EQ(entry.budgets.at(2).spent, 0);
    EXPECT_DOUBLE_EQ(entry.budgets.at(3).spent, 0);
    // Without a category the budget shows its own icon and colour, and a fallback name. Comida's
    // icon below comes from the category instead, as its budget was created without one.
    EXPECT_EQ(entry.budgets.at(3).icon, QStringLiteral("star.fill"));
    EXPECT_EQ(entry.budgets.at(3).colorHex, QStringLiteral("#123456"));
    EXPECT_EQ(entry.budgets.at(1).icon, QStringLiteral("cart.fill"));
    EXPECT_EQ(entry.currencyCode, QStringLiteral("MXN"));
    EXPECT_TRUE(entry.unavailableText.isEmpty());
    for (const WidgetBudgetItem& item : entry.budgets)
        EXPECT_EQ(item.currencyCode, QStringLiteral("MXN"));
}

TEST_F(BudgetWidgetTest, LanguagesMonthNamesAndBaseCurrency)
{
    const struct {
        const char* language;
        const char* month;
        const char* title;
    } languages[] = {
        { "es", "Junio", "Presupuestos" },
        { "en", "June", "Budgets" },
    };
    for (const auto& l : languages) {
        // The language is read from the settings when a name or title is asked for, so it is set
        // before the entry and the model of each round.
        settings.setValue(Key::sharedSelectedLanguage, QString::fromLatin1(l.language));
        EXPECT_EQ(BudgetListTimelineProvider::currentMonthName(settings), QString::fromUtf8(l.month)) << l.language;
        BudgetListWidgetViewModel model { settings };
        model.setEntry(entryFor({}));
        EXPECT_EQ(model.title(), QString::fromUtf8(l.title));
        EXPECT_EQ(model.monthName(), QString::fromUtf8(l.month));
    }
    // "system" follows the device's languages; the month is either language's, capitalised.
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("system"));
    // Which of the two languages applies depends on the machine running the test, so both names
    // are accepted.
    EXPECT_TRUE(QStringList({ "Junio", "June" }).contains(BudgetListTimelineProvider::currentMonthName(settings)));
    // The first letter of each word is raised and the rest lowered, short words such as "de"
    // included.
    EXPECT_EQ(widgetCapitalizedWords(QStringLiteral("sEPTIEMBRE de año")), QStringLiteral("Septiembre De Año"));

    // The app-group currency wins over the standard suite's.
    settings.setValue(Key::sharedBaseCurrencyCode, QStringLiteral("EUR"));
    // SetUp left MXN under the other key, so both hold a value here and the result shows which one
    // is preferred. The items must carry the same code as their entry.
    EXPECT_EQ(entryFor({}).currencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(entryFor({}).budgets.first().currencyCode, QStringLiteral("EUR"));
}

TEST_F(BudgetWidgetTest, UnreadableStoreGivesItsOwnEntry)
{
    // Set before the snapshot because an entry without data still takes its currency and the
    // language of its message from the settings.
    settings.setValue(Key::sharedBaseCurrencyCode, QStringLiteral("EUR"));
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("en"));
    // The widget process before the app ever wrote its store: the shared store cannot be
    // opened read-only.
    FinanceContainerProvider readOnly(true);
    // A store that cannot be opened yields a normal entry with a message and no items, so callers
    // need no separate error path.
    const BudgetListEntry entry = BudgetListTimelineProvider(engine, readOnly).snapshot({});
    const ObjectiveListEntry objectives = ObjectiveListTimelineProvider(engine.settings(), readOnly).snapshot({});
    EXPECT_EQ(objectives.unavailableText, QStringLiteral("Open Cofrelo to refresh"));
    EXPECT_TRUE(objectives.objectives.isEmpty());
    EXPECT_EQ(entry.unavailableText, QStringLiteral("Open Cofrelo to refresh"));
    EXPECT_TRUE(entry.budgets.isEmpty());
    EXPECT_EQ(entry.currencyCode, QStringLiteral("EUR"));
    BudgetListWidgetViewModel model { settings };
    model.setEntry(entry);
    // No rows does not mean the empty state: that one is for a store that was read and holds
    // nothing, whereas here the message has to be shown.
    EXPECT_FALSE(model.showsEmptyState());
    EXPECT_TRUE(model.rows().isEmpty());
}

TEST_F(BudgetWidgetTest, QueryListsBudgetsInStoreOrder)
{
    const WidgetBudgetQuery query(reader());
    const QList<WidgetBudgetEntity> all = query.suggestedEntities();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(3).name, QStringLiteral("Sin Categoría"));
    // Ids are upper-case text and are compared exactly, which is why the lower-case id in the
    // lookup below finds nothing even though it spells the same UUID.
    EXPECT_EQ(all.at(0).id, Text::uuidString(foodBudget->id));
    EXPECT_EQ(all.at(0).id, all.at(0).id.toUpper());
    EXPECT_EQ(query.defaultResult(), all.first());
    // Store order, each once; the lower-case form of an id names nothing.
    EXPECT_EQ(query.entities({ all.at(2).id, all.at(0).id, all.at(2).id, all.at(1).id.toLower() }),
        QList<WidgetBudgetEntity>({ all.at(0), all.at(2) }));
}

// No context can be had (memory ran out): each list the widgets' settings offer is empty and
// the log says which could not be read.
TEST_F(BudgetWidgetTest, QueriesWithoutAContextListNothingAndSayWhich)
{
    // Pairs the text expected in the log with a call that is run later, so that the query is made
    // and read while contexts are failing.
    struct Case {
        const char* what;
        std::function<qsizetype()> listed;
    };
    const Case cases[] = {
        { "the budgets could not be read: out of memory", [this] { return WidgetBudgetQuery(reader()).suggestedEntities().size(); } },
        { "the objectives could not be read: out of memory", [this] { return WidgetObjectiveQuery(reader()).suggestedEntities().size(); } },
        { "the accounts could not be read: out of memory", [this] { return WidgetAccountQuery(reader()).suggestedEntities().size(); } },
    };
    for (const Case& c : cases) {
        // The switch is a static function of ModelContainer and so is not tied to this test's
        // store. It goes back off before the checks, so a failed expectation cannot leave it on
        // for later reads.
        ModelContainer::failContextsForTesting(true);
        testing::internal::CaptureStderr();
        const qsizetype listed = c.listed();
        const std::string log = testing::internal::GetCapturedStderr();
        ModelContainer::failContextsForTesting(false);
        EXPECT_EQ(listed, 0) << c.what;
        // Looks for the text anywhere in the captured output, so other messages on stderr do no
        // harm.
        EXPECT_NE(log.find(c.what), std::string::npos) << log;
    }
    // With the switch off again the same query finds all four budgets, which shows that the empty
    // lists came from the failure and not from missing data.
    EXPECT_EQ(WidgetBudgetQuery(reader()).suggestedEntities().size(), 4);
}

TEST_F(BudgetWidgetTest, TimelineHasOneEntryAndReloadsInHalfAnHour)
{
    const BudgetListTimeline timeline = BudgetListTimelineProvider(engine, reader()).timeline({});
    ASSERT_EQ(timeline.entries.size(), 1);
    // The provider asks for 1800 seconds, and the second of tolerance covers time passing between
    // the two readings of the clock. An earlier reload at midnight is checked on the host instead.
    EXPECT_NEAR(timeline.reloadAfter.timeIntervalSince(Date::now()), 1800, 1);
}

TEST(WidgetListConfiguration, ModesIdsAndStoredJson)
{
    EXPECT_EQ(WidgetBudgetSelectionMode::fromRawValue(QStringLiteral("automatic")), WidgetBudgetSelectionMode::automatic);
    EXPECT_EQ(WidgetObjectiveSelectionMode::fromRawValue(QStringLiteral("manual")), WidgetObjectiveSelectionMode::manual);
    // Raw values must match exactly: a capital letter or a trailing blank gives no mode rather
    // than a near match.
    EXPECT_FALSE(WidgetBudgetSelectionMode::fromRawValue(QStringLiteral("Manual")));
    EXPECT_FALSE(WidgetObjectiveSelectionMode::fromRawValue(QStringLiteral("automatic ")));
    EXPECT_EQ(WidgetBudgetSelectionMode(WidgetBudgetSelectionMode::automatic).subtitle(), QStringLiteral("Más cercanos al límite primero"));
    EXPECT_EQ(WidgetObjectiveSelectionMode(WidgetObjectiveSelectionMode::automatic).subtitle(),
        QStringLiteral("Últimos con aportaciones registradas"));

    BudgetListWidgetIntent budgets;
    EXPECT_EQ(budgets.parameterSummary(), QStringList({ "Selección" }));
    budgets.selectionMode = WidgetBudgetSelectionMode::manual;
    // The slots are offered only in manual mode, the one mode that reads them.
    EXPECT_EQ(budgets.parameterSummary(), QStringList({ "Selección", "Presupuesto 1", "Presupuesto 2", "Presupuesto 3", "Presupuesto 4" }));
    EXPECT_EQ(ObjectiveListWidgetIntent().choices.size(), 7u);
    // Slot indices start at 0 and titles at 1, so index 6 is the last of the seven.
    EXPECT_EQ(ObjectiveListWidgetIntent::slotTitle(6), QStringLiteral("Objetivo 7"));

    // Fills only the third slot. The empty first one must still be written, as an explicit null,
    // and the round trip must bring both states back.
    budgets.choices[2] = WidgetRecordEntity { QStringLiteral("0F0E0D0C-0B0A-0908-0706-050403020100"), QStringLiteral("Comida") };
    const OrderedJson json = budgets.toJson();
    EXPECT_EQ(json.at("selectionMode"), "manual");
    EXPECT_TRUE(json.at("budget1").is_null());
    EXPECT_EQ(BudgetListWidgetIntent::fromJson(json), budgets);
    // A damaged file reads leniently.
    const auto lenient = BudgetListWidgetIntent::fromJson(
        OrderedJson::parse(R"({"selectionMode": "MANUAL", "budget1": {"id": 3}, "budget2": "x"})"));
    // The text parses as JSON, but the mode has the wrong case, one id is a number and one slot is
    // a string. Each falls back to its default, so a bad value costs a choice and not the whole
    // read.
    EXPECT_EQ(lenient, BudgetListWidgetIntent());
}

TEST_F(BudgetWidgetTest, ConfigurationIsStoredPerPlacedWidget)
{
    const WidgetConfigurationStore store(dir.filePath(QStringLiteral("Widgets.json")));
    const PlacedWidget cards = store.add();
    PlacedWidget budgets = store.add(BudgetListWidget().kind, QStringLiteral("systemLarge"));
    const PlacedWidget objectives = store.add(ObjectiveListWidget().kind);
    // A family the widget does not offer and an unknown kind are both refused by returning a
    // widget with a null id. Neither is stored: the load further down finds just the three valid
    // ones.
    EXPECT_TRUE(store.add(BudgetListWidget().kind, QStringLiteral("systemSmall")).id.isNull());
    EXPECT_TRUE(store.add(QStringLiteral("NoSuchWidget")).id.isNull());
    // Uses a second file so that this widget does not add to the count in the first. Without a
    // given family the kind decides, which makes it circular here and medium for the objectives.
    EXPECT_EQ(WidgetConfigurationStore(dir.filePath(QStringLiteral("Other.json"))).add(PendingItemsWidget().kind).family,
        QStringLiteral("accessoryCircular"));
    EXPECT_EQ(objectives.family, QStringLiteral("systemMedium"));

    // The sheet: slots only in manual mode; what it saves goes to this widget alone.
    std::unique_ptr<WidgetListConfigurationModel> sheet(WidgetListConfigurationModel::forBudgets(settings, budgets.configuration, reader()));
    EXPECT_FALSE(sheet->showsSlots());
    EXPECT_EQ(sheet->slotTitles().size(), 4);
    // Five choices for four budgets: one of them stands for an empty slot.
    EXPECT_EQ(sheet->slotChoices().size(), 5);
    sheet->setSelectionModeIndex(1);
    EXPECT_TRUE(sheet->showsSlots());
    // Puts choice 2 into the second slot. After loading, choices[1] has to hold the id of the Ocio
    // budget.
    sheet->setSlotIndex(1, 2);
    EXPECT_EQ(sheet->slotIndex(1), 2);
    // The sheet's result is copied into the placed widget and stored with update. The widgets
    // before and after it must come back unchanged and in the order they were added.
    budgets.configuration = sheet->configuration();
    ASSERT_TRUE(store.update(budgets));

    const QList<PlacedWidget> loaded = store.load();
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded.at(0), cards);
    EXPECT_EQ(loaded.at(2), objectives);
    const BudgetListWidgetIntent kept = BudgetListWidgetIntent::fromJson(loaded.at(1).configuration);
    EXPECT_EQ(kept.selectionMode, WidgetBudgetSelectionMode::manual);
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(kept.choices[1]);
    EXPECT_EQ(kept.choices[1]->id, Text::uuidString(funBudget->id));
    EXPECT_EQ(ObjectiveListWidgetIntent::fromJson(loaded.at(2).configuration), ObjectiveListWidgetIntent());
}

TEST_F(BudgetWidgetTest, HostRunsEveryKindFromOneReadAndReloadsOnTheStamp)
{
    WidgetHost host(engine, reader());
    const PlacedWidget budgets { QUuid::createUuid(), BudgetListWidget().kind, QStringLiteral("systemLarge"),
        defaultWidgetConfiguration(BudgetListWidget().kind) };
    const PlacedWidget objectives { QUuid::createUuid(), ObjectiveListWidget().kind, QStringLiteral("systemMedium"),
        defaultWidgetConfiguration(ObjectiveListWidget().kind) };
    // The host returns a general model pointer. The cast gives null if the kind produced another
    // model type, and the assertion below stops the test before such a pointer is used.
    auto* budgetModel = qobject_cast<BudgetListWidgetViewModel*>(host.add(budgets));
    auto* objectiveModel = qobject_cast<ObjectiveListWidgetViewModel*>(host.add(objectives));
    ASSERT_TRUE(budgetModel && objectiveModel);
    // Until the first reload a model shows the placeholder, recognisable by its month text.
    EXPECT_EQ(budgetModel->monthName(), QStringLiteral("Mes actual"));
    EXPECT_EQ(budgetModel->maxItems(), 4);
    host.reload();
    EXPECT_EQ(budgetModel->entry().budgets.size(), 4);
    // SetUp inserts no objectives, so a successful read leads to the empty state.
    EXPECT_TRUE(objectiveModel->showsEmptyState());
    // Half an hour, or midnight when it comes first.
    EXPECT_GT(host.scheduledReloadMs(), 0);
    // Half an hour is 1800 seconds; one more is allowed as slack.
    EXPECT_LE(host.scheduledReloadMs(), 1801 * 1000);

    // Saved before the reload is requested, so that the new read can find it.
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje"), 1000, 250));
    save();
    // The spy has to exist before the request, or a signal sent early would be missed.
    QSignalSpy reloaded(&host, &WidgetHost::reloaded);
    WidgetCenter app;
    // The host is not called directly: the request is made on a separate WidgetCenter and has to
    // reach it. The wait below runs the event loop, for at most five seconds, so that it can.
    app.reloadAllTimelines();
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(objectiveTitles(objectiveModel->entry().objectives), QStringList({ "Viaje" }));
}

// Objectives A, B and C created on 1 January, 1 February and 1 March.
class ObjectiveWidgetTest : public WidgetStoreTest {
protected:
    // The creation date is set after construction because the tests depend on it twice: it orders
    // the unsorted list and stands in for a missing contribution date.
    FinanceObjective* objective(const char* title, Date created, double target, double current, const char* currency = "MXN")
    {
        auto* o = ctx().insert(new FinanceObjective(QString::fromUtf8(title), target, current));
        o->creationDate = created;
        o->currencyCode = QString::fromLatin1(currency);
        return o;
    }
    // Adds an entry to the history without changing the objective's stored amount, which the
    // caller sets separately.
    void contribute(FinanceObjective* o, double amount, Date date) { ctx().insert(new ObjectiveProgressEntry(amount, date, o)); }
    ObjectiveListEntry entryFor(const ObjectiveListWidgetIntent& configuration)
    {
        return ObjectiveListTimelineProvider(engine.settings(), reader()).snapshot(configuration);
    }
};

TEST_F(ObjectiveWidgetTest, ItemsKeepTheStoredAmountAndOrderByLatestContribution)
{
    auto* a = objective("A", at(2026, 1, 1), 1000, 500);
    auto* b = objective("B", at(2026, 2, 1), 1000, 1500);
    auto* c = objective("C", at(2026, 3, 1), 0, 0);
    // A's later contribution is inserted first, so taking the last one inserted would give 1
    // February instead of 10 March.
    contribute(a, 100, at(2026, 3, 10));
    contribute(a, 250, at(2026, 2, 1));
    contribute(c, 10, at(2026, 3, 5));
    save();

    // The dates compared are 10 March for A, 5 March for C and, as B has no contributions, its
    // creation on 1 February. That gives A, C, B.
    const ObjectiveListEntry automatic = entryFor({});
    ASSERT_EQ(objectiveTitles(automatic.objectives), QStringList({ "A", "C", "B" }));
    const WidgetObjectiveItem& itemA = automatic.objectives.at(0);
    // The saved amount is the stored figure the app shows; contributions give only the date.
    EXPECT_DOUBLE_EQ(itemA.currentAmount, 500);
    EXPECT_EQ(itemA.lastContributionDate, at(2026, 3, 10));
    EXPECT_EQ(automatic.objectives.at(2).lastContributionDate, at(2026, 2, 1));
    // B has 1500 of 1000: progress stops at 1 and the remaining amount at 0 instead of -500.
    EXPECT_DOUBLE_EQ(automatic.objectives.at(2).progressPercentage(), 1.0);
    EXPECT_DOUBLE_EQ(automatic.objectives.at(2).remainingAmount(), 0);
    // A target of 0 counts as reached even with nothing saved.
    EXPECT_TRUE(automatic.objectives.at(1).isComplete());
    EXPECT_EQ(automatic.appThemeColor, QStringLiteral("#34C759"));

    ObjectiveListWidgetIntent manual;
    manual.selectionMode = WidgetObjectiveSelectionMode::manual;
    // Manual mode with no slot set lists every objective, the most recently created first.
    EXPECT_EQ(objectiveTitles(entryFor(manual).objectives), QStringList({ "C", "B", "A" }));
    // Slots 1, 4 and 6 are filled out of order and with B twice. The gaps are skipped and the
    // repeat is kept.
    manual.choices[1] = entityOf(b->id, b->title);
    manual.choices[4] = entityOf(a->id, a->title);
    manual.choices[6] = entityOf(b->id, b->title);
    EXPECT_EQ(objectiveTitles(entryFor(manual).objectives), QStringList({ "B", "A", "B" }));
    manual.choices = {};
    manual.choices[0] = entityOf(QUuid::createUuid(), QStringLiteral("Borrado"));
    // A slot that names a deleted objective still counts as set, so the list is empty and does not
    // fall back to all objectives.
    EXPECT_TRUE(entryFor(manual).objectives.isEmpty());

    settings.setValue(Key::appThemeColor, QStringLiteral("#FF2D55"));
    EXPECT_EQ(entryFor({}).appThemeColor, QStringLiteral("#FF2D55"));

    const WidgetObjectiveQuery query(reader());
    // Asked for A and then C, the query answers in its own order, C first. The order of the ids
    // passed in has no effect, and the default is the first of that same order.
    EXPECT_EQ(QList<WidgetObjectiveEntity>({ query.entities({ Text::uuidString(a->id), Text::uuidString(c->id) }) }),
        QList<WidgetObjectiveEntity>({ entityOf(c->id, QStringLiteral("C")), entityOf(a->id, QStringLiteral("A")) }));
    EXPECT_EQ(query.defaultResult(), entityOf(c->id, QStringLiteral("C")));
}

TEST(ObjectiveWidgetItems, PercentagesAndClamps)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Percentages are cut, not rounded: 999.9 of 1000 is 99.99 and shows 99, so it does not look
    // finished. Saved amounts below zero show 0 percent yet raise what remains, 1000 + 200 = 1200.
    // NaN counts as 0 on either side, and a target of 0 is complete although its percentage is 0.
    const struct {
        double target, current;
        int percent;
        double remaining;
        bool complete;
    } cases[] = {
        { 1000, 250, 25, 750, false },
        { 1000, 999.9, 99, 0.1, false },
        { 1000, 1500, 100, 0, true },
        { 0, 0, 0, 0, true },
        { 1000, -200, 0, 1200, false },
        { 1000, nan, 0, 1000, false },
        { nan, 100, 0, 0, true },
    };
    for (const auto& c : cases) {
        WidgetObjectiveItem item;
        item.targetAmount = c.target;
        item.currentAmount = c.current;
        EXPECT_EQ(item.percentText(), c.percent) << c.target << " " << c.current;
        // 999.9 has no exact binary form, so the difference to 1000 is only close to 0.1.
        EXPECT_NEAR(item.remainingAmount(), c.remaining, 1e-9) << c.target << " " << c.current;
        EXPECT_EQ(item.isComplete(), c.complete) << c.target << " " << c.current;
    }
    const ObjectiveListEntry placeholder = ObjectiveListEntry::placeholder();
    EXPECT_EQ(objectiveTitles(placeholder.objectives),
        QStringList({ "Viaje a Japón", "Fondo de Emergencia", "Nuevo MacBook Pro", "Enganche Coche" }));
    EXPECT_FALSE(placeholder.objectives.at(1).deadline);
    EXPECT_TRUE(placeholder.objectives.at(2).isComplete());
}

TEST(ObjectiveWidgetView, HeaderPillAndCardsPerFamily)
{
    AppSettings settings;
    ObjectiveListEntry entry = ObjectiveListEntry::placeholder();
    // The fifth objective copies the first but is in USD, so currencies mix only in the families
    // that show all five.
    entry.objectives.append(entry.objectives.first());
    entry.objectives.last().currencyCode = QStringLiteral("USD");
    ObjectiveListWidgetViewModel model { settings };
    model.setEntry(entry);

    // The header names a currency only while all the cards shown share it. Large stops at four MXN
    // cards and keeps the header; the extra large sizes also show the USD one, so the header goes
    // empty and each card carries its own pill.
    const struct {
        const char* family;
        int cards;
        bool compact;
        const char* header;
        bool cardPills;
    } families[] = {
        // The fifth objective, in another currency, is not shown on the large size.
        { "systemMedium", 1, false, "MXN", false },
        { "systemLarge", 4, true, "MXN", false },
        { "systemExtraLarge", 5, true, "", true },
        { "systemExtraLargePortrait", 5, true, "", true },
    };
    for (const auto& f : families) {
        // The same entry is kept for every family: the size alone decides how many objectives
        // become cards.
        model.setFamily(QString::fromLatin1(f.family));
        const QVariantList cards = model.cards();
        EXPECT_EQ(cards.size(), f.cards) << f.family;
        EXPECT_EQ(model.isCompact(), f.compact) << f.family;
        EXPECT_EQ(model.headerCurrency(), QString::fromLatin1(f.header)) << f.family;
        EXPECT_EQ(cards.first().toMap().value(QStringLiteral("showsPill")).toBool(), f.cardPills) << f.family;
    }
    // The model still has the last family of the loop, the portrait extra large one, so these
    // measures belong to it. The large size is set below for comparison.
    EXPECT_EQ(model.measures().value(QStringLiteral("iconSize")).toDouble(), 28);
    EXPECT_EQ(model.cardSpacing(), 8);
    model.setFamily(QStringLiteral("systemLarge"));
    EXPECT_EQ(model.measures().value(QStringLiteral("iconSize")).toDouble(), 31);
    EXPECT_EQ(model.headerBottomPadding(), 7);
    const QVariantMap first = model.cards().first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("percentText")).toString(), QStringLiteral("65%"));
    EXPECT_EQ(first.value(QStringLiteral("fillColor")).value<QColor>(), QColor(QStringLiteral("#0A84FF")));
    // The third sample is a completed objective; its fill of 52, 199, 89 is #34C759 in decimal.
    EXPECT_EQ(model.cards().at(2).toMap().value(QStringLiteral("fillColor")).value<QColor>(), QColor::fromRgb(52, 199, 89));
    EXPECT_EQ(model.headerPillTextColor(), QColor(QStringLiteral("#34C759")));
    // Without the container background the pill text and the glyph turn black and no longer use a
    // colour. The cards are asked for again because the earlier list is a copy.
    model.setShowsContainerBackground(false);
    EXPECT_EQ(model.headerPillTextColor(), QColor(Qt::black));
    EXPECT_EQ(model.cards().first().toMap().value(QStringLiteral("glyphColor")).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(model.link(), QStringLiteral("cofrelo://objectives"));

    model.setEntry(ObjectiveListEntry { Date::now(), {}, QStringLiteral("#34C759"), {} });
    EXPECT_TRUE(model.showsEmptyState());
    // With no objectives there is no shared currency to name.
    EXPECT_TRUE(model.headerCurrency().isEmpty());
}

TEST(ObjectiveWidgetView, DeadlineInTheMediumDateStyle)
{
    // Declared ahead of the settings and the model, so both are still in place when those are
    // destroyed.
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    AppSettings settings;
    WidgetObjectiveItem item;
    item.targetAmount = 100;
    // Noon keeps the day at 3 September even when it is read in a zone a few hours away.
    item.deadline = Calendar(QStringLiteral("America/Mexico_City")).date(2026, 9, 3, 12);
    ObjectiveListWidgetViewModel model { settings };
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("en"));
    model.setEntry(ObjectiveListEntry { Date::now(), { item }, QStringLiteral("#34C759"), {} });
    EXPECT_EQ(model.cards().first().toMap().value(QStringLiteral("deadlineText")).toString(), QStringLiteral("By Sep 3, 2026"));
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("es"));
    // The entry is not set again: the text follows the language at the time the cards are asked
    // for. Only the start is compared, which leaves the spelling of the Spanish month open.
    EXPECT_EQ(model.cards().first().toMap().value(QStringLiteral("deadlineText")).toString().left(9), QStringLiteral("Para el 3"));
    item.deadline.reset();
    // The model holds its own copy of the item, so clearing the deadline here shows only after a
    // new setEntry.
    model.setEntry(ObjectiveListEntry { Date::now(), { item }, QStringLiteral("#34C759"), {} });
    EXPECT_EQ(model.cards().first().toMap().value(QStringLiteral("deadlineText")).toString(), QStringLiteral("Sin fecha límite"));
}

TEST(WidgetHostSchedule, MidnightComesBeforeTheHalfHour)
{
    AppSettings settings;
    // Each object is built on the one before it, and the host below on the engine and the store,
    // so this order keeps every one alive as long as it is used.
    const ExchangeRateService rates { settings };
    const FinanceManager engine { rates };
    testing_support::TempHome home;
    // 23:50 in Mexico City: the month's figures turn in ten minutes.
    const Calendar mexico(QStringLiteral("America/Mexico_City"));
    // The clock is pinned before the host is made and reloads, since the delay is worked out from
    // the current time. The zone matters too, because midnight is a local time.
    testing_support::PinnedClock clock(*mexico.date(2026, 6, 30, 23, 50), QStringLiteral("America/Mexico_City"));
    FinanceContainerProvider store;
    WidgetHost host(engine, store);
    host.add({ QUuid::createUuid(), BudgetListWidget().kind, QStringLiteral("systemMedium"),
        defaultWidgetConfiguration(BudgetListWidget().kind) });
    host.reload();
    // Ten minutes are 600 seconds or 600,000 ms, with two seconds of tolerance. The usual half
    // hour would give 1,800,000 and leave the finished month on show for twenty minutes.
    EXPECT_NEAR(host.scheduledReloadMs(), 600 * 1000, 2000);
}
