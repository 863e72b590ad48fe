#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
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

// Opens the movement editor from the home "+" menu over one cash account and types a title
// and an amount.
void openExpenseEditorWithADraft(GuiDriver& gui)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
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
    FinanceAccount* cash = gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 400, .date = Date::now(),
        .type = TransactionType::expense, .account = cash, .isFixed = true }));
    ASSERT_TRUE(gui.store().save());
    gui.open();

    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(400);
    EXPECT_EQ(gui.item(QStringLiteral("moreButton")), nullptr) << "a new movement shows a more button with nothing in it";
    gui.click(gui.item(QStringLiteral("closeButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("titleField")) == nullptr; }));

    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(gui.waitForText(QStringLiteral("Renta"), 6000), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForUncoveredText(QStringLiteral("Renta")));
    gui.click(gui.waitForItem(QStringLiteral("editButton"), 6000));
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
