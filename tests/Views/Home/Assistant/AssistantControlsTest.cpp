/*
 * Drives the home screen's assistant controller, the voice button and the keyboard bar over a real
 * screen, with routing and speech replaced by doubles. Typed text or a transcript goes through the
 * controller to the router's handleVoiceCommand, which keeps the completion callback instead of
 * running it. The controller therefore stays in "processing" until a test runs that callback.
 * Speech arrives through the event loop, so steps that depend on it wait for a condition rather
 * than checking at once.
 */
#include <gtest/gtest.h>

#include "App/SpeechRecognizerManager.h"
#include "Platform/AppSettings.h"
#include "Support/QmlTesting.h"
#include "Support/ScriptedSpeech.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/Assistant/VoiceAIAssistantButtonModel.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

// Records the commands it routes; each finishes when the test says so.
class HeldRouter final : public DashboardCommandRouter {
public:
    QStringList commands;
    // One completion callback per routed command, in the order of `commands`, so takeFirst()
    // belongs to the oldest command still open.
    QList<std::function<void()>> pending;
    void handleVoiceCommand(DashboardState&, const QString& transcript, std::function<void()> done) override
    {
        commands << transcript;
        pending << std::move(done);
    }
    void handleFloatingChatFollowUp(DashboardState&, const QString&) override {}
    void sendFollowUpFromDashboardCard(DashboardState&, const QString&) override {}
    void openDashboardSessionInChats(DashboardState&) override {}
};

// Hears its script's text and ends with it.
class EchoRecognizer final : public SpeechRecognizer {
public:
    explicit EchoRecognizer(QString text)
        : m_text(std::move(text))
    {
    }
    bool start(QString&) override { return true; }
    std::optional<QString> feed(std::span<const qint16>) override
    {
        // The first block yields the whole text and later blocks yield nothing new. finish()
        // returns the same text, so stopping early or late gives one transcript.
        if (m_fed++ == 0)
            return m_text;
        return std::nullopt;
    }
    QString finish() override { return m_text; }

private:
    QString m_text;
    int m_fed = 0;
};

class AssistantControlsTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        screen = &makeScreen();
        screen->setCommandRouter(&router);
        screen->appear();
        settle();
    }
    void TearDown() override
    {
        // The voice button test switches this setting to "keyboard". Restoring it here also covers
        // a test that a failed ASSERT ends early.
        settings.setAIDefaultInputMode(QStringLiteral("mic"));
        FinanceDashboardFixture::TearDown();
    }
    // Valid only after SetUp has filled `screen`; there is no null check.
    DashboardAssistantController& assistant() { return *screen->assistant(); }
    // A speech service for `language` whose recordings hear `text`.
    std::unique_ptr<SpeechRecognizerManager> speech(const QString& language, const QString& text = QStringLiteral("pagué 80 de taxi"))
    {
        // The lambdas copy `text` and `language`, because the service calls them after this
        // function has returned. The audio is four blocks of a constant level; EchoRecognizer
        // ignores its content.
        return std::make_unique<SpeechRecognizerManager>(SpeechRecognizerManager::Sources {
            [text](const QString&, QString&) { return std::make_unique<EchoRecognizer>(text); },
            [] { return SpeechAudioSource::recorded(QList<qint16>(4 * SpeechAudioSource::blockFrames, qint16(4000))); },
            [language] { return language; },
        });
    }

    HeldRouter router;
    FinanceDashboardViewModel* screen = nullptr;
};

TEST_F(AssistantControlsTest, TheKeyboardBarSendsTrimmedTextAndStaysProcessingUntilTheCommandEnds)
{
    assistant().openAIKeyboard();
    EXPECT_TRUE(assistant().showingAIKeyboardInput());
    settle();
    EXPECT_TRUE(assistant().isAIInputFocused());
    EXPECT_TRUE(assistant().isKeyboardRainbowVisible());

    // Trims to nothing, so the send is refused, the bar stays open and the router sees no command.
    assistant().setAIKeyboardPrompt(QStringLiteral(" \n "));
    EXPECT_FALSE(assistant().canSendAIKeyboardPrompt());
    EXPECT_FALSE(assistant().sendAIKeyboardPrompt());
    EXPECT_TRUE(assistant().showingAIKeyboardInput());
    EXPECT_TRUE(router.commands.isEmpty());

    // Only the ends are trimmed: two leading spaces, one trailing space and a newline go, while
    // the spaces between the words stay.
    assistant().setAIKeyboardPrompt(QStringLiteral("  pagué 350 de luz \n"));
    EXPECT_TRUE(assistant().sendAIKeyboardPrompt());
    EXPECT_FALSE(assistant().showingAIKeyboardInput());
    EXPECT_FALSE(assistant().isAIInputFocused());
    EXPECT_TRUE(assistant().aiKeyboardPrompt().isEmpty());
    EXPECT_EQ(router.commands, QStringList { QStringLiteral("pagué 350 de luz") });
    EXPECT_EQ(assistant().voiceAssistantState(), QStringLiteral("processing"));
    // Takes the stored callback out of the list and runs it. This call, not the routing, is what
    // brings the state back to "idle".
    router.pending.takeFirst()();
    EXPECT_EQ(assistant().voiceAssistantState(), QStringLiteral("idle"));

    // Closed and unfocused, a dismissal changes nothing.
    QSignalSpy rainbow(&assistant(), &DashboardAssistantController::isKeyboardRainbowVisibleChanged);
    // The spy is created just before this call, so the zero count covers the dismissal alone and
    // not the signals of the earlier opening and sending.
    assistant().dismissAIKeyboard();
    EXPECT_EQ(rainbow.count(), 0);
}

