// JSON files on the mapped road.
#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_import::read(data, size, "import.json", fuzz_import::Road::mapped);
}
