/*
 * Exercises the model behind the home screen's answer card and loads the QML of the card and the
 * analysis panel. Typed or dictated text sits in the card's input field; sending it trims it and
 * passes it to the router, which here only records it. Replies and the loading flag are set by
 * hand on the assistant controller, which the card reads. Dictation runs on a pinned clock, so a
 * pause happens only when a test advances the time. The card holds a plain pointer to the speech
 * service, so it must be detached before that service is destroyed.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Language/LocalizationManager.h"
#include "Models/AIChatSession.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Support/ScriptedSpeech.h"
#include "Views/Home/Assistant/DashboardAIChatOverlayModel.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

// Records the card's follow-ups and hand-overs.
class CardRouter final : public DashboardCommandRouter {
public:
    QStringList followUps;
    int handOvers = 0;
    // Finishes at once, so a voice command would never leave the assistant waiting; these tests
    // look only at the card's own calls.
    void handleVoiceCommand(DashboardState&, const QString&, std::function<void()> done) override { done(); }
    void handleFloatingChatFollowUp(DashboardState&, const QString&) override {}
    void sendFollowUpFromDashboardCard(DashboardState&, const QString& prompt) override { followUps << prompt; }
    void openDashboardSessionInChats(DashboardState&) override { ++handOvers; }
};

// The answer card over a real home screen, with a speech service that hears "hola" and then
// only quiet, on a pinned clock.
class DashboardAIChatOverlayTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // The tests compare titles with their Spanish wording, so the language can't be left to
        // the machine's setting.
        appLanguage.setLanguage(AppLanguage::Spanish);
        // Pinned before the screen and the speech service exist, so both start from the same time.
        MonotonicClock::pin(1000);
        screen = &makeScreen();
        screen->setCommandRouter(&router);
        screen->appear();
        settle();
        card.setAssistant(screen->assistant());
    }
    void TearDown() override
    {
        // Detaches the card before the service it points to is destroyed.
        card.setSpeech(nullptr);
        speech.reset();
        MonotonicClock::unpin();
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // Replaces the speech service, so a reference from an earlier call becomes invalid. With "en"
    // dictation is available, with "es" it is not. The old service is detached first, since
    // assigning the new one destroys it.
    SpeechRecognizerManager& useSpeech(const QString& language)
    {
        card.setSpeech(nullptr);
        speech = std::make_unique<SpeechRecognizerManager>(SpeechRecognizerManager::Sources {
            [](const QString&, QString&) { return std::make_unique<ScriptedRecognizer>(); },
            [] { return SpeechAudioSource::recorded(QList<qint16>(400 * SpeechAudioSource::blockFrames, qint16(100))); },
            [language] { return language; },
        });
        speech->setSilenceThreshold(0.02);
        card.setSpeech(speech.get());
        return *speech;
    }
    // Waits in real time, up to three seconds, with the event loop running; the pinned clock does
    // not affect it.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }
    DashboardAssistantController& assistant() { return *screen->assistant(); }

    CardRouter router;
    FinanceDashboardViewModel* screen = nullptr;
    std::unique_ptr<SpeechRecognizerManager> speech;
    DashboardAIChatOverlayModel card;
};

TEST_F(DashboardAIChatOverlayTest, TheCardShowsItsConversationAndSendsTrimmedFollowUps)
{
    EXPECT_EQ(card.title(), QStringLiteral("Asistente Cofrelo"));
    auto* session = add(new AIChatSession(QStringLiteral("Gastos de junio")));
    ASSERT_TRUE(context().save());
    assistant().setActiveDashboardChatSessionId(session->id.get());
    EXPECT_EQ(card.title(), QStringLiteral("Gastos de junio"));
    // The title is read from the session on each call, so a blank one falls back to the default
    // name without selecting the session again.
    session->title = QString();
    EXPECT_EQ(card.title(), QStringLiteral("Asistente Cofrelo"));

    // Blank text cannot be sent.
    card.setInputText(QStringLiteral("  \n "));
    EXPECT_FALSE(card.canSend());
    EXPECT_FALSE(card.submitMessage());
    EXPECT_TRUE(router.followUps.isEmpty());

    // While a reply comes the button is off; the text stays and sends once it is there.
    assistant().setDashboardAIChatLoading(true);
    // Typing is allowed while a reply loads. The newline inside the text survives the later trim;
    // only the outer spaces and the last newline go.
    card.setInputText(QStringLiteral("  ¿y\nen mayo? \n"));
    EXPECT_FALSE(card.canSend());
    assistant().setDashboardAIChatResponseText(QStringLiteral("Gastaste **menos**."));
    assistant().setDashboardAIChatLoading(false);
    EXPECT_TRUE(card.canSend());
    EXPECT_EQ(card.responseText(), QStringLiteral("Gastaste **menos**."));
    // Focus is set so that the check after the send can show it being dropped.
    card.setInputFocused(true);
    EXPECT_TRUE(card.submitMessage());
    EXPECT_EQ(router.followUps, QStringList { QStringLiteral("¿y\nen mayo?") });
    EXPECT_TRUE(card.inputText().isEmpty());
    EXPECT_FALSE(card.isInputFocused());

    // The header's buttons: the hand-over and the close, the text untouched.
    card.setInputText(QStringLiteral("borrador"));
    // Raised so that close() has something to lower; the recording router's hand-over leaves it as
    // it is.
    assistant().setShowingDashboardAIChatContainer(true);
    card.openInChats();
    EXPECT_EQ(router.handOvers, 1);
    card.close();
    EXPECT_FALSE(assistant().showingDashboardAIChatContainer());
    EXPECT_EQ(card.inputText(), QStringLiteral("borrador"));
}

// Dictation replaces the typed text once words come, a pause after speech sends it, a second
// tap keeps it unsent, and a recording that stops by itself ends the dictation.
TEST_F(DashboardAIChatOverlayTest, DictationFillsTheFieldAndAPauseSendsIt)
{
    // The reference stays valid for the whole test, because the service is not replaced again
    // before TearDown.
    SpeechRecognizerManager& s = useSpeech(QStringLiteral("en"));
    ASSERT_TRUE(card.isDictationAvailable());

    card.setInputText(QStringLiteral("escrito"));
    card.toggleDictation();
    EXPECT_TRUE(card.isDictating());
    // Starting alone does not clear the field: the typed text stays until the first words are
    // heard.
    EXPECT_EQ(card.inputText(), QStringLiteral("escrito"));
    ASSERT_TRUE(waitFor([&] { return card.inputText() == QLatin1String("hola"); }));
    // Silence while an answer loads still sends.
    assistant().setDashboardAIChatLoading(true);
    // Moves the clock past the length of a pause; the send follows once the event loop has handled
    // the next audio.
    MonotonicClock::advance(5);
    ASSERT_TRUE(waitFor([&] { return !router.followUps.isEmpty(); }));
    EXPECT_EQ(router.followUps, QStringList { QStringLiteral("hola") });
    EXPECT_FALSE(card.isDictating());
    EXPECT_TRUE(card.inputText().isEmpty());
    EXPECT_FALSE(s.isRecording());
    assistant().setDashboardAIChatLoading(false);

    // A second tap stops and keeps the text.
    card.toggleDictation();
    ASSERT_TRUE(waitFor([&] { return card.inputText() == QLatin1String("hola"); }));
    // The clock has not moved since this dictation began, so no pause can have sent the text
    // first.
    card.toggleDictation();
    EXPECT_FALSE(card.isDictating());
    EXPECT_FALSE(s.isRecording());
    // Leaves time for a late callback from the stopped recording, which must neither change the
    // field nor send it.
    QTest::qWait(50);
    EXPECT_EQ(card.inputText(), QStringLiteral("hola"));
    EXPECT_EQ(router.followUps.size(), 1);

    // Silence with a field the user emptied sends nothing and dictation goes on.
    card.setInputText(QString());
    card.toggleDictation();
    ASSERT_TRUE(waitFor([&] { return card.inputText() == QLatin1String("hola"); }));
    // Overwrites the heard word with blanks during dictation, so the pause finds nothing to send.
    // The count stays at 1 and the microphone stays on.
    card.setInputText(QStringLiteral("  "));
    MonotonicClock::advance(5);
    QTest::qWait(80);
    EXPECT_TRUE(card.isDictating());
    EXPECT_EQ(router.followUps.size(), 1);

    // Another start while the service records stops it: the card leaves its dictating look.
    s.startRecording();
    ASSERT_TRUE(waitFor([&] { return !card.isDictating(); }));
    EXPECT_EQ(router.followUps.size(), 1);
}

TEST_F(DashboardAIChatOverlayTest, WithoutARecogniserTheMicrophoneSaysWhyAndNothingRecords)
{
    SpeechRecognizerManager& s = useSpeech(QStringLiteral("es"));
    EXPECT_FALSE(card.isDictationAvailable());
    EXPECT_FALSE(card.dictationUnavailableMessage().isEmpty());
    card.toggleDictation();
    EXPECT_FALSE(card.isDictating());
    // A recording that started late would show up within this wait.
    QTest::qWait(30);
    EXPECT_FALSE(s.isRecording());
}

// The card and the analysis panel load with no warnings, in both states of each, and show
// what their models hold.
TEST_F(DashboardAIChatOverlayTest, TheCardAndTheAnalysisPanelLoadCleanly)
{
    assistant().setDashboardAIChatResponseText(QStringLiteral("Gastaste **menos** que en mayo."));
    // The answer is looked up in both passes, since the item exists either way; only the loading
    // row's visibility follows the flag.
    for (bool loading : { false, true }) {
        SCOPED_TRACE(loading);
        assistant().setDashboardAIChatLoading(loading);
        auto result = testing_support::loadQml(QStringLiteral("Home/DashboardAIChatOverlayView.qml"), {},
            { { QStringLiteral("assistant"), QVariant::fromValue<QObject*>(&assistant()) }, { QStringLiteral("width"), 358 } });
        EXPECT_QML_LOADS_CLEANLY(result);
        auto* item = qobject_cast<QQuickItem*>(result.object.get());
        // A failed load gives null here, and the lookups below need a real item.
        ASSERT_NE(item, nullptr);
        QQuickItem* loadingRow = testing_support::findItem(item, QStringLiteral("dashboardAIChatLoading"));
        QQuickItem* answer = testing_support::findItem(item, QStringLiteral("dashboardAIChatAnswer"));
        ASSERT_NE(loadingRow, nullptr);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(loadingRow->isVisible(), loading);
        // Drawn bold: the markers are gone from the rich text.
        const QString drawn = answer->property("text").toString();
        EXPECT_TRUE(drawn.contains(QStringLiteral("menos")));
        // The reply's **menos** must arrive as styled text: the word is there, the asterisks are
        // gone and a font weight is set.
        EXPECT_FALSE(drawn.contains(QStringLiteral("**")));
        EXPECT_TRUE(drawn.contains(QStringLiteral("font-weight:")));
        QQuickItem* content = testing_support::findItem(item, QStringLiteral("dashboardAIChatContent"));
        ASSERT_NE(content, nullptr);
        // The content area stays between 100 and 260 high in both states, so neither a short
        // answer nor the loading row makes it collapse.
        EXPECT_GE(content->height(), 100);
        EXPECT_LE(content->height(), 260);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item, loading ? QStringLiteral("dashboard-ai-card-loading")
                                                                          : QStringLiteral("dashboard-ai-card")));
        // `result` owns the item, while the window is destroyed at the end of this pass. Taking
        // the item out first keeps the window from going away with it inside.
        item->setParentItem(nullptr);
    }

    // The panel takes the whole screen as its view model, unlike the card, which takes the
    // assistant controller.
    auto panel = testing_support::loadQml(QStringLiteral("Home/DashboardAIAnalysisPanel.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen) }, { QStringLiteral("width"), 358 } });
    EXPECT_QML_LOADS_CLEANLY(panel);
    auto* panelItem = qobject_cast<QQuickItem*>(panel.object.get());
    ASSERT_NE(panelItem, nullptr);
    QQuickItem* text = testing_support::findItem(panelItem, QStringLiteral("dashboardAIAnalysisText"));
    ASSERT_NE(text, nullptr);
    // The panel shows the analysis kept in the settings, character for character.
    EXPECT_EQ(text->property("text").toString(), settings.financeAIAnalysis());
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, panelItem, QStringLiteral("dashboard-ai-analysis")));
    // Same order as for the card: the item leaves the window before `window` is destroyed, and
    // `panel` frees it afterwards.
    panelItem->setParentItem(nullptr);
}

} // namespace
