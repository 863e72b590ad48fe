#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::apart;
using testing_support::clearOfTabBar;
using testing_support::GuiDriver;
using testing_support::insideWindow;
using testing_support::reachable;

namespace {

FinanceAccount* seedAccount(GuiDriver& gui, const QString& name, AccountType type)
{
    return gui.store().insert(new FinanceAccount({ .name = name, .type = type, .initialBalance = 5000 }));
}

// Wheels down over a list until it reaches its end (or stops moving).
void wheelToEnd(GuiDriver& gui, QQuickItem* list)
{
    ASSERT_NE(list, nullptr);
    const QPointF centre = GuiDriver::rect(list).center();
    double last = -1;
    for (int turn = 0; turn < 80 && !list->property("atYEnd").toBool(); ++turn) {
        gui.wheel(centre, -240);
        const double y = list->property("contentY").toDouble();
        if (turn > 8 && y == last)
            break;
        last = y;
    }
    GuiDriver::settle(600);
}

// The lowest on screen of the items reading `pattern` with 1..count.
QQuickItem* lowestNumbered(const GuiDriver& gui, const QString& pattern, int count)
{
    QQuickItem* lowest = nullptr;
    for (int i = 1; i <= count; ++i) {
        QQuickItem* item = gui.itemWithText(pattern.arg(i));
        if (!item)
            return nullptr;
        if (!lowest || GuiDriver::rect(item).bottom() > GuiDriver::rect(lowest).bottom())
            lowest = item;
    }
    return lowest;
}

// Seeds `count` fixed expenses "Fijo 1".. on one account, opens the window and its recurring
// tab, and waits for the first of them.
void openRecurringWithFixedExpenses(GuiDriver& gui, int count)
{
    FinanceAccount* account = seedAccount(gui, QStringLiteral("Banco Nómina"), AccountType::debit);
    for (int i = 1; i <= count; ++i)
        gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Fijo %1").arg(i), .totalAmount = 100.0 * i,
            .type = TransactionType::expense, .account = account, .isFixed = true }));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(gui.waitForText(QStringLiteral("Fijo 1")), nullptr);
}

} // namespace

// Long account names elide: the transfer row fits the window and "Guardar" stays reachable.
TEST(LayoutJourney, TransferRowWithLongNamesFitsTheWindow)
{
    GuiDriver gui;
    seedAccount(gui, QStringLiteral("Banco Nómina"), AccountType::debit);
    seedAccount(gui, QStringLiteral("Tarjeta Oro"), AccountType::credit);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuTransfer"));
    QQuickItem* destination = gui.waitForItem(QStringLiteral("destinationPill"));
    ASSERT_NE(destination, nullptr);
    gui.click(destination);
    gui.screenshot(QStringLiteral("layout-transfer-destinations"));
    QQuickItem* pick = gui.waitForUncoveredText(QStringLiteral("Tarjeta Oro"));
    ASSERT_NE(pick, nullptr);
    gui.click(pick);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("Destino")) == nullptr; }));
    GuiDriver::settle(600);
    QQuickItem* origin = gui.item(QStringLiteral("originPill"));
    // Looked up again after the choice: the editor may have rebuilt it.
    destination = gui.waitForItem(QStringLiteral("destinationPill"));
    ASSERT_NE(destination, nullptr);
    gui.screenshot(QStringLiteral("layout-transfer"));
    EXPECT_TRUE(insideWindow(origin));
    EXPECT_TRUE(insideWindow(destination));
    EXPECT_TRUE(insideWindow(gui.item(QStringLiteral("currencyChip"))));
    EXPECT_TRUE(apart(destination, gui.item(QStringLiteral("currencyChip"))));
    QQuickItem* save = gui.waitForText(QStringLiteral("Guardar"));
    EXPECT_TRUE(insideWindow(save));
    EXPECT_TRUE(reachable(gui, save));
}

