#pragma once

#include <optional>

#include <QString>

#include <unicode/locid.h>

// Amount texts of the review sheets. Wallet purchases are typed the same in every language:
// trimmed, "," read as the decimal point, written with two decimals and a point. The receipt
// and statement fields follow the app language's number format. Only finite numbers read.
namespace ReviewAmountText {

std::optional<double> readWalletAmount(const QString& text);
// The same reading without the trim: text with white space around the number reads as none.
std::optional<double> readUntrimmedWalletAmount(const QString& text);
// "1234.50"; no grouping.
QString walletAmountText(double amount);

// The app language's locale, which the receipt and statement amount fields use.
icu::Locale amountFieldLocale();
// An amount field's text in a locale: grouped, exactly two decimals.
QString amountFieldText(double amount, const icu::Locale& locale);
// The field's text read back in the same locale; none when it is no finite number.
std::optional<double> readAmountField(const QString& text, const icu::Locale& locale);

} // namespace ReviewAmountText
