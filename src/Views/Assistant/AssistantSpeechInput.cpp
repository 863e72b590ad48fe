#include "Views/Assistant/AssistantSpeechInput.h"

#include "Views/Styling/ServicesLookup.h"

AssistantSpeechInput* AssistantSpeechInput::of(const QObject* object)
{
    return static_cast<AssistantSpeechInput*>(ServicesLookup::area(object, name));
}

#include "moc_AssistantSpeechInput.cpp"