// Hovering or clicking the account editor's lower toolbar leaves the form where it is.
TEST(LayoutJourney, AccountEditorToolbarNeverMovesTheForm)
{
    GuiDriver gui;
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
    QQuickItem* form = gui.waitForItem(QStringLiteral("nameField"));
    QQuickItem* toolbar = gui.waitForItem(QStringLiteral("lowerControlRow"));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(toolbar, nullptr);
    GuiDriver::settle(600);
    const QRectF before = GuiDriver::rect(form);
    const QRectF bar = GuiDriver::rect(toolbar);
    for (qreal x = bar.left() + 4; x < bar.right(); x += 19) {
        gui.hover(QPointF(x, bar.center().y()));
        EXPECT_DOUBLE_EQ(GuiDriver::rect(form).x(), before.x()) << "hover at " << x;
        EXPECT_DOUBLE_EQ(GuiDriver::rect(form).width(), before.width()) << "hover at " << x;
    }
    EXPECT_TRUE(insideWindow(toolbar));

    // A credit card's toolbar holds the dates and every chip; a chip's label shows for a
    // moment after a click, and the row still fits without moving the form.
    gui.click(gui.waitForItem(QStringLiteral("typeChip")));
    gui.click(gui.waitForItem(QStringLiteral("typeOption_Tarjeta de Crédito")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("cardDatesButton")), nullptr);
    // The sheet rises to the card's taller form first.
    GuiDriver::settle(1500);
    const QRectF card = GuiDriver::rect(form);
    for (const QString& chip : { QStringLiteral("chip_cashback"), QStringLiteral("chip_reminders"), QStringLiteral("chip_hideAccount") }) {
        SCOPED_TRACE(chip.toStdString());
        QQuickItem* button = gui.item(chip);
        ASSERT_NE(button, nullptr);
        // The click rebuilds the chips: the pointer is read before it.
        const QPointF centre = GuiDriver::rect(button).center();
        gui.click(centre);
        gui.hover(centre);
        gui.screenshot(QStringLiteral("layout-account-toolbar-") + chip);
        EXPECT_DOUBLE_EQ(GuiDriver::rect(form).x(), card.x());
        EXPECT_DOUBLE_EQ(GuiDriver::rect(form).width(), card.width());
        EXPECT_TRUE(insideWindow(toolbar));
        for (QQuickItem* part : toolbar->childItems()) {
            if (part->isVisible() && part->height() > 0) {
                EXPECT_TRUE(insideWindow(part)) << part->objectName().toStdString();
            }
        }
        EXPECT_TRUE(insideWindow(gui.item(QStringLiteral("cardDatesButton"))));
        // The label goes again before the next chip.
        EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("chipLabel")) == nullptr; }, 4000));
    }
}

// A tab screen's list ends above the tab bar: the empty state's add button at rest and, after
// wheeling to the end, the last row and the add button are clear of the bar.
TEST(LayoutJourney, RecurringListEndsAboveTheTabBar)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    QQuickItem* add = gui.waitForText(QStringLiteral("Agregar Recurrente"));
    ASSERT_NE(add, nullptr);
    // An empty scope's button starts above the bars at rest (the assistant bar over the tab
    // bar takes its part of the height), and shows whole once the list is wheeled to its end.
    EXPECT_LT(GuiDriver::rect(gui.item(QStringLiteral("emptyStateAdd"))).top(), gui.tabBarRect().top());
    wheelToEnd(gui, gui.item(QStringLiteral("recurringListFlick")));
    add = gui.waitForText(QStringLiteral("Agregar Recurrente"));
    gui.screenshot(QStringLiteral("layout-recurring-empty"));
    EXPECT_TRUE(clearOfTabBar(gui, gui.item(QStringLiteral("emptyStateAdd"))));
    EXPECT_TRUE(reachable(gui, gui.item(QStringLiteral("emptyStateAdd"))));
}

TEST(LayoutJourney, RecurringLastRowEndsAboveTheTabBar)
{
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(openRecurringWithFixedExpenses(gui, 14));
    wheelToEnd(gui, gui.item(QStringLiteral("recurringListFlick")));
    gui.screenshot(QStringLiteral("layout-recurring-list"));
    // The lowest row, whatever the list's order.
    QQuickItem* last = lowestNumbered(gui, QStringLiteral("Fijo %1"), 14);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
    EXPECT_TRUE(reachable(gui, last));
}

