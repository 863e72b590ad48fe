#pragma once

#include <optional>

#include <QUuid>
#include <QVariant>

// A conversation record travelling as a notification's object: its id when `object`
// holds one, empty otherwise.
std::optional<QUuid> chatSessionIdOf(const QVariant& object);
