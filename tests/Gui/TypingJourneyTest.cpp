#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Gui/DrawnDays.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

namespace {

// The item that has the keyboard, or one of its ancestors, carries `objectName`.
bool focusWithin(const GuiDriver& gui, const QString& objectName)
{
    for (QQuickItem* item = gui.window()->activeFocusItem(); item; item = item->parentItem())
        if (item->objectName() == objectName)
            return true;
    return false;
}

// Opens the movement editor from the home "+" menu over a store with one cash account.
void openExpenseEditor(GuiDriver& gui)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
}

// The first record of a type in the store, once the screen has saved one (null after a wait).
template<class T>
const T* firstSaved(GuiDriver& gui)
{
    const T* saved = nullptr;
    GuiDriver::waitFor([&] {
        const QList<T*> all = gui.store().fetch<T>();
        saved = all.isEmpty() ? nullptr : all.first();
        return saved != nullptr;
    });
    return saved;
}

QString amountShown(const GuiDriver& gui)
{
    QQuickItem* amount = gui.item(QStringLiteral("amountText"));
    return amount ? amount->property("text").toString() : QString();
}

} // namespace

// A credit card's cut-off and payment days turned to 5 and 25 on the card's date wheels, once
// with the arrow keys and once with the mouse wheel, are the saved account's days; "Guardar"
// is pressed from the keyboard.
TEST(TypingJourney, CardDaysPickedWithKeysOrWheel)
{
    for (const bool byWheel : { false, true }) {
        SCOPED_TRACE(byWheel ? "mouse wheel" : "arrow keys");
        GuiDriver gui;
        gui.open();
        gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
        gui.click(gui.waitForItem(QStringLiteral("typeChip")));
        gui.click(gui.waitForItem(QStringLiteral("typeOption_Tarjeta de Crédito")));
        gui.click(gui.waitForItem(QStringLiteral("nameField")));
        const QString name = byWheel ? QStringLiteral("Tarjeta Rueda") : QStringLiteral("Tarjeta Teclas");
        gui.type(name);
        gui.click(gui.waitForItem(QStringLiteral("cardDatesButton")));

        for (const auto& [wheelName, day] : { std::pair { "wheel_statementDay", 5 }, std::pair { "wheel_paymentDay", 25 } }) {
            SCOPED_TRACE(wheelName);
            QQuickItem* wheel = gui.waitForItem(QString::fromLatin1(wheelName));
            ASSERT_NE(wheel, nullptr);
            const int steps = day - 1 - wheel->property("currentIndex").toInt();
            if (byWheel) {
                // Wheel down turns to the next day.
                for (int i = 0; i < std::abs(steps); ++i)
                    gui.wheel(GuiDriver::rect(wheel).center(), steps > 0 ? -120 : 120, 40);
            } else {
                gui.click(wheel);
                for (int i = 0; i < std::abs(steps); ++i)
                    gui.key(steps > 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, 40);
            }
            GuiDriver::settle(300);
            EXPECT_TRUE(wheel->hasActiveFocus());
            auto* frame = wheel->findChild<QQuickItem*>(QStringLiteral("wheelFocusFrame"));
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(wheel->property("currentIndex").toInt(), day - 1);
        }
        gui.click(gui.waitForItem(QStringLiteral("cardDatesDone")));
        // "Guardar" is reached with Tab, Tab going round the editor's own fields and buttons
        // only; it shows the focus ring and saves on Space or Enter.
        QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
        ASSERT_NE(save, nullptr);
        for (int tabs = 0; tabs < 40 && !save->hasActiveFocus(); ++tabs) {
            gui.key(Qt::Key_Tab);
            EXPECT_TRUE(focusWithin(gui, QStringLiteral("sheetFrame")))
                << "Tab left the editor after " << tabs + 1 << " presses";
        }
        ASSERT_TRUE(save->hasActiveFocus());
        auto* ring = save->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        if (!byWheel)
            gui.screenshot(QStringLiteral("typing-card-save-focused"));
        gui.key(byWheel ? Qt::Key_Return : Qt::Key_Space);

        const FinanceAccount* saved = nullptr;
        GuiDriver::waitFor([&] {
            for (const FinanceAccount* account : gui.store().fetch<FinanceAccount>())
                if (account->name == name)
                    saved = account;
            return saved != nullptr;
        });
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->statementDay, 5);
        EXPECT_EQ(saved->paymentDay, 25);
        gui.screenshot(byWheel ? QStringLiteral("typing-card-days-wheel") : QStringLiteral("typing-card-days-keys"));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// An amount typed from the keyboard, corrected with Backspace and confirmed with Enter is the
// saved movement's amount.
TEST(TypingJourney, TypedAmountIsTheSavedMovementsAmount)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Cafe"));
    gui.click(gui.item(QStringLiteral("amountInput")));
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
    gui.type(QStringLiteral("1234.5"));
    EXPECT_EQ(amountShown(gui), QStringLiteral("1,234.5"));
    gui.key(Qt::Key_Backspace);
    EXPECT_EQ(amountShown(gui), QStringLiteral("1,234."));
    gui.key(Qt::Key_Return);

    const FinanceTransaction* saved = firstSaved<FinanceTransaction>(gui);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->title, QStringLiteral("Cafe"));
    EXPECT_DOUBLE_EQ(saved->totalAmount, 1234.0);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In the objective editor the name leads by Tab to the amount, which takes typed digits; Enter
