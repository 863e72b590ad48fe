#pragma once

#include "Assistant/AIChatService.h"

namespace bench {

// An assistant that never answers: the benchmarks start no request.
class SilentChatService : public AIChatService {
public:
    void sendChatMessage(const QList<AIChatMessage*>&, const QString&, const std::optional<AIContextData>&, const QUuid&,
        std::function<void(AIChatResult)>) override
    {
    }
    void cancelChatMessage(const QUuid&) override {}
    void generateChatTitle(const QString&, const QString&, std::function<void(std::optional<QString>)>) override {}
};

} // namespace bench
