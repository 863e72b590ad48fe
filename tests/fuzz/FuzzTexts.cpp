// The texts the readers look up, installed once before the first input (libFuzzer calls this
// itself; FuzzDriver does the same).
#include <memory>

#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TextLookup::install(std::make_shared<TextLookup>(AppSettings::shared()));
    return 0;
}