// Scrolled, the compact header of the scope's figures hides the rows passing under it: its
// band shows the same pixels whatever row lies beneath.
TEST(LayoutJourney, RecurringRowsPassUnderTheCompactHeaderUnseen)
{
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(openRecurringWithFixedExpenses(gui, 14));
    QQuickItem* list = gui.item(QStringLiteral("recurringListFlick"));
    ASSERT_NE(list, nullptr);
    const QPointF centre = GuiDriver::rect(list).center();
    QQuickItem* header = nullptr;
    const auto band = [&] {
        gui.wheel(centre, -120, 900);
        header = gui.item(QStringLiteral("recurringStickyHeader"));
        if (!header)
            return std::make_pair(QImage(), 0.0);
        const QRectF area = GuiDriver::rect(header).intersected(QRectF(QPointF(0, 0), gui.window()->size()));
        const QImage shot = gui.window()->grabWindow();
        const qreal scale = qreal(shot.width()) / gui.window()->width();
        return std::make_pair(shot.copy(QRectF(area.topLeft() * scale, area.size() * scale).toRect()), list->property("contentY").toDouble());
    };
    // Two turns down make the header compact; each further turn moves other rows under it.
    band();
    band();
    const auto [first, firstY] = band();
    const auto [second, secondY] = band();
    gui.screenshot(QStringLiteral("layout-recurring-compact-header"));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->isVisible());
    ASSERT_GT(first.height(), 40);
    ASSERT_GT(secondY, firstY) << "the list did not scroll";
    EXPECT_TRUE(first == second) << "the rows show through the compact header";
    // A click on the band is the header's, never the hidden row's under it.
    QObject* presentation = gui.item(QStringLiteral("recurringTransactionsView"))->property("presentation").value<QObject*>();
    ASSERT_NE(presentation, nullptr);
    gui.click(GuiDriver::rect(gui.item(QStringLiteral("stickySummaryCapsule"))).center());
    GuiDriver::settle();
    EXPECT_EQ(presentation->property("selectedTransactionId").toString(), QString());
    EXPECT_EQ(presentation->property("detail").value<QObject*>(), nullptr);
}

TEST(LayoutJourney, ObjectivesLastCardEndsAboveTheTabBar)
{
    GuiDriver gui;
    for (int i = 1; i <= 8; ++i)
        gui.store().insert(new FinanceObjective(QStringLiteral("Objetivo %1").arg(i), 1000.0 * i, 100));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    QQuickItem* scroll = gui.waitForItem(QStringLiteral("objectivesScroll"));
    ASSERT_NE(scroll, nullptr);
    wheelToEnd(gui, scroll);
    gui.screenshot(QStringLiteral("layout-objectives"));
    QQuickItem* last = lowestNumbered(gui, QStringLiteral("Objetivo %1"), 8);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
    EXPECT_TRUE(clearOfTabBar(gui, gui.item(QStringLiteral("addObjectiveButton"))));
}

