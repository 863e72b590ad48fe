/*
 * Derives what the prompt bar displays from the shared input state and the running chat tasks, and
 * turns its gestures into calls on them. Nothing displayed is cached: a change in either source
 * emits displayChanged, and the getters compute their answer again. Sending and stopping go
 * through AssistantPromptRoute, while closing and swiping down meet in putAway().
 */
#include "Views/Assistant/ElevatedAIInputBarModel.h"

#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Platform/Text.h"
#include "Views/Assistant/AssistantPromptRoute.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ServicesLookup.h"

ElevatedAIInputBarModel::ElevatedAIInputBarModel(QObject* parent)
    : QObject(parent)
{
}

void ElevatedAIInputBarModel::classBegin()
{
    // m_input is null until this runs, and the getters use it unchecked. QML calls classBegin()
    // before it sets properties or evaluates bindings, so they find it filled in.
    followInput(AreaServicesHandle<AssistantInputState>(this).get());
    followTasks(ServicesLookup::chatTasks(this));
}

ElevatedAIInputBarModel::ElevatedAIInputBarModel(AssistantInputState& input, AIChatTaskManager& tasks, QObject* parent)
    : QObject(parent)
{
    followInput(input);
    followTasks(tasks);
}

void ElevatedAIInputBarModel::followInput(AssistantInputState& input)
{
    m_input = &input;
    connect(m_input, &AssistantInputState::stateChanged, this, &ElevatedAIInputBarModel::displayChanged);
    connect(m_input, &AssistantInputState::currentTabChanged, this, &ElevatedAIInputBarModel::displayChanged);
    connect(m_input, &AssistantInputState::promptTextChanged, this, &ElevatedAIInputBarModel::displayChanged);
}

void ElevatedAIInputBarModel::followTasks(AIChatTaskManager& tasks)
{
    m_tasks = &tasks;
    connect(m_tasks, &AIChatTaskManager::generatingSessionIdsChanged, this, &ElevatedAIInputBarModel::displayChanged);
}

QString ElevatedAIInputBarModel::placeholderText() const
{
    if (m_input->isInsideChat() || m_input->currentTab() == 3 || m_input->hasFloatingChat())
        return loc("Escribe un mensaje...");
    return loc("Pregunta o pide registrar algo...");
}

bool ElevatedAIInputBarModel::hasText() const
{
    // Text of spaces alone counts as none, so the trailing button then offers close instead of
    // send.
    return !Text::trimmed(m_input->promptText()).isEmpty();
}

QString ElevatedAIInputBarModel::trailingButton() const
{
    // Stop wins over typed text, so a draft written during a reply gets its send button only once
    // that reply is no longer generating.
    if (m_tasks && AssistantPromptRoute::isGeneratingInAddressed(*m_input, *m_tasks))
        return QStringLiteral("stop");
    return hasText() ? QStringLiteral("send") : QStringLiteral("close");
}

void ElevatedAIInputBarModel::submitCommand()
{
    // Only the floating chat route asks for the focus back, which lets the user go on typing
    // there; other routes leave it alone.
    if (AssistantPromptRoute::send(*m_input, m_haptics.get(), m_input->promptText(), false, ServicesLookup::messageBoard(this)) == AssistantPromptRoute::Route::floatingChat)
        emit focusRequested();
}

void ElevatedAIInputBarModel::stop()
{
    if (m_tasks)
        AssistantPromptRoute::stop(*m_input, m_haptics.get(), *m_tasks, ServicesLookup::messageBoard(this));
}

void ElevatedAIInputBarModel::close()
{
    m_haptics.get().lightImpact();
    putAway();
}

void ElevatedAIInputBarModel::dragged(double translationY)
{
    // The comparison is strict: 15 does not close the bar, 15.5 does.
    if (!m_input->hasFloatingChat() && translationY > swipeDownDistance)
        putAway();
}

void ElevatedAIInputBarModel::putAway()
{
    emit endEditingRequested();
    m_input->dismissKeyboard();
    m_input->clearFloatingChatSession();
}

#include "moc_ElevatedAIInputBarModel.cpp"
