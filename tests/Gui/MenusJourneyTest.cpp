#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Gui/DraftDates.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

namespace {

// The popup's entry that reads `text`, drawn in its open list (null when it shows none).
QQuickItem* entryOf(QObject* popup, const QString& text)
{
    auto* contentItem = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!contentItem)
        return nullptr;
    for (QQuickItem* item : GuiDriver::drawnInside(contentItem))
        if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text)
            return item;
    return nullptr;
}

// The texts of the popup's ticked entries.
QStringList tickedEntries(QObject* popup)
{
    QStringList ticked;
    auto* contentItem = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    if (contentItem)
        for (QQuickItem* item : GuiDriver::drawnInside(contentItem))
            if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("checkable").toBool()
                && item->property("checked").toBool())
                ticked.append(item->property("text").toString());
    return ticked;
}

// The entry the keys are on.
QQuickItem* highlighted(QObject* menu)
{
    QQuickItem* entry = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, menu->property("currentIndex").toInt()));
    return entry;
}

// Chooses the menu's entry with a click, or with the arrows down to it and Enter.
void choose(GuiDriver& gui, QObject* menu, QQuickItem* entry, bool byKeyboard)
{
    if (!byKeyboard) {
        gui.click(entry);
        return;
    }
    for (int i = 0; i < 12 && highlighted(menu) != entry; ++i)
        gui.key(Qt::Key_Down);
    ASSERT_EQ(highlighted(menu), entry);
    gui.key(Qt::Key_Return);
}

// Opens the movement editor from the home "+" menu over one cash account (and what `seed`
// adds) and types a title and an amount.
void openExpenseEditorWithADraft(GuiDriver& gui, const std::function<void(ModelContext&)>& seed = {})
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    if (seed)
        seed(gui.store());
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"));
    ASSERT_NE(title, nullptr);
    gui.click(title);
    gui.type(QStringLiteral("Renta"));
    gui.click(gui.item(QStringLiteral("amountInput")));
    gui.type(QStringLiteral("500"));
}

// The one series the editor saved (null after a wait).
const FinanceTransaction* savedSeries(GuiDriver& gui)
{
    const FinanceTransaction* saved = nullptr;
    GuiDriver::waitFor([&] {
        const QList<FinanceTransaction*> all = gui.store().fetch<FinanceTransaction>();
        saved = all.size() == 1 ? all.first() : nullptr;
        return saved != nullptr;
    }, 4000);
    return saved;
}

// The window over a cash account and a monthly "Renta" of 400 on it.
void openWithAStoredSeries(GuiDriver& gui)
{
    FinanceAccount* cash = gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 400, .date = Date::now(),
        .type = TransactionType::expense, .account = cash, .isFixed = true }));
    ASSERT_TRUE(gui.store().save());
    gui.open();
}

// From the home, the recurring tab's "Renta", its detail and its editor.
void openTheStoredSeriesEditor(GuiDriver& gui)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(gui.waitForText(QStringLiteral("Renta"), 6000), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForUncoveredText(QStringLiteral("Renta")));
    gui.click(gui.waitForItem(QStringLiteral("editButton"), 6000));
}

} // namespace

