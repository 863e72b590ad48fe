#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Styling/FileDialogChoice.h"

using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

int selectedTab(const GuiDriver& gui)
{
    QQuickItem* tabs = gui.item(QStringLiteral("tabPages"));
    return tabs ? tabs->property("currentIndex").toInt() : -1;
}

QString amountShown(const GuiDriver& gui)
{
    QQuickItem* amount = gui.item(QStringLiteral("amountText"));
    return amount ? amount->property("text").toString() : QString();
}

// The middle of the part of the first account card that shows in the window (with no card
// chosen the stack peeks in from the side).
QPointF cardPoint(const GuiDriver& gui)
{
    QQuickItem* card = gui.waitForItem(QStringLiteral("accountCard0"));
    if (!card)
        return {};
    return GuiDriver::rect(card).intersected(QRectF(QPointF(0, 0), gui.window()->size())).center();
}

// How many menus are open in the window's popup layer.
int openMenus(const GuiDriver& gui)
{
    int count = 0;
    for (const QQuickItem* layer : gui.window()->contentItem()->childItems())
        if (layer->inherits("QQuickOverlay"))
            for (const QQuickItem* shown : layer->childItems())
                if (shown->isVisible() && shown->parent() && shown->parent()->inherits("QQuickMenu"))
                    ++count;
    return count;
}

// A press, a slow walk of `to - from` over `ms` and a release, as a hand that hesitates.
void slowDrag(GuiDriver& gui, QPointF from, QPointF to, int ms)
{
    constexpr int steps = 30;
    QTest::mousePress(gui.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(ms / steps);
        QTest::mouseMove(gui.window(), (from + (to - from) * step / steps).toPoint());
    }
    QTest::mouseRelease(gui.window(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
    GuiDriver::settle(400);
}

} // namespace

// The card's menu: a click outside closes it and reaches nothing under it, Escape closes it,
// and a slow drag over the cards moves them without opening it.
TEST(HomeInputJourney, TheCardMenuClosesWithoutClickingThrough)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 5000));
    gui.store().insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 900));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    const auto cardMenuOpen = [&] { return gui.openPopup(QStringLiteral("cardMenu")) != nullptr; };

    gui.click(cardPoint(gui), Qt::RightButton);
    ASSERT_TRUE(GuiDriver::waitFor(cardMenuOpen)) << "no card menu";
    EXPECT_EQ(openMenus(gui), 1) << "overlapping cards each opened a menu";
    gui.screenshot(QStringLiteral("home-card-menu"));
    // Outside the menu, on the "+" button: the menu closes and the "+" menu stays shut.
    QQuickItem* add = gui.item(QStringLiteral("actionMenuButton"));
    ASSERT_NE(add, nullptr);
    gui.click(add);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !cardMenuOpen(); }));
    GuiDriver::settle(300);
    EXPECT_EQ(gui.item(QStringLiteral("menuExpense")), nullptr) << "the click went through to the + button";
    EXPECT_EQ(gui.item(QStringLiteral("sheetFrame")), nullptr);
    // The next click on it is its own.
    add = gui.item(QStringLiteral("actionMenuButton"));
    gui.click(add);
    EXPECT_NE(gui.waitForItem(QStringLiteral("menuExpense")), nullptr) << "the click after the menu was lost";
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("menuExpense")) == nullptr; }));

    // Escape closes the card's menu.
    gui.click(cardPoint(gui), Qt::RightButton);
    ASSERT_TRUE(GuiDriver::waitFor(cardMenuOpen));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !cardMenuOpen(); })) << "Escape left the card menu open";

    // A slow drag over the cards, held longer than a long press.
    const QPointF start = cardPoint(gui);
    slowDrag(gui, start, start - QPointF(120, 0), 1400);
    EXPECT_FALSE(cardMenuOpen()) << "a slow drag opened the card menu";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A click on a tab while the movement editor holds a typed amount asks first: keeping the draft
