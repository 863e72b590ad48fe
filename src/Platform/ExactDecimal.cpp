#include "Platform/ExactDecimal.h"

namespace boost::multiprecision::backends {
template cpp_dec_float<50, int, void>::initializer cpp_dec_float<50, int, void>::init;
template cpp_dec_float<50, int, void>::long_double_initializer cpp_dec_float<50, int, void>::linit;
} // namespace boost::multiprecision::backends
