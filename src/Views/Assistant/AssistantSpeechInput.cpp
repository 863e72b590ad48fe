#include "Views/Assistant/AssistantSpeechInput.h"

#include <QPointer>

namespace {
// Null again once the recogniser it was set over ends.
QPointer<AssistantSpeechInput> sharedSpeech;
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
