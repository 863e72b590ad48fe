#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

// The exact base-10 number of 50 digits that amounts are kept in where a double would round.
using ExactDecimal = boost::multiprecision::cpp_dec_float_50;

// Its tables (powers of two, limits) are made when first used. Left to the library, every
// program holding code of the type would make them all before main, used or not: the widget's
// snapshot and the intents host never do. ExactDecimal.cpp defines the two objects for a
// build that still names them (unoptimised code calls their empty member).
namespace boost::multiprecision::backends {
extern template cpp_dec_float<50, int, void>::initializer cpp_dec_float<50, int, void>::init;
extern template cpp_dec_float<50, int, void>::long_double_initializer cpp_dec_float<50, int, void>::linit;
} // namespace boost::multiprecision::backends
