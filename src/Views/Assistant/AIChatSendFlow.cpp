/*
 * Sending and retrying change the store's records first, save them through saveOrRollBack(), and
 * only then ask the task manager for a reply, so no request starts on records that failed to save.
 * Cancelling stops the reply and takes the question back into the input. Editing touches only the
 * screen's state until sendMessage() finds edit mode on and rewrites the stored message.
 */
#include "Views/Assistant/AIChatSendFlow.h"

#include <algorithm>

#include "Assistant/AIChatTaskManager.h"
#include "Assistant/AssistantContextBuilder.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Styling/AssistantInputState.h"

bool AIChatSendFlow::saveOrRollBack()
{
    AIChatDetailViewModel& s = m_screen;
    StoreError error;
    if (s.m_context->save(&error))
        return true;
    // Drops the unsaved changes, so that they cannot go out with a later save. The callers refresh
    // the screen afterwards to show what is really stored.
    s.m_context->rollback();
    logLine(QStringLiteral("❌ [AIChatDetailView] Could not save the conversation: ") + error.toString());
    s.setError(loc("No se pudo guardar el mensaje. Intenta de nuevo."));
    return false;
}

void AIChatSendFlow::startRequest(AIChatSession& session, const QString& prompt)
{
    // Each request carries a fresh copy of the finances and the screen the user is on.
    ModelContext& store = *m_screen.m_context;
    const FinanceManager& engine = m_screen.m_engine.get();
    const AIContextData finances = AssistantContextBuilder::buildAIContextData(engine, AssistantContextBuilder::Records::fetch(store),
        engine.settings().baseCurrencyCode(), m_screen.assistantInput().reportedScreenContext());
    m_screen.m_tasks->startGeneration(session, prompt, finances, store);
}

void AIChatSendFlow::sendMessage(const QString& customText)
{
    AIChatDetailViewModel& vm = m_screen;
    const QString text = Text::trimmed(customText);
    // A prompt of spaces or line breaks trims to nothing and leaves the input and edit mode as
    // they were.
    if (text.isEmpty() || !vm.m_context || !vm.m_tasks)
        return;
    vm.clearError();
    // Behind the store, the context lists no records: no answer is built on that.
    if (vm.m_context->isBehindStore()) {
        // The prompt goes back into the input, ready to be sent again.
        vm.setCurrentMessage(text);
        vm.setError(loc("Tus datos no se muestran todavía: no hay memoria suficiente para leerlos. Cierra otras aplicaciones; aparecerán en cuanto haya memoria."));
        return;
    }
    AIChatSession* s = vm.session();
    const bool created = s == nullptr;
    // The first message creates its conversation, and one save below stores both.
    if (created)
        s = vm.m_context->insert(new AIChatSession(loc("Nuevo Chat")));
    // The message being edited may be gone by now; edit mode is then left and the text is sent as
    // a new message.
    if (vm.isEditing() && !vm.findMessage(vm.m_editingId)) {
        vm.m_editingId = {};
        vm.m_originalEditingText.clear();
        emit vm.editingChanged();
    }
    // Copies for the failure path below, since the edit branch clears both fields before the save
    // is tried.
    const QUuid editingId = vm.m_editingId;
    const QString originalText = vm.m_originalEditingText;

    if (AIChatMessage* edited = vm.isEditing() ? vm.findMessage(vm.m_editingId) : nullptr) {
        // Editing a question drops what came after it. With messages at 10:00, 10:01 and 10:05,
        // editing the first removes the other two; a message dated exactly 10:00 would stay, as
        // the comparison is strict.
        const Date cutOff = edited->date;
        for (AIChatMessage* m : s->safeMessages())
            if (m->date > cutOff)
                vm.m_context->remove(m);
        edited->text = text;
        vm.m_editingId = {};
        vm.m_originalEditingText.clear();
        vm.m_showDiscardAlert = false;
        emit vm.editingChanged();
        vm.checkAndInjectContext(*s);
    } else {
        vm.checkAndInjectContext(*s);
        auto* message = vm.m_context->insert(new AIChatMessage(AIChatMessage::Params { text, true }));
        message->session = s;
        // Setting the session may already have listed the message; the check keeps it from being
        // there twice.
        if (!s->messages.contains(message))
            s->appendMessage(message);
        s->updatedAt = Date::now();
    }
    if (!saveOrRollBack()) {
        // Nothing was stored: edit mode and the text stay for another try.
        vm.m_editingId = editingId;
        vm.m_originalEditingText = originalText;
        emit vm.editingChanged();
        vm.setCurrentMessage(text);
        vm.refresh();
        return;
    }
    if (created) {
        // The screen takes on the new conversation only once it is stored. After a failed first
        // save it still has none, and the next try inserts a fresh one.
        vm.m_sessionId = s->id;
        emit vm.sessionChanged();
        vm.setActiveSessionOnInput();
    }
    // The input is emptied only past the save, so a failure never loses the typed text.
    vm.setCurrentMessage({});
    vm.setFocused(false);
    vm.setTyping(true);
    startRequest(*s, text);
    vm.refresh();
}

