/*
 * Drives the app through its own window in Spanish and in English and reports texts that are cut
 * short, run over a neighbour or leave too little room for a button. Each test seeds a store,
 * saves it, sets the language, opens the app and then walks the screens by clicks, keys and wheel
 * steps, calling a local `check` on each stop once the animations have had time to end. Some
 * checks fail on the spot, others gather their findings in a list judged at the end, so one run
 * names more than the first screen at fault. The walks depend on their order: a step starts from
 * the screen the previous one left open.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"
#include "Support/TestEnvironment.h"
#include "Support/WindowFit.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/ShellNotifications.h"

using testing_support::cutTextsShown;
using testing_support::drawnNow;
using testing_support::GuiDriver;
using testing_support::mayElideText;
using testing_support::overflowingTextsShown;

namespace {

// Puts in a debit account, a credit card, an expense on the card and an income on the debit
// account, but saves nothing. The caller saves before `gui.open()`, and may insert more of its own
// first so that one save covers it all.
void seedTextsFixture(GuiDriver& gui)
{
    auto* debit = gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 18250.5));
    auto* card = gui.store().insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
    // Filled in on the inserted object, before the caller's save, so the card is stored with its
    // dates and its limit.
    card->statementDay = 5;
    card->paymentDay = 25;
    card->creditLimit = 40000;
    // Both movements carry the moment of the run, not a fixed day, so what the home shows of them
    // does not change as the fixture ages.
    gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Supermercado"), .totalAmount = 1830.5, .date = Date::now(),
        .type = TransactionType::expense, .account = card }));
    gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Sueldo"), .totalAmount = 25000, .date = Date::now(),
        .type = TransactionType::income, .account = debit }));
}

// Each TEST_P of this fixture runs once per language named at the end, and reads the one it is in
// through `GetParam()`.
class TextsFitJourney : public ::testing::TestWithParam<AppLanguage> {
protected:
    // The tests change the language through `gui.language()`, but their driver is a local of the
    // test body and is gone when TearDown runs; putting the language back needs an object that
    // lives as long as the fixture.
    testing_support::TestLanguage appLanguage;
    // Options to be handed to the driver's constructor, for the tests that run at 320 by 480.
    // Tests that do not use it get the driver's default size.
    static GuiDriver::Options smallestWindow()
    {
        GuiDriver::Options options;
        options.windowSize = QSize(320, 480);
        return options;
    }
    // The short tag that goes into screenshot names and failure messages. Anything other than
    // English gives "es".
    QString language() const { return GetParam() == AppLanguage::English ? QStringLiteral("en") : QStringLiteral("es"); }
    // Runs also after a fatal ASSERT has ended the body early, so an English run that fails
    // halfway still leaves Spanish for the tests after it.
    void TearDown() override { appLanguage.setLanguage(AppLanguage::Spanish); }
};

} // namespace

// Every screen a person walks through shows its own texts whole, in Spanish and in English:
// a text gets the room it needs or shrinks to its floor; only what the person typed may be cut.
TEST_P(TextsFitJourney, TheMainScreensShowTheirTextsWhole)
{
    // Language, basis and data are all in place before `open()`, so the first screen drawn is
    // already the one to be judged.
    GuiDriver gui;
    gui.language().setLanguage(GetParam());
    // The basis is named by the same Spanish word in both language runs: it is a stored value, not
    // a text to translate. The walk comes back to the home under "Caja" at its end.
    gui.engine().settings().setDashboardAccountingBasis(QStringLiteral("Devengado"));
    seedTextsFixture(gui);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    // The qualified call is needed: the new local hides the member function of the same name from
    // its own initialiser on, so a bare `language()` would refer to the string being built.
    const QString language = TextsFitJourney::language();
    // Lets the screen settle, then asks for the cut texts in view. It uses EXPECT, so a cut text
    // is reported and the walk goes on to the next screen; a picture is taken only when something
    // is cut.
    const auto check = [&](const QString& where, int settleMs = 500) {
        GuiDriver::settle(settleMs);
        const QStringList cut = cutTextsShown(gui);
        EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << " (" << language.toStdString() << "): " << cut.join(", ").toStdString();
        if (!cut.isEmpty())
            gui.screenshot(QStringLiteral("texts-fit-") + language + QLatin1Char('-') + where);
    };
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    check(QStringLiteral("home"));
    // The variable-income pill names its state for a moment after a tap, beside the title
    // (toggled through its controller: the cards' pan area lies over it at this size).
    QQuickItem* home = gui.item(QStringLiteral("financeDashboardView"));
    ASSERT_NE(home, nullptr);
    // The controller is reached through the item's properties, each a plain QObject, so the test
    // needs none of their C++ types; `toggle` is likewise called by its name.
    QObject* pill = home->property("viewModel").value<QObject*>()->property("variableIncomePill").value<QObject*>();
    ASSERT_NE(pill, nullptr);
    // Toggled twice, so that the label is judged after the change in either direction.
    for (const char* when : { "home-pill", "home-pill-again" }) {
        ASSERT_TRUE(QMetaObject::invokeMethod(pill, "toggle"));
        // The pill's width springs to its label's; the label stays for 2.4 s.
        GuiDriver::settle(1200);
        ASSERT_NE(gui.item(QStringLiteral("variableIncomePillLabel")), nullptr);
        gui.screenshot(QStringLiteral("texts-fit-") + language + QLatin1Char('-') + QString::fromLatin1(when));
        // No further settling here: 1.2 s of the label's 2.4 s have already gone, and the default
        // wait would eat into the rest.
        check(QString::fromLatin1(when), 0);
    }
    // Longer than the label's 2.4 s, so it has gone from the title before the next screen is
    // judged.
    GuiDriver::settle(2500);

    // The raised assistant input and its placeholder.
    gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("elevatedInputField")), nullptr);
    check(QStringLiteral("assistant-input"), 800);
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(500);

    // The "+" menu, and the movement editors it opens.
    gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("menuExpense")), nullptr);
    check(QStringLiteral("add-menu"), 600);
    // The menu is closed again because `chooseHomeMenuEntry` below starts from the bare home on
    // each pass.
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(400);
    for (const char* entry : { "menuExpense", "menuIncome", "menuTransfer" }) {
        gui.chooseHomeMenuEntry(QString::fromLatin1(entry));
        ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr) << entry;
        check(QString::fromLatin1(entry), 1000);
        gui.key(Qt::Key_Escape);
        // The three editors share the name `amountInput`. Without waiting for it to go, the next
        // pass could find the field of the editor still closing and judge the wrong screen.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) == nullptr; })) << entry;
        GuiDriver::settle(400);
    }

    // A card's editor: the dates button and each chip's label beside it.
    gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
    gui.click(gui.waitForItem(QStringLiteral("typeChip")));
    // The option's object name keeps the Spanish words in the English run too, so one lookup
    // serves both languages.
    gui.click(gui.waitForItem(QStringLiteral("typeOption_Tarjeta de Crédito")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("cardDatesButton")), nullptr);
    check(QStringLiteral("card-editor"), 1500);
    for (const QString& chip : { QStringLiteral("chip_cashback"), QStringLiteral("chip_reminders"), QStringLiteral("chip_hideAccount") }) {
        QQuickItem* button = gui.waitForItem(chip);
        ASSERT_NE(button, nullptr);
        gui.click(button);
        // Judged 350 ms after the click, while the chip's label is out; the pause after it keeps
        // one chip's label from running into the check of the next.
        check(QStringLiteral("card-editor-") + chip, 350);
        GuiDriver::settle(2500);
    }
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(300);
    // Esc may close the editor at once or ask about the draft first. Either way is accepted here,
    // and the wait below demands that the editor is gone in the end.
    if (QQuickItem* discard = gui.item(QStringLiteral("discardDraftConfirm")))
        gui.click(discard);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("cardDatesButton")) == nullptr; }));

    // Tab 0 is the home, already walked. The loop ends on tab 4 on purpose for what follows: the
    // settings rows are looked for without another click on a tab.
    for (int tab = 1; tab <= 4; ++tab) {
        QQuickItem* button = gui.waitForItem(QStringLiteral("tabButton") + QString::number(tab));
        ASSERT_NE(button, nullptr);
        gui.click(button);
        GuiDriver::settle(600);
        check(QStringLiteral("tab") + QString::number(tab));
    }

    // The settings' own screens.
    for (const char* row : { "appearanceRow", "privacyRow", "dataBackupRow", "moreRow" }) {
        QQuickItem* list = gui.waitForItem(QStringLiteral("settingsScroll"));
        ASSERT_NE(list, nullptr);
        QQuickItem* entry = nullptr;
        // Looks for the row in twelve tries: steps 0 to 5 wheel down the list, steps 6 to 11 wheel
        // back up, so a row is found on either side of where the last one left the list. An item
        // that exists is not enough, since it may lie outside the view or under the tab bar, where
        // a click would land on something else.
        for (int step = 0; step < 12 && !entry; ++step) {
            QQuickItem* candidate = gui.item(QString::fromLatin1(row));
            if (candidate && testing_support::reachable(gui, candidate) && testing_support::clearOfTabBar(gui, candidate))
                entry = candidate;
            else
                gui.wheel(GuiDriver::rect(list).center(), step < 6 ? -120 : 120);
        }
        ASSERT_NE(entry, nullptr) << row;
        gui.click(entry);
        check(QString::fromLatin1(row), 800);
        // Three of the rows are done after their own page; only the data row goes on into the
        // import.
        if (QLatin1String(row) != QLatin1String("dataBackupRow")) {
            gui.key(Qt::Key_Escape);
            GuiDriver::settle(500);
            continue;
        }
        // The import screen of a picked file and its column page.
        QQuickItem* importRow = gui.waitForItem(QStringLiteral("importFileRow"));
        ASSERT_NE(importRow, nullptr);
        gui.click(importRow);
        // Fetched as an object, not an item: a dialog is no QQuickItem, so its state is asked
        // through `shownNow`.
        QObject* dialog = gui.object(QStringLiteral("unifiedFileDialog"));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); }));
        // The path is typed with keys that Qt's own Quick dialog understands. Where the platform's
        // dialog comes up instead, the import part is passed over and Esc is sent to leave it.
        if (gui.quickFileDialogShown()) {
            check(QStringLiteral("file-dialog"), 800);
            gui.key(Qt::Key_L, Qt::ControlModifier);
            gui.type(testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")));
            gui.key(Qt::Key_Return);
            // The sheet opens only once the file has been read, hence the longer limit of 10 s.
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000));
            check(QStringLiteral("import"), 800);
            gui.click(gui.waitForItem(QStringLiteral("importEntityReview_Movimientos")));
            ASSERT_NE(gui.waitForItem(QStringLiteral("importEntityMappingDetailView")), nullptr);
            check(QStringLiteral("import-columns"), 800);
            // Closed from the inside out: Esc leaves the column page, then the import's own Cancel
            // closes the sheet that held it.
            gui.key(Qt::Key_Escape);
            GuiDriver::settle(500);
            gui.click(gui.waitForItem(QStringLiteral("importCancel")));
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
        } else {
            gui.key(Qt::Key_Escape);
        }
        GuiDriver::settle(500);
        // Depending on what Esc closed so far, the data page may still be open and the settings
        // list may or may not be back. Both are looked at, so the next pass finds `settingsScroll`
        // whichever way it went.
        if (gui.item(QStringLiteral("dataBackupSettingsView")))
            gui.key(Qt::Key_Escape);
        GuiDriver::settle(500);
        if (!gui.item(QStringLiteral("settingsScroll")))
            gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    }

    // The home on the cash basis: its figures of debt.
    gui.engine().settings().setDashboardAccountingBasis(QStringLiteral("Caja"));
    gui.click(gui.waitForItem(QStringLiteral("tabButton0")));
    check(QStringLiteral("home-cash"), 800);
}

// In the smallest window the home's texts still read whole, on either basis.
TEST_P(TextsFitJourney, TheHomeShowsItsTextsWholeInTheSmallestWindow)
{
    GuiDriver gui(smallestWindow());
    gui.language().setLanguage(GetParam());
    seedTextsFixture(gui);
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    const QString language = TextsFitJourney::language();
    // The basis changes under the open home, with no restart between the two; 800 ms let the new
    // figures take their places before they are measured. The picture is taken whether or not
    // something is cut.
    for (const QString& basis : { QStringLiteral("Caja"), QStringLiteral("Devengado") }) {
        gui.engine().settings().setDashboardAccountingBasis(basis);
        GuiDriver::settle(800);
        const QStringList cut = cutTextsShown(gui);
        EXPECT_TRUE(cut.isEmpty()) << basis.toStdString() << " (" << language.toStdString() << "): " << cut.join(", ").toStdString();
        gui.screenshot(QStringLiteral("texts-fit-small-") + language + QLatin1Char('-') + basis);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In the smallest window the other screens show their texts whole: budgets and their
// editor, objectives with an editor and a detail, the conversations and each settings page.
TEST_P(TextsFitJourney, TheOtherScreensShowTheirTextsWholeInTheSmallestWindow)
{
    GuiDriver gui(smallestWindow());
    gui.language().setLanguage(GetParam());
    seedTextsFixture(gui);
    // The category comes first because the budget is built on it. "Viaje" is kept at five letters
    // on purpose: the objectives check below demands that so short a name is never cut.
    auto* food = gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    gui.store().insert(new Budget(food, 4000));
    gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 30000, 12000));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    const QString language = TextsFitJourney::language();
    // Gathered over the whole walk and judged once at the end, so a single run lists each screen
    // with cut texts instead of scattering them over separate failures.
    QStringList faults;
    // Takes a picture of each stop, clean or not, and adds what is cut to `faults`. It never fails
    // the test by itself.
    const auto check = [&](const QString& where, int settleMs = 600) {
        GuiDriver::settle(settleMs);
        const QStringList cut = cutTextsShown(gui);
        gui.screenshot(QStringLiteral("texts-fit-small-") + language + QLatin1Char('-') + where);
        if (!cut.isEmpty())
            faults.append(where + QStringLiteral(": ") + cut.join(QStringLiteral(", ")));
    };
    // Judged once the wheel's flick has ended: a flick that goes on to the home column's end
    // hands over to the movements panel, which then covers what was in reach mid-flick.
    const auto atRest = [&](const QString& scroll) {
        return GuiDriver::waitFor([&] {
            // Watches the named scroll area and the home's column together, because a flick can
            // pass from one to the other. An area that is not on the current screen counts as
            // still, so the same wait serves the settings list.
            for (const QString& flicking : { scroll, QStringLiteral("headerScrollColumn") }) {
                QQuickItem* at = gui.item(flicking);
                if (at && at->property("moving").toBool())
                    return false;
            }
            return true;
        }, 3000);
    };
    // Returns the named item once it can be clicked, or null when fourteen tries did not bring it
    // there. Steps 0 to 6 wheel down and 7 to 13 back up; each step waits for rest before it
    // looks, since an item in reach during a flick may be covered a moment later.
    const auto reachItem = [&](const QString& name, const QString& scroll) -> QQuickItem* {
        for (int step = 0; step < 14; ++step) {
            atRest(scroll);
            QQuickItem* candidate = gui.item(name);
            if (candidate && testing_support::reachable(gui, candidate) && testing_support::clearOfTabBar(gui, candidate))
                return candidate;
            // Looked up again on each step instead of kept, as the screen may have changed under
            // the wheel. With no list there is nothing to turn, so the search ends at once.
            QQuickItem* list = gui.item(scroll);
            if (!list)
                return nullptr;
            gui.wheel(GuiDriver::rect(list).center(), step < 7 ? -120 : 120);
        }
        return nullptr;
    };

    QQuickItem* budgets = reachItem(QStringLiteral("budgetCard"), QStringLiteral("financeDashboardView"));
    ASSERT_NE(budgets, nullptr);
    gui.click(budgets);
    ASSERT_NE(gui.waitForItem(QStringLiteral("budgetsView")), nullptr);
    check(QStringLiteral("budgets"), 1200);
    // Both have to exist before their boxes are compared in the next step.
    ASSERT_TRUE(gui.item(QStringLiteral("budgetsBudgetedOf")) && gui.item(QStringLiteral("budgetsPercentage")));
    // Touching is allowed, overlapping is not: a total that ends at x = 200 passes beside a
    // percentage that starts at 200, and fails beside one that starts at 199.
    EXPECT_LE(GuiDriver::rect(gui.item(QStringLiteral("budgetsBudgetedOf"))).right(), GuiDriver::rect(gui.item(QStringLiteral("budgetsPercentage"))).left())
        << "the budgeted total runs under the percentage";
    gui.click(gui.waitForItem(QStringLiteral("budgetsAdd")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addBudgetView")), nullptr);
    check(QStringLiteral("budget-editor"), 1000);
    {
        // The limit sits between the header and the keypad, drawn over neither.
        QQuickItem* amount = gui.item(QStringLiteral("amountDisplay"));
        QQuickItem* pad = gui.item(QStringLiteral("numberPad"));
        QQuickItem* close = gui.item(QStringLiteral("closeButton"));
        ASSERT_TRUE(amount && pad && close);
        // Boxes are in window coordinates, where y grows downwards: the limit's bottom has to be
        // at most the keypad's top, and its top at least the close button's bottom.
        const QRectF amountAt = GuiDriver::rect(amount);
        EXPECT_LE(amountAt.bottom(), GuiDriver::rect(pad).top()) << "the limit runs under the keypad";
        EXPECT_GE(amountAt.top(), GuiDriver::rect(close).bottom()) << "the limit runs under the header";
    }
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(600);

    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("objectivesListView")), nullptr);
    check(QStringLiteral("objectives"));
    {
        // A short name reads whole beside its amounts, which it never runs under.
        QQuickItem* title = gui.waitForItem(QStringLiteral("cardTitle"));
        ASSERT_TRUE(title && gui.item(QStringLiteral("cardDeadline")) && gui.item(QStringLiteral("cardSaved")));
        EXPECT_FALSE(title->property("truncated").toBool()) << "a five-letter name is cut";
        // The left edge of the amounts is the limit for both texts on the other side of the card,
        // the title and the deadline.
        const qreal amountsLeft = GuiDriver::rect(gui.item(QStringLiteral("cardSaved"))).left();
        EXPECT_LE(GuiDriver::rect(title).right(), amountsLeft);
        EXPECT_LE(GuiDriver::rect(gui.item(QStringLiteral("cardDeadline"))).right(), amountsLeft) << "the deadline runs under the amounts";
    }
    // The editor and the detail each open with a click and close with Esc.
    struct Opened {
        // One row of the table below: the item to click, the item that proves the screen is up,
        // and the label for messages and pictures.
        const char* button;
        const char* screen;
        const char* where;
    };
    for (const Opened& o : { Opened { "addObjectiveButton", "addObjectiveView", "objective-editor" },
             Opened { "cardTitle", "updateObjectiveProgressView", "objective-detail" } }) {
        gui.click(gui.waitForItem(QString::fromLatin1(o.button)));
        ASSERT_NE(gui.waitForItem(QString::fromLatin1(o.screen)), nullptr) << o.where;
        check(QString::fromLatin1(o.where), 1000);
        gui.key(Qt::Key_Escape);
        // Waiting for the screen to go matters to the next pass too, whose button lies on the list
        // beneath it.
        EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QString::fromLatin1(o.screen)) == nullptr; })) << "Esc keeps the " << o.where;
        GuiDriver::settle(600);
    }

    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    check(QStringLiteral("chats"));
    // With no conversation yet, the invitation sits below the search field.
    ASSERT_NE(gui.waitForItem(QStringLiteral("chatListEmptyState")), nullptr);
    EXPECT_GE(GuiDriver::rect(gui.item(QStringLiteral("chatListEmptyState"))).top(),
        GuiDriver::rect(gui.item(QStringLiteral("chatSearchField"))).bottom()) << "the invitation runs over the search field";
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    check(QStringLiteral("settings"));
    for (const char* row : { "appearanceRow", "privacyRow", "dataBackupRow", "moreRow" }) {
        // The list may stand anywhere after the previous row's page, which is why `reachItem`
        // searches in both directions.
        QQuickItem* entry = reachItem(QString::fromLatin1(row), QStringLiteral("settingsScroll"));
        ASSERT_NE(entry, nullptr) << row;
        gui.click(entry);
        check(QString::fromLatin1(row), 900);
        gui.key(Qt::Key_Escape);
        GuiDriver::settle(600);
        // Esc may have left the settings altogether; a click on their tab brings the list back for
        // the next row.
        if (!gui.item(QStringLiteral("settingsScroll")))
            gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    }
    EXPECT_TRUE(faults.isEmpty()) << language.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The movement lists that share the row (home, search results, breakdown, an account's month)
// and the recurring tab read their titles in whole words at the smallest and a phone's size:
// a long title wraps between words or ends in "…", and the amount keeps its room beside it.
TEST_P(TextsFitJourney, TheMovementRowsReadWholeWords)
{
    const QString language = TextsFitJourney::language();
    // Each size has a driver of its own, built and destroyed within the pass, so everything from
    // the seeding to the last screen is done again at that size.
    for (const QSize size : { QSize(320, 480), QSize(390, 844) }) {
        GuiDriver::Options options;
        options.windowSize = size;
        GuiDriver gui(options);
        gui.language().setLanguage(GetParam());
        seedTextsFixture(gui);
        FinanceAccount* debit = nullptr;
        // The fixture does not hand its accounts back, so the debit one is picked out by type. Had
        // the store several, the last one fetched would win; the fixture puts in one.
        for (FinanceAccount* account : gui.store().fetch<FinanceAccount>())
            debit = account->type() == AccountType::debit ? account : debit;
        ASSERT_NE(debit, nullptr);
        // Titles too long for one line beside their amounts in a narrow window. The first is found
        // again by the search for "renta"; the second is marked `isFixed` and is the one the
        // recurring tab has to show.
        gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Renta del departamento amueblado"), .totalAmount = 12500,
            .date = Date::now(), .type = TransactionType::expense, .account = debit }));
        gui.store().insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio y alberca del club"), .totalAmount = 950,
            .date = Date::now(), .type = TransactionType::expense, .account = debit, .isFixed = true }));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
        const QString at = language + QLatin1Char('-') + QString::number(size.width());
        QStringList faults;
        // The amount's object name is passed in because the rows differ: `amountText` on the home
        // and in the search, `rowAmount` in the breakdown, the recurring tab and the account's
        // month.
        const auto check = [&](const QString& where, const char* amountName, int settleMs) {
            GuiDriver::settle(settleMs);
            gui.screenshot(QStringLiteral("texts-fit-rows-") + at + QLatin1Char('-') + where);
            const QStringList cut = cutTextsShown(gui);
            if (!cut.isEmpty())
                faults.append(where + QStringLiteral(": ") + cut.join(QStringLiteral(", ")));
            // Each amount drawn reads whole inside the window.
            const QRectF window(QPointF(0, 0), gui.window()->size());
            for (QQuickItem* amount : GuiDriver::drawnInside(gui.window()->contentItem())) {
                if (amount->objectName() != QLatin1String(amountName) || !drawnNow(amount, window))
                    continue;
                const QRectF box = GuiDriver::rect(amount);
                // Two ways to lose an amount: its box passes the window's right edge, or it is
                // narrower than its text needs. Half a point is forgiven for rounding: in a window
                // 320 wide, a right edge at 320.4 passes and one at 321 is a fault, as is an
                // amount 60 wide that needs 70.
                if (box.right() > window.right() + 0.5 || amount->width() + 0.5 < amount->implicitWidth())
                    faults.append(where + QStringLiteral(": amount \"") + amount->property("text").toString() + QStringLiteral("\" pushed off"));
            }
        };
        check(QStringLiteral("home"), "amountText", 800);

        // The search's results (typed through its state: other journeys drive its field).
        QObject* search = gui.item(QStringLiteral("financeDashboardView"))->property("viewModel").value<QObject*>()->property("search").value<QObject*>();
        ASSERT_NE(search, nullptr);
        search->setProperty("searchText", QStringLiteral("renta"));
        ASSERT_NE(gui.waitForText(QStringLiteral("Renta del departamento amueblado")), nullptr);
        check(QStringLiteral("search"), "amountText", 600);
        search->setProperty("searchText", QString());
        GuiDriver::settle(400);

        // The expenses breakdown, as the hero's button opens it (the panel lies over the button
        // at rest in the smallest window).
        QObject* screen = gui.item(QStringLiteral("financeDashboardView"))->property("viewModel").value<QObject*>();
        screen->property("details").value<QObject*>()->setProperty("breakdownSheetType", QStringLiteral("expense"));
        ASSERT_NE(gui.waitForItem(QStringLiteral("movementsBreakdownSheet")), nullptr);
        check(QStringLiteral("breakdown"), "rowAmount", 900);
        gui.key(Qt::Key_Escape);
        // The sheet has to be gone first, or it would lie over the tab button clicked next.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("movementsBreakdownSheet")) == nullptr; }));
        GuiDriver::settle(500);

        gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
        ASSERT_NE(gui.waitForText(QStringLiteral("Gimnasio y alberca del club")), nullptr);
        check(QStringLiteral("recurring"), "rowAmount", 800);

        gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
        gui.click(gui.waitForItem(QStringLiteral("accountsRow")));
        // Account rows are named by the account's id, so the test finds its own account's row
        // whatever the order of the list.
        const QString rowName = QStringLiteral("accountRow_") + Text::uuidString(debit->id);
        ASSERT_NE(gui.waitForItem(rowName), nullptr);
        GuiDriver::settle(1200);
        // Looked up afresh after the pause, so the click goes to where the row stands once the
        // page has come to rest.
        gui.click(gui.waitForItem(rowName));
        ASSERT_NE(gui.waitForItem(QStringLiteral("accountDetailView"), 6000), nullptr);
        check(QStringLiteral("account"), "rowAmount", 1200);

        EXPECT_TRUE(faults.isEmpty()) << at.toStdString() << ":\n" << faults.join('\n').toStdString();
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// In the smallest window the data screens and the conversation read whole and keep their
// actions in reach: the backup's save dialog and its outcome, the restore's summary, the file
// picker with the bank file's review, the statement and receipt reviews, and a conversation
// whose reply holds a movement's card and a proposal, with the input bar raised.
TEST_P(TextsFitJourney, TheDataScreensAndTheConversationFitTheSmallestWindow)
{
    GuiDriver gui(smallestWindow());
    gui.language().setLanguage(GetParam());
    seedTextsFixture(gui);
    // Any stored movement will do, and the first one fetched is taken: the reply only needs the id
    // of one that exists for its card to be drawn.
    FinanceTransaction* coffee = gui.store().fetch<FinanceTransaction>().first();
    auto* session = gui.store().insert(new AIChatSession(QStringLiteral("Gastos")));
    auto* question = gui.store().insert(new AIChatMessage(AIChatMessage::Params { QStringLiteral("¿En qué gasté?"), true, false }));
    question->session = session;
    // Two minutes ago for the question and one for the reply, so their order in the conversation
    // rests on their dates and not on two stamps taken almost together.
    question->date = Date::now().addingTimeInterval(-120);
    // The reply carries both things the conversation has to draw: the `[TX:id]` mark for a
    // movement's card, with `%1` replaced by a real id, and a fenced block of JSON for a proposal.
    // The proposal names "Nómina", an account the fixture has put in.
    auto* answer = gui.store().insert(new AIChatMessage(AIChatMessage::Params {
        QStringLiteral("Tu gasto más reciente: [TX:%1]\n```transaction_proposals\n[{\"title\":\"Café con leche\",\"amount\":85,"
                       "\"type\":\"Gasto\",\"date\":\"2026-07-01\",\"accountName\":\"Nómina\"}]\n```")
            .arg(Text::uuidString(coffee->id)),
        false, false }));
    answer->session = session;
    answer->date = Date::now().addingTimeInterval(-60);
    ASSERT_TRUE(gui.store().save());
    // Copied out before the app opens; the conversation is later chosen by this id alone.
    const QUuid sessionId = session->id;
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    const QString language = TextsFitJourney::language();
    QStringList faults;
    // Why the action named `name` cannot be clicked: missing, out of the window or covered.
    const auto outOfReach = [&](const char* name) -> QString {
        // An empty string means the action can be clicked. The order of the tests gives the
        // plainest reason first: an item that does not exist, then one outside the window, then
        // one that something covers.
        QQuickItem* action = gui.item(QString::fromLatin1(name));
        if (!action)
            return QString::fromLatin1(name) + QStringLiteral(" missing");
        if (const auto inside = testing_support::insideWindow(action); !inside)
            return QString::fromUtf8(inside.message());
        if (const auto free = testing_support::reachable(gui, action); !free)
            return QString::fromUtf8(free.message());
        return {};
    };
    // The screen's texts read whole, and each of its actions lies inside the window with
    // nothing drawn over it, or comes there under the wheel over `scroll`.
    // `screen` names the screen's root item, whose texts may not run past their box.
    const auto check = [&](const QString& where, const char* screen, std::initializer_list<const char*> actions = {},
                           const QString& scroll = {}, int settleMs = 700) {
        GuiDriver::settle(settleMs);
        gui.screenshot(QStringLiteral("texts-fit-data-") + language + QLatin1Char('-') + where);
        QStringList cut = cutTextsShown(gui);
        // A screen, a popup's own item, or the whole window under a dialog of Qt's.
        QQuickItem* root = gui.item(QString::fromLatin1(screen));
        // A popup is not an item, so the lookup by item name finds nothing for it. Its content's
        // parent is the popup's own item, which also holds what lies around the content, such as a
        // dialog's buttons.
        if (!root)
            if (QObject* popup = gui.object(QString::fromLatin1(screen)))
                if (auto* content = popup->property("contentItem").value<QQuickItem*>())
                    root = content->parentItem();
        // Two kinds of fault are joined: texts cut anywhere in view, and texts of this screen that
        // run past their box without being cut. If no root was found, the whole window is searched
        // for the second kind.
        cut += overflowingTextsShown(gui, root ? root : gui.window()->contentItem());
        if (!cut.isEmpty())
            faults.append(where + QStringLiteral(": ") + cut.join(QStringLiteral(", ")));
        for (const char* name : actions) {
            QString fault = outOfReach(name);
            // Wheels at most ten steps for each action, and only downwards. The list is not turned
            // back between actions, so they have to be named from top to bottom: one that lies
            // above the last would not be found.
            for (int step = 0; step < 10 && !fault.isEmpty() && !scroll.isEmpty() && gui.item(scroll); ++step) {
                gui.wheel(GuiDriver::rect(gui.item(scroll)).center(), -120);
                fault = outOfReach(name);
            }
            if (!fault.isEmpty())
                faults.append(where + QStringLiteral(": ") + fault);
        }
    };
    // Gives the open dialog a whole path by keyboard, so nothing depends on which folder it starts
    // in.
    const auto pickInDialog = [&](const QString& path) {
        gui.key(Qt::Key_L, Qt::ControlModifier);
        gui.type(path);
        gui.key(Qt::Key_Return);
    };

    // "Datos y Respaldo": the backup's save dialog and what it says once saved.
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* settings = gui.waitForItem(QStringLiteral("settingsScroll"));
    ASSERT_NE(settings, nullptr);
    GuiDriver::settle(600);
    QQuickItem* dataRow = nullptr;
    for (int step = 0; step < 12 && !dataRow; ++step) {
        QQuickItem* candidate = gui.waitForItem(QStringLiteral("dataBackupRow"));
        if (candidate && testing_support::reachable(gui, candidate) && testing_support::clearOfTabBar(gui, candidate))
            dataRow = candidate;
        else
            gui.wheel(GuiDriver::rect(settings).center(), -120);
    }
    ASSERT_NE(dataRow, nullptr);
    gui.click(dataRow);
    ASSERT_NE(gui.waitForItem(QStringLiteral("dataBackupSettingsView")), nullptr);
    check(QStringLiteral("data"), "dataBackupSettingsView", { "exportRow", "importFileRow", "resetRow" }, QStringLiteral("dataBackupList"), 900);
    // The check before this may have wheeled down as far as `resetRow`. The list is turned back
    // up, because the export row near its start is clicked next.
    for (int step = 0; step < 10; ++step)
        gui.wheel(GuiDriver::rect(gui.item(QStringLiteral("dataBackupList"))).center(), 120, 50);
    // Both are found before they are ever shown; from here on only their shown state changes, and
    // the lambdas below share these pointers.
    QObject* saveDialog = gui.object(QStringLiteral("exportFileDialog"));
    QObject* saved = gui.object(QStringLiteral("exportShareResult"));
    ASSERT_TRUE(saveDialog && saved);
    // Select-all comes before typing, so the path replaces the name the dialog suggests instead of
    // being added to it. The lambda returns nothing because ASSERT can only be used in a function
    // returning void.
    const auto typeName = [&](const QString& path) {
        QQuickItem* name = gui.waitForItem(QStringLiteral("fileNameTextField"));
        ASSERT_NE(name, nullptr);
        gui.click(name);
        gui.key(Qt::Key_A, Qt::ControlModifier);
        gui.type(path);
        gui.key(Qt::Key_Return);
    };
    const auto closeSaved = [&] {
        gui.click(gui.waitForItem(QStringLiteral("okButton")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(saved); }));
        GuiDriver::settle(400);
    };
    gui.click(gui.waitForItem(QStringLiteral("exportRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(saveDialog); }));
    // The rest of this part types into the dialog's `fileNameTextField`, so unlike the main walk
    // above there is no going on without the Quick dialog.
    if (!gui.quickFileDialogShown())
        FAIL() << "Qt showed a platform file dialog, not the app's own";
    check(QStringLiteral("export-dialog"), "exportFileDialog", { "fileNameTextField" }, {}, 900);
    // The folder and the copy in it are deleted when this object goes out of scope, so it has to
    // outlive both rounds of replacing below.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copia.json"));
    typeName(copy);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(saved); }));
    check(QStringLiteral("export-saved"), "exportShareResult", { "okButton", "openFolderButton" });
    closeSaved();
    // The same name again: the copy there is replaced only once the person says so; Cancel
    // goes back to the dialog and leaves it as it was.
    QObject* replace = gui.object(QStringLiteral("exportReplaceQuestion"));
    ASSERT_NE(replace, nullptr);
    // Cancel goes first, while the copy from the first export is still untouched; Accept then
    // replaces that same copy. The other way round would check Cancel against a file already
    // replaced.
    for (const char* answer : { "exportReplaceCancel", "exportReplaceAccept" }) {
        const QDateTime before = QFileInfo(copy).lastModified();
        gui.click(gui.waitForItem(QStringLiteral("exportRow")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(saveDialog); }));
        GuiDriver::settle(400);
        typeName(copy);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(replace); })) << "the copy is replaced without asking";
        // The file's time has not moved while the question is open, which shows that nothing is
        // written before the answer.
        EXPECT_EQ(QFileInfo(copy).lastModified(), before);
        check(QStringLiteral("export-replace"), "exportReplaceQuestion", { "exportReplaceCancel", "exportReplaceAccept" }, {}, 500);
        gui.click(gui.waitForItem(QString::fromLatin1(answer)));
        if (QLatin1String(answer) == QLatin1String("exportReplaceCancel")) {
            ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(saveDialog); })) << "Cancel did not go back to the dialog";
            EXPECT_EQ(QFileInfo(copy).lastModified(), before);
            // Cancel led back to the save dialog, which is closed here so that the next pass can
            // reach the export row under it.
            gui.key(Qt::Key_Escape);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(saveDialog); }));
            GuiDriver::settle(400);
        } else {
            ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(saved); }));
            // The pauses since the first export add up to more than a second, so a copy written
            // anew carries a different time.
            EXPECT_NE(QFileInfo(copy).lastModified(), before);
            closeSaved();
        }
    }

    // The picker, and the restore's summary of a backup it opens.
    gui.click(gui.waitForItem(QStringLiteral("importFileRow")));
    QObject* picker = gui.object(QStringLiteral("unifiedFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(picker); }));
    check(QStringLiteral("picker"), "unifiedFileDialog", {}, {}, 900);
    // The folder is a macro that expands to a string literal, joined to the file's name at compile
    // time.
    pickInDialog(QStringLiteral(COFRELO_TEST_FIXTURES "/backup-every-field.json"));
    QObject* preview = gui.object(QStringLiteral("previewPopup"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(preview); }, 6000));
    check(QStringLiteral("restore"), "backupImportPreviewSheet", { "confirmButton", "cancelButton" }, {}, 900);
    // Left with Esc and not with the confirm button, so the store keeps the seeded account and
    // conversation that the later steps look for.
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(preview); }));
    GuiDriver::settle(400);

    // A bank file's columns and the review of its records.
    gui.click(gui.waitForItem(QStringLiteral("importFileRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(picker); }));
    GuiDriver::settle(400);
    pickInDialog(testing_support::fixturePath(QStringLiteral("import/banco-diciembre.csv")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000));
    check(QStringLiteral("bank-file"), "importFieldMappingView", { "importCancel", "importStart", "importAccountPicker" }, {}, 900);
    // The account the file goes into, picked with the mouse: none is chosen for a new layout.
    gui.click(gui.waitForItem(QStringLiteral("importAccountPicker")));
    QQuickItem* account = gui.waitForUncoveredText(QStringLiteral("Nómina · MXN"));
    ASSERT_NE(account, nullptr);
    gui.click(account);
    // The start button was only checked for its place so far. It is enabled once the account is
    // taken up, and a click before that would do nothing.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importStart"))->isEnabled(); }));
    gui.click(gui.waitForItem(QStringLiteral("importStart")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("importReviewStart"), 10000), nullptr);
    check(QStringLiteral("bank-file-review"), "importRecordReviewView", { "importReviewBack", "importReviewStart" }, {}, 900);
    // The first Esc leaves the review, the second closes the sheet. The review's own start button
    // is not clicked, so the file's records are not taken in.
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(400);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    GuiDriver::settle(400);

    // A file of the app's own kinds and the column page of its movements.
    gui.click(gui.waitForItem(QStringLiteral("importFileRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(picker); }));
    GuiDriver::settle(400);
    pickInDialog(testing_support::fixturePath(QStringLiteral("import-screen/movimientos.csv")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000));
    ASSERT_NE(gui.waitForItem(QStringLiteral("importEntityReview_Movimientos")), nullptr);
    gui.screenshot(QStringLiteral("texts-fit-import-screen"));
    // The lookup is passed as a lambda so that it can be repeated after each turn of the wheel,
    // not fixed to the item as it was at the start.
    QQuickItem* reviewRow = testing_support::wheelIntoReach(
        gui, QStringLiteral("importList"), [&] { return gui.item(QStringLiteral("importEntityReview_Movimientos")); });
    ASSERT_NE(reviewRow, nullptr) << "the file's movements row cannot be reached";
    gui.click(reviewRow);
    ASSERT_NE(gui.waitForItem(QStringLiteral("importEntityMappingDetailView")), nullptr);
    check(QStringLiteral("import-columns"), "importEntityMappingDetailView", { "importFieldMenu_Monto" }, {}, 900);
    // A required field without its column says so on its button.
    gui.click(gui.waitForItem(QStringLiteral("importFieldMenu_Monto")));
    gui.click(gui.waitForItem(QStringLiteral("importUnassign")));
    // The expected words are looked up in the app's language by their Spanish text, so the same
    // wait holds in both runs.
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        QQuickItem* text = gui.item(QStringLiteral("importFieldMenuText_Monto"));
        return text && text->property("text").toString() == gui.language().loc(QStringLiteral("Seleccionar columna..."));
    }));
    check(QStringLiteral("import-columns-unassigned"), "importEntityMappingDetailView", { "importFieldMenu_Monto" }, {}, 600);
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(400);
    gui.click(gui.waitForItem(QStringLiteral("importCancel")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
    GuiDriver::settle(400);

    // The statement's and the receipt's reviews, as a finished reading opens them.
    gui.click(gui.waitForItem(QStringLiteral("tabButton0")));
    QQuickItem* home = gui.waitForItem(QStringLiteral("financeDashboardView"));
    ASSERT_NE(home, nullptr);
    // Cast to the real class because the steps below call its C++ methods. The cast gives null for
    // any other type, which the next line catches.
    auto* screen = qobject_cast<FinanceDashboardViewModel*>(home->property("viewModel").value<QObject*>());
    ASSERT_NE(screen, nullptr);
    const Date day = Date::now();
    // The last two figures agree with the items: 850 for the one expense and 2000 for the one
    // transfer. One item carries a category and the other an account text, so both kinds of row
    // are measured.
    screen->documents()->setParsedStatement(
        { ParsedStatementItem(QStringLiteral("Supermercado"), 850, day, TransactionType::expense, QStringLiteral("Comida"), std::nullopt),
            ParsedStatementItem(QStringLiteral("Transferencia recibida"), 2000, day, TransactionType::transfer, std::nullopt,
                QStringLiteral("cuenta 1234")) },
        850, 2000);
    // The review named `sheet` once it has risen, then closed with Esc.
    const auto checkReview = [&](const QString& where, const char* sheet, std::initializer_list<const char*> actions) {
        ASSERT_NE(gui.waitForItem(QString::fromLatin1(sheet)), nullptr) << where.toStdString();
        check(where, sheet, actions, {}, 1200);
        gui.key(Qt::Key_Escape);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QString::fromLatin1(sheet)) == nullptr; })) << where.toStdString();
        GuiDriver::settle(400);
    };
    // Shown only after its contents are set, as the receipt is further down; the sheet then rises
    // with its rows already there to be judged.
    screen->documents()->setShowingStatementPreview(true);
    checkReview(QStringLiteral("statement"), "statementPreviewView", { "statementCancelButton", "saveStatementButton" });
    ParsedTransaction milk;
    milk.title = QStringLiteral("Leche entera");
    milk.amount = 32.5;
    milk.date = day;
    ParsedTransaction bread;
    bread.title = QStringLiteral("Pan blanco");
    bread.amount = 18;
    bread.date = day;
    screen->documents()->setParsedTicket({ milk, bread }, QStringLiteral("Soriana"));
    screen->documents()->setShowingTicketPreview(true);
    checkReview(QStringLiteral("receipt"), "ticketPreviewView", { "ticketCancelButton", "confirmTicketButton" });

    // The conversation: the reply's card and proposal, then the raised input bar.
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* chats = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(chats, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(chats->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    // The conversation is opened by a message with its id instead of a click on its row; the wait
    // below sees the list take it up by building its chat model.
    gui.messageBoard().post(ShellNotifications::selectAIChatSessionId, QVariant::fromValue(sessionId));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return list->chatViewModel() != nullptr; }));
    ASSERT_NE(gui.waitForItem(QStringLiteral("proposalBlock")), nullptr);
    ASSERT_NE(gui.waitForItem(QStringLiteral("transactionPreviewCard")), nullptr);
    check(QStringLiteral("chat"), "aiChatDetailView", { "confirmProposalsButton", "replyAction_copy" }, {}, 1200);
    gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("elevatedInputField")), nullptr);
    check(QStringLiteral("chat-input"), "elevatedInputBar", { "elevatedInputField" }, {}, 900);
    gui.key(Qt::Key_Escape);
    // Raised by a click and closed by Esc: this also checks that the input bar does not stay over
    // the conversation.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("elevatedInputField")) == nullptr; }));

    EXPECT_TRUE(faults.isEmpty()) << language.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

namespace {

// A new user's first week (a risk alert on the home, the card's payment waiting) at the phone's size.
class NewUserTextsFitJourney : public NewUserFixture, public ::testing::WithParamInterface<AppLanguage> {
protected:
    // The override hides the base's TearDown, so it has to call it itself. The language is put
    // back first, while the fixture it belongs to is still whole.
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::Spanish);
        NewUserFixture::TearDown();
    }
};

} // namespace

// At 390 points the home with its pending cards, and the receipt review's account pickers, read
// whole, in Spanish and in English: a text that has no room on one line wraps.
TEST_P(NewUserTextsFitJourney, TheAlertThePendingCardsAndTheReceiptsAccountsReadWhole)
{
    GuiDriver gui;
    // The data comes from the fixture's `build`, and is saved before the app opens on it.
    build(gui.store());
    ASSERT_TRUE(gui.store().save());
    gui.language().setLanguage(GetParam());
    gui.engine().settings().setDashboardAccountingBasis(QStringLiteral("Devengado"));
    gui.open();
    const QString language = GetParam() == AppLanguage::English ? QStringLiteral("en") : QStringLiteral("es");
    const auto check = [&](const QString& where) {
        GuiDriver::settle(800);
        gui.screenshot(QStringLiteral("texts-fit-newuser-") + language + QLatin1Char('-') + where);
        const QStringList cut = cutTextsShown(gui);
        EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << " (" << language.toStdString() << "): " << cut.join(", ").toStdString();
    };
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    // Opened through the view model, since the strip awaited next belongs to the expanded section.
    screen->setPendingSectionExpanded(true);
    QQuickItem* strip = gui.waitForItem(QStringLiteral("pendingCards"), 5000);
    ASSERT_NE(strip, nullptr) << "no pending cards";
    check(QStringLiteral("home"));
    // Every pending card, also those the strip shows once swiped to ("Pago para no generar
    // intereses" on the card's payment).
    for (QQuickItem* text : GuiDriver::drawnInside(strip)) {
        // `truncated` is a property of Qt Quick's Text, so other items are passed over, as are the
        // texts that are allowed to end in an ellipsis.
        if (text->inherits("QQuickText") && !mayElideText(text)) {
            EXPECT_FALSE(text->property("truncated").toBool()) << language.toStdString() << ": \""
                                                               << text->property("text").toString().toStdString() << "\" ends in an ellipsis";
        }
    }

    ParsedTransaction milk;
    milk.title = QStringLiteral("Leche entera");
    milk.amount = 32.5;
    milk.date = Date::now();
    screen->documents()->setParsedTicket({ milk }, QStringLiteral("Soriana"));
    screen->documents()->setShowingTicketPreview(true);
    QQuickItem* review = gui.waitForItem(QStringLiteral("ticketPreviewView"));
    ASSERT_NE(review, nullptr);
    // The check judges only what is in view, so the account chip has to be wheeled into sight
    // before the receipt's second half can be measured.
    QQuickItem* paying = testing_support::wheelIntoReach(gui, QStringLiteral("ticketScroll"),
        [&] { return gui.item(QStringLiteral("payingAccountChip")); });
    ASSERT_NE(paying, nullptr);
    check(QStringLiteral("receipt-accounts"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Without this the tests of the fixture would not run at all. The lambda gives each run a readable
// ending in place of an index; such names have to be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothLanguages, NewUserTextsFitJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    [](const testing::TestParamInfo<AppLanguage>& info) { return info.param == AppLanguage::English ? std::string("English") : std::string("Spanish"); });

// A run is then called, for instance,
// `BothLanguages/TextsFitJourney.TheMainScreensShowTheirTextsWhole/English`, which is what a test
// filter has to match.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextsFitJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    [](const ::testing::TestParamInfo<AppLanguage>& info) { return info.param == AppLanguage::English ? "English" : "Spanish"; });
