#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class ExchangeRateService;
class TransactionCategory;

// The movement editor's texts and small rules that need no form: the date chip, the
// conversion line, the instalment figures and the category a new movement starts with.
namespace TransactionEditorTexts {

// "Hoy", "Ayer", "Mañana", else "d MMM" in the app language with the month capitalised.
QString formatDateButton(Date date);
// {year, month, day} of a date in the user's calendar, for the day pickers.
QVariantMap dayParts(Date date);
// The same time of day on another calendar day; unchanged when the day does not exist.
Date onDay(Date date, int year, int month, int day);

// The catalogue symbol of a currency code; "$" for a code the catalogue does not list.
QString currencySymbol(const QString& code);

// "1 MXN ≈ 0.05 USD" (point decimal); without a rate for the pair, a text that says so.
QString conversionLine(const QString& from, const QString& to, std::optional<double> rate);
// The same line at `rates`' table for an amount of `day`, with "tasa aproximada" when the table
// does not hold both currencies' rates of that day (the built-in table, a currency that day's
// fetch lacked, the latest rates of another day).
QString conversionLine(const ExchangeRateService& rates, const QString& from, const QString& to, Date day);

// "1 pago" or "%d pagos".
QString installmentCountText(int count);
// The day of the last payment of `count` payments from `first` ("d MMM yyyy"), worked out on
// a movement that is never stored; `first` itself for one payment.
QString lastPaymentText(Date first, int count, const RecurrenceFrequency& frequency, double total);
// What each payment comes to in the typed currency.
QString estimatedPaymentText(double total, int count, const QString& currencyCode);

// The category of `categories` the sentence reader's topic matcher gives the description for a
// movement of `type`; else, with `firstWhenNone`, the first category of that type. Transfers get
// none.
TransactionCategory* suggestCategory(TransactionType type, const QString& title, const QList<TransactionCategory*>& categories,
    bool firstWhenNone);

} // namespace TransactionEditorTexts
