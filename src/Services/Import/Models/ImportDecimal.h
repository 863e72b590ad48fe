#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

// Amounts read from import files: exact base-10 values, kept as read until fingerprinted
// and written.
using ImportDecimal = boost::multiprecision::cpp_dec_float_50;
