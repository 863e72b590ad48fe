#pragma once

#include <optional>

#include <QList>
#include <QString>

class AppSettings;

// The chat list's two orders, kept in "chatListSortOption" by their raw texts.
enum class ChatSortOption { lastModified, createdAt };

namespace ChatSort {

// In menu order.
QList<ChatSortOption> allCases();
QString rawValue(ChatSortOption option);
// Exactly one of the two raw texts, letter case included; none for anything else.
std::optional<ChatSortOption> fromRawValue(const QString& raw);
// The menu's text, looked up on each call.
QString title(ChatSortOption option);
QString icon(ChatSortOption option);
// The stored choice; an unknown text reads as lastModified (and stays stored as it is).
ChatSortOption stored(const AppSettings& settings);

} // namespace ChatSort
