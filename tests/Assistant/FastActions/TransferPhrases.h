#pragma once

#include <optional>
#include <utility>

#include <QString>

// Movement sentences and what they mean, shared by the tests of every road that reads them
// (the instant parser, the home bar, the chat). The accounts, in store order, with their type
// texts; the cash account is "Efectivo".
namespace testing_support {

inline const std::pair<const char*, const char*> transferPhraseAccounts[] = {
    { "Efectivo", "Efectivo" },
    { "Banco", "Tarjeta de Débito" },
    { "Banco Nómina", "Tarjeta de Débito" },
    { "Cuenta Ahorro Niños", "Tarjeta de Débito" },
    { "Ahorro Sueldo", "Tarjeta de Débito" },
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
    { "traspaso de 500 de efectivo a banco nomina", QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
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

// Movement sentences over the same accounts, read alike on every road: two accounts joined by
// "de/desde … a/hacia/para …" (or "a … de …") make a transfer whatever the verb, no word of an
// account's name ("Nómina", "Sueldo", "Ahorro") chooses the type, and a currency named with the
// amount travels with it.
struct MovementPhrase {
    const char* input;
    const char* type;
    double amount;
    std::optional<QString> currency;
    QString origin;
    std::optional<QString> destination;
    QString title;
};

inline const MovementPhrase movementPhrases[] = {
    { "pasé 200 desde Efectivo hacia Banco Nómina", "Transferencia", 200, std::nullopt, QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "pasar 200 de Efectivo a Banco Nómina", "Transferencia", 200, std::nullopt, QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "pasamos 250 a Banco Nómina desde Efectivo", "Transferencia", 250, std::nullopt, QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "pasé a Banco Nómina 300 de Efectivo", "Transferencia", 300, std::nullopt, QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "mandé 300 de Banco Nómina a Ahorro Sueldo", "Transferencia", 300, std::nullopt, QStringLiteral("Banco Nómina"), QStringLiteral("Ahorro Sueldo"), QStringLiteral("Transferencia") },
    { "moví 150 desde Ahorro Sueldo para Efectivo", "Transferencia", 150, std::nullopt, QStringLiteral("Ahorro Sueldo"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "envié 80 a Efectivo de Ahorro Sueldo", "Transferencia", 80, std::nullopt, QStringLiteral("Ahorro Sueldo"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    { "aparté 1,000 de Banco Nómina para Ahorro Sueldo", "Transferencia", 1000, std::nullopt, QStringLiteral("Banco Nómina"), QStringLiteral("Ahorro Sueldo"), QStringLiteral("Transferencia") },
    { "deposité 500 de Efectivo a Banco Nómina", "Transferencia", 500, std::nullopt, QStringLiteral("Efectivo"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "mandó 20 usd de Banco a Banco Nómina", "Transferencia", 20, QStringLiteral("USD"), QStringLiteral("Banco"), QStringLiteral("Banco Nómina"), QStringLiteral("Transferencia") },
    { "movimos 40 dólares de Ahorro Sueldo a Efectivo", "Transferencia", 40, QStringLiteral("USD"), QStringLiteral("Ahorro Sueldo"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia") },
    // One account: a word inside its name is no type word.
    { "gasté 120 en comida con Banco Nómina", "Gasto", 120, std::nullopt, QStringLiteral("Banco Nómina"), std::nullopt, QStringLiteral("Comida") },
    { "pagué 300 de luz con Banco Nómina", "Gasto", 300, std::nullopt, QStringLiteral("Banco Nómina"), std::nullopt, QStringLiteral("Luz") },
    { "gasté 15 dólares en café con Ahorro Sueldo", "Gasto", 15, QStringLiteral("USD"), QStringLiteral("Ahorro Sueldo"), std::nullopt, QStringLiteral("Café") },
    { "gasté 20 usd en libros con Efectivo", "Gasto", 20, QStringLiteral("USD"), QStringLiteral("Efectivo"), std::nullopt, QStringLiteral("Libros") },
    { "pagué 10 euros de cena con Banco Nómina", "Gasto", 10, QStringLiteral("EUR"), QStringLiteral("Banco Nómina"), std::nullopt, QStringLiteral("Cena") },
    { "recibí 900 en Ahorro Sueldo", "Ingreso", 900, std::nullopt, QStringLiteral("Ahorro Sueldo"), std::nullopt, QStringLiteral("Ingreso") },
    // A type word outside every name still counts.
    { "me pagaron la nómina 15000 en Banco", "Ingreso", 15000, std::nullopt, QStringLiteral("Banco"), std::nullopt, QStringLiteral("Nómina") },
};

} // namespace testing_support