TEST(LayoutJourney, AccountsLastRowEndsAboveTheTabBar)
{
    GuiDriver gui;
    for (int i = 1; i <= 14; ++i)
        seedAccount(gui, QStringLiteral("Cuenta %1").arg(i, 2, 10, QLatin1Char('0')), AccountType::debit);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("accountsRow")));
    QQuickItem* scroll = gui.waitForItem(QStringLiteral("accountsScroll"));
    ASSERT_NE(scroll, nullptr);
    wheelToEnd(gui, scroll);
    gui.screenshot(QStringLiteral("layout-accounts"));
    QQuickItem* last = gui.itemWithText(QStringLiteral("Cuenta 14"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
}

// The simulation sheet's confirm button, with "Restablecer Todo" beside it once a card is
// simulated, lies in the window with its whole text.
TEST(LayoutJourney, SimulationConfirmFitsBesideReset)
{
    GuiDriver gui;
    FinanceAccount* card = gui.store().insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Oro"),
        .type = AccountType::credit,.creditLimit = 50000,.statementDay = 10,.paymentDay = 28 }));
    gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Compra"), .totalAmount = 8000,
        .date = Date::now().addingTimeInterval(-40.0 * 86400), .type = TransactionType::expense, .account = card }));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("simulationButton")));
    QQuickItem* slider = gui.waitForItem(QStringLiteral("percentSlider"));
    ASSERT_NE(slider, nullptr);
    GuiDriver::settle(800);
    const QRectF track = GuiDriver::rect(slider);
    gui.click(QPointF(track.left() + track.width() * 0.6, track.center().y()));
    QQuickItem* reset = gui.waitForItem(QStringLiteral("resetAllButton"));
    ASSERT_NE(reset, nullptr);
    QQuickItem* confirm = gui.item(QStringLiteral("confirmSimulationButton"));
    gui.screenshot(QStringLiteral("layout-simulation"));
    for (QQuickItem* button : { reset, confirm }) {
        EXPECT_TRUE(insideWindow(button));
        EXPECT_TRUE(clearOfTabBar(gui, button));
        EXPECT_TRUE(reachable(gui, button));
    }
    EXPECT_TRUE(apart(reset, confirm));
    // Each label is drawn whole inside its button.
    for (const QString& name : { QStringLiteral("resetAllText"), QStringLiteral("confirmSimulationText") }) {
        QQuickItem* label = gui.item(name);
        ASSERT_NE(label, nullptr) << name.toStdString();
        const QRectF button = GuiDriver::rect(label->parentItem());
        const double painted = label->property("paintedWidth").toDouble();
        EXPECT_LE(painted, button.width() - 8) << name.toStdString();
        EXPECT_FALSE(label->property("truncated").toBool()) << name.toStdString();
    }
}

// The category editor's close and options buttons lie apart.
TEST(LayoutJourney, CategoryEditorButtonsApart)
{
    GuiDriver gui;
    TransactionCategory* category = gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("categoriesRow")));
    QQuickItem* row = gui.waitForUncoveredText(category->name);
    ASSERT_NE(row, nullptr);
    // The row's own tap is left to the list's journeys: the editor opens through the screen.
    QQuickItem* rowDelegate = row;
    while (rowDelegate && !rowDelegate->objectName().startsWith(QStringLiteral("categoryRow_")))
        rowDelegate = rowDelegate->parentItem();
    ASSERT_NE(rowDelegate, nullptr);
    QObject* screen = gui.item(QStringLiteral("categoriesListView"))->property("viewModel").value<QObject*>();
    ASSERT_NE(screen, nullptr);
    QMetaObject::invokeMethod(screen, "editCategory", Q_ARG(QString, rowDelegate->objectName().mid(12)));
    QQuickItem* options = gui.waitForItem(QStringLiteral("optionsButton"));
    QQuickItem* close = gui.item(QStringLiteral("closeButton"));
    ASSERT_NE(options, nullptr);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("layout-category-editor"));
    EXPECT_TRUE(apart(close, options));
    EXPECT_TRUE(insideWindow(close));
    EXPECT_TRUE(insideWindow(options));
    EXPECT_TRUE(reachable(gui, close));
    EXPECT_TRUE(reachable(gui, options));
}

// With the recurrence open the movement editor's form is taller than its sheet: the submenu
// scrolls under the wheel and "Guardar" stays at the sheet's bottom, above the tab bar.
TEST(LayoutJourney, MovementEditorKeepsItsToolbarWithTheRecurrenceOpen)
{
    GuiDriver gui;
    seedAccount(gui, QStringLiteral("Cartera"), AccountType::cash);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("layout-recurrence-open"));
    QQuickItem* save = gui.item(QStringLiteral("saveButton"));
    EXPECT_TRUE(clearOfTabBar(gui, save));
    EXPECT_TRUE(reachable(gui, save));
    QQuickItem* submenu = gui.item(QStringLiteral("submenuArea"));
    ASSERT_NE(submenu, nullptr);
    for (int turn = 0; turn < 6; ++turn)
        gui.wheel(GuiDriver::rect(submenu).center(), -240);
    QQuickItem* disable = gui.item(QStringLiteral("disableRecurrenceButton"));
    EXPECT_TRUE(reachable(gui, disable));
    EXPECT_TRUE(apart(disable, save));
}