// In the movement editor's recurrence, "Cada quincena" chosen in the "Frecuencia" menu with the
// mouse closes the menu and shows on its button; the next click, on "Guardar", saves the series
// with that frequency. Chosen with the arrows and Enter it is the same, and Escape closes the
// menu alone, the editor staying up.
TEST(MenusJourney, AFrequencyChosenInTheRecurrenceIsTheSavedSeriesFrequency)
{
    struct Case {
        const char* name;
        bool byKeyboard;
    };
    for (const Case& c : { Case { "mouse", false }, Case { "keyboard", true } }) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        openExpenseEditorWithADraft(gui);
        gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
        GuiDriver::settle(400);
        QQuickItem* button = gui.waitForItem(QStringLiteral("recurrenceFrequency"));
        ASSERT_NE(button, nullptr);
        const auto menuOpen = [&] { return gui.openPopup(QStringLiteral("recurrenceFrequencyMenu")); };

        // Escape closes the menu and leaves the editor and its recurrence as they were.
        gui.click(button);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return menuOpen() != nullptr; })) << "no frequency menu";
        gui.key(Qt::Key_Escape);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return menuOpen() == nullptr; })) << "Escape left the menu open";
        GuiDriver::settle(300);
        EXPECT_NE(gui.item(QStringLiteral("recurrenceSubmenu")), nullptr) << "Escape closed more than the menu";

        gui.click(button);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return menuOpen() != nullptr; }));
        QObject* menu = menuOpen();
        QQuickItem* fortnightly = entryOf(menu, QStringLiteral("Cada quincena"));
        ASSERT_NE(fortnightly, nullptr);
        choose(gui, menu, fortnightly, c.byKeyboard);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return menuOpen() == nullptr; })) << "the menu stayed open after the choice";
        GuiDriver::settle(300);
        gui.screenshot(QStringLiteral("menus-frequency-chosen-%1").arg(QLatin1String(c.name)));
        EXPECT_EQ(button->property("title").toString(), QStringLiteral("Cada quincena"));

        QQuickItem* save = gui.item(QStringLiteral("saveButton"));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(testing_support::reachable(gui, save));
        gui.click(save);
        const FinanceTransaction* series = savedSeries(gui);
        ASSERT_NE(series, nullptr) << "the click on Guardar saved nothing";
        EXPECT_TRUE(series->isFixed);
        EXPECT_EQ(series->recurrenceFrequency(), RecurrenceFrequency::semiMonthly);
        EXPECT_DOUBLE_EQ(series->totalAmount, 500.0);
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The menus of the app's screens, each opened through its own button: an entry clicked with
// the mouse, and another reached with the arrows and chosen with Enter, closes the menu, and
// the choice is what the screen holds and shows.
TEST(MenusJourney, EveryMenuClosesOnAChoiceAndKeepsIt)
{
    struct Case {
        const char* name;
        // From the home at rest to the screen that holds the menu.
        std::function<void(GuiDriver&)> reach;
        const char* opener;
        const char* menu;
        const char* clicked;
        const char* keyed;
        // The screen holds and shows the entry chosen.
        std::function<bool(GuiDriver&, const QString&)> holds;
    };
    const auto buttonTitle = [](const char* button) {
        return [button](GuiDriver& gui, const QString& entry) {
            QQuickItem* item = gui.item(QString::fromLatin1(button));
            return item && item->property("title").toString() == entry;
        };
    };
    const std::vector<Case> cases {
        { "recurring filter", [](GuiDriver& gui) { gui.click(gui.waitForItem(QStringLiteral("tabButton1"))); },
            "recurringFilterMenu", "recurringFilterPopup", "Gastos", "Todos",
            [](GuiDriver& gui, const QString& entry) {
                QQuickItem* icon = gui.item(QStringLiteral("recurringFilterIcon"));
                return icon && icon->property("icon").toString().endsWith(QLatin1String(".fill")) == (entry == QStringLiteral("Gastos"));
            } },
        { "recurrence frequency", [](GuiDriver& gui) {
             gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
             gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
         }, "recurrenceFrequency", "recurrenceFrequencyMenu", "Cada semana", "Cada año", buttonTitle("recurrenceFrequency") },
        { "instalment frequency", [](GuiDriver& gui) {
             // Instalments are offered on a credit card.
             gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
             gui.click(gui.waitForItem(QStringLiteral("originPill")));
             ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
             GuiDriver::settle(300);
             gui.click(gui.waitForUncoveredText(QStringLiteral("Oro")));
             gui.click(gui.waitForItem(QStringLiteral("installmentChip")));
         }, "installmentFrequency", "installmentFrequencyMenu", "Cada quincena", "Cada semana", buttonTitle("installmentFrequency") },
        { "input method", [](GuiDriver& gui) { gui.click(gui.waitForItem(QStringLiteral("tabButton4"))); },
            "inputModeRow", "inputModeMenu", "Micrófono", "Teclado",
            [](GuiDriver& gui, const QString& entry) {
                QQuickItem* row = gui.item(QStringLiteral("inputModeRow"));
                return row && row->property("value").toString() == entry;
            } },
        { "account type", [](GuiDriver& gui) { gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount")); },
            "typeChip", "typeMenu", "Efectivo", "Crédito",
            [](GuiDriver& gui, const QString& entry) { return gui.itemWithText(entry) != nullptr; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        FinanceAccount* cash = gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
        gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 400, .date = Date::now(),
            .type = TransactionType::expense, .account = cash, .isFixed = true }));
        gui.store().insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        c.reach(gui);
        QQuickItem* opener = gui.waitForItem(QString::fromLatin1(c.opener), 6000);
        ASSERT_NE(opener, nullptr);
        GuiDriver::settle(600);
        const auto menuOpen = [&] { return gui.openPopup(QString::fromLatin1(c.menu)); };
        for (const bool byKeyboard : { false, true }) {
            SCOPED_TRACE(byKeyboard ? "keyboard" : "mouse");
            const QString entry = QString::fromUtf8(byKeyboard ? c.keyed : c.clicked);
            gui.click(opener);
            if (!GuiDriver::waitFor([&] { return menuOpen() != nullptr; }))
                gui.screenshot(QStringLiteral("menus-no-menu"));
            ASSERT_NE(menuOpen(), nullptr) << "no menu";
            QObject* menu = menuOpen();
            QQuickItem* chosen = entryOf(menu, entry);
            ASSERT_NE(chosen, nullptr) << entry.toStdString();
            choose(gui, menu, chosen, byKeyboard);
            EXPECT_TRUE(GuiDriver::waitFor([&] { return menuOpen() == nullptr; }, 1500)) << "the menu stayed open after the choice";
            EXPECT_TRUE(GuiDriver::waitFor([&] { return c.holds(gui, entry); })) << "the choice was not kept";
            GuiDriver::settle(300);
        }
        // Opened again, the last choice is the one ticked; clicked once more it stays so.
        const QString last = QString::fromUtf8(c.keyed);
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(turn == 0 ? "reopened" : "chosen again");
            gui.click(opener);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return menuOpen() != nullptr; }));
            QObject* menu = menuOpen();
            EXPECT_TRUE(tickedEntries(menu).contains(last)) << tickedEntries(menu).join(", ").toStdString();
            EXPECT_FALSE(tickedEntries(menu).contains(QString::fromUtf8(c.clicked)));
            if (turn == 0) {
                gui.click(entryOf(menu, last));
                EXPECT_TRUE(GuiDriver::waitFor([&] { return menuOpen() == nullptr; }, 1500));
                EXPECT_TRUE(c.holds(gui, last));
                GuiDriver::settle(300);
            } else {
                gui.key(Qt::Key_Escape);
                EXPECT_TRUE(GuiDriver::waitFor([&] { return menuOpen() == nullptr; }, 1500));
            }
        }
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The movement editor's "⋯" offers deleting a stored movement and nothing else: a new movement
// shows no such button (no empty menu to open), an edited one opens a menu whose one entry asks
// before deleting.
TEST(MenusJourney, TheMovementEditorsMoreButtonOffersOnlyWhatItHas)
{
    GuiDriver gui;
    openWithAStoredSeries(gui);

    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(400);
    EXPECT_EQ(gui.item(QStringLiteral("moreButton")), nullptr) << "a new movement shows a more button with nothing in it";
    gui.click(gui.item(QStringLiteral("closeButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("titleField")) == nullptr; }));

    openTheStoredSeriesEditor(gui);
    QQuickItem* more = gui.waitForItem(QStringLiteral("moreButton"), 6000);
    ASSERT_NE(more, nullptr);
    GuiDriver::settle(400);
    EXPECT_TRUE(testing_support::reachable(gui, more));
    gui.click(more);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("moreMenu")) != nullptr; }));
    QObject* menu = gui.openPopup(QStringLiteral("moreMenu"));
    EXPECT_EQ(menu->property("count").toInt(), 1);
    QQuickItem* remove = entryOf(menu, QStringLiteral("Eliminar Movimiento"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->property("destructive").toBool());
    gui.click(remove);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("moreMenu")) == nullptr; }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("deleteConfirmation")) != nullptr; }))
        << "the entry did not ask before deleting";
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

