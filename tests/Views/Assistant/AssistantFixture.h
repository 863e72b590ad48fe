#pragma once

#include <memory>

#include <QCoreApplication>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Support/AssistantServicesRecorder.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

// A real store in Spanish with an assistant input of its own, its haptics recorded, a tab bar of
// its own (handTabBar()), and a task manager over a scripted chat service that answers nothing
// until told.
class AssistantFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        tasks = std::make_unique<AIChatTaskManager>(service, board);
        tasks->setAwayCheck([] { return false; });
    }
    void TearDown() override
    {
        tasks.reset();
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // `controller` (and its children) slide the fixture's tab bar.
    void handTabBar(QObject& controller) { AreaServicesHandle<TabBarVisibility>(&controller).set(*tabBar); }
    // The tab bar QML finds in `engine`.
    void giveTabBar(QQmlEngine& engine) { ServicesLookup::attachArea(engine, tabBar.get()); }

    AssistantServicesRecorder haptics { assistantInput.get() };
    const std::unique_ptr<TabBarVisibility> tabBar = TabBarVisibility::make();
    ScriptedChatService service;
    std::unique_ptr<AIChatTaskManager> tasks;
};
