#pragma once

#include "Services/Import/Validation/ImportSlices.h"

namespace bench {

// The benchmark program's import crew, as each program builds one among its services: the
// import's long runs go on it, its threads parked between them.
inline ImportCrew& importCrew()
{
    static ImportCrew crew;
    return crew;
}

} // namespace bench
