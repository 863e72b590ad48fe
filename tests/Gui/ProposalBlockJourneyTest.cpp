/*
 * Drives the assistant's proposal cards through the real window, from a movement that is only
 * proposed to one that is stored. Each journey seeds the store before opening the window, then
 * works with clicks and keys while checking three places against each other: the card's view
 * model, the reply text on screen and the movements in the store. Until the alert's accept step
 * the store must hold no movement; afterwards it holds exactly one. Cards can be rebuilt while a
 * journey runs, so items are found again by object name after an edit instead of being kept.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Engine/FinanceManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Gui/HomeBarJourney.h"
#include "Support/GuiDriver.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"
#include "Views/Styling/AssistantInputState.h"

using testing_support::GuiDriver;

namespace {

// Every visible item named `name` under `root`, in tree order.
void visibleItemsNamed(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    // isVisible() is the effective state: a child of a hidden item is hidden too. Stopping here
    // skips the whole subtree without losing a match.
    if (!root->isVisible())
        return;
    // A match does not end the walk: its children are searched too, and a parent comes before its
    // children in the result.
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        visibleItemsNamed(child, name, out);
}

// Searches the whole window. The list holds plain pointers to items the scene owns, so it
// describes this moment only and is fetched again after anything that may rebuild the cards.
QList<QQuickItem*> visibleItemsNamed(const GuiDriver& gui, const QString& name)
{
    QList<QQuickItem*> out;
    visibleItemsNamed(gui.window()->contentItem(), name, out);
    return out;
}

AIProposedTransaction proposedMovement(const char* title, double amount)
{
    // Only title and amount vary. The account name has to equal that of the account the test
    // seeds, because the last test expects the stored movement to land in "Cartera".
    AIProposedTransaction t;
    // The titles carry accents ("Café", "Súper"), so the bytes must be read as UTF-8 to compare
    // equal to the literals used in the checks.
    t.title = QString::fromUtf8(title);
    t.amount = amount;
    t.type = QStringLiteral("Gasto");
    t.date = QStringLiteral("2026-07-01");
    t.accountName = QStringLiteral("Cartera");
    return t;
}

// The visible reply texts of the conversation, joined.
QString shownReplyText(const GuiDriver& gui)
{
    // The texts are read from the screen at each call, so polling this sees a reply change. With
    // no reply visible the result is empty, and every search for a phrase in it fails.
    QStringList texts;
    for (QQuickItem* item : visibleItemsNamed(gui, QStringLiteral("replyText")))
        texts.append(item->property("text").toString());
    return texts.join(u'\n');
}

// Works the balance out from the movements stored at the time of the call, so calling it before
// and after a confirmation shows what that confirmation changed.
double balanceOf(ModelContext& store, FinanceAccount* account)
{
    return FinanceBalances::balance(account, store.fetch<FinanceTransaction>(), Date::now(), nullptr, nullptr);
}

} // namespace

// A movement typed in a conversation comes back as a proposal whose reply says that nothing is
// registered yet; its "Confirmar" writes it, the account's balance moves, and only then the
// reply says it was registered.
TEST(ProposalBlockJourney, ATypedMovementIsRegisteredOnlyWhenConfirmed)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    // The opening 1000 is the base for both balance checks: still 1000 while the 200 is only
    // proposed, and 1000 - 200 = 800 once it is confirmed.
    auto* cash = store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 1000));
    store.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(store.save());
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(screen, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    gui.click(gui.waitForItem(QStringLiteral("newChatButton")));
    ASSERT_NE(list->chatViewModel(), nullptr);
    // The prompt is clicked only when the input is not already active, since the new chat may have
    // opened it by itself.
    if (!gui.assistantInput().isKeyboardActive())
        gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
    ASSERT_NE(field, nullptr);
    // Typed keys go to the item with the focus, so typing waits until the field really has it.
    ASSERT_TRUE(GuiDriver::waitFor([field] { return field->hasActiveFocus(); }));
    gui.type(QStringLiteral("gasté 200 en comida"));
    gui.key(Qt::Key_Return);

    QQuickItem* blockItem = gui.waitForItem(QStringLiteral("proposalBlock"), 8000);
    ASSERT_NE(blockItem, nullptr) << "no proposal came back";
    auto* model = qobject_cast<AIProposalsBlockViewModel*>(blockItem->property("viewModel").value<QObject*>());
    ASSERT_NE(model, nullptr);
    // The size is asserted before first() is used, because first() needs a list that is not empty.
    ASSERT_EQ(model->proposals().transactions.size(), 1);
    EXPECT_EQ(model->proposals().transactions.first().amount, 200);
    // The reply text may settle after its card appears, so it is polled, and read from the screen
    // anew on every try.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return shownReplyText(gui).contains(QStringLiteral("Aún no está registrado")); }, 5000))
        << shownReplyText(gui).toStdString();
    // These checks must come before the confirmation: the reply does not claim a registration, no
    // movement is stored and the balance has not moved.
    EXPECT_FALSE(shownReplyText(gui).contains(QStringLiteral("Registré")));
    EXPECT_TRUE(store.fetch<FinanceTransaction>().isEmpty());
    EXPECT_DOUBLE_EQ(balanceOf(store, cash), 1000);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("gui-typed-proposal-waiting"));

    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, confirm));
    gui.click(confirm);
    // "Confirmar" alone writes nothing; it brings up an alert, and the button in that alert is
    // what applies the proposal.
    QQuickItem* accept = gui.waitForItem(QStringLiteral("acceptProposalsButton"));
    ASSERT_NE(accept, nullptr);
    gui.click(accept);
    ASSERT_NE(gui.waitForText(QStringLiteral("Aplicado en tus finanzas")), nullptr);
    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->account.get(), cash);
    EXPECT_DOUBLE_EQ(balanceOf(store, cash), 800);
    // The same reply now has to read as registered. The phrase names the category, so this also
    // shows that "comida" was matched to the seeded "Comida".
    ASSERT_TRUE(GuiDriver::waitFor([&] { return shownReplyText(gui).contains(QStringLiteral("Registré tu gasto de Comida")); }, 5000))
        << shownReplyText(gui).toStdString();
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("gui-typed-proposal-registered"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A transfer typed without a destination: "Confirmar" asks for the destination instead of the
// question to confirm; once it is picked through "Editar" the mark goes and the transfer is
// confirmed into that account.
TEST(ProposalBlockJourney, ATransferWithoutDestinationAsksForItFirst)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 1000));
    // The account starts at 0, so its final balance of 300 can come only from the transfer.
    auto* bank = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 0));
    ASSERT_TRUE(store.save());
    gui.open();

    // No seeded account is called "alcancía", which is what leaves the proposal without a
    // destination.
    testing_support::sendInANewChat(gui, QStringLiteral("transferí 300 a la alcancía"));

    QQuickItem* blockItem = gui.waitForItem(QStringLiteral("proposalBlock"), 8000);
    ASSERT_NE(blockItem, nullptr) << "no proposal came back";
    auto* model = qobject_cast<AIProposalsBlockViewModel*>(blockItem->property("viewModel").value<QObject*>());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return shownReplyText(gui).contains(QStringLiteral("falta la cuenta destino")); }, 5000));
    GuiDriver::settle(600);

    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    QQuickItem* error = gui.waitForItem(QStringLiteral("proposalError"));
    ASSERT_NE(error, nullptr) << "no word on what is missing";
    // Both sides are checked: the model did not ask for the alert, and its accept button is not on
    // screen.
    EXPECT_FALSE(model->showingConfirmAlert());
    EXPECT_EQ(gui.item(QStringLiteral("acceptProposalsButton")), nullptr);
    ASSERT_NE(gui.waitForText(QStringLiteral("Elige una cuenta destino para la transferencia.")), nullptr);
    gui.screenshot(QStringLiteral("gui-transfer-asks-destination"));

    QList<QQuickItem*> edits = visibleItemsNamed(gui, QStringLiteral("proposalEditButton"));
    ASSERT_EQ(edits.size(), 1);
    gui.click(edits.first());
    QQuickItem* destination = gui.waitForItem(QStringLiteral("destinationPill"));
    ASSERT_NE(destination, nullptr);
    GuiDriver::settle(600);
    gui.click(destination);
    QQuickItem* pick = gui.waitForUncoveredText(QStringLiteral("Banco Nómina"));
    ASSERT_NE(pick, nullptr);
    gui.click(pick);
    GuiDriver::settle(400);
    QQuickItem* amount = gui.waitForItem(QStringLiteral("amountInput"));
    ASSERT_NE(amount, nullptr);
    // The click puts the focus in the amount field so that Enter reaches the editor. The amount
    // stays as it was; Enter just submits the draft with its new destination.
    gui.click(amount);
    gui.key(Qt::Key_Return);
    // An empty editorKind means that the editor has closed. The proposal is read only after that,
    // once the draft has been handed back.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return model->editorKind().isEmpty(); }));
    EXPECT_EQ(model->proposals().transactions.first().destinationAccountName, QStringLiteral("Banco Nómina"));
    EXPECT_TRUE(model->errorMessage().isEmpty());
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("proposalError")) == nullptr; }));
    GuiDriver::settle(600);

    // The button is looked up again rather than reused, since the card changed after the edit.
    confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    QQuickItem* accept = gui.waitForItem(QStringLiteral("acceptProposalsButton"));
    ASSERT_NE(accept, nullptr) << "the question to confirm did not follow";
    gui.click(accept);
    ASSERT_NE(gui.waitForText(QStringLiteral("Aplicado en tus finanzas")), nullptr);
    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->destinationAccount.get(), bank);
    EXPECT_DOUBLE_EQ(balanceOf(store, bank), 300);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A reply proposing two movements: one card edited in the movement editor, the other removed
// from its menu, then "Confirmar" stores what is left and the banner shows.
TEST(ProposalBlockJourney, EditRemoveAndConfirmAReplysProposals)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 1000));
    auto* session = store.insert(new AIChatSession(QStringLiteral("Gastos de julio")));
    auto* question = store.insert(new AIChatMessage(QStringLiteral("¿Qué registro?"), true));
    question->session = session;
    FinanceAIParser::DecodedProposals proposals;
    // The order matters below: "Café" is the first card, which gets edited, and "Súper" the
    // second, which gets removed.
    proposals.transactions = { proposedMovement("Café", 45), proposedMovement("Súper", 300) };
    // The proposals travel inside the message text as an encoded block, so no assistant has to
    // answer here, and later edits can be checked in that same text.
    const QString block = FinanceAIParser::encodeProposalBlock(proposals);
    auto* reply = store.insert(new AIChatMessage(QStringLiteral("Te propongo esto:\n\n") + block, false));
    reply->session = session;
    // Both messages are created almost at the same moment; five seconds between them make the
    // order question, then reply, definite.
    reply->date = question->date.addingTimeInterval(5);
    ASSERT_TRUE(store.save());
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    // The conversation is opened from its row in the chat list.
    QQuickItem* row = gui.waitForItem(QStringLiteral("chatRow_") + Text::uuidString(session->id));
    ASSERT_NE(row, nullptr);
    gui.click(row);
    QQuickItem* screen = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(screen, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(screen->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return list->chatViewModel() != nullptr; }));

    QQuickItem* blockItem = gui.waitForItem(QStringLiteral("proposalBlock"));
    ASSERT_NE(blockItem, nullptr);
    auto* model = qobject_cast<AIProposalsBlockViewModel*>(blockItem->property("viewModel").value<QObject*>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->confirmButtonTitle(), QStringLiteral("Confirmar Todo (2 elementos)"));
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("gui-proposal-block"));

    // "Editar" on the first movement opens the editor in draft mode; a changed title is not
    // dropped without asking, and the proposal keeps its own.
    QList<QQuickItem*> edits = visibleItemsNamed(gui, QStringLiteral("proposalEditButton"));
    ASSERT_EQ(edits.size(), 2);
    EXPECT_TRUE(testing_support::reachable(gui, edits.first()));
    gui.click(edits.first());
    // The editor counts as open while editorKind holds a value. The same test serves the wait here
    // and the Escape helper below.
    const auto editorOpen = [&] { return !model->editorKind().isEmpty(); };
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    EXPECT_EQ(testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, editorOpen), QStringLiteral("Café"));
    EXPECT_EQ(model->proposals().transactions.first().title, QStringLiteral("Café"));
    GuiDriver::settle(600);

    // Again: a new amount typed and Enter goes into the proposal, not into the store.
    edits = visibleItemsNamed(gui, QStringLiteral("proposalEditButton"));
    ASSERT_EQ(edits.size(), 2);
    gui.click(edits.first());
    QQuickItem* amount = gui.waitForItem(QStringLiteral("amountInput"));
    ASSERT_NE(amount, nullptr);
    gui.click(amount);
    // Four presses are enough to clear the 45 before typing. Without them the digits would join
    // the old ones, as in 4560, instead of giving 60.
    for (int i = 0; i < 4; ++i)
        gui.key(Qt::Key_Backspace);
    gui.type(QStringLiteral("60"));
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return model->editorKind().isEmpty(); }));
    EXPECT_EQ(model->proposals().transactions.first().amount, 60);
    EXPECT_TRUE(store.fetch<FinanceTransaction>().isEmpty());
    // The edit is written back into the message's own block, so the conversation carries the new
    // amount as well as the view model.
    EXPECT_TRUE(reply->text.contains(QStringLiteral("\"amount\": 60")));
    GuiDriver::settle(600);

    // The second movement goes through its card's menu.
    blockItem = gui.waitForItem(QStringLiteral("proposalBlock"));
    ASSERT_NE(blockItem, nullptr);
    QList<QQuickItem*> cards = visibleItemsNamed(gui, QStringLiteral("proposalCard_transaction"));
    ASSERT_EQ(cards.size(), 2);
    const QPointF second = GuiDriver::rect(cards[1]).center();
    // The menu opens with a right click, sent straight to the window at the centre of the second
    // card, "Súper".
    QTest::mouseClick(gui.window(), Qt::RightButton, {}, second.toPoint());
    GuiDriver::settle();
    QQuickItem* remove = gui.waitForItem(QStringLiteral("proposalDeleteItem"));
    ASSERT_NE(remove, nullptr);
    gui.click(remove);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return model->totalCount() == 1; }));
    EXPECT_EQ(model->confirmButtonTitle(), QStringLiteral("Confirmar Movimiento"));
    EXPECT_FALSE(reply->text.contains(QStringLiteral("Súper")));
    GuiDriver::settle(600);

    // Confirming in the alert stores the movement; the banner replaces the button.
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, confirm));
    gui.click(confirm);
    ASSERT_NE(gui.waitForItem(QStringLiteral("acceptProposalsButton")), nullptr);
    // Escape closes the alert and changes nothing.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !model->showingConfirmAlert(); }));
    EXPECT_TRUE(store.fetch<FinanceTransaction>().isEmpty());
    GuiDriver::settle();
    // Looked up again: the chat's list may have rebuilt the block meanwhile.
    confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    QQuickItem* accept = gui.waitForItem(QStringLiteral("acceptProposalsButton"));
    // The button is not clicked this time. Finding it proves that the alert is up before Enter is
    // pressed.
    ASSERT_NE(accept, nullptr);
    gui.screenshot(QStringLiteral("gui-proposal-alert"));
    // Enter confirms.
    gui.key(Qt::Key_Return);
    ASSERT_NE(gui.waitForText(QStringLiteral("Aplicado en tus finanzas")), nullptr);
    EXPECT_TRUE(model->isConfirmed());
    const QList<FinanceTransaction*> stored = store.fetch<FinanceTransaction>();
    // One movement out of the two proposed: the removed "Súper" was not stored, and "Café" carries
    // the edited 60 instead of 45.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->title, QStringLiteral("Café"));
    EXPECT_EQ(stored.first()->totalAmount, 60);
    EXPECT_EQ(stored.first()->account->name, QStringLiteral("Cartera"));
    // The confirmation is recorded on the message under the block's id, and the applied card no
    // longer offers "Editar".
    EXPECT_TRUE(reply->confirmedBlockIds().contains(model->blockId()));
    EXPECT_TRUE(visibleItemsNamed(gui, QStringLiteral("proposalEditButton")).isEmpty());
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("gui-proposal-applied"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
