// The texts the readers look up, installed once before the first input (libFuzzer calls this
// itself; FuzzDriver does the same).
#include "Platform/TextLookup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TextLookup::install(TextLookup::overOwnSettings());
    return 0;
}
