#pragma once

#include "Engine/SimulationEnvironment.h"

// The one way a simulated payment typed or computed as a double becomes the stored decimal.
namespace SimulatedAmounts {

// Read from the double's shortest round-trip text, so 0.1 stores 0.1 and not the binary
// value's long tail; a value that is not finite stores 0.
SimulatedAmount fromDouble(double amount);

} // namespace SimulatedAmounts
