#pragma once

#include <optional>

#include <QString>
#include <QList>
#include <QStringList>

#include "Assistant/AIContextData.h"

// What the rule-based agent reads out of a Spanish message without a model: the amount, the
// instalment count, the thing to buy or save for and an expense category for it. Pure, but for
// the clock the days a question names are placed by.
namespace AgentExtraction {

// The amount as the sentence reader reads it ("2.500", "12,50", "1.234,50", "1 250", "$ 12.345",
// "20 mil", "mil doscientos", "two hundred"), once counts of months, instalments, days, weeks and
// years, the days the text names ("en enero", "el 15 de enero") and the years from 2024 to 2035
// are taken out; none above 0 is left: none.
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

// The expense category of `categories` a purchase's concept is filed under, as the sentence
// reader files a typed expense (FastActionParser::matchMovementCategory), in the language of the
// person's `message` when one is given; nothing when no word gives one (the person picks).
std::optional<QString> purchaseCategory(const QString& conceptText, const QList<AICategoryDTO>& categories,
    const QString& message = {});

} // namespace AgentExtraction
