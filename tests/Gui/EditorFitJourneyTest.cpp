#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestLanguage.h"

using testing_support::GuiDriver;
using testing_support::insideWindow;
using testing_support::shownOnScreen;

namespace {

// Cash first, so the editor starts on it and the card is a choice the person makes; the cards'
// names differ only after "Tarjeta ".
void seedAccounts(GuiDriver& gui)
{
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount({ .name = QStringLiteral("Efectivo"), .type = AccountType::cash, .initialBalance = 2000 }));
    store.insert(new FinanceAccount({ .name = QStringLiteral("Banco Nómina Principal"), .type = AccountType::debit, .initialBalance = 30000 }));
    auto* gold = store.insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Oro"), .type = AccountType::credit,
        .creditLimit = 50000, .statementDay = 10, .paymentDay = 28 }));
    // Its cashback adds the fourth chip to the toolbar.
    gold->hasCashbackEnabled = true;
    store.insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Platino"), .type = AccountType::credit,
        .creditLimit = 80000, .statementDay = 3, .paymentDay = 20 }));
    ASSERT_TRUE(store.save());
}

// Where the item lies in the window, cut by the views around it that scroll (empty when it is
// scrolled out of sight). Another item's clip does not count: a control it cuts is cut.
QRectF scrolledRect(const QQuickItem* item)
{
    QRectF at = GuiDriver::rect(item);
    for (const QQuickItem* around = item->parentItem(); around; around = around->parentItem())
        if (around->clip() && around->inherits("QQuickFlickable"))
            at = at.intersected(GuiDriver::rect(around));
    return at;
}

QString describe(const QQuickItem* item)
{
    const QString text = item->property("text").toString();
    return (item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName())
        + (text.isEmpty() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"'));
}

// A text cut short: elided, or a one-line text at a fixed size given less than its width.
bool cut(const QQuickItem* text)
{
    constexpr int elideNone = 3;
    if (text->property("truncated").toBool())
        return true;
    return text->property("elide").toInt() == elideNone && text->property("wrapMode").toInt() == 0
        && text->property("fontSizeMode").toInt() == 0 && text->width() + 0.5 < text->implicitWidth();
}

// What of the open movement editor is drawn past the window's edges, and its texts cut short.
QStringList layoutFaults(const GuiDriver& gui, const QQuickItem* editor)
{
    QStringList out;
    const QRectF window(QPointF(0, 0), gui.window()->size());
    for (const QQuickItem* item : GuiDriver::drawnInside(editor)) {
        if (!shownOnScreen(item) || item->width() <= 0 || item->height() <= 0)
            continue;
        const QRectF at = scrolledRect(item);
        if (at.isEmpty())
            continue;
        if (at.left() < -0.5 || at.top() < -0.5 || at.right() > window.right() + 0.5 || at.bottom() > window.bottom() + 0.5) {
            out.append(QStringLiteral("%1 drawn at x %2..%3").arg(describe(item)).arg(at.left()).arg(at.right()));
        } else if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && cut(item)) {
            out.append(describe(item) + QStringLiteral(" cut"));
        }
    }
    return out;
}

// The editor's page: the item its form lies in.
QQuickItem* shownEditor(const GuiDriver& gui)
{
    QQuickItem* item = gui.item(QStringLiteral("editorFormScroll"));
    while (item && !QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("AddTransactionView")))
        item = item->parentItem();
    return item;
}

// The control lies whole in the window and every text it shows reads whole.
::testing::AssertionResult whole(const QQuickItem* control)
{
    if (!control)
        return ::testing::AssertionFailure() << "not shown";
    if (auto inside = insideWindow(control); !inside)
        return inside;
    for (const QQuickItem* item : GuiDriver::drawnInside(control))
        if (shownOnScreen(item) && item->inherits("QQuickText") && cut(item))
            return ::testing::AssertionFailure() << describe(item).toStdString() << " cut";
    return ::testing::AssertionSuccess();
}

class EditorFitJourney : public ::testing::TestWithParam<AppLanguage> {
protected:
    testing_support::TestLanguage appLanguage;
    void TearDown() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    QString language() const { return GetParam() == AppLanguage::English ? QStringLiteral("en") : QStringLiteral("es"); }
    QString loc(const char* text) const { return appLanguage.loc(QString::fromUtf8(text)); }

