#pragma once

#include <QRegularExpression>
#include <QString>

#include "Models/FinanceAccount.h"

// Account tests the engine's files share, and how a card is named in a sentence.
namespace EngineAccounts {

inline bool isCard(const FinanceAccount* account)
{
    return account && account->type() == AccountType::credit;
}

// Both given and the same account: the same record or the same id.
inline bool sameAccount(const FinanceAccount* a, const FinanceAccount* b)
{
    return a && b && (a == b || a->id == b->id);
}

// A card's name as it follows the word "tarjeta" in a sentence ("tu tarjeta %@"): a name that
// starts with that word is said without it ("Tarjeta Oro" -> "Oro").
inline QString nameAfterCardWord(const QString& name)
{
    static const QRegularExpression leadingWord(QStringLiteral("^\\s*tarjeta(\\s+de\\s+cr[eé]dito)?\\s+(?=\\S)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString said = name;
    said.remove(leadingWord);
    return said;
}

} // namespace EngineAccounts