void AIChatSendFlow::cancelSendMessage()
{
    AIChatDetailViewModel& vm = m_screen;
    AIChatSession* s = vm.session();
    const QList<AIChatMessage*> messages = s ? s->safeMessages() : QList<AIChatMessage*>();
    // The global input's stop cancels the task itself before it tells this screen: a question
    // still last without its reply is taken back all the same.
    const bool unanswered = !messages.isEmpty() && bool(messages.constLast()->isUser);
    // Goes on when a reply is being generated or the last message is a question; otherwise there
    // is nothing to take back and only the typing sign is cleared.
    if (!s || !vm.m_tasks || (!vm.m_tasks->isGenerating(s->id) && !unanswered)) {
        vm.setTyping(false);
        return;
    }
    vm.m_tasks->cancelGeneration(s->id);
    vm.setTyping(false);
    // Searched from the end, so a question, its reply and a second question give the second
    // question.
    const auto last = std::find_if(messages.crbegin(), messages.crend(), [](const AIChatMessage* m) { return bool(m->isUser); });
    if (last == messages.crend())
        return;
    const QString text = (*last)->text;
    vm.m_context->remove(*last);
    // The text returns to the input only if the removal was stored. After a rollback the question
    // is still in the conversation, and offering it again would double it.
    if (saveOrRollBack())
        vm.setCurrentMessage(text);
    vm.refresh();
}

void AIChatSendFlow::retryMessage(const QString& failedMessageId)
{
    AIChatDetailViewModel& vm = m_screen;
    AIChatSession* s = vm.session();
    if (!s || !vm.m_tasks)
        return;
    QList<AIChatMessage*> sorted = s->safeMessages();
    // The search for the question below relies on date order; equal dates keep their given order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });
    const QUuid id = Text::parseUuid(failedMessageId).value_or(QUuid());
    const auto failed = std::find_if(sorted.begin(), sorted.end(), [id](const AIChatMessage* m) { return m->id == id; });
    if (failed == sorted.end())
        return;
    // The reversed range starts just before the failed message. In question 1, reply 1, question
    // 2, failed reply, it finds question 2.
    const auto question = std::find_if(std::make_reverse_iterator(failed), sorted.rend(), [](const AIChatMessage* m) { return bool(m->isUser); });
    if (question == sorted.rend())
        return;
    const QString prompt = (*question)->text;
    vm.clearError();
    // Only the failed reply is removed; its question stays stored and is not inserted again.
    vm.m_context->remove(*failed);
    vm.checkAndInjectContext(*s);
    if (!saveOrRollBack()) {
        vm.refresh();
        return;
    }
    vm.setTyping(true);
    startRequest(*s, prompt);
    vm.refresh();
}

void AIChatSendFlow::startEditing(const QString& messageId)
{
    AIChatDetailViewModel& vm = m_screen;
    const AIChatMessage* message = vm.findMessage(Text::parseUuid(messageId).value_or(QUuid()));
    // Only the user's own messages can be edited.
    if (!message || !message->isUser)
        return;
    vm.m_editingId = message->id;
    vm.m_originalEditingText = message->text;
    vm.m_showDiscardAlert = false;
    emit vm.editingChanged();
    vm.setCurrentMessage(message->text);
    vm.setFocused(true);
    vm.refresh();
}

void AIChatSendFlow::cancelEditing()
{
    AIChatDetailViewModel& vm = m_screen;
    // The stored message needs no undoing, as the edited text lived only in the input.
    vm.m_editingId = {};
    vm.m_originalEditingText.clear();
    vm.m_showDiscardAlert = false;
    emit vm.editingChanged();
    vm.setCurrentMessage({});
    vm.setFocused(false);
    vm.refresh();
}

void AIChatSendFlow::continueEditing()
{
    AIChatDetailViewModel& vm = m_screen;
    // m_editingId is left set, so the next send still rewrites the same message.
    vm.m_showDiscardAlert = false;
    emit vm.editingChanged();
    vm.setFocused(true);
}
