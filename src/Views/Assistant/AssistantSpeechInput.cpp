/*
 * Leaves the search for an object's dictation to the shared services lookup.
 */
#include "Views/Assistant/AssistantSpeechInput.h"

#include "Views/Styling/ServicesLookup.h"

AssistantSpeechInput* AssistantSpeechInput::of(const QObject* object)
{
    return ServicesLookup::area<AssistantSpeechInput>(object);
}

#include "moc_AssistantSpeechInput.cpp"
