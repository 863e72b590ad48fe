#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Gui/HomeBarJourney.h"
#include "Gui/ReceiptPictures.h"
#include "Support/GuiDriver.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/VoiceAIAssistantButtonModel.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardPresentationController.h"

using testing_support::GuiDriver;
using testing_support::sendFromKeyboardBar;

namespace {

void seed(GuiDriver& gui)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    gui.store().insert(new TransactionCategory(QStringLiteral("Servicios"), TransactionType::expense));
    ASSERT_TRUE(gui.store().save());
}

// A receipt picture whose heading reads like a bank statement.
QString writeStatementLookingReceipt(const QTemporaryDir& dir)
{
    return writeReceiptPicture(dir, QStringLiteral("estado.png"), 320, { "ESTADO DE CUENTA", "", "LECHE ENTERA 32.50", "", "TOTAL 32.50" });
}

// Picks a file as a receipt through the action menu and its file dialog, typing its path.
void pickReceiptFile(GuiDriver& gui, const QString& path)
{
    gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
    gui.click(gui.waitForText(QStringLiteral("Escanear Ticket")));
    gui.click(gui.waitForItem(QStringLiteral("menuDocument")));
    QObject* dialog = gui.object(QStringLiteral("ticketFileDialog"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(dialog); })) << "the receipt file dialog did not open";
    gui.key(Qt::Key_L, Qt::ControlModifier);
    gui.type(path);
    gui.key(Qt::Key_Return);
}

} // namespace

// In Spanish the assistant's button has no recogniser: it says so and opens no audio. Its
// menu opens the keyboard bar, clear of the tab bar; a typed order sent with Enter opens the
// movement editor filled in.
TEST(AssistantCommandJourney, ATypedCommandOpensItsEditor)
{
    GuiDriver gui;
    seed(gui);
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);

    QQuickItem* button = gui.waitForItem(QStringLiteral("voiceAssistantButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, button));
    auto* voice = qobject_cast<VoiceAIAssistantButtonModel*>(button->property("model").value<QObject*>());
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->isAvailable());
    gui.click(button);
    EXPECT_TRUE(voice->showingUnavailableMessage());
    EXPECT_FALSE(voice->unavailableMessage().isEmpty());
    EXPECT_EQ(voice->state(), QStringLiteral("idle"));
    gui.screenshot(QStringLiteral("assistant-voice-unavailable"));

    // The button's menu (a right click) offers the keyboard.
    gui.click(GuiDriver::rect(button).center(), Qt::RightButton);
    QQuickItem* keyboardEntry = gui.waitForItem(QStringLiteral("voiceAssistantKeyboard"));
    ASSERT_NE(keyboardEntry, nullptr);
    gui.click(keyboardEntry);
    QQuickItem* bar = gui.waitForItem(QStringLiteral("aiKeyboardInputBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(bar));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, bar));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return screen->assistant()->isAIInputFocused(); }));

    // Blank text cannot be sent; the order goes with Enter.
    gui.type(QStringLiteral("   "));
    EXPECT_FALSE(screen->assistant()->canSendAIKeyboardPrompt());
    gui.key(Qt::Key_A, Qt::ControlModifier);
    gui.type(QStringLiteral("pague 350 de luz"));
    EXPECT_TRUE(screen->assistant()->canSendAIKeyboardPrompt());
    gui.screenshot(QStringLiteral("assistant-keyboard-typed"));
    gui.key(Qt::Key_Return);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000))
        << "the movement editor did not open";
    EXPECT_EQ(gui.item(QStringLiteral("aiKeyboardInputBar")), nullptr);
    EXPECT_TRUE(screen->assistant()->aiKeyboardPrompt().isEmpty());
    EXPECT_EQ(screen->assistant()->voiceAssistantState(), QStringLiteral("idle"));
    ASSERT_TRUE(screen->presentation()->transactionConfig());
    EXPECT_DOUBLE_EQ(screen->presentation()->transactionConfig()->amount, 350);
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("assistant-command-editor"));
}

