#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Language/DayWords.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Date.h"
#include "Platform/Text.h"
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

// A cashback account stands before the cash account: it is never taken as cash.
inline const std::pair<const char*, const char*> typedSentenceAccounts[] = {
    { "Puntos", "Cashback / Recompensas" },
    { "Efectivo", "Efectivo" },
    { "Banco Nómina", "Tarjeta de Débito" },
    { "Ahorro", "Tarjeta de Débito" },
    { "Gastos", "Tarjeta de Débito" },
    { "Mis Metas", "Cuenta Digital" },
    { "Fondo Presupuesto", "Tarjeta de Débito" },
    { "Tarjeta Azul", "Tarjeta de Crédito" },
    { "Tarjeta Oro", "Tarjeta de Crédito" },
};

inline const std::pair<const char*, const char*> typedSentenceCategories[] = {
    { "Alimentos", "Gasto" },
    { "Transporte", "Gasto" },
    { "Servicios", "Gasto" },
    { "Salario", "Ingreso" },
};

// The categories above as the assistant's context lists them.
inline QList<AICategoryDTO> typedSentenceCategoryDTOs()
{
    QList<AICategoryDTO> out;
    for (const auto& [name, type] : typedSentenceCategories)
        out.append({ QString::fromUtf8(name), QString::fromUtf8(type) });
    return out;
}

struct TypedSentence {
    const char* input;
    bool english;
    // "Gasto", "Ingreso", "Transferencia", or "" when the words cannot tell (nothing is guessed).
    const char* type;
    double amount;
    std::optional<const char*> currency;
    // The account the sentence names, as resolved against the person's; empty when the sentence
    // cannot tell it (the person chooses).
    const char* origin;
    std::optional<const char*> destination;
    std::optional<const char*> category;
    const char* day;
    const char* title;
    // The stored frequency of a recurring movement; empty for a one-off.
    const char* frequency = "";
    qint64 installments = 1;
    // The reader asks before anything is stored (the home bar's editor opens with what it read);
    // always so when the kind cannot be told.
    bool asks = false;
};

inline bool asksFirst(const TypedSentence& c)
{
    return c.asks || !*c.type;
}

