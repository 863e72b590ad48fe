#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "Platform/ExactDecimal.h"

// Amounts read from import files: exact base-10 values, kept as read until fingerprinted
// and written.
using ImportDecimal = ExactDecimal;

// Conversions to and from text go through these two, so that one file holds the string code
// of the decimal type.
// `text` is an optional "-", digits, and optionally "." and digits.
ImportDecimal decimalFromText(const std::string& text);
// Plain fixed notation with every digit the value holds ("1234.5600...").
std::string decimalText(const ImportDecimal& value);
// The same without trailing zeros after the point, nor the point when none remain; zero is
// "0" whatever its sign ("1234.56", "-0.25", "1500").
std::string decimalTextShortest(const ImportDecimal& value);
// Plain fixed notation with exactly `fractionDigits` digits after the point, rounded half to
// even, without grouping ("1500.50"); empty for a value that is not finite.
std::string decimalTextRounded(const ImportDecimal& value, int fractionDigits);
// The nearest double, as value.convert_to<double>() gives it.
double decimalToDouble(const ImportDecimal& value);

// An exact decimal of at most six fraction digits below 10^12 in size, as a whole number of
// millionths: what amount texts nearly always hold, read, written and rounded without the
// decimal type's arithmetic. Each function below gives what its namesake gives the same value.
struct Millionths {
    long long units = 0;
};
// `text` in decimalFromText's form; empty when it has more than six fraction digits or is
// 10^12 or more in size.
std::optional<Millionths> millionthsFromText(std::string_view text);
// The value as millionths when it is a whole number of them below 10^12 in size; else empty.
std::optional<Millionths> millionthsOf(const ImportDecimal& value);
std::string decimalTextShortest(Millionths value);
std::string decimalTextRounded(Millionths value, int fractionDigits);
// Empty from 2^53 millionths in size, where the quotient it takes is not exact.
std::optional<double> decimalToDouble(Millionths value);
