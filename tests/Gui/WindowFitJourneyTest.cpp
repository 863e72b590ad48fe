/*
 * Walks the app's screens in both languages and asks windowFaults() on each one whether anything
 * is cut, covered or outside the window. The walk is cut into stretches run by Walk, which counts
 * the screens checked, reports faults without stopping, and returns to a known place when a
 * stretch breaks off. Stretches share one window and one store, so their order matters: each
 * relies on the place where the one before it ended. A second test feeds small hand-written
 * windows to the same guard, showing which layouts it must name and which it must leave alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"
#include "Support/TestEnvironment.h"
#include "Support/WindowFit.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Onboarding/OnboardingStep3AccountsViewModel.h"

using testing_support::GuiDriver;

namespace {

// A new user's first week (a card, an instalment purchase waiting, captured purchases to
// review), two more accounts, and a movement stored before in "Cuenta Importada" that the bank
// file read in the walk holds too, so both import reviews show a possible duplicate.
class WindowFitJourney : public NewUserFixture, public ::testing::WithParamInterface<AppLanguage> {
protected:
    void TearDown() override
    {
        // Spanish is put back before the base fixture tears down, whichever language the run used.
        appLanguage.setLanguage(AppLanguage::Spanish);
        NewUserFixture::TearDown();
    }
    void seed(ModelContext& store)
    {
        // The records of the base fixture come first. The walk also picks "Tarjeta Oro" and "Banco
        // Nómina", which are not added below and so have to come from here.
        build(store);
        // A name longer than the pills' usual width, and a second card beside "Tarjeta Oro".
        store.insert(new FinanceAccount(QStringLiteral("Banco Nómina Principal"), AccountType::debit, 2500));
        store.insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Platino"), .type = AccountType::credit, .creditLimit = 80000,
            .statementDay = 12, .paymentDay = 2 }));
        FinanceAccount* imported = store.insert(new FinanceAccount(QStringLiteral("Cuenta Importada"), AccountType::debit, 0));
        // Stored as income, which is why both import reviews are expected to end in the word for
        // "ingreso". A change of account name or type here has to be carried over to those two
        // expected texts.
        store.insert(new FinanceTransaction(
            QStringLiteral("OXXO REFORMA"), 85.5, at(2024, 5, 2), TransactionType::income, nullptr, imported));
    }
};

// One window walked screen after screen: each screen is checked once it has settled, and its
// faults are reported under its name; a screen that cannot be reached is reported and the walk
// goes on from the home.
class Walk {
public:
    Walk(GuiDriver& gui, QString language)
        : m_gui(gui)
        , m_language(std::move(language))
    {
    }

    // The screen's faults once it has settled: a fault seen while a sheet still moves is asked
    // again after the longest of the app's animations.
    void check(const QString& screen, int settleMs = 500)
    {
        // Counted before the faults are asked for, so a screen with faults still counts as
        // visited. With the default, a fault is reported only if it is still there after 500 + 900
        // ms; one that has gone by the second look was part of a movement.
        GuiDriver::settle(settleMs);
        ++m_checked;
        QStringList faults = testing_support::windowFaults(m_gui);
        if (faults.isEmpty())
            return;
        GuiDriver::settle(900);
        faults = testing_support::windowFaults(m_gui);
        if (faults.isEmpty())
            return;
        // The picture is named after language and screen, as in "window-fit-es-home", so the two
        // runs do not overwrite each other.
        m_gui.screenshot(QStringLiteral("window-fit-") + m_language + QLatin1Char('-') + screen);
        // ADD_FAILURE is not fatal: the steps after this check still run, and stretch() does not
        // take a fault of layout for a stretch that broke off.
        ADD_FAILURE() << screen.toStdString() << " (" << m_language.toStdString() << "):\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    // Runs a stretch of the walk; a fatal failure inside it ends only that stretch. The walk
    // then goes on from the home, or where the stretch left it when `thenHome` is false.
    void stretch(const QString& name, const std::function<void()>& steps, bool thenHome = true)
    {
        // Adds the stretch's name to any failure raised inside it, also from the small lambdas
        // that the steps call.
        SCOPED_TRACE(name.toStdString());
        // An ASSERT inside the steps returns from that lambda only, so the failure is noticed by
        // counting before and after. A plain question whether the test has failed would stay true
        // for every later stretch; with the count, a stretch that starts at 1 and ends at 1 is a
        // good one.
        const int before = fatalFailures();
        steps();
        const bool failed = fatalFailures() > before;
        if (failed)
            ADD_FAILURE() << name.toStdString() << " (" << m_language.toStdString() << ") could not be walked to its end";
        // A stretch that broke off goes home even with `thenHome` false, because nobody knows what
        // it left open.
        if (failed || thenHome)
            backHome();
    }

    // The home tab, then Esc until the home takes clicks again (a draft's question answered
    // "Descartar cambios").
    void backHome()
    {
        // The tab is clicked only when nothing covers it; otherwise the loop below first clears
        // what lies on top.
        if (QQuickItem* home = m_gui.item(QStringLiteral("tabButton0")); home && testing_support::reachable(m_gui, home))
            m_gui.click(home);
        // At most eight rounds, so a screen that will not close cannot hold the walk for ever.
        // Each round removes one layer and then tries the tab again.
        for (int step = 0; step < 8 && !atHome(); ++step) {
            // The question about a draft is answered before Esc is tried, so that the draft is
            // dropped and its editor can close.
            if (QQuickItem* discard = m_gui.item(QStringLiteral("discardDraftConfirm")))
                m_gui.click(discard);
            else
                m_gui.key(Qt::Key_Escape, Qt::NoModifier, 400);
            if (QQuickItem* home = m_gui.item(QStringLiteral("tabButton0")); home && testing_support::reachable(m_gui, home))
                m_gui.click(home);
        }
        GuiDriver::settle(300);
    }

    // The item with that name once it can be clicked, wheeled into reach over `scroll`.
    QQuickItem* reach(const QString& name, const QString& scroll)
    {
        // The first look waits up to 3000 ms for the screen to arrive, the later ones 200 ms,
        // since by then only the scrolling is awaited.
        for (int step = 0; step < 16; ++step) {
            QQuickItem* candidate = m_gui.waitForItem(name, step == 0 ? 3000 : 200);
            // Both conditions are needed: a row may be clickable by its position and still lie
            // partly under the tab bar.
            if (candidate && testing_support::reachable(m_gui, candidate) && testing_support::clearOfTabBar(m_gui, candidate))
                return candidate;
            // Without the scrolling item there is nothing to turn the wheel over, so the search
            // ends at once with null. Callers have to test the result.
            QQuickItem* list = m_gui.item(scroll);
            if (!list)
                return nullptr;
            // Steps 0 to 7 turn the wheel one way and steps 8 to 15 the other, so a row that was
            // passed over comes by again.
            m_gui.wheel(GuiDriver::rect(list).center(), step < 8 ? -120 : 120, 120);
        }
        return nullptr;
    }

    // The settings tab at its list (a screen left open there goes back with its chevron).
    bool openSettings()
    {
        m_gui.click(m_gui.waitForItem(QStringLiteral("tabButton4")));
        // The list itself is the sign of arrival. Each of the four rounds waits up to 800 ms for
        // it and then goes back one screen.
        for (int step = 0; step < 4 && !m_gui.waitForItem(QStringLiteral("settingsScroll"), 800); ++step) {
            QQuickItem* back = nullptr;
            // Looks through the known back buttons and keeps the last one that can be clicked;
            // with two in reach, the later name in this list wins. Covered buttons of lower
            // screens are left out by reachable().
            for (const char* name : { "settingsBack", "privacyBack", "moreBack", "financeSettingsBack", "dataBackupBack" })
                if (QQuickItem* shown = m_gui.item(QString::fromLatin1(name)); shown && testing_support::reachable(m_gui, shown))
                    back = shown;
            // Screens without any of these buttons are left with Esc.
            if (back)
                m_gui.click(back);
            else
                m_gui.key(Qt::Key_Escape, Qt::NoModifier, 500);
        }
        // Asked once more, as the last round may have brought the list up. On false a picture is
        // kept, and the caller turns the result into a fatal failure that ends its stretch.
        if (m_gui.item(QStringLiteral("settingsScroll")))
            return true;
        m_gui.screenshot(QStringLiteral("window-fit-") + m_language + QStringLiteral("-no-settings"));
        return false;
    }

    int checked() const { return m_checked; }

private:
    // The dashboard existing is not enough, because it also exists beneath an open sheet. The tab
    // button and the dashboard must both be open to a click.
    bool atHome() const
    {
        QQuickItem* home = m_gui.item(QStringLiteral("financeDashboardView"));
        QQuickItem* tab = m_gui.item(QStringLiteral("tabButton0"));
        return home && tab && testing_support::reachable(m_gui, tab) && testing_support::reachable(m_gui, home);
    }
    // Counts the fatal results of the running test so far. It needs a running test, since
    // current_test_info() is null outside one; failures from EXPECT and ADD_FAILURE are passed
    // over.
    static int fatalFailures()
    {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int count = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            count += result->GetTestPartResult(i).fatally_failed() ? 1 : 0;
        return count;
    }

    // Held by reference, so the driver has to outlive the walk.
    GuiDriver& m_gui;
    QString m_language;
    int m_checked = 0;
};

} // namespace

// Every sheet, panel and popup the app's own buttons open, in Spanish and in English, fits the
// window: nothing drawn outside it or over another item of its row, no text cut where its row
// has room. The editors with a card chosen and each panel open, the bell, the reviews of a
// statement, a receipt and captured purchases, the settings and their screens, both import
// reviews with a possible duplicate, and the introduction's pages with their sheets.
TEST_P(WindowFitJourney, EverySheetPanelAndPopupFitsTheWindow)
{
    GuiDriver gui;
    seed(gui.store());
    ASSERT_TRUE(gui.store().save());
    // Set after the seeding and before open(), so the first screen is already drawn in the
    // language under test.
    gui.language().setLanguage(GetParam());
    gui.open();
    const QString language = GetParam() == AppLanguage::English ? QStringLiteral("en") : QStringLiteral("es");
    Walk walk(gui, language);
    // The Spanish text serves as the key for the translation. Only the app's own words go through
    // it; names of seeded accounts are the user's data and are looked up as they stand.
    const auto loc = [&](const char* text) { return gui.language().loc(QString::fromUtf8(text)); };
    // The same name can also stand on the page behind a popup, so the uncovered one is asked for.
    // The ASSERT ends this lambda alone, yet stretch() still sees the failure in its count.
    const auto pick = [&](const QString& text) {
        QQuickItem* option = gui.waitForUncoveredText(text);
        ASSERT_NE(option, nullptr) << text.toStdString();
        gui.click(option);
    };
    // Ctrl+L opens the path field of Qt Quick's own file dialog, where the path is typed and
    // confirmed with Return. Call it only after quickFileDialogShown() has said yes.
    const auto typePath = [&](const QString& path) {
        gui.key(Qt::Key_L, Qt::ControlModifier);
        gui.type(path);
        gui.key(Qt::Key_Return);
    };
    // Both imports of the walk read this file, one from the settings and one in the introduction.
    const QString bankFile = testing_support::fixturePath(QStringLiteral("import/mx-imported-into-another-account.csv"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    walk.check(QStringLiteral("home"));

    walk.stretch(QStringLiteral("notifications"), [&] {
        gui.click(gui.waitForItem(QStringLiteral("alertsBellButton")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("alertsModal")), nullptr);
        walk.check(QStringLiteral("notifications"), 600);
    });

    walk.stretch(QStringLiteral("add-menu"), [&] {
        gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("menuExpense")), nullptr);
        walk.check(QStringLiteral("add-menu"), 500);
    });

    // The expense and income editors on the card, with the date, the repetition, and the
    // instalments in place of the repetition ("Cambiar").
    for (const char* entry : { "menuExpense", "menuIncome" }) {
        // Drops the four letters of "menu": "menuExpense" gives "expense" and "menuIncome" gives
        // "income", used as the stretch's name and at the start of its screens' names.
        const QString kind = QString::fromLatin1(entry).mid(4).toLower();
        walk.stretch(kind, [&] {
            gui.chooseHomeMenuEntry(QString::fromLatin1(entry));
            ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
            walk.check(kind);
            gui.click(gui.waitForItem(QStringLiteral("originPill")));
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
            walk.check(kind + QStringLiteral("-accounts"), 400);
            pick(QStringLiteral("Tarjeta Oro"));
            // The card is chosen only when the sheet has closed; a check made earlier would
            // measure the sheet together with the editor.
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
            walk.check(kind + QStringLiteral("-card"));
            gui.click(gui.waitForItem(QStringLiteral("dateChip")));
            // The date panel is optional here: if it does not appear within 1500 ms the walk goes
            // on to the repetition. When it did appear, the chip is clicked a second time before
            // the next panel is opened.
            if (gui.waitForItem(QStringLiteral("dateSubmenu"), 1500)) {
                walk.check(kind + QStringLiteral("-card-date"));
                gui.click(gui.waitForItem(QStringLiteral("dateChip")));
            }
            gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
            ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
            walk.check(kind + QStringLiteral("-card-repetition"));
            QQuickItem* installments = gui.item(QStringLiteral("installmentChip"));
            // An editor without the instalments chip ends its stretch here with no failure, and
            // the walk returns home.
            if (!installments)
                return;
            gui.click(installments);
            // The repetition is still open at this point, so asking for instalments raises the
            // question of replacing it. "Cambiar" accepts, and only then does the instalments
            // panel open.
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("installmentsConflictAlert")) != nullptr; }));
            walk.check(kind + QStringLiteral("-card-change"), 400);
            pick(loc("Cambiar"));
            ASSERT_NE(gui.waitForItem(QStringLiteral("installmentSubmenu")), nullptr);
            walk.check(kind + QStringLiteral("-card-installments"));
        });
    }

    // The transfer from the long-named account to the card, and its repetition.
    walk.stretch(QStringLiteral("transfer"), [&] {
        gui.chooseHomeMenuEntry(QStringLiteral("menuTransfer"));
        ASSERT_NE(gui.waitForItem(QStringLiteral("destinationPill")), nullptr);
        walk.check(QStringLiteral("transfer"));
        gui.click(gui.item(QStringLiteral("originPill")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
        // The long name is put in the origin pill and the card in the other, so the pills are
        // measured side by side with the widest text the seed offers.
        pick(QStringLiteral("Banco Nómina Principal"));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
        gui.click(gui.item(QStringLiteral("destinationPill")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("destinationSheet")) != nullptr; }));
        walk.check(QStringLiteral("transfer-destinations"), 400);
        pick(QStringLiteral("Tarjeta Oro"));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("destinationSheet")) == nullptr; }));
        walk.check(QStringLiteral("transfer-to-card"));
        // Checked only if the transfer editor offers a repetition; its absence is no failure.
        if (QQuickItem* repetition = gui.item(QStringLiteral("recurringChip"))) {
            gui.click(repetition);
            ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
            walk.check(QStringLiteral("transfer-repetition"));
        }
    });

    // The recurring tab and its editor with the repetition open.
    walk.stretch(QStringLiteral("recurring"), [&] {
        gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("recurringAdd")), nullptr);
        walk.check(QStringLiteral("recurring"));
        gui.click(gui.item(QStringLiteral("recurringAdd")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
        walk.check(QStringLiteral("recurring-editor"));
        if (QQuickItem* repetition = gui.item(QStringLiteral("recurringChip"))) {
            gui.click(repetition);
            // The editor itself is required, its repetition panel is not, so this wait is a
            // condition and not an assertion.
            if (gui.waitForItem(QStringLiteral("recurrenceSubmenu"), 1500))
                walk.check(QStringLiteral("recurring-editor-repetition"));
        }
    });

    // Tab 0 is the home and tab 1 was walked above, while tab 4 holds the settings and is walked
    // row by row further down.
    for (const int tab : { 2, 3 }) {
        walk.stretch(QStringLiteral("tab%1").arg(tab), [&] {
            gui.click(gui.waitForItem(QStringLiteral("tabButton%1").arg(tab)));
            walk.check(QStringLiteral("tab%1").arg(tab), 600);
        });
    }

    // The statement's and the receipt's reviews, as a finished reading opens them, and the
    // captured purchases' review from the home's banner.
    walk.stretch(QStringLiteral("reviews"), [&] {
        FinanceDashboardViewModel* screen = gui.homeScreen();
        ASSERT_NE(screen, nullptr);
        const Date day = at(2026, 12, 18);
        // The parsed results are handed straight to the controller, so no document is read. The
        // two totals after the list repeat its amounts, 850 spent and 2000 received.
        screen->documents()->setParsedStatement({ ParsedStatementItem(QStringLiteral("Supermercado"), 850, day, TransactionType::expense,
                                                      QStringLiteral("Alimentos"), std::nullopt),
                                                    ParsedStatementItem(QStringLiteral("Transferencia recibida"), 2000, day,
                                                        TransactionType::transfer, std::nullopt, QStringLiteral("cuenta 1234")) },
            850, 2000);
        // The flag comes after the data, so the review opens with its rows already there.
        screen->documents()->setShowingStatementPreview(true);
        ASSERT_NE(gui.waitForItem(QStringLiteral("statementPreviewView")), nullptr);
        walk.check(QStringLiteral("statement-review"), 700);
        gui.key(Qt::Key_Escape);
        // The first review has to be gone before the second is set up, as both are driven through
        // the same controller and would otherwise be measured together.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("statementPreviewView")) == nullptr; }));
        GuiDriver::settle(400);
        ParsedTransaction milk;
        milk.title = QStringLiteral("Leche entera");
        milk.amount = 32.5;
        milk.date = day;
        screen->documents()->setParsedTicket({ milk }, QStringLiteral("Soriana"));
        screen->documents()->setShowingTicketPreview(true);
        ASSERT_NE(gui.waitForItem(QStringLiteral("ticketPreviewView")), nullptr);
        walk.check(QStringLiteral("receipt-review"), 700);
        gui.key(Qt::Key_Escape);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("ticketPreviewView")) == nullptr; }));
        GuiDriver::settle(400);
        // The banner is on the home screen, so it can be reached only after the two reviews above
        // have closed.
        QQuickItem* banner = gui.waitForItem(QStringLiteral("walletBanner"));
        ASSERT_NE(banner, nullptr) << "no banner for the captured purchases";
        gui.click(banner);
        ASSERT_NE(gui.waitForItem(QStringLiteral("pendingWalletReviewsSheet")), nullptr);
        walk.check(QStringLiteral("wallet-review"), 700);
    });

    // The settings and each of their screens.
    for (const char* row : { "accountsRow", "categoriesRow", "walletSettingsRow", "currencyRow", "languageRow", "appearanceRow",
             "privacyRow", "dataBackupRow", "moreRow" }) {
        walk.stretch(QString::fromLatin1(row), [&] {
            ASSERT_TRUE(walk.openSettings());
            // The list of settings is the same for all rows, so it is checked once, on the way to
            // the first of them.
            if (QLatin1String(row) == QLatin1String("accountsRow"))
                walk.check(QStringLiteral("settings"));
            QQuickItem* entry = walk.reach(QString::fromLatin1(row), QStringLiteral("settingsScroll"));
            ASSERT_NE(entry, nullptr) << row;
            gui.click(entry);
            // Drops "Row" from the name for the report: "accountsRow" becomes "accounts".
            walk.check(QString::fromLatin1(row).chopped(3), 600);
            // Every row except the data backup ends here, after one Esc out of its screen. If that
            // Esc was not enough, openSettings() of the next row finds the way back.
            if (QLatin1String(row) != QLatin1String("dataBackupRow")) {
                gui.key(Qt::Key_Escape, Qt::NoModifier, 500);
                return;
            }
            // A bank file read into "Banco Nómina": rows stored before in another account.
            gui.click(gui.waitForItem(QStringLiteral("importFileRow")));
            QObject* dialog = gui.object(QStringLiteral("unifiedFileDialog"));
            ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); }));
            // Only Qt Quick's own dialog has a path field that can be typed into. With another
            // dialog the import part is left out, without a failure.
            if (!gui.quickFileDialogShown())
                return;
            walk.check(QStringLiteral("file-dialog"), 600);
            typePath(bankFile);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) != nullptr; }, 10000));
            walk.check(QStringLiteral("bank-file"), 800);
            gui.click(gui.waitForItem(QStringLiteral("importAccountPicker")));
            walk.check(QStringLiteral("bank-file-accounts"), 400);
            pick(QStringLiteral("Banco Nómina · MXN"));
            // The start button is enabled only some time after the account was picked, and a click
            // on a disabled button would do nothing.
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("importStart"))->isEnabled(); }));
            gui.click(gui.waitForItem(QStringLiteral("importStart")));
            ASSERT_NE(gui.waitForItem(QStringLiteral("importReviewStart"), 10000), nullptr);
            // Puts the expected line together from translated pieces and the untranslated account
            // name. In Spanish it reads "Posible Duplicado: ya está en Cuenta Importada como
            // ingreso", which matches the movement stored by seed().
            ASSERT_NE(gui.waitForText(loc("Posible Duplicado") + QStringLiteral(": ")
                          + loc("ya está en %1 como %2").arg(QStringLiteral("Cuenta Importada"), loc("ingreso"))),
                nullptr)
                << "no possible duplicate in the review";
            walk.check(QStringLiteral("bank-file-review"), 600);
            // Two presses are sent before the import sheet is expected to be gone; the one after
            // the wait leaves the data screen, as in the other rows.
            gui.key(Qt::Key_Escape, Qt::NoModifier, 400);
            gui.key(Qt::Key_Escape, Qt::NoModifier, 400);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("importScreenSheet")) == nullptr; }));
            // The stretch is told not to go home afterwards, so the walk stays in the settings
            // from row to row unless one of them breaks off.
            gui.key(Qt::Key_Escape, Qt::NoModifier, 500);
        }, false);
    }

    // The introduction from its settings row: each page, the sheets its buttons open, and the
    // review of a bank file read into a new account.
    walk.stretch(QStringLiteral("onboarding"), [&] {
        ASSERT_TRUE(walk.openSettings());
        QQuickItem* row = walk.reach(QStringLiteral("introductionRow"), QStringLiteral("settingsScroll"));
        ASSERT_NE(row, nullptr);
        gui.click(row);
        ASSERT_NE(gui.waitForItem(QStringLiteral("welcomePage")), nullptr);
        walk.check(QStringLiteral("onboarding-1"), 600);
        // Clicks a page's button and checks the page it leads to, so `page` names the place of
        // arrival and not the one being left.
        const auto next = [&](const char* button, const QString& page) {
            QQuickItem* item = gui.waitForItem(QString::fromLatin1(button));
            ASSERT_NE(item, nullptr) << button;
            gui.click(item);
            walk.check(page, 600);
        };
        // A list page's first button, or the one under its records.
        const auto openListStepSheet = [&](const QString& names) {
            // The argument is the common start of three item names. With "budgetStep" it looks for
            // "budgetStepCreate" for 800 ms, and if the page already has records it scrolls
            // "budgetStepScroll" until "budgetStepAddAnother" can be clicked.
            QQuickItem* create = gui.waitForItem(names + QStringLiteral("Create"), 800);
            if (!create)
                create = walk.reach(names + QStringLiteral("AddAnother"), names + QStringLiteral("Scroll"));
            ASSERT_NE(create, nullptr) << names.toStdString();
            gui.click(create);
        };
        next("takeControlButton", QStringLiteral("onboarding-2"));
        gui.click(gui.waitForItem(QStringLiteral("optionCard1")));
        QObject* dialog = gui.object(QStringLiteral("csvFileDialog"));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); }));
        // Unlike the import from the settings, a dialog that cannot be typed into does not end the
        // stretch: it is closed with Esc and the remaining pages are still walked.
        if (gui.quickFileDialogShown()) {
            typePath(bankFile);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) != nullptr; }, 8000));
            ASSERT_NE(gui.waitForText(loc("Posible Duplicado") + QStringLiteral(": ")
                              + loc("ya está en %1 como %2").arg(QStringLiteral("Cuenta Importada"), loc("ingreso")), 8000),
                nullptr)
                << "no possible duplicate in the review";
            walk.check(QStringLiteral("onboarding-import-review"), 600);
            gui.click(gui.waitForItem(QStringLiteral("importReviewClose")));
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("reviewPopup")) == nullptr; }));
            GuiDriver::settle(400);
        } else {
            gui.key(Qt::Key_Escape);
        }
        next("startChoiceContinue", QStringLiteral("onboarding-3"));
        QQuickItem* accountsPage = gui.waitForItem(QStringLiteral("accountsPage"));
        ASSERT_NE(accountsPage, nullptr);
        // The page item keeps its view in its "item" property, as a Loader does, so the view model
        // is found one level further in. A missing view gives null, which the ASSERT catches.
        QObject* accountsView = accountsPage->property("item").value<QObject*>();
        auto* accounts = accountsView ? accountsView->property("viewModel").value<OnboardingStep3AccountsViewModel*>() : nullptr;
        ASSERT_NE(accounts, nullptr);
        gui.click(gui.waitForItem(QStringLiteral("accountChip1")));
        // The editor is followed through the view model, both when it opens and when it closes, so
        // the steps do not depend on how long its sheet takes to move.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return accounts->accountEditor() != nullptr; }));
        ASSERT_NE(gui.waitForItem(QStringLiteral("nameField")), nullptr);
        walk.check(QStringLiteral("onboarding-3-account"), 600);
        gui.click(gui.waitForItem(QStringLiteral("cancelButton")));
        // Cancel may ask about the draft or close at once, so the question is answered only if it
        // shows within 600 ms.
        if (QQuickItem* discard = gui.waitForItem(QStringLiteral("discardDraftConfirm"), 600))
            gui.click(discard);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return accounts->accountEditor() == nullptr; }));
        GuiDriver::settle(400);
        // A sheet a page's button opens, checked, then closed with Esc.
        const auto sheetOfPage = [&](const std::function<void()>& open, const char* sheet, const QString& where) {
            open();
            ASSERT_NE(gui.waitForItem(QString::fromLatin1(sheet)), nullptr) << where.toStdString();
            walk.check(where, 600);
            gui.key(Qt::Key_Escape);
            ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QString::fromLatin1(sheet)) == nullptr; })) << where.toStdString();
        };
        next("accountsContinue", QStringLiteral("onboarding-4"));
        sheetOfPage([&] { openListStepSheet(QStringLiteral("budgetStep")); }, "addBudgetView", QStringLiteral("onboarding-4-budget"));
        next("budgetsContinue", QStringLiteral("onboarding-5"));
        sheetOfPage([&] { openListStepSheet(QStringLiteral("objectiveStep")); }, "addObjectiveView", QStringLiteral("onboarding-5-objective"));
        next("objectivesContinue", QStringLiteral("onboarding-6"));
        // The template's editor is recognised by its amount field, which is also what has to
        // disappear after Esc.
        sheetOfPage([&] { gui.click(gui.waitForItem(QStringLiteral("templateChip3"))); }, "amountInput", QStringLiteral("onboarding-6-template"));
        next("recurringFinish", QStringLiteral("onboarding-7"));
        gui.click(gui.waitForItem(QStringLiteral("summaryFinish")));
        // The welcome page going away is taken as the sign that the whole introduction has closed.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }));
    });
    // A full walk makes 55 checks, and 42 remain when every optional panel and both file dialogs
    // are left out. Fewer than 40 therefore means that stretches were cut short. Adding or
    // removing screens calls for a new count.
    EXPECT_GE(walk.checked(), 40) << "the walk left screens out";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

namespace {

// The faults the guard finds in a window of the phone's size holding `content`.
QStringList faultsIn(const QByteArray& content)
{
    // Declared first, so that it is destroyed last, after the component and the window made with
    // it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Wraps the content in a window of 390 by 844, so a case writes only the items that matter to
    // it.
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
                      "Window { width: 390; height: 844; visible: true\n"
            + content + "\n}",
        QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    // Content that does not compile, or whose root is no window, comes back as the component's
    // error text. A case that expects no fault then fails with the reason in its message.
    if (!window)
        return { component.errorString() };
    // Positions and text widths are judged only in a window that has been shown, so a window that
    // never appears is returned as a fault of its own.
    if (!QTest::qWaitForWindowExposed(window))
        return { QStringLiteral("the window never showed") };
    GuiDriver::settle(100);
    return testing_support::windowFaults(window);
}

} // namespace

// The guard's rules on small windows: each fault a person would see is named, and what the app
// draws on purpose (a background behind a row, a text's shadow copy, a list scrolled under its
// clip, a row that wraps) is not.
TEST(WindowFitRules, NameWhatAPersonSeesWrongAndNothingDrawnOnPurpose)
{
    // `what` serves only for the message of a failing case. `fault` is a piece of text to be found
    // in the report, an item's name or a phrase.
    struct Case {
        const char* what;
        QByteArray content;
        const char* fault; // empty: no fault
    };
    // The first four cases must be reported and the last three must not. The field, for example,
    // starts at 300 and is 160 wide, so it ends at 460, 70 past the edge at 390. The shadow copy
    // has the same text one pixel away from the other, and the list is moved by 30 with rows 40
    // high, so its first row is cut by its own clip and not by the window.
    const QList<Case> cases {
        { "a switch pushed past the edge by a long badge",
            "RowLayout { x: 16; width: 358\n Text { text: 'RECREATIVO'; Layout.fillWidth: true }\n"
            " Text { text: 'Posible Duplicado: ya está en Cuenta Importada como gasto' }\n Switch { objectName: 'rowSwitch' } }",
            "rowSwitch" },
        { "a title centred over the bar's left button",
            "Item { width: 390; height: 52\n Text { anchors.centerIn: parent; text: 'Revisar Movimientos Pendientes'; font.pixelSize: 17 }\n"
            " Text { objectName: 'leftButton'; x: 16; anchors.verticalCenter: parent.verticalCenter; text: 'Descartar todos'; font.pixelSize: 14 } }",
            "is drawn over" },
        { "a fixed text elided", "Text { objectName: 'hint'; width: 120; elide: Text.ElideRight; text: 'Configura tus cuentas y presupuestos' }",
            "hint" },
        { "a field half outside the window", "TextField { objectName: 'amount'; x: 300; width: 160 }", "amount" },
        { "a row's text with a background and a shadow copy",
            "Rectangle { x: 16; width: 358; height: 44; color: 'white'\n Text { x: 13; y: 11; text: 'Tarjeta Oro'; color: 'grey' }\n"
            " Text { x: 12; y: 10; text: 'Tarjeta Oro' } }",
            "" },
        { "a list scrolled under its clip",
            "ListView { y: 100; width: 390; height: 200; clip: true; contentY: 30; model: 20\n"
            " delegate: Text { required property int index; height: 40; text: 'Fila ' + index } }",
            "" },
        { "a description wrapped in its card",
            "ColumnLayout { x: 20; width: 350\n Text { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: 'Configura tus cuentas y "
            "presupuestos paso a paso para un registro impecable y personalizado.' } }",
            "" },
    };
    for (const Case& c : cases) {
        // Each case gets an engine and a window of its own, so nothing drawn by one can show up in
        // the report of the next.
        const QStringList faults = faultsIn(c.content);
        if (QByteArray(c.fault).isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join(QStringLiteral("; ")).toStdString();
        } else {
            // The faults are joined and searched for the expected piece, so it may stand in any of
            // them and further faults do not fail the case.
            EXPECT_TRUE(faults.join(QLatin1Char('\n')).contains(QString::fromLatin1(c.fault)))
                << c.what << ": " << faults.join(QStringLiteral("; ")).toStdString();
        }
    }
}

// Runs the walk once per language. The last argument turns the parameter into a readable end of
// the test's name, "Spanish" or "English"; these names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowFitJourney, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    [](const ::testing::TestParamInfo<AppLanguage>& info) { return info.param == AppLanguage::English ? "English" : "Spanish"; });
