/*
 * Exercises the assistant's input surfaces around one shared input state: routing a prompt,
 * holding the microphone, the accessory bar and the raised input. An action on a model changes
 * that state and posts a notification, and the fixture's observers copy the state at the moment of
 * delivery, so a test can check the order of clearing, flagging and posting. Haptics go to a
 * recorder whose take() also empties it, so each check covers what was felt since the last one.
 * Hold lengths come from the pinned clock, while final results, the watchdog and vanishing
 * messages need a running event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTimer>

#include "Assistant/AIAssistantDoubles.h"
#include "App/AppServices.h"
#include "Assistant/AIChatTaskManager.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatSession.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/AssistantServicesRecorder.h"
#include "Support/EditorFixture.h"
#include "Views/Assistant/AssistantPromptRoute.h"
#include "Views/Assistant/AssistantSpeechInput.h"
#include "Views/Assistant/ElevatedAIInputBarModel.h"
#include "Views/Assistant/HoldToTalkController.h"
#include "Views/Assistant/ProcessingPhrasesModel.h"
#include "Views/Assistant/TabBarAIAccessoryBarModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using Route = AssistantPromptRoute::Route;
using Outcome = HoldToTalkController::Outcome;

// A recogniser that answers as the test scripts it: the words heard so far, and the final
// text it gives some time after the utterance ends (never, when finalDelayMs is negative).
class ScriptedSpeech : public AssistantSpeechInput {
public:
    bool available = true;
    // Counted so that tests can show a repeated press, or a press without a model for the
    // language, does not begin another recording.
    int starts = 0;
    int prewarms = 0;
    QString heard;
    // Left unset, the final result arrives with the transcript as it stood; set, it replaces the
    // transcript just before the signal.
    std::optional<QString> finalText;
    int finalDelayMs = 0;

    bool isAvailable() const override { return available; }
    QString unavailableMessage() const override { return available ? QString() : reason; }
    // Given out only while available is false; an available recogniser answers with an empty
    // message whatever this holds.
    QString reason;
    void prewarm() override { ++prewarms; }
    void startRecording() override
    {
        ++starts;
        // A new recording begins without the words of the last one, so an earlier utterance cannot
        // be sent again.
        setTranscript({});
    }
    void finishRecording() override
    {
        // Nothing is scheduled here, so the controller has to end the wait by its own time limit.
        if (finalDelayMs < 0)
            return;
        // Even a delay of 0 answers from the event loop and not inside this call, so a caller must
        // wait for the result. Passing this as the context drops the pending shot if the
        // recogniser is destroyed first.
        QTimer::singleShot(finalDelayMs, this, [this] {
            if (finalText)
                setTranscript(*finalText);
            // Emitted after the transcript is set, so a listener that reads transcript() from this
            // signal gets the final words.
            emit finalResult();
        });
    }
    QString transcript() const override { return m_transcript; }
    void setTranscript(const QString& text) override
    {
        // Stored before the signal for the same reason. Equal text is not filtered out, so setting
        // it twice signals twice.
        m_transcript = text;
        emit transcriptChanged();
    }
    double audioLevel() const override { return level; }
    double level = 0;

private:
    QString m_transcript;
};

// Every notification the input bars post, with the input state as its observer found it.
struct Posted {
    QString name;
    // The prompt as a string for the sending notifications, and the conversation's id for a
    // cancelled generation.
    QVariant object;
    // Copied while the notification is being delivered: an empty value shows that the field was
    // cleared before the post, not after it.
    QString promptTextSeen;
    bool processingSeen = false;
};

// Gives each test its own input state, task manager and list of posted notifications. Tests that
// need a reply in progress call generating(), which leaves it open because the scripted service
// answers only when told to.
class AssistantInput : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The expected placeholders, messages and phrases are Spanish literals, so the language is
        // fixed before any model is built; TearDown puts it back to System.
        appLanguage.setLanguage(AppLanguage::Spanish);
        input.reset();
        tasks = std::make_unique<AIChatTaskManager>(service, board);
        // A constant answer keeps the tests from depending on whether the application happens to
        // be in front.
        tasks->setAwayCheck([] { return false; });
        for (const QString& name : { ShellNotifications::sendChatMessageFromGlobalInput, QStringLiteral("SendChatFromChatListView"),
                 ShellNotifications::sendFloatingChatMessage, ShellNotifications::executeAIAssistantCommand,
                 ShellNotifications::cancelAIChatGeneration })
            tokens.push_back(board.addObserver(name, [this](const Notification& n) {
                // Runs inside the post itself, which is why tests can read posted straight after
                // an action without turning the event loop.
                posted.append({ n.name, n.object, input.promptText(), input.isProcessing() });
            }));
    }
    void TearDown() override
    {
        // The observers go first, since they read the input state and append to posted; nothing
        // posted while the rest is taken down should reach them.
        tokens.clear();
        tasks.reset();
        input.reset();
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // A stored conversation whose reply is being written.
    AIChatSession* generating()
    {
        auto* s = add(new AIChatSession(QStringLiteral("Charla")));
        EXPECT_TRUE(context().save());
        tasks->startGeneration(*s, QStringLiteral("hola"), std::nullopt, context());
        // Returns only once the manager reports the reply as running, so callers can test stopping
        // it without a wait of their own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tasks->isGenerating(s->id); }, 1000));
        return s;
    }
    // The conversation is handed over both as a wrapped pointer and by id, because the pointer
    // alone is not what the task manager is asked about.
    void floating(AIChatSession* s) { input.setFloatingChatSession(QVariant::fromValue(s), s->id); }

    // Declared before input and haptics on purpose: members are built in this order, and both of
    // them refer to the object held here.
    const std::unique_ptr<AssistantInputState> ownInput = AssistantInputState::make();
    AssistantInputState& input = *ownInput;
    AssistantServicesRecorder haptics { &input };
    ScriptedChatService service;
    // Holds on to service, so it must not outlive it; TearDown resets it while the service still
    // exists.
    std::unique_ptr<AIChatTaskManager> tasks;
    QList<Posted> posted;
    std::vector<ObserverToken> tokens;
};

// --- The shared input state ---

TEST_F(AssistantInput, StartsEmptyAndTellsInsideAChatFromEitherSource)
{
    EXPECT_FALSE(input.isKeyboardActive());
    EXPECT_FALSE(input.isListening());
    EXPECT_FALSE(input.isProcessing());
    EXPECT_FALSE(input.isForceInline());
    EXPECT_TRUE(input.promptText().isEmpty());
    EXPECT_EQ(input.currentTab(), 0);
    EXPECT_FALSE(input.hasFloatingChat());
    EXPECT_FALSE(input.isInsideChat());
    // Tests as false until the first report, so a reader has to check it before using the
    // timestamp.
    EXPECT_FALSE(input.reportedScreenContext());

    // A new, unsaved chat: the screen is in view without a conversation.
    input.setViewingChatDetail(true);
    EXPECT_TRUE(input.isInsideChat());
    input.setViewingChatDetail(false);
    // The viewing flag is down by now, so the id alone makes this count as inside a chat; a null
    // id, set below, takes it away again.
    input.setActiveChatSessionId(QUuid::createUuid());
    EXPECT_TRUE(input.isInsideChat());
    input.setActiveChatSessionId({});
    EXPECT_FALSE(input.isInsideChat());
}

TEST_F(AssistantInput, OpeningTheTypedInputPlaysALightHapticEachTime)
{
    int signals_ = 0;
    QObject scope; // the count lives only as long as this test
    QObject::connect(&input, &AssistantInputState::stateChanged, &scope, [&] { ++signals_; });
    input.activateKeyboard();
    input.activateKeyboard();
    EXPECT_TRUE(input.isKeyboardActive());
    // The second call finds the keyboard already active and still signals and plays its haptic;
    // there is no early return for an unchanged value.
    EXPECT_EQ(signals_, 2);
    EXPECT_EQ(haptics.take(), (QStringList { "light", "light" }));
}

TEST_F(AssistantInput, EachScreenContextReportIsStampedWhenMade)
{
    input.updateScreenContext(QStringLiteral("Inicio"), 0, QStringLiteral("saldo 100"));
    const auto first = input.reportedScreenContext();
    ASSERT_TRUE(first);
    // The second report repeats the same content, so only the 5 seconds on the pinned clock can
    // make the two differ.
    Clock::advance(5);
    input.updateScreenContext(QStringLiteral("Inicio"), 0, QStringLiteral("saldo 100"));
    const auto second = input.reportedScreenContext();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->timestamp.timeIntervalSinceReferenceDate() - first->timestamp.timeIntervalSinceReferenceDate(), 5);
}

// --- Routing ---

TEST(AssistantPromptRouting, OneTableOfRoadAndSituation)
{
    // The four conditions are in the order routeFor takes them, and the rows overlap them
    // deliberately to show which one wins.
    struct Case {
        bool insideChat;
        int tab;
        bool floating;
        bool spoken;
        Route route;
    };
    // The order is inside a chat, then tab 3, then a floating chat for typed prompts, then the
    // command. With tab 2 and a floating chat open, a spoken prompt falls past the third step and
    // becomes a command; typed, it would stop there.
    const Case cases[] = {
        { true, 3, true, false, Route::chat }, // inside a chat wins over the chats tab and a floating chat
        { true, 0, false, true, Route::chat },
        { false, 3, true, false, Route::chatList }, // the chats tab wins over a floating chat
        { false, 3, false, true, Route::chatList },
        { false, 0, true, false, Route::floatingChat },
        { false, 2, true, true, Route::command }, // a spoken prompt skips the floating chat
        { false, 0, false, false, Route::command },
        { false, 4, false, true, Route::command },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssistantPromptRoute::routeFor(c.insideChat, c.tab, c.floating, c.spoken), c.route)
            << c.insideChat << " " << c.tab << " " << c.floating << " " << c.spoken;
}

TEST_F(AssistantInput, ATypedPromptGoesOutTrimmedAfterTheFieldIsCleared)
{
    using namespace AssistantPromptRoute;
    input.setPromptText(QStringLiteral(" \n  gasté 50 en café \n"));
    // The false marks the prompt as typed, which is what lets the floating chat receive the next
    // one below.
    EXPECT_EQ(send(input, haptics.services, input.promptText(), false, board), Route::command);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].name, ShellNotifications::executeAIAssistantCommand);
    EXPECT_EQ(posted[0].object, QVariant(QStringLiteral("gasté 50 en café")));
    EXPECT_TRUE(posted[0].promptTextSeen.isEmpty());
    // Processing is raised before the post, so a handler that finishes at once can lower it
    // without the flag being raised again afterwards.
    EXPECT_TRUE(posted[0].processingSeen);
    EXPECT_EQ(haptics.take(), QStringList { "success" });

    // Into a floating chat: no processing; a blank prompt posts nothing and keeps the text.
    input.setProcessing(false);
    floating(add(new AIChatSession(QStringLiteral("Flotante"))));
    input.setPromptText(QStringLiteral("y ayer?"));
    EXPECT_EQ(send(input, haptics.services, input.promptText(), false, board), Route::floatingChat);
    EXPECT_EQ(posted.last().name, ShellNotifications::sendFloatingChatMessage);
    // The command above left processing on, as nothing here finishes it, and it was lowered by
    // hand; false therefore shows that this route does not raise it.
    EXPECT_FALSE(posted.last().processingSeen);
    input.setPromptText(QStringLiteral("  \n "));
    // Trimming leaves nothing of this text, so the send stops before it clears the field. The
    // count stays at 2: one command and one floating message.
    EXPECT_EQ(send(input, haptics.services, input.promptText(), false, board), Route::none);
    EXPECT_EQ(posted.size(), 2);
    EXPECT_EQ(input.promptText(), QStringLiteral("  \n "));
    // The one success belongs to the floating message; the blank prompt added none.
    EXPECT_EQ(haptics.take(), QStringList { "success" });
}

TEST_F(AssistantInput, StopCancelsTheAddressedReplyThenPostsItsId)
{
    // With neither an open nor a floating conversation there is nothing to address, so stop
    // reports false and leaves no trace, not even a haptic.
    EXPECT_FALSE(AssistantPromptRoute::stop(input, haptics.services, *tasks, board));
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(haptics.take().isEmpty());

    AIChatSession* floatingChat = generating();
    floating(floatingChat);
    // The open screen's conversation comes first, even when only the floating one generates.
    const QUuid screenChat = QUuid::createUuid();
    // A random id the manager knows nothing about. It hides the floating chat, so the answer is
    // false although that chat's reply is running.
    input.setActiveChatSessionId(screenChat);
    EXPECT_FALSE(AssistantPromptRoute::isGeneratingInAddressed(input, *tasks));
    input.setActiveChatSessionId({});
    // A null id means no open conversation, and the floating one is addressed instead.
    EXPECT_TRUE(AssistantPromptRoute::isGeneratingInAddressed(input, *tasks));

    // Starts as true so that the check below also fails if the notification never arrives.
    bool generatingWhenPosted = true;
    // Asks the manager during delivery, which shows that the generation had already ended when the
    // id was posted.
    auto token = board.addObserver(ShellNotifications::cancelAIChatGeneration,
        [&](const Notification&) { generatingWhenPosted = tasks->isGenerating(floatingChat->id); });
    EXPECT_TRUE(AssistantPromptRoute::stop(input, haptics.services, *tasks, board));
    EXPECT_FALSE(generatingWhenPosted);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].object.toUuid(), floatingChat->id.get());
    EXPECT_EQ(haptics.take(), QStringList { "medium" });
}

// --- Hold to talk, on the pinned clock ---

TEST_F(AssistantInput, HoldToTalkTellsTapSilenceAndSendAtTheBoundary)
{
    // The hold is in seconds on the pinned clock, heard is the final text, and keyboard tells
    // whether the typed input should open.
    struct Case {
        double hold;
        QString heard;
        Outcome outcome;
        bool keyboard;
    };
    // Words are looked at first: 0.1 s with a question is sent, not taken as a tap. Without words
    // the length decides, with the limit at 0.22 s: 0.2199 is a tap and 0.22 is already silence.
    // Spaces and line breaks count as no words.
    const Case cases[] = {
        { 0.1, QString(), Outcome::tap, true },
        { 0.2199, QStringLiteral(" \n "), Outcome::tap, true },
        { 0.22, QString(), Outcome::silence, false },
        { 3.0, QStringLiteral("  \n"), Outcome::silence, false },
        { 0.1, QStringLiteral(" cuánto gasté "), Outcome::send, false },
        { 2.0, QStringLiteral("cuánto gasté"), Outcome::send, false },
    };
    for (const Case& c : cases) {
        // Declared before the controller, which keeps a pointer to it, so the controller is
        // destroyed first at the end of each row.
        ScriptedSpeech speech;
        speech.finalText = c.heard;
        HoldToTalkController mic(input, &speech);
        haptics.hand(mic);
        // Haptics and board are handed over after construction, so both calls have to come before
        // the first press.
        ServicesLookup::hand(mic, board);
        input.dismissKeyboard();
        input.setProcessing(false);
        posted.clear();
        // Throws away what earlier rows and the resets above may have left, so the lists below
        // hold this press alone.
        haptics.take();
        mic.pressedChanged(true);
        EXPECT_TRUE(input.isListening());
        Clock::advance(c.hold);
        mic.pressedChanged(false);
        // The final text comes from a zero-length timer, so the outcome is not settled until the
        // event loop has run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.isAwaitingFinalResult(); }, 2000));
        EXPECT_EQ(mic.lastOutcome(), c.outcome) << c.hold << " " << c.heard.toStdString();
        EXPECT_FALSE(input.isListening());
        EXPECT_FALSE(mic.isHolding());
        EXPECT_EQ(input.isKeyboardActive(), c.keyboard) << c.hold;
        if (c.outcome == Outcome::send) {
            ASSERT_EQ(posted.size(), 1);
            // Both rows that send expect the same string; the one with a space at each end arrives
            // trimmed.
            EXPECT_EQ(posted[0].object, QVariant(QStringLiteral("cuánto gasté")));
            EXPECT_TRUE(input.isProcessing());
            EXPECT_EQ(haptics.take(), (QStringList { "medium", "success" }));
        } else {
            EXPECT_TRUE(posted.isEmpty());
            // Pressing down gives the medium one in every row. A tap adds a light one because it
            // opens the typed input, and silence adds nothing.
            const QStringList expected = c.keyboard ? QStringList { "medium", "light" } : QStringList { "medium" };
            EXPECT_EQ(haptics.take(), expected);
        }
    }
}

TEST_F(AssistantInput, ARepeatedPressStartsNothingAndAReleaseWithoutPressDoesNothing)
{
    ScriptedSpeech speech;
    HoldToTalkController mic(input, &speech);
    haptics.hand(mic);
    ServicesLookup::hand(mic, board);
    mic.pressedChanged(false);
    // With no press to measure from, the release is not judged at all; otherwise a hold of no
    // length would count as a tap and open the keyboard.
    EXPECT_EQ(mic.lastOutcome(), Outcome::none);
    mic.pressedChanged(true);
    mic.pressedChanged(true);
    // The second press arrives while the first is still held and is ignored, so there is one
    // recording and one haptic.
    EXPECT_EQ(speech.starts, 1);
    EXPECT_EQ(haptics.take(), QStringList { "medium" });
}

TEST_F(AssistantInput, TheReleaseWaitsForTheFinalWordsAndTakesTheHoldTimeThen)
{
    // The recogniser adds the last words after the release; the prompt is not cut short.
    ScriptedSpeech speech;
    speech.finalDelayMs = 150;
    speech.finalText = QStringLiteral("registra 200 de gasolina");
    HoldToTalkController mic(input, &speech);
    haptics.hand(mic);
    ServicesLookup::hand(mic, board);
    // The chats tab, so the words go to the chat list and processing stays off, unlike a command.
    input.setCurrentTab(3);
    mic.pressedChanged(true);
    // Only part of the sentence is there at the release. Sending now would post "registra 200" and
    // lose the rest.
    speech.setTranscript(QStringLiteral("registra 200"));
    Clock::advance(0.1);
    mic.pressedChanged(false);
    EXPECT_TRUE(mic.isAwaitingFinalResult());
    // Listening stays on through the wait, so the release alone does not end it on screen.
    EXPECT_TRUE(input.isListening());
    Clock::advance(5); // time spent waiting is not hold time
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.isAwaitingFinalResult(); }, 2000));
    EXPECT_EQ(mic.lastOutcome(), Outcome::send);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].name, QStringLiteral("SendChatFromChatListView"));
    EXPECT_EQ(posted[0].object, QVariant(QStringLiteral("registra 200 de gasolina")));
    EXPECT_FALSE(input.isProcessing());

    // A recogniser that never gives a final result: after 1 s the words heard so far go.
    ScriptedSpeech silent;
    // Negative, so finishRecording returns without a signal and only the controller's limit can
    // end the wait.
    silent.finalDelayMs = -1;
    HoldToTalkController second(input, &silent);
    haptics.hand(second);
    ServicesLookup::hand(second, board);
    second.pressedChanged(true);
    silent.setTranscript(QStringLiteral("cuánto llevo"));
    second.pressedChanged(false);
    // The limit runs on a real timer, not the pinned clock, so the test waits for it, with 3
    // seconds as room above the 1 second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second.isAwaitingFinalResult(); }, 3000));
    EXPECT_EQ(second.lastOutcome(), Outcome::send);
    EXPECT_EQ(posted.last().object, QVariant(QStringLiteral("cuánto llevo")));
}

TEST_F(AssistantInput, WithoutARecogniserAShortPressStillOpensTheTypedInput)
{
    // No recogniser is a supported case: every step of a press has to work without one.
    HoldToTalkController mic(input, nullptr);
    haptics.hand(mic);
    ServicesLookup::hand(mic, board);
    EXPECT_FALSE(mic.voiceAvailable());
    // The press says at once that there is no dictation, and never shows listening.
    mic.pressedChanged(true);
    EXPECT_FALSE(input.isListening());
    EXPECT_TRUE(mic.showingUnavailableMessage());
    EXPECT_EQ(mic.unavailableMessage(), QStringLiteral("El dictado no está disponible"));
    // The clock has not moved since the press, so the hold is 0 s, below the 0.22 s limit, and
    // counts as a tap.
    mic.pressedChanged(false);
    EXPECT_EQ(mic.lastOutcome(), Outcome::tap);
    EXPECT_TRUE(input.isKeyboardActive());
    mic.pressedChanged(true);
    // One second is past the limit. The outcome is silence although nothing was recorded, and the
    // typed input is not asked for.
    Clock::advance(1);
    EXPECT_FALSE(input.isListening());
    mic.pressedChanged(false);
    EXPECT_EQ(mic.lastOutcome(), Outcome::silence);
    EXPECT_TRUE(posted.isEmpty());
    // The message goes away by a timer that needs the event loop; the extra 2 seconds are room for
    // a slow run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.showingUnavailableMessage(); }, HoldToTalkController::unavailableMessageMs + 2000));
}

// A recogniser that has no model for the language gives its own reason, and the button
// follows it when the language changes.
TEST_F(AssistantInput, ASpanishPressSaysWhyAndNeverListens)
{
    ScriptedSpeech speech;
    speech.available = false;
    speech.reason = QStringLiteral("El dictado no está disponible en español");
    HoldToTalkController mic(input, &speech);
    haptics.hand(mic);
    ServicesLookup::hand(mic, board);
    QSignalSpy availability(&mic, &HoldToTalkController::availabilityChanged);
    // The recogniser's own reason is used, not the general text shown when there is none.
    EXPECT_EQ(mic.unavailableMessage(), speech.reason);
    mic.pressedChanged(true);
    EXPECT_FALSE(input.isListening());
    // An unavailable recogniser is not asked to record, so there is no final result to wait for
    // after the release.
    EXPECT_EQ(speech.starts, 0);
    EXPECT_TRUE(mic.showingUnavailableMessage());
    Clock::advance(1);
    mic.pressedChanged(false);
    EXPECT_EQ(mic.lastOutcome(), Outcome::silence);
    EXPECT_FALSE(mic.isAwaitingFinalResult());

    speech.available = true;
    // Changing the double's field signals nothing, so the signal is raised by hand; the controller
    // passes it on exactly once.
    emit speech.availabilityChanged();
    EXPECT_EQ(availability.count(), 1);
    EXPECT_TRUE(mic.voiceAvailable());
    EXPECT_TRUE(mic.unavailableMessage().isEmpty());
    // The same controller now records, so availability is read again at each press and not fixed
    // at construction.
    mic.pressedChanged(true);
    EXPECT_TRUE(input.isListening());
    EXPECT_EQ(speech.starts, 1);
}

// The microphone and the accessory bar QML makes dictate with the dictation their QML engine was
// given; given none, they offer none.
TEST_F(AssistantInput, TheBarsQmlMakesDictateWithTheirEnginesDictation)
{
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    ScriptedSpeech speech;
    // One recogniser serves both rounds and keeps its counts, while the engine and the objects
    // made by it are new each time.
    for (AssistantSpeechInput* given : std::initializer_list<AssistantSpeechInput*> { &speech, nullptr }) {
        SCOPED_TRACE(given ? "given a dictation" : "given none");
        QQmlEngine engine;
        ServicesLookup::attach(engine, *services);
        ServicesLookup::attachArea(engine, given);
        // All of it is attached before create(), since QML makes the models without arguments and
        // they can find their services only through the engine.
        ServicesLookup::attachArea(engine, &input);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Cofrelo.Assistant\nQtObject {\n"
                          "    property HoldToTalkController mic: HoldToTalkController {}\n"
                          "    property TabBarAIAccessoryBarModel bar: TabBarAIAccessoryBarModel {}\n}",
            QUrl());
        // Declared after the engine, so the QML objects are destroyed before the engine they came
        // from.
        const std::unique_ptr<QObject> root(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        auto* mic = root->property("mic").value<HoldToTalkController*>();
        auto* bar = root->property("bar").value<TabBarAIAccessoryBarModel*>();
        ASSERT_TRUE(mic && bar);
        EXPECT_EQ(mic->voiceAvailable(), given != nullptr);
        bar->appeared();
        // Still 1 in the second round: the first bar warmed the recogniser up and the second,
        // given none, did not touch it.
        EXPECT_EQ(speech.prewarms, 1);
        speech.setTranscript(QStringLiteral("cuánto gasté"));
        EXPECT_EQ(bar->hasTranscript(), given != nullptr);
        // Clears the words so the next round starts from an empty transcript.
        speech.setTranscript({});
    }
}

// --- The accessory bar ---

TEST_F(AssistantInput, TheAccessoryShowsGeneratingProcessingListeningIdleInThatOrder)
{
    ScriptedSpeech speech;
    TabBarAIAccessoryBarModel bar(input, *tasks, board, &speech);
    haptics.hand(bar);
    bar.appeared();
    EXPECT_EQ(speech.prewarms, 1);
    // Pairs the state with the one button shown, and gives a dash when there is neither stop nor
    // microphone.
    const auto shows = [&] { return QStringList { bar.state(), bar.showsStop() ? "stop" : bar.showsMicrophone() ? "mic" : "-" }; };
    EXPECT_EQ(shows(), (QStringList { "idle", "mic" }));
    EXPECT_FALSE(bar.isBusy());
    // The flags are raised one on top of another and not lowered, so each step shows that the new
    // state wins over those still set.
    input.setListening(true);
    EXPECT_EQ(shows(), (QStringList { "listening", "mic" }));
    input.setProcessing(true);
    EXPECT_EQ(shows(), (QStringList { "processing", "-" }));
    AIChatSession* s = generating();
    // A running reply counts only when its conversation is addressed, so the bar shows generating
    // from here on.
    input.setActiveChatSessionId(s->id);
    EXPECT_EQ(shows(), (QStringList { "generating", "stop" }));
    bar.stop();
    EXPECT_EQ(shows(), (QStringList { "processing", "-" })); // the reply ended, the command goes on
    EXPECT_EQ(posted.last().name, ShellNotifications::cancelAIChatGeneration);

    // A finished command and an opened conversation both reset the state and the transcript.
    for (const QString& name : { ShellNotifications::aiAssistantCommandFinished, ShellNotifications::openAIChatSession }) {
        input.setProcessing(true);
        input.setListening(true);
        input.setPromptText(QStringLiteral("a medias"));
        speech.setTranscript(QStringLiteral("hola"));
        // Delivery is immediate, so the reset can be checked on the next line. All four values are
        // dirtied for each notification, so one cannot hide behind the other.
        board.post(name);
        EXPECT_FALSE(input.isProcessing()) << name.toStdString();
        EXPECT_FALSE(input.isListening());
        EXPECT_TRUE(input.promptText().isEmpty());
        EXPECT_TRUE(speech.transcript().isEmpty());
    }
}

TEST_F(AssistantInput, ProcessingThatNeverFinishesIsLeftByTheWatchdog)
{
    TabBarAIAccessoryBarModel bar(input, *tasks, board, nullptr);
    haptics.hand(bar);
    // Shortened so the test need not sit through the normal interval, and set before processing
    // starts, when the wait begins.
    bar.setWatchdogInterval(50);
    input.setProcessing(true);
    EXPECT_EQ(bar.state(), QStringLiteral("processing"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !input.isProcessing(); }, 2000));
    EXPECT_EQ(bar.state(), QStringLiteral("idle"));
    // A command that finishes in time stops the watchdog; it does not fire later.
    input.setProcessing(true);
    input.setProcessing(false);
    input.setListening(true);
    // More than twice the 50 ms interval: a watchdog still running from the finished command would
    // fire in this time and show as listening switched off.
    QTest::qWait(120);
    EXPECT_TRUE(input.isListening());
}

TEST_F(AssistantInput, ThePromptTextAndSizeFollowTheFormAndThePlace)
{
    TabBarAIAccessoryBarModel bar(input, *tasks, board, nullptr);
    haptics.hand(bar);
    struct Case {
        bool inlineForm;
        int tab;
        bool insideChat;
        const char* text;
        int size;
    };
    // Tab 3 has one wording in either form; elsewhere the inline form uses the shorter text. The
    // size is 13 only inline and outside a chat: the fourth row differs from the third just by
    // being inside one, and goes back to 14.
    const Case cases[] = {
        { false, 0, false, "Pregunta o pide registrar algo...", 14 },
        { true, 1, false, "Pregunta o registra...", 13 },
        { true, 3, false, "Escribe un mensaje...", 13 },
        { true, 3, true, "Escribe un mensaje...", 14 },
        { false, 3, false, "Escribe un mensaje...", 14 },
    };
    for (const Case& c : cases) {
        bar.setInline(c.inlineForm);
        input.setCurrentTab(c.tab);
        input.setViewingChatDetail(c.insideChat);
        EXPECT_EQ(bar.placeholderText(), QString::fromUtf8(c.text)) << c.inlineForm << c.tab << c.insideChat;
        EXPECT_EQ(bar.promptFontSize(), c.size) << c.inlineForm << c.tab << c.insideChat;
        EXPECT_EQ(bar.barHeight(), c.inlineForm ? 42 : 52);
    }
    input.setViewingChatDetail(false);
    input.setCurrentTab(0);
    bar.tapPrompt();
    EXPECT_TRUE(input.isKeyboardActive());
}

TEST(ProcessingPhrases, StepThroughThreePhrasesAndStayOnTheLast)
{
    // These tests run without the fixture, so the language is held here and set back to System by
    // hand at the end.
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    ProcessingPhrasesModel phrases;
    QStringList seen { phrases.phrase() };
    // Four steps over three phrases: the index goes 0, 1, 2 and then stays at 2, with no wrap to
    // the first.
    for (int i = 0; i < 4; ++i) {
        phrases.advance();
        seen.append(phrases.phrase());
    }
    EXPECT_EQ(seen, (QStringList { "Analizando solicitud...", "Consultando finanzas...", "Preparando respuesta...",
                        "Preparando respuesta...", "Preparando respuesta..." }));
    EXPECT_EQ(ProcessingPhrasesModel().phraseIndex(), 0);
    appLanguage.setLanguage(AppLanguage::System);
}

TEST(LiveWaveform, BarHeightsClampAndIgnoreANegativeLevel)
{
    // In these rows the outer bars grow by 10 per unit of level and their neighbours by 14, up to
    // 30. At 0.5 that is 8 + 5 = 13 and 14 + 7 = 21. The cap is on the height, not the level: at 7
    // the outer bars reach 30, though at 1 they stand at 18.
    const std::pair<double, QList<double>> cases[] = {
        { 0, { 8, 14, 22, 14, 8 } },
        { -0.7, { 8, 14, 22, 14, 8 } },
        { 0.5, { 13, 21, 30, 21, 13 } },
        { 1, { 18, 28, 30, 28, 18 } },
        { 7, { 30, 30, 30, 30, 30 } },
    };
    for (const auto& [level, heights] : cases)
        EXPECT_EQ(waveformBarHeights(level), heights) << level;
}

// --- The raised input ---

TEST_F(AssistantInput, TheRaisedInputOffersStopSendOrCloseAndPutsItselfAway)
{
    ElevatedAIInputBarModel bar(input, *tasks);
    haptics.hand(bar);
    ServicesLookup::hand(bar, board);
    input.activateKeyboard();
    // Opening the input has just played a light haptic; it is dropped so the list checked after
    // the close holds only what the bar did.
    haptics.take();
    EXPECT_EQ(bar.trailingButton(), QStringLiteral("close"));
    EXPECT_EQ(bar.placeholderText(), QStringLiteral("Pregunta o pide registrar algo..."));
    input.setPromptText(QStringLiteral("   "));
    EXPECT_EQ(bar.trailingButton(), QStringLiteral("close"));
    input.setPromptText(QStringLiteral("hola"));
    EXPECT_EQ(bar.trailingButton(), QStringLiteral("send"));

    // Into a floating chat the field keeps the focus; nothing closes.
    AIChatSession* s = generating();
    floating(s);
    // A running reply in the addressed chat comes before the text, which is still in the field and
    // would otherwise give send.
    EXPECT_EQ(bar.trailingButton(), QStringLiteral("stop"));
    EXPECT_EQ(bar.placeholderText(), QStringLiteral("Escribe un mensaje..."));
    int focus = 0;
    QObject::connect(&bar, &ElevatedAIInputBarModel::focusRequested, [&] { ++focus; });
    // Submitting works even while the button offers stop: the text goes to the floating chat and
    // the bar asks for the focus again.
    bar.submitCommand();
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(posted.last().name, ShellNotifications::sendFloatingChatMessage);
    bar.dragged(40); // a swipe down does nothing while a floating chat is open
    EXPECT_TRUE(input.isKeyboardActive());

    // Close: a light haptic; the typed text stays for next time.
    input.setPromptText(QStringLiteral("luego"));
    bar.close();
    EXPECT_FALSE(input.isKeyboardActive());
    // Closing also lets go of the floating chat, which is what allows the swipes below to work.
    EXPECT_FALSE(input.hasFloatingChat());
    EXPECT_EQ(input.promptText(), QStringLiteral("luego"));
    // The success is from the submitted message and the light one from the close; the ignored
    // swipe added nothing.
    EXPECT_EQ(haptics.take(), (QStringList { "success", "light" }));

    // A swipe down over 15 points closes it without a haptic.
    input.activateKeyboard();
    haptics.take();
    // The limit itself is not enough: 15 leaves the input open and 16 closes it.
    bar.dragged(15);
    EXPECT_TRUE(input.isKeyboardActive());
    bar.dragged(16);
    EXPECT_FALSE(input.isKeyboardActive());
    EXPECT_TRUE(haptics.take().isEmpty());
}

} // namespace
