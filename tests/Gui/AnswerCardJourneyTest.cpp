/*
 * Drives the home screen's assistant with mouse and keyboard events and checks two panels reached
 * from the same button menu, one for chat and one for a finance analysis. Both tests open the app,
 * fetch the dashboard's view model through a QML item, and so can do that only once the window is
 * up. They then open a panel from the menu and compare what is on screen with what the C++ objects
 * behind it report. Replies arrive later than the click or key that asks for them, so each test
 * polls before reading the text.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Views/Home/Assistant/DashboardAIAnalysis.h"
#include "Views/Home/Assistant/DashboardAIChatOverlayModel.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/FinanceDashboardViewModel.h"

using testing_support::GuiDriver;

namespace {

// Gives null both when the home item does not turn up and when its property holds some other type,
// so callers assert on the result before using it.
FinanceDashboardViewModel* dashboard(const GuiDriver& gui)
{
    QQuickItem* home = gui.waitForItem(QStringLiteral("financeDashboardView"));
    return home ? qobject_cast<FinanceDashboardViewModel*>(home->property("viewModel").value<QObject*>()) : nullptr;
}

// Opens one entry of the assistant button's menu (a right click on the button).
void chooseAssistantMenuEntry(GuiDriver& gui, const QString& entry)
{
    QQuickItem* button = gui.waitForItem(QStringLiteral("voiceAssistantButton"));
    // A fatal assertion leaves only this function, which has to return void for it to compile. The
    // calling test carries on after a failure here and stops at its own null check of the panel.
    ASSERT_NE(button, nullptr);
    gui.click(GuiDriver::rect(button).center(), Qt::RightButton);
    QQuickItem* item = gui.waitForItem(entry);
    ASSERT_NE(item, nullptr);
    gui.click(item);
}

} // namespace

// The assistant button's menu opens the answer card above the tab bar; a follow-up typed and
// sent with Enter starts a "Consulta en Inicio" conversation whose reply the card shows, and
// Escape closes the card.
TEST(AnswerCardJourney, TheMenuOpensTheCardAndATypedFollowUpIsAnswered)
{
    GuiDriver gui;
    gui.open();
    FinanceDashboardViewModel* screen = dashboard(gui);
    ASSERT_NE(screen, nullptr);
    DashboardAssistantController* assistant = screen->assistant();

    chooseAssistantMenuEntry(gui, QStringLiteral("voiceAssistantAnswerCard"));
    QQuickItem* card = gui.waitForItem(QStringLiteral("dashboardAIChatOverlay"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(assistant->showingDashboardAIChatContainer());
    EXPECT_TRUE(testing_support::insideWindow(card));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, card));
    auto* model = qobject_cast<DashboardAIChatOverlayModel*>(card->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->title(), QStringLiteral("Asistente Cofrelo"));
    // In Spanish there is no recogniser: the microphone starts nothing.
    QQuickItem* mic = gui.waitForItem(QStringLiteral("dashboardAIChatMicButton"));
    ASSERT_NE(mic, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, mic));
    gui.click(mic);
    EXPECT_FALSE(model->isDictating());

    QQuickItem* field = gui.waitForItem(QStringLiteral("dashboardAIChatField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, field));
    // The click moves focus from the microphone to the field, so the typed keys land there.
    gui.click(field);
    gui.type(QStringLiteral("cuanto gaste"));
    // Has to be checked before Enter, because sending empties the input.
    EXPECT_TRUE(model->canSend());
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(model->inputText().isEmpty());
    EXPECT_FALSE(assistant->activeDashboardChatSessionId().isNull());
    EXPECT_EQ(model->title(), QStringLiteral("Consulta en Inicio"));
    // This condition also holds if loading never began, so the check for a non-empty reply after
    // it is what proves an answer came.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !assistant->isDashboardAIChatLoading(); }, 15000));
    EXPECT_FALSE(assistant->dashboardAIChatResponseText().isEmpty());
    gui.screenshot(QStringLiteral("answer-card-replied"));

    // Looked up afresh so that the click does not depend on the earlier item having outlived the
    // reply.
    QQuickItem* field2 = gui.waitForItem(QStringLiteral("dashboardAIChatField"));
    ASSERT_NE(field2, nullptr);
    gui.click(field2);
    gui.key(Qt::Key_Escape);
    EXPECT_FALSE(assistant->showingDashboardAIChatContainer());
    // The controller's flag must already be down after the key, while the item may leave the scene
    // later, so its removal is polled.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("dashboardAIChatOverlay")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The menu's analysis entry shows the kept analysis; its button asks for a new one, which
// replaces the kept text (here the failure text: no model answers in tests).
TEST(AnswerCardJourney, TheAnalysisPanelRequestsAndKeepsAnAnalysis)
{
    AppSettings settings;
    GuiDriver gui;
    gui.open();
    FinanceDashboardViewModel* screen = dashboard(gui);
    ASSERT_NE(screen, nullptr);

    chooseAssistantMenuEntry(gui, QStringLiteral("voiceAssistantAnalysis"));
    QQuickItem* panel = gui.waitForItem(QStringLiteral("dashboardAIAnalysisPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(panel));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, panel));
    auto* analysis = qobject_cast<DashboardAIAnalysis*>(panel->property("analysis").value<QObject*>());
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->aiAnalysis().startsWith(QStringLiteral("Toca aquí")));

    QQuickItem* run = gui.waitForItem(QStringLiteral("dashboardAIAnalysisRun"));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, run));
    gui.click(run);
    // Both halves are needed: before the run starts nothing is analysing yet, and a changed text
    // alone would not show that the run has ended.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !analysis->isAnalyzing() && !analysis->aiAnalysis().startsWith(QStringLiteral("Toca aquí")); }, 15000));
    // The stored setting, the analysis object and the visible text must all agree, whatever the
    // wording turns out to be.
    EXPECT_EQ(settings.financeAIAnalysis(), analysis->aiAnalysis());
    QQuickItem* text = gui.waitForItem(QStringLiteral("dashboardAIAnalysisText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), analysis->aiAnalysis());
    gui.screenshot(QStringLiteral("analysis-panel"));

    QQuickItem* close = gui.waitForItem(QStringLiteral("dashboardAIAnalysisClose"));
    ASSERT_NE(close, nullptr);
    gui.click(close);
    EXPECT_FALSE(screen->assistant()->showingAIAnalysis());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