// creates the objective.
TEST(TypingJourney, ObjectiveNameTabAmountEnter)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("addObjectiveButton")));
    QQuickItem* name = gui.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    gui.click(name);
    gui.type(QStringLiteral("Viaje"));
    gui.key(Qt::Key_Tab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
    gui.type(QStringLiteral("5000"));
    EXPECT_EQ(amountShown(gui), QStringLiteral("5,000"));
    gui.key(Qt::Key_Enter);

    const FinanceObjective* saved = firstSaved<FinanceObjective>(gui);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->title, QStringLiteral("Viaje"));
    EXPECT_DOUBLE_EQ(saved->targetAmount, 5000.0);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The contributions sheet takes the keyboard for its amount as it opens; Enter registers it.
TEST(TypingJourney, ContributionTypedIntoTheOpeningSheet)
{
    GuiDriver gui;
    gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 5000));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("cardTitle")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("contributionPad")), nullptr);
    gui.type(QStringLiteral("250.75"));
    gui.key(Qt::Key_Return);

    const ObjectiveProgressEntry* saved = firstSaved<ObjectiveProgressEntry>(gui);
    ASSERT_NE(saved, nullptr);
    EXPECT_DOUBLE_EQ(saved->amount, 250.75);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Two clicks on a pad key as quick as a double click write two digits.
TEST(TypingJourney, QuickPadClicksEachWriteADigit)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    gui.doubleClick(gui.waitForItem(QStringLiteral("padKey_7")));
    EXPECT_EQ(amountShown(gui), QStringLiteral("77"));
    gui.doubleClick(gui.item(QStringLiteral("padKey_delete")));
    EXPECT_EQ(amountShown(gui), QStringLiteral("0"));
}

// Tab walks from the amount to the title and on; Shift+Tab comes back.
TEST(TypingJourney, TabMovesBetweenTheEditorsFields)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
    gui.key(Qt::Key_Tab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("titleField")));
    gui.key(Qt::Key_Tab);
    EXPECT_FALSE(focusWithin(gui, QStringLiteral("titleField")));
    EXPECT_NE(gui.window()->activeFocusItem(), nullptr);
    gui.key(Qt::Key_Backtab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("titleField")));
    gui.key(Qt::Key_Backtab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
}

// The movement editor's calendar turns a month for each wheel notch and each Up or Down key.
TEST(TypingJourney, CalendarTurnsWithTheWheelAndKeys)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    gui.click(gui.waitForItem(QStringLiteral("dateChip")));
    QQuickItem* grid = gui.waitForItem(QStringLiteral("dayPickerGrid"));
    ASSERT_NE(grid, nullptr);
    const auto monthIndex = [grid] { return grid->property("year").toInt() * 12 + grid->property("month").toInt(); };
    const int shown = monthIndex();
    gui.wheel(GuiDriver::rect(grid).center(), -120);
    EXPECT_EQ(monthIndex(), shown + 1);
    gui.key(Qt::Key_Up);
    gui.key(Qt::Key_Up);
    EXPECT_EQ(monthIndex(), shown - 1);
    gui.wheel(GuiDriver::rect(grid).center(), 120);
    EXPECT_EQ(monthIndex(), shown - 2);
}

