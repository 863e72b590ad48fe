#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Platform/Date.h"

// The texts the app entities carry: status lines, fallbacks, due phrases and search keywords.
// Amounts have their cents and grouping after a fixed "$" ("$1,401.50"; "—" for what is not
// a finite 64-bit number).
namespace EntityTexts {

// "$" and the amount with cents: "$1,401.50".
QString dollars(double amount);
// The same after another currency's symbol.
QString amountWithSymbol(const QString& symbol, double amount);

// A card's status: "Disponible $<limit - debt, at least 0>" and " • Corte: día <d>" when it
// has a positive limit; else "Fecha de corte: día <d>"; else "Tarjeta de Crédito".
QString cardStatus(std::optional<double> creditLimit, double debt, std::optional<int> statementDay);
// A card entity without status: "Límite: $<limit>" (and the cut-off day) in place of the
// available amount.
QString cardFallback(std::optional<double> creditLimit, std::optional<int> statementDay);

// A budget's month: "Disponible: $<left> de $<limit>", or "Excedido por $<over>".
QString budgetStatus(double monthlyLimit, double spent);

// "Faltan <s><left> • Meta: <s><target> (<code>)" with the currency's symbol.
QString objectiveStatus(double targetAmount, double currentAmount, const QString& currencyCode);
// "Faltan $<left> • Meta: $<target>".
QString objectiveFallback(double targetAmount, double currentAmount);

// "5 de marzo" (es_MX, whatever the app's language).
QString dayAndMonth(Date date);
// The same for many dates, with one formatter for them all.
QStringList daysAndMonths(const QList<Date>& dates);
// "Vence hoy", "Vence mañana", else "Vence el <day and month>" and, with `withCount`,
// " (en <days> días)".
QString duePhrase(int days, Date due, bool withCount);
// The same with the due date's dayAndMonth() text at hand.
QString duePhrase(int days, const QString& dueDayAndMonth, bool withCount);

// The search keywords of an indexed account and of an indexed objective: the name first, the
// application's name, then the looked-up words.
QStringList accountKeywords(const QString& name);
QStringList objectiveKeywords(const QString& title);

} // namespace EntityTexts
