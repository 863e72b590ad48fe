#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "Assistant/FastActions/FinanceAIParser.h"

class FinanceObjective;
class FinanceTransaction;

// What the movement and objective preview cards of a reply show, read from the record each
// time a row is built. Colours come as QColor, texts as the card draws them.
namespace ReferencePreviewCards {

// What the cards take from the settings.
struct Preferences {
    QString themeHex;
    QString baseCurrency;
};

// --- Movement ---
// The category's colour when it has one, else by type: income green, expense the theme
// colour, transfer blue.
QColor resolvedColor(const FinanceTransaction& transaction, const QString& themeHex);
// A transfer's arrows; else the category's icon when not blank; else the type's symbol.
QString resolvedIcon(const FinanceTransaction& transaction);
QString defaultIcon(const FinanceTransaction& transaction);
// "12 MSI" for a purchase in instalments, else the frequency name of a fixed movement, else
// empty; kind is "installments", "frequency" or empty.
struct Badge {
    QString text;
    QString kind;
    bool operator==(const Badge&) const = default;
};
Badge badge(const FinanceTransaction& transaction);
// "d MMM yyyy" in the app language's locale.
QString formattedDate(const FinanceTransaction& transaction);
// "Origen → Destino" for a transfer, else the account's name.
QString accountSubtitle(const FinanceTransaction& transaction);
// The receipt's store when it says more than the title; else empty.
QString storeLine(const FinanceTransaction& transaction);
// The movement's own currency, else its account's, else the base currency.
QString currencyCode(const FinanceTransaction& transaction, const QString& baseCurrency);
// {kind, recordId, title, color, icon, defaultIcon, badgeText, badgeKind, accountSubtitle,
// dateText, storeLine, amountText, amountColor (empty: the text colour), installmentText}.
QVariantMap transactionCard(const FinanceTransaction& transaction, const Preferences& preferences);

// --- Objective ---
// Saved over target as a percentage within 0…100; 0 for a target not above 0 or a quotient
// that is not a number.
double progressPct(double currentAmount, double targetAmount);
// "25.0%": one decimal, a point whatever the locale.
QString percentText(double pct);
// {kind, recordId, title, color, icon, context, tapAction, percentText, barValue, barTotal,
// barFraction, amountsText, remainingText}.
QVariantMap objectiveCard(const FinanceObjective& objective, FinanceAIParser::ObjectiveActionContext context);

// --- Strip ---
// The strip under a reply: a section {kind: "section", title, symbol, cards} for the
// movements ("Movimientos encontrados") and one for the objectives ("Objetivos
// relacionados"), each only when it has cards; the objectives' cards take the automatic action.
QVariantList stripSections(const QList<FinanceTransaction*>& transactions, const QList<FinanceObjective*>& objectives,
    const Preferences& preferences);

} // namespace ReferencePreviewCards
