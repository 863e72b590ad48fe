/*
 * Tests the floating chat overlay, the drag that dismisses it and the assistant bars. The overlay
 * tests store messages in one session, save, and check the rows, cards, sheets and links the view
 * model derives from them, with a scripted service standing in for replies. The drag tests feed
 * movements straight to the tracker and compare the offsets, haptics and closing signals it sends
 * out. The last test loads the QML views offscreen in each state of the accessory bar.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/AssistantServicesRecorder.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Assistant/AssistantSpeechInput.h"
#include "Views/Assistant/DismissDragTracker.h"
#include "Views/Assistant/FloatingAIChatOverlayViewModel.h"
#include "Views/Assistant/TabBarAIAccessoryBarModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::findItem;

// Adds a task manager and one stored session to the editor fixture. Tests save the context
// themselves after adding messages.
class FloatingChat : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        tasks = std::make_unique<AIChatTaskManager>(service, board);
        // Fixes the away check to false, so no test here depends on a real answer.
        tasks->setAwayCheck([] { return false; });
        session = add(new AIChatSession(QStringLiteral("Flotante")));
    }
    void TearDown() override
    {
        // The task manager goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        tasks.reset();
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    // The date comes from minutes alone, so a test can store messages out of order: minute 5 gives
    // 1300 and minute 4 gives 1240. Equal minutes give equal dates.
    AIChatMessage* message(const QString& text, bool isUser, double minutes)
    {
        auto* m = add(new AIChatMessage(text, isUser));
        m->date = Date(1000 + minutes * 60);
        m->session = session;
        return m;
    }
    QStringList texts(const QList<AIChatMessage*>& list)
    {
        QStringList out;
        for (const AIChatMessage* m : list)
            out.append(m->text);
        return out;
    }

    // Must stay above haptics, whose initialiser takes this pointer: members are initialised in
    // the order they are declared.
    const std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    AssistantServicesRecorder haptics { assistantInput.get() };
    // Declared before tasks, which is built on it, so the service outlives the manager.
    ScriptedChatService service;
    std::unique_ptr<AIChatTaskManager> tasks;
    AIChatSession* session = nullptr;
};

TEST_F(FloatingChat, MessagesGoByDateAndEqualDatesKeepTheirListOrder)
{
    // A session without messages gives an empty list.
    EXPECT_TRUE(FloatingAIChatOverlayViewModel::sortedMessages(*session).isEmpty());
    message(QStringLiteral("respuesta"), false, 5); // stored before the question it answers
    message(QStringLiteral("pregunta"), true, 4);
    // Both carry minute 7, so only a sort that keeps equal elements in place gives the expected
    // order.
    message(QStringLiteral("a la vez 1"), true, 7);
    message(QStringLiteral("a la vez 2"), false, 7);
    auto* error = message(QStringLiteral("Hubo un error de conexión."), false, 8);
    // Messages marked as errors stay in the list and are sorted like the others.
    error->isError = true;
    ASSERT_TRUE(context().save());
    EXPECT_EQ(texts(FloatingAIChatOverlayViewModel::sortedMessages(*session)),
        (QStringList { "pregunta", "respuesta", "a la vez 1", "a la vez 2", "Hubo un error de conexión." }));
}

TEST_F(FloatingChat, TheThinkingRowStandsUnderTheQuestionWhileTheReplyIsWritten)
{
    ASSERT_TRUE(context().save());
    FloatingAIChatOverlayViewModel vm(context(), *tasks, settings, session->id);
    EXPECT_FALSE(vm.isGenerating());
    // Nothing answers the scripted service here, so the generation stays open until it is
    // cancelled below.
    tasks->startGeneration(*session, QStringLiteral("¿cuánto gasté?"), std::nullopt, context());
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm.isGenerating(); }, 1000));
    EXPECT_TRUE(vm.showsThinkingRow()); // no message yet
    message(QStringLiteral("¿cuánto gasté?"), true, 1);
    ASSERT_TRUE(context().save());
    // The count is 1 while the thinking row shows, so that row is not part of rows().
    EXPECT_EQ(vm.rows()->count(), 1);
    EXPECT_TRUE(vm.showsThinkingRow());
    EXPECT_EQ(vm.thinkingPrompt(), QStringLiteral("¿cuánto gasté?"));
    // Another conversation generating does not count; an answer last hides the row.
    message(QStringLiteral("Gastaste 300."), false, 2);
    ASSERT_TRUE(context().save());
    // Generation is still running, so the row below is hidden by the answer being last and not by
    // the end of the task.
    EXPECT_TRUE(vm.isGenerating());
    EXPECT_FALSE(vm.showsThinkingRow());
    tasks->cancelGeneration(session->id);
    EXPECT_FALSE(vm.isGenerating());
}

TEST_F(FloatingChat, TheStripLeavesOutInlineCardsAndLinksFollowTheChatRule)
{
    auto* coffee = add(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, nullptr));
    auto* rent = add(new FinanceTransaction(QStringLiteral("Renta"), 9000, Date::now(), TransactionType::expense, nullptr, nullptr));
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    message(QStringLiteral("q"), true, 1);
    // The markers in the text place the coffee and trip cards inline, between pieces of text.
    AIChatMessage* reply = message(QStringLiteral("Mira [TX:%1] y aporta a [OBJ:%2]").arg(Text::uuidString(coffee->id), Text::uuidString(trip->id)), false, 2);
    // Three ids: coffee already has an inline card, rent is mentioned nowhere in the text, and the
    // last matches no record. Only rent is left for the strip.
    reply->setReferencedTransactionIds({ coffee->id, rent->id, QUuid::createUuid() });
    reply->setReferencedObjectiveIds({ trip->id });
    ASSERT_TRUE(context().save());
    FloatingAIChatOverlayViewModel vm(context(), *tasks, settings, session->id);
    ASSERT_EQ(vm.rows()->count(), 2);
    // A copy of the reply's row; row 0 is the question. The check after the deletion therefore
    // reads the row again.
    const auto row = vm.rows()->rows().at(1);
    QStringList cards;
    // Segments with a recordId are cards, the rest are not. Collecting the titles in order also
    // checks where the cards stand.
    for (const QVariant& s : row.segments)
        if (s.toMap().contains(QStringLiteral("recordId")))
            cards.append(s.toMap().value(QStringLiteral("title")).toString());
    EXPECT_EQ(cards, (QStringList { "Café", "Viaje" }));
    ASSERT_EQ(row.references.size(), 1);
    const QVariantList stripCards = row.references[0].toMap().value(QStringLiteral("cards")).toList();
    ASSERT_EQ(stripCards.size(), 1);
    EXPECT_EQ(stripCards[0].toMap().value(QStringLiteral("title")), QStringLiteral("Renta"));

    // A record deleted from the store leaves its card at once.
    context().remove(rent);
    ASSERT_TRUE(context().save());
    // Rent was the strip's only card, so the whole group goes, and the view model did not have to
    // be rebuilt.
    EXPECT_TRUE(vm.rows()->rows().at(1).references.isEmpty());

    QStringList opened;
    // Stands in for the system's opener and records what reaches it, so the test opens nothing.
    vm.setUrlOpener([&](const QUrl& url) {
        opened.append(url.toString());
        return true;
    });
    for (const char* link : { "https://example.org/a", "http://example.org", "mailto:ayuda@example.org" })
        EXPECT_TRUE(vm.openLink(QString::fromLatin1(link))) << link;
    // Other schemes and an empty link return false. The count of 3 below shows that they never
    // reached the opener.
    for (const char* link : { "cofrelo://objectives", "file:///etc/passwd", "javascript:alert(1)", "" })
        EXPECT_FALSE(vm.openLink(QString::fromLatin1(link))) << link;
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(FloatingChat, CardsOpenTheirSheetsOneAtATime)
{
    auto* coffee = add(new FinanceTransaction(QStringLiteral("Café"), 55, Date::now(), TransactionType::expense, nullptr, nullptr));
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    ASSERT_TRUE(context().save());
    FloatingAIChatOverlayViewModel vm(context(), *tasks, settings, session->id);
    // An id without a record opens no sheet.
    vm.selectTransaction(Text::uuidString(QUuid::createUuid()));
    EXPECT_TRUE(vm.sheet().isEmpty());
    vm.selectTransaction(Text::uuidString(coffee->id));
    EXPECT_EQ(vm.sheet(), QStringLiteral("transaction"));
    ASSERT_NE(vm.transactionDetail(), nullptr);
    EXPECT_EQ(vm.transactionDetail()->transaction(), coffee);
    vm.selectObjective(Text::uuidString(trip->id));
    EXPECT_EQ(vm.sheet(), QStringLiteral("contribute"));
    // Opening the objective's sheet replaces the transaction's and drops its detail model, so no
    // stale detail stays behind.
    EXPECT_EQ(vm.transactionDetail(), nullptr);
    vm.editObjective(Text::uuidString(trip->id));
    EXPECT_EQ(vm.sheet(), QStringLiteral("editObjective"));
    vm.closeSheet();
    EXPECT_TRUE(vm.sheet().isEmpty());
}

// --- The dismiss drag ---

struct DragRun {
    // The lambdas below capture this, so a run has to stay where it was built. The tracker is a
    // QObject and cannot be copied, which rules out copying the run.
    DismissDragTracker tracker;
    QList<double> offsets;
    int closes = 0;
    int springs = 0;
    explicit DragRun(AssistantServicesRecorder& haptics)
    {
        // Connects the recorder before the first movement, so no impact is missed.
        haptics.hand(tracker);
        QObject::connect(&tracker, &DismissDragTracker::offsetRequested, [this](double o) { offsets.append(o); });
        QObject::connect(&tracker, &DismissDragTracker::closeRequested, [this] { ++closes; });
        QObject::connect(&tracker, &DismissDragTracker::springBackRequested, [this] { ++springs; });
    }
};

TEST(DismissDrag, HapticsRiseAndFallStepByStepAroundTheClosingZone)
{
    AssistantServicesRecorder haptics;
    DragRun run(haptics);
    // The arguments are dx, dy and the list's offset. One jump to 250 passes all eleven
    // thresholds, and each still gives its own impact, from 0.30 up to 1.00 in steps of 0.07. The
    // heavy one marks the closing zone.
    run.tracker.changed(0, 250, 0);
    EXPECT_EQ(haptics.take(), (QStringList { "rigid 0.30", "rigid 0.37", "rigid 0.44", "rigid 0.51", "rigid 0.58", "rigid 0.65",
                                  "rigid 0.72", "rigid 0.79", "rigid 0.86", "rigid 0.93", "rigid 1.00", "heavy" }));
    // Six impacts: the first for leaving the closing zone, then one for each of the five
    // thresholds above 150, in falling order.
    run.tracker.changed(0, 150, 0);
    EXPECT_EQ(haptics.take(), (QStringList { "rigid 1.00", "rigid 1.00", "rigid 0.93", "rigid 0.86", "rigid 0.79", "rigid 0.72" }));
    // In and out of the closing zone: a heavy impact at each entry, a rigid 1.0 at each exit.
    run.tracker.changed(0, 199, 0);
    haptics.take();
    run.tracker.changed(0, 200, 0);
    // Half a point below 200 already counts as leaving; there is no slack around the edge.
    run.tracker.changed(0, 199.5, 0);
    run.tracker.changed(0, 201, 0);
    EXPECT_EQ(haptics.take(), (QStringList { "heavy", "rigid 1.00", "heavy" }));
    // Every change reports its offset, whether or not it caused an impact.
    EXPECT_EQ(run.offsets, (QList<double> { 250, 150, 199, 200, 199.5, 201 }));
}

TEST(DismissDrag, OnlyAMostlyDownwardDragFromTheTopMovesThePanel)
{
    AssistantServicesRecorder haptics;
    struct Case {
        const char* what;
        QList<std::array<double, 3>> changes; // dx, dy, list offset
        // Offsets the panel should be asked to take, in order. An empty list means that the drag
        // never got hold of it.
        QList<double> offsets;
    };
    // A first movement that is too short or goes upward leaves the matter open, so a later one can
    // still start the drag. A refusal lasts: after a start with the list at 3, even 60 down at the
    // top moves nothing. Against 20 sideways, 23 down is enough. A negative list offset counts as
    // the top.
    const Case cases[] = {
        { "too short to decide", { { 3, 4, 50 }, { 0, 30, 0 } }, { 30 } },
        { "upward first, then down", { { 0, -20, 0 }, { 0, 10, 0 } }, { 10 } },
        { "mostly sideways", { { 30, 20, 0 }, { 20, 22, 0 } }, {} },
        { "just down enough", { { 20, 23, 0 } }, { 23 } },
        { "list scrolled away", { { 0, 30, 3 }, { 0, 60, 0 } }, {} },
        { "top pulled past its rest", { { 0, 30, -12 } }, { 30 } },
        { "back above the start stays at 0", { { 0, 30, 0 }, { 0, -40, 0 } }, { 30, 0 } },
    };
    for (const Case& c : cases) {
        // A fresh tracker for each case, since the decision taken in one drag must not reach the
        // next.
        DragRun run(haptics);
        for (const auto& ch : c.changes)
            run.tracker.changed(ch[0], ch[1], ch[2]);
        EXPECT_EQ(run.offsets, c.offsets) << c.what;
        run.tracker.ended(run.offsets.isEmpty() ? 0 : run.offsets.last());
        // A drag that moved the panel springs back even when it ends at 0, as in the last case.
        // One that never moved it sends nothing.
        EXPECT_EQ(run.springs, c.offsets.isEmpty() ? 0 : 1) << c.what;
        EXPECT_FALSE(run.tracker.isDraggingToDismiss());
    }
}

TEST(DismissDrag, ReleasedAtTheThresholdItClosesJustBelowItSpringsBack)
{
    AssistantServicesRecorder haptics;
    // The threshold itself closes: 200 does, 199.9 does not.
    for (const auto& [release, closes] : { std::pair { 200.0, 1 }, std::pair { 240.0, 1 }, std::pair { 199.9, 0 } }) {
        DragRun run(haptics);
        run.tracker.changed(0, release, 0);
        EXPECT_TRUE(run.tracker.isDraggingToDismiss());
        run.tracker.ended(release);
        EXPECT_EQ(run.closes, closes) << release;
        // Exactly one of the two signals is sent for each release.
        EXPECT_EQ(run.springs, 1 - closes) << release;
        // Ending the drag resets the count, whether the panel closed or sprang back.
        EXPECT_EQ(run.tracker.passedThresholds(), 0);
    }
    // The next drag starts its ramp afresh.
    DragRun run(haptics);
    run.tracker.changed(0, 30, 0);
    run.tracker.ended(30);
    haptics.take();
    run.tracker.changed(0, 30, 0);
    // Had the first drag's count survived, the threshold at this offset would already be passed
    // and the list would be empty.
    EXPECT_EQ(haptics.take(), QStringList { "rigid 0.30" });
    EXPECT_EQ(DismissDragTracker::hapticThresholds.size(), 11u);
    // The last step of the ramp lies below the closing point, so a rising drag finishes the ramp
    // before the heavy impact.
    EXPECT_LT(DismissDragTracker::hapticThresholds.back(), DismissDragTracker::dismissThreshold);
}

// --- Offscreen ---

// The bars' microphone, as the test program's screens give it: none.
void withoutDictation(QQmlEngine& engine)
{
    ServicesLookup::attachArea<AssistantSpeechInput>(engine, nullptr);
}

TEST_F(FloatingChat, TheBarsAndTheOverlayLoadCleanly)
{
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    message(QStringLiteral("¿Cuánto llevo para el viaje?"), true, 1);
    message(QStringLiteral("Llevas **$0**. Puedes aportar a [OBJ:%1]").arg(Text::uuidString(trip->id)), false, 2);
    ASSERT_TRUE(context().save());

    // One window serves all the captures in this test. The block below ends the overlay and its
    // view model before the bars are loaded.
    QQuickWindow window;
    {
        FloatingAIChatOverlayViewModel vm(context(), *tasks, settings, session->id);
        auto loaded = testing_support::loadQml(QStringLiteral("Assistant/FloatingAIChatOverlayView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) }, { QStringLiteral("width"), 390 },
                { QStringLiteral("height"), 700 } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("floating-chat-overlay"), QSizeF(390, 700)));
        // Finding a bubble shows that the stored messages were turned into items, not just that
        // the empty view loaded.
        EXPECT_NE(findItem(item, QStringLiteral("userBubble")), nullptr);
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }

    auto bar = testing_support::loadQml(QStringLiteral("Assistant/ElevatedAIInputBar.qml"), {}, { { QStringLiteral("width"), 358 } });
    EXPECT_QML_LOADS_CLEANLY(bar);

    // The accessory in each of its states.
    AssistantInputState& input = *assistantInput;
    // Passed to loadQml to supply the engine with what the accessory looks up: no microphone, and
    // the fixture's input state.
    const auto giveInput = [&input](QQmlEngine& engine) {
        withoutDictation(engine);
        ServicesLookup::attachArea(engine, &input);
    };
    // Each name serves three times: as the expected state(), as part of the image's name and as
    // the label of a failure.
    const std::pair<const char*, std::function<void()>> states[] = {
        { "idle", [] {} },
        { "listening", [&] { input.setListening(true); } },
        { "processing", [&] { input.setProcessing(true); } },
    };
    for (const auto& [name, setUp] : states) {
        // Clears the state of the round before, so "processing" does not start with listening
        // still set.
        input.reset();
        setUp();
        auto accessory = testing_support::loadQml(QStringLiteral("Assistant/TabBarAIAccessoryBar.qml"), {},
            { { QStringLiteral("width"), 358 } }, nullptr, giveInput);
        EXPECT_QML_LOADS_CLEANLY(accessory);
        auto* item = qobject_cast<QQuickItem*>(accessory.object.get());
        ASSERT_NE(item, nullptr);
        // No view model was passed in, so this reads the one the bar holds by itself and checks
        // that it follows the shared input state.
        EXPECT_EQ(item->property("viewModel").value<TabBarAIAccessoryBarModel*>()->state(), QString::fromLatin1(name));
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("assistant-accessory-") + QString::fromLatin1(name), QSizeF(358, 52)));
        EXPECT_TRUE(accessory.warnings.isEmpty()) << name << accessory.warnings.join('\n').toStdString();
    }

    // Generating in the open conversation: the phrases and the stop button.
    input.reset();
    ASSERT_TRUE(context().save());
    tasks->startGeneration(*session, QStringLiteral("hola"), std::nullopt, context());
    // Waits until the task manager reports the generation, so the model below is built with it
    // already running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tasks->isGenerating(session->id); }, 1000));
    // The bar shows the generation of the open conversation, so this session has to be the active
    // one.
    input.setActiveChatSessionId(session->id);
    // Built by hand so that it watches this fixture's task manager, and declared before the loaded
    // bar so that it outlives it.
    TabBarAIAccessoryBarModel generating(input, *tasks, board, nullptr);
    auto accessory = testing_support::loadQml(QStringLiteral("Assistant/TabBarAIAccessoryBar.qml"), {},
        { { QStringLiteral("width"), 358 }, { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&generating) } }, nullptr,
        giveInput);
    EXPECT_QML_LOADS_CLEANLY(accessory);
    auto* item = qobject_cast<QQuickItem*>(accessory.object.get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("assistant-accessory-generating"), QSizeF(358, 52)));
    QQuickItem* stop = findItem(item, QStringLiteral("accessoryStopButton"));
    ASSERT_NE(stop, nullptr);
    // The button must be visible and not merely present in the tree.
    EXPECT_TRUE(stop->isVisible());
    EXPECT_TRUE(accessory.warnings.isEmpty()) << accessory.warnings.join('\n').toStdString();
}

} // namespace
