#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Managers/AIContextData.h"

// Which of the user's accounts and categories a movement sentence means.
namespace FastActionParser {

struct AccountMatch {
    QString accountName;
    // The words of `input` that named the account, which leave the title.
    std::optional<QString> phrase;
};

// By name, then cash, credit and debit words; the cash account when none is named.
AccountMatch matchMovementAccount(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName);
// The account after "a", "hacia" or "para", other than the origin.
std::optional<QString> matchTransferDestination(const QString& lower, const QList<AIAccountDTO>& accounts,
    const QString& originName);
// By topic words of the title, then a category name inside the title, then the first category
// of the movement's type; nothing without one.
std::optional<QString> matchMovementCategory(const QString& title, const QString& type, const QList<AICategoryDTO>& categories);

} // namespace FastActionParser
