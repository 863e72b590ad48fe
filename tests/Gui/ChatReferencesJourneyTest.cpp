/*
 * Seeds a conversation whose reply refers to two movements and one objective, then drives the
 * window through their cards with mouse and keyboard. The helpers search the visual tree: one pair
 * gathers the shown items of a name across the window, the other finds a part inside a single
 * card. The test is one long sequence over the same driver and store, so the order of steps
 * matters: records are saved before the window opens, the detail and contributions sheets are
 * closed before the next click, and the deletion halfway changes how many cards the later steps
 * find. Steps check the items on screen and the view model behind them.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Styling/ShellNotifications.h"

using testing_support::GuiDriver;

namespace {

// Every visible item named `name` in the visual tree under `root`.
void collectVisible(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    // In Qt Quick an item under a hidden parent also reports itself as not visible, so cutting the
    // walk here loses no visible descendant.
    if (!root->isVisible())
        return;
    // A match does not stop the descent, so matches nested in it are added too, after it. Parents
    // come before children and siblings keep their childItems() order.
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collectVisible(child, name, out);
}

// The order is that of the tree walk, not of positions on screen. The pointers are a snapshot:
// callers ask again after the interface has changed instead of reusing an old list.
QList<QQuickItem*> visibleItems(const GuiDriver& gui, const QString& name)
{
    QList<QQuickItem*> out;
    collectVisible(gui.window()->contentItem(), name, out);
    return out;
}

// Depth first, `root` included, and the first match wins. Visibility is not considered here, and
// null means that nothing under `root` has the name.
QQuickItem* childNamed(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = childNamed(child, name))
            return found;
    return nullptr;
}

} // namespace

// A reply that names a movement in its text and another movement and an objective under it:
// the cards show in place and in the strip; "Ver detalle" opens the movement; "Eliminar" asks
// and deletes; "Aportar" opens the objective's contributions.
TEST(ChatReferencesJourney, CardsOpenDeleteAndContribute)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    auto* wallet = store.insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    auto* coffee = store.insert(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, wallet));
    auto* rent = store.insert(new FinanceTransaction(QStringLiteral("Renta"), 9000, Date::now(), TransactionType::expense, nullptr, wallet));
    auto* trip = store.insert(new FinanceObjective(QStringLiteral("Viaje"), 1000, 250));
    auto* session = store.insert(new AIChatSession(QStringLiteral("Gastos")));
    auto* question = store.insert(new AIChatMessage(AIChatMessage::Params { QStringLiteral("¿En qué gasté?"), true, false }));
    question->session = session;
    // The question is dated 120 seconds back and the answer 60, so the two messages never tie on
    // date and the question is the earlier one.
    question->date = Date::now().addingTimeInterval(-120);
    // The marker carries the id of the stored movement, so the movement has to exist before this
    // text is built.
    auto* answer = store.insert(new AIChatMessage(AIChatMessage::Params {
        QStringLiteral("Tu gasto más reciente: [TX:%1]\nTambién pagaste la renta.").arg(Text::uuidString(coffee->id)), false, false }));
    answer->session = session;
    answer->date = Date::now().addingTimeInterval(-60);
    // The coffee is both in the text and in this list, while the rent is only in the list. Two
    // movement cards are expected below, not three: the coffee must not be repeated in the strip.
    answer->setReferencedTransactionIds({ coffee->id, rent->id });
    answer->setReferencedObjectiveIds({ trip->id });
    ASSERT_TRUE(store.save());
    // Copied while the movement still exists: after the deletion `rent` must not be dereferenced,
    // and the id is enough to ask the store about it.
    const QUuid rentId = rent->id;
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(screen, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    // The conversation opens as a notification names it.
    gui.messageBoard().post(ShellNotifications::selectAIChatSessionId, QVariant::fromValue(session->id.get()));
    // The post may take effect on a later turn of the event loop, so the view model is awaited
    // before it is used. `vm` then serves every later step.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return list->chatViewModel() != nullptr; }));
    AIChatDetailViewModel* vm = list->chatViewModel();
    ASSERT_NE(gui.waitForItem(QStringLiteral("referencedRecordsStrip")), nullptr);
    gui.settle();
    QList<QQuickItem*> movements = visibleItems(gui, QStringLiteral("transactionPreviewCard"));
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(movements.size(), 2);
    ASSERT_EQ(visibleItems(gui, QStringLiteral("objectivePreviewCard")).size(), 1);
    for (QQuickItem* card : movements) {
        EXPECT_TRUE(testing_support::insideWindow(card));
        EXPECT_TRUE(testing_support::reachable(gui, card));
    }
    EXPECT_TRUE(testing_support::apart(movements[0], movements[1]));
    gui.screenshot(QStringLiteral("gui-chat-reference-cards"));

    // "Ver detalle" on the card in the text opens the movement's detail; Escape closes it.
    QQuickItem* inlineCard = movements[0];
    // Confirms that index 0 really is the card in the text before the step relies on it.
    EXPECT_EQ(childNamed(inlineCard, QStringLiteral("previewTitle"))->property("text").toString(), QStringLiteral("Café"));
    gui.click(childNamed(inlineCard, QStringLiteral("previewDetailCapsule")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
    ASSERT_NE(vm->transactionDetail(), nullptr);
    // Compares pointers: the detail must hold the very object inserted above, not another one with
    // equal fields.
    EXPECT_EQ(vm->transactionDetail()->transaction(), coffee);
    gui.screenshot(QStringLiteral("gui-chat-reference-detail"));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return vm->transactionDetail() == nullptr; }));
    // The view model can let go of the detail before its item has left the scene. Both are awaited
    // so that the next click lands on the cards and not on a closing sheet.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("transactionDetailView")) == nullptr; }));
    gui.settle();

    // The strip's movement: a right click offers "Eliminar", which asks first.
    movements = visibleItems(gui, QStringLiteral("transactionPreviewCard"));
    // Still two, since opening and closing the detail deletes nothing. The strip's card is the
    // second in tree order, which its title confirms.
    ASSERT_EQ(movements.size(), 2);
    QQuickItem* stripCard = movements[1];
    EXPECT_EQ(childNamed(stripCard, QStringLiteral("previewTitle"))->property("text").toString(), QStringLiteral("Renta"));
    gui.rightClick(stripCard);
    QQuickItem* remove = gui.waitForItem(QStringLiteral("previewMenuDelete"));
    ASSERT_NE(remove, nullptr);
    gui.click(remove);
    // Choosing the menu entry only raises the question. The movement goes once the button found by
    // its text below is clicked.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return vm->movementDeletion()->showingConfirmation(); }));
    QQuickItem* confirm = gui.waitForText(QStringLiteral("Eliminar Movimiento"));
    ASSERT_NE(confirm, nullptr);
    gui.screenshot(QStringLiteral("gui-chat-reference-delete"));
    gui.click(confirm);
    // Looks the movement up by the saved id, so a null result proves the deletion without touching
    // the old pointer.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetchById<FinanceTransaction>(rentId) == nullptr; }));
    // The reply's own list of ids is not edited by the test, so the strip has to drop the card
    // because the record is gone. The one left is the coffee's.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return visibleItems(gui, QStringLiteral("transactionPreviewCard")).size() == 1; }));

    // "Aportar" on the objective opens its contributions sheet.
    QList<QQuickItem*> objectives = visibleItems(gui, QStringLiteral("objectivePreviewCard"));
    ASSERT_EQ(objectives.size(), 1);
    // Searching from the card rather than from the window keeps a button of the same name
    // elsewhere from being picked.
    QQuickItem* contribute = childNamed(objectives[0], QStringLiteral("objectiveSmallContribute"));
    ASSERT_NE(contribute, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, contribute));
    gui.click(contribute);
    ASSERT_NE(gui.waitForItem(QStringLiteral("updateObjectiveProgressView")), nullptr);
    ASSERT_NE(vm->objectiveContributions(), nullptr);
    EXPECT_EQ(vm->objectiveContributions()->title(), QStringLiteral("Viaje"));
    gui.screenshot(QStringLiteral("gui-chat-reference-contribute"));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return vm->objectiveContributions() == nullptr; }));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("updateObjectiveProgressView")) == nullptr; }));
    gui.settle();

    // The pencil opens the objective's editor on it.
    objectives = visibleItems(gui, QStringLiteral("objectivePreviewCard"));
    // Asked for again after the sheet has closed, as the earlier pointers may belong to cards
    // rebuilt since.
    ASSERT_EQ(objectives.size(), 1);
    QQuickItem* pencil = childNamed(objectives[0], QStringLiteral("objectiveEditButton"));
    ASSERT_NE(pencil, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, pencil));
    gui.click(pencil);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return vm->objectiveEditor() != nullptr; }));
    // An open editor alone would not show which objective it edits; the id, in the same text form
    // as in the marker, ties it to the trip.
    EXPECT_EQ(vm->previewObjectiveToEditId(), Text::uuidString(trip->id));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