namespace {

// The movements list's row drawn around an item of it (its delegate).
QQuickItem* rowAround(QQuickItem* item)
{
    QQuickItem* row = item;
    while (row && !QString::fromLatin1(row->metaObject()->className()).startsWith(QLatin1String("MovementsListRow")))
        row = row->parentItem();
    return row;
}

} // namespace

// Ends above the assistant bar and the tab bar under it (whole, not only its middle).
::testing::AssertionResult aboveTheBars(const GuiDriver& gui, const QQuickItem* item)
{
    if (auto clear = clearOfTabBar(gui, item); !clear)
        return clear;
    const QQuickItem* bar = gui.item(QStringLiteral("assistantAccessoryBar"));
    if (!bar || !bar->isVisible() || GuiDriver::rect(item).bottom() <= GuiDriver::rect(bar).top() + 0.5)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << item->objectName().toStdString() << " ends at y " << GuiDriver::rect(item).bottom()
                                         << ", under the assistant bar at y " << GuiDriver::rect(bar).top();
}

// At rest, before any wheel or scroll, at the phone size and at the smallest window: the
// movements panel's first row shows whole above the bars and takes a click, the header's
// summary is never covered, and the sheets opened from the home end with their bottom
// controls above the tab bar. In the smallest window the movement editor's form scrolls: the
// amount typed from the keyboard is saved with "Guardar", reached by Tab and by a click.
TEST(LayoutJourney, TheHomeAndItsSheetsRestAboveTheTabBar)
{
    for (const QSize size : { QSize(390, 844), QSize(320, 480) }) {
        SCOPED_TRACE(size.height());
        testing_support::PinnedClock clock;
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        FinanceAccount* account = seedAccount(gui, QStringLiteral("Nómina"), AccountType::debit);
        for (int i = 1; i <= 5; ++i)
            gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Compra %1").arg(i), .totalAmount = 100.0 * i,
                .date = Date::now(), .type = TransactionType::expense, .account = account }));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        ASSERT_NE(gui.waitForText(QStringLiteral("Compra 1")), nullptr);
        GuiDriver::settle(800);
        gui.screenshot(QStringLiteral("layout-home-rest-%1").arg(size.height()));
        // The first movement row: the highest of them.
        const auto firstRow = [&] {
            QQuickItem* first = nullptr;
            for (int i = 1; i <= 5; ++i) {
                QQuickItem* row = rowAround(gui.itemWithText(QStringLiteral("Compra %1").arg(i)));
                if (row && (!first || GuiDriver::rect(row).top() < GuiDriver::rect(first).top()))
                    first = row;
            }
            return first;
        };
        QQuickItem* panel = gui.item(QStringLiteral("whiteSectionContainer"));
        QQuickItem* heroAmount = gui.item(QStringLiteral("heroAmount"));
        ASSERT_TRUE(panel && heroAmount);
        QQuickItem* first = firstRow();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(aboveTheBars(gui, first));
        EXPECT_TRUE(reachable(gui, first));
        // The headline amount is never covered by the panel.
        EXPECT_TRUE(apart(heroAmount, panel));

        // Opens a "+" menu entry's sheet and gives back its item `name` once the sheet rests
        // (looked up again: the sheet may rebuild it as it rises).
        const auto openSheet = [&](const QString& entry, const QString& name) -> QQuickItem* {
            gui.chooseHomeMenuEntry(entry);
            if (!gui.waitForItem(name))
                return nullptr;
            GuiDriver::settle(800);
            return gui.item(name);
        };

        // The movement editor: its "Guardar" at rest, then an amount typed and saved.
        const int before = gui.store().fetch<FinanceTransaction>().size();
        QQuickItem* save = openSheet(QStringLiteral("menuExpense"), QStringLiteral("saveButton"));
        ASSERT_NE(save, nullptr);
        gui.screenshot(QStringLiteral("layout-home-editor-rest-%1").arg(size.height()));
        EXPECT_TRUE(clearOfTabBar(gui, save));
        EXPECT_TRUE(reachable(gui, save));
        gui.type(QStringLiteral("125"));
        GuiDriver::settle(300);
        ASSERT_EQ(gui.item(QStringLiteral("amountInput"))->property("text").toString(), QStringLiteral("125"));
        // Tab to the description, then on through the form (scrolled as each control takes
        // the keys) to "Guardar".
        gui.key(Qt::Key_Tab);
        ASSERT_EQ(gui.window()->activeFocusItem(), gui.item(QStringLiteral("titleField")));
        EXPECT_TRUE(insideWindow(gui.item(QStringLiteral("titleField"))));
        gui.type(QStringLiteral("Café"));
        for (int step = 0; step < 30 && gui.window()->activeFocusItem() != gui.item(QStringLiteral("saveButton")); ++step) {
            gui.key(Qt::Key_Tab);
            QQuickItem* focused = gui.window()->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            if (focused->isVisible() && focused->width() > 0) {
                EXPECT_TRUE(insideWindow(focused)) << step;
            }
        }
        save = gui.item(QStringLiteral("saveButton"));
        ASSERT_EQ(gui.window()->activeFocusItem(), save) << "Tab never reached Guardar";
        gui.screenshot(QStringLiteral("layout-home-editor-tabbed-%1").arg(size.height()));
        EXPECT_TRUE(clearOfTabBar(gui, save));
        EXPECT_TRUE(reachable(gui, save));
        gui.click(save);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("saveButton")) == nullptr; }));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return int(gui.store().fetch<FinanceTransaction>().size()) == before + 1; }));
        bool landed = false;
        for (const FinanceTransaction* movement : gui.store().fetch<FinanceTransaction>())
            landed = landed || movement->totalAmount == 125;
        EXPECT_TRUE(landed) << "the typed amount was not saved";
        GuiDriver::settle(600);

        // The account editor's lower toolbar.
        QQuickItem* toolbar = openSheet(QStringLiteral("menuAddAccount"), QStringLiteral("lowerControlRow"));
        ASSERT_NE(toolbar, nullptr);
        gui.screenshot(QStringLiteral("layout-home-account-editor-rest-%1").arg(size.height()));
        EXPECT_TRUE(clearOfTabBar(gui, toolbar));
        EXPECT_TRUE(reachable(gui, gui.item(QStringLiteral("saveButton"))));
        gui.key(Qt::Key_Escape);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("lowerControlRow")) == nullptr; }));
        GuiDriver::settle(600);

        // A movement's detail, opened from the first row at rest.
        first = firstRow();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(aboveTheBars(gui, first));
        gui.click(first);
        ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
        GuiDriver::settle(800);
        gui.screenshot(QStringLiteral("layout-home-detail-rest-%1").arg(size.height()));
        EXPECT_TRUE(clearOfTabBar(gui, gui.item(QStringLiteral("transactionDetailView"))));
        // The editor opened from the detail keeps its "Guardar" on screen too.
        gui.click(gui.waitForItem(QStringLiteral("editButton")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
        GuiDriver::settle(800);
        save = gui.item(QStringLiteral("saveButton"));
        gui.screenshot(QStringLiteral("layout-home-detail-editor-%1").arg(size.height()));
        EXPECT_TRUE(clearOfTabBar(gui, save));
        EXPECT_TRUE(reachable(gui, save));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// In the smallest window the objective editor's number pad lies under the goal card, never over
// it: the form scrolls to the pad's last row while the bar with "Crear" stays on screen.
TEST(LayoutJourney, ObjectiveEditorScrollsToItsPadInTheSmallestWindow)
{
    GuiDriver gui(GuiDriver::Options { .windowSize = QSize(320, 480) });
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("addObjectiveButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("saveButton")), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.item(QStringLiteral("amountInput")));
    QQuickItem* pad = gui.waitForItem(QStringLiteral("numberPad"));
    ASSERT_NE(pad, nullptr);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("layout-objective-pad-480"));
    EXPECT_TRUE(apart(gui.item(QStringLiteral("nameField")), pad));
    EXPECT_TRUE(apart(gui.item(QStringLiteral("amountDisplay")), pad));
    QQuickItem* bar = gui.item(QStringLiteral("objectiveBottomBar"));
    EXPECT_TRUE(apart(bar, gui.item(QStringLiteral("editorFormScroll"))));
    ASSERT_TRUE(reachable(gui, gui.item(QStringLiteral("padKey_8"))));
    // The wheel over the form, where the pad's first row shows.
    const QPointF overPad(GuiDriver::rect(pad).center().x(), GuiDriver::rect(pad).top() + 20);
    for (int turn = 0; turn < 6; ++turn)
        gui.wheel(overPad, -240);
    QQuickItem* lastKey = gui.item(QStringLiteral("padKey_0"));
    EXPECT_TRUE(clearOfTabBar(gui, lastKey));
    EXPECT_TRUE(reachable(gui, lastKey));
    EXPECT_TRUE(clearOfTabBar(gui, gui.item(QStringLiteral("saveButton"))));
    EXPECT_TRUE(reachable(gui, gui.item(QStringLiteral("saveButton"))));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In the smallest window the transfer editor, opened from the "+" menu, takes an amount from
// the keyboard, its origin from a click in the account list and its destination from the keys
// alone, and "Guardar", reached by Tab, stores the transfer between the two accounts. Every
// control the keys reach lies inside the window.
TEST(LayoutJourney, ATransferTypedAndPickedInTheSmallestWindowIsStored)
{
    GuiDriver gui(GuiDriver::Options { .windowSize = QSize(320, 480) });
    // The editor starts from the first account; both picks change what it shows.
    seedAccount(gui, QStringLiteral("Cartera"), AccountType::cash);
    FinanceAccount* payroll = seedAccount(gui, QStringLiteral("Banco Nómina"), AccountType::debit);
    FinanceAccount* savings = seedAccount(gui, QStringLiteral("Ahorro"), AccountType::debit);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuTransfer"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("destinationPill")), nullptr);
    GuiDriver::settle(800);
    gui.screenshot(QStringLiteral("layout-transfer-480"));
    const auto focused = [&] { return gui.window()->activeFocusItem(); };
    const auto expectFocusInside = [&](int step) {
        QQuickItem* item = focused();
        ASSERT_NE(item, nullptr) << step;
        if (item->isVisible() && item->width() > 0) {
            EXPECT_TRUE(insideWindow(item)) << step;
        }
    };
    gui.type(QStringLiteral("350"));
    GuiDriver::settle(300);
    ASSERT_EQ(gui.item(QStringLiteral("amountInput"))->property("text").toString(), QStringLiteral("350"));

    // The origin with the mouse.
    gui.click(gui.item(QStringLiteral("originPill")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
    QQuickItem* pick = gui.waitForUncoveredText(QStringLiteral("Banco Nómina"));
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(insideWindow(pick));
    gui.click(pick);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
    GuiDriver::settle(300);

    // The destination with the keys: Tab to its pill, Space opens the list, the arrows move
    // through it and Enter picks.
    for (int step = 0; step < 12 && focused() != gui.item(QStringLiteral("destinationPill")); ++step) {
        gui.key(Qt::Key_Tab);
        expectFocusInside(step);
    }
    ASSERT_EQ(focused(), gui.item(QStringLiteral("destinationPill"))) << "Tab never reached the destination";
    gui.key(Qt::Key_Space);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("destinationSheet")) != nullptr; }));
    GuiDriver::settle(300);
    gui.screenshot(QStringLiteral("layout-transfer-destinations-480"));
    QString chosen;
    for (int step = 0; step < 6 && chosen != QStringLiteral("Ahorro"); ++step) {
        gui.key(Qt::Key_Down);
        expectFocusInside(step);
        QQuickItem* item = focused();
        chosen = item ? item->property("text").toString() : QString();
    }
    ASSERT_EQ(chosen, QStringLiteral("Ahorro")) << "the arrows never reached the account";
    gui.key(Qt::Key_Return);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("destinationSheet")) == nullptr; }));
    GuiDriver::settle(300);
    QQuickItem* destinationName = gui.item(QStringLiteral("destinationPill"))->findChild<QQuickItem*>(QStringLiteral("pillName"));
    ASSERT_NE(destinationName, nullptr);
    EXPECT_EQ(destinationName->property("text").toString(), QStringLiteral("Ahorro"));

    // The description, then on through the form to "Guardar".
    for (int step = 0; step < 12 && focused() != gui.item(QStringLiteral("titleField")); ++step) {
        gui.key(Qt::Key_Tab);
        expectFocusInside(step);
    }
    ASSERT_EQ(focused(), gui.item(QStringLiteral("titleField"))) << "Tab never reached the description";
    gui.type(QStringLiteral("Ahorro del mes"));
    for (int step = 0; step < 30 && focused() != gui.item(QStringLiteral("saveButton")); ++step) {
        gui.key(Qt::Key_Tab);
        expectFocusInside(step);
    }
    QQuickItem* save = gui.item(QStringLiteral("saveButton"));
    ASSERT_EQ(focused(), save) << "Tab never reached Guardar";
    gui.screenshot(QStringLiteral("layout-transfer-tabbed-480"));
    EXPECT_TRUE(clearOfTabBar(gui, save));
    EXPECT_TRUE(reachable(gui, save));
    gui.click(save);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetch<FinanceTransaction>().size() == 1; }));
    const FinanceTransaction* transfer = gui.store().fetch<FinanceTransaction>().first();
    EXPECT_EQ(transfer->type(), TransactionType::transfer);
    EXPECT_EQ(transfer->totalAmount, 350);
    EXPECT_EQ(transfer->title, QStringLiteral("Ahorro del mes"));
    ASSERT_TRUE(transfer->account.get() && transfer->destinationAccount.get());
    EXPECT_EQ(transfer->account->id, payroll->id);
    EXPECT_EQ(transfer->destinationAccount->id, savings->id);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// At rest, at the phone size and in the smallest window, the recurring tab's first row shows
