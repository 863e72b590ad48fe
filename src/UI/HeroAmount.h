#pragma once

#include <QString>

// Large amounts drawn with smaller, fainter decimals.
namespace HeroAmount {

inline constexpr double defaultDecimalScale = 0.74;
inline constexpr double defaultDecimalOpacity = 0.65;

// The integer and decimal parts of a formatted amount come from Currency::splitFormatted.
// Point size of the decimals: the integer size times the scale, rounded, at least 10.
double decimalSize(double integerSize, double decimalScale = defaultDecimalScale);

} // namespace HeroAmount
