#pragma once

#include <optional>
#include <utility>

#include <QString>

// Transfer sentences and what they mean, shared by the tests of every road that reads them
// (the instant parser, the home bar, the chat). The accounts, in store order, with their type
// texts; the cash account is "Efectivo".
namespace testing_support {

inline const std::pair<const char*, const char*> transferPhraseAccounts[] = {
    { "Efectivo", "Efectivo" },
    { "Banco", "Tarjeta de Débito" },
    { "Banco Nómina", "Tarjeta de Débito" },
    { "Cuenta Ahorro Niños", "Tarjeta de Débito" },
};

// Phrases of a transfer read by their linking words, for both orders of the accounts in the
// store's list: the origin after "de"/"desde", the destination after "a"/"hacia"/"para"; the
// names and their linking words leave the title.
struct TransferPhrase {
    const char* input;
    QString origin;
    std::optional<QString> destination;
    QString title;
};

inline const TransferPhrase transferPhrases[] = {
    { "transferí 500 de Banco Nómina a Efectivo", QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "transferí 500 desde Banco Nómina hacia Efectivo", QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "transferí 500 a Efectivo de Banco Nómina", QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "transferí 500 para Efectivo desde Banco Nómina", QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "traspaso de 500 de efectivo a banco nomina", QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Traspaso") },
    // Typed without accents, in any case, with an article.
    { "transferí 500 de mi BANCO NOMINA a la Cuenta Ahorro Niños", QStringLiteral("Banco Nómina"), QStringLiteral("Cuenta Ahorro Niños"), QStringLiteral("Transferencia") },
    // A name inside a longer one is the longer account's.
    { "transferí 500 de Banco a Banco Nómina", QStringLiteral("Banco"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "transferí 500 de Banco Nómina a Banco", QStringLiteral("Banco Nómina"), QStringLiteral("Banco"), QStringLiteral("Transferencia") },
    // Without a linking word the named account is the origin; the title keeps the other words.
    { "transferí 500 Banco Nómina al efectivo renta", QStringLiteral("Banco Nómina"), QStringLiteral("Efectivo"), QStringLiteral("Renta") },
    // No origin named: the cash account, never the destination itself.
    { "transferí 500 a Banco Nómina", QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "transferí 500 a Efectivo", QStringLiteral("Efectivo"), std::nullopt, QStringLiteral("Transferencia") },
};

} // namespace testing_support
