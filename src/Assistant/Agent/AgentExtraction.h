#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What the rule-based agent reads out of a Spanish message without a model: the amount, the
// instalment count, the thing to buy or save for and an expense category for it. Pure.
namespace AgentExtraction {

// The first figure of the text above 0 that is not a year from 2024 to 2035, once counts of
// months, instalments, days, weeks and years are removed. "$25,000" and "1800.50" read;
// "50", "20 mil" and "15000MXN" do not.
std::optional<double> extractAmountFromQuery(const QString& text);
// The number before "meses", "msi", "plazos" or "cuotas" when it lies from 2 to 48; else 1.
int extractInstallmentsCount(const QString& text);
// What a purchase question is about ("¿Puedo comprar un iPhone?" gives "iPhone"), capitalised.
std::optional<QString> extractPurchaseConcept(const QString& text);
// What a savings objective is for; a reference back ("hazlo", "para eso") gives the previous
// concept. Capitalised.
std::optional<QString> extractGoalConcept(const QString& text, const std::optional<QString>& previousConcept);
// Trimmed, product names in their usual form ("iPhone", "MacBook"), first letter upper-cased
// unless the text opens with a lower-case product name.
QString smartCapitalizeConcept(const QString& conceptText);

// The target of a proposed objective: the request's amount, else the earlier one, else a
// typical price for the title's words.
double goalTargetAmount(std::optional<double> requestAmount, std::optional<double> historyAmount, const QString& title);
// The symbol name of a proposed objective's icon, from the title's words.
QString goalIconName(const QString& title);

// The name of the list that fits the concept's keyword family (transport, food, leisure,
// shopping, health); nothing when no family word is in the concept or no name fits it.
std::optional<QString> matchExpenseCategory(const QString& conceptText, const QStringList& categoryNames);

} // namespace AgentExtraction
