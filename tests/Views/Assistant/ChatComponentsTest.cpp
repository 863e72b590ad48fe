/*
 * Exercises the parts that make up the assistant chat, from plain lookups and small state models
 * up to loaded QML components. The model tests set state, then compare getters and recorded
 * signals, and let the event loop run where a step is timed or queued. The screen tests load a
 * component, show it in a window, find items by name, click them in window coordinates, and read
 * the result back from a property, a signal count or the C++ model. Tests that need the Spanish
 * app language take it from a shared fixture, which puts the language back to System afterwards.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "UI/AssistantTextFormatter.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Assistant/PromptDebugSheetModel.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Assistant/TypewriterTextModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::findItem;

// The expected titles are written as Spanish literals, so the language is set before each test
// body. TearDown restores System even when a test fails, so the choice does not leak into whatever
// runs next in the same process.
class SpanishTexts : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }
};

using ChatErrorCard = SpanishTexts;

TEST_F(ChatErrorCard, RowsInOrderWithTheirSymbols)
{
    // One error text and the card it must produce. The fields are UTF-8 bytes, so they go through
    // QString::fromUtf8 before comparing; otherwise the accents would be at risk.
    struct Case {
        const char* text;
        const char* icon;
        const char* title;
    };
    // The cases pin the precedence as well as the words. "Alta demanda y sin conexión" fits two
    // rows and must take the demand one. "LÍMITE" shows that case is ignored, while "Sin conexion"
    // without its accent falls to the general notice. "Sin conexion a internet" still reaches the
    // connection row, so "internet" is enough there. "Pago acreditado" lands on that row too: the
    // word holds the letters "red", and matching is not by whole words. Reordering the checks can
    // change these results.
    const Case cases[] = {
        { "Error de conexión con el servidor", "wifi.slash", "Problema de Conexión" },
        { "Alta demanda y sin conexión", "clock.badge.exclamationmark.fill", "Servidor con Alta Demanda" },
        { "Intenta en unos momentos", "clock.badge.exclamationmark.fill", "Servidor con Alta Demanda" },
        { "Llegaste al LÍMITE diario", "gauge.with.needle.fill", "Límite Temporal de Consultas" },
        { "Tu cuota terminó", "gauge.with.needle.fill", "Límite Temporal de Consultas" },
        { "Sin conexion a internet", "wifi.slash", "Problema de Conexión" },
        { "Pago acreditado", "wifi.slash", "Problema de Conexión" },
        { "Por políticas de seguridad", "hand.raised.fill", "Consulta No Procesada" },
        { "Mantenimiento programado", "wrench.and.screwdriver.fill", "Mantenimiento Temporal" },
        { "Sin conexion", "exclamationmark.triangle.fill", "Aviso del Asistente" },
        { "", "exclamationmark.triangle.fill", "Aviso del Asistente" },
    };
    for (const Case& c : cases) {
        const ChatRowBuilder::ErrorInfo info = ChatRowBuilder::errorInfo(QString::fromUtf8(c.text));
        EXPECT_EQ(info.icon, QString::fromUtf8(c.icon)) << c.text;
        EXPECT_EQ(info.title, QString::fromUtf8(c.title)) << c.text;
    }
}

TEST(Typewriter, TypesWholeCharactersAndARestartCancelsThePendingSteps)
{
    // No text is set yet, so appeared() has nothing to type. shownText() gives one space in that
    // state, before and after the call, while isTyping() stays false.
    TypewriterTextModel model;
    model.setStepInterval(5);
    EXPECT_EQ(model.shownText(), QStringLiteral(" "));
    model.appeared();
    EXPECT_FALSE(model.isTyping());
    EXPECT_EQ(model.shownText(), QStringLiteral(" "));

    // e with a combining accent and a thumb with a skin tone are one step each.
    const QString text = QStringLiteral("e\u0301👍🏽ab");
    // The string is 8 UTF-16 units long (2 for the accented e, 4 for the thumb, 2 for "ab") but
    // must take 4 steps. Stepping by QChar would show half a surrogate pair or a bare accent.
    model.setFullText(text);
    QStringList steps;
    // Connected before appeared(), because the first character is shown inside that call and its
    // signal would be missed otherwise.
    QObject::connect(&model, &TypewriterTextModel::displayedTextChanged, [&] { steps.append(model.displayedText()); });
    model.appeared();
    EXPECT_EQ(model.displayedText(), QStringLiteral("e\u0301"));
    QTRY_COMPARE_WITH_TIMEOUT(model.displayedText(), text, 1000);
    // Four entries: the synchronous first step and three timed ones. No entry for an empty text
    // comes before them.
    EXPECT_EQ(steps, (QStringList { QStringLiteral("e\u0301"), QStringLiteral("e\u0301👍🏽"), QStringLiteral("e\u0301👍🏽a"), text }));
    EXPECT_FALSE(model.isTyping());

    // A new text waits for the next appearance; that one starts from empty and never mixes
    // with the steps of the run it replaced.
    model.setStepInterval(20);
    // The slower interval leaves time to replace the text in the middle of the run. Setting it
    // alone must not touch what is on screen, so the finished text stays.
    model.setFullText(QStringLiteral("123456"));
    EXPECT_EQ(model.displayedText(), text);
    model.appeared();
    // 30 ms at a 20 ms interval is long enough for a timed step after "1", yet far too short for
    // all six characters, so the run is still unfinished when "xyz" replaces it.
    QTest::qWait(30);
    model.setFullText(QStringLiteral("xyz"));
    model.appeared();
    EXPECT_EQ(model.displayedText(), QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(model.displayedText(), QStringLiteral("xyz"), 1000);
    // 120 ms covers six intervals of 20 ms, so a step left over from "123456" would fire in this
    // wait and spoil the final text.
    QTest::qWait(120);
    EXPECT_EQ(model.displayedText(), QStringLiteral("xyz"));

    // Leaving the screen stops the run where it is.
    model.setFullText(QStringLiteral("abcdefgh"));
    model.appeared();
    model.disappeared();
    // Four intervals pass with the view gone. The "a" was shown by appeared() itself, and no later
    // step may follow it.
    QTest::qWait(80);
    EXPECT_EQ(model.displayedText(), QStringLiteral("a"));
}

// GoogleTest builds a new fixture object for each test, so every test here starts with a fresh
// bar, with no flags or attachment carried over.
class TabBar : public ::testing::Test {
protected:
    TabBarVisibility& bar() { return *m_bar; }

private:
    const std::unique_ptr<TabBarVisibility> m_bar = TabBarVisibility::make();
};

TEST_F(TabBar, DistanceAndFlagsWithAndWithoutABar)
{
    // The results fit height plus 30 plus the second argument: 56 + 30 = 86, and with 34 it is
    // 120. A height of 30 gives 79, which is 49 + 30, so a small height is raised to 49 first.
    EXPECT_EQ(TabBarVisibility::slideDistance(30, 0), 79);
    EXPECT_EQ(TabBarVisibility::slideDistance(56, 0), 86);
    EXPECT_EQ(TabBarVisibility::slideDistance(56, 34), 120);

    // Without a bar only the flag is recorded, and a slide up does nothing.
    QSignalSpy moves(&bar(), &TabBarVisibility::moveRequested);
    // The argument means hidden, so true hides the bar. isCurrentlyHidden() reports the requested
    // flag and isHidden() the state applied to the bar; the two differ here because no bar is
    // attached.
    bar().setVisibility(true);
    EXPECT_TRUE(bar().isCurrentlyHidden());
    EXPECT_FALSE(bar().isHidden());
    bar().slideUpIfNeeded();
    EXPECT_TRUE(bar().isCurrentlyHidden());
    EXPECT_EQ(moves.count(), 0);

    // The bar arrives with the flag set but never moved: it springs up from below the edge.
    bar().setBarAttached(true);
    // The motion depends on the applied state, not on the flag. The bar was never moved off
    // screen, so it has no hidden position to start from and takes SlideUpFromBelow. The call also
    // clears the flag, which is why a repeat does nothing.
    bar().slideUpIfNeeded(QStringLiteral("test"));
    EXPECT_EQ(bar().motion(), TabBarVisibility::Motion::SlideUpFromBelow);
    EXPECT_FALSE(bar().isCurrentlyHidden());
    EXPECT_EQ(moves.count(), 1);
    // In place and not asked to hide: nothing changes.
    bar().slideUpIfNeeded();
    EXPECT_EQ(moves.count(), 1);

    // Hiding twice runs the spring twice; the slide up then starts from where the bar is.
    bar().setVisibility(true, true);
    bar().setVisibility(true, false);
    // One move from the slide up and two from the hides give 3, even though the second hide
    // repeats the same flag. That second call passed false for its animation argument, and
    // isAnimated() follows it.
    EXPECT_EQ(moves.count(), 3);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_FALSE(bar().isTouchEnabled());
    EXPECT_FALSE(bar().isAnimated());
    bar().slideUpIfNeeded();
    // This time the bar really was hidden, so the plain SlideUp is chosen, and touches come back
    // with it.
    EXPECT_EQ(bar().motion(), TabBarVisibility::Motion::SlideUp);
    EXPECT_FALSE(bar().isHidden());
    EXPECT_TRUE(bar().isTouchEnabled());
}

TEST_F(TabBar, BehindTheTutorialOnALaterTurn)
{
    bar().setBarAttached(true);
    // This request is queued rather than applied at once. The hide that follows is therefore
    // handled first, although it was called second.
    bar().setTabBarBehindTutorial(true);
    bar().setVisibility(true);
    // The hide of the same turn comes first.
    EXPECT_FALSE(bar().isBehindTutorial());
    // Runs the queued step. Until the event loop turns, isBehindTutorial() keeps its old value, so
    // the checks below depend on this call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar().isBehindTutorial());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_FALSE(bar().isTouchEnabled());
    // A show while behind gives touches back; the bar stays behind.
    bar().setVisibility(false);
    EXPECT_TRUE(bar().isTouchEnabled());
    EXPECT_TRUE(bar().isBehindTutorial());
    bar().setTabBarBehindTutorial(false);
    // Coming back in front is checked after a turn of the loop as well. The bar is then not
    // hidden, because the last setVisibility() call asked for it to be shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar().isBehindTutorial());
    EXPECT_TRUE(bar().isCurrentlyHidden() == false);
}

// QML reads the bar its engine was given, which stays the program's.
TEST_F(TabBar, QmlReadsTheBarItsEngineWasGiven)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Attached before the component is created, so that the TabBarVisibility name in the QML
    // resolves to this test's bar when the binding is first evaluated.
    ServicesLookup::attachArea(engine, &bar());
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Cofrelo.Assistant\nQtObject { property bool hidden: TabBarVisibility.isCurrentlyHidden }", QUrl());
    const std::unique_ptr<QObject> reader(component.create());
    ASSERT_TRUE(reader) << component.errorString().toStdString();
    // Changed after creation on purpose: the property can turn true only if the bar notifies and
    // the binding is evaluated again.
    bar().setVisibility(true);
    EXPECT_TRUE(reader->property("hidden").toBool());
    // The fixture's unique_ptr deletes the bar. If the engine took ownership, its garbage
    // collector could delete the same object too.
    EXPECT_EQ(QQmlEngine::objectOwnership(&bar()), QQmlEngine::CppOwnership);
}

// Returns a heap object that the caller must own; the tests wrap it in a unique_ptr. The date is
// set after construction, and `at` is what places the message in the conversation.
AIChatMessage* chatMessage(const QString& text, bool isUser, bool isSystem, double at)
{
    auto* m = new AIChatMessage(AIChatMessage::Params { text, isUser, isSystem });
    m->date = Date(at);
    return m;
}

TEST(PromptDebug, RecordedTextsOrARebuiltTranscript)
{
    std::unique_ptr<AIChatMessage> system(chatMessage(QStringLiteral("contexto"), false, true, 30));
    std::unique_ptr<AIChatMessage> question(chatMessage(QStringLiteral("¿Cuánto gasté?"), true, false, 10));
    std::unique_ptr<AIChatMessage> reply(chatMessage(QStringLiteral("Gastaste $5"), false, false, 40));
    std::unique_ptr<AIChatMessage> later(chatMessage(QStringLiteral("gracias"), true, false, 50));
    // Listed out of order on purpose. By date the messages run question (10), system (30), reply
    // (40), later (50), so a transcript built in list order would fail.
    const QList<AIChatMessage*> all { later.get(), reply.get(), system.get(), question.get() };

    // For the reply at 40 the transcript takes the messages at 10 and 30 and numbers them [1] and
    // [2]; the one at 50 is left out. The raw payload keeps the blank line after its last entry,
    // while the formatted history has it trimmed.
    const auto rebuilt = PromptDebugInfo::forMessage(*reply, all);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->userPrompt, QStringLiteral("¿Cuánto gasté?"));
    EXPECT_EQ(rebuilt->systemContext, QStringLiteral("contexto"));
    EXPECT_EQ(rebuilt->rawPayload, QStringLiteral("[1] USER:\n¿Cuánto gasté?\n\n[2] SYSTEM CONTEXT:\ncontexto\n\n"));
    EXPECT_EQ(rebuilt->fullHistoryFormatted, QStringLiteral("[1] USER:\n¿Cuánto gasté?\n\n[2] SYSTEM CONTEXT:\ncontexto"));

    // The question is the oldest message, so nothing comes before it. The prompt and the context
    // then carry placeholder texts, and the history is empty.
    const auto first = PromptDebugInfo::forMessage(*question, all);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->userPrompt, QStringLiteral("No encontrado"));
    EXPECT_EQ(first->systemContext, QStringLiteral("Sin contexto de sistema previo"));
    EXPECT_TRUE(first->fullHistoryFormatted.isEmpty());
    // A message that is not in the list has no position in the conversation, so no info is
    // returned.
    EXPECT_FALSE(PromptDebugInfo::forMessage(*reply, { question.get() }));

    // Recorded texts win, empty ones included.
    reply->debugPrompt = QStringLiteral("p");
    reply->debugSystemPrompt = QString();
    reply->debugContext = QStringLiteral("c");
    // The list is empty, yet a result comes back: recorded texts do not need the conversation. The
    // empty system prompt keeps its heading in the payload with nothing under it, instead of being
    // replaced by a placeholder.
    const auto recorded = PromptDebugInfo::forMessage(*reply, {});
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->systemContext, QString());
    EXPECT_EQ(recorded->rawPayload,
        QStringLiteral("=== SISTEMA (INSTRUCCIONES) ===\n\n\n=== PROMPT ENVIADO ===\np\n\n=== HERRAMIENTAS Y CONTEXTO ===\nc"));
    // Two infos made for the same message still differ in id, so the id cannot be used to
    // recognise the message.
    EXPECT_NE(recorded->id, rebuilt->id);
}

TEST(PromptDebug, TabsCountCharactersAndCopyTheShownText)
{
    PromptDebugInfo info;
    // The family emoji is three emoji held together by two joiners, 8 UTF-16 units in all, and
    // must count as 1 character.
    info.userPrompt = QStringLiteral("👨‍👩‍👧");
    info.systemContext = QString();
    info.fullHistoryFormatted = QStringLiteral("herramientas");
    // Tabs 0, 1 and 2 read the prompt, the system context and the history. This value belongs to
    // none of them and would stand out if a tab read the wrong field.
    info.rawPayload = QStringLiteral("nunca");
    PromptDebugSheetModel sheet(info);
    EXPECT_EQ(sheet.blockTitle(), QStringLiteral("PROMPT EXACTO ENVIADO A LA IA"));
    EXPECT_EQ(sheet.characterCountText(), QStringLiteral("1 caracteres"));
    sheet.setSelectedTab(1);
    EXPECT_EQ(sheet.blockTitle(), QStringLiteral("INSTRUCCIONES DEL SISTEMA (SYSTEM PROMPT)"));
    EXPECT_EQ(sheet.characterCountText(), QStringLiteral("0 caracteres"));

    // A known text goes in first, so that copying the empty tab can be seen to replace the
    // clipboard rather than leave it alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    sheet.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_TRUE(sheet.copied());
    // Switching tabs keeps "Copiado"; a second copy does not extend it.
    sheet.setSelectedTab(2);
    EXPECT_EQ(sheet.blockTitle(), QStringLiteral("HERRAMIENTAS Y DATOS DISPONIBLES (TOOLS)"));
    EXPECT_TRUE(sheet.copied());
    // The second copy comes about 1000 ms after the first, and the flag must clear within 1500 ms
    // more. A copy that started a longer period again would run past that limit.
    QTest::qWait(1000);
    sheet.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("herramientas"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.copied(); }, 1500));
}

class ChatComponentScreens : public SpanishTexts {
protected:
    // ASSERT_NE needs a void function, and on failure it returns from this helper, not from the
    // test that called it.
    static void show(QQuickWindow& window, QQuickItem* item, const QString& name, QSizeF size = QSizeF(390, 300))
    {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(testing_support::showAndCapture(window, item, name, size));
    }
};

TEST_F(ChatComponentScreens, QuoteTypingAndErrorCardLoadCleanly)
{
    auto quote = testing_support::loadQml(QStringLiteral("Assistant/QuoteCallout.qml"), {},
        { { QStringLiteral("width"), 358 },
            { QStringLiteral("richText"),
                AssistantTextFormatter::quoteRichText(QStringLiteral("\"Gastas **$1,200** al mes en comida\nRevisa tus salidas\""),
                    QStringLiteral("#000000")) } });
    EXPECT_QML_LOADS_CLEANLY(quote);
    QQuickWindow quoteWindow;
    show(quoteWindow, qobject_cast<QQuickItem*>(quote.object.get()), QStringLiteral("assistant-quote-callout"));
    auto* quoteItem = qobject_cast<QQuickItem*>(quote.object.get());
    auto* title = findItem(quoteItem, QStringLiteral("quoteTitle"));
    auto* text = findItem(quoteItem, QStringLiteral("quoteText"));
    ASSERT_TRUE(title && text);
    // The quote has two lines and the title one, so a text that lost its line break or collapsed
    // would not be taller.
    EXPECT_GT(text->height(), title->height());
    EXPECT_TRUE(quote.warnings.isEmpty()) << quote.warnings.join('\n').toStdString();

    auto typing = testing_support::loadQml(QStringLiteral("Assistant/TypingIndicator.qml"), {},
        { { QStringLiteral("userPrompt"), QStringLiteral("¿Cuánto gasté en Uber?") } });
    EXPECT_QML_LOADS_CLEANLY(typing);
    QQuickWindow typingWindow;
    show(typingWindow, qobject_cast<QQuickItem*>(typing.object.get()), QStringLiteral("assistant-typing-indicator"), QSizeF(390, 60));
    // The status line is derived from the user's prompt: a question about spending at a shop
    // yields the text for searching movements.
    EXPECT_EQ(typing.object->property("statusText").toString(), QStringLiteral("Buscando movimientos en tu historial..."));
    EXPECT_TRUE(typing.warnings.isEmpty()) << typing.warnings.join('\n').toStdString();

    auto card = testing_support::loadQml(QStringLiteral("Assistant/ChatErrorCard.qml"), {},
        { { QStringLiteral("width"), 358 }, { QStringLiteral("title"), QStringLiteral("Problema de Conexión") },
            { QStringLiteral("symbol"), QStringLiteral("wifi.slash") },
            { QStringLiteral("messageText"), QStringLiteral("No pude conectarme. Revisa tu internet e intenta de nuevo.") },
            { QStringLiteral("isTyping"), true } });
    EXPECT_QML_LOADS_CLEANLY(card);
    QQuickWindow cardWindow;
    auto* cardItem = qobject_cast<QQuickItem*>(card.object.get());
    show(cardWindow, cardItem, QStringLiteral("assistant-error-card"), QSizeF(390, 200));
    // While a reply is written "Reintentar" stays visible and does nothing.
    QSignalSpy retries(card.object.get(), SIGNAL(retryRequested()));
    auto* retry = findItem(cardItem, QStringLiteral("retryButton"));
    ASSERT_NE(retry, nullptr);
    // mouseClick takes window coordinates, so the centre is mapped from the button to the scene.
    // Both clicks use this same point, which leaves isTyping as the only difference between them.
    const QPoint centre = retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint();
    QTest::mouseClick(&cardWindow, Qt::LeftButton, {}, centre);
    EXPECT_EQ(retries.count(), 0);
    card.object->setProperty("isTyping", false);
    QTest::mouseClick(&cardWindow, Qt::LeftButton, {}, centre);
    EXPECT_EQ(retries.count(), 1);
    EXPECT_TRUE(card.warnings.isEmpty()) << card.warnings.join('\n').toStdString();
}

TEST_F(ChatComponentScreens, PromptSheetAndTypewriterLoadCleanly)
{
    PromptDebugInfo info;
    info.userPrompt = QStringLiteral("¿Cuánto gasté en café este mes?");
    info.systemContext = QStringLiteral("Eres un asesor financiero.");
    info.fullHistoryFormatted = QStringLiteral("[1] USER:\nhola");
    // Declared before the loaded component, so it is destroyed after the QML that points to it.
    PromptDebugSheetModel sheet(info);
    auto loaded = testing_support::loadQml(QStringLiteral("Assistant/PromptDebugSheet.qml"), {},
        { { QStringLiteral("sheet"), QVariant::fromValue<QObject*>(&sheet) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    QQuickWindow window;
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    show(window, item, QStringLiteral("assistant-prompt-sheet"), QSizeF(390, 790));
    auto* tabs = findItem(item, QStringLiteral("segment_1"));
    ASSERT_NE(tabs, nullptr);
    // The segments are numbered from zero, so segment_1 is the second tab. The click has to travel
    // through the QML into the C++ model, which is where the next check reads it.
    QTest::mouseClick(&window, Qt::LeftButton, {}, tabs->mapToScene(QPointF(tabs->width() / 2, tabs->height() / 2)).toPoint());
    EXPECT_EQ(sheet.selectedTab(), 1);
    auto* count = findItem(item, QStringLiteral("promptDebugCount"));
    ASSERT_NE(count, nullptr);
    // "Eres un asesor financiero." is 26 characters with its spaces and full stop, so the count
    // followed the tab change.
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("26 caracteres"));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();

    auto typed = testing_support::loadQml(QStringLiteral("Assistant/TypewriterText.qml"), {},
        { { QStringLiteral("fullText"), QStringLiteral("Hola") } });
    EXPECT_QML_LOADS_CLEANLY(typed);
    QQuickWindow typedWindow;
    show(typedWindow, qobject_cast<QQuickItem*>(typed.object.get()), QStringLiteral("assistant-typewriter"), QSizeF(200, 40));
    // Nothing starts the typing by hand; being loaded and shown must be enough. The test polls for
    // up to 2000 ms because the letters arrive in timed steps.
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed.object->property("text").toString() == QStringLiteral("Hola"); }, 2000));
    EXPECT_TRUE(typed.warnings.isEmpty()) << typed.warnings.join('\n').toStdString();
}

} // namespace
