/*
 * Reads the conversation id out of a QVariant holding a session pointer, either typed as such or
 * as its model base.
 */
#include "Views/Styling/ChatSessionObject.h"

#include "Models/AIChatSession.h"

std::optional<QUuid> chatSessionIdOf(const QVariant& object)
{
    const AIChatSession* session = nullptr;
    if (object.metaType() == QMetaType::fromType<AIChatSession*>())
        session = object.value<AIChatSession*>();
    else if (object.metaType() == QMetaType::fromType<PersistentModel*>())
        session = dynamic_cast<const AIChatSession*>(object.value<PersistentModel*>());
    if (!session)
        return std::nullopt;
    return session->id;
}
