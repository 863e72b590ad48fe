#include "Views/Shell/ChatSessionObject.h"

std::optional<QUuid> chatSessionIdOf(const QVariant&)
{
    // No conversation record type is linked into this build yet.
    return std::nullopt;
}