// leaves the editor and its amount as they were; discarding closes it, saving nothing.
TEST(HomeInputJourney, ATabClickAsksBeforeDroppingATypedDraft)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
    gui.type(QStringLiteral("125"));
    ASSERT_EQ(amountShown(gui), QStringLiteral("125"));

    const QPointF tab = GuiDriver::rect(gui.item(QStringLiteral("tabButton1"))).center();
    gui.click(tab);
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "the draft went without a word";
    gui.screenshot(QStringLiteral("home-discard-draft"));
    QQuickItem* keep = gui.waitForItem(QStringLiteral("discardDraftKeep"));
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(reachable(gui, keep));
    gui.click(keep);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !asking(); }));
    GuiDriver::settle(300);
    EXPECT_NE(gui.item(QStringLiteral("amountInput")), nullptr);
    EXPECT_EQ(amountShown(gui), QStringLiteral("125"));
    EXPECT_EQ(selectedTab(gui), 0);
    // The keys still go to the amount.
    gui.type(QStringLiteral("0"));
    EXPECT_EQ(amountShown(gui), QStringLiteral("1,250"));

    // A second tab click asks again; discarding closes the editor.
    gui.click(tab);
    ASSERT_TRUE(GuiDriver::waitFor(asking));
    gui.click(gui.waitForItem(QStringLiteral("discardDraftConfirm")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) == nullptr; }));
    GuiDriver::settle(500);
    // The click on "Descartar cambios" reached nothing under the alert (a summary card opens
    // its breakdown sheet), and the next tab click is the tab's.
    EXPECT_EQ(gui.item(QStringLiteral("sheetFrame")), nullptr);
    gui.click(GuiDriver::rect(gui.item(QStringLiteral("tabButton1"))).center());
    EXPECT_TRUE(GuiDriver::waitFor([&] { return selectedTab(gui) == 1; }));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The movements search takes a whole typed word, in the panel at rest and expanded alike.
