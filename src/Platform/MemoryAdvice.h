#pragma once

#include <QtGlobal>

// Hints to the system about how a large buffer is used.
namespace MemoryAdvice {

// Asks for the buffer to be backed by large (2 MiB) pages where the system offers them on
// request: a buffer of hundreds of MiB filled once then costs a few page faults instead of one
// per 4 KiB. Call before the buffer is first written. Does nothing where there is no such
// request, or for a buffer too small to hold one large page.
void preferLargePages(void* data, qsizetype bytes);

} // namespace MemoryAdvice
