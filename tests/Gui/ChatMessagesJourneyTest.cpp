#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/FinanceAIService.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"

using testing_support::GuiDriver;

namespace {

// The first point of a text view, scanning its lines, where a link sits (none: a null point).
std::optional<QPointF> linkPoint(QQuickItem* text)
{
    for (qreal y = 4; y < text->height(); y += 6)
        for (qreal x = 2; x < text->width(); x += 6) {
            QString link;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!link.isEmpty())
                return text->mapToScene(QPointF(x, y));
        }
    return std::nullopt;
}

// Every item named `name` in the visual tree under `root`.
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collect(child, name, out);
}

// The on-device model answers the first question and fails after that (the conversation's
// title is asked of it too).
class ChatMessagesJourney : public ::testing::Test {
protected:
    ScriptedLanguageModel model;
};

void ask(GuiDriver& gui, const QString& question)
{
    // The bar over the tab bar opens the raised input (unless it is still open), which sends
    // into the open conversation.
    if (!gui.assistantInput().isKeyboardActive())
        gui.click(gui.waitForItem(QStringLiteral("assistantAccessoryPrompt")));
    QQuickItem* field = gui.waitForItem(QStringLiteral("elevatedInputField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([field] { return field->hasActiveFocus(); }));
    gui.type(question);
    gui.key(Qt::Key_Return);
}

} // namespace

// A reply with a quote and a link, its prompt sheet, and a failed reply's card, in the
// assistant tab, all reached with the mouse and the keyboard.
TEST_F(ChatMessagesJourney, QuoteLinkPromptSheetAndErrorCard)
{
    model.steps = { ScriptedLanguageModel::gives({ { "responseMarkdown",
                                                       "Revisé tus gastos.\n> \"Gastas **$1,200** al mes en comida\"\nMás en https://example.org/ahorro" },
                        { "referencedTransactionTags", OrderedJson::array() },
                        { "referencedObjectiveTags", OrderedJson::array() } }),
        ScriptedLanguageModel::fails(GenerationError::Case::assetsUnavailable),
        ScriptedLanguageModel::fails(GenerationError::Case::assetsUnavailable),
        ScriptedLanguageModel::fails(GenerationError::Case::assetsUnavailable) };
    GuiDriver gui;
    gui.assistant().setLanguageModel(&model);
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton3")));
    QQuickItem* tab = gui.waitForItem(QStringLiteral("aiChatListView"));
    ASSERT_NE(tab, nullptr);
    auto* list = qobject_cast<AIChatListViewModel*>(tab->property("viewModel").value<QObject*>());
    ASSERT_NE(list, nullptr);
    // A new chat from the list's button.
    gui.click(gui.waitForItem(QStringLiteral("newChatButton")));
    AIChatDetailViewModel* vm = list->chatViewModel();
    ASSERT_NE(vm, nullptr);
    QStringList opened;
    vm->setUrlOpener([&opened](const QUrl& url) {
        opened.append(url.toString());
        return true;
    });

    // A question no verified answer covers: the model's reply is shown as it came.
    ask(gui, QStringLiteral("Cuentame algo sobre la inflacion"));
    QQuickItem* quote = gui.waitForItem(QStringLiteral("quoteCallout"), 8000);
    ASSERT_NE(quote, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(quote));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !vm->isTyping(); }));
    gui.screenshot(QStringLiteral("gui-chat-quote-link"));

    // The link opens on a click, through the screen's opener.
    QQuickItem* replyText = nullptr;
    GuiDriver::waitFor([&] {
        QList<QQuickItem*> texts;
        collect(gui.window()->contentItem(), QStringLiteral("replyText"), texts);
        for (QQuickItem* item : texts)
            if (item->property("text").toString().contains(QStringLiteral("href=\"https://example.org/ahorro\"")))
                replyText = item;
        return replyText != nullptr;
    });
    ASSERT_NE(replyText, nullptr);
    const std::optional<QPointF> link = linkPoint(replyText);
    ASSERT_TRUE(link);
    gui.click(*link);
    EXPECT_EQ(opened, QStringList { QStringLiteral("https://example.org/ahorro") });

    // "Prompt & Contexto IA" opens the sheet with what was sent; Escape closes it.
    QQuickItem* inspect = gui.waitForItem(QStringLiteral("replyAction_prompt"));
    ASSERT_NE(inspect, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, inspect));
    gui.click(inspect);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("promptDebugSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(vm->promptDebugSheet(), nullptr);
    EXPECT_TRUE(vm->promptDebugSheet()->text().contains(QStringLiteral("Cuentame algo sobre la inflacion")));
    QQuickItem* system = gui.waitForItem(QStringLiteral("segment_1"));
    ASSERT_NE(system, nullptr);
    gui.click(system);
    EXPECT_EQ(vm->promptDebugSheet()->selectedTab(), 1);
    gui.settle();
    gui.screenshot(QStringLiteral("gui-chat-prompt-sheet"));
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return vm->promptDebugSheet() == nullptr; }));
    // The sheet has slid away and the input takes clicks again.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("promptDebugSheet")) == nullptr; }));
    gui.settle();

    // The second question fails: its card names the kind, and "Reintentar" sits clear of the bar.
    ask(gui, QStringLiteral("Y ahora otra cosa"));
    QQuickItem* card = gui.waitForItem(QStringLiteral("errorCard"), 8000);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !vm->isTyping(); }));
    gui.settle();
    QQuickItem* retry = gui.waitForItem(QStringLiteral("retryButton"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, retry));
    // Looked up again: the list may have rebuilt the first reply while the second came.
    quote = gui.waitForItem(QStringLiteral("quoteCallout"));
    ASSERT_NE(quote, nullptr);
    EXPECT_TRUE(testing_support::apart(quote, card));
    gui.screenshot(QStringLiteral("gui-chat-error-card"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
