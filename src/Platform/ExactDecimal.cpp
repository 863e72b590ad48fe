#if defined(__GNUC__) && !defined(__clang__)
// GCC's bound checks misread the library's reading of decimal text that making the table objects
// instantiates here, inlined as an optimised build does.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Platform/ExactDecimal.h"

namespace boost::multiprecision::backends {
template cpp_dec_float<50, int, void>::initializer cpp_dec_float<50, int, void>::init;
template cpp_dec_float<50, int, void>::long_double_initializer cpp_dec_float<50, int, void>::linit;
} // namespace boost::multiprecision::backends
