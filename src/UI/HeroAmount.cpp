#include "UI/HeroAmount.h"

#include <algorithm>
#include <cmath>

namespace HeroAmount {

double decimalSize(double integerSize, double decimalScale)
{
    return std::max(10.0, std::round(integerSize * decimalScale));
}

} // namespace HeroAmount
