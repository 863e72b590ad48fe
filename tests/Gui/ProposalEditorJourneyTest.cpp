#include <gtest/gtest.h>

#include <map>

#include <QQuickItem>
#include <QQuickWindow>

#include "Gui/HomeBarJourney.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/WindowFit.h"
#include "Views/Home/FinanceDashboardViewModel.h"

using testing_support::GuiDriver;

namespace {

const QString tacos = QStringLiteral("gasté 150 en tacos");

// The controls of the movement editor whose place the roads compare.
const char* const editorControls[] = { "closeButton", "typeSelector", "originPill", "currencyChip", "amountInput", "titleField",
    "categoryChip", "dateChip", "saveButton" };

// Opens the window on two accounts and a food category; `screen` is the home screen.
void openOnTheSeededStore(GuiDriver& gui, FinanceDashboardViewModel*& screen)
{
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 1000));
    store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 5000));
    store.insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    ASSERT_TRUE(store.save());
    gui.open();
    screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
}

// The surface of the shown sheet whose presenter is named `presenter` (null when none shows).
QQuickItem* sheetSurfaceOf(const GuiDriver& gui, const QString& presenter)
{
    for (QQuickItem* frame : GuiDriver::drawnInside(gui.window()->contentItem())) {
        if (frame->objectName() != QLatin1String("sheetFrame") || !frame->isVisible())
            continue;
        const auto* owner = frame->property("presenter").value<QObject*>();
        if (!owner || owner->objectName() != presenter)
            continue;
        for (QQuickItem* item : GuiDriver::drawnInside(frame))
            if (item->objectName() == QLatin1String("sheetSurface"))
                return item;
    }
    return nullptr;
}

// The first visible item named `name` lying inside `root`.
QQuickItem* namedInside(const QQuickItem* root, const char* name)
{
    for (QQuickItem* item : GuiDriver::drawnInside(root))
        if (item->objectName() == QLatin1String(name) && testing_support::shownOnScreen(item))
            return item;
    return nullptr;
}

// The editor's page: the outermost item of the sheet's content that holds the title field.
QQuickItem* editorPage(const QQuickItem* surface, const QQuickItem* title)
{
    QQuickItem* page = nullptr;
    for (QQuickItem* item = title->parentItem(); item && item != surface; item = item->parentItem())
        if (item->inherits("QQuickPage"))
            page = item;
    return page;
}

using Layout = std::map<std::string, QRectF>;

// Once the editor of the sheet named `presenter` rests: its surface and its page span the
// window, its title and currency chip lie inside the window and nothing in the window is
// wrong. Where its controls lie, for the roads to compare.
void expectWindowWideEditor(GuiDriver& gui, const QString& presenter, const QString& shot, Layout& layout)
{
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr) << "the editor did not open";
    GuiDriver::settle(800);
    gui.screenshot(shot);
    const double windowWidth = gui.window()->width();
    QQuickItem* surface = sheetSurfaceOf(gui, presenter);
    ASSERT_NE(surface, nullptr) << "no sheet of " << presenter.toStdString();
    const QRectF surfaceRect = GuiDriver::rect(surface);
    EXPECT_NEAR(surfaceRect.left(), 0, 1);
    EXPECT_NEAR(surfaceRect.width(), windowWidth, 1);
    QQuickItem* title = namedInside(surface, "titleField");
    ASSERT_NE(title, nullptr);
    QQuickItem* page = editorPage(surface, title);
    ASSERT_NE(page, nullptr);
    const QRectF pageRect = GuiDriver::rect(page);
    EXPECT_NEAR(pageRect.left(), 0, 1);
    EXPECT_NEAR(pageRect.width(), windowWidth, 1) << "the editor is laid out narrower than the window";
    EXPECT_TRUE(testing_support::insideWindow(title));
    QQuickItem* currency = namedInside(surface, "currencyChip");
    ASSERT_NE(currency, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(currency));
    EXPECT_TRUE(surfaceRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(GuiDriver::rect(currency)));
    for (const char* name : editorControls)
        if (QQuickItem* control = namedInside(surface, name))
            layout[name] = GuiDriver::rect(control);
    const QStringList faults = testing_support::windowFaults(gui);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Clicks "Editar" on the movement card inside `where` once a reply shows it.