namespace {

// How a menu is closed before the next click.
enum class MenuClose { choice, escape, pressOutside };

// A menu of the movement editor: the button that opens it, the popup, and an entry to pick.
struct EditorMenu {
    const char* name;
    // From the open editor with a draft to the state where the opener shows.
    std::function<void(GuiDriver&)> reach;
    const char* opener;
    const char* popup;
    const char* entry;
};

void PrintTo(const EditorMenu& menu, std::ostream* out)
{
    *out << menu.name;
}

// The movement editor over a cash account, a credit card and a category, with a draft typed
// (the number pad up, the amount holding the keys).
void openEditorOverAccountsAndACategory(GuiDriver& gui)
{
    openExpenseEditorWithADraft(gui, [](ModelContext& store) {
        store.insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        store.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    });
}

bool reminderOn(GuiDriver& gui)
{
    QQuickItem* chip = gui.item(QStringLiteral("reminderChip"));
    return chip && chip->property("active").toBool();
}

} // namespace

class EditorMenuClicks : public ::testing::TestWithParam<EditorMenu> {};

// Each menu of the movement editor opens on the first click of its button and closes on a
// choice, on Escape or on a press beside it; the first click on one of the editor's own buttons
// right after, or 300 ms later, acts every time (the reminder chip turns), and "Guardar" saves
// on the first click after a choice. Clicks are held as a hand holds them, so what the press
// sets off (the focus moving back to the amount) runs before the release.
TEST_P(EditorMenuClicks, TheFirstClickAfterTheMenuClosesActs)
{
    const EditorMenu& menu = GetParam();
    GuiDriver gui;
    openEditorOverAccountsAndACategory(gui);
    // Dated tomorrow, so that the reminder chip can turn.
    ASSERT_NO_FATAL_FAILURE(testing_support::dateTheDraftTomorrow(gui));
    menu.reach(gui);
    QQuickItem* opener = gui.waitForItem(QString::fromLatin1(menu.opener), 6000);
    ASSERT_NE(opener, nullptr);
    GuiDriver::settle(500);
    const auto popupOpen = [&] { return gui.openPopup(QString::fromLatin1(menu.popup)); };
    const QString entryText = QString::fromUtf8(menu.entry);

    const auto openAndClose = [&](MenuClose close) {
        gui.heldClick(gui.item(QString::fromLatin1(menu.opener)));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return popupOpen() != nullptr; }, 1500)) << "the first click did not open the menu";
        QObject* open = popupOpen();
        switch (close) {
        case MenuClose::choice: {
            QQuickItem* entry = nullptr;
            ASSERT_TRUE(GuiDriver::waitFor([&] { return (entry = entryOf(open, entryText)) != nullptr; }, 1500)) << menu.entry;
            gui.heldClick(entry);
            break;
        }
        case MenuClose::escape:
            QTest::keyClick(gui.window(), Qt::Key_Escape);
            break;
        case MenuClose::pressOutside:
            // On the sheet's grabber, above the editor's lists and menus.
            gui.heldClick(QPointF(195, 60));
            break;
        }
        ASSERT_TRUE(GuiDriver::waitFor([&] { return popupOpen() == nullptr; }, 1500)) << "the menu stayed open";
    };

    constexpr int repetitions = 24;
    for (int turn = 0; turn < repetitions; ++turn) {
        const auto close = MenuClose(turn % 3);
        const int pause = (turn / 3) % 2 == 0 ? 0 : 300;
        SCOPED_TRACE(QStringLiteral("turn %1, closed by %2, clicked %3 ms after")
                .arg(turn)
                .arg(QLatin1String(close == MenuClose::choice ? "a choice" : close == MenuClose::escape ? "Escape" : "a press outside"))
                .arg(pause)
                .toStdString());
        openAndClose(close);
        if (HasFatalFailure())
            return;
        if (pause > 0)
            QTest::qWait(pause);
        const bool before = reminderOn(gui);
        gui.heldClick(gui.item(QStringLiteral("reminderChip")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return reminderOn(gui) != before; }, 1000)) << "the first click after the menu closed did nothing";
    }

    openAndClose(MenuClose::choice);
    if (HasFatalFailure())
        return;
    gui.heldClick(gui.item(QStringLiteral("saveButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetch<FinanceTransaction>().size() == 1; }, 1500))
        << "the first click on Guardar after a choice saved nothing";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenusJourney, EditorMenuClicks,
    ::testing::Values(EditorMenu { "originAccount", [](GuiDriver&) {}, "originPill", "accountSheet", "Cartera" },
        EditorMenu { "category", [](GuiDriver&) {}, "categoryChip", "categorySheet", "Comida" },
        EditorMenu { "recurrenceFrequency", [](GuiDriver& gui) { gui.click(gui.waitForItem(QStringLiteral("recurringChip"))); },
            "recurrenceFrequency", "recurrenceFrequencyMenu", "Cada semana" },
        EditorMenu { "instalmentFrequency",
            [](GuiDriver& gui) {
                // Instalments are offered on a credit card.
                gui.click(gui.waitForItem(QStringLiteral("originPill")));
                ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
                GuiDriver::settle(300);
                gui.click(gui.waitForUncoveredText(QStringLiteral("Oro")));
                gui.click(gui.waitForItem(QStringLiteral("installmentChip")));
            },
            "installmentFrequency", "installmentFrequencyMenu", "Cada quincena" }),
    [](const ::testing::TestParamInfo<EditorMenu>& info) { return std::string(info.param.name); });

// In the editor of a stored movement, with the amount holding the keys, "⋯" opens its menu on
// the first click, each time; after Escape closes it, the first click on "×" closes the editor.
TEST(MenusJourney, TheMoreMenuOpensOnTheFirstClickAndCloseActsAfterEscape)
{
    GuiDriver gui;
    openWithAStoredSeries(gui);
    openTheStoredSeriesEditor(gui);
    ASSERT_NE(gui.waitForItem(QStringLiteral("moreButton"), 6000), nullptr);
    GuiDriver::settle(500);
    // The amount takes the keys, as a click on it leaves them.
    gui.click(gui.item(QStringLiteral("amountInput")));
    const auto menuOpen = [&] { return gui.openPopup(QStringLiteral("moreMenu")) != nullptr; };
    for (int turn = 0; turn < 12; ++turn) {
        SCOPED_TRACE(turn);
        gui.heldClick(gui.item(QStringLiteral("moreButton")));
        ASSERT_TRUE(GuiDriver::waitFor(menuOpen, 1500)) << "the first click on the more button did not open its menu";
        QTest::keyClick(gui.window(), Qt::Key_Escape);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return !menuOpen(); }, 1500));
        if (turn % 2 == 1)
            QTest::qWait(300);
    }
    gui.heldClick(gui.item(QStringLiteral("closeButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("moreButton")) == nullptr; }, 1500))
        << "the first click on the close button after Escape did nothing";
    EXPECT_EQ(gui.store().fetch<FinanceTransaction>().size(), 1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