// A long name typed into an editor's title field shows whole, its first letter included, at
// 390 px: the title's type shrinks to fit rather than scroll its start out of sight, and the
// name kept is the one typed.
TEST(TypingJourney, ALongNameTypedIntoATitleFieldShowsWhole)
{
    const struct {
        const char* editor;
        const char* name;
    } cases[] = {
        { "account", "Cashback Recompensas" },
        { "account", "Tarjeta Departamental Oro Plus" },
        { "objective", "Fondo de emergencia familiar" },
        { "category", "Mantenimiento del coche" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        gui.open();
        const QString editor = QString::fromLatin1(c.editor);
        if (editor == QLatin1String("account")) {
            gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
        } else if (editor == QLatin1String("objective")) {
            gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
            gui.click(gui.waitForItem(QStringLiteral("addObjectiveButton")));
        } else {
            gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
            QQuickItem* row = testing_support::wheelIntoReach(gui, QStringLiteral("settingsScroll"),
                [&] { return gui.item(QStringLiteral("categoriesRow")); });
            ASSERT_NE(row, nullptr);
            gui.click(row);
            GuiDriver::settle(800);
            gui.click(gui.waitForItem(QStringLiteral("addCategoryButton")));
            GuiDriver::settle(800);
        }
        QQuickItem* field = gui.waitForItem(QStringLiteral("nameField"));
        ASSERT_NE(field, nullptr);
        gui.click(field);
        const QString name = QString::fromUtf8(c.name);
        gui.type(name);
        GuiDriver::settle(300);
        gui.screenshot(QStringLiteral("typing-long-name-%1").arg(editor));
        EXPECT_EQ(field->property("text").toString(), name);
        const double room = field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble();
        EXPECT_LE(field->property("contentWidth").toDouble(), room + 0.5) << "the name is cut";
        EXPECT_TRUE(testing_support::insideWindow(field));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// At 390 px, with a description typed, the first click on the day chip opens the calendar and
// the first click on the category chip opens its list; the day and category picked, and
// "Guardar" clicked once, are the saved movement's. Clicks drift a pixel while held, as a
// hand's do.
TEST(TypingJourney, TheFirstClickAfterTheDescriptionActs)
{
    testing_support::PinnedClock clock;
    const QDate picked(2026, 6, 12);
    GuiDriver gui;
    gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    openExpenseEditor(gui);
    ASSERT_EQ(gui.window()->width(), 390);
    gui.click(gui.waitForItem(QStringLiteral("padKey_8")));
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Cafe"));

    gui.driftingClick(gui.item(QStringLiteral("dateChip")));
    QQuickItem* calendar = gui.waitForItem(QStringLiteral("dayPickerGrid"), 1500);
    ASSERT_NE(calendar, nullptr) << "the first click on the day chip did not open the calendar";
    const auto picker = [&] { return gui.item(QStringLiteral("dayPickerGrid")); };
    drawn_days::turnToDay(gui, picker, picked);
    drawn_days::clickDrawnDay(gui, drawn_days::monthGridIn(picker()), picked);
    GuiDriver::settle(150);
    gui.driftingClick(gui.item(QStringLiteral("dateChip")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("dateSubmenu")) == nullptr; }, 1500))
        << "the first click on the open day chip left the calendar open";

    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.key(Qt::Key_End);
    gui.type(QStringLiteral(" con pan"));
    gui.driftingClick(gui.item(QStringLiteral("categoryChip")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("categorySheet")) != nullptr; }, 1500))
        << "the first click on the category chip did not open its list";
    gui.click(gui.waitForUncoveredText(QStringLiteral("Comida")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("categorySheet")) == nullptr; }, 1500));

    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.key(Qt::Key_End);
    gui.type(QStringLiteral(" dulce"));
    gui.driftingClick(gui.item(QStringLiteral("saveButton")));
    const FinanceTransaction* saved = firstSaved<FinanceTransaction>(gui);
    ASSERT_NE(saved, nullptr) << "the first click on Guardar saved nothing";
    EXPECT_EQ(saved->title, QStringLiteral("Cafe con pan dulce"));
    EXPECT_DOUBLE_EQ(saved->totalAmount, 8.0);
    EXPECT_EQ(drawn_days::dayOf(saved->date), picked);
    ASSERT_NE(saved->category.get(), nullptr);
    EXPECT_EQ(saved->category->name.get(), QStringLiteral("Comida"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
