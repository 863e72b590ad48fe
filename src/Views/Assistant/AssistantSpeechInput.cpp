#include "Views/Assistant/AssistantSpeechInput.h"

namespace {
AssistantSpeechInput* sharedSpeech = nullptr;
} // namespace

AssistantSpeechInput* AssistantSpeechInput::shared()
{
    return sharedSpeech;
}

void AssistantSpeechInput::setShared(AssistantSpeechInput* speech)
{
    sharedSpeech = speech;
}

#include "moc_AssistantSpeechInput.cpp"
