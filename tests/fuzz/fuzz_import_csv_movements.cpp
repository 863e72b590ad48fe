// Delimited files (a .tsv or .txt reads as a .csv does) on the movements-only road.
#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_import::read(data, size, "import.csv", fuzz_import::Road::movements);
}
