/*
 * Translates the two orders to and from their stored texts and gives the menu's titles and icons.
 * fromRawValue() tries the values in allCases(), so an order left out there could not be read back
 * from the settings.
 */
#include "Views/Assistant/AIChatListView/ChatSortOption.h"

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"

namespace ChatSort {

QList<ChatSortOption> allCases()
{
    return { ChatSortOption::lastModified, ChatSortOption::createdAt };
}

QString rawValue(ChatSortOption option)
{
    // Whatever is not createdAt takes the second text, here and in title() and icon().
    return option == ChatSortOption::createdAt ? QStringLiteral("createdAt") : QStringLiteral("lastModified");
}

std::optional<ChatSortOption> fromRawValue(const QString& raw)
{
    for (ChatSortOption option : allCases())
        if (rawValue(option) == raw)
            return option;
    return std::nullopt;
}

QString title(ChatSortOption option)
{
    return option == ChatSortOption::createdAt ? loc("Fecha de creación") : loc("Último mensaje");
}

QString icon(ChatSortOption option)
{
    return option == ChatSortOption::createdAt ? QStringLiteral("calendar") : QStringLiteral("clock.arrow.circlepath");
}

ChatSortOption stored(const AppSettings& settings)
{
    return fromRawValue(settings.chatListSortOption()).value_or(ChatSortOption::lastModified);
}

} // namespace ChatSort