// whole above the bars, under the header's headline figure, and a click on it opens its detail.
TEST(LayoutJourney, TheRecurringFirstRowRestsAboveTheTabBar)
{
    for (const QSize size : { QSize(390, 844), QSize(320, 480) }) {
        SCOPED_TRACE(size.height());
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        ASSERT_NO_FATAL_FAILURE(openRecurringWithFixedExpenses(gui, 3));
        GuiDriver::settle(800);
        gui.screenshot(QStringLiteral("layout-recurring-rest-%1").arg(size.height()));
        // The highest of the rows.
        QQuickItem* first = nullptr;
        for (int i = 1; i <= 3; ++i) {
            QQuickItem* row = gui.itemWithText(QStringLiteral("Fijo %1").arg(i));
            while (row && !QString::fromLatin1(row->metaObject()->className()).startsWith(QLatin1String("RecurringItemRow")))
                row = row->parentItem();
            if (row && (!first || GuiDriver::rect(row).top() < GuiDriver::rect(first).top()))
                first = row;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(aboveTheBars(gui, first));
        EXPECT_TRUE(reachable(gui, first));
        QQuickItem* headline = gui.item(QStringLiteral("darkHeaderAmount"));
        ASSERT_NE(headline, nullptr);
        EXPECT_TRUE(apart(headline, gui.item(QStringLiteral("whiteSection"))));
        gui.click(first);
        EXPECT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr) << "the click on the row opened nothing";
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}
