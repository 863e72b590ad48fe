#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QString>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Date.h"
#include "Support/TestEnvironment.h"

// Sentences as people type them on the home bar and in the chat, in Spanish and in English,
// and the one movement each means, shared by the tests of the reader and of every road that
// reads a sentence. Read on Wednesday 6 January 2027 at noon in Mexico City, over accounts
// named with the recognisers' own words, listed in this order or reversed; the cash account is
// "Efectivo".
namespace testing_support {

inline Date typedSentencesNow()
{
    return mexicoCity(2027, 1, 6);
}

inline const std::pair<const char*, const char*> typedSentenceAccounts[] = {
    { "Efectivo", "Efectivo" },
    { "Banco Nómina", "Tarjeta de Débito" },
    { "Ahorro", "Tarjeta de Débito" },
    { "Gastos", "Tarjeta de Débito" },
    { "Mis Metas", "Cuenta Digital" },
    { "Fondo Presupuesto", "Tarjeta de Débito" },
};

inline const std::pair<const char*, const char*> typedSentenceCategories[] = {
    { "Alimentos", "Gasto" },
    { "Transporte", "Gasto" },
    { "Servicios", "Gasto" },
    { "Salario", "Ingreso" },
};

struct TypedSentence {
    const char* input;
    bool english;
    // "Gasto", "Ingreso", "Transferencia", or "" when the words cannot tell (nothing is guessed).
    const char* type;
    double amount;
    std::optional<const char*> currency;
    // Empty when the sentence cannot tell it (the person chooses).
    const char* origin;
    std::optional<const char*> destination;
    std::optional<const char*> category;
    const char* day;
    const char* title;
};

inline const TypedSentence typedSentences[] = {
    // Transfers by any verb, person and tense; accounts in any case, without accents, by a word
    // that names one of them.
    { "traspasé 400 de Banco Nómina a Ahorro", false, "Transferencia", 400, {}, "Banco Nómina", "Ahorro", {}, "2027-01-06", "Transferencia" },
    { "moví 80 del banco al efectivo", false, "Transferencia", 80, {}, "Banco Nómina", "Efectivo", {}, "2027-01-06", "Transferencia" },
    { "le pasé 100 a Efectivo desde Banco Nómina", false, "Transferencia", 100, {}, "Banco Nómina", "Efectivo", {}, "2027-01-06", "Transferencia" },
    { "mandé 250 de ahorro para efectivo", false, "Transferencia", 250, {}, "Ahorro", "Efectivo", {}, "2027-01-06", "Transferencia" },
    { "pasé 300 de Gastos a Mis Metas", false, "Transferencia", 300, {}, "Gastos", "Mis Metas", {}, "2027-01-06", "Transferencia" },
    { "transferí 1000 de fondo presupuesto a AHORRO", false, "Transferencia", 1000, {}, "Fondo Presupuesto", "Ahorro", {}, "2027-01-06", "Transferencia" },
    { "deposité 700 de Efectivo a Ahorro", false, "Transferencia", 700, {}, "Efectivo", "Ahorro", {}, "2027-01-06", "Transferencia" },
    // Withdrawals are money moved into cash, from the account named or from none.
    { "saqué 300 del banco", false, "Transferencia", 300, {}, "Banco Nómina", "Efectivo", {}, "2027-01-06", "Transferencia" },
    { "sacamos 200 de Ahorro", false, "Transferencia", 200, {}, "Ahorro", "Efectivo", {}, "2027-01-06", "Transferencia" },
    { "retiré 500 del cajero", false, "Transferencia", 500, {}, "", "Efectivo", {}, "2027-01-06", "Transferencia" },
    // Currencies by name, code, symbol and abbreviation, before and after the figure.
    { "gasté 15 euros en libros", false, "Gasto", 15, "EUR", "Efectivo", {}, {}, "2027-01-06", "Libros" },
    { "pagué 1,250.50 pesos de luz", false, "Gasto", 1250.5, "MXN", "Efectivo", {}, "Servicios", "2027-01-06", "Luz" },
    { "gasté 12.50 eur en comida con Efectivo", false, "Gasto", 12.5, "EUR", "Efectivo", {}, "Alimentos", "2027-01-06", "Comida" },
    { "30 dls comida", false, "Gasto", 30, "USD", "Efectivo", {}, "Alimentos", "2027-01-06", "Comida" },
    { "USD 12.40 uber", false, "Gasto", 12.4, "USD", "Efectivo", {}, "Transporte", "2027-01-06", "Uber" },
    { "pagué 20 dólares canadienses de taxi", false, "Gasto", 20, "CAD", "Efectivo", {}, "Transporte", "2027-01-06", "Taxi" },
    { "gasté 8£ en café con Ahorro", false, "Gasto", 8, "GBP", "Ahorro", {}, "Alimentos", "2027-01-06", "Café" },
    { "compré pan por 45 MXN", false, "Gasto", 45, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06", "Pan" },
    { "€20 en tacos", false, "Gasto", 20, "EUR", "Efectivo", {}, "Alimentos", "2027-01-06", "Tacos" },
    { "gasté 5 dólares en gasolina con BANCO NOMINA", false, "Gasto", 5, "USD", "Banco Nómina", {}, "Transporte", "2027-01-06", "Gasolina" },
    { "pagamos 50 de luz con Gastos", false, "Gasto", 50, {}, "Gastos", {}, "Servicios", "2027-01-06", "Luz" },
    // Days: relative, weekdays, month days and numeric dates, never after today.
    { "ayer pasé 150 de Ahorro a Efectivo", false, "Transferencia", 150, {}, "Ahorro", "Efectivo", {}, "2027-01-05", "Transferencia" },
    { "el lunes moví 200 de Banco Nómina a Ahorro", false, "Transferencia", 200, {}, "Banco Nómina", "Ahorro", {}, "2027-01-04", "Transferencia" },
    { "antier compré tacos por 120 con nomina", false, "Gasto", 120, {}, "Banco Nómina", {}, "Alimentos", "2027-01-04", "Tacos" },
    { "el viernes pasado pagué 90 de uber con Banco Nómina", false, "Gasto", 90, {}, "Banco Nómina", {}, "Transporte", "2027-01-01", "Uber" },
    { "28 de diciembre pagué 600 de internet", false, "Gasto", 600, {}, "Efectivo", {}, "Servicios", "2026-12-28", "Internet" },
    { "el 28 gasté 45 en café", false, "Gasto", 45, {}, "Efectivo", {}, "Alimentos", "2026-12-28", "Café" },
    { "28/12 cobré 2000 de sueldo en Ahorro", false, "Ingreso", 2000, {}, "Ahorro", {}, "Salario", "2026-12-28", "Sueldo" },
    // Income: the title is what it was for.
    { "me depositaron 9,000 de nómina en Ahorro", false, "Ingreso", 9000, {}, "Ahorro", {}, "Salario", "2027-01-06", "Nómina" },
    // A kind no word tells is left to the person; no category is guessed.
    { "25 libros", false, "", 25, {}, "Efectivo", {}, {}, "2027-01-06", "Libros" },
    // English.
    { "transfer 60 from Efectivo to Ahorro", true, "Transferencia", 60, {}, "Efectivo", "Ahorro", {}, "2027-01-06", "Transfer" },
    { "spent 12 usd on uber", true, "Gasto", 12, "USD", "Efectivo", {}, "Transporte", "2027-01-06", "Uber" },
    { "paid 35 for lunch with Banco Nómina yesterday", true, "Gasto", 35, {}, "Banco Nómina", {}, "Alimentos", "2027-01-05", "Lunch" },
    { "got 1500 in Ahorro", true, "Ingreso", 1500, {}, "Ahorro", {}, {}, "2027-01-06", "Income" },
    { "withdrew 400 from Banco Nómina", true, "Transferencia", 400, {}, "Banco Nómina", "Efectivo", {}, "2027-01-06", "Transfer" },
    { "moved 50 from ahorro to efectivo last friday", true, "Transferencia", 50, {}, "Ahorro", "Efectivo", {}, "2027-01-01", "Transfer" },
    { "bought groceries for $80 on monday", true, "Gasto", 80, {}, "Efectivo", {}, "Alimentos", "2027-01-04", "Groceries" },
    { "received 3000 salary into Banco Nómina on december 30", true, "Ingreso", 3000, {}, "Banco Nómina", {}, "Salario", "2026-12-30", "Salary" },
    { "sent 20 eur to Mis Metas from Gastos", true, "Transferencia", 20, "EUR", "Gastos", "Mis Metas", {}, "2027-01-06", "Transfer" },
};

// Checks that `stored` is the movement `c` means, in pesos, its accounts found by name through
// `account`; one typed in another currency keeps the typed amount as its original.
inline void expectStoredAsTyped(const FinanceTransaction& stored, const TypedSentence& c,
    const std::function<const FinanceAccount*(const QString&)>& account)
{
    EXPECT_EQ(stored.type().rawValue().toStdString(), c.type);
    EXPECT_EQ(stored.title.get().toStdString(), c.title);
    EXPECT_EQ(stored.account.get(), account(QString::fromUtf8(c.origin)));
    EXPECT_EQ(stored.destinationAccount.get(), c.destination ? account(QString::fromUtf8(*c.destination)) : nullptr);
    EXPECT_EQ(stored.category.get() ? stored.category->name.get().toStdString() : std::string(), c.category.value_or(""));
    EXPECT_EQ(Calendar::current().dayKey(stored.date).toStdString(), c.day);
    EXPECT_EQ(stored.currencyCode.get(), std::optional(QStringLiteral("MXN")));
    // A transfer never reminds, nor a one-off dated today or earlier: it is done.
    const Calendar calendar = Calendar::current();
    const bool waits = stored.isFixed || stored.installments > 1 || calendar.startOfDay(stored.date) > calendar.startOfDay(Clock::now());
    EXPECT_EQ(stored.hasReminders.get(), QString::fromUtf8(c.type) != QLatin1String("Transferencia") && waits);
    const bool foreign = c.currency && QString::fromUtf8(*c.currency) != QLatin1String("MXN");
    EXPECT_EQ(stored.originalCurrency.get().value_or(QString()).toStdString(), foreign ? *c.currency : "");
    EXPECT_DOUBLE_EQ(foreign ? stored.originalAmount.get().value_or(0) : double(stored.totalAmount), c.amount);
}

} // namespace testing_support