    // Opens the window in the test's language with the accounts seeded.
    void open(GuiDriver& gui)
    {
        gui.language().setLanguage(GetParam());
        ASSERT_NO_FATAL_FAILURE(seedAccounts(gui));
        gui.open();
    }
    // Opens the window and the editor of the "+" menu's `entry` (the recurring tab's own with no
    // entry), types `amount` and chooses `account` as its origin.
    void openEditor(GuiDriver& gui, const QString& entry, const QString& amount, const QString& account)
    {
        ASSERT_NO_FATAL_FAILURE(open(gui));
        if (entry.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(gui.openRecurringTabEditor());
        } else {
            gui.chooseHomeMenuEntry(entry);
            ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
            GuiDriver::settle(600);
        }
        gui.type(amount);
        ASSERT_NO_FATAL_FAILURE(pickAccount(gui, QStringLiteral("originPill"), QStringLiteral("accountSheet"), account));
    }
    // Clicks `pill` and the account named `name` in the list it opens.
    void pickAccount(GuiDriver& gui, const QString& pill, const QString& sheet, const QString& name)
    {
        gui.click(gui.waitForItem(pill));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(sheet) != nullptr; })) << sheet.toStdString();
        QQuickItem* row = gui.waitForUncoveredText(name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        gui.click(row);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(sheet) == nullptr; }));
        GuiDriver::settle(400);
    }
    // Once the editor rests: nothing of it lies outside the window, no text is cut, and the
    // controls named are whole ("Guardar" always).
    void expectFits(GuiDriver& gui, const QString& where, QStringList controls = {})
    {
        SCOPED_TRACE(where.toStdString());
        GuiDriver::settle(700);
        QQuickItem* editor = shownEditor(gui);
        ASSERT_NE(editor, nullptr);
        const QStringList faults = layoutFaults(gui, editor);
        controls << QStringLiteral("saveButton");
        bool allWhole = true;
        for (const QString& name : controls) {
            const auto result = whole(gui.item(name));
            EXPECT_TRUE(result) << name.toStdString();
            allWhole = allWhole && result;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first ones:\n"
                                      << faults.mid(0, 12).join('\n').toStdString();
        if (!faults.isEmpty() || !allWhole)
            gui.screenshot(QStringLiteral("editor-fit-") + language() + QLatin1Char('-') + where);
    }
    // Every switch drawn in the panel `panel`: its track in the window, its label whole.
    void expectSwitchesWhole(GuiDriver& gui, const QString& panel, int atLeast)
    {
        QQuickItem* submenu = gui.item(panel);
        ASSERT_NE(submenu, nullptr) << panel.toStdString();
        int switches = 0;
        for (QQuickItem* item : GuiDriver::drawnInside(submenu)) {
            if (!item->inherits("QQuickSwitch") || !shownOnScreen(item))
                continue;
            ++switches;
            SCOPED_TRACE(item->property("text").toString().toStdString());
            EXPECT_TRUE(whole(item->findChild<QQuickItem*>(QStringLiteral("switchTrack"))));
            EXPECT_TRUE(whole(item));
        }
        EXPECT_GE(switches, atLeast);
    }
    // "Cambiar" on the conflict alert the chip's tap raised.
    void acceptConflict(GuiDriver& gui)
    {
        QQuickItem* change = gui.waitForUncoveredText(loc("Cambiar"));
        ASSERT_NE(change, nullptr);
        gui.click(change);
    }
    // Opens the repetition with its chip, turns its end on and checks the panel fits.
    void expectRepetitionFits(GuiDriver& gui, const QString& where)
    {
        if (!gui.item(QStringLiteral("recurrenceSubmenu")))
            gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
        expectFits(gui, where, { QStringLiteral("currencyChip"), QStringLiteral("dateChip"), QStringLiteral("recurringChip"),
                                   QStringLiteral("recurrenceFrequency") });
        expectSwitchesWhole(gui, QStringLiteral("recurrenceSubmenu"), 1);
        QQuickItem* hasEnd = testing_support::wheelIntoReach(gui, QStringLiteral("editorFormScroll"),
            [&] { return gui.itemWithText(loc("Tiene fecha de finalización")); });
        ASSERT_NE(hasEnd, nullptr);
        gui.click(hasEnd);
        ASSERT_NE(gui.waitForItem(QStringLiteral("endDateButton")), nullptr);
        expectFits(gui, where + QStringLiteral("-end"), { QStringLiteral("endDateButton") });
        expectSwitchesWhole(gui, QStringLiteral("recurrenceSubmenu"), 1);
    }
    void expectInstalmentsFit(GuiDriver& gui, const QString& where)
    {
        ASSERT_NE(gui.waitForItem(QStringLiteral("installmentSubmenu")), nullptr);
        expectFits(gui, where, { QStringLiteral("currencyChip"), QStringLiteral("dateChip"), QStringLiteral("installmentChip"),
                                   QStringLiteral("installmentStepper"), QStringLiteral("installmentFrequency"),
                                   QStringLiteral("estimatedPayment"), QStringLiteral("lastPayment") });
        QQuickItem* stepper = gui.item(QStringLiteral("installmentStepper"));
        ASSERT_NE(stepper, nullptr);
        QQuickItem* plus = stepper->findChild<QQuickItem*>(QStringLiteral("stepUp"));
        EXPECT_TRUE(whole(plus));
        EXPECT_TRUE(testing_support::reachable(gui, plus));
        // The "+" takes its click.
        const int before = stepper->property("value").toInt();
        gui.click(plus);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return stepper->property("value").toInt() == before + 1; }));
        expectFits(gui, where + QStringLiteral("-stepped"), { QStringLiteral("estimatedPayment"), QStringLiteral("lastPayment") });
    }
};

} // namespace

