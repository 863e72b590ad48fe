#pragma once

#include <memory>

#include <QCoreApplication>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Support/AssistantServicesRecorder.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"
#include "Views/Assistant/TabBarVisibility.h"

// A real store in Spanish with an assistant input of its own, its haptics recorded, and a
// task manager over a scripted chat service that answers nothing until told.
class AssistantFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
        TabBarVisibility::shared().reset();
        tasks = std::make_unique<AIChatTaskManager>(service, board);
        tasks->setAwayCheck([] { return false; });
    }
    void TearDown() override
    {
        tasks.reset();
        LocalizationManager::shared().setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    AssistantServicesRecorder haptics { assistantInput.get() };
    ScriptedChatService service;
    std::unique_ptr<AIChatTaskManager> tasks;
};