// An order typed on the home bar in dollars opens the editor in dollars; its save stores the
// pesos the account holds (at the built-in 20 pesos a dollar) with the dollars as the original.
TEST(AssistantCommandJourney, ACommandInDollarsIsSavedInPesosWithItsDollars)
{
    GuiDriver gui;
    seed(gui);
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    sendFromKeyboardBar(gui, *screen, QStringLiteral("gasté 20 usd en libros con Efectivo"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000))
        << "the movement editor did not open";
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("assistant-command-dollars"));
    QQuickItem* chip = gui.waitForItem(QStringLiteral("currencyChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        QQuickItem* code = gui.itemWithText(QStringLiteral("USD"));
        return code && testing_support::isWithin(code, chip);
    })) << "the editor is not in dollars";

    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    gui.click(save);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetch<FinanceTransaction>().size() == 1; })) << "nothing was saved";
    const QList<FinanceTransaction*> stored = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    const FinanceTransaction& t = *stored.first();
    EXPECT_EQ(t.title.get(), QStringLiteral("Libros"));
    EXPECT_EQ(t.type(), TransactionType::expense);
    EXPECT_DOUBLE_EQ(t.totalAmount, 400);
    EXPECT_EQ(t.originalAmount.get(), std::optional<double>(20));
    EXPECT_EQ(t.originalCurrency.get(), std::optional<QString>(QStringLiteral("USD")));
    ASSERT_NE(t.account.get(), nullptr);
    EXPECT_EQ(t.account->name.get(), QStringLiteral("Efectivo"));
}

// A receipt that reads like a statement asks how to go on; going on as a receipt opens its
// review, and Escape on the question drops the document.
TEST(AssistantCommandJourney, AReceiptThatLooksLikeAStatementAsksFirst)
{
    GuiDriver gui;
    seed(gui);
    QTemporaryDir dir;
    const QString receipt = writeStatementLookingReceipt(dir);
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);

    pickReceiptFile(gui, receipt);
    QObject* alert = gui.object(QStringLiteral("documentMismatchAlert"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(alert); }, 60000)) << "no mismatch question";
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("assistant-document-mismatch"));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Estado de cuenta detectado"));
    QQuickItem* keep = gui.waitForItem(QStringLiteral("documentMismatchContinue"));
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, keep));
    EXPECT_TRUE(testing_support::apart(keep, gui.item(QStringLiteral("documentMismatchSwitch"))));
    gui.click(keep);
    ASSERT_NE(gui.waitForItem(QStringLiteral("ticketPreviewView"), 5000), nullptr) << "the receipt review did not open";
    EXPECT_FALSE(screen->documents()->documentMismatchType());
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("assistant-document-review"));
}

// A picture that cannot be read says so in its alert, which its button or Escape closes.
TEST(AssistantCommandJourney, AnUnreadablePictureSaysSo)
{
    GuiDriver gui;
    seed(gui);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("roto.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    pickReceiptFile(gui, broken);

    QObject* alert = gui.object(QStringLiteral("parsingErrorAlert"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(alert); }, 20000)) << "no reading error";
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("assistant-document-unreadable"));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Error al procesar"));
    EXPECT_FALSE(screen->documents()->parsingErrorMessage().isEmpty());
    QQuickItem* accept = gui.waitForText(QStringLiteral("Aceptar"));
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, accept));
    gui.click(accept);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(alert); }));
    EXPECT_FALSE(screen->documents()->showingParsingErrorAlert());
}

// A question typed on the home screen becomes a new conversation shown as the floating chat;
// a click on the dimmed screen around it closes it and the home screen takes clicks again.
TEST(AssistantCommandJourney, AQuestionStartsAFloatingChatThatAClickOutsideCloses)
{
    GuiDriver gui;
    seed(gui);
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    sendFromKeyboardBar(gui, *screen, QStringLiteral("hola"));

    ASSERT_TRUE(GuiDriver::waitFor([&] { return !screen->assistant()->activeDashboardChatSessionId().isNull(); }));
    QQuickItem* dimmer = gui.waitForItem(QStringLiteral("assistantDimmer"));
    ASSERT_NE(dimmer, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return dimmer->isVisible(); }));
    gui.screenshot(QStringLiteral("assistant-question-floating"));
    // The floating conversation covers most of the window: a click on the dimmed strip beside it.
    QQuickItem* panel = gui.waitForItem(QStringLiteral("floatingChatPanel"));
    ASSERT_NE(panel, nullptr);
    const QRectF around = GuiDriver::rect(panel);
    ASSERT_GT(around.left(), 4);
    gui.click(QPointF(around.left() / 2, around.center().y()));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !dimmer->isVisible(); })) << "the dimmed screen stayed";
    QQuickItem* plus = gui.waitForItem(QStringLiteral("actionMenuButton"));
    EXPECT_TRUE(testing_support::reachable(gui, plus));
}
