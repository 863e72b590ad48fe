// Links from outside ("cofrelo://..."): a route is either refused or names a real tab.

#include <cstdint>
#include <cstdlib>

#include <QString>

#include "Models/AppLinkParser.h"
#include "Views/Shell/DeepLinkRouter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString link = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString rejection;
    const auto route = DeepLinkRouter::route(link, &rejection);
    if (route) {
        if (route->tab < 0 || route->tab > 4 || route->delayMs < 0 || link.size() > AppLinkParser::maximumLinkLength)
            std::abort();
    } else if (rejection.isEmpty()) {
        std::abort();
    }
    return 0;
}