void editTheCard(GuiDriver& gui, const char* where)
{
    QQuickItem* area = gui.waitForItem(QString::fromLatin1(where), 8000);
    ASSERT_NE(area, nullptr);
    QQuickItem* edit = nullptr;
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        edit = namedInside(area, "proposalEditButton");
        return edit && testing_support::reachable(gui, edit);
    }, 8000)) << "no card to edit came back";
    gui.click(edit);
}

// The same controls lie at the same places across the window as on the home bar's editor.
void expectTheSameColumns(const Layout& road, const Layout& homeBar)
{
    for (const auto& [name, place] : homeBar) {
        SCOPED_TRACE(name);
        const auto found = road.find(name);
        ASSERT_NE(found, road.end()) << "not shown";
        EXPECT_NEAR(found->second.left(), place.left(), 1);
        EXPECT_NEAR(found->second.width(), place.width(), 1);
    }
}

} // namespace

// At 390 points, "Editar" on a proposal's card opens the same editor as the home bar: from the
// home's floating chat and from a chat of the Chat tab the sheet and the editor laid out in it
// span the window, the title and the currency chip lie inside it, each control stands where
// the home bar's editor has it and nothing in the window is cut or out of place.
TEST(ProposalEditorJourney, EditOnACardOpensTheWindowWideEditorOfTheHomeBarFromEveryChat)
{
    Layout homeBar;
    {
        SCOPED_TRACE("home bar");
        GuiDriver gui;
        FinanceDashboardViewModel* screen = nullptr;
        ASSERT_NO_FATAL_FAILURE(openOnTheSeededStore(gui, screen));
        ASSERT_NO_FATAL_FAILURE(testing_support::sendFromKeyboardBar(gui, *screen, tacos));
        ASSERT_NO_FATAL_FAILURE(expectWindowWideEditor(gui, QStringLiteral("sheetPresenter"), QStringLiteral("proposal-editor-home-bar"), homeBar));
        ASSERT_FALSE(homeBar.empty());
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
    {
        SCOPED_TRACE("home's floating chat");
        GuiDriver gui;
        FinanceDashboardViewModel* screen = nullptr;
        ASSERT_NO_FATAL_FAILURE(openOnTheSeededStore(gui, screen));
        // A sentence the reader asks about opens the floating chat; the movement typed there
        // comes back as a card.
        ASSERT_NO_FATAL_FAILURE(testing_support::sendFromKeyboardBar(gui, *screen, QStringLiteral("gasté 200 en comida y 50 en propina")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("floatingChatPanel")), nullptr) << "no floating chat came up";
        QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
        ASSERT_NE(field, nullptr);
        gui.click(field);
        gui.type(tacos);
        gui.key(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(editTheCard(gui, "floatingChatPanel"));
        Layout floating;
        ASSERT_NO_FATAL_FAILURE(expectWindowWideEditor(gui, QStringLiteral("proposalEditorSheet"), QStringLiteral("proposal-editor-floating-chat"), floating));
        expectTheSameColumns(floating, homeBar);
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
    {
        SCOPED_TRACE("Chat tab");
        GuiDriver gui;
        FinanceDashboardViewModel* screen = nullptr;
        ASSERT_NO_FATAL_FAILURE(openOnTheSeededStore(gui, screen));
        ASSERT_NO_FATAL_FAILURE(testing_support::sendInANewChat(gui, tacos));
        ASSERT_NO_FATAL_FAILURE(editTheCard(gui, "aiChatDetailView"));
        Layout chatTab;
        ASSERT_NO_FATAL_FAILURE(expectWindowWideEditor(gui, QStringLiteral("proposalEditorSheet"), QStringLiteral("proposal-editor-chat-tab"), chatTab));
        expectTheSameColumns(chatTab, homeBar);
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}
