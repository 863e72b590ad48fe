// Messages on the single-instance socket: a parsed hand-off keeps within its limits, reads
// back the same after encoding, and its links go through the link router.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "Platform/SingleInstance.h"
#include "Views/Shell/DeepLinkRouter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto arguments = SingleInstance::parseMessage(bytes);
    if (!arguments)
        return 0;
    if (arguments->size() > SingleInstance::maximumArguments)
        std::abort();
    for (const QString& argument : *arguments) {
        if (argument.isEmpty() || argument.toUtf8().size() > SingleInstance::maximumArgumentLength)
            std::abort();
        for (const QChar c : argument)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                std::abort();
        if (argument.startsWith(QLatin1String("cofrelo:")))
            DeepLinkRouter::route(argument);
    }
    if (SingleInstance::parseMessage(SingleInstance::encodeMessage(*arguments)) != arguments)
        std::abort();
    return 0;
}