// At the phone's width and the narrowest window's, the expense editor on a card, its toolbar
// holding the instalment and cashback chips, keeps the window's width with each of its panels open: the date, the instalments (from the chip,
// and after "Cambiar" from a repetition), the repetition with its end and as a variable
// expense. The currency, the date chip, the switches, the stepper's "+" and "Guardar" show
// whole, and no text is cut.
TEST_P(EditorFitJourney, TheCardExpenseKeepsTheWindowsWidthWithEachPanelOpen)
{
    for (const int width : { 390, 320 }) {
        SCOPED_TRACE(width);
        const QString at = QString::number(width) + QLatin1Char('-');
        GuiDriver gui(GuiDriver::Options { .windowSize = QSize(width, 844) });
        ASSERT_NO_FATAL_FAILURE(openEditor(gui, QStringLiteral("menuExpense"), QStringLiteral("123456.78"), QStringLiteral("Tarjeta Oro")));
        ASSERT_NE(gui.item(QStringLiteral("installmentChip")), nullptr);
        ASSERT_NE(gui.item(QStringLiteral("cashbackChip")), nullptr);
        expectFits(gui, at + QStringLiteral("card"), { QStringLiteral("currencyChip"), QStringLiteral("dateChip"), QStringLiteral("originPill") });

        gui.click(gui.item(QStringLiteral("dateChip")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("dateSubmenu")), nullptr);
        expectFits(gui, at + QStringLiteral("date"), { QStringLiteral("dateChip") });
        expectSwitchesWhole(gui, QStringLiteral("dateSubmenu"), 1);

        gui.click(gui.item(QStringLiteral("installmentChip")));
        ASSERT_NO_FATAL_FAILURE(expectInstalmentsFit(gui, at + QStringLiteral("instalments")));

        // The instalments stay on: the repetition asks first.
        gui.click(gui.item(QStringLiteral("recurringChip")));
        ASSERT_NO_FATAL_FAILURE(acceptConflict(gui));
        ASSERT_NO_FATAL_FAILURE(expectRepetitionFits(gui, at + QStringLiteral("repetition")));
        QQuickItem* variable = gui.waitForUncoveredText(loc("Variable"));
        ASSERT_NE(variable, nullptr);
        gui.click(variable);
        expectFits(gui, at + QStringLiteral("variable"), { QStringLiteral("recurringChip"), QStringLiteral("recurrenceFrequency") });

        gui.click(gui.item(QStringLiteral("installmentChip")));
        ASSERT_NO_FATAL_FAILURE(acceptConflict(gui));
        ASSERT_NO_FATAL_FAILURE(expectInstalmentsFit(gui, at + QStringLiteral("instalments-changed")));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The income editor on a card and the recurring tab's editor keep the window's width with the
// repetition open, and the recurring editor with the instalments after "Cambiar".
TEST_P(EditorFitJourney, TheIncomeAndRecurringEditorsKeepTheWindowsWidth)
{
    {
        GuiDriver gui;
        ASSERT_NO_FATAL_FAILURE(openEditor(gui, QStringLiteral("menuIncome"), QStringLiteral("45000"), QStringLiteral("Tarjeta Oro")));
        expectFits(gui, QStringLiteral("income"), { QStringLiteral("currencyChip"), QStringLiteral("dateChip") });
        ASSERT_NO_FATAL_FAILURE(expectRepetitionFits(gui, QStringLiteral("income-repetition")));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(openEditor(gui, QString(), QStringLiteral("8999.99"), QStringLiteral("Tarjeta Platino")));
    expectFits(gui, QStringLiteral("recurring"), { QStringLiteral("currencyChip"), QStringLiteral("dateChip") });
    ASSERT_NO_FATAL_FAILURE(expectRepetitionFits(gui, QStringLiteral("recurring-repetition")));
    gui.click(gui.item(QStringLiteral("installmentChip")));
    ASSERT_NO_FATAL_FAILURE(acceptConflict(gui));
    ASSERT_NO_FATAL_FAILURE(expectInstalmentsFit(gui, QStringLiteral("recurring-instalments")));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The transfer's account pills show their names whole while the row has room: a long origin
// beside a card, and two cards whose names differ only in their last word, wrapping or
// shrinking to fit beside the currency; its date panel keeps the window's width.
TEST_P(EditorFitJourney, TheTransferPillsShowWholeNames)
{
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(open(gui));
    gui.chooseHomeMenuEntry(QStringLiteral("menuTransfer"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("destinationPill")), nullptr);
    GuiDriver::settle(600);
    const auto nameIn = [&](const QString& pill) -> QQuickItem* {
        QQuickItem* item = gui.item(pill);
        return item ? item->findChild<QQuickItem*>(QStringLiteral("pillName")) : nullptr;
    };
    struct Case {
        QString origin;
        QString destination;
    };
    const Case cases[] = {
        { QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina Principal") },
        { QStringLiteral("Banco Nómina Principal"), QStringLiteral("Tarjeta Platino") },
        { QStringLiteral("Tarjeta Oro"), QStringLiteral("Tarjeta Platino") },
    };
    // The long origin beside the destination's placeholder, before any destination is chosen.
    ASSERT_NO_FATAL_FAILURE(pickAccount(gui, QStringLiteral("originPill"), QStringLiteral("accountSheet"), QStringLiteral("Banco Nómina Principal")));
    ASSERT_NE(nameIn(QStringLiteral("originPill")), nullptr);
    EXPECT_FALSE(nameIn(QStringLiteral("originPill"))->property("truncated").toBool()) << "the origin is cut beside the placeholder";
    expectFits(gui, QStringLiteral("transfer-placeholder"), { QStringLiteral("originPill"), QStringLiteral("destinationPill") });
    // The destination's list leaves out the origin.
    ASSERT_NO_FATAL_FAILURE(pickAccount(gui, QStringLiteral("originPill"), QStringLiteral("accountSheet"), cases[0].origin));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.origin + QStringLiteral(" → ") + c.destination).toStdString());
        // The destination first: the origin's list leaves out the account chosen as destination.
        ASSERT_NO_FATAL_FAILURE(pickAccount(gui, QStringLiteral("destinationPill"), QStringLiteral("destinationSheet"), c.destination));
        ASSERT_NO_FATAL_FAILURE(pickAccount(gui, QStringLiteral("originPill"), QStringLiteral("accountSheet"), c.origin));
        for (const auto& [pill, name] : { std::pair { QStringLiteral("originPill"), c.origin }, std::pair { QStringLiteral("destinationPill"), c.destination } }) {
            QQuickItem* label = nameIn(pill);
            ASSERT_NE(label, nullptr) << pill.toStdString();
            EXPECT_EQ(label->property("text").toString(), name);
            EXPECT_FALSE(label->property("truncated").toBool()) << pill.toStdString() << " cuts " << name.toStdString();
            EXPECT_LE(label->property("contentWidth").toDouble(), label->width() + 0.5) << pill.toStdString();
            EXPECT_TRUE(whole(gui.item(pill))) << pill.toStdString();
        }
        EXPECT_TRUE(testing_support::apart(gui.item(QStringLiteral("destinationPill")), gui.item(QStringLiteral("currencyChip"))));
        expectFits(gui, QStringLiteral("transfer-") + c.origin, { QStringLiteral("currencyChip"), QStringLiteral("originPill"),
                                                                   QStringLiteral("destinationPill") });
    }
    gui.click(gui.item(QStringLiteral("dateChip")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dateSubmenu")), nullptr);
    expectFits(gui, QStringLiteral("transfer-date"), { QStringLiteral("dateChip"), QStringLiteral("originPill"),
                                                        QStringLiteral("destinationPill") });
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EditorFitJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    [](const ::testing::TestParamInfo<AppLanguage>& info) { return info.param == AppLanguage::English ? "English" : "Spanish"; });
