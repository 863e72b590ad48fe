#pragma once

#include <optional>

#include <QString>

// Amount texts of the review sheets. Wallet purchases are typed the same in every language:
// trimmed, "," read as the decimal point, written with two decimals and a point. Only finite
// numbers read.
namespace ReviewAmountText {

std::optional<double> readWalletAmount(const QString& text);
// The same reading without the trim: text with white space around the number reads as none.
std::optional<double> readUntrimmedWalletAmount(const QString& text);
// "1234.50"; no grouping.
QString walletAmountText(double amount);

} // namespace ReviewAmountText
