#if defined(__GNUC__) && !defined(__clang__)
// At -O3, GCC 12 sees impossible lengths in the libstdc++ string code that the decimal
// type's text conversions inline, and warns about copies that cannot happen.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Services/Import/Models/ImportDecimal.h"

ImportDecimal decimalFromText(const std::string& text)
{
    return ImportDecimal(text);
}

std::string decimalText(const ImportDecimal& value)
{
    return value.str(0, std::ios_base::fixed);
}