TEST_F(AssistantControlsTest, TheVoiceButtonDictatesInEnglishAndIsUnavailableInSpanish)
{
    VoiceAIAssistantButtonModel button;
    ServicesLookup::hand(button, settings);
    button.setAssistant(&assistant());

    auto spanish = speech(QStringLiteral("es"));
    button.setSpeech(spanish.get());
    EXPECT_FALSE(button.isAvailable());
    EXPECT_FALSE(button.unavailableMessage().isEmpty());
    // A press without a usable recogniser only raises the message: the state stays "idle" and the
    // service does not start.
    button.press();
    EXPECT_TRUE(button.showingUnavailableMessage());
    EXPECT_EQ(button.state(), QStringLiteral("idle"));
    EXPECT_FALSE(spanish->isRecording());

    // Keyboard mode: a press opens the keyboard bar.
    settings.setAIDefaultInputMode(QStringLiteral("keyboard"));
    // The Spanish service is still set here, so this also shows that keyboard mode works where
    // dictation is unavailable.
    button.press();
    EXPECT_TRUE(assistant().showingAIKeyboardInput());
    assistant().dismissAIKeyboard();
    settings.setAIDefaultInputMode(QStringLiteral("mic"));

    auto english = speech(QStringLiteral("en"));
    button.setSpeech(english.get());
    ASSERT_TRUE(button.isAvailable());
    button.press();
    EXPECT_EQ(button.state(), QStringLiteral("listening"));
    EXPECT_EQ(button.symbol(), QStringLiteral("mic.fill"));
    // Waiting for the transcript before the second press makes sure there is text to route;
    // qWaitFor keeps the event loop running meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return english->transcript() == QStringLiteral("pagué 80 de taxi"); }, 3000));
    // The second press ends the recording. The state changes at once, but the command reaches the
    // router later, hence the wait that follows.
    button.press();
    EXPECT_EQ(button.state(), QStringLiteral("processing"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !router.commands.isEmpty(); }, 3000));
    EXPECT_EQ(router.commands.last(), QStringLiteral("pagué 80 de taxi"));
    router.pending.takeFirst()();
    EXPECT_EQ(button.state(), QStringLiteral("idle"));

    // The keyboard bar's microphone hands over to dictation.
    assistant().openAIKeyboard();
    assistant().switchToVoiceFromKeyboardInput();
    EXPECT_FALSE(assistant().showingAIKeyboardInput());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.state() == QLatin1String("listening"); }, 2000));
    // A recording already runs, so a second request to start one is turned down.
    EXPECT_FALSE(assistant().triggerVoiceRecording());
    button.press();
    // Two commands in total: the first dictation's and this one's, whose callback is left unrun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.commands.size() == 2; }, 3000));
}

// A button that goes away while it dictates is not called back when the speech then pauses: the
// recording goes on, and no command is sent.
TEST_F(AssistantControlsTest, AButtonGoneWhileDictatingIsNotCalledBackOnAPause)
{
    // With the clock pinned, a pause in speech can only come from the advance() below, not from a
    // slow test machine.
    MonotonicClock::pin(1000);
    SpeechRecognizerManager speech(SpeechRecognizerManager::Sources {
        [](const QString&, QString&) { return std::make_unique<ScriptedRecognizer>(); },
        [] { return SpeechAudioSource::recorded(QList<qint16>(400 * SpeechAudioSource::blockFrames, qint16(100))); },
        [] { return QStringLiteral("en"); },
    });
    // The samples of 100 are about 0.003 of the 16-bit range (100 / 32768), well under this 0.02,
    // so the recording counts as quiet.
    speech.setSilenceThreshold(0.02);
    auto button = std::make_unique<VoiceAIAssistantButtonModel>();
    ServicesLookup::hand(*button, settings);
    button->setAssistant(&assistant());
    button->setSpeech(&speech);
    button->press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.transcript() == QLatin1String("hola"); }, 3000));
    // Destroys the button in the middle of a dictation. `speech` is a local of the test and lives
    // on, still recording.
    button.reset();
    MonotonicClock::advance(5);
    // Gives the event loop time to deliver a callback for the pause; without it the two checks
    // below would pass before anything could happen.
    QTest::qWait(100);
    EXPECT_TRUE(speech.isRecording());
    EXPECT_TRUE(router.commands.isEmpty());
    speech.stopRecording();
    MonotonicClock::unpin();
}

TEST_F(AssistantControlsTest, TheVoiceButtonAndKeyboardBarLoadCleanly)
{
    for (const char* file : { "Home/VoiceAIAssistantButton.qml", "Home/AIKeyboardInputBar.qml" }) {
        SCOPED_TRACE(file);
        auto result = testing_support::loadQml(QString::fromLatin1(file), {},
            { { QStringLiteral("assistant"), QVariant::fromValue<QObject*>(&assistant()) } });
        EXPECT_QML_LOADS_CLEANLY(result);
    }
}

} // namespace