TEST(HomeInputJourney, TheSearchFieldTakesAWholeWord)
{
    GuiDriver gui;
    auto* cash = gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 3000));
    for (const QString& title : { QStringLiteral("Comida"), QStringLiteral("Cine"), QStringLiteral("Gasolina") })
        gui.store().insert(new FinanceTransaction({ .title = title, .totalAmount = 120, .date = Date::now(),
            .type = TransactionType::expense, .account = cash }));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(gui.waitForText(QStringLiteral("Gasolina")), nullptr);

    QQuickItem* search = gui.waitForItem(QStringLiteral("searchButton"));
    ASSERT_NE(search, nullptr);
    gui.click(search);
    QQuickItem* field = gui.waitForItem(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    gui.type(QStringLiteral("comida"));
    GuiDriver::settle(400);
    gui.screenshot(QStringLiteral("home-search-word"));
    EXPECT_EQ(screen->search()->searchText(), QStringLiteral("comida"));
    field = gui.item(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("comida"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("Gasolina")) == nullptr; }));
    EXPECT_NE(gui.itemWithText(QStringLiteral("Comida")), nullptr);
    // Backspace and more letters land in the same field.
    gui.key(Qt::Key_Backspace);
    gui.type(QStringLiteral("a"));
    EXPECT_EQ(screen->search()->searchText(), QStringLiteral("comida"));
    gui.click(gui.waitForItem(QStringLiteral("searchCancelButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return screen->search()->searchText().isEmpty(); }));

    // Again from the bar's search button, with the panel over the whole screen.
    screen->frame()->setWhiteSectionExpanded(true);
    QQuickItem* barSearch = gui.waitForItem(QStringLiteral("searchActionButton"));
    ASSERT_NE(barSearch, nullptr);
    GuiDriver::settle(600);
    gui.click(barSearch);
    ASSERT_NE(gui.waitForItem(QStringLiteral("searchField")), nullptr);
    GuiDriver::settle(300);
    gui.type(QStringLiteral("gasolina"));
    GuiDriver::settle(400);
    gui.screenshot(QStringLiteral("home-search-word-expanded"));
    EXPECT_EQ(screen->search()->searchText(), QStringLiteral("gasolina"));
    field = gui.item(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("gasolina"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("Comida")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// After an account is chosen in the editor's drop-down, typed digits go on into the amount, and
// the next Escape reaches the editor (which asks before dropping the typed amount): the keys
// come back to the sheet when the list closes.
TEST(HomeInputJourney, KeysReturnToTheEditorAfterADropDownChoice)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    gui.store().insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 900));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
    gui.type(QStringLiteral("12"));
    ASSERT_EQ(amountShown(gui), QStringLiteral("12"));
    gui.click(gui.waitForItem(QStringLiteral("originPill")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
    QQuickItem* pick = gui.waitForUncoveredText(QStringLiteral("Banco Nómina"));
    ASSERT_NE(pick, nullptr);
    gui.click(pick);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
    GuiDriver::settle(300);
    gui.type(QStringLiteral("5"));
    EXPECT_EQ(amountShown(gui), QStringLiteral("125")) << "the digit after the choice was lost";

    // A menu of the sheet closed by Escape, then Escape again: the editor asks about its draft.
    gui.click(gui.waitForItem(QStringLiteral("originPill")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
    EXPECT_NE(gui.item(QStringLiteral("amountInput")), nullptr);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; }))
        << "the second Escape reached nothing";
    gui.click(gui.waitForItem(QStringLiteral("discardDraftConfirm")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The receipt picker opens in the person's pictures, the statement picker in the documents;
// once a receipt was chosen, the receipt picker opens where it was.
TEST(HomeInputJourney, ThePickersStartInPicturesAndDocumentsThenWhereTheLastFileWas)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    const auto folderOf = [&](const QString& name) {
        QObject* dialog = gui.object(name);
        return dialog ? QDir(dialog->property("currentFolder").toUrl().toLocalFile()).canonicalPath() : QString();
    };
    const auto openFromMenu = [&](const QString& entry, const QString& dialogName) {
        gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
        if (entry == QStringLiteral("menuDocument"))
            gui.click(gui.waitForText(QStringLiteral("Escanear Ticket")));
        gui.click(gui.waitForItem(entry));
        QObject* dialog = gui.object(dialogName);
        return GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); });
    };
    const QString pictures = QDir(FileDialogChoice::existingFolder(
                                      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)))
                                 .canonicalPath();
    const QString documents = QDir(FileDialogChoice::existingFolder(
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)))
                                  .canonicalPath();

    ASSERT_TRUE(openFromMenu(QStringLiteral("menuStatement"), QStringLiteral("statementFileDialog")));
    EXPECT_EQ(folderOf(QStringLiteral("statementFileDialog")), documents);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(gui.object(QStringLiteral("statementFileDialog"))); }));

    ASSERT_TRUE(openFromMenu(QStringLiteral("menuDocument"), QStringLiteral("ticketFileDialog")));
    EXPECT_EQ(folderOf(QStringLiteral("ticketFileDialog")), pictures);
    // A file chosen elsewhere (typed as a path; unreadable, so the reading says so).
    QTemporaryDir elsewhere;
    const QString broken = elsewhere.filePath(QStringLiteral("roto.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(broken);
    gui.key(Qt::Key_Return);
    QObject* alert = gui.object(QStringLiteral("parsingErrorAlert"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(alert); }, 20000));
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(alert); }));

    ASSERT_TRUE(openFromMenu(QStringLiteral("menuDocument"), QStringLiteral("ticketFileDialog")));
    EXPECT_EQ(folderOf(QStringLiteral("ticketFileDialog")), QDir(elsewhere.path()).canonicalPath());
    gui.key(Qt::Key_Escape);
}