// The row asks only what the movement editor asks itself, so the home bar opens the editor: the
// kind (no figure left in the title, no account to choose), or which day of the span of days the
// sentence names. Any other question is shown as the chat asks it.
inline bool editorAsks(const TypedSentence& c)
{
    if (!asksFirst(c) || QString::fromUtf8(c.title).contains(QRegularExpression(QStringLiteral("[0-9]"))) || !*c.origin)
        return false;
    if (!*c.type)
        return true;
    const std::optional<DayWords::Found> day
        = DayWords::find(Text::foldingCaseAndDiacritics(QString::fromUtf8(c.input)), typedSentencesNow(), Calendar::current());
    return day && day->period;
}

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
    // Figures as people write them: one mark before exactly three digits groups thousands, one
    // before one or two digits is the decimal mark; numbers in words.
    { "pagué 2.500 de renta", false, "Gasto", 2500, {}, "Efectivo", {}, {}, "2027-01-06", "Renta" },
    { "gasté 12,50 en café", false, "Gasto", 12.5, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Café" },
    { "gasté 1.234,50 en súper", false, "Gasto", 1234.5, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Súper" },
    { "pagué 1 250 de renta", false, "Gasto", 1250, {}, "Efectivo", {}, {}, "2027-01-06", "Renta" },
    { "compré una silla por $ 12.345", false, "Gasto", 12345, {}, "Efectivo", {}, {}, "2027-01-06", "Silla" },
    { "gasté mil doscientos en el súper", false, "Gasto", 1200, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Súper" },
    { "pagué quinientos cincuenta de luz con Gastos", false, "Gasto", 550, {}, "Gastos", {}, "Servicios", "2027-01-06", "Luz" },
    { "paid two hundred for dinner", true, "Gasto", 200, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Dinner" },
    // A count of a frequency or of a plan is no amount.
    { "pago de gym cada 2 semanas 200", false, "Gasto", 200, {}, "Efectivo", {}, {}, "2027-01-06", "Gym", "Cada 2 semanas" },
    { "gasto diario de 50 en café", false, "Gasto", 50, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Café", "Diario" },
    { "pago quincenal de 300 de internet", false, "Gasto", 300, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Internet",
        "Quincena (Días 15 y último)" },
    { "pago cuatrimestral de 900 de seguro", false, "Gasto", 900, {}, "Efectivo", {}, {}, "2027-01-06", "Seguro", "Cuatrimestral" },
    { "pago de agua cada 3 meses 450", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Agua", "Trimestral" },
    { "compré una tele de 6,000 a 6 meses con Banco Nómina", false, "Gasto", 6000, {}, "Banco Nómina", {}, {}, "2027-01-06", "Tele", "", 6 },
    // The first of a month as people write it; a span of days is left to the person, from its
    // first day.
    { "el 1° de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Agua" },
    { "1° de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Agua" },
    { "el 1º de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Agua" },
    { "el 1ro de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Agua" },
    { "el primero de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Agua" },
    { "paid 80 for water on december 1st", true, "Gasto", 80, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Water" },
    { "la semana pasada gasté 300 en gasolina", false, "Gasto", 300, {}, "Efectivo", {}, "Transporte", "2026-12-28", "Gasolina", "", 1, true },
    { "el mes pasado pagué 200 de luz", false, "Gasto", 200, {}, "Efectivo", {}, "Servicios", "2026-12-01", "Luz", "", 1, true },
    // Deposits: cash put into the account named; money someone else put in is an income.
    { "deposité 1000 en Ahorro", false, "Transferencia", 1000, {}, "Efectivo", "Ahorro", {}, "2027-01-06", "Transferencia" },
    { "depositamos 300 a Banco Nómina", false, "Transferencia", 300, {}, "Efectivo", "Banco Nómina", {}, "2027-01-06", "Transferencia" },
    { "regresé 200 de Banco Nómina a Efectivo", false, "Transferencia", 200, {}, "Banco Nómina", "Efectivo", {}, "2027-01-06", "Transferencia" },
    // "gas" is the household's; fuel is named as such.
    { "pagué 380 de gas", false, "Gasto", 380, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Gas" },
    { "gasté 500 en diésel", false, "Gasto", 500, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Diésel" },
    // A word that names two accounts is asked; nothing falls back to cash.
    { "pagué 90 de uber con la tarjeta", false, "Gasto", 90, {}, "", {}, "Transporte", "2027-01-06", "Uber", "", 1, true },
    { "paid 40 for lunch with tarjeta", true, "Gasto", 40, {}, "", {}, "Alimentos", "2027-01-06", "Lunch", "", 1, true },
    // A figure with no role is asked, never left in the title.
    { "gasté 200 en comida y 50 en propina", false, "Gasto", 200, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Comida y 50 en propina", "",
        1, true },
    { "compré 2 tacos por 80", false, "Gasto", 80, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "2 tacos", "", 1, true },
    // A kind no word tells is asked, in the currency typed.
    { "libros 15 euros", false, "", 15, "EUR", "Efectivo", {}, {}, "2027-01-06", "Libros" },
    // A second amount, as people add one to a sentence: with "y", "más", "+", "plus", a comma, its
    // own currency or "$", in words; the first is read and the sentence asked about, never stored
    // with the second in its title.
    { "450 de súper y 80 de estacionamiento", false, "Gasto", 450, {}, "Efectivo", {}, "Alimentos", "2027-01-06",
        "Súper y 80 de estacionamiento", "", 1, true },
    { "pagué 120 de taxi + 30 de propina", false, "Gasto", 120, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Taxi + 30 de propina", "",
        1, true },
    { "gasté 300 en el súper más 40 de propina", false, "Gasto", 300, {}, "Efectivo", {}, "Alimentos", "2027-01-06",
        "Súper más 40 de propina", "", 1, true },
    { "gasté $200 en comida y $50 en propina", false, "Gasto", 200, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Comida y $50 en propina",
        "", 1, true },
    { "gasté 200 pesos en comida y 50 pesos de propina", false, "Gasto", 200, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06",
        "Comida y 50 pesos de propina", "", 1, true },
    { "gasté 1,200 en súper y 300 en farmacia", false, "Gasto", 1200, {}, "Efectivo", {}, "Alimentos", "2027-01-06",
        "Súper y 300 en farmacia", "", 1, true },
    { "gasté 100 en tacos, 50 en refrescos", false, "Gasto", 100, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Tacos, 50 en refrescos",
        "", 1, true },
    { "gasté 200 en comida y cincuenta de propina", false, "Gasto", 200, {}, "Efectivo", {}, "Alimentos", "2027-01-06",
        "Comida y cincuenta de propina", "", 1, true },
    { "ayer pagué 80 de uber y 15 de propina con Banco Nómina", false, "Gasto", 80, {}, "Banco Nómina", {}, "Transporte", "2027-01-05",
        "Uber y 15 de propina", "", 1, true },
    { "spent 200 on food and 50 on tips", true, "Gasto", 200, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Food and 50 on tips", "", 1,
        true },
    { "spent $45 on lunch plus $10 tip", true, "Gasto", 45, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Lunch plus $10 tip", "", 1,
        true },
    { "paid 60 for a taxi and 25 for snacks", true, "Gasto", 60, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Taxi and 25 for snacks",
        "", 1, true },
    { "spent 30 on coffee, 20 on bagels", true, "Gasto", 30, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Coffee, 20 on bagels", "", 1,
        true },
    { "spent 40 on lunch and fifteen on coffee", true, "Gasto", 40, {}, "Efectivo", {}, "Alimentos", "2027-01-06",
        "Lunch and fifteen on coffee", "", 1, true },
    { "bought groceries for 80 and 12 for parking yesterday", true, "Gasto", 80, {}, "Efectivo", {}, "Alimentos", "2027-01-05",
        "Groceries and 12 for parking", "", 1, true },
    // With no verb either, the kind is not the one thing left to ask: no editor opens.
    { "300 de colegiatura y 200 de inscripción", false, "", 300, {}, "Efectivo", {}, {}, "2027-01-06", "Colegiatura y 200 de inscripción",
        "", 1, true },
    // A day of the month by its ordinal, after any day, with or without its month; a suffix that
    // is no ordinal of its figure makes no day, and the figure left is asked about.
    { "el 2do pagué 600 de internet", false, "Gasto", 600, {}, "Efectivo", {}, "Servicios", "2027-01-02", "Internet" },
    { "el 3er gasté 120 en tacos", false, "Gasto", 120, {}, "Efectivo", {}, "Alimentos", "2027-01-03", "Tacos" },
    { "el 4to gasté 250 en gasolina", false, "Gasto", 250, {}, "Efectivo", {}, "Transporte", "2027-01-04", "Gasolina" },
    { "el 8vo pagué 90 de uber", false, "Gasto", 90, {}, "Efectivo", {}, "Transporte", "2026-12-08", "Uber" },
    { "el 10mo gasté 300 en el súper", false, "Gasto", 300, {}, "Efectivo", {}, "Alimentos", "2026-12-10", "Súper" },
    { "el 9no cobré 2000 de sueldo en Ahorro", false, "Ingreso", 2000, {}, "Ahorro", {}, "Salario", "2026-12-09", "Sueldo" },
    { "el 5° pagué 50 de luz con Gastos", false, "Gasto", 50, {}, "Gastos", {}, "Servicios", "2027-01-05", "Luz" },
    { "el 3ro de diciembre pagué 380 de gas", false, "Gasto", 380, {}, "Efectivo", {}, "Servicios", "2026-12-03", "Gas" },
    { "2do de enero compré pan por 45", false, "Gasto", 45, {}, "Efectivo", {}, "Alimentos", "2027-01-02", "Pan" },
    { "el 7mo de diciembre gasté 45 en café", false, "Gasto", 45, {}, "Efectivo", {}, "Alimentos", "2026-12-07", "Café" },
    { "el 20vo de diciembre pagué 200 de luz", false, "Gasto", 200, {}, "Efectivo", {}, "Servicios", "2026-12-20", "Luz" },
    { "el 2.º de diciembre pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-02", "Agua" },
    { "pagué 600 de internet el 6to", false, "Gasto", 600, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Internet" },
    { "paid 35 for lunch on the 2nd", true, "Gasto", 35, {}, "Efectivo", {}, "Alimentos", "2027-01-02", "Lunch" },
    { "spent 12 on uber the 22nd", true, "Gasto", 12, {}, "Efectivo", {}, "Transporte", "2026-12-22", "Uber" },
    { "bought groceries for $80 on the 21st of december", true, "Gasto", 80, {}, "Efectivo", {}, "Alimentos", "2026-12-21", "Groceries" },
    { "paid 80 for water on december 3rd", true, "Gasto", 80, {}, "Efectivo", {}, "Servicios", "2026-12-03", "Water" },
    { "pagué 400 del 3er abono de la tele", false, "Gasto", 400, {}, "Efectivo", {}, {}, "2027-01-06", "3er abono de la tele", "", 1, true },
    { "el 2st pagué 600 de internet", false, "Gasto", 600, {}, "Efectivo", {}, "Servicios", "2027-01-06", "2st de internet", "", 1, true },
    // "el primero" alone is this month's first.
    { "el primero pagué 600 de internet", false, "Gasto", 600, {}, "Efectivo", {}, "Servicios", "2027-01-01", "Internet" },
    { "el día primero pagué 380 de gas", false, "Gasto", 380, {}, "Efectivo", {}, "Servicios", "2027-01-01", "Gas" },
    { "paid 50 for dinner on the first", true, "Gasto", 50, {}, "Efectivo", {}, "Alimentos", "2027-01-01", "Dinner" },
    // Days, weeks and months ago, counted in figures or in words; "unos días" names a span.
    { "hace 2 días pagué 180 de estacionamiento", false, "Gasto", 180, {}, "Efectivo", {}, "Transporte", "2027-01-04", "Estacionamiento" },
    { "hace dos días gasté 120 en tacos", false, "Gasto", 120, {}, "Efectivo", {}, "Alimentos", "2027-01-04", "Tacos" },
    { "hace un día gasté 45 en café", false, "Gasto", 45, {}, "Efectivo", {}, "Alimentos", "2027-01-05", "Café" },
    { "hace una semana pagué 450 de agua", false, "Gasto", 450, {}, "Efectivo", {}, "Servicios", "2026-12-30", "Agua" },
    { "gasté 500 en diésel hace 3 semanas", false, "Gasto", 500, {}, "Efectivo", {}, "Transporte", "2026-12-16", "Diésel" },
    { "hace un mes pagué 200 de luz con Gastos", false, "Gasto", 200, {}, "Gastos", {}, "Servicios", "2026-12-06", "Luz" },
    { "hace 3 meses compré una tele de 6,000 a 6 meses con Banco Nómina", false, "Gasto", 6000, {}, "Banco Nómina", {}, {}, "2026-10-06", "Tele", "",
        6 },
    { "hace unos días gasté 300 en gasolina", false, "Gasto", 300, {}, "Efectivo", {}, "Transporte", "2026-12-31", "Gasolina", "", 1, true },
    { "spent 12 on uber 2 days ago", true, "Gasto", 12, {}, "Efectivo", {}, "Transporte", "2027-01-04", "Uber" },
    { "paid 35 for lunch three days ago", true, "Gasto", 35, {}, "Efectivo", {}, "Alimentos", "2027-01-03", "Lunch" },
    { "a week ago paid 80 for water", true, "Gasto", 80, {}, "Efectivo", {}, "Servicios", "2026-12-30", "Water" },
    { "spent 20 on dinner 2 weeks ago", true, "Gasto", 20, {}, "Efectivo", {}, "Alimentos", "2026-12-23", "Dinner" },
    { "a few days ago spent 40 on lunch", true, "Gasto", 40, {}, "Efectivo", {}, "Alimentos", "2026-12-31", "Lunch", "", 1, true },
    // A "quincena" that names a span of days is no frequency: it is asked, from its first day;
    // one the words make a frequency stays one.
    { "la quincena pasada gasté 520 en despensa", false, "Gasto", 520, {}, "Efectivo", {}, "Alimentos", "2026-12-16", "Despensa", "", 1, true },
    { "esta quincena pagué 300 de gasolina", false, "Gasto", 300, {}, "Efectivo", {}, "Transporte", "2027-01-01", "Gasolina", "", 1, true },
    { "pagué 200 de luz la quincena anterior", false, "Gasto", 200, {}, "Efectivo", {}, "Servicios", "2026-12-16", "Luz", "", 1, true },
    { "spent 300 on groceries last fortnight", true, "Gasto", 300, {}, "Efectivo", {}, "Alimentos", "2026-12-21", "Groceries", "", 1, true },
    { "esta semana gasté 150 en uber", false, "Gasto", 150, {}, "Efectivo", {}, "Transporte", "2027-01-04", "Uber", "", 1, true },
    { "cobré mi quincena 5000 en Ahorro", false, "Ingreso", 5000, {}, "Ahorro", {}, "Salario", "2027-01-06", "Quincena" },
    { "pago cada quincena de 300 de internet", false, "Gasto", 300, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Internet",
        "Quincena (Días 15 y último)" },
    { "pago cada 15 días de 300 de internet", false, "Gasto", 300, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Internet", "custom_15_day" },
    { "pago de 250 de gym por quincena", false, "Gasto", 250, {}, "Efectivo", {}, {}, "2027-01-06", "Gym", "Quincena (Días 15 y último)" },
    { "cobré 5000 de sueldo quincenalmente en Ahorro", false, "Ingreso", 5000, {}, "Ahorro", {}, "Salario", "2027-01-06", "Sueldo",
        "Quincena (Días 15 y último)" },
    // Thousands written with "k" (glued or apart, any case), "mil" glued, millions in words.
    { "2k en cena", false, "Gasto", 2000, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Cena" },
    { "gasté 1.5k en el súper", false, "Gasto", 1500, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Súper" },
    { "pagué 1,5k de luz con Gastos", false, "Gasto", 1500, {}, "Gastos", {}, "Servicios", "2027-01-06", "Luz" },
    { "pagué 3 k de renta", false, "Gasto", 3000, {}, "Efectivo", {}, {}, "2027-01-06", "Renta" },
    { "cobré 10K de sueldo en Ahorro", false, "Ingreso", 10000, {}, "Ahorro", {}, "Salario", "2027-01-06", "Sueldo" },
    { "gasté 3mil en despensa", false, "Gasto", 3000, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Despensa" },
    { "compré un coche por 1,2 millones", false, "Gasto", 1200000, {}, "Efectivo", {}, {}, "2027-01-06", "Coche" },
    { "spent 2k on dinner", true, "Gasto", 2000, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Dinner" },
    { "paid 1.5K for rent with Banco Nómina", true, "Gasto", 1500, {}, "Banco Nómina", {}, {}, "2027-01-06", "Rent" },
    { "received 12k salary into Ahorro", true, "Ingreso", 12000, {}, "Ahorro", {}, "Salario", "2027-01-06", "Salary" },
    // The words people use for the peso: "varos" (or "baros") and "pesos" are the peso, "lucas"
    // thousands of them; none is left in the title.
    { "me gasté 300 varos en tacos", false, "Gasto", 300, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06", "Tacos" },
    { "pagué 150 baros de uber", false, "Gasto", 150, "MXN", "Efectivo", {}, "Transporte", "2027-01-06", "Uber" },
    { "gasté 80 pesos en café con Ahorro", false, "Gasto", 80, "MXN", "Ahorro", {}, "Alimentos", "2027-01-06", "Café" },
    { "gasté 2 lucas en el súper", false, "Gasto", 2000, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06", "Súper" },
    { "me cobraron 1.5 lucas de luz", false, "Gasto", 1500, "MXN", "Efectivo", {}, "Servicios", "2027-01-06", "Luz" },
    { "pagué una luca de internet", false, "Gasto", 1000, "MXN", "Efectivo", {}, "Servicios", "2027-01-06", "Internet" },
    { "spent 200 pesos on tacos", true, "Gasto", 200, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06", "Tacos" },
    { "gasté 50 pesitos en pan", false, "Gasto", 50, "MXN", "Efectivo", {}, "Alimentos", "2027-01-06", "Pan" },
    { "spent 20 bucks on lunch", true, "Gasto", 20, "USD", "Efectivo", {}, "Alimentos", "2027-01-06", "Lunch" },
    // "gas" is fuel in an English sentence and the household's in a Spanish one, whatever the
    // app's language; with no word of either, the app's language tells. Fuel by its other names.
    { "spent 90 on gas", true, "Gasto", 90, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Gas" },
    { "spent 90 on gas", false, "Gasto", 90, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Gas" },
    { "pagué 380 de gas", true, "Gasto", 380, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Gas" },
    { "gas 40", true, "Gasto", 40, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Gas" },
    { "gas 380", false, "Gasto", 380, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Gas" },
    { "paid 600 at the gas station", true, "Gasto", 600, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Gas station" },
    { "bought gasoline for 450 with Banco Nómina", true, "Gasto", 450, {}, "Banco Nómina", {}, "Transporte", "2027-01-06", "Gasoline" },
    { "paid 55 for petrol", true, "Gasto", 55, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Petrol" },
    { "paid 60 for the gas bill", true, "Gasto", 60, {}, "Efectivo", {}, "Servicios", "2027-01-06", "Gas bill" },
    { "pagué 650 en la gasolinera", false, "Gasto", 650, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Gasolinera" },
    // Letters glued to a figure that are no currency, multiplier or ordinal are asked about.
    { "gasté 20x en cena", false, "Gasto", 20, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Cena", "", 1, true },
    { "pagué 3m de renta", false, "Gasto", 3, {}, "Efectivo", {}, {}, "2027-01-06", "Renta", "", 1, true },
    { "paid 50x for lunch", true, "Gasto", 50, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "Lunch", "", 1, true },
    { "compré 2kg de tortillas por 60", false, "Gasto", 60, {}, "Efectivo", {}, "Alimentos", "2027-01-06", "2kg de tortillas", "", 1, true },
    // A kind of account four debit accounts or two cards fit is asked whatever word comes before
    // it, and its words leave the title; never cash, never an account of another kind.
    { "pagué 95 de papelería con tarjeta de débito", false, "Gasto", 95, {}, "", {}, {}, "2027-01-06", "Papelería", "", 1, true },
    { "pagué 120 de farmacia de la tarjeta", false, "Gasto", 120, {}, "", {}, {}, "2027-01-06", "Farmacia", "", 1, true },
    { "compré zapatos por 800 del débito", false, "Gasto", 800, {}, "", {}, {}, "2027-01-06", "Zapatos", "", 1, true },
    { "gasté 60 en tacos desde la de débito", false, "Gasto", 60, {}, "", {}, "Alimentos", "2027-01-06", "Tacos", "", 1, true },
    { "pagué 250 de gasolina en tarjeta de crédito", false, "Gasto", 250, {}, "", {}, "Transporte", "2027-01-06", "Gasolina", "", 1, true },
    { "taxi 70 tarjeta de débito", false, "Gasto", 70, {}, "", {}, "Transporte", "2027-01-06", "Taxi", "", 1, true },
    { "pasé 300 de la tarjeta a Ahorro", false, "Transferencia", 300, {}, "", "Ahorro", {}, "2027-01-06", "Transferencia", "", 1, true },
    { "transferí 1000 desde mi tarjeta de crédito a Gastos", false, "Transferencia", 1000, {}, "", "Gastos", {}, "2027-01-06", "Transferencia",
        "", 1, true },
    { "saqué 200 de la tdc", false, "Transferencia", 200, {}, "", "Efectivo", {}, "2027-01-06", "Transferencia", "", 1, true },
    { "paid 45 for lunch from my debit card", true, "Gasto", 45, {}, "", {}, "Alimentos", "2027-01-06", "Lunch", "", 1, true },
    { "spent 30 on coffee with credit card", true, "Gasto", 30, {}, "", {}, "Alimentos", "2027-01-06", "Coffee", "", 1, true },
    { "bought shoes for 900 with the card", true, "Gasto", 900, {}, "", {}, {}, "2027-01-06", "Shoes", "", 1, true },
    { "withdrew 400 from the bank", true, "Transferencia", 400, {}, "", "Efectivo", {}, "2027-01-06", "Transfer", "", 1, true },
    // A kind one account fits is that account; a card bought as a thing names none.
    { "pagué 150 de uber con la cuenta digital", false, "Gasto", 150, {}, "Mis Metas", {}, "Transporte", "2027-01-06", "Uber" },
    { "paid 40 for dinner from my digital account", true, "Gasto", 40, {}, "Mis Metas", {}, "Alimentos", "2027-01-06", "Dinner" },
    { "compré una tarjeta de regalo por 500", false, "Gasto", 500, {}, "Efectivo", {}, {}, "2027-01-06", "Tarjeta de regalo" },
    { "gasté 100 en mi tarjeta de transporte", false, "Gasto", 100, {}, "Efectivo", {}, "Transporte", "2027-01-06", "Tarjeta de transporte" },
    { "retiré 500 del cajero con la tarjeta de débito", false, "Transferencia", 500, {}, "", "Efectivo", {}, "2027-01-06", "Transferencia", "",
        1, true },
    // Money someone paid in lands in a debit or digital account: five here, so it is asked;
    // never cash unless the words say so, and never "el ingreso de Ingreso".
    { "me depositaron 2.000", false, "Ingreso", 2000, {}, "", {}, {}, "2027-01-06", "Ingreso", "", 1, true },
    { "me transfirieron 1,500 de la renta", false, "Ingreso", 1500, {}, "", {}, {}, "2027-01-06", "Renta", "", 1, true },
    { "ayer me hicieron un depósito de 800", false, "Ingreso", 800, {}, "", {}, {}, "2027-01-05", "Ingreso", "", 1, true },
    { "recibí una transferencia de 650", false, "Ingreso", 650, {}, "", {}, {}, "2027-01-06", "Ingreso", "", 1, true },
    { "someone deposited 500", true, "Ingreso", 500, {}, "", {}, {}, "2027-01-06", "Income", "", 1, true },
    { "got a deposit of 1200", true, "Ingreso", 1200, {}, "", {}, {}, "2027-01-06", "Income", "", 1, true },
    { "me depositaron 3000 en Banco Nómina", false, "Ingreso", 3000, {}, "Banco Nómina", {}, {}, "2027-01-06", "Ingreso" },
    { "me depositaron 500 en efectivo", false, "Ingreso", 500, {}, "Efectivo", {}, {}, "2027-01-06", "Ingreso" },
    { "got paid 2000", true, "Ingreso", 2000, {}, "Efectivo", {}, {}, "2027-01-06", "Income" },
    { "libros 15 euros", false, "", 15, "EUR", "Efectivo", {}, {}, "2027-01-06", "Libros" },    // A verb of saving is never a title: without an objective, money put into an account is moved
    // there from cash.
    { "metí 500 al banco", false, "Transferencia", 500, {}, "Efectivo", "Banco Nómina", {}, "2027-01-06", "Transferencia" },
    { "aparté 250 para Ahorro", false, "Transferencia", 250, {}, "Efectivo", "Ahorro", {}, "2027-01-06", "Transferencia" },
    { "put 300 into Ahorro", true, "Transferencia", 300, {}, "Efectivo", "Ahorro", {}, "2027-01-06", "Transfer" },
};

// Day words as people write them (folded), and the day each names, as a day something happened
// on (the latest such day not after today) and as a day something is due (the earliest not
// before today), read on `typedSentencesNow()`; `words` is the phrase found, the same both ways.
struct TypedDay {
    const char* text;
    std::optional<const char*> past;
    std::optional<const char*> due;
    const char* words;
};

inline const TypedDay typedDays[] = {
    { "hoy", "2027-01-06", "2027-01-06", "hoy" },
    { "today", "2027-01-06", "2027-01-06", "today" },
    { "anteayer", "2027-01-04", "2027-01-04", "anteayer" },
    { "the day before yesterday", "2027-01-04", "2027-01-04", "the day before yesterday" },
    { "el miercoles", "2027-01-06", "2027-01-06", "el miercoles" },
    { "el miercoles pasado", "2026-12-30", "2026-12-30", "el miercoles pasado" },
    { "el sabado", "2027-01-02", "2027-01-09", "el sabado" },
    { "on sunday", "2027-01-03", "2027-01-10", "on sunday" },
    { "last wednesday", "2026-12-30", "2026-12-30", "last wednesday" },
    { "el 6", "2027-01-06", "2027-01-06", "el 6" },
    { "el 7", "2026-12-07", "2027-01-07", "el 7" },
    { "el dia 31", "2026-12-31", "2027-01-31", "el dia 31" },
    { "on the 2nd", "2027-01-02", "2027-02-02", "on the 2nd" },
    { "the 3rd", "2027-01-03", "2027-02-03", "the 3rd" },
    { "bought the 2 pizzas for 30", {}, {}, "" },
    { "el 28 pesos", {}, {}, "" },
    { "el 20 dls", {}, {}, "" },
    { "el 15 yenes", {}, {}, "" },
    { "el 12 usd", {}, {}, "" },
    { "pague el 40 libras y el 5", "2027-01-05", "2027-02-05", "el 5" },
    { "7 de enero", "2026-01-07", "2027-01-07", "7 de enero" },
    { "5 ene", "2027-01-05", "2028-01-05", "5 ene" },
    { "31 de diciembre de 2025", "2025-12-31", "2025-12-31", "31 de diciembre de 2025" },
    { "15 de enero de 2027", "2027-01-15", "2027-01-15", "15 de enero de 2027" },
    { "jan 3", "2027-01-03", "2028-01-03", "jan 3" },
    { "january 15, 2027", "2027-01-15", "2027-01-15", "january 15, 2027" },
    { "december 24th", "2026-12-24", "2027-12-24", "december 24th" },
    { "el 1° de diciembre", "2026-12-01", "2027-12-01", "el 1° de diciembre" },
    { "el 1ro de diciembre", "2026-12-01", "2027-12-01", "el 1ro de diciembre" },
    { "el primero de diciembre", "2026-12-01", "2027-12-01", "el primero de diciembre" },
    { "december 1st", "2026-12-01", "2027-12-01", "december 1st" },
    { "3/1", "2027-01-03", "2028-01-03", "3/1" },
    { "12/25", "2026-12-25", "2027-12-25", "12/25" },
    { "29/2", "2024-02-29", "2028-02-29", "29/2" },
    { "15/06/2026", "2026-06-15", "2026-06-15", "15/06/2026" },
    { "15/01/2027", "2027-01-15", "2027-01-15", "15/01/2027" },
    { "01/15/2027", "2027-01-15", "2027-01-15", "01/15/2027" },
    { "31/2", {}, {}, "" },
    { "gaste 200 en la playera", {}, {}, "" },
    { "1,250.50", {}, {}, "" },
    // Only a due day is named by these.
    { "manana", {}, "2027-01-07", "manana" },
    { "tomorrow", {}, "2027-01-07", "tomorrow" },
    { "pasado manana", {}, "2027-01-08", "pasado manana" },
    { "el lunes en la manana", "2027-01-04", "2027-01-11", "el lunes" },
    { "fin de mes", {}, "2027-01-31", "fin de mes" },
    { "a fin del mes", {}, "2027-01-31", "a fin del mes" },
    { "by the end of the month", {}, "2027-01-31", "by the end of the month" },
    { "para fin de ano", {}, "2027-12-31", "para fin de ano" },
    { "end of the year", {}, "2027-12-31", "end of the year" },
    // Ordinals after any day, with and without their month; a suffix that is not the figure's
    // ordinal makes no day.
    { "el 2do", "2027-01-02", "2027-02-02", "el 2do" },
    { "el 3er", "2027-01-03", "2027-02-03", "el 3er" },
    { "el 3ro", "2027-01-03", "2027-02-03", "el 3ro" },
    { "el 4to", "2027-01-04", "2027-02-04", "el 4to" },
    { "el 5to", "2027-01-05", "2027-02-05", "el 5to" },
    { "el 6to", "2027-01-06", "2027-01-06", "el 6to" },
    { "el 7mo", "2026-12-07", "2027-01-07", "el 7mo" },
    { "el 8vo", "2026-12-08", "2027-01-08", "el 8vo" },
    { "el 9no", "2026-12-09", "2027-01-09", "el 9no" },
    { "el 10mo", "2026-12-10", "2027-01-10", "el 10mo" },
    { "el 11vo", "2026-12-11", "2027-01-11", "el 11vo" },
    { "el 12mo", "2026-12-12", "2027-01-12", "el 12mo" },
    { "el dia 15vo", "2026-12-15", "2027-01-15", "el dia 15vo" },
    { "el 20vo", "2026-12-20", "2027-01-20", "el 20vo" },
    { "el 21ro", "2026-12-21", "2027-01-21", "el 21ro" },
    { "el 22do", "2026-12-22", "2027-01-22", "el 22do" },
    { "el 23er", "2026-12-23", "2027-01-23", "el 23er" },
    { "el 30vo", "2026-12-30", "2027-01-30", "el 30vo" },
    { "el 31ro", "2026-12-31", "2027-01-31", "el 31ro" },
    { "el 5°", "2027-01-05", "2027-02-05", "el 5°" },
    { "el 12º", "2026-12-12", "2027-01-12", "el 12º" },
    { "el 2.°", "2027-01-02", "2027-02-02", "el 2.°" },
    { "2do de enero", "2027-01-02", "2028-01-02", "2do de enero" },
    { "el 8vo de diciembre", "2026-12-08", "2027-12-08", "el 8vo de diciembre" },
    { "15vo de marzo", "2026-03-15", "2027-03-15", "15vo de marzo" },
    { "el 3er de enero de 2027", "2027-01-03", "2027-01-03", "el 3er de enero de 2027" },
    { "4to de dic", "2026-12-04", "2027-12-04", "4to de dic" },
    { "el 2.º de febrero", "2026-02-02", "2027-02-02", "el 2.º de febrero" },
    { "diciembre 2do", "2026-12-02", "2027-12-02", "diciembre 2do" },
    { "on the 4th", "2027-01-04", "2027-02-04", "on the 4th" },
    { "on the 21st", "2026-12-21", "2027-01-21", "on the 21st" },
    { "the 22nd", "2026-12-22", "2027-01-22", "the 22nd" },
    { "the 3rd of december", "2026-12-03", "2027-12-03", "the 3rd of december" },
    { "january 2nd", "2027-01-02", "2028-01-02", "january 2nd" },
    { "march 23rd, 2027", "2027-03-23", "2027-03-23", "march 23rd, 2027" },
    { "el 1ero de enero", "2027-01-01", "2028-01-01", "el 1ero de enero" },
    { "el 3ero", "2027-01-03", "2027-02-03", "el 3ero" },
    { "el 12usd", {}, {}, "" },
    { "el 2st", {}, {}, "" },
    { "el 4do", {}, {}, "" },
    { "el 3vo", {}, {}, "" },
    { "the 3th", {}, {}, "" },
    { "el 1nd de diciembre", {}, "2027-12-31", "diciembre" },
    { "december 2rd", {}, "2027-12-31", "december" },
    { "el 2do pago de la tele", {}, {}, "" },
    { "paid the 3rd instalment", {}, {}, "" },
    // The first alone is this month's (due: the next one).
    { "el primero", "2027-01-01", "2027-02-01", "el primero" },
    { "el dia primero", "2027-01-01", "2027-02-01", "el dia primero" },
    { "on the first", "2027-01-01", "2027-02-01", "on the first" },
    // Days before today by a count of days, weeks, months or years, in figures or in words.
    { "hace 2 dias", "2027-01-04", "2027-01-04", "hace 2 dias" },
    { "hace dos dias", "2027-01-04", "2027-01-04", "hace dos dias" },
    { "hace un dia", "2027-01-05", "2027-01-05", "hace un dia" },
    { "hace una semana", "2026-12-30", "2026-12-30", "hace una semana" },
    { "hace 3 semanas", "2026-12-16", "2026-12-16", "hace 3 semanas" },
    { "hace tres semanas", "2026-12-16", "2026-12-16", "hace tres semanas" },
    { "hace un mes", "2026-12-06", "2026-12-06", "hace un mes" },
    { "hace 2 meses", "2026-11-06", "2026-11-06", "hace 2 meses" },
    { "hace un ano", "2026-01-06", "2026-01-06", "hace un ano" },
    { "hace treinta y un dias", "2026-12-06", "2026-12-06", "hace treinta y un dias" },
    { "2 days ago", "2027-01-04", "2027-01-04", "2 days ago" },
    { "three days ago", "2027-01-03", "2027-01-03", "three days ago" },
    { "a day ago", "2027-01-05", "2027-01-05", "a day ago" },
    { "a week ago", "2026-12-30", "2026-12-30", "a week ago" },
    { "2 weeks ago", "2026-12-23", "2026-12-23", "2 weeks ago" },
    { "a month ago", "2026-12-06", "2026-12-06", "a month ago" },
    { "twenty-one days ago", "2026-12-16", "2026-12-16", "twenty-one days ago" },
    { "paid for lunch two days ago", "2027-01-04", "2027-01-04", "two days ago" },
    { "hace mucho", {}, {}, "" },
};

// Words that name a span of days rather than one (folded), read on `typedSentencesNow()`: its
// first day and the day after its last, the same for an order ("la quincena pasada gasté 520")
// and for a question ("¿cuánto gasté la quincena pasada?").
struct TypedSpan {
    const char* text;
    const char* first;
    const char* end;
};
inline const TypedSpan typedSpans[] = {
    { "la semana pasada", "2026-12-28", "2027-01-04" },
    { "last week", "2026-12-28", "2027-01-04" },
    { "esta semana", "2027-01-04", "2027-01-11" },
    { "this week", "2027-01-04", "2027-01-11" },
    { "el mes pasado", "2026-12-01", "2027-01-01" },
    { "este mes", "2027-01-01", "2027-02-01" },
    { "this month", "2027-01-01", "2027-02-01" },
    { "la quincena pasada", "2026-12-16", "2027-01-01" },
    { "quincena anterior", "2026-12-16", "2027-01-01" },
    { "esta quincena", "2027-01-01", "2027-01-16" },
    { "last fortnight", "2026-12-21", "2027-01-04" },
    { "hace unos dias", "2026-12-31", "2027-01-05" },
    { "hace un par de dias", "2026-12-31", "2027-01-05" },
    { "hace unas semanas", "2026-11-25", "2026-12-30" },
    { "a few days ago", "2026-12-31", "2027-01-05" },
    { "some weeks ago", "2026-11-25", "2026-12-30" },
};

// A due day (a series' last day, an objective's deadline) as a model or a person writes it, and
// the day it names on `typedSentencesNow()`: the day words read as the sentence reader reads a
// day something is due; a span of days, a figure left over or a day the calendar lacks names no
// single day.
struct TypedDueDay {
    const char* text;
    std::optional<const char*> due;
};
inline const TypedDueDay typedDueDays[] = {
    { "2027-03-31", "2027-03-31" },
    { " 2027-03-31T12:00:00Z", "2027-03-31" },
    { "31/03/2027", "2027-03-31" },
    { "3/31/2027", "2027-03-31" },
    { "31 de marzo de 2027", "2027-03-31" },
    { "March 31, 2027", "2027-03-31" },
    { "El 1° de Diciembre", "2027-12-01" },
    { "el 1º de diciembre", "2027-12-01" },
    { "1ro de diciembre", "2027-12-01" },
    { "el primero de diciembre", "2027-12-01" },
    { "December 1st", "2027-12-01" },
    { "antes del 15 de enero", "2027-01-15" },
    { "Fin de mes", "2027-01-31" },
    { "a fin de año", "2027-12-31" },
    { "end of the month", "2027-01-31" },
    { "mañana", "2027-01-07" },
    { "el viernes", "2027-01-08" },
    { "a finales de año", "2027-12-31" },
    { "fin del año que viene", "2028-12-31" },
    { "a mediados del próximo año", "2028-06-30" },
    { "by the end of next year", "2028-12-31" },
    { "en 3 semanas", "2027-01-27" },
    { "dentro de 2 meses", "2027-03-06" },
    { "in 2 years", "2029-01-06" },
    { "Marzo", "2027-03-31" },
    { "enero", "2027-01-31" },
    { "febrero del 2028", "2028-02-29" },
    { "el 2do de diciembre", "2027-12-02" },
    { "8vo de marzo", "2027-03-08" },
    { "December 22nd", "2027-12-22" },
    { "el primero", "2027-02-01" },
    { "el 2st de diciembre", {} },
    { "la quincena pasada", {} },
    { "esta quincena", {} },
    { "dentro de 99999999999999999999999 meses", {} },
    { "dentro de 99999999999 meses", {} },
    { "la semana pasada", {} },
    { "el mes pasado", {} },
    { "pronto", {} },
    { "el 15 o el 16", {} },
    { "2027-02-30", {} },
    { "31/02/2027", {} },
    { "   ", {} },
};

// The person's savings objectives: a name inside a longer one, one with a figure; "Fondo de
// emergencia" holds an amount saved before any contribution was recorded.
struct TypedObjective {
    const char* title;
    double target;
    double saved;
};

inline const TypedObjective typedSentenceObjectives[] = {
    { "Fondo de emergencia", 10000, 1000 },
    { "Viaje", 20000, 0 },
    { "Viaje a Japón", 60000, 0 },
    { "Laptop 2027", 25000, 0 },
    { "Laptop gamer", 30000, 0 },
};

// Money put into one of those objectives: a contribution of `amount` to `objective`, never a
// new objective nor a movement.
struct TypedContribution {
    const char* input;
    bool english;
    const char* objective;
    double amount;
};

inline const TypedContribution typedContributions[] = {
    { "aparté 300 para el fondo de emergencia", false, "Fondo de emergencia", 300 },
    { "ahorré 1,500 para el viaje a japon", false, "Viaje a Japón", 1500 },
    { "aporté 200 al Viaje", false, "Viaje", 200 },
    { "guardé 800 para la laptop 2027", false, "Laptop 2027", 800 },
    { "abono de 2.500 al FONDO DE EMERGENCIA", false, "Fondo de emergencia", 2500 },
    { "separamos 120.50 para el viaje", false, "Viaje", 120.5 },
    { "saved 250 for the Viaje", true, "Viaje", 250 },
    { "put 400 into fondo de emergencia", true, "Fondo de emergencia", 400 },
    // Any verb of saving, and a word of the name that only one objective holds.
    { "metí 200 al fondo", false, "Fondo de emergencia", 200 },
    { "metimos 1,000 al Fondo", false, "Fondo de emergencia", 1000 },
    { "métele 300 al fondo", false, "Fondo de emergencia", 300 },
    { "puse 350 para japón", false, "Viaje a Japón", 350 },
    { "pusimos 500 en el viaje de japon", false, "Viaje a Japón", 500 },
    { "guardé 400 para la emergencia", false, "Fondo de emergencia", 400 },
    { "ahorré 2 mil para el viaje", false, "Viaje", 2000 },
    { "le aparté 150 a la laptop gamer", false, "Laptop gamer", 150 },
    { "al fondo le metí 250", false, "Fondo de emergencia", 250 },
    { "put 300 in the fondo", true, "Fondo de emergencia", 300 },
    { "saved 120 for Japon", true, "Viaje a Japón", 120 },
    { "set aside 75 for the emergencia fund", true, "Fondo de emergencia", 75 },
};

// Money put into an objective by a word that two of them share, and no whole name: the reader
// asks which, and nothing is stored.
inline const std::pair<const char*, bool> typedContributionQuestions[] = {
    { "guardé 500 para la laptop", false },
    { "metimos 800 a la Laptop", false },
    { "saved 90 for the laptop", true },
};

// Sentences near those that add to no objective: a purchase, a new objective, a name the
// person does not keep.
inline const char* const typedNoContributions[] = {
    "gasté 300 en el fondo de emergencia",
    "ahorrar para un viaje de 5000",
    "crear meta de 3000 para el viaje",
    "aparté 300 para la boda",
    "puse 300 para la boda",
    "guardé 500 para un viaje",
    "metí 200 al banco",
    "gasté 50 en el metro para el viaje",
};

// The person's monthly series, in store order, each from its day of January 2027 at noon: the
// rent waits since the 1st and Netflix since the 5th, the gym falls due on the 10th (within the
// week ahead), the internet's first payment is on the 25th (nothing of it waits yet), and two
// insurances share the word "seguro".
struct TypedSeries {
    const char* title;
    double amount;
    const char* account;
    int day;
};

inline const TypedSeries typedSentenceSeries[] = {
    { "Renta", 6500, "Banco Nómina", 1 },
    { "Netflix", 219, "Tarjeta Azul", 5 },
    { "Gym", 450, "Tarjeta Oro", 10 },
    { "Internet", 599, "Banco Nómina", 25 },
    { "Seguro del auto", 1200, "Tarjeta Oro", 3 },
    { "Seguro médico", 900, "Banco Nómina", 4 },
};

// The stored series, on the account `account` gives for its name; reminded, confirmed by hand.
inline FinanceTransaction* typedSeriesRecord(const TypedSeries& s, const std::function<FinanceAccount*(const QString&)>& account)
{
    FinanceTransaction::Params p;
    p.title = QString::fromUtf8(s.title);
    p.totalAmount = s.amount;
    p.date = mexicoCity(2027, 1, s.day);
    p.type = TransactionType::expense;
    p.account = account(QString::fromUtf8(s.account));
    p.isFixed = true;
    p.hasReminders = true;
    p.recurrenceFrequency = RecurrenceFrequency::monthly;
    p.requiresManualConfirmation = true;
    return new FinanceTransaction(p);
}

// A payment of one of those series: it confirms the occurrence of `series` due on `occurrence`
// for `amount` (the series' own, or the one typed), paid on that day or today when it is ahead.
// Without a series, the reader asks (`asks`: two series the words fit, or nothing waiting and no
// amount), or the sentence is a movement of its own of `amount`.
struct TypedSeriesPayment {
    const char* input;
    bool english;
    const char* series;
    double amount;
    const char* occurrence;
    bool asks;
};

inline const TypedSeriesPayment typedSeriesPayments[] = {
    { "pagué la renta", false, "Renta", 6500, "2027-01-01", false },
    { "ya pagué la renta", false, "Renta", 6500, "2027-01-01", false },
    { "pagué la renta 6800", false, "Renta", 6800, "2027-01-01", false },
    { "Pagué 6,800 de RENTA", false, "Renta", 6800, "2027-01-01", false },
    { "ya pagamos netflix", false, "Netflix", 219, "2027-01-05", false },
    { "pague el gym", false, "Gym", 450, "2027-01-10", false },
    { "pagué el seguro del auto", false, "Seguro del auto", 1200, "2027-01-03", false },
    { "pagué el seguro auto", false, "Seguro del auto", 1200, "2027-01-03", false },
    { "pagué el seguro medico 950", false, "Seguro médico", 950, "2027-01-04", false },
    { "I paid the gym", true, "Gym", 450, "2027-01-10", false },
    { "already paid Netflix 249", true, "Netflix", 249, "2027-01-05", false },
    { "pagué el seguro", false, "", 0, "", true },
    { "I paid the seguro", true, "", 0, "", true },
    { "pagué el internet", false, "", 0, "", true },
    { "pagué el internet 599", false, "", 599, "", false },
    // An amount in the series' own currency is the amount; one in another is asked about.
    { "pagué la renta 6800 pesos", false, "Renta", 6800, "2027-01-01", false },
    { "pagué la renta 350 dólares", false, "", 0, "", true },
    { "paid netflix 12 usd", true, "", 0, "", true },
};

// A payment of one of the person's credit cards (`typedSentenceAccounts` holds two): a transfer
// into `card` of the amount typed or its statement due (`typedCardDue` for Tarjeta Oro; Tarjeta
// Azul owes nothing), from `origin` or from an account the person chooses (empty), on `day`.
// Without a card the reader asks (which card, or how much). `oneCard` rows are read with Tarjeta
// Oro as the only credit card.
struct TypedCardPayment {
    const char* input;
    bool english;
    const char* card;
    double amount;
    const char* origin;
    bool oneCard = false;
    const char* day = "2027-01-06";
};

inline constexpr double typedCardDue = 1500;

inline const TypedCardPayment typedCardPayments[] = {
    { "pagué la Tarjeta Oro", false, "Tarjeta Oro", typedCardDue, "" },
    { "ya pagué la tarjeta oro", false, "Tarjeta Oro", typedCardDue, "" },
    { "pagué la oro", false, "Tarjeta Oro", typedCardDue, "" },
    { "le pagué 700 a la oro", false, "Tarjeta Oro", 700, "" },
    { "pagué 1,500 de la tarjeta azul", false, "Tarjeta Azul", 1500, "" },
    { "pagué 2 mil a la tarjeta oro desde Banco Nómina", false, "Tarjeta Oro", 2000, "Banco Nómina" },
    { "pagué la tarjeta oro con el banco", false, "Tarjeta Oro", typedCardDue, "Banco Nómina" },
    { "pagamos el pago de la TARJETA ORO en efectivo", false, "Tarjeta Oro", typedCardDue, "Efectivo" },
    { "paid the Tarjeta Oro", true, "Tarjeta Oro", typedCardDue, "" },
    { "I paid 600 on my Oro card", true, "Tarjeta Oro", 600, "" },
    { "ayer pagué la tarjeta oro", false, "Tarjeta Oro", typedCardDue, "", false, "2027-01-05" },
    { "paid 300 to the Oro card on monday", true, "Tarjeta Oro", 300, "", false, "2027-01-04" },
    // Two cards the words fit, or nothing due and no amount: asked.
    { "pagué la tarjeta", false, "", 0, "" },
    { "ya pagué la tarjeta de crédito", false, "", 0, "" },
    { "pagué 1,500 de la tarjeta", false, "", 0, "" },
    { "paid my credit card", true, "", 0, "" },
    { "pagué la tarjeta azul", false, "", 0, "" },
    { "I paid the azul card", true, "", 0, "" },
    // A card word alone names the only card.
    { "pagué la tarjeta", false, "Tarjeta Oro", typedCardDue, "", true },
    { "ya pagué la tarjeta de crédito", false, "Tarjeta Oro", typedCardDue, "", true },
    { "pagué 900 de la tdc", false, "Tarjeta Oro", 900, "", true },
    { "paid my credit card", true, "Tarjeta Oro", typedCardDue, "", true },
};

// Sentences near those that pay no card: a purchase with a card, a card to pay some day.
inline const char* const typedNoCardPayments[] = {
    "pagué 300 de comida con la tarjeta oro",
    "pagué 200 con tarjeta",
    "tengo que pagar la tarjeta",
    "pagué la renta con la tarjeta azul",
    "pagué 450 en la tarjeta oro",
};

// The card records of `typedSentenceAccounts` cut on the 20th and are paid on the 10th; Tarjeta
// Oro's December statement holds one purchase of `typedCardDue`, stored on `oro`.
inline FinanceTransaction* typedCardPurchase(FinanceAccount* oro)
{
    FinanceTransaction::Params p;
    p.title = QStringLiteral("Pantalla");
    p.totalAmount = typedCardDue;
    p.date = mexicoCity(2026, 12, 15);
    p.type = TransactionType::expense;
    p.account = oro;
    return new FinanceTransaction(p);
}

inline void setTypedCardDays(FinanceAccount& card)
{
    card.statementDay = 20;
    card.paymentDay = 10;
}

// The day a series payment of the table is recorded on: its occurrence's, never after today.
inline std::string typedPaymentDay(const TypedSeriesPayment& c)
{
    return std::min(std::string(c.occurrence), Calendar::current().dayKey(typedSentencesNow()).toStdString());
}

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
