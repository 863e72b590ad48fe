#pragma once

#include <utility>

#include <QString>

// Large amounts drawn with smaller, fainter decimals.
namespace HeroAmount {

inline constexpr const char* privacyMask = "••••••";
inline constexpr double defaultDecimalScale = 0.74;
inline constexpr double defaultDecimalOpacity = 0.65;

// Splits a formatted amount into its integer part and its decimal part (which starts at the
// decimal separator and keeps any trailing code); the two always join back to the input.
std::pair<QString, QString> splitFormatted(const QString& text);
// Point size of the decimals: the integer size times the scale, rounded, at least 10.
double decimalSize(double integerSize, double decimalScale = defaultDecimalScale);

} // namespace HeroAmount
